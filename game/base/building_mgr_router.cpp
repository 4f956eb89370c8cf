// The router between rooms: BuildingMgr's members that chain a survivor's walks (out through a
// door of its room, outdoors to the target's entry points, in by the target's points).
#include <cfloat>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/room_path_base.h"
#include "game/base/room_queue.h"
#include "game/state/ai_move.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// "RL_3_3", "RL_DOOR", "RL_Tower": the layout's name as the position names spell it.
std::string RoomLayoutName(RoomLayout l) {
    // A slot's value carries two digits, the tens for the land and the units for the place on it:
    // 33 splits into 33 / 10 = 3 and 33 % 10 = 3. The layouts with a name of their own must be
    // listed as cases, or they would be spelled as slots.
    const int v = static_cast<int>(l);
    switch (l) {
        case RoomLayout::RL_None: return "RL_None";
        case RoomLayout::RL_DOOR: return "RL_DOOR";
        case RoomLayout::RL_Path: return "RL_Path";
        case RoomLayout::RL_Tower: return "RL_Tower";
        case RoomLayout::RL_Wall: return "RL_Wall";
        case RoomLayout::RL_Assart: return "RL_Assart";
        default: return fmt::format("RL_{0}_{1}", v / 10, v % 10);
    }
}

// May be null, so callers test it. Continuations call this again when they run instead of
// capturing the pointer from the start of the walk.
IStatePathHooks* Paths() { return StateHooks::Get().paths.get(); }

// Gives null for a null room, a room without a path object and a path object of another type
// alike, so callers need just one test.
RoomPath_Base* PathOf(RoomBase* room) { return room ? dynamic_cast<RoomPath_Base*>(room->roomPath) : nullptr; }

bool IsWaterDrinker(IPathRole* role) {
    const WorkState s = role->GetWorkState();
    return s == WorkState::drinkWater_OnPath || s == WorkState::drinkWater;
}
bool IsWaterRoom(RoomBase* room) {
    return room && (room->roomType == RoomType::boil_water || room->roomType == RoomType::water_treatment_plant);
}
// From 10 up a value is read as land and place digits. SetRoleMovePath divides such keys by 10 to
// tell whether two rooms share a land.
bool IsSlotKey(RoomLayout l) { return static_cast<int>(l) >= 10; }

// Entry points 0 and 1 of `door`, in one list kept for every walk (the path calls copy what they
// keep), so a walk's last leg allocates nothing. Valid until the next call.
const std::vector<glm::vec3>& EntryEnds(RoomBase* room, int door) {
    static std::vector<glm::vec3> ends;
    ends.clear();
    if (RoomPath_Base* p = PathOf(room)) {
        // Looks no further than the first two points and drops null ones: a list with a null first
        // point and a valid second yields one end. An empty result means the door cannot be walked
        // to, and callers must test for it.
        const PointList& entry = p->GetEnterDoorPath(door);
        for (std::size_t i = 0; i < entry.size() && i < 2; ++i)
            if (entry[i]) ends.push_back(entry[i]->position());
    }
    return ends;
}

// The last leg: outdoors to entry point 0 or 1 of `door`, then the target's EnterDoor.
void WalkToEntry(RoomBase* endRoom, IPathRole* role, int door, bool save) {
    // Every route into a slot room that is made of separate legs ends here. The walk starts from
    // the role's position at the time of this call, so after an exit leg it begins outside the
    // door and not where the route began.
    IStatePathHooks* paths = Paths();
    RoomPath_Base* p = PathOf(endRoom);
    const std::vector<glm::vec3>& ends = EntryEnds(endRoom, door);
    if (!paths || !p || ends.empty()) {
        engine::Log::Error(fmt::format("Router: room {0} on slot {1} has no entry points for door {2}; {3} stays",
                                       endRoom ? static_cast<int>(endRoom->roomType) : -1,
                                       endRoom ? static_cast<int>(endRoom->roomLayout()) : -1, door,
                                       role->WorkerName()));
        // With nowhere to go the role's current movement is stopped too, so it does not carry on
        // along an earlier path. EnterDoor is not reached in this case.
        if (Ai_Move* m = role->mover()) m->StopAllState();
        return;
    }
    // The continuation runs after this function has returned, so it holds its own Ref to the path
    // object and tests both it and the role on arrival.
    engine::Ref<RoomPath_Base> target = p;
    paths->CheckMinShortPath(save, kAreaWalkable, role,
                             [target](IPathRole* r) {
                                 if (target && r) target->EnterDoor(r);
                             },
                             role->WorldPosition(), ends);
}

