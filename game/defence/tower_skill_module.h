// TowerSkillModule: one tower's skills in battle. The active skill cools down on the shooter,
// charges by the tower's kills, and is cast from the button over the tower as a timed buff
// (penetrating rounds and faster fire, or the flamethrower boost) or one special shot loaded into
// the next bullet. It also does the damage arithmetic of the tower's hits: passive multipliers,
// the running buff, the high-HP double and the critical roll.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "game/config/tables.h"

namespace game {

class Monster_Base;
class Tower;
class TowerBullet;
class TowerSkillZoneDamage;

// What the skills ask of the tower they belong to (the Tower; tests give a small fake).
class ITowerSkillOwner {
public:
    virtual ~ITowerSkillOwner() = default;
    // The skills unlocked at the tower's level, in the kind row's order.
    virtual const std::vector<const TowerSkill_ExcleField*>& UnlockedSkills() const = 0;
    virtual const TowerBase_ExcleField* TowerKindRow() const = 0;
    virtual const TowerLevel_ExcleField* TowerLevelRow() const = 0;
    virtual int KindId() const = 0;  // the save's id (buff target)
    // The shooter posted on the tower: its cooldown time and target.
    virtual bool HasShooter() const = 0;
    virtual bool ShooterHasTarget() const = 0;
    virtual float SkillCdTime() const = 0;  // counts up while the shooter fights; 0 without one
    virtual void ResetSkillCdTime() = 0;
    virtual Tower* AsTower() = 0;
    // The shooter's target and the tower's attack, for what a cast lays on the ground.
    virtual Monster_Base* ShooterTarget() const { return nullptr; }
    virtual int AttackHit() const { return 0; }
};

// The damage of one hit and whether it was critical.
struct TowerHit {
    int damage = 1;
    bool isCrit = false;
};

class TowerSkillModule : public engine::Behaviour {
public:
    static constexpr float RocketSplashRadius = 3.f;
    static constexpr float RocketSplashDamageRatio = 0.7f;
    static constexpr float SkillChargeMax = 100.f;
    // Passive: a cast of the tower's active skill sets the ground under the shooter's target
    // alight (D0 across, D1% of the tower's attack a tick, a tick every D2 s, for D3 s).
    static constexpr int ScorchedGroundSkillId = 14;
    static constexpr const char* ScorchedGroundTemplate = "TowerSkillZone";

    ITowerSkillOwner* tower = nullptr;
    bool beginSkill = false;
    int pendingSpecialShotSkillId = -1;
    int activeBuffSkillId = -1;
    float activeBuffRemain = 0.f;
    float stackAtkBonus = 0.f;
    float lastHitTime = -999.f;
    float skillChargeValue = 0.f;

    void Init(ITowerSkillOwner* owner);
    void ResetRuntimeState();
    void OnDisable() override { ResetRuntimeState(); }
    void Update() override;
    // The per-frame part: the buff runs down, the stack bonus lapses (game time `now`).
    void Tick(float dt, float now);

    // ---- state ----
    float skillCDRemain() const;
    bool HasActiveSkill() const { return GetCurrentActiveSkill() != nullptr; }
    const TowerSkill_ExcleField* towerSkill_Excle() const { return GetCurrentActiveSkill(); }
    bool IsSkillCooldownFinished() const;
    bool IsSkillCharging() const;
    bool IsSkillReady() const;
    float SkillChargeNormalized() const;
    bool HasPendingSpecialShot() const { return pendingSpecialShotSkillId > 0; }
    bool IsBulletPenetrateBuffActive() const { return activeBuffSkillId == 4 || activeBuffSkillId == 6; }
    bool IsFlamethrowerBoostActive() const { return activeBuffSkillId == 9; }

    // ---- rows ----
    bool HasSkill(int id) const { return GetSkillData(id) != nullptr; }
    const TowerSkill_ExcleField* GetSkillData(int id) const;
    static bool IsActiveSkillId(int id) { return id >= 4 && id <= 9; }
    const TowerSkill_ExcleField* GetCurrentActiveSkill() const;
    static float GetSkillDuration(const TowerSkill_ExcleField* row, int index);
    static float GetSkillDurationPercent(const TowerSkill_ExcleField* row, int index) {
        return GetSkillDuration(row, index) / 100.f;
    }
    static float GetPercentMultiplier(float p) { return 1.f + p / 100.f; }
    static float GetSkillDamageCoefficient(const TowerSkill_ExcleField* row);

    // ---- casting ----
    bool TryCastSkill();
    void ActivateTimedBuff(int skillId, float duration);
    bool TryConsumePendingSpecialShot(int& skillId);
    // After a cast: the burning ground of skill 14 when the tower owns it (null otherwise, or when
    // its row asks for no size, no damage or no time).
    TowerSkillZoneDamage* LayScorchedGround();

    // ---- bullets and hits ----
    // The bullet's multipliers for this tower; consumes a waiting special shot.
    struct BulletSetup {
        int skillId = 0;
        float damageMultiplier = 1.f;
        float explosionRadiusMultiplier = 1.f;
        bool penetrate = false;
    };
    BulletSetup NextBulletSetup();
    TowerHit CalculateHitDamage(Monster_Base* monster, int baseDamage);
    // The same with a given roll in [0, 1) (tests and benches).
    TowerHit CalculateHitDamage(Monster_Base* monster, int baseDamage, float roll) const;
    float GetAttackSpeedMultiplier() const;
    void OnBulletHit(Monster_Base* monster, int dealtDamage);
    void OnFlamethrowerHit(Monster_Base* monster, int dealtDamage);
    void OnMonsterKilled(Monster_Base* monster);

    float GetSpecialShotRadius(int skillId) const;
    float GetSpecialShotDamageMultiplier(int skillId) const;
    float GetExplosionRadiusMultiplier() const;
    bool IsRocketTower() const;
    float GetRocketSplashDamageRatio() const { return RocketSplashDamageRatio; }
    float GetRocketSplashRadius() const { return RocketSplashRadius * GetExplosionRadiusMultiplier(); }

    float GetChargePerKill() const;
    float GetStackResetDelay() const;
    float GetBaseDamageMultiplier() const;
    float GetActiveDamageMultiplier() const;
    float CritChance() const;
    bool ShouldApplySkill11Damage(Monster_Base* monster) const;

    // Nearest whole number, halves to even, at least 1.
    static int RoundHit(float value);

private:
    static bool Alive(Monster_Base* monster);
    float now_ = 0.f;
};

}  // namespace game
