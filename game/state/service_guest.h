// A survivor as the rooms that serve needs see it (canteen, dormitory, bar, medical room, water
// rooms). The rooms (game/base) and the survivors (game/survivors) never include each other; a
// room keeps its guests as WorkerRef handles and reaches this side of them with AsGuest. Role_Base
// implements it.
#pragma once

#include <glm/vec3.hpp>

#include "game/state/room_types.h"
#include "game/state/room_worker.h"
#include "game/state/state_types.h"

namespace game {

struct RoleSave;

class IServiceGuest {
public:
    virtual ~IServiceGuest() = default;
    virtual RoleSave* GuestSave() = 0;
    virtual void SetCompTreatment(WorkState pending) = 0;
    virtual float GuestHunger() const = 0;
    // A hunger state of the guest forces its behaviour (its negative-state row says so).
    virtual bool GuestHungerForces() const = 0;
    virtual bool GuestInjured() const = 0;
    // Idle in its own dormitory, not cooling down after a failed meal walk, and hungry enough
    // (a forcing hunger state, hunger below the limit, or a pending meal): a canteen may call it.
    virtual bool GuestWantsMeal() const = 0;
    // Injured, not cooling down after a failed treatment walk, and its injury forces treatment
    // while it rests in its dormitory or may be interrupted: a medical room may call it.
    virtual bool GuestWantsTherapy() const = 0;
    virtual bool GuestResumingInjuredRest() const = 0;
    // The room the guest walks to (curToRooom), RL_DOOR when none.
    virtual RoomLayout GuestHeadingTo() const = 0;
    virtual int GetBedIndex() const = 0;
    virtual void SetBedIndex(int bed) = 0;
    // Stands the guest on a point facing a local yaw in degrees.
    virtual void PlaceAt(glm::vec3 position, float yawDegrees) = 0;
    // Meal: the portion is taken (hunger states end), the meal ends, or no portion was left (the
    // guest may not be sent to eat again before `retryAfter`, game time; infinite: until food comes).
    virtual void MealBegins() = 0;
    virtual void MealEnds(int canteenFoodType) = 0;
    virtual void MealRefused(float retryAfter) = 0;
    // The canteen calls a hungry survivor to eat there.
    virtual void CallToCanteen(RoomLayout canteen) = 0;
    // Dormitory: sleep starts in the bed the guest holds.
    virtual void SleepBegins(float staminaPerSecond) = 0;
    // Bar: the drink or song is over (the drink bonus is set by the bar).
    virtual void BarVisitEnds(bool sang) = 0;
    // Medical room: treatment starts at this many health points a second; refused: sent back.
    virtual void TherapyBegins(float healthPerSecond) = 0;
    virtual void TherapyRefused() = 0;
    // The medical room calls an injured survivor in.
    virtual void CallToTherapy() = 0;
    // Water: one cup drunk; none to drink (the room has freed its spot).
    virtual void WaterDrunk() = 0;
    virtual void NoWater() = 0;
    // Back to its dormitory (no stock, no seat).
    virtual void SentHome() = 0;

    // Demolition. A death held back until the night's fight ends; dying homeless with its
    // dormitory; leaving a room that is being demolished: stood at `door` outside, its errand
    // there dropped (a diner already eating finishes its meal), and its day goes on elsewhere.
    virtual bool DeathHeldUntilFightEnds() const { return false; }
    // A cook sweeping at a full counter: in its work hours, when its thirst forces it, it goes to
    // drink (true) if it accepts the errand; the canteen has checked the water is there.
    virtual bool GuestThirstForces() const { return false; }
    virtual bool GoDrinkFromWork() { return false; }
    virtual void DieHomeless() {}
    virtual void LeaveDemolishedRoom(IWorkRoom* room, glm::vec3 door) {
        (void)room;
        (void)door;
    }
};

inline IServiceGuest* AsGuest(IRoomWorker* worker) { return dynamic_cast<IServiceGuest*>(worker); }

}  // namespace game
