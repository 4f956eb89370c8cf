// Lifecycle order, activation, deferred and immediate destroy, Ref nulling, walk safety.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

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
    engine.Step(0.0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreLifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    EXPECT_TRUE(g_calls.empty());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(CoreLifecycle, RefReadsNullAfterDestroy) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    Ref<GameObject> rg = go;
    Ref<Probe> rp = p;
    Object::Destroy(go);
    EXPECT_TRUE(rg);  // still there until the end of the frame
    engine.Step(1.0 / 60);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.get(), nullptr);
}

}  // namespace

namespace {

// Changes the world from inside the update walk.
struct Meddler : Behaviour {
    std::function<void(Meddler&)> onUpdate;
    int updates = 0;
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
};

TEST_F(CoreLifecycle, StartRunsForEveryoneBeforeAnyUpdate) {
    GameObject::Create("a")->AddComponent<Probe>("a");
    GameObject::Create("b")->AddComponent<Probe>("b");
    g_calls.clear();
    engine.Step(0.001);  // no fixed step yet
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
}

TEST_F(CoreLifecycle, DisableAndDeactivateCallOnDisableOnceAndStopUpdates) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Probe* p = child->AddComponent<Probe>("c");
    engine.Step(0.001);
    g_calls.clear();
    p->SetEnabled(false);
    parent->SetActive(false);  // already disabled: nothing more
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    engine.Step(0.001);
    EXPECT_EQ(g_calls.size(), 1u);
    p->SetEnabled(true);  // object still inactive in the hierarchy
    EXPECT_EQ(g_calls.size(), 1u);
    parent->SetActive(true);
    EXPECT_EQ(g_calls.back(), "c.OnEnable");
    EXPECT_FALSE(child->activeSelf() == false);
}

TEST_F(CoreLifecycle, NeverAwokenBehaviourGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    Object::DestroyImmediate(go);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CoreLifecycle, ObjectsMadeDuringUpdateJoinNextFrame) {
    GameObject* host = GameObject::Create("host");
    auto* m = host->AddComponent<Meddler>();
    Probe* made = nullptr;
    m->onUpdate = [&](Meddler& self) {
        if (self.updates == 1) made = GameObject::Create("late")->AddComponent<Probe>("late");
    };
    engine.Step(0.001);
    ASSERT_NE(made, nullptr);
    // Awake/OnEnable at once; no Update or LateUpdate before its Start next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_calls.clear();
    engine.Step(0.001);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(CoreLifecycle, DestroyingOthersAndSelfDuringTheWalkIsSafe) {
    std::vector<Ref<Meddler>> ms;
    for (int i = 0; i < 6; ++i) ms.push_back(GameObject::Create("m" + std::to_string(i))->AddComponent<Meddler>());
    // m0 destroys m1 right away and m2 at the end of the frame, then itself right away.
    ms[0]->onUpdate = [&](Meddler& self) {
        Object::DestroyImmediate(ms[1]->gameObject());
        Object::Destroy(ms[2]->gameObject());
        Object::DestroyImmediate(self.gameObject());
        // `self` is dead for the engine but its memory stays valid until the frame ends.
        EXPECT_TRUE(self.IsDead());
    };
    engine.Step(0.001);
    EXPECT_FALSE(ms[0]);
    EXPECT_FALSE(ms[1]);
    EXPECT_FALSE(ms[2]);
    EXPECT_EQ(ms[3]->updates, 1);
    engine.Step(0.001);
    EXPECT_EQ(ms[5]->updates, 2);
}

// Only some behaviours step; the walk learns which phases each one lacks and keeps that
// knowledge in step with its list when dead slots are squeezed out.
struct LateOnly : Behaviour {
    std::string tag;
    explicit LateOnly(std::string t) : tag(std::move(t)) {}
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};
struct Still : Behaviour {};

TEST_F(CoreLifecycle, StepsLearnedAbsentStayInStepWithTheWalkList) {
    // Slots, in creation order: four doomed stepless ones, six more, the late-only one, six
    // more and a disabled late-only one: a word of the walk's run bits holding a stepper,
    // stepless slots and a sleeper.
    auto still = [](int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(GameObject::Create("s"));
            out.back()->AddComponent<Still>();
        }
        return out;
    };
    const std::vector<GameObject*> doomed = still(4);
    still(6);
    GameObject::Create("late")->AddComponent<LateOnly>("late");
    still(6);
    GameObject::Create("off")->AddComponent<LateOnly>("off")->SetEnabled(false);
    engine.Step(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.LateUpdate"}));
    // Dead slots in front are squeezed out; what the walk learned moves with its owners.
    for (GameObject* go : doomed) Object::DestroyImmediate(go);
    engine.Step(0.02);
    GameObject::Create("p")->AddComponent<Probe>("p");
    g_calls.clear();
    engine.Step(0.02);
    engine.Step(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "late.LateUpdate",
                                                 "p.LateUpdate", "p.FixedUpdate", "p.Update", "late.LateUpdate",
                                                 "p.LateUpdate"}));
}

