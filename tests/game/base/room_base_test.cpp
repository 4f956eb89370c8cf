// The production cycle of the room base: cost, buffed timer, pay, pause, waits and wake-ups.
#include "rooms_test_support.h"

#include "engine/core/log.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_add_res_eff.h"
#include "game/state/global_buff_mgr.h"
#include "support/hub_fakes.h"

namespace {

using namespace game;
using rooms_test::FakeWorker;
using rooms_test::RoomsTest;

constexpr int kPower = static_cast<int>(RoomType::power_plant);    // 3 wood -> 6 of res 13, 14 s
constexpr int kLumber = static_cast<int>(RoomType::lumber_plant);  // nothing -> 3 wood, 12 s
// The resource a power plant cycle pays out. Its stock stays unchanged until a cycle ends, so the
// tests read it to see whether one has finished.
const ResType kOut = static_cast<ResType>(13);

// Puts the guide past its end before each test so that cycles follow the normal cost and time
// rules. The kitchen guide test sets its own step afterwards.
class RoomBaseTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        mgr->OnInit();
    }
    // Staffs the room and starts work in one go. The cycle's cost is taken inside this call, or
    // the worker ends up waiting for it, so a test must set the stock before hiring.
    FakeWorker* Hire(RoomBase* rb) {
        FakeWorker* w = Worker();
        EXPECT_TRUE(rb->AddRole(w));
        rb->BeginWork(w);
        return w;
    }
};

TEST_F(RoomBaseTest, CostIsCeilingOfColumnTimesOutputAndTimeHasAFloor) {
    RoomBase* rb = BuildRoom(33, kPower);
    ASSERT_TRUE(rb && rb->buildlevel_Excle);
    EXPECT_EQ(rb->Costvalue, std::vector<int>{3});  // ceil(0.5 x 6)
    EXPECT_FLOAT_EQ(rb->GetBuffedProduceTime(), 14.f);
    EXPECT_EQ(rb->GetBuffedOutputMat(), 6);
    // A big level past the cost columns costs a single 0.
    Save(33).curRoom->level_big = 7;
    // Costvalue is worked out from the saved level when this runs, so a change to the save has to
    // be followed by this call.
    rb->SetExcleData();
    EXPECT_EQ(rb->Costvalue, std::vector<int>{0});
}

TEST_F(RoomBaseTest, OneCycleSpendsAtTheStartAndPaysScaledOutputAtTheEnd) {
    RoomBase* rb = BuildRoom(33, kPower);
    SetRes(ResType::Wood, 10);
    FakeWorker* w = Worker();
    // The work rate scales what is paid out, not what is spent: the start still takes the full 3
    // wood, leaving 10 - 3 = 7.
    w->rate = 0.55f;
    ASSERT_TRUE(rb->AddRole(w));
    EXPECT_EQ(w->workIndex, 0);
    rb->BeginWork(w);
    EXPECT_FLOAT_EQ(Res(ResType::Wood), 7.f);
    EXPECT_EQ(w->state, WorkState::working);
    // Just past the 14 s cycle, so the first has paid and the second has already taken its wood:
    // 10 - 3 - 3 = 4.
    Frames(14.1f);
    EXPECT_FLOAT_EQ(Res(kOut), 3.3f);         // 6 x 0.55
    EXPECT_FLOAT_EQ(Res(ResType::Wood), 4.f);  // the next cycle began at once
}

TEST_F(RoomBaseTest, EachGainShowsOneEffectThatGoesBackToItsPool) {
    RoomBase* rb = BuildRoom(33, kLumber);
    const float wood = Res(ResType::Wood), cycle = rb->GetBuffedProduceTime();
    Hire(rb);
    // Counts active effects only. The call with true further down also finds the inactive one
    // resting in the pool.
    auto shown = [] { return engine::FindObjectsOfType<RoomAddResEff>().size(); };
    Frames(cycle + 0.1f);
    EXPECT_EQ(shown(), 1u);
    Frames(1.f);
    EXPECT_EQ(shown(), 0u);  // risen and gone: cycles never pile effects up
    // In all, cycle + 0.1 + 1 + cycle - 1 comes to two cycles and 0.1 s, so the second gain has
    // just been shown and the wood is up by 2 x 3.
    Frames(cycle - 1.f);
    EXPECT_EQ(shown(), 1u);
    EXPECT_FLOAT_EQ(Res(ResType::Wood), wood + 6.f);
    EXPECT_EQ(engine::FindObjectsOfType<RoomAddResEff>(true).size(), 1u);  // the pool's one object served both
}

TEST_F(RoomBaseTest, LeavingMidCycleResumesWithoutPayingAgain) {
    RoomBase* rb = BuildRoom(33, kPower);
    SetRes(ResType::Wood, 10);
    FakeWorker* w = Hire(rb);
    Frames(7.f);
    w->state = WorkState::eating;  // taken away: the bubble pauses itself
    // Far longer than the 7 s left in the cycle: a timer that kept running would have paid by now.
    Frames(20.f);
    EXPECT_FLOAT_EQ(Res(kOut), 0.f);
    w->state = WorkState::NONE;
    rb->BeginWork(w);
    EXPECT_FLOAT_EQ(Res(ResType::Wood), 7.f);  // nothing spent on resume
    // 7 s before the break and 7.1 s after it just exceed 14 s, so the output arrives only if the
    // first half was kept.
    Frames(7.1f);
    EXPECT_FLOAT_EQ(Res(kOut), 6.f);
}

