// The in-room paths of the room kinds that bring their own points or walks beside the base's
// door walks: the garage (its boarding points and free flags of its seats and idle spots) and
// the lumber plant (a worker takes its axe at its place before it walks to its tree).
#pragma once

#include <vector>

#include "game/base/room_path_base.h"

namespace game {

class RoomPath_Explore : public RoomPath_Base {
public:
    std::vector<bool> sitList;   // one free flag per SitPos point
    std::vector<bool> idleList;  // one free flag per idlePos point
    PointList carBoardPosArr;    // where a car's crew gets in and out, one per bay

    void OnInit(RoomBase* _room) override;
    static void RegisterComponent();
};

class RoomPath_lumberPlant : public RoomPath_Base {
public:
    // The axe at the worker's place first (workerPos), then its tree (idlePos); a hero, or a
    // worker whose bubble already has somebody, goes to the tree at once.
    void GoToWorkstationPos(IRoomWorker* role) override;
    // A worker that reached its place by the chapter's own walk and stands away from its tree is
    // taken the paths' way round (axe, then tree); true when the path took it over.
    bool TakeOverArrival(IRoomWorker* worker);
    static void RegisterComponent();
};

}  // namespace game
