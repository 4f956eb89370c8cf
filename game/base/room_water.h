// The two water rooms, the boiled-water room (Room_boilWater) and the water treatment room
// (Room_TWater): their workers run the production cycle with a bucket step of 1.2 s before each
// payment (the boiled-water worker walks to its second spot for it, and now and then to the wood
// pile); each has one drinking spot where one survivor at a time drinks a whole Water in 1 s.
#pragma once

#include <vector>

#include "game/config/seam.h"
#include "game/base/room_base.h"
#include "game/base/room_service.h"
#include "game/base/room_path_service.h"

namespace game {

class Room_WaterBase : public RoomBase, public IServiceRoom {
public:
    void OnInit(BuildingItem* item) override;
    void BeginWork(IRoomWorker* role) override;
    void ArriveAtDrinkWaterPos(IRoomWorker* role) override;
    void DrinkWater(IRoomWorker* role);
    void DrinkWaterOver(IRoomWorker* role);

    // The room's own path (its drinking spot and work spots), none before it is there.
    RoomPath_WaterSpot* waterPath() const;
    // The path frees the drinking spot when this survivor held it.
    void FreeDrinkSpot(IRoomWorker* role);

    void GuestArrived(IRoomWorker* guest) override;
    void GuestLeaves(IRoomWorker* guest) override;

    // The water stock check (tests replace it; unset: the chapter's Water balance, one whole unit).
    static FnSeam<bool()>& takeOneWater();

protected:
    void BucketThenPay(IRoomWorker* role, glm::vec3 bucketAt, bool walkBack);
};

class Room_boilWater final : public Room_WaterBase {
public:
    void OnInit(BuildingItem* item) override;
    void BeginWork(IRoomWorker* role) override;
    void WorkOver(IRoomWorker* role) override;
    void BaseWorkOver(IRoomWorker* role);
    // The path's wood trips: whether the worker is on one (false without the path).
    bool IsCarryingWood(IRoomWorker* role) const;
    RoomPath_BoilWater* boilPath() const;
};

class Room_TWater final : public Room_WaterBase {
public:
    void OnInit(BuildingItem* item) override;
    void WorkOver(IRoomWorker* role) override;
};

}  // namespace game
