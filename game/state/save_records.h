// The save records below GameData and SceneData, each with its one member mapping.
//
// Field order in SHELTER_RECORD is the persisted order. Widths are exact: int is int32_t, short int16_t,
// long int64_t, float is float. A string or array that may be missing is an optional; a record
// that may be missing is a unique_ptr. Dictionaries are std::map so they walk in ascending key order.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/room_types.h"
#include "game/state/state_clock.h"
#include "game/state/save_mapping.h"
#include "game/state/state_types.h"

namespace game {

using NullableString = std::optional<std::string>;
template <class T>
using NullableList = std::optional<std::vector<T>>;

struct FrameWorkRequest {
    NullableString gameVersion;
    bool forceClearLocalData = false;
    bool loadDataFromCloud = false;
    std::int32_t curSceneID = 1;
    bool isNewUser = true;
    std::int32_t mainLandState = 0;

    FrameWorkRequest();  // stamps the running app version
    struct ForLoad {};
    explicit FrameWorkRequest(ForLoad) {}

    SHELTER_RECORD(FrameWorkRequest, gameVersion, forceClearLocalData, loadDataFromCloud, curSceneID, isNewUser, mainLandState)
};

struct RoomSave {
    std::int32_t RoomId = 0;
    std::int32_t level_big = 0;
    std::int32_t level_small = 1;
    float underConstTime = 0;
    std::int32_t curWorkstation = 1;
    std::int32_t curWorker = 0;
    std::int32_t food = 0;
    std::array<std::int32_t, 3> canteenFoods{};
    std::int32_t Wine = 0;
    std::int32_t water = 0;
    std::int32_t bedNum_medicalRoom = 1;
    std::array<bool, 3> exploreHasUnclaimedAward{};
    std::array<NullableList<std::int32_t>, 3> exploreAwardIdArr{};
    std::array<NullableList<std::int32_t>, 3> exploreAwardNumArr{};
    std::array<std::int32_t, 3> exploreState{};
    std::map<std::int32_t, std::int32_t> recordUpgradeCostDic;

    RoomSave() = default;
    explicit RoomSave(std::int32_t roomKind) : RoomId(roomKind) {}

    SHELTER_RECORD(RoomSave, RoomId, level_big, level_small, underConstTime, curWorkstation, curWorker, food, canteenFoods, Wine, water, bedNum_medicalRoom, exploreHasUnclaimedAward, exploreAwardIdArr, exploreAwardNumArr, exploreState, recordUpgradeCostDic)
};

struct BuildingSave {
    std::int32_t tabLayout = 0;
    RoomTabState tabState = RoomTabState::RS_lock;
    std::int32_t ConstRoomId = -1;
    DateTime assartStartTime;
    std::int32_t assartTreeLeft = -1;
    std::int32_t assartHpLeft = -1;
    std::int32_t buildHpLeft = 0;
    bool waitUnlockFromDemolish = false;
    std::unique_ptr<RoomSave> curRoom;

    BuildingSave() = default;
    explicit BuildingSave(std::int32_t slotKey) : tabLayout(slotKey) {}

    SHELTER_RECORD(BuildingSave, tabLayout, tabState, ConstRoomId, assartStartTime, assartTreeLeft, assartHpLeft, buildHpLeft, waitUnlockFromDemolish, curRoom)
};

struct RoleAtts {
    float _healthValue = 0;
    float _StaminaValue = 0;
    float _HungerValue = 0;
    float _HydrationValue = 0;
    bool injured = false;
    float injuredTime = 0;
    bool exhausted = false;
    float exhaustedTime = 0;
    bool hungry1 = false;
    bool hungry2 = false;
    float hungryTime = 0;
    bool dehydrated1 = false;
    bool dehydrated2 = false;
    float dehydratedTime = 0;

