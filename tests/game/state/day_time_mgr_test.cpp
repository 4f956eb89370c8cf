// Day segments on fake roles: the segment table and its noon rule, each segment's actions, the
// morning settlement, the meal call and broadcast rule, the windows, the fades and listeners.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/framework/boot/run_settings.h"
#include "engine/core/game_object.h"
#include "support/clock_test_support.h"

namespace {

using namespace clock_test;
using game::DayTimeMgr;
using game::WorkerActionState;

// Fixture that owns the engine and the fake roles. Inside the tests the plain name DayTime means
// this class, so the enum has to be written as game::DayTime.
class DayTime : public ClockTest {
protected:
    void SetUp() override {
        // The base set-up runs first. The tutorial is then finished because FixedStep leaves the
        // segment alone while a guide step is open, as the driver test shows.
        ClockTest::SetUp();
        FinishTutorial();
        mgr = DayTimeMgr::Ins();
    }
    void TearDown() override {
        // The order matters: the raw pointer is dropped before the engine goes, and the engine
        // goes before the base tears down. Without the reset the engine would live until the
        // fixture itself is destroyed, after ClockTest::TearDown.
        mgr = nullptr;
        engine_.reset();
        ClockTest::TearDown();
    }
    // Roles are held through unique_ptr, so a returned reference stays valid when the vector
    // grows. They all write to the same log, which lets a test compare the order of calls across
    // roles.
    FakeRole& Role(const std::string& name) {
        roles.push_back(std::make_unique<FakeRole>(name, &log));
        return *roles.back();
    }
    // One engine frame of exactly one fixed step.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->Step(0.02);
    }
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    DayTimeMgr* mgr = nullptr;
    std::vector<std::unique_ptr<FakeRole>> roles;
};

TEST_F(DayTime, SegmentTableRunsEachSegmentOnceAndKeepsMorningThroughNoon) {
    FakeRole& w = Role("w");
    w.room = WorkRoomKind::Other;
    w.dorm = true;
    roster.scheduled = {&w};
    roster.withJob = {&w};
    // Starting in dawn makes the first row (hour 5) a call without a segment change, so it runs no
    // action. The one dawn entry counted below comes from the last row, hour 0.
    mgr->dayTime = game::DayTime::dawn;
    // One call of SetDayTime and what must hold after it. An empty did means that the role was
    // given nothing to do in that call.
    struct Step {
        int hour;
        game::DayTime segment;
        WorkerActionState state;
        const char* did;
    } steps[] = {{5, game::DayTime::dawn, WorkerActionState::Sleep, ""},
                 {6, game::DayTime::morning, WorkerActionState::Work1, "work"},
                 {11, game::DayTime::morning, WorkerActionState::Work1, ""},
                 {12, game::DayTime::morning, WorkerActionState::Work1, ""},  // noon hours change nothing
                 {13, game::DayTime::afternoon, WorkerActionState::Work2, "work"},
                 {18, game::DayTime::night, WorkerActionState::Food2, "dorm"},
                 {23, game::DayTime::night, WorkerActionState::Food2, ""},
                 {0, game::DayTime::dawn, WorkerActionState::Sleep, "sleep"}};
    for (const auto& s : steps) {
        // Clears the role's own actions but not the shared log or the events, so did is checked
        // per row while the counts after the loop cover the whole day.
        w.actions.clear();
        mgr->SetDayTime(s.hour);
        EXPECT_EQ(mgr->dayTime, s.segment) << s.hour;
        EXPECT_EQ(hub().workerActionState, s.state) << s.hour;
        EXPECT_EQ(Did(w), s.did) << s.hour;
    }
    EXPECT_EQ(log.Count("WorkOver"), 1);
    EXPECT_EQ(log.Count("BeginCombat"), 1);  // only on entering dawn
    EXPECT_EQ(log.Count("DawnStart"), 1);
    EXPECT_EQ(log.Count("ArrivalReset"), 1);
    EXPECT_EQ(log.Count("Door"), 2);  // morning and night
    EXPECT_EQ(CountEvents(ClockEventKind::BattleRequested), 1);
    // The four entries are morning at 6, afternoon at 13, night at 18 and dawn at 0. Hours 5, 11,
    // 12 and 23 stay within their segment and raise no event.
    EXPECT_EQ(CountEvents(ClockEventKind::Segment), 4);
}

