#include "game/defence/tower_bullet.h"

namespace game {

void TowerBullet::OnInit(Tower*, const std::string&, Monster_Base*, bool) {}
void TowerBullet::OnInit(Role_Battle*, const std::string&, Monster_Base*, bool) {}
void TowerBullet::OnInit(Tower*, const std::string&, Monster_Base*, int, bool) {}
void TowerBullet::Init(const std::string&, Monster_Base*, bool) {}
void TowerBullet::SetDamageMultiplier(float m) { damageMultiplier = m < 0.01f ? 0.01f : m; }
void TowerBullet::SetExplosionRadiusMultiplier(float m) { explosionRadiusMultiplier = m < 0.01f ? 0.01f : m; }
void TowerBullet::SetPenetrate(bool p) { isPenetrate = p; }
float TowerBullet::speed() const { return BaseSpeed; }
void TowerBullet::DestroyBullet() { beginMove = false; }
std::pair<int, bool> TowerBullet::GetDamageForTarget(Monster_Base*) const { return {1, false}; }
int TowerBullet::RoundDamage(float) { return 1; }
std::string TowerBullet::HitEffectName() const { return "TowerBullet_hit_Com1"; }
void TowerBullet::Step(float) {}
void TowerBullet::ActtkeTarget() {}
void TowerBullet::TryResolveSplashOrDestroy() {}
void TowerBullet::Update() {}
void TowerBullet::OnTriggerEnter(engine::Collider*) {}
std::vector<Monster_Base*>& TowerBullet::SplashScratch() {
    static std::vector<Monster_Base*> v;
    return v;
}
void TowerBullet::CacheSplashPos(Monster_Base*) {}
void TowerBullet::SpawnHitEffect(glm::vec3) {}
void TowerBullet::SpecialShotSplash(glm::vec3, Monster_Base*) {}
void TowerBullet::RocketSplash(glm::vec3, int, Monster_Base*) {}
void TowerBullet::MonstersInSphere(glm::vec3, float, Monster_Base*, std::vector<Monster_Base*>&) {}
void TowerBullet::FaceTowards(glm::vec3) {}
void TowerBullet::ResetShotState() {}
void BulletTrailCleaner::ClearTrails() {}

}  // namespace game
