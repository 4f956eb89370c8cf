// MonsterBattle: the way everything that hurts a monster comes in (bullets, flames, tower
// skills), and the monster's decisions before the door: walk to its stand, wait, or strike.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class Monster_Base;
class Monster_NormalAtk;
class CityWall_Door;
class Tower;

class MonsterBattle : public engine::Behaviour {
public:
    engine::Ref<Monster_Base> monster;
    Monster_NormalAtk* monster_NormalAtk = nullptr;
    Tower* curTarger_tower = nullptr;
    CityWall_Door* curTarger_door = nullptr;
    bool m_die = false;

    static constexpr float DoorStandArriveDist = 0.25f;

    void OnInit(Monster_Base* m);

    void BeInjuried(int hit) { BeInjuriedInternal(hit, 0.f, nullptr, false, false); }
    void BeInjuried(int hit, float stunDuration) { BeInjuriedInternal(hit, stunDuration, nullptr, false, false); }
    void BeInjuried(int hit, Tower* damageTower) { BeInjuriedInternal(hit, 0.f, damageTower, false, false); }
    void BeInjuried(int hit, Tower* damageTower, bool isCrit) { BeInjuriedInternal(hit, 0.f, damageTower, isCrit, false); }
    void BeInjuried(int hit, Tower* damageTower, bool isCrit, bool isBullet) {
        BeInjuriedInternal(hit, 0.f, damageTower, isCrit, isBullet);
    }
    // What a hit did (tests read it): ignored, dodged, absorbed, or the damage taken.
    enum class HitResult { Ignored, Dodged, Absorbed, Damaged, Killed };
    HitResult BeInjuriedInternal(int hit, float stunDuration, Tower* damageTower, bool isCrit, bool isBullet);
    void ApplyDoTAndSlow(int damagePerTick, float duration, float slowPercent);

    // Movement side.
    void AttckDoor();
    void OnArrivedDoorStand();
    void TryBeginDoorAttackOrIdle();
    bool IsInDoorAtkRange() const;
    bool IsAtDoorStandPos(glm::vec3 p) const;
    bool IsAtDoorStandPos() const;
    void SetDoorStandWaitRun();
    void GoToDoorStandPos(glm::vec3 p);
    void TryArriveDoorStandIfInRange();
    void TryResumeAfterShieldBroken();
    void OnStunOver();
    void ContinueMoveToDoor();
    float DoorAtkRange() const;
    void TowerDeath(Tower* t);
    void DoorDeath();
    void AttckTower(Tower* t);
    void BeginCombat() {}
    void CombatOver() {}
};

}  // namespace game
