// The weapon room's bullet cap: a cycle pays at most the space left, stopped workers wait without
// spending, every fall of the balance resumes them, and every rise stops them (also another room's).
#include "rooms_test_support.h"

#include "engine/core/log.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_weapon.h"

namespace {

using namespace game;
using rooms_test::FakeWorker;
using rooms_test::RoomsTest;

// Runs weapon rooms against a bullet balance near their cap and checks who works, who waits and
// what is spent. SetRes writes the starting balance straight into the scene data, while changes
// that the rooms must react to go through SetResNum, with a negative amount for a fall. A hired
// worker's state is then read in three places: its own flags, its bubble's begin, pause and time,
// and the scrap balance, which shows whether a cycle took inputs.
constexpr int kWeapon = static_cast<int>(RoomType::weapon);  // level 0: 12 s, 5 bullets, cap 200, 3 scrap

class WeaponRoomTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        BuildingMgr::RegisterProduceForwards();
        mgr->OnInit();
        SetRes(ResType::ScrapIron, 100);
    }
    Room_Weapon* Weapon(int key) {
        auto* w = dynamic_cast<Room_Weapon*>(BuildRoom(key, kWeapon));
        EXPECT_NE(w, nullptr);
        return w;
    }
    FakeWorker* Hire(RoomBase* rb) {
        FakeWorker* w = Worker();
        EXPECT_TRUE(rb->AddRole(w));
        rb->BeginWork(w);
        return w;
    }
    // Looks up the bubble by the worker's index, so the worker must already have been added to
    // this same room.
    Aubble_WorkCD* Bubble(RoomBase* rb, FakeWorker* w) { return rb->aubble_WorkCDList[w->workIndex].get(); }
    // Passes a negative change through the manager, because writing the balance directly with
    // SetRes would bypass it.
    void Spend(int n) { GameDataMgr::Ins()->SetResNum(ResType::Bullet, -n, false); }
};

TEST_F(WeaponRoomTest, AnOvershootingCyclePaysOnlyTheSpaceThenWaitsWithoutSpending) {
    Room_Weapon* room = Weapon(33);
    ASSERT_EQ(room->WeaponBulletCapacity(), 200);
    // Leaves space for 2. Hiring takes 3 scrap, 100 to 97, and the full 5 bullets would make 203,
    // so the payment is cut to 2.
    SetRes(ResType::Bullet, 198);
    FakeWorker* w = Hire(room);
    EXPECT_FLOAT_EQ(Res(ResType::ScrapIron), 97.f);
    Frames(12.1f);
    EXPECT_FLOAT_EQ(Res(ResType::Bullet), 200.f);      // 2 of the 5 made
    EXPECT_FLOAT_EQ(Res(ResType::ScrapIron), 97.f);    // no inputs for a next cycle
    EXPECT_TRUE(w->waitMax);
    EXPECT_FALSE(Bubble(room, w)->begin);
    EXPECT_EQ(Bubble(room, w)->look, Aubble_WorkCD::Look::DeferredWait);
    // Long enough for two more cycles of 12 s, so a worker who went on unseen would show up in the
    // balances.
    Frames(30.f);
    EXPECT_FLOAT_EQ(Res(ResType::Bullet), 200.f);

    Spend(10);  // the defence fires: the waiter takes the inputs of a new cycle
    EXPECT_FALSE(w->waitMax);
    EXPECT_TRUE(Bubble(room, w)->begin);
    EXPECT_FLOAT_EQ(Res(ResType::ScrapIron), 94.f);
    Frames(12.1f);
    // The balance fell to 190, and a full payment of 5 fits below the cap.
    EXPECT_FLOAT_EQ(Res(ResType::Bullet), 195.f);
}

TEST_F(WeaponRoomTest, ArrivingAtTheCapStopsWithoutInputsAndAFallStartsACycle) {
    Room_Weapon* room = Weapon(33);
    SetRes(ResType::Bullet, 200);
    FakeWorker* w = Hire(room);
    // Waiting at the cap does not change the work state: the worker counts as working although no
    // cycle has begun.
    EXPECT_EQ(w->state, WorkState::working);
    EXPECT_TRUE(w->waitMax);
    EXPECT_FALSE(Bubble(room, w)->begin);
    EXPECT_FLOAT_EQ(Res(ResType::ScrapIron), 100.f);
    Spend(10);
    EXPECT_FLOAT_EQ(Res(ResType::ScrapIron), 97.f);
    EXPECT_TRUE(Bubble(room, w)->begin);
}

