/*
 * Produces bullets up to the capacity of the room's level and parks workers who reach it.
 * BeginWork and WorkOver compare the balance with the capacity and either run a cycle or set the
 * worker waiting. Changes from outside arrive through the two hooks registered with BuildingMgr,
 * which stop or resume the staff of every weapon room. A payment can trigger the stop check while
 * WorkOver is still running, so the wait flag and a fresh capacity test keep the two from
 * clashing.
 */
#include "game/framework/util/log_line.h"
#include "game/base/room_weapon.h"
#include "game/base/world_ui_views.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/res_refresh_event_mgr.h"
#include "game/state/room_save.h"

namespace game {

namespace {
int WholeBullets() { return GameDataMgr::Ins()->GetResNum(ResType::Bullet); }

bool Working(IRoomWorker* r) { return r && !r->IsDead() && r->GetWorkState() == WorkState::working; }
}  // namespace

// ---------------- the cap ----------------

int Room_Weapon::WeaponBulletCapacity() const {
    if (!buildlevel_Excle) return 0;
    return std::max(0, static_cast<int>(buildlevel_Excle->MAX));
}

// With a capacity of 100, a balance of 97 leaves 3 and a balance of 105 leaves 0, not -5.
int Room_Weapon::WeaponBulletRemainingSpace() const { return std::max(0, WeaponBulletCapacity() - WholeBullets()); }

bool Room_Weapon::IsBulletAtOrOverCapacity() const {
    // A room without a usable capacity counts as full, so its workers wait instead of producing
    // without a limit.
    if (!buildlevel_Excle || buildlevel_Excle->MAX <= 0) return true;
    return WholeBullets() >= static_cast<int>(buildlevel_Excle->MAX);
}

// ---------------- life ----------------

void Room_Weapon::OnInit(BuildingItem* item) {
    RoomBase::OnInit(item);
    transform()->SetLocalPosition({0.f, 0.1f, -1.42f});
    engine::Ref<Room_Weapon> self = this;
    // Over the armoury's roof.
    bulletLabel.Spawn(this, "Room_ButtleNumUI", WorldUiLayer::RoleState, transform()->position(), kBulletLabelLift, {});
    FlashBulletNumUI();
    // OnInit may run again on the same room; the flag keeps it from registering a second listener.
    if (!listening_) {
        ResRefreshEventMgr::Ins()->AddListener(ResType::Bullet, ResCallback::Bind(this, &Room_Weapon::FlashBulletNumUI));
        listening_ = true;
    }
}

void Room_Weapon::ReleaseLabel() {
    // Reached from both OnDestroy and DeleteRoomOfKind, so the flag lets the second call skip the
    // removal. The listener goes before the label, so no balance event writes to a released label.
    if (listening_) {
        if (auto* events = ResRefreshEventMgr::InsIfAlive())
            events->RemoveListener(ResType::Bullet, ResCallback::Bind(this, &Room_Weapon::FlashBulletNumUI));
        listening_ = false;
    }
    bulletLabel.Release();
}

void Room_Weapon::OnDestroy() {
    ReleaseLabel();
    RoomBase::OnDestroy();
}

void Room_Weapon::DeleteRoomOfKind() { ReleaseLabel(); }

FnSeam<void()>& Room_Weapon::onMaxBulletChange() {
    static FnSeam<void()> fn{"Room_Weapon::onMaxBulletChange"};
    return fn;
}

std::string Room_Weapon::BulletLabelText(int balance, int capacity) {
    return FunctionMerge::NumberExtension(balance) + "/" + FunctionMerge::NumberExtension(capacity);
}

void Room_Weapon::FlashBulletNumUI() {
    bulletLabel.Set(BulletLabelText(WholeBullets(), WeaponBulletCapacity()));
}

// ---------------- the cycle ----------------

void Room_Weapon::BeginWork(IRoomWorker* role) {
    if (!role) return;
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkCD(role, true, bubble)) return;
    // Set before the cap test because a waiting worker must still count as working: the stop check
    // and the resume both pass over staff in other states.
    role->SetWorkState(WorkState::working);
    LogBulletCapState("BeginWork", role);
    if (IsBulletAtOrOverCapacity()) {
        StopAtBulletCap(role, bubble);
        SetWorkDir(role);
        SetWorkAnimator(role);
        RefreshWorkstationEffects();
        MarkStatsDirty();
        return;
    }
    role->ClearWaitMaxCount();
    RoomBase::BeginWork(role);
}

