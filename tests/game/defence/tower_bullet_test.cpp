// Bullets: the damage of a hit (half-even rounding, at least 1, the wall's critical row), a
// homing bullet's flight to its target, and splashes that hit each monster once however many
// colliders it has in the sphere; the ground zone that ticks on the monsters around the one it
// follows until its time is out.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/defence/role_battle_tower_link.h"
#include "game/defence/tower_bullet.h"
#include "game/defence/tower_skill_zone_damage.h"
#include "game/framework/util/pool_mgr.h"
#include "wall_fixture.h"
#include "support/slot_scope.h"

namespace {

using wall_test::Wall;

// One row of the table: the raw damage and the whole number that has to come out of RoundDamage.
struct RoundCase {
    float value;
    int damage;
};
class DefenceBulletRound : public ::testing::TestWithParam<RoundCase> {};
TEST_P(DefenceBulletRound, DamageRoundsHalfToEvenAndIsAtLeastOne) {
    EXPECT_EQ(game::TowerBullet::RoundDamage(GetParam().value), GetParam().damage);
}
// 2.5 and 10.5 go down to the even 2 and 10 while 3.5 goes up to 4, so plain half-up rounding
// would fail on the first and last rows. 0 and 0.4 round to 0 and come out as 1 through the lower
// bound.
INSTANTIATE_TEST_SUITE_P(Values, DefenceBulletRound,
                         ::testing::Values(RoundCase{2.5f, 2}, RoundCase{3.5f, 4}, RoundCase{0.f, 1}, RoundCase{0.4f, 1},
                                           RoundCase{7.49f, 7}, RoundCase{10.5f, 10}));

// A rocket tower whose skill component asks for nothing but its splash.
struct RocketLink final : game::ITowerBattleLink {
    // Counts OnBulletHit calls, so the splash test can compare callbacks with the monsters that
    // lost hit points.
    int hits = 0;
    // A base of 10 keeps the two shares apart: the target loses 10, a splashed monster 0.7 x 10 =
    // 7.
    int Hit(game::Tower*) override { return 10; }
    float AtkRange(game::Tower*) override { return 0.f; }
    float BulletSpeed(game::Tower*) override { return 1.f; }
    float AtkCd(game::Tower*) override { return 1.f; }
    int WeaponModel(game::Tower*) override { return 1; }
    int LevelId(game::Tower*) override { return 1402; }
    // The same 3 as SpecialShotRadius, so the splash reaches equally far whichever of the two the
    // bullet asks for.
    float ExplosionRange(game::Tower*) override { return 3.f; }
    glm::vec3 InitialEuler(game::Tower*) override { return glm::vec3(0.f); }
    bool HasShot(game::Tower*) override { return true; }
    void SpendShot(game::Tower*) override {}
    bool IsReloading(game::Tower*) override { return false; }
    void AskReload(game::Tower*) override {}
    int ShotCost(game::Tower*) override { return 1; }
    int MagazineRounds(game::Tower*) override { return 1; }
    int BulletCount(game::Tower*) override { return 1; }
    // The result is a reference, so it has to name a list that outlives the call; a local vector
    // would dangle.
    const std::vector<game::Monster_Base*>& RangeMonsters(game::Tower*) override { return game::Role_Battle::EmptyMonsterList; }
    glm::vec3 RangeOrigin(game::Tower*) override { return glm::vec3(0.f); }
    game::TowerSkillModule* SkillModule(game::Tower*) override { return nullptr; }
    bool HasPendingSpecialShot(game::TowerSkillModule*) override { return false; }
    bool FlameBoosted(game::TowerSkillModule*) override { return false; }
    void ResetBattleState(game::TowerSkillModule*) override {}
    void ConfigureBullet(game::TowerSkillModule*, game::TowerBullet*) override {}
    bool TryBeginSkill(game::TowerSkillModule*) override { return false; }
    // Hands the base back unchanged and without a crit, so the hit points lost in the test come
    // from the bullet's own arithmetic.
    std::pair<int, bool> CalculateHitDamage(game::TowerSkillModule*, game::Monster_Base*, int base) override {
        return {base, false};
    }
    void OnBulletHit(game::TowerSkillModule*, game::Monster_Base*, int) override { ++hits; }
    void OnFlameHit(game::TowerSkillModule*, game::Monster_Base*, int) override {}
    bool IsRocketTower(game::TowerSkillModule*) override { return true; }
    float SpecialShotRadius(game::TowerSkillModule*, int) override { return 3.f; }
    float SpecialShotDamageMultiplier(game::TowerSkillModule*, int) override { return 1.f; }
    game::Tower* TowerOf(game::TowerSkillModule*) override { return nullptr; }
};

class DefenceBullet : public survivors_test::SurvivorWorld {
protected:
    void TearDown() override {
        SurvivorWorld::TearDown();
    }
    // Makes a bullet on a bare object, standing still where the test wants it. No shot is under
    // way until the test calls OnInit.
    game::TowerBullet* Bullet(glm::vec3 at) {
        auto* go = engine::GameObject::Create("ButtleBase");
        go->transform()->SetPosition(at);
        return go->AddComponent<game::TowerBullet>();
    }
    wall_test::Monsters monsters;
};

TEST_F(DefenceBullet, AWallShotCritsByTheRowsRateAndAPlainShotNever) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    game::Monster_Base* m = monsters.Monster({-30.f, 0.f, -18.f});
    game::TowerBullet* b = Bullet({-24.f, 1.f, -18.f});
    b->OnInit(s, "", m, false);
    EXPECT_EQ(b->hit, 4);
    // A crit is a matter of chance, so one plain result would prove little; twenty in a row are
    // asked for before the rate is raised.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b->GetDamageForTarget(m), std::make_pair(4, false));
    // The row changes after OnInit and the next call already reflects it: the rate is read for
    // each hit, not fixed when the shot starts.
    w.row.CriticalRate = 100;
    EXPECT_EQ(b->GetDamageForTarget(m), std::make_pair(6, true));  // 1.5 x 4
    b->SetDamageMultiplier(0.f);                                   // raised to 0.01: 0.04 → 1
    // The expected 2 depends on the order of steps. The multiplier and the lower bound come first
    // (0.04 becomes 1), then the crit gives 1.5, which rounds to 2. Rounding once at the end would
    // take 4 x 0.01 x 1.5 = 0.06 to 1.
    EXPECT_EQ(b->GetDamageForTarget(m), std::make_pair(2, true));  // 1.5 x 1, half to even
}

