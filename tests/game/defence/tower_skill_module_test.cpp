// Tower skills: the damage of a hit (passives, the running buff, the high-HP double, the critical
// roll, halves to even, at least 1), charging by kills after the cooldown, and casting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/core/game_object.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/tower_skill_module.h"
#include "game/defence/tower_skill_zone_damage.h"

namespace {

using namespace game;

// Drives the tower skill module through an owner whose target, cooldown clock and attack are plain
// fields, so a test can set up a state directly. Kills add charge once the clock has reached the
// row's CD; a cast spends the charge and restarts the clock, and the hit and bullet queries then
// read the state that the cast left. The critical roll and the times are arguments, which keeps
// the expected numbers exact. The last cases look in the engine for the zone that a cast leaves
// behind.
struct Owner : ITowerSkillOwner {
    std::vector<TowerSkill_ExcleField> rows;
    std::vector<const TowerSkill_ExcleField*> skills;
    TowerBase_ExcleField kind{};
    TowerLevel_ExcleField level{};
    bool shooter = true, target = true;
    Monster_Base* targetMonster = nullptr;
    int attack = 25;
    float cd = 0.f;
    const std::vector<const TowerSkill_ExcleField*>& UnlockedSkills() const override { return skills; }
    const TowerBase_ExcleField* TowerKindRow() const override { return &kind; }
    const TowerLevel_ExcleField* TowerLevelRow() const override { return &level; }
    int KindId() const override { return 1101; }
    bool HasShooter() const override { return shooter; }
    bool ShooterHasTarget() const override { return target; }
    float SkillCdTime() const override { return cd; }
    void ResetSkillCdTime() override { cd = 0.f; }
    Tower* AsTower() override { return nullptr; }
    Monster_Base* ShooterTarget() const override { return targetMonster; }
    int AttackHit() const override { return attack; }
    void Add(int id, std::vector<float> d, int active = 0, float k = 0.f, float cdSeconds = 0.f) {
        TowerSkill_ExcleField r{};
        r.ID = id;
        // Duration holds a skill's numbers in an order of its own, not only a time: for skill 10,
        // {2, 5, 3} is 2% a hit, a cap of 5% and 3 s.
        r.Duration = std::move(d);
        r.ActiveSkills = active;
        r.DamageCoefficient = k;
        r.CD = cdSeconds;
        rows.push_back(r);
        // The pointers lead into rows, and push_back may move its elements, so the whole list is
        // rebuilt after each added row; pointers kept from before could dangle.
        skills.clear();
        for (const auto& x : rows) skills.push_back(&x);
    }
};

struct Fixture {
    engine::Engine engine;
    Owner owner;
    TowerSkillModule* m = nullptr;
    Fixture() {
        m = engine::GameObject::Create("tower")->AddComponent<TowerSkillModule>();
        m->Init(&owner);
        owner.level.CriticalRate = 0;
        owner.level.CriticalDamage = 1.5f;
        owner.kind.ChargingSpeed = 25.f;
    }
    Monster_Base* Monster(int hp, int maxHp) {
        engine::GameObject* go = engine::GameObject::Create("m");
        auto* mb = go->AddComponent<Monster_Base>();
        mb->monsterBattle = go->AddComponent<MonsterBattle>();
        mb->monsterBattle->m_die = hp <= 0;
        mb->runtimeHpMax = maxHp;
        mb->_hp_cur = hp;
        return mb;
    }
};

TEST(TowerSkill, HitDamageCases) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::vector<float>>> passives;
        int critRate;
        float critDamage;
        int hp, maxHp, base;
        float roll;
        int damage;
        bool crit;
    };
    // Passive percentages multiply: 100 x 1.2 x 1.1 = 132, where adding them would give 130. Skill
    // 11 compares strictly, so 51 of 100 hp doubles 10 to 20 and 50 of 100 does not. Both 3 x 1.5
    // = 4.5 and 2 x 1.25 = 2.5 land on a half and go to the even number below.
    const std::vector<Case> cases = {
        {"skills 1 and 3 multiply", {{1, {20}}, {3, {10}}}, 0, 1.5f, 100, 100, 100, 0.5f, 132, false},
        {"no skill, at least 1", {}, 0, 1.5f, 100, 100, 0, 0.5f, 1, false},
        {"skill 11 doubles above its share", {{11, {50}}}, 0, 1.5f, 51, 100, 10, 0.5f, 20, false},
        {"skill 11 not at exactly its share", {{11, {50}}}, 0, 1.5f, 50, 100, 10, 0.5f, 10, false},
        {"crit 1.5 on 3 rounds 4.5 to even", {}, 100, 1.5f, 100, 100, 3, 0.99f, 4, true},
        {"skill 2 pushes the chance above 1", {{2, {10}}}, 95, 2.f, 100, 100, 5, 0.999f, 10, true},
        {"a roll at the chance misses", {}, 30, 2.f, 100, 100, 5, 0.3f, 5, false},
        {"2.5 rounds to 2", {{1, {25}}}, 0, 1.f, 100, 100, 2, 0.5f, 2, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (const auto& [id, d] : c.passives) f.owner.Add(id, d);
        f.owner.level.CriticalRate = c.critRate;
        f.owner.level.CriticalDamage = c.critDamage;
        const TowerHit hit = f.m->CalculateHitDamage(f.Monster(c.hp, c.maxHp), c.base, c.roll);
        EXPECT_EQ(hit.damage, c.damage) << c.name;
        EXPECT_EQ(hit.isCrit, c.crit) << c.name;
    }
}

