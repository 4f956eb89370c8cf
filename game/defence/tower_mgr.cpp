/*
 * Owns the row of tower plots and the list of standing towers, and carries out building,
 * upgrading, advancing and demolishing on them. OnInit turns child objects into plots, matches the
 * saved records to them by index, decides which empty plots are open, and only then lets each plot
 * show its state. The records belong to the shared save list, and plots and towers point into it,
 * so demolishing has to detach everything before a record dies. Night start, night end and deaths
 * are fanned out from here to plots, towers and monsters. The last methods offer the same
 * operations to the hub through Refs, ignoring empty ones.
 */
#include "game/defence/tower_mgr.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_mgr.h"
#include "game/defence/role_battle_tower_link.h"
#include "game/defence/tower.h"
#include "game/defence/tower_combat.h"
#include "game/defence/tower_item.h"
#include "game/defence/tower_wait_unlock.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"
#include "game/state/tower_save.h"

namespace game {

namespace {
// Set by OnInit and cleared by OnDestroy, so Ins() gives null outside that span.
TowerMgr* g_current = nullptr;

bool KnownResource(int id) {
    const auto& rows = ResourceType_ExcleData::GetArray();
    return std::any_of(rows.begin(), rows.end(), [id](const auto& r) { return r.ID == id; });
}

bool KnownKind(int id) {
    const auto& rows = TowerBase_ExcleData::GetArray();
    return std::any_of(rows.begin(), rows.end(), [id](const auto& r) { return r.ID == id; });
}

// A saved record read before its tower stands: its construction times and magazine made sane.
void SanitiseSave(TowerSave& s) {
    // The kind is settled first, because the level limit and the magazine size below are both
    // looked up by it.
    if (!KnownKind(s.id)) {
        engine::Log::Error(fmt::format("TowerMgr: plot {} names the unknown tower kind {}; the first kind is used",
                                       s.posIndex, s.id));
        s.id = TowerBase_ExcleData::GetDataByIndex(0).ID;
    }
    if (!KnownKind(s.id_new)) s.id_new = s.id;
    const auto& kind = TowerBase_ExcleData::GetDataByID(s.id);
    // The max keeps the upper bound at 1 or more even if the table gives 0, as std::clamp needs a
    // low bound no greater than the high one. With LvMax 5, a saved level of 9 becomes 5 and 0
    // becomes 1.
    if (s.level < 1 || s.level > std::max(1, kind.LvMax)) {
        engine::Log::Error(fmt::format("TowerMgr: plot {} saved level {} outside 1..{}", s.posIndex, s.level, kind.LvMax));
        s.level = std::clamp(s.level, 1, std::max(1, kind.LvMax));
    }
    const bool building = s.tabState == RoomTabState::RS_underConst || s.tabState == RoomTabState::RS_advance;
    // Finiteness is tested by itself because comparisons with NaN are false and would let it
    // through. 50 left of 30 is rejected, while a total of 0 is not compared with the time left.
    const bool badTimes = !std::isfinite(s.underConstTimeLeft) || !std::isfinite(s.underConstTimeTotal) ||
                          s.underConstTimeLeft < 0 || s.underConstTimeTotal < 0 ||
                          (s.underConstTimeTotal > 0 && s.underConstTimeLeft > s.underConstTimeTotal);
    // Times are judged only while something is being built; in other states they are left as
    // saved.
    if (building && badTimes) {
        engine::Log::Error(fmt::format("TowerMgr: plot {} saved construction times {}/{} are not usable; it starts again",
                                       s.posIndex, s.underConstTimeLeft, s.underConstTimeTotal));
        s.underConstTimeLeft = s.underConstTimeTotal = 0;
    }
    int cap = 0;
    int seen = 0;
    // Levels have no key of their own here: a kind's rows are counted in table order, so level 3
    // takes the third row with this ID. If there are fewer rows, cap stays 0 and the magazine is
    // emptied.
    for (const auto& row : TowerLevel_ExcleData::GetArray())
        if (row.ID == s.id && ++seen == s.level) cap = row.BulletCount;
    // With a cap of 30, a saved 45 becomes 30 and -2 becomes 0.
    const int kept = std::clamp(s.curBulletCount, 0, std::max(0, cap));
    if (kept != s.curBulletCount) {
        engine::Log::Error(fmt::format("TowerMgr: plot {} saved magazine {} kept within 0..{}", s.posIndex,
                                       s.curBulletCount, cap));
        s.curBulletCount = kept;
    }
}
}  // namespace

TowerMgr* TowerMgr::Ins() { return g_current; }

void TowerMgr::RegisterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TowerMgr>("TowerMgr");
    ComponentRegistry::Register<TowerItem>("TowerItem");
    ComponentRegistry::Register<Tower>("Tower");
    ComponentRegistry::Register<TowerPath>("TowerPath");
    ComponentRegistry::Register<TowerWaitUnlock>("TowerWaitUnlock");
    ComponentRegistry::Register<TowerCombat>("TowerCombat");
    ComponentRegistry::Register<CheckAttackRange_Tower>("CheckAttackRange_Tower");
    ComponentRegistry::Register<TowerSkillModule>("TowerSkillModule");
    ComponentRegistry::Register<TowerSkillTrigger>("TowerSkillTrigger");
}

