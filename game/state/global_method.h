// GlobalMethod: the game-rule hub. Start-up and buff builders (global_method.cpp), survivor
// needs and notices (global_method_needs.cpp), worker counts and staffing
// (global_method_staffing.cpp), building, upgrade, land and unlock rules
// (global_method_build_rules.cpp), resource changes, advertisement events and food grants
// (global_method_events.cpp), the expedition tick, review prompt and relays
// (global_method_relays.cpp); its day/night clock is the GlobalMethodClock base (day_night_clock.*).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/config/ad_trigger_event_type.h"
#include "game/config/tables.h"
#include "game/state/hero_data_panel_data.h"
#include "game/state/day_night_clock.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_types.h"

namespace engine::ui {
class Text;
}

namespace game {

struct ExploreSaveData;
class WaitUnlock;
class RoomBase;
class TowerWaitUnlock;
class Tower;
struct ADEvent_ConstIncreaseSaveData;
struct TowerSave;
class Home_Panel;


class GlobalMethod : public GlobalMethodClock {
public:
    GlobalMethod();
    ~GlobalMethod();

    // ------------------------------------------------------------------ fields, in order
    bool autoCastTowerSkill = true;                  // 1
    int navPathID_Walkable = 0;                      // 2 (outdoor walkable mesh)
    int navPathID_inRoom = 0;                        // 3 (in-room mesh)
    std::array<int, 3> CanteenFoodHungerAdds{80, 100, 120};  // 4, by canteen food type
    // 5: the negative-state rows in the order of a survivor's flags: injured, exhausted, second
    // thirst stage, first hunger stage, second hunger stage, first thirst stage.
    std::array<EmployeeDebuff_ExcleField, 6> roleBuff_ExcleArr{};
    EmployeeBaseAttr_ExcleField roleAttr_Excle{};                 // 6
    std::vector<EmployeeAttrDecay_ExcleField> roleAttrDecay_Excle;  // 7
    std::vector<EmployeeDebuff_ExcleField> roleBuff_Excle;          // 8, table order

    // 9: work animation state names.
    static constexpr const char* AnimatName_Idle_weap = "换弹待机";
    static constexpr const char* AnimatName_Idle = "Idle";
    static constexpr const char* AnimatName_walk = "walk";
    static constexpr const char* AnimatName_run = "run";
    static constexpr const char* AnimatName_sit = "sit";
    static constexpr const char* AnimatName_sleep = "sleep";
    static constexpr const char* AnimatName_sleep2 = "sleep2";
    static constexpr const char* AnimatName_drinkWater = "Idle";
    static constexpr const char* AnimatName_dianZi = "dianzichang";
    static constexpr const char* AnimatName_Sowing = "bozhong";
    static constexpr const char* AnimatName_feed = "weiyang";
    static constexpr const char* AnimatName_shuPei_look = "guancha";
    static constexpr const char* AnimatName_shuPei_pick = "naqu";
    static constexpr const char* AnimatName_firewood = "buchongchaihuo";
    static constexpr const char* AnimatName_bucket = "tiqushuitong";
    static constexpr const char* AnimatName_drom = "sushefadai";
    static constexpr const char* AnimatName_work = "work";
    static constexpr const char* AnimatName_Mechanical1 = "jixiechang";
    static constexpr const char* AnimatName_barWork1 = "jiubadaojiu";
    static constexpr const char* AnimatName_barWork2 = "jiubatuijiubei";
    static constexpr const char* AnimatName_song = "jiubachange";
    static constexpr const char* AnimatName_barDrink = "jiubahejiu";
    static constexpr const char* AnimatName_farm = "nongchangchudi";
    static constexpr const char* AnimatName_make = "shouge";
    static constexpr const char* AnimatName_carry = "duanqi";
    static constexpr const char* AnimatName_walk_carry = "duanzou";
    static constexpr const char* AnimatName_cutTree = "futou";
    static constexpr const char* AnimatName_sawmilling = "jumu";
    static constexpr const char* AnimatName_sweeping = "shaodi";
    static constexpr const char* AnimatName_washDishes = "xiwan";
    static constexpr const char* AnimatName_watering = "jiaoshui";
    static constexpr const char* AnimatName_forge1 = "datie";
    static constexpr const char* AnimatName_forge2 = "datie";
    static constexpr const char* AnimatName_cook = "caocai";
    static constexpr const char* AnimatName_brew = "niangjiuanniu";
    static constexpr const char* AnimatName_eat = "chifan";
    static constexpr const char* AnimatName_fire = "开火";

