// What the benchmark programs that run the real game share: the packed content to read, the
// game's start-up on an engine (from the loading scene, with its data in a given folder and, when
// a renderer is given, the UI pass drawing into it headless), and the steps to Chapter_1.
#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/builtin_resources.h"
#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "game/boot/register_all.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/state/game_data_mgr.h"

namespace bench_support {

// The packed content of a release build, else of the debug build.
inline void UsePackedContent() {
    auto streaming = std::filesystem::path(SHELTER_SOURCE_DIR) / "build" / "release" / "app" / "streaming";
    if (!std::filesystem::exists(streaming))
        streaming = std::filesystem::path(SHELTER_SOURCE_DIR) / "build" / "debug" / "app" / "streaming";
    engine::platform::SetStreamingAssetsPath(streaming);
}

// The game's start-up on `engine` with its saves in `data`, drawing into `renderer` when given:
// in each step, or, without `drawInStep`, only when the caller draws (FrameRenderer::Render), so
// that a step is the frame's simulation alone.
inline void StartGame(engine::Engine& engine, engine::render::Renderer* renderer, const std::filesystem::path& data,
                      bool drawInStep = true) {
    engine::platform::SetPersistentDataPath(data);
    game::GameDataMgr::DestroyInstance();
    game::ConfigTables::textSource() = &game::AssetsLoaderMgr::LoadExcleText;
    engine::assets::RegisterBuiltinScenes();
    game::RegisterAll();
    if (renderer) {
        engine::render::Renderer::SetCurrent(renderer);
        engine::ui::UIRuntime::Options ui;
        ui.renderer = drawInStep ? renderer : nullptr;
        ui.present = false;
        engine::ui::UIRuntime::Install(engine, ui);
    }
    engine::SceneManager::LoadScene("loading");
    engine::SceneManager::FlushPendingLoad();
}

// Steps until Chapter_1 is up, then one frame more; the frame count, or -1 when it never comes
// within `maxFrames`.
inline int StepToChapter(engine::Engine& engine, int maxFrames = 2000) {
    int frames = 0;
    while (engine::SceneManager::GetActiveScene().name() != "Chapter_1" && frames < maxFrames) {
        engine.Step(1.0 / 60.0);
        ++frames;
    }
    engine.Step(1.0 / 60.0);
    return frames >= maxFrames ? -1 : frames;
}

// The start-up into Chapter_1 and `settleFrames` frames more (the saved survivors back, the first
// walks asked for); an empty text, or why the chapter never came.
inline std::string BootToChapter(engine::Engine& engine, engine::render::Renderer* renderer,
                                 const std::filesystem::path& data, int settleFrames = 60) {
    StartGame(engine, renderer, data);
    if (StepToChapter(engine, 3000) < 0) return "never reached Chapter_1";
    for (int i = 0; i < settleFrames; ++i) engine.Step(1.0 / 60.0);
    return {};
}

}  // namespace bench_support
