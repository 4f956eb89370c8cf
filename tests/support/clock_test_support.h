// Shared set-up of the clock, day-segment and scene-start tests: the clock's fixture constants
// over the authored tables, a fresh hub, recording fakes of every neighbour and fake roles.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/game_const.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_night_clock.h"
#include "game/state/day_time_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/rw_on_scene_init.h"
#include "support/state_test_support.h"

namespace clock_test {

using game::AttrDeathCause;
using game::ClockEvent;
using game::ClockEventKind;
using game::DayTime;
using game::IClockRole;
using game::WorkRoomKind;

// Clock steps run here against doubles that append to one shared CallLog, so a test can check both
// what was called and in which order. FakeRole and FakeRoster stand for the people, FakeNeighbours
// for the systems around the clock, and ClockTest owns them all together with the log they point
// to. A test sets plain fields on the doubles, picks a time with LoadAt, advances with Steps, then
// reads the log, a role's actions or the kept events. SetUp loads the tables before it makes the
// new game, and fills the hook slots before it calls InitClock.
inline std::filesystem::path ClockFixtures() { return std::filesystem::path(SHELTER_TEST_FIXTURES) / "clock"; }

// Sheets come from the clock fixtures first, then the authored tables. `appConst` picks the
// constants file of the fixtures.
inline void UseClockTables(const std::string& appConst = "AppConst") {
    // The source is kept and called after this function returns, so appConst is captured by value.
    game::StateTables::ReadSheetsFrom([appConst](std::string_view sheet) -> std::optional<std::string> {
        std::string name(sheet);
        // The rename comes before both lookups. With "AppConstX" as the argument, the fixture
        // folder and then the authored tables are asked for AppConstX.json, and AppConst.json is
        // not a fallback.
        if (name == "AppConst") name = appConst;
        if (auto t = state_test::ReadText(ClockFixtures() / (name + ".json"))) return t;
        return state_test::ReadText(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables" / (name + ".json"));
    });
    // Comes after the source is switched, so that constants are not carried over from the tables
    // used before.
    game::GameConst::ResetForTests();
}

// Every neighbour call, in order, as one line each.
struct CallLog {
    // Entries from roles read "name:action", roster visits read "visit:name", and neighbour calls
    // are bare words with their arguments after a colon.
    std::vector<std::string> calls;
    void Add(std::string s) { calls.push_back(std::move(s)); }
    // Matches whole lines, so counting "Tip" does not find "Tip:1,2".
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& c : calls) n += c == s;
        return n;
    }
    // Gives the first match, or calls.size() when there is none. An absent call therefore sorts
    // after every logged one: with the log {"Icon"}, IndexOf("Icon") is 0 and IndexOf("Door") is
    // 1, so an order check should also make sure that the later call happened.
    std::size_t IndexOf(const std::string& s) const {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == s) return i;
        return calls.size();
    }
};

// The getters return the public fields as the test left them. Actions are recorded but, apart from
// ClearDrinkBuff and LoseHealth, change no field: after GotoSleep, IsSleeping stays false until
// the test sets it.
class FakeRole final : public IClockRole {
public:
    // The log may be null; the role then records into its own actions list alone.
    FakeRole(std::string name, CallLog* log) : name(std::move(name)), log_(log) {}
    std::string name;
    bool hero = false, combat = false, wall = false, expedition = false, dorm = false, insideDorm = false;
    bool sleeping = false, battle = false, injuredResting = false, unable = false, mealFlow = false;
    bool survivalSim = true, drinkBuff = false, forceBehaviour = false, selfCare = false;
    WorkRoomKind room = WorkRoomKind::None;
    float hunger = 100, lossFactor = 1, injured = 0, exhausted = 0, hungry = 0, dehydrated = 0, health = 100;
    int canteenKey = -1;