// Out of `from` through `door`, then a walkable path to `point` (the tower, wall and gate legs).
void ExitThenWalkTo(RoomPath_Base* path, RoomBase* from, IPathRole* role, int door, glm::vec3 point, RoleAction arrive) {
    // Two legs chained by a callback: ExitDoor runs first, and its ending starts the outdoor leg.
    // The arrival action belongs to the second leg and must not run at the door.
    engine::Ref<RoomBase> room = from;
    // Carries the leg's own continuation besides its state: it waits in a walk record (a tower,
    // wall or gate leg out of a room).
    path->ExitDoor(role, door, [room, point, leg = WalkRecord(std::move(arrive))](IPathRole* rr) {
        IStatePathHooks* p = Paths();
        if (!rr || !p) return;
        // Written once the role is out, before the next leg starts, so lastInRooom names the room
        // just left and not one the role is still crossing.
        if (room) rr->route().lastInRooom = room->roomLayout();
        p->SetTargetPath(true, kAreaWalkable, rr->WorldPosition(), point, rr, leg.TakeThen());
    });
}
}  // namespace

namespace {
// The line of a canteen lives on its path object.
RoomQueue* LineOf(RoomBase* room) {
    auto* path = room ? dynamic_cast<RoomPath_Base*>(room->roomPath) : nullptr;
    return path ? path->GetComponent<RoomQueue>() : nullptr;
}
}  // namespace

// Does nothing when the room has no line or the role is not an IQueueDiner, so it can be called
// for any pair without a check beforehand.
void BuildingMgr::LeaveCanteenLineHalfway(RoomBase* room, IPathRole* role) {
    RoomQueue* line = LineOf(room);
    auto* diner = dynamic_cast<IQueueDiner*>(role);
    if (line && diner) line->LeaveHalfway(diner);
}

// The out parameter is written only when the result is true; on false the caller's value is left
// as it was and must not be relied on.
bool BuildingMgr::CanteenLineCheck3Pos(RoomBase* room, glm::vec3& at) {
    RoomQueue* line = LineOf(room);
    if (!line || !line->lineCheck3Trans) return false;
    at = line->lineCheck3Trans->position();
    return true;
}

// The single shared set of hooks. As a function-local static it is built on the first call, so
// other start-up code can fill it whatever the order in which files are initialised. A hook may be
// unset, so each use in the router tests it first.
BuildingMgr::RouterTargets& BuildingMgr::routerTargets() {
    static RouterTargets t;
    return t;
}
// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)BuildingMgr::routerTargets(), true);

// Slot 33 with door 2 gives "RL_3_3_Door2". These strings go into the route's curPos_Name and
// targetPos_Name.
std::string BuildingMgr::DoorName(RoomLayout layout, int door) {
    return fmt::format("{0}_Door{1}", RoomLayoutName(layout), door);
}

// A role on a water-drinking state bound for a water room is sent to door 1 whatever the distance;
// otherwise the room picks. Both pointers must be non-null, as neither is tested here.
int BuildingMgr::ChooseEnterDoor(RoomBase* endRoom, IPathRole* role) {
    if (IsWaterDrinker(role) && IsWaterRoom(endRoom)) return 1;
    return endRoom->GetMinStorDoor(role);
}

// Straight-line distance to the nearest target. An empty list gives FLT_MAX, which loses every
// comparison against a real distance.
float BuildingMgr::GetTargetMinDistance(glm::vec3 startPos, const std::vector<glm::vec3>& targetPoints) {
    float best = FLT_MAX;
    for (const glm::vec3& t : targetPoints) best = std::min(best, glm::length(t - startPos));
    return best;
}

