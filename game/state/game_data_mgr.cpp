/*
 * Reads the loaded save and applies the changes of play to it: rooms, lands, survivors, heroes,
 * guide steps and base progress. Chapter accessors go through GetCurSceneData, which turns a
 * chapter id into its record and remembers the last one; -1 means the current chapter. Getters
 * that return a pointer point straight into the save and give null while no data or no such
 * chapter is loaded. A room slot passes through ConstructionRoom, unlockRoom and DeleteRoom, in
 * that order. Live objects hear of changes through the slots of StateHooks, which may be empty and
 * are tested before each call.
 */
#include "game/state/game_data_mgr.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/state/small_plot_unlock.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"
#include "game/state/state_tables.h"

namespace game {

StateHooks& StateHooks::Get() {
    static StateHooks hooks;
    return hooks;
}
// Its slots join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kStateHooksListed = ((void)StateHooks::Get(), true);

// Returns the chapter from the cache pair sceneData and recordSceneID, and searches the map only
// when the id changed or the last search found nothing. The pair must be cleared whenever data is
// replaced, because the pointer leads into the old GameData. The load and the new game set
// recordSceneID to -2, which is neither a chapter nor the -1 shorthand.
SceneData* GameDataMgr::GetCurSceneData(int sceneId) {
    if (!data) return nullptr;
    if (sceneId == -1) sceneId = data->curSceneID;
    if (sceneId != recordSceneID || !sceneData) {
        // Uses find so that asking for an absent chapter does not insert a null entry into the
        // save.
        auto it = data->sceneDataDic.find(sceneId);
        sceneData = it == data->sceneDataDic.end() ? nullptr : it->second.get();
        recordSceneID = sceneId;
    }
    return sceneData;
}

std::map<RoomLayout, BuildingSave>* GameDataMgr::GetRoomTabSaveList(int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    return s ? &s->roomTabSave : nullptr;
}
std::array<RoomTabState, kLandCount>* GameDataMgr::GetBuildLayoutState(int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    return s ? &s->buildLayoutUnlock : nullptr;
}
std::vector<std::unique_ptr<RoleSave>>* GameDataMgr::GetAllRole() {
    auto* s = GetCurSceneData(-1);
    return s ? &s->AllRoleSavce : nullptr;
}
std::vector<std::unique_ptr<TowerSave>>* GameDataMgr::GetAllTowerData(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    return s ? &s->towersSave : nullptr;
}
CityWallSave* GameDataMgr::GetCityWallSave(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    return s ? &s->cityWallSave : nullptr;
}
int GameDataMgr::GetPlayerLiveDay() {
    auto* s = GetCurSceneData(-1);
    return s ? s->liveDay : 0;
}
BaseLevelSaveData* GameDataMgr::GetBaseLevelData(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    return s ? &s->baseLevelSaveData : nullptr;
}
TaskSaveData* GameDataMgr::GetTaskSaveData(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    return s ? &s->taskSaveData : nullptr;
}
std::map<std::int32_t, MonsterSaveData>* GameDataMgr::GetMonsterSaveDataDic(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    return s ? &s->monsterSaveDic : nullptr;
}
TechnologySaveData* GameDataMgr::GeTechnologySaveData(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    return s ? &s->technologySaveData : nullptr;
}
ExploreSaveData* GameDataMgr::GetExploreSaveData() {
    auto* s = GetCurSceneData(-1);
    return s ? &s->exploreSaveData : nullptr;
}
CanteenDishSaveData* GameDataMgr::GetCanteenDishSaveData(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    return s ? &s->canteenDishSaveData : nullptr;
}
ADEventSaveData* GameDataMgr::GetAdEventSaveData() {
    auto* s = GetCurSceneData(-1);
    return s ? &s->AdEventSaveData : nullptr;
}
std::vector<std::unique_ptr<NewBuildSaveData>>* GameDataMgr::GetNewBuildSaveDataList() {
    auto* s = GetCurSceneData(-1);
    return s ? &s->newBuildSaveDataList : nullptr;
}
StoreSave* GameDataMgr::GetStoreDataSave() { return data ? &data->storeSave : nullptr; }
bool GameDataMgr::GetFreeAds() { return data && data->storeSave.freeAds; }
SettingSaveData* GameDataMgr::GetSettingSaveData() { return data ? &data->settingSaveData : nullptr; }
BuyHeroExp_SaveData* GameDataMgr::GetBuyHeroExpSaveData() { return data ? &data->buyHeroExpSaveData : nullptr; }
// A name that was never set and a missing game both come back as an empty string, so callers
// cannot tell them apart here.
std::string GameDataMgr::GetShelterName() { return data && data->shelterName ? *data->shelterName : std::string(); }
void GameDataMgr::SetShelterName(std::string newName) {
    if (data) data->shelterName = std::move(newName);
}
GuideStep GameDataMgr::GetGuideStep() { return data ? data->guideStep : GuideStep::FirstSigninGame; }
void GameDataMgr::SetGuideStep(GuideStep step) {
    if (data) data->guideStep = step;
}

// ---- slots and rooms ----

BuildingSave* GameDataMgr::GetRoomTabSave(RoomLayout layout, int sceneID) {
    const int id = sceneID == -1 ? curSceneID() : sceneID;
    // Slot lookups serve chapter 1 alone. For another id this logs errors and returns null, which
    // makes ConstructionRoom, unlockRoom and DeleteRoom do nothing there.
    if (id != 1) {
        engine::Log::Error("章节待处理");
        engine::Log::Error("错误");
        return nullptr;
    }
    auto* list = GetRoomTabSaveList(id);
    if (!list) return nullptr;
    auto it = list->find(layout);
    return it == list->end() ? nullptr : &it->second;
}

// Marks the slot as being built and stores the room id. unlockRoom later reads ConstRoomId to
// create the room, so this call has to come first.
void GameDataMgr::ConstructionRoom(RoomLayout layout, int roomId, int sceneID) {
    if (auto* b = GetRoomTabSave(layout, sceneID)) {
        b->tabState = RoomTabState::RS_underConst;
        b->ConstRoomId = roomId;
        b->buildHpLeft = 0;
    }
}

void GameDataMgr::unlockRoom(RoomLayout layout, int sceneID) {
    if (auto* b = GetRoomTabSave(layout, sceneID)) {
        b->tabState = RoomTabState::RS_unlock;
        b->buildHpLeft = 0;
        // Replaces any room record the slot had, so RoomSave pointers taken from this slot earlier
        // are no longer valid.
        b->curRoom = std::make_unique<RoomSave>(b->ConstRoomId);
        b->waitUnlockFromDemolish = false;
    }
}

void GameDataMgr::DeleteRoom(RoomLayout layout, int sceneID) {
    if (auto* b = GetRoomTabSave(layout, sceneID)) {
        b->tabState = RoomTabState::RS_waitUnlock;
        // Frees the RoomSave; lists filled by GetUnlockRoomSaveList before this still hold its old
        // address and must be fetched again.
        b->curRoom.reset();
        // Tells a demolished slot from one that was never built on, which IsFirstUnlockUnbuilt
        // relies on. The flag stays set through the next construction until unlockRoom clears it.
        b->waitUnlockFromDemolish = true;
    }
}

// Rebuilds the land-to-slots index from the chapter save. It holds raw pointers into roomTabSave,
// so it has to be rebuilt after a load or a change of chapter.
void GameDataMgr::RefreshLayoutRoomTabSaveList(int sceneId) {
    LayoutRoomTabSaveList.clear();
    auto* s = GetCurSceneData(sceneId);
    if (!s) return;
    // The bare subscript creates an empty list for each land, so a land without slots still has an
    // entry.
    for (int land = 1; land <= static_cast<int>(s->buildLayoutUnlock.size()); ++land) LayoutRoomTabSaveList[land];
    for (auto& [key, slot] : s->roomTabSave) {
        // Key 23 gives 23 / 10 = 2 and goes to the list of land 2. A slot whose land number is out
        // of range is left out.
        auto it = LayoutRoomTabSaveList.find(static_cast<int>(key) / 10);
        if (it != LayoutRoomTabSaveList.end()) it->second.push_back(&slot);
    }
}

// Fills one shared member vector and returns a reference to it, so the next call, even for another
// chapter, overwrites what an earlier caller is still holding. A slot counts as soon as it has a
// room record, whatever its state.
std::vector<RoomSave*>& GameDataMgr::GetUnlockRoomSaveList(int sceneID) {
    unlockRoomSaveList.clear();
    if (auto* s = GetCurSceneData(sceneID))
        for (auto& [key, slot] : s->roomTabSave)
            if (slot.curRoom) unlockRoomSaveList.push_back(slot.curRoom.get());
    return unlockRoomSaveList;
}

// Stricter than GetUnlockRoomSaveList: the slot must also be in RS_unlock. The returned vector is
// shared and refilled in the same way.
std::vector<BuildingSave*>& GameDataMgr::GetUnlockBuildSaveList(int sceneID) {
    unlockBuildSaveList.clear();
    if (auto* s = GetCurSceneData(sceneID))
        for (auto& [key, slot] : s->roomTabSave)
            if (slot.tabState == RoomTabState::RS_unlock && slot.curRoom) unlockBuildSaveList.push_back(&slot);
    return unlockBuildSaveList;
}

bool GameDataMgr::IsUnlockRoom(RoomType roomType, int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    if (!s) return false;
    for (RoomType t : s->unlockRoomId)
        if (t == roomType) return true;
    return false;
}

// True for a slot that is open for building, holds no room and was not emptied by DeleteRoom.
bool GameDataMgr::IsFirstUnlockUnbuilt(RoomLayout layout, int sceneID) {
    // Slots with keys up to 12 do not count as first-time slots, whatever their state.
    if (static_cast<int>(layout) <= 12) return false;
    auto* s = GetCurSceneData(sceneID);
    if (!s) return false;
    auto it = s->roomTabSave.find(layout);
    if (it == s->roomTabSave.end()) return false;
    const BuildingSave& b = it->second;
    return b.tabState == RoomTabState::RS_waitUnlock && !b.curRoom && !b.waitUnlockFromDemolish;
}

int GameDataMgr::GetFirstUnlockUnbuiltCount(int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    if (!s) return 0;
    int n = 0;
    for (auto& [key, slot] : s->roomTabSave)
        if (IsFirstUnlockUnbuilt(key, sceneID)) ++n;
    return n;
}

// ---- lands ----

int GameDataMgr::GetBuildLayoutState_middle(int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    if (!s) return 0;
    int n = 0;
    // Starts at index 1, so land 1 is left out of the count. With lands 1, 2 and 3 unlocked the
    // result is 2.
    for (std::size_t i = 1; i < s->buildLayoutUnlock.size(); ++i)
        if (s->buildLayoutUnlock[i] == RoomTabState::RS_unlock) ++n;
    return n;
}

void GameDataMgr::SetLandLayoutUnderConstruction(int id, int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    // Land ids run from 1 to kLandCount; others are ignored, which keeps the index id - 1 inside
    // the array.
    if (s && id >= 1 && id <= kLandCount)
        s->buildLayoutUnlock[static_cast<std::size_t>(id - 1)] = RoomTabState::RS_underConst;
}

// Opens a land in three steps: its room slots, its own state, then the lands of the next tier. At
// the end the live buildings are told, so they find the save already updated.
void GameDataMgr::UnlockLandLayout(int id, int sceneID) {
    SceneData* s = GetCurSceneData(sceneID);
    if (!s || id < 1 || id > kLandCount) return;
    const StateLandLayoutRow* row = StateTables::LandLayout(id);
    if (id == 1) {
        if (row) {
            // Land 1 opens just its default slot: a RoomDefault of 2 gives key 12. The other lands
            // leave their slots to SmallPlotUnlock.
            auto it = s->roomTabSave.find(static_cast<RoomLayout>(row->RoomDefault + 10));
            if (it != s->roomTabSave.end()) it->second.tabState = RoomTabState::RS_waitUnlock;
        }
    } else {
        SmallPlotUnlock::WriteLandUnlockSmallPlotSave(s->roomTabSave, id);
    }
    s->buildLayoutUnlock[static_cast<std::size_t>(id - 1)] = RoomTabState::RS_unlock;
    // Lands of the next tier may be unlocked now. Only lands still locked are promoted: a land
    // already open or being built must not fall back to "may be unlocked".
    if (row)
        for (const auto& other : StateTables::LandLayouts()) {
            const int idx = other.ID - 1;
            // A tier is the land's UnlockCond. Opening a land with UnlockCond 1 promotes the
            // locked lands with 2 and leaves those with 3 alone. Table rows whose id has no place
            // in the array are skipped.
            if (idx < 0 || idx >= kLandCount || other.UnlockCond != row->UnlockCond + 1) continue;
            auto& state = s->buildLayoutUnlock[static_cast<std::size_t>(idx)];
            if (state == RoomTabState::RS_lock) state = RoomTabState::RS_waitUnlock;
        }
    const int chapter = sceneID == -1 ? curSceneID() : sceneID;
    // Compares resolved ids, so both -1 and the explicit id of the current chapter reach the live
    // buildings, while a change to another chapter stays in the save. The hook takes the
    // zero-based index: land 3 is passed as 2.
    if (chapter == curSceneID())
        if (auto* b = StateHooks::Get().buildings.get()) b->UnlockBuildLayout(id - 1);
}

bool GameDataMgr::IsLandLiveDayUnlockMet(int landId, int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    const StateLandLayoutRow* row = StateTables::LandLayout(landId);
    if (!s || !row) return false;
    return s->liveDay >= row->unlockLiveDay;
}

// ---- survivors and heroes ----

void GameDataMgr::AddRoleToSave(std::unique_ptr<RoleSave> role) {
    if (!role) return;
    // Ownership moves to the current chapter's list. If no chapter is loaded, the role is
    // destroyed when this function returns.
    if (auto* list = GetAllRole()) list->push_back(std::move(role));
}

// Finds the role by address, not by content, and destroys it, so the caller's pointer must not be
// used afterwards.
void GameDataMgr::RemoveRoleFromSave(const RoleSave* role, int sceneId) {
    if (!role) return;
    auto* s = GetCurSceneData(sceneId);
    if (!s) return;
    auto& list = s->AllRoleSavce;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == role) {
            list.erase(it);
            // Must leave the loop here: erase has invalidated the iterator.
            return;
        }
}