TEST_F(WeaponRoomTest, AnotherGainPausesACycleThatResumesWithItsTimeAndNoNewInputs) {
    Room_Weapon* room = Weapon(33);
    SetRes(ResType::Bullet, 150);
    FakeWorker* w = Hire(room);
    Frames(6.f);
    GameDataMgr::Ins()->SetResNum(ResType::Bullet, 50, false);  // another room's payment fills it
    EXPECT_TRUE(w->waitMax);
    EXPECT_TRUE(Bubble(room, w)->pause);
    // The time is kept to show that the pause freezes it over the next 20 s and that the cycle
    // later goes on from there.
    const float elapsed = Bubble(room, w)->curTime;
    Frames(20.f);
    EXPECT_FLOAT_EQ(Bubble(room, w)->curTime, elapsed);
    Spend(20);
    EXPECT_FLOAT_EQ(Res(ResType::ScrapIron), 97.f);  // the paused cycle took nothing again
    // About 6 s are left. A cycle begun anew would need 12 s and would still show 180 here instead
    // of 185.
    Frames(12.f - elapsed + 0.1f);
    EXPECT_FLOAT_EQ(Res(ResType::Bullet), 185.f);    // paid at its own end, with its elapsed time
}

TEST_F(WeaponRoomTest, EfficiencyDoesNotScaleBulletsAndFractionsPayWhole) {
    Room_Weapon* room = Weapon(33);
    SetRes(ResType::Bullet, 10.5f);
    FakeWorker* w = Worker();
    // The rate is set before the worker joins, which is why Hire is not used. Scaled by it, 5
    // bullets would be 1.5 and the balance 12; the expected 15.5 is the full 5 on top of 10.5.
    w->rate = 0.3f;
    ASSERT_TRUE(room->AddRole(w));
    room->BeginWork(w);
    Frames(12.1f);
    EXPECT_FLOAT_EQ(Res(ResType::Bullet), 15.5f);
    EXPECT_EQ(Room_Weapon::BulletLabelText(15, 200), "15/200");
}

TEST_F(WeaponRoomTest, EachRoomComparesTheSharedBalanceWithItsOwnCapacity) {
    Room_Weapon* small = Weapon(33);
    Room_Weapon* big = Weapon(34);
    Save(34).curRoom->level_small = 3;  // cap 280
    // The level was changed in the save after the room was built, so the room has to reload its
    // row before its capacity reads 280.
    big->SetExcleData();
    ASSERT_EQ(big->WeaponBulletCapacity(), 280);
    SetRes(ResType::Bullet, 150);
    FakeWorker* a = Hire(small);
    FakeWorker* b = Hire(big);
    GameDataMgr::Ins()->SetResNum(ResType::Bullet, 60, false);  // 210: over the first cap only
    EXPECT_TRUE(a->waitMax);
    EXPECT_FALSE(b->waitMax);
    EXPECT_TRUE(Bubble(big, b)->begin && !Bubble(big, b)->pause);
}

TEST_F(WeaponRoomTest, WithoutAPositiveCapacityTheRoomCountsAsFull) {
    Room_Weapon* room = Weapon(33);
    BuildLevel_ExcleField noCap = *room->buildlevel_Excle;
    noCap.MAX = 0;
    room->buildlevel_Excle = &noCap;
    // Even an empty balance counts as full when the capacity is 0, so the worker waits from the
    // start and no cycle pays.
    SetRes(ResType::Bullet, 0);
    FakeWorker* w = Hire(room);
    EXPECT_TRUE(room->IsBulletAtOrOverCapacity());
    EXPECT_EQ(room->WeaponBulletRemainingSpace(), 0);
    EXPECT_TRUE(w->waitMax);
    Frames(30.f);
    EXPECT_FLOAT_EQ(Res(ResType::Bullet), 0.f);
    room->buildlevel_Excle = nullptr;
    EXPECT_TRUE(room->IsBulletAtOrOverCapacity());
    EXPECT_EQ(room->WeaponBulletCapacity(), 0);
}

TEST_F(WeaponRoomTest, DismissalClearsTheWaitAndTheCapLogKeepsItsFormat) {
    Room_Weapon* room = Weapon(33);
    SetRes(ResType::Bullet, 200);
    std::vector<std::string> lines;
    // The tag filter keeps other log lines out, so the positions checked below are those of the
    // cap messages alone. The listener writes to a local vector and must not outlive it.
    const auto id = engine::Log::AddListener([&lines](const engine::LogMessage& m) {
        if (m.text.find("[WeaponRoomBulletCap]") != std::string::npos) lines.push_back(m.text);
    });
    FakeWorker* w = Hire(room);
    GameDataMgr::Ins()->SetResNum(ResType::Bullet, 1, false);
    // Removed before the first ASSERT, since a failing ASSERT leaves the test at once and would
    // leave the listener holding a dead vector.
    engine::Log::RemoveListener(id);
    ASSERT_GE(lines.size(), 3u);
    // waitMax=false in this line shows that it is written before the worker is put on wait.
    EXPECT_EQ(lines[0],
              "[WeaponRoomBulletCap] BeginWork currentBullet=200 maxBullet=200 space=0 output=-1 payout=-1 roomId=20 "
              "level=0-1 layout=33 role=fake waitMax=false waitLack=false");
    EXPECT_NE(lines[1].find("StopAtBulletCap.WaitVisual"), std::string::npos);
    EXPECT_NE(lines[2].find("StopWeaponWorkersAtBulletCap roomCount=1"), std::string::npos);
    room->DismissEmployee(w);
    EXPECT_FALSE(w->waitMax);
    EXPECT_FALSE(w->waiting);
}

}  // namespace