// The list is never empty: it holds door1 and, if present, door2, or the world origin alone when
// the room has no door1 to measure to. It is refilled on each call, so use the reference before
// calling again.
const std::vector<glm::vec3>& BuildingMgr::GetRoomOuterTargetPoints(RoomBase* room) {
    static std::vector<glm::vec3> pts;  // kept between walks
    pts.clear();
    if (!room || !room->buildingItem || !room->buildingItem->door1) {
        pts.push_back(glm::vec3(0.f));
        return pts;
    }
    pts.push_back(room->buildingItem->door1->position());
    if (room->buildingItem->door2) pts.push_back(room->buildingItem->door2->position());
    return pts;
}

// Estimates the cost of leaving by one door: for each exit point, the straight line from the role
// to it plus the straight line on to the nearest target, keeping the smallest sum. An exit point 3
// away with a target 4 beyond it counts as 7. FLT_MAX means the door has no usable exit point.
float BuildingMgr::GetExitDoorRouteDistance(RoomBase* curInRoom, IPathRole* role, int doorId,
                                            const std::vector<glm::vec3>& targetPoints) {
    RoomPath_Base* p = PathOf(curInRoom);
    if (!p) return FLT_MAX;
    const PointList& exits = p->GetExitDoorPath(doorId);
    float best = FLT_MAX;
    const glm::vec3 from = role->WorldPosition();
    for (const auto& e : exits) {
        if (!e) continue;
        best = std::min(best, glm::length(e->position() - from) + GetTargetMinDistance(e->position(), targetPoints));
    }
    return best;
}

int BuildingMgr::GetBestExitDoorId(RoomBase* curInRoom, IPathRole* role, const std::vector<glm::vec3>& targetPoints) {
    if (!curInRoom || !role) return 1;
    // The two doors are compared only when the building has a second one and there is something to
    // measure to; in other cases the room's own choice stands.
    if (curInRoom->buildingItem && curInRoom->buildingItem->door2 && !targetPoints.empty()) {
        const float d1 = GetExitDoorRouteDistance(curInRoom, role, 1, targetPoints);
        const float d2 = GetExitDoorRouteDistance(curInRoom, role, 2, targetPoints);
        // A tie goes to door 1, which also covers both doors coming back as FLT_MAX. With d1 = 12
        // and d2 = 9 the answer is 2.
        return d1 <= d2 ? 1 : 2;
    }
    return curInRoom->GetMinStorDoor(role);
}

// Looks up a fixed pair of doors for this pair of layouts. On false the caller has to choose both
// doors itself and overwrite the outputs, as both callers do.
bool BuildingMgr::TryResolveOutdoorDoors(RoomBase* curInRoom, RoomBase* endRoom, IPathRole* role, int& exitDoorId,
                                         int& enterDoorId) {
    exitDoorId = 0;
    enterDoorId = 0;
    if (!curInRoom || !endRoom) return false;
    // Checked before the fixed table, since a fixed pair would otherwise override the door 1 that
    // ChooseEnterDoor gives to water drinkers.
    if (IsWaterDrinker(role) && IsWaterRoom(endRoom)) return false;
    return RoomPath_Base::TryGetFixedDoors(curInRoom->roomLayout(), endRoom->roomLayout(), exitDoorId, enterDoorId);
}

// Starts the route from the room the role reports being in. A null targetRoom is caught and logged
// by SetRoleMovePath.
void BuildingMgr::GotoOhterRoom(RoomBase* targetRoom, IPathRole* role) {
    if (!role) {
        engine::Log::Error("SetRoleMovePath_role null");
        return;
    }
    SetRoleMovePath(role->GetCurInRoom(), targetRoom, role);
}

