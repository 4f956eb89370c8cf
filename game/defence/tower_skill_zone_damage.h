// TowerSkillZoneDamage: a ground zone that follows one monster and hurts every living monster
// within its radius at a fixed interval, on behalf of the tower that laid it, until its time runs
// out (then the zone's object goes).
//
// A tower owning "Scorched ground" (skill 14) lays one under its shooter's target each time its
// active skill is cast (TowerSkillModule::LayScorchedGround).
#pragma once

#include <string>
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
    static constexpr float kArtSize = 4.f;  // the template's ground art spans this much

    float _radius = 0.f;
    int _damage = 0;
    float _tickInterval = kMinInterval, _duration = kMinInterval, _durationRemain = 0.f, _tickTimer = 0.f;
    bool _inited = false;
    engine::Ref<Tower> _sourceTower;
    engine::Ref<engine::Transform> plane;  // the zone's ground art, when the template has one
    engine::Ref<Monster_Base> monster;     // the monster it follows

    // A new zone's object: the named template (its ground art) when it loads, else a bare object.
    // The zone destroys it when its time is out.
    static TowerSkillZoneDamage* Lay(const std::string& templateName);
    // `radius` is the zone's diameter on the ground; the first tick is one interval away.
    void Init(float radius, int damage, float tickInterval, float duration, Monster_Base* target, Tower* sourceTower);
    void Update() override;
    // Every living monster whose collider lies within the radius takes the damage once.
    void DoTickDamage();

private:
    void FollowMonster();
    std::vector<Monster_Base*> struck_;
    int ticks_ = 0, hits_ = 0;
};

}  // namespace game
