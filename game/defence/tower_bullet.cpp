/*
 * Carries a pooled projectile from launch to impact. An OnInit overload clears what the last shot
 * left, fixes the base damage and calls Init, which aims the bullet and sets beginMove; skill
 * settings are added after that. Step then moves it each frame, and either Step or OnTriggerEnter
 * reports a hit to ActtkeTarget, which deals the damage and any splash. A homing bullet ends in
 * DestroyBullet after its hit, while a penetrating one flies on until its distance runs out. Tower
 * figures come through the battle link, which may be null and is checked before use.
 */
#include "game/defence/tower_bullet.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/role_battle.h"
#include "game/defence/role_battle_tower_link.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/auto_despawn.h"

namespace game {

namespace {
ITowerBattleLink* Link() { return ITowerBattleLink::current; }
// Accepts null, so the result of a component lookup can be passed straight in.
bool Alive(const Monster_Base* m) { return m && !m->_die(); }
// One buffer shared by all bullets to save an allocation per query; its contents last only until
// the next sphere query.
std::vector<engine::Collider*>& OverlapScratch() {
    static std::vector<engine::Collider*> v;
    return v;
}
}  // namespace

// With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, while 0.2 is raised to 1.
int TowerBullet::RoundDamage(float value) { return std::max(1, static_cast<int>(std::nearbyint(value))); }

// Bullets are reused, so anything left here would leak into the next shot: old ids in
// hitMonsterIds, for instance, would make a penetrating bullet skip monsters. The old model is not
// touched; Init hands it back.
void TowerBullet::ResetShotState() {
    damageMultiplier = 1.f;
    explosionRadiusMultiplier = 1.f;
    hitMonsterIds.clear();
    skillModule = nullptr;
    skillId = -1;
    target = nullptr;
    target_monster = nullptr;
    isPenetrate = false;
    maxTravelDistance = 100.f;
}

void TowerBullet::OnInit(Tower* t, const std::string& bulletName, Monster_Base* targetMonster, bool penetrate) {
    ResetShotState();
    // The attack value is read once at launch, so a buff that changes in flight does not alter
    // this bullet.
    hit = Link() && t ? Link()->Hit(t) : 0;
    // Set before Init, which reads the tower to find the range.
    tower = t;
    role = nullptr;
    Init(bulletName, targetMonster, penetrate);
}

void TowerBullet::OnInit(Role_Battle* r, const std::string& bulletName, Monster_Base* targetMonster, bool penetrate) {
    ResetShotState();
    hit = r ? r->hit() : 0;
    role = r;
    tower = nullptr;
    Init(bulletName, targetMonster, penetrate);
}

void TowerBullet::OnInit(Tower* t, const std::string& bulletName, Monster_Base* targetMonster, int skill, bool penetrate) {
    ResetShotState();
    hit = Link() && t ? Link()->Hit(t) : 0;
    tower = t;
    role = nullptr;
    target = nullptr;
    Init(bulletName, targetMonster, penetrate);
    // Assigned after Init, because Init sets skillId back to -1.
    skillId = skill;
}

void TowerBullet::Init(const std::string& bulletName, Monster_Base* targetMonster, bool penetrate) {
    isPenetrate = penetrate;
    // The bullet must already stand at its muzzle when it is started, since travel distance is
    // measured from here.
    spawnPos = transform()->position();
    const float reach = tower && Link() ? Link()->AtkRange(tower) : 0.f;
    // A bullet with no tower, or whose tower reports no range, gets 100 units.
    maxTravelDistance = reach > 0.f ? reach : 100.f;
    skillId = -1;
    // The model: a reused bullet hands its old one back first.
    if (bullet_model) {
        if (PoolMgr* pool = PoolMgr::Ins()) pool->Despawn(bullet_model->gameObject());
        bullet_model = nullptr;
    }
    if (PoolMgr* pool = PoolMgr::Ins(); pool && !bulletName.empty()) {
        // The pool hands the model out before Spawn returns (the bullet is there, and it starts
        // moving only below); the callback holds one pointer, so it needs no heap block.
        pool->Spawn(bulletName, transform(), [this](engine::Transform* m) {
            if (!m) return;
            // If a model is already attached, the newcomer goes back to the pool, so the bullet
            // never holds two.
            if (bullet_model) {
                if (PoolMgr::Ins()) PoolMgr::Ins()->Despawn(m->gameObject());
                return;
            }
            bullet_model = m;
            m->SetLocalPosition(glm::vec3(0.f));
            m->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            m->SetLocalScale(glm::vec3(1.f));
            // A reused model may still carry particles from its last flight.
            if (auto* c = m->gameObject()->GetComponent<BulletTrailCleaner>()) c->ClearTrails();
        });
    }
    if (targetMonster) {
        target = targetMonster->transform();
        target_monster = targetMonster;
        target_pos = targetMonster->hit_pos ? targetMonster->hit_pos->position() : targetMonster->transform()->position();
        CacheSplashPos(targetMonster);
        FaceTowards(target_pos);
        if (isPenetrate) target_pos = transform()->position() + transform()->forward() * maxTravelDistance;
    } else {
        engine::Log::Error("目标为空");
    }
    beginMove = true;
}

void TowerBullet::SetDamageMultiplier(float m) { damageMultiplier = std::max(0.01f, m); }
void TowerBullet::SetExplosionRadiusMultiplier(float m) { explosionRadiusMultiplier = std::max(0.01f, m); }

void TowerBullet::SetPenetrate(bool p) {
    isPenetrate = p;
    if (p && target_monster) {
        Monster_Base* m = target_monster.get();
        // Aims again at the target, so this needs the monster and spawn point that Init stored and
        // belongs after it.
        FaceTowards(m->hit_pos ? m->hit_pos->position() : m->transform()->position());
        target_pos = spawnPos + transform()->forward() * maxTravelDistance;
    }
}

float TowerBullet::speed() const {
    if (tower && Link()) return Link()->BulletSpeed(tower) * BaseSpeed;
    return BaseSpeed;
}

void TowerBullet::DestroyBullet() {
    beginMove = false;
    PoolMgr* pool = PoolMgr::Ins();
    // The model is returned separately and its pointer cleared, so the next Init does not hand the
    // same model back again.
    if (bullet_model) {
        if (pool) pool->Despawn(bullet_model->gameObject());
        bullet_model = nullptr;
    }
    target = nullptr;
    target_monster = nullptr;
    if (pool) pool->Despawn(gameObject());
}

void TowerBullet::FaceTowards(glm::vec3 p) {
    // LookAt has no direction to work with when the point is the bullet's own position, so the old
    // facing is kept.
    if (glm::length(p - transform()->position()) > 1e-5f) transform()->LookAt(p);
}

void TowerBullet::CacheSplashPos(Monster_Base* m) {
    if (!m) return;
    // Weapon model 5 centres its splash on the monster's root position; other weapons use the hit
    // point when there is one.
    const bool ownPos = tower && Link() && Link()->WeaponModel(tower) == 5;
    lastTargetSplashPos = (!ownPos && m->hit_pos) ? m->hit_pos->position() : m->transform()->position();
}

void TowerBullet::Update() { Step(engine::Time::deltaTime()); }

// Moves first and tests afterwards. At 40 units a second and 60 frames a second one step is about
// 0.67 units, less than the HitDistance of 1.
void TowerBullet::Step(float dt) {
    if (!beginMove) return;
    transform()->SetPosition(transform()->position() + transform()->forward() * (speed() * dt));
    if (isPenetrate) {
        // A penetrating bullet gets its hits from OnTriggerEnter alone, so only distance ends it
        // here: with a range of 12 it goes back to the pool 24 units from its start.
        if (glm::distance(transform()->position(), spawnPos) >= 2.f * maxTravelDistance) DestroyBullet();
        return;
    }
    if (Monster_Base* m = target_monster.get()) {
        // When the target dies in flight, target_pos keeps its last value and the bullet flies on
        // to that point, where it may still splash.
        if (!Alive(m)) {
            CacheSplashPos(m);
            target_monster = nullptr;
            target = nullptr;
        } else {
            target_pos = m->hit_pos ? m->hit_pos->position() : m->transform()->position();
            CacheSplashPos(m);
        }
    }
    FaceTowards(target_pos);
    const float d = glm::distance(transform()->position(), target_pos);
    if (d <= HitDistance) {
        beginMove = false;
        if (target_monster) ActtkeTarget();
        else TryResolveSplashOrDestroy();
    } else if (d > LostDistance) {
        DestroyBullet();
    }
}

void TowerBullet::OnTriggerEnter(engine::Collider* other) {
    if (!beginMove || !other) return;
    if (isPenetrate) {
        // Layer 8 is the same layer that MonsterLayerMask selects for the splashes.
        if (other->gameObject()->layer() != 8) return;
        Monster_Base* m = other->gameObject()->GetComponentInParent<Monster_Base>(true);
        if (!Alive(m)) return;
        // ActtkeTarget works on target_monster, so the monster just touched takes that place.
        // beginMove stays true and the flight goes on.
        target_monster = m;
        target_pos = m->hit_pos ? m->hit_pos->position() : m->transform()->position();
        ActtkeTarget();
        return;
    }
    Monster_Base* m = target_monster.get();
    if (!m || other->gameObject() != m->gameObject()) return;  // another monster: the bullet passes it
    // Cleared before the hit so that a further trigger or Step cannot count it twice.
    beginMove = false;
    ActtkeTarget();
}

void TowerBullet::ActtkeTarget() {
    Monster_Base* m = target_monster.get();
    if (!Alive(m)) {
        if (m) CacheSplashPos(m);
        if (!isPenetrate) TryResolveSplashOrDestroy();
        return;
    }
    if (isPenetrate) {
        const int id = static_cast<int>(m->GetInstanceID());
        // A monster with several colliders, or one touched again, can trigger more than once; its
        // id lets only the first contact through.
        if (std::find(hitMonsterIds.begin(), hitMonsterIds.end(), id) != hitMonsterIds.end()) return;
        hitMonsterIds.push_back(id);
    }
    CacheSplashPos(m);
    SpawnHitEffect(lastTargetSplashPos);
    auto [damage, crit] = GetDamageForTarget(m);
    if (m->monsterBattle) m->monsterBattle->BeInjuried(damage, tower, crit, true);
    ITowerBattleLink* link = Link();
    if (skillModule && link) link->OnBulletHit(skillModule, m, damage);
    const glm::vec3 center = lastTargetSplashPos;
    // The monster hit directly is left out of the splash, as it has already taken its damage.
    // Other skill ids, 7 among them, have no splash here.
    if (skillId == 5 || skillId == 8) SpecialShotSplash(center, m);
    else if (skillId < 0 && skillModule && link && link->IsRocketTower(skillModule)) RocketSplash(center, damage, m);
    if (!isPenetrate) DestroyBullet();
}

// Reached when the target is dead on arrival. Special shots and rockets still burst at the cached
// point, with nobody left out; an ordinary bullet just goes back to the pool.
void TowerBullet::TryResolveSplashOrDestroy() {
    ITowerBattleLink* link = Link();
    const bool special = skillId == 5 || skillId == 8;
    const bool rocket = skillId < 0 && skillModule && link && link->IsRocketTower(skillModule);
    if (special || rocket) {
        SpawnHitEffect(lastTargetSplashPos);
        if (special) SpecialShotSplash(lastTargetSplashPos, nullptr);
        else RocketSplash(lastTargetSplashPos, GetDamageForTarget(nullptr).first, nullptr);
    }
    DestroyBullet();
}

std::pair<int, bool> TowerBullet::GetDamageForTarget(Monster_Base* monster) const {
    const int base = RoundDamage(damageMultiplier * static_cast<float>(hit));
    // The module decides the final damage and the critical. With hit 15 and multiplier 1.5 it
    // receives 22, since 22.5 rounds to even.
    if (tower && skillModule && Link()) return Link()->CalculateHitDamage(skillModule, monster, base);
    CityWall_Door* door = role ? role->Door.get() : nullptr;
    if (door && door->WallBase_excleData) {
        const auto* row = door->WallBase_excleData;
        // CriticalRate is a percentage: 25 means a roll below 0.25. A base of 22 with
        // CriticalDamage 1.5 then deals 33.
        if (engine::Random::Range(0.f, 1.f) < static_cast<float>(row->CriticalRate) / 100.f)
            return {RoundDamage(row->CriticalDamage * static_cast<float>(base)), true};
    }
    return {base, false};
}

const std::string& TowerBullet::HitEffectName() const {
    static const std::string skill5 = "TowerBullet_hit_5_skill", skill8 = "TowerBullet_hit_8_skill",
                             com1 = "TowerBullet_hit_Com1", com2 = "TowerBullet_hit_Com2", com3 = "TowerBullet_hit_Com3",
                             com4 = "TowerBullet_hit_Com4";
    if (skillId == 5) return skill5;
    if (skillId == 7) return com1;
    if (skillId == 8) return skill8;
    if (tower && skillId < 0) {
        // The index is one less than the weapon model, so models 5 and 8 reach the two special
        // cases below.
        const int gun = Link() ? std::clamp(Link()->WeaponModel(tower) - 1, 0, 8) : 0;
        if (gun == 4) return com2;
        if (gun == 7) return com3;
        return com1;
    }
    return isPenetrate ? com4 : com1;
}

void TowerBullet::SpawnHitEffect(glm::vec3 at) {
    if (PoolMgr* pool = PoolMgr::Ins())
        pool->Spawn(HitEffectName(), nullptr, at, [](engine::Transform* t) {
            // A reused effect that already has the component is left alone, so it does not gain a
            // second one.
            if (!t || t->gameObject()->GetComponent<AutoDespawn>()) return;
            auto* d = t->gameObject()->AddComponent<AutoDespawn>();
            d->destroyTime = 0.5f;
            d->OnEnable();
        });
}

// Shared by both splashes, so a loop over it has to finish before another splash fills it.
std::vector<Monster_Base*>& TowerBullet::SplashScratch() {
    static std::vector<Monster_Base*> v;
    return v;
}

void TowerBullet::MonstersInSphere(glm::vec3 center, float radius, Monster_Base* leaveOut, std::vector<Monster_Base*>& out) {
    out.clear();
    auto& cols = OverlapScratch();
    engine::Physics::OverlapSphere(center, radius, cols, MonsterLayerMask);
    for (engine::Collider* c : cols) {
        // The collider may sit on a child object, so the monster is looked up through the parents.
        Monster_Base* m = c ? c->gameObject()->GetComponentInParent<Monster_Base>(true) : nullptr;
        // A monster with several colliders in the sphere is hit once.
        if (!Alive(m) || m == leaveOut || std::find(out.begin(), out.end(), m) != out.end()) continue;
        out.push_back(m);
    }
}

void TowerBullet::SpecialShotSplash(glm::vec3 center, Monster_Base* leaveOut) {
    ITowerBattleLink* link = Link();
    if (!tower || !skillModule || !link) return;
    const float radius = link->SpecialShotRadius(skillModule, skillId) * explosionRadiusMultiplier;
    auto& hitList = SplashScratch();
    MonstersInSphere(center, radius, leaveOut, hitList);
    // Starts from the raw hit value, not from damageMultiplier: hit 20 with a skill multiplier of
    // 2.5 gives 50. Each monster's damage and critical are then worked out separately.
    const int base = RoundDamage(link->SpecialShotDamageMultiplier(skillModule, skillId) * static_cast<float>(hit));
    for (Monster_Base* m : hitList) {
        auto [dmg, crit] = link->CalculateHitDamage(skillModule, m, base);
        if (m->monsterBattle) m->monsterBattle->BeInjuried(dmg, tower, crit, true);
        link->OnBulletHit(skillModule, m, dmg);
    }
}

void TowerBullet::RocketSplash(glm::vec3 center, int primaryDamage, Monster_Base* leaveOut) {
    ITowerBattleLink* link = Link();
    if (!tower || !skillModule || !link) return;
    const float radius = link->ExplosionRange(tower);
    // Takes 70 percent of the main hit, including any critical in it, and does not roll again: 50
    // becomes 35 for each monster in reach.
    const int dmg = RoundDamage(RocketSplashRatio * static_cast<float>(primaryDamage));
    auto& hitList = SplashScratch();
    MonstersInSphere(center, radius, leaveOut, hitList);
    for (Monster_Base* m : hitList) {
        if (m->monsterBattle) m->monsterBattle->BeInjuried(dmg, tower, false, true);
        link->OnBulletHit(skillModule, m, dmg);
    }
}

void BulletTrailCleaner::ClearTrails() {
    if (auto* ps = particleSystemRef.get()) {
        // Stopping and clearing before Play removes living particles, so the trail starts afresh
        // at the new position.
        ps->Stop();
        ps->Clear();
        ps->Play();
    }
}

}  // namespace game
