// BuildingMgr's staffing: who is idle, hiring into rooms, towers and the wall door, dismissal
// and the way a dismissed survivor goes home, the dispatch of every idle survivor, and the bed of
// a newcomer. Survivors are seen through IStaffRole (game/state/staff_role.h).
#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/state/day_night_clock.h"
#include "game/state/day_time_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/global_method.h"
#include "game/state/state_random.h"

namespace game {

namespace {

// A post is a tower or the wall door. AddEmployee sends its hires to combat instead of work and
// skips the rest-time tip for it, DismissEmployee sends its people home whatever they were doing,
// and the dispatch leaves it out.
bool IsPost(const IWorkRoom* room) {
    const RoomLayout l = room->GetRoomLayout();
    return l == RoomLayout::RL_Tower || l == RoomLayout::RL_Wall;
}
bool IsWallDoor(const IWorkRoom* room) { return room->GetRoomLayout() == RoomLayout::RL_Wall; }

glm::vec3 PositionOf(IWorkRoom* room) {
    engine::Behaviour* b = room ? room->RoomBehaviour() : nullptr;
    return b ? b->transform()->position() : glm::vec3(0);
}

// Values above 10 are written as tens and units, so 32 gives "RL_3_2"; smaller ones go by name,
// with RL_None for the rest. The text is more than log output: NewRoleSetDorm passes it on as a
// position name.
std::string LayoutText(RoomLayout l) {
    const int v = static_cast<int>(l);
    if (v > 10) return fmt::format("RL_{}_{}", v / 10, v % 10);
    switch (l) {
        case RoomLayout::RL_DOOR: return "RL_DOOR";
        case RoomLayout::RL_Path: return "RL_Path";
        case RoomLayout::RL_Tower: return "RL_Tower";
        case RoomLayout::RL_Wall: return "RL_Wall";
        default: return "RL_None";
    }
}

std::string NameOf(IStaffRole* role) {
    IRoomWorker* w = role ? role->StaffWorker() : nullptr;
    return w ? w->WorkerName() : std::string("?");
}

// Dead entries are left out of the count and of the walk, so they do not skew the odds. With A, a
// dead entry and B, live is 2; a draw of 1 is used up by A, the dead entry leaves it alone, and B
// is returned. A list without live entries returns before any number is drawn.
IStaffRole* RandomOf(const std::vector<WorkerRef>& list) {
    int live = 0;
    for (const WorkerRef& r : list) live += AsStaffRole(r.get()) ? 1 : 0;
    if (live == 0) return nullptr;
    int pick = StateRandom::Range(0, live);
    for (const WorkerRef& r : list)
        if (IStaffRole* s = AsStaffRole(r.get()); s && pick-- == 0) return s;
    return nullptr;
}

// Residents of a dorm that are neither heroes, nor employed, nor on a post, in list order, until
// `fn` answers true. `fn` must not move residents.
template <class Fn>
void ForEachFreeResident(RoomBase* dorm, Fn&& fn) {
    // The loop walks allRole itself, not a copy, so adding or removing a resident from inside `fn`
    // would invalidate its iterators.
    for (const WorkerRef& r : dorm->allRole) {
        IStaffRole* s = AsStaffRole(r.get());
        if (!s || s->StaffIsHero() || s->StaffHasJob() || s->StaffOnPost()) continue;
        if (fn(s)) return;
    }
}

// The rules here read the clock through the slots of staffingWorld, not from DayTimeMgr directly,
// so filling a slot differently changes hiring and tips together.
DayTime Segment() { return BuildingMgr::staffingWorld().daySegment(); }
bool BattleTime() { return BuildingMgr::staffingWorld().battleTime(); }

// For a RoomBase the list of residents decides; for other rooms the worker's own idea of its work
// room has to do. The dispatch also uses this after a dismissal or a hire to see whether it really
// took effect.
bool InRoom(IWorkRoom* room, IStaffRole* role) {
    auto* rb = dynamic_cast<RoomBase*>(room);
    IRoomWorker* w = role ? role->StaffWorker() : nullptr;
    if (!w) return false;
    if (rb) return std::find(rb->allRole.begin(), rb->allRole.end(), WorkerRef(w)) != rb->allRole.end();
    return w->GetWorkRoom() == room;
}

}  // namespace

BuildingMgr::StaffingWorld& BuildingMgr::staffingWorld() {
    static StaffingWorld w;
    return w;
}
// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)BuildingMgr::staffingWorld(), true);

bool BuildingMgr::ClockBattleTime() { return DayTimeMgr::Ins()->BattleTime(); }
DayTime BuildingMgr::ClockDaySegment() { return DayTimeMgr::Ins()->dayTime; }

// ---- idle survivors ----

IStaffRole* BuildingMgr::GetIdleEmployee(IWorkRoom* room) { return FindIdleEmployee(room, true); }

// Whether anyone could be hired: the same search, without drawing the random pick (the room
// screen asks on every refresh, and the game's random sequence stays the game's).
bool BuildingMgr::HasIdleEmployee(IHubRoom& room) { return FindIdleEmployee(dynamic_cast<RoomBase*>(&room), false) != nullptr; }

// Searches twice: first for survivors fit to work, then, if no dorm has one, for those who pass
// StaffCanWorkNoHealth. Each pass goes from the nearest dorm outwards, so a fit survivor far away
// beats an unfit one next door. Within a dorm the order is: one dismissed from this very room, one
// with no dismissal mark, one dismissed from elsewhere.
IStaffRole* BuildingMgr::FindIdleEmployee(IWorkRoom* room, bool randomPick) {
    auto pickFrom = [randomPick](const std::vector<WorkerRef>& list) -> IStaffRole* {
        if (randomPick) return RandomOf(list);
        for (const WorkerRef& r : list)
            if (IStaffRole* s = AsStaffRole(r.get())) return s;
        return nullptr;
    };
    // Both candidate lists are cleared here and not between dorms: a dorm that adds anyone to them
    // ends the search at the picks below, so they are still empty when the next dorm is reached.
    idleRoleArr.clear();
    otherStateRoleArr.clear();
    recordDorm.clear();
    const auto& dorms = GetRooms(RoomType::dorm);
    if (dorms.empty() || !room) return nullptr;
    const glm::vec3 at = PositionOf(room);
    for (const bool fitPass : {true, false}) {
        // A fresh copy for each pass, because the loop erases dorms as it goes and the first pass
        // leaves the copy empty. The registry's own list stays whole.
        recordDorm = dorms;
        while (!recordDorm.empty()) {
            const int near = FunctionMerge::NearestIndex(at, recordDorm, [](const engine::Ref<RoomBase>& d) {
                return d ? std::optional<glm::vec3>(d->transform()->position()) : std::nullopt;
            });
            // Nothing nearer than the bound: the dorms are searched in list order.
            const std::size_t pick = near < 0 ? 0 : static_cast<std::size_t>(near);
            // May be null. Such an entry is skipped by the test below but still erased at the end
            // of the round, so the loop ends even if the list holds nothing but null dorms.
            RoomBase* dorm = recordDorm[pick].get();
            IStaffRole* own = nullptr;
            if (dorm)
                ForEachFreeResident(dorm, [&](IStaffRole* s) {
                    if (!(fitPass ? s->StaffCanWorkHealth() : s->StaffCanWorkNoHealth())) return false;
                    if (!s->StaffCanAcceptJob()) return false;
                    // A former worker of this room ends the scan at once and wins over everyone
                    // already collected, without a random draw.
                    if (s->StaffDismissRoom() == room) {
                        own = s;
                        return true;
                    }
                    (s->StaffDismissRoom() ? otherStateRoleArr : idleRoleArr).emplace_back(s->StaffWorker());
                    return false;
                });
            if (own) return own;
            // The marked survivors are drawn from only when this dorm has no unmarked one.
            if (IStaffRole* s = pickFrom(idleRoleArr)) return s;
            if (IStaffRole* s = pickFrom(otherStateRoleArr)) return s;
            recordDorm.erase(recordDorm.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    return nullptr;
}

// Answers NegativeStatus only if there is at least one free resident and every one of them is
// unable to work. An empty shelter and one with an able resident both give None; AddEmployee
// reports either as NoCandidate.
AddWorkerFailReason BuildingMgr::GetDormAddWorkerFailReason() {
    bool anyLeft = false;
    bool able = false;
    for (const auto& dorm : GetRooms(RoomType::dorm)) {
        if (!dorm) continue;
        ForEachFreeResident(dorm.get(), [&](IStaffRole* s) {
            anyLeft = true;
            // Overwritten for each resident, but the scan stops at the first true, so after the
            // call it tells whether this dorm has an able one.
            able = !s->StaffUnableWork();
            return able;
        });
        if (able) return AddWorkerFailReason::None;
    }
    return anyLeft ? AddWorkerFailReason::NegativeStatus : AddWorkerFailReason::None;
}

// The answer is a notice, not a refusal: AddEmployee returns it after the hire has gone through.
// Canteen and bar get it at dawn alone, other rooms at noon and night too. A null room is handled
// as a locked one and follows the general rule.
AddWorkerFailReason BuildingMgr::GetRestTimeTipReason(IWorkRoom* room) {
    const DayTime seg = Segment();
    const RoomType kind = room ? room->GetRoomType() : RoomType::_lock;
    if (kind == RoomType::canteen || kind == RoomType::bar)
        return seg == DayTime::dawn ? AddWorkerFailReason::DawnSleep : AddWorkerFailReason::None;
    switch (seg) {
        case DayTime::dawn: return AddWorkerFailReason::DawnSleep;
        case DayTime::noon: return AddWorkerFailReason::LunchBreak;
        case DayTime::night: return AddWorkerFailReason::NightRest;
        default: return AddWorkerFailReason::None;
    }
}

// ---- hiring ----

AddWorkerFailReason BuildingMgr::AddEmployee(IWorkRoom* room, IStaffRole* selectedRole) {
    // The result is not a plain success flag. Reasons returned up to the AddRole call mean nobody
    // was hired, but a rest-time reason at the end comes with a worker already in the room.
    // Callers that must know compare the headcount, as the dispatch does.
    if (!room) return AddWorkerFailReason::NoCandidate;
    // Exploration has a fixed limit of 3 in place of the room's own maximum.
    const int limit = room->GetRoomType() == RoomType::explore ? 3 : room->GetMaxWorker();
    if (room->GetCurWorker() >= limit) return AddWorkerFailReason::RoomFull;
    IStaffRole* role = selectedRole ? selectedRole : GetIdleEmployee(room);
    if (!role) {
        return GetDormAddWorkerFailReason() == AddWorkerFailReason::NegativeStatus ? AddWorkerFailReason::NegativeStatus
                                                                                     : AddWorkerFailReason::NoCandidate;
    }
    if (!role->StaffCanAcceptJob()) return AddWorkerFailReason::NoCandidate;
    // A survivor chosen by the caller has not been through the idle search, so its conditions are
    // checked here. They are stricter on health: the search may fall back on an unfit survivor, a
    // chosen one must be fit.
    if (selectedRole && (role->StaffIsHero() || role->StaffHasJob() || role->StaffOnPost() || !role->StaffCanWorkHealth()))
        return AddWorkerFailReason::NoCandidate;
    const bool post = IsPost(room);
    const AddWorkerFailReason tip = post ? AddWorkerFailReason::None : GetRestTimeTipReason(room);
    // During battle the wall door takes no fifth person, even if its own limit is higher: with 3
    // in place the hire goes on, with 4 it ends in InCombat.
    if (IsWallDoor(room) && BattleTime() && room->GetCurWorker() >= 4) return AddWorkerFailReason::InCombat;
    if (!room->AddRole(role->StaffWorker())) return AddWorkerFailReason::RoomFull;
    // Cleared only once AddRole has accepted, so a refused survivor keeps its mark and its
    // priority for the room that dismissed it.
    role->SetStaffDismissRoom(nullptr);
    if (post) role->StaffGotoCombat();
    else if (room->GetRoomType() != RoomType::explore) role->StaffGotoWork();
    if (post)
        if (auto* tasks = StateHooks::Get().tasks.get()) tasks->SetTaskData(kTaskDispatchedEmployee, IsWallDoor(room) ? 100 : 200);
    engine::Log::Info(fmt::format("BuildingMgr.AddEmployee: {} into {}, tip {}", NameOf(role),
                                  LayoutText(room->GetRoomLayout()), static_cast<int>(tip)));
    return tip;
}

// Bypasses AddEmployee entirely: no limit, health or battle check, no order to walk to work, no
// task progress, and AddRole's answer is dropped.
void BuildingMgr::GuideAddEmployee(IStaffRole* role, IWorkRoom* room) {
    if (role && room) room->AddRole(role->StaffWorker());
}

// ---- dismissal ----

IStaffRole* BuildingMgr::PickDismissTarget(IWorkRoom* room) {
    // The first unfit worker in list order goes; if all are fit, the last in the list does. With A
    // fit, B unfit and C fit it is B; with all three fit it is C. A room that is not a RoomBase
    // has no list to choose from and yields null.
    auto* rb = dynamic_cast<RoomBase*>(room);
    if (!rb) return nullptr;
    IStaffRole* last = nullptr;
    for (const WorkerRef& r : rb->allRole) {
        IStaffRole* s = AsStaffRole(r.get());
        if (!s) continue;
        if (!s->StaffCanWorkHealth()) return s;
        last = s;
    }
    return last;
}

void BuildingMgr::DismissEmployee(IWorkRoom* room) {
    if (!room) return;
    IStaffRole* target = PickDismissTarget(room);
    if (!target) {
        engine::Log::Error(fmt::format("当前没有员工 roomLayout={}", LayoutText(room->GetRoomLayout())));
        return;
    }
    DismissEmployee(room, target);
}

void BuildingMgr::DismissEmployee(IWorkRoom* room, IStaffRole* role) {
    if (!room || !role) return;
    const std::string key = LayoutText(room->GetRoomLayout());
    auto* rb = dynamic_cast<RoomBase*>(room);
    // A RoomBase is judged by its list and other rooms by their counter, in line with InRoom
    // below.
    if (rb ? rb->allRole.empty() : room->GetCurWorker() <= 0) {
        engine::Log::Error(fmt::format("DismissEmployee 房间无员工 roomLayout={}", key));
        return;
    }
    if (!InRoom(room, role)) {
        engine::Log::Error(fmt::format("DismissEmployee 目标不在房间 roomLayout={} role={}", key, NameOf(role)));
        return;
    }
    IRoomWorker* w = role->StaffWorker();
    // Read before the job is cleared and the room lets go of the worker, so that the choice below
    // rests on what it was doing when dismissed.
    const WorkState before = w->GetWorkState();
    role->StaffClearJob();
    room->DismissEmployee(w);
    engine::Log::Info(fmt::format("BuildingMgr.DismissEmployee: {} from {}", NameOf(role), key));
    const bool atWork = before == WorkState::working || before == WorkState::worke_OnPath;
    // Someone who was neither working nor on the way there has nowhere to walk back from and gets
    // no order. On a post the state does not matter.
    if (!atWork && !IsPost(room)) return;
    // Treatment comes before the way home: a survivor who was looking after itself carries on with
    // that.
    if (role->StaffInTreatmentSelfRescue()) {
        role->StaffResumeTreatment();
        return;
    }
    // Where it stands decides the way home.
    const RoomLayout cur = w->GetCurInRoom();
    const int c = static_cast<int>(cur);
    if (cur != room->GetRoomLayout()) {
        IWorkRoom* dorm = role->StaffDorm();
        // Already in its own dorm. The dismissal mark is removed, so the next search counts it
        // among the unmarked survivors.
        if (dorm && cur == dorm->GetRoomLayout()) {
            role->SetStaffDismissRoom(nullptr);
            role->SetStaffPlace(cur, role->StaffLastInRoom());
            role->StaffGotoDorm();
            return;
        }
        // Layout values above 10 are numbered rooms, and standing in one other than the workplace
        // or the dorm is unexpected: it is logged, the recorded place stays as it was, and the
        // order home below still follows. From the door, a tower or the wall the survivor is put
        // on the path with that spot as its last room; one already on the path gets the dismissing
        // room as its last.
        if (c > 10) engine::Log::Error("在其他房间干嘛");
        else if (cur == RoomLayout::RL_DOOR || cur == RoomLayout::RL_Tower || cur == RoomLayout::RL_Wall)
            role->SetStaffPlace(RoomLayout::RL_Path, cur);
        else if (cur == RoomLayout::RL_Path)
            role->SetStaffPlace(RoomLayout::RL_Path, room->GetRoomLayout());
        else engine::Log::Error("遣返路线分析缺失");
    } else {
        role->SetStaffPlace(cur, role->StaffLastInRoom());
    }
    role->StaffGotoDorm();
}

// ---- dispatch ----

bool BuildingMgr::IsDispatchTargetRoom(BuildingItem* item) const {
    // The dispatch covers unlocked, built work rooms with places for workers. Posts, dorms and
    // exploration are left to explicit hiring.
    if (!item || !item->buildingSave || !item->room) return false;
    if (item->buildingSave->tabState != RoomTabState::RS_unlock) return false;
    RoomBase* room = item->room.get();
    if (IsPost(room)) return false;
    if (room->roomType == RoomType::dorm || room->roomType == RoomType::explore) return false;
    return room->maxWorker() > 0;
}

// The order matters: rooms earlier in the list are served first in each pass when idle survivors
// run short, and the first room's position starts the filling loop's search.
std::vector<RoomBase*> BuildingMgr::CollectDispatchRoomsInLandOrder() const {
    std::vector<RoomBase*> out;
    for (const auto& land : buildingItem)
        for (const auto& item : land)
            if (IsDispatchTargetRoom(item.get())) out.push_back(item->room.get());
    return out;
}

void BuildingMgr::DispatchEmployeesToAllRooms() {
    // Reset before anything else, so a run without rooms leaves zeros and not the counts of the
    // previous run.
    lastDispatch = {};
    const std::vector<RoomBase*> rooms = CollectDispatchRoomsInLandOrder();
    lastDispatch.rooms = static_cast<int>(rooms.size());
    if (rooms.empty()) {
        engine::Log::Info("BuildingMgr.DispatchEmployeesToAllRooms: no rooms to staff");
        return;
    }
    std::vector<engine::Ref<RoomBase>> alive(rooms.begin(), rooms.end());
    // Filling: one survivor a room a pass, so the idle spread evenly over the rooms.
    while (alive.front() && GetIdleEmployee(alive.front().get())) {
        // A pass that hires nobody must end the loop, since idle survivors may remain after every
        // room is full and the condition above would stay true. With rooms of 2 and 1 places and
        // four idle survivors, the passes hire 2, then 1, then 0, and one survivor stays idle.
        bool raised = false;
        for (const auto& ref : alive) {
            RoomBase* room = ref.get();
            if (!room || room->curWorker() >= room->maxWorker()) continue;
            const int before = room->curWorker();
            AddEmployee(room);
            // Compares headcounts because AddEmployee may return a rest-time reason for a hire
            // that succeeded.
            if (room->curWorker() > before) {
                raised = true;
                ++lastDispatch.hired;
            }
        }
        if (!raised) break;
    }
    // Swapping: an unfit worker makes way for a fit idle one.
    for (const auto& ref : alive) {
        RoomBase* room = ref.get();
        if (!room) continue;
        // A copy, since dismissing and hiring below change allRole during the loop. The
        // replacements are not in it and are not examined again.
        const std::vector<WorkerRef> snapshot = room->allRole;
        for (const WorkerRef& r : snapshot) {
            IStaffRole* s = AsStaffRole(r.get());
            if (!s || s->StaffIsHero() || s->StaffCanWorkHealth()) continue;
            // The copy may be out of date by now, so both the worker's and the room's view must
            // still agree that it belongs here.
            if (r->GetWorkRoom() != room || !InRoom(room, s)) continue;
            IStaffRole* fit = GetIdleEmployee(room);
            // The search offers an unfit survivor only after finding no fit one in any dorm, so no
            // later room could be helped either. The jump leaves both loops, not just this room.
            if (!fit || !fit->StaffCanWorkHealth()) goto done;
            // The replacement is chosen before the dismissal, so the worker being sent off cannot
            // be picked as its own successor. The dismissal then has to come before the hire, or a
            // full room would refuse it.
            DismissEmployee(room, s);
            if (InRoom(room, s)) goto done;
            AddEmployee(room, fit);
            if (!InRoom(room, fit)) goto done;
            ++lastDispatch.swapped;
        }
    }
done:
    engine::Log::Info(fmt::format("BuildingMgr.DispatchEmployeesToAllRooms: {} rooms, {} hired, {} swapped",
                                      lastDispatch.rooms, lastDispatch.hired, lastDispatch.swapped));
}

// ---- newcomers' beds ----

namespace {
// Takes the first dorm in registry order with a vacancy, not the nearest; null if all are full.
RoomBase* FirstDormWithBed(BuildingMgr& mgr) {
    for (const auto& d : mgr.GetRooms(RoomType::dorm))
        if (d && d->GetVacancyCount()) return d.get();
    return nullptr;
}
}  // namespace

bool BuildingMgr::NewRoleSetDorm(IStaffRole* role) {
    if (!role) return false;
    // The target name stays blank until a dorm has accepted the newcomer; it is filled in after
    // StaffJoinShelter below.
    role->SetStaffPosNames(LayoutText(RoomLayout::RL_DOOR), "");
    role->SetStaffPlace(RoomLayout::RL_DOOR, role->StaffLastInRoom());
    auto& w = staffingWorld();
    RoomBase* dorm = FirstDormWithBed(*this);
    // A vacancy is not yet a bed: AddRole may still refuse, and that is treated like a full
    // shelter. In both cases the newcomer is turned away and walkInResolved hears false.
    if (!dorm || !dorm->AddRole(role->StaffWorker())) {
        engine::Log::Info(fmt::format("BuildingMgr.NewRoleSetDorm: no free bed for {}", NameOf(role)));
        role->StaffTurnAway();
        if (w.walkInResolved) w.walkInResolved(false, "NewRoleGotoDorm");
        return false;
    }
    role->StaffJoinShelter(dorm);
    // The target is the dorm's layout text plus "_Door": a dorm with layout value 32 gives
    // "RL_3_2_Door".
    role->SetStaffPosNames(LayoutText(RoomLayout::RL_DOOR), fmt::format("{}_Door", LayoutText(dorm->roomLayout())));
    engine::Log::Info(fmt::format("BuildingMgr.NewRoleSetDorm: {} gets a bed in {}", NameOf(role), LayoutText(dorm->roomLayout())));
    role->StaffGotoDorm();
    // Listeners are told only after the newcomer has its bed and its order to go there.
    GlobalMethod::Ins()->OnCurWorkCountChange();
    GlobalMethod::Ins()->OnNewPeopleComing();
    if (w.walkInResolved) w.walkInResolved(true, "NewRoleGotoDorm");
    return true;
}

// Gives a bed as NewRoleSetDorm does, but skips the walk from the shelter's door: the survivor is
// set on the path, and entering by the chosen dorm door is left to the enterDormByDoor slot.
bool BuildingMgr::NewRoleSpawnAtDormDoor(IStaffRole* role) {
    if (!role) return false;
    auto& w = staffingWorld();
    RoomBase* dorm = FirstDormWithBed(*this);
    if (!dorm || !dorm->AddRole(role->StaffWorker())) {
        role->StaffTurnAway();
        if (w.walkInResolved) w.walkInResolved(false, "NewRoleSpawnAtDormDoor");
        return false;
    }
    role->StaffJoinShelter(dorm);
    const int door = dorm->GetMinStorDoor(role->StaffWorker());
    role->SetStaffChosenDoor(door);
    role->SetStaffPlace(RoomLayout::RL_Path, role->StaffLastInRoom());
    // This slot is called without a test, so it must hold a function whenever newcomers spawn this
    // way; walkInResolved may be left empty.
    w.enterDormByDoor(role, dorm, door);
    GlobalMethod::Ins()->OnCurWorkCountChange();
    GlobalMethod::Ins()->OnNewPeopleComing();
    if (w.walkInResolved) w.walkInResolved(true, "NewRoleSpawnAtDormDoor");
    return true;
}

// Takes the same arguments that enterDormByDoor is called with. The door number is not needed,
// because the room is asked directly for the position of the door that suits this worker.
void BuildingMgr::PlaceAtDormDoor(IStaffRole* role, IWorkRoom* dorm, int) {
    auto* room = dynamic_cast<RoomBase*>(dorm);
    if (!role || !room) return;
    role->StaffPlaceAt(room->GetMinStorDoor_Pos(role->StaffWorker()));
    role->StaffGotoDorm();
}

}  // namespace game
