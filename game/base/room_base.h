// RoomBase: a built room. It owns what every room shares: its table rows for the current level,
// its staff and workstations, one work-cycle bubble per unlocked workstation, the material cost of
// one cycle, and the production cycle itself (take the inputs at the start, run the buffed timer,
// pay the output scaled by the worker's efficiency, start again; wait when materials run out).
// Room kinds derive from it and override its virtual operations.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/tables.h"
#include "game/framework/util/not_copied.h"
#include "game/state/hub_hooks.h"
#include "game/state/path_role.h"
#include "game/state/room_types.h"
#include "game/state/room_worker.h"
#include "game/state/state_types.h"

namespace engine {
class Transform;
}  // namespace engine
namespace engine::render {
class Material;
}
namespace engine::anim {
class Animation;
class SkeletonGraphic;
}

namespace game {

struct BuildingSave;
struct RoomSave;
class BuildingItem;
class RoomModelLv;
class Aubble_WorkCD;
class RoomPath_Base;

// Task counters the rooms advance (task type ids of the task table).
inline constexpr int kTaskBuild_X_Number_Y_Building = 1;
inline constexpr int kTaskDispatchedEmployee = 12;

class RoomBase : public engine::Behaviour, public IWorkRoom, public IHubRoom {
public:
    // ---- the material-wait registry (static: outlives rooms; emptied at chapter start) ----
    static std::unordered_map<ResType, std::vector<WorkerRef>>& waitMaterialRoleByRes();
    static std::unordered_map<engine::InstanceId, std::vector<ResType>>& waitMaterialResByRole();
    static void ClearWaitMaterialRegistry();
    // Wakes the workers waiting for this resource whose room can now pay one cycle.
    static void TryResumeWaitingRolesByResource(ResType id);
    static void ClearWaitMaterialRoleData(IRoomWorker* role);
    // Number of workers waiting for a resource (tests and the status markers).
    static int WaitingCount(ResType id);

    RoomType roomType = RoomType::_lock;
    std::vector<WorkerRef> allRole;
    RoomPath_Base* roomPath = nullptr;  // the in-room navigation on the path object, once it is there
    engine::Ref<engine::Transform> roomPathObject;
    engine::Ref<BuildingItem> buildingItem;
    engine::Ref<RoomModelLv> roomModelLv;
    int NearestPos_DoorId = 1;
    std::vector<bool> workstation;
    const BuildBase_ExcleField* build_Excle = nullptr;
    const BuildLevel_ExcleField* buildlevel_Excle = nullptr;
    const BuildCost_ExcleField* buildCost_Excle = nullptr;
    const EmployeeModel_ExcleField* employeeModel_Excle = nullptr;
    std::vector<engine::Ref<Aubble_WorkCD>> aubble_WorkCDList;
    std::vector<std::shared_ptr<engine::render::Material>> wallMates;
    std::vector<int> workingIndexSet;  // the working stations (a few; kept, so refreshes allocate nothing)
    std::vector<int> Costvalue;

    // ---- properties ----
    virtual RoomLayout roomLayout() const;
    virtual int curWorker() const;
    virtual int maxWorker() const;
    virtual BuildingSave* buildingSave() const;
    RoomSave* curRoomSave() const;
    const std::vector<int>& costValueArr() const { return Costvalue; }

    // ---- the room's life ----
    virtual void OnInit(BuildingItem* item);
    virtual void ArriveAtDrinkWaterPos(IRoomWorker* role) override;
    virtual void BeginWork(IRoomWorker* role) override;
    virtual void WorkOver(IRoomWorker* role);
    virtual float GetBuffedProduceTime() const;
    virtual float GetBuffedOutputMatF() const;
    virtual int GetBuffedOutputMat() const;
    virtual void PauseWork(IRoomWorker* role) override;
    virtual bool GetVacancyCount() const override;
    virtual bool AddRole(IRoomWorker* role) override;
    virtual void DismissEmployee(IRoomWorker* role) override;
    virtual void UpRoomLevel();
    virtual bool OnBuildAdvance();
    virtual void SetExcleData();
    virtual bool SetWorkCloths(IRoomWorker* role);
    virtual void SetInitCloths(IRoomWorker* role);
    virtual void SetBrightnessByTimeState(float brightness);
    virtual void SetProb(IRoomWorker* role);
    void DeleteRoom();

    // ---- steps of the cycle that the room kinds reuse ----
    bool TryGetWorkCD(IRoomWorker* role, bool retry, Aubble_WorkCD*& bubble);
    bool TryGetWorkingProductionCD(IRoomWorker* role, Aubble_WorkCD*& bubble) const;
    virtual bool TryUseWorkMaterials(bool spend);
    void EnterWaitMaterialState(IRoomWorker* role);
    void RegisterWaitMaterialRole(IRoomWorker* role);
    void ClearWaitMaterialRole(IRoomWorker* role) override;
    void RefreshWorkstationEffects();
    void SpawnWorkOutputResEffect(IRoomWorker* role, ResType id, float amount);
    float ApplyWorkEfficiencyToOutput(IRoomWorker* role, float output) const;
    void SyncRoomSaveWorkerCount();
    int GetMinStorDoor(IRoomWorker* role) const override;
    glm::vec3 GetMinStorDoor_Pos(IRoomWorker* role) const override;
    // Called when the room's path object exists (or at once when there is no path template).
    void OnPathReady(engine::Transform* pathObject);
    void CreatAubble(glm::vec3 position);
    // One of the in-room point groups its path holds (`&RoomPath_Base::workstationPosArr`, ...);
    // empty while the room has no path.
    const PointList& PathPoints(PointList RoomPath_Base::*group) const;
    // A group of this kind only on its path (`RoomPath_Base::KindGroup`); empty without a path.
    const PointList& KindPathPoints(const char* name) const;
    // World position of point k of a group; false when there is no such point.
    static bool PointAt(const PointList& group, int k, glm::vec3& out);

