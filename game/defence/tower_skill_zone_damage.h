// TowerSkillZoneDamage: a ground zone that follows one monster and hurts every living monster
// within its radius at a fixed interval, on behalf of the tower that laid it, until its time runs
// out (then the zone's object goes).
//
// No tower skill or weapon of the game lays one yet: the skill table's active skills are buffs
// and loaded special shots. The zone is ready for the first that does.
#pragma once

#include <vector>

#include "engine/core/component.h"


namespace game {

class Monster_Base;
class Tower;

class TowerSkillZoneDamage : public engine::Behaviour {
public:
    // The zone lies turned this much about the vertical axis.
    static constexpr float kYawDegrees = 60.f;
    static constexpr float kMinInterval = 0.01f;

    float _radius = 0.f;
    int _damage = 0;
    float _tickInterval = kMinInterval, _duration = kMinInterval, _durationRemain = 0.f, _tickTimer = 0.f;
    bool _inited = false;
    engine::Ref<Tower> _sourceTower;
    engine::Ref<engine::Transform> plane;  // the zone's ground art, when the template has one
    engine::Ref<Monster_Base> monster;     // the monster it follows

    // `radius` is the zone's diameter on the ground; the first tick is one interval away.
    void Init(float radius, int damage, float tickInterval, float duration, Monster_Base* target, Tower* sourceTower);
    void Update() override;
    // Every living monster whose collider lies within the radius takes the damage once.
    void DoTickDamage();

private:
    void FollowMonster();
    std::vector<Monster_Base*> struck_;
};

}  // namespace game
