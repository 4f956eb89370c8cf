// Hub relays: the expedition tick and its repair after a load, the review prompt, the battle
// screens, the monster codex, heroes and shop grants.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/hub_fakes.h"

namespace {

using namespace hub_test;

// Logs each call and sets the states that the hub's next tick depends on, as the expedition
// manager would. In these tests 1 is waiting, 2 leaving, 3 outbound, 4 returning and 5 back at the
// base.
struct FakeExplore : IStateExploreHooks {
    CallLog* log;
    explicit FakeExplore(CallLog* l) : log(l) {}
    void OnArrivedEvent(ExploreCarFleetSaveData& f, ExploreEventSaveData& e) override {
        log->Add("event:" + std::to_string(static_cast<int>(e.eventPosX)) + "@" + std::to_string(static_cast<int>(f.sendLenth)));
        // Without this mark the hub would raise the same event again on the next tick.
        e.eventCompleteState = 2;  // the expedition manager marks it done
    }
    void OnArriveEndPoint(ExploreCarFleetSaveData& f, ExploreEventSaveData*) override {
        log->Add("end:" + std::to_string(f.carFeetIndex));
        f.state = 4;
    }
    void OnArriveBase(ExploreCarFleetSaveData& f) override {
        log->Add("base:" + std::to_string(f.carFeetIndex));
        f.state = 5;
    }
    void FlashExploreScene(int i) override { log->Add("scene:" + std::to_string(i)); }
    void GetCarTeamExploreReward(int i) override { log->Add("reward:" + std::to_string(i)); }
    void CarBack(int i) override { log->Add("carBack:" + std::to_string(i)); }
    void InjureCarRoles(int i) override { log->Add("injure:" + std::to_string(i)); }
};

// Fixture with expeditions unlocked and an empty fleet list, so each test sees only the cars it
// adds.
class HubRelays : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        slots.Set(StateHooks::Get().explore, &explore);
        ExploreSaveData& e = Scene().exploreSaveData;
        e.isUnlockExploreSystem = true;
        // Far enough away that the scene refresh stays out of tests that do not set it.
        e.sceneFlashTime = 1e6f;
        e.carFleetSaveList.clear();
    }
    // The list holds owning pointers, so a returned reference stays good when more fleets are
    // added.
    ExploreCarFleetSaveData& Fleet(int state, int index) {
        auto& f = *Scene().exploreSaveData.carFleetSaveList.emplace_back(std::make_unique<ExploreCarFleetSaveData>());
        f.state = state;
        f.carFeetIndex = index;
        return f;
    }
    void Advance(double seconds) {
        // The added half rounds to the nearest frame, so a product just under a whole number does
        // not lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) engine.Step(1.0 / 60.0);
    }
    FakeExplore explore{&log};
};

// Each tick adds speed x time to the distance, and an event fires once the distance has passed its
// mark. The comments on the calls give the distance reached.
TEST_F(HubRelays, OutboundCarsReachEventsAtTheirMarkPlusHalfTheRoute) {
    ExploreCarFleetSaveData& car = Fleet(3, 0);
    car.sendSpeed = 40.f;
    car.sendLenth = 300.f;
    car.totalSendTime = 100.f;
    for (float x : {100.f, 150.f}) {
        auto& ev = *car.eventSaveDataList.emplace_back(std::make_unique<ExploreEventSaveData>());
        ev.eventPosX = x;
        ev.eventCompleteState = 1;
    }
    H().CaculateExploreTime(1.f);  // 340: not yet
    EXPECT_TRUE(log.calls.empty());
    H().CaculateExploreTime(0.05f);  // 342
    // 0.05 seconds at speed 40 add 2 to the 340. Only the first event fires, since the second lies
    // further on.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"event:100@342"}));
    H().CaculateExploreTime(2.f);  // 422: the second, once
    H().CaculateExploreTime(0.5f);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"event:100@342", "event:150@422"}));
    // The four ticks add up: 1 + 0.05 + 2 + 0.5.
    EXPECT_FLOAT_EQ(car.sendTime, 3.55f);
    car.sendTime = 99.99f;
    // 99.99 + 0.02 passes the total time of 100, so the car reaches the end point.
    H().CaculateExploreTime(0.02f);
    EXPECT_EQ(log.calls.back(), "end:0");
    EXPECT_TRUE(logs.Contains("到达终点"));
}

TEST_F(HubRelays, ReturningCarsArriveThenTheGarageTakesThem) {
    ExploreCarFleetSaveData& car = Fleet(4, 2);
    // Less than one tick remains, so the car gets home on the first call.
    car.backTime = 0.01f;
    Fleet(1, 1);  // waiting cars only move with a new scene
    H().CaculateExploreTime(0.02f);
    // The arrival sets state 5, and the same tick then hands the car to the garage.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"base:2", "carBack:2"}));

    // The offered scenes are renewed on the refresh timer, for waiting cars only.
    log.calls.clear();
    Scene().exploreSaveData.sceneFlashTime = 0.01f;
    H().CaculateExploreTime(0.02f);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"scene:1"}));
    // The constant is in minutes and the timer runs in seconds. It starts again as soon as it has
    // fired.
    EXPECT_FLOAT_EQ(Scene().exploreSaveData.sceneFlashTime, GameConst::Ins()->ExploreFlashTime * 60.f);

    // Locked expeditions: nothing moves.
    log.calls.clear();
    Scene().exploreSaveData.isUnlockExploreSystem = false;
    // This car has no way left and would arrive at once if expeditions were unlocked.
    Fleet(4, 3).backTime = 0.f;
    H().CaculateExploreTime(1.f);
    EXPECT_TRUE(log.calls.empty());
}