    SHELTER_RECORD(RoleAtts, _healthValue, _StaminaValue, _HungerValue, _HydrationValue, injured, injuredTime, exhausted, exhaustedTime, hungry1, hungry2, hungryTime, dehydrated1, dehydrated2, dehydratedTime)
};

struct RoleSave {
    NullableString name;
    bool men = false;
    std::int32_t clothingId = 0;
    std::int32_t jobId = 0;
    std::int32_t maxWorkNum = 0;
    RoomLayout dorm_Layout = RoomLayout::RL_DOOR;
    RoomLayout work_Layout = RoomLayout::RL_DOOR;
    RoomLayout canteen_Layout = RoomLayout::RL_DOOR;
    RoomLayout medical_Layout = RoomLayout::RL_DOOR;
    RoomLayout bar_Layout = RoomLayout::RL_DOOR;
    std::int32_t towerIndex = -1;
    std::int32_t wallIndex = -1;
    WorkState curState = WorkState::NONE;
    RoleAtts roleAtts;
    bool drinkBuff = false;
    std::int32_t canteenFoodType = 0;
    std::int32_t exploreCarIndex = -1;
    bool exploreIng = false;
    std::int32_t boundHeroId = 0;
    std::int32_t heroDeployBuffEffectId = 0;
    float heroDeployBuffValue = 0;
    std::int32_t heroDeployBuffTargetId = 0;
    float AttrLossGlobalFactor = 1.0f;

    RoleSave() = default;
    // A new survivor: needs at the hub's maxima, sex and decay factor drawn at random.
    RoleSave(std::string roleName, std::int32_t clothing, RoomLayout dorm);

    SHELTER_RECORD(RoleSave, name, men, clothingId, jobId, maxWorkNum, dorm_Layout, work_Layout, canteen_Layout, medical_Layout, bar_Layout, towerIndex, wallIndex, curState, roleAtts, drinkBuff, canteenFoodType, exploreCarIndex, exploreIng, boundHeroId, heroDeployBuffEffectId, heroDeployBuffValue, heroDeployBuffTargetId, AttrLossGlobalFactor)
};

struct HeroSave {
    std::int32_t heroId = 0;
    std::int32_t heroLevel = 1;
    std::int32_t heroStar = 1;
    std::int32_t heroFragCount = 0;
    std::int32_t heroExp = 0;
    bool workeing = false;

    HeroSave() = default;
    explicit HeroSave(std::int32_t id) : heroId(id) {}

    SHELTER_RECORD(HeroSave, heroId, heroLevel, heroStar, heroFragCount, heroExp, workeing)
};

struct TowerSave {
    std::int32_t id = 0;
    std::int32_t id_new = 0;
    std::int32_t level = 1;
    std::int32_t curHP = 0;
    std::int32_t posIndex = 0;
    RoomTabState tabState = RoomTabState::RS_unlock;
    float underConstTimeLeft = 0;
    float underConstTimeTotal = 0;
    std::array<std::int32_t, 3> skillLV{};
    std::int32_t towerCombatPower = 0;
    std::map<std::int32_t, std::int32_t> recordUpgradeCostDic;
    std::int32_t curBulletCount = 0;

    TowerSave() = default;
    TowerSave(std::int32_t postIndex, std::int32_t towerId);  // hit points from TowerLevel

    SHELTER_RECORD(TowerSave, id, id_new, level, curHP, posIndex, tabState, underConstTimeLeft, underConstTimeTotal, skillLV, towerCombatPower, recordUpgradeCostDic, curBulletCount)
};

struct CityWallSave {
    std::int32_t level = 1;
    std::int32_t curHP = 0;
    NullableList<std::int32_t> slotBullets;
    NullableList<std::int32_t> slotReloadReserve;

    CityWallSave() = default;
    explicit CityWallSave(std::int32_t wallLevel);  // hit points from WallBase

    SHELTER_RECORD(CityWallSave, level, curHP, slotBullets, slotReloadReserve)
};

struct TaskItemSaveData {
    std::int16_t index = 0;
    E_TaskType taskType{};
    std::int16_t taskCompleteState = 0;
    std::vector<std::int64_t> completetAmount;
    std::int32_t targetID = 0;
    std::int32_t exp = 0;
    std::vector<std::int64_t> targetAmount;

    SHELTER_RECORD(TaskItemSaveData, index, taskType, taskCompleteState, completetAmount, targetID, exp, targetAmount)
};

struct TaskSaveData {
    bool isSystemUnlock = false;
    std::vector<std::unique_ptr<TaskItemSaveData>> taskItemList;
    std::int16_t taskStage = 1;
    std::int32_t curStageExp = 0;
    std::int32_t stageTotalExp = 0;
    bool completeAllTask = false;

    SHELTER_RECORD(TaskSaveData, isSystemUnlock, taskItemList, taskStage, curStageExp, stageTotalExp, completeAllTask)
};

struct ExploreEventSaveData {
    std::int32_t eventType = 0;
    float eventPosX = 0;
    std::int16_t eventCompleteState = 0;
    std::int16_t eventReslutState = 0;
    std::int32_t normalEvenType = 0;
    std::int32_t normalEventID = 0;
    std::int32_t rewardID = 0;
    std::int32_t rewardAmount = 0;
    bool isPostiveEvent = false;

