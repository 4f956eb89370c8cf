/*
 * Tracks which patient holds which bed, from booking to release. A guest on the way stands in
 * comingRoleList; AddTherapyRole then assigns a bed, and Begintherapy moves the guest into
 * TherapyRoleList and starts the healing, so the two must run in that order. In bedList true means
 * free, and therapyIndex_ maps a worker's id to the bed taken. Leaving, finishing and a failed
 * placement go through ReleaseRoleTherapySlot, which undoes all of this and offers the place to
 * the roster.
 */
#include "game/framework/util/log_line.h"
#include "game/base/room_medical.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_item.h"
#include "game/base/room_path_base.h"
#include "game/base/building_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"
#include "game/state/state_random.h"

namespace game {

namespace {
engine::InstanceId Id(IRoomWorker* r) { return WorkerRef(r).id(); }
}  // namespace

// With {1, 2, 4}, level 1 gives 2 beds, level 5 is clamped to the last entry and gives 4, and a
// negative level reads the first entry.
int Room_Medical::GetMedicalBedCount_ByCustomerUnlock(const std::vector<int>& cu, int big) {
    if (cu.empty()) return 1;
    const int i = std::clamp(big, 0, static_cast<int>(cu.size()) - 1);
    const int v = cu[static_cast<std::size_t>(i)];
    return v < 2 ? 1 : v;
}

int Room_Medical::MedicalWorkstationRootTargetCount_ByCustomerUnlock(int b) {
    if (b < 2) return 1;
    if (b == 2) return 2;
    // The integer division adds a station for every second bed: 3 beds give 2 stations, 4 and 5
    // give 3, 6 give 4.
    return 2 + (b - 2) / 2;
}

// The saved count is recomputed at each call, but bedList only grows: new beds start free and the
// occupied ones keep their index and state.
void Room_Medical::SyncBeds() {
    RoomSave* rs = curRoomSave();
    if (!rs) return;
    static const std::vector<int> none;
    rs->bedNum_medicalRoom = GetMedicalBedCount_ByCustomerUnlock(build_Excle ? build_Excle->CustomerUnlock : none, rs->level_big);
    while (static_cast<int>(bedList.size()) < rs->bedNum_medicalRoom) bedList.push_back(true);
}

// Every bed is free after this; patients saved in treatment take theirs again through AddRole.
void Room_Medical::OnInit(BuildingItem* item) {
    roomType = RoomType::medical_room;
    RoomBase::OnInit(item);
    TherapyRoleList.clear();
    comingRoleList.clear();
    bedList.clear();
    therapyIndex_.clear();
    SyncBeds();
}

// Null both without a path and with a path of another kind, so callers test the result.
RoomPath_Medical* Room_Medical::medicalPath() const { return dynamic_cast<RoomPath_Medical*>(roomPath); }

bool Room_Medical::OnBuildAdvance() {
    const bool ok = RoomBase::OnBuildAdvance();
    // Beds are brought up to date before the dispatch, so a bed gained by this upgrade can be
    // offered at once.
    SyncBeds();
    if (ok) TryDispatchWaitingInjured();
    return ok;
}

// Replaces the base's work start: the doctor is set to working and wanders, or stays idle in place
// when there is no medical path.
void Room_Medical::BeginWork(IRoomWorker* doctor) {
    if (!doctor) return;
    doctor->SetWorkState(WorkState::working);
    doctor->SetWorkFacing(true, 0.f);
    doctor->SetMoverIdle();
    if (RoomPath_Medical* p = medicalPath()) p->WanderIdle(doctor);
}

void Room_Medical::Prune() {
    PruneGone(comingRoleList);
    PruneGone(TherapyRoleList);
    FreeIndicesOfGone(therapyIndex_, {&comingRoleList, &TherapyRoleList}, bedList);
}

int Room_Medical::FreeBeds() const { return static_cast<int>(std::count(bedList.begin(), bedList.end(), true)); }

int Room_Medical::TherapyIndexOf(IRoomWorker* role) const {
    auto it = therapyIndex_.find(Id(role));
    return it == therapyIndex_.end() ? -1 : it->second;
}

bool Room_Medical::CheckComingRoleAndTherapyRoleNum(IRoomWorker* role) const {
    int n = 0;
    for (const auto* list : {&TherapyRoleList, &comingRoleList})
        for (const WorkerRef& r : *list)
            if (r && !r->IsDead()) ++n;
    // A role that has booked here must not be blocked by its own booking: with 2 beds, one patient
    // lying and this role on the way, the count drops from 2 to 1 and there is room.
    if (role && Holds(comingRoleList, role)) --n;
    return n < static_cast<int>(bedList.size());
}

// Books a place without choosing a bed or checking capacity; CheckComingRoleAndTherapyRoleNum
// answers whether there is room. A second booking by the same role changes nothing.
void Room_Medical::AddComingRole(IRoomWorker* role) {
    if (!role || Holds(comingRoleList, role)) return;
    Prune();
    role->SetWorkState(WorkState::therapy_OnPath);
    comingRoleList.emplace_back(role);
}

bool Room_Medical::AddRole(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    const RoleSave* s = g ? g->GuestSave() : nullptr;
    // The save must name this room for treatment but not for work, so a member of this room's own
    // staff is still added as staff.
    const bool savedPatient = s && s->curState == WorkState::therapy && s->medical_Layout == roomLayout() &&
                              s->work_Layout != roomLayout() && role->GetWorkRoom() != static_cast<IWorkRoom*>(this);
    if (!savedPatient) return RoomBase::AddRole(role);
    if (!AddTherapyRole(role)) {
        LogLine::Info("medical {0}: no bed for {1} at load", SlotName(roomLayout()), role->WorkerName());
        return false;
    }
    Begintherapy(role);
    // Begintherapy can refuse the patient when no seat is found, so the list tells whether it
    // succeeded.
    return Holds(TherapyRoleList, role);
}

bool Room_Medical::AddTherapyRole(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return false;
    Prune();
    RemoveAll(comingRoleList, role);
    int n = 0;
    for (const auto* list : {&TherapyRoleList, &comingRoleList})
        for (const WorkerRef& r : *list)
            if (r && !r->IsDead() && r.get() != role) ++n;
    // Guests still walking count too, so a bed marked free may already be promised: with 2 beds,
    // one patient lying and another on the way, a third is refused.
    if (n >= static_cast<int>(bedList.size())) return false;
    // A role that already has a bed keeps it; otherwise one of the free beds is drawn at random.
    const int k = TherapyIndexOf(role) >= 0 ? TherapyIndexOf(role) : FunctionMerge::GetRandBoolTrue(bedList);
    if (k < 0) return false;
    bedList[static_cast<std::size_t>(k)] = false;
    therapyIndex_[Id(role)] = k;
    // The saved layout lets AddRole restore the patient at load and FindTherapyReservationOwner
    // find this room before Begintherapy has listed the role.
    if (RoleSave* s = g->GuestSave()) s->medical_Layout = roomLayout();
    role->SetWorkState(WorkState::therapy);
    return true;
}

float Room_Medical::HealPerSecond() const {
    // Without level data or with a time of zero or less, the rate is 0 and the division is
    // avoided. A buffed healing of 60 over 120 gives 0.5.
    if (!buildlevel_Excle || buildlevel_Excle->CostTime <= 0) return 0.f;
    const float healing = GlobalBuffMgr::GetBuffed(BuffEffectType::RoomHealthRecovery_102,
                                                   RoomBuffTarget{static_cast<int>(roomType)}, buildlevel_Excle->OutHealthyEff);
    return healing / buildlevel_Excle->CostTime;
}

void Room_Medical::GuestArrived(IRoomWorker* guest) {
    if (roomPath) roomPath->GoConsumption(guest);
}

void Room_Medical::GuestLeaves(IRoomWorker* guest) { ReleaseRoleTherapySlot(guest); }

void Room_Medical::Begintherapy(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    RemoveAll(comingRoleList, role);
    AddOnce(TherapyRoleList, role);
    const int k = TherapyIndexOf(role);
    bool found = false;
    RoomPath_Medical* path = medicalPath();
    const glm::vec3 seat = path ? path->GetTherapySeat(k, role->WorldPosition(), found) : transform()->position();
    if (!found) {
        engine::Log::Error(fmt::format("医务室治疗定位失败: {0}, therapyIndex={1}", gameObject()->name(), k));
        // The bed is released before the guest is told. The dispatch this starts passes over a
        // role still in the therapy state set by AddTherapyRole.
        TherapyOver(role, false);
        g->TherapyRefused();
        return;
    }
    // Beds with an odd index get 90, those with an even index -90.
    g->PlaceAt(seat, k % 2 == 1 ? 90.f : -90.f);
    role->PlayWorkAnimation("sleep", "", false);
    const float perSecond = HealPerSecond();
    LogLine::Info("medical {0}: {1} treated in bed {2}, {3:.2f} health a second", SlotName(roomLayout()),
                  role->WorkerName(), k, perSecond);
    g->TherapyBegins(perSecond);
}

void Room_Medical::TherapyOver(IRoomWorker* role, bool) { ReleaseRoleTherapySlot(role); }

void Room_Medical::ReleaseRoleTherapySlot(IRoomWorker* role) {
    if (!role) return;
    const int k = TherapyIndexOf(role);
    if (k >= 0 && k < static_cast<int>(bedList.size())) bedList[static_cast<std::size_t>(k)] = true;
    EmptyIndex(therapyIndex_, role);
    // The bed index counts as well, since between AddTherapyRole and Begintherapy the role is in
    // neither list. Releasing a role that holds nothing starts no dispatch.
    const bool held = Holds(comingRoleList, role) || Holds(TherapyRoleList, role) || k >= 0;
    RemoveAll(comingRoleList, role);
    RemoveAll(TherapyRoleList, role);
    // The saved layout is reset only if it names this room, so a booking in another one survives.
    if (IServiceGuest* g = AsGuest(role))
        if (RoleSave* s = g->GuestSave(); s && s->medical_Layout == roomLayout()) s->medical_Layout = RoomLayout::RL_DOOR;
    if (held) TryDispatchWaitingInjured();
}

// Calls guests in roster order, not by how badly they are hurt. Capacity is tested again before
// each one, because a call may have used up the last place.
void Room_Medical::TryDispatchWaitingInjured() {
    if (!ServiceWorld::roster()) return;
    static thread_local std::vector<WorkerRef> all;
    all.clear();
    ServiceWorld::roster()(all);
    for (const WorkerRef& r : all) {
        if (!CheckComingRoleAndTherapyRoleNum(nullptr)) return;
        IRoomWorker* w = r.get();
        IServiceGuest* g = AsGuest(w);
        if (!g || w->IsDead()) continue;
        const WorkState s = w->GetWorkState();
        if (s == WorkState::therapy_OnPath || s == WorkState::therapy || !g->GuestWantsTherapy()) continue;
        g->CallToTherapy();
    }
}

Room_Medical* Room_Medical::FindTherapyReservationOwner(IRoomWorker* role) {
    auto* mgr = BuildingMgr::InsIfExists();
    IServiceGuest* g = AsGuest(role);
    if (!mgr || !g) return nullptr;
    for (const auto& r : mgr->GetRooms(RoomType::medical_room))
        if (auto* m = dynamic_cast<Room_Medical*>(r.get()); m && (Holds(m->comingRoleList, role) || Holds(m->TherapyRoleList, role)))
            return m;
    // The fallback for a role in no list: the saved layout, used only above 10. The result is null
    // if that place holds no medical room.
    if (const RoleSave* s = g->GuestSave(); s && static_cast<int>(s->medical_Layout) > 10)
        if (BuildingItem* item = mgr->GetItem(s->medical_Layout)) return dynamic_cast<Room_Medical*>(item->room.get());
    return nullptr;
}

}  // namespace game
