// Door-to-door paths on the real first chapter: its authored ground graph with the canteen's
// in-room piece on all 31 plots (the content check's loader builds it), between random door
// points of two plots, placed on the graph as the path service places them. The game's aim:
// a median under 20 us and no path over 80 us ("median_us", "worst_us": each of the 512 pairs timed at its
// fastest over the run, so a preempted call on a busy machine does not count, then the slowest
// pair).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/nav/nav_graph.h"
#include "tools/validate_nav/nav_validate.h"

namespace {

using namespace engine::nav;

struct RealChapter {
    navcheck::ChapterNav nav;
    std::vector<std::pair<glm::vec3, glm::vec3>> legs;  // placed ends, door to door
    bool ok = false;

    RealChapter() {
        ok = navcheck::BuildChapterNav(SHELTER_SOURCE_DIR "/content", "Room_canteen", nav);
        for (const auto& p : nav.problems) std::fprintf(stderr, "%s\n", p.c_str());
        if (!ok) return;
        std::mt19937 rng(5);
        std::uniform_int_distribution<std::size_t> pick(0, nav.doors.size() - 1);
        while (legs.size() < 512) {
            NavHit a, b;
            const glm::vec3 from = nav.doors[pick(rng)], to = nav.doors[pick(rng)];
            if (!nav.graph.SamplePosition(from, 1.f, nav.walkMask, nav.walkAgent, a) ||
                !nav.graph.SamplePosition(to, 1.f, nav.walkMask, nav.walkAgent, b))
                continue;
            legs.emplace_back(a.position, b.position);
        }
    }
};

void BM_ChapterDoorToDoor(benchmark::State& state) {
    static RealChapter c;
    if (!c.ok) {
        state.SkipWithError("the chapter's navigation content does not load");
        return;
    }
    NavPath path;
    for (const auto& [a, b] : c.legs) c.nav.graph.CalculatePath(a, b, c.nav.walkAgent, c.nav.walkMask, path);  // warm-up
    std::size_t i = 0;
    long complete = 0;
    std::vector<double> best(c.legs.size(), 1e30);
    const long before = static_cast<long>(bench_support::ThreadAllocations());
    for (auto _ : state) {
        const std::size_t leg = i++ % c.legs.size();
        const auto& [a, b] = c.legs[leg];
        const auto t0 = std::chrono::steady_clock::now();
        c.nav.graph.CalculatePath(a, b, c.nav.walkAgent, c.nav.walkMask, path);
        best[leg] = std::min(best[leg], std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        complete += path.status == NavPathStatus::PathComplete;
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(static_cast<long>(bench_support::ThreadAllocations()) - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["complete"] = benchmark::Counter(static_cast<double>(complete), benchmark::Counter::kAvgIterations);
    state.counters["worst_us"] = *std::max_element(best.begin(), best.end());
    std::nth_element(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(best.size() / 2), best.end());
    state.counters["median_us"] = best[best.size() / 2];
    state.counters["nodes"] = static_cast<double>(c.nav.graph.nodeCount());
}
BENCHMARK(BM_ChapterDoorToDoor);

}  // namespace