// Its Update switches two others: the walk sees the change in the same frame, whether they sit
// in the same 64-slot word of the run bits or in a later one.
struct Updater : Behaviour {
    std::string tag;
    explicit Updater(std::string t) : tag(std::move(t)) {}
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
};
struct Switcher : Behaviour {
    Behaviour* off = nullptr;
    Behaviour* on = nullptr;
    void Update() override {
        off->SetEnabled(false);
        on->SetEnabled(true);
    }
};

TEST_F(CoreLifecycle, AStepThatWakesOrStopsALaterSlotIsSeenInTheSameWalk) {
    for (const int gap : {2, 70}) {
        std::vector<GameObject*> made;
        auto make = [&made](const char* name) { return made.emplace_back(GameObject::Create(name)); };
        auto* sw = make("switch")->AddComponent<Switcher>();
        for (int i = 0; i < gap; ++i) make("s")->AddComponent<Still>();
        sw->off = make("a")->AddComponent<Updater>("a");
        sw->on = make("b")->AddComponent<Updater>("b");
        sw->SetEnabled(false);
        engine.Step(0.01);  // every one starts; then b sleeps and the switch wakes
        sw->on->SetEnabled(false);
        sw->SetEnabled(true);
        g_calls.clear();
        engine.Step(0.01);
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "b.OnEnable", "b.Update"}))
            << "slots apart: " << gap;
        for (GameObject* go : made) Object::DestroyImmediate(go);
        engine.Step(0.01);
    }
}

// Steady frames walk the list made when the set of running slots last changed; a step of a
// steady frame that stops, wakes or destroys a later slot is still seen in that same walk.
struct Remote : Behaviour {
    std::function<void()> act;
    void Update() override {
        g_calls.push_back("remote.Update");
        if (act) std::exchange(act, nullptr)();
    }
};

TEST_F(CoreLifecycle, ASteadyWalkStillSeesAStepChangeALaterSlot) {
    std::vector<GameObject*> made;
    auto* remote = made.emplace_back(GameObject::Create("remote"))->AddComponent<Remote>();
    for (int i = 0; i < 70; ++i) made.emplace_back(GameObject::Create("s"))->AddComponent<Still>();
    auto* a = made.emplace_back(GameObject::Create("a"))->AddComponent<Updater>("a");
    auto* b = made.emplace_back(GameObject::Create("b"))->AddComponent<Updater>("b");
    auto* c = made.emplace_back(GameObject::Create("c"))->AddComponent<Updater>("c");
    GameObject* bObject = b->gameObject();  // gone with the case that destroys it
    engine.Step(0.01);  // every one starts
    c->SetEnabled(false);
    engine.Step(0.01);  // the stepless ones are known now: the next frames are steady
    using V = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void()> act;
        V calls;
    } cases[] = {
        {"steady", nullptr, V{"remote.Update", "a.Update", "b.Update"}},
        {"stop a", [a] { a->SetEnabled(false); }, V{"remote.Update", "a.OnDisable", "b.Update"}},
        {"steady again", nullptr, V{"remote.Update", "b.Update"}},
        {"wake c", [c] { c->SetEnabled(true); }, V{"remote.Update", "c.OnEnable", "b.Update", "c.Update"}},
        {"destroy b", [bObject] { Object::DestroyImmediate(bObject); },
         V{"remote.Update", "b.OnDisable", "c.Update"}},
        {"wake a", [a] { a->SetEnabled(true); }, V{"remote.Update", "a.OnEnable", "a.Update", "c.Update"}},
    };
    for (const auto& k : cases) {
        remote->act = k.act;
        g_calls.clear();
        engine.Step(0.01);
        EXPECT_EQ(g_calls, k.calls) << k.what;
    }
    for (GameObject* go : made)
        if (go != bObject) Object::DestroyImmediate(go);
}

// The last step of a steady walk's list may wake a slot beyond the list's end: that slot runs in
// the same walk, once.
TEST_F(CoreLifecycle, TheLastListedStepThatWakesALaterSlotSeesItRunOnce) {
    auto* e = GameObject::Create("e")->AddComponent<Updater>("e");
    auto* remote = GameObject::Create("remote")->AddComponent<Remote>();
    auto* x = GameObject::Create("x")->AddComponent<Updater>("x");
    engine.Step(0.01);  // every one starts
    x->SetEnabled(false);
    engine.Step(0.01);  // steady from here: the list holds e and remote
    remote->act = [x] { x->SetEnabled(true); };
    g_calls.clear();
    engine.Step(0.01);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"e.Update", "remote.Update", "x.OnEnable", "x.Update"}));
    g_calls.clear();
    engine.Step(0.01);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"e.Update", "remote.Update", "x.Update"}));
    for (Behaviour* b : {static_cast<Behaviour*>(e), static_cast<Behaviour*>(remote), static_cast<Behaviour*>(x)})
        Object::DestroyImmediate(b->gameObject());
}

struct Sometimes : Behaviour {
    int updates = 0;
    void Want(bool on) { SetUpdateWanted(on); }
    void Update() override { ++updates; }
};

