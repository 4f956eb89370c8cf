// The broadcast room's recruiting cycles and the arrival slots they hold. The room runs the base
// production cycle; every running cycle has one arrival slot reserved with the arrival manager for
// the recruit it will bring, so a newcomer always finds a bed. A worker whose cycle finds no free
// slot waits, sitting, and the arrival manager retries it.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/framework/util/log_line.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/config/tables.h"

namespace game {

namespace {
BuildingMgr::StaffingWorld& W() { return BuildingMgr::staffingWorld(); }
std::string Context(const char* what, RoomLayout layout) {
    return fmt::format("{0} roomLayout={1}", what, static_cast<int>(layout));
}
bool Reserve(const char* what, RoomLayout layout, bool log) {
    return W().reserveArrivalSlot && W().reserveArrivalSlot(1, Context(what, layout), log);
}
void Release(const char* what, RoomLayout layout) {
    if (W().releaseArrivalSlot) W().releaseArrivalSlot(1, Context(what, layout));
}
}  // namespace

bool RoomBase::GuangBoReserveOnBegin(IRoomWorker* role, Aubble_WorkCD* bubble) {
    if (roomType != RoomType::guangBo || !role || !bubble) return true;
    if (bubble->begin && bubble->role.get() == role) return true;  // its own paused cycle holds a slot
    if (Reserve("guangBoBeginCD", roomLayout(), !_suppressGuangBoSlotReserveFailLog)) return true;
    // No bed for a recruit: the worker sits at its desk and waits for a slot.
    SetWorkDir(role);
    SetWorkAnimator(role);
    role->SetMoverSitting();
    bubble->SetLackMaterialWaitVisual(role);
    if (!_suppressGuangBoSlotReserveFailLog && W().registerSlotWait) W().registerSlotWait(this, role, false);
    return false;
}

void RoomBase::GuangBoCycleOver() {
    if (roomType != RoomType::guangBo) return;
    // The cycle's own slot goes first: it was held for the recruit asked for now.
    Release("guangBoWorkOverCdComplete", roomLayout());
    const int recruits = buildlevel_Excle ? buildlevel_Excle->OutPopEff : 0;
    if (recruits > 0) {
        const int granted = W().requestRecruits ? W().requestRecruits(recruits) : 0;
        LogLine::Info("broadcast {0}: a recruiting cycle ends, {1} of {2} recruits come",
                      static_cast<int>(roomLayout()), granted, recruits);
    }
}

bool RoomBase::BeginNextProduceCdAfterGuangBoReserve(IRoomWorker* role, Aubble_WorkCD* bubble, bool logFailure) {
    if (!bubble) return false;
    if (roomType == RoomType::guangBo && !Reserve("guangBoWorkOverNextCd", roomLayout(), logFailure)) return false;
    bubble->BeginCD(role, GetBuffedProduceTime());
    return true;
}

bool RoomBase::GuangBoRetrySlotWait(IRoomWorker* role, bool waitNextProduceCd) {
    Aubble_WorkCD* bubble = nullptr;
    if (roomType != RoomType::guangBo || !role || !TryGetWorkCD(role, true, bubble)) return false;
    if (waitNextProduceCd) {
        if (!BeginNextProduceCdAfterGuangBoReserve(role, bubble, false)) return false;
        SetWorkDir(role);
        SetWorkAnimator(role);
        RefreshWorkstationEffects();
        return true;
    }
    if (role->GetCurInRoom() != roomLayout()) return false;
    _suppressGuangBoSlotReserveFailLog = true;
    BeginWork(role);
    _suppressGuangBoSlotReserveFailLog = false;
    return bubble->begin && bubble->role.get() == role && role->GetWorkState() == WorkState::working;
}

int RoomBase::RunningGuangBoCycles() const {
    if (roomType != RoomType::guangBo) return 0;
    int n = 0;
    for (const auto& b : aubble_WorkCDList)
        if (b && b->begin) ++n;
    return n;
}

}  // namespace game
