// A monster's damage intake in its fixed order (dead, shield trigger, dodge, shield, defence),
// the merge of damage over time and slow, stuns, and the healing fog.
#include <gtest/gtest.h>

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
