// One frame of 500 animators (monster cut-outs: six tracks on named children, a looping walk
// with two events a loop, some in a one-shot attack that raises three), with cut-out parts
// following their bones, and allocations counted.
//
// Target: 500 animators with events <= 0.3 ms a frame (0.6 us each), 0 allocations in steady
// state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/anim_library.h"
#include "engine/anim/animator.h"
#include "engine/anim/cutout.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

#include "bench/support/alloc_counter.h"


namespace {

using namespace engine;
using namespace engine::anim;

// Each name serves three times: as the end of a track path ("Bip001/Head"), as the bone object's
// name and as the bone a cut-out part follows. All three uses take the string from this array, so
// a renamed part stays matched.
const char* kParts[] = {"Head", "Torso", "ArmF", "ArmB", "LegF", "LegB"};

AnimationClipPtr MakeClip(const std::string& name, float length, const std::string& events) {
    std::string tracks;
    for (const char* p : kParts) {
        if (!tracks.empty()) tracks += ",";
        tracks += std::string(R"({"path": "Bip001/)") + p + R"(", "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.3, "v": [0, 0.1, 0]}, {"t": )" +
                  std::to_string(length) + R"(, "v": [0, 0, 0]}], "rotation": [{"t": 0, "v": [0, 0, -5]}, {"t": )" +
                  std::to_string(length) + R"(, "v": [0, 0, 5]}]})";
    }
    std::string err;
    return AnimationClip::FromText(R"({"name": ")" + name + R"(", "length": )" + std::to_string(length) +
                                       R"(, "events": )" + events + R"(, "tracks": [)" + tracks + "]}",
                                   &err);
}

void BM_AnimatorsFrame(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    AnimLibrary& lib = AnimLibrary::Instance();
    // The library is one shared instance and both benchmarks register "b/walk" and "Bench", so
    // each starts by emptying it.
    lib.Clear();
    lib.AddClip("b/walk", MakeClip("walk", 0.8f, R"([{"t": 0.25, "fn": "Foot"}, {"t": 0.75, "fn": "Foot"}])"));
    lib.AddClip("b/Act1", MakeClip("Act1", 0.6f,
                                   R"([{"t": 0.1, "fn": "AtkBegin"}, {"t": 0.5, "fn": "AtkHit"}, {"t": 0.95, "fn": "AtkOver"}])"));
    std::string err;
    // The "clip" strings here must equal the keys given to AddClip above, not the names inside the
    // clips.
    lib.AddControllerJson(nlohmann::json::parse(R"({"name": "Bench", "layers": [{"defaultState": "walk", "states": [
        {"name": "walk", "clip": "b/walk", "loop": true}, {"name": "Act1", "clip": "b/Act1", "loop": true}]}]})"),
                          &err);
    std::vector<Animator*> animators;
    long events = 0;
    // Builds 15 objects per monster: the root, Bip001, Pieces, six bones and six parts, so 7,500
    // for 500 monsters. Bones and parts hang in separate branches, joined only by the name in
    // CutoutPart::bone.
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Monster");
        GameObject* bip = GameObject::Create("Bip001");
        bip->transform()->SetParent(go->transform(), false);
        GameObject* piece = GameObject::Create("Pieces");
        piece->transform()->SetParent(go->transform(), false);
        for (const char* p : kParts) {
            GameObject* bone = GameObject::Create(p);
            bone->transform()->SetParent(bip->transform(), false);
            GameObject* part = GameObject::Create(std::string("Monster_") + p);
            part->transform()->SetParent(piece->transform(), false);
            part->AddComponent<render::SpriteRenderer>();
            part->AddComponent<CutoutPart>()->bone = p;
        }
        go->AddComponent<CutoutRig>();
        auto* a = go->AddComponent<Animator>();
        a->controllerName = "Bench";
        // The four names cover the events of both clips, and every handler adds to the same local
        // counter, which it holds by reference.
        for (const char* fn : {"Foot", "AtkBegin", "AtkHit", "AtkOver"})
            AnimationEvents::Of(go).Add(fn, a, [&events](const AnimationEvent&) { ++events; });
        // With 500 monsters, 125 start in the attack and 375 stay in the default walk.
        if (i % 4 == 0) a->PlayFromStart("Act1");
        // The offsets run from 0 to 0.3 s in seven steps. As 4 and 7 share no factor, the
        // attackers get all seven offsets too.
        a->Step(static_cast<float>(i % 7) * 0.05f);  // spread the phases
        animators.push_back(a);
    }
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);  // warm: bindings, pose buffers
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        // The guard needs a name: it counts until the end of the loop body, while an unnamed
        // temporary would end before the step.
        auto counted = allocs.Measure();
        engine.Step(1.0 / 60);
    }
    allocs.Report(state, "allocations_per_frame");
    // The counter also ran during the ten warm-up frames, so they join the divisor: 1,000
    // iterations divide by 1,010.
    state.counters["events_per_frame"] = static_cast<double>(events) / static_cast<double>(state.iterations() + 10);
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_AnimatorsFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

// The animators alone, stepped directly (no engine frame, no parts following).
void BM_AnimatorsStepOnly(benchmark::State& state) {
    Engine engine;
    AnimLibrary& lib = AnimLibrary::Instance();
    lib.Clear();
    lib.AddClip("b/walk", MakeClip("walk", 0.8f, R"([{"t": 0.25, "fn": "Foot"}, {"t": 0.75, "fn": "Foot"}])"));
    std::string err;
    lib.AddControllerJson(nlohmann::json::parse(
                              R"({"name": "Bench", "layers": [{"defaultState": "walk", "states": [{"name": "walk", "clip": "b/walk", "loop": true}]}]})"),
                          &err);
    std::vector<Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Monster");
        GameObject* bip = GameObject::Create("Bip001");
        bip->transform()->SetParent(go->transform(), false);
        for (const char* p : kParts) GameObject::Create(p)->transform()->SetParent(bip->transform(), false);
        auto* a = go->AddComponent<Animator>();
        // The explicit Step calls below are what advances these animators; the engine itself is
        // not stepped here.
        a->SetEnabled(false);
        a->controllerName = "Bench";
        // An empty handler gives the event a receiver, so raising it is part of the measured cost.
        AnimationEvents::Of(go).Add("Foot", nullptr, [](const AnimationEvent&) {});
        animators.push_back(a);
    }
    // One step outside the counter keeps first-use work out of the allocation figure.
    for (Animator* a : animators) a->Step(0.01f);
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        // All 500 walk in the same phase, so their events fall in the same iterations. A 0.8 s
        // loop takes 48 of these steps, and only an average over whole loops is representative.
        for (Animator* a : animators) a->Step(1.f / 60);
    }
    allocs.Report(state, "allocations_per_frame");
}
// One iteration is 500 animator steps, so divide the time by 500 for the cost of one.
BENCHMARK(BM_AnimatorsStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
