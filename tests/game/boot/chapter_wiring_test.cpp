// What the running chapter wires between its areas, on the late-game save: the tower screen's
// demolition goes to the tower registry, the battle screen follows the weapon room's bullet
// maximum, the zoomed-out markers read the towers and the wall's free posts, and the canteen's
// cooks count the survivors already on their way to drink.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/chapter_scene_col.h"
#include "engine/platform/paths.h"
#include "game/base/room_service.h"
#include "game/base/room_weapon.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/tower.h"
#include "game/defence/tower_item.h"
#include "game/defence/tower_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/building_main_panel_delete.h"
#include "game/screens/zombie_attack_screens.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"
#include "game/state/tower_save.h"
#include "game/state/world_ui_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "support/real_chapter.h"

namespace {

// Boots the real chapter on the late-game save and checks the links between areas by calling them
// and comparing the answer with the owner's own data. SetUp puts the save in place, loads it,
// steps into the chapter and lets it run before the tower registry is fetched. A link may be empty
// until the chapter fills it, so the tests assert that it is set before calling it. ShowAndWait
// opens a screen and steps the chapter until it shows. The tests change live objects, and
// GoogleTest builds a new fixture for each of them.
class ChapterWiring : public ::testing::Test {
protected:
    void SetUp() override {
        // The boot found an empty folder; the late-game save is read in its place before the chapter.
        std::filesystem::create_directories(engine::platform::PersistentDataPath());
        std::filesystem::copy_file(std::filesystem::path(SHELTER_SOURCE_DIR) / "tests/fixtures/replay/late_game.data",
                                   engine::platform::PersistentDataPath() / "MainData.data",
                                   std::filesystem::copy_options::overwrite_existing);
        // Must come after the copy and before the step into the chapter, which builds its towers
        // from the loaded data.
        game::GameDataMgr::Ins()->LoadPlayerData();
        ASSERT_TRUE(chapter.StepIntoChapter());
        chapter.Steps(120);
        towers = game::TowerMgr::Ins();
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so the
        // tests can use towers without checking it.
        ASSERT_TRUE(towers);
        ASSERT_FALSE(towers->towerList.empty()) << "the late save's towers";
    }

    // The wait has a limit of 120 and its result is not passed on, so a screen that never shows is
    // not reported here. Callers check the returned pointer and, where it matters that the screen
    // stays open, ask IsShowing themselves.
    template <class T>
    T* ShowAndWait(std::shared_ptr<game::UIData> data = nullptr) {
        game::UIMgr::Ins()->ShowUI<T>({}, std::move(data));
        chapter.StepUntil([] { return game::UIMgr::Ins()->IsShowing<T>(); }, 120);
        return game::UIMgr::Loaded<T>();
    }

