#include "game/defence/role_battle.h"

#include "engine/anim/animator.h"
#include "game/defence/city_wall_door.h"
#include "game/survivors/role_base.h"

namespace game {

const std::array<Role_Battle::GunRow, 9>& Role_Battle::GunTable() {
    static const std::array<GunRow, 9> rows{};
    return rows;
}
engine::anim::Animator* Role_Battle::animator() const { return _animator.get(); }
void Role_Battle::OnInit() {}
void Role_Battle::BindRole(Role_Base* role) { roleBase = role; }
void Role_Battle::SetGunIndex(int gunIndex) { curGunIndex = gunIndex; }
void Role_Battle::RefreshBulletPos() {}
void Role_Battle::ApplySoldierBattleController(int) {}
void Role_Battle::StandToBattle_tower(Tower* t) { tower = t; }
void Role_Battle::StandToBattle_tower(CityWall_Door* door) { Door = door; }
void Role_Battle::CombatOver() {}
void Role_Battle::ReassignTarget() {}
void Role_Battle::MonsterDeath(Monster_Base*) {}
void Role_Battle::BeginReload() {}
void Role_Battle::OnReloadOver() {}
bool Role_Battle::TryBeginTowerSkill() { return false; }
int Role_Battle::hit() const { return 0; }
float Role_Battle::atkCD() const { return 1.f; }
int Role_Battle::wallPosIndex() const { return -1; }
Role_Battle::WeaponAttackType Role_Battle::CurWeaponAttackType() const { return WeaponAttackType::SingleShot; }
void Role_Battle::AnimatorEvent_AtkHit() {}
void Role_Battle::AnimatorEvent_AtkEnd() {}
void Role_Battle::AnimatorEvent_AtkGuide() {}
void Role_Battle::CombatStep(float) {}
void Role_Battle::ApplyWallAimAfterAnimation() {}
const std::vector<Monster_Base*>& Role_Battle::RangeList() const { return EmptyMonsterList; }
void Role_Battle::CheckTarget() {}
float Role_Battle::WallAimYaw(int) const { return 0.f; }
void Role_Battle::Awake() {}
void Role_Battle::Update() {}
void Role_Battle::LateUpdate() {}

}  // namespace game