// Needs non-null rooms and role. It records the route's names and door, queues the walk out, and
// leaves the outdoor leg to the callback.
void BuildingMgr::ExitRoomThenOutdoorTo(RoomBase* curInRoom, RoomBase* endRoom, IPathRole* role, int exitDoorId,
                                        int enterDoorId) {
    RoleRoute& r = role->route();
    r.curPos_Name = DoorName(curInRoom->roomLayout(), exitDoorId);
    r.targetPos_Name = DoorName(endRoom->roomLayout(), enterDoorId);
    // Replaces any door chosen earlier, because a fixed pair may name a different entry door than
    // ChooseEnterDoor did.
    r.curChooseDoorId = enterDoorId;
    RoomPath_Base* p = PathOf(curInRoom);
    if (!p) {
        engine::Log::Error(fmt::format("Router: room on slot {0} has no in-room points; {1} walks from where it is",
                                       static_cast<int>(curInRoom->roomLayout()), role->WorkerName()));
        // Without in-room points the exit leg is skipped, and lastInRooom is not updated on this
        // path.
        WalkToEntry(endRoom, role, enterDoorId, true);
        return;
    }
    // The leg's generation, known once the walk out is queued, waits in a walk record.
    WalkRecord leg;
    // Taken before the record is moved into the lambda below; afterwards the key is the only way
    // left here to reach it and fill in the generation.
    const WalkRecord::Key key = leg.key();
    engine::Ref<RoomBase> from = curInRoom;
    engine::Ref<RoomBase> to = endRoom;
    p->ExitDoor(role, exitDoorId, [leg = std::move(leg), from, to, enterDoorId](IPathRole* rr) {
        IStatePathHooks* paths = Paths();
        if (!rr || !to) return;
        // Drops the leg if the role's move is no longer the one this exit was queued for. The test
        // comes before the route is touched, so an outdated walk cannot alter the data of the
        // newer one or send the role to the old target.
        if (paths && !paths->IsRoleMoveGenerationCurrent(rr, leg.generation())) return;
        if (from) rr->route().lastInRooom = from->roomLayout();
        WalkToEntry(to.get(), rr, enterDoorId, true);
    });
    // Must follow ExitDoor, so that the number read belongs to the walk just queued. GenerationOf
    // can return null, in which case there is nothing to write.
    if (IStatePathHooks* paths = Paths())
        if (int* generation = WalkRecord::GenerationOf(key)) *generation = paths->GetRoleMoveGeneration(role);
}

// A fixed pair of doors wins. Otherwise the exit is the one with the shorter estimate to the
// target's outer doors, and the entry is chosen separately.
void BuildingMgr::TryMoveInBlockTwoDoor(RoomBase* curInRoom, RoomBase* endRoom, IPathRole* role) {
    int exitDoor = 0, enterDoor = 0;
    if (!TryResolveOutdoorDoors(curInRoom, endRoom, role, exitDoor, enterDoor)) {
        exitDoor = GetBestExitDoorId(curInRoom, role, GetRoomOuterTargetPoints(endRoom));
        enterDoor = ChooseEnterDoor(endRoom, role);
    }
    ExitRoomThenOutdoorTo(curInRoom, endRoom, role, exitDoor, enterDoor);
}

