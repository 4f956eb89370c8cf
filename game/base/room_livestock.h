// The livestock room (Room_livestock, model RoomModel_livestock): the ordinary production cycle,
// with life added. In 4 cycles of 10 a worker leaves its trough between 1 s and half the cycle,
// feeds the animals at its idle point and walks back between 80 % and 90 % of the cycle; the cycle
// time runs on meanwhile. The model places the four troughs of the pen and 3 to 5 chickens that
// wander in it.
#pragma once

#include <array>

#include "game/base/room_base.h"
#include "game/base/room_model_lv.h"

namespace game {

class RoomModel_livestock : public RoomModelLv {
public:
    void OnInit(RoomBase* _room) override;
    void InitRoomWorkstation() override;
    bool UnlockRoomWorkstation() override;
    // Copies of "A_p"/"B_p" named "ChickenSpawn_{A|B}_{k}" under the pen, each wandering.
    void InitChickens();
    engine::Transform* Pen() const;
};

class Room_livestock : public RoomBase {
public:
    std::array<bool, 4> isChangePos{};
    std::array<bool, 4> changeWorkePos{};
    std::array<std::array<float, 2>, 4> changeWorkePos_cd{};  // leave, return (elapsed seconds)

    void OnInit(BuildingItem* item) override;
    void BeginWork(IRoomWorker* role) override;
    void WorkOver(IRoomWorker* role) override;
    void CheckWorkCD(IRoomWorker* role, float elapsed) override { CheckWorkeCD(role, elapsed); }

    void CheckWorkeCD(IRoomWorker* role, float elapsed);
    // A new draw of this cycle's walk for the worker's station.
    void resetPos(IRoomWorker* role);
    void ChangeWorkePos(IRoomWorker* role);
    void ReturnWorkePos(IRoomWorker* role);
};

}  // namespace game
