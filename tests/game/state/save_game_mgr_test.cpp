// The save scheduler: timers, focus and quit saves, offline time and the expedition catch-up.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/state_fakes.h"
#include "support/state_test_support.h"

namespace {

using namespace game;
namespace fs = std::filesystem;

// The tests drive SaveGameMgr without waiting for real time: Tick moves its save timers, and the
// test clock moves the date from which time away is worked out. Losing focus or quitting on a
// chapter scene stamps offlineDateTime and saves. Loading a chapter or regaining focus turns that
// stamp into offline seconds, which HandleExplore applies to the expedition cars and which decide
// whether a later Tick opens the offline screen. The manager and the game data are singletons, so
// SetUp starts a new game before each test. Derived fixtures add the table of absences and the
// helpers for cars.
class StateSaving : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        NewGame();
        auto& h = StateHooks::Get();
        slots.Set(h.offlinePanel, &panel);
        slots.Set(h.scene, &scene);
    }
    // Counts the writes of each file through the writer's task seam.
    void CountWrites() {
        // The task runs inside the call, so a write is finished and counted by the time Tick
        // returns and the counts can be checked at once.
        SerializHelp_Binary::taskStarter() = [this](std::function<void()> task, std::string*) {
            task();
            ++writes;
            return true;
        };
    }
    static fs::file_time_type Stamp(const fs::path& p) {
        std::error_code ec;
        return fs::last_write_time(p, ec);
    }
    void Run(float seconds, float step = 0.5f) {
        // The small tolerance keeps rounding in the summed float from adding a step: 11.5 seconds
        // at 0.5 must give exactly 23 ticks.
        for (float t = 0; t < seconds - 1e-4f; t += step) SaveGameMgr::Ins()->Tick(step);
    }

    // The panel holds a pointer to this log. Members are destroyed in reverse order, so declaring
    // the log first lets it outlive the panel.
    state_test::CallLog log;
    state_test::FakeOfflinePanel panel{&log};
    state_test::FakeScene scene;
    int writes = 0;
};

TEST_F(StateSaving, TimersWriteBackupAt12And137AndMainAt60And121) {
    auto& sg = *SaveGameMgr::Ins();
    sg.Init();
    Run(11.5f);
    EXPECT_FALSE(fs::exists(BackUpPath()));
    Run(0.5f);
    EXPECT_TRUE(fs::exists(BackUpPath()));
    EXPECT_FALSE(fs::exists(MainPath()));
    Run(47.5f);  // 59.5 s
    EXPECT_FALSE(fs::exists(MainPath()));
    Run(0.5f);  // 60 s
    EXPECT_TRUE(fs::exists(MainPath()));
    // From here both files exist, so their presence no longer shows a new save; the writes are
    // counted instead.
    CountWrites();
    Run(60.5f);  // 120.5 s: nothing due
    EXPECT_EQ(writes, 0);
    Run(0.5f);  // 121 s: main again
    EXPECT_EQ(writes, 1);
    Run(16.0f);  // 137 s: backup again
    EXPECT_EQ(writes, 2);
    // A long frame still runs every call that fell due in it.
    Run(244.0f, 244.0f);  // 381 s: main at 182, 243, 304, 365; backup at 262
    // The two earlier writes plus four main and one backup due in the long frame. The main save
    // repeats every 61 seconds and the backup every 125, so the next ones, at 426 and 387, fall
    // outside.
    EXPECT_EQ(writes, 7);
}

