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

namespace game {

class Room_Dorm : public RoomBase, public IServiceRoom {
public:
    std::vector<bool> sitList;   // seats, true = free
    std::vector<bool> idleList;  // walking points, true = free

    void OnInit(BuildingItem* item) override;
    void DismissEmployee(IRoomWorker* role) override;
    bool OnBuildAdvance() override;

    bool TryAssignSleepBed(IRoomWorker* role);
    void ReleaseSleepBed(IRoomWorker* role);
    void BeginSleep(IRoomWorker* role);
    void BeginInjuredDormRest(IRoomWorker* role);
    void SleepOver(IRoomWorker* role);

    // The paths' part: a resident arrives inside (sleep or idle), goes to bed, idles.
    void GoToWorkstationPos(IRoomWorker* role);
    void ToSleep(IRoomWorker* role);
    void Sleep(IRoomWorker* role);
    bool CheckIdelState(IRoomWorker* role, int start);
    void ReleaseWanderSlot(IRoomWorker* role);
    int HeldIdleIndex(IRoomWorker* role, int& idleState) const;

    // ---- IServiceRoom ----
    void GuestArrived(IRoomWorker* guest) override;
    void GuestLeaves(IRoomWorker* guest) override;

    // The sleep window and the injured-rest test, as the clock and the survivor answer them
    // (set by the survivors' world; unset: never sleep time).
    static FnSeam<bool()>& sleepTime();
    // Told when an advance adds beds (the arrivals request two newcomers).
    static FnSeam<void()>& onBedsAdvanced();

private:
    // Sizes the seat and walking-point flags to the path's groups (again when they differ).
    void LoadPoints();
    bool PointsStale() const { return sitList.size() != seats().size() || idleList.size() != walks().size(); }
    bool StillIdleHere(IRoomWorker* role) const;
    // The path's groups: beds ("workerPos"), seats ("SitPos") and walking points ("idlePos").
    const PointList& beds() const;
    const PointList& seats() const;
    const PointList& walks() const;
    struct Held {
        int state = -1;  // 1 walking point, 2 seat
        int index = -1;
    };
    std::map<engine::InstanceId, Held> held_;
};

}  // namespace game
