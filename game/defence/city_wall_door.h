// CityWall_Door: the shelter's gate and the last line of the night. Monsters stand in a grid
// before it and strike it; its hit points are the battle's life. Survivors posted to the wall
// stand on numbered posts along it (one more slot at the door is kept for a battle hero) and shoot
// from there: the door keeps each post's magazine, runs its reloads, shows a bullet bar over each
// fighting post and an HP bar over the door, and collects the monsters in its attack range
// through its range trigger (CheckAttackRange_Door on the third child of its parent).
//
// Companions: CityWallDorr_path (the post points: the children of "Sit" and "HeroPos"),
// DoorBulletUI_Slot (one post's bullet bar). The door is a room of the shelter (RL_Wall, an
// IWorkRoom for the staffing services); its crew hold the post job id 99. The battle sits beside
// the rooms in the include order, so the door keeps its own crew list instead of deriving from
// the rooms' base class, and sees its crew as ICombatRoles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/config/tables.h"
#include "game/state/combat_role.h"
#include "game/state/path_role.h"
#include "game/state/room_worker.h"
#include "game/state/state_hooks.h"

namespace engine {
class GameObject;
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

class CheckAttackRange_Door;
class CityWallDorr_path;
class DoorBulletUI_Slot;
class DoorMonsterStand;
class Monster_Base;
class Role_Battle;
struct CityWallSave;

class CityWall_Door : public engine::Behaviour, public IWorkRoom {
public:
    // --- fields, in order ---
    std::vector<engine::Ref<Role_Battle>> battleRolesList;
    CityWallSave* cityWallSave = nullptr;
    engine::Ref<CityWallDorr_path> door_Path;
    const WallBase_ExcleField* WallBase_excleData = nullptr;
    engine::Ref<CheckAttackRange_Door> door_chekRang;
    engine::Ref<DoorMonsterStand> doorMonsterStand;
    bool m_die = false;
    std::vector<bool> sit;  // per slot: true = free
    int wallHeroSlotIndex = -1;
    engine::Ref<engine::Transform> hit_pos;
    std::vector<engine::Ref<engine::GameObject>> slotBulletUiArr;
    std::vector<engine::Ref<DoorBulletUI_Slot>> slotBulletUiScriptArr;
    std::vector<engine::Ref<engine::GameObject>> battleModelCacheArr;
    std::vector<engine::Ref<Role_Battle>> battleRoleCacheArr;
    std::vector<Role_Battle*> reassignScratch;
    std::vector<ICombatRole*> wakeScratch;      // the crew woken when monsters come in range
    std::vector<ICombatRole*> heroWakeScratch;  // and the roster's working heroes
    engine::Ref<engine::GameObject> doorHpUI;
    engine::Ref<engine::Transform> doorHpText;  // the bar's figure (a text sprite when fonts are up)
    engine::Ref<engine::Transform> doorHpImage; // the fill, scaled along x
    std::vector<bool> slotReloading;
    std::vector<float> slotReloadOverAt;

    // The night's figures for the log: shots fired from the posts, reloads begun.
    int shotsThisNight = 0, reloadsThisNight = 0;

    // The door's hit points (mirrored into the wall record) and the row's maximum.
    int curHP = 0;
    int maxHP = 0;

    // Door hit points when no wall table is loaded at all (bare tests).
    static constexpr int kFallbackHp = 600;
    static constexpr const char* DoorHpUIName = "DoorHpUI";
    static constexpr const char* DoorBulletUIName = "DoorBulletUI";
    static constexpr int WallGunIndex = 5;
    static constexpr int kLoggedReloads = 12;  // reloads logged a night (the rest are counted)

    std::vector<WorkerRef> allRole;  // the soldier crew (the hero is not listed)
    const EmployeeModel_ExcleField* employeeModel_Excle = nullptr;