TEST(TowerSkill, StackBonusIsCappedAndKillingHitsDoNotCount) {
    Fixture f;
    f.owner.Add(10, {2, 5, 3});
    Monster_Base* alive = f.Monster(100, 100);
    // Five hits at 2% would add up to 10%, but the row's cap holds the bonus at 0.05.
    for (int i = 0; i < 5; ++i) f.m->OnBulletHit(alive, 10);
    EXPECT_FLOAT_EQ(f.m->stackAtkBonus, 0.05f);
    Monster_Base* dead = f.Monster(0, 100);
    // Cleared first, since a bonus already at its cap would not show whether the hit on the dead
    // monster added to it.
    f.m->stackAtkBonus = 0.f;
    f.m->OnBulletHit(dead, 10);
    EXPECT_FLOAT_EQ(f.m->stackAtkBonus, 0.f);
    f.m->OnBulletHit(alive, 10);
    // The first argument stays 0, so the 3 s of the stack run against the second one: 2.9 keeps
    // the bonus and 3.1 ends it.
    f.m->Tick(0.f, 2.9f);
    EXPECT_GT(f.m->stackAtkBonus, 0.f);
    f.m->Tick(0.f, 3.1f);
    EXPECT_FLOAT_EQ(f.m->stackAtkBonus, 0.f);
}

TEST(TowerSkill, ChargesByKillsOnlyAfterTheCooldownAndCasts) {
    Fixture f;
    f.owner.Add(4, {50, 5}, 1, 1.2f, 20.f);
    f.owner.cd = 10.f;
    f.m->OnMonsterKilled(nullptr);
    EXPECT_FLOAT_EQ(f.m->skillChargeValue, 0.f);  // cooling down
    f.owner.cd = 20.f;
    // With 25 a kill, three kills make 75 and the cast is refused; two more would make 125, but
    // the charge stops at 100. A clock at exactly the row's 20 s already counts as cooled down.
    for (int i = 0; i < 3; ++i) f.m->OnMonsterKilled(nullptr);
    EXPECT_TRUE(f.m->IsSkillCharging());
    EXPECT_FALSE(f.m->TryCastSkill());
    f.m->OnMonsterKilled(nullptr);
    f.m->OnMonsterKilled(nullptr);
    EXPECT_FLOAT_EQ(f.m->skillChargeValue, 100.f);
    ASSERT_TRUE(f.m->IsSkillReady());
    // A cast refused for want of a target keeps its charge, so the next attempt succeeds without
    // another kill.
    f.owner.target = false;
    EXPECT_FALSE(f.m->TryCastSkill());
    f.owner.target = true;
    ASSERT_TRUE(f.m->TryCastSkill());
    EXPECT_TRUE(f.m->beginSkill);
    EXPECT_TRUE(f.m->IsBulletPenetrateBuffActive());
    // The row's 50 and 1.2 show as 50% more attack speed and 10 x 1.2 = 12 damage; the rate of 0
    // keeps the roll from making the hit critical.
    EXPECT_FLOAT_EQ(f.m->GetAttackSpeedMultiplier(), 1.5f);
    EXPECT_EQ(f.m->CalculateHitDamage(nullptr, 10, 0.9f).damage, 12);
    EXPECT_FLOAT_EQ(f.owner.cd, 0.f);
    // Past the cooldown again, so that the running buff is the only thing left to block the
    // charge.
    f.owner.cd = 30.f;
    f.m->OnMonsterKilled(nullptr);
    EXPECT_FLOAT_EQ(f.m->skillChargeValue, 0.f);  // no charge while the buff runs
    f.m->Tick(5.1f, 1.f);
    EXPECT_FALSE(f.m->beginSkill);
    EXPECT_EQ(f.m->activeBuffSkillId, -1);
}

