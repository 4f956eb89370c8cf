// The frame loop: phase order of behaviours, coroutines, tweens and hooks; delayed destroy;
// scenes from files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

std::vector<std::string> g_order;

struct Phases : Behaviour {
    void FixedUpdate() override { g_order.push_back("FixedUpdate"); }
    void Update() override { g_order.push_back("Update"); }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
};

Routine EveryWait() {
    for (;;) {
        co_await NextFrame{};
        g_order.push_back("co:next");
        co_await WaitForEndOfFrame{};
        g_order.push_back("co:eof");
    }
}

TEST(CoreEngine, EveryPhaseRunsInItsPlace) {
    Engine engine;
    g_order.clear();
    for (auto phase : {FramePhase::Input, FramePhase::FixedStep, FramePhase::AfterUpdate, FramePhase::AfterLateUpdate,
                       FramePhase::Render, FramePhase::EndOfFrame}) {
        static const char* names[] = {"Input", "FixedStep", "AfterUpdate", "AfterLateUpdate", "Render", "EndOfFrame"};
        engine.AddHook(phase, [phase] { g_order.push_back(std::string("hook:") + names[static_cast<int>(phase)]); });
    }
    auto* p = GameObject::Create("p")->AddComponent<Phases>();
    p->StartCoroutine(EveryWait());
    tween::Float(0, 1, 10, [](float) { g_order.push_back("tween"); });
    GameObject* doomed = GameObject::Create("doomed");
    struct Dying : Behaviour {
        void OnDestroy() override { g_order.push_back("destroy"); }
    };
    doomed->AddComponent<Dying>();
    Object::Destroy(doomed);
    g_order.clear();
    engine.Step(0.02);
    EXPECT_EQ(g_order, (std::vector<std::string>{"hook:Input", "FixedUpdate", "hook:FixedStep", "Update",
                                                 "hook:AfterUpdate", "co:next", "LateUpdate", "hook:AfterLateUpdate",
                                                 "tween", "hook:Render", "co:eof", "hook:EndOfFrame", "destroy"}));
}

TEST(CoreEngine, RemovedHooksStopAndQuitIsRequested) {
    Engine engine;
    int n = 0;
    auto id = engine.AddHook(FramePhase::Render, [&] { ++n; });
    engine.Step(0.01);
    engine.RemoveHook(id);
    engine.Step(0.01);
    EXPECT_EQ(n, 1);
    Application::Quit();
    EXPECT_TRUE(engine.quitRequested());
    engine.Run(5);
    EXPECT_EQ(Time::frameCount(), 2);
}

// A hook that adds hooks (the list grows and moves) and removes itself while it runs keeps its
// own state to the end of the call; the hooks it added run from the next frame on.
TEST(CoreEngine, AHookMayAddHooksAndRemoveItselfWhileItRuns) {
    Engine engine;
    int added = 0;
    std::string seen;
    Engine::HookId self = 0;
    const std::string mark(64, 'x');  // beyond any small-callable buffer
    self = engine.AddHook(FramePhase::AfterUpdate, [&engine, &added, &seen, &self, mark] {
        engine.RemoveHook(self);
        for (int i = 0; i < 64; ++i) engine.AddHook(FramePhase::AfterUpdate, [&added] { ++added; });
        seen = mark;
    });
    engine.Step(0.01);
    EXPECT_EQ(seen, mark);
    EXPECT_EQ(added, 0);
    engine.Step(0.01);
    EXPECT_EQ(added, 64);
}

// A phase nobody hooked is skipped until a hook for it comes, even from a hook of an earlier
// phase of the same frame; when its last hook goes, it is skipped again.
TEST(CoreEngine, APhaseHookedDuringTheFrameRunsInThatFrame) {
    Engine engine;
    std::vector<std::string> seen;
    Engine::HookId render = 0;
    const Engine::HookId adder = engine.AddHook(FramePhase::AfterUpdate, [&] {
        seen.push_back("after-update");
        if (!render) render = engine.AddHook(FramePhase::Render, [&] { seen.push_back("render"); });
    });
    engine.Step(0.01);
    EXPECT_EQ(seen, (std::vector<std::string>{"after-update", "render"}));
    engine.RemoveHook(adder);
    engine.RemoveHook(render);
    engine.Step(0.01);  // removed during no frame: both go at its end
    seen.clear();
    engine.Step(0.01);
    EXPECT_TRUE(seen.empty());
    engine.AddHook(FramePhase::Render, [&] { seen.push_back("render again"); });
    engine.Step(0.01);
    EXPECT_EQ(seen, (std::vector<std::string>{"render again"}));
}

// Each phase runs its own hooks in the order they were added, whatever was hooked to other
// phases in between; a removed hook leaves the others in their order.
TEST(CoreEngine, HooksRunInTheOrderAddedWithinTheirPhase) {
    Engine engine;
    std::string seen;
    auto hook = [&](FramePhase phase, char c) { return engine.AddHook(phase, [&seen, c] { seen += c; }); };
    hook(FramePhase::EndOfFrame, 'x');
    hook(FramePhase::Render, 'a');
    const Engine::HookId b = hook(FramePhase::Render, 'b');
    hook(FramePhase::Input, 'i');
    hook(FramePhase::Render, 'c');
    hook(FramePhase::EndOfFrame, 'y');
    engine.Step(0.01);
    EXPECT_EQ(seen, "iabcxy");
    engine.RemoveHook(b);
    engine.RemoveHook(b);
    hook(FramePhase::Render, 'd');
    seen.clear();
    engine.Step(0.01);
    EXPECT_EQ(seen, "iacdxy");
    seen.clear();
    engine.Step(0.01);
    EXPECT_EQ(seen, "iacdxy");
}

TEST(CoreEngine, DestroyWithDelayWaitsForScaledTime) {
    Engine engine;
    Ref<GameObject> g = GameObject::Create("g");
    Object::Destroy(g.get(), 0.5f);
    for (int i = 0; i < 4; ++i) engine.Step(0.1);
    EXPECT_TRUE(g);
    engine.Step(0.1);
    EXPECT_FALSE(g);
}

TEST(CoreEngine, ScenesComeFromFolders) {
    Engine engine;
    SceneManager::AddSceneFolder(std::string(SHELTER_TEST_FIXTURES) + "/scenes");
    ASSERT_TRUE(SceneManager::CanLoad("fixture_room"));
    SceneManager::LoadScene("fixture_room");
    SceneManager::FlushPendingLoad();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "fixture_room");
    GameObject* room = GameObject::FindWithTag("Player");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->transform()->Find("Bed")->position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(GameObject::Find("Lamp"), nullptr);  // inactive
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

}  // namespace
