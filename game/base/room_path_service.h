// The in-room paths of the rooms that serve needs: where a bar customer sits or sings, how a
// diner enters the canteen and joins its line, where a resident sleeps or idles in its dormitory,
// where a patient lies down and the doctor wanders, how one drinker at a time claims a water
// room's drinking spot, and how a boiled-water worker fetches wood. Each keeps the base's door
// walks and changes only where its room's service differs; the rooms keep their stocks, bookings
// and timers and call these walks.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/core/object.h"
#include "game/base/room_path_base.h"

namespace game {

class Room_Bar;
class Room_Canteen;
class Room_Dorm;
class Room_Medical;
class Room_WaterBase;

class RoomPath_Bar : public RoomPath_Base {
public:
    engine::Ref<engine::Transform> SingPos;  // the singing spot ("idle2Pos/idle1")

    void OnInit(RoomBase* _room) override;
    // The bartender: watched by the swinging door, to its place, a last straight step, then work.
    void GoToWorkstationPos(IRoomWorker* role) override;
    // A customer: a free seat, or one time in four while nobody sings the singing spot; home
    // when the stock is empty or every seat is taken.
    void GoConsumption(IRoomWorker* role) override;
    // Out through the swinging door, which watches the survivor until it is out.
    void ExitDoor(IPathRole* role, int doorID, RoleAction action) override;
    static void RegisterComponent();

private:
    Room_Bar* bar() const;
};

class RoomPath_Canteen : public RoomPath_Base {
public:
    PointList takeMealPos;    // the two counter places, then the cooks' delivery point
    PointList dindingTabPos;  // the dining tables' places

    void OnInit(RoomBase* _room) override;
    // The base's door walk, then a booked diner standing inside counts as in the canteen.
    void EnterDoor(IPathRole* role) override;
    // A booked diner inside (on its way, in line or at the counter) joins the line unless it
    // already holds a place in the meal.
    void GoConsumption(IRoomWorker* role) override;
    // A booked diner standing inside in the meal's flow leaves the road list for the inside list.
    void CountInside(IRoomWorker* role);
    static void RegisterComponent();

private:
    Room_Canteen* canteen() const;
};

class RoomPath_Dorm : public RoomPath_Base {
public:
    std::vector<bool> sitList;   // one free flag per SitPos point (seats)
    std::vector<bool> idleList;  // one free flag per idlePos point (walking points)

    void OnInit(RoomBase* _room) override;
    // A resident inside: to bed when it is sleep time, it is sent to sleep or rests injured;
    // else it idles between seats, walking points and short stands. (A resident arriving on its
    // way to drink is sent on by the survivors' world before it gets here.)
    void GoToWorkstationPos(IRoomWorker* role) override;
    // A resident inside on a water errand goes on to a water room; anyone else as above.
    void GoConsumption(IRoomWorker* role) override;
    // A sleeper leaves from its bed and every held seat or walking point is given back first.
    void ExitDoor(IPathRole* role, int doorID, RoleAction action) override;

    void ToSleep(IRoomWorker* role);
    void Sleep(IRoomWorker* role);
    bool CheckIdelState(IRoomWorker* role, int start);
    void SleepOver(IRoomWorker* role);
    void ReleaseWanderSlot(IRoomWorker* role);
    int HeldIdleIndex(IRoomWorker* role, int& idleState) const;
    static void RegisterComponent();

private:
    Room_Dorm* dorm() const;
    // On to the nearest water room with a drinking spot, or the errand ends without water.
    void GoToWater(IRoomWorker* role);
    // Sizes the flags to the groups again when they differ (a path set up again).
    void LoadPoints();
    bool PointsStale() const { return sitList.size() != SitPos.size() || idleList.size() != idlePos.size(); }
    bool StillIdleHere(IRoomWorker* role) const;
    struct Held {
        int state = -1;  // 1 walking point, 2 seat
        int index = -1;
    };
    // By survivor; a released survivor's entry is emptied rather than erased, so a dorm's idle
    // round (seat, walk, seat) makes no map node each time.
    std::map<engine::InstanceId, Held> held_;
};

class RoomPath_Medical : public RoomPath_Base {
public:
    PointList Sit2Pos;  // "SitPos2": the second place of each treatment bed

    void OnInit(RoomBase* _room) override;
    // The doctor starts at once where it stands (its work is wandering the room).
    void GoToWorkstationPos(IRoomWorker* role) override;
    // A patient: a bed from the room, then the nearer of the bed's two places; refused when the
    // room takes nobody or the bed has no place.
    void GoConsumption(IRoomWorker* role) override;
    glm::vec3 GetTherapySeat(int therapyIndex, glm::vec3 fromPos, bool& found) const;
    void WanderIdle(IRoomWorker* doctor);
    static void RegisterComponent();

private:
    Room_Medical* medical() const;
};

// The drinking spot both water rooms share: one survivor at a time.
class RoomPath_WaterSpot : public RoomPath_Base {
public:
    engine::Ref<engine::Transform> drinkWater;  // child 0 of "drinkWaterPos"
    WorkerRef drinkWaterRole;                   // the survivor using or walking to the spot

    void OnInit(RoomBase* _room) override;
    // Only for a survivor standing in this room on a water errand.
    void GoConsumption(IRoomWorker* role) override;
    void GotoDrinkWater(IRoomWorker* role);
    // The spot is freed when this survivor holds it.
    void DrinkWaterOver(IRoomWorker* role);
    // A claim by a survivor no longer on a water errand to this room is dropped.
    void ClearStaleDrinkWaterRole();
    bool drinkWaterFree();
    bool HasDrinkSpot() const { return drinkWater.get() != nullptr; }
    glm::vec3 DrinkSpot() const;

private:
    Room_WaterBase* water() const;
};

class RoomPath_BoilWater : public RoomPath_WaterSpot {
public:
    std::set<engine::InstanceId> carryingWoodRoleSet;
    PointList anima1Pos;  // child 0 of each workerPos point: the fire
    PointList anima2Pos;  // child 1 of each workerPos point: the bucket
    engine::Ref<engine::Transform> carryWoodPos;  // child 0 of "carryWoodPos": the wood pile

    void OnInit(RoomBase* _room) override;
    // The worker puts its prop away on the way to its place.
    void GoToWorkstationPos(IRoomWorker* role) override;
    // Once a cycle: 30 in 100 fetch wood from the pile, else tend the fire (heroes do neither).
    void PlayAnima1(IRoomWorker* role);
    bool IsCarryingWood(IRoomWorker* role) const;
    void InterruptWorkRole(IRoomWorker* role);
    static void RegisterComponent();
};

class RoomPath_treatmentWater : public RoomPath_WaterSpot {
public:
    static void RegisterComponent();
};

}  // namespace game