    // --- the room side ---
    RoomLayout roomLayout() const { return RoomLayout::RL_Wall; }
    int maxWorker() const;
    RoomType GetRoomType() const override { return RoomType::_lock; }
    RoomLayout GetRoomLayout() const override { return roomLayout(); }
    int GetCurWorker() const override { return static_cast<int>(allRole.size()); }
    int GetMaxWorker() const override { return maxWorker(); }
    bool GetVacancyCount() const override;
    bool AddRole(IRoomWorker* role) override;
    void DismissEmployee(IRoomWorker* role) override;
    void BeginWork(IRoomWorker* role) override;
    void PauseWork(IRoomWorker*) override {}
    void ClearWaitMaterialRole(IRoomWorker*) override {}
    void ArriveAtDrinkWaterPos(IRoomWorker*) override {}
    int GetMinStorDoor(IRoomWorker*) const override { return 1; }
    glm::vec3 GetMinStorDoor_Pos(IRoomWorker*) const override;
    engine::Behaviour* RoomBehaviour() override { return this; }

    // --- set-up and battle ---
    void OnInit();
    void BeginCombat();
    void CombatOver();
    void WorkOver();
    void OnMonsterEnteredRange();
    void ReassignAllBattleTargets();
    const std::vector<Monster_Base*>& monsterOnRange() const;
    const std::vector<Monster_Base*>& GetMonsterOnRange(int slotIndex) const;
    glm::vec3 GetMonsterRangeOrigin(int slotIndex) const;
    float RangeRadius() const;

    // --- numbers ---
    int hit() const;
    float BaseAtkCd() const;  // the row's AtkCd (0 without a row)
    int bulletCount() const;
    int bulletCount_max() const;
    int bulletConst() const;
    int GetSlotBullets(int slot) const;
    bool IsSlotReloading(int slot) const;
    bool CheckBulletConst(int slot) const;
    bool CheckBulletConst() const { return CheckBulletConst(0); }
    void BulletConsumption(int slot);
    void BulletConsumption() { BulletConsumption(0); }
    void BeginReload(int slot);
    void BeginReload() { BeginReload(0); }
    void ReloadOver(int slot);
    void CancelAllReloads();
    int ReloadReserveForOccupancy() const;
    void EnsureSlotArrays();
    // Runs the reloads whose time has come (Update calls it with the game clock).
    void StepReloads(float now);

    // --- damage ---
    void BeInjuried(int damage) { BeInjuried(damage, nullptr); }
    void BeInjuried(int damage, Monster_Base* attacker);
    void MonsterDeath(Monster_Base* monster);

    // --- crew ---
    bool AddRole(ICombatRole* role);
    bool AddWallHeroRole(ICombatRole* role);
    void ReleaseWallHeroSlot(ICombatRole* role);
    void ClearWallHeroRole();
    void DismissEmployee(ICombatRole* role);
    void DismissEmployee();
    void BeginWork(ICombatRole* role);
    void BeginWork_Guide(ICombatRole* role);
    void ApplyStandbyAtPost(ICombatRole* role);
    void ClearBattleVisualOnlyForRole(ICombatRole* role);
    bool SetWorkCloths(ICombatRole* role);
    bool SetWorkCloths(IRoomWorker* role);
    int SlotCount() const { return static_cast<int>(sit.size()); }
    int PostCount() const { return wallHeroSlotIndex < 0 ? 0 : wallHeroSlotIndex; }
    // Roles listed on the door, in order (the hero is not among them).
    std::vector<ICombatRole*> CrewRoles() const;
    void CollectCrewRoles(std::vector<ICombatRole*>& out) const;  // into the caller's buffer

    // --- geometry ---
    void PlaceWallHeroAtHeroPos(ICombatRole* role);
    glm::vec3 GetWallSitAnchorWorldPosition(int slot) const;
    glm::vec3 GetWallStandChildWorldPosition(int slot) const;
    engine::Transform* SlotStandPoint(int slot) const;
    void SyncWallPostRouteContext(ICombatRole* role);

    // --- bars ---
    bool IsSlotOnCombatDuty(int slot) const;
    void EnsureSlotBulletUI(int slot);
    void RefreshSlotBulletUI(int slot);
    void RefreshDoorHpUI();

    // --- upgrade ---
    void WallUpdate();
    void RepairWall();