// The cases are tried in order and the first that fits ends the call: already in the target, same
// land, tower, wall door, then a slot room by where the role is. Tower and wall door must come
// before the final switch, which assumes a target with entry doors.
void BuildingMgr::SetRoleMovePath(RoomLayout curRooomLayout, RoomBase* endRoom, IPathRole* role) {
    if (!endRoom) {
        engine::Log::Error("SetRoleMovePath_endRoom null");
        return;
    }
    if (!role) {
        engine::Log::Error("SetRoleMovePath_role null");
        return;
    }
    RoleRoute& r = role->route();
    // Set before the cases are told apart, so the route names its target even when the role is
    // already there.
    r.curToRooom = endRoom;
    RoomPath_Base* endPath = PathOf(endRoom);
    auto& targets = routerTargets();

    // Already there.
    auto here = buildingItemDic.find(curRooomLayout);
    // Compares the registered room object and not just the layout key, so a different room object
    // on the same key does not count as being there.
    if (here != buildingItemDic.end() && here->second && here->second->room.get() == endRoom) {
        if (!endPath) return;
        engine::Ref<RoomPath_Base> ep = endPath;
        const WorkState s = role->GetWorkState();
        const int sv = static_cast<int>(s);
        if (s == WorkState::eat_Queue) {
            // Read before the role leaves the line, since leaving may change its index. An index
            // of 6 or more goes by way of the check point first; 5 or less enters directly, as
            // does any role for which no check point or mover is available.
            const int place = role->QueueIndex();
            if (targets.leaveLineHalfway) targets.leaveLineHalfway(endRoom, role);
            glm::vec3 p3;
            if (place > 5 && targets.lineCheck3Pos && targets.lineCheck3Pos(endRoom, p3) && role->mover()) {
                role->mover()->SetMoveTarget(std::vector<glm::vec3>{p3}, [ep, role]() {
                    if (ep) ep->EnterDoor(role);
                });
            } else {
                endPath->EnterDoor(role);
            }
            return;
        }
        // 7 to 11, 13 and 15 count as consuming; 12 and 14 do not. A consuming role goes to
        // GoConsumption even in the room it works or sleeps in, and so does a role that has
        // neither tie to this room.
        const bool consuming = (sv >= 7 && sv <= 10) || sv == 11 || sv == 13 || sv == 15;
        // Converted to IWorkRoom so that it is compared with GetWorkRoom and GetDormRoom as a
        // pointer of their own type.
        IWorkRoom* me = endRoom;
        if (!consuming && (role->GetWorkRoom() == me || role->GetDormRoom() == me)) {
            endPath->GoToWorkstationPos(role);
            role->SetClothesOnRoomEnter(me);
        } else {
            endPath->GoConsumption(role);
        }
        return;
    }

    const int curKey = static_cast<int>(curRooomLayout);
    const int endKey = static_cast<int>(endRoom->roomLayout());
    // Same land.
    if (IsSlotKey(curRooomLayout) && IsSlotKey(endRoom->roomLayout()) && curKey / 10 == endKey / 10) {
        auto it = buildingItemDic.find(curRooomLayout);
        RoomBase* cur = (it != buildingItemDic.end() && it->second) ? it->second->room.get() : nullptr;
        if (cur) {
            TryMoveInBlockTwoDoor(cur, endRoom, role);
            return;
        }
    }

    // A first choice of entry door, kept in the route for the cases below; a fixed pair may still
    // replace it in ExitRoomThenOutdoorTo.
    r.curChooseDoorId = ChooseEnterDoor(endRoom, role);
    IStatePathHooks* paths = Paths();
    if (!paths) return;
    auto curRoomOf = [this](RoomLayout l) -> RoomBase* {
        auto it = buildingItemDic.find(l);
        return (it != buildingItemDic.end() && it->second) ? it->second->room.get() : nullptr;
    };

    // A tower.
    if (endRoom->roomLayout() == RoomLayout::RL_Tower) {
        int towerIdx = 0;
        glm::vec3 stand{0.f};
        if (!targets.towerOf || !targets.towerOf(endRoom, towerIdx, stand)) {
            engine::Log::Error("Router: the tower target has no tower item; " + role->WorkerName() + " stays");
            return;
        }
        const std::string ground = fmt::format("{0}_{1}_Ground", RoomLayoutName(RoomLayout::RL_Tower), towerIdx);
        engine::Ref<RoomBase> tower = endRoom;
        // The tower index is tested on arrival and not at the start, so a role whose index has
        // become negative during the walk does not begin work.
        RoleAction arrive = [tower](IPathRole* rr) {
            if (tower && rr && rr->route().towerIndex >= 0 && routerTargets().beginPostWork)
                routerTargets().beginPostWork(tower.get(), rr);
        };
        // Keys below 11 have no room to walk out of, so the role goes straight to the stand point.
        // From 11 up it must first leave through a door.
        if (curKey < 11) {
            r.targetPos_Name = ground;
            paths->SetTargetPath(false, kAreaWalkable, role->WorldPosition(), stand, role, std::move(arrive));
            return;
        }
        RoomBase* cur = curRoomOf(curRooomLayout);
        RoomPath_Base* cp = PathOf(cur);
        if (!cp) return;
        // The stand point is the only target, so a building with two doors is left by the one with
        // the shorter estimated way to the tower.
        const int door = GetBestExitDoorId(cur, role, {stand});
        r.curPos_Name = DoorName(cur->roomLayout(), door);
        r.targetPos_Name = ground;
        ExitThenWalkTo(cp, cur, role, door, stand, std::move(arrive));
        return;
    }

    // The wall door.
    if (endRoom->roomLayout() == RoomLayout::RL_DOOR) {
        if (!endPath || endPath->SitPos.empty() || !endPath->SitPos.front()) {
            engine::Log::Error("Router: the wall door has no post (SitPos); " + role->WorkerName() + " stays");
            return;
        }
        // Copied as a value, so the arrival action does not need the SitPos entry to exist later.
        const glm::vec3 post = endPath->SitPos.front()->position();
        engine::Ref<RoomBase> door = endRoom;
        RoleAction arrive = [door, post](IPathRole* rr) {
            if (!door || !rr) return;
            // Puts the worker exactly on the post before work begins, wherever the walk itself
            // ended.
            if (auto* b = rr->WorkerBehaviour()) b->transform()->SetPosition(post);
            // Unlike the tower, the wall door has a fallback: with no beginPostWork hook set, the
            // room's own BeginWork is called.
            if (routerTargets().beginPostWork) routerTargets().beginPostWork(door.get(), rr);
            else door->BeginWork(rr);
        };
        if (curKey < 11) {
            paths->CheckMeshPath(role->WorldPosition(), post, role, std::move(arrive), -1);
            return;
        }
        RoomBase* cur = curRoomOf(curRooomLayout);
        RoomPath_Base* cp = PathOf(cur);
        if (!cp) return;
        const int exitDoor = GetBestExitDoorId(cur, role, {post});
        r.curPos_Name = DoorName(cur->roomLayout(), exitDoor);
        r.targetPos_Name = "bigDoor";
        ExitThenWalkTo(cp, cur, role, exitDoor, post, std::move(arrive));
        return;
    }

    // A room in a slot, by where the survivor is.
    switch (curRooomLayout) {
        case RoomLayout::RL_DOOR:
            r.curPos_Name = RoomLayoutName(RoomLayout::RL_DOOR);
            break;
        case RoomLayout::RL_Path: {
            const std::vector<glm::vec3>& ends = EntryEnds(endRoom, r.curChooseDoorId);
            // WalkToEntry is called here for its failure branch: it logs the missing entry points
            // and stops the role.
            if (!endPath || ends.empty()) {
                WalkToEntry(endRoom, role, r.curChooseDoorId, false);
                return;
            }
            glm::vec3 onMesh;
            engine::Ref<RoomPath_Base> ep = endPath;
            RoleAction enter = [ep](IPathRole* rr) {
                if (ep && rr) ep->EnterDoor(rr);
            };
            // The check also fills onMesh. When it fails, that point is where the role is first
            // moved, so that the path search can start on walkable ground.
            if (paths->CheckPointOnNavMesh(role->WorldPosition(), kAreaWalkable, onMesh)) {
                paths->ApplyMoveArea(role, kAreaWalkable);
                paths->CalcMinPath(false, kAreaWalkable, role->WorldPosition(), role, std::move(enter), ends);
            } else if (Ai_Move* m = role->mover()) {
                // Off the walkable ground (rare): the step onto it carries the entry's continuation, boxed.
                m->SetMoveTarget(std::vector<glm::vec3>{onMesh},
                                 engine::Box([role, onMesh, ends, enter = std::move(enter)]() mutable {
                                     // Runs after the step has ended, when the shared list from
                                     // EntryEnds may already hold another walk's points; the
                                     // lambda therefore captured its own copy of ends.
                                     if (IStatePathHooks* p = Paths()) {
                                         p->ApplyMoveArea(role, kAreaWalkable);
                                         // Starts from onMesh, the point the step led to, and not
                                         // from the earlier position that failed the check.
                                         p->CalcMinPath(false, kAreaWalkable, onMesh, role, std::move(enter), ends);
                                     }
                                 }));
            }
            return;
        }
        case RoomLayout::RL_Tower: {
            int idx = r.towerIndex;
            // A role without a tower index of its own takes the index of the tower in
            // DismissRooom, if that is a room and the hook is set. Otherwise the negative index
            // goes into the name as it is.
            if (idx < 0 && r.DismissRooom && targets.towerIndexOf) {
                if (auto* b = dynamic_cast<RoomBase*>(r.DismissRooom->RoomBehaviour())) idx = targets.towerIndexOf(b);
            }
            r.curPos_Name = fmt::format("{0}_{1}", RoomLayoutName(RoomLayout::RL_Tower), idx);
            break;
        }
        case RoomLayout::RL_Wall:
            r.curPos_Name = fmt::format("{0}_{1}", RoomLayoutName(RoomLayout::RL_Wall), r.wallPosIndex);
            break;
        default: {
            RoomBase* cur = curRoomOf(curRooomLayout);
            // Covers a layout with no entry in buildingItemDic, an empty item and an item without
            // a room.
            if (!cur) {
                // Not in a known room: walk from where it stands.
                r.targetPos_Name = DoorName(endRoom->roomLayout(), r.curChooseDoorId);
                WalkToEntry(endRoom, role, r.curChooseDoorId, false);
                return;
            }
            int exitDoor = 0, enterDoor = 0;
            if (!TryResolveOutdoorDoors(cur, endRoom, role, exitDoor, enterDoor)) {
                exitDoor = GetBestExitDoorId(cur, role, GetRoomOuterTargetPoints(endRoom));
                // Reuses the door already chosen above instead of asking the room a second time.
                enterDoor = r.curChooseDoorId;
            }
            ExitRoomThenOutdoorTo(cur, endRoom, role, exitDoor, enterDoor);
            return;
        }
    }
    // Reached only from the wall door, a tower or the wall, as the other cases have returned. None
    // of these has an exit leg, so the outdoor walk begins where the role stands.
    r.targetPos_Name = DoorName(endRoom->roomLayout(), r.curChooseDoorId);
    WalkToEntry(endRoom, role, r.curChooseDoorId, true);
}