    SHELTER_RECORD(ExploreEventSaveData, eventType, eventPosX, eventCompleteState, eventReslutState, normalEvenType, normalEventID, rewardID, rewardAmount, isPostiveEvent)
};

struct ExploreCarFleetSaveData {
    std::int32_t state = 0;
    std::int32_t carFeetIndex = 0;
    std::int16_t sceneID = 0;
    std::int32_t peopleCount = 0;
    float sendTime = 0;
    float totalSendTime = 0;
    float sendSpeed = 0;
    float sendLenth = 0;
    float recordSendSpeed = 0;
    float backTime = 0;
    float totalBackTime = 0;
    float backSpeed = 0;
    std::int32_t carTeamExplorPower = 0;
    std::int32_t sceneExplorPower = 0;
    std::int16_t sendCampLev = 0;
    std::int16_t dangeLev = 0;
    std::vector<std::unique_ptr<ExploreEventSaveData>> eventSaveDataList;
    std::vector<std::vector<std::int32_t>> sceneRewardIDList;
    std::unique_ptr<ExploreEventSaveData> finshEvent;
    std::int32_t carState = 0;

    SHELTER_RECORD(ExploreCarFleetSaveData, state, carFeetIndex, sceneID, peopleCount, sendTime, totalSendTime, sendSpeed, sendLenth, recordSendSpeed, backTime, totalBackTime, backSpeed, carTeamExplorPower, sceneExplorPower, sendCampLev, dangeLev, eventSaveDataList, sceneRewardIDList, finshEvent, carState)
};

struct ExploreSaveData {
    bool isUnlockExploreSystem = false;
    std::vector<std::unique_ptr<ExploreCarFleetSaveData>> carFleetSaveList;
    float sceneFlashTime = 0;
    std::int32_t successCount = 0;

    SHELTER_RECORD(ExploreSaveData, isUnlockExploreSystem, carFleetSaveList, sceneFlashTime, successCount)
};

struct TechnologySaveData {
    std::int32_t TecLev = 0;
    std::int32_t Point = 0;
    std::map<std::int32_t, std::int32_t> unlockDic;
    std::array<bool, 4> purchaseTechPointArray{};

    TechnologySaveData() = default;
    TechnologySaveData(std::int32_t lev, std::int32_t points) : TecLev(lev), Point(points) {}

    SHELTER_RECORD(TechnologySaveData, TecLev, Point, unlockDic, purchaseTechPointArray)
};

struct MonsterSaveData {
    bool isShowUnlockUI = false;

    SHELTER_RECORD(MonsterSaveData, isShowUnlockUI)
};

struct CanteenDishSaveData {
    std::int32_t curID = 1;

    CanteenDishSaveData() = default;
    explicit CanteenDishSaveData(std::int32_t dishId) : curID(dishId) {}

    SHELTER_RECORD(CanteenDishSaveData, curID)
};

struct SettingSaveData {
    float musicVol = 1;
    bool isMusicOn = true;
    float effectVol = 1;
    bool isEffectOn = true;

    SHELTER_RECORD(SettingSaveData, musicVol, isMusicOn, effectVol, isEffectOn)
};

struct StoreSave {
    bool freeAds = false;
    std::int32_t buyHeroGiftIndex = 0;
    std::array<bool, 6> firstBuyGem{};
    std::array<bool, 3> giftPack{};
    std::array<bool, 4> skillBook{};
    DateTime lastEpicGiftTime;
    std::int32_t epicGiftCount = 0;
    DateTime lastSeniorGiftTime;
    std::int32_t seniorGiftCount = 0;
    std::int32_t seniorGiftFreeAdsCount = 0;
    DateTime lastGem1Time;
    DateTime lastDailyGiftTime;
    DateTime lastDailyDealGiftTime;
    bool campGiftPurchased = false;
    DateTime lastVipCampDailyClaimTime;
    DateTime lastVipCampAutoGrantTime;

    void Init();

