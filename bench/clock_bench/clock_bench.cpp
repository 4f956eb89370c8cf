// One fixed step of the rule hub's clock driver and the day-segment driver when no phase or
// segment changes (the steady cost paid 50 times a second), with allocations counted.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "game/config/config_tables.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_tables.h"

namespace {

void BM_ClockFixedStep(benchmark::State& state) {
    engine::Engine engine;
    game::StateTables::ReadSheetsFrom(
        game::ConfigTables::DirectorySource(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"));
    auto& mgr = *game::GameDataMgr::Ins();
    mgr.data = std::make_unique<game::GameData>();
    mgr.data->Init();
    mgr.SetGuideStep(game::GuideStep::guideOver);
    auto& hooks = game::ClockHooks::Get();
    hooks.anyInputDown = [] { return false; };
    game::GlobalMethod& hub = *game::GlobalMethod::Ins();
    hub.InitClock();
    hub.StartCaculateDayOrNight = true;
    game::SceneData* scene = mgr.GetCurSceneData(-1);
    const float nineOClock = 9.f * 3600.f / hub.dayOrNight_Rate;
    scene->dayOrNightTime = nineOClock;
    game::DayTimeMgr* day = game::DayTimeMgr::Ins();
    day->OnInit();
    hub.FixedUpdateStep(0.02f);  // enter the phase and the segment once
    hub.ThreeSecondUpdate();     // the wall clock's first read starts it
    day->FixedStep();

    bench_support::AllocationCounter allocs;  // inside the measured steps only
    for (auto _ : state) {
        auto counted = allocs.Measure();
        scene->dayOrNightTime = nineOClock;  // stay in the same minute: no phase change
        hub.FixedUpdateStep(0.02f);
        day->FixedStep();
        benchmark::DoNotOptimize(hub.dayOrNight_Mins);
    }
    allocs.Report(state);
    hooks = game::ClockHooks{};
    game::GlobalMethodClock::DestroyInstance();
    game::GameDataMgr::DestroyInstance();
}
BENCHMARK(BM_ClockFixedStep);

}  // namespace
