// The path services on the real Chapter_1 content (its walkable graph and a farm on each of the
// 31 plots): a frame of the queue's 8 requests (door to door with two ends, and in-room ones that
// fall back to the ground), a morning burst of 120 survivors with 2 legs each drained 8 a frame
// (counters: frames, the slowest frame in us), and one frame of 120 movers' steps with its
// allocations. Targets: a frame of 8 <= 0.25 ms; the burst in <= 30 frames, none over 0.3 ms;
// 120 steps <= 25 us with 0 allocations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "bench/support/alloc_counter.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/nav/nav_reader.h"
#include "game/survivors/nav_path_calc_vk.h"
#include "game/survivors/path_calc_mgr_vk.h"
#include "tests/support/path_fakes.h"

namespace {

namespace fs = std::filesystem;
using namespace game;
using pathtest::Walker;

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

glm::vec3 Pos(const nlohmann::json& o) {
    const auto& p = o["transform"]["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

struct World {
    engine::Engine engine;
    std::vector<glm::vec3> entries;  // entry points 0 and 1 of every plot's door 1, in pairs
    std::vector<glm::vec3> workers;  // an in-room point of every plot
    std::vector<Walker*> walkers;

    World() {
        engine::Log::SetEnabled(false);
        const fs::path content = fs::path(SHELTER_SOURCE_DIR) / "content";
        pathtest::UseGameNavSettings();
        engine::nav::NavGraphData ground, farm;
        engine::nav::ReadNavGraphFile(content / "scenes" / "Chapter_1.nav.json", ground);
        auto mesh = ReadJson(content / "paths" / "templates" / "Room_farm_NavMesh.json");
        engine::nav::ReadNavGraph(mesh["components"][0], "farm", farm);
        auto& g = engine::nav::NavGraph::Main();
        g.AddPiece(ground);
        auto aipath = ReadJson(content / "paths" / "templates" / "AIPath.json");
        const glm::vec3 lift{0.f, 0.2f, 0.f};
        auto local = [&farm](const char* id) { return farm.nodes[static_cast<std::size_t>(farm.FindNode(id))].position; };
        for (const auto& land : aipath["children"][0]["children"])
            for (const auto& plot : land["children"]) {
                const glm::vec3 at = Pos(plot);
                g.AddPiece(farm, glm::translate(glm::mat4(1.f), at));
                entries.push_back(at + lift + local("EnterRoomPath1_0"));
                entries.push_back(at + lift + local("EnterRoomPath1_1"));
                workers.push_back(at + lift + local("workerPos_0"));
            }
        for (int i = 0; i < 240; ++i)
            walkers.push_back(Walker::Make("w" + std::to_string(i), entries[static_cast<std::size_t>(i % 62)]));
    }
    static World& Get() {
        static World w;
        return w;
    }
    glm::vec3 Entry(std::size_t plot, int k) const { return entries[(plot % 31) * 2 + static_cast<std::size_t>(k)]; }
};

// One request of the mix: door to door with two ends (6 of 8), or in-room (2 of 8).
void Enqueue(World& w, Walker* who, std::mt19937& rng, int kind) {
    const std::size_t a = rng() % 31, b = rng() % 31;
    if (kind < 6)
        NavPathCalc_VK::CalcMinPath(false, kAreaWalkable, w.Entry(a, 0), who, nullptr, {w.Entry(b, 0), w.Entry(b, 1)});
    else
        NavPathCalc_VK::CalcPath(false, kAreaInRoom, w.Entry(a, 0), w.workers[a], who, nullptr);
}

void BM_PathQueueFrameOf8(benchmark::State& state) {
    World& w = World::Get();
    PathCalcMgr_VK* q = PathCalcMgr_VK::Ins();
    std::mt19937 rng(5);
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < 8; ++k) Enqueue(w, w.walkers[static_cast<std::size_t>(k)], rng, k);
        state.ResumeTiming();
        q->ProcessFrame();
    }
    state.counters["dispatched"] = static_cast<double>(q->stats.dispatched);
    state.counters["failed"] = static_cast<double>(q->stats.failed);
}
BENCHMARK(BM_PathQueueFrameOf8)->Unit(benchmark::kMicrosecond);

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_PathQueueMorningBurst(benchmark::State& state) {
    World& w = World::Get();
    PathCalcMgr_VK* q = PathCalcMgr_VK::Ins();
    std::mt19937 rng(9);
    double frames = 0, slowest = 0, slowestCpu = 0;
    for (auto _ : state) {
        // 120 survivors, each with its leg out and its leg across (240 requests, each its own role).
        for (std::size_t i = 0; i < 240; ++i) Enqueue(w, w.walkers[i], rng, static_cast<int>(i % 8));
        int n = 0;
        while (q->pendingCount() > 0) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadCpuMicros();
            q->ProcessFrame();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            slowest = std::max(slowest, us);
            slowestCpu = std::max(slowestCpu, ThreadCpuMicros() - c0);
            ++n;
        }
        frames = n;
    }
    state.counters["frames"] = frames;
    // Wall time takes in whatever else the machine runs; the thread's own time is the frame's cost.
    state.counters["slowest_us"] = slowest;
    state.counters["slowest_cpu_us"] = slowestCpu;
}
BENCHMARK(BM_PathQueueMorningBurst)->Unit(benchmark::kMillisecond);

void BM_MoverSteps120(benchmark::State& state) {
    World& w = World::Get();
    // 120 movers on long paths (back and forth along the plots' entry points).
    const std::vector<glm::vec3> path(w.entries.begin(), w.entries.end());
    auto start = [&] {
        for (std::size_t i = 0; i < 120; ++i) {
            w.walkers[i]->transform()->SetPosition(path.front());
            w.walkers[i]->move->SetMoveTarget(path, std::function<void()>{});
        }
    };
    start();
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        if (!w.walkers[0]->move->beginMove) {  // all arrived together: off again, untimed
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        auto counted = allocs.Measure();
        for (std::size_t i = 0; i < 120; ++i) w.walkers[i]->move->Step(1.f / 60.f);
    }
    allocs.Report(state);
}
BENCHMARK(BM_MoverSteps120)->Unit(benchmark::kMicrosecond);

}  // namespace