void TowerMgr::OnDestroy() {
    // Each hook is cleared only if it still points at this object, so destroying an old manager
    // after a new one has started does not unhook the new one.
    if (g_current == this) {
        g_current = nullptr;
        if (StateHooks::Get().towers.get() == this) StateHooks::Get().towers = nullptr;
        if (WorldUiMgr::towers().assigned() == this) WorldUiMgr::towers() = nullptr;
        if (ITowerBattleLink::current == BattleLink()) ITowerBattleLink::current = nullptr;
    }
}

// Gives -1 when no record names an existing plot, which makes plot 0 the next to open. Records
// with an index outside the row are passed over, so they cannot push the opening past the end.
int TowerMgr::HighestSavedIndex() const {
    int highest = -1;
    if (allTowerSave)
        for (const auto& s : *allTowerSave)
            if (s && s->posIndex >= 0 && s->posIndex < static_cast<int>(towerItems.size()))
                highest = std::max(highest, s->posIndex);
    return highest;
}

void TowerMgr::OnInit() {
    g_current = this;
    StateHooks::Get().towers = this;
    WorldUiMgr::towers() = this;
    ITowerBattleLink::current = BattleLink();
    towerList.clear();
    towerItems.clear();
    deletingTowers.clear();
    // The order of the children is the plot numbering, and saves refer to it through posIndex;
    // reordering the children would move saved towers to other plots.
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        TowerItem* item = child->GetComponent<TowerItem>();
        if (!item) item = child->AddComponent<TowerItem>();
        item->OnInit(i);
        towerItems.push_back(item);
    }
    allTowerSave = GameDataMgr::Ins()->GetAllTowerData();
    std::vector<bool> taken(towerItems.size(), false);
    if (allTowerSave) {
        for (const auto& s : *allTowerSave) {
            if (!s) continue;
            const int at = s->posIndex;
            // The first record to name a plot wins. A later duplicate, or an index outside the
            // row, stays in the save list but gets no plot.
            if (at < 0 || at >= static_cast<int>(towerItems.size()) || taken[static_cast<std::size_t>(at)]) {
                engine::Log::Error(fmt::format("TowerMgr: a tower record names plot {}, which {}; it is kept, not built",
                                               at, at < 0 || at >= static_cast<int>(towerItems.size()) ? "does not exist" : "is already taken"));
                continue;
            }
            taken[static_cast<std::size_t>(at)] = true;
            // Has to come before CreateTowerModel, which looks the kind up by the save's id and
            // copies its state.
            SanitiseSave(*s);
            towerItems[static_cast<std::size_t>(at)]->CreateTowerModel(s.get());
        }
    }
    const int waitOpenIndex = HighestSavedIndex();
    // Until this guide step has been triggered, no empty plot is opened here. With towers on plots
    // 0 and 2 of 5, waitOpenIndex is 2, so plot 3 opens and the gap at plot 1 opens again.
    if (GameDataMgr::Ins()->IsGuideStep_trigger(GuideStep::TriggerTower)) {
        RefreshNextWaitUnlockTower(waitOpenIndex);
        // A plot demolished below the highest built one opens again.
        for (int i = 0; i < waitOpenIndex; ++i)
            if (!taken[static_cast<std::size_t>(i)]) towerItems[static_cast<std::size_t>(i)]->itemState = RoomTabState::RS_waitUnlock;
    }
    for (TowerItem* item : towerItems) {
        TowerSave* s = item->towerSave();
        const RoomTabState state = s ? s->tabState : item->itemState;
        // CreateTowerModel copied the advance state from the save, and SetTowerItemState does not
        // store that state, so the plot is put back to unlocked here as it would be during play.
        if (state == RoomTabState::RS_advance) item->itemState = RoomTabState::RS_unlock;
        item->SetTowerItemState(state);
    }
    // Counted last, once every usable record has been corrected and handed to its plot.
    GameDataMgr::Ins()->RecalculateBulletOccupiedFromCombatSaves();
    engine::Log::Info(fmt::format("TowerMgr: {} plots, {} towers", towerItems.size(), towerList.size()));
}

