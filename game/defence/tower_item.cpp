/*
 * Drives one plot through its states and keeps what stands on it in step with its save.
 * SetTowerItemState is the centre: it clears the old marker and site, then spawns what the new
 * state needs. Spawns finish through callbacks, so each callback checks that its result is still
 * wanted before attaching it, and otherwise hands it back to the pool. The save is a borrowed
 * pointer, owned by the tower registry's list, and has to be set before a state that builds a
 * tower. Combat and crew calls are passed to the tower and do nothing on an empty plot.
 */
#include "game/defence/tower_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/defence/tower.h"
#include "game/defence/tower_combat.h"
#include "game/defence/tower_mgr.h"
#include "game/defence/tower_wait_unlock.h"
#include "game/state/function_merge.h"
#include "game/state/state_hooks.h"
#include "game/state/tower_save.h"

namespace game {

namespace {
constexpr int kTaskBuild_X_Number_Tower = 10;

void MarkMarkersDirty(Tower* tower) {
    if (!tower) return;
    if (auto* screens = StateHooks::Get().hubScreens.get()) screens->MarkLongDisDirty(*tower);
}
}  // namespace

void TowerItem::OnInit(int plotIndex) {
    index = plotIndex;
    itemState = RoomTabState::RS_lock;
    roleInitPos = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
}

// Only records the save, its state and its kind; nothing is spawned until SetTowerItemState runs.
// A null save leaves state and kind as they were.
void TowerItem::CreateTowerModel(TowerSave* save) {
    _towerSave = save;
    if (!save) return;
    itemState = save->tabState;
    towerBase_Excle = &TowerBase_ExcleData::GetDataByID(save->id);
}

void TowerItem::UnlockTower(TowerSave* save) {
    _towerSave = save;
    itemState = RoomTabState::RS_underConst;
    if (save) {
        save->tabState = RoomTabState::RS_underConst;
        towerBase_Excle = &TowerBase_ExcleData::GetDataByID(save->id);
    }
    SetTowerItemState(RoomTabState::RS_underConst);
}

// Ends a construction, reached through OnTowerUnlock. The save changes along with the plot, so a
// reload finds the tower finished instead of building.
void TowerItem::UnlockTower() {
    if (_towerSave) _towerSave->tabState = RoomTabState::RS_unlock;
    SetTowerItemState(RoomTabState::RS_unlock);
    if (auto* tasks = StateHooks::Get().tasks.get()) tasks->SetTaskData(kTaskBuild_X_Number_Tower, 0);
    MarkMarkersDirty(tower.get());
}

void TowerItem::RemoveMarkerAndSite() {
    if (towerWaitUnlock) towerWaitUnlock->Release();
    towerWaitUnlock = nullptr;
    if (waitopenModel) FunctionMerge::Despawn(waitopenModel.get());
    waitopenModel = nullptr;
    if (underConst) {
        // The site goes back to a pool, so its timer is released and its links to this plot are
        // cut first; otherwise a reused site could still point here.
        underConst->Release();
        underConst->towerItem = nullptr;
        underConst->towerLife = nullptr;
        FunctionMerge::Despawn(underConst->transform());
    }
    underConst = nullptr;
}

void TowerItem::SetTowerItemState(RoomTabState state) {
    // An advance is kept in the save only. The plot goes on reporting its previous state, so a
    // standing tower still counts as unlocked while its new kind is being built.
    if (state != RoomTabState::RS_advance) itemState = state;
    RemoveMarkerAndSite();
    // Outdates marker and site spawns still under way. If one starts at generation 4 and the state
    // changes before it arrives, it finds 5 and is handed back.
    ++spawnGeneration_;
    switch (state) {
        case RoomTabState::RS_unlock:
            // A tower put up during construction is already here with its collider off, so it only
            // has to become clickable.
            if (tower) SetTowerBoxCollidersEnabled(true);
            else SpawnTowerBase(true);
            break;
        case RoomTabState::RS_underConst: {
            SetTowerBoxCollidersEnabled(false);
            const float buildTime = towerBase_Excle ? towerBase_Excle->buildTime : 0.f;
            SpawnConstruction(buildTime);
            break;
        }
        case RoomTabState::RS_advance: {
            SetTowerBoxCollidersEnabled(false);
            float buildTime = 0.f;
            if (_towerSave) {
                // The time comes from the kind being advanced to, not from the current one, and
                // the total is written to the save.
                buildTime = TowerBase_ExcleData::GetDataByID(_towerSave->id_new).buildTime;
                _towerSave->underConstTimeTotal = buildTime;
            }
            SpawnConstruction(buildTime);
            break;
        }
        case RoomTabState::RS_waitUnlock: {
            engine::Ref<TowerItem> self = this;
            const int gen = spawnGeneration_;
            FunctionMerge::Spawn("WaitUnlock_Tower", transform(), [self, gen](engine::Transform* t) {
                if (!t) return;
                if (!self || self->spawnGeneration_ != gen) {
                    FunctionMerge::Despawn(t);
                    return;
                }
                self->waitopenModel = t;
                TowerWaitUnlock* marker = t->gameObject()->GetComponent<TowerWaitUnlock>();
                if (!marker) marker = t->gameObject()->AddComponent<TowerWaitUnlock>();
                self->towerWaitUnlock = marker;
                marker->OnInit(self.get());
            });
            break;
        }
        default:
            break;
    }
}

void TowerItem::SpawnTowerBase(bool colliderOn) {
    if (!_towerSave) return;
    engine::Ref<TowerItem> self = this;
    TowerSave* expected = _towerSave;
    FunctionMerge::Spawn("TowerBase", transform(), [self, expected, colliderOn](engine::Transform* t) {
        if (!t) return;
        // Checked against the save, not the generation: a tower stays wanted across state changes
        // as long as the plot keeps the same save. The last test hands back a second tower when
        // two spawns overlap.
        if (!self || self->_towerSave != expected || self->tower) {
            FunctionMerge::Despawn(t);
            return;
        }
        FunctionMerge::SetlocalRotation(t, 0, 90, 0);
        Tower* tw = t->gameObject()->GetComponent<Tower>();
        if (!tw) tw = t->gameObject()->AddComponent<Tower>();
        self->tower = tw;
        tw->OnInit(expected, self.get());
        if (TowerMgr* mgr = TowerMgr::Ins()) mgr->AddTower(tw);
        self->SetTowerBoxCollidersEnabled(colliderOn);
    });
}

void TowerItem::SpawnConstruction(float buildTime) {
    engine::Ref<TowerItem> self = this;
    const int gen = spawnGeneration_;
    FunctionMerge::Spawn("TowerUnderConst", transform(), [self, gen, buildTime](engine::Transform* t) {
        if (!t) return;
        if (!self || self->spawnGeneration_ != gen) {
            FunctionMerge::Despawn(t);
            return;
        }
        RoomUnderConst* timer = t->gameObject()->GetComponent<RoomUnderConst>();
        if (!timer) timer = t->gameObject()->AddComponent<RoomUnderConst>();
        self->underConst = timer;
        // With a tower standing, the timer gets a callback that advances it. The callback holds a
        // Ref and tests it, since the tower may be gone by the time it runs.
        if (Tower* standing = self->tower.get()) {
            engine::Ref<Tower> tw = standing;
            timer->OnInit(self.get(), buildTime, [tw] {
                if (tw) tw->TowerAdvance();
            });
        } else {
            timer->OnInit(self.get(), buildTime);
        }
    });
    if (!tower) SpawnTowerBase(false);
}

void TowerItem::SetTowerBoxCollidersEnabled(bool enabled) {
    if (!tower) return;
    if (auto* box = tower->gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

void TowerItem::TowerUpgrade() {
    if (tower) tower->TowerUpdate();
}

// Only id_new is set here; the save's id keeps naming the current kind while the site is up.
void TowerItem::TowerAdvance(int id) {
    if (!_towerSave) return;
    _towerSave->id_new = id;
    _towerSave->tabState = RoomTabState::RS_advance;
    SetTowerItemState(RoomTabState::RS_advance);
}

void TowerItem::TowerDelete() {
    if (tower) FunctionMerge::Despawn(tower->transform());
    tower = nullptr;
    // Cleared before the state change, so a tower spawn still under way for the old save no longer
    // matches and is handed back. The save itself is not freed here.
    _towerSave = nullptr;
    towerBase_Excle = nullptr;
    SetTowerItemState(RoomTabState::RS_waitUnlock);
}

bool TowerItem::AddEmployee(IRoomWorker* role) {
    if (!tower || !tower->towerCombat) return false;
    return tower->AddRole(role);
}

void TowerItem::DismissEmployee() {
    if (tower) tower->DismissEmployee(tower->Role.get());
}

void TowerItem::GuideSetBuildTime(int seconds) {
    if (underConst) underConst->GuideSetBuildTime(seconds);
}

void TowerItem::BeginCombat() {
    if (tower) tower->BeginCombat();
}
void TowerItem::CombatOver() {
    if (tower) tower->CombatOver();
}
void TowerItem::WorkOver() {
    if (tower) tower->WorkOver();
}

bool TowerItem::HasCrew() const { return tower && tower->Role.get() != nullptr; }

// ---- the wait-unlock marker ----

}  // namespace game
