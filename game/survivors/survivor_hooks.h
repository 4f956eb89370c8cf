// What survivors ask of their neighbours (rooms and the router, the clock's windows, battle, the
// tutorial, developer buttons) and the survivors' plain event stream. Each slot is set by its
// owner when it comes up and cleared when the chapter goes; an empty slot is skipped (a question
// then answers its "nothing there" value).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/config/seam.h"
#include "game/state/room_types.h"
#include "game/state/room_worker.h"
#include "game/state/state_types.h"

namespace game {

class Role_Base;
class RoomBase;

// Rooms, beds and the router as a survivor sees them. Rooms are named by their layout.
class ISurvivorBaseHooks {
public:
    virtual ~ISurvivorBaseHooks() = default;
    virtual bool HasCanteen() = 0;
    virtual bool HasMedicalRoom() = 0;
    virtual bool HasBar() = 0;
    // A bar that can serve one more guest now: fewer guests on their way in than glasses in its
    // stock, and fewer guests walking in and drinking than its bartender places.
    virtual bool BarCanServe() = 0;
    virtual bool HasFreeMedicalBed() = 0;
    virtual bool RoomExists(RoomLayout layout) = 0;
    virtual int RoomKind(RoomLayout layout) = 0;  // RoomType of the room there, 0 when none
    // The router walks the role to the room (its dorm, work room, canteen, ...).
    virtual void GotoOhterRoom(Role_Base& role, RoomLayout target) = 0;
    // The room at `layout` forgets the role in whatever booking it held (seat, bed, spot).
    virtual void ReleaseRole(Role_Base& role, RoomLayout layout, WorkState leaving) = 0;
    // The dorm path sends the role to its spot (bed) inside the dorm it is in.
    virtual void GoToWorkstationPos(Role_Base& role) = 0;
    // The room at `layout` takes the role (bed, job); false when it refuses or is missing.
    virtual bool AddRole(Role_Base& role, RoomLayout layout) = 0;
    // Workstations of the work room at `layout` (0 when none).
    virtual int WorkstationCount(RoomLayout layout) = 0;
    // The room at `layout` starts the role working at its workstation.
    virtual void BeginWork(Role_Base& role, RoomLayout layout) = 0;
    // Places the role at the first newcomers' door point outside every room.
    virtual void PlaceAtDoor(Role_Base& role) = 0;
    // The room of a kind that serves this role (nearest with room for it); RL_DOOR when none.
    virtual RoomLayout PickRoom(Role_Base& role, RoomType kind) = 0;
    // Walks the role to a point inside the room it stands in, then runs `then` (the in-room path
    // the rooms' own walks use). Without a base the role is stood there at once.
    virtual void WalkInRoom(Role_Base& role, glm::vec3 to, InRoomAction then);
    // Walks a dead survivor's body out of the room it fell in to the newcomers' point, then runs
    // `then` (which lets the body go). Without a base the body goes at once.
    virtual void WalkOutToBirthPos(Role_Base& role, std::function<void()> then) { (void)role; then(); }
    // The broadcast rooms standing now that have their work cycles (default: none).
    virtual void BroadcastRooms(std::vector<RoomBase*>& out) { out.clear(); }
    // The role's work cycle in broadcast room `room`: -1 when the role does not work there or its
    // work index lies outside the room's cycles, 1 when that cycle runs for it, 0 otherwise.
    virtual int BroadcastCycleOf(RoomBase* room, const Role_Base& role) { (void)room, (void)role; return -1; }
};

// The clock's windows (DayTimeMgr) as a survivor asks them.
class ISurvivorTimeHooks {
public:
    virtual ~ISurvivorTimeHooks() = default;
    virtual bool InWorkTime(const Role_Base& role) = 0;
    // The role may have its drink now: none yet today, a bar and a glass of wine in the chapter's
    // stock, and a part of the day that is not its shift or its sleep.
    virtual bool InDrinkTime(const Role_Base& role) = 0;
    virtual bool InSleepTime() = 0;   // dawn
    virtual bool InBattleTime() = 0;
    virtual bool IsNightOrDawn() = 0;
};

// The night battle (CombatMgr).
class ISurvivorCombatHooks {
public:
    virtual ~ISurvivorCombatHooks() = default;
    virtual bool CombatExists() = 0;
    virtual bool CombatBegun() = 0;  // combatBegin
    // --- combat posts: the wall door and its manager (defaults: no wall) ---
    virtual bool WallReady() { return false; }       // a door with its post points
    virtual int WallPostCount() { return 0; }        // soldier posts (the hero slot not counted)
    virtual bool WallAddRole(Role_Base& role) { (void)role; return false; }
    virtual bool WallAddHero(Role_Base& role) { (void)role; return false; }
    virtual void WallBeginWork(Role_Base& role) { (void)role; }
    virtual void GotoWallPos(int index, Role_Base& role) { (void)index, (void)role; }
    virtual glm::vec3 WallAnchor(int slot) { (void)slot; return glm::vec3(0.f); }
    virtual void WallSyncRoute(Role_Base& role) { (void)role; }
    virtual void WallClearBattleVisual(Role_Base& role) { (void)role; }
    virtual void WallDismiss(Role_Base& role) { (void)role; }
};

// Later subsystems' entries (tutorial, developer buttons).
class ISurvivorTutorialHooks {
public:
    virtual ~ISurvivorTutorialHooks() = default;
    virtual void TryCheckTriggerMedical() = 0;
};

enum class SurvivorEventKind : std::int32_t {
    StateChange,  // state: the new WorkState; from: the old one
    Arrival,      // a newcomer took a bed
    Death,        // value: the NegativeState that killed
    Hire,         // layout: the room
    Dismissal,    // layout: the room
    Meal,
    Sleep,
};
struct SurvivorEvent {
    SurvivorEventKind kind;
    const Role_Base* role = nullptr;
    WorkState from = WorkState::NONE;
    WorkState state = WorkState::NONE;
    RoomLayout layout = RoomLayout::RL_DOOR;
    int value = 0;
};
const char* SurvivorEventName(SurvivorEventKind kind);

struct SurvivorHooks {
    Seam<ISurvivorBaseHooks> base{"SurvivorHooks::base"};
    Seam<ISurvivorTimeHooks> time{"SurvivorHooks::time"};
    Seam<ISurvivorCombatHooks> combat{"SurvivorHooks::combat"};
    Seam<ISurvivorTutorialHooks> tutorial{"SurvivorHooks::tutorial"};
    // Event sink for tests and the headless log (a listener; default: events are dropped).
    FnSeam<void(const SurvivorEvent&)> onEvent{"SurvivorHooks::onEvent", [](const SurvivorEvent&) {}};

    static SurvivorHooks& Get();
    void Emit(const SurvivorEvent& e) const { onEvent(e); }
};

}  // namespace game
