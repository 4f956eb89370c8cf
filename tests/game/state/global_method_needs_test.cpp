// The rule hub's start-up, need ratios, satisfaction, the celebration refill and the notices.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/framework/boot/debug_switches.h"
#include "game/state/clock_hooks.h"
#include "support/hub_fakes.h"

namespace {

using namespace hub_test;

// Fixture with small sheets of its own, so that the expected maxima and durations can be read off
// the table text.
class Hub : public HubTest {
protected:
    std::map<std::string, std::string> Tables() override {
        // Six negative states with distinct durations; maxima 100/90/80/70.
        return {{"EmployeeBaseAttr",
                 R"([{"HealthMaxValue": 100, "StaminaMaxValue": 90, "HungerMaxValue": 80, "HydrationMaxValue": 70,
                     "staminaThreshold": 20, "hungerLimit": 30}])"},
                {"EmployeeDebuff", R"([{"ID": 1, "Duration": 10}, {"ID": 2, "Duration": 20}, {"ID": 3, "Duration": 30},
                                      {"ID": 4, "Duration": 40}, {"ID": 5, "Duration": 600}, {"ID": 6, "Duration": 300}])"}};
    }
    // Adds a worker to the roster with the given needs and returns it for further changes.
    FakeRole& Worker(float hunger, float stamina, bool injured = false) {
        FakeRole& r = roles.emplace_back();
        r.atts._HungerValue = hunger;
        r.atts._StaminaValue = stamina;
        r.atts.injured = injured;
        // The roster keeps the address, so the role must not move afterwards.
        roster.workers.push_back(&r);
        return r;
    }
    // A deque, because adding at its end leaves earlier elements where they are. A vector could
    // move them and break the roster's pointers.
    std::deque<FakeRole> roles;
};

TEST_F(Hub, InitBuildsTheRowsInFlagOrderAndRegistersItsSlots) {
    GlobalMethod::Init();
    GlobalMethod& hub = H();
    std::vector<int> order;
    for (const auto& row : hub.roleBuff_ExcleArr) order.push_back(row.ID);
    // The rows are reordered, not kept in sheet order: ID 3 comes last.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5, 6, 3}));
    EXPECT_EQ(hub.HungerMaxValue(), 80);
    EXPECT_EQ(hub.Hunger1Duration(), 600);
    // The second stage counts from the start of the hunger, so its time includes the first: 600 +
    // 300 = 900. Thirst works alike, with 30 and then 30 + 40 = 70.
    EXPECT_EQ(hub.Hunger2Duration(), 900);
    EXPECT_EQ(hub.dehydrated1Duration(), 30);
    EXPECT_EQ(hub.dehydrated2Duration(), 70);
    EXPECT_NE(StateHooks::Get().ruleHub, nullptr);
    EXPECT_NE(StateHooks::Get().scene, nullptr);
    EXPECT_NE(ClockHooks::Get().hubRelays, nullptr);
    EXPECT_EQ(std::string(GlobalMethod::AnimatName_Idle_weap), "换弹待机");
    // The slots go with the hub.
    GlobalMethod::DestroyInstance();
    EXPECT_EQ(StateHooks::Get().ruleHub, nullptr);
    EXPECT_EQ(ClockHooks::Get().hubRelays, nullptr);
}

// A state without a row must not slow or stop anyone, so the gaps are filled with full efficiency,
// no duration and no death.
TEST_F(Hub, MissingNegativeStateRowsAreNeutral) {
    // The sheets have to be replaced before Init, which reads them into the array.
    UseHubTables({{"EmployeeDebuff", R"([{"ID": 1, "Duration": 10}, {"ID": 2, "Duration": 20}])"}});
    GlobalMethod::Init();
    const auto& arr = H().roleBuff_ExcleArr;
    EXPECT_EQ(arr[1].ID, 2);
    for (std::size_t i = 2; i < arr.size(); ++i) {
        EXPECT_TRUE(arr[i].CanWork);
        EXPECT_EQ(arr[i].WorkEfficiencyRate, 1.f);
        EXPECT_EQ(arr[i].Duration, 0);
        EXPECT_EQ(arr[i].IsDeadly, 0);
    }
    // The shortage is reported once for the whole sheet, not once per missing row.
    EXPECT_EQ(logs.Count("EmployeeDebuff: 2 rows of 6"), 1u);
}

