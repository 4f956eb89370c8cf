// Game-state hot paths: the main-thread snapshot of a late-game save, loading it back, and the
// buffed-value reads that run in every room cycle (which must not allocate).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/support/alloc_counter.h"
#include "game/config/config_tables.h"
#include "game/framework/save/serializ_help_binary.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/state_tables.h"
#include "tests/support/state_late_game.h"

namespace {

// Reads the tables once per process, however often the benchmark library calls the functions
// below. The flag is a plain bool, so callers must be on one thread.
void UseFixtureTables() {
    static bool done = false;
    if (done) return;
    done = true;
    game::StateTables::ReadSheetsFrom(game::ConfigTables::DirectorySource(
        std::filesystem::path(SHELTER_SOURCE_DIR) / "tests/fixtures/state/tables"));
}

void BM_SnapshotLateGame(benchmark::State& state) {
    UseFixtureTables();
    // Built once outside the loop, so neither its time nor its allocations reach the results.
    auto g = state_sample::MakeLateGame();
    std::size_t bytes = 0;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        // The count is added to the total when this object is destroyed at the end of the loop
        // body, so the report has to come after the loop.
        auto counted = allocs.Measure();
        auto out = game::SerializHelp_Binary::SerializeObjToBytes(*g);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    allocs.Report(state);
}
BENCHMARK(BM_SnapshotLateGame)->Unit(benchmark::kMillisecond);

void BM_LoadLateGame(benchmark::State& state) {
    UseFixtureTables();
    const auto path = std::filesystem::temp_directory_path() / "state_bench_MainData.data";
    {
        // The inner block closes the stream, and so flushes the file, before the first timed read.
        auto bytes = game::SerializHelp_Binary::SerializeObjToBytes(*state_sample::MakeLateGame());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    for (auto _ : state) {
        game::LoadedGameData loaded = game::ReadGameDataFile(path.string());
        // A null data pointer marks a failed load, and the loader's own reason becomes the
        // benchmark's error text.
        if (!loaded.data) state.SkipWithError(loaded.reason.c_str());
        benchmark::DoNotOptimize(loaded.data.get());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

void BM_GetBuffed(benchmark::State& state) {
    using B = game::BuffEffectType;
    // The buffs are state shared by the whole process, and the library may call this function
    // several times while it settles the iteration count. Without the reset, each call would start
    // with the buffs of the one before.
    game::GlobalBuffMgr::ResetForTests();
    // Eleven kinds times five targets make 55 buffs, added before any measured stretch, so the
    // vectors built here are not counted.
    for (int kind : {1, 2, 3, 8, 16, 17, 20, 21, 101, 103, 105})
        for (int target : {-1, 1, 2, 4, 7}) game::GlobalBuffMgr::AddBuffAuto(static_cast<B>(kind), 5.0f, std::vector<int>{target});
    // Summing into one value that is handed to the library keeps the compiler from dropping the
    // reads.
    float v = 10.0f;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        v += game::GlobalBuffMgr::GetBuffed(B::SurvivorMoveSpeed_3, 1.0f);
        v += game::GlobalBuffMgr::GetBuffed(B::BuildingProduceSpeed_1, game::RoomBuffTarget{4}, 10.0f);
        v += game::GlobalBuffMgr::GetBuffed(B::RoomOutput_101, game::RoomBuffTarget{4}, 10.0f);
        v += game::GlobalBuffMgr::GetBuffed(B::TowerAttack_16, game::TowerBuffTarget{7}, 10.0f);
        v += game::GlobalBuffMgr::GetBuffed(B::TowerAttackSpeed_17, game::DoorBuffTarget{}, 1.0f);
        benchmark::DoNotOptimize(v);
    }
    // The figure is per iteration of five reads: one allocation in a single read would show as 1,
    // not 0.2.
    allocs.Report(state);
}
BENCHMARK(BM_GetBuffed);

}  // namespace
