#include "game/boot/register_all.h"
#include "game/tutorial/guide_mgr.h"  // opening

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/config/seam.h"
#include "game/base/base_components.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_garage.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/land_unllock_mgr.h"
#include "game/base/room_path_base.h"
#include "game/base/room_state_assart.h"
#include "game/boot/chapter_state_hooks.h"
#include "game/boot/game_boot.h"
#include "game/boot/hero_world.h"
#include "game/boot/manager_office.h"
#include "game/boot/survivor_world.h"
#include "game/defence/battle_field.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/combat_mgr.h"
#include "game/defence/monster_mgr.h"
#include "game/defence/role_battle.h"
#include "game/defence/tower.h"
#include "game/defence/tower_mgr.h"
#include "game/boot/tower_crew_hooks.h"
#include "game/boot/wall_crew_hooks.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/scene/scene_components.h"
#include "game/screens/building_main_panel_delete.h"
#include "game/screens/debug_hotkeys.h"
#include "game/screens/long_dis_ui_ctrl.h"
#include "game/screens/register_screens.h"
#include "game/screens/world_picks.h"
#include "game/screens/zombie_attack_screens.h"
#include "game/screens/room_under_build_panel.h"
#include "game/services/ad_event_mgr.h"
#include "game/services/ad_player.h"
#include "game/services/nav_walk.h"
#include "game/state/camer_detect_mgr.h"
#include "game/state/game_data_framework_state.h"
#include "game/state/game_data_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/rw_on_scene_init.h"
#include "game/state/state_hooks.h"
#include "game/state/world_ui_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/ai_worker.h"
#include "game/base/room_lumber.h"
#include "game/base/room_weapon.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/tower_save.h"
#include "game/survivors/role_atts_manager.h"
#include "game/survivors/role_anima_rand.h"
#include "game/survivors/role_bone_col.h"
#include "game/survivors/path_col_mgr.h"
#include "game/survivors/role_path_data_editor.h"
#include "game/survivors/role_preload_mgr.h"
#include "game/survivors/survivor_arrival_mgr.h"

