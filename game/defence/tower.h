// Tower: a defence tower, a one-post room on a tower plot. It reads its kind and level rows, keeps
// its hit points and its magazine (bullets of the chapter's Bullet stock held as occupied), hosts
// the one crew member who fights on it, spawns its model and skill button, and gives the battle its
// buffed combat numbers. TowerPath: the tower's sit points.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/base/room_base.h"
#include "game/base/room_path_base.h"
#include "game/defence/tower_skill_module.h"

namespace engine {
class Transform;
class GameObject;
}

namespace game {

struct TowerSave;
class TowerItem;
class TowerCombat;
class TowerPath;
class TowerSkillTrigger;
class Role_Battle;
class ICombatRole;

class Tower : public RoomBase, public ITowerSkillOwner {
public:
    static constexpr int kEmployeeModelRow = 99;  // the battle post
    static inline const glm::vec3 LongDisUiAnchorOffset{-0.32f, 0.79f, 0.97f};

    TowerSave* towerSave = nullptr;
    engine::Ref<TowerItem> towerItem;
    engine::Ref<TowerPath> towerPath;
    Role_Battle* battleRole = nullptr;
    WorkerRef Role;  // the crew member assigned to the tower
    engine::Ref<TowerCombat> towerCombat;
    engine::Ref<TowerSkillModule> towerSkillModule;
    bool m_die = false;
    engine::Ref<engine::Transform> sitPos;
    engine::Ref<engine::Transform> longDisUiAnchor;
    engine::Ref<engine::Transform> hit_pos;
    engine::Ref<engine::Transform> model;  // the spawned kind model
    const TowerBase_ExcleField* towerBase_Excle = nullptr;
    const TowerLevel_ExcleField* towerLevel_Excle = nullptr;
    engine::Ref<TowerSkillTrigger> skillTrigger;
    bool removing = false;
    int reloadReserveBullets = 0;
    bool reload = false;
    float reloadDue = 0.f;     // game time the running reload ends
    float skillCdTime = 0.f;   // the shooter's cooldown count while it fights on the tower
    bool shooterPosted = false;
    bool shooterHasTarget = false;
    std::vector<const TowerSkill_ExcleField*> unlockedSkills;
    engine::Ref<engine::GameObject> battleModelCache;  // the crew member's battle body
    ICombatRole* combatRole = nullptr;                  // the crew member as a combat post sees it
    bool battleModelRequested = false;

    // ---- RoomBase ----
    RoomLayout roomLayout() const override { return RoomLayout::RL_Tower; }
    int maxWorker() const override { return 1; }
    bool GetVacancyCount() const override { return allRole.empty(); }
    bool AddRole(IRoomWorker* role) override;
    void BeginWork(IRoomWorker* role) override;
    void DismissEmployee(IRoomWorker* role) override;
    void Update() override;

    // ---- life ----
    void OnInit(TowerSave* save, TowerItem* item);
    // Rows after a change of kind or level; a full repair.
    void TowerUpdate();
    // An advance finished building: new rows, the model of the new kind.
    void TowerAdvance();
    bool IsCurrentTower(const TowerSave* expectedSave) const;
    engine::Transform* GetLongDisUiAnchor();
    void BeginRemoval() { removing = true; }
    void ReleaseModelsBeforeRemoval();
    void BeginCombat() { m_die = false; }
    void CombatOver();
    void WorkOver();
    void BeInjuried(int hit);
    void MonsterDeaath(Monster_Base* monster);
    void OnMonsterKilled(Monster_Base* monster);
    void OnMonsterEnteredRange(Monster_Base* monster);
    void RefreshSkillTrigger();
    void ApplySitPosByTowerModel();
    // The shooter's facing on the tower, by kind.
    glm::vec3 ShooterEuler() const;
    void EnsureBattleModelForTower();
    void TryStartTowerBattle();
    // The shooter stops and its body hides; the crew member stays assigned.
    void ClearBattleVisualOnly();

    // ---- combat numbers ----
    int hit() const;
    float atkRange() const;
    float atkCd() const;
    int maxBulletCount() const;
    int eachAtkCons() const;
    float AtkRelo() const;
    int MaxHp() const;
    int curHp() const;  // buffed by TowerHp_15
    int bulletCount() const;
    // The night's figures for the log: shots fired and rounds taken from the Bullet stock.
    int shotsThisNight = 0, bulletsThisNight = 0;
    int bulletCount_max() const { return maxBulletCount(); }
    bool IsReloading() const { return reload; }
    int ReloadReserveForOccupancy() const { return reloadReserveBullets; }

    // ---- magazine ----
    bool CheckBulletConst() const;
    void BulletConsumption();
    void BeginReload();
    void ReloadOver();
    void CancelReloadAndReleaseReserve();
    void TryFillMagazineFromUnoccupied();
    void ReleaseAllBulletOccupancyBeforeDestroy();

    // ---- ITowerSkillOwner ----
    const std::vector<const TowerSkill_ExcleField*>& UnlockedSkills() const override { return unlockedSkills; }
    const TowerBase_ExcleField* TowerKindRow() const override { return towerBase_Excle; }
    const TowerLevel_ExcleField* TowerLevelRow() const override { return towerLevel_Excle; }
    int KindId() const override;
    bool HasShooter() const override { return shooterPosted; }
    bool ShooterHasTarget() const override;
    Monster_Base* ShooterTarget() const override;
    int AttackHit() const override { return hit(); }
    float SkillCdTime() const override { return skillCdTime; }
    void ResetSkillCdTime() override { skillCdTime = 0.f; }
    Tower* AsTower() override { return this; }

    // The skills a kind unlocks at a level: skill[k] (above 0) once level >= UnlockSkill[k].
    static std::vector<const TowerSkill_ExcleField*> SkillsAtLevel(const TowerBase_ExcleField& kind, int level);
    // The level row of a kind (null when the kind has no row at that level; logged).
    static const TowerLevel_ExcleField* LevelRowOf(int kindId, int level);

private:
    void SpawnModel();
    void OnModelArrived(engine::Transform* t, const TowerSave* expected);
    void LeavePost(IRoomWorker* role);
    void MarkDirty();
};

class TowerPath : public RoomPath_Base {
public:
    engine::Ref<Tower> Tower_;
    std::vector<engine::Ref<engine::Transform>> sitPos;
    std::vector<glm::vec3> sitPos_vet3;
    void OnInit(RoomBase* room) override;
};

}  // namespace game