    SHELTER_RECORD(StoreSave, freeAds, buyHeroGiftIndex, firstBuyGem, giftPack, skillBook, lastEpicGiftTime, epicGiftCount, lastSeniorGiftTime, seniorGiftCount, seniorGiftFreeAdsCount, lastGem1Time, lastDailyGiftTime, lastDailyDealGiftTime, campGiftPurchased, lastVipCampDailyClaimTime, lastVipCampAutoGrantTime)
};

struct ADEvent_TriggerEventSaveData {
    ADTriggerEventType adTriggerEventType{};
    float curShowTime = 0;
    float showTime = 0;
    bool isActive = false;
    float duration = 0;
    bool isUIshowing = false;
    float uiShowingTime = 0;
    bool pauseWhenUIPanelShowing = false;

    ADEvent_TriggerEventSaveData() = default;
    explicit ADEvent_TriggerEventSaveData(ADTriggerEventType kind) : adTriggerEventType(kind) {}

    SHELTER_RECORD(ADEvent_TriggerEventSaveData, adTriggerEventType, curShowTime, showTime, isActive, duration, isUIshowing, uiShowingTime, pauseWhenUIPanelShowing)
};

struct ADEvent_ConstIncreaseSaveData {
    static constexpr int MaxWatchRoundPerDay = 1;  // not stored
    bool isFirstWatch = false;
    bool adFreeFirstFree = false;
    std::int16_t curWatchCount = 0;
    std::int16_t finishedRoundCount = 0;
    DateTime curDataTime;
    bool isTakeReward = false;

    void Init();

    SHELTER_RECORD(ADEvent_ConstIncreaseSaveData, isFirstWatch, adFreeFirstFree, curWatchCount, finishedRoundCount, curDataTime, isTakeReward)
};

struct ADEvent_PriceDiffPopupSaveData {
    std::int32_t popupCount = 0;
    DateTime cycleDate;

    void Init();  // also starts a new quota cycle for the tutorial

    SHELTER_RECORD(ADEvent_PriceDiffPopupSaveData, popupCount, cycleDate)
};

struct ADEventSaveData {
    std::vector<std::unique_ptr<ADEvent_TriggerEventSaveData>> adEventTriggerEventList;
    ADEvent_ConstIncreaseSaveData aEventConstIncreaseEvent;
    ADEvent_PriceDiffPopupSaveData priceDiffPopupSaveData;

    void Init();

    SHELTER_RECORD(ADEventSaveData, adEventTriggerEventList, aEventConstIncreaseEvent, priceDiffPopupSaveData)
};

struct BuyHeroExp_SaveData {
    bool adFreeFirstFree = false;
    std::int16_t curWatchCount = 0;
    DateTime curDataTime;

    void Init();

    SHELTER_RECORD(BuyHeroExp_SaveData, adFreeFirstFree, curWatchCount, curDataTime)
};

struct AnalyticsSaveData {
    std::int32_t loginDayCount = 0;
    NullableString lastLoginDate = std::string();
    std::int32_t onlineSeconds = 0;
    std::int32_t totalAdWatch = 0;
    std::int32_t totalExplore = 0;
    std::int32_t totalDawnStart = 0;
    std::int32_t totalRoomDelete = 0;
    std::int32_t lastSentKillCount = 0;
    std::vector<std::int32_t> sentLoginDays;
    std::vector<std::int32_t> sentOnlineMins;

    SHELTER_RECORD(AnalyticsSaveData, loginDayCount, lastLoginDate, onlineSeconds, totalAdWatch, totalExplore, totalDawnStart, totalRoomDelete, lastSentKillCount, sentLoginDays, sentOnlineMins)
};

struct PlayerInappReviewData {
    bool isReviewed = false;
    std::int32_t cancleTime = 0;
    bool isCancle = false;

    PlayerInappReviewData() = default;
    explicit PlayerInappReviewData(int /*unused*/) {}

    SHELTER_RECORD(PlayerInappReviewData, isReviewed, cancleTime, isCancle)
};

struct BaseLevelSaveData {
    std::int16_t level_big = 0;
    std::int16_t level_small = 1;

    SHELTER_RECORD(BaseLevelSaveData, level_big, level_small)
};

struct NewBuildSaveData {
    std::int32_t buildID = 0;
    std::int32_t showCount = 0;
    bool isNew = true;

    NewBuildSaveData() = default;
    explicit NewBuildSaveData(std::int32_t roomKind) : buildID(roomKind) {}

    SHELTER_RECORD(NewBuildSaveData, buildID, showCount, isNew)
};

// The running app version, stamped into new saves and compared at load. Tests set it.
class AppVersion {
public:
    static const std::string& Get();
    static void Set(std::string version);
};

}  // namespace game
