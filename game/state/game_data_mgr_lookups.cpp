// GameDataMgr's room and tower lookups: counts and levels of room kinds from the chapter save,
// slot pickers over the slot map, the cached weapon and expedition rooms, and the tower pickers.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "game/config/tables.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {

// Answers room and tower queries from two sources: the chapter's slot saves, and the live slots,
// rooms and tower posts exposed by the state hooks. The room ForEach helpers filter through
// BuiltRoom, so a slot that is still locked, empty or holding an unknown kind stays out of the
// counts and pickers built on them. Pickers keep a running best and return a pointer to the live
// slot or post, or null. With no hook or save list the queries give zero, false or null. Three
// members carry state between calls: the weapon and expedition saves and the expedition room, each
// checked against current data before reuse.
constexpr int kWeaponKind = static_cast<int>(RoomType::weapon);
constexpr int kExploreKind = static_cast<int>(RoomType::explore);

// Folds both level parts into one number for comparing: level_big 2 with level_small 3 gives 3 + 5
// * 2 = 13. One big level outweighs small levels up to 4.
int Rank(const RoomSave& r) { return r.level_small + 5 * r.level_big; }

// A saved room id outside the room kinds is skipped, reported once per slot and id.
bool KnownKind(int slotKey, int roomId) {
    // Room ids start at 1 and the expedition room's is the highest accepted, so 0 and negative ids
    // are unknown too.
    if (roomId >= 1 && roomId <= kExploreKind) return true;
    static std::set<std::pair<int, int>> reported;
    // emplace reports true only on the first insertion of a pair, which keeps a lookup repeated
    // often from flooding the log. The set is static, so it lasts for the whole run.
    if (reported.emplace(slotKey, roomId).second)
        engine::Log::Error("slot " + std::to_string(slotKey) + " holds a room of unknown kind " + std::to_string(roomId) +
                           "; lookups and production figures skip it");
    return false;
}

// The room of a built slot save (RS_unlock with a room of a known kind), else null.
RoomSave* BuiltRoom(BuildingSave* save) {
    // The state and curRoom are tested before KnownKind, so a locked or empty slot is passed over
    // without an error in the log.
    if (!save || save->tabState != RoomTabState::RS_unlock || !save->curRoom) return nullptr;
    return KnownKind(save->tabLayout, save->curRoom->RoomId) ? save->curRoom.get() : nullptr;
}

IStateRoomMapHooks* Map() { return StateHooks::Get().roomMap; }

// Calls f(slot, room save) for every built slot of the kind in the slot map, in its order.
template <class F>
void ForEachBuiltSlot(int kind, F&& f) {
    // Works on live slots, so without a room map hook f is never called and the callers keep their
    // starting value, 0 or null.
    IStateRoomMapHooks* map = Map();
    if (!map) return;
    for (int i = 0, n = map->SlotCount(); i < n; ++i) {
        IHubSlot* slot = map->SlotAt(i);
        if (!slot) continue;
        RoomSave* room = BuiltRoom(slot->Save());
        // f gets references: inside it the slot's save and curRoom are known to be non-null, and
        // GeHighWorkerBuildRoom relies on that.
        if (room && room->RoomId == kind) f(*slot, *room);
    }
}

// The first slot of the map in `state` that may take a room of `targetID`: the door plots are
// kept for the weapon room (11) and the expedition room (12).
IHubSlot* FirstCellFor(int targetID, RoomTabState state) {
    // Slot map order decides between several fitting slots, as the first match is returned at
    // once.
    IStateRoomMapHooks* map = Map();
    if (!map) return nullptr;
    for (int i = 0, n = map->SlotCount(); i < n; ++i) {
        IHubSlot* slot = map->SlotAt(i);
        BuildingSave* save = slot ? slot->Save() : nullptr;
        if (!save || save->tabState != state) continue;
        const RoomLayout key = slot->Layout();
        // The reservation works one way: RL_1_1 refuses other kinds, but a weapon room may still
        // get an ordinary slot that comes earlier in the map. The next test does the same for
        // RL_1_2.
        if (key == RoomLayout::RL_1_1 && targetID != kWeaponKind) continue;
        if (key == RoomLayout::RL_1_2 && targetID != kExploreKind) continue;
        return slot;
    }
    return nullptr;
}

IHubSlot* SlotWithKey(RoomLayout key, bool& unlock) {
    // Cleared first so that the caller's flag is defined on every return, including the one
    // without a map.
    unlock = false;
    IStateRoomMapHooks* map = Map();
    if (!map) return nullptr;
    for (int i = 0, n = map->SlotCount(); i < n; ++i) {
        IHubSlot* slot = map->SlotAt(i);
        if (!slot || slot->Layout() != key) continue;
        BuildingSave* save = slot->Save();
        // A slot without a save is still returned, with unlock false. A null result means no slot
        // has this key, not that it is locked.
        unlock = save && save->tabState == RoomTabState::RS_unlock;
        return slot;
    }
    return nullptr;
}