// Marks the plot after the given index as open without showing a marker; during OnInit the state
// loop does that afterwards. Past the last plot, or on a plot that has a save, nothing changes.
void TowerMgr::RefreshNextWaitUnlockTower(int waitOpenIndex) {
    const int next = waitOpenIndex + 1;
    if (next < 0 || next >= static_cast<int>(towerItems.size())) return;
    TowerItem* item = towerItems[static_cast<std::size_t>(next)];
    if (item->towerSave()) return;
    item->itemState = RoomTabState::RS_waitUnlock;
}

// For use after OnInit: works out the index itself and also shows the marker.
void TowerMgr::RefreshNextWaitUnlockTower() {
    const int next = HighestSavedIndex() + 1;
    RefreshNextWaitUnlockTower(next - 1);
    if (next >= 0 && next < static_cast<int>(towerItems.size())) {
        TowerItem* item = towerItems[static_cast<std::size_t>(next)];
        // A marker that is already up is left alone, since setting the state again would remove
        // and respawn it.
        if (!item->towerSave() && !item->towerWaitUnlock) item->SetTowerItemState(RoomTabState::RS_waitUnlock);
        engine::Log::Info(fmt::format("TowerMgr: plot {} waits to be built", next));
    }
}

void TowerMgr::AddTower(Tower* tower) {
    // Listed once, so the per-tower loops do not count or notify a tower twice.
    if (tower && std::find(towerList.begin(), towerList.end(), tower) == towerList.end()) towerList.push_back(tower);
}

void TowerMgr::TowerUnlock(TowerItem* plot, int id) {
    if (!plot || !allTowerSave) return;
    if (plot->towerSave()) {
        engine::Log::Error(fmt::format("TowerMgr: plot {} already has a tower", plot->index));
        return;
    }
    // The record is allocated on its own, so the plain pointer the plot keeps stays valid when the
    // list grows or other records are erased.
    allTowerSave->push_back(std::make_unique<TowerSave>(plot->index, id));
    plot->UnlockTower(allTowerSave->back().get());
    const std::size_t next = static_cast<std::size_t>(plot->index) + 1;
    // Building on plot 4 opens plot 5, but only if that one is still locked; an open or built
    // neighbour is not touched.
    if (next < towerItems.size() && !towerItems[next]->towerSave() && towerItems[next]->itemState == RoomTabState::RS_lock)
        towerItems[next]->SetTowerItemState(RoomTabState::RS_waitUnlock);
}

void TowerMgr::TowerUpgrade(TowerItem* plot) {
    if (!plot || !plot->towerSave() || !plot->tower) return;
    TowerSave* s = plot->towerSave();
    const auto* kind = plot->tower->towerBase_Excle;
    // With LvMax 5, level 4 still goes up to 5 and level 5 is refused.
    if (kind && s->level >= kind->LvMax) {
        engine::Log::Warning(fmt::format("TowerMgr: the tower on plot {} is at its top level", plot->index));
        return;
    }
    // The save is raised before the tower is told to update, so the update already finds the new
    // level there.
    s->level += 1;
    plot->TowerUpgrade();
}

