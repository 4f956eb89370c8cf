// The broadcast room's recruiting cycles: each running cycle holds one arrival slot (reserved with
// the arrival manager's seam, here recorded), a cycle's end asks for its recruits and gives the
// slot back, and a worker whose cycle finds no free slot waits until the retry starts it.
#include <algorithm>
#include <string>
#include <vector>

#include "game/base/aubble_work_cd.h"
#include "rooms_test_support.h"

namespace {

using namespace game;
using rooms_test::FakeWorker;

constexpr int kBroadcast = 13;
constexpr int kKey = 21;

class BroadcastRoomTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        mgr->OnInit();
        auto& w = BuildingMgr::staffingWorld();
        slots.Set(w.reserveArrivalSlot, [this](int n, const std::string& ctx, bool) {
            if (freeSlots < n) {
                refused.push_back(ctx);
                return false;
            }
            freeSlots -= n;
            reserved.push_back(ctx);
            return true;
        });
        slots.Set(w.releaseArrivalSlot, [this](int n, const std::string& ctx) {
            freeSlots += n;
            released.push_back(ctx);
        });
        slots.Set(w.requestRecruits, [this](int n) {  // each recruit takes a free slot for its walk-in
            const int granted = std::max(0, std::min(n, freeSlots));
            freeSlots -= granted;
            recruits += granted;
            return granted;
        });
        slots.Set(w.registerSlotWait, [this](RoomBase*, IRoomWorker*, bool next) { waits.push_back(next); });
        slots.Set(w.cancelSlotWait, [this](IRoomWorker*) { ++cancels; });
    }
    // A worker at its desk inside the room.
    FakeWorker* Staff(RoomBase* room) {
        FakeWorker* w = Worker();
        w->inRoom = room->roomLayout();
        EXPECT_TRUE(room->AddRole(w));
        return w;
    }
    Aubble_WorkCD* Bubble(RoomBase* room, FakeWorker* w) {
        return room->aubble_WorkCDList[static_cast<std::size_t>(w->workIndex)].get();
    }
    static std::string Ctx(const char* what) { return std::string(what) + " roomLayout=" + std::to_string(kKey); }

    int freeSlots = 5, recruits = 0, cancels = 0;
    std::vector<std::string> reserved, released, refused;
    std::vector<bool> waits;
};

TEST_F(BroadcastRoomTest, EachCycleHoldsOneSlotUntilItEndsAndBringsItsRecruit) {
    RoomBase* room = BuildRoom(kKey, kBroadcast);
    ASSERT_TRUE(room);
    FakeWorker* w = Staff(room);
    room->BeginWork(w);
    ASSERT_TRUE(Bubble(room, w)->begin);
    EXPECT_EQ(reserved, std::vector<std::string>{Ctx("guangBoBeginCD")});
    EXPECT_EQ(room->RunningGuangBoCycles(), 1);
    // A pause and a resume keep the cycle's slot: nothing more is reserved.
    room->PauseWork(w);
    room->BeginWork(w);
    EXPECT_EQ(reserved.size(), 1u);

    Frames(room->GetBuffedProduceTime() + 0.2f);
    EXPECT_EQ(recruits, 1);  // the level row's recruits
    EXPECT_EQ(released, std::vector<std::string>{Ctx("guangBoWorkOverCdComplete")});
    ASSERT_EQ(reserved.size(), 2u);
    EXPECT_EQ(reserved[1], Ctx("guangBoWorkOverNextCd"));
    EXPECT_TRUE(Bubble(room, w)->begin);
    EXPECT_EQ(freeSlots, 3);  // one slot held by the running cycle, one by the walking recruit

    room->DismissEmployee(w);
    EXPECT_EQ(released.back(), Ctx("guangBoDismiss"));
    EXPECT_EQ(freeSlots, 4);  // the recruit still walks in
}

TEST_F(BroadcastRoomTest, NoFreeSlotMakesTheWorkerWaitUntilTheRetryStartsItsCycle) {
    RoomBase* room = BuildRoom(kKey, kBroadcast);
    ASSERT_TRUE(room);
    FakeWorker* w = Staff(room);
    // Not yet at its desk: nothing happens.
    w->inRoom = RoomLayout::RL_Path;
    room->BeginWork(w);
    EXPECT_TRUE(reserved.empty() && refused.empty());
    w->inRoom = room->roomLayout();

    freeSlots = 0;
    room->BeginWork(w);
    EXPECT_FALSE(Bubble(room, w)->begin);
    EXPECT_EQ(refused, std::vector<std::string>{Ctx("guangBoBeginCD")});
    EXPECT_EQ(waits, std::vector<bool>{false});
    EXPECT_FALSE(room->GuangBoRetrySlotWait(w, false));  // still no bed for a recruit
    EXPECT_EQ(waits.size(), 1u);                         // the retry does not register again

    freeSlots = 1;
    EXPECT_TRUE(room->GuangBoRetrySlotWait(w, false));
    EXPECT_TRUE(Bubble(room, w)->begin);
    EXPECT_EQ(w->state, WorkState::working);

    // The cycle ends with no slot for the next one: the worker waits with the next-cycle flag,
    // and the retry starts that cycle once a slot is free.
    freeSlots = 0;  // the cycle holds the last free bed: it goes to the recruit
    Frames(room->GetBuffedProduceTime() + 0.2f);
    EXPECT_EQ(recruits, 1);
    EXPECT_FALSE(Bubble(room, w)->begin);
    EXPECT_EQ(waits.back(), true);
    freeSlots = 1;
    EXPECT_TRUE(room->GuangBoRetrySlotWait(w, true));
    EXPECT_TRUE(Bubble(room, w)->begin);
}

TEST_F(BroadcastRoomTest, OtherKindsTouchNoArrivalSlot) {
    RoomBase* room = BuildRoom(kKey, 4);  // lumber yard
    ASSERT_TRUE(room);
    FakeWorker* w = Staff(room);
    SetRes(ResType::Wood, 0);
    room->BeginWork(w);
    room->DismissEmployee(w);
    EXPECT_TRUE(reserved.empty() && released.empty() && refused.empty());
    EXPECT_FALSE(room->GuangBoRetrySlotWait(w, false));
    EXPECT_EQ(room->RunningGuangBoCycles(), 0);
}

}  // namespace
