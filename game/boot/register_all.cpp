#include "game/boot/register_all.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/component_registry.h"
#include "game/framework/boot/seam.h"
#include "game/base/base_components.h"
#include "game/base/building_mgr.h"
#include "game/base/land_unllock_mgr.h"
#include "game/boot/game_boot.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/scene/scene_components.h"
#include "game/screens/register_screens.h"
#include "game/screens/world_picks.h"
#include "game/services/ad_event_mgr.h"
#include "game/state/camer_detect_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/rw_on_scene_init.h"
#include "game/state/state_hooks.h"
#include "game/survivors/role_preload_mgr.h"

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

class Resources final : public IResourceCheckHooks {
public:
    bool CheckResNum(int resId, int amount) override { return GameDataMgr::Ins().CheckResNum(resId, amount, false, -1); }
};

}  // namespace

void RegisterAll() {
    static BootHooks boot;
    static LandPlots land;
    static Resources resources;
    // Every slot list exists from here on, so the empty-slot list names them all.
    (void)StateHooks::Get();
    (void)ClockHooks::Get();
    FrameworkHooks& hooks = FrameworkHooks::Get();
    hooks.boot = &boot;
    hooks.landPlots = &land;
    hooks.resources = &resources;

    RegisterSceneComponents();
    RegisterBasePickComponents();
    ChapterSceneEntry::buildBase = [] {
        if (BuildingMgr* mgr = engine::FindObjectOfType<BuildingMgr>()) mgr->OnInit();
    };
    engine::ComponentRegistry::Register<ChapterSceneEntry>("ChapterSceneEntry");
    engine::ComponentRegistry::Register<CamerDetectMgr>("CamerDetectMgr");
    ChapterSceneEntry::RegisterChapterScenes();
    RegisterScreens();
    RegisterWorldPicks();
    ADEventMgr::RegisterPicks();
    RolePreloadMgr::Register();
}

std::string EmptySlotsLine() {
    const auto empty = Seams::EmptySlots();
    return fmt::format("empty slots ({0}): {1}", empty.size(), fmt::join(empty, ", "));
}

}  // namespace game
