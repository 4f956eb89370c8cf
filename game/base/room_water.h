// The two water rooms, the boiled-water room (Room_boilWater) and the water treatment room
// (Room_TWater): their workers run the production cycle with a bucket step of 1.2 s before each
// payment (the boiled-water worker walks to its second spot for it, and now and then to the wood
// pile); each has one drinking spot where one survivor at a time drinks a whole Water in 1 s.
#pragma once

#include <set>
#include <vector>

#include "game/config/seam.h"
#include "game/base/room_base.h"
#include "game/base/room_service.h"

namespace game {

class Room_WaterBase : public RoomBase, public IServiceRoom {
public:
    WorkerRef drinkWaterRole;  // the survivor using or walking to the drinking spot

    void OnInit(BuildingItem* item) override;
    void BeginWork(IRoomWorker* role) override;
    void ArriveAtDrinkWaterPos(IRoomWorker* role) override;
    void DrinkWater(IRoomWorker* role);
    void DrinkWaterOver(IRoomWorker* role);

    // ---- the paths' part ----
    // A claim by a survivor no longer on a water errand to this room is dropped.
    void ClearStaleDrinkWaterRole();
    bool drinkWaterFree();
    bool HasDrinkSpot();
    glm::vec3 DrinkSpot();
    // Work spot `child` of place `workIndex` (0: the fire or tap, 1: the bucket), else `fallback`.
    glm::vec3 PlaceChildOr(int workIndex, int child, glm::vec3 fallback) const;
    void GoConsumption(IRoomWorker* role);
    void GotoDrinkWater(IRoomWorker* role);
    // The path frees the spot when this survivor held it.
    void FreeDrinkSpot(IRoomWorker* role);

    void GuestArrived(IRoomWorker* guest) override;
    void GuestLeaves(IRoomWorker* guest) override;

    // The water stock check (tests replace it; unset: the chapter's Water balance, one whole unit).
    static FnSeam<bool()>& takeOneWater();

protected:
    void BucketThenPay(IRoomWorker* role, glm::vec3 bucketAt, bool walkBack);
    const PointList& drinkWaterPos() const { return KindPathPoints("drinkWaterPos"); }  // the drinking spot
    const PointList& carryWoodPos() const { return KindPathPoints("carryWoodPos"); }    // the wood pile
};

class Room_boilWater final : public Room_WaterBase {
public:
    std::set<engine::InstanceId> carryingWoodRoleSet;
    void OnInit(BuildingItem* item) override;
    void BeginWork(IRoomWorker* role) override;
    void WorkOver(IRoomWorker* role) override;
    void BaseWorkOver(IRoomWorker* role);
    // Once a cycle: 30 in 100 fetch wood from the pile, else tend the fire (heroes do neither).
    void PlayAnima1(IRoomWorker* role);
    bool IsCarryingWood(IRoomWorker* role) const;
    void InterruptWorkRole(IRoomWorker* role);
};

class Room_TWater final : public Room_WaterBase {
public:
    void OnInit(BuildingItem* item) override;
    void WorkOver(IRoomWorker* role) override;
};

}  // namespace game
