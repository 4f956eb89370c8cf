// Console store and page, skeletal graphics, particles and cross-fading clips.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/console/log_console_panel.h"
#include "game/framework/console/log_panel_layout.h"
#include "game/framework/console/log_panel_mgr.h"

namespace {

// Objects live in a loaded scene, as in the game.
void LoadBenchScene() {
    // The counter outlives the call, so each call registers a fresh name: "widgets_bench_0", then
    // "widgets_bench_1". The benchmark library may run one function several times while it settles
    // on an iteration count, and every run comes through here.
    static int n = 0;
    const std::string name = "widgets_bench_" + std::to_string(n++);
    engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
    engine::SceneManager::LoadScene(name);
    // Finishes the load here, since no engine step runs before the caller starts creating its
    // objects.
    engine::SceneManager::FlushPendingLoad();
}

// Storing into a full store: digest, lookup by digest, drop the oldest.
void BM_ConsoleStoreFull(benchmark::State& state) {
    engine::Engine engine;
    LoadBenchScene();
    engine::GameObject* go = engine::GameObject::Create("LogPanel");
    auto* mgr = go->AddComponent<game::LogPanelMgr>();
    mgr->m_reciveMessage = true;
    // Untimed fill. Without it the first timed messages would go into a store that still has room.
    for (int i = 0; i < 300; ++i) mgr->OnLogMessageReceived("warm " + std::to_string(i), "at.cpp:1", engine::LogType::Log);
    std::uint64_t n = 0;
    std::vector<std::string> texts;
    // The texts are built ahead so that string formatting stays out of the timed loop.
    for (int i = 0; i < 4096; ++i) texts.push_back("room 12 produced " + std::to_string(i) + " planks in the night shift");
    for (auto _ : state) {
        // The mask works because 4096 is a power of two: n = 4095 takes the last text and n = 4096
        // wraps to the first. A text therefore comes back only after 4,095 different ones.
        mgr->OnLogMessageReceived(texts[n++ & 4095], "room_base.cpp:210 Produce", engine::LogType::Warning);
    }
    benchmark::DoNotOptimize(mgr->GetConsoleLogList().size());
}
BENCHMARK(BM_ConsoleStoreFull);

// 1,000 new messages in one frame with the console page open (rows recycled once full).
void BM_ConsoleThousandWithPageOpen(benchmark::State& state) {
    // Declared before the engine, so it is destroyed after it, as locals go in reverse order.
    auto renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::render::Renderer::SetCurrent(renderer.get());
    engine::Engine engine;
    LoadBenchScene();
    engine::GameObject* root = game::BuildLogPanel(nullptr);
    auto* mgr = root->GetComponent<game::LogPanelMgr>();
    mgr->Init();
    mgr->ShowFullPanel();
    mgr->ShowPanel(0);
    // Runs on through warm-up and timing so that no text repeats: the warm-up uses 0 to 299 and
    // the first timed message is "wave 300 reached the wall".
    int k = 0;
    // The page is open on a full store: every new message recycles the oldest row.
    for (int i = 0; i < 300; ++i)
        mgr->OnLogMessageReceived("warm " + std::to_string(k++), "wave.cpp:88", engine::LogType::Log);
    // Takes the frame for the warm-up messages outside the timing, so the first iteration pays
    // only for its own 1,000.
    engine.Step(1.0 / 60.0);
    for (auto _ : state) {
        // One iteration is 1,000 messages plus one step, and building the message strings counts
        // towards the time here.
        for (int i = 0; i < 1000; ++i)
            mgr->OnLogMessageReceived("wave " + std::to_string(k++) + " reached the wall", "wave.cpp:88", engine::LogType::Log);
        engine.Step(1.0 / 60.0);  // the frame the messages arrived in
    }
    // SetCurrent was given a raw pointer, so it is reset before the unique_ptr frees the renderer
    // at the end of the scope.
    engine::render::Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_ConsoleThousandWithPageOpen)->Unit(benchmark::kMillisecond);

// Each slot animates a different property (position, rotation, alpha, scale), so one step of
// "idle" covers all four.
const char* kSkeleton = R"({"slots":[{"name":"a"},{"name":"b"},{"name":"c"},{"name":"d"}],
  "skins":{"default":{"a":"x","b":"x","c":"x","d":"x"}},
  "animations":{"idle":{"duration":1.5,"slots":{
    "a":{"position":[{"t":0,"v":[0,0,0]},{"t":0.75,"v":[0,10,0]},{"t":1.5,"v":[0,0,0]}]},
    "b":{"rotation":[{"t":0,"v":[0,0,0]},{"t":1.5,"v":[0,0,30]}]},
    "c":{"alpha":[{"t":0,"v":1},{"t":1.5,"v":0.2}]},
    "d":{"scale":[{"t":0,"v":[1,1,1]},{"t":1.5,"v":[1.2,1.2,1]}]}}}}})";