void BuildingMgr::GoToBirthPos(IPathRole* role, RoleAction action) {
    IStatePathHooks* paths = Paths();
    if (!role) return;
    if (!paths) {  // no path services: the walk cannot start, but its ending still runs
        if (action) action(role);
        return;
    }
    const RoomLayout cur = role->GetCurInRoom();
    auto it = buildingItemDic.find(cur);
    // Only keys above 10 are looked up, so a role at a named layout such as the path or a tower is
    // not sent through a room's door even if that key is registered.
    RoomBase* room = (static_cast<int>(cur) > 10 && it != buildingItemDic.end() && it->second)
                         ? it->second->room.get()
                         : nullptr;
    RoomPath_Base* rp = PathOf(room);
    if (!rp) {
        paths->ToBirthPos(role, std::move(action));
        return;
    }
    glm::vec3 birth{0.f};
    // The point fetched here serves only to pick the exit door; ToBirthPos is given no point and
    // finds the goal itself.
    paths->NewRoleToDoorFirst(birth);
    const int door = GetBestExitDoorId(room, role, {birth});
    role->route().curPos_Name = DoorName(cur, door);
    role->route().targetPos_Name = "BirthPos";
    engine::Ref<RoomBase> from = room;
    // The action waits in the record until the exit is done and is then handed to ToBirthPos, so
    // it belongs to the end of the whole walk and not to the door.
    rp->ExitDoor(role, door, [from, leg = WalkRecord(std::move(action))](IPathRole* rr) {
        IStatePathHooks* p = Paths();
        if (!rr || !p) return;
        if (from) rr->route().lastInRooom = from->roomLayout();
        p->ToBirthPos(rr, leg.TakeThen());
    });
}

