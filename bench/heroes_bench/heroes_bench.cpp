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

// ---- the hero and people screens on the late-game shelter (25 rooms, 8 heroes owned) ----
#include "bench/support/fixture_chapter.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/hero_screens.h"
#include "game/screens/manager_panel.h"
#include "game/state/global_method.h"

namespace {

bench_support::FixtureChapter& LateShelter() {
    static bench_support::FixtureChapter chapter(tools::fixture::FixtureKind::LateGame, "heroes_bench", false);
    return chapter;
}

game::UIMgr* ReadyUi(benchmark::State& state) {
    if (!LateShelter().error().empty()) {
        state.SkipWithError(LateShelter().error().c_str());
        return nullptr;
    }
    game::UIMgr* ui = game::UIMgr::Ins();
    if (!ui) state.SkipWithError("no screen manager");
    return ui;
}

// The codex shown with its 22 cards and hidden again. Target: <= 8 ms.
void BM_CodexShow(benchmark::State& state) {
    game::UIMgr* ui = ReadyUi(state);
    if (!ui) return;
    for (auto _ : state) {
        ui->ShowUIByName("HeroAllPanel");
        ui->HideUI("HeroAllPanel");
    }
}
BENCHMARK(BM_CodexShow)->Unit(benchmark::kMillisecond);

// One refresh of an owned hero's detail. Target: <= 2 ms.
void BM_HeroDetailRefresh(benchmark::State& state) {
    game::UIMgr* ui = ReadyUi(state);
    if (!ui) return;
    const auto& heroes = game::GameDataMgr::Ins().data->heroSaveDic;
    if (heroes.empty()) return state.SkipWithError("no hero owned");
    game::GlobalMethod::SetRecordHeroID(heroes.begin()->first, false);
    ui->ShowUIByName("HeroDataPanel", game::GlobalMethod::m_HeroDataPanelData);
    auto* detail = game::UIMgr::Loaded<game::HeroDataPanel>();
    if (!detail) return state.SkipWithError("no detail");
    for (auto _ : state) detail->RefreshFullPanel();
    ui->HideUI("HeroDataPanel");
}
BENCHMARK(BM_HeroDetailRefresh)->Unit(benchmark::kMicrosecond);

// The people screen's room tab drawn over every listed room (opening it on tab 0), and tab 1's
// half-second refresh. Targets: a tab <= 3 ms, the refresh <= 0.3 ms.
void BM_ManagerPanelRoomsTab(benchmark::State& state) {
    game::UIMgr* ui = ReadyUi(state);
    if (!ui) return;
    ui->ShowUIByName("Manager_Panel", std::make_shared<game::Manager_PanelData>(0));
    game::Manager_Panel* panel = game::Manager_Panel::Ins;
    if (!panel) return state.SkipWithError("no people screen");
    for (auto _ : state) panel->FlashPeople();
    state.counters["rooms"] = static_cast<double>(panel->peopleRooms.size());
    ui->HideUI("Manager_Panel");
}
BENCHMARK(BM_ManagerPanelRoomsTab)->Unit(benchmark::kMicrosecond);

void BM_ManagerPanelNeedsRefresh(benchmark::State& state) {
    game::UIMgr* ui = ReadyUi(state);
    if (!ui) return;
    ui->ShowUIByName("Manager_Panel", std::make_shared<game::Manager_PanelData>(1));
    game::Manager_Panel* panel = game::Manager_Panel::Ins;
    if (!panel) return state.SkipWithError("no people screen");
    for (auto _ : state) panel->FlashPeopleState();
    ui->HideUI("Manager_Panel");
}
BENCHMARK(BM_ManagerPanelNeedsRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
