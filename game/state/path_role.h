// What walking needs of a survivor, and what the rooms, the router and the monsters ask of the
// path services. The survivors' movers and path queue (game/survivors), the rooms' in-room points
// and router (game/base) and the monsters (game/defence) sit side by side and never include each
// other, so they meet here:
//  - IPathRole: a survivor or hero that walks (Role_Base implements it; it is an IRoomWorker);
//    its routing state is one RoleRoute it holds;
//  - IStatePathHooks: the path services (PathColMgr fills StateHooks::paths at chapter start);
//  - ISpawnRoute: a monster spawn route under the chapter's path object (MonsterSpawnRoute).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/object.h"
#include "game/state/room_types.h"
#include "game/state/room_worker.h"
#include "game/state/state_types.h"

namespace engine {
class Transform;
}

namespace game {

class IPathRole;
class Ai_Move;

// Called on arrival with the role that walked. Walks start all day long, so their continuations
// live inline (no allocation); a capture bigger than the capacity fails to compile where it is made.
using RoleAction = engine::InlineFunction<void(IPathRole*), 128>;
// Receives a computed path (a callback request: no role).
using PathAction = engine::InlineFunction<void(const std::vector<glm::vec3>&), 64>;
using PointList = std::vector<engine::Ref<engine::Transform>>;

// A weak handle on a room: null once the room's object is gone.
class WorkRoomRef {
public:
    WorkRoomRef() = default;
    WorkRoomRef(IWorkRoom* r) : room_(r) {  // NOLINT: implicit like a pointer
        if (r) life_ = r->RoomBehaviour();
    }
    IWorkRoom* get() const { return life_ ? room_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    IWorkRoom* operator->() const { return get(); }
    friend bool operator==(const WorkRoomRef& a, const WorkRoomRef& b) { return a.get() == b.get(); }

private:
    engine::Ref<engine::Behaviour> life_;
    IWorkRoom* room_ = nullptr;
};

// The routing fields a walking survivor carries (position names are the keys of saved paths).
struct RoleRoute {
    WorkRoomRef curToRooom;       // the room the current route goes to
    WorkRoomRef DismissRooom;     // the room it was last dismissed from (a tower for the crews)
    int curChooseDoorId = 1;      // the entry door chosen for curToRooom
    std::string curPos_Name;      // "RL_3_3_Door2", "RL_Tower_2", "RL_DOOR" ...
    std::string targetPos_Name;   // "RL_5_2_Door1", "bigDoor", "BirthPos" ...
    RoomLayout lastInRooom = RoomLayout::RL_None;
    int pathMoveGenAtActivePath = 0;  // the path generation of the path being walked
    int towerIndex = -1;              // the saved tower post, -1 none
    int wallPosIndex = 0;             // the saved wall post
};

// A survivor or hero that walks. The defaults answer for a survivor without those services.
class IPathRole : public IRoomWorker {
public:
    virtual RoleRoute& route() = 0;
    virtual Ai_Move* mover() = 0;
    // A hero whose job room is set.
    virtual bool IsWorkerRole() const { return GetWorkRoom() != nullptr; }
    virtual IWorkRoom* GetDormRoom() const { return nullptr; }
    virtual bool IsBlockingWorkstationRecall() const { return false; }
    virtual void SetClothesOnRoomEnter(IWorkRoom*) {}
    virtual void HeroIdleWanderInWorkRoom() {}
    // Whether it is the survivor's work time now.
    virtual bool WorkeringTime() const { return true; }
    virtual int QueueIndex() const { return -1; }  // place in the canteen's line, -1 none
    virtual bool IsCarrying() const { return false; }
    // A failed path offered to the drink, meal and therapy flows; true when one took it.
    virtual bool AbortDrinkWaterPath() { return false; }
    virtual bool AbortMealPath() { return false; }
    virtual bool AbortTherapyPath() { return false; }
};

// A monster spawn route (the way-points are its parent's children).
class ISpawnRoute {
public:
    virtual ~ISpawnRoute() = default;
    virtual int RouteIndex() const = 0;
    virtual bool IsSpawnOnScreen() const = 0;
    virtual void InitRoute() = 0;
    virtual const PointList& WayPoints() const = 0;
};

// Area names of the navigation graph.
inline constexpr const char* kAreaWalkable = "Walkable";
inline constexpr const char* kAreaInRoom = "inRoom";
inline constexpr const char* kAreaAssart = "Assart";

// The path services, filled by the chapter's PathColMgr.
class IStatePathHooks {
public:
    virtual ~IStatePathHooks() = default;
    // Walks on an area (save: try and store the saved path of the role's position names).
    virtual void SetTargetPath(bool save, const std::string& area, glm::vec3 start, glm::vec3 end, IPathRole* role,
                               RoleAction action) = 0;
    virtual void SetTarget_NavMesh_path(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action) = 0;
    virtual void SetTarget_NavMesh_InRoom(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action,
                                          bool moveAsInRoom) = 0;
    virtual void CheckMeshPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action, int pathID) = 0;
    // The shortest path to any of `ends`.
    virtual void CheckMinShortPath(bool save, const std::string& area, IPathRole* role, RoleAction action,
                                   glm::vec3 start, const std::vector<glm::vec3>& ends) = 0;
    virtual void CalcMinPath(bool save, const std::string& area, glm::vec3 start, IPathRole* role, RoleAction action,
                             const std::vector<glm::vec3>& ends) = 0;
    // A callback request for the walkable area (a one-point path at the start when it fails).
    virtual void CheckMeshPathFor(glm::vec3 start, glm::vec3 end, PathAction action) = 0;
    // The nearest point of the area within 10 (into `found`); true when it lies less than 1 away.
    virtual bool CheckPointOnNavMesh(glm::vec3 point, const std::string& area, glm::vec3& found) = 0;
    virtual void ApplyMoveArea(IPathRole* role, const std::string& area) = 0;
    virtual void ToBirthPos(IPathRole* role, RoleAction action) = 0;
    // First point of "NewRoleToDoor"; false when the chapter has none.
    virtual bool NewRoleToDoorFirst(glm::vec3& out) const = 0;
    // Door points of a plot (empty when none).
    virtual const PointList& RoomDoor(RoomLayout layout) const = 0;
    virtual int GetRoleMoveGeneration(IPathRole* role) const = 0;
    virtual bool IsRoleMoveGenerationCurrent(IPathRole* role, int captured) const = 0;
    // A monster's spawn route: way-points and routeIndex; false when none could be chosen.
    virtual bool TryPickSpawnRoute(PointList& wayPoints, int& routeIndex) = 0;
    virtual int GetLaneIndex(int routeIndex) const = 0;
    virtual int NavPathIdWalkable() const = 0;
    virtual int NavPathIdInRoom() const = 0;
};

// Hero deployment's answer to a hero whose path failed for good.
class IStateHeroNavFailHooks {
public:
    virtual ~IStateHeroNavFailHooks() = default;
    virtual void OnSceneHeroNavFailed(IPathRole* role) = 0;
};

}  // namespace game