TEST_F(StateSaving, LosingFocusOnAChapterStampsTakesTheOfflineRewardAndSaves) {
    auto& sg = *SaveGameMgr::Ins();
    sg.OnSceneLoaded("loading");
    state_test::Clock::AdvanceSeconds(100);
    sg.OnApplicationFocus(false);
    EXPECT_TRUE(fs::exists(MainPath()));
    // The save is written outside a chapter too, but the stamp stays at the start time although
    // 100 seconds have passed.
    EXPECT_EQ(GameDataMgr::Ins()->data->offlineDateTime.Micros(), state_test::kStartUs);  // not on a chapter
    EXPECT_TRUE(log.calls.empty());

    // Upper case on purpose: other tests use "Chapter_1" and "chapter_1", and all must count as a
    // chapter.
    sg.OnSceneLoaded("CHAPTER_1");
    panel.showing = true;
    sg.OnApplicationFocus(false);
    EXPECT_EQ(GameDataMgr::Ins()->data->offlineDateTime.Micros(), state_test::kStartUs + 100 * kMicrosPerSecond);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"offlineReward:1"}));
    // Reading the file back shows that the stamp was set before the save was written, not merely
    // in memory afterwards.
    auto saved = ReadGameDataFile(MainPath().string());
    ASSERT_TRUE(saved.data);
    EXPECT_EQ(saved.data->offlineDateTime.Micros(), state_test::kStartUs + 100 * kMicrosPerSecond);
}

TEST_F(StateSaving, QuitRunsTheFocusStepsAndWaitsForTheDurableSave) {
    auto& sg = *SaveGameMgr::Ins();
    sg.OnSceneLoaded("Chapter_2");
    state_test::Clock::AdvanceSeconds(30);
    GameDataMgr::Ins()->SetShelterName("quit test");
    EXPECT_TRUE(sg.OnApplicationQuit());
    auto saved = ReadGameDataFile(MainPath().string());
    ASSERT_TRUE(saved.data);
    EXPECT_EQ(saved.data->shelterName, "quit test");
    EXPECT_EQ(saved.data->offlineDateTime.Micros(), state_test::kStartUs + 30 * kMicrosPerSecond);

    // A writer that never finishes does not hold the quit beyond its bound.
    std::vector<std::function<void()>> parked;
    SerializHelp_Binary::taskStarter() = [&](std::function<void()> task, std::string*) {
        // Reports the task as started but only keeps it, so the save never completes and the quit
        // has to give up after its 20 milliseconds.
        parked.push_back(std::move(task));
        return true;
    };
    engine::Log::Capture cap;
    EXPECT_FALSE(sg.OnApplicationQuit(std::chrono::milliseconds(20)));
    EXPECT_TRUE(cap.Contains("did not reach the disk"));
    // Lets the held writes finish, so none is left pending after the test.
    for (auto& t : parked) t();
}

struct OfflineCase {
    const char* name;
    std::int64_t awaySeconds;  // negative: the clock was set back
    bool vip;
    int expected;
};

class StateOffline : public StateSaving, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(StateOffline, SecondsAwayAreCappedAndNeverCountBackwards) {
    const auto& c = GetParam();
    GameDataMgr::Ins()->data->storeSave.campGiftPurchased = c.vip;
    // A new game is stamped with the clock's start time, so moving the clock makes the gap exactly
    // awaySeconds.
    state_test::Clock::AdvanceSeconds(c.awaySeconds);
    engine::Log::Capture cap;
    SaveGameMgr::Ins()->OnSceneLoaded("chapter_1");
    EXPECT_EQ(SaveGameMgr::Ins()->OfflineSeconds(), c.expected);
    EXPECT_TRUE(cap.Contains("离线时间：" + std::to_string(c.expected)));
}