// False means there is no such plot. An existing plot without a ready tower gives true with
// hasTower unset, so callers have to look at both.
bool TowerMgr::TowerSlotAt(int index, WorldUiTowerView& out) {
    if (index < 0 || index >= static_cast<int>(towerItems.size()) || !towerItems[static_cast<std::size_t>(index)])
        return false;
    const TowerItem* plot = towerItems[static_cast<std::size_t>(index)];
    // Reset first, so a view reused from another plot carries no old values over.
    out = WorldUiTowerView{};
    out.unlocked = plot->itemState == RoomTabState::RS_unlock;
    Tower* tower = plot->tower.get();
    if (!tower || !tower->towerSave || !tower->towerBase_Excle) return true;
    out.hasTower = true;
    out.workers = static_cast<int>(tower->allRole.size());
    out.maxWorkers = tower->maxWorker();
    out.level = tower->towerSave->level;
    out.lvMax = tower->towerBase_Excle->LvMax;
    out.towerId = tower->towerBase_Excle->ID;
    out.anchor = tower->GetLongDisUiAnchor();
    return true;
}

void TowerMgr::TowerAdvance(TowerItem* plot, int id) {
    if (plot) plot->TowerAdvance(id);
}

void TowerMgr::TowerDelete(TowerItem* plot) {
    if (plot) TryDeleteTower(plot->tower.get(), plot->towerSave());
}

// Tower, plot and save all have to point at one another, and the save must still be in the list.
// This turns down a request made with a stale tower or with the save of an earlier one.
bool TowerMgr::CanDeleteTower(Tower* target, TowerSave* expectedSave) const {
    if (!target || !expectedSave || target->towerSave != expectedSave) return false;
    TowerItem* plot = target->towerItem.get();
    if (!plot || plot->index < 0 || plot->index >= static_cast<int>(towerItems.size()) ||
        towerItems[static_cast<std::size_t>(plot->index)] != plot)
        return false;
    if (plot->tower.get() != target || plot->towerSave() != expectedSave) return false;
    if (!allTowerSave || std::none_of(allTowerSave->begin(), allTowerSave->end(),
                                      [&](const auto& s) { return s.get() == expectedSave; }))
        return false;
    // A plot whose removal is already running is refused, which stops a second removal started
    // from one of the calls made during the first.
    return deletingTowers.count(plot) == 0;
}

bool TowerMgr::TryDeleteTower(Tower* target, TowerSave* expectedSave) {
    if (!CanDeleteTower(target, expectedSave)) return false;
    TowerItem* plot = target->towerItem.get();
    deletingTowers.insert(plot);
    // Takes the plot out of deletingTowers on every way out, the early return below included; a
    // plot left in the set could not be demolished again.
    struct Leave {
        std::set<TowerItem*>& set;
        TowerItem* plot;
        ~Leave() { set.erase(plot); }
    } leave{deletingTowers, plot};

    // Copied before the teardown starts, so the refund does not depend on what the steps below do
    // to the record.
    const std::map<std::int32_t, std::int32_t> refund = expectedSave->recordUpgradeCostDic;
    target->BeginRemoval();
    // Done while the tower, its plot and its save are still linked.
    if (target->Role.get() || !target->allRole.empty()) target->DismissEmployee(target->Role.get());
    target->ReleaseAllBulletOccupancyBeforeDestroy();

    // Looked up again rather than carried over from CanDeleteTower, as the calls above run other
    // code and an older iterator might no longer hold.
    auto it = std::find_if(allTowerSave->begin(), allTowerSave->end(), [&](const auto& s) { return s.get() == expectedSave; });
    if (it == allTowerSave->end()) return false;
    // Ownership moves to a local, so the pointers that tower and plot still hold stay valid for
    // the rest of the teardown; the record is freed when this method returns.
    std::unique_ptr<TowerSave> gone = std::move(*it);
    allTowerSave->erase(it);
    towerList.erase(std::remove(towerList.begin(), towerList.end(), target), towerList.end());
    // Monsters are told while the tower object still exists, before the plot despawns it.
    TowerDeath(target);
    GlobalMethod& hub = *GlobalMethod::Ins();
    if (hub.clickTower.get() == target) hub.clickTower = nullptr;
    if (hideTowerMain) hideTowerMain();
    target->ReleaseModelsBeforeRemoval();
    // Despawns the tower, drops the save and shows the wait-unlock marker, so the plot can be
    // built on again.
    plot->TowerDelete();
    for (const auto& [id, count] : refund) {
        // A bad entry is skipped by itself and the rest is still paid: with 50 of one resource and
        // 0 of another recorded, the 50 is given back and the 0 is logged.
        if (count <= 0 || !KnownResource(id)) {
            engine::Log::Error(fmt::format("TowerMgr: refund entry {} x {} skipped", id, count));
            continue;
        }
        GameDataMgr::Ins()->SetResNum(id, count, false);
    }
    // Run after the record has left the list, so the demolished tower no longer counts.
    GameDataMgr::Ins()->RecalculateBulletOccupiedFromCombatSaves();
    return true;
}

