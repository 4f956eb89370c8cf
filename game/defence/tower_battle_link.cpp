// The towers' side of what a battle shooter and its bullets ask of the tower they serve.
#include <algorithm>

#include "engine/core/transform.h"
#include "game/defence/role_battle_tower_link.h"
#include "game/defence/tower.h"
#include "game/defence/tower_bullet.h"
#include "game/defence/tower_combat.h"
#include "game/defence/tower_mgr.h"
#include "game/state/tower_save.h"

namespace game {

namespace {

// Holds no data of its own: each call names the tower or skill module it is about, so one object
// serves them all. A null argument gets a neutral answer, such as 0, false or a multiplier of 1,
// and the actions then do nothing.
class TowerBattleLink final : public ITowerBattleLink {
public:
    int Hit(Tower* t) override { return t ? t->hit() : 0; }
    float AtkRange(Tower* t) override { return t ? t->atkRange() : 0.f; }
    // This is a factor, not a speed: TowerBullet::speed multiplies it by BaseSpeed. A row value of
    // 1.5 gives 60 units a second, and without a level row the bullet flies at 40.
    float BulletSpeed(Tower* t) override { return t && t->towerLevel_Excle ? t->towerLevel_Excle->bulletSpeed : 1.f; }
    float AtkCd(Tower* t) override {
        if (!t) return 0.f;
        const float m = t->towerSkillModule ? t->towerSkillModule->GetAttackSpeedMultiplier() : 1.f;
        // The multiplier divides the cooldown: 2 seconds at 1.25 becomes 1.6. The 0.01 floor keeps
        // a zero or negative multiplier from breaking the division.
        return t->atkCd() / std::max(0.01f, m);
    }
    int WeaponModel(Tower* t) override { return t && t->towerBase_Excle ? t->towerBase_Excle->WeaponModel : 1; }
    int LevelId(Tower* t) override { return t && t->towerLevel_Excle ? t->towerLevel_Excle->ID : 0; }
    float ExplosionRange(Tower* t) override { return t && t->towerLevel_Excle ? t->towerLevel_Excle->ExplosionRange : 0.f; }
    glm::vec3 InitialEuler(Tower* t) override { return t ? t->ShooterEuler() : glm::vec3(0.f); }

    bool HasShot(Tower* t) override { return t && t->CheckBulletConst(); }
    void SpendShot(Tower* t) override {
        if (t) t->BulletConsumption();
    }
    bool IsReloading(Tower* t) override { return t && t->IsReloading(); }
    void AskReload(Tower* t) override {
        if (t) t->BeginReload();
    }
    int ShotCost(Tower* t) override { return t ? t->eachAtkCons() : 0; }
    int MagazineRounds(Tower* t) override { return t ? t->bulletCount() : 0; }
    int BulletCount(Tower* t) override { return t ? t->maxBulletCount() : 0; }

    const std::vector<Monster_Base*>& RangeMonsters(Tower* t) override {
        // The result is a reference, so the empty case needs a vector that outlives the call.
        // Otherwise the caller gets the range checker's own list, not a copy, and sees later
        // changes to it.
        static const std::vector<Monster_Base*> none;
        if (!t || !t->towerCombat || !t->towerCombat->tower_chekRang) return none;
        return t->towerCombat->tower_chekRang->monsterOnRange;
    }
    glm::vec3 RangeOrigin(Tower* t) override {
        // The range checker's position comes before the tower's own, so the origin belongs to the
        // same object as the monster list above.
        if (t && t->towerCombat && t->towerCombat->tower_chekRang) return t->towerCombat->tower_chekRang->transform()->position();
        return t ? t->transform()->position() : glm::vec3(0.f);
    }

    TowerSkillModule* SkillModule(Tower* t) override { return t ? t->towerSkillModule.get() : nullptr; }
    bool HasPendingSpecialShot(TowerSkillModule* s) override { return s && s->HasPendingSpecialShot(); }
    bool FlameBoosted(TowerSkillModule* s) override { return s && s->IsFlamethrowerBoostActive(); }
    void ResetBattleState(TowerSkillModule* s) override {
        if (!s) return;
        s->ResetRuntimeState();
        // The cooldown count lives on the tower, not in the module, so resetting the module alone
        // would carry old cooldown time over.
        if (s->tower) s->tower->ResetSkillCdTime();
    }
    // Has to run after TowerBullet::OnInit, which clears the module, the multipliers and the skill
    // id set here.
    void ConfigureBullet(TowerSkillModule* s, TowerBullet* bullet) override {
        if (!s || !bullet) return;
        const TowerSkillModule::BulletSetup setup = s->NextBulletSetup();
        bullet->BindSkillModule(s);
        bullet->damageMultiplier = setup.damageMultiplier;
        bullet->SetExplosionRadiusMultiplier(setup.explosionRadiusMultiplier);
        bullet->SetPenetrate(setup.penetrate);
        // An ordinary shot keeps its id at -1, which the rocket splash and the choice of hit
        // effect test for.
        if (setup.skillId > 0) bullet->SetSpecialSkill(setup.skillId);
    }
    bool TryBeginSkill(TowerSkillModule* s) override { return s && s->TryCastSkill(); }
    std::pair<int, bool> CalculateHitDamage(TowerSkillModule* s, Monster_Base* monster, int baseDamage) override {
        if (!s) return {std::max(1, baseDamage), false};
        const TowerHit hit = s->CalculateHitDamage(monster, baseDamage);
        return {hit.damage, hit.isCrit};
    }
    void OnBulletHit(TowerSkillModule* s, Monster_Base* monster, int damage) override {
        if (s) s->OnBulletHit(monster, damage);
    }
    void OnFlameHit(TowerSkillModule* s, Monster_Base* monster, int damage) override {
        if (s) s->OnFlamethrowerHit(monster, damage);
    }
    bool IsRocketTower(TowerSkillModule* s) override { return s && s->IsRocketTower(); }
    float SpecialShotRadius(TowerSkillModule* s, int skillId) override { return s ? s->GetSpecialShotRadius(skillId) : 0.f; }
    float SpecialShotDamageMultiplier(TowerSkillModule* s, int skillId) override {
        return s ? s->GetSpecialShotDamageMultiplier(skillId) : 1.f;
    }
    Tower* TowerOf(TowerSkillModule* s) override { return s && s->tower ? s->tower->AsTower() : nullptr; }
};

TowerBattleLink gLink;

}  // namespace

// The pointer is to a static object, so the caller does not own it and must not delete it.
ITowerBattleLink* TowerMgr::BattleLink() { return &gLink; }

}  // namespace game