// A day away, 86400 seconds, is cut to 7200, or to 14400 with the camp gift, while 179 passes
// unchanged. The names become part of the test names, where gtest does not accept spaces.
INSTANTIATE_TEST_SUITE_P(All, StateOffline,
                         ::testing::Values(OfflineCase{"Short", 179, false, 179},
                                           OfflineCase{"CappedAtTwoHours", 86400, false, 7200},
                                           OfflineCase{"VipAddsItsHours", 86400, true, 14400},
                                           OfflineCase{"ClockSetBackGivesNothing", -7 * 86400, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateSaving, AStampAtTheEarliestDateGivesTheCapNotAnOverflow) {
    // The load checks reset such a stamp; the calculation must still not overflow on its own.
    GameDataMgr::Ins()->data->offlineDateTime = DateTime::FromMicros(INT64_MIN);
    // Subtracting the smallest 64-bit value from a non-negative time does not fit in 64 bits, so a
    // plain difference would wrap and could look like a clock set back.
    SaveGameMgr::Ins()->OnSceneLoaded("chapter_1");
    EXPECT_EQ(SaveGameMgr::Ins()->OfflineSeconds(), 7200);
}

TEST_F(StateSaving, OfflineLimitTakesTheBuffAndItsCeiling) {
    auto& mgr = *GameDataMgr::Ins();
    EXPECT_FLOAT_EQ(mgr.GetMaxOfflineHour(), 2.0f);
    GlobalBuffMgr::AddBuffAuto(BuffEffectType::OfflineTimeCap_9, 50);  // minutes
    // 50 minutes are 0.8333 hours; the exact float comparison with 2.83 shows that the result is
    // rounded to two decimals.
    EXPECT_FLOAT_EQ(mgr.GetMaxOfflineHour(), 2.83f);
    GlobalBuffMgr::AddBuffAuto(BuffEffectType::OfflineTimeCap_9, 1000);
    EXPECT_FLOAT_EQ(mgr.GetMaxOfflineHour(), 6.0f);  // base 2 + at most 4 buffed hours
}

TEST_F(StateSaving, OfflineScreenOpensOnlyAfterSceneStatisticsAndHalfASecond) {
    // The two absences sit on either side of the threshold: 180 seconds opens the screen, 179 does
    // not.
    for (auto [away, opens] : {std::pair{179, false}, std::pair{180, true}}) {
        log.calls.clear();
        scene = {};
        // Restamped on every pass, or the second absence would be added to the first one's 179
        // seconds.
        GameDataMgr::Ins()->data->offlineDateTime = state_test::Clock::Now();
        state_test::Clock::AdvanceSeconds(away);
        auto& sg = *SaveGameMgr::Ins();
        sg.OnSceneLoaded("Chapter_1");
        // Far longer than the half second, to show that the wait does not start while the scene or
        // the statistics are still missing.
        sg.Tick(5.0f);
        EXPECT_TRUE(log.calls.empty());
        scene.sceneInit = true;
        sg.Tick(5.0f);
        EXPECT_TRUE(log.calls.empty());
        scene.buildRate = true;
        sg.Tick(0.1f);
        sg.Tick(0.3f);
        EXPECT_TRUE(log.calls.empty()) << "waits half a second after the statistics";
        // The ticks since the statistics now add up to 0.65 seconds, and to 0.55 without the one
        // that first saw them, so the wait is over by either count.
        sg.Tick(0.25f);
        EXPECT_EQ(log.Count("offlinePanel"), opens ? 1 : 0) << away;
        // The request is settled in both cases; a short absence must not leave it pending for
        // later ticks.
        EXPECT_FALSE(sg.OfflinePanelPending());
    }
}

class StateExplore : public StateSaving {
protected:
    // The returned reference stays valid when more cars are added, because the list holds pointers
    // and growing it does not move the cars themselves.
    ExploreCarFleetSaveData& AddCar(int state, float sendTime, float total, float speed, float backTime) {
        auto* e = GameDataMgr::Ins()->GetExploreSaveData();
        e->isUnlockExploreSystem = true;
        auto car = std::make_unique<ExploreCarFleetSaveData>();
        car->state = state;
        car->sendTime = sendTime;
        car->totalSendTime = total;
        car->sendSpeed = speed;
        car->backTime = backTime;
        car->finshEvent = std::make_unique<ExploreEventSaveData>();
        car->finshEvent->eventCompleteState = 1;
        e->carFleetSaveList.push_back(std::move(car));
        return *e->carFleetSaveList.back();
    }
    static void AddEvent(ExploreCarFleetSaveData& car, int type, float pos, short result) {
        auto ev = std::make_unique<ExploreEventSaveData>();
        ev->eventType = type;
        ev->eventPosX = pos;
        ev->eventCompleteState = 1;
        ev->eventReslutState = result;
        car.eventSaveDataList.push_back(std::move(ev));
    }
    void CatchUp(int seconds) {
        // Set directly, so a test chooses the seconds without going through the clock or the
        // offline cap.
        SaveGameMgr::Ins()->offlineSeconds = seconds;
        SaveGameMgr::Ins()->HandleExplore();
    }
};

TEST_F(StateExplore, ACarReachingItsGoalTurnsBackWithTheOvershoot) {
    // 90 + 30 = 120 passes the goal at 100 by 20 seconds, and those come off the way back: 50 - 20
    // = 30. The send time keeps the full 120 and is not cut to 100.
    auto& car = AddCar(3, 90, 100, 1, 50);
    CatchUp(30);
    EXPECT_EQ(car.sendTime, 120.0f);
    EXPECT_EQ(car.state, 4);
    EXPECT_EQ(car.finshEvent->eventCompleteState, 2);
    EXPECT_EQ(car.backTime, 30.0f);
    auto& back = AddCar(4, 0, 0, 0, 40);
    CatchUp(15);
    EXPECT_EQ(back.backTime, 25.0f);
    // Both catch-ups are subtracted, 30 + 15 = 45, and the value is allowed to go below zero.
    EXPECT_EQ(GameDataMgr::Ins()->GetExploreSaveData()->sceneFlashTime, -45.0f);
}

TEST_F(StateExplore, ALostFightCostsOnlyTheTimeAfterItAndOnlyOnce) {
    // Speed 10: the fight at 58 + 242 = 300 is reached at 30 s; 70 s of 100 away remain after it.
    auto& car = AddCar(3, 0, 200, 10, 200);
    AddEvent(car, 1, 8, 0);     // passed on the way (reached at 25 s)
    AddEvent(car, 2, 58, 2);    // lost fight
    // It would be reached at (158 + 242) / 10 = 40 s, well within the 100 away, so only the turn
    // at 30 s keeps it untouched.
    AddEvent(car, 2, 158, 2);   // a second lost fight further on is never reached
    // (1000 + 242) / 10 = 124.2 s, beyond the time away even without the lost fight.
    AddEvent(car, 3, 1000, 0);  // far ahead
    CatchUp(100);
    EXPECT_EQ(car.state, 4);
    EXPECT_EQ(car.carState, 4);
    // 200 - 70: the 30 seconds before the fight count as travel out and are not taken from the way
    // back.
    EXPECT_FLOAT_EQ(car.backTime, 130.0f);
    EXPECT_FLOAT_EQ(car.sendTime, 30.0f);
    EXPECT_EQ(car.eventSaveDataList[0]->eventCompleteState, 2);
    EXPECT_EQ(car.eventSaveDataList[1]->eventCompleteState, 2);
    EXPECT_EQ(car.eventSaveDataList[2]->eventCompleteState, 1);
    EXPECT_EQ(car.finshEvent->eventCompleteState, 1) << "a turned-back car never reached its goal";
}

TEST_F(StateExplore, NothingMovesWhileExpeditionsAreClosed) {
    auto& car = AddCar(3, 0, 100, 1, 0);
    GameDataMgr::Ins()->GetExploreSaveData()->isUnlockExploreSystem = false;
    CatchUp(50);
    EXPECT_EQ(car.sendTime, 0.0f);
}

TEST_F(StateSaving, FocusGainComputesOfflineTimeThenCatchesUpTheCars) {
    auto& sg = *SaveGameMgr::Ins();
    sg.OnSceneLoaded("Chapter_1");
    sg.OnApplicationFocus(false);
    auto* e = GameDataMgr::Ins()->GetExploreSaveData();
    e->isUnlockExploreSystem = true;
    e->carFleetSaveList.push_back(std::make_unique<ExploreCarFleetSaveData>());
    e->carFleetSaveList.back()->state = 4;
    e->carFleetSaveList.back()->backTime = 500;
    state_test::Clock::AdvanceSeconds(200);
    sg.OnApplicationFocus(true);
    EXPECT_EQ(sg.OfflineSeconds(), 200);
    // 500 - 200. The cars must move after the new absence is worked out; the value from the scene
    // load, when no time had passed, would leave 500.
    EXPECT_EQ(e->carFleetSaveList.back()->backTime, 300.0f);
}

}  // namespace
