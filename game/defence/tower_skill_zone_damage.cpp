/*
 * Burns the ground under a monster for a limited time. Lay makes the object and Init must follow,
 * since Update does nothing until _inited is set. From then on each frame moves the zone to its
 * monster, checks the remaining time and, when the interval has run out, deals damage around the
 * current position.
 */
#include "game/defence/tower_skill_zone_damage.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/tower.h"
#include "game/defence/tower_bullet.h"
#include "game/framework/assets/framework_asset_sources.h"

namespace game {

TowerSkillZoneDamage* TowerSkillZoneDamage::Lay(const std::string& templateName) {
    engine::GameObject* go = nullptr;
    if (engine::GameObject* prefab = framework_sources::LoadTemplate(templateName))
        go = engine::Object::Instantiate(prefab, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), nullptr);
    if (!go) {
        // The flag is shared by all calls, so the warning appears once per run, not once per cast.
        static bool logged = false;
        if (!logged) engine::Log::Warning("TowerSkillZoneDamage: no template " + templateName + "; the zone burns unseen");
        logged = true;
        go = engine::GameObject::Create(templateName);
    }
    auto* zone = go->GetComponent<TowerSkillZoneDamage>();
    // A template may already carry the component; a second one on the same object would be a zone
    // of its own.
    if (!zone) zone = go->AddComponent<TowerSkillZoneDamage>();
    if (engine::Transform* p = go->transform()->Find("plane")) zone->plane = p;
    return zone;
}

void TowerSkillZoneDamage::Init(float radius, int damage, float tickInterval, float duration, Monster_Base* target,
                                Tower* sourceTower) {
    transform()->SetRotation(glm::angleAxis(glm::radians(kYawDegrees), glm::vec3(0, 1, 0)));
    monster = target;
    _sourceTower = sourceTower;
    FollowMonster();
    // A size of 6 gives a damage radius of 3 and, at the end, an art scale of 6 / 4 = 1.5.
    _radius = std::max(0.f, radius * 0.5f);
    _damage = damage;
    _tickInterval = std::max(kMinInterval, tickInterval);
    _duration = std::max(kMinInterval, duration);
    _durationRemain = _duration;
    _tickTimer = _tickInterval;
    _inited = true;
    ticks_ = hits_ = 0;
    // The ground art is drawn for a zone 4 across.
    if (plane) transform()->SetLocalScale(glm::vec3(std::max(0.1f, radius / kArtSize)));
}

void TowerSkillZoneDamage::FollowMonster() {
    // When the monster is gone the position is left alone, so the zone burns on where it last
    // stood.
    if (Monster_Base* m = monster.get()) transform()->SetPosition(m->transform()->position());
}

void TowerSkillZoneDamage::Update() {
    if (!_inited) return;
    FollowMonster();
    const float dt = engine::Time::deltaTime();
    _durationRemain -= dt;
    // The end is checked before the tick, so a tick falling due in the last frame is not dealt: 3
    // s with an interval of 1 s gives two ticks.
    if (_durationRemain <= 0.f) {
        _inited = false;
        engine::Log::Info(fmt::format("TowerSkillZoneDamage: the ground burnt out after {} ticks ({} hits)", ticks_, hits_));
        engine::Object::Destroy(gameObject());
        return;
    }
    _tickTimer -= dt;
    if (_tickTimer > 0.f) return;
    // Adding the interval keeps the overshoot: at 0.5 s, a timer of -0.1 becomes 0.4, so the
    // rhythm does not drift. At most one tick is dealt a frame.
    _tickTimer += _tickInterval;
    DoTickDamage();
}

void TowerSkillZoneDamage::DoTickDamage() {
    TowerBullet::MonstersInSphere(transform()->position(), _radius, nullptr, struck_);
    ++ticks_;
    for (Monster_Base* m : struck_)
        if (m->monsterBattle && !m->_die()) {
            m->monsterBattle->BeInjuried(_damage, _sourceTower.get());
            ++hits_;
        }
}

}  // namespace game