    bool IsHero() const override { return hero; }
    bool IsCombatRole() const override { return combat; }
    bool IsPostedAtWall() const override { return wall; }
    bool IsOnExpedition() const override { return expedition; }
    WorkRoomKind WorkRoom() const override { return room; }
    bool HasDorm() const override { return dorm; }
    bool IsInsideDorm() const override { return insideDorm; }
    bool IsSleeping() const override { return sleeping; }
    bool IsInBattleState() const override { return battle; }
    bool IsInjuredDormResting() const override { return injuredResting; }
    bool UnableWork() const override { return unable; }
    bool IsInCanteenMealFlow() const override { return mealFlow; }
    bool ShouldRunSurvivalSim() const override { return survivalSim; }
    bool HasDrinkBuff() const override { return drinkBuff; }
    bool FirstDebuffForcesBehaviour() const override { return forceBehaviour; }
    float HungerValue() const override { return hunger; }
    float AttrLossGlobalFactor() const override { return lossFactor; }
    float InjuredTime() const override { return injured; }
    float ExhaustedTime() const override { return exhausted; }
    float HungryTime() const override { return hungry; }
    float DehydratedTime() const override { return dehydrated; }
    int WorkCanteenKey() const override { return canteenKey; }

    void HeroIdleWanderInWorkRoom() override { Do("idle"); }
    void GotoSleep() override { Do("sleep"); }
    void SleepOver() override { Do("wake"); }
    void GoToTherapy() override { Do("therapy"); }
    void ResumeInjuredDormRest() override { Do("rest"); }
    // The flag is really cleared, so a later pass that asks HasDrinkBuff gets false and does not
    // see the same buff again.
    void ClearDrinkBuff() override {
        drinkBuff = false;
        Do("undrink");
    }
    // The question mark marks an attempt: the entry is written whatever the answer is, and the
    // answer is the selfCare field.
    bool TryCombatSelfCareOnMorning() override {
        Do("selfcare?");
        return selfCare;
    }
    void GotoCombat() override { Do("post"); }
    void GotoWorker() override { Do("work"); }
    void GoToDormWorkstationPos() override { Do("dormpos"); }
    void GotoDorm() override { Do("dorm"); }
    // The key is joined on without a separator, so GotoCanteen(3) is recorded as "canteen3".
    void GotoCanteen(int key) override { Do("canteen" + std::to_string(key)); }
    // The amount goes into health and not into the log: a loss of 30 from 100 leaves 70 and the
    // entry "hurt". There is no floor at zero and no death from here; "die" appears when RoleDeath
    // itself is called.
    void LoseHealth(float amount) override {
        health -= amount;
        Do("hurt");
    }
    void RoleDeath(AttrDeathCause) override { Do("die"); }

    std::vector<std::string> actions;

private:
    // The action goes to the role's own list as it is and to the shared log with the name in
    // front, which keeps roles apart when their calls interleave.
    void Do(const std::string& a) {
        actions.push_back(a);
        if (log_) log_->Add(name + ":" + a);
    }
    CallLog* log_;
};

// What each role did, joined: "sleep" or "undrink,selfcare?,post".
inline std::string Did(const FakeRole& r) {
    std::string s;
    // The comma is added once s has text, so there is none at the front, and a role that did
    // nothing gives an empty string.
    for (auto& a : r.actions) s += (s.empty() ? "" : ",") + a;
    return s;
}

// The three lists are filled by the test and are independent of each other and of the role's
// fields; a role may stand in several. The pointers are not owned, so the roles must outlive the
// calls.
class FakeRoster final : public game::IClockRosterHooks {
public:
    explicit FakeRoster(CallLog* log) : log_(log) {}
    std::vector<FakeRole*> scheduled, withJob, withoutJob;
    void ForEachScheduledWorker(const std::function<void(IClockRole&)>& fn) override {
        for (auto* r : scheduled) {
            // Written before the callback, so a role's actions follow its own visit: "visit:A",
            // "A:sleep", "visit:B". The callback must not alter the list being walked.
            log_->Add("visit:" + r->name);
            fn(*r);
        }
    }
    void ForEachWithJob(const std::function<void(IClockRole&)>& fn) override {
        for (auto* r : withJob) fn(*r);
    }
    void ForEachWithoutJob(const std::function<void(IClockRole&)>& fn) override {
        for (auto* r : withoutJob) fn(*r);
    }

private:
    CallLog* log_;
};

