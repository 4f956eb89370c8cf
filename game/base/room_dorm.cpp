#include "game/base/room_dorm.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/room_path_base.h"
#include "game/config/room_rules.h"
#include "game/framework/util/log_line.h"
#include "game/state/function_merge.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"

namespace game {

FnSeam<bool()>& Room_Dorm::sleepTime() {
    static FnSeam<bool()> fn{"Room_Dorm::sleepTime"};
    return fn;
}
FnSeam<void()>& Room_Dorm::onBedsAdvanced() {
    static FnSeam<void()> fn{"Room_Dorm::onBedsAdvanced"};
    return fn;
}

void Room_Dorm::OnInit(BuildingItem* item) {
    roomType = RoomType::dorm;
    RoomBase::OnInit(item);
}

RoomPath_Dorm* Room_Dorm::dormPath() const { return dynamic_cast<RoomPath_Dorm*>(roomPath); }

const PointList& Room_Dorm::beds() const { return PathPoints(&RoomPath_Base::workerPos); }

bool Room_Dorm::OnBuildAdvance() {
    const bool ok = RoomBase::OnBuildAdvance();
    if (ok && onBedsAdvanced()) onBedsAdvanced()();
    return ok;
}

void Room_Dorm::DismissEmployee(IRoomWorker* role) {
    if (RoomPath_Dorm* p = dormPath()) p->ReleaseWanderSlot(role);
    ReleaseSleepBed(role);
    RoomBase::DismissEmployee(role);
}

// ---------------- beds ----------------

void Room_Dorm::ReleaseSleepBed(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g || g->GetBedIndex() < 0) return;
    const int b = g->GetBedIndex();
    if (b < static_cast<int>(workstation.size())) workstation[static_cast<std::size_t>(b)] = true;
    g->SetBedIndex(-1);
}

bool Room_Dorm::TryAssignSleepBed(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return false;
    const int have = g->GetBedIndex();
    if (have >= 0 && have < static_cast<int>(workstation.size()) && !workstation[static_cast<std::size_t>(have)]) return true;
    const int b = FunctionMerge::GetRandBoolTruePreferOdd(workstation);
    if (b < 0) {
        LogLine::Error("宿舍无空铺位 roomLayout={0} role={1} workstationCount={2}", static_cast<int>(roomLayout()),
                       role->WorkerName(), workstation.size());
        return false;
    }
    g->SetBedIndex(b);
    workstation[static_cast<std::size_t>(b)] = false;
    return true;
}

void Room_Dorm::BeginSleep(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g || !TryAssignSleepBed(role)) return;
    role->SetWorkState(WorkState::sleep);
    g->PlaceAt(PointOr(beds(), g->GetBedIndex(), transform()->position()), -90.f);
    role->PlayWorkAnimation("sleep2", "", false);
    const float perSecond =
        buildlevel_Excle ? room_rules::RestorePerSecond(buildlevel_Excle->OutSleepEff, buildlevel_Excle->CostTime) : 0.f;
    LogLine::Info("dorm {0}: {1} sleeps in bed {2}", SlotName(roomLayout()), role->WorkerName(), g->GetBedIndex());
    g->SleepBegins(perSecond);
}

void Room_Dorm::BeginInjuredDormRest(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g || !TryAssignSleepBed(role)) return;
    role->SetWorkState(WorkState::sleep);
    g->PlaceAt(PointOr(beds(), g->GetBedIndex(), transform()->position()), -90.f);
    LogLine::Info("dorm {0}: {1} rests injured in bed {2}", SlotName(roomLayout()), role->WorkerName(),
                  g->GetBedIndex());
}

void Room_Dorm::SleepOver(IRoomWorker* role) {
    if (!role) return;
    if (RoomPath_Dorm* p = dormPath()) {
        p->SleepOver(role);
        return;
    }
    role->SetMoverIdle();
    ReleaseSleepBed(role);
}

// ---------------- guests ----------------

void Room_Dorm::GuestArrived(IRoomWorker* guest) {
    if (roomPath) roomPath->GoToWorkstationPos(guest);
}

void Room_Dorm::GuestLeaves(IRoomWorker* guest) {
    if (RoomPath_Dorm* p = dormPath()) p->ReleaseWanderSlot(guest);
    ReleaseSleepBed(guest);
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)Room_Dorm::sleepTime(), (void)Room_Dorm::onBedsAdvanced(), true);

}  // namespace game