    // 10-11: the land handed to the hero unlock check when land marker i (i >= 1) goes.
    static constexpr std::array<int, 6> ActualLandId{2, 1, 3, 4, 5, 6};
    static constexpr std::array<int, 6> ActualLandId_Door{3, 2, 4, 5, 6, 7};
    // 12: the hero detail screen's argument record.
    static inline std::shared_ptr<HeroDataPanelData> m_HeroDataPanelData = std::make_shared<HeroDataPanelData>();
    // 13: tutorial anchors.
    static constexpr RoomLayout triggerWaterLayout = RoomLayout::RL_2_5;
    static constexpr RoomLayout triggerWeaponLayout = RoomLayout::RL_1_1;
    static constexpr int triggerTowerIndex = 0;
    static constexpr int triggerTechIndex = 0;
    static constexpr int triggerMedicalLandId = 3;
    static constexpr RoomLayout triggerExploreLayout = RoomLayout::RL_1_2;
    static constexpr RoomLayout triggerPowerLandId = RoomLayout::RL_5_1;
    static constexpr RoomLayout triggerBreweryLandId = RoomLayout::RL_6_5;
    // 14-15: what the player last picked in the world; the screen that opens reads it.
    engine::Ref<TowerWaitUnlock> towerWaitUnlock;
    engine::Ref<Tower> clickTower;
    int maxWorkCount = -1;                   // 16: the population cap
    bool productIncreaseBuffActive = false;  // 17
    static constexpr std::array<int, 6> landLayoutOrder{3, 2, 4, 5, 6, 7};          // 18
    static constexpr std::array<int, 7> LandLayoutPosUnlockOrder{0, 2, 1, 3, 4, 5, 6};  // 19
    static constexpr std::array<int, 7> LandIdByUnlockSeq{1, 3, 2, 4, 5, 6, 7};         // 20
    engine::Ref<RoomBase> clickRoomBase;    // 21
    engine::Ref<WaitUnlock> waitUnlock;     // 22
    std::string globalSBuilder;             // 23 (capacity 30)
    // 24 workerActionState: on the clock base.
    // 25: the chapter's daily offer counters; read through AdEventConstIncrease() so that a new
    // game or another chapter is never read through a stale pointer.
    int airsupplyMatID = 0;     // 26
    int airsupplyMatCount = 0;  // 27
    // 28-31 and 37-39: the cached screens are reached through the accessors below.
    short recordBuildLevel_ExcleField_BigLev = -1;    // 32
    short recordBuildLevel_ExcleField_SmallLev = -1;  // 33
    BuildLevel_ExcleField exploreLevExcleData{};      // 34
    static constexpr int oneMinsUpdate = 60;          // 35
    float curOneMinsUpdate = 0.f;                     // 36
    // 40 exploreSave: read through ExploreSave() for the same reason as 25.
    static constexpr std::array<int, 6> maxAdRewardArray{300, 500, 700, 800, 1000, 1000};  // 41

    // Fixed survivor values and navigation names.
    static constexpr int waterConsumePerDayPerPerson = 1;
    static constexpr int drinkProb = 50;
    static constexpr float battleRoleSize = 1.0f;
    static constexpr const char* navPath_Walkable = "Walkable";
    static constexpr const char* navPath_Jump = "Walkable";
    static constexpr const char* navPath_InRoom = "inRoom";
    static constexpr const char* navPath_Assart = "Assart";
    int navPathID_lawn() const { return navPathID_Walkable; }
    // The free word of the language tables.
    static std::string languageFree();

    // ------------------------------------------------------------------ start-up
    // Once per process, after the game state: the rows, the buff table, the clock, the chapter's
    // expedition and offer data, the daily resets, analytics, the hub's runner and the scenes.
    static void Init();
    static void ResetForTests();
    // The chapter data the hub works on: always the current chapter of the current GameData.
    SceneData* HubScene();
    ExploreSaveData* ExploreSave();
    ADEvent_ConstIncreaseSaveData* AdEventConstIncrease();

    // ------------------------------------------------------------------ buffs (global_method.cpp)
    static void AddAllBuffToBuffDic();
    static void AddTechBuffToBuffDic(int techID, int lev);
    static void AddBaseBuff(int baseLevel);
    static bool IsArrayEmpey(std::span<const int> arr);