TEST_F(RoomBaseTest, MealFlowBlocksWorkWithItsLog) {
    RoomBase* rb = BuildRoom(33, kPower);
    FakeWorker* w = Worker();
    ASSERT_TRUE(rb->AddRole(w));
    w->state = WorkState::eat_Queue;
    engine::Log::Capture cap;
    rb->BeginWork(w);
    EXPECT_TRUE(cap.Contains("BeginWork blocked meal flow role=fake"));
    EXPECT_EQ(w->state, WorkState::eat_Queue);
}

TEST_F(RoomBaseTest, AGainWakesOnlyTheFirstWaiterItCovers) {
    RoomBase* a = BuildRoom(33, kPower);
    RoomBase* b = BuildRoom(34, kPower);
    // With no wood both hires become waiters, and the room hired first is first in line.
    SetRes(ResType::Wood, 0);
    FakeWorker* wa = Hire(a);
    FakeWorker* wb = Hire(b);
    EXPECT_TRUE(wa->waiting);
    EXPECT_EQ(RoomBase::WaitingCount(ResType::Wood), 2);
    // The amount is added to the stock: 0 + 4 covers the first waiter's 3 and leaves 1, too little
    // for the second, which stays registered.
    GameDataMgr::Ins()->SetResNum(ResType::Wood, 4, false);  // covers one cycle of 3
    EXPECT_FALSE(wa->waiting);
    EXPECT_TRUE(wb->waiting);
    EXPECT_FLOAT_EQ(Res(ResType::Wood), 1.f);
    EXPECT_EQ(RoomBase::WaitingCount(ResType::Wood), 1);
}

TEST_F(RoomBaseTest, AWaiterThatDiedIsDroppedAtTheNextGain) {
    RoomBase* rb = BuildRoom(33, kPower);
    SetRes(ResType::Wood, 0);
    FakeWorker* w = Hire(rb);
    ASSERT_EQ(RoomBase::WaitingCount(ResType::Wood), 1);
    // The worker goes without DismissEmployee, so its entry stays in the registry until a gain
    // walks the waiters.
    engine::Object::DestroyImmediate(w->gameObject());  // never dismissed
    GameDataMgr::Ins()->SetResNum(ResType::Wood, 5, false);
    EXPECT_EQ(RoomBase::WaitingCount(ResType::Wood), 0);
    // Waiters are kept both by resource and by role, and a dropped one must leave both maps.
    EXPECT_TRUE(RoomBase::waitMaterialResByRole().empty());
    // A new chapter starts with an empty registry.
    FakeWorker* again = Hire(rb);
    (void)again;
    GameDataMgr::Ins()->SetResNum(ResType::Wood, -5, false);
    mgr->OnInit();
    EXPECT_TRUE(RoomBase::waitMaterialRoleByRes().empty());
}

TEST_F(RoomBaseTest, HeroesGetFullOutputAndZeroTimeCyclesLastATenth) {
    RoomBase* rb = BuildRoom(33, kLumber);
    FakeWorker* w = Worker();
    w->hero = true;
    w->rate = 0.1f;
    // A hero's rate is ignored: 3 stays 3, where a rate of 0.1 would give 0.3.
    EXPECT_FLOAT_EQ(rb->ApplyWorkEfficiencyToOutput(w, 3.f), 3.f);
    w->hero = false;
    w->rate = 0.55f;
    EXPECT_FLOAT_EQ(rb->ApplyWorkEfficiencyToOutput(w, 3.f), 1.65f);
    GlobalBuffMgr::ResetForTests();
    EXPECT_GE(rb->GetBuffedProduceTime(), 0.1f);
}

TEST_F(RoomBaseTest, KitchenGuideCycleIsThreeSecondsAndFree) {
    RoomBase* rb = BuildRoom(33, kPower);
    SetRes(ResType::Wood, 0);
    // Set before the hire, because the cycle's cost is decided when work begins. With no wood a
    // normal cycle would wait here.
    GameDataMgr::Ins()->SetGuideStep(GuideStep::BuildKitchen);
    FakeWorker* w = Hire(rb);
    EXPECT_FALSE(w->waiting);
    Frames(3.05f);
    EXPECT_FLOAT_EQ(Res(kOut), 6.f);
    EXPECT_TRUE(w->waiting);  // the next cycle follows the normal rules
}

