#include "game/base/room_dorm.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/room_path_base.h"
#include "game/config/room_rules.h"
#include "game/state/function_merge.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"
#include "game/state/state_random.h"

namespace game {

namespace {
engine::InstanceId Id(IRoomWorker* r) { return WorkerRef(r).id(); }
bool SleepState(WorkState s) { return s == WorkState::sleep || s == WorkState::sleep_OnPath; }
}  // namespace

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
    held_.clear();
    LoadPoints();
}

const PointList& Room_Dorm::beds() const { return PathPoints(&RoomPath_Base::workerPos); }
const PointList& Room_Dorm::seats() const { return PathPoints(&RoomPath_Base::SitPos); }
const PointList& Room_Dorm::walks() const { return PathPoints(&RoomPath_Base::idlePos); }

void Room_Dorm::LoadPoints() {
    sitList.assign(seats().size(), true);
    idleList.assign(walks().size(), true);
    for (const auto& [id, h] : held_) {
        (void)id;
        if (h.state == 2 && h.index >= 0 && h.index < static_cast<int>(sitList.size())) sitList[static_cast<std::size_t>(h.index)] = false;
        if (h.state == 1 && h.index >= 0 && h.index < static_cast<int>(idleList.size())) idleList[static_cast<std::size_t>(h.index)] = false;
    }
}

bool Room_Dorm::OnBuildAdvance() {
    const bool ok = RoomBase::OnBuildAdvance();
    if (ok && onBedsAdvanced()) onBedsAdvanced()();
    return ok;
}

void Room_Dorm::DismissEmployee(IRoomWorker* role) {
    ReleaseWanderSlot(role);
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
        engine::Log::Error(fmt::format("宿舍无空铺位 roomLayout={0} role={1} workstationCount={2}",
                                       static_cast<int>(roomLayout()), role->WorkerName(), workstation.size()));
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
    if (PointsStale()) LoadPoints();
    g->PlaceAt(PointOr(beds(), g->GetBedIndex(), transform()->position()), -90.f);
    role->PlayWorkAnimation("sleep2", "", false);
    const float perSecond =
        buildlevel_Excle ? room_rules::RestorePerSecond(buildlevel_Excle->OutSleepEff, buildlevel_Excle->CostTime) : 0.f;
    engine::Log::Info(fmt::format("dorm {0}: {1} sleeps in bed {2}", SlotName(roomLayout()), role->WorkerName(),
                                  g->GetBedIndex()));
    g->SleepBegins(perSecond);
}

void Room_Dorm::BeginInjuredDormRest(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g || !TryAssignSleepBed(role)) return;
    role->SetWorkState(WorkState::sleep);
    if (PointsStale()) LoadPoints();
    g->PlaceAt(PointOr(beds(), g->GetBedIndex(), transform()->position()), -90.f);
    engine::Log::Info(fmt::format("dorm {0}: {1} rests injured in bed {2}", SlotName(roomLayout()), role->WorkerName(),
                                  g->GetBedIndex()));
}

void Room_Dorm::SleepOver(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    role->SetMoverIdle();
    if (g->GetBedIndex() >= 0 && g->GetBedIndex() < static_cast<int>(beds().size()))
        g->PlaceAt(PointOr(beds(), g->GetBedIndex(), transform()->position()), 0.f);
    ReleaseSleepBed(role);
}

// ---------------- the paths' part ----------------

void Room_Dorm::GuestArrived(IRoomWorker* guest) { GoToWorkstationPos(guest); }

void Room_Dorm::GuestLeaves(IRoomWorker* guest) {
    ReleaseWanderSlot(guest);
    ReleaseSleepBed(guest);
}

void Room_Dorm::GoToWorkstationPos(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g || role->GetCurInRoom() != roomLayout()) return;
    const bool injuredRest = g->GuestResumingInjuredRest();
    const bool sleepNow = sleepTime() && sleepTime()();
    if (!injuredRest && !SleepState(role->GetWorkState()) && role->GetCompTreatment() != WorkState::sleep && !sleepNow) {
        CheckIdelState(role, StateRandom::Range(1, 3));
        return;
    }
    ToSleep(role);
}

