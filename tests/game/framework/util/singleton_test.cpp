// Singleton and Singleton_Keep: find, create, repair duplicates, persistence of roots only.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

#include "engine/core/core.h"
#include "game/framework/util/singleton.h"

using namespace engine;

namespace game_test {

// Has no persistence, so its object lives and dies with the scene that holds it; the tests compare
// it with KeepMgr, whose root object is moved to the persistent scene.
class SceneMgr : public game::Singleton<SceneMgr> {};
class KeepMgr : public game::Singleton_Keep<KeepMgr> {
public:
    int awakes = 0;
    void Awake() override {
        ++awakes;
        // Awake runs while Ins is still making the object, so this nested call has to find the
        // instance already there. If it made another one, the pointers would differ.
        EXPECT_EQ(KeepMgr::Ins(), this);  // Ins from inside its own creation
    }
};

class SingletonTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(SingletonTest, CreatesOneObjectNamedAfterTheClassAndReusesIt) {
    SceneMgr* a = SceneMgr::Ins();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "SceneMgr");
    EXPECT_EQ(SceneMgr::Ins(), a);
    EXPECT_EQ(FindObjectsOfType<SceneMgr>().size(), 1u);
    KeepMgr* k = KeepMgr::Ins();
    EXPECT_EQ(k->gameObject()->name(), "KeepMgr");
    EXPECT_EQ(k->awakes, 1);
    EXPECT_EQ(k->gameObject()->scene(), SceneManager::DontDestroyOnLoadScene());
    // The plain singleton stays in the ordinary scene, which is what later lets a scene change
    // take it away.
    EXPECT_NE(a->gameObject()->scene(), SceneManager::DontDestroyOnLoadScene());
}

TEST_F(SingletonTest, InsIfAliveFindsButNeverMakes) {
    EXPECT_EQ(SceneMgr::InsIfAlive(), nullptr);
    EXPECT_EQ(KeepMgr::InsIfAlive(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<SceneMgr>().empty());
    EXPECT_TRUE(FindObjectsOfType<KeepMgr>().empty());
    // The component is attached by hand under another object name, so the checks below can tell a
    // found instance from a made one, which would be called "SceneMgr".
    GameObject::Create("carried")->AddComponent<SceneMgr>();  // one the scene brings along
    SceneMgr* found = SceneMgr::InsIfAlive();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject()->name(), "carried");
    EXPECT_EQ(SceneMgr::Ins(), found);
}

TEST_F(SingletonTest, ThreeInstancesLogOnceAndKeepTheOldest) {
    // Ref turns false once its object is destroyed, so the destroyed duplicates can be tested
    // below without touching a dead pointer.
    std::vector<Ref<GameObject>> objs;
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Create("m" + std::to_string(i));
        g->AddComponent<SceneMgr>();
        objs.emplace_back(g);
    }
    // Capture starts before the first Ins call, since that call is the one that meets the three
    // instances and logs.
    Log::Capture cap;
    SceneMgr* got = SceneMgr::Ins();
    EXPECT_EQ(cap.Count("BUG:: -->>>场景出现多个单例实例：SceneMgr,请检查"), 1u);
    EXPECT_EQ(got->gameObject(), objs[0].get());
    EXPECT_FALSE(objs[1]);  // destroyed at once, not at the end of the frame
    EXPECT_FALSE(objs[2]);
    EXPECT_EQ(SceneMgr::Ins(), got);
    // The repair left one instance, so the second Ins call had nothing to report and the count is
    // still 1.
    EXPECT_EQ(cap.Count("BUG::"), 1u);
}

TEST_F(SingletonTest, KeepUnderAParentIsNotMarked) {
    GameObject* root = GameObject::Create("root");
    // Only a root object can be made persistent, so a singleton sitting on a child is returned as
    // it is and stays in its parent's scene.
    GameObject* holder = GameObject::Create("holder", root->transform());
    holder->AddComponent<KeepMgr>();
    KeepMgr* k = KeepMgr::Ins();
    EXPECT_EQ(k->gameObject(), holder);
    EXPECT_NE(holder->scene(), SceneManager::DontDestroyOnLoadScene());
}

