// SurvivorWorld: the chapter's wiring between the survivors and the base. It sits on the
// chapter's roster object beside AIController and SurvivorArrivalMgr, fills the survivors' hook
// slots (rooms and beds as a survivor sees them, the clock's windows) and the arrivals' game
// world, starts the roster's restore at the chapter start's survivors step, sends jobless
// survivors to rooms with free workstations, and writes the survivors' events and a per-day
// summary to the log.
//
// The rooms that serve needs (canteen, dormitory, bar, medical room, water rooms) take their
// guests through IServiceRoom on arrival and book them through BuildingMgr's booking services;
// their in-room walks come back here (ServiceWorld::walk).
//
// Staffing (who is idle, hiring, dismissal, the dispatch it runs once the survivors are back and
// after each newcomer's bed, and the bed itself) is BuildingMgr's (building_mgr_staffing.cpp).
//
// Walks go over the chapter's paths: the router's legs between rooms (out through a door, outdoors
// to the target's entry points, in), a walkable path to the gate, and in-room paths to the points
// inside a room, each walked by the survivor's mover. A route the path queue gives up on (or that
// leaves the survivor standing) starts again 3 s later; after three failures the survivor walks
// the last stretch in a straight line so its day goes on (logged). A scene without path services
// (tests of the rooms alone) walks straight.
// Work rooms run their own production cycle (RoomBase::BeginWork).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/framework/util/not_copied.h"
#include "game/survivors/role_base.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

class AIController;
class RoomBase;

class SurvivorWorld final : public engine::Behaviour, public ISurvivorBaseHooks, public ISurvivorTimeHooks {
public:
    float walkSpeed = 2.5f;  // world units a second, of the straight walks

    // --- ISurvivorBaseHooks ---
    bool HasCanteen() override;
    bool HasMedicalRoom() override;
    bool HasBar() override;
    bool BarCanServe() override;
    bool HasFreeMedicalBed() override;
    bool RoomExists(RoomLayout layout) override;
    int RoomKind(RoomLayout layout) override;
    void GotoOhterRoom(Role_Base& role, RoomLayout target) override;
    void ReleaseRole(Role_Base& role, RoomLayout layout, WorkState leaving) override;
    void GoToWorkstationPos(Role_Base& role) override;
    bool AddRole(Role_Base& role, RoomLayout layout) override;
    int WorkstationCount(RoomLayout layout) override;
    void BeginWork(Role_Base& role, RoomLayout layout) override;
    void PlaceAtDoor(Role_Base& role) override;
    RoomLayout PickRoom(Role_Base& role, RoomType kind) override;
    void WalkInRoom(Role_Base& role, glm::vec3 to, InRoomAction then) override;
    void WalkOutToBirthPos(Role_Base& role, std::function<void()> then) override;
    void BroadcastRooms(std::vector<RoomBase*>& out) override;
    int BroadcastCycleOf(RoomBase* room, const Role_Base& role) override;

    // --- ISurvivorTimeHooks ---
    bool InWorkTime(const Role_Base& role) override;
    bool InDrinkTime(const Role_Base& role) override;
    bool InSleepTime() override;
    bool InBattleTime() override;
    bool IsNightOrDawn() override;

    // Beds of every dorm.
    static int CountBeds();
    // "RL_3_4", "RL_DOOR".
    static std::string LayoutName(RoomLayout layout);

    // The chapter start's survivors step: the roster begins its restore.
    static void StartRoster();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Walk {
        engine::Ref<Role_Base> role;
        glm::vec3 to{0};
        RoomLayout target = RoomLayout::RL_DOOR;
        bool newcomer = false;
        InRoomAction then;  // an in-room walk: run on arrival instead of the room's part
        int id = 0;
        bool straight = false;       // no path services, or the paths failed three times
        bool exact = false;          // put on `to` at the end (in-room points)
        bool stateKnown = false;
        WorkState state = WorkState::NONE;  // the trip it walks for (read the frame after it starts)
        int stalledFrames = 0;       // frames standing with no path to walk
        float stalledTime = 0;
        float retryAt = -1;          // a failed route starts again then
        int failures = 0;
    };
    RoomBase* RoomAt(RoomLayout layout) const;
    glm::vec3 SpotIn(RoomLayout layout, const Role_Base& role) const;
    // The survivor's workstation point in its work room (the room's workerPos), else SpotIn.
    glm::vec3 WorkPoint(RoomLayout layout, const Role_Base& role) const;
    glm::vec3 DoorPos() const;
    void StartWalk(Role_Base& role, RoomLayout target, bool newcomer);
    Walk* FindWalk(const Role_Base& role, int id);
    void Route(Walk& w);
    void StandingIn(Role_Base& role);
    // Inside the target room through its door: a worker walks on to its workstation, others arrive.
    void EnterInside(Role_Base& role, Walk& w);
    void FinishWalk(IPathRole* who, int id);
    void RouteFailed(Walk& w, const char* why);
    void StepStraight(Walk& w, float dt, bool& done);
    void Arrive(Role_Base& role, RoomLayout target);
    void NewcomerAtDoor(Role_Base& role);
    bool SpawnWalkIn();
    void LogEvent(const SurvivorEvent& e);
    void DaySummary();
    void LogDay();  // the midnight lines (out of the frame's path)

    NotCopied<std::vector<Walk>> walks_;  // a copy of the world starts with no walks
    // The roster component on this object, found once and kept while it lives (read every frame).
    NotCopied<engine::Ref<AIController>> roster_;
    AIController* Roster();
    bool dispatchDue_ = true;  // the staffing dispatch runs on the next frame
    int nextWalkId_ = 0;
    // The day's walks: legs set off, arrivals, position samples of walking survivors and those
    // farther than 1 from the paths (a survivor cutting across rooms and walls).
    struct WalkCounts {
        int legs = 0, arrivals = 0, samples = 0, offPaths = 0, failures = 0;
    } walkCounts_;
    float sampleTimer_ = 0;
    void SampleWalkers();
    int lastDay_ = -1;   // the clock's segment seen last frame
    int daysSeen_ = 0;
    std::array<int, 5> dayCounts_{};  // shifts, meals, sleeps, arrivals, deaths
    bool ownsEventSink_ = false;
    bool dayResumed_ = false;
    static bool BaseReady();
};

}  // namespace game
