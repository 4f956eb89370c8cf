// BuildingMgr: the slot map of the chapter. It owns the 31 building slots (7 lands of 2/5/4/5/6/5/4
// plots, children of its object), the dictionary by slot key, the built rooms by kind, and the
// slots under construction. Every other part of the base finds its slots and rooms here.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"
#include "game/state/clock_hooks.h"
#include "game/state/hub_hooks.h"
#include "game/state/path_role.h"
#include "game/state/room_types.h"
#include "game/state/room_worker.h"
#include "game/state/staff_role.h"
#include "game/state/state_hooks.h"

namespace game {

struct BuildingSave;
struct RoomSave;
class BuildingItem;
class RoomBase;
class Room_Canteen;  // service rooms
class Room_Medical;
class Room_Bar;

class BuildingMgr : public Singleton<BuildingMgr>,
                    public IStateBuildingHooks,
                    public IClockBaseHooks,
                    public IStateRoomMapHooks {
public:
    std::vector<std::vector<engine::Ref<BuildingItem>>> buildingItem;  // [land][plot], scene order
    std::vector<engine::Ref<BuildingItem>> buildingItemList;           // grid order
    std::map<RoomLayout, engine::Ref<BuildingItem>> buildingItemDic;   // key order = grid order
    std::map<RoomType, std::vector<engine::Ref<RoomBase>>> roomDic;    // a kind only while it has rooms
    std::vector<engine::Ref<RoomBase>> allRoom;                        // in the order they became ready
    std::map<RoomLayout, BuildingSave*> roomTabSaveList;
    std::vector<engine::Ref<BuildingItem>> underConstBuildItems;
    // Scratch lists of the staffing and booking services.
    std::vector<WorkerRef> idleRoleArr;
    std::vector<WorkerRef> otherStateRoleArr;
    std::vector<engine::Ref<RoomBase>> recordDorm;
    std::vector<engine::Ref<RoomBase>> recordRoom;

    // Builds the maps for the current chapter and shows every slot's saved state; registers the
    // manager's hooks. Chapter start, after the clock, before the first render.
    void OnInit();
    // The chapter goes: hooks cleared, maps emptied.
    void OnChapterExit();

    void AddRoomDic(BuildingItem* room);
    void RemoveRoomFromDic(RoomBase* rb);
    void AddUnderConstBuildingItem(BuildingItem* item);
    void RemoveUnderConstBuildingItem(BuildingItem* item);
    bool IsRoomIdUnderConst(int roomId) const;
    bool TryGetUnderConstBuildPosition(int roomId, glm::vec3& position) const;
    // Starts construction of a room kind on a slot (the player's choice or a finished clearing).
    void UnlockRoom(BuildingItem* buildingItem, int roomID);
    void OnAssartComplete(RoomLayout completedLayout);
    void UpRoomLevel(RoomBase* room);
    bool OnBuildAdvance(RoomBase* room);

    BuildingItem* GetItem(RoomLayout key) const;
    // Rooms of a kind (empty when none).
    const std::vector<engine::Ref<RoomBase>>& GetRooms(RoomType kind) const;

    // ---- IStateBuildingHooks ----
    void ResumeWeaponWorkersWaitingOnBulletCap() override;
    void StopWeaponWorkersAtBulletCap() override;
    void TryResumeWaitingRolesByResource(ResType id) override;
    void UnlockBuildLayout(int index) override;
    void RefreshSmallPlotLockUI() override;

    // ---- IClockBaseHooks ----
    void SetRoomsBrightness(float b) override;
    void SetPlotsBrightness(float b) override;
    void SetMapBrightness(float b, float field) override;
    void RefreshDoorLamps(float b) override;
    void RefreshShelterDoorAnimator(DayTime segment) override;
    bool HasMedicalRoom() override;
    bool HasBar() override;
    int CanteenStoredFood(int canteenKey) override;
    int CountFoodReserved(int canteenKey) override;

    // ---- IStateRoomMapHooks (the rule hub, the lookups and the production figures) ----
    int SlotCount() override { return static_cast<int>(buildingItemList.size()); }
    IHubSlot* SlotAt(int index) override;
    int RoomCount() override { return static_cast<int>(allRoom.size()); }
    IHubRoom* RoomAt(int index) override;
    bool HasRoomListOf(RoomType kind) override { return roomDic.count(kind) > 0; }
    int RoomCountOf(RoomType kind) override { return static_cast<int>(GetRooms(kind).size()); }
    IHubRoom* RoomOf(RoomType kind, int index) override;
    void UpRoomLevel(IHubRoom& room) override;
    void OnBuildAdvance(IHubRoom& room) override;
    void OnBuildDelete(IHubRoom& room) override;
    void ClickWaitUnlock(const engine::Ref<WaitUnlock>& plot, int buildId) override;
    AddWorkerFailReason AddEmployee(IHubRoom& room) override;
    void DismissEmployee(IHubRoom& room) override;
    void DispatchEmployeesToAllRooms() override;
    bool HasIdleEmployee(IHubRoom& room) override;
    void DismissTowerEmployee(const engine::Ref<Tower>& tower) override;

    // Forwarders other areas fill (set by their owners, skipped while empty): the plot area's
    // small-plot order and chapter map, the producing rooms' bullet cap, the canteen's stock.
    struct Forwards {
        FnSeam<void(int)> trySetNextSmallPlotPending{"BuildingMgr::forwards.trySetNextSmallPlotPending"};  // land 2..7 (1-based)
        FnSeam<void()> refreshLandStates{"BuildingMgr::forwards.refreshLandStates"};
        FnSeam<void(int)> unlockBuildLayout{"BuildingMgr::forwards.unlockBuildLayout"};
        FnSeam<void()> refreshSmallPlotLockUI{"BuildingMgr::forwards.refreshSmallPlotLockUI"};
        FnSeam<void()> resumeWeaponWorkersWaitingOnBulletCap{"BuildingMgr::forwards.resumeWeaponWorkersWaitingOnBulletCap"};
        FnSeam<void()> stopWeaponWorkersAtBulletCap{"BuildingMgr::forwards.stopWeaponWorkersAtBulletCap"};
        FnSeam<void(float, float)> setMapBrightness{"BuildingMgr::forwards.setMapBrightness"};
        FnSeam<void(float)> refreshDoorLamps{"BuildingMgr::forwards.refreshDoorLamps"};
        FnSeam<void(DayTime)> refreshShelterDoorAnimator{"BuildingMgr::forwards.refreshShelterDoorAnimator"};
        FnSeam<int(int)> canteenStoredFood{"BuildingMgr::forwards.canteenStoredFood"};
        FnSeam<int(int)> countFoodReserved{"BuildingMgr::forwards.countFoodReserved"};
        // The towers' crew of the hub's room-map calls.
        FnSeam<void(const engine::Ref<Tower>&)> dismissTowerEmployee{"BuildingMgr::forwards.dismissTowerEmployee"};
    };
    static Forwards& forwards();
    // The new-room follow-ups of other areas (task counter, review prompt, the dormitory's worker
    // maximum and arrivals, therapy retries, the weapon screen, a new car-fleet slot, the farm's
    // water guide), run after the base's own. Set by their owners; empty: skipped.
    static FnSeam<void(BuildingItem*)>& unlockFollowUps();

    // The manager of the running chapter, or null (never creates one).
    static BuildingMgr* InsIfExists();
    void Awake() override;
    void OnDestroy() override;

    // ==== area blocks: other branches declare their members below, one commented block each ====

    // ---- plots (building_mgr_plots.cpp): the small-plot turns of the opened lands, demolition ----
    static std::span<const int> GetSmallPlotUnlockOrder(int landId);
    // The land's pending plot (first in save order), or RL_None.
    RoomLayout GetPendingSmallPlotLayout(int landId) const;
    bool HasAnyPendingSmallPlotInUnlockedLands() const;
    void TrySetNextSmallPlotPending(int landId);
    // After a clearing: keys above 12 make their land's next plot pending.
    void AdvanceSmallPlotUnlockTurn(RoomLayout completedLayout);
    // Demolition from the screen; true when the room went. The refund is the recorded upgrade cost.
    bool TryDeleteRoom(RoomBase* room, const RoomSave* expectedSave);
    bool IsRoomDeleteTargetCurrent(RoomBase* room, const RoomSave* expectedSave) const;
    void OnBuildDelete(RoomBase* room);
    // Registers the plot area's forwarders (boot).
    static void RegisterPlotForwards();

    // ---- producing rooms (room_weapon.cpp): the weapon rooms' bullet-cap pair ----
    // Fills the stop and resume forwarders (boot; tests that run weapon rooms call it too).
    static void RegisterProduceForwards();
    // ---- end of producing rooms ----

    // ---- paths: the router between rooms (building_mgr_router.cpp) ----
    // Walks a survivor from where it is to a room, a tower, the wall door or the newcomer point:
    // out through the best door of its room, outdoors to the target's entry points, and in.
    void GotoOhterRoom(RoomBase* targetRoom, IPathRole* role);
    void SetRoleMovePath(RoomLayout curRooomLayout, RoomBase* endRoom, IPathRole* role);
    void GoToBirthPos(IPathRole* role, RoleAction action);
    // Walks a survivor to a point outdoors (the gate, a wall post): out through its room's best
    // door towards the point when it is in a room, then a walkable path; `targetName` is the
    // position name the leg records ("bigDoor", "RL_DOOR").
    // `toward` (the wall door) is the route's target room when the point belongs to one.
    void GotoOutdoorPoint(IPathRole* role, glm::vec3 point, const std::string& targetName, RoleAction arrive,
                          IWorkRoom* toward = nullptr);
    int GetBestExitDoorId(RoomBase* curInRoom, IPathRole* role, const std::vector<glm::vec3>& targetPoints);
    // The entry door of endRoom for this survivor (water drinkers use door 1 of the water rooms).
    static int ChooseEnterDoor(RoomBase* endRoom, IPathRole* role);
    // Position names of the outdoor legs.
    static std::string DoorName(RoomLayout layout, int door);
    // The doors' outer points, in one kept list: valid until the next call.
    static const std::vector<glm::vec3>& GetRoomOuterTargetPoints(RoomBase* room);
    static float GetTargetMinDistance(glm::vec3 startPos, const std::vector<glm::vec3>& targetPoints);
    // The tower and wall-door targets of the router (set by their owners; empty: not routed).
    struct RouterTargets {
        // A tower's ground name index and standing point; false when the room is not a tower.
        FnSeam<bool(RoomBase*, int& towerIndex, glm::vec3& standPos)> towerOf{"BuildingMgr::routerTargets.towerOf"};
        // A tower (or the wall door) starts the survivor's work at its post.
        FnSeam<void(RoomBase*, IPathRole*)> beginPostWork{"BuildingMgr::routerTargets.beginPostWork"};
        // A tower's index when the room is one (the router's curPos_Name of a dismissed crew).
        FnSeam<int(RoomBase*)> towerIndexOf{"BuildingMgr::routerTargets.towerIndexOf"};
        // The canteen's line: leave it halfway and the third-place point.
        FnSeam<void(RoomBase*, IPathRole*)> leaveLineHalfway{"BuildingMgr::routerTargets.leaveLineHalfway",
                                                             &BuildingMgr::LeaveCanteenLineHalfway};
        FnSeam<bool(RoomBase*, glm::vec3&)> lineCheck3Pos{"BuildingMgr::routerTargets.lineCheck3Pos",
                                                          &BuildingMgr::CanteenLineCheck3Pos};
    };
    // The canteen line's own answers (the line on the room's path object), the defaults above.
    static void LeaveCanteenLineHalfway(RoomBase* room, IPathRole* role);
    static bool CanteenLineCheck3Pos(RoomBase* room, glm::vec3& at);
    static RouterTargets& routerTargets();

private:
    float GetExitDoorRouteDistance(RoomBase* curInRoom, IPathRole* role, int doorId,
                                   const std::vector<glm::vec3>& targetPoints);
    void TryMoveInBlockTwoDoor(RoomBase* curInRoom, RoomBase* endRoom, IPathRole* role);
    bool TryResolveOutdoorDoors(RoomBase* curInRoom, RoomBase* endRoom, IPathRole* role, int& exitDoorId,
                                int& enterDoorId);
    void ExitRoomThenOutdoorTo(RoomBase* curInRoom, RoomBase* endRoom, IPathRole* role, int exitDoorId,
                               int enterDoorId);
    // ---- end of paths ----

public:
    // ---- service rooms: bookings of meals, therapy, drinks and water (building_mgr_booking.cpp) ----
    // The canteen a hungry survivor should use, or none.
    Room_Canteen* CheckCanToCanteen(IRoomWorker* role);
    // Books the survivor's meal there (without a canteen: back to its dormitory).
    void GoToEating(Room_Canteen* canteen, IRoomWorker* role);
    bool HasMedicalBedAvailable();
    // The medical room for this survivor (its own booking first, else the first with a free
    // place, which books it when `book`), or none (logged).
    Room_Medical* PickTherapyRoom(IRoomWorker* role, bool book);
    void ReleaseRoleFromMedicalTherapy(IRoomWorker* role);
    std::string SummarizeMedicalComingCounts();
    std::string SummarizeMedicalTherapyCounts();
    std::string SummarizeMedicalBedCounts();
    // The bar for this survivor (the nearest available one; a lone bar as it is), or none.
    Room_Bar* ChooseBarRoom(IRoomWorker* role);
    // The chosen bar books the survivor.
    Room_Bar* GoToBarRoom(IRoomWorker* role);
    // The water room whose drinking spot is nearest, free spots first; none without one.
    RoomBase* GetDrinkWaterTargetRoom(IRoomWorker* role);
    void CallGotoDrinkWaterOnPath(RoomBase* waterRoom, IRoomWorker* role);
    // Fills the clock's canteen forwards (stock and promised meals of the canteen on a slot key).
    static void RegisterServiceForwards();
    // ---- end of service rooms ----

    // ---- staffing: idle workers, hiring, dismissal, dispatch and newcomers' beds
    // (building_mgr_staffing.cpp) ----
    // The idle survivor to staff `room`: nearest dorm first, fit before mild conditions, the one
    // last dismissed from this room before anyone else. Null when none.
    IStaffRole* GetIdleEmployee(IWorkRoom* room);
    // Hires `selectedRole`, or an automatically chosen survivor. The non-zero tips (DawnSleep,
    // LunchBreak, NightRest) come back on success too.
    AddWorkerFailReason AddEmployee(IWorkRoom* room, IStaffRole* selectedRole = nullptr);
    AddWorkerFailReason GetDormAddWorkerFailReason();
    AddWorkerFailReason GetRestTimeTipReason(IWorkRoom* room);
    // The guided first chapter puts a given survivor into a room, with no checks.
    void GuideAddEmployee(IStaffRole* role, IWorkRoom* room);
    IStaffRole* PickDismissTarget(IWorkRoom* room);
    void DismissEmployee(IWorkRoom* room);
    void DismissEmployee(IWorkRoom* room, IStaffRole* role);
    bool IsDispatchTargetRoom(BuildingItem* item) const;
    std::vector<RoomBase*> CollectDispatchRoomsInLandOrder() const;
    // A newcomer at the gate takes the first dorm with a free bed; false when turned away.
    bool NewRoleSetDorm(IStaffRole* role);
    // A newcomer appearing inside the base, at the nearer door of the first dorm with a bed.
    bool NewRoleSpawnAtDormDoor(IStaffRole* role);
    // What staffing asks of the world outside the base, set by the chapter's wiring. The clock's
    // two answers default to DayTimeMgr's; tests set them.
    struct StaffingWorld {
        FnSeam<bool()> battleTime{"BuildingMgr::staffingWorld.battleTime", &BuildingMgr::ClockBattleTime};
        FnSeam<DayTime()> daySegment{"BuildingMgr::staffingWorld.daySegment", &BuildingMgr::ClockDaySegment};
        // The arrival manager learns how a newcomer's walk-in ended (tag: the member's name).
        FnSeam<void(bool entered, const char* tag)> walkInResolved{"BuildingMgr::staffingWorld.walkInResolved"};
        // A newcomer spawned inside walks in through this door of its dorm (default: placed at
        // the dorm's nearest door, then off to its bed).
        FnSeam<void(IStaffRole*, IWorkRoom* dorm, int door)> enterDormByDoor{"BuildingMgr::staffingWorld.enterDormByDoor",
                                                                             &BuildingMgr::PlaceAtDormDoor};
        // The broadcast room's arrival slots (the arrival manager): one reserved per running
        // recruiting cycle, the recruits asked for at a cycle's end, and the retry list of workers
        // whose next cycle found no free slot. Empty: no slot is free and nobody is recruited.
        FnSeam<bool(int count, const std::string& context, bool logOnFailure)> reserveArrivalSlot{"BuildingMgr::staffingWorld.reserveArrivalSlot"};
        FnSeam<void(int count, const std::string& context)> releaseArrivalSlot{"BuildingMgr::staffingWorld.releaseArrivalSlot"};
        FnSeam<int(int count)> requestRecruits{"BuildingMgr::staffingWorld.requestRecruits"};
        FnSeam<void(RoomBase*, IRoomWorker*, bool waitNextProduceCd)> registerSlotWait{"BuildingMgr::staffingWorld.registerSlotWait"};
        FnSeam<void(IRoomWorker*)> cancelSlotWait{"BuildingMgr::staffingWorld.cancelSlotWait"};
    };
    static StaffingWorld& staffingWorld();
    // The defaults of staffingWorld(): DayTimeMgr's battle time and segment, the door placing.
    static bool ClockBattleTime();
    static DayTime ClockDaySegment();
    static void PlaceAtDormDoor(IStaffRole* role, IWorkRoom* dorm, int door);
    IStaffRole* FindIdleEmployee(IWorkRoom* room, bool randomPick);
    // Dispatch's figures of its last run (the log and tests).
    struct DispatchResult {
        int rooms = 0, hired = 0, swapped = 0;
    };
    DispatchResult lastDispatch;
    // ---- end of staffing ----

private:
    void InitGetRoomItem();
    void MakeDefaultGrid();
};

}  // namespace game