TEST_F(SingletonTest, SceneBoundInstanceIsReplacedAfterItsSceneUnloads) {
    SceneManager::RegisterScene("withMgr", [](Scene) { GameObject::Create("mgr")->AddComponent<SceneMgr>(); });
    SceneManager::RegisterScene("bare", [](Scene) {});
    SceneManager::LoadScene("withMgr");
    // Loading is deferred; flushing it here makes the scene's own manager exist before Ins is
    // called, otherwise Ins would make one itself.
    SceneManager::FlushPendingLoad();
    SceneMgr* first = SceneMgr::Ins();
    EXPECT_EQ(first->gameObject()->name(), "mgr");
    KeepMgr* keep = KeepMgr::Ins();
    SceneManager::LoadScene("bare");
    // The pending load of "bare" is carried out within this step, which destroys the scene-bound
    // manager.
    engine.Step(0.01);
    SceneMgr* second = SceneMgr::Ins();
    ASSERT_NE(second, nullptr);
    // The name tells the two apart: "mgr" came with the unloaded scene, "SceneMgr" is what Ins
    // gives an object it makes.
    EXPECT_EQ(second->gameObject()->name(), "SceneMgr");
    EXPECT_EQ(KeepMgr::Ins(), keep);  // the persistent one survived
}

TEST_F(SingletonTest, InactiveInstancesAreNotFound) {
    GameObject* g = GameObject::Create("hidden");
    g->AddComponent<SceneMgr>();
    // Deactivating the object hides its component from the search, so Ins makes a second instance
    // instead of returning this one.
    g->SetActive(false);
    SceneMgr* got = SceneMgr::Ins();
    EXPECT_NE(got->gameObject(), g);
}

// A process manager slow to make, so that racing first calls overlap its making.
class SlowProcessMgr : public game::ProcessSingleton<SlowProcessMgr> {
public:
    // Atomic because constructors on several threads would raise it at the same time if the guard
    // against double creation failed.
    static inline std::atomic<int> made{0};
    int value = 0;
    // The pause comes before value is set, so a thread handed the instance too early would read 0
    // and not 42.
    SlowProcessMgr() {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        value = 42;
        ++made;
    }
};

TEST(ProcessSingletonTest, RacingFirstCallsMakeOneWholeInstanceAndDestroyStartsAfresh) {
    // The second round shows that DestroyInstance returns the class to its unmade state and that a
    // new race works just as well.
    for (int round = 0; round < 2; ++round) {
        SlowProcessMgr::made = 0;
        ASSERT_EQ(SlowProcessMgr::InsIfAlive(), nullptr);
        constexpr int kThreads = 16;
        // Holds the threads until all 16 have arrived, so that their first Ins calls overlap
        // rather than follow one another.
        std::latch go(kThreads);
        std::vector<SlowProcessMgr*> got(kThreads, nullptr);
        // Each thread writes only its own slot of got and seen, so no lock is needed; the main
        // thread reads them after the joins.
        std::vector<int> seen(kThreads, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                go.arrive_and_wait();
                got[i] = SlowProcessMgr::Ins();
                seen[i] = got[i]->value;  // made whole before anyone is given it
            });
        for (auto& t : threads) t.join();
        EXPECT_EQ(SlowProcessMgr::made.load(), 1);
        for (int i = 0; i < kThreads; ++i) {
            EXPECT_EQ(got[i], got[0]);
            EXPECT_EQ(seen[i], 42);
        }
        EXPECT_EQ(SlowProcessMgr::InsIfAlive(), got[0]);
        SlowProcessMgr::DestroyInstance();
        EXPECT_EQ(SlowProcessMgr::InsIfAlive(), nullptr);
    }
}

}  // namespace game_test