void Room_Weapon::StopAtBulletCap(IRoomWorker* role, Aubble_WorkCD* bubble) {
    role->SetWaitMaxCount();
    // A cycle is paused only if it has begun and belongs to this worker. Otherwise there is no
    // elapsed time to keep, and the bubble just shows the wait.
    const bool begun = bubble->begin && bubble->role.get() == role;
    LogBulletCapState(begun ? "StopAtBulletCap.PauseCD" : "StopAtBulletCap.WaitVisual", role);
    if (begun) bubble->PauseCD(role);
    else bubble->WeaponEnterDeferredWaitVisual(role);
}

void Room_Weapon::EnterBulletCapWait(IRoomWorker* role, Aubble_WorkCD* bubble) {
    // Used after a payout, when the cycle is already finished, so nothing is paused here.
    role->SetWaitMaxCount();
    LogBulletCapState("EnterBulletCapWait", role);
    bubble->WeaponEnterDeferredWaitVisual(role);
}

void Room_Weapon::StartNextProductionAfterPayout(IRoomWorker* role, Aubble_WorkCD* bubble) {
    // Materials are requested before the cycle starts; without them the worker waits for material
    // and no countdown begins.
    if (TryUseWorkMaterials(true)) {
        ClearWaitMaterialRole(role);
        bubble->BeginCD(role, GetBuffedProduceTime());
    } else {
        EnterWaitMaterialState(role);
    }
}

void Room_Weapon::WorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    // The worker's efficiency does not scale bullets.
    const float amount = GetBuffedOutputMatF();
    // Payment is cut to the free space: an output of 10 with room for 3 pays 3 and loses 7. With
    // no space nothing is paid, and the worker goes on to wait below.
    const int space = WeaponBulletRemainingSpace();
    const bool pays = space > 0 && amount > 0.f;
    const float paid = pays ? std::min(amount, static_cast<float>(space)) : 0.f;
    LogBulletCapState("WorkOver.BeforePayout", role, static_cast<int>(std::floor(amount)),
                      static_cast<int>(std::floor(paid)));
    if (pays) {
        // The rise runs the stop check of every weapon room, this one included.
        GameDataMgr::Ins()->SetResNumF(ResType::Bullet, paid, false);
        // The level row's output id chooses the effect shown; the balance that rises is Bullet
        // either way.
        const int out = buildlevel_Excle ? buildlevel_Excle->OutPutMatID : 0;
        SpawnWorkOutputResEffect(role, out > 0 ? static_cast<ResType>(out) : ResType::Bullet, paid);
    }
    LogBulletCapState("WorkOver.AfterPayout", role, static_cast<int>(std::floor(amount)),
                      static_cast<int>(std::floor(paid)));
    // The payment may have stopped this worker already; the bubble then no longer holds a cycle.
    if (IsBulletAtOrOverCapacity()) {
        EnterBulletCapWait(role, bubble);
    } else {
        role->ClearWaitMaxCount();
        StartNextProductionAfterPayout(role, bubble);
    }
    FlashBulletNumUI();
    RefreshWorkstationEffects();
    MarkStatsDirty();
}

void Room_Weapon::StopWorkersIfBulletAtOrOverCapacity() {
    LogBulletCapState("ExternalStopCheck", nullptr);
    if (!IsBulletAtOrOverCapacity()) return;
    bool stopped = false;
    for (const WorkerRef& w : allRole) {
        IRoomWorker* r = w.get();
        // Workers already waiting are passed over, so a repeated check does not pause them twice
        // or turn a wait for material into a wait at the cap.
        if (!Working(r) || r->GetWaitMaxCount() || r->GetWaitLackMaterial()) continue;
        const int idx = r->GetWorkIndex();
        if (idx < 0 || idx >= static_cast<int>(aubble_WorkCDList.size()) || !aubble_WorkCDList[idx]) continue;
        StopAtBulletCap(r, aubble_WorkCDList[idx].get());
        SetWorkDir(r);
        SetWorkAnimator(r);
        stopped = true;
    }
    if (stopped) {
        RefreshWorkstationEffects();
        MarkStatsDirty();
    }
}