TEST_F(DayTime, AnHourIsReadAgainAfterAJumpAnOutsideWriteOrNewConstants) {
    FakeRole& w = Role("w");
    w.room = WorkRoomKind::Other;
    w.dorm = true;
    roster.scheduled = {&w};
    mgr->dayTime = game::DayTime::dawn;
    mgr->SetDayTime(8);
    ASSERT_EQ(mgr->dayTime, game::DayTime::morning);
    // Hour and segment stay the same here and just the state is overwritten. A shortcut that skips
    // a repeated hour must therefore look at the state too, or the next call would leave it at
    // Null.
    hub().workerActionState = WorkerActionState::Null;  // another writer within the hour
    mgr->SetDayTime(8);
    EXPECT_EQ(hub().workerActionState, WorkerActionState::Work1);
    mgr->dayTime = game::DayTime::night;  // a jump within the hour
    // Events and actions of the first entry are dropped, so the checks below see just the second
    // one. Coming back to morning from the written night counts as a real entry: one event, and
    // the work action runs again.
    events.clear();
    w.actions.clear();
    mgr->SetDayTime(8);
    EXPECT_EQ(mgr->dayTime, game::DayTime::morning);
    EXPECT_EQ(CountEvents(ClockEventKind::Segment), 1);
    EXPECT_EQ(Did(w), "work");

    // The same hour under other constants (night from 6): the driver turns the light down.
    hub().dayOrNight_Hours = 10;
    mgr->FixedStep();
    EXPECT_FALSE(mgr->brightnessIsNight);
    UseClockTables("AppConst_badhours");
    // The clock still stands at 10, so the flag can turn just because the new table is read. A
    // result kept per hour has to be dropped when the constants change.
    mgr->FixedStep();
    EXPECT_TRUE(mgr->brightnessIsNight);
}

TEST_F(DayTime, MorningEndsARunningBattleAsLost) {
    fakes.inCombat = true;
    mgr->dayTime = game::DayTime::dawn;
    mgr->SetDayTime(6);
    EXPECT_EQ(log.Count("CombatOver:lost"), 1);
    fakes.inCombat = false;
    // Goes through the afternoon so that the next 6 is a new entry into morning. WorkOver reaching
    // 2 proves that the second morning ran, while the lost battle stays at 1 because no combat was
    // on.
    mgr->SetDayTime(13);
    mgr->SetDayTime(6);
    EXPECT_EQ(log.Count("CombatOver:lost"), 1);
    EXPECT_EQ(log.Count("WorkOver"), 2);
}

TEST_F(DayTime, SceneStartDerivesSegmentAndBrightnessWithoutActions) {
    FakeRole& w = Role("w");
    roster.scheduled = {&w};
    // Times are written in game seconds and divided by 60 for the scene: 12:30 is 45000, stored as
    // 750. Unlike SetDayTime, which keeps morning through hour 12, the scene start does give noon
    // here.
    struct Case {
        float gameSeconds;
        game::DayTime segment;
        float brightness;
    } cases[] = {{12 * 3600 + 1800, game::DayTime::noon, 1.f},
                 {21 * 3600, game::DayTime::night, 0.5f},
                 {86400 + 7200, game::DayTime::dawn, 0.5f},  // a full day or more reads as hour 0
                 {7 * 3600, game::DayTime::morning, 1.f}};
    for (const auto& c : cases) {
        scene().dayOrNightTime = c.gameSeconds / 60.f;
        mgr->OnInit();
        EXPECT_EQ(mgr->dayTime, c.segment) << c.gameSeconds;
        EXPECT_FLOAT_EQ(mgr->brightness, c.brightness);
    }
    EXPECT_TRUE(w.actions.empty());
    // Back to 12:30, because the loop ended at 7:00 and the two windows below are checked at noon.
    scene().dayOrNightTime = (12 * 3600 + 1800) / 60.f;
    mgr->OnInit();
    EXPECT_TRUE(mgr->HaveMealTime());
    EXPECT_TRUE(mgr->IdelTime_common());
    mgr->BeginRender();  // plots and map only
    // The log was not cleared in this test, so the exact match also proves that the five OnInit
    // calls pushed nothing to rooms, plots, map or lamps.
    const std::vector<std::string> pushed = {"plots", "map"};
    EXPECT_EQ(log.calls, pushed);
}