    // The WallBase row of a level, or null (no fallback row).
    static const WallBase_ExcleField* WallRowOfLevel(int level);
    // Hit points of the current wall level (the save's level; the first row without a save).
    static int HpOfLevel();
    // Round half to even, for every whole battle number of the wall.
    static int RoundHalfEven(float v);

    // Slot of a role (its save's wallIndex; -1 without).
    static int SlotOf(const ICombatRole* role);
    void SetSlotOf(ICombatRole* role, int slot);

    // The door's hurt animation on the chapter map (the map's owner sets it; null: none).
    static inline FnSeam<void(float monsterZ)> onHurt{"CityWall_Door::onHurt"};

    // The game clock the door and its shooters run on.
    static float Now();

    static ICombatRole* AsCombatRole(IRoomWorker* w);

    void Update() override;
    void OnDestroy() override;

    // Reports the door's reload reserve to the bullet bookkeeping while a door is up.
    class ReserveHooks final : public IStateBulletReserveHooks {
    public:
        int ReloadReserveBullets() override;
    };

private:
    void SetupSlotBattle(int slot, ICombatRole* role);
    void SetupHeroBattle(int slot, ICombatRole* role);
    void TryStartWallBattle(int slot, ICombatRole* role);
    void WakeRole(ICombatRole* role);
    void HideSlotModel(int slot);
    void LeaveBattleList(Role_Battle* shooter);
    Role_Battle* SlotShooter(int slot) const;
    void OnSlotModelArrived(int slot, engine::Transform* t, ICombatRole* role);
    bool modelPending(int slot) const;

    std::vector<bool> modelRequested_;
    // How many slots of slotReloading are set: the door looks for finished reloads every frame,
    // and most frames of the day none runs.
    int reloadingSlots_ = 0;
    bool loggedNoSit_ = false, loggedNoHero_ = false, loggedNoTrigger_ = false;
    bool hpUiRequested_ = false;
};

// The door's range: a sphere trigger collecting monsters (layer 8, tag "monster").
class CheckAttackRange_Door : public engine::Behaviour {
public:
    engine::Ref<CityWall_Door> _door;
    bool beginCombat = false;
    std::vector<Monster_Base*> monsterOnRange;
    engine::Ref<engine::SphereCollider> sphere;

    void OnInit(CityWall_Door* door);
    float GetPurgeMaxRange() const;
    void BeginCombat() { beginCombat = true; }
    void CombatOver() { beginCombat = false; }
    void MonsterDeaath(Monster_Base* monster);
    // Drops the listed monsters that are gone or stand farther than `reach` from `origin` on the
    // ground, keeping the others in order; every wall shooter does it before choosing a target.
    // True when no living monster is left on the list.
    bool PurgeFarther(glm::vec3 origin, float reach);
    const std::vector<Monster_Base*>& GetMonsterOnRange(int) const { return monsterOnRange; }
    glm::vec3 GetRangeOrigin(int) const;
    void SetRadius(float r);
    float Radius() const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

// The post points of the door: the children of "Sit" and the hero point "HeroPos".
class CityWallDorr_path : public engine::Behaviour {
public:
    engine::Ref<CityWall_Door> door;
    PointList SitPos;
    engine::Ref<engine::Transform> HeroPos;
    void OnInit(CityWall_Door* _room);
};

// One post's bullet bar: shown while its slot fights; the fill is rounds / magazine, sweeping
// once a second while the slot reloads.
class DoorBulletUI_Slot : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bulletBgObj;
    engine::Ref<engine::Transform> bulletBgImg;
    engine::Ref<CityWall_Door> _door;
    int _slotIndex = -1;
    float refreshDownTime = 0.f;
    static constexpr float refreshInterval = 0.1f;
    float fill = 0.f;  // what the bar shows (tests read it)

    void Init(CityWall_Door* door, int slotIndex);
    void Refresh();
    void Update() override;

private:
    // The fill last written to the image's scale.
    bool barShown_ = false;
    engine::InstanceId barImage_ = 0;
    float barFill_ = 0.f;
};

}  // namespace game
