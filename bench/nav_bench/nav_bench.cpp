// Navigation on a chapter-sized graph: a jittered street grid of 60 x 50 units with a node
// every unit (Arg 1: 3,000 nodes, the stress case) or every third unit (Arg 3: 340 nodes,
// about what the authored chapter holds), and 31 room pieces joined at their doors.
// Targets: a door-to-door path well under 50 us (20 us median is the game's aim), sampling
// under 2 us, adding or removing a room piece under 100 us, and 0 allocations per query once
// warmed up (the "allocs" counter).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/support/alloc_counter.h"
#include "engine/nav/nav_graph.h"


namespace {

using namespace engine::nav;

constexpr int kW = 60, kH = 50;  // 3,000 street nodes, one unit apart
constexpr int kRooms = 31;

struct Chapter {
    NavGraph graph;
    std::vector<glm::vec3> doors;  // where each room's entry point stands
    NavGraphData room;
    std::vector<NavPieceId> pieces;
    std::vector<glm::mat4> roomWorld;
    glm::vec3 far{0.f};  // the street corner opposite (0, 0, 0)

    explicit Chapter(int step) {
        const int w = kW / step, h = kH / step;
        NavSettings::SetAreas({"Walkable", "Not Walkable", "Jump", "inRoom", "Assart"});
        NavSettings::SetAgents({{0, "Walkable"}, {0, "Unused"}, {0, "InRoom"}});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
        NavGraphData streets;
        auto id = [w](int x, int z) { return z * w + x; };
        const float s = static_cast<float>(step);
        for (int z = 0; z < h; ++z)
            for (int x = 0; x < w; ++x)
                streets.nodes.push_back({std::to_string(id(x, z)), {x * s + jitter(rng), 0.f, z * s + jitter(rng)}, false});
        for (int z = 0; z < h; ++z)
            for (int x = 0; x < w; ++x) {
                if (x + 1 < w) streets.edges.push_back({id(x, z), id(x + 1, z), 0, 0});
                if (z + 1 < h && (step > 1 || x % 3 == 0 || z % 4 == 0)) streets.edges.push_back({id(x, z), id(x, z + 1), 0, 0});
            }
        graph.AddPiece(streets);
        far = streets.nodes.back().position;
        // A room: a door portal, two walkable entry points, an in-room loop of ten points.
        room.nodes.push_back({"door", {0, 0, 0}, true});
        room.nodes.push_back({"entry0", {0, 0, -0.8f}, false});
        room.nodes.push_back({"entry1", {0.4f, 0, -0.8f}, false});
        room.edges.push_back({0, 1, 0, 0});
        room.edges.push_back({0, 2, 0, 0});
        for (int i = 0; i < 10; ++i) {
            room.nodes.push_back({"p" + std::to_string(i), {(i % 5) * 0.6f, 0, -1.6f - (i / 5) * 0.8f}, false});
            room.edges.push_back({1, 3 + i, 3, 2});
            if (i > 0) room.edges.push_back({2 + i, 3 + i, 3, 2});
        }
        std::uniform_int_distribution<int> px(1, w - 2), pz(1, h - 2);
        for (int r = 0; r < kRooms; ++r) {
            const glm::vec3 at = streets.nodes[id(px(rng), pz(rng))].position + glm::vec3(0.1f, 0, 0);
            roomWorld.push_back(glm::translate(glm::mat4(1.f), at));
            pieces.push_back(graph.AddPiece(room, roomWorld.back()));
            doors.push_back(at + glm::vec3(0, 0, -0.8f));
        }
    }
};

Chapter& C(const benchmark::State& state) {
    static Chapter dense(1), coarse(3);
    return state.range(0) == 1 ? dense : coarse;
}

void BM_PathDoorToDoor(benchmark::State& state) {
    Chapter& c = C(state);
    NavPath path;
    std::mt19937 rng(11);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < 256; ++i) pairs.emplace_back(rng() % kRooms, rng() % kRooms);
    for (auto [a, b] : pairs) c.graph.CalculatePath(c.doors[a], c.doors[b], 0, 1, path);  // warm-up
    std::size_t i = 0;
    long complete = 0;
    const long before = static_cast<long>(bench_support::ThreadAllocations());
    for (auto _ : state) {
        const auto [a, b] = pairs[i++ & 255];
        c.graph.CalculatePath(c.doors[a], c.doors[b], 0, 1, path);
        complete += path.status == NavPathStatus::PathComplete;
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(static_cast<long>(bench_support::ThreadAllocations()) - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["complete"] = benchmark::Counter(static_cast<double>(complete), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathDoorToDoor)->Arg(1)->Arg(3);

void BM_PathAcrossTheMap(benchmark::State& state) {
    Chapter& c = C(state);
    NavPath path;
    const glm::vec3 a(0, 0, 0), b = c.far;
    c.graph.CalculatePath(a, b, 0, -1, path);
    const long before = static_cast<long>(bench_support::ThreadAllocations());
    for (auto _ : state) {
        c.graph.CalculatePath(a, b, 0, -1, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(static_cast<long>(bench_support::ThreadAllocations()) - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathAcrossTheMap)->Arg(1)->Arg(3);

void BM_SamplePosition(benchmark::State& state) {
    Chapter& c = C(state);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-5.f, kW + 5.f), z(-5.f, kH + 5.f);
    // Many more points than placements are remembered, so each sample is a search.
    std::vector<glm::vec3> points;
    for (int i = 0; i < 16384; ++i) points.emplace_back(x(rng), 0.5f, z(rng));
    NavHit hit;
    c.graph.SamplePosition(points[0], 10.f, 1, 0, hit);
    std::size_t i = 0;
    const long before = static_cast<long>(bench_support::ThreadAllocations());
    for (auto _ : state) {
        c.graph.SamplePosition(points[i++ & 16383], 10.f, 1, 0, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(static_cast<long>(bench_support::ThreadAllocations()) - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SamplePosition)->Arg(1)->Arg(3);

// A room built or demolished, and the first query after it (which rebuilds the lookups).
void BM_RoomPieceAddRemove(benchmark::State& state) {
    Chapter& c = C(state);
    NavPath path;
    for (auto _ : state) {
        c.graph.RemovePiece(c.pieces[0]);
        c.pieces[0] = c.graph.AddPiece(c.room, c.roomWorld[0]);
        c.graph.CalculatePath(c.doors[0], c.doors[1], 0, 1, path);
    }
}
BENCHMARK(BM_RoomPieceAddRemove)->Arg(1)->Arg(3);

}  // namespace