TEST_F(DayTime, DawnMorningAndAfternoonActionsOnEachKindOfRole) {
    FakeRole& heroInRoom = Role("heroRoom");
    heroInRoom.hero = true;
    heroInRoom.room = WorkRoomKind::Other;
    FakeRole& heroFree = Role("heroFree");
    heroFree.hero = true;
    FakeRole& worker = Role("worker");
    worker.room = WorkRoomKind::Other;
    worker.dorm = true;
    FakeRole& guard = Role("guard");
    guard.combat = true;
    guard.drinkBuff = true;
    FakeRole& away = Role("away");
    away.expedition = true;
    away.room = WorkRoomKind::Other;
    FakeRole& injured = Role("injured");
    injured.injuredResting = true;
    injured.forceBehaviour = true;
    FakeRole& sleeper = Role("sleeper");
    sleeper.sleeping = true;
    sleeper.room = WorkRoomKind::Other;
    FakeRole& unable = Role("unable");
    unable.room = WorkRoomKind::Other;
    unable.unable = true;
    unable.dorm = true;
    FakeRole& homeless = Role("homeless");
    // The roles differ in the flags that steer the choice: hero, room, dorm, combat, expedition,
    // injury, sleep and fitness for work. The last one, homeless, has none of them set.
    roster.scheduled = {&heroInRoom, &heroFree, &worker, &guard, &away, &injured, &sleeper, &unable, &homeless};
    // Empties the action lists but leaves the role flags alone, so a change made in one segment,
    // such as the lost drink buff, carries into the next.
    auto clear = [&] {
        for (auto& r : roles) r->actions.clear();
    };

    // Set to night so that hour 1 is a change of segment; a call within dawn would run no actions.
    mgr->dayTime = game::DayTime::night;
    mgr->SetDayTime(1);
    EXPECT_EQ(Did(heroInRoom), "idle");
    EXPECT_EQ(Did(heroFree), "");
    EXPECT_EQ(Did(worker), "sleep");
    EXPECT_EQ(Did(guard), "");
    // The expedition flag wins over the room: this role is passed over in all three segments,
    // though a room alone would bring work.
    EXPECT_EQ(Did(away), "");
    EXPECT_EQ(Did(homeless), "sleep");

    clear();
    mgr->SetDayTime(6);
    EXPECT_EQ(Did(worker), "work");
    // The order is part of the rule: the drink buff goes first, then self-care is tried, and the
    // post follows just when self-care did not start.
    EXPECT_EQ(Did(guard), "undrink,selfcare?,post");
    EXPECT_FALSE(guard.drinkBuff);
    EXPECT_EQ(Did(away), "");
    EXPECT_EQ(Did(injured), "rest");  // no medical room
    // A sleeping role has to be woken before it is put to work, so both steps appear, in this
    // order.
    EXPECT_EQ(Did(sleeper), "wake,work");
    EXPECT_EQ(Did(unable), "dormpos");
    EXPECT_EQ(Did(homeless), "");

    clear();
    // Both fakes change between segments. The medical room turns the injured role's rest into
    // therapy at once; selfCare shows no effect in the afternoon and comes into play at the next
    // morning.
    fakes.hasMedical = true;
    guard.selfCare = true;
    mgr->SetDayTime(13);
    EXPECT_EQ(Did(worker), "work");
    EXPECT_EQ(Did(guard), "");
    EXPECT_EQ(Did(injured), "therapy");
    // A role without room and dorm gets nothing in the morning but is sent with the dorm action in
    // the afternoon.
    EXPECT_EQ(Did(homeless), "dorm");
    EXPECT_EQ(Did(away), "");

    clear();
    // Afternoon to 6 is again a new segment, so the morning runs a second time. The buff was
    // already gone, yet undrink is logged again: the call does not depend on the flag.
    mgr->SetDayTime(6);
    EXPECT_EQ(Did(guard), "undrink,selfcare?");  // self-care started: not sent to the post
}