    shelter_test::RealChapter chapter{"chapter_wiring"};
    game::TowerMgr* towers = nullptr;
};

TEST_F(ChapterWiring, TheTowerScreensDemolitionRemovesTheTowerAndPaysItsCostsBack) {
    game::Tower* tower = towers->towerList.front();
    game::TowerSave* save = tower->towerSave;
    ASSERT_TRUE(save);
    // Fixed costs replace the saved record, so the expected refund is known: 120 of resource 1 and
    // 45 of resource 2.
    save->recordUpgradeCostDic = {{1, 120}, {2, 45}};  // what its building and one level cost
    // Copied by value, because the refund is compared after the tower has been demolished.
    const std::map<std::int32_t, std::int32_t> refund = save->recordUpgradeCostDic;
    std::map<std::int32_t, int> before;
    for (const auto& [id, n] : refund) before[id] = game::GameDataMgr::Ins()->GetResNum(id);
    const std::size_t towersBefore = towers->towerList.size();

    // The screen finds its tower through clickTower, so it is set before the screen opens.
    game::GlobalMethod::Ins()->clickTower = tower;
    auto* panel = ShowAndWait<game::BuildingMain_Delete_Panel>(std::make_shared<game::BuildingMain_Delete_PanelData>(2));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(game::UIMgr::Ins()->IsShowing<game::BuildingMain_Delete_Panel>()) << "the tower may go: the screen stays";
    EXPECT_EQ(panel->towerSaveOnShow, save);
    const auto shown = std::count_if(panel->itemList.begin(), panel->itemList.end(),
                                     [](const auto& it) { return it && it->gameObject()->activeSelf(); });
    EXPECT_EQ(static_cast<std::size_t>(shown), refund.size()) << "the list shows every recorded cost";

    panel->OnConfirm();
    EXPECT_EQ(towers->towerList.size(), towersBefore - 1);
    EXPECT_EQ(std::find(towers->towerList.begin(), towers->towerList.end(), tower), towers->towerList.end());
    EXPECT_FALSE(game::UIMgr::Ins()->IsShowing<game::BuildingMain_Delete_Panel>());
    // The full cost comes back: had there been 500 of resource 1, there would now be 620.
    for (const auto& [id, n] : refund) EXPECT_EQ(game::GameDataMgr::Ins()->GetResNum(id), before[id] + n) << id;
}

TEST_F(ChapterWiring, TheBattleScreenFollowsTheWeaponRoomsBulletMaximum) {
    auto* fight = ShowAndWait<game::ZombieAttack_StartFight_Panel>();
    ASSERT_TRUE(fight);
    fight->SetMaxBulletCount();
    const int max = fight->maxBulletAmount;
    // Zero would prove nothing: the field is set to 0 next, and the test would pass even if the
    // notice did nothing.
    ASSERT_GT(max, 0) << "the late save's weapon room";
    fight->maxBulletAmount = 0;
    ASSERT_TRUE(game::Room_Weapon::onMaxBulletChange());
    // The first call returns the slot and the second runs what is in it. The battle screen must
    // read the maximum again, which turns the 0 back into max.
    game::Room_Weapon::onMaxBulletChange()();
    EXPECT_EQ(fight->maxBulletAmount, max);
}

TEST_F(ChapterWiring, TheZoomedOutMarkersReadTheTowersAndTheWallsFreePosts) {
    game::IWorldUiTowers* slots = game::WorldUiMgr::towers();
    ASSERT_TRUE(slots);
    // Slots are counted by plot, so empty plots have an index too and answer with hasTower false.
    ASSERT_EQ(slots->TowerSlotCount(), static_cast<int>(towers->towerItems.size()));
    int standing = 0;
    for (int i = 0; i < slots->TowerSlotCount(); ++i) {
        game::WorldUiTowerView v;
        ASSERT_TRUE(slots->TowerSlotAt(i, v));
        game::TowerItem* plot = towers->towerItems[static_cast<std::size_t>(i)];
        EXPECT_EQ(v.hasTower, static_cast<bool>(plot->tower)) << i;
        if (!plot->tower) continue;
        ++standing;
        EXPECT_EQ(v.workers, static_cast<int>(plot->tower->allRole.size()));
        EXPECT_EQ(v.maxWorkers, 1);
        EXPECT_EQ(v.level, plot->towerSave()->level);
        EXPECT_GE(v.lvMax, v.level);
        EXPECT_TRUE(v.anchor);
    }
    // Keeps the loop from passing on empty plots alone, where just hasTower is compared.
    EXPECT_GT(standing, 0);
    game::WorldUiTowerView none;
    // One step outside either end: valid indices run from 0 to the count minus 1, and these two
    // must return false.
    EXPECT_FALSE(slots->TowerSlotAt(-1, none));
    EXPECT_FALSE(slots->TowerSlotAt(slots->TowerSlotCount(), none));

    game::CityWallMgr* wall = game::CityWallMgr::Current();
    ASSERT_TRUE(wall && wall->door);
    ASSERT_TRUE(game::WorldUiMgr::wallFreePosts());
    EXPECT_EQ(game::WorldUiMgr::wallFreePosts()(), wall->door->GetMaxWorker() - wall->door->GetCurWorker());
}

TEST_F(ChapterWiring, TheCooksCountTheSurvivorsOnTheirWayToDrink) {
    game::AIController* roster = game::AIController::Existing();
    ASSERT_TRUE(roster && !roster->allRole_worker.empty());
    ASSERT_TRUE(game::ServiceWorld::goingToDrink());
    const int going = game::ServiceWorld::goingToDrink()();
    EXPECT_EQ(going, static_cast<int>(roster->GoToDrinkWaterRole.size()));
    game::Role_Base* thirsty = roster->allRole_worker.front();
    // AddOnce adds nothing for a survivor already listed, so the expected count depends on this:
    // from 2 it goes to 3 for a new one and stays 2 otherwise.
    const bool already = game::AIController::Contains(roster->GoToDrinkWaterRole, thirsty);
    game::AIController::AddOnce(roster->GoToDrinkWaterRole, thirsty);
    EXPECT_EQ(game::ServiceWorld::goingToDrink()(), going + (already ? 0 : 1));
    game::AIController::RemoveFrom(roster->GoToDrinkWaterRole, thirsty);
}

// The rule hub sees the running chapter: begun, its land objects and the plots waiting to be
// cleared; a feature unlock with no announcement screen yet still runs what its closing starts.
TEST_F(ChapterWiring, TheRuleHubSeesTheRunningChapterAndItsFeatureUnlocks) {
    game::IStateChapterMapHooks* map = game::StateHooks::Get().chapterMap;
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->GameBegin());
    game::ChapterMapController* controller = game::ChapterMapController::Ins();
    ASSERT_TRUE(controller && !controller->landLayoutObject.empty());
    // Two ways of counting meet here: the hook takes an index from 0, GetLandLayoutObject a land
    // number from 1, and both must give the first land.
    EXPECT_EQ(map->LandLayoutObject(0), controller->landLayoutObject.front()->gameObject());
    EXPECT_EQ(game::GlobalMethod::GetLandLayoutObject(1), controller->landLayoutObject.front()->gameObject());
    EXPECT_EQ(map->LandLayoutObject(-1), nullptr);
    EXPECT_EQ(map->LandLayoutObject(static_cast<int>(controller->landLayoutObject.size())), nullptr);
    game::BuildingMgr* rooms = game::BuildingMgr::InsIfExists();
    ASSERT_TRUE(rooms);
    for (int land = 1; land <= 8; ++land) EXPECT_EQ(map->GetPendingSmallPlotLayout(land), rooms->GetPendingSmallPlotLayout(land)) << land;

    game::IStateFeatureScreenHooks* screens = game::StateHooks::Get().featureScreens;
    ASSERT_TRUE(screens);
    engine::Log::Capture log;
    int closed = 0;
    screens->ShowSystemUnlock(game::SystemUnlockType::Task, [&] { ++closed; });
    // No step is run in between, so the closing action has to run inside the call itself.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("SystemUnlock: feature 3 unlocked"));
    screens->ShowSystemUnlock(game::SystemUnlockType::Hero, {});  // no closing action: nothing to run
}

}  // namespace