const TowerBase_ExcleField* TowerRow(int id) {
    // Linear scan by ID. The result points into the table's own array, and an id without a row
    // gives null, which the callers test.
    for (const auto& row : TowerBase_ExcleData::GetArray())
        if (row.ID == id) return &row;
    return nullptr;
}

IStateTowerHooks* Towers() { return StateHooks::Get().towers; }

// Calls f(item) for every present tower post in state RS_unlock.
template <class F>
void ForEachBuiltTower(F&& f) {
    IStateTowerHooks* towers = Towers();
    if (!towers) return;
    for (int i = 0, n = towers->TowerItemCount(); i < n; ++i)
        if (IHubTowerItem* item = towers->TowerItemAt(i); item && item->ItemState() == RoomTabState::RS_unlock) f(*item);
}

}  // namespace

// ---------------------------------------------------------------- counts from the save

namespace {
template <class F>
void ForEachBuiltSave(GameDataMgr& mgr, int kind, F&& f) {
    // Reads the chapter save instead of the slot map, so counts built on it work without a room
    // map hook.
    auto* slots = mgr.GetRoomTabSaveList(-1);
    if (!slots) return;
    for (auto& [key, save] : *slots)
        if (RoomSave* room = BuiltRoom(&save); room && room->RoomId == kind) f(*room);
}
}  // namespace

int GameDataMgr::GetBuildCount(int buildID) {
    int n = 0;
    ForEachBuiltSave(*this, buildID, [&n](RoomSave&) { ++n; });
    return n;
}

bool GameDataMgr::IsBuildArrivedLevel(int buildID, int level) {
    bool arrived = false;
    // Compares the combined rank, so level is on Rank's scale here: level_big 1 with level_small 2
    // is 7 and satisfies a level of up to 7.
    ForEachBuiltSave(*this, buildID, [&](RoomSave& r) { arrived = arrived || Rank(r) >= level; });
    return arrived;
}

int GameDataMgr::GetBuildArrivedLevelCount(int buildID, int level) {
    int n = 0;
    // Here level counts big levels from 1, while level_big starts at 0 in the save: level_big 2
    // counts as level 3. The comparison adds 1 or 0 to n.
    ForEachBuiltSave(*this, buildID, [&](RoomSave& r) { n += r.level_big + 1 >= level; });
    return n;
}

int GameDataMgr::GeBuildRoomAllWorkerNumber(int buildID) {
    int sum = 0;
    ForEachBuiltSlot(buildID, [&sum](IHubSlot&, RoomSave& r) { sum += r.curWorker; });
    return sum;
}

int GameDataMgr::GetUnlockBuildCount() {
    auto* slots = GetRoomTabSaveList(-1);
    if (!slots) return 0;
    // Tests the state alone, so an unlocked slot with no room, or with one of an unknown kind, is
    // counted here though GetBuildCount leaves it out.
    return static_cast<int>(std::count_if(slots->begin(), slots->end(),
                                          [](const auto& kv) { return kv.second.tabState == RoomTabState::RS_unlock; }));
}

// ---------------------------------------------------------------- slot pickers

IHubSlot* GameDataMgr::GetBuildLowerestLevelItem(int buildID) {
    IHubSlot* best = nullptr;
    int bestRank = 0;
    ForEachBuiltSlot(buildID, [&](IHubSlot& slot, RoomSave& r) {
        // The !best test accepts the first room whatever its rank, so the initial bestRank is
        // never compared. The strict comparison keeps the earlier slot on a tie.
        if (!best || Rank(r) < bestRank) best = &slot, bestRank = Rank(r);
    });
    return best;
}

IHubSlot* GameDataMgr::GetBuildHightestLevelItem(int buildID) {
    IHubSlot* best = nullptr;
    int bestRank = 0;
    ForEachBuiltSlot(buildID, [&](IHubSlot& slot, RoomSave& r) {
        if (!best || Rank(r) > bestRank) best = &slot, bestRank = Rank(r);
    });
    return best;
}