TEST_F(DayTime, MorningSettlementListsEveryDefenderBeforeTheFirstDeath) {
    const int limit = hub().Hunger2Duration();
    // With a limit of 0 a role that is not hungry at all would reach it too, and the cases below
    // would no longer differ. The test stops here in that case.
    ASSERT_GT(limit, 0);
    FakeRole& starving = Role("a");
    starving.battle = true;
    // Exactly the limit, not above it: reaching the value is enough to die. The thirsty role does
    // the same with the dehydration limit.
    starving.hungry = static_cast<float>(limit);
    FakeRole& fine = Role("b");
    fine.battle = true;
    FakeRole& heroStarving = Role("h");
    heroStarving.hero = true;
    heroStarving.battle = true;
    heroStarving.hungry = static_cast<float>(limit);
    FakeRole& thirsty = Role("c");
    thirsty.battle = true;
    thirsty.dehydrated = static_cast<float>(hub().dehydrated2Duration());
    // The list order makes the last check work. The starving role stands first and the thirsty one
    // last, so a single loop that killed as it went would log a:die before visit:c.
    roster.scheduled = {&starving, &fine, &heroStarving, &thirsty};
    game::GameDataMgr::Ins()->data->healthBarUnlocked = true;
    starving.lossFactor = 0.5f;
    fine.lossFactor = -2.f;
    mgr->SettleBattleRoleATS();
    EXPECT_EQ(Did(starving), "hurt,die");
    // With a factor of 0.5 the health drops from 100 to 75.
    EXPECT_FLOAT_EQ(starving.health, 75.f);
    EXPECT_FLOAT_EQ(fine.health, 100.f);  // a negative factor counts as 0
    // The hero has reached the same hunger limit as the first role but is neither hurt nor killed.
    EXPECT_EQ(Did(heroStarving), "");
    EXPECT_EQ(Did(thirsty), "hurt,die");
    // All visits come before the first death.
    EXPECT_LT(log.IndexOf("visit:c"), log.IndexOf("a:die"));
}

TEST_F(DayTime, MealCallSendsCooksToTheirCanteenOnlyWhenFoodIsLeft) {
    FakeRole& cook = Role("cook");
    cook.room = WorkRoomKind::Canteen;
    cook.canteenKey = 7;
    cook.hunger = 10;  // below the hunger limit: the broadcast says eat
    FakeRole& barman = Role("bar");
    barman.room = WorkRoomKind::Bar;
    FakeRole& guard = Role("guard");
    guard.combat = true;
    guard.room = WorkRoomKind::Other;
    guard.hunger = 10;
    FakeRole& miner = Role("miner");
    miner.room = WorkRoomKind::Other;
    miner.dorm = true;
    miner.sleeping = true;
    FakeRole& idle = Role("idle");
    idle.insideDorm = true;
    FakeRole& idleHero = Role("idleHero");
    idleHero.hero = true;
    idleHero.hunger = 0;
    roster.withJob = {&cook, &barman, &guard, &miner};
    roster.withoutJob = {&idle, &idleHero};
    // What counts is stored minus reserved under the cook's key 7. Here 3 - 3 leaves nothing, so
    // the hungry cook works on; with 4 stored below, 4 - 3 leaves one and the cook goes to canteen
    // 7.
    fakes.stored[7] = 3;
    fakes.reserved[7] = 3;
    mgr->dayTime = game::DayTime::night;
    mgr->ToHaveMeal();
    EXPECT_EQ(Did(cook), "work");
    EXPECT_EQ(Did(barman), "");
    EXPECT_EQ(Did(guard), "");  // combat roles are skipped at night
    EXPECT_EQ(Did(miner), "wake");
    EXPECT_EQ(Did(idle), "dormpos");
    // Even at hunger 0 a hero without a job is passed over by the meal call.
    EXPECT_EQ(Did(idleHero), "");
    for (auto& r : roles) r->actions.clear();
    fakes.stored[7] = 4;
    mgr->dayTime = game::DayTime::noon;
    mgr->ToHaveMeal();
    EXPECT_EQ(Did(cook), "canteen7");
    // The guard was given no canteenKey and is sent with -1, while the cook goes to its own
    // canteen. The segment is now noon, so the combat role is no longer skipped.
    EXPECT_EQ(Did(guard), "canteen-1");
}

