// The road of a room in the real Chapter_1 on the packed content, as `shelter --headless` starts
// it: a new game's plot 33 takes a sawmill through the rule hub's build confirmation, counts its
// construction down in the save, becomes a listed room, and a worker double there runs two cycles
// that take wood at their start and pay boards at their end.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/builtin_resources.h"
#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "game/base/aubble_work_cd.h"
#include "game/boot/register_all.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/state/global_method.h"
#include "rooms_test_support.h"
#include "support/temp_dir.h"

namespace {

using game::RoomLayout;
using game::RoomTabState;
using game::RoomType;
using game::ResType;

TEST(ChapterRoad, Plot33BuildsASawmillThatProducesTwice) {
    engine::platform::SetStreamingAssetsPath(std::filesystem::path(SHELTER_BINARY_DIR) / "app" / "streaming");
    shelter_test::TempDir dir("chapter_road");
    engine::platform::SetPersistentDataPath(dir / "data");
    game::GameDataMgr::DestroyInstance();
    game::GlobalMethod::ResetForTests();
    {
        engine::Engine engine;
        auto frames = [&engine](float seconds) {
            for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) engine.Step(1.f / 60.f);
        };
        game::ConfigTables::SetTextSource(&game::AssetsLoaderMgr::LoadExcleText);
        engine::assets::RegisterBuiltinScenes();
        game::RegisterAll();
        engine::SceneManager::LoadScene("loading");
        engine::SceneManager::FlushPendingLoad();
        auto up = [] { return game::BuildingMgr::InsIfExists() && !game::BuildingMgr::InsIfExists()->buildingItemList.empty(); };
        for (int i = 0; i < 3000 && !up(); ++i) engine.Step(1.f / 60.f);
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
        game::GlobalMethod::Ins().waitUnlock = plot->waitUnlock;
        ASSERT_TRUE(game::GlobalMethod::Ins().ConfirmBuild(static_cast<int>(RoomType::sawmill), false));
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
        auto& data = game::GameDataMgr::Ins();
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
    game::GameDataMgr::DestroyInstance();
    game::GlobalMethod::ResetForTests();
}

}  // namespace
