#include "game/framework/util/pool_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;
using game::PoolMgr;

namespace {

class PoolMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 4-object template kept inactive, as the asset loader hands templates out.
        prefab_ = GameObject::Create("Bullet");
        prefab_->SetActive(false);
        for (const char* c : {"a", "b", "c"}) GameObject::Create(c, prefab_->transform());
        PoolMgr::templateLoader() = [this](const std::string& name) -> GameObject* {
            ++loads_;
            return name == "Bullet" ? prefab_.get() : nullptr;
        };
        pool_ = PoolMgr::Ins();
        pool_->Init();
    }
    void TearDown() override { PoolMgr::templateLoader() = nullptr; }

    GameObject* Spawn(Transform* parent = nullptr) {
        GameObject* got = nullptr;
        pool_->Spawn("Bullet", parent, [&](Transform* t) { got = t->gameObject(); });
        return got;
    }
    std::size_t Idle() const { return pool_->GetPool("Bullet")->dispawnedQue.size(); }

    Engine engine_;
    Ref<GameObject> prefab_;
    PoolMgr* pool_ = nullptr;
    int loads_ = 0;
};

}  // namespace

TEST_F(PoolMgrTest, SpawnMakesInstancesUntilSomeAreReturned) {
    GameObject* a = Spawn();
    GameObject* b = Spawn();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(loads_, 1);  // the template loads once per pool
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->childCount(), 3);
    EXPECT_EQ(a->transform()->parent(), pool_->transform());
    EXPECT_EQ(pool_->GetPool("Bullet")->SpawnedList(), (std::vector<GameObject*>{a, b}));
    pool_->Despawn(a);
    pool_->Despawn(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Idle(), 2u);
    pool_->ClearPool();
    EXPECT_EQ(Idle(), 2u);
    // Reuse is first in, first out.
    EXPECT_EQ(Spawn(), a);
    EXPECT_EQ(Spawn(), b);
    EXPECT_EQ(Spawn()->transform()->childCount(), 3);
}

// The idle list keeps its storage: instances taken from its front and returned at its back, over
// and over past its capacity (the list closes up in place), still come back oldest first.
TEST_F(PoolMgrTest, ReuseStaysFirstInFirstOutAsTheIdleListTurnsOver) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 5; ++i) made.push_back(Spawn());
    for (GameObject* g : made) pool_->Despawn(g);
    std::vector<GameObject*> expected = made;  // the order they should come back in
    for (int round = 0; round < 12; ++round) {
        // Take one or two from the front, give them back at the back.
        const int take = 1 + round % 2;
        std::vector<GameObject*> taken;
        for (int k = 0; k < take; ++k) {
            taken.push_back(Spawn());
            ASSERT_EQ(taken.back(), expected.front()) << "round " << round;
            expected.erase(expected.begin());
        }
        for (GameObject* g : taken) {
            pool_->Despawn(g);
            expected.push_back(g);
        }
        ASSERT_EQ(Idle(), 5u);
    }
    for (GameObject* want : expected) EXPECT_EQ(Spawn(), want);
    EXPECT_EQ(Idle(), 0u);
}

TEST_F(PoolMgrTest, DespawnFormsAndTheirReports) {
    GameObject* a = Spawn();
    Log::Capture cap;
    pool_->Despawn(a);
    pool_->Despawn(a);  // twice: ignored
    EXPECT_TRUE(cap.Messages().empty());
    pool_->Despawn("Bullet", a);
    EXPECT_TRUE(cap.Contains("池子：Bullet 里找不到物体：" + a->name()));
    pool_->Despawn("Shell", a);
    EXPECT_TRUE(cap.Contains("找不到该池子：Shell"));
    pool_->Despawn(nullptr);
    pool_->Despawn("Bullet", nullptr);
    EXPECT_EQ(cap.Count("删除的物体为空"), 2u);
    GameObject* stranger = GameObject::Create("stranger");
    pool_->Despawn(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    GameObject* b = Spawn();
    pool_->Despawn("Bullet", b);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolMgrTest, AnIdleInstanceDestroyedElsewhereIsReplaced) {
    GameObject* a = Spawn();
    pool_->Despawn(a);
    Object::DestroyImmediate(a);
    Log::Capture cap;
    GameObject* b = Spawn();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(cap.Contains("这里不应该为空，是否有BUG？？"));
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool_->GetPool("Bullet")->SpawnedCount(), 1u);
}

