// A monster's damage intake in its fixed order (dead, shield trigger, dodge, shield, defence),
// the merge of damage over time and slow, stuns, and the healing fog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "defence_fixture.h"
#include "game/defence/monster_mgr.h"
#include "game/defence/tower.h"
#include "game/framework/boot/debug_switches.h"
#include "game/framework/util/pool_mgr.h"
#include "support/slot_scope.h"

using defence_test::Field;
using game::MonsterBattle;
using Hit = game::MonsterBattle::HitResult;

namespace {

struct IntakeCase {
    const char* what;
    int def, skill, shield;
    float dodge;
    int hit;
    bool bullet, fromTower;
    bool performanceTest;
    Hit result;
    int hpAfter, shieldAfter;
};

}  // namespace

TEST(DefenceMonster, IntakeOrder) {
    const IntakeCase cases[] = {
        {"defence 30 takes 7 of 10", 30, 0, 0, 0.f, 10, false, false, false, Hit::Damaged, 93, 0},
        {"defence 100 takes nothing", 100, 0, 0, 0.f, 10, false, false, false, Hit::Damaged, 100, 0},
        {"a hit of 0 is ignored", 0, 0, 0, 0.f, 0, false, false, false, Hit::Ignored, 100, 0},
        {"shield 20 absorbs 15", 0, 0, 20, 0.f, 15, false, false, false, Hit::Absorbed, 100, 5},
        {"shield 5 lets 10 of 15 through", 0, 0, 5, 0.f, 15, false, false, false, Hit::Damaged, 90, 0},
        {"a sure dodge takes a bullet", 0, 2, 0, 1.f, 10, true, false, false, Hit::Dodged, 100, 0},
        {"a plain hit without tower is never dodged", 0, 2, 0, 1.f, 10, false, false, false, Hit::Damaged, 90, 0},
        {"a tower's hit can be dodged", 0, 2, 0, 1.f, 10, false, true, false, Hit::Dodged, 100, 0},
        {"the first hit on a shield monster is not absorbed", 0, 3, 0, 0.f, 10, false, false, false, Hit::Damaged, 90, 0},
        {"a killing blow", 0, 0, 0, 0.f, 150, false, false, false, Hit::Killed, 0, 0},
        {"under the developer load test a killing blow refills", 0, 0, 0, 0.f, 150, false, false, true, Hit::Damaged, 100, 0},
    };
    Field f;
    game::Tower* tower = engine::GameObject::Create("Tower")->AddComponent<game::Tower>();
    for (const auto& c : cases) {
        game::Monster_Base* m = f.Monster();
        m->monste_Data.Def = static_cast<std::int16_t>(c.def);
        m->enemySkillId = c.skill;
        m->dodgeRate = c.dodge;
        m->shieldCur = m->shieldMax = c.shield;
        m->shieldGranted = c.shield > 0;
        game::DebugSwitches::performanceTest = c.performanceTest;
        const Hit r = m->monsterBattle->BeInjuriedInternal(c.hit, 0.f, c.fromTower ? tower : nullptr, false, c.bullet);
        game::DebugSwitches::performanceTest = false;
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(m->_hp_cur, c.hpAfter) << c.what;
        EXPECT_EQ(m->shieldCur, c.shieldAfter) << c.what;
    }
}

TEST(DefenceMonster, DeadMonstersTakeNothing) {
    Field f;
    game::Monster_Base* m = f.Monster();
    ASSERT_EQ(m->monsterBattle->BeInjuriedInternal(500, 0.f, nullptr, false, false), Hit::Killed);
    EXPECT_TRUE(m->_die());
    EXPECT_EQ(m->monsterBattle->BeInjuriedInternal(5, 0.f, nullptr, false, false), Hit::Ignored);
    m->ApplyDoTAndSlow(5, 3.f, 0.5f, nullptr);
    EXPECT_EQ(m->dotDamagePerTick, 0);
}

TEST(DefenceMonster, ShieldCastStartsOnTheFirstHitAndIsGrantedOnce) {
    Field f;
    game::Monster_Base* m = f.Monster();
    m->enemySkillId = 3;
    m->hasSkillData = true;
    m->enemySkillData.Param1 = 20.f;  // 20 % of 100
    m->monsterBattle->BeInjuried(10);
    EXPECT_TRUE(m->shieldSkillTriggered);
    EXPECT_EQ(m->monsterBattle->monster_NormalAtk->battleState, game::BattleState::skill);
    m->monsterBattle->monster_NormalAtk->AnimatEvent_AtkHit();  // the cast's hit event
    EXPECT_EQ(m->shieldCur, 20);
    m->shieldCur = 0;
    m->OnSkillHit();
    EXPECT_EQ(m->shieldCur, 0);  // never a second shield
}

