// GameDataMgr: owner of the game state, its accessors, the resource accounts and the save files.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/state/game_data.h"
#include "game/state/hub_hooks.h"
#include "game/state/save_notice.h"
#include "game/framework/util/singleton.h"

namespace game {

// A GameData read from a save file, or the reason it could not be (container or mapping).
struct LoadedGameData {
    std::unique_ptr<GameData> data;
    std::uint16_t formatVersion = 0;
    std::string reason;
};
LoadedGameData ReadGameDataFile(const std::string& path);
// The same for the bytes of a whole file: container, mapping, then the checks before play.
LoadedGameData ReadGameDataBytes(std::span<const std::uint8_t> bytes);
// ReadGameDataFile, refusing a save whose current chapter this build has no scene for
// (StateHooks::chapterScenes; every chapter passes while that slot is empty).
LoadedGameData ReadPlayableGameDataFile(const std::string& path);

class GameDataMgr : public ProcessSingleton<GameDataMgr> {
public:
    // Fields in declared order.
    std::map<int, std::vector<BuildingSave*>> LayoutRoomTabSaveList;
    SceneData* sceneData = nullptr;
    int recordSceneID = -2;
    bool isBaseLevelUpgrade = false;
    BuildingSave* exploreBuildingSave = nullptr;
    IHubRoom* m_exploreRoom = nullptr;  // the expedition room object, cached by the room lookups
    std::vector<IHubSlot*> tempBuildingWorkList;
    std::vector<IHubSlot*> tempBuildingWorkList2;
    std::vector<RoomSave*> unlockRoomSaveList;
    std::vector<BuildingSave*> unlockBuildSaveList;
    BuildingSave* bulletBuildingSave = nullptr;
    std::unique_ptr<GameData> data;

    // ---- loading and saving ----
    // Keeps the manager for the whole run and loads the state (main file, backup, new game).
    void Init();
    void LoadPlayerData();
    std::unique_ptr<GameData> LoadBackUpData();
    void CreateNewData();
    void HandleGameVersion();
    void SaveMainData();
    void SaveBackUpData();
    std::future<bool> SaveMainDataDurablyAsync();
    float GetMaxOfflineHour();
    // What the load found wrong, for the notice at chapter start (empty when all was well).
    const std::vector<SaveNotice>& PendingSaveNotices() const { return saveNotices_; }
    void ClearSaveNotices() { saveNotices_.clear(); }
    static std::string MainDataPath();
    static std::string BackUpDataPath();
    // The two files of this run, as the load found them (the timed saves write these, so a save
    // builds no path).
    const std::string& MainFile();
    const std::string& BackUpFile();

    // ---- records ----
    SceneData* GetCurSceneData(int sceneId = -1);
    int curSceneID() const { return data ? data->curSceneID : 1; }
    std::map<RoomLayout, BuildingSave>* GetRoomTabSaveList(int sceneID = -1);
    std::array<RoomTabState, kLandCount>* GetBuildLayoutState(int sceneID = -1);
    std::vector<std::unique_ptr<RoleSave>>* GetAllRole();
    std::vector<std::unique_ptr<TowerSave>>* GetAllTowerData(int sceneId = -1);
    CityWallSave* GetCityWallSave(int sceneId = -1);
    CityWallSave* GetWallSaveData() { return GetCityWallSave(-1); }
    int GetPlayerLiveDay();
    BaseLevelSaveData* GetBaseLevelData(int sceneId = -1);
    TaskSaveData* GetTaskSaveData(int sceneId = -1);
    std::map<std::int32_t, MonsterSaveData>* GetMonsterSaveDataDic(int sceneId = -1);
    TechnologySaveData* GeTechnologySaveData(int sceneId = -1);
    ExploreSaveData* GetExploreSaveData();
    CanteenDishSaveData* GetCanteenDishSaveData(int sceneId = -1);
    ADEventSaveData* GetAdEventSaveData();
    std::vector<std::unique_ptr<NewBuildSaveData>>* GetNewBuildSaveDataList();
    StoreSave* GetStoreDataSave();
    bool GetFreeAds();
    SettingSaveData* GetSettingSaveData();
    BuyHeroExp_SaveData* GetBuyHeroExpSaveData();
    std::string GetShelterName();
    void SetShelterName(std::string newName);
    GuideStep GetGuideStep();
    void SetGuideStep(GuideStep step);

