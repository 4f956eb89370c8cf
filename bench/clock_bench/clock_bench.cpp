// One fixed step of the rule hub's clock driver and the day-segment driver when no phase or
// segment changes (the steady cost paid 50 times a second), with allocations counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/engine.h"
#include "game/config/config_tables.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_tables.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_ClockFixedStep(benchmark::State& state) {
    engine::Engine engine;
    game::StateTables::SetSheetSource(
        game::ConfigTables::DirectorySource(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"));
    auto& mgr = game::GameDataMgr::Ins();
    mgr.data = std::make_unique<game::GameData>();
    mgr.data->Init();
    mgr.SetGuideStep(game::GuideStep::guideOver);
    auto& hooks = game::ClockHooks::Get();
    hooks.anyInputDown = [] { return false; };
    game::GlobalMethod& hub = game::GlobalMethod::Ins();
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

    long allocations = 0;  // inside the measured steps only, not the benchmark's own bookkeeping
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        scene->dayOrNightTime = nineOClock;  // stay in the same minute: no phase change
        hub.FixedUpdateStep(0.02f);
        day->FixedStep();
        benchmark::DoNotOptimize(hub.dayOrNight_Mins);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    hooks = game::ClockHooks{};
    game::GlobalMethodClock::DestroyInstance();
    game::GameDataMgr::DestroyInstance();
}
BENCHMARK(BM_ClockFixedStep);

}  // namespace
