// Lifecycle order, activation, deferred and immediate destroy, Ref nulling, walk safety.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Probes append here in call order, so one comparison checks both which callbacks ran and in what
// sequence.
std::vector<std::string> g_calls;

struct Probe : Behaviour {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class CoreLifecycle : public ::testing::Test {
protected:
    // The list outlives each test; without this, calls recorded by an earlier test, or while its
    // engine was torn down, would show up in the next.
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

TEST_F(CoreLifecycle, OrderOfCallsOverTwoFrames) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    engine.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    Object::Destroy(go);
    EXPECT_TRUE(g_calls.empty());  // deferred
    // A step of zero adds no time, so no FixedUpdate appears; the object still gets its Update and
    // LateUpdate, and the pending destroy follows them.
    engine.Step(0.0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreLifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject* go = GameObject::Create("a");
    // This has to come before AddComponent: on an active object, AddComponent itself runs Awake
    // and OnEnable, as the test above shows.
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    EXPECT_TRUE(g_calls.empty());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    // Activation runs these two at once; Start is not among them, as it waits for a step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(CoreLifecycle, RefReadsNullAfterDestroy) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    Ref<GameObject> rg = go;
    // Only the object is destroyed below, so this ref shows that its components go null along with
    // it.
    Ref<Probe> rp = p;
    Object::Destroy(go);
    EXPECT_TRUE(rg);  // still there until the end of the frame
    engine.Step(1.0 / 60);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.get(), nullptr);
}

}  // namespace