TEST_F(DayTime, BroadcastRuleByHungerSegmentAndRole) {
    // One below the limit, so the hunger condition holds; the rows with 100 show what segment and
    // role decide for a role that is not hungry.
    const float low = static_cast<float>(hub().hungerLimit()) - 1.f;
    // At 100, noon sends a combat role, or any role with sim off, and night sends the non-combat
    // role with sim off. The afternoon row has the same flags as that night row and is refused, so
    // the segment alone makes the difference.
    struct Case {
        game::DayTime seg;
        bool combat, sim, hero, wall;
        float hunger;
        bool send;
    } cases[] = {
        {game::DayTime::morning, false, true, false, false, low, true},
        {game::DayTime::morning, false, true, true, true, low, false},  // heroes at the wall never
        {game::DayTime::noon, true, true, false, false, 100, true},
        {game::DayTime::noon, false, false, false, false, 100, true},
        {game::DayTime::noon, false, true, false, false, 100, false},
        {game::DayTime::night, false, false, false, false, 100, true},
        {game::DayTime::night, true, false, false, false, 100, false},
        {game::DayTime::afternoon, false, false, false, false, 100, false},
    };
    FakeRole& r = Role("r");
    for (const auto& c : cases) {
        // One role serves all rows. Each row writes the segment and all five role fields, so
        // nothing is left over from the row before.
        mgr->dayTime = c.seg;
        r.combat = c.combat;
        r.survivalSim = c.sim;
        r.hero = c.hero;
        r.wall = c.wall;
        r.hunger = c.hunger;
        EXPECT_EQ(mgr->ShouldSendToCanteenByMealBroadcast(&r), c.send)
            << static_cast<int>(c.seg) << " combat " << c.combat << " sim " << c.sim;
    }
    EXPECT_FALSE(mgr->ShouldSendToCanteenByMealBroadcast(nullptr));
}

TEST_F(DayTime, WorkAndDrinkWindows) {
    // The guard has no room: the combat flag alone gives it the dawn and night window. The idle
    // role has neither room nor flag and so has no working time in any segment.
    FakeRole& guard = Role("guard");
    guard.combat = true;
    FakeRole& cook = Role("cook");
    cook.room = WorkRoomKind::Canteen;
    FakeRole& miner = Role("miner");
    miner.room = WorkRoomKind::Other;
    FakeRole& idle = Role("idle");
    using D = game::DayTime;
    for (D d : {D::dawn, D::morning, D::noon, D::afternoon, D::night}) {
        mgr->dayTime = d;
        EXPECT_EQ(mgr->WorkeringTime(guard), d == D::dawn || d == D::night);
        EXPECT_EQ(mgr->WorkeringTime(cook), d != D::dawn);
        EXPECT_EQ(mgr->WorkeringTime(miner), d == D::morning || d == D::afternoon);
        EXPECT_FALSE(mgr->WorkeringTime(idle));
    }
    auto& data = *game::GameDataMgr::Ins();
    mgr->dayTime = D::noon;
    // The call takes a change, not a total. Passing 0.9 minus the present amount lands on 0.9
    // whatever the stock was, just short of the one unit a drink needs.
    data.SetResNumF(game::ResType::Wine, 0.9f - data.GetResNumF(game::ResType::Wine), false);
    fakes.hasBar = true;
    EXPECT_FALSE(mgr->CanDrinkTime(miner));  // 0.9 wine
    data.SetResNum(game::ResType::Wine, 1, false);
    EXPECT_TRUE(mgr->CanDrinkTime(miner));
    // Noon lies inside the cook's working window but outside those of miner and guard, so the cook
    // is the one refused. At night the guard is on duty and is refused in turn.
    EXPECT_FALSE(mgr->CanDrinkTime(cook));
    EXPECT_TRUE(mgr->CanDrinkTime(guard));
    mgr->dayTime = D::night;
    EXPECT_FALSE(mgr->CanDrinkTime(guard));
    EXPECT_TRUE(mgr->CanDrinkTime(idle));
    miner.drinkBuff = true;
    EXPECT_FALSE(mgr->CanDrinkTime(miner));
    // The idle role could drink a moment ago in the same segment with the same wine, so the
    // missing bar is the sole reason for the refusal.
    fakes.hasBar = false;
    EXPECT_FALSE(mgr->CanDrinkTime(idle));
}

// The per-frame readers keep the manager Ins gave: they must let go of it when it goes, and take
// the one Ins finds or makes next, never the dead one.
TEST_F(DayTime, KeptManagerIsTheLiveOneAcrossItsDestruction) {
    EXPECT_EQ(DayTimeMgr::Kept(), mgr);
    // The second call must give the same manager when one is already kept.
    EXPECT_EQ(DayTimeMgr::Kept(), mgr);
    // From here on mgr points to a destroyed object. It is used for the address comparison alone
    // and is replaced at the end, so the fixture does not go on holding it.
    engine::Object::DestroyImmediate(mgr->gameObject());
    DayTimeMgr* next = DayTimeMgr::Kept();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, mgr);
    EXPECT_FALSE(next->IsDead());
    EXPECT_EQ(next, DayTimeMgr::Ins());
    mgr = next;
}