// After a load, a car caught while leaving is put on its way and gets its recorded speed back in
// place of the changed one. A returning car is left as it is.
TEST_F(HubRelays, RepairAfterALoad) {
    ExploreCarFleetSaveData& leaving = Fleet(2, 0);
    leaving.sendSpeed = 80.f;  // a route event's speed change
    leaving.recordSendSpeed = 40.f;
    ExploreCarFleetSaveData& back = Fleet(4, 1);
    H().CheckExplorCarState();
    EXPECT_EQ(leaving.state, 3);
    EXPECT_EQ(leaving.sendSpeed, 40.f);
    EXPECT_EQ(back.state, 4);

    // Only a failed expedition injures the crew. The success before it logs nothing.
    H().OnArriveBase(ExploreTipState::ExploreSuccess, 1);
    H().OnArriveBase(ExploreTipState::ExploreFail, 1);
    H().OnCarRewardClick(0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"injure:1", "reward:0"}));
}

// The refusal reasons are checked after the wait, not when the prompt is asked for, so their
// messages appear only once the second is over.
TEST_F(HubRelays, ReviewPromptWaitsASecondAndRespectsRefusals) {
    GlobalMethod::Init();  // the runner carries the wait
    auto& review = GameDataMgr::Ins()->data->inappReviewSaveData;
    const int threshold = GameConst::Ins()->InAppLiveDay;
    // Reaching the threshold exactly is enough for the prompt to start.
    Scene().liveDay = threshold;
    struct Case {
        bool reviewed;
        int refusals;
        bool refusedNow;
        const char* logged;
    } cases[] = {
        {true, 0, false, "显示好评失败，玩家已经评价过！"},
        {false, 3, false, "显示好评失败，玩家已经决绝超过3次，不再显示评价"},
        {false, 2, true, "显示好评失败，玩家本次登录已拒绝，本次登录不再显示评价"},
    };
    for (const auto& c : cases) {
        review.isReviewed = c.reviewed;
        review.cancleTime = c.refusals;
        review.isCancle = c.refusedNow;
        logs.Clear();
        H().CheckInAppView(2);
        // 0.9 seconds fall short of the wait, and the 0.2 that follow carry it to 1.1.
        Advance(0.9);
        EXPECT_FALSE(logs.Contains(c.logged)) << "before the second";
        Advance(0.2);
        EXPECT_TRUE(logs.Contains(c.logged)) << c.logged;
    }
    // Below the threshold, or an unknown type: nothing starts.
    review = PlayerInappReviewData{};
    // A reviewed player would get a message if a wait had begun, so a silent log proves that none
    // did.
    review.isReviewed = true;
    Scene().liveDay = threshold - 1;
    logs.Clear();
    H().CheckInAppView(2);
    H().CheckInAppView(7);
    Advance(1.5);
    EXPECT_FALSE(logs.Contains("显示好评失败"));
}

// Short relays checked in one go; the order in the log is the order of the calls.
TEST_F(HubRelays, BattleCodexHeroesAndShop) {
    H().OnZombieBossStartAttack_Scene();
    H().OnZombieDie(true);
    H().OnBulletChange(7);
    auto& monsters = Scene().monsterSaveDic;
    monsters.clear();
    state_test::CallLog analyticsLog;
    state_test::FakeAnalytics analytics(&analyticsLog);
    // Adds a record of monster unlocks to the fake analytics, in a log apart from the screens'
    // calls.
    struct Unlocks : state_test::FakeAnalytics {
        using FakeAnalytics::FakeAnalytics;
        void MonsterUnlocked(int id) override { log->Add("unlocked:" + std::to_string(id)); }
    } unlocks(&analyticsLog);
    slots.Set(StateHooks::Get().analytics, &unlocks);
    H().CheckMonsterUnlock(5);
    H().CheckMonsterUnlock(5);  // known now: no second event
    EXPECT_TRUE(monsters.contains(5));
    EXPECT_EQ(analyticsLog.calls, (std::vector<std::string>{"unlocked:5"}));
    H().OnRecruitHero();
    H().OnPurchaseSuccCallBack(StoreType::S_CampGift);
    H().OnPurchaseSuccCallBack(StoreType::S_FreeAds);
    H().OnPurchaseSuccCallBack("no.such.product");
    // The recruited hero reaches both the room and the task feed. The unknown product at the end
    // leaves no entry.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"battle:boss", "battle:kill:boss", "battle:bullets:7", "room:hero",
                                                   "task:14:0", "home:monthly", "home:adFree"}));
}

}  // namespace