TEST(DefenceMonster, DamageOverTimeAndSlowMergeByMaxima) {
    Field f;
    game::Monster_Base* m = f.Monster();
    m->ApplyDoTAndSlow(3, 4.f, 0.2f, nullptr);
    m->ApplyDoTAndSlow(5, 2.f, 0.5f, nullptr);
    EXPECT_EQ(m->dotDamagePerTick, 5);
    EXPECT_FLOAT_EQ(m->dotDownTime, 4.f);
    EXPECT_FLOAT_EQ(m->slowRatio, 0.5f);
    EXPECT_FLOAT_EQ(m->moveSpeedMultiplierWithSlow(), 1.f);
    for (int i = 0; i < 60 * 5; ++i) m->StepConditions(1.f / 60.f);
    // One tick a second at the stronger 5; the tick due at 4 s meets the end of the effect.
    EXPECT_GE(m->_hp_cur, 100 - 4 * 5);
    EXPECT_LE(m->_hp_cur, 100 - 3 * 5);
    EXPECT_EQ(m->dotDamagePerTick, 0);
    EXPECT_FLOAT_EQ(m->slowRatio, 0.f);
}

TEST(DefenceMonster, StunIsTheLongestAndEndsBackInTheCycle) {
    Field f;
    game::Monster_Base* m = f.Monster();
    auto* atk = m->monsterBattle->monster_NormalAtk;
    atk->beginAtk = true;
    atk->battleState = game::BattleState::atk_CD;
    m->AddStun(1.f);
    m->AddStun(0.5f);
    EXPECT_FLOAT_EQ(m->stunDownTime, 1.f);
    EXPECT_FALSE(atk->beginAtk);
    m->StepConditions(1.1f);
    EXPECT_FALSE(m->stun());
}

TEST(DefenceMonster, FogHealsOncePerFrameCasterIncluded) {
    Field f;
    auto* mgr = game::MonsterMgr::Ins();
    game::Monster_Base* a = f.Monster({0, 0, 0});
    game::Monster_Base* b = f.Monster({1, 0, 0});
    game::Monster_Base* hurt = f.Monster({0.5f, 0, 0});
    for (auto* c : {a, b}) {
        c->enemySkillId = 1;
        c->hasSkillData = true;
        c->enemySkillData.Param1 = 10.f;  // 10 % of the caster's 100
        c->enemySkillData.Param3 = 3.f;
        c->_hp_cur = 50;
    }
    hurt->_hp_cur = 50;
    mgr->allMonster = {a, b, hurt};
    a->FogHeal();
    b->FogHeal();  // the same frame: nobody is healed twice
    EXPECT_EQ(a->_hp_cur, 60);
    EXPECT_EQ(b->_hp_cur, 60);
    EXPECT_EQ(hurt->_hp_cur, 60);
    a->RefreshFogReach();
    EXPECT_EQ(hurt->fogHealCasters, std::vector<game::Monster_Base*>{a});
    mgr->allMonster.clear();
}

// A monster with nothing running leaves the frame walk; a stun, a flame and a caster's cover each
// bring its conditions back, and they run out over frames as on a monster that never went quiet.
TEST(DefenceMonster, ConditionsStartedOnAQuietMonsterRunOutOverFrames) {
    Field f;
    auto* mgr = game::MonsterMgr::Ins();
    game::Monster_Base* m = f.Monster({0, 0, 0});
    game::Monster_Base* caster = f.Monster({20, 0, 0});
    caster->enemySkillId = 1;
    caster->hasSkillData = true;
    caster->skillHealActive = true;
    caster->enemySkillData.Param3 = 3.f;  // reach; no heal ticks
    mgr->allMonster = {m, caster};
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) f.engine.Step(1.0 / 60.0);
    };
    frames(5);
    ASSERT_TRUE(m->ConditionsIdle());
    m->AddStun(0.5f);
    frames(40);
    EXPECT_FALSE(m->stun());
    m->ApplyDoTAndSlow(5, 1.5f, 0.5f, nullptr);
    frames(100);
    EXPECT_EQ(m->_hp_cur, 95);  // one tick at 1 s, over at 1.5 s
    EXPECT_FLOAT_EQ(m->slowRatio, 0.f);
    EXPECT_TRUE(m->ConditionsIdle());
    caster->transform()->SetPosition({1, 0, 0});
    frames(2);
    EXPECT_EQ(m->fogHealCasters, std::vector<game::Monster_Base*>{caster});
    EXPECT_TRUE(m->SkillFxWanted(game::Monster_Base::SkillFx::FogGlow));
    caster->monsterBattle->m_die = true;
    frames(2);
    EXPECT_FALSE(m->SkillFxWanted(game::Monster_Base::SkillFx::FogGlow));
    EXPECT_TRUE(m->ConditionsIdle());
    mgr->allMonster.clear();
}

