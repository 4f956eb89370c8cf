/*
 * Runs one tower's skill state as a loop of cooldown, charge and cast. Kills fill the charge once
 * the shooter's cooldown has passed; TryCastSkill spends both and either starts a timed buff,
 * which Tick runs down, or parks a special shot that NextBulletSetup hands to the next bullet.
 * beginSkill stays true from the cast until the buff ends or the shot is taken, and blocks
 * charging meanwhile. The damage side reads the unlocked rows and the running buff on each call,
 * so Init must have set the tower before rows can be found.
 */
#include "game/defence/tower_skill_module.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/defence/monster_base.h"
#include "game/defence/tower_skill_zone_damage.h"
#include "game/state/global_buff_mgr.h"

namespace game {

void TowerSkillModule::Init(ITowerSkillOwner* owner) {
    tower = owner;
    ResetRuntimeState();
}

void TowerSkillModule::ResetRuntimeState() {
    beginSkill = false;
    activeBuffRemain = 0.f;
    stackAtkBonus = 0.f;
    lastHitTime = -999.f;
    skillChargeValue = 0.f;
    pendingSpecialShotSkillId = -1;
    activeBuffSkillId = -1;
}

void TowerSkillModule::Update() { Tick(engine::Time::deltaTime(), engine::Time::time()); }

// Stores the time first, because OnBulletHit stamps its hits with now_ and not with a clock of its
// own. The stack bonus lapses as a whole, not step by step, once the delay since the last hit has
// passed.
void TowerSkillModule::Tick(float dt, float now) {
    now_ = now;
    if (activeBuffSkillId > 0) {
        activeBuffRemain -= dt;
        if (activeBuffRemain <= 0.f) {
            beginSkill = false;
            activeBuffSkillId = -1;
            activeBuffRemain = 0.f;
        }
    }
    if (stackAtkBonus > 0.f && now - lastHitTime >= GetStackResetDelay()) stackAtkBonus = 0.f;
}

float TowerSkillModule::skillCDRemain() const { return tower && tower->HasShooter() ? tower->SkillCdTime() : 0.f; }

// Despite its name, skillCDRemain counts up from the last cast, so the cooldown is over when it
// reaches CD: with CD 20, a value of 12 means 8 seconds to go. Without a shooter it reads 0.
bool TowerSkillModule::IsSkillCooldownFinished() const {
    const TowerSkill_ExcleField* row = GetCurrentActiveSkill();
    return row && skillCDRemain() >= row->CD;
}

bool TowerSkillModule::IsSkillCharging() const {
    return HasActiveSkill() && IsSkillCooldownFinished() && skillChargeValue < SkillChargeMax;
}

bool TowerSkillModule::IsSkillReady() const {
    return HasActiveSkill() && IsSkillCooldownFinished() && skillChargeValue >= SkillChargeMax && !beginSkill;
}

float TowerSkillModule::SkillChargeNormalized() const { return std::clamp(skillChargeValue / SkillChargeMax, 0.f, 1.f); }

const TowerSkill_ExcleField* TowerSkillModule::GetSkillData(int id) const {
    if (!tower) return nullptr;
    for (const TowerSkill_ExcleField* row : tower->UnlockedSkills())
        if (row && row->ID == id) return row;
    return nullptr;
}

// The first matching row in unlock order wins, so a tower has one active skill at a time. A row
// counts when its table flag is set or its id lies in 4 to 9, which is how a flagged row with
// another id can reach the default case in TryCastSkill.
const TowerSkill_ExcleField* TowerSkillModule::GetCurrentActiveSkill() const {
    if (!tower) return nullptr;
    for (const TowerSkill_ExcleField* row : tower->UnlockedSkills())
        if (row && (row->ActiveSkills != 0 || IsActiveSkillId(row->ID))) return row;
    return nullptr;
}

// A null row or an index past the end gives 0, so callers can chain it onto GetSkillData without
// checks and treat 0 as "not set".
float TowerSkillModule::GetSkillDuration(const TowerSkill_ExcleField* row, int index) {
    if (!row || index < 0 || index >= static_cast<int>(row->Duration.size())) return 0.f;
    return row->Duration[static_cast<std::size_t>(index)];
}

// A missing row or a coefficient of 0 or less means no change to the damage, not zero damage.
float TowerSkillModule::GetSkillDamageCoefficient(const TowerSkill_ExcleField* row) {
    return row && row->DamageCoefficient > 0.f ? row->DamageCoefficient : 1.f;
}

// ---- casting ----

bool TowerSkillModule::TryCastSkill() {
    if (!tower || !tower->HasShooter()) return false;
    const TowerSkill_ExcleField* row = GetCurrentActiveSkill();
    if (!row || !IsSkillReady() || !tower->ShooterHasTarget()) return false;
    // Cooldown and charge are spent before the switch. Kills made while the cooldown runs again
    // add nothing, so the next charge starts from 0 after it ends.
    tower->ResetSkillCdTime();
    skillChargeValue = 0.f;
    switch (row->ID) {
        case 4:
        case 6:
        case 9:
            // These three skills keep their length in D1; D0 holds the fire rate bonus for 4 and
            // 6, and the slow for 9.
            ActivateTimedBuff(row->ID, GetSkillDuration(row, 1));
            break;
        case 5:
        case 7:
        case 8:
            pendingSpecialShotSkillId = row->ID;
            break;
        default:
            // A row marked active whose id has no cast: the charge and cooldown are spent.
            return false;
    }
    // ActivateTimedBuff has set this already; a special shot needs it here, and
    // TryConsumePendingSpecialShot clears it again.
    beginSkill = true;
    LayScorchedGround();
    return true;
}

TowerSkillZoneDamage* TowerSkillModule::LayScorchedGround() {
    const TowerSkill_ExcleField* row = GetSkillData(ScorchedGroundSkillId);
    Monster_Base* target = tower ? tower->ShooterTarget() : nullptr;
    // The tower is null-checked through target: without a tower there is no target, so the calls
    // on it further down are reached with one present.
    if (!row || !target || target->_die()) return nullptr;
    const float size = GetSkillDuration(row, 0), share = GetSkillDurationPercent(row, 1);
    const float tick = GetSkillDuration(row, 2), life = GetSkillDuration(row, 3);
    if (size <= 0.f || share <= 0.f || life <= 0.f) return nullptr;
    // With D1 at 50 and an attack of 25 the share is 12.5, which rounds to the even 12; a tiny
    // share still burns for 1. The tick interval is not checked above because the zone's Init
    // raises it to its own minimum.
    const int damage = std::max(1, static_cast<int>(std::nearbyint(share * static_cast<float>(tower->AttackHit()))));
    TowerSkillZoneDamage* zone = TowerSkillZoneDamage::Lay(ScorchedGroundTemplate);
    zone->Init(size, damage, tick, life, target, tower->AsTower());
    engine::Log::Info(fmt::format("TowerSkillModule: tower {} sets the ground alight under {} ({} across, {} a tick every {} s for {} s)",
                                  tower->KindId(), target->gameObject()->name(), size, damage, zone->_tickInterval,
                                  zone->_duration));
    return zone;
}

void TowerSkillModule::ActivateTimedBuff(int skillId, float duration) {
    pendingSpecialShotSkillId = -1;
    activeBuffSkillId = skillId;
    beginSkill = true;
    activeBuffRemain = std::max(0.1f, duration);
}

// Writes skillId even when it returns false, then as -1. Taking the shot is what ends the cast, so
// a second call finds nothing.
bool TowerSkillModule::TryConsumePendingSpecialShot(int& skillId) {
    skillId = pendingSpecialShotSkillId;
    if (pendingSpecialShotSkillId <= 0) return false;
    beginSkill = false;
    pendingSpecialShotSkillId = -1;
    return true;
}

// ---- bullets and hits ----

TowerSkillModule::BulletSetup TowerSkillModule::NextBulletSetup() {
    BulletSetup s;
    s.explosionRadiusMultiplier = GetExplosionRadiusMultiplier();
    s.penetrate = IsBulletPenetrateBuffActive();
    // A separate variable keeps the -1 of "no shot" out of the setup, where an ordinary bullet has
    // skillId 0.
    int shot = -1;
    if (TryConsumePendingSpecialShot(shot)) {
        s.skillId = shot;
        s.damageMultiplier = GetSpecialShotDamageMultiplier(shot);
        if (shot == 7) s.penetrate = true;
    }
    return s;
}

int TowerSkillModule::RoundHit(float value) { return std::max(1, static_cast<int>(std::nearbyint(value))); }

float TowerSkillModule::GetBaseDamageMultiplier() const {
    float m = 1.f;
    if (const auto* r1 = GetSkillData(1)) m *= GetPercentMultiplier(GetSkillDuration(r1, 0));
    if (const auto* r3 = GetSkillData(3)) m *= GetPercentMultiplier(GetSkillDuration(r3, 0));
    return m * (1.f + stackAtkBonus);
}

float TowerSkillModule::GetActiveDamageMultiplier() const {
    if (activeBuffSkillId == 4 || activeBuffSkillId == 6 || activeBuffSkillId == 9)
        return GetSkillDamageCoefficient(GetSkillData(activeBuffSkillId));
    return 1.f;
}

// The test is strict and uses the current HP: with D0 at 50 and a maximum of 200, a monster at 101
// qualifies and one at 100 does not.
bool TowerSkillModule::ShouldApplySkill11Damage(Monster_Base* monster) const {
    const auto* r11 = GetSkillData(11);
    if (!r11 || !monster || monster->runtimeHpMax <= 0) return false;
    const float d0 = GetSkillDuration(r11, 0);
    return d0 > 0.f && d0 / 100.f * static_cast<float>(monster->runtimeHpMax) < static_cast<float>(monster->_hp_cur);
}

// Table rates are percentages and the two sources add up: a rate of 15 and a skill 2 bonus of 10
// give 0.25.
float TowerSkillModule::CritChance() const {
    float chance = 0.f;
    if (tower && tower->TowerLevelRow()) chance = static_cast<float>(tower->TowerLevelRow()->CriticalRate) / 100.f;
    if (const auto* r2 = GetSkillData(2)) chance += GetSkillDurationPercent(r2, 0);
    return std::clamp(chance, 0.f, 1.f);
}

TowerHit TowerSkillModule::CalculateHitDamage(Monster_Base* monster, int baseDamage) {
    // The cap is the largest float below 1. It keeps the roll under a chance of 1, so a full
    // critical chance cannot miss.
    return CalculateHitDamage(monster, baseDamage, std::min(engine::Random::Range(0.f, 1.f), 0.99999994f));
}

// Rounds after each stage, so the order matters: base 10 at 1.25 gives 12.5, rounded to 12,
// doubled by skill 11 to 24, and a critical of 1.5 makes 36. Rounding once at the end would give
// 38.
TowerHit TowerSkillModule::CalculateHitDamage(Monster_Base* monster, int baseDamage, float roll) const {
    TowerHit hit;
    hit.damage = RoundHit(GetBaseDamageMultiplier() * static_cast<float>(baseDamage) * GetActiveDamageMultiplier());
    if (ShouldApplySkill11Damage(monster)) hit.damage = RoundHit(2.f * static_cast<float>(hit.damage));
    if (roll < CritChance()) {
        const float critDamage = tower && tower->TowerLevelRow() ? tower->TowerLevelRow()->CriticalDamage : 1.f;
        hit.damage = RoundHit(critDamage * static_cast<float>(hit.damage));
        hit.isCrit = true;
    }
    return hit;
}

float TowerSkillModule::GetAttackSpeedMultiplier() const {
    if (!IsBulletPenetrateBuffActive()) return 1.f;
    return GetPercentMultiplier(GetSkillDuration(GetSkillData(activeBuffSkillId), 0));
}

bool TowerSkillModule::Alive(Monster_Base* monster) { return monster && !monster->_die(); }

void TowerSkillModule::OnBulletHit(Monster_Base* monster, int dealtDamage) {
    if (!Alive(monster)) return;
    if (const auto* r10 = GetSkillData(10)) {
        // Grows by D0% a hit up to D1%: with 5 and 20, the fourth hit reaches the cap of 0.2.
        // Later hits still refresh lastHitTime and so hold the bonus.
        stackAtkBonus = std::min(GetSkillDurationPercent(r10, 1), stackAtkBonus + GetSkillDurationPercent(r10, 0));
        lastHitTime = now_;
    }
    if (const auto* r13 = GetSkillData(13)) {
        // RoundHit lifts small results to 1: 10% of a hit of 3 is 0.3, which would round to 0.
        const int perTick = RoundHit(GetSkillDurationPercent(r13, 0) * static_cast<float>(dealtDamage));
        monster->ApplyDoTAndSlow(perTick, GetSkillDuration(r13, 2), GetSkillDuration(r13, 1), tower ? tower->AsTower() : nullptr);
    }
}

void TowerSkillModule::OnFlamethrowerHit(Monster_Base* monster, int dealtDamage) {
    OnBulletHit(monster, dealtDamage);
    // Alive is asked again because the effects applied in OnBulletHit come first and the monster's
    // state may have changed.
    if (!IsFlamethrowerBoostActive() || !Alive(monster)) return;
    const auto* r9 = GetSkillData(9);
    const float slow = GetSkillDuration(r9, 0);
    float duration = GetSkillDuration(r9, 2);
    // The slow's length is D2 when set, else the length of the boost itself in D1. The damage
    // passed below is 0, so this call only slows.
    if (duration <= 0.f) duration = GetSkillDuration(r9, 1);
    if (duration <= 0.f || slow <= 0.f) return;
    monster->ApplyDoTAndSlow(0, duration, slow, tower ? tower->AsTower() : nullptr);
}

void TowerSkillModule::OnMonsterKilled(Monster_Base*) {
    // Kills during the cooldown, during a running cast or at full charge are not counted or
    // carried over. A charge of 95 plus 10 stops at 100.
    if (!HasActiveSkill() || !IsSkillCooldownFinished() || beginSkill || IsSkillReady()) return;
    skillChargeValue = std::min(SkillChargeMax, skillChargeValue + GetChargePerKill());
    if (IsSkillReady())
        engine::Log::Info(fmt::format("TowerSkillModule: tower {}'s skill {} is ready", tower ? tower->KindId() : 0,
                                      GetCurrentActiveSkill()->ID));
}

// Only 5 and 8 read their radius from D0; the others get a fixed 3. For 5 or 8 without an unlocked
// row the result is 0.
float TowerSkillModule::GetSpecialShotRadius(int skillId) const {
    if (skillId != 5 && skillId != 8) return 3.f;
    return GetSkillDuration(GetSkillData(skillId), 0);
}

float TowerSkillModule::GetSpecialShotDamageMultiplier(int skillId) const {
    if (skillId != 5 && skillId != 7 && skillId != 8) return 1.f;
    return GetSkillDamageCoefficient(GetSkillData(skillId));
}

float TowerSkillModule::GetExplosionRadiusMultiplier() const {
    const auto* r12 = GetSkillData(12);
    return r12 ? GetPercentMultiplier(GetSkillDuration(r12, 0)) : 1.f;
}

bool TowerSkillModule::IsRocketTower() const { return tower && tower->TowerKindRow() && tower->TowerKindRow()->AtkType == 2; }

float TowerSkillModule::GetChargePerKill() const {
    if (!tower || !tower->TowerKindRow()) return 0.f;
    // A negative table speed becomes 0 before the buffs apply, so it is not fed into them as a
    // drain.
    const float base = std::max(0.f, tower->TowerKindRow()->ChargingSpeed);
    return GlobalBuffMgr::GetBuffed(BuffEffectType::TowerSkillEnergyRecover_19, TowerBuffTarget{tower->KindId()}, base);
}

float TowerSkillModule::GetStackResetDelay() const {
    const auto* r10 = GetSkillData(10);
    return r10 ? GetSkillDuration(r10, 2) : 0.f;
}

}  // namespace game