// Without a role or path services it returns before touching the route, and arrive is not run, in
// contrast to GoToBirthPos. A caller cannot count on arrive being called.
void BuildingMgr::GotoOutdoorPoint(IPathRole* role, glm::vec3 point, const std::string& targetName, RoleAction arrive,
                                   IWorkRoom* toward) {
    IStatePathHooks* paths = Paths();
    if (!role || !paths) return;
    RoleRoute& r = role->route();
    r.curToRooom = toward;
    r.targetPos_Name = targetName;
    const RoomLayout cur = role->GetCurInRoom();
    auto it = buildingItemDic.find(cur);
    // IsSlotKey lets 10 through and the second test shuts it out, so a role on key 10 walks
    // directly from where it stands, as one on a named layout does.
    RoomBase* room = (IsSlotKey(cur) && static_cast<int>(cur) > 10 && it != buildingItemDic.end() && it->second)
                         ? it->second->room.get()
                         : nullptr;
    RoomPath_Base* rp = PathOf(room);
    if (!rp) {
        r.curPos_Name = RoomLayoutName(cur);
        paths->CheckMeshPath(role->WorldPosition(), point, role, std::move(arrive), -1);
        return;
    }
    const int door = GetBestExitDoorId(room, role, {point});
    r.curPos_Name = DoorName(cur, door);
    // From a room the outdoor leg starts only after the exit, and arrive runs at the end of that
    // second leg.
    ExitThenWalkTo(rp, room, role, door, point, std::move(arrive));
}

}  // namespace game
