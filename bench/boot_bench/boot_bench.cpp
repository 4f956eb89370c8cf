// Boot and picking costs: a cold boot from the loading scene to the first Chapter_1 frame (without
// a renderer, and with the headless one a player without a GPU draws through), the loading page and
// Chapter_1 frames drawn headless at 720 x 1280 with their allocations, and one ray cast against
// 1,000 colliders.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/chapter_boot.h"
#include "bench/support/memory_counters.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

#include "engine/assets/builtin_resources.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/platform/paths.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/scene/scene_components.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/boot/register_all.h"
#include "game/state/game_data_mgr.h"
#include "game/state/rw_on_scene_init.h"

namespace {

using bench_support::StepToChapter;
using bench_support::UsePackedContent;

// A fresh data folder and the game's start-up on `engine`, drawing into `renderer` when given.
void StartGame(engine::Engine& engine, engine::render::Renderer* renderer) {
    const auto data = std::filesystem::temp_directory_path() / "boot_bench_data";
    std::filesystem::remove_all(data);
    bench_support::StartGame(engine, renderer, data);
}

void ColdBoot(benchmark::State& state, bool draw) {
    UsePackedContent();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::render::Renderer> renderer;
        if (draw) renderer = engine::render::Renderer::CreateHeadless(720, 1280);
        state.ResumeTiming();
        engine::Engine engine;
        StartGame(engine, renderer.get());
        const int frames = StepToChapter(engine);
        if (frames < 0) state.SkipWithError("never reached Chapter_1");
        state.counters["frames"] = frames;
        engine::ui::UIRuntime::Uninstall(engine);
        engine::render::Renderer::SetCurrent(nullptr);
    }
}

// Target: <= 1,500 ms from the loading scene to the first Chapter_1 frame, no drawing.
void BM_ColdBootToChapter(benchmark::State& state) { ColdBoot(state, false); }
BENCHMARK(BM_ColdBootToChapter)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same boot drawing every frame headless, as a player without a GPU sees it (most of a real
// boot is drawing the loading page). Target: <= 2,000 ms.
void BM_ColdBootToChapterHeadless(benchmark::State& state) { ColdBoot(state, true); }
BENCHMARK(BM_ColdBootToChapterHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// One loading-page frame drawn headless (the page as the boot shows it, not advanced).
// Target: <= 2 ms per frame, 0 allocations.
void BM_LoadingPageFrameHeadless(benchmark::State& state) {
    UsePackedContent();
    auto renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    StartGame(engine, renderer.get());
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);  // the page is up and its images are loaded
    if (engine::SceneManager::GetActiveScene().name() == "Chapter_1") state.SkipWithError("the loading page is gone");
    engine::ui::FrameRenderer::Render(*renderer);
    long allocations = 0;
    for (auto _ : state) {
        const long before = static_cast<long>(bench_support::ThreadAllocations());
        engine::ui::FrameRenderer::Render(*renderer);
        allocations += static_cast<long>(bench_support::ThreadAllocations()) - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    engine::ui::UIRuntime::Uninstall(engine);
    engine::render::Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_LoadingPageFrameHeadless)->Unit(benchmark::kMillisecond);

// One whole Chapter_1 frame (logic, UI pass and headless drawing) once the chapter is up.
// Target: <= 2 ms per frame; the drawing alone allocates nothing. Its memory once measured (a new
// game's Chapter_1): resident_MB target <= 45 (the process's, with this program's own few MB).
void BM_Chapter1FrameHeadless(benchmark::State& state) {
    UsePackedContent();
    auto renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    StartGame(engine, renderer.get());
    if (StepToChapter(engine) < 0) state.SkipWithError("never reached Chapter_1");
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    long drawAllocations = 0;
    const std::uint64_t madeBefore = renderer->ScaledDraws().Made();
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        state.PauseTiming();
        const long before = static_cast<long>(bench_support::ThreadAllocations());
        engine::ui::FrameRenderer::Render(*renderer);  // the draw on its own, for its allocations
        drawAllocations += static_cast<long>(bench_support::ThreadAllocations()) - before;
        state.ResumeTiming();
    }
    state.counters["draw_allocs_per_frame"] =
        static_cast<double>(drawAllocations) / static_cast<double>(state.iterations());
    // Kept scaled draws: made per frame (0 once the camera holds still) and their storage in use.
    state.counters["scaled_made_per_frame"] = static_cast<double>(renderer->ScaledDraws().Made() - madeBefore) /
                                              static_cast<double>(state.iterations());
    state.counters["scaled_kept_mb"] = static_cast<double>(renderer->ScaledDraws().Bytes()) / (1 << 20);
    bench_support::ReportMemory(state);
    engine::ui::UIRuntime::Uninstall(engine);
    engine::render::Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_Chapter1FrameHeadless)->Unit(benchmark::kMillisecond);

void BM_Raycast1000Colliders(benchmark::State& state) {
    engine::Engine engine;
    engine::Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("c");
        go->SetLayer(i % 2 ? 7 : 0);
        go->transform()->SetPosition({engine::Random::Range(-50.f, 50.f), engine::Random::Range(0.f, 5.f),
                                      engine::Random::Range(-50.f, 50.f)});
        go->transform()->SetEulerAngles({0, engine::Random::Range(0.f, 90.f), 0});
        go->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    }
    engine::Ray ray({-40, 40, 40}, glm::normalize(glm::vec3(0.5f, -0.707f, -0.5f)));
    engine::RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit, 1500.f, 129u));
}
// Target: <= 50 us per cast.
BENCHMARK(BM_Raycast1000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
