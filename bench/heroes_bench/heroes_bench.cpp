// The heroes on the authored tables: the manager bonus every buffed room output asks for
// (cached), the buffed output of a room with the manager owned, and a ten draw (rolls, pool,
// grants), with allocations counted inside the measured calls.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/base_game.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/state_hooks.h"
#include "game/survivors/hero_deploy_mgr.h"
#include "game/survivors/hero_rules.h"

namespace {

using namespace game;

struct Heroes {
    engine::Engine engine;
    std::map<std::string, engine::GameObject*> templates;
    Heroes() {
        bench_support::StartBaseGame(templates);
        auto& data = *GameDataMgr::Ins().data;
        data.heroSaveDic[HeroDeployMgr::ManagerHeroId] = HeroSave(HeroDeployMgr::ManagerHeroId);
        data.heroSaveDic[HeroDeployMgr::ManagerHeroId].heroLevel = 25;
        StateHooks::Get().heroDeploy = &HeroDeployMgr::StateHooksImpl();
        HeroDeployMgr::InvalidateManagerBonus();
        if (auto* s = GameDataMgr::Ins().GetCurSceneData(-1)) s->unlockRoomId = {RoomType::farm, RoomType::canteen};
    }
    ~Heroes() { StateHooks::Get().heroDeploy = nullptr; }
};

// Target: <= 50 ns, 0 allocations (cached until ownership or a level changes).
void BM_GetManagerProductionBonus(benchmark::State& state) {
    Heroes h;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        benchmark::DoNotOptimize(HeroDeployMgr::GetManagerProductionBonus());
    }
    allocs.Report(state);
}
BENCHMARK(BM_GetManagerProductionBonus);

// A farm's buffed output with the manager's bonus in it.
void BM_BuffedRoomOutputWithManager(benchmark::State& state) {
    Heroes h;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        benchmark::DoNotOptimize(GlobalBuffMgr::GetBuffed(BuffEffectType::RoomOutput_101, RoomBuffTarget{10}, 12.f));
    }
    allocs.Report(state);
}
BENCHMARK(BM_BuffedRoomOutputWithManager);

// Target: <= 0.5 ms for a ten draw.
void BM_TenDraw(benchmark::State& state) {
    Heroes h;
    engine::Random::InitState(5);
    std::vector<hero_rules::DrawStep> queue;
    queue.reserve(32);
    for (auto _ : state) hero_rules::BuildDrawQueue(hero_rules::ChestKind::Gold, 10, queue);
    benchmark::DoNotOptimize(queue.data());
}
BENCHMARK(BM_TenDraw);

}  // namespace
