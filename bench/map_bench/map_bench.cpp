// The chapter map's costs in the real Chapter_1:
//   BM_LateStartToGameBegin  the late-game save's chapter start: the frames from the one that loads
//                            Chapter_1 to the one that sets GameBegin (run it alone: one chapter a
//                            process, --benchmark_filter=BM_LateStartToGameBegin)
//   BM_MarkerRefresh         one frame's refresh of every shown clearing marker (a new game's)
//   BM_BrightnessStep        one scene brightness step over the map, its rooms and every plot
// The new-game benchmarks share one chapter; run them apart from the late start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/chapter_boot.h"
#include "engine/core/core.h"
#include "engine/core/game_object.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/room_state_assart.h"
#include "game/state/day_time_mgr.h"
#include "tools/make_fixture_save/fixture_save.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
int chaptersInProcess = 0;

// This thread's CPU time: the late start is read as CPU as well as wall time, since the shared
// machine's load stretches the wall clock.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// A new game in the real chapter, settled for a second.
struct NewGameChapter {
    engine::Engine engine;
    std::string error;
    NewGameChapter() {
        ++chaptersInProcess;
        bench_support::UsePackedContent();
        error = bench_support::BootToChapter(engine, nullptr, FreshDir("map_bench_new_game"), 60);
    }
};

NewGameChapter& NewGame() {
    static NewGameChapter c;
    return c;
}

void BM_LateStartToGameBegin(benchmark::State& state) {
    if (chaptersInProcess > 0) {
        state.SkipWithError("one chapter a process: run this benchmark alone");
        return;
    }
    ++chaptersInProcess;
    bench_support::UsePackedContent();
    const auto source = std::filesystem::path(SHELTER_SOURCE_DIR);
    tools::fixture::UseTables(source / "content" / "tables");
    game::LoadedGameData save = game::ReadGameDataFile((source / "tests/fixtures/replay/late_game.data").string());
    if (!save.data) {
        state.SkipWithError(("late-game save: " + save.reason).c_str());
        return;
    }
    tools::fixture::SetTimeOfDay(*save.data, 12.f);
    const auto data = FreshDir("map_bench_late");
    std::string error;
    if (!tools::fixture::WriteGame(*save.data, data / "MainData.data", &error)) {
        state.SkipWithError(("late-game save: " + error).c_str());
        return;
    }
    engine::Engine engine;
    bench_support::StartGame(engine, nullptr, data);
    int frames = 0;
    double loadFrame = 0, lastFrame = 0, cpu = 0, loadCpu = 0, lastCpu = 0;
    for (auto _ : state) {
        double seconds = 0;
        bool inChapter = false;
        game::ChapterSceneCol::GameBegin = false;
        for (int i = 0; i < 6000 && !game::ChapterSceneCol::GameBegin; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadCpuSeconds();
            engine.Step(kFrame);
            const double c1 = ThreadCpuSeconds();
            const auto t1 = std::chrono::steady_clock::now();
            if (!inChapter && engine::SceneManager::GetActiveScene().name() == "Chapter_1") inChapter = true;
            if (inChapter) {
                const double dt = std::chrono::duration<double>(t1 - t0).count();
                seconds += dt;
                cpu += c1 - c0;
                if (frames++ == 0) {
                    loadFrame = dt;
                    loadCpu = c1 - c0;
                }
                lastFrame = dt;
                lastCpu = c1 - c0;
            }
        }
        if (!game::ChapterSceneCol::GameBegin) {
            state.SkipWithError("the late chapter never began");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = frames;
    // The frame that builds the scene, and the one that runs the start-up steps to GameBegin.
    state.counters["scene_load_ms"] = loadFrame * 1000.0;
    state.counters["start_steps_ms"] = lastFrame * 1000.0;
    // The same in this thread's CPU time (the target of 150 ms is the whole start's).
    state.counters["cpu_ms"] = cpu * 1000.0;
    state.counters["scene_load_cpu_ms"] = loadCpu * 1000.0;
    state.counters["start_steps_cpu_ms"] = lastCpu * 1000.0;
    game::BuildingMgr* base = game::BuildingMgr::InsIfExists();
    state.counters["rooms"] = base ? static_cast<double>(base->allRoom.size()) : 0;
}
BENCHMARK(BM_LateStartToGameBegin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MarkerRefresh(benchmark::State& state) {
    NewGameChapter& c = NewGame();
    if (!c.error.empty()) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    std::vector<game::AssartDownTimeUI*> markers;
    for (game::AssartDownTimeUI* m : engine::FindObjectsOfType<game::AssartDownTimeUI>())
        if (m->assart) markers.push_back(m);
    if (markers.empty()) {
        state.SkipWithError("the new game shows no clearing marker");
        return;
    }
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        for (game::AssartDownTimeUI* m : markers) m->RefreshUI();
    }
    allocs.Report(state);
    state.counters["markers"] = static_cast<double>(markers.size());
}
BENCHMARK(BM_MarkerRefresh)->Unit(benchmark::kMicrosecond);

void BM_BrightnessStep(benchmark::State& state) {
    NewGameChapter& c = NewGame();
    if (!c.error.empty()) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    game::DayTimeMgr* clock = game::DayTimeMgr::Ins();
    game::BuildingMgr* base = game::BuildingMgr::InsIfExists();
    bench_support::AllocationCounter allocs;
    float b = 1.f;
    for (auto _ : state) {
        b = b > 0.75f ? 0.5f : 1.f;
        auto counted = allocs.Measure();
        clock->SetBrightness(b);
    }
    allocs.Report(state);
    state.counters["plots"] = base ? static_cast<double>(base->buildingItemList.size()) : 0;
    state.counters["rooms"] = base ? static_cast<double>(base->allRoom.size()) : 0;
}
BENCHMARK(BM_BrightnessStep)->Unit(benchmark::kMicrosecond);

}  // namespace