// Checks how the ratios are formed and how satisfaction follows the number of sick people. Later
// steps restore the needs before they look at injuries.
TEST_F(Hub, RatiosAndSatisfaction) {
    GlobalMethod::Init();
    GlobalMethod& hub = H();
    // Nobody: everything is fine.
    EXPECT_EQ(hub.NeedDrinkingWaterPer(), 1.f);
    // An empty roster has nothing to divide by, so the ratios are defined as full.
    EXPECT_EQ(hub.NeedHaveMealPer(), 1.f);
    EXPECT_EQ(hub.NeedSleepPer(), 1.f);
    EXPECT_FLOAT_EQ(hub.GetAllRoleSatisfaction(), 100.f);

    for (int i = 0; i < 4; ++i) Worker(80, 90);
    auto& mgr = *GameDataMgr::Ins();
    // SetResNum adds its amount to the balance. Taking the current value off first leaves exactly
    // 3 water, which is 0.75 for four people.
    mgr.SetResNum(ResType::Water, 3 - mgr.GetResNum(ResType::Water), false);
    EXPECT_FLOAT_EQ(hub.NeedDrinkingWaterPer(), 0.75f);
    mgr.SetResNum(ResType::Water, 7, false);
    // Ten water for four people would be 2.5, but the ratio stops at 1.
    EXPECT_FLOAT_EQ(hub.NeedDrinkingWaterPer(), 1.f);

    roles[0].atts._HungerValue = 39.2f;  // reads 40 (needs are whole numbers, rounded up)
    roles[1].atts._StaminaValue = 0;
    // The ratio is the sum of the needs over the sum of the maxima: 280 / 320 = 0.875.
    EXPECT_FLOAT_EQ(hub.NeedHaveMealPer(), (40.f + 3 * 80.f) / 320.f);
    // One worker with no stamina among four: 270 / 360 = 0.75.
    EXPECT_FLOAT_EQ(hub.NeedSleepPer(), 0.75f);

    roles[0].atts._HungerValue = 80;
    roles[1].atts._StaminaValue = 90;
    roles[0].atts.injured = roles[1].atts.injured = true;
    // Two of the four are injured and every other need is met, so only the injuries pull the score
    // down from 100.
    EXPECT_FLOAT_EQ(hub.GetAllRoleSatisfaction(), 60.f);
    roles[1].atts.injured = false;
    // The dead worker stays in the roster and still has the injury flag, so the count has to look
    // at alive as well.
    roles[0].alive = false;  // the dead are not counted sick
    roles[2].atts.injured = true;
    EXPECT_EQ(hub.GetSickPeopleCount(), 1);
    EXPECT_FLOAT_EQ(hub.GetAllRoleSatisfaction(), 75.f);
}

// The refill sets stamina, hunger and hydration to their maxima and clears the states and timers
// that belong to them. Health, injury and the injury timer stay as they were.
TEST_F(Hub, CelebrationRefillKeepsHealthAndInjury) {
    GlobalMethod::Init();
    FakeRole& w = Worker(1, 2, true);
    w.atts._healthValue = 33;
    w.atts.exhausted = w.atts.hungry2 = w.atts.dehydrated1 = true;
    w.atts.hungryTime = w.atts.exhaustedTime = w.atts.dehydratedTime = 50;
    w.atts.injuredTime = 12;
    FakeRole& hero = roles.emplace_back();
    hero.atts._HydrationValue = 5;
    roster.heroes.push_back(&hero);
    // A role without attribute data is skipped entirely, bubble reset included.
    FakeRole& noSave = Worker(0, 0);
    noSave.hasAtts = false;

    H().RecoverAllRoleCelebrateNeeds();
    EXPECT_EQ(w.atts._StaminaValue, 90);
    EXPECT_EQ(w.atts._HungerValue, 80);
    EXPECT_EQ(w.atts._HydrationValue, 70);
    EXPECT_FALSE(w.atts.exhausted || w.atts.hungry1 || w.atts.hungry2 || w.atts.dehydrated1 || w.atts.dehydrated2);
    EXPECT_EQ(w.atts.hungryTime + w.atts.exhaustedTime + w.atts.dehydratedTime, 0);
    EXPECT_TRUE(w.atts.injured);
    EXPECT_EQ(w.atts.injuredTime, 12);
    EXPECT_EQ(w.atts._healthValue, 33);
    EXPECT_EQ(hero.atts._HydrationValue, 70);
    EXPECT_EQ(w.bubbleResets + hero.bubbleResets, 2);
    EXPECT_EQ(noSave.bubbleResets, 0);
    // The need lists are cleared once for the whole refill, not once per person.
    EXPECT_EQ(log.Count("clearNeedLists"), 1);
}

