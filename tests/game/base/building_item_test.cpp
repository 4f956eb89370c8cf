// The slot map and the slots' state switch, on stand-in templates.
#include "rooms_test_support.h"

#include "engine/core/log.h"

namespace {

using namespace game;
using rooms_test::RoomsTest;

// These tests prepare plot saves, let the manager build its slots from them, and check that slot
// objects, saves and room lists stay in step. Plots are named by a number, ten times the land plus
// the plot, so 32 is plot 2 of land 3. Saves meant to shape the first display are written before
// OnInit; later changes go through SetBuildingState or UnlockRoom.
class SlotMap : public RoomsTest {};

// Key 21 in third place shows that land 1 has just two plots. Each slot must point at the save
// entry itself, not at a copy, or state changes would miss the save.
TEST_F(SlotMap, GridKeysFollowLandAndPlotInOrder) {
    mgr->OnInit();
    ASSERT_EQ(mgr->buildingItemList.size(), 31u);
    std::vector<int> keys;
    for (auto& [key, item] : mgr->buildingItemDic) keys.push_back(static_cast<int>(key));
    EXPECT_EQ(keys.front(), 11);
    EXPECT_EQ(keys[2], 21);
    EXPECT_EQ(keys.back(), 74);
    for (auto& [key, item] : mgr->buildingItemDic) {
        EXPECT_EQ(item->roomLayout, key);
        EXPECT_EQ(item->buildingSave, &Save(static_cast<int>(key)));
    }
    EXPECT_EQ(StateHooks::Get().buildings.get(), mgr);
    EXPECT_EQ(ClockHooks::Get().base.get(), mgr);
    mgr->OnChapterExit();
    EXPECT_FALSE(StateHooks::Get().buildings);
}

TEST_F(SlotMap, LockAndPendingKeepTheClearingObjectOtherStatesRespawn) {
    UnlockLand(3);
    Save(32).tabState = RoomTabState::RS_lock;
    mgr->OnInit();
    BuildingItem* s = Slot(32);
    ASSERT_TRUE(s->roomState_Assart);
    // Kept as a bare address to tell the same object from a new one of the same kind.
    RoomState_Assart* clearing = s->roomState_Assart.get();
    s->SetBuildingState(RoomTabState::RS_pendingUnlock);
    EXPECT_EQ(s->roomState_Assart.get(), clearing);
    EXPECT_TRUE(clearing->assartLandEff);  // the refresh showed the pending highlight
    s->SetBuildingState(RoomTabState::RS_waitUnlock);
    EXPECT_FALSE(s->roomState_Assart);
    EXPECT_TRUE(s->waitUnlock);
    // RS_advance shows nothing at all.
    s->SetBuildingState(RoomTabState::RS_advance);
    EXPECT_FALSE(s->buildingModel);
    EXPECT_FALSE(s->waitUnlock);
}

TEST_F(SlotMap, LockedPlotOfALockedLandShowsNothing) {
    (*GameDataMgr::Ins()->GetBuildLayoutState())[5] = RoomTabState::RS_lock;
    // The plot's own state would show something, but its land (index 5 is land 6) is locked, and
    // that wins.
    Save(61).tabState = RoomTabState::RS_pendingUnlock;
    mgr->OnInit();
    EXPECT_FALSE(Slot(61)->buildingModel);
}

TEST_F(SlotMap, BuildingOnADoorPlotOpensItsLockedTwinOnly) {
    UnlockLand(1);
    Save(11).tabState = RoomTabState::RS_waitUnlock;
    Save(12).tabState = RoomTabState::RS_lock;
    mgr->OnInit();
    mgr->UnlockRoom(Slot(11), static_cast<int>(RoomType::weapon));
    EXPECT_EQ(Save(11).tabState, RoomTabState::RS_underConst);
    EXPECT_EQ(Save(12).tabState, RoomTabState::RS_waitUnlock);
    EXPECT_TRUE(Slot(12)->waitUnlock);
    // Building on the twin leaves the first one alone (it is no longer locked).
    mgr->UnlockRoom(Slot(12), static_cast<int>(RoomType::explore));
    EXPECT_EQ(Save(11).tabState, RoomTabState::RS_underConst);
    const auto& ids = Scene().unlockRoomId;
    EXPECT_NE(std::find(ids.begin(), ids.end(), RoomType::weapon), ids.end());
    EXPECT_TRUE(mgr->IsRoomIdUnderConst(static_cast<int>(RoomType::explore)));
}

TEST_F(SlotMap, RoomIsListedOnceAndTheLastOfAKindDropsTheKey) {
    mgr->OnInit();
    RoomBase* rb = BuildRoom(33, static_cast<int>(RoomType::lumber_plant));
    ASSERT_TRUE(rb);
    // The room is already listed by now; adding its slot again must not list it twice.
    mgr->AddRoomDic(Slot(33));
    EXPECT_EQ(mgr->GetRooms(RoomType::lumber_plant).size(), 1u);
    EXPECT_EQ(mgr->allRoom.size(), 1u);
    mgr->RemoveRoomFromDic(rb);
    // Counts the key itself, since an empty list left under it would also look like no rooms.
    EXPECT_EQ(mgr->roomDic.count(RoomType::lumber_plant), 0u);
    EXPECT_TRUE(mgr->allRoom.empty());
    // Starts at 1 so that the zero written on failure can be seen.
    glm::vec3 pos{1.f};
    EXPECT_FALSE(mgr->TryGetUnderConstBuildPosition(4, pos));
    EXPECT_EQ(pos, glm::vec3(0.f));
}

// One save has no room at all, the other an id of 99. Both slots fall back to the waiting plot on
// screen only: the saved state stays RS_unlock and the room entry stays as it was.
TEST_F(SlotMap, BadRoomSavesShowAWaitingPlotAndKeepTheSave) {
    mgr->OnInit();
    struct Case {
        int key;
        int roomId;  // -1: no curRoom at all
    } cases[] = {{41, -1}, {42, 99}};
    for (const auto& c : cases) {
        auto& s = Save(c.key);
        s.curRoom = c.roomId < 0 ? nullptr : std::make_unique<RoomSave>(c.roomId);
        // A fresh capture for each case, so the message found must come from this slot.
        engine::Log::Capture cap;
        Slot(c.key)->SetBuildingState(RoomTabState::RS_unlock);
        EXPECT_TRUE(cap.Contains("slot " + std::to_string(c.key))) << c.key;
        EXPECT_TRUE(Slot(c.key)->waitUnlock) << c.key;
        EXPECT_FALSE(Slot(c.key)->room) << c.key;
        EXPECT_EQ(s.tabState, RoomTabState::RS_unlock) << c.key;
        EXPECT_EQ(s.curRoom != nullptr, c.roomId >= 0) << c.key;
    }
}

}  // namespace