// The skill effects: the fog round a caster, the glow on a body it covers (gone with the last
// living caster), the shield bubble from its grant to its break; all of them back in the pool when
// the monster goes; an effect hidden and shown again is the same object, not a second one.
TEST(DefenceMonster, SkillEffectsShowWhileTheirSkillHolds) {
    Field f;
    engine::Ref<engine::GameObject> fx = engine::GameObject::Create("Fx");
    fx->SetActive(false);
    int loads = 0;
    test_support::ScopedSlot loader(game::PoolMgr::templateLoader(), [&](const std::string& name) -> engine::GameObject* {
        ++loads;
        return name.rfind("MonsterSkill_", 0) == 0 ? fx.get() : nullptr;
    });
    game::PoolMgr::Ins()->Init();
    auto* mgr = game::MonsterMgr::Ins();
    game::Monster_Base* caster = f.Monster({0, 0, 0});
    game::Monster_Base* near = f.Monster({1, 0, 0});
    game::Monster_Base* shield = f.Monster({9, 0, 0});
    mgr->allMonster = {caster, near, shield};
    caster->enemySkillId = 1;
    caster->hasSkillData = true;
    caster->enemySkillData.Param1 = 10.f;
    caster->enemySkillData.Param2 = 3.f;
    caster->enemySkillData.Param3 = 3.f;
    caster->BeginCombat();
    ASSERT_TRUE(caster->fogEff);
    EXPECT_EQ(caster->fogEff->transform()->parent(), caster->transform());
    caster->StepConditions(0.1f);
    near->StepConditions(0.1f);
    ASSERT_TRUE(near->fogHealBodyEff);
    EXPECT_FALSE(shield->fogHealBodyEff);
    engine::GameObject* glow = near->fogHealBodyEff.get();
    caster->monsterBattle->m_die = true;  // dying: the covered body's glow goes at its next step
    near->StepConditions(0.1f);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(near->fogHealCasters.empty());

    shield->enemySkillId = 3;
    shield->hasSkillData = true;
    shield->enemySkillData.Param1 = 20.f;
    shield->OnSkillHit();
    ASSERT_TRUE(shield->shieldSkillEff);
    engine::GameObject* bubble = shield->shieldSkillEff.get();
    shield->monsterBattle->BeInjuried(25);  // the 20-point shield breaks
    EXPECT_EQ(shield->shieldCur, 0);
    EXPECT_FALSE(bubble->activeSelf());
    shield->SetSkillFx(game::Monster_Base::SkillFx::Shield, true);
    EXPECT_EQ(shield->shieldSkillEff.get(), bubble);  // shown again, not made again
    EXPECT_TRUE(bubble->activeSelf());
    const int made = loads;
    shield->DestoryModel();
    EXPECT_FALSE(shield->shieldSkillEff);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FALSE(shield->SkillFxWanted(game::Monster_Base::SkillFx::Shield));
    caster->DestoryModel();
    EXPECT_FALSE(caster->fogEff);
    near->DestoryModel();
    EXPECT_FALSE(near->fogHealBodyEff);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(loads, made);  // one template load per effect kind
    mgr->allMonster.clear();
}

// The fog's reach follows the crowd within a frame: a monster that steps out of it, or a new one
// in the place of one gone, is judged where it stands now, not where the last reach test saw it.
TEST(DefenceMonster, FogReachFollowsMovesAndNewcomersWithinAFrame) {
    Field f;
    auto* mgr = game::MonsterMgr::Ins();
    game::Monster_Base* caster = f.Monster({0, 0, 0});
    caster->enemySkillData.Param3 = 3.f;
    game::Monster_Base* near = f.Monster({1, 0, 0});
    mgr->allMonster = {caster, near};
    caster->RefreshFogReach();
    EXPECT_EQ(near->fogHealCasters, std::vector<game::Monster_Base*>{caster});
    near->transform()->SetPosition({10, 0, 0});
    caster->RefreshFogReach();
    EXPECT_TRUE(near->fogHealCasters.empty());
    game::Monster_Base* newcomer = f.Monster({2, 0, 0});
    mgr->allMonster = {caster, newcomer};
    caster->RefreshFogReach();
    EXPECT_EQ(newcomer->fogHealCasters, std::vector<game::Monster_Base*>{caster});
    mgr->allMonster.clear();
}

