// The hero and people screens on the real Chapter_1 from the late-game fixture (25 rooms, 8 heroes
// owned): the codex shown, a detail refresh, the people screen's room tab and its needs refresh.
// Its own program: the hero rules' benchmarks start a bare base game in the same process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/fixture_chapter.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/hero_screens.h"
#include "game/screens/manager_panel.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"

namespace {

bench_support::FixtureChapter& LateShelter() {
    static bench_support::FixtureChapter chapter(tools::fixture::FixtureKind::LateGame, "hero_screens_bench", false);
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

// The codex shown with its 22 cards and hidden again, after its first opening. Target: <= 8 ms.
void BM_CodexShow(benchmark::State& state) {
    game::UIMgr* ui = ReadyUi(state);
    if (!ui) return;
    // The first opening (the cards made, the portrait sheet read) is timed once as "first_ms".
    static double firstMs = -1;
    if (firstMs < 0) {
        const auto t0 = std::chrono::steady_clock::now();
        ui->ShowUIByName("HeroAllPanel");
        firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ui->HideUI("HeroAllPanel");
    }
    for (auto _ : state) {
        ui->ShowUIByName("HeroAllPanel");
        ui->HideUI("HeroAllPanel");
    }
    state.counters["first_ms"] = firstMs;
}
BENCHMARK(BM_CodexShow)->Unit(benchmark::kMillisecond);

// One refresh of an owned hero's detail. Target: <= 2 ms.
void BM_HeroDetailRefresh(benchmark::State& state) {
    game::UIMgr* ui = ReadyUi(state);
    if (!ui) return;
    const auto& heroes = game::GameDataMgr::Ins()->data->heroSaveDic;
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
