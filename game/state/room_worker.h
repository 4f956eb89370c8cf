// The meeting point of rooms and survivors. The room base (game/base) and the survivors
// (game/survivors) sit side by side and never include each other, so each side talks to the other
// through one small interface declared here:
//  - IRoomWorker: what a room asks of the survivor working at one of its workstations
//    (Role_Base implements it);
//  - IWorkRoom: what survivors, paths and the hub ask of a built room (RoomBase implements it).
// WorkerRef is the weak handle rooms keep on a worker: it reads null once the survivor's object is
// destroyed, so a registry of waiting workers never touches a dead survivor.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/object.h"
#include "game/state/room_types.h"
#include "game/state/state_types.h"

namespace game {

class IWorkRoom;

// What follows a step inside a room: the end of an in-room walk, or a room's delayed step (a meal
// eaten, a glass drunk). Rooms make these all day long, so they live inline (no allocation); a
// capture bigger than the capacity fails to compile where it is made.
using InRoomAction = engine::InlineFunction<void(), 128>;

class IRoomWorker {
public:
    virtual ~IRoomWorker() = default;
    // The behaviour that carries this worker (its life decides whether a WorkerRef still holds).
    virtual engine::Behaviour* WorkerBehaviour() = 0;

    // --- what the production cycle reads ---
    virtual std::string WorkerName() const = 0;
    virtual bool IsDead() const = 0;
    virtual bool IsHero() const = 0;
    virtual WorkState GetWorkState() const = 0;
    virtual void SetWorkState(WorkState state) = 0;
    // The pending state after a treatment (CompTreatment); NONE when there is none.
    virtual WorkState GetCompTreatment() const = 0;
    virtual int GetWorkIndex() const = 0;
    virtual void SetWorkIndex(int index) = 0;
    virtual IWorkRoom* GetWorkRoom() const = 0;
    virtual void SetWorkRoom(IWorkRoom* room) = 0;
    virtual RoomLayout GetCurInRoom() const = 0;  // curInRooom
    virtual void SetCurInRoom(RoomLayout layout) = 0;
    virtual bool GetWaitLackMaterial() const = 0;
    virtual void SetWaitLackMaterial(bool waiting) = 0;
    virtual void ClearWaitMaxCount() = 0;
    // ---- producing rooms: the weapon room's cap wait, the farm's harvest and watering, in-room
    // walks. Defaults for workers that carry none of these (a room then sees the flag unset).
    virtual bool GetWaitMaxCount() const { return false; }
    virtual void SetWaitMaxCount() {}
    virtual void SetHarvest(bool harvesting) { (void)harvesting; }
    virtual void SetWateringEffect(bool on) { (void)on; }
    // Walks inside the room to a point, then calls onArrive (at once without a mover).
    virtual void WalkInRoomTo(glm::vec3 point, InRoomAction onArrive) {
        (void)point;
        if (onArrive) onArrive();
    }
    // ---- end of producing rooms ----
    // 1 for a hero, else the lowest rate of its active negative states, in [0, 1].
    virtual float WorkEfficiencyRate() const = 0;
    virtual glm::vec3 WorldPosition() const = 0;
    // RoleSave.work_Layout.
    virtual void SetSaveWorkLayout(RoomLayout layout) = 0;

