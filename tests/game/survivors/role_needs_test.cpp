#include "tests/game/survivors/survivor_test_support.h"

#include "game/state/state_hooks.h"
#include "support/hub_fakes.h"

namespace survivors_test {
namespace {

using game::NegativeState;
using game::WorkState;

class RoleNeeds : public SurvivorWorld {};

// Runs `seconds` of decay in whole-second frames.
void Decay(game::Role_Base& r, int seconds) {
    for (int i = 0; i < seconds; ++i) r.RoleAttDecay_Update(1.0f);
}

TEST_F(RoleNeeds, DecayRowsByStatePauseTheirOwnNeed) {
    struct Row { WorkState state; bool health, stamina, hunger, hydration; };
    const Row rows[] = {
        {WorkState::NONE, true, true, true, true},
        {WorkState::sleep, true, false, true, true},
        {WorkState::therapy, false, true, true, true},
        {WorkState::eating, true, true, false, true},
        {WorkState::drinkWater, true, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(game::WorkStateName(row.state));
        auto& r = MakeRole();
        r.roleSave->curState = row.state;
        Decay(r, 3);
        const auto& a = r.roleSave->roleAtts;
        EXPECT_EQ(a._healthValue < 100, row.health);
        EXPECT_EQ(a._StaminaValue < 100, row.stamina);
        EXPECT_EQ(a._HungerValue < 100, row.hunger);
        EXPECT_EQ(a._HydrationValue < 100, row.hydration);
    }
}

TEST_F(RoleNeeds, ANeedJustAboveZeroIsNotEmpty) {
    auto& r = MakeRole();
    r.roleSave->curState = WorkState::eating;  // no meal trips while eating
    auto& a = r.roleSave->roleAtts;
    a._HydrationValue = 1.4f;
    Decay(r, 1);
    EXPECT_FLOAT_EQ(a._HydrationValue, 0.4f);
    EXPECT_FALSE(a.dehydrated1);  // 0.4 counts as 1
    Decay(r, 1);
    EXPECT_TRUE(a.dehydrated1);
    EXPECT_TRUE(r.pendingDrinkWaterAfterMeal);  // eating: the drink waits for the meal's end
}

TEST_F(RoleNeeds, CombatRoleLosesNoWaterInBattleTime) {
    auto& r = MakeRole();
    r.roleSave->towerIndex = 0;
    r.roleSave->curState = WorkState::battle;
    r.roleSave->roleAtts._HydrationValue = 0;
    time.battle = true;
    Decay(r, 3);
    EXPECT_FALSE(r.roleSave->roleAtts.dehydrated1);
    time.battle = false;
    Decay(r, 1);
    EXPECT_TRUE(r.roleSave->roleAtts.dehydrated1);
}

TEST_F(RoleNeeds, ExhaustionForcesSleepAndHigherPriorityBlocksLowerOnes) {
    auto& r = MakeRole();
    auto& a = r.roleSave->roleAtts;
    a._StaminaValue = 0.5f;
    Decay(r, 1);
    EXPECT_TRUE(a.exhausted);
    EXPECT_EQ(r.CompTreatment, WorkState::sleep);
    EXPECT_EQ(r.workState(), WorkState::sleep);  // walking to bed counts as asleep
    // hunger (priority 1) below exhaustion (4): no meal trip
    EXPECT_FALSE(r.CheckPriority(1));
    EXPECT_TRUE(r.CheckPriority(4));
    r.roleSave->curState = WorkState::battle;
    EXPECT_TRUE(r.CheckPriority(0));
}

TEST_F(RoleNeeds, MostSevereStateTakesTheLowestNeedFirstInOrderOnTies) {
    auto& r = MakeRole();
    auto& a = r.roleSave->roleAtts;
    a.injured = a.hungry1 = true;
    a._healthValue = 20;
    a._HungerValue = 20;
    EXPECT_EQ(r.MostSevereState(), NegativeState::injured);
    a._HungerValue = 10;
    EXPECT_EQ(r.MostSevereState(), NegativeState::hungry);
    a = game::RoleAtts{100, 100, 100, 100};
    EXPECT_EQ(r.MostSevereState(), NegativeState::normal);
}

TEST_F(RoleNeeds, DeathHeldBackInBattleThenKills) {
    auto& r = MakeRole();
    auto& a = r.roleSave->roleAtts;
    r.roleSave->curState = WorkState::battle;
    r.roleSave->towerIndex = 0;
    time.battle = true;
    a.injured = true;
    a.injuredTime = 100;
    EXPECT_TRUE(r.IsSuppressedDeathUntilCombatEnds());
    EXPECT_EQ(r.GetAttrDeathTipState(), game::PeopleTipState::DeathBySick);
    r.RoleDeath(1, game::PeopleTipState::DeathBySick);
    EXPECT_FALSE(r.m_die);
    time.battle = false;
    r.RoleDeath(1, game::PeopleTipState::DeathBySick);
    EXPECT_TRUE(r.m_die);
    EXPECT_EQ(r.workState(), WorkState::death);
    EXPECT_FALSE(game::AIController::Contains(roster->allRole, &r));
    r.RoleDeath(1, game::PeopleTipState::DeathBySick);  // once only
    int deaths = 0;
    for (const auto& e : events) deaths += e.kind == game::SurvivorEventKind::Death;
    EXPECT_EQ(deaths, 1);
}

TEST_F(RoleNeeds, ABodyInsideARoomWalksOutBeforeItGoesOneThatFallsOutrightOrOutdoorsGoesAtOnce) {
    base.holdBodies = true;
    struct Case { int deadly; RoomLayout in; bool walksOut; };
    const Case cases[] = {
        {0, RoomLayout::RL_3_4, true},    // starved at work: carried out first
        {2, RoomLayout::RL_2_1, true},    // homeless in the dormitory that went
        {1, RoomLayout::RL_3_4, false},   // a deadly fall: gone where it lies
        {0, RoomLayout::RL_DOOR, false},  // outdoors: gone at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.in) * 10 + c.deadly);
        auto& r = MakeRole();
        r.curInRooom = c.in;
        engine::Ref<game::Role_Base> body = &r;
        base.bodiesOut.clear();
        r.RoleDeath(c.deadly, game::PeopleTipState::DeathByFood);
        EXPECT_EQ(r.workState(), WorkState::death);
        EXPECT_FALSE(game::AIController::Contains(roster->allRole, &r));  // forgotten at once either way
        ASSERT_EQ(base.bodiesOut.size(), c.walksOut ? 1u : 0u);
        engine_->Step(1.0 / 60.0);
        EXPECT_EQ(static_cast<bool>(body), c.walksOut);  // the walking body is still there
        if (!c.walksOut) continue;
        base.bodiesOut.front()();  // it reached the newcomers' point
        engine_->Step(1.0 / 60.0);
        EXPECT_FALSE(body);
    }
}

TEST_F(RoleNeeds, HungerRunsOutToDeathThroughBothStages) {
    auto& r = MakeRole(RoomLayout::RL_DOOR);
    base.canteen = false;  // nowhere to eat
    auto& a = r.roleSave->roleAtts;
    a._HungerValue = 0;
    Decay(r, 1);
    EXPECT_TRUE(a.hungry1);
    EXPECT_FALSE(a.hungry2);
    Decay(r, 40);
    EXPECT_TRUE(a.hungry2);
    Decay(r, 40);
    EXPECT_TRUE(r.m_die);
}

// The hungry and thirsty notices: shown at once when the survivor cannot help itself, else held
// back and shown only when its meal or drink fails while it is still in need; once per stage start.
TEST_F(RoleNeeds, NeedNoticesWaitWhileTheSurvivorCanHelpItselfAndShowWhenThatFails) {
    state_test::CallLog log;
    hub_test::FakeScreens screens(&log);
    test_support::ScopedSlot hub(game::StateHooks::Get().hubScreens, &screens);
    const std::string foodTip = "people:" + std::to_string(static_cast<int>(game::PeopleTipState::Food));
    const std::string waterTip = "people:" + std::to_string(static_cast<int>(game::PeopleTipState::Water));

    // No canteen: the notice comes at once, and only once for the stage.
    base.canteen = false;
    auto& alone = MakeRole(RoomLayout::RL_DOOR);
    alone.roleSave->roleAtts._HungerValue = 0;
    Decay(alone, 3);
    EXPECT_EQ(log.Count(foodTip), 1);
    EXPECT_FALSE(alone.deferFoodTipOnRescueFail);

    // A canteen to go to: held back; the meal refused for want of food shows it.
    base.canteen = true;
    auto& diner = MakeRole(RoomLayout::RL_DOOR);
    diner.roleSave->roleAtts._HungerValue = 0;
    Decay(diner, 1);
    EXPECT_TRUE(diner.deferFoodTipOnRescueFail);
    EXPECT_EQ(log.Count(foodTip), 1);
    diner.MealRefused(1e9f);
    EXPECT_EQ(log.Count(foodTip), 2);
    EXPECT_FALSE(diner.deferFoodTipOnRescueFail);
    diner.MealRefused(1e9f);  // shown once
    EXPECT_EQ(log.Count(foodTip), 2);

    // Fed in time: the held-back notice is dropped.
    auto& fed = MakeRole(RoomLayout::RL_DOOR);
    fed.roleSave->roleAtts._HungerValue = 0;
    Decay(fed, 1);
    ASSERT_TRUE(fed.deferFoodTipOnRescueFail);
    fed.BeginHavMeal();
    fed.MealRefused(1e9f);
    EXPECT_EQ(log.Count(foodTip), 2);

    // Thirst: water to be had holds the notice back; none shows it at once.
    this->water = 0;
    auto& dry = MakeRole(RoomLayout::RL_DOOR);
    dry.roleSave->roleAtts._HydrationValue = 0;
    Decay(dry, 1);
    EXPECT_EQ(log.Count(waterTip), 1);
    this->water = 10;
    auto& drinker = MakeRole(RoomLayout::RL_DOOR);
    drinker.roleSave->roleAtts._HydrationValue = 0;
    Decay(drinker, 1);
    EXPECT_TRUE(drinker.deferWaterTipOnRescueFail);
    EXPECT_EQ(log.Count(waterTip), 1);
    drinker.NoWater();
    EXPECT_EQ(log.Count(waterTip), 2);
}

TEST_F(RoleNeeds, MealAddsTheDishHungerAndAnUnknownDishAddsNothing) {
    auto& r = MakeRole();
    auto& a = r.roleSave->roleAtts;
    a._HungerValue = 10;
    r.HaveMealOver(1);
    EXPECT_FLOAT_EQ(a._HungerValue, 70);
    r.HaveMealOver(7);
    r.HaveMealOver(-1);
    EXPECT_FLOAT_EQ(a._HungerValue, 70);
}

TEST_F(RoleNeeds, TherapyHealsTheHandedOverGainOverItsLengthAndLeavesNeedsAtThirty) {
    auto& r = MakeRole();
    auto& a = r.roleSave->roleAtts;
    a = game::RoleAtts{10, 5, 0, 50};
    a.injured = a.hungry1 = true;
    r.Begintherapy(60);
    EXPECT_FALSE(a.injured);
    r.Therapying(20);
    EXPECT_FLOAT_EQ(a._healthValue, 13);
    r.TherapyOver();
    EXPECT_FLOAT_EQ(a._healthValue, 30);
    EXPECT_FLOAT_EQ(a._StaminaValue, 30);
    EXPECT_FLOAT_EQ(a._HungerValue, 30);
    EXPECT_FLOAT_EQ(a._HydrationValue, 50);
    EXPECT_FALSE(a.hungry1);
}

TEST_F(RoleNeeds, BadSavedNeedsAreClamped) {
    auto save = std::make_unique<game::RoleSave>();
    save->roleAtts._healthValue = -5;
    save->roleAtts._HungerValue = std::numeric_limits<float>::quiet_NaN();
    save->roleAtts._StaminaValue = 50;
    auto* r = roster->CreateRoleModel(save.get(), nullptr);
    EXPECT_EQ(r->roleSave->roleAtts._healthValue, 0);
    EXPECT_EQ(r->roleSave->roleAtts._HungerValue, 100);
    saves.push_back(std::move(save));
}

class RoleNeedsOutOfScene : public SurvivorWorld {};

TEST_F(RoleNeedsOutOfScene, ManagerDecaysRegisteredSavesWithoutStartingStates) {
    game::RoleAttsManager m;
    game::RoleSave s;
    s.roleAtts = game::RoleAtts{1, 100, 100, 100};
    m.RegisterInactive(&s);
    m.RegisterInactive(&s);
    EXPECT_EQ(m.InactiveCount(), 1u);
    for (int i = 0; i < 5; ++i) m.TickAll(1.0f);
    EXPECT_EQ(s.roleAtts._healthValue, 0);  // clamped, never negative
    EXPECT_FALSE(s.roleAtts.injured);
    s.exploreIng = true;
    const float hunger = s.roleAtts._HungerValue;
    m.TickAll(1.0f);
    EXPECT_EQ(s.roleAtts._HungerValue, hunger);
    m.UnregisterInactive(&s);
    EXPECT_EQ(m.InactiveCount(), 0u);
}

}  // namespace
}  // namespace survivors_test