TEST_F(DayTime, FadeTakes101StepsAfterAOneStepWaitAndANewFadeTakesOver) {
    mgr->brightness = 1.f;
    mgr->SetBrightnessByTimeState(true);
    int steps = 0;
    // The cap of 1000 ends the loop if a fade never finishes, so the test fails on the checks
    // below instead of hanging.
    while (mgr->IsFading() && steps < 1000) {
        Frame();
        ++steps;
    }
    EXPECT_EQ(CountEvents(ClockEventKind::Brightness), 101);
    // The 101 changes of 0.005 take 0.505 away: 1 - 0.505 = 0.495, slightly past the night value
    // of 0.5.
    EXPECT_NEAR(mgr->brightness, 0.495f, 1e-4f);
    // SetBrightness(0.75) pushes 0.5, which fits (b - 0.5) * 2. For 0.495 that would be -0.01, and
    // the pushed value stays at 0 instead.
    EXPECT_FLOAT_EQ(fakes.lastField, 0.f);

    // Toward day; after 20 steps, back toward night: the first fade stops at once and the new
    // one starts from the brightness reached.
    mgr->SetBrightnessByTimeState(false);
    Frame(20);
    const float reached = mgr->brightness;
    // The fade toward day began at 0.495, so passing 0.55 proves that it was well under way when
    // the next call replaces it.
    EXPECT_GT(reached, 0.55f);
    mgr->SetBrightnessByTimeState(true);
    Frame(1);
    EXPECT_LT(mgr->brightness, reached);
    // 200 rounds leave room for a whole fade of 101 steps. If the stopped fade still ran beside
    // the new one, some step would raise the brightness and break the check inside.
    for (int i = 0; i < 200 && mgr->IsFading(); ++i) {
        const float before = mgr->brightness;
        Frame();
        EXPECT_LE(mgr->brightness, before);  // never pulled up by the stopped fade
    }
    EXPECT_LE(mgr->brightness, 0.5f);
}

TEST_F(DayTime, SetBrightnessPushesInOrderThenListeners) {
    // A plain object as listener. It writes into the same log as the fakes, so its place after
    // rooms, plots, map and lamps can be checked.
    struct Target {
        CallLog* log;
        std::vector<float> seen;
        void OnBright(float b) {
            seen.push_back(b);
            log->Add("listener");
        }
    } t{&log, {}};
    using L = DayTimeMgr::BrightnessListener;
    mgr->brightness = 0.5f;
    mgr->AddBrightnessEvent(L::Of<Target, &Target::OnBright>(&t));
    ASSERT_EQ(t.seen.size(), 1u);  // called at once with the current brightness
    EXPECT_FLOAT_EQ(t.seen[0], 0.5f);
    // Registering already called the listener once; that entry has to go before the order is
    // compared.
    log.calls.clear();
    mgr->SetBrightness(0.75f);
    const std::vector<std::string> order = {"rooms", "plots", "map", "lamps", "listener"};
    EXPECT_EQ(log.calls, order);
    EXPECT_FLOAT_EQ(fakes.lastField, 0.5f);

    mgr->AddBrightnessEvent(L::Of<Target, &Target::OnBright>(&t));  // twice: called twice
    // Drops the call made by the second registration itself, so the two calls counted below both
    // come from SetBrightness.
    t.seen.clear();
    mgr->SetBrightness(1.f);
    EXPECT_EQ(t.seen.size(), 2u);
    // A listener is matched by target and method, so a newly built one finds the old entry. Each
    // removal takes out one of the two duplicates, and the third finds none left.
    mgr->RemoveBrightnessEvent(L::Of<Target, &Target::OnBright>(&t));  // made anew: still removes one
    mgr->RemoveBrightnessEvent(L::Of<Target, &Target::OnBright>(&t));
    mgr->RemoveBrightnessEvent(L::Of<Target, &Target::OnBright>(&t));  // not registered: nothing
    t.seen.clear();
    mgr->SetBrightness(1.f);
    EXPECT_TRUE(t.seen.empty());
}

