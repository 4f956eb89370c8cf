// A late-game frame in the real Chapter_1, from the committed late-game save (7 lands, 25 rooms,
// 120 survivors, 4 towers, the wall at level 7, 8 heroes; bench/support/late_chapter.h), measured
// apart for the simulation (everything the frame does before drawing) and the headless software
// draw at 720 x 1280:
//   - noon: the shelter at its midday meal (12:00 on, after 5 s of settling), no battle;
//   - noon after a day: the same noon one game day later, the shelter's steady state;
//   - night: the dawn battle with 200 monsters released on the chapter's routes and kept alive
//     (the developer load-test switch), the door kept standing, after 30 s of battle.
// Targets: simulation <= 0.5 ms a frame at noon and <= 1 ms at night (a game day is 64,800
// frames, so a late-game day runs headless in under 40 s), draw <= 4 ms, 0 allocations a frame in
// steady state. The counters show what the measured scene held (survivors, rooms, monsters alive,
// world sprites, world pixels and resident memory), so a quiet scene cannot pass for a cheap one.
// One chapter a process: run each benchmark alone, e.g. --benchmark_filter=BM_NightSimulation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/support/alloc_counter.h"
#include "bench/support/late_chapter.h"
#include "game/config/game_const.h"

namespace {

using bench_support::LateChapter;

constexpr float kNoon = 12.f;
constexpr float kDawn = 0.5f;  // the night's battle is fought in the dawn hours
constexpr int kMonsters = 200;

bool StartNight(benchmark::State& state, LateChapter& c) {
    const std::string error = bench_support::StartNightBattle(c, kMonsters);
    if (error.empty()) return true;
    state.SkipWithError(error.c_str());
    return false;
}

bool Ready(benchmark::State& state, LateChapter& c) {
    if (c.error().empty()) return true;
    state.SkipWithError(c.error().c_str());
    return false;
}

// The simulation of `frames` consecutive frames, each timed and counted for allocations.
void MeasureSimulation(benchmark::State& state, LateChapter& c, bool night) {
    bench_support::AllocationCounter allocs;
    double monsterFrames = 0;
    const int shotsBefore = bench_support::DoorShots();
    int doorLost = 0;
    std::int64_t n = 0;
    bench_support::FrameAllocations perFrame(state.max_iterations);
    for (auto _ : state) {
        const std::uint64_t before = allocs.total();
        {
            auto counted = allocs.Measure();
            c.Step();
        }
        perFrame.Add(allocs.total() - before);
        monsterFrames += bench_support::MonstersAlive();
        if (night && ++n % 30 == 0) doorLost += bench_support::KeepDoorStanding();
    }
    allocs.Report(state);
    bench_support::ReportScene(state);
    const double frames = static_cast<double>(state.iterations());
    perFrame.Report(state);
    state.counters["monsters"] = monsterFrames / frames;
    if (night) {
        state.counters["shots_per_s"] = (bench_support::DoorShots() - shotsBefore) / frames * 60.0;
        state.counters["door_hp_lost_per_s"] = (doorLost + bench_support::KeepDoorStanding()) / frames * 60.0;
        if (!bench_support::Fighting()) state.SkipWithError("the battle ended while measured");
    }
}

void BM_NoonSimulation(benchmark::State& state) {
    LateChapter c(kNoon);
    if (!Ready(state, c)) return;
    c.Steps(300);
    MeasureSimulation(state, c, false);
}
// 1,800 frames: 12:06 to 12:46 of the game's day.
BENCHMARK(BM_NoonSimulation)->Unit(benchmark::kMicrosecond)->Iterations(1800);

// The same noon a whole game day later: the chapter first lives a day (midday to midday, a night
// and its battle among it, the frames leaving out what only makes pixels, as a --days run does),
// so what the first minutes after a load make once (templates, tables, the pools' first highs)
// is behind it and the frames measured are the shelter's steady state. What still allocates
// here is the day's own rhythm, e.g. the pools' two-minute clearing and the busy hour after it.
void BM_NoonSimulationAfterADay(benchmark::State& state) {
    LateChapter c(kNoon);
    if (!Ready(state, c)) return;
    const int wholeDayMins = std::max<int>(1, game::GameConst::Ins()->WholeDayMins);
    const int dayFrames = static_cast<int>(wholeDayMins * 60.0 / bench_support::kFrame + 0.5);
    c.engine().SetDrawsFrames(false);
    // The day's second half (evening, night, battle, morning) counted too, untimed: what the
    // shelter's rhythm re-makes there (pooled objects after the clearing) shows as allocations.
    c.Steps(dayFrames / 2);
    const std::uint64_t before = bench_support::ThreadAllocations();
    c.Steps(dayFrames - dayFrames / 2);
    const std::uint64_t dayAllocations = bench_support::ThreadAllocations() - before;
    c.engine().SetDrawsFrames(true);
    c.Steps(300);
    MeasureSimulation(state, c, false);
    state.counters["day_frames"] = dayFrames;
    state.counters["day_second_half_allocations_per_frame"] =
        static_cast<double>(dayAllocations) / static_cast<double>(dayFrames - dayFrames / 2);
}
// 1,800 frames: 12:06 to 12:46 of the next day.
BENCHMARK(BM_NoonSimulationAfterADay)->Unit(benchmark::kMicrosecond)->Iterations(1800);

void BM_NoonDraw(benchmark::State& state) {
    LateChapter c(kNoon);
    if (!Ready(state, c)) return;
    c.Steps(300);
    bench_support::MeasureDraw(state, c, false, "late_game_noon");
}
BENCHMARK(BM_NoonDraw)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_NightSimulation(benchmark::State& state) {
    LateChapter c(kDawn);
    if (!Ready(state, c) || !StartNight(state, c)) return;
    MeasureSimulation(state, c, true);
}
BENCHMARK(BM_NightSimulation)->Unit(benchmark::kMicrosecond)->Iterations(1800);

// The same battle two minutes later: what its first minutes make once (the monsters' bars and hit
// numbers, the skills' first effects, the templates' first loads) is behind it, so the frames
// measured are the battle's steady state.
void BM_NightSimulationLater(benchmark::State& state) {
    LateChapter c(kDawn);
    if (!Ready(state, c) || !StartNight(state, c)) return;
    for (int i = 0; i < 7200; ++i) {
        c.Step();
        if (i % 30 == 0) bench_support::KeepDoorStanding();
    }
    if (!bench_support::Fighting()) {
        state.SkipWithError("the battle ended before it was measured");
        return;
    }
    MeasureSimulation(state, c, true);
}
// 1,800 frames, after 30 s and two minutes more of the battle.
BENCHMARK(BM_NightSimulationLater)->Unit(benchmark::kMicrosecond)->Iterations(1800);

void BM_NightDraw(benchmark::State& state) {
    LateChapter c(kDawn);
    if (!Ready(state, c) || !StartNight(state, c)) return;
    bench_support::MeasureDraw(state, c, true, "late_game_night");
}
BENCHMARK(BM_NightDraw)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
