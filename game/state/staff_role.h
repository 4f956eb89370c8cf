// A survivor as the base's staffing sees it: whether it may take a job, where it lives and
// stands, the room it was last dismissed from, and the roster's moves that hiring, dismissal and
// a newcomer's bed need. Role_Base implements it (game/survivors/role_base_staffing.cpp); the
// base (BuildingMgr, building_mgr_staffing.cpp) never sees the survivors' classes.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "game/state/room_types.h"
#include "game/state/room_worker.h"
#include "game/state/state_types.h"

namespace game {

class IStaffRole {
public:
    virtual ~IStaffRole() = default;
    virtual IRoomWorker* StaffWorker() = 0;

    // --- facts ---
    virtual bool StaffIsHero() const = 0;            // bound to a hero
    virtual bool StaffHasJob() const = 0;            // has a job room
    virtual bool StaffOnPost() const = 0;            // on a tower or a wall post
    virtual bool StaffCanWorkHealth() const = 0;     // no need timer runs (heroes pass)
    virtual bool StaffCanWorkNoHealth() const = 0;   // no active condition forbids work
    virtual bool StaffUnableWork() const = 0;        // fails both of the above
    virtual bool StaffCanAcceptJob() const = 0;      // may take a new job now
    virtual bool StaffInTreatmentSelfRescue() const = 0;
    virtual IWorkRoom* StaffDismissRoom() const = 0;
    virtual void SetStaffDismissRoom(IWorkRoom* room) = 0;
    virtual IWorkRoom* StaffDorm() const = 0;
    virtual RoomLayout StaffLastInRoom() const = 0;
    virtual void SetStaffPlace(RoomLayout cur, RoomLayout last) = 0;  // curInRooom, lastInRooom
    virtual void SetStaffPosNames(const std::string& cur, const std::string& target) = 0;
    virtual void SetStaffChosenDoor(int door) = 0;

    // --- moves ---
    virtual void StaffGotoWork() = 0;
    virtual void StaffGotoCombat() = 0;
    virtual void StaffGotoDorm() = 0;
    virtual void StaffResumeTreatment() = 0;  // a dismissed survivor in self-rescue resumes it
    virtual void StaffClearJob() = 0;         // the roster's job id 0 and the jobless list
    virtual void StaffPlaceAt(glm::vec3 position) = 0;

    // --- a newcomer's bed ---
    // The survivor lives in `dorm` now: its save joins the chapter with dorm_Layout, the roster
    // moves it from the bedless list to the workers and the jobless list.
    virtual void StaffJoinShelter(IWorkRoom* dorm) = 0;
    // No bed: the survivor leaves the scene (its save kept until its body is gone).
    virtual void StaffTurnAway() = 0;
};

// The IStaffRole of a worker, or null.
inline IStaffRole* AsStaffRole(IRoomWorker* w) { return w ? dynamic_cast<IStaffRole*>(w) : nullptr; }

}  // namespace game
