// The plots' road in the real Chapter_1 on the packed content, as `shelter --headless` starts it:
// the chapter begins through its entry, the map finds its door, lamps, plates and land anchors,
// the pending plot of land 3 is paid for and turns into its default room's construction, and land
// 2, once its days are survived, opens from its sign with its first plot states.
#include <gtest/gtest.h>

#include "game/tutorial/guide_mgr.h"

#include <filesystem>
#include <iostream>

#include <glm/geometric.hpp>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/land_unllock_mgr.h"
#include "game/boot/manager_office.h"
#include "game/config/land_rules.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/combat_mgr.h"
#include "game/defence/tower_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/survivors/ai_controller.h"
#include "support/slot_scope.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"
#include "game/survivors/path_col_mgr.h"
#include "support/real_chapter.h"
#include "rooms_test_support.h"

namespace {

using game::RoomLayout;
using game::RoomTabState;

// The start-up's steps of the other areas run at their places in the real chapter, each finding
// what it needs: the battle's after the slots and the first render, with the wall, its door and
// the tower plots already there and before the lands; the office's lock once the lands are up;
// the survivors' after the world UI, with
// every built slot showing its room, before the chapter has begun.
TEST(ChapterMapRoad, TheStartStepsRunInTheirOrderWithWhatEachNeeds) {
    shelter_test::RealChapter chapter("chapter_start_steps");
    test_support::SlotScope slots;
    std::vector<std::string> order;
    // Wraps the registered step: notes it, checks what it needs, runs it, checks what it did.
    auto wrap = [&](auto& slot, const char* name, std::function<void()> before, std::function<void()> after) {
        auto registered = slot.assigned();
        ASSERT_TRUE(registered) << name;
        slots.Set(slot, [&order, name, registered, before, after](auto... args) {
            order.push_back(name);
            if (before) before();
            registered(args...);
            if (after) after();
        });
    };
    auto& scene = game::ChapterSceneCol::startSteps();
    auto& map = game::ChapterMapController::startSteps();
    wrap(scene.pathPoints, "path points", nullptr, nullptr);
    wrap(map.buildingMgr, "slots", nullptr, nullptr);
    wrap(
        map.combatMgr, "battle",
        [] {
            game::BuildingMgr* mgr = game::BuildingMgr::InsIfExists();
            EXPECT_TRUE(mgr && mgr->buildingItemList.size() == 31u);
            game::CityWallMgr* wall = game::CityWallMgr::Current();
            ASSERT_NE(wall, nullptr) << "the battle ground's template is not in yet";
            EXPECT_FALSE(engine::FindObjectsOfType<game::CityWall_Door>(false).empty());  // found at its OnInit
            game::TowerMgr* towers = engine::FindObjectOfType<game::TowerMgr>();
            ASSERT_NE(towers, nullptr);
            EXPECT_EQ(towers->transform()->childCount(), 4);
            EXPECT_FALSE(game::CombatMgr::ChapterReady());
            EXPECT_EQ(game::ClockHooks::Get().landMarkers.get(), nullptr);  // the lands come after
        },
        [] {
            EXPECT_TRUE(game::CombatMgr::ChapterReady());
            EXPECT_NE(game::CityWallMgr::Current()->Door(), nullptr);
            EXPECT_EQ(engine::FindObjectOfType<game::TowerMgr>()->towerItems.size(), 4u);
        });
    wrap(map.managerOffice, "office", nullptr, [] { EXPECT_NE(game::ManagerOffice::Lock(), nullptr); });  // no manager yet
    wrap(scene.worldUi, "world UI", [] { EXPECT_NE(game::ClockHooks::Get().landMarkers.get(), nullptr); }, nullptr);
    wrap(
        scene.survivors, "survivors",
        [] {
            EXPECT_FALSE(game::ChapterSceneCol::GameBegin);
            for (const auto& item : game::BuildingMgr::InsIfExists()->buildingItemList) {
                if (item && item->buildingSave && item->buildingSave->tabState == RoomTabState::RS_unlock) {
                    EXPECT_TRUE(item->room) << static_cast<int>(item->roomLayout);
                }
            }
            ASSERT_NE(game::AIController::Existing(), nullptr);
            EXPECT_FALSE(game::AIController::Existing()->RestoreRunning());
        },
        [] { EXPECT_TRUE(game::AIController::Existing()->RestoreRunning()); });
    ASSERT_TRUE(chapter.StepUntil([] { return game::ChapterSceneCol::GameBegin; })) << "Chapter_1 never began";
    EXPECT_EQ(order, (std::vector<std::string>{"path points", "slots", "battle", "office", "world UI", "survivors"}));
    ASSERT_TRUE(chapter.StepUntil([] { return game::AIController::Existing()->RestoreDone(); }));
    chapter.Frames(0.5f);
    EXPECT_EQ(order.size(), 6u);  // once each
    game::ChapterSceneCol::GameBegin = false;  // the run's flag, for the next chapter of this process
}

TEST(ChapterMapRoad, APlotIsClearedAndALandOpensInTheRealChapter) {
    engine::Log::Capture log;
    // The road from a new game's empty land 3, as it was before the opening's rooms.
    struct KeepEmpty {
        KeepEmpty() { game::GuideMgr::keepNewGameEmpty = true; }
        ~KeepEmpty() { game::GuideMgr::keepNewGameEmpty = false; }
    } keepEmpty;
    shelter_test::RealChapter chapter("chapter_map_road");
    auto frames = [&chapter](float seconds) { chapter.Frames(seconds); };
    ASSERT_TRUE(chapter.StepUntil([] { return game::ChapterSceneCol::GameBegin; })) << "Chapter_1 never began";
    // The entry's base objects are the shipped templates, as its children: the path layer carries
    // the chapter's one path manager, which the start brought up (the path services are there).
    game::ChapterSceneCol* entry = game::ChapterSceneCol::Ins();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->aiPath && entry->worldUiCanvas);
    EXPECT_EQ(entry->aiPath->parent(), entry->transform());
    EXPECT_EQ(entry->aiPath->gameObject()->GetComponent<game::PathColMgr>(), game::PathColMgr::Ins());
    EXPECT_EQ(engine::FindObjectsOfType<game::PathColMgr>().size(), 1u);
    EXPECT_GT(entry->aiPath->childCount(), 0);
    EXPECT_NE(game::StateHooks::Get().paths.get(), nullptr);
    game::ChapterMapController* map = game::ChapterMapController::Ins();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->deng1Glow && map->deng2Glow);
    EXPECT_TRUE(map->doorPlate[0] && map->doorPlate[1] && map->wallPlate[0] && map->doorPlateCollider);
    EXPECT_EQ(map->buildLayoutState1.size(), 7u);
    EXPECT_EQ(map->landLayoutObject.size(), 7u);
    EXPECT_TRUE(map->fieldMates);
    EXPECT_TRUE(map->doorAnimation);
    game::BuildingMgr* mgr = game::BuildingMgr::InsIfExists();
    ASSERT_NE(mgr, nullptr);
    auto state = [mgr](int key) { return mgr->GetItem(static_cast<RoomLayout>(key))->buildingSave->tabState; };

    // A new game's land 3 has plot 34 pending (the first start's turn).
    ASSERT_EQ(state(34), RoomTabState::RS_pendingUnlock);
    game::BuildingItem* plot = mgr->GetItem(RoomLayout::RL_3_4);
    ASSERT_TRUE(plot->roomState_Assart);
    auto& data = *game::GameDataMgr::Ins();
    const auto& row = game::land_rules::PlotRow(34);
    for (const auto& [id, count] : game::land_rules::ClearingCost(row)) data.SetResNum(id, count, false);
    engine::Transform* overgrowth = plot->roomState_Assart->transform();
    const float startY = overgrowth->localPosition().y;
    plot->roomState_Assart->UnlockSmallPlot();  // the tap on the plot
    frames(0.45f);  // the overgrowth sinks towards 7 below, easing in from behind
    EXPECT_EQ(state(34), RoomTabState::RS_pendingUnlock);
    EXPECT_LT(overgrowth->localPosition().y, startY - 2.f);
    EXPECT_GT(overgrowth->localPosition().y, startY - 7.f);
    frames(0.15f);
    EXPECT_EQ(state(34), RoomTabState::RS_underConst);
    EXPECT_EQ(plot->buildingSave->ConstRoomId, row.UnlockRoomID);
    EXPECT_EQ(plot->buildingSave->buildHpLeft, row.BuildTime);

    // Land 2 opens from its sign once its days are survived.
    auto* lands = data.GetBuildLayoutState();
    (*lands)[1] = RoomTabState::RS_waitUnlock;
    game::LandUnllockMgr* landMgr = game::LandUnllockMgr::Ins();
    ASSERT_NE(landMgr, nullptr);
    landMgr->UnlockLand();
    EXPECT_TRUE(landMgr->buildPlotConstUIArr[1]);
    data.GetCurSceneData()->liveDay = 2;
    // Land 2's marker going checks the hero system with its actual land number (2: the hero screens open).
    auto& heroUnlocked = data.data->systemUnlock[static_cast<std::size_t>(game::SystemUnlockType::Hero)];
    EXPECT_FALSE(heroUnlocked);
    EXPECT_TRUE(game::LandUnllockMgr::TryStartUnlockLand(0));  // the tap on the sign
    EXPECT_TRUE(heroUnlocked);
    // The land's building effect and the fireworks play under the manager, which keeps neither.
    auto underManager = [landMgr](const std::string& name) {
        for (int i = 0; i < landMgr->transform()->childCount(); ++i)
            if (landMgr->transform()->GetChild(i)->gameObject()->name().find(name) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(underManager("LandUnderConst1"));
    EXPECT_TRUE(underManager("Scene_Fireworks"));
    // Both show over land 2 (its camera anchor), not at the manager's origin or off the map.
    auto childNamed = [landMgr](const std::string& name) -> engine::Transform* {
        for (int i = 0; i < landMgr->transform()->childCount(); ++i)
            if (landMgr->transform()->GetChild(i)->gameObject()->name().find(name) != std::string::npos)
                return landMgr->transform()->GetChild(i);
        return nullptr;
    };
    ASSERT_GE(map->landLayoutObject.size(), 2u);
    const glm::vec3 land2 = map->landLayoutObject[1]->position();
    EXPECT_LT(glm::distance(childNamed("Scene_Fireworks")->position(), land2), 0.01f);
    engine::Transform* site = childNamed("LandUnderConst1")->Find("land");
    ASSERT_NE(site, nullptr);
    EXPECT_LT(glm::distance(site->position(), land2), 0.01f);
    frames(0.2f);
    EXPECT_EQ((*lands)[1], RoomTabState::RS_unlock);
    EXPECT_EQ(state(25), RoomTabState::RS_waitUnlock);
    EXPECT_EQ(state(24), RoomTabState::RS_pendingUnlock);
    EXPECT_FALSE(map->buildLayoutStateRuntime[1]);  // the land's overgrowth went
    ASSERT_TRUE(mgr->GetItem(RoomLayout::RL_2_4)->roomState_Assart);

    for (const auto& m : log.Messages())
        if (m.text.find("[AssartUI] Set next") != std::string::npos || m.text.find("land ") != std::string::npos ||
            m.text.find("UnlockBuildLayout") != std::string::npos || m.text.find("Pending already") != std::string::npos || m.text.find("ChapterSceneCol") != std::string::npos ||
            m.text.find("[AssartUI] Refresh layout=34") != std::string::npos)
            std::cout << m.text << "\n";
}

}  // namespace
