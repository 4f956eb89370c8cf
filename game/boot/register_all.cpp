#include "game/boot/register_all.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/anim/animation_clip.h"
#include "engine/render/asset_sprite.h"
#include "game/framework/boot/seam.h"
#include "game/base/base_components.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/land_unllock_mgr.h"
#include "game/boot/game_boot.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/scene/scene_animation.h"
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
    BuildingMgr::RegisterPlotForwards();
    // A chapter without an authored scene is its entry and an empty map.
    RW_OnSceneInit::addChapterEntry = [](engine::GameObject* go) {
        go->AddComponent<ChapterMapController>();
        go->AddComponent<ChapterSceneCol>();
    };
    ChapterSceneCol::loader() = [](const std::string& name, std::function<void(engine::Transform*)> done) {
        bool delivered = false;
        if (AssetsLoaderMgr* assets = AssetsLoaderMgr::Ins())
            assets->LoadGameobj(name, [&delivered, &done](engine::Transform* t) {
                delivered = t != nullptr;
                if (t) done(t);
            });
        if (delivered) return;
        // Stand-in until the path layer and the world UI layer ship as content: an empty object
        // of the name, so the chapter starts; their owners' templates replace it.
        engine::Log::Warning("ChapterSceneCol: no template \"" + name + "\"; an empty stand-in object is used");
        done(engine::GameObject::Create(name)->transform());
    };
    RW_OnSceneInit::RegisterChapterScenes();
}

// World sprites (scenes, templates, clips) by name from the world art bundles, read once on the
// first request (after the asset loader is up).
void RegisterWorldSprites() {
    engine::anim::AnimationClip::SetSpriteResolver([](const std::string& name) -> engine::render::SpritePtr {
        static std::map<std::string, engine::render::SpritePtr> sprites;
        static bool read = false;
        if (!read) {
            AssetsLoaderMgr* assets = AssetsLoaderMgr::Ins();
            if (!assets) return engine::render::SpriteLibrary::Instance().Find(name);
            read = true;
            // The world is drawn at 64 px per screen unit times the set's scale.
            const std::pair<const char*, float> sets[] = {{"WorldGround", 0.5f}, {"WorldMap", 0.75f}, {"WorldPlot", 0.75f},
                                                          {"WorldRoom", 0.75f}, {"WorldTower", 0.75f}, {"WorldActor", 1.f},
                                                          {"WorldMonster", 1.f}, {"WorldFx", 1.f}, {"WorldUI", 2.f}};
            for (const auto& [set, scale] : sets)
                assets->LoadAllTexture(set, [scale = scale](std::map<std::string, SpritePtr> all) {
                    for (auto& [n, sp] : all) {
                        engine::render::SpritePtr rs = engine::render::FromAsset(sp);
                        if (!rs) continue;
                        auto world = std::make_shared<engine::render::Sprite>(*rs);
                        world->pixelsPerUnit = 64.f * scale;
                        sprites.emplace(n, std::move(world));
                    }
                });
        }
        auto it = sprites.find(name);
        return it != sprites.end() ? it->second : engine::render::SpriteLibrary::Instance().Find(name);
    });
}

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
    // Sprites, clips and particles of the scenes and the world templates.
    RegisterSceneAnimComponents();
    RegisterBasePickComponents();
    RegisterChapterStart();
    RegisterWorldSprites();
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