// One recorder for the neighbours without their own state in the tests.
class FakeNeighbours final : public game::IClockCombatHooks,
                             public game::IClockArrivalHooks,
                             public game::IClockBaseHooks,
                             public game::IClockTaskHooks,
                             public game::IClockLandMarkerHooks,
                             public game::IClockHubRelayHooks,
                             public game::IClockAnalyticsHooks,
                             public game::IClockAdEventHooks,
                             public game::IClockScreenHooks,
                             public game::IClockZombieScreenHooks,
                             public game::IClockHudHooks {
public:
    explicit FakeNeighbours(CallLog* log) : log_(log) {}
    // These are the answers given back to the clock. Calls such as BeginCombat do not change them,
    // so a test sets inCombat itself.
    bool inCombat = false, hasMedical = false, hasBar = false, holdOpens = true;
    // Both are keyed by canteen key. Lookups use operator[], so a key that was never set reads as
    // 0 and gains an entry.
    std::map<int, int> stored, reserved;

    void BeginCombat() override { Log("BeginCombat"); }
    bool IsInCombat() override { return inCombat; }
    void CombatOver(bool s) override { Log(std::string("CombatOver:") + (s ? "won" : "lost")); }
    void WorkOver() override { Log("WorkOver"); }
    void OnEnterMorningDaySegment() override { Log("ArrivalMorning"); }
    void ResetMorningDailyAutoSessionFlag() override { Log("ArrivalReset"); }
    void TryCatchUpDailyAutoIfMissed() override { Log("ArrivalCatchUp"); }
    void SetRoomsBrightness(float) override { Log("rooms"); }
    void SetPlotsBrightness(float) override { Log("plots"); }
    // The log line carries no numbers; the last pair of values is kept in lastMap and lastField,
    // which stay at -1 until the first call.
    void SetMapBrightness(float b, float field) override {
        Log("map");
        lastMap = b;
        lastField = field;
    }
    void RefreshDoorLamps(float) override { Log("lamps"); }
    void RefreshShelterDoorAnimator(DayTime) override { Log("Door"); }
    bool HasMedicalRoom() override { return hasMedical; }
    bool HasBar() override { return hasBar; }
    int CanteenStoredFood(int key) override { return stored[key]; }
    int CountFoodReserved(int key) override { return reserved[key]; }
    void Init() override { Log("Init"); }
    void AddTaskStage(int stage) override { Log("AddTaskStage:" + std::to_string(stage)); }
    void SetLiveDayTask() override { Log("LiveDayTask"); }
    void RefreshLiveDayUnlockUI() override { Log("LandMarkers"); }
    void CheckInAppView(int t) override { Log("Review:" + std::to_string(t)); }
    // Counted instead of logged, as is TickOnline, so repeated ticks do not bury the calls whose
    // order matters.
    void CaculateExploreTime(float) override { ++exploreTicks; }
    void Check_AdEventConstIncrease_SameDate() override { Log("ResetAd"); }
    void Check_BuyHeroExp_SameDate() override { Log("ResetHeroExp"); }
    void TickOnline(float) override { ++onlineTicks; }
    void SendSurvivalDayEvent(int day) override { Log("SurvivalDay:" + std::to_string(day)); }
    void AddDawnStart() override { Log("DawnStart"); }
    void ShowDarkOrNightPanel() override { Log("Banner"); }
    // "Hold" is logged even when holdOpens is false, so the entry shows that the panel was asked
    // for, not that it opened.
    bool ShowHoldPanel() override {
        Log("Hold");
        return holdOpens;
    }
    void ShowNormalTip(int a, int b) override { Log("Tip:" + std::to_string(a) + "," + std::to_string(b)); }
    void HideZombieAttackPopIfShowing() override { Log("HidePop"); }
    void HideStartFightPanelIfLoaded() override { Log("HideFight"); }
    void ShowZombieAttackReward(bool s) override { Log(std::string("Reward:") + (s ? "won" : "lost")); }
    void SetNightOrDayIcon() override { Log("Icon"); }
    void ShowZombieAttackEven(bool show) override { Log(std::string("Warn:") + (show ? "on" : "off")); }
    void HideZombiUnlockItem() override { Log("HideUnlockItem"); }

    int exploreTicks = 0, onlineTicks = 0;
    float lastMap = -1, lastField = -1;

    // Puts the same object behind eleven interfaces. These slots are assigned directly and not
    // through the slot scope, so ClockTest empties the whole hook set in TearDown.
    void RegisterAll() {
        auto& h = game::ClockHooks::Get();
        h.combat = this;
        h.arrivals = this;
        h.base = this;
        h.tasks = this;
        h.landMarkers = this;
        h.hubRelays = this;
        h.analytics = this;
        h.adEvents = this;
        h.screens = this;
        h.zombieScreens = this;
        h.hud = this;
    }

private:
    // Unlike in FakeRole, the log is required here and is not tested for null.
    void Log(std::string s) { log_->Add(std::move(s)); }
    CallLog* log_;
};