    // ---- IWorkRoom ----
    RoomType GetRoomType() const override { return roomType; }
    RoomLayout GetRoomLayout() const override { return roomLayout(); }
    int GetCurWorker() const override { return curWorker(); }
    int GetMaxWorker() const override { return maxWorker(); }
    engine::Behaviour* RoomBehaviour() override { return this; }

    // ---- IHubRoom: the rules' and the production figures' view ----
    RoomSave* Save() override { return curRoomSave(); }
    RoomType Kind() const override { return roomType; }
    RoomLayout Layout() const override { return roomLayout(); }
    int CurWorker() const override { return curWorker(); }
    int MaxWorker() const override { return maxWorker(); }
    int OccupiedWorkstations() const override;
    const BuildLevel_ExcleField* LevelRow() const override { return buildlevel_Excle; }
    float BuffedProduceTime() const override { return GetBuffedProduceTime(); }
    float BuffedOutputMatF() const override { return GetBuffedOutputMatF(); }
    const BuildCost_ExcleField* CostRow() const override { return buildCost_Excle; }
    std::span<const float> CostValues() const override { return costValueF_; }
    int StaffCount() const override { return static_cast<int>(allRole.size()); }
    IHubRole* Staff(int index) override;
    void OnDestroy() override;

    // Runs `fn` after `seconds` of game time on this room's timers, as Invoke does (the same order
    // among the frame's timers, cancelled with the room); the callable waits in the room's kept
    // slots instead of being boxed by the timer, so a meal, a glass or a rest costs no allocation.
    void Later(InRoomAction fn, float seconds);

    // The kind's input resource types (entries > 0), for the wait registry.
    std::vector<ResType> InputResTypes() const;

    // ==== area blocks: other branches declare their members below, one commented block each ====

    // ---- producing rooms (room_weapon, room_farm, room_livestock, room_lumber, room_garage) ----
    // The bubble's per-frame call while its cycle runs (growth stages, walks), with the elapsed time.
    virtual void CheckWorkCD(IRoomWorker* role, float elapsed) { (void)role, (void)elapsed; }
    // The kind's part of the demolition (labels, markers), before the base's.
    virtual void DeleteRoomOfKind() {}
    // ---- end of producing rooms ----
    // ---- looks: the work bubbles' production-boost fill ----
    void SetWorkBubblesProductIncreaseColor(bool active) override;
    // ---- end of looks ----
    // ---- people: the broadcast room's arrival slots (room_base_broadcast.cpp) ----
    // Each running recruiting cycle holds one reserved arrival slot for the recruit it brings.
    // Before a new cycle of this worker: false (and the worker waits for a slot) when none is free.
    bool GuangBoReserveOnBegin(IRoomWorker* role, Aubble_WorkCD* bubble);
    // A cycle's end: the recruits are asked for and the slot released.
    void GuangBoCycleOver();
    // Reserves a slot and starts the next cycle; false when no slot is free.
    bool BeginNextProduceCdAfterGuangBoReserve(IRoomWorker* role, Aubble_WorkCD* bubble, bool logFailure);
    // The arrival manager's retry of a waiting worker; true when its cycle now runs.
    bool GuangBoRetrySlotWait(IRoomWorker* role, bool waitNextProduceCd);
    // Running recruiting cycles (each holds a slot).
    int RunningGuangBoCycles() const;
    bool _suppressGuangBoSlotReserveFailLog = false;
    // ---- end of people ----

protected:
    virtual int GetRoomSaveWorkerCount() const;
    virtual void SetWorkDir(IRoomWorker* role);
    virtual void SetWaitMaterialAnimator(IRoomWorker* role);
    virtual void SetWorkAnimator(IRoomWorker* role);
    void AddWaitMaterialRes(IRoomWorker* role, ResType id);
    void CompareDistanceToNavMesh();
    bool missingPathLogged_ = false;
    // The production figures hear of every change that moves this room's rates.
    void MarkStatsDirty();

private:
    void RunLater(std::size_t slot);
    NotCopied<std::vector<InRoomAction>> later_;  // the delayed steps waiting; an empty slot is free
    std::vector<float> costValueF_;  // Costvalue as the figures read it
    bool statsRegistered_ = false;
    // Staff(k)'s answer for the worker last seen at allRole[k].
    struct StaffHub {
        engine::InstanceId id = std::numeric_limits<engine::InstanceId>::min();
        IHubRole* hub = nullptr;
    };
    std::vector<StaffHub> staffHubs_;
};

}  // namespace game