    // ------------------------------------------------------------------ needs (global_method_needs.cpp)
    float NeedDrinkingWaterPer();
    float NeedHaveMealPer();
    float NeedSleepPer();
    int GetSickPeopleCount();
    float GetAllRoleSatisfaction();
    void RecoverAllRoleCelebrateNeeds();
    // Refills the roles the walk hands out (stamina, hunger, hydration; health and injury stay).
    void Recover(int count, const std::function<IHubRole*(int)>& roleAt);
    int healthMaxValue() const { return roleAttr_Excle.HealthMaxValue; }
    int StaminaMaxValue() const { return roleAttr_Excle.StaminaMaxValue; }
    int HungerMaxValue() const { return roleAttr_Excle.HungerMaxValue; }
    int HydrationMaxValue() const { return roleAttr_Excle.HydrationMaxValue; }
    int staminaThreshold() const { return roleAttr_Excle.staminaThreshold; }
    int dehydrated1Duration() const;
    int Hunger1Duration() const;
    void OnNewPeopleComing();
    void OnPeopleDeath(PeopleTipState state);
    void OnPeopleHungry();
    void OnPeopleThirsty();
    void OnPeopleSick();
    void OnPeopleSleep();
    void ShowTips(const std::string& text);
    static void SetRecordHeroID(int heroID, bool previewUnownedAsMaxed);
    // Counts a label from cur to target over `duration` seconds: "{value}{appStr}" with the value
    // to one decimal, or, for whole numbers, "{cur}/{value}{appStr}" (a worker count over places).
    static void DoNumberTween(engine::ui::Text* text, float curValue, float targetValue, const std::string& appStr,
                              float duration);
    static void DoNumberTween(engine::ui::Text* text, int curValue, int targetValue, const std::string& appStr,
                              float duration);
    void SetGlobalSBuilder(const std::string& text);
    const std::string& GetGlobalSBuilder() const { return globalSBuilder; }
    // The HUD while it shows, else null (defined with the HUD, game/screens/home_panel.cpp).
    static Home_Panel* HomePanel();

    // ------------------------------------------------------------------ staffing (global_method_staffing.cpp)
    int MaxWorkCount();
    void CheckMaxWorkCount();
    int CurWorkCount();
    void OnMaxWorkerCountChange();
    void OnCurWorkCountChange();
    bool IsCanAddWorker(IHubRoom* room);
    bool IsCanAddExploreWorker();
    bool IsCanAddExploreWorker(IHubRoom* exploreRoom);
    void ShowAddWorkerFailTip(AddWorkerFailReason reason);
    void OnAddWorker(IHubRoom& room);
    void OnReduceWorker(IHubRoom& room);
    void OnDispatchEmployeesToAllRooms();
    static void OnAddWorkerToTower();
    void OnReduceWorkerToTower();