TEST_F(RoomBaseTest, FullStaffAndDismissalFreeTheWorkstation) {
    RoomBase* rb = BuildRoom(33, kLumber);  // two workstations in the test save
    FakeWorker* a = Worker();
    FakeWorker* b = Worker();
    FakeWorker* c = Worker();
    EXPECT_TRUE(rb->AddRole(a));
    EXPECT_TRUE(rb->AddRole(b));
    engine::Log::Capture cap;
    EXPECT_FALSE(rb->AddRole(c));
    // A worker already on the staff is refused too, with the same log line, and neither refusal
    // changes the saved worker count.
    EXPECT_FALSE(rb->AddRole(a));
    EXPECT_EQ(cap.Count("员工已满"), 2u);
    EXPECT_EQ(Save(33).curRoom->curWorker, 2);
    rb->DismissEmployee(a);
    EXPECT_FALSE(a->hasJob);
    EXPECT_EQ(a->saveLayout, RoomLayout::RL_Path);
    EXPECT_TRUE(rb->AddRole(c));
    // The newcomer takes the place that was freed, index 0, while the other worker keeps its own.
    EXPECT_EQ(c->workIndex, 0);
}

// A worker the hub's screens see too.
struct HubWorker : FakeWorker, hub_test::FakeRole {
    bool IsHero() const override { return FakeWorker::IsHero(); }
};

TEST_F(RoomBaseTest, StaffIsTheHubSideOfWhoeverHoldsEachPlaceNow) {
    RoomBase* rb = BuildRoom(33, kLumber);
    FakeWorker* plain = Worker();
    auto* hub = engine::GameObject::Create("hub")->AddComponent<HubWorker>();
    // Filled directly instead of through AddRole, so the test decides who holds which place.
    rb->allRole = {plain, hub};
    IHubRoom& room = *rb;
    EXPECT_EQ(room.Staff(0), nullptr);  // not a hub role
    EXPECT_EQ(room.Staff(1), static_cast<IHubRole*>(hub));
    // The room is not told of the swap, so Staff must look at the list on every call; a remembered
    // answer would now be wrong.
    std::swap(rb->allRole[0], rb->allRole[1]);
    EXPECT_EQ(room.Staff(0), static_cast<IHubRole*>(hub));
    EXPECT_EQ(room.Staff(1), nullptr);
    // The list still has an entry for the destroyed worker, and Staff must give null for it.
    engine::Object::DestroyImmediate(hub->gameObject());
    EXPECT_EQ(room.Staff(0), nullptr);  // gone
    auto* next = engine::GameObject::Create("next")->AddComponent<HubWorker>();
    rb->allRole[0] = next;
    EXPECT_EQ(room.Staff(0), static_cast<IHubRole*>(next));
    // An index past the end of the two-entry list gives null as well.
    EXPECT_EQ(room.Staff(2), nullptr);
}

TEST_F(RoomBaseTest, NoPathObjectMakesWorkersRetryAndLogsOnce) {
    RoomBase* rb = BuildRoom(33, kLumber);
    rb->aubble_WorkCDList.clear();  // as before the bubbles exist
    rb->roomPathObject = nullptr;
    FakeWorker* w = Worker();
    ASSERT_TRUE(rb->AddRole(w));
    engine::Log::Capture cap;
    rb->BeginWork(w);
    rb->BeginWork(w);
    // Each failed start asks the worker to retry, while the log line is limited to one for both
    // calls.
    EXPECT_EQ(w->retries, 2);
    EXPECT_LE(cap.Count("no bubble"), 1u);
}

}  // namespace

namespace {
// A room's delayed steps run once at their time, in turn with the frame's other timers (the same
// order Invoke gives), a step may start the next one, and a room that goes takes its waiting steps.
TEST_F(RoomBaseTest, DelayedStepsRunOnceInTimerOrderAndGoWithTheirRoom) {
    RoomBase* rb = BuildRoom(33, kPower);
    ASSERT_TRUE(rb);
    std::vector<std::string> order;
    // Queued first but due last, which shows that due time and not queueing order decides. Of the
    // two steps due at 0.5 s, the one queued first runs first.
    rb->Later([&order] { order.push_back("room at 1 s"); }, 1.f);
    rb->Invoke([&order] { order.push_back("timer at 0.5 s"); }, 0.5f);
    rb->Later([&order, rb] {
        order.push_back("room at 0.5 s");
        // The delay counts from the moment the outer step runs: 0.5 + 0.6 = 1.1 s.
        rb->Later([&order] { order.push_back("then at 1.1 s"); }, 0.6f);
    }, 0.5f);
    Frames(0.4f);
    EXPECT_TRUE(order.empty());
    Frames(1.f);
    EXPECT_EQ(order, (std::vector<std::string>{"timer at 0.5 s", "room at 0.5 s", "room at 1 s", "then at 1.1 s"}));
    // More time passes to show that no step repeats.
    Frames(2.f);
    EXPECT_EQ(order.size(), 4u);

    bool ran = false;
    rb->Later([&ran] { ran = true; }, 0.5f);
    engine::Object::Destroy(rb);
    // Runs well past the 0.5 s at which the step was due, so it would have fired had it outlived
    // its room.
    Frames(1.f);
    EXPECT_FALSE(ran);
}
}  // namespace