TEST_F(DefenceBullet, AHomingBulletHitsItsTargetOnceAndEveryStartResetsTheShot) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    game::Monster_Base* m = monsters.Monster({-30.f, 0.f, -18.f});
    game::TowerBullet* b = Bullet({-24.f, 0.f, -18.f});
    // Set before OnInit on purpose, to give the start something to wipe. If the 3 survived, the
    // hit would cost 12 and leave the monster at 88.
    b->SetDamageMultiplier(3.f);
    b->OnInit(s, "", m, false);
    EXPECT_FLOAT_EQ(b->damageMultiplier, 1.f);  // a pooled bullet starts afresh
    EXPECT_TRUE(b->beginMove);
    // The target is 6 units away and the loop allows one second of flight. The cap makes a bullet
    // that misses its target fail on the next check instead of looping forever.
    for (int i = 0; i < 60 && b->beginMove; ++i) b->Step(1.f / 60.f);
    EXPECT_FALSE(b->beginMove);
    // 100 - 4: one hit at the plain multiplier. A second hit would leave 92.
    EXPECT_EQ(m->_hp_cur, 96);
}

// A shot carries its model from the pool under it while it flies (a reused bullet hands its old
// model back first).
TEST_F(DefenceBullet, AShotCarriesItsModelFromThePool) {
    engine::Ref<engine::GameObject> art = engine::GameObject::Create("TowerBullet_Com");
    art->SetActive(false);
    // Answers the pool's template requests for this test. The lambda captures art by reference, so
    // the slot is declared after it and is released before it.
    test_support::ScopedSlot loader(game::PoolMgr::templateLoader(), [&](const std::string& name) -> engine::GameObject* {
        return name == "TowerBullet_Com" ? art.get() : nullptr;
    });
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    game::Monster_Base* m = monsters.Monster({-30.f, 0.f, -18.f});
    game::TowerBullet* b = Bullet({-24.f, 0.f, -18.f});
    b->OnInit(s, "TowerBullet_Com", m, false);
    ASSERT_TRUE(b->bullet_model);
    EXPECT_EQ(b->bullet_model->parent(), b->transform());
    engine::Transform* first = b->bullet_model.get();
    // Starts a second shot while the first is still flying, so the bullet has a model in hand that
    // it must give back.
    b->OnInit(s, "TowerBullet_Com", m, false);
    EXPECT_TRUE(b->bullet_model);
    // The pool may hand the same model out again or pick another. Both are fine, but in the second
    // case the first model must be switched off, or two would show at once.
    EXPECT_TRUE(first == b->bullet_model.get() || !first->gameObject()->activeSelf());
}

