#include "game/defence/tower_skill_zone_damage.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/tower.h"
#include "game/defence/tower_bullet.h"

namespace game {

void TowerSkillZoneDamage::Init(float radius, int damage, float tickInterval, float duration, Monster_Base* target,
                                Tower* sourceTower) {
    transform()->SetRotation(glm::angleAxis(glm::radians(kYawDegrees), glm::vec3(0, 1, 0)));
    monster = target;
    _sourceTower = sourceTower;
    FollowMonster();
    _radius = std::max(0.f, radius * 0.5f);
    _damage = damage;
    _tickInterval = std::max(kMinInterval, tickInterval);
    _duration = std::max(kMinInterval, duration);
    _durationRemain = _duration;
    _tickTimer = _tickInterval;
    _inited = true;
}

void TowerSkillZoneDamage::FollowMonster() {
    if (Monster_Base* m = monster.get()) transform()->SetPosition(m->transform()->position());
}

void TowerSkillZoneDamage::Update() {
    if (!_inited) return;
    FollowMonster();
    const float dt = engine::Time::deltaTime();
    _durationRemain -= dt;
    if (_durationRemain <= 0.f) {
        _inited = false;
        engine::Object::Destroy(gameObject());
        return;
    }
    _tickTimer -= dt;
    if (_tickTimer > 0.f) return;
    _tickTimer += _tickInterval;
    DoTickDamage();
}

void TowerSkillZoneDamage::DoTickDamage() {
    TowerBullet::MonstersInSphere(transform()->position(), _radius, nullptr, struck_);
    for (Monster_Base* m : struck_)
        if (m->monsterBattle && !m->_die()) m->monsterBattle->BeInjuried(_damage, _sourceTower.get());
}

}  // namespace game