IHubSlot* GameDataMgr::GetBuildHightestLevelItem(int buildID, int level) {
    IHubSlot* best = nullptr;
    int bestRank = 0;
    ForEachBuiltSlot(buildID, [&](IHubSlot& slot, RoomSave& r) {
        // Rooms that already reached the level are dropped before ranking. For level 3, level_big
        // 2 is skipped and level_big 1 stays, so the result is the highest room still short of the
        // target.
        if (r.level_big + 1 >= level) return;  // big level in task terms
        if (!best || Rank(r) > bestRank) best = &slot, bestRank = Rank(r);
    });
    if (!best) engine::Log::Error("找不到合适的建筑物去升级，或许该建筑物未解锁");
    return best;
}

IHubSlot* GameDataMgr::GeHighWorkerBuildRoom(int buildID, int /*requestPeopleCount: not used*/) {
    // Both work lists are members reused as scratch space, so each call discards what the previous
    // one left in them.
    tempBuildingWorkList.clear();
    ForEachBuiltSlot(buildID, [this](IHubSlot& slot, RoomSave&) {
        IHubRoom* room = slot.Room();
        // Free places are judged by the live room's worker count, while the ranking below uses the
        // saved curWorker.
        if (room && room->CurWorker() < room->MaxWorker()) tempBuildingWorkList.push_back(&slot);
    });
    if (tempBuildingWorkList.empty()) return nullptr;
    if (tempBuildingWorkList.size() == 1) return tempBuildingWorkList.front();
    // The fewest saved workers first, then the lowest rank.
    auto save = [](IHubSlot* s) { return s->Save()->curRoom.get(); };
    // Two passes: find the smallest worker count, then collect the slots that share it. Workers 2,
    // 1, 1 with ranks 3, 7, 6 give the third slot; the first has the lowest rank but is already
    // out.
    int fewest = save(tempBuildingWorkList.front())->curWorker;
    for (IHubSlot* s : tempBuildingWorkList) fewest = std::min(fewest, save(s)->curWorker);
    tempBuildingWorkList2.clear();
    for (IHubSlot* s : tempBuildingWorkList)
        if (save(s)->curWorker == fewest) tempBuildingWorkList2.push_back(s);
    IHubSlot* best = tempBuildingWorkList2.front();
    for (IHubSlot* s : tempBuildingWorkList2)
        if (Rank(*save(s)) < Rank(*save(best))) best = s;
    return best;
}

IHubSlot* GameDataMgr::GetCanBuildCell(int targetID) { return FirstCellFor(targetID, RoomTabState::RS_waitUnlock); }

IHubSlot* GameDataMgr::GetWaitUnlcokCell(int targetID) { return FirstCellFor(targetID, RoomTabState::RS_pendingUnlock); }

IHubSlot* GameDataMgr::GetWeaponBuildItem(bool& unlock) { return SlotWithKey(RoomLayout::RL_1_1, unlock); }

IHubSlot* GameDataMgr::GetExploreBuildItem(bool& unlock) { return SlotWithKey(RoomLayout::RL_1_2, unlock); }

// ---------------------------------------------------------------- cached special rooms

namespace {
// The cached save still belongs to the current chapter of the current game data.
// Compared by address only: a save of an older game data must never be read.
bool StillInChapter(GameDataMgr& mgr, const BuildingSave* cached) {
    auto* slots = mgr.GetRoomTabSaveList(-1);
    if (!cached || !slots) return false;
    // A linear search for the address; the cached pointer is never dereferenced, since it may
    // point into a save that is gone.
    for (const auto& kv : *slots)
        if (&kv.second == cached) return true;
    return false;
}
BuildingSave* FirstBuiltSaveOf(GameDataMgr& mgr, int kind) {
    auto* slots = mgr.GetRoomTabSaveList(-1);
    if (!slots) return nullptr;
    for (auto& [key, save] : *slots)
        if (RoomSave* room = BuiltRoom(&save); room && room->RoomId == kind) return &save;
    return nullptr;
}
// Once found the save is kept, also after its room was demolished, until the chapter changes.
BuildingSave* CachedSave(GameDataMgr& mgr, BuildingSave*& cache, int kind) {
    // cache is a reference to the member, so the result of a new search is stored there. If
    // nothing is found it becomes null and the next call searches again.
    if (!StillInChapter(mgr, cache)) cache = FirstBuiltSaveOf(mgr, kind);
    return cache;
}
}  // namespace

BuildingSave* GameDataMgr::GetBulletBuildingSaveData() { return CachedSave(*this, bulletBuildingSave, kWeaponKind); }

BuildingSave* GameDataMgr::GetExplorBuildingSaveData() { return CachedSave(*this, exploreBuildingSave, kExploreKind); }

RoomSave* GameDataMgr::GetExplorRoomSaveData() {
    BuildingSave* save = GetExplorBuildingSaveData();
    // curRoom is read afresh on each call because the cached save can outlive its room, so null is
    // possible even when the save exists.
    return save ? save->curRoom.get() : nullptr;
}

