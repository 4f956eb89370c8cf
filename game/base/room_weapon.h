// Room_Weapon: the weapon room. It runs the ordinary production cycle and makes bullets, with one
// rule of its own: the chapter's bullet balance may not pass the capacity of the room's level
// (BuildLevel.MAX). A worker at or over the cap stops at its workstation (a begun cycle pauses with
// its elapsed time, otherwise no new cycle starts) and waits with waitMaxCount set; every fall of
// the balance resumes the waiters, every rise runs the stop check (also inside this room's own
// payment). Output past the cap is lost. A label over the room shows "balance/capacity".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/base/room_base.h"
#include "game/base/world_ui_views.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}

namespace game {

class Room_Weapon : public RoomBase {
public:
    WorldLabel bulletLabel;  // "Room_ButtleNumUI": "bullets/capacity"
    static constexpr float kBulletLabelLift = 230.f;  // label height over the room, world UI units

    // MAX of the level row, 0 when negative or without a row.
    int WeaponBulletCapacity() const;
    // The capacity minus the whole-number balance, never below 0.
    int WeaponBulletRemainingSpace() const;
    // True without a level row or with MAX <= 0; else balance >= capacity.
    bool IsBulletAtOrOverCapacity() const;

    void OnInit(BuildingItem* item) override;
    void BeginWork(IRoomWorker* role) override;
    void WorkOver(IRoomWorker* role) override;
    bool OnBuildAdvance() override;
    void DismissEmployee(IRoomWorker* role) override;
    void OnDestroy() override;
    void DeleteRoomOfKind() override;

    // The staffing service's stop check, run at every rise of the balance.
    void StopWorkersIfBulletAtOrOverCapacity();
    // BeginWork again for every working staff member waiting at the cap.
    void TryResumeWorkersWaitingOnBulletCap();
    void FlashBulletNumUI();
    void RefreshBulletCapAfterLevelChange();

    // The label's text: balance and capacity in the shared number format, joined by "/".
    static std::string BulletLabelText(int balance, int capacity);
    // A weapon room was built: the battle screen refreshes its maximum bullets (its owner sets
    // this; skipped while empty).
    static FnSeam<void()>& onMaxBulletChange();

private:
    void StopAtBulletCap(IRoomWorker* role, Aubble_WorkCD* bubble);
    void EnterBulletCapWait(IRoomWorker* role, Aubble_WorkCD* bubble);
    void StartNextProductionAfterPayout(IRoomWorker* role, Aubble_WorkCD* bubble);
    // "[WeaponRoomBulletCap] ..." at the ordinary level; output/payout -1 when the caller has none.
    void LogBulletCapState(std::string_view stage, IRoomWorker* role, int output = -1, int payout = -1) const;
    void ReleaseLabel();
    bool listening_ = false;
};

}  // namespace game
