// Trigger resolution for a night battle's colliders: 200 walking monster boxes, 60 flying
// bullet triggers, 10 range triggers and 30 static boxes (300 in all).
// Target: the per-frame trigger pass (BM_TriggerPass300 less BM_MoveOnly) under 0.05 ms, 0 allocations per frame once warm
// (the "allocs" counter).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"


namespace {

using namespace engine;

// Listener put on each trigger, so the timed pass includes delivering enter and exit calls as well
// as finding the pairs.
class Counter : public Behaviour {
public:
    long events = 0;
    void OnTriggerEnter(Collider*) override { ++events; }
    void OnTriggerExit(Collider*) override { ++events; }
};

// The engine is declared first, so it is constructed before the objects the constructor creates
// and destroyed after the other members. Each benchmark call builds its own scene.
struct Battle {
    Engine engine;
    std::vector<Transform*> monsters, bullets;
    std::vector<glm::vec3> bulletVel;
    float t = 0.f;

    Battle() {
        // The fixed seed gives every run the same layout. All draws share this generator, so an
        // extra draw shifts every position and velocity after it.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> x(-40.f, 0.f), z(-6.f, 28.f);
        auto box = [&](const char* name, glm::vec3 p, int layer) {
            GameObject* go = GameObject::Create(name);
            go->SetLayer(layer);
            go->transform()->SetPosition(p);
            go->AddComponent<BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
            return go->transform();
        };
        // The mask holds one bit per layer: 1u << 8 selects the monsters' layer 8 and leaves out
        // the props on layer 0.
        auto sphere = [&](const char* name, glm::vec3 p, float r, std::uint32_t mask) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetPosition(p);
            auto* s = go->AddComponent<SphereCollider>();
            s->radius = r;
            s->isTrigger = true;
            s->triggerMask = mask;
            go->AddComponent<Counter>();
            return go->transform();
        };
        for (int i = 0; i < 200; ++i) monsters.push_back(box("monster", {x(rng), 0.9f, z(rng)}, 8));
        for (int i = 0; i < 30; ++i) box("prop", {x(rng), 0.9f, z(rng)}, 0);
        // Centres run from x = 0 to -36, 4 apart with radius 8, so ranges overlap: x = -18 on
        // their line lies inside four, those at -12, -16, -20 and -24.
        for (int i = 0; i < 10; ++i) sphere("range", {-4.f * i, 0.f, 10.f}, 8.f, 1u << 8);
        std::uniform_real_distribution<float> v(-8.f, 8.f);
        for (int i = 0; i < 60; ++i) {
            bullets.push_back(sphere("bullet", {x(rng), 1.f, z(rng)}, 0.15f, 1u << 8));
            bulletVel.emplace_back(v(rng), 0.f, v(rng));
        }
    }
    void Move() {
        t += 1.f / 60.f;
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            glm::vec3 p = monsters[i]->position();
            // The sine is added to the position, so each monster sways about 1.8 units either side
            // of a centre rather than drifting away. The index shifts the phase so they don't move
            // in step.
            p.x += 0.03f * std::sin(t + static_cast<float>(i));
            monsters[i]->SetPosition(p);
        }
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            glm::vec3 p = bullets[i]->position() + bulletVel[i] * (1.f / 60.f);
            // The turn comes after the bound is crossed: at -6 units a second a bullet goes from
            // -39.95 to -40.05, is stored there, and returns on the next frame.
            if (p.x < -40.f || p.x > 0.f) bulletVel[i].x = -bulletVel[i].x;
            if (p.z < -6.f || p.z > 28.f) bulletVel[i].z = -bulletVel[i].z;
            bullets[i]->SetPosition(p);
        }
    }
};

void BM_TriggerPass300(benchmark::State& state) {
    Battle b;
    for (int i = 0; i < 120; ++i) {  // warm-up: the pair lists reach their size
        b.Move();
        Physics::ResolveTriggers();
    }
    // Read after the warm-up so that building the scene isn't counted. The difference covers Move
    // as well as the trigger pass.
    const long before = static_cast<long>(bench_support::ThreadAllocations());
    for (auto _ : state) {
        b.Move();
        Physics::ResolveTriggers();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(static_cast<long>(bench_support::ThreadAllocations()) - before),
                                                  benchmark::Counter::kAvgIterations);
    // Read once after the loop, so these are not averages over the iterations.
    state.counters["pairs"] = Physics::LastTriggerStats().pairs;
    state.counters["candidates"] = Physics::LastTriggerStats().candidates;
}
BENCHMARK(BM_TriggerPass300);

// What moving the 260 objects costs alone, to take from the figure above.
void BM_MoveOnly(benchmark::State& state) {
    Battle b;
    for (auto _ : state) b.Move();
}
BENCHMARK(BM_MoveOnly);

void BM_OverlapSphereSplash(benchmark::State& state) {
    Battle b;
    std::vector<Collider*> hits;
    // Room for all 300 colliders: 200 monsters, 30 props, 10 ranges and 60 bullets.
    hits.reserve(300);
    // Nothing moves here, so each iteration repeats the same query on the starting layout.
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::OverlapSphere({-20.f, 1.f, 10.f}, 3.f, hits, 1u << 8));
    }
}
BENCHMARK(BM_OverlapSphereSplash);

}  // namespace