// Each notice is passed on as its number, and free text goes through a separate call.
TEST_F(Hub, PeopleNoticesAndTips) {
    GlobalMethod& hub = H();
    hub.OnNewPeopleComing();
    hub.OnPeopleDeath(PeopleTipState::DeathByFood);
    hub.OnPeopleHungry();
    hub.OnPeopleThirsty();
    hub.OnPeopleSick();
    hub.OnPeopleSleep();
    hub.ShowTips("hello");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"people:1", "people:8", "people:4", "people:3", "people:5",
                                                   "people:6", "tipText:hello"}));
    slots.Set(StateHooks::Get().hubScreens, nullptr);
    hub.OnPeopleSick();  // no tips screen: nothing
    // The count still includes the seven earlier calls, so the last notice added none.
    EXPECT_EQ(log.calls.size(), 7u);
}

// The hub must not hold on to a chapter across a new game. The save getters look it up on each
// call, and hub.sceneData is checked after a fixed step.
TEST_F(Hub, ChapterDataFollowsTheGameData) {
    GlobalMethod::Init();
    GlobalMethod& hub = H();
    ExploreSaveData* before = hub.ExploreSave();
    ASSERT_NE(before, nullptr);
    // From here on the old pointer may lead to freed data and is not used again.
    NewGame();  // a new game replaces the chapter under the hub
    EXPECT_EQ(hub.ExploreSave(), &Scene().exploreSaveData);
    EXPECT_EQ(hub.AdEventConstIncrease(), &Scene().AdEventSaveData.aEventConstIncreaseEvent);
    hub.StartCaculateDayOrNight = true;
    hub.FixedUpdateStep(0.02f);  // the clock takes the new chapter too
    EXPECT_EQ(hub.sceneData, &Scene());
}

TEST_F(Hub, SkippedTutorialUnlocksTheTaskSystemAtStart) {
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped);
        // A new game in each round keeps the flag set by one round from showing up in another.
        NewGame();
        GlobalMethod::ResetForTests();
        // Init reads the switch, so it has to be set before the call. It is reset right after, so
        // that it does not reach other tests.
        DebugSwitches::isCloseGuide = skipped;
        GlobalMethod::Init();
        DebugSwitches::ResetSwitches();
        EXPECT_EQ(Scene().taskSaveData.isSystemUnlock, skipped);
    }
}

}  // namespace

namespace {

using namespace hub_test;

// The whole-number form writes the value and its limit, as in 3/5. The fractional form rounds to
// one decimal and appends the suffix, so 2.46 becomes 2.5 kg.
TEST_F(Hub, NumberTweensEndOnTheirTarget) {
    engine::GameObject* go = engine::GameObject::Create("label");
    auto* places = go->AddComponent<engine::ui::Text>();
    auto* amount = engine::GameObject::Create("amount")->AddComponent<engine::ui::Text>();
    GlobalMethod::DoNumberTween(places, 3, 5, "", 0.5f);
    GlobalMethod::DoNumberTween(amount, 1.f, 2.46f, " kg", 0.5f);
    // Forty frames are about 0.67 seconds, past the end of both 0.5 second tweens.
    for (int i = 0; i < 40; ++i) engine.Step(1.0 / 60.0);
    EXPECT_EQ(places->text(), "3/5");
    EXPECT_EQ(amount->text(), "2.5 kg");
    GlobalMethod::DoNumberTween(places, 0, 9, "", 1.f);
    engine::Object::DestroyImmediate(go);  // the label goes first: the tween goes with it
    // Eighty frames are about 1.33 seconds, longer than the tween. One that outlived its label
    // would write to a destroyed object here, so getting through the loop is the check.
    for (int i = 0; i < 80; ++i) engine.Step(1.0 / 60.0);
}

}  // namespace