    // --- poses and props (no-ops are fine until the survivor's look exists) ---
    virtual void SetWorkFacing(bool reset, float yawDegrees) = 0;
    // State names of the hub's animation-name table (static texts: nothing is copied per cycle).
    virtual void PlayWorkAnimation(std::string_view first, std::string_view second, bool plainAnimator) = 0;
    virtual void SetMoverIdle() = 0;
    virtual void SetMoverSitting() = 0;
    virtual void ShowWorkProp(int propIndex, int secondPropIndex) = 0;  // -1: none
    virtual void HideWorkProp() = 0;
    // Hiring and dismissal: the roster learns whether it has a job now.
    virtual void OnJobChanged(bool hasJob) = 0;
    // Dismissal of a worker that was working or walking to work.
    virtual void StopForDismissal(IWorkRoom* fromRoom) = 0;
    // Clothes: the work clothes of a body item id; false when nothing changed.
    virtual bool DressWorkClothes(int bodyItemId) = 0;
    virtual void DressOwnClothes() = 0;
    // Retry, a little later, to start work (the bubble did not exist yet).
    virtual void RetryBeginWorkLater(float seconds) = 0;
};

// A weak handle on a worker: null once the survivor's object is gone.
class WorkerRef {
public:
    WorkerRef() = default;
    WorkerRef(IRoomWorker* w) : worker_(w) {  // NOLINT: implicit like a pointer
        if (w) life_ = w->WorkerBehaviour();
    }
    IRoomWorker* get() const { return life_ ? worker_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    IRoomWorker* operator->() const { return get(); }
    engine::InstanceId id() const { return life_.id(); }
    friend bool operator==(const WorkerRef& a, const WorkerRef& b) { return a.id() == b.id(); }

private:
    engine::Ref<engine::Behaviour> life_;
    IRoomWorker* worker_ = nullptr;
};

// A survivor as the expedition garage sees it (Role_Base implements it): its car booking, its
// visibility on board, and where it goes once the car is back.
class IExploreCrew {
public:
    virtual ~IExploreCrew() = default;
    virtual engine::Behaviour* CrewBehaviour() = 0;
    virtual IRoomWorker* CrewWorker() = 0;
    virtual bool CrewDead() const = 0;
    virtual int ExploreCarIndex() const = 0;  // RoleSave.exploreCarIndex, -1 none
    virtual void SetExploreCarIndex(int car) = 0;
    virtual bool ExploreIng() const = 0;  // RoleSave.exploreIng: on board
    virtual void SetExploreIng(bool onBoard) = 0;
    virtual bool CrewShown() const = 0;
    virtual void SetCrewShown(bool shown) = 0;
    // Stops every movement and its own timer bubble; the mover leaves the in-room area.
    virtual void StopCrewMoves() = 0;
    virtual void PlaceCrewAt(glm::vec3 position) = 0;
    // Boarding: props away, work state Explore, needs bubble removed, hidden.
    virtual void BoardCar() = 0;
    virtual bool CrewInjured() const = 0;
    // A failed trip: health 0 and the injured state (a hero-bound survivor keeps only health 0).
    virtual void InjureOnFailedTrip() = 0;
    // Out of the car: to treatment when injured and the injured row forces it, else to its dorm.
    virtual void GoOnAfterTrip() = 0;
};

// What survivors, the in-room paths and the hub ask of a built room.
class IWorkRoom {
public:
    virtual ~IWorkRoom() = default;
    virtual RoomType GetRoomType() const = 0;
    virtual RoomLayout GetRoomLayout() const = 0;
    virtual int GetCurWorker() const = 0;
    virtual int GetMaxWorker() const = 0;
    virtual bool GetVacancyCount() const = 0;
    virtual bool AddRole(IRoomWorker* worker) = 0;
    virtual void DismissEmployee(IRoomWorker* worker) = 0;
    virtual void BeginWork(IRoomWorker* worker) = 0;
    virtual void PauseWork(IRoomWorker* worker) = 0;
    virtual void ClearWaitMaterialRole(IRoomWorker* worker) = 0;
    virtual void ArriveAtDrinkWaterPos(IRoomWorker* worker) = 0;
    virtual int GetMinStorDoor(IRoomWorker* worker) const = 0;
    virtual glm::vec3 GetMinStorDoor_Pos(IRoomWorker* worker) const = 0;
    // Puts the worker in this room's work clothes; true when they changed (none by default).
    virtual bool SetWorkCloths(IRoomWorker* worker) {
        (void)worker;
        return false;
    }
    // The room's behaviour (for a weak handle on the room).
    virtual engine::Behaviour* RoomBehaviour() = 0;
};

}  // namespace game