TEST_F(CoreLifecycle, AnUpdateNotWantedIsSkippedUntilWantedAgain) {
    auto* b = GameObject::Create("b")->AddComponent<Sometimes>();
    engine.Step(0.01);
    b->Want(false);
    engine.Step(0.01);
    // Asleep (disabled) while it is wanted again: it steps once it wakes.
    b->SetEnabled(false);
    b->Want(true);
    engine.Step(0.01);
    b->SetEnabled(true);
    engine.Step(0.01);
    EXPECT_EQ(b->updates, 2);
}

// The same for the late and fixed walks: a step that leaves its walk while idle runs at its old
// place once wanted again, in the same walk when the one who wants it comes first, else from the
// next one.
struct Idler : Behaviour {
    std::string label;
    int phase = 0;  // 0 fixed, 1 update, 2 late
    bool idle = false;
    Idler* wakes = nullptr;
    void Want(bool on) {
        if (phase == 0) SetFixedUpdateWanted(on);
        else if (phase == 1) SetUpdateWanted(on);
        else SetLateUpdateWanted(on);
    }
    void Run(int p) {
        if (p != phase) return;
        if (idle) {
            Want(false);
            return;
        }
        g_calls.push_back(label);
        if (Idler* w = std::exchange(wakes, nullptr)) {
            w->idle = false;
            w->Want(true);
        }
    }
    void FixedUpdate() override { Run(0); }
    void Update() override { Run(1); }
    void LateUpdate() override { Run(2); }
};

TEST_F(CoreLifecycle, AnIdleStepOfEveryWalkRejoinsAtItsPlace) {
    using V = std::vector<std::string>;
    for (int phase = 0; phase < 3; ++phase) {
        std::vector<GameObject*> made;
        std::vector<Idler*> is;
        for (const char* n : {"a", "b", "c"}) {
            auto* i = made.emplace_back(GameObject::Create(n))->AddComponent<Idler>();
            i->label = n;
            i->phase = phase;
            is.push_back(i);
        }
        Idler *a = is[0], *b = is[1], *c = is[2];
        b->idle = true;
        engine.Step(0.02);  // they start; b leaves its walk (one fixed step a frame)
        const struct {
            const char* what;
            Idler* waker;
            V calls;
        } frames[] = {
            {"b out", nullptr, V{"a", "c"}},
            {"a wakes b", a, V{"a", "b", "c"}},
            {"b idles", nullptr, V{"a", "c"}},
            {"c wakes b", c, V{"a", "c"}},
            {"b back", nullptr, V{"a", "b", "c"}},
        };
        for (const auto& f : frames) {
            if (f.what == std::string_view("b idles")) b->idle = true;
            if (f.waker) f.waker->wakes = b;
            g_calls.clear();
            engine.Step(0.02);
            EXPECT_EQ(g_calls, f.calls) << "phase " << phase << ": " << f.what;
        }
        for (GameObject* go : made) Object::DestroyImmediate(go);
        engine.Step(0.02);
    }
}

TEST_F(CoreLifecycle, MisuseIsHarmlessAndLoggedOnce) {
    Log::Capture cap;
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref = go;
    Object::Destroy(go);
    Object::Destroy(go);  // twice in one frame: quietly one destroy
    engine.Step(0.001);
    EXPECT_TRUE(cap.Messages().empty());
    Object::Destroy(ref);
    Object::Destroy(ref);
    Object::DestroyImmediate(ref);
    EXPECT_EQ(ref.operator->(), nullptr);
    EXPECT_EQ(cap.Count("has been destroyed"), 1u);
}

TEST_F(CoreLifecycle, DestroyedComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>("a");
    Ref<Probe> rp = p;
    Object::Destroy(p);
    EXPECT_EQ(go->GetComponent<Probe>(), p);
    engine.Step(0.001);
    EXPECT_FALSE(rp);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
    Log::Capture cap;
    Object::Destroy(go->transform());  // not allowed: the object goes with its transform
    engine.Step(0.001);
    EXPECT_TRUE(cap.Contains("Can't destroy Transform"));
    EXPECT_FALSE(go->IsDead());
}

TEST_F(CoreLifecycle, OnDestroyThatDestroysAndCreatesChildrenLeavesNothingBehind) {
    struct Spawner : Behaviour {
        void OnDestroy() override { GameObject::Create("orphan?", transform()); }
    };
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Spawner>();
    GameObject* kid = GameObject::Create("kid", root->transform());
    Ref<GameObject> rk = kid;
    Object::DestroyImmediate(root);
    EXPECT_FALSE(rk);
    EXPECT_EQ(GameObject::Find("orphan?"), nullptr);
}

TEST_F(CoreLifecycle, ApplicationEventsReachActiveBehaviours) {
    struct App : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    App* a = GameObject::Create("a")->AddComponent<App>();
    App* off = GameObject::Create("b")->AddComponent<App>();
    off->SetEnabled(false);
    engine.SendApplicationFocus(false);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.SendApplicationQuit();
    EXPECT_EQ(a->seen, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
    EXPECT_TRUE(off->seen.empty());
    EXPECT_FALSE(Application::isFocused());
}

}  // namespace