TEST(TowerSkill, SpecialShotLoadsTheNextBulletOnce) {
    Fixture f;
    f.owner.Add(12, {30});
    f.owner.Add(7, {}, 1, 4.f, 0.f);
    f.m->skillChargeValue = 100.f;
    ASSERT_TRUE(f.m->TryCastSkill());
    // Taking the setup consumes the loaded shot, so the result is kept and read from here; the
    // next call already returns a plain bullet.
    const auto shot = f.m->NextBulletSetup();
    EXPECT_EQ(shot.skillId, 7);
    EXPECT_FLOAT_EQ(shot.damageMultiplier, 4.f);
    EXPECT_TRUE(shot.penetrate);
    EXPECT_FLOAT_EQ(shot.explosionRadiusMultiplier, 1.3f);
    EXPECT_FALSE(f.m->beginSkill);
    const auto next = f.m->NextBulletSetup();
    EXPECT_EQ(next.skillId, 0);
    EXPECT_FLOAT_EQ(next.damageMultiplier, 1.f);
}

TEST(TowerSkill, AnActiveRowWithoutACastSpendsItsChargeAndCastsNothing) {
    Fixture f;
    f.owner.Add(11, {70}, 1, 0.f, 5.f);
    f.owner.cd = 6.f;
    f.m->skillChargeValue = 100.f;
    // False does not mean that nothing changed: unlike a missing target, a row with no cast behind
    // it still empties the charge and restarts the clock.
    EXPECT_FALSE(f.m->TryCastSkill());
    EXPECT_FLOAT_EQ(f.m->skillChargeValue, 0.f);
    EXPECT_FLOAT_EQ(f.owner.cd, 0.f);
    EXPECT_FALSE(f.m->beginSkill);
}

// The scorched ground: a cast of a tower owning skill 14 lays a burning zone under the shooter's
// target (its size, a share of the tower's attack a tick, its interval and its time from the row);
// a tower without it, a dead target or a row asking for nothing lays none.
TEST(TowerSkill, ACastLaysTheScorchedGroundOnlyWhenTheTowerOwnsIt) {
    struct Case {
        const char* name;
        bool owns;
        std::vector<float> d;
        bool targetDead;
        bool lays;
        int damage;
    };
    // Each row reads size, percent of the attack, interval, seconds. 1% of 25 is 0.25, which is
    // raised to 1; a row cut after three numbers has no time and lays nothing.
    const std::vector<Case> cases = {
        {"owned: 60% of 25 rounds 15", true, {4, 60, 0.5f, 6}, false, true, 15},
        {"not owned", false, {}, false, false, 0},
        {"a dead target", true, {4, 60, 0.5f, 6}, true, false, 0},
        {"no size", true, {0, 60, 0.5f, 6}, false, false, 0},
        {"no time (a short row)", true, {4, 60, 0.5f}, false, false, 0},
        {"a tiny share is at least 1", true, {4, 1, 0.5f, 6}, false, true, 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.owner.Add(6, {80, 6}, 1, 1.5f, 0.f);
        if (c.owns) f.owner.Add(TowerSkillModule::ScorchedGroundSkillId, c.d);
        Monster_Base* target = f.Monster(c.targetDead ? 0 : 100, 100);
        target->transform()->SetPosition({3.f, 0.f, -2.f});
        f.owner.targetMonster = target;
        f.m->skillChargeValue = 100.f;
        const std::size_t before = engine::FindObjectsOfType<TowerSkillZoneDamage>().size();
        ASSERT_TRUE(f.m->TryCastSkill()) << c.name;
        EXPECT_TRUE(f.m->IsBulletPenetrateBuffActive()) << c.name;  // the cast itself is unchanged
        const auto zones = engine::FindObjectsOfType<TowerSkillZoneDamage>();
        EXPECT_EQ(zones.size() - before, c.lays ? 1u : 0u) << c.name;
        // A failed EXPECT does not end the test, so the empty check keeps back() off an empty
        // list.
        if (!c.lays || zones.empty()) continue;
        const TowerSkillZoneDamage* z = zones.back();
        EXPECT_EQ(z->_damage, c.damage) << c.name;
        // The row's 4 is the full width, so the radius is half of it.
        EXPECT_FLOAT_EQ(z->_radius, 2.f) << c.name;
        EXPECT_FLOAT_EQ(z->_duration, 6.f) << c.name;
        EXPECT_EQ(z->monster.get(), target) << c.name;
        EXPECT_FLOAT_EQ(z->transform()->position().x, 3.f) << c.name;
    }
}

}  // namespace