void TowerMgr::BeginCombat() {
    // The night's counters go back to 0 before combat starts, as WorkOver reports them at the end.
    for (Tower* t : towerList)
        if (t) t->shotsThisNight = t->bulletsThisNight = 0;
    for (TowerItem* item : towerItems) item->BeginCombat();
}

void TowerMgr::WorkOver() {
    // The report covers only towers that fired, and is written before the plots end their work.
    for (Tower* t : towerList)
        if (t && t->shotsThisNight > 0)
            engine::Log::Info(fmt::format("TowerMgr: night over, plot {} tower {}: {} shots, {} bullets from the stock ({} left)",
                                          t->towerItem ? t->towerItem->index : -1, t->KindId(), t->shotsThisNight,
                                          t->bulletsThisNight, GameDataMgr::Ins()->GetResNum(ResType::Bullet)));
    for (TowerItem* item : towerItems) item->WorkOver();
}

void TowerMgr::TowerDeath(Tower* tower) {
    // Goes through all monsters, since no record is kept here of which of them are fighting this
    // tower. Those without a battle part are skipped.
    if (MonsterMgr* mm = MonsterMgr::Ins())
        for (Monster_Base* m : mm->allMonster)
            if (m && m->monsterBattle) m->monsterBattle->TowerDeath(tower);
}

// Told to every listed tower, not just those with the monster in reach. Range lists hold plain
// pointers, so an entry left behind would outlive the monster.
void TowerMgr::MonsterDeath(Monster_Base* monster) {
    for (Tower* t : towerList)
        if (t) t->MonsterDeaath(monster);
}

void TowerMgr::AddEmployee(TowerItem* plot) {
    if (!plot || !plot->tower) return;
    // Choosing the survivor is left to the hook; without one, the request does nothing.
    if (postIdleSurvivor) postIdleSurvivor(*plot->tower);
}

void TowerMgr::DismissEmployee(TowerItem* plot) {
    if (plot) plot->DismissEmployee();
}

int TowerMgr::ReloadReserveBullets() const {
    int sum = 0;
    for (const Tower* t : towerList)
        if (t) sum += t->ReloadReserveForOccupancy();
    return sum;
}

// ---- the hub's view ----

IHubTowerItem* TowerMgr::TowerItemAt(int index) {
    // Gives null for an index outside the row, unlike TowerSlotAt, which reports it through its
    // return value.
    return index >= 0 && index < static_cast<int>(towerItems.size()) ? towerItems[static_cast<std::size_t>(index)] : nullptr;
}

bool TowerMgr::HasTowerSlot(const engine::Ref<Tower>& tower) { return tower && tower->towerItem; }

TowerSave* TowerMgr::SaveOf(const engine::Ref<Tower>& tower) { return tower ? tower->towerSave : nullptr; }

void TowerMgr::AddEmployee(const engine::Ref<Tower>& tower) {
    if (tower) AddEmployee(tower->towerItem.get());
}

void TowerMgr::BuildTower(const engine::Ref<TowerWaitUnlock>& plot, int towerId) {
    // The marker leads to its plot through towerItem, and a marker without a plot is ignored.
    if (plot && plot->towerItem) TowerUnlock(plot->towerItem.get(), towerId);
}

void TowerMgr::UpgradeTower(const engine::Ref<Tower>& tower) {
    if (tower) TowerUpgrade(tower->towerItem.get());
}

void TowerMgr::AdvanceTower(const engine::Ref<Tower>& tower, int newId) {
    if (tower) TowerAdvance(tower->towerItem.get(), newId);
}

void TowerMgr::RemoveTower(const engine::Ref<Tower>& tower) {
    // The tower's own save is passed as the expected one, so CanDeleteTower still compares it with
    // the plot's save and the list.
    if (tower) TryDeleteTower(tower.get(), tower->towerSave);
}

}  // namespace game
