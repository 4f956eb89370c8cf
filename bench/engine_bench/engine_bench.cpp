// Frame costs of the engine core: behaviour updates, tween steps, object churn.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/core.h"

namespace {

struct Counter : engine::Behaviour {
    int n = 0;
    void Update() override { ++n; }
};

// 10,000 behaviours updated per frame (the whole Step, with nothing else in the world).
void BM_Update10kBehaviours(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("b")->AddComponent<Counter>();
    e.Step(1.0 / 60);
    for (auto _ : state) e.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Update10kBehaviours)->Unit(benchmark::kMicrosecond);

// 1,000 endless tweens stepped once.
void BM_Step1kTweens(benchmark::State& state) {
    engine::Engine e;
    std::vector<float> values(1000);
    for (int i = 0; i < 1000; ++i)
        engine::tween::Float(0, 1, 1.0f, [&values, i](float v) { values[static_cast<std::size_t>(i)] = v; })
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    auto& tweens = e.tweens();
    tweens.Step(0.016f, 0.016f);
    for (auto _ : state) tweens.Step(0.016f, 0.016f);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Step1kTweens)->Unit(benchmark::kMicrosecond);

// Create 10,000 objects with a behaviour and destroy them at the frame's end.
void BM_CreateDestroy10k(benchmark::State& state) {
    engine::Engine e;
    std::vector<engine::GameObject*> objs(10000);
    for (auto _ : state) {
        for (auto& g : objs) {
            g = engine::GameObject::Create("o");
            g->AddComponent<Counter>();
        }
        for (auto* g : objs) engine::Object::Destroy(g);
        e.Step(0.0);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateDestroy10k)->Unit(benchmark::kMillisecond);

// 5,000 behaviours each waiting on its own short repeating timer.
void BM_5kShortTimers(benchmark::State& state) {
    engine::Engine e;
    int fired = 0;
    for (int i = 0; i < 5000; ++i)
        engine::GameObject::Create("t")->AddComponent<Counter>()->InvokeRepeating(
            "tick", [&fired] { ++fired; }, 0.01f * static_cast<float>(i % 50), 0.05f);
    for (auto _ : state) e.Step(1.0 / 60);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_5kShortTimers)->Unit(benchmark::kMicrosecond);

struct Waiter : engine::Behaviour {};

// 1,000 routines waiting frame after frame: half on the next frame, half on a condition that
// holds every other frame (the steady frame should make no storage for their lists).
void BM_1kWaitingRoutines(benchmark::State& state) {
    engine::Engine e;
    bool even = false;
    for (int i = 0; i < 1000; ++i) {
        auto* b = engine::GameObject::Create("r")->AddComponent<Waiter>();
        if (i % 2)
            b->StartCoroutine([]() -> engine::Routine {
                for (;;) co_await engine::NextFrame{};
            }());
        else
            b->StartCoroutine([](const bool* flag) -> engine::Routine {
                for (;;) co_await engine::WaitUntil{[flag] { return *flag; }};
            }(&even));
    }
    e.Step(1.0 / 60);
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        even = !even;
        e.Step(1.0 / 60);
    }
    allocs.Report(state);
}
BENCHMARK(BM_1kWaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
