// World draw cost of the late-game chapter at night on the 720 x 1280 software surface, default
// zoom: the real Chapter_1 from the committed late-game save (25 rooms, 120 survivors, 4 towers,
// the wall at level 7, lamps and ground) in its dawn battle with 200 monsters, set up by
// bench/support/late_chapter.h as bench/late_game_bench does. Each iteration draws one frame (the
// frame's simulation runs untimed before it). Budgets: draw <= 4 ms, <= 3,000 world sprites,
// decoded world pixels <= 80 MB (the whole game under 150 MB resident), 0 allocations a frame.
#include <benchmark/benchmark.h>

#include "bench/support/late_chapter.h"

namespace {

void BM_LateGameChapterAtNight(benchmark::State& state) {
    bench_support::LateChapter c(0.5f);
    if (!c.error().empty()) {
        state.SkipWithError(c.error().c_str());
        return;
    }
    if (const std::string error = bench_support::StartNightBattle(c, 200); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_support::MeasureDraw(state, c, true, "world_draw_night");
}
BENCHMARK(BM_LateGameChapterAtNight)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
