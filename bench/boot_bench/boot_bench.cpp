// Boot and picking costs: a cold boot from the loading scene to the first Chapter_1 frame
// (no renderer), and one ray cast against 1,000 colliders.
#include <benchmark/benchmark.h>

#include <filesystem>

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

void BM_ColdBootToChapter(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "boot_bench_data";
    // The packed content of a release build, else of the debug build.
    auto streaming = std::filesystem::path(SHELTER_SOURCE_DIR) / "build" / "release" / "app" / "streaming";
    if (!std::filesystem::exists(streaming))
        streaming = std::filesystem::path(SHELTER_SOURCE_DIR) / "build" / "debug" / "app" / "streaming";
    engine::platform::SetStreamingAssetsPath(streaming);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        engine::platform::SetPersistentDataPath(data);
        game::GameDataMgr::DestroyInstance();
        state.ResumeTiming();
        engine::Engine engine;
        game::ConfigTables::SetTextSource(&game::AssetsLoaderMgr::LoadExcleText);
        engine::assets::RegisterBuiltinScenes();
        game::RegisterAll();
        engine::SceneManager::LoadScene("loading");
        engine::SceneManager::FlushPendingLoad();
        int frames = 0;
        while (engine::SceneManager::GetActiveScene().name() != "Chapter_1" && frames < 2000) {
            engine.Step(1.0 / 60.0);
            ++frames;
        }
        engine.Step(1.0 / 60.0);
        if (frames >= 2000) state.SkipWithError("never reached Chapter_1");
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_ColdBootToChapter)->Unit(benchmark::kMillisecond)->Iterations(3);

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
BENCHMARK(BM_Raycast1000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