void Room_Weapon::TryResumeWorkersWaitingOnBulletCap() {
    // BeginWork can change the staff list (a retry, a wait); walk a copy of the few handles.
    WorkerRef staff[8];
    const int n = std::min<int>(8, static_cast<int>(allRole.size()));
    std::copy_n(allRole.begin(), n, staff);
    // BeginWork tests the cap again, so a worker resumed here can go straight back to waiting if
    // the balance is still too high.
    for (int i = 0; i < n; ++i)
        if (IRoomWorker* r = staff[i].get(); r && !r->IsDead() && r->GetWaitMaxCount() &&
                                             r->GetWorkState() == WorkState::working)
            BeginWork(r);
}

// ---------------- levels and staff ----------------

bool Room_Weapon::OnBuildAdvance() {
    const bool advanced = RoomBase::OnBuildAdvance();
    // The capacity is read from the level row, so it is looked at again only after an advance that
    // succeeded.
    if (advanced) RefreshBulletCapAfterLevelChange();
    return advanced;
}

void Room_Weapon::RefreshBulletCapAfterLevelChange() {
    FlashBulletNumUI();
    // Full at 100 of 100, a room raised to 150 resumes its waiting staff; if the balance still
    // reaches the new capacity, those at work are stopped.
    if (IsBulletAtOrOverCapacity()) StopWorkersIfBulletAtOrOverCapacity();
    else TryResumeWorkersWaitingOnBulletCap();
}

void Room_Weapon::DismissEmployee(IRoomWorker* role) {
    if (!role) return;
    // Both wait flags are cleared before the base dismissal, so the worker does not carry this
    // room's waits to its next job.
    role->ClearWaitMaxCount();
    role->SetWaitLackMaterial(false);
    RoomBase::DismissEmployee(role);
}

// ---------------- diagnostics ----------------

void Room_Weapon::LogBulletCapState(std::string_view stage, IRoomWorker* role, int output, int payout) const {
    if (!engine::Log::Enabled()) return;  // the line is built only when someone reads it
    // A room without a save is still logged, with -1 as its id and "null" as its level.
    const RoomSave* rs = curRoomSave();
    LogLine::Info(
"[WeaponRoomBulletCap] {0} currentBullet={1} maxBullet={2} space={3} output={4} payout={5} roomId={6} "
"level={7} layout={8} role={9} waitMax={10} waitLack={11}",
stage, WholeBullets(), WeaponBulletCapacity(), WeaponBulletRemainingSpace(), output, payout,
rs ? rs->RoomId : -1, rs ? fmt::format("{0}-{1}", rs->level_big, rs->level_small) : std::string("null"),
static_cast<int>(roomLayout()), role ? role->WorkerName() : std::string("null"),
role ? role->GetWaitMaxCount() : false, role ? role->GetWaitLackMaterial() : false);
}

// ---------------- the slot manager's pair ----------------

void BuildingMgr::RegisterProduceForwards() {
    Forwards& f = forwards();
    f.stopWeaponWorkersAtBulletCap = [] {
        // The manager is looked up at each call, not captured, so a hook called while there is
        // none does nothing.
        BuildingMgr* m = InsIfExists();
        if (!m) return;
        const auto& rooms = m->GetRooms(RoomType::weapon);
        if (engine::Log::Enabled())
            engine::Log::Info(
                fmt::format("[WeaponRoomBulletCap] StopWeaponWorkersAtBulletCap roomCount={0}", rooms.size()));
        for (const auto& r : rooms)
            if (auto* w = dynamic_cast<Room_Weapon*>(r.get())) w->StopWorkersIfBulletAtOrOverCapacity();
    };
    f.resumeWeaponWorkersWaitingOnBulletCap = [] {
        BuildingMgr* m = InsIfExists();
        if (!m) return;
        for (const auto& r : m->GetRooms(RoomType::weapon))
            if (auto* w = dynamic_cast<Room_Weapon*>(r.get())) w->TryResumeWorkersWaitingOnBulletCap();
    };
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)Room_Weapon::onMaxBulletChange(), true);

}  // namespace game