int GameDataMgr::GetHeroTaskLevelCount(int requestLevel) {
    if (!data) return 0;
    int n = 0;
    for (auto& [id, hero] : data->heroSaveDic)
        if (hero.heroLevel >= requestLevel) ++n;
    return n;
}

void GameDataMgr::SetHeroWorkeing(int heroId, bool workeing) {
    if (auto* h = GetHeroDataSave(heroId)) h->workeing = workeing;
}

// ---- progress ----

void GameDataMgr::SetGuideStep_trigger(GuideStep step) {
    if (data) data->guideStepTriggerDic[step] = true;
}

// Searches with find, so a query never adds an entry to the saved map.
bool GameDataMgr::IsGuideStep_trigger(GuideStep step) {
    if (!data) return false;
    auto it = data->guideStepTriggerDic.find(step);
    return it != data->guideStepTriggerDic.end() && it->second;
}

int GameDataMgr::GetBaseLevel() {
    auto* b = GetBaseLevelData(-1);
    // level_big is stored from 0 and shown from 1, so a stored 2 reads as level 3. Without a
    // chapter the level is 1.
    return b ? b->level_big + 1 : 1;
}

// Advances the base by one small step. Steps run from 1 to 3, and the one that would reach 4
// raises level_big and starts again at 1. From level_big 0 and level_small 3 the result is 1 and
// 1, shown as level 2. Analytics, the base buff and the level-up display follow on a big step
// alone.
void GameDataMgr::OnBaseLevelUpgrade() {
    auto* b = GetBaseLevelData(-1);
    if (!b) return;
    b->level_small = static_cast<std::int16_t>(b->level_small + 1);
    if (b->level_small < 4) return;
    b->level_big = static_cast<std::int16_t>(b->level_big + 1);
    b->level_small = 1;
    isBaseLevelUpgrade = true;
    const int newLevel = b->level_big + 1;
    if (auto* a = StateHooks::Get().analytics.get()) a->BaseLevelUp(newLevel);
    GlobalMethod::AddBaseBuff(newLevel);
    if (auto* hub = StateHooks::Get().ruleHub.get()) hub->ShowBaseLevelUpLater();
}

