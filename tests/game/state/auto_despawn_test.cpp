// AutoDespawn: a pooled effect goes back to its pool once its time is up, and a reused one waits
// its full time again (the battle's launch and hit effects).
#include "game/state/auto_despawn.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/framework/util/pool_mgr.h"

using namespace engine;
using game::AutoDespawn;
using game::PoolMgr;

namespace {

class AutoDespawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefab_ = GameObject::Create("Spark");
        prefab_->SetActive(false);
        for (const char* c : {"glow", "smoke"}) GameObject::Create(c, prefab_->transform());
        PoolMgr::templateLoader() = [this](const std::string& name) -> GameObject* {
            return name == "Spark" ? prefab_.get() : nullptr;
        };
        PoolMgr::Ins()->Init();
    }
    void TearDown() override { PoolMgr::templateLoader() = nullptr; }

    // Spawned as the battle spawns its effects: the despawner is added once, with its own time.
    GameObject* Spawn() {
        GameObject* got = nullptr;
        PoolMgr::Ins()->Spawn("Spark", nullptr, [&](Transform* t) {
            got = t->gameObject();
            if (!got->GetComponent<AutoDespawn>()) {
                auto* d = got->AddComponent<AutoDespawn>();
                d->destroyTime = 0.5f;
                d->OnEnable();
            }
        });
        return got;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine_.Step(1.0 / 60.0);
    }

    Engine engine_;
    Ref<GameObject> prefab_;
};

}  // namespace

TEST_F(AutoDespawnTest, APooledEffectGoesBackAfterItsTimeAndWaitsAgainWhenReused) {
    GameObject* spark = Spawn();
    ASSERT_NE(spark, nullptr);
    Run(0.4);
    EXPECT_TRUE(spark->activeSelf());
    Run(0.2);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_FALSE(spark->transform()->GetChild(0)->gameObject()->activeInHierarchy());

    // Reused: the same object, its own full wait again, then back once more.
    ASSERT_EQ(Spawn(), spark);
    EXPECT_TRUE(spark->transform()->GetChild(1)->gameObject()->activeInHierarchy());
    Run(0.4);
    EXPECT_TRUE(spark->activeSelf());
    Run(0.2);
    EXPECT_FALSE(spark->activeSelf());
}
