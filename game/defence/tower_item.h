// TowerItem: one tower plot by the wall (a child of the tower registry's object). It holds the
// plot's state, the tower standing on it and its save, and shows the state through pooled
// templates: the tower ("TowerBase"), the construction site ("TowerUnderConst", with its timer)
// and the wait-unlock marker ("WaitUnlock_Tower").
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/base/room_under_const.h"
#include "game/config/tables.h"
#include "game/state/hub_hooks.h"
#include "game/state/room_types.h"
#include "game/state/room_worker.h"

namespace engine {
class Transform;
}

namespace game {

struct TowerSave;
class Tower;
class TowerWaitUnlock;

class TowerItem : public engine::Behaviour, public ITowerBuildSlot, public IHubTowerItem {
public:
    int index = -1;
    engine::Ref<Tower> tower;
    engine::Ref<engine::Transform> roleInitPos;
    TowerSave* _towerSave = nullptr;
    const TowerBase_ExcleField* towerBase_Excle = nullptr;
    RoomTabState itemState = RoomTabState::RS_lock;
    engine::Ref<engine::Transform> waitopenModel;
    engine::Ref<TowerWaitUnlock> towerWaitUnlock;
    engine::Ref<RoomUnderConst> underConst;

    TowerSave* towerSave() const { return _towerSave; }
    void OnInit(int plotIndex);
    void CreateTowerModel(TowerSave* save);
    void UnlockTower(TowerSave* save);
    void UnlockTower();
    void SetTowerItemState(RoomTabState state);
    void SetTowerBoxCollidersEnabled(bool enabled);
    void TowerUpgrade();
    void TowerAdvance(int id);
    void TowerDelete();
    bool AddEmployee(IRoomWorker* role);
    void DismissEmployee();
    void GuideSetBuildTime(int seconds);
    void BeginCombat();
    void CombatOver();
    void WorkOver();

    // ---- ITowerBuildSlot ----
    TowerSave* GetTowerSave() override { return _towerSave; }
    void OnTowerUnlock() override { UnlockTower(); }
    engine::Behaviour* SlotBehaviour() override { return this; }
    // ---- IHubTowerItem ----
    RoomTabState ItemState() const override { return itemState; }
    bool HasTower() const override { return static_cast<bool>(tower); }
    TowerSave* Save() override { return _towerSave; }
    bool HasCrew() const override;

private:
    void RemoveMarkerAndSite();
    void SpawnTowerBase(bool colliderOn);
    void SpawnConstruction(float buildTime);
    int spawnGeneration_ = 0;  // a spawn that arrives after a newer state change is handed back
};

}  // namespace game