namespace {
// The reach rule judged afresh from every transform: the living others within r of `me`.
std::vector<game::Monster_Base*> ReachByTheRule(const std::vector<game::Monster_Base*>& all, const game::Monster_Base* self,
                                                glm::vec3 me, float r) {
    std::vector<game::Monster_Base*> out;
    for (game::Monster_Base* o : all)
        if (o && o != self && !o->_die() && glm::distance(o->transform()->position(), me) <= r) out.push_back(o);
    return out;
}
}  // namespace

// The fog casters share one remembered crowd; each test must still find exactly the monsters the
// distance rule finds at that moment: on the edge, in height, dead, self, and after moves, a
// moved holder, deaths, newcomers in a place and a shorter list between two tests of one frame.
TEST(DefenceMonster, FogReachIsExactlyTheDistanceRuleWhateverChangedBetweenTests) {
    Field f;
    const float r = 3.f;
    struct Case {
        const char* what;
        glm::vec3 at;
        bool dead, inReach;
    };
    const Case cases[] = {
        {"on the edge", {3.f, 0.f, 0.f}, false, true},
        {"a hair beyond the edge", {std::nextafter(3.f, 4.f), 0.f, 0.f}, false, false},
        {"straight above, on the edge", {0.f, 3.f, 0.f}, false, true},
        {"on the diagonal inside", {2.1f, 0.f, 2.1f}, false, true},
        {"on the diagonal outside", {2.2f, 0.f, 2.2f}, false, false},
        {"close but dead", {1.f, 0.f, 0.f}, true, false},
        {"far away", {40.f, 0.f, -40.f}, false, false},
    };
    game::Monster_Base* caster = f.Monster({0.f, 0.f, 0.f});
    std::vector<game::Monster_Base*> all{caster, nullptr};
    for (const Case& c : cases) {
        game::Monster_Base* m = f.Monster(c.at);
        m->monsterBattle->m_die = c.dead;
        all.push_back(m);
    }
    std::vector<game::Monster_Base*> got;
    game::Monster_Base::FogReachOf(all, caster, {0.f, 0.f, 0.f}, r, got);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::find(got.begin(), got.end(), all[i + 2]) != got.end(), cases[i].inReach) << cases[i].what;
    EXPECT_EQ(got, ReachByTheRule(all, caster, {0.f, 0.f, 0.f}, r));

    // A crowd that keeps changing between the tests of several casters.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-8.f, 8.f);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    all.clear();
    for (int i = 0; i < 60; ++i) {
        game::Monster_Base* m = f.Monster({coord(rng), 0.f, coord(rng)});
        if (i % 5 == 0) m->transform()->SetParent(holder->transform(), true);
        all.push_back(m);
    }
    for (int round = 0; round < 300; ++round) {
        switch (rng() % 6) {
            case 0:  // some step
                for (int k = 0; k < 5; ++k) all[rng() % all.size()]->transform()->SetPosition({coord(rng), 0.f, coord(rng)});
                break;
            case 1:  // the holder moves, and with it the monsters it carries
                holder->transform()->SetPosition({coord(rng) * 0.2f, 0.f, coord(rng) * 0.2f});
                break;
            case 2:  // one dies or gets up again
                if (game::MonsterBattle* b = all[rng() % all.size()]->monsterBattle.get()) b->m_die = !b->m_die;
                break;
            case 3:  // a newcomer in the place of another
                all[rng() % all.size()] = f.Monster({coord(rng), 0.f, coord(rng)});
                break;
            case 4:  // the list shrinks and grows
                if (all.size() > 20) all.pop_back();
                else all.push_back(f.Monster({coord(rng), 0.f, coord(rng)}));
                break;
            default:  // a few wander to the far edge of the field and beyond
                for (int k = 0; k < 3; ++k) {
                    const float far = (rng() % 2 ? 1.f : -1.f) * (120.f + static_cast<float>(rng() % 200));
                    all[rng() % all.size()]->transform()->SetPosition({far + coord(rng) * 0.1f, 0.f, coord(rng) * 0.3f});
                }
                break;
        }
        game::Monster_Base* self = all[rng() % all.size()];
        const glm::vec3 me = self->transform()->position();
        const float reach = 0.5f + static_cast<float>(rng() % 7);
        game::Monster_Base::FogReachOf(all, self, me, reach, got);
        ASSERT_EQ(got, ReachByTheRule(all, self, me, reach)) << "round " << round;
    }
}
