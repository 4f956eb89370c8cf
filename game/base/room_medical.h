// Room_Medical: injured survivors book a bed, walk in, lie down and heal once a second until their
// health is full; the freed bed goes at once to the next injured survivor whose injury forces
// treatment. Beds follow the kind's CustomerUnlock by big level; the doctor wanders the room.
#pragma once

#include <map>
#include <vector>

#include "game/base/room_base.h"
#include "game/base/room_service.h"
#include "game/base/room_path_service.h"

namespace game {

class Room_Medical : public RoomBase, public IServiceRoom {
public:
    std::vector<bool> bedList;
    std::vector<WorkerRef> TherapyRoleList;
    std::vector<WorkerRef> comingRoleList;

    // Beds for a big level: CustomerUnlock[big] (index clamped), below 2 counts as 1; 1 without a list.
    static int GetMedicalBedCount_ByCustomerUnlock(const std::vector<int>& customerUnlock, int bigLevel);
    // Bed stations for b beds: 1, 2, then 2 + (b - 2) / 2.
    static int MedicalWorkstationRootTargetCount_ByCustomerUnlock(int beds);

    void OnInit(BuildingItem* item) override;
    void BeginWork(IRoomWorker* role) override;
    // A hire joins the staff; a patient saved in treatment here (the roster's restore at load)
    // gets a free bed again and lies down in it instead.
    bool AddRole(IRoomWorker* role) override;
    bool OnBuildAdvance() override;

    bool CheckComingRoleAndTherapyRoleNum(IRoomWorker* role) const;
    void AddComingRole(IRoomWorker* role);
    bool AddTherapyRole(IRoomWorker* role);
    void Begintherapy(IRoomWorker* role);
    void TherapyOver(IRoomWorker* role, bool success);
    void ReleaseRoleTherapySlot(IRoomWorker* role);
    void TryDispatchWaitingInjured();
    static Room_Medical* FindTherapyReservationOwner(IRoomWorker* role);
    int TherapyIndexOf(IRoomWorker* role) const;
    int FreeBeds() const;
    // Health a second for a patient: the buffed healing value over the level's treatment time.
    float HealPerSecond() const;

    // The room's own path (the beds' two places, the doctor's wandering points), none before it is there.
    RoomPath_Medical* medicalPath() const;

    void GuestArrived(IRoomWorker* guest) override;
    void GuestLeaves(IRoomWorker* guest) override;

private:
    void Prune();
    void SyncBeds();
    std::map<engine::InstanceId, int> therapyIndex_;
};

}  // namespace game