void BM_SkeletalGraphics100(benchmark::State& state) {
    engine::Engine engine;
    LoadBenchScene();
    // Parsed once and handed to all 100 graphics, which keeps parsing out of the figure.
    auto data = engine::anim::SkeletonData::Parse(kSkeleton, nullptr);
    engine::GameObject* canvas = engine::ui::UIFactory::RootCanvas("C")->gameObject();
    std::vector<engine::anim::SkeletonGraphic*> gs;
    for (int i = 0; i < 100; ++i) {
        auto* g = engine::GameObject::CreateUI("S", canvas->transform())->AddComponent<engine::anim::SkeletonGraphic>();
        g->skeletonDataAsset = data;
        g->Initialize(true);
        // The empty listener gives Complete a subscriber, so raising the event during a step
        // includes a real call.
        g->SetAnimation(0, "idle", true)->Complete.AddListener([](engine::anim::TrackEntry*) {});
        gs.push_back(g);
    }
    // Steps the graphics directly instead of through engine.Step, so the figure leaves out the
    // rest of an engine frame. It is the time for all 100, not for one.
    for (auto _ : state)
        for (auto* g : gs) g->Step(1.f / 60.f);
}
BENCHMARK(BM_SkeletalGraphics100)->Unit(benchmark::kMicrosecond);

void BM_Particles2000(benchmark::State& state) {
    engine::Engine engine;
    LoadBenchScene();
    // A fixed seed makes the values drawn from Random repeat from run to run.
    engine::Random::InitState(1);
    std::vector<engine::anim::ParticleSystem*> systems;
    for (int i = 0; i < 10; ++i) {
        auto* ps = engine::GameObject::Create("Fx")->AddComponent<engine::anim::ParticleSystem>();
        ps->playOnAwake = false;
        ps->maxParticles = 200;
        // They stay alive for the whole run (a benchmark runs far more than 1,000 s of frames).
        ps->startLifetimeMin = ps->startLifetimeMax = 1e9f;
        // With no continuous emission, Emit(200) is the only source: 10 systems of 200 give the
        // 2,000 checked at the end, and each system sits exactly at its maxParticles.
        ps->rateOverTime = 0;
        ps->gravityModifier = 0.5f;
        ps->Play();
        ps->Emit(200);
        systems.push_back(ps);
    }
    for (auto _ : state)
        for (auto* ps : systems) ps->Simulate(1.f / 60.f);
    int live = 0;
    for (auto* ps : systems) live += ps->particleCount();
    state.counters["live"] = live;  // 2,000, or the figure measured an emptier system
    // Marks the run as failed, so that a time measured over fewer particles is not reported as a
    // result.
    if (live != 2000) state.SkipWithError("particles died during the run");
}
// Target: <= 100 us per step of all 2,000 particles.
BENCHMARK(BM_Particles2000)->Unit(benchmark::kMicrosecond);

void BM_CrossFadingClips500(benchmark::State& state) {
    engine::Engine engine;
    LoadBenchScene();
    // Builds a one-second looping clip with a position and a rotation track. The argument y is the
    // end value of both, so the two clips disagree at the same moment and blending has different
    // values to mix.
    auto make = [](const char* name, float y) {
        return std::shared_ptr<const engine::anim::AnimationClip>(engine::anim::AnimationClip::FromJson(
            {{"name", name}, {"length", 1.0}, {"wrapMode", "loop"},
             {"tracks", {{{"position", {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {0, y, 0}}}}},
                          {"rotation", {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {0, 0, y}}}}}}}}},
            nullptr));
    };
    auto walk = make("walk", 1.f), idle = make("Idle", 2.f);
    std::vector<engine::anim::Animation*> anims;
    for (int i = 0; i < 500; ++i) {
        auto* a = engine::GameObject::Create("Hen")->AddComponent<engine::anim::Animation>();
        a->playAutomatically = false;
        a->AddClip(walk);
        a->AddClip(idle);
        a->Play("walk");
        anims.push_back(a);
    }
    // Frame 0 already starts a fade, from "walk" to "Idle". A 0.4 s fade takes about 24 steps of
    // 1/60 s, so it is over before the switch at frame 30, where "walk" has stopped and is chosen
    // again.
    int frame = 0;
    for (auto _ : state) {
        // Every 30 frames each animal cross-fades to the other clip, so fades are always running.
        if (frame++ % 30 == 0)
            for (auto* a : anims) a->CrossFade(a->IsPlaying("walk") && !a->IsPlaying("Idle") ? "Idle" : "walk", 0.4f);
        for (auto* a : anims) a->Step(1.f / 60.f);
    }
}
BENCHMARK(BM_CrossFadingClips500)->Unit(benchmark::kMicrosecond);

}  // namespace
