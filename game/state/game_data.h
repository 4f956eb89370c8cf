// GameData (the account-wide save root) and SceneData (one chapter), with their member mappings.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/state/save_records.h"

namespace game {

// A chapter owns its roles, towers and new-build records through unique_ptr. Their addresses
// therefore hold while the vectors grow, and the record can be moved but not copied.
struct SceneData {
    // The key divided by 10 is the land number, so key 23 is a slot of land 2. Map nodes do not
    // move on insertion, which lets GameDataMgr keep BuildingSave pointers into this map.
    std::map<RoomLayout, BuildingSave> roomTabSave;
    std::vector<std::unique_ptr<RoleSave>> AllRoleSavce;
    // Indexed by land id minus 1: land 1 is element 0.
    std::array<RoomTabState, kLandCount> buildLayoutUnlock{};
    std::vector<std::unique_ptr<TowerSave>> towersSave;
    CityWallSave cityWallSave;
    // Chapter balances are fractional, while the account-wide map of the same name in GameData
    // holds whole numbers.
    std::map<ResType, float> resType;
    std::int32_t bulletOccupied = 0;
    std::int32_t lastSurvivorDailyArrivalLiveDay = 0;
    std::int32_t morningSegmentSerial = 0;
    std::int32_t lastSurvivorDailyArrivalMorningSerial = 0;
    std::int32_t pendingBedUpgradeSurvivorCount = 0;
    std::int32_t pendingBroadcastRecruitCount = 0;
    std::int32_t survivorArrivalReservedSlotCount = 0;
    std::int32_t survivorWalkInInFlightCount = 0;
    BaseLevelSaveData baseLevelSaveData;
    TaskSaveData taskSaveData;
    // Seconds passed on the current day's clock. GetZombieAttackLeftTime subtracts it from the day
    // length of WholeDayMins x 60.
    float dayOrNightTime = 0;
    // Counts from 1, so the 0 that GetPlayerLiveDay can return means that no chapter is loaded.
    std::int32_t liveDay = 1;
    std::int32_t minionKillCount = 0;
    std::int32_t bossKillCount = 0;
    std::array<std::int16_t, 3> buildTypeRecordUnlockOrder{};
    std::vector<std::unique_ptr<NewBuildSaveData>> newBuildSaveDataList;
    NullableList<std::int32_t> newBuildIDList;
    std::map<std::int32_t, MonsterSaveData> monsterSaveDic;
    TechnologySaveData technologySaveData;
    ExploreSaveData exploreSaveData;
    CanteenDishSaveData canteenDishSaveData;
    ADEventSaveData AdEventSaveData;
    std::vector<RoomType> unlockRoomId;

    SceneData();  // empty record for loading
    explicit SceneData(int sceneID);  // a new chapter built from the tables

    // Real seconds since 0:00 of the day clock at which a new chapter starts.
    static float DayOrNightTime();

    // The names are listed by hand, so a field added above does not join the mapping until it is
    // added here too.
    SHELTER_RECORD(SceneData, roomTabSave, AllRoleSavce, buildLayoutUnlock, towersSave, cityWallSave, resType, bulletOccupied, lastSurvivorDailyArrivalLiveDay, morningSegmentSerial, lastSurvivorDailyArrivalMorningSerial, pendingBedUpgradeSurvivorCount, pendingBroadcastRecruitCount, survivorArrivalReservedSlotCount, survivorWalkInInFlightCount, baseLevelSaveData, taskSaveData, dayOrNightTime, liveDay, minionKillCount, bossKillCount, buildTypeRecordUnlockOrder, newBuildSaveDataList, newBuildIDList, monsterSaveDic, technologySaveData, exploreSaveData, canteenDishSaveData, AdEventSaveData, unlockRoomId)
};

struct GameData {
    FrameWorkRequest frameWorkRequest{FrameWorkRequest::ForLoad{}};
    std::int32_t gameLanguageID = 0;
    // The chapter that a sceneId of -1 stands for in GameDataMgr. It has to be a key of
    // sceneDataDic, or the chapter accessors find nothing.
    std::int32_t curSceneID = 1;
    // GameDataMgr caches a raw pointer to the last chapter it looked up, so replacing or erasing
    // that entry requires clearing the cache as well.
    std::map<std::int32_t, std::unique_ptr<SceneData>> sceneDataDic;
    std::map<ResType, std::int32_t> resType;
    NullableString shelterName;
    bool changeShelterNameFree = true;
    bool isInitShelterName = false;
    StoreSave storeSave;
    std::map<std::int32_t, HeroSave> heroSaveDic;
    SettingSaveData settingSaveData;
    PlayerInappReviewData inappReviewSaveData;
    BuyHeroExp_SaveData buyHeroExpSaveData;
    DateTime offlineDateTime;
    std::array<bool, 3> systemUnlock{};
    GuideStep guideStep = GuideStep::FirstSigninGame;
    // A step without an entry counts as not triggered.
    std::map<GuideStep, bool> guideStepTriggerDic;
    bool healthBarUnlocked = false;
    bool waterResourceAttrUnlock = false;
    AnalyticsSaveData analyticsSaveData;
    bool isPriceDiffFree = true;

    // New-game values (reads the tables and the clock).
    void Init();
    void AddNewScene(int sceneID);
    SceneData* Scene(int sceneID);

    SHELTER_RECORD(GameData, frameWorkRequest, gameLanguageID, curSceneID, sceneDataDic, resType, shelterName, changeShelterNameFree, isInitShelterName, storeSave, heroSaveDic, settingSaveData, inappReviewSaveData, buyHeroExpSaveData, offlineDateTime, systemUnlock, guideStep, guideStepTriggerDic, healthBarUnlocked, waterResourceAttrUnlock, analyticsSaveData, isPriceDiffFree)
};

}  // namespace game