    // ---- slots and rooms on the save ----
    BuildingSave* GetRoomTabSave(RoomLayout layout, int sceneID = -1);
    void ConstructionRoom(RoomLayout layout, int roomId, int sceneID = -1);
    void unlockRoom(RoomLayout layout, int sceneID = -1);
    void DeleteRoom(RoomLayout layout, int sceneID = -1);
    void RefreshLayoutRoomTabSaveList(int sceneId = -1);
    std::vector<RoomSave*>& GetUnlockRoomSaveList(int sceneID = -1);
    std::vector<BuildingSave*>& GetUnlockBuildSaveList(int sceneID = -1);
    bool IsUnlockRoom(RoomType roomType, int sceneID = -1);
    bool IsFirstUnlockUnbuilt(RoomLayout layout, int sceneID = -1);
    int GetFirstUnlockUnbuiltCount(int sceneID = -1);

    // ---- room and tower lookups (game_data_mgr_lookups.cpp) ----
    // Counts read the chapter save; pickers walk the slot map in its order (first of equals
    // wins). Level rank = level_small + 5 x level_big. The cached saves and room are taken
    // again whenever the game data or the chapter changed under them.
    int GetBuildCount(int buildID);
    bool IsBuildArrivedLevel(int buildID, int level);
    int GetBuildArrivedLevelCount(int buildID, int level);
    int GeBuildRoomAllWorkerNumber(int buildID);
    int GetUnlockBuildCount();
    IHubSlot* GetBuildLowerestLevelItem(int buildID);
    IHubSlot* GetBuildHightestLevelItem(int buildID);
    IHubSlot* GetBuildHightestLevelItem(int buildID, int level);
    IHubSlot* GeHighWorkerBuildRoom(int buildID, int requestPeopleCount = 0);
    IHubSlot* GetCanBuildCell(int targetID);
    IHubSlot* GetWaitUnlcokCell(int targetID);
    IHubSlot* GetWeaponBuildItem(bool& unlock);
    IHubSlot* GetExploreBuildItem(bool& unlock);
    BuildingSave* GetBulletBuildingSaveData();
    BuildingSave* GetExplorBuildingSaveData();
    RoomSave* GetExplorRoomSaveData();
    IHubRoom* GetExploreRoomBase();
    int GetTowerBuildCount();
    int GetTowerLevelBuildCount(int requestStage);
    IHubTowerItem* GetTowerHightestLevelItem(int level);
    IHubTowerItem* GetTowerLowerLevelItem();
    IHubTowerItem* GetTower_LockedCell();
    IHubTowerItem* GetUnlockTowerAndNoPeople();
    int GetTowerPeopleCount();

    // ---- lands ----
    int GetBuildLayoutState_middle(int sceneID = -1);
    void SetLandLayoutUnderConstruction(int id, int sceneID = -1);
    void UnlockLandLayout(int id, int sceneID = -1);
    bool IsLandLiveDayUnlockMet(int landId, int sceneID = -1);

    // ---- survivors and heroes ----
    void AddRoleToSave(std::unique_ptr<RoleSave> role);
    void RemoveRoleFromSave(const RoleSave* role, int sceneId = -1);
    int GetHeroTaskLevelCount(int requestLevel);
    void SetHeroWorkeing(int heroId, bool workeing);

    // ---- progress ----
    void SetGuideStep_trigger(GuideStep step);
    bool IsGuideStep_trigger(GuideStep step);
    int GetBaseLevel();
    void OnBaseLevelUpgrade();
    void RecordMonsterKill(bool isBoss, int sceneID = -1);
    int GetTotalMonsterKillCount(int sceneID = -1);
    void RefreshSmallPlotLockUI();
    bool IsUnlockTechlonogy(int id);
    int GetTechlonogyLev(int id);
    int GetAllTechlonogyLev();
    int GetZombieAttackLeftTime();

