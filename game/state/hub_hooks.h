// What the rule hub, the room lookups and the production figures read and ask of the rooms,
// survivors, towers, expeditions and screens above the game state: small views and one hook
// interface per neighbour. Owners implement the views on their own classes (BuildingItem as
// IHubSlot, RoomBase as IHubRoom, Role_Base as IHubRole, the tower posts as IHubTowerItem) and
// fill their slot in StateHooks; while a slot is empty the hub skips the call.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/state/room_types.h"
#include "game/state/state_types.h"

namespace engine {
class GameObject;
}

namespace game {

struct BuildingSave;
struct RoomSave;
struct RoleAtts;
struct TowerSave;
struct ExploreCarFleetSaveData;
struct ExploreEventSaveData;
struct BuildLevel_ExcleField;
struct BuildCost_ExcleField;
class WaitUnlock;
class TowerWaitUnlock;
class Tower;

// Why the staffing service refused a hire.
enum class AddWorkerFailReason : std::int32_t {
    None = 0,
    RoomFull = 1,
    NoCandidate = 2,
    NegativeStatus = 3,
    DawnSleep = 4,
    LunchBreak = 5,
    NightRest = 6,
    InCombat = 7,
};

// The short tips of the tips screen.
enum class NormalTipType : std::int32_t {
    Mat = 0,
    NoPeopleWithoutSick = 1,
    NotWorkTime = 2,
    BattleTime = 3,
    NoPeopleWithSick = 4,
    CantBuildInNight = 5,
    NightRest = 6,
    MealTime = 7,
};

// The people notices of the tips screen.
enum class PeopleTipState : std::int32_t {
    Coming = 1,
    Death = 2,
    Water = 3,
    Food = 4,
    Sick = 5,
    Sleep = 6,
    DeathByWater = 7,
    DeathByFood = 8,
    DeathBySick = 9,
    DeathBySleep = 10,
    DeathByHomeless = 11,
};

// Shop offers the hub reacts to after they were granted.
enum class StoreType : std::int32_t { S_FreeAds = 0, S_CampGift = 1 };

// One survivor or hero as the hub sees it.
class IHubRole {
public:
    virtual ~IHubRole() = default;
    // The role object exists, is not dying and its work state is not death.
    virtual bool IsAlive() const = 0;
    // Its live need values (stamina, hunger, hydration, the negative flags); null without save.
    virtual RoleAtts* Atts() = 0;
    virtual bool IsHero() const = 0;
    virtual bool CanWorkByHealth() const = 0;          // its health timers allow work
    virtual bool CanWorkByNegativeStates() const = 0;  // its negative states allow work
    virtual void ResetAttrBubble() = 0;                // after a refill; nothing without a bubble
    virtual float WorkEfficiencyRate() const = 0;
    virtual int WorkIndex() const = 0;  // its workstation in its room, -1 for none
    virtual WorkState CurWorkState() const = 0;
};

// One built room (also read by the production figures).
class IHubRoom {
public:
    virtual ~IHubRoom() = default;
    virtual RoomSave* Save() = 0;  // the room's save; null only while the room is being torn down
    virtual RoomType Kind() const = 0;
    virtual RoomLayout Layout() const = 0;  // the slot it stands on
    virtual bool IsAlive() const { return true; }
    virtual int CurWorker() const = 0;  // workers the room object counts now
    virtual int MaxWorker() const = 0;  // its workplaces (a dormitory: its places)
    // Workstation entries that are taken; 0 without a workstation list.
    virtual int OccupiedWorkstations() const = 0;
    // The room's level row and per-cycle figures with every buff applied (null/0 when none).
    virtual const BuildLevel_ExcleField* LevelRow() const = 0;
    virtual float BuffedProduceTime() const = 0;  // seconds per cycle
    virtual float BuffedOutputMatF() const = 0;   // output per cycle
    virtual const BuildCost_ExcleField* CostRow() const = 0;
    virtual std::span<const float> CostValues() const = 0;  // per-cycle costs, by CostMatID position
    // Its staff, in the room's order.
    virtual int StaffCount() const = 0;
    virtual IHubRole* Staff(int index) = 0;
    // Canteens.
    virtual int MaxFood() const { return 0; }
    virtual int ReceiveDistributedFood(int amount, bool playEff) {
        (void)amount;
        (void)playEff;
        return 0;
    }
    virtual void NotifyHungryWorkersAfterFoodDistribution() {}
    // Work bubbles show the production boost's colour.
    virtual void SetWorkBubblesProductIncreaseColor(bool active) { (void)active; }
    // The expedition room: crew of its current car.
    virtual int CurCarWorkNum() const { return 0; }
};

// One building slot of the chapter map.
class IHubSlot {
public:
    virtual ~IHubSlot() = default;
    virtual RoomLayout Layout() const = 0;
    virtual BuildingSave* Save() = 0;  // null when the slot has no save
    virtual IHubRoom* Room() = 0;      // null while no room stands
    virtual glm::vec3 WorldPosition() const = 0;
};

// One tower post.
class IHubTowerItem {
public:
    virtual ~IHubTowerItem() = default;
    virtual RoomTabState ItemState() const = 0;  // RS_unlock: built; RS_waitUnlock: foundation
    virtual bool HasTower() const = 0;
    virtual TowerSave* Save() = 0;  // the tower's save; null without tower
    virtual bool HasCrew() const = 0;
};

// The slot map, the rooms and the staffing service (BuildingMgr; owner: rooms).
class IStateRoomMapHooks {
public:
    virtual ~IStateRoomMapHooks() = default;
    virtual int SlotCount() = 0;  // buildingItemDic, in its order
    virtual IHubSlot* SlotAt(int index) = 0;  // null for an absent item
    virtual int RoomCount() = 0;  // allRoom
    virtual IHubRoom* RoomAt(int index) = 0;
    virtual bool HasRoomListOf(RoomType kind) = 0;  // roomDic holds a list for the kind
    virtual int RoomCountOf(RoomType kind) = 0;
    virtual IHubRoom* RoomOf(RoomType kind, int index) = 0;
    virtual void UpRoomLevel(IHubRoom& room) = 0;
    virtual void OnBuildAdvance(IHubRoom& room) = 0;
    virtual void OnBuildDelete(IHubRoom& room) = 0;
    // The waiting plot receives the chosen kind and starts construction.
    virtual void ClickWaitUnlock(const engine::Ref<WaitUnlock>& plot, int buildId) = 0;
    // Staffing (hire, dismiss, dispatch, an idle survivor for a room).
    virtual AddWorkerFailReason AddEmployee(IHubRoom& room) = 0;
    virtual void DismissEmployee(IHubRoom& room) = 0;
    virtual void DispatchEmployeesToAllRooms() = 0;
    virtual bool HasIdleEmployee(IHubRoom& room) = 0;
    virtual void DismissTowerEmployee(const engine::Ref<Tower>& tower) = 0;
};

// The chapter scene, its map and the land markers (owner: plots).
class IStateChapterMapHooks {
public:
    virtual ~IStateChapterMapHooks() = default;
    virtual bool GameBegin() = 0;
    virtual engine::GameObject* LandLayoutObject(int index) = 0;  // land index + 1
    // The small plot of the land waiting to be cleared, RL_None when there is none.
    virtual RoomLayout GetPendingSmallPlotLayout(int landId) = 0;
    virtual glm::vec3 GetCurShowBuildPlotWorldPostion() = 0;
};

// The survivor roster and arrivals (AIController, SurvivorArrivalMgr; owner: survivors).
class IStateRosterHooks {
public:
    virtual ~IStateRosterHooks() = default;
    virtual int WorkerCount() = 0;  // allRole_worker
    virtual IHubRole* WorkerAt(int index) = 0;
    virtual int WorkingHeroCount() = 0;  // heroRolesWorking
    virtual IHubRole* WorkingHeroAt(int index) = 0;
    virtual int JoblessCount() = 0;  // notJop_worker
    virtual IHubRole* JoblessAt(int index) = 0;
    virtual int AllRoleCount() = 0;  // allRole
    virtual void ClearNeedLists() = 0;  // the hungry, thirsty and exhausted lists
    virtual void SpawnSurvivorsAtDormDoor(int count, bool broadcast) = 0;
    virtual void OnPopulationChanged() = 0;
};

// The tower posts and their crews (TowerMgr; owner: towers).
class IStateTowerHooks {
public:
    virtual ~IStateTowerHooks() = default;
    virtual int TowerItemCount() = 0;
    virtual IHubTowerItem* TowerItemAt(int index) = 0;  // null for an absent post
    // The towers are the hub's selections, passed as the handles it keeps (never empty here).
    virtual bool HasTowerSlot(const engine::Ref<Tower>& tower) = 0;
    virtual TowerSave* SaveOf(const engine::Ref<Tower>& tower) = 0;
    virtual void AddEmployee(const engine::Ref<Tower>& tower) = 0;
    virtual void BuildTower(const engine::Ref<TowerWaitUnlock>& plot, int towerId) = 0;
    virtual void UpgradeTower(const engine::Ref<Tower>& tower) = 0;
    virtual void AdvanceTower(const engine::Ref<Tower>& tower, int newId) = 0;
    virtual void RemoveTower(const engine::Ref<Tower>& tower) = 0;
};

// The expedition manager and the expedition room's garage.
class IStateExploreHooks {
public:
    virtual ~IStateExploreHooks() = default;
    virtual void OnArrivedEvent(ExploreCarFleetSaveData& fleet, ExploreEventSaveData& event) = 0;
    virtual void OnArriveEndPoint(ExploreCarFleetSaveData& fleet, ExploreEventSaveData* finish) = 0;
    virtual void OnArriveBase(ExploreCarFleetSaveData& fleet) = 0;
    virtual void FlashExploreScene(int carIndex) = 0;
    virtual void GetCarTeamExploreReward(int carIndex) = 0;
    virtual void CarBack(int carIndex) = 0;         // the garage
    virtual void InjureCarRoles(int carIndex) = 0;  // the garage
};

// The top bar, the HUD, the tips and the zoomed-out markers (owner: hud). Each call does
// nothing while its screen is not shown.
class IStateHubScreenHooks {
public:
    virtual ~IStateHubScreenHooks() = default;
    virtual void FlashFoodNumber() = 0;
    virtual void FlashWaterNumber() = 0;
    virtual void FlashWorkerNumber() = 0;
    virtual void FlashGemCount() = 0;
    virtual void CheckTechRedPoint() = 0;
    virtual void HomeResOnResChange(ResType type) = 0;
    virtual void SetSystemUnlock_UI(SystemUnlockType type, bool show) = 0;
    virtual void FlashTaskButton() = 0;
    virtual void FlashMonthlyCardAndDailyGem() = 0;
    virtual void FlashAdFreeButton() = 0;
    virtual void ShowPeopleState(PeopleTipState state) = 0;
    virtual void ShowNormalTip(NormalTipType type) = 0;
    virtual void ShowTipText(const std::string& text) = 0;
    virtual void MarkLongDisDirty(IHubRoom& room) = 0;
};

// The battle screens (owner: battle). Each call does nothing while its screen is not shown.
class IStateBattleScreenHooks {
public:
    virtual ~IStateBattleScreenHooks() = default;
    virtual void ShowBossComing() = 0;
    virtual void OnZombieDie(bool isBoss) = 0;
    virtual void OnBulletChange(int leftCount) = 0;
};

// Feature screens the hub refreshes (room detail, build list, advertisement offers, hero
// experience). Each call does nothing while its screen is not shown.
class IStateFeatureScreenHooks {
public:
    virtual ~IStateFeatureScreenHooks() = default;
    virtual void RoomScreenHeroChanged() = 0;  // FlashHeroInfo, FlashOutputAndCostTime
    virtual void HideBuildListQuietly() = 0;   // the build list closes without its sound
    virtual void AdConstIncreaseFlashMiddle() = 0;
    virtual void BuyHeroExpFlash() = 0;  // FlashWatchAD, FlashOffset
    // The feature-unlock screen for a type, with the action its closing runs (may be empty).
    virtual void ShowSystemUnlock(SystemUnlockType type, std::function<void()> done) = 0;
};

// The tutorial's checks the hub asks for (owner: tutorial).
class IStateGuideHooks {
public:
    virtual ~IStateGuideHooks() = default;
    virtual void TryCheckTriggerSwitchDish() = 0;
    // The first chapter's task step, run when the task feature's unlock screen closes.
    virtual void GuideTask() = 0;
    // A land has just opened (index from 0; the door land is 0): the water guide from land 1,
    // the power-plant guide above land 3, the brewery guide above land 5.
    virtual void OnLandOpened(int landIndex) = 0;
    // A room has been built: a farm may make the water guide due.
    virtual void OnRoomBuilt(RoomType kind) = 0;
    // defence: the opening's own night battle. A monster died while the opening books the kills
    // (guide steps 1 and 6); the opening's step counter; its first wave from the stage table,
    // asked for once two shooters stand on the wall.
    virtual void MonsterDie() {}
    virtual int GuideCount() { return 0; }
    virtual void SpawnNightBattleFirstWaveFromStageTable() {}
};

// The shop's product ids (owner: shop).
class IStateShopHooks {
public:
    virtual ~IStateShopHooks() = default;
    // Position of the id in the shop's product list (its StoreType), -1 when unknown.
    virtual int ProductIndex(const std::string& productID) = 0;
};

}  // namespace game
