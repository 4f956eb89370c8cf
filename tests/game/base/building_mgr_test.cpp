// The road of a room in the real Chapter_1 on the packed content, as `shelter --headless` starts
// it: a new game's plot 33 takes a sawmill through the rule hub's build confirmation, counts its
// construction down in the save, becomes a listed room, and a worker double there runs two cycles
// that take wood at their start and pay boards at their end.
#include <gtest/gtest.h>

#include "game/tutorial/guide_mgr.h"

#include <filesystem>

#include "game/base/aubble_work_cd.h"
#include "game/state/global_method.h"
#include "support/real_chapter.h"
#include "rooms_test_support.h"

namespace {

using game::RoomLayout;
using game::RoomTabState;
using game::RoomType;
using game::ResType;

TEST(ChapterRoad, Plot33BuildsASawmillThatProducesTwice) {
    // The road from a new game's empty land 3, as it was before the opening's rooms.
    struct KeepEmpty {
        KeepEmpty() { game::GuideMgr::keepNewGameEmpty = true; }
        ~KeepEmpty() { game::GuideMgr::keepNewGameEmpty = false; }
    } keepEmpty;
    shelter_test::RealChapter chapter("chapter_road");
    auto frames = [&chapter](float seconds) { chapter.Frames(seconds); };
    auto up = [] { return game::BuildingMgr::InsIfExists() && !game::BuildingMgr::InsIfExists()->buildingItemList.empty(); };
    chapter.StepUntil(up);
    game::BuildingMgr* mgr = game::BuildingMgr::InsIfExists();
    ASSERT_NE(mgr, nullptr) << "Chapter_1 never came up";
    EXPECT_EQ(mgr->buildingItemList.size(), 31u);
    EXPECT_EQ(game::StateHooks::Get().roomMap.get(), mgr);
    EXPECT_EQ(game::StateHooks::Get().buildings.get(), mgr);

    // The player taps plot 33 and confirms a sawmill.
    game::BuildingItem* plot = mgr->GetItem(RoomLayout::RL_3_3);
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(plot->buildingSave->tabState, RoomTabState::RS_waitUnlock);
    ASSERT_TRUE(plot->waitUnlock);
    game::GlobalMethod::Ins()->waitUnlock = plot->waitUnlock;
    ASSERT_TRUE(game::GlobalMethod::Ins()->ConfirmBuild(static_cast<int>(RoomType::sawmill), false));
    game::BuildingSave& save = *plot->buildingSave;
    EXPECT_EQ(save.tabState, RoomTabState::RS_underConst);
    EXPECT_EQ(save.ConstRoomId, static_cast<int>(RoomType::sawmill));
    EXPECT_EQ(save.buildHpLeft, 35);  // plot 33's full construction time
    EXPECT_TRUE(mgr->IsRoomIdUnderConst(static_cast<int>(RoomType::sawmill)));

    // Whole seconds come off the save.
    frames(2.5f);
    EXPECT_EQ(save.buildHpLeft, 33);
    save.buildHpLeft = 1;  // the save is the authority
    frames(1.1f);
    EXPECT_EQ(save.tabState, RoomTabState::RS_unlock);
    ASSERT_TRUE(save.curRoom);
    ASSERT_EQ(mgr->GetRooms(RoomType::sawmill).size(), 1u);
    game::RoomBase* room = mgr->GetRooms(RoomType::sawmill).front().get();
    EXPECT_EQ(room, plot->room.get());
    EXPECT_FALSE(mgr->IsRoomIdUnderConst(static_cast<int>(RoomType::sawmill)));

    // A worker takes 3 wood (ceil(1.5 x 2)) at each cycle's start and gains the buffed 2 boards
    // at its end.
    auto* worker = engine::GameObject::Create("worker")->AddComponent<rooms_test::FakeWorker>();
    ASSERT_TRUE(room->AddRole(worker));
    auto& data = *game::GameDataMgr::Ins();
    const float wood = data.GetResNumF(ResType::Wood), boards = data.GetResNumF(ResType::WoodBoard);
    room->BeginWork(worker);
    EXPECT_EQ(data.GetResNumF(ResType::Wood), wood - 3);
    const float cycle = room->GetBuffedProduceTime(), out = room->GetBuffedOutputMatF();
    EXPECT_GE(out, 2.f);
    frames(cycle + 0.1f);
    EXPECT_FLOAT_EQ(data.GetResNumF(ResType::WoodBoard), boards + out);
    frames(cycle);
    EXPECT_FLOAT_EQ(data.GetResNumF(ResType::WoodBoard), boards + 2 * out);
    EXPECT_EQ(data.GetResNumF(ResType::Wood), wood - 9);  // the third cycle has begun
}

}  // namespace