namespace game {

namespace {

class BootHooks final : public IGameBootHooks {
public:
    void Launch() override { GameBoot::Launch(); }
};

class LandPlots final : public ILandPlotHooks {
public:
    glm::vec3 GetCurShowBuildPlotWorldPostion() override { return LandUnllockMgr::GetCurShowBuildPlotWorldPostion(); }
};

// A chapter is in this build when its scene can be loaded.
class ChapterScenes final : public IStateChapterSceneHooks {
public:
    bool HasChapterScene(int chapterId) override {
        return engine::SceneManager::CanLoad(GameBoot::ChapterSceneName(chapterId));
    }
};

// The chapter's start: its entry and map components, the map's start-up steps, the plot area's
// forwarders and the loader of the scene's base objects.
void RegisterChapterStart() {
    engine::ComponentRegistry::Register<ChapterSceneCol>("ChapterSceneCol");
    engine::ComponentRegistry::Register<ChapterMapController>("ChapterMapController");
    engine::ComponentRegistry::Register<LandUnllockMgr>("LandUnllockMgr");
    engine::ComponentRegistry::Register<CamerDetectMgr>("CamerDetectMgr");
    ChapterMapController::startSteps().buildingMgr = [] {
        if (BuildingMgr* mgr = engine::FindObjectOfType<BuildingMgr>()) mgr->OnInit();
    };
    // The battle managers (towers, the wall with its door, the waves) after the first render; the
    // battle ground brought the wall's template in at its Start, before the chapter's start-up.
    ChapterMapController::startSteps().combatMgr = [] { CombatMgr::Ins()->OnInit(); };
    ChapterMapController::startSteps().managerOffice = &ManagerOffice::RefreshManagerOfficeState;
    ChapterSceneCol::startSteps().survivors = &SurvivorWorld::StartRoster;
    // The developer buttons' monster operations go to the wave spawner.
    ChapterSceneCol::testSpawnMonsters = [](int count) { MonsterMgr::Ins()->SpawnTestMonsters(count); };
    ChapterSceneCol::clearAllMonsters = [] { MonsterMgr::Ins()->ClearAllMonsters(); };
    ChapterSceneCol::RegisterDeveloperButtons();
    BuildingMgr::RegisterPlotForwards();
    BuildingMgr::RegisterProduceForwards();  // producing rooms: the weapon rooms' bullet cap
    BuildingMgr::RegisterServiceForwards();  // service rooms: the canteens' stock for the clock
    // A chapter without an authored scene is its entry and an empty map.
    RW_OnSceneInit::addChapterEntry = [](engine::GameObject* go) {
        go->AddComponent<ChapterMapController>();
        go->AddComponent<ChapterSceneCol>();
    };
    // The base objects "AIPath" (the path layer) and "WorldUiCanvas" are templates of their
    // bundles; one that does not load keeps the chapter waiting, and the entry names it once.
    ChapterSceneCol::loader() = [](const std::string& name, std::function<void(engine::Transform*)> done) {
        if (AssetsLoaderMgr* assets = AssetsLoaderMgr::Ins())
            assets->LoadGameobj(name, [done](engine::Transform* t) {
                if (t) done(t);
            });
    };
    RW_OnSceneInit::RegisterChapterScenes();
}

// ---- producing rooms: the garage's crews come from the roster ----
// looks: the survivors' bodies, their animation components and the chopping clip's strike on
// the lumber yard's tree.
void RegisterLooks() {
    engine::ComponentRegistry::Register<RoleBoneCol>("RoleBoneCol");
    engine::ComponentRegistry::Register<RoleAnima_Rand>("RoleAnima_Rand");
    engine::ComponentRegistry::Register<HeroRoleAnimatEvent>("HeroRoleAnimatEvent");
    engine::ComponentRegistry::Register<NullRoleAnimatEvent>("NullRoleAnimatEvent");
    Role_Base::RegisterRoleAnimations();
    Role_Base::shooterAnimator = [](Role_Battle* shooter) { return shooter ? shooter->animator() : nullptr; };
    RoleBoneCol::chopTree() = [](Role_Base& role) {
        auto* room = dynamic_cast<RoomBase*>(role.workRoom);
        if (!room || !room->roomModelLv) return;
        if (auto* lumber = dynamic_cast<RoomModel_lumber*>(room->roomModelLv.get())) lumber->PlayChopTreeAnim(role.workIndex);
    };
}
// ---- end of looks ----

void RegisterProducingRooms() {
    // A weapon room built or raised while the battle screen is up refreshes its bullet maximum.
    Room_Weapon::onMaxBulletChange() = [] {
        if (auto* fight = UIMgr::Loaded<ZombieAttack_StartFight_Panel>()) fight->OnMaxBulletChange();
    };
    Room_Explore::rosterCrew() = [](std::vector<IExploreCrew*>& out) {
        out.clear();
        if (AIController* ai = AIController::Existing())
            for (Role_Base* r : ai->AllRole())
                if (r) out.push_back(r);
    };
    // At load: crews saved on board ride their car again (hidden while it is out); a car that
    // came back while the game was closed parks and lets its crew out.
    AIController::restoreGarageCrews() = [](AIController& ai) {
        BuildingMgr* mgr = BuildingMgr::InsIfExists();
        BuildingItem* slot = mgr ? mgr->GetItem(RoomLayout::RL_1_2) : nullptr;
        auto* garage = slot ? dynamic_cast<Room_Explore*>(slot->room.get()) : nullptr;
        if (!garage) return;
        for (Role_Base* r : ai.AllRole()) {
            if (!r || !r->ExploreIng()) continue;
            const int car = r->ExploreCarIndex();
            garage->AddExploreRole(r, car);
            if (car >= 0 && car < 3 && Room_Explore::IsDispatchState(garage->carStateArr[static_cast<std::size_t>(car)])) {
                r->StopCrewMoves();
                r->SetWorkState(WorkState::Explore);
                r->SetCrewShown(false);
            }
        }
        garage->WaitAwardCarArriveParking();
    };
}
// ---- end of producing rooms ----
// hud: the world UI of the chapter. Its manager sits on the scene's "WorldUiCanvas" and comes up
// after the map and before the survivors; the plots' material markers hang under its always-shown
// layer.
void RegisterWorldUi() {
    engine::ComponentRegistry::Register<WorldUiMgr>("WorldUiMgr");
    engine::ComponentRegistry::Register<LongDisUiCtrl>("LongDisUiCtrl");
    LongDisUiCtrl::InstallFactory();
    ChapterSceneCol::startSteps().worldUi = [] {
        ChapterSceneCol* col = ChapterSceneCol::Ins();
        engine::Transform* canvas = col ? col->worldUiCanvas.get() : nullptr;
        if (!canvas) {
            engine::Log::Error("WorldUiMgr: the chapter has no \"WorldUiCanvas\"");
            return;
        }
        auto* mgr = canvas->gameObject()->GetComponent<WorldUiMgr>();
        if (!mgr) mgr = canvas->gameObject()->AddComponent<WorldUiMgr>();
        mgr->OnInit();
    };
    // The wall's zoomed-out marker asks for crew while the door has free posts.
    WorldUiMgr::wallFreePosts() = [] {
        CityWallMgr* wall = CityWallMgr::Current();
        CityWall_Door* door = wall ? wall->door.get() : nullptr;
        return door ? std::max(0, door->GetMaxWorker() - door->GetCurWorker()) : 0;
    };
    RoomState_Assart::markerParent = []() -> engine::Transform* {
        WorldUiMgr* mgr = WorldUiMgr::Current();
        return mgr ? mgr->ConstantShowParent() : nullptr;
    };
}

// towers: the demolition screen asks the tower registry whether the tower may go (it must still
// hold the save it showed) and hands the demolition to it.
void RegisterTowerDemolition() {
    BuildingMain_Delete_Panel::towerSaveOf = [](Tower* tower) -> TowerSave* { return tower ? tower->towerSave : nullptr; };
    BuildingMain_Delete_Panel::canDeleteTower = [](Tower* tower, const TowerSave* save) {
        TowerMgr* mgr = TowerMgr::Ins();
        return mgr && mgr->CanDeleteTower(tower, const_cast<TowerSave*>(save));
    };
    BuildingMain_Delete_Panel::tryDeleteTower = [](Tower* tower, const TowerSave* save) {
        TowerMgr* mgr = TowerMgr::Ins();
        return mgr && mgr->TryDeleteTower(tower, const_cast<TowerSave*>(save));
    };
}

}  // namespace

void RegisterAll() {
    static BootHooks boot;
    static LandPlots land;
    static ChapterScenes chapterScenes;
    // Every slot list exists from here on, so the empty-slot list names them all.
    (void)StateHooks::Get();
    (void)ClockHooks::Get();
    StateHooks::Get().chapterScenes = &chapterScenes;
    ChapterStateHooks::Register();  // the hub's view of the chapter map and of its screens
    FrameworkHooks& hooks = FrameworkHooks::Get();
    hooks.boot = &boot;
    hooks.landPlots = &land;
    hooks.resources = &GameDataResources::Shared();

    RegisterSceneComponents();
    RegisterBasePickComponents();
    RegisterChapterStart();
    RegisterWorldUi();
    BattleField::RegisterComponents();
    TowerMgr::RegisterComponents();  // towers: the registry, plots, towers and their parts
    TowerCrewHooks::Register();      // towers: crews from the roster
    RegisterTowerDemolition();
    CombatMgr::RegisterClockHooks();
    // night battle II: the survivors' way to their wall posts
    WallCrewHooks::Register();
    RegisterScreens();
    AdPlayer::Register();  // zombie-attack screens: the rewarded videos (stand-in player)
    RegisterWorldPicks();
    // buildui: the construction screen's finish video plays through the advertisement player.
    RoomUnderBuild_Panel::playAd = [](const std::string& placement, std::function<void()> onSuccess) {
        AdPlayer::PlayAd(placement, onSuccess);
    };
    ADEventMgr::RegisterPicks();
    RolePreloadMgr::Register();
    engine::ComponentRegistry::Register<AIController>("AIController");
    engine::ComponentRegistry::Register<SurvivorArrivalMgr>("SurvivorArrivalMgr");
    engine::ComponentRegistry::Register<AI_Worker>("AI_Worker");
    engine::ComponentRegistry::Register<RoleAttsManager>("RoleAttsManager");
    engine::ComponentRegistry::Register<SurvivorWorld>("SurvivorWorld");
    RegisterPaths();
    RegisterProducingRooms();
    // opening: the guide stand-in's slots and the chapter start's feature-guide checks
    GuideMgr::Register();
    // heroes: deployment's slots, its view of the rooms and the wall, the room detail's hero
    HeroWorld::Register();
    // looks: the survivors' bodies, bubbles and the chopping clip's strike
    RegisterLooks();
}

void RegisterPaths() {
    PathColMgr::RegisterComponent();
    RolePathDataEditor::RegisterComponent();
    RoomPath_Base::RegisterComponent();
    PathColMgr::pathDataSwitch() = [] { return DebugHotkeys::pathData; };
    PathColMgr::initFollowUps() = {&RoomPath_Base::InitFixedOutdoorRoute};
    // The chapter's path points come first at its start.
    ChapterSceneCol::startSteps().pathPoints = [](engine::Transform* aiPath) {
        PathColMgr::LoadChapterPaths(engine::SceneManager::GetActiveScene().name(), aiPath);
        NavWalk::BeginIfRequested();
    };
}

std::string EmptySlotsLine() {
    const auto empty = Seams::EmptySlots();
    return fmt::format("empty slots ({0}): {1}", empty.size(), fmt::join(empty, ", "));
}

}  // namespace game