TEST_F(PoolMgrTest, TrimHalvesPoolsOfFiveOrMoreOldestFirst) {
    for (auto [idle, left] : {std::pair{4, 4}, {5, 3}, {7, 4}, {9, 5}, {10, 5}}) {
        std::vector<GameObject*> made;
        for (int i = 0; i < idle; ++i) made.push_back(Spawn());
        for (GameObject* g : made) pool_->Despawn(g);
        std::vector<Ref<GameObject>> refs(made.begin(), made.end());
        pool_->ClearPool();
        engine_.Step(0);
        EXPECT_EQ(Idle(), static_cast<std::size_t>(left)) << idle;
        for (int i = 0; i < idle; ++i) EXPECT_EQ(static_cast<bool>(refs[i]), i >= idle - left) << idle << " " << i;
        // Empty the pool for the next case.
        while (Idle()) Object::DestroyImmediate(Spawn());
    }
}

TEST_F(PoolMgrTest, TrimRunsEvery120Seconds) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(Spawn());
    for (GameObject* g : made) pool_->Despawn(g);
    engine_.Run(119 * 4, 0.25);
    EXPECT_EQ(Idle(), 6u);
    engine_.Run(2 * 4, 0.25);
    EXPECT_EQ(Idle(), 3u);
    engine_.Run(120 * 4, 0.25);
    EXPECT_EQ(Idle(), 3u);  // below five: left alone
}

TEST_F(PoolMgrTest, ParentRulesOfReusedInstances) {
    GameObject* room = GameObject::Create("Room");
    room->transform()->SetPosition({10, 0, 0});
    GameObject* a = nullptr;
    pool_->Spawn("Bullet", room->transform(), glm::vec3(1, 2, 3), [&](Transform* t) { a = t->gameObject(); });
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform()->parent(), room->transform());
    EXPECT_FLOAT_EQ(a->transform()->position().x, 1);
    pool_->Despawn(a);
    EXPECT_EQ(a->transform()->parent(), room->transform());  // keeps its parent while idle
    // Without a parent a reused instance stays where it was returned.
    pool_->Spawn("Bullet", nullptr, glm::vec3(5, 0, 0), [](Transform*) {});
    EXPECT_EQ(a->transform()->parent(), room->transform());
    EXPECT_FLOAT_EQ(a->transform()->position().x, 5);
    pool_->Despawn(a);
    GameObject* other = GameObject::Create("Other");
    EXPECT_EQ(Spawn(other->transform()), a);
    EXPECT_EQ(a->transform()->parent(), other->transform());
}

TEST_F(PoolMgrTest, DespawnAllReturnsEverythingAndAMissingTemplateCallsNothing) {
    std::vector<GameObject*> made = {Spawn(), Spawn(), Spawn()};
    pool_->Despawn(made[1]);
    pool_->DespawnAll();
    EXPECT_EQ(pool_->GetPool("Bullet")->SpawnedCount(), 0u);
    EXPECT_EQ(Idle(), 3u);
    for (GameObject* g : made) EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(Spawn(), made[1]);  // returned first, reused first
    bool called = false;
    pool_->Spawn("NoSuchTemplate", [&](Transform*) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(pool_->GetPool("NoSuchTemplate"), nullptr);
}

// Whether a name can be spawned is asked before the pool exists (a hero's own figure or a
// survivor's body): the loader answers then, the pool afterwards without asking again.
TEST_F(PoolMgrTest, HasTemplateAsksTheLoaderOnlyUntilThePoolExists) {
    EXPECT_FALSE(pool_->HasTemplate("Missing"));
    EXPECT_TRUE(pool_->HasTemplate("Bullet"));
    ASSERT_TRUE(Spawn());
    const int loads = loads_;
    EXPECT_TRUE(pool_->HasTemplate("Bullet"));
    EXPECT_EQ(loads_, loads);
}