    // ------------------------------------------------------------------ build rules (global_method_build_rules.cpp)
    static int GetCurrentBuildLevelRowIndex(int big, int small);
    static int GetUpgradeBuildLevelRowIndex(int big, int small);
    // The level row of a kind at a row index; null (logged) when the kind has no such row.
    static const BuildLevel_ExcleField* FindBuildLevelRow(int buildID, int rowIndex);
    const BuildLevel_ExcleField* BuildLevelExcleData(int buildID, int bigLev, int SmallLev);
    const BuildLevel_ExcleField* GetClickBuildLevelExcleData();
    const BuildLevel_ExcleField* GetClickBuildLevelExcleData_AddSmall_1();
    const BuildLevel_ExcleField* GetExploreBuildLevelExcleData();
    const TowerLevel_ExcleField* GetClickTowerLevelExcleData_AddSmall_1();
    // A missing row gives 0.
    void GetBuildCostTime(float& costTime, const BuildLevel_ExcleField* row = nullptr);
    void GetBuildOutPutAndCostTime(float& output, float& costTime, const BuildLevel_ExcleField* row = nullptr);
    std::vector<float> GetBuildMatCountArray(IHubRoom& room, const BuildCost_ExcleField*& costRow);
    std::vector<int> GetCanteenCost(IHubRoom& room);
    std::vector<int> GetCanteenCost(int dishID);
    void RecordBuildCost(int matID, int matCount);
    void RecordTowerCost(int matID, int matCount);
    static void RecordTowerCost(TowerSave* save, int matID, int matCount);
    static bool CheckMeetCondition(const BuildBase_ExcleField& row, short& failIndex);
    static short GetMaxBuildCount(const BuildBase_ExcleField& row);
    // Hands the chosen kind to the waiting plot. Refuses (logged) a row that is not of the kind
    // asked for (a missing id reads the sheet's first row); true when the plot was handed it.
    bool ConfirmBuild(const BuildBase_ExcleField& row, bool openBySelectPanel, int askedKind);
    bool ConfirmBuild(int buildID, bool openBySelectPanel);
    void OnBuildUpgrade();
    void OnBuildAdvance();
    void OnBuildDelete();
    void TowerUnlock(int id);
    void TowerUpgrade();
    void TowerAdvance(int newId);
    void TowerDelete();
    static int GetUnlockLandLayoutCount();
    static int GetUnlockLandLayoutCount_NoDoorLand();
    static bool IsLandLayoutUnlock(int id);
    static int GetLastUnlockedLandId();
    static int GetLastUnlockedLandLayoutPosIndex();
    // Slot key of the last opened plot of the land, RL_None for none.
    static RoomLayout GetLastUnlockedSmallPlotInLand(int landId);
    static bool IsAllLandLayoutUnlock(glm::vec3& position);
    static engine::GameObject* GetLandLayoutObject(int id);
    static glm::vec3 GetSmallLandPosition(int id, int index);
    static void AccumulateUpgradeMatsForGuide(int roomId, int startBig, int startSmall, int clickCount,
                                              std::vector<int>& matIds, std::vector<int>& matCounts);
    void CheckSystemUnlock(int baseLevel);
    void CheckSystemUnlock(int value, SystemUnlockType type);
    void LaterCheckSystemUnlock();  // after 1 s
    void LaterShowBaseLevUpPanel(float seconds);
    void ShowTaskGuide();

    // ------------------------------------------------------------------ events (global_method_events.cpp)
    void OnResChanage(ResType type);
    bool IsTriggerEventActive(ADTriggerEventType type);
    void OnTriggerEventActive(ADTriggerEventType type);
    void OnTriggerEventDisActive(ADTriggerEventType type);
    void DisactiveProductIncreaseEvent();  // the event manager ends the boost directly
    int GetBroadcastAD_PeopleNumber();
    void Check_AdEventConstIncrease_SameDate();
    void Check_BuyHeroExp_SameDate();
    short GetConstIncreaseWatchRewardCount();
    bool HasConstIncreaseWatchChance();
    bool IsConstIncreaseDayExhausted();
    int GetMaxADRewardMatCount();
    int GetMatNumberResPerMins(ResType type, float mins, int minCount);
    void DistributeDishToCanteens(int totalCount, bool playEff);
    // One log line at the end of each day: the shelter's rates per minute and the supply faces.
    void LogDailyFigures();
    void OnCanteenDishChange(int newID);

    // ------------------------------------------------------------------ relays (global_method_relays.cpp)
    void CaculateExploreTime(float dt);
    void CheckExplorCarState();
    void OnArriveBase(ExploreTipState tip, int carFeetIndex);
    void ShowExplorePanel();
    void OnCarRewardClick(int index);
    void CheckInAppView(short type);
    void OnZombieStartAttack_Scene();
    void OnZombieBossStartAttack_Scene();
    void OnZombieDie(bool isBoss);
    void OnBulletChange(int leftCount);
    void CheckMonsterUnlock(int monsterID);
    void OnRecruitHero();
    void OnPurchaseSuccCallBack(StoreType goods);
    void OnPurchaseSuccCallBack(const std::string& productID);

    // The clicked room as the rules see it (null when nothing, or no built room, is selected).
    IHubRoom* ClickRoom() const;
    // A selection handle still names a living object (its class need not be known here).
    template <class T>
    static bool Picked(const engine::Ref<T>& ref) {
        return ref.token() && ref.token()->object;
    }

private:
    void OnCarBack(int carIndex);
    void ShowInAppReview();
    void ApplyProductIncreaseEvent();
    void SetAllRoomWorkCdColor(bool active);
    void CaculateConstAdEventTime() {}
    struct Adapters;
    std::unique_ptr<Adapters> adapters_;
};

}  // namespace game