TEST_F(DefenceBullet, ARocketSplashHitsEachMonsterOnceAndLeavesTheTargetOut) {
    RocketLink link;
    slots.Set(game::ITowerBattleLink::current, &link);
    auto* skill = reinterpret_cast<game::TowerSkillModule*>(&link);  // an opaque handle for the link
    auto* tower = reinterpret_cast<game::Tower*>(&link);
    game::Monster_Base* target = monsters.Monster({0.f, 0.f, 0.f});
    game::Monster_Base* twoColliders = monsters.Monster({1.f, 0.f, 0.f});
    game::Monster_Base* outside = monsters.Monster({6.f, 0.f, 0.f});
    for (game::Monster_Base* m : {target, twoColliders, outside}) {
        m->gameObject()->SetLayer(8);
        m->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    }
    // A child with its own collider at the same spot: the splash sphere finds two colliders that
    // lead to one monster.
    auto* part = engine::GameObject::Create("arm", twoColliders->transform());
    part->SetLayer(8);
    part->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    game::TowerBullet* b = Bullet({0.f, 0.f, -5.f});
    b->OnInit(tower, "", target, false);
    b->BindSkillModule(skill);
    // Lands the hit directly, without flying the 5 units, so the checks below concern the splash
    // alone.
    b->ActtkeTarget();
    // The target takes the full 10 and no splash share; with both it would be at 83.
    EXPECT_EQ(target->_hp_cur, 90);
    // Counting the arm as well would take 7 twice and leave 86.
    EXPECT_EQ(twoColliders->_hp_cur, 93);  // 0.7 x 10, once
    // Its collider begins at 6 - 0.5 = 5.5, well beyond the splash radius of 3.
    EXPECT_EQ(outside->_hp_cur, 100);
    EXPECT_EQ(link.hits, 2);
}

TEST_F(DefenceBullet, AGroundZoneFollowsItsMonsterAndTicksOnEachMonsterInReachUntilItsTimeIsOut) {
    game::Monster_Base* carrier = monsters.Monster({0.f, 0.f, 0.f});
    game::Monster_Base* twoColliders = monsters.Monster({1.5f, 0.f, 0.f});
    game::Monster_Base* outside = monsters.Monster({4.f, 0.f, 0.f});
    for (game::Monster_Base* m : {carrier, twoColliders, outside}) {
        m->gameObject()->SetLayer(8);
        m->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    }
    auto* part = engine::GameObject::Create("arm", twoColliders->transform());
    part->SetLayer(8);
    part->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    engine::GameObject* go = engine::GameObject::Create("zone");
    // Tests false once its object is destroyed, so the zone can still be asked about after it has
    // ended, when the raw pointer may no longer be used.
    engine::Ref<engine::GameObject> zoneObj = go;
    auto* zone = go->AddComponent<game::TowerSkillZoneDamage>();
    zone->Init(4.f, 5, 0.5f, 1.2f, carrier, nullptr);  // a 4-unit zone reaches 2 from its centre
    EXPECT_FLOAT_EQ(zone->_radius, 2.f);
    EXPECT_FLOAT_EQ(zone->transform()->eulerAngles().y, 60.f);
    // The zone moves with its monster: the far one comes within reach, the first falls out.
    carrier->transform()->SetPosition({2.5f, 0.f, 0.f});
    // Steps the whole engine, so the zone runs through its normal updates; the bullet tests call
    // Step on the bullet itself.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine_->Step(1.0 / 60.0);
    };
    frames(20);  // a third of a second: no tick yet
    EXPECT_EQ(outside->_hp_cur, 100);
    // 20 + 12 frames make about 0.53 s, just past the first tick and far from the second.
    frames(12);  // the first tick at 0.5 s
    EXPECT_EQ(carrier->_hp_cur, 95);
    // Still in reach after the move: it stands at 1.5, one unit from the new centre at 2.5.
    EXPECT_EQ(twoColliders->_hp_cur, 95);  // two colliders, one hit
    // At 4 it is 1.5 from the moved centre but was 4 from the old one, so this damage proves that
    // the zone follows its carrier.
    EXPECT_EQ(outside->_hp_cur, 95);
    frames(90);  // the second tick at 1 s, then the zone's 1.2 s are out
    // Two ticks of 5. A third would fall at 1.5 s, after the 1.2 s are over, though the frames run
    // to about 2 s.
    EXPECT_EQ(carrier->_hp_cur, 90);
    EXPECT_FALSE(zoneObj);
    // Bad arguments are raised to a working zone.
    auto* tiny = engine::GameObject::Create("zone2")->AddComponent<game::TowerSkillZoneDamage>();
    // The negative size ends as radius 0, and the zero interval and duration both become
    // kMinInterval. Init also takes a null monster here.
    tiny->Init(-1.f, 1, 0.f, 0.f, nullptr, nullptr);
    EXPECT_FLOAT_EQ(tiny->_radius, 0.f);
    EXPECT_FLOAT_EQ(tiny->_tickInterval, game::TowerSkillZoneDamage::kMinInterval);
    EXPECT_FLOAT_EQ(tiny->_durationRemain, game::TowerSkillZoneDamage::kMinInterval);
}

}  // namespace