void Room_Dorm::ToSleep(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    ReleaseWanderSlot(role);
    if (!TryAssignSleepBed(role)) return;
    if (PointsStale()) LoadPoints();
    const glm::vec3 bed = PointOr(beds(), g->GetBedIndex(), transform()->position());
    const glm::vec3 d = bed - role->WorldPosition();
    if (d.x * d.x + d.y * d.y + d.z * d.z <= 0.1225f) {
        Sleep(role);
        return;
    }
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    ServiceWorld::Walk(role, bed, [self, who] {
        auto* d2 = dynamic_cast<Room_Dorm*>(self.get());
        IRoomWorker* w = who.get();
        if (d2 && w && w->GetCurInRoom() == d2->roomLayout()) d2->Sleep(w);
    });
}

void Room_Dorm::Sleep(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    if (g->GuestResumingInjuredRest()) BeginInjuredDormRest(role);
    else BeginSleep(role);
}

int Room_Dorm::HeldIdleIndex(IRoomWorker* role, int& idleState) const {
    auto it = held_.find(Id(role));
    idleState = it == held_.end() ? -1 : it->second.state;
    return it == held_.end() ? -1 : it->second.index;
}

void Room_Dorm::ReleaseWanderSlot(IRoomWorker* role) {
    if (!role) return;
    auto it = held_.find(Id(role));
    if (it == held_.end()) return;
    const Held h = it->second;
    held_.erase(it);
    if (h.state == 2 && h.index >= 0 && h.index < static_cast<int>(sitList.size())) {
        sitList[static_cast<std::size_t>(h.index)] = true;
        role->HideWorkProp();
    }
    if (h.state == 1 && h.index >= 0 && h.index < static_cast<int>(idleList.size()))
        idleList[static_cast<std::size_t>(h.index)] = true;
}

bool Room_Dorm::StillIdleHere(IRoomWorker* role) const {
    return role && !role->IsDead() && role->GetCurInRoom() == roomLayout() && role->GetWorkState() == WorkState::NONE;
}

bool Room_Dorm::CheckIdelState(IRoomWorker* role, int s) {
    if (!role || role->GetCurInRoom() != roomLayout()) return false;
    if (SleepState(role->GetWorkState()) || (sleepTime() && sleepTime()())) {
        ToSleep(role);
        return false;
    }
    ReleaseWanderSlot(role);
    if (PointsStale()) LoadPoints();
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    auto again = [self, who](int next) {
        auto* d = dynamic_cast<Room_Dorm*>(self.get());
        IRoomWorker* w = who.get();
        if (d && d->StillIdleHere(w)) d->CheckIdelState(w, next);
    };
    if (s == 2) {
        role->SetWorkState(WorkState::NONE);
        const int k = FunctionMerge::GetRandBoolTrue(sitList);
        if (k >= 0) {
            sitList[static_cast<std::size_t>(k)] = false;
            held_[Id(role)] = {2, k};
            ServiceWorld::Walk(role, PointOr(seats(), k, transform()->position()), [self, who, k, again] {
                auto* d = dynamic_cast<Room_Dorm*>(self.get());
                IRoomWorker* w = who.get();
                IServiceGuest* g = AsGuest(w);
                if (!d || !g || !d->StillIdleHere(w)) return;
                const bool turnRight = k == 0 || k == 1 || k == 4 || k == 5;
                g->PlaceAt(PointOr(d->seats(), k, d->transform()->position()), turnRight ? 90.f : -90.f);
                w->ShowWorkProp(18, -1);
                w->SetMoverSitting();
                d->Invoke([again] { again(1); }, StateRandom::Range(15.f, 60.f));
            });
            return true;
        }
        s = 1;
    }
    if (s == 1) {
        role->SetWorkState(WorkState::NONE);
        const int k = FunctionMerge::GetRandBoolTrue(idleList);
        if (k >= 0) {
            idleList[static_cast<std::size_t>(k)] = false;
            held_[Id(role)] = {1, k};
            ServiceWorld::Walk(role, PointOr(walks(), k, transform()->position()), [self, who, again] {
                auto* d = dynamic_cast<Room_Dorm*>(self.get());
                IRoomWorker* w = who.get();
                if (!d || !d->StillIdleHere(w)) return;
                w->SetMoverIdle();
                d->Invoke([again] { again(StateRandom::Range(1, 10) < 7 ? 1 : 2); }, StateRandom::Range(5.f, 10.f));
            });
            return true;
        }
    }
    role->SetMoverIdle();
    Invoke([self, who] {
        auto* d = dynamic_cast<Room_Dorm*>(self.get());
        IRoomWorker* w = who.get();
        if (d && d->StillIdleHere(w)) d->GoToWorkstationPos(w);
    }, StateRandom::Range(1.f, 5.f));
    return false;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)Room_Dorm::sleepTime(), (void)Room_Dorm::onBedsAdvanced(), true);

}  // namespace game
