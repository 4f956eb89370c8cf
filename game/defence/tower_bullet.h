// TowerBullet: the night battle's projectile, a component on the pooled "ButtleBase" object.
// A shooter takes one from the pool at its muzzle and starts it for the tower it serves or, off a
// tower, for itself; the bullet homes on its target (or flies straight through the monsters),
// works out each hit's damage (the tower's skill component, or the wall's critical row), hands it
// to the monster, applies rocket and special-shot splash, spawns the hit effect and goes back to
// the pool. BulletTrailCleaner wipes a reused model's trails.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
namespace engine::anim {
class ParticleSystem;
}

namespace game {

class Monster_Base;
class Role_Battle;
class Tower;
class TowerSkillModule;

class TowerBullet : public engine::Behaviour {
public:
    // --- fields, in order ---
    bool beginMove = false;
    int hit = 0;
    int skillId = -1;
    float damageMultiplier = 1.f;
    float explosionRadiusMultiplier = 1.f;
    TowerSkillModule* skillModule = nullptr;
    std::vector<int> hitMonsterIds;  // a small set: a penetrating bullet hits each monster once
    bool isPenetrate = false;
    glm::vec3 target_pos{0.f};
    engine::Ref<engine::Transform> target;
    Tower* tower = nullptr;
    engine::Ref<Role_Battle> role;
    engine::Ref<Monster_Base> target_monster;
    engine::Ref<engine::Transform> bullet_model;
    glm::vec3 spawnPos{0.f};
    glm::vec3 lastTargetSplashPos{0.f};
    float maxTravelDistance = 100.f;

    static constexpr float BaseSpeed = 40.f;
    static constexpr float HitDistance = 1.f;
    static constexpr float LostDistance = 100.f;
    static constexpr float RocketSplashRatio = 0.7f;
    static constexpr std::uint32_t MonsterLayerMask = 1u << 8;

    void OnInit(Tower* t, const std::string& bulletName, Monster_Base* targetMonster, bool penetrate);
    void OnInit(Role_Battle* r, const std::string& bulletName, Monster_Base* targetMonster, bool penetrate);
    void OnInit(Tower* t, const std::string& bulletName, Monster_Base* targetMonster, int skill, bool penetrate);
    void Init(const std::string& bulletName, Monster_Base* targetMonster, bool penetrate);

    void BindSkillModule(TowerSkillModule* m) { skillModule = m; }
    void SetSpecialSkill(int id) { skillId = id; }
    void SetDamageMultiplier(float m);
    void SetExplosionRadiusMultiplier(float m);
    void SetPenetrate(bool p);
    float speed() const;
    void DestroyBullet();

    // Damage of one hit on `monster` (null: no monster): whole damage and the critical flag.
    std::pair<int, bool> GetDamageForTarget(Monster_Base* monster) const;
    // Half-even rounding, at least 1: every damage of a bullet.
    static int RoundDamage(float value);
    // The hit effect for this bullet (by shot kind and gun).
    const std::string& HitEffectName() const;

    // The per-frame flight (Update calls it; tests call it with their own step).
    void Step(float dt);
    void ActtkeTarget();
    void TryResolveSplashOrDestroy();

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Monsters a bullet's splashes reached (tests read it; reused, no allocation per splash).
    static std::vector<Monster_Base*>& SplashScratch();
    // Distinct living monsters with a layer-8 collider inside the sphere (one entry per monster);
    // the splashes and the ground zones share it.
    static void MonstersInSphere(glm::vec3 center, float radius, Monster_Base* leaveOut,
                                 std::vector<Monster_Base*>& out);

private:
    void CacheSplashPos(Monster_Base* m);
    void SpawnHitEffect(glm::vec3 at);
    void SpecialShotSplash(glm::vec3 center, Monster_Base* leaveOut);
    void RocketSplash(glm::vec3 center, int primaryDamage, Monster_Base* leaveOut);
    void FaceTowards(glm::vec3 p);
    void ResetShotState();
};

class BulletTrailCleaner : public engine::Behaviour {
public:
    engine::Ref<engine::anim::ParticleSystem> particleSystemRef;
    void ClearTrails();
};

}  // namespace game
