// ITowerBattleLink: what a battle shooter and its bullets ask of the tower they serve (its
// combat numbers, magazine, range list and skill component). The towers fill the slot at start-up
// and clear it when the chapter goes; while it is empty a tower post reads as unarmed (hit 0,
// no rounds, no monsters in range) and a tower bullet does plain damage.
#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/config/seam.h"

namespace game {

class Monster_Base;
class Tower;
class TowerSkillModule;

class ITowerBattleLink {
public:
    virtual ~ITowerBattleLink() = default;

    // --- the tower's combat numbers ---
    virtual int Hit(Tower* tower) = 0;             // buffed attack of one shot
    virtual float AtkRange(Tower* tower) = 0;      // buffed attack range (0: none)
    virtual float BulletSpeed(Tower* tower) = 0;   // the level's bulletSpeed (a bullet flies 40 x this)
    virtual float AtkCd(Tower* tower) = 0;         // buffed shot interval, skill multiplier applied
    virtual int WeaponModel(Tower* tower) = 0;     // the TowerBase row's WeaponModel (1-based gun id)
    virtual int LevelId(Tower* tower) = 0;         // the TowerLevel row id (picks the shot sound)
    virtual float ExplosionRange(Tower* tower) = 0;
    virtual glm::vec3 InitialEuler(Tower* tower) = 0;  // the soldier's default facing on the tower

    // --- magazine ---
    virtual bool HasShot(Tower* tower) = 0;        // at least one shot's cost in the magazine
    virtual void SpendShot(Tower* tower) = 0;      // the row's Cost from magazine and Bullet stock
    virtual bool IsReloading(Tower* tower) = 0;
    virtual void AskReload(Tower* tower) = 0;      // may refuse (no Bullet stock to reserve)
    virtual int ShotCost(Tower* tower) = 0;
    virtual int MagazineRounds(Tower* tower) = 0;
    virtual int BulletCount(Tower* tower) = 0;     // the tower row's BulletCount

    // --- range ---
    virtual const std::vector<Monster_Base*>& RangeMonsters(Tower* tower) = 0;
    virtual glm::vec3 RangeOrigin(Tower* tower) = 0;  // the range trigger's position

    // --- skill component ---
    virtual TowerSkillModule* SkillModule(Tower* tower) = 0;
    virtual bool HasPendingSpecialShot(TowerSkillModule* skill) = 0;
    virtual bool FlameBoosted(TowerSkillModule* skill) = 0;
    virtual void ResetBattleState(TowerSkillModule* skill) = 0;
    virtual void ConfigureBullet(TowerSkillModule* skill, class TowerBullet* bullet) = 0;
    virtual bool TryBeginSkill(TowerSkillModule* skill) = 0;
    // Damage and critical flag of a hit on `monster` (null: no monster) from `baseDamage`.
    virtual std::pair<int, bool> CalculateHitDamage(TowerSkillModule* skill, Monster_Base* monster,
                                                    int baseDamage) = 0;
    virtual void OnBulletHit(TowerSkillModule* skill, Monster_Base* monster, int damage) = 0;
    virtual void OnFlameHit(TowerSkillModule* skill, Monster_Base* monster, int damage) = 0;
    virtual bool IsRocketTower(TowerSkillModule* skill) = 0;
    virtual float SpecialShotRadius(TowerSkillModule* skill, int skillId) = 0;
    virtual float SpecialShotDamageMultiplier(TowerSkillModule* skill, int skillId) = 0;
    virtual Tower* TowerOf(TowerSkillModule* skill) = 0;

    // The slot (empty until the towers come up).
    static inline Seam<ITowerBattleLink> current{"ITowerBattleLink::current"};
};

}  // namespace game
