// RoomPath_Base: the in-room navigation of a room, on its path object ("<modelName>_Path"). It
// holds the room's named point groups (each the ordered children of the child of that name),
// spawns the room's in-room graph piece ("<modelName>_NavMesh"), and walks survivors in through a
// door, to their workstation or bed, to the room's service, and out through a door. It also owns
// the shelter's table of fixed door pairs between neighbouring plots. Room kinds with their own
// behaviour derive from it and override the virtual walks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/state/path_role.h"
#include "game/state/room_types.h"

namespace game {

class RoomBase;

// What a walk out of a room keeps beside its own continuation: the generation of its walk (known
// only once the walk is queued) and the continuation it carries on to (the leg after the door, the
// bar's way out). Records live in one kept table whose entries are reused, so these walks allocate
// nothing once the table has grown to the most walks under way at once. The walk's continuation
// holds the record; it gives its entry back when the continuation runs out or is dropped.
class WalkRecord {
public:
    // Names an entry while its record lives (a later record in the same entry has another serial).
    struct Key {
        std::uint32_t index = 0, serial = 0;
    };
    explicit WalkRecord(RoleAction then = nullptr);
    WalkRecord(WalkRecord&& o) noexcept : index_(std::exchange(o.index_, kNone)) {}
    WalkRecord& operator=(WalkRecord&&) = delete;
    WalkRecord(const WalkRecord&) = delete;
    ~WalkRecord();

    Key key() const;
    int generation() const;
    // The carried continuation, handed on once (empty after).
    RoleAction TakeThen() const;
    // The generation of the record `key` names, while it lives (null once it was given back): set
    // when the walk has been queued.
    static int* GenerationOf(Key key);
    // Entries of the table (used or free), for the tests.
    static std::size_t Entries();

private:
    static constexpr std::uint32_t kNone = ~0u;
    std::uint32_t index_ = kNone;
};

class RoomPath_Base : public engine::Behaviour {
public:
    engine::Ref<RoomBase> room;
    PointList Room_doorPos;
    PointList ExitRoomPath1;
    PointList ExitRoomPath2;
    PointList EnterRoomPath1;
    PointList EnterRoomPath2;
    PointList HeroIdlePos;
    PointList workstationPosArr;
    PointList workerPos;
    PointList SitPos;
    PointList idlePos;
    PointList idlePos2;
    engine::Ref<engine::Transform> RoomMavMesh;

    struct FixedPair {
        RoomLayout from, to;
        int exitDoor, enterDoor;
    };
    static const std::vector<FixedPair>& _fixedPairs();

    virtual void OnInit(RoomBase* _room);
    virtual void EnterDoor(IPathRole* role);
    // The workstation (or bed) walk and the room's service take the survivor as the room sees it;
    // the walks that need its mover ask it for its path role (`AsPathRole`).
    virtual void GoToWorkstationPos(IRoomWorker* role);
    virtual void GoConsumption(IRoomWorker* role);
    virtual void ExitDoor(IPathRole* role, int doorID, RoleAction action);

    const PointList& GetEnterDoorPath(int doorID) const;
    const PointList& GetExitDoorPath(int doorID) const;

    // Asked once a survivor stands inside through a door (EnterDoor); true when it took over the
    // survivor's next step (the chapter's rooms hand their guests to the room's own service).
    static FnSeam<bool(RoomPath_Base&, IPathRole*)>& entered();

    // The children, in order, of the child `name` of `root` (empty when there is none).
    static PointList Group(engine::Transform* root, const char* name);
    // A group of one room kind only ("takeMealPos", "SitPos2", "drinkWaterPos", ...): read from the
    // path object on first use and kept until the path is set up again.
    const PointList& KindGroup(const char* name) const;

    static void InitFixedOutdoorRoute();
    static bool TryGetFixedDoors(RoomLayout from, RoomLayout to, int& exitDoor, int& enterDoor);
    // Forgets the table (tests: the first lookup then builds it).
    static void ResetFixedDoors();

    void OnDisable() override;
    static void RegisterComponent();
    // The path component of a room kind (the serving rooms', the garage's and the lumber plant's
    // own, else the base), added to a path object that carries none.
    static RoomPath_Base* AddForKind(engine::GameObject* pathObject, RoomType kind);
    static IPathRole* AsPathRole(IRoomWorker* role) { return dynamic_cast<IPathRole*>(role); }

    // Local offsets of the explore room's objects and the lift of every path object.
    static constexpr glm::vec3 kExploreMeshLocal{1.49f, 0.f, -1.63f};
    static constexpr glm::vec3 kExplorePathLocal{0.77f, 0.2f, -2.23f};
    static constexpr float kPathLift = 0.2f;

protected:
    // Logs a missing point (kind, slot, group, survivor) and answers false.
    bool CheckGroup(const PointList& group, int index, const char* groupName, IPathRole* role) const;
    // The opening of every walk to a workstation: nothing while the survivor's recall is blocked;
    // its mover counts as in the room when it stands in this one; `target` = its point
    // (`GetWorkIndex`) of `group`, logged and stopped when missing. Answers the path service, or
    // none when the walk does not go on.
    IStatePathHooks* BeginWorkstationWalk(IPathRole* role, const PointList& group, const char* groupName,
                                          glm::vec3& target) const;
    static IStatePathHooks* Paths();
    // The walk to the survivor's place (`workerPos` point `workIndex`) opened by
    // BeginWorkstationWalk; on arrival, unless its recall is now blocked, `arrived` (unset: it is
    // stood exactly on the point and the room's work begins).
    void WalkToWorkerPos(IPathRole* role, std::function<void(IPathRole*, glm::vec3)> arrived = nullptr);
    // The in-room walk out to `target`; on arrival, unless a newer move replaced it, the survivor
    // is on the paths and `action` runs.
    void ExitWalk(IPathRole* role, glm::vec3 target, bool markInRoom, RoleAction action);
    // The exit point of door `doorID` nearest the survivor's target room, else the room's
    // preferred door for it; false (logged, stopped) when the door has no exit points.
    bool ExitTarget(IPathRole* role, int doorID, glm::vec3& target) const;

private:
    mutable std::vector<std::pair<std::string, PointList>> kindGroups_;
    static void SetDoor(RoomLayout from, RoomLayout to, int exitDoor, int enterDoor);
};

}  // namespace game
