// Monster_Base: one zombie of a night wave: its numbers (hit points, attack, range, speed), its
// timed conditions (stun, damage over time, slow), its one enemy skill (healing fog, dodge or
// shield), its kill reward and its removal. The pooled object "MonsterBase" carries it with
// MonsterBattle (damage intake and the door decisions) and Monster_move (the march).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/tables.h"
#include "game/defence/monster_battle.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine::anim {
class Animator;
}

namespace game {

class MonsterHpUI;
class Monster_move;
class Tower;
enum class AiState : int;

class Monster_Base : public engine::Behaviour {
public:
    engine::Ref<MonsterBattle> monsterBattle;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Transform> head_pos, hit_pos;
    EnemyBase_ExcleField monste_Data{};
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<Monster_move> monster_move;

    bool isBoss = false;
    std::vector<glm::vec3> curPath_pos;
    std::vector<glm::vec3> curPath;  // the spawn route's waypoints
    int runtimeAtk = 0, runtimeHpMax = 0;
    float stunDownTime = 0.f;
    float dotDownTime = 0.f, dotTickDownTime = 0.f;
    int dotDamagePerTick = 0;
    Tower* dotSourceTower = nullptr;
    float slowDownTime = 0.f, slowRatio = 0.f;
    int refreshPath = 1;
    int doorStandSlotIndex = -1;
    int dropResourceId = 0, dropResourceNum = 0;
    int enemySkillId = 0;
    EnemySkill_ExcleField enemySkillData{};
    bool hasSkillData = false;
    float dodgeRate = 0.f;
    int shieldCur = 0, shieldMax = 0;
    bool shieldGranted = false, shieldSkillTriggered = false, useShieldWalkAnim = false;
    bool shieldDefendStance = false;  // never entered; stays false
    engine::Ref<engine::GameObject> fogEff, shieldSkillEff, shieldModel, fogHealBodyEff;
    // The skill effects hung on the monster: the fog round a caster, the glow of a body the fog
    // covers, the shield bubble. Each is a pooled object; a spawn that arrives after its effect
    // was taken off again (or after the monster went) goes straight back to the pool.
    enum class SkillFx : int { Fog = 0, FogGlow = 1, Shield = 2 };
    static constexpr const char* kSkillFxTemplates[3] = {"MonsterSkill_1002", "MonsterSkill_1002_2", "MonsterSkill_1006"};
    void SetSkillFx(SkillFx fx, bool on);
    bool SkillFxWanted(SkillFx fx) const { return fxWanted_[static_cast<int>(fx)]; }
    void ClearSkillFx();
    bool skillHealActive = false;
    float skillHealTickDown = 0.f;
    std::vector<Monster_Base*> fogRangeMonsters, fogRangeScratch, fogHealCasters;
    int fogHealFrame = -1;
    std::uint64_t fogReachStamp_ = 0;  // the last reach test that found this monster
    float _AtkRange = 0.5f;
    int _hp_cur = 0;

    // The wave row and session this monster was made for (the spawner's bookkeeping).
    StageWave_ExcleField waveRow{};
    int sessionId = 0;

    int _hit_atk() const { return runtimeAtk; }
    int _hp_max() const { return runtimeHpMax; }
    int _def() const { return monste_Data.Def; }
    // Asked by every shooter of every frame for each monster it looks at: kept inline.
    bool _die() const {
        const MonsterBattle* b = monsterBattle.get();
        return !b || b->m_die;
    }
    bool stun() const { return stunDownTime > 0.f; }
    float moveSpeedMultiplier() const { return monste_Data.MoveSpeed; }
    float moveSpeedMultiplierWithSlow() const { return monste_Data.MoveSpeed * (1.f - slowRatio); }
    bool HasActiveShield() const { return enemySkillId == 3 && shieldGranted && shieldCur > 0; }
    bool ShieldBlocksAttack() const { return shieldDefendStance || (HasActiveShield() && !IsDoorAttackRow()); }
    bool IsDoorAttackRow() const;

    // Wave construction; false when the monster cannot take the field (no route: it is then
    // handed back by the spawner).
    bool OnInit(int id, const StageWave_ExcleField& data);
    void OnInitGuide(int enemyId, glm::vec3 spawnPos, const std::vector<glm::vec3>& path);
    // The model arrived: mover and combat side set up, march begins.
    void OnModelArrived(engine::GameObject* modelObj);
    void BeginCombat();

    void ApplyDoTAndSlow(int damagePerTick, float duration, float slowPercent, Tower* sourceTower);
    void AddStun(float duration);
    void SetAnimat(AiState state);
    void DestoryModel();
    void OnSkillBegin() {}
    void OnSkillOver() {}
    void OnSkillHit();
    void OnShieldBroken();
    void GrantKillResource();

    // The per-frame conditions and skills (Update calls it; tests and benches call it).
    void StepConditions(float dt);
    // Nothing for StepConditions to do: dead, or no stun, slow, damage over time or fog running and
    // no fog glow to put out. Update leaves the walk then; whatever starts a condition (a stun, a
    // flame, the fog, a caster covering this body) wants the step again.
    bool ConditionsIdle() const;
    void RefreshFogReach();
    // The living monsters of `all` other than `self` within `r` of `me` (by distance, the edge
    // included), in the order of `all`, each judged where it stands now.
    static void FogReachOf(const std::vector<Monster_Base*>& all, const Monster_Base* self, glm::vec3 me, float r,
                           std::vector<Monster_Base*>& out);
    void FogHeal();

    // The model template of this monster's kind.
    std::string ModelTemplate() const;

    void Update() override;

    // ---- zombie-attack screens: the HP bar and the hit numbers (monster_base_ui.cpp) ----
    engine::Ref<MonsterHpUI> monsterHpUI;
    void EnsureHpUI();
    void ShowHitUI(int hit, bool isCrit);
    void ShowMissUI();
    void ShowHealUI(int heal);
    void RefreshShieldBar();
    void DespawnHitUI();
    // The bar lets go: the reference is dropped only when it still points to `bar`.
    void ClearHpUIRef(const MonsterHpUI* bar);

private:
    void WakeConditions() { SetUpdateWanted(true); }
    engine::Ref<engine::GameObject>& FxSlot(SkillFx fx);
    bool fxWanted_[3] = {false, false, false};
    int fxGen_[3] = {0, 0, 0};
};

}  // namespace game