    // ---- resource accounts ----
    // Moves on with every balance write made here and whenever the load or a new game replaces
    // the game data: a view that shows counts reads them again only when it moved.
    std::uint64_t resVersion() const { return resVersion_; }
    int GetResNum(ResType id, int sceneId = -1);
    int GetResNum(int id, int sceneId = -1) { return GetResNum(static_cast<ResType>(id), sceneId); }
    float GetResNumF(ResType id, int sceneId = -1);
    static bool IsSceneStoredRes(ResType id) { return IsSceneRes(static_cast<int>(id)); }
    int GetFoodOutsideCanteens(int sceneId = -1);
    HeroSave* GetHeroDataSave(int heroId);
    std::map<std::int32_t, HeroSave>* GetAllHeroDataSave();

    void SetResNum(ResType id, int num, bool playEff, int sceneId = -1);
    void SetResNum(int id, int num, bool playEff, int sceneId = -1) {
        SetResNum(static_cast<ResType>(id), num, playEff, sceneId);
    }
    void SetResNum(const std::vector<int>& ids, const std::vector<int>& nums, bool playEff, int sceneId = -1);
    void SetResNumF(ResType id, float num, bool playEff, int sceneId = -1);
    void SetResNum_dataOnly(ResType id, int num, int sceneId = -1);
    void SetResNum_showAfterEff(ResType id, int num, int sceneId = -1);
    void SetHeroDataSave(int heroId, int num);

    bool CheckResNum(ResType id, int num, bool use, int sceneId = -1);
    bool CheckResNum(int id, int num, bool use, int sceneId = -1) {
        return CheckResNum(static_cast<ResType>(id), num, use, sceneId);
    }
    bool CheckResNum(std::int16_t id, std::int16_t num, bool use, int sceneId = -1) {
        return CheckResNum(static_cast<ResType>(id), static_cast<int>(num), use, sceneId);
    }
    bool CheckResNum(const std::vector<int>& ids, const std::vector<int>& nums, bool use, int sceneId = -1);
    bool CheckResNum(const std::vector<std::int16_t>& ids, const std::vector<std::int16_t>& nums, bool use,
                     int sceneId = -1);
    bool CheckResNum(const std::vector<std::int16_t>& ids, const std::vector<int>& nums, bool use, int sceneId = -1);
    bool CheckResNum(const std::vector<ResType>& ids, const std::vector<int>& nums);

    int GetBulletUnoccupiedCount(int sceneId = -1);
    bool TryOccupyBulletsForReload(int amount, int sceneId = -1);
    void ReleaseOccupyBullets(int amount, int sceneId = -1);
    void ConsumeCombatBullets(int amount, int sceneId = -1);
    void RecalculateBulletOccupiedFromCombatSaves(int sceneId = -1);

private:
    // Chapter delta with rounding and clamping; returns (old, new).
    std::pair<float, float> ApplySceneResDelta(ResType id, float delta, int sceneId);
    void OnSceneResChanged(ResType id, float delta, float oldValue, float newValue, bool playEff, int effAmount);
    bool SetResData(ResType id, int num, int sceneId);  // data steps of SetResNum; false for unknown ids
    bool CheckListAllOrNothing(const std::vector<std::pair<int, int>>& entries, bool use, int sceneId);
    std::unique_ptr<GameData> ReadSaveFile(const std::string& path, const char* which, bool& existed);
    void KeepUnreadable(const std::string& path, const char* which, const std::string& reason);

    std::vector<SaveNotice> saveNotices_;
    bool mainPathBlocked_ = false;  // an unreadable main file could not be moved aside
    bool backupPathBlocked_ = false;
    std::string mainFile_, backUpFile_;  // set by the load; empty until then
    std::uint16_t loadedFormatVersion_ = 0;  // container format of the file the state came from
    std::uint64_t resVersion_ = 1;
};

}  // namespace game
