// TowerMgr: the tower registry of the chapter. It owns the plots (the children of its object),
// the live towers and the chapter's tower saves; it builds the towers from the save at start,
// and builds, upgrades, advances and demolishes them (with a refund of the recorded costs).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/state/hub_hooks.h"
#include "game/state/world_ui_mgr.h"

namespace game {

struct TowerSave;
class Tower;
class TowerItem;
class Monster_Base;

class TowerMgr : public engine::Behaviour, public IStateTowerHooks, public IWorldUiTowers {
public:
    std::vector<TowerItem*> towerItems;
    std::vector<Tower*> towerList;
    std::vector<std::unique_ptr<TowerSave>>* allTowerSave = nullptr;
    std::set<TowerItem*> deletingTowers;

    static TowerMgr* Ins();
    // What the battle shooters and bullets ask of the towers (set while a registry is up).
    static class ITowerBattleLink* BattleLink();
    // Set by the areas above: the tower screen closes when its tower goes; staffing posts an idle
    // survivor on a tower (its walk and job), false when there is none.
    static inline FnSeam<void()> hideTowerMain{"TowerMgr::hideTowerMain"};
    static inline FnSeam<bool(Tower&)> postIdleSurvivor{"TowerMgr::postIdleSurvivor"};
    static void RegisterComponents();

    void OnInit();
    void TowerUnlock(TowerItem* plot, int id);
    void TowerUpgrade(TowerItem* plot);
    void TowerAdvance(TowerItem* plot, int id);
    void TowerDelete(TowerItem* plot);
    bool CanDeleteTower(Tower* target, TowerSave* expectedSave) const;
    bool TryDeleteTower(Tower* target, TowerSave* expectedSave);
    void RefreshNextWaitUnlockTower(int waitOpenIndex);
    void RefreshNextWaitUnlockTower();
    void AddTower(Tower* tower);
    void BeginCombat();
    void WorkOver();
    void GameLevelCombatOver() {}
    void TowerDeath(Tower* tower);
    void MonsterDeath(Monster_Base* monster);
    void AddEmployee(TowerItem* plot);
    void DismissEmployee(TowerItem* plot);
    // Bullets held in the towers' reload reserves.
    int ReloadReserveBullets() const;

    // ---- IStateTowerHooks ----
    int TowerItemCount() override { return static_cast<int>(towerItems.size()); }
    IHubTowerItem* TowerItemAt(int index) override;
    bool HasTowerSlot(const engine::Ref<Tower>& tower) override;
    TowerSave* SaveOf(const engine::Ref<Tower>& tower) override;
    void AddEmployee(const engine::Ref<Tower>& tower) override;
    void BuildTower(const engine::Ref<TowerWaitUnlock>& plot, int towerId) override;
    void UpgradeTower(const engine::Ref<Tower>& tower) override;
    void AdvanceTower(const engine::Ref<Tower>& tower, int newId) override;
    void RemoveTower(const engine::Ref<Tower>& tower) override;

    // ---- IWorldUiTowers: the plots as the zoomed-out markers read them ----
    int TowerSlotCount() override { return static_cast<int>(towerItems.size()); }
    bool TowerSlotAt(int index, WorldUiTowerView& out) override;

    void OnDestroy() override;

private:
    int HighestSavedIndex() const;
};

}  // namespace game