void GameDataMgr::RecordMonsterKill(bool isBoss, int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    if (!s) return;
    if (isBoss)
        ++s->bossKillCount;
    else
        ++s->minionKillCount;
    // Reports the running total of both counters, not the single kill.
    if (auto* a = StateHooks::Get().analytics.get()) a->MonsterKills(s->bossKillCount + s->minionKillCount);
    // Asks the buildings to redraw their plot locks after each kill, once the counter has been
    // raised.
    RefreshSmallPlotLockUI();
}

int GameDataMgr::GetTotalMonsterKillCount(int sceneID) {
    auto* s = GetCurSceneData(sceneID);
    return s ? s->minionKillCount + s->bossKillCount : 0;
}

void GameDataMgr::RefreshSmallPlotLockUI() {
    if (auto* b = StateHooks::Get().buildings.get()) b->RefreshSmallPlotLockUI();
}

bool GameDataMgr::IsUnlockTechlonogy(int id) {
    auto* t = GeTechnologySaveData(-1);
    return t && t->unlockDic.contains(id);
}

int GameDataMgr::GetTechlonogyLev(int id) {
    auto* t = GeTechnologySaveData(-1);
    if (!t) return 0;
    auto it = t->unlockDic.find(id);
    // A technology without an entry is at level 0; the lookup adds none.
    return it == t->unlockDic.end() ? 0 : it->second;
}

int GameDataMgr::GetAllTechlonogyLev() {
    auto* t = GeTechnologySaveData(-1);
    return t ? t->TecLev : 0;
}

// Seconds left on the day clock, with the fraction cut off. With WholeDayMins at 10, rate is 86400
// / 600 = 144 and daySeconds is 86400 / 144 = 600; at a dayOrNightTime of 450.5 the result is 149.
int GameDataMgr::GetZombieAttackLeftTime() {
    auto* s = GetCurSceneData(-1);
    if (!s) return 0;
    const float rate = 86400.0f / (static_cast<float>(StateTables::GameConst().WholeDayMins) * 60.0f);
    const float daySeconds = 86400.0f / rate;
    return static_cast<int>(daySeconds - s->dayOrNightTime);
}

}  // namespace game