// A component as listener: it counts its calls and, when other is set, removes that lamp's
// registration from inside its own call.
class Lamp : public engine::Behaviour {
public:
    int calls = 0;
    game::DayTimeMgr* mgr = nullptr;
    Lamp* other = nullptr;
    void OnBright(float) {
        ++calls;
        if (other) mgr->RemoveBrightnessEvent(game::DayTimeMgr::BrightnessListener::Of<Lamp, &Lamp::OnBright>(other));
    }
};

TEST_F(DayTime, ListenersRemovedDuringTheWalkOrDeadAreSkipped) {
    using L = DayTimeMgr::BrightnessListener;
    auto* a = engine::GameObject::Create("A")->AddComponent<Lamp>();
    auto* b = engine::GameObject::Create("B")->AddComponent<Lamp>();
    auto* c = engine::GameObject::Create("C")->AddComponent<Lamp>();
    a->mgr = mgr;
    a->other = b;  // a removes b while the walk is under way
    mgr->AddBrightnessEvent(L::Of<Lamp, &Lamp::OnBright>(a));
    mgr->AddBrightnessEvent(L::Of<Lamp, &Lamp::OnBright>(b));
    mgr->AddBrightnessEvent(L::Of<Lamp, &Lamp::OnBright>(c));
    // The lamp is destroyed while still registered, so the walk itself must notice that the target
    // is dead. The test does not touch c after this.
    engine::Object::DestroyImmediate(c->gameObject());
    // Registering called b once; the reset makes a 0 below mean that the walk skipped it. The
    // count of a is left as it is, so its 2 is one call at registration plus one in the walk.
    b->calls = 0;
    mgr->SetBrightness(0.6f);
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(b->calls, 0);
}

TEST_F(DayTime, DriverWaitsForSwitchTutorialAndPauseThenFollowsTheClock) {
    // Segment and flag say night while the clock is set to 7, which is morning. Any step that gets
    // through would show at once, so an unchanged night proves that the driver waited.
    mgr->dayTime = game::DayTime::night;
    mgr->brightnessIsNight = true;
    hub().dayOrNight_Hours = 7;
    game::GameDataMgr::Ins()->SetGuideStep(game::GuideStep::BuildDorm);
    mgr->FixedStep();
    EXPECT_EQ(mgr->dayTime, game::DayTime::night);
    FinishTutorial();
    // The conditions are tested one at a time: each is lifted before the next is set, so every
    // wait has a single cause.
    game::RunSettings::Current().timePause = true;
    mgr->FixedStep();
    EXPECT_EQ(mgr->dayTime, game::DayTime::night);
    game::RunSettings::Current().timePause = false;
    hub().StartCaculateDayOrNight = false;
    mgr->FixedStep();
    EXPECT_EQ(mgr->dayTime, game::DayTime::night);
    hub().StartCaculateDayOrNight = true;
    mgr->FixedStep();
    // With nothing left in the way, one step corrects the segment and the flag and starts the
    // fade.
    EXPECT_EQ(mgr->dayTime, game::DayTime::morning);
    EXPECT_FALSE(mgr->brightnessIsNight);
    EXPECT_TRUE(mgr->IsFading());
}

TEST_F(DayTime, JumpsSetSegmentClockAndFadeButRunNoActions) {
    FakeRole& w = Role("w");
    w.room = WorkRoomKind::Other;
    roster.scheduled = {&w};
    mgr->SetNightTime();
    EXPECT_EQ(mgr->dayTime, game::DayTime::night);
    EXPECT_EQ(hub().workerActionState, WorkerActionState::Food2);
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "18:00");
    EXPECT_TRUE(mgr->IsFading());
    mgr->SetNoonTime();
    EXPECT_EQ(mgr->dayTime, game::DayTime::noon);
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "12:00");
    // This jump lands in dawn at 05:59, one minute before the morning segment begins at 6, so the
    // morning is still to be entered by the clock.
    mgr->SetMorningTime();
    EXPECT_EQ(mgr->dayTime, game::DayTime::dawn);
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "05:59");
    // Checked after all three jumps: the scheduled worker with a room would have been given work
    // on a normal entry into morning.
    EXPECT_TRUE(w.actions.empty());
    // The light is already set for day here although the segment is still dawn.
    EXPECT_FALSE(mgr->brightnessIsNight);
}

}  // namespace