// A new game on the clock fixtures with every neighbour registered and the clock's events kept.
class ClockTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        UseClockTables();
        NewGame();
        // Drops a hub left from before, so the next hub() call works on a new instance and no
        // clock state crosses between tests.
        game::GlobalMethodClock::DestroyInstance();
        game::RunSettings::Current().timePause = false;
        game::RunSettings::Current().skipIdleHold = false;
        auto& h = game::ClockHooks::Get();
        // Must come before the slots are filled, since it wipes them all.
        h = game::ClockHooks{};
        slots.Set(h.onEvent, [this](const ClockEvent& e) { events.push_back(e); });
        // The field is read at the moment of the call, so a test can flip inputDown between steps.
        slots.Set(h.anyInputDown, [this] { return inputDown; });
        slots.Set(h.roster, &roster);
        fakes.RegisterAll();
        hub().InitClock();
        hub().StartCaculateDayOrNight = true;
    }
    void TearDown() override {
        // The slots refer to members of this fixture, so they are emptied while those members
        // still exist.
        game::ClockHooks::Get() = game::ClockHooks{};
        game::GlobalMethodClock::DestroyInstance();
        game::RunSettings::Current().timePause = false;
        StateTest::TearDown();
    }
    static game::GlobalMethod& hub() { return *game::GlobalMethod::Ins(); }
    static game::SceneData& scene() { return *game::GameDataMgr::Ins()->GetCurSceneData(-1); }
    // The stored day at hh:mm:ss, as after a load (the phase flags are those of a fresh start-up).
    void LoadAt(int h, int m, int s = 0) {
        // The save holds real seconds, so the clock time is divided by the rate: at 80 game
        // seconds a second, 06:00 is 21600 / 80 = 270. InitClock follows, to take up the stored
        // value.
        scene().dayOrNightTime = static_cast<float>(h * 3600 + m * 60 + s) / hub().dayOrNight_Rate;
        hub().InitClock();
    }
    // With the default step, Steps(50) passes one real second, or 80 game seconds at a rate of 80.
    void Steps(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) hub().FixedUpdateStep(dt);
    }
    // Counts from SetUp on; LoadAt does not clear the kept events.
    int CountEvents(ClockEventKind k) const {
        int n = 0;
        for (auto& e : events) n += e.kind == k;
        return n;
    }
    // SetUp does not do this, so a test that needs the clock past the guide has to call it.
    void FinishTutorial() { game::GameDataMgr::Ins()->SetGuideStep(game::GuideStep::guideOver); }

    // Declared before the fakes that keep its address, so it is destroyed after them.
    CallLog log;
    FakeRoster roster{&log};
    FakeNeighbours fakes{&log};
    std::vector<ClockEvent> events;
    bool inputDown = false;
};

}  // namespace clock_test
