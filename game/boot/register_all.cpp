#include "game/boot/register_all.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/component_registry.h"
#include "engine/core/scene_manager.h"
#include "game/framework/boot/seam.h"
#include "game/base/base_components.h"
#include "game/base/building_mgr.h"
#include "game/base/land_unllock_mgr.h"
#include "game/base/room_path_base.h"
#include "game/boot/game_boot.h"
#include "game/boot/survivor_world.h"
#include "game/defence/battle_field.h"
#include "game/defence/combat_mgr.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/scene/scene_components.h"
#include "game/screens/debug_hotkeys.h"
#include "game/screens/register_screens.h"
#include "game/screens/world_picks.h"
#include "game/services/ad_event_mgr.h"
#include "game/services/nav_walk.h"
#include "game/state/camer_detect_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/rw_on_scene_init.h"
#include "game/state/state_hooks.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/ai_worker.h"
#include "game/survivors/role_atts_manager.h"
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

class Resources final : public IResourceCheckHooks {
public:
    bool CheckResNum(int resId, int amount) override { return GameDataMgr::Ins().CheckResNum(resId, amount, false, -1); }
};

}  // namespace

void RegisterAll() {
    static BootHooks boot;
    static LandPlots land;
    static Resources resources;
    static ChapterScenes chapterScenes;
    // Every slot list exists from here on, so the empty-slot list names them all.
    (void)StateHooks::Get();
    (void)ClockHooks::Get();
    StateHooks::Get().chapterScenes = &chapterScenes;
    FrameworkHooks& hooks = FrameworkHooks::Get();
    hooks.boot = &boot;
    hooks.landPlots = &land;
    hooks.resources = &resources;

    RegisterSceneComponents();
    RegisterBasePickComponents();
    ChapterSceneEntry::buildBase = [] {
        if (BuildingMgr* mgr = engine::FindObjectOfType<BuildingMgr>()) mgr->OnInit();
    };
    BattleField::RegisterComponents();
    CombatMgr::RegisterClockHooks();
    engine::ComponentRegistry::Register<ChapterSceneEntry>("ChapterSceneEntry");
    engine::ComponentRegistry::Register<CamerDetectMgr>("CamerDetectMgr");
    ChapterSceneEntry::RegisterChapterScenes();
    RegisterScreens();
    RegisterWorldPicks();
    ADEventMgr::RegisterPicks();
    RolePreloadMgr::Register();
    engine::ComponentRegistry::Register<AIController>("AIController");
    engine::ComponentRegistry::Register<SurvivorArrivalMgr>("SurvivorArrivalMgr");
    engine::ComponentRegistry::Register<AI_Worker>("AI_Worker");
    engine::ComponentRegistry::Register<RoleAttsManager>("RoleAttsManager");
    engine::ComponentRegistry::Register<SurvivorWorld>("SurvivorWorld");
    RegisterPaths();
}

void RegisterPaths() {
    PathColMgr::RegisterComponent();
    RolePathDataEditor::RegisterComponent();
    RoomPath_Base::RegisterComponent();
    PathColMgr::pathDataSwitch() = [] { return DebugHotkeys::pathData; };
    PathColMgr::initFollowUps() = {&RoomPath_Base::InitFixedOutdoorRoute};
    // The chapter's path points come first at its start.
    ChapterSceneEntry::loadPaths = [] {
        PathColMgr::LoadChapterPaths(engine::SceneManager::GetActiveScene().name());
        NavWalk::BeginIfRequested();
    };
}

std::string EmptySlotsLine() {
    const auto empty = Seams::EmptySlots();
    return fmt::format("empty slots ({0}): {1}", empty.size(), fmt::join(empty, ", "));
}

}  // namespace game