IHubRoom* GameDataMgr::GetExploreRoomBase() {
    IStateRoomMapHooks* map = Map();
    if (!map) {
        // Dropped with the map, since the pointer could no longer be checked against a list of
        // rooms.
        m_exploreRoom = nullptr;
        return nullptr;
    }
    IHubRoom* first = nullptr;
    for (int i = 0, n = map->RoomCount(); i < n; ++i) {
        IHubRoom* room = map->RoomAt(i);
        if (!room) continue;
        // Compared by address before anything is read, so a stale pointer simply fails to match.
        // An earlier candidate in the list does not replace a cached room that still stands.
        if (room == m_exploreRoom) return m_exploreRoom;  // the cached room still stands
        RoomSave* save = room->Save();
        // Both the saved id and the live kind must say expedition; a room where they disagree is
        // passed over.
        if (!first && save && save->RoomId == kExploreKind && room->Kind() == RoomType::explore) first = room;
    }
    m_exploreRoom = first;
    return first;
}

// ---------------------------------------------------------------- towers

int GameDataMgr::GetTowerBuildCount() {
    auto* towers = GetAllTowerData(-1);
    if (!towers) return 0;
    // The list may hold null entries for posts without a tower save, and these are not counted.
    return static_cast<int>(std::count_if(towers->begin(), towers->end(), [](const auto& t) { return t != nullptr; }));
}

int GameDataMgr::GetTowerLevelBuildCount(int requestStage) {
    auto* towers = GetAllTowerData(-1);
    if (!towers) return 0;
    int n = 0;
    for (const auto& t : *towers) {
        if (!t || t->id_new == 0) continue;
        const TowerBase_ExcleField* row = TowerRow(t->id_new);
        // A tower id without a table row counts as not reaching the stage. The test adds 1 or 0.
        n += row && row->ShowUiLv >= requestStage;
    }
    return n;
}

IHubTowerItem* GameDataMgr::GetTowerHightestLevelItem(int level) {
    IHubTowerItem* best = nullptr;
    int bestLv = 0;
    ForEachBuiltTower([&](IHubTowerItem& item) {
        TowerSave* save = item.HasTower() ? item.Save() : nullptr;
        const TowerBase_ExcleField* row = save ? TowerRow(save->id_new) : nullptr;
        if (!row || row->ShowUiLv >= level) return;
        // Of the towers below the given level the one with the lowest ShowUiLv wins. With level 3
        // and towers at 1, 2 and 3, the last is excluded and the one at 1 is returned.
        if (!best || row->ShowUiLv < bestLv) best = &item, bestLv = row->ShowUiLv;
    });
    if (!best) engine::Log::Error("找不到合适的用来升级的塔，也许塔没解锁");
    return best;
}

IHubTowerItem* GameDataMgr::GetTowerLowerLevelItem() {
    IHubTowerItem* best = nullptr;
    int bestLv = 0;
    ForEachBuiltTower([&](IHubTowerItem& item) {
        TowerSave* save = item.Save();
        if (!save) return;
        // Compares the level stored in the save, not the ShowUiLv of the table row, so no
        // TowerBase row is needed. The first post wins a tie.
        if (!best || save->level < bestLv) best = &item, bestLv = save->level;
    });
    if (!best) engine::Log::Error("找不到合适的用来升级的塔，也许塔没解锁");
    return best;
}

IHubTowerItem* GameDataMgr::GetTower_LockedCell() {
    if (IStateTowerHooks* towers = Towers())
        for (int i = 0, n = towers->TowerItemCount(); i < n; ++i)
            if (IHubTowerItem* item = towers->TowerItemAt(i); item && item->ItemState() == RoomTabState::RS_waitUnlock)
                return item;
    // Reached both when there is no tower hook and when no post is in RS_waitUnlock.
    engine::Log::Error("找不到可建造的塔的地基");
    return nullptr;
}

IHubTowerItem* GameDataMgr::GetUnlockTowerAndNoPeople() {
    IHubTowerItem* found = nullptr;
    ForEachBuiltTower([&found](IHubTowerItem& item) {
        // The loop helper cannot be stopped early, so the !found test is what keeps the first
        // match.
        if (!found && item.HasTower() && !item.HasCrew()) found = &item;
    });
    return found;
}

int GameDataMgr::GetTowerPeopleCount() {
    int n = 0;
    // Adds 1 for each built tower that has a crew, so it counts crewed towers, not the people in
    // them.
    ForEachBuiltTower([&n](IHubTowerItem& item) { n += item.HasTower() && item.HasCrew(); });
    return n;
}

}  // namespace game
