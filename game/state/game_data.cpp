/*
 * Builds the starting state of a save. GameData::Init resets the account-wide part and adds
 * chapter 1 through AddNewScene, whose SceneData constructor fills plots, lands and resources from
 * StateTables. Nested records with time stamps or counters are set by their own Init methods. The
 * tables, the clock and the random generator therefore have to be ready before any of this runs.
 */
#include "game/state/game_data.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/state/small_plot_unlock.h"
#include "game/state/state_random.h"
#include "game/state/state_tables.h"

namespace game {

namespace {
std::string& RunningVersion() {
    static std::string v = "0.1.0";
    return v;
}
}  // namespace

const std::string& AppVersion::Get() { return RunningVersion(); }
void AppVersion::Set(std::string version) { RunningVersion() = std::move(version); }

// Reads the version at construction, so AppVersion::Set should come before GameData::Init if the
// new record is to carry it.
FrameWorkRequest::FrameWorkRequest() : gameVersion(AppVersion::Get()) {}

RoleSave::RoleSave(std::string roleName, std::int32_t clothing, RoomLayout dorm)
    : name(std::move(roleName)), clothingId(clothing), dorm_Layout(dorm) {
    // One of two draws in this constructor, the other being the loss factor below. Swapping or
    // adding draws changes which roles come out of a given generator state.
    men = StateRandom::Range(0, 2) == 0;
    const auto& m = StateTables::EmployeeMax();
    roleAtts._healthValue = static_cast<float>(m.HealthMaxValue);
    roleAtts._StaminaValue = static_cast<float>(m.StaminaMaxValue);
    roleAtts._HungerValue = static_cast<float>(m.HungerMaxValue);
    roleAtts._HydrationValue = static_cast<float>(m.HydrationMaxValue);
    AttrLossGlobalFactor = StateRandom::Range(0.8f, 1.0f);
}

TowerSave::TowerSave(std::int32_t postIndex, std::int32_t towerId) : id(towerId), id_new(towerId), posIndex(postIndex) {
    auto hp = StateTables::TowerHp(towerId, 0);
    if (!hp) engine::Log::Error(fmt::format("表格：TowerLevel 中找不到ID： {}_lev:0", towerId));
    // A missing table row is logged but not fatal: the tower is still created, with 0 hit points.
    // CityWallSave does the same.
    curHP = hp.value_or(0);
}

CityWallSave::CityWallSave(std::int32_t wallLevel) : level(wallLevel) {
    auto hp = StateTables::WallHp(wallLevel);
    if (!hp) engine::Log::Error(fmt::format("表格：WallBase 中找不到ID： {}", wallLevel));
    curHP = hp.value_or(0);
}

void StoreSave::Init() {
    const DateTime now = StateClock::Now();
    freeAds = false;
    buyHeroGiftIndex = 0;
    firstBuyGem = {};
    giftPack = {};
    skillBook = {};
    // Time stamps are set back rather than to now, so a wait measured from them counts as partly
    // or fully elapsed in a new save: one hour here, 24 or 999 hours for those below.
    lastEpicGiftTime = AddHours(now, -1);
    epicGiftCount = 0;
    lastSeniorGiftTime = AddHours(now, -1);
    seniorGiftCount = 0;
    seniorGiftFreeAdsCount = 0;
    lastGem1Time = AddHours(now, -999);
    lastDailyGiftTime = AddHours(now, -999);
    lastDailyDealGiftTime = AddHours(now, -999);
    campGiftPurchased = false;
    lastVipCampDailyClaimTime = AddHours(now, -24);
    lastVipCampAutoGrantTime = AddHours(now, -24);
}

void ADEvent_ConstIncreaseSaveData::Init() {
    isFirstWatch = true;
    adFreeFirstFree = true;
    curWatchCount = 0;
    finishedRoundCount = 0;
    curDataTime = StateClock::Now();
    isTakeReward = false;
}

void ADEvent_PriceDiffPopupSaveData::Init() {
    popupCount = 0;
    cycleDate = StateClock::Now().Date();
}

void ADEventSaveData::Init() {
    // Cleared first so that a repeated Init leaves four trigger events, not eight.
    adEventTriggerEventList.clear();
    for (auto kind : {ADTriggerEventType::AirSupply, ADTriggerEventType::ProductIncrease,
                      ADTriggerEventType::Celebrate, ADTriggerEventType::Broadcast})
        adEventTriggerEventList.push_back(std::make_unique<ADEvent_TriggerEventSaveData>(kind));
    aEventConstIncreaseEvent.Init();
    priceDiffPopupSaveData.Init();
}

void BuyHeroExp_SaveData::Init() {
    adFreeFirstFree = true;
    curWatchCount = 0;
    curDataTime = StateClock::Now();
}

// Only locks the lands; plots, resources and the wall level are set up by the constructor below.
SceneData::SceneData() { buildLayoutUnlock.fill(RoomTabState::RS_lock); }

// The id is ignored, so each chapter starts from the same table values.
SceneData::SceneData(int /*sceneID*/) {
    for (int land = 1; land <= kLandCount; ++land)
        for (int plot = 1; plot <= kPlotsPerLand[land - 1]; ++plot) {
            // Land 3, plot 4 gets key 34. This needs fewer than ten plots per land: a plot 11 on
            // land 1 would give 21, the key of land 2, plot 1.
            const int key = land * 10 + plot;
            roomTabSave.emplace(static_cast<RoomLayout>(key), BuildingSave(key));
        }
    AllRoleSavce.clear();
    // Takes the rows that are not universal; GameData::Init takes those marked 1 into the
    // account-wide store, so a resource starts in one place or the other.
    for (const auto& row : StateTables::ResourceTypes())
        if (row.isUniversal != 1) resType[static_cast<ResType>(row.ID)] = static_cast<float>(row.InitialValue);
    cityWallSave = CityWallSave(1);
    buildLayoutUnlock.fill(RoomTabState::RS_lock);
    unlockRoomId.clear();
    for (const auto& land : StateTables::LandLayouts()) {
        const int index = land.ID - 1;
        // Table rows for lands outside the fixed array are skipped, which keeps the writes below
        // in range.
        if (index < 0 || index >= kLandCount) continue;
        // 0 opens the land at once and 1 leaves it waiting; other values keep the lock set by the
        // fill above.
        if (land.UnlockCond == 0) {
            buildLayoutUnlock[static_cast<std::size_t>(index)] = RoomTabState::RS_unlock;
            if (land.ID == 1) {
                // The first land offers a single default plot: a RoomDefault of 2 gives key 12.
                // Plots of other open lands are handled by SmallPlotUnlock.
                auto it = roomTabSave.find(static_cast<RoomLayout>(land.RoomDefault + 10));
                if (it != roomTabSave.end()) it->second.tabState = RoomTabState::RS_waitUnlock;
            } else {
                SmallPlotUnlock::WriteLandUnlockSmallPlotSave(roomTabSave, land.ID);
            }
        } else if (land.UnlockCond == 1) {
            buildLayoutUnlock[static_cast<std::size_t>(index)] = RoomTabState::RS_waitUnlock;
        }
    }
    // Plot 3-4 stays locked in a new chapter whatever the land set-up made of it.
    roomTabSave.at(RoomLayout::RL_3_4).tabState = RoomTabState::RS_lock;
    towersSave.clear();
    baseLevelSaveData = BaseLevelSaveData();
    taskSaveData = TaskSaveData();
    dayOrNightTime = DayOrNightTime();
    buildTypeRecordUnlockOrder = {0, 0, 0};
    liveDay = 1;
    monsterSaveDic.clear();
    technologySaveData = TechnologySaveData(0, 0);
    exploreSaveData = ExploreSaveData();
    canteenDishSaveData = CanteenDishSaveData(1);
    AdEventSaveData.Init();
    newBuildSaveDataList.clear();
}

float SceneData::DayOrNightTime() {
    const auto& gc = StateTables::GameConst();
    const int hour = gc.GameStartTime.size() > 0 ? gc.GameStartTime[0] : 0;
    const int minute = gc.GameStartTime.size() > 1 ? gc.GameStartTime[1] : 0;
    const int gameSeconds = hour * 3600 + minute * 60;
    // Game seconds per real second. If WholeDayMins were 24, a day would last 1440 real seconds
    // and the rate would be 60, so an 08:00 start (28800 game seconds) would give 480.
    const float rate = 86400.0f / (static_cast<float>(gc.WholeDayMins) * 60.0f);
    return static_cast<float>(gameSeconds) / rate;
}

void GameData::AddNewScene(int sceneID) {
    // A repeated id keeps the existing chapter and its progress; only the error is logged.
    if (sceneDataDic.contains(sceneID)) {
        engine::Log::Error(fmt::format("BUG::--->>>>>>>>>>>>重复的章节,当前已有第{}章,请检查！！", sceneID));
        return;
    }
    sceneDataDic.emplace(sceneID, std::make_unique<SceneData>(sceneID));
}

SceneData* GameData::Scene(int sceneID) {
    // -1 stands for the current chapter. The result is null for an unknown id, and otherwise stays
    // owned by the map, so callers must not delete it.
    if (sceneID == -1) sceneID = curSceneID;
    auto it = sceneDataDic.find(sceneID);
    return it == sceneDataDic.end() ? nullptr : it->second.get();
}

void GameData::Init() {
    healthBarUnlocked = false;
    waterResourceAttrUnlock = false;
    frameWorkRequest = FrameWorkRequest();
    // The chapter map is not cleared here, so Init expects an object without chapter 1; otherwise
    // the old one stays.
    AddNewScene(1);
    shelterName = std::string("Brindlehold");
    changeShelterNameFree = true;
    isInitShelterName = false;
    settingSaveData = SettingSaveData();
    offlineDateTime = StateClock::Now();
    systemUnlock = {false, false, false};
    inappReviewSaveData = PlayerInappReviewData(0);
    buyHeroExpSaveData = BuyHeroExp_SaveData();
    buyHeroExpSaveData.Init();
    analyticsSaveData = AnalyticsSaveData();
    storeSave = StoreSave();
    // The assignment above resets fields that Init does not touch; Init then sets the ones that
    // depend on the clock.
    storeSave.Init();
    heroSaveDic.clear();
    guideStep = GuideStep::FirstSigninGame;
    guideStepTriggerDic.clear();
    // Both ends are included, so steps 100 to 109 get an entry and start as not triggered.
    for (int v = 100; v <= 109; ++v) guideStepTriggerDic[static_cast<GuideStep>(v)] = false;
    resType.clear();
    for (const auto& row : StateTables::ResourceTypes())
        if (row.isUniversal == 1) resType[static_cast<ResType>(row.ID)] = row.InitialValue;
    isPriceDiffFree = true;
}

}  // namespace game
