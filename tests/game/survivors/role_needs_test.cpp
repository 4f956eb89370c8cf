#include "tests/game/survivors/survivor_test_support.h"

#include "game/state/state_hooks.h"
#include "support/hub_fakes.h"
#include "support/config_test_support.h"
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"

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

// A survivor keeps its activity's periods between frames: a new activity, or rules read anew,
// must step on their own periods from the next frame on, with the timers running on.
TEST_F(RoleNeeds, StepsFollowTheActivityAndTheRulesOfTheMoment) {
    auto rules = TestRules();
    rules.decay[2].PayTime = {4, 4, 4, 4};  // asleep: every 4 s
    game::SurvivorRules::Get() = rules;
    auto& r = MakeRole();
    const float& health = r.roleSave->roleAtts._healthValue;
    Decay(r, 2);  // idle: every second
    EXPECT_FLOAT_EQ(health, 98);
    r.roleSave->curState = WorkState::sleep;
    Decay(r, 3);
    EXPECT_FLOAT_EQ(health, 98);
    Decay(r, 1);
    EXPECT_FLOAT_EQ(health, 97);
    rules.decay[2].PayTime = {2, 2, 2, 2};
    game::SurvivorRules::Get() = rules;
    Decay(r, 2);
    EXPECT_FLOAT_EQ(health, 96);
    // A period of 0 never steps outside work; at work it steps every frame.
    rules.decay[0].PayTime = {0, 0, 0, 0};
    rules.decay[1].PayTime = {0, 0, 0, 0};
    game::SurvivorRules::Get() = rules;
    r.roleSave->curState = WorkState::NONE;
    Decay(r, 3);
    EXPECT_FLOAT_EQ(health, 96);
    r.roleSave->curState = WorkState::working;
    Decay(r, 3);
    EXPECT_FLOAT_EQ(health, 93);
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

// The empty test at its edges, on a frame too short for a decay step: the smallest positive
// value and the largest below 2^31 keep a need; zero of either sign, a negative value, NaN and a
// value past what an int holds empty it.
TEST_F(RoleNeeds, OnlyAValueAboveZeroKeepsANeed) {
    struct Case { float value; bool empty; };
    const Case cases[] = {{1e-45f, false}, {0.4f, false}, {2147483520.f, false}, {0.f, true}, {-0.f, true},
                          {-0.5f, true}, {std::nanf(""), true}, {2147483648.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto& r = MakeRole();
        r.roleSave->curState = WorkState::eating;
        r.roleSave->roleAtts._HydrationValue = c.value;
        r.RoleAttDecay_Update(0.01f);
        EXPECT_EQ(r.roleSave->roleAtts.dehydrated1, c.empty);
    }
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

// Most frames take a shortcut that only adds the frame to the timers. Two survivors with the
// same day, one on the frame as the walk runs it and one always on the full frame, must agree
// after every frame: through decay steps, an activity change, a need running out, the
// once-a-second checks, the five-second bar roll, a night's sleep, a heal and a sleeping hero's.
TEST_F(RoleNeeds, TheFrameShortcutLeavesASurvivorWhereTheFullFrameDoes) {
    auto rules = TestRules();
    rules.decay[0].PayTime = {2, 3, 1, 4};
    rules.barProbability = 30;
    game::SurvivorRules::Get() = rules;
    game::Role_Base* roles[2] = {&MakeRole(), &MakeRole()};
    engine::Random::State rng[2];
    int toSpot[2] = {0, 0};  // the self-check's trips to the bed spot, by survivor
    for (int k = 0; k < 2; ++k) {
        roles[k]->SetEnabled(false);  // stepped below, one frame each
        roles[k]->roleSave->roleAtts._StaminaValue = 3.5f;  // runs out on the way
        roles[k]->roleSave->roleAtts._HungerValue = 40;
        engine::Random::InitState(9);
        rng[k] = engine::Random::state();
    }
    auto snapshot = [this](const game::Role_Base& r) {
        const auto& a = r.roleSave->roleAtts;
        std::vector<float> v = {r.doweTime, r.downTime_therapy, r.downTime_sleep, r.bubblePollTime_,
                                a._healthValue, a._StaminaValue, a._HungerValue, a._HydrationValue,
                                a.injuredTime, a.exhaustedTime, a.hungryTime, a.dehydratedTime,
                                static_cast<float>(r.workState()), static_cast<float>(r.bubbleState_),
                                static_cast<float>(a.exhausted + 2 * a.hungry1 + 4 * a.injured),
                                static_cast<float>(r.begin_Sleep + 2 * r.begin_therapy)};
        v.insert(v.end(), r.downTime_attPay.begin(), r.downTime_attPay.end());
        v.push_back(static_cast<float>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.role == &r; })));
        return v;
    };
    for (int frame = 0; frame < 60 * 40; ++frame) {
        engine_->Step(1.0 / 60.0);
        for (int k = 0; k < 2; ++k) {
            game::Role_Base& r = *roles[k];
            auto& save = *r.roleSave;
            switch (frame) {
                case 300: save.curState = WorkState::working; break;  // a new activity's periods
                case 900: save.curState = WorkState::sleep; r.begin_Sleep = true; break;
                case 1500: r.begin_Sleep = false; save.curState = WorkState::therapy; r.begin_therapy = true; break;
                case 1800: r.begin_therapy = false; save.curState = WorkState::NONE; save.exploreIng = true; break;
                case 1900:  // a hero asleep in its bed: the self-check sends it to its spot each second
                    save.exploreIng = false;
                    save.boundHeroId = 1;
                    save.curState = WorkState::sleep;
                    r.bedIndex = 0;
                    r.curInRooom = RoomLayout::RL_2_1;
                    break;
                case 2100: save.boundHeroId = 0; save.curState = WorkState::NONE; save.roleAtts._HydrationValue = 0; break;
                default: break;
            }
            engine::Random::SetState(rng[k]);
            const int spot = base.toSpot;
            k == 0 ? r.Update() : r.UpdateFull();
            toSpot[k] += base.toSpot - spot;
            rng[k] = engine::Random::state();
        }
        ASSERT_EQ(snapshot(*roles[0]), snapshot(*roles[1])) << "frame " << frame;
        ASSERT_EQ(toSpot[0], toSpot[1]) << "frame " << frame;
    }
    EXPECT_GE(toSpot[0], 3);
    EXPECT_TRUE(roles[0]->roleSave->roleAtts.exhausted);  // the run did reach the negative states
    EXPECT_TRUE(roles[0]->roleSave->roleAtts.dehydrated1);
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

// Need decay and negative-state thresholds as the authored tables give them: each activity's
// row pays its amounts on its own periods, and an empty need runs through its stages to death
// at the sheet's durations.

namespace survivors_test {
namespace {

using game::NeedFlag;
using game::WorkState;

class RoleNeedsTables : public SurvivorWorld {
protected:
    void SetUp() override {
        SurvivorWorld::SetUp();
        game::SurvivorRules::Get().LoadFromTables();
        auto& rules = game::SurvivorRules::Get();
        rules.healthBarUnlocked = rules.waterResourceAttrUnlock = true;
        rules.barProbability = -1;  // no bar trips in these runs
        // Nowhere to eat, drink, heal or sleep: the states run their course.
        base.canteen = base.medical = base.bar = base.freeMedicalBed = false;
        base.rooms.clear();
        water = 0;
    }
    game::testing::TableSourceScope tables_{game::ConfigTables::DirectorySource(game::testing::ContentTables())};
};

TEST_F(RoleNeedsTables, EachActivityPaysItsRowOnItsPeriods) {
    const auto& rows = game::SurvivorRules::Get().decay;
    ASSERT_EQ(rows.size(), 5u);
    struct Case { WorkState state; std::size_t row; bool health, stamina, hunger, hydration; };
    const Case cases[] = {
        {WorkState::NONE, 0, true, true, true, true},
        {WorkState::sleep, 2, true, false, true, true},
        {WorkState::therapy, 3, false, true, true, true},
        {WorkState::battle, 4, true, true, true, true},
    };
    constexpr int kSeconds = 120;
    for (const auto& c : cases) {
        SCOPED_TRACE(game::WorkStateName(c.state));
        const auto& row = rows[c.row];
        ASSERT_EQ(row.PayTime.size(), 4u);
        ASSERT_FALSE(row.HungerPerMin.empty());
        auto& r = MakeRole();
        r.roleSave->curState = c.state;
        r.roleSave->AttrLossGlobalFactor = 1;
        for (int i = 0; i < kSeconds; ++i) r.RoleAttDecay_Update(1.0f);
        const auto& a = r.roleSave->roleAtts;
        auto pays = [&](int ch) { return static_cast<float>(kSeconds / row.PayTime[static_cast<std::size_t>(ch)]); };
        EXPECT_FLOAT_EQ(100 - a._healthValue, c.health ? pays(0) * row.HealthPerMin : 0);
        EXPECT_FLOAT_EQ(100 - a._StaminaValue, c.stamina ? pays(1) * row.StaminaPerMin : 0);
        EXPECT_FLOAT_EQ(100 - a._HydrationValue, c.hydration ? pays(3) * row.HydrationPerMin : 0);
        const float lo = row.HungerPerMin.front(), hi = row.HungerPerMin.back();
        EXPECT_GE(100 - a._HungerValue, c.hunger ? pays(2) * lo - 1e-3f : 0);
        EXPECT_LE(100 - a._HungerValue, c.hunger ? pays(2) * hi + 1e-3f : 0);
    }
}

TEST_F(RoleNeedsTables, AnEmptyNeedRunsItsStagesToDeathAtTheSheetsDurations) {
    const auto& rules = game::SurvivorRules::Get();
    ASSERT_EQ(rules.debuff.size(), 6u);
    struct Case { const char* need; int channel; NeedFlag first; NeedFlag second; NeedFlag deadly; game::PeopleTipState reason; };
    const Case cases[] = {
        {"health", 0, NeedFlag::injured, NeedFlag::injured, NeedFlag::injured, game::PeopleTipState::DeathBySick},
        {"stamina", 1, NeedFlag::exhausted, NeedFlag::exhausted, NeedFlag::exhausted, game::PeopleTipState::DeathBySleep},
        {"hunger", 2, NeedFlag::hungry1, NeedFlag::hungry2, NeedFlag::hungry2, game::PeopleTipState::DeathByFood},
        {"hydration", 3, NeedFlag::dehydrated1, NeedFlag::dehydrated2, NeedFlag::dehydrated2, game::PeopleTipState::DeathByWater},
    };
    auto flag = [](const game::RoleAtts& a, NeedFlag f) {
        switch (f) {
            case NeedFlag::injured: return a.injured;
            case NeedFlag::exhausted: return a.exhausted;
            case NeedFlag::hungry1: return a.hungry1;
            case NeedFlag::hungry2: return a.hungry2;
            case NeedFlag::dehydrated1: return a.dehydrated1;
            case NeedFlag::dehydrated2: return a.dehydrated2;
        }
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        events.clear();
        auto& r = MakeRole(RoomLayout::RL_DOOR);
        r.roleSave->dorm_Layout = RoomLayout::RL_DOOR;  // no bed to sleep off exhaustion in
        auto& a = r.roleSave->roleAtts;
        float* needs[4] = {&a._healthValue, &a._StaminaValue, &a._HungerValue, &a._HydrationValue};
        *needs[c.channel] = 0;
        const int firstEnds = rules.Duration(c.first);
        const int deathAt = rules.Duration(c.deadly);
        int second = -1, died = -1;
        for (int t = 1; t <= deathAt + 2 && died < 0; ++t) {
            r.RoleAttDecay_Update(1.0f);
            *needs[c.channel] = 0;  // keep it empty against any refill
            if (t == 1) {
                EXPECT_TRUE(flag(a, c.first));
            }
            if (second < 0 && flag(a, c.second)) second = t;
            if (r.workState() == WorkState::death) died = t;
        }
        if (c.second != c.first) {
            EXPECT_EQ(second, firstEnds);
        }
        EXPECT_EQ(died, deathAt);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, game::SurvivorEventKind::Death);
        EXPECT_EQ(events.back().value, static_cast<int>(c.reason));
    }
}

}  // namespace
}  // namespace survivors_test
