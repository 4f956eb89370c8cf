// Room_Dorm: where survivors live and sleep. Its beds are the room base's workstation flags
// (curWorkstation x 2 of them, two more with every big level); a sleeper takes an odd bed first.
// Awake residents idle between the dormitory's seats (15-60 s), walking points (5-10 s) and a
// short stand (1-5 s). Every big level brings two beds and two newcomers.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "game/config/seam.h"
#include "game/base/room_base.h"
#include "game/base/room_service.h"
#include "game/base/room_path_service.h"

namespace game {

class Room_Dorm : public RoomBase, public IServiceRoom {
public:
    void OnInit(BuildingItem* item) override;
    void DismissEmployee(IRoomWorker* role) override;
    bool OnBuildAdvance() override;

    bool TryAssignSleepBed(IRoomWorker* role);
    void ReleaseSleepBed(IRoomWorker* role);
    void BeginSleep(IRoomWorker* role);
    void BeginInjuredDormRest(IRoomWorker* role);
    void SleepOver(IRoomWorker* role);

    // The dormitory's own path (its beds, seats and walking points), none before it is there.
    RoomPath_Dorm* dormPath() const;

    // ---- IServiceRoom ----
    void GuestArrived(IRoomWorker* guest) override;
    void GuestLeaves(IRoomWorker* guest) override;

    // The sleep window and the injured-rest test, as the clock and the survivor answer them
    // (set by the survivors' world; unset: never sleep time).
    static FnSeam<bool()>& sleepTime();
    // Told when an advance adds beds (the arrivals request two newcomers).
    static FnSeam<void()>& onBedsAdvanced();

private:
    // The path's beds ("workerPos").
    const PointList& beds() const;
};

}  // namespace game
