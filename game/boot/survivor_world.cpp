#include "game/boot/survivor_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_bar.h"
#include "game/base/room_base.h"
#include "game/base/room_canteen.h"
#include "game/base/room_dorm.h"
#include "game/base/room_medical.h"
#include "game/base/room_path_base.h"
#include "game/base/room_service.h"
#include "game/base/room_water.h"
#include "game/config/game_const.h"
#include "game/framework/util/log_line.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/room_save.h"
#include "game/state/state_hooks.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/path_calc_mgr_vk.h"
#include "game/survivors/role_move.h"
#include "game/survivors/survivor_arrival_mgr.h"

namespace game {

namespace {

// The broadcast room at this address while it still stands, else none.
RoomBase* LiveBroadcastRoom(RoomBase* room) {
    auto* mgr = BuildingMgr::InsIfExists();
    if (!room || !mgr) return nullptr;
    for (const auto& r : mgr->GetRooms(RoomType::guangBo))
        if (r.get() == room) return room;
    return nullptr;
}

// Farther than this from its room's centre, a survivor is not in that room (plots are 6 apart).
constexpr float kInRoomReach = 4.0f;
// Half the side of a plot's floor (plots stand 6 apart).
constexpr float kPlotHalf = 2.5f;
// Farther than this from the gate, a survivor recorded there has left it along the road.
constexpr float kGateReach = 2.0f;

bool IsPlot(RoomLayout l) { return static_cast<int>(l) > 10; }

}  // namespace

std::string SurvivorWorld::LayoutName(RoomLayout layout) {
    const int v = static_cast<int>(layout);
    if (v > 10) return "RL_" + std::to_string(v / 10) + "_" + std::to_string(v % 10);
    switch (layout) {
        case RoomLayout::RL_DOOR: return "RL_DOOR";
        case RoomLayout::RL_Path: return "RL_Path";
        case RoomLayout::RL_Tower: return "RL_Tower";
        case RoomLayout::RL_Wall: return "RL_Wall";
        default: return "RL_None";
    }
}

// --- life ---

void SurvivorWorld::WalkInRoom(Role_Base& role, glm::vec3 to, InRoomAction then) {
    std::erase_if(walks_.value, [&](const Walk& w) { return w.role.get() == &role; });
    Walk w;
    w.role = &role;
    w.to = to;
    w.target = role.curInRooom;
    w.then = std::move(then);
    w.exact = true;
    w.id = ++nextWalkId_;
    walks_.value.push_back(std::move(w));
    Route(walks_.value.back());
}

void SurvivorWorld::WalkOutToBirthPos(Role_Base& role, std::function<void()> then) {
    std::erase_if(walks_.value, [&](const Walk& w) { return w.role.get() == &role; });
    auto* mgr = BuildingMgr::InsIfExists();
    if (!mgr) {
        then();
        return;
    }
    mgr->GoToBirthPos(&role, [then = std::move(then)](IPathRole*) { then(); });
}

void SurvivorWorld::BroadcastRooms(std::vector<RoomBase*>& out) {
    out.clear();
    if (auto* mgr = BuildingMgr::InsIfExists())
        for (const auto& r : mgr->GetRooms(RoomType::guangBo))
            if (r && !r->aubble_WorkCDList.empty()) out.push_back(r.get());
}

int SurvivorWorld::BroadcastCycleOf(RoomBase* room, const Role_Base& role) {
    RoomBase* live = LiveBroadcastRoom(room);
    if (!live || role.GetWorkRoom() != static_cast<IWorkRoom*>(live)) return -1;
    const int k = role.workIndex;
    const auto& cycles = live->aubble_WorkCDList;
    if (k < 0 || k >= static_cast<int>(cycles.size())) return -1;
    const Aubble_WorkCD* cycle = cycles[static_cast<std::size_t>(k)].get();
    return cycle && cycle->begin && cycle->role.get() == static_cast<const IRoomWorker*>(&role) ? 1 : 0;
}

void SurvivorWorld::Awake() {
    auto& h = SurvivorHooks::Get();
    h.base = this;
    h.time = this;
    auto previous = h.onEvent.assigned();
    ownsEventSink_ = true;
    h.onEvent = [this, previous](const SurvivorEvent& e) {
        if (previous) previous(e);
        LogEvent(e);
    };
    ServiceWorld::walk() = [this](IRoomWorker* guest, glm::vec3 to, InRoomAction then) {
        auto* role = guest ? dynamic_cast<Role_Base*>(guest->WorkerBehaviour()) : nullptr;
        if (role) WalkInRoom(*role, to, std::move(then));
    };
    // Through a room's door: the survivor's walk goes on here (work, or the room's service).
    RoomPath_Base::entered() = [this](RoomPath_Base& path, IPathRole* who) {
        auto* role = dynamic_cast<Role_Base*>(who);
        if (!role) return false;
        const RoomLayout here = path.room ? path.room->roomLayout() : RoomLayout::RL_None;
        for (Walk& w : walks_.value)
            if (w.role.get() == role && !w.then && w.target == here) {
                const RoleRoute& r = role->walkRoute;
                if (r.curPos_Name.empty())
                    LogLine::Info("survivor {0} in {1} by door {2}", role->WorkerName(), LayoutName(here), r.curChooseDoorId);
                else
                    LogLine::Info("survivor {0} in {1} by door {2} (out {3})", role->WorkerName(), LayoutName(here),
                                  r.curChooseDoorId, r.curPos_Name);
                EnterInside(*role, w);
                break;
            }
        return true;  // a replaced route's late arrival: nothing more
    };
    PathCalcMgr_VK::givenUp() = [this](IPathRole* who) {
        auto* role = dynamic_cast<Role_Base*>(who);
        for (Walk& w : walks_.value)
            if (role && w.role.get() == role && w.retryAt < 0 && !w.straight) {
                RouteFailed(w, "the path queue gave up");
                break;
            }
    };
    ServiceWorld::roster() = [](std::vector<WorkerRef>& out) {
        if (auto* roster = AIController::Existing())
            for (Role_Base* r : roster->allRole_worker)
                if (r) out.emplace_back(r);
    };
    // Drinks already promised from the water stock: the survivors on their way to drink.
    ServiceWorld::goingToDrink() = [] {
        auto* roster = AIController::Existing();
        return roster ? static_cast<int>(roster->GoToDrinkWaterRole.size()) : 0;
    };
    ServiceWorld::leftDrinkList() = [](IRoomWorker* guest) {
        auto* roster = AIController::Existing();
        auto* role = guest ? dynamic_cast<Role_Base*>(guest->WorkerBehaviour()) : nullptr;
        if (roster && role) AIController::RemoveFrom(roster->GoToDrinkWaterRole, role);
    };
    Room_Dorm::sleepTime() = [this] { return InSleepTime(); };
    Room_Dorm::onBedsAdvanced() = [] {
        if (auto* arrivals = SurvivorArrivalMgr::Existing()) arrivals->OnDormBedCapacityIncreasedByAdvance();
    };
    auto& w = SurvivorArrivalMgr::gameWorldHooks();
    w.maxBeds = [] { return CountBeds(); };
    w.spawn = [this] { return SpawnWalkIn(); };
    // The broadcast rooms: a room is one only while it stands (a waiter's room is compared with
    // the live rooms, never read after its demolition).
    w.isBroadcastRoom = [](RoomBase* room) { return LiveBroadcastRoom(room) != nullptr; };
    w.runningBroadcastCycles = [] {
        int n = 0;
        if (auto* mgr = BuildingMgr::InsIfExists())
            for (const auto& r : mgr->GetRooms(RoomType::guangBo))
                if (r) n += r->RunningGuangBoCycles();
        return n;
    };
    w.retrySlotWait = [](RoomBase* room, Role_Base* role, bool next) {
        RoomBase* live = LiveBroadcastRoom(room);
        return live && role && live->GuangBoRetrySlotWait(role, next);
    };
    auto& staffing = BuildingMgr::staffingWorld();
    staffing.reserveArrivalSlot = [](int count, const std::string& context, bool log) {
        auto* a = SurvivorArrivalMgr::Existing();
        return a && a->TryAddSurvivorSlotReserve(count, context, log);
    };
    staffing.releaseArrivalSlot = [](int count, const std::string& context) {
        if (auto* a = SurvivorArrivalMgr::Existing()) a->ReleaseSurvivorSlotReserve(count, context);
    };
    staffing.requestRecruits = [](int count) {
        auto* a = SurvivorArrivalMgr::Existing();
        return a ? a->TryRequestArrivals(count, SurvivorArrivalSource::BroadcastRecruit) : 0;
    };
    staffing.registerSlotWait = [](RoomBase* room, IRoomWorker* worker, bool next) {
        auto* a = SurvivorArrivalMgr::Existing();
        auto* role = worker ? dynamic_cast<Role_Base*>(worker->WorkerBehaviour()) : nullptr;
        if (a && role) a->RegisterGuangBoSlotWaitRetry(room, role, next);
    };
    staffing.cancelSlotWait = [](IRoomWorker* worker) {
        auto* a = SurvivorArrivalMgr::Existing();
        auto* role = worker ? dynamic_cast<Role_Base*>(worker->WorkerBehaviour()) : nullptr;
        if (a && role) a->CancelGuangBoSlotWaitRetry(role);
    };

    AIController::spawnAtDormDoor() = [](Role_Base& role) {
        if (auto* mgr = BuildingMgr::InsIfExists()) {
            mgr->NewRoleSpawnAtDormDoor(&role);
            return;
        }
        role.StaffTurnAway();
        if (auto* arrivals = SurvivorArrivalMgr::Existing()) arrivals->NotifySurvivorWalkInResolved(false, "NewRoleSpawnAtDormDoor");
    };
    BuildingMgr::staffingWorld().walkInResolved = [](bool entered, const char* tag) {
        if (auto* arrivals = SurvivorArrivalMgr::Existing()) arrivals->NotifySurvivorWalkInResolved(entered, tag);
    };
    w.morningNow = [] {
        auto* day = DayTimeMgr::Kept();
        return day && day->dayTime == DayTime::morning && !day->BattleTime();
    };
}

// The chapter's start brings the survivors back at its survivors step, after the path points, the
// map (whose slots have shown their rooms by then) and the world UI.
void SurvivorWorld::StartRoster() {
    AIController* roster = AIController::Existing();
    if (!roster) {
        engine::Log::Error("SurvivorWorld: the chapter has no roster; no survivor comes back");
        return;
    }
    if (!BaseReady()) engine::Log::Error("SurvivorWorld: a built slot shows no room at the chapter's start; its survivors come back without it");
    const SceneData* scene = GameDataMgr::Ins()->GetCurSceneData(-1);
    engine::Log::Info(fmt::format("SurvivorWorld: the roster's restore begins ({0} saved survivors)",
                                  scene ? scene->AllRoleSavce.size() : 0));
    roster->OnInit();
}

// Every built slot holds its room.
bool SurvivorWorld::BaseReady() {
    auto* mgr = BuildingMgr::InsIfExists();
    if (!mgr) return false;
    for (const auto& item : mgr->buildingItemList)
        if (item && item->buildingSave && item->buildingSave->tabState == RoomTabState::RS_unlock && !item->room)
            return false;
    return true;
}

void SurvivorWorld::OnDestroy() {
    auto& h = SurvivorHooks::Get();
    if (h.base.get() == this) h.base = nullptr;
    if (h.time.get() == this) h.time = nullptr;
    if (ownsEventSink_) h.onEvent = nullptr;
    SurvivorArrivalMgr::gameWorldHooks() = {};
    BuildingMgr::staffingWorld() = {};
    AIController::spawnAtDormDoor() = nullptr;
    ServiceWorld::walk() = nullptr;
    RoomPath_Base::entered() = nullptr;
    PathCalcMgr_VK::givenUp() = nullptr;
    ServiceWorld::roster() = nullptr;
    ServiceWorld::goingToDrink() = nullptr;
    ServiceWorld::leftDrinkList() = nullptr;
    Room_Dorm::sleepTime() = nullptr;
    Room_Dorm::onBedsAdvanced() = nullptr;
}

AIController* SurvivorWorld::Roster() {
    // A component never moves to another object and a later one of the same kind comes after it,
    // so while the kept one lives it is the one GetComponent would find.
    if (AIController* r = roster_.value.get()) return r;
    roster_.value = GetComponent<AIController>();
    return roster_.value.get();
}

void SurvivorWorld::Update() {
    const float dt = engine::Time::deltaTime();
    // Walks: the movers walk the paths; here the retries, the stalls and the straight walks.
    if ((sampleTimer_ += dt) >= 0.5f) {
        sampleTimer_ = 0;
        SampleWalkers();
    }
    for (std::size_t i = 0; i < walks_.value.size();) {
        Walk& w = walks_.value[i];
        Role_Base* role = w.role.get();
        if (!role || role->m_die) {
            walks_.value.erase(walks_.value.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!w.stateKnown) {
            w.stateKnown = true;
            w.state = role->workState();
        }
        if (w.straight) {
            bool done = false;
            StepStraight(w, dt, done);
            if (done) {
                FinishWalk(role, w.id);
                continue;  // the arrival may have started another walk: look at slot i again
            }
            ++i;
            continue;
        }
        if (w.retryAt >= 0) {
            if (engine::Time::time() >= w.retryAt) Route(w);
            ++i;
            continue;
        }
        Role_Move* m = role->aiMove;
        if (m && !m->beginMove && !m->wait) {
            w.stalledTime += dt;
            if (++w.stalledFrames >= 30 && w.stalledTime >= 3.0f) RouteFailed(w, "standing with no path");
        } else {
            w.stalledFrames = 0;
            w.stalledTime = 0;
        }
        ++i;
    }
    // Both wait for the roster's restore; once the day has resumed only a due dispatch looks.
    auto* roster = dayResumed_ && !dispatchDue_ ? nullptr : Roster();
    if (roster && roster->RestoreDone() && !dayResumed_) {
        // The clock's segment began before the survivors were back: idle workers in their work
        // time go to work now instead of waiting for the next segment.
        dayResumed_ = true;
        for (std::size_t i = 0, n = roster->allRole_worker.size(); i < n && i < roster->allRole_worker.size(); ++i) {
            Role_Base* r = roster->allRole_worker[i];
            if (r && r->workState() == WorkState::NONE && r->IsWorkerRole() && InWorkTime(*r)) r->ConsumptionOver();
        }
    }
    if (roster && roster->RestoreDone() && dispatchDue_) {
        // Once the survivors are back, and after each newcomer takes its bed: the idle go to the
        // rooms' free places and unfit workers make way for fit idle ones. A player's dismissal
        // stands until then.
        dispatchDue_ = false;
        if (auto* mgr = BuildingMgr::InsIfExists()) mgr->DispatchEmployeesToAllRooms();
    }
    DaySummary();
}

// --- rooms as a survivor sees them ---

RoomBase* SurvivorWorld::RoomAt(RoomLayout layout) const {
    auto* mgr = BuildingMgr::InsIfExists();
    if (!mgr || !IsPlot(layout)) return nullptr;
    BuildingItem* item = mgr->GetItem(layout);
    return item ? item->room.get() : nullptr;
}

bool SurvivorWorld::HasCanteen() {
    auto* mgr = BuildingMgr::InsIfExists();
    return mgr && !mgr->GetRooms(RoomType::canteen).empty();
}
bool SurvivorWorld::HasMedicalRoom() {
    auto* mgr = BuildingMgr::InsIfExists();
    return mgr && !mgr->GetRooms(RoomType::medical_room).empty();
}
bool SurvivorWorld::HasBar() {
    auto* mgr = BuildingMgr::InsIfExists();
    return mgr && !mgr->GetRooms(RoomType::bar).empty();
}
bool SurvivorWorld::BarCanServe() {
    auto* mgr = BuildingMgr::InsIfExists();
    if (!mgr) return false;
    for (const auto& r : mgr->GetRooms(RoomType::bar))
        if (auto* bar = dynamic_cast<Room_Bar*>(r.get()); bar && bar->CheckBarAvailability()) return true;
    return false;
}

bool SurvivorWorld::HasFreeMedicalBed() {
    auto* mgr = BuildingMgr::InsIfExists();
    return mgr && mgr->HasMedicalBedAvailable();
}

bool SurvivorWorld::RoomExists(RoomLayout layout) { return RoomAt(layout) != nullptr; }

int SurvivorWorld::RoomKind(RoomLayout layout) {
    RoomBase* r = RoomAt(layout);
    return r ? static_cast<int>(r->roomType) : 0;
}

// The booking services choose; the trip's walk books (GotoOhterRoom).
RoomLayout SurvivorWorld::PickRoom(Role_Base& role, RoomType kind) {
    auto* mgr = BuildingMgr::InsIfExists();
    if (!mgr) return RoomLayout::RL_DOOR;
    RoomBase* pick = nullptr;
    switch (kind) {
        case RoomType::canteen: pick = mgr->CheckCanToCanteen(&role); break;
        case RoomType::bar: pick = mgr->ChooseBarRoom(&role); break;
        case RoomType::medical_room: pick = mgr->PickTherapyRoom(&role, false); break;
        case RoomType::boil_water:
        case RoomType::water_treatment_plant: pick = mgr->GetDrinkWaterTargetRoom(&role); break;
        default: {
            const glm::vec3 from = role.transform()->position();
            float bestDist = std::numeric_limits<float>::max();
            for (const auto& r : mgr->GetRooms(kind)) {
                if (!r) continue;
                const float d = glm::length(r->transform()->position() - from);
                if (d < bestDist) {
                    bestDist = d;
                    pick = r.get();
                }
            }
        }
    }
    return pick ? pick->roomLayout() : RoomLayout::RL_DOOR;
}

glm::vec3 SurvivorWorld::SpotIn(RoomLayout layout, const Role_Base& role) const {
    RoomBase* r = RoomAt(layout);
    if (!r) return DoorPos();
    // Each survivor keeps its own spot in a room, so a crowd spreads over the floor.
    const auto id = static_cast<unsigned>(role.GetInstanceID());
    const float dx = (static_cast<float>(id % 5) - 2.0f) * 0.28f;
    const float dz = (static_cast<float>((id / 5) % 3) - 1.0f) * 0.28f;
    return r->transform()->position() + glm::vec3(dx, 0, dz);
}

glm::vec3 SurvivorWorld::WorkPoint(RoomLayout layout, const Role_Base& role) const {
    RoomBase* r = RoomAt(layout);
    auto* path = r ? dynamic_cast<RoomPath_Base*>(r->roomPath) : nullptr;
    const int k = role.workIndex;
    if (path && k >= 0 && k < static_cast<int>(path->workerPos.size()) && path->workerPos[static_cast<std::size_t>(k)])
        return path->workerPos[static_cast<std::size_t>(k)]->position();
    return SpotIn(layout, role);
}

// The gate: the walkable ground just inside the wall door.
glm::vec3 SurvivorWorld::DoorPos() const {
    glm::vec3 p(0);
    if (auto* door = engine::GameObject::Find("Door")) p = door->transform()->position();
    p.y = 0;
    glm::vec3 onGround;
    if (auto* paths = StateHooks::Get().paths.get(); paths && paths->CheckPointOnNavMesh(p, kAreaWalkable, onGround))
        return onGround;
    return p;
}

void SurvivorWorld::StartWalk(Role_Base& role, RoomLayout target, bool newcomer) {
    std::erase_if(walks_.value, [&](const Walk& w) { return w.role.get() == &role; });
    Walk w;
    w.role = &role;
    w.target = target;
    w.newcomer = newcomer;
    w.to = IsPlot(target) ? SpotIn(target, role) : DoorPos();
    w.id = ++nextWalkId_;
    walks_.value.push_back(std::move(w));
    Route(walks_.value.back());
}

SurvivorWorld::Walk* SurvivorWorld::FindWalk(const Role_Base& role, int id) {
    for (Walk& w : walks_.value)
        if (w.role.get() == &role && w.id == id) return &w;
    return nullptr;
}

void SurvivorWorld::Route(Walk& w) {
    Role_Base* role = w.role.get();
    w.retryAt = -1;
    w.stalledFrames = 0;
    w.stalledTime = 0;
    auto* paths = StateHooks::Get().paths.get();
    auto* mgr = BuildingMgr::InsIfExists();
    if (!role) return;
    if (w.straight || !paths || !mgr) {
        w.straight = true;
        return;
    }
    role->EnsureMover();
    const int id = w.id;
    engine::Ref<SurvivorWorld> self = this;
    RoleAction done = [self, id](IPathRole* who) {
        if (self) self->FinishWalk(who, id);
    };
    if (w.then) {  // a point inside the room it stands in
        RoomBase* here = RoomAt(w.target);
        glm::vec3 d = here ? role->WorldPosition() - here->transform()->position() : glm::vec3(0);
        d.y = 0;
        if (glm::length(d) > kInRoomReach) {
            // Not yet standing in the room (a survivor coming back from the save): it takes its place.
            role->transform()->SetPosition(w.to);
            w.straight = true;
            return;
        }
        paths->SetTarget_NavMesh_InRoom(role->WorldPosition(), w.to, role, std::move(done), true);
        return;
    }
    if (IsPlot(w.target)) {
        RoomBase* room = RoomAt(w.target);
        if (!room) {
            w.straight = true;
            return;
        }
        StandingIn(*role);
        if (role->curInRooom == w.target) {
            EnterInside(*role, w);
            return;
        }
        LogLine::Info("survivor {0} sets off {1} -> {2}", role->WorkerName(), LayoutName(role->curInRooom),
                      LayoutName(w.target));
        ++walkCounts_.legs;
        mgr->SetRoleMovePath(role->curInRooom, room, role);
        return;
    }
    StandingIn(*role);
    LogLine::Info("survivor {0} sets off {1} -> the gate", role->WorkerName(), LayoutName(role->curInRooom));
    ++walkCounts_.legs;
    mgr->GotoOutdoorPoint(role, w.to, "RL_DOOR", std::move(done));
}

// A survivor whose last post or leg (the wall, a tower, outdoors) is still its recorded place while
// it stands inside a room (an order that came halfway out of the room) leaves by that room's door;
// one recorded at the gate or the wall while it is on the road walks from the road.
void SurvivorWorld::StandingIn(Role_Base& role) {
    auto* mgr = BuildingMgr::InsIfExists();
    if (!mgr || IsPlot(role.curInRooom)) return;
    glm::vec3 at = role.transform()->position();
    at.y = 0;
    for (const auto& item : mgr->buildingItemList) {
        if (!item || !item->room || !dynamic_cast<RoomPath_Base*>(item->room->roomPath)) continue;
        glm::vec3 c = item->transform()->position();
        c.y = 0;
        if (std::abs(at.x - c.x) < kPlotHalf && std::abs(at.z - c.z) < kPlotHalf) {
            role.SetCurInRoom(item->roomLayout);
            return;
        }
    }
    // On its way from the gate or to its wall post and sent elsewhere: it sets off from the road
    // where it stands, not from the gate it left or the post it never reached.
    auto away = [&at](glm::vec3 place, float reach) {
        glm::vec3 d = place - at;
        d.y = 0;
        return glm::length(d) > reach;
    };
    auto* wall = SurvivorHooks::Get().combat.get();
    const int post = role.roleSave ? role.roleSave->wallIndex : -1;
    if (role.curInRooom == RoomLayout::RL_Wall && post >= 0 && wall && wall->WallReady() &&
        away(wall->WallAnchor(post), Role_Base::CombatPostReach))
        role.SetCurInRoom(RoomLayout::RL_Path);
    else if (role.curInRooom == RoomLayout::RL_DOOR && away(DoorPos(), kGateReach))
        role.SetCurInRoom(RoomLayout::RL_Path);
}

void SurvivorWorld::EnterInside(Role_Base& role, Walk& w) {
    RoomBase* room = RoomAt(w.target);
    auto* path = room ? dynamic_cast<RoomPath_Base*>(room->roomPath) : nullptr;
    if (path && StateHooks::Get().paths.get() && role.workState() == WorkState::worke_OnPath &&
        w.target == role.WorkLayout()) {
        // At work: the room's own workstation walk takes it to its place (the lumber yard's by its
        // axe to its tree) and starts the cycle there. The chapter's walk ends at the door.
        const int id = w.id;
        std::erase_if(walks_.value, [id](const Walk& x) { return x.id == id; });
        ++walkCounts_.arrivals;
        if (role.curInRooom != room->roomLayout()) role.SetCurInRoom(room->roomLayout());
        role.curToRooom = nullptr;
        path->GoToWorkstationPos(&role);
        role.SetClothesOnRoomEnter(room);
        return;
    }
    FinishWalk(&role, w.id);
}

void SurvivorWorld::FinishWalk(IPathRole* who, int id) {
    auto* role = dynamic_cast<Role_Base*>(who);
    if (!role) return;
    auto it = std::find_if(walks_.value.begin(), walks_.value.end(), [&](const Walk& w) { return w.role.get() == role && w.id == id; });
    if (it == walks_.value.end()) return;  // replaced by a newer walk
    Walk done = std::move(*it);
    walks_.value.erase(it);
    if (!done.then) ++walkCounts_.arrivals;
    if (done.exact || done.straight) role->transform()->SetPosition(done.to);
    if (done.then) done.then();
    else if (done.newcomer) NewcomerAtDoor(*role);
    else Arrive(*role, done.target);
}

void SurvivorWorld::RouteFailed(Walk& w, const char* why) {
    Role_Base* role = w.role.get();
    if (!role) return;
    if (w.stateKnown && role->workState() != w.state) {
        // The trip's own flow took the failure (a meal, drink or therapy dropped): the walk ends.
        const int id = w.id;
        std::erase_if(walks_.value, [&](const Walk& x) { return x.id == id; });
        return;
    }
    ++w.failures;
    ++walkCounts_.failures;
    const std::string where = w.then ? "a point in " + LayoutName(w.target) : IsPlot(w.target) ? LayoutName(w.target) : "the gate";
    if (w.then || w.failures >= 3) {
        engine::Log::Warning("survivor " + role->WorkerName() + ": no path to " + where + " (" + why + "); walks straight");
        if (role->aiMove) role->aiMove->StopAllState();
        w.straight = true;
        return;
    }
    engine::Log::Warning("survivor " + role->WorkerName() + ": no path to " + where + " (" + why + "); tries again in 3 s");
    if (role->aiMove) role->aiMove->StopAllState();
    w.retryAt = engine::Time::time() + 3.0f;
}

// Where the walking survivors are: on the paths (within 1 of the walkable ground or of a room's
// floor), or off them.
void SurvivorWorld::SampleWalkers() {
    auto* paths = StateHooks::Get().paths.get();
    if (!paths) return;
    for (const Walk& w : walks_.value) {
        Role_Base* role = w.role.get();
        if (!role || role->m_die) continue;
        const bool moving = w.straight || (role->aiMove && role->aiMove->beginMove);
        if (!moving) continue;
        glm::vec3 p = role->transform()->position();
        p.y = 0;
        glm::vec3 found;
        ++walkCounts_.samples;
        if (paths->CheckPointOnNavMesh(p, kAreaWalkable, found) || paths->CheckPointOnNavMesh(p, kAreaInRoom, found))
            continue;
        if (++walkCounts_.offPaths <= 3)
            engine::Log::Warning("survivor " + role->WorkerName() + " off the paths at (" + std::to_string(p.x) + ", " +
                                 std::to_string(p.z) + ") walking to " + LayoutName(w.target) +
                                 (w.straight ? " in a straight line" : ""));
    }
}

void SurvivorWorld::StepStraight(Walk& w, float dt, bool& done) {
    engine::Transform* t = w.role->transform();
    const glm::vec3 at = t->position();
    const glm::vec3 d = w.to - at;
    const float len = glm::length(d);
    const float step = walkSpeed * dt;
    done = len <= step;
    if (!done) t->SetPosition(at + d * (step / len));
}

void SurvivorWorld::GotoOhterRoom(Role_Base& role, RoomLayout target) {
    if (!IsPlot(target) || !RoomAt(target)) {
        engine::Log::Warning("survivor " + role.WorkerName() + ": no room at " + LayoutName(target) + " to walk to");
        return;
    }
    RoomBase* room = RoomAt(target);
    if (role.curInRooom != target)
        if (auto* dorm = dynamic_cast<Room_Dorm*>(RoomAt(role.curInRooom)); dorm && dorm->dormPath())
            dorm->dormPath()->ReleaseWanderSlot(&role);
    switch (role.workState()) {
        case WorkState::eat_OnPat:
            if (auto* c = dynamic_cast<Room_Canteen*>(room)) c->AddHaveMealRole(&role);
            break;
        case WorkState::drinkCocktail_OnPath:
            if (auto* b = dynamic_cast<Room_Bar*>(room); b && !Holds(b->comeIn_onRoad, &role)) b->AddOnRoadRole(&role);
            break;
        case WorkState::therapy_OnPath:
            if (auto* m = dynamic_cast<Room_Medical*>(room)) m->AddComingRole(&role);
            break;
        default: break;
    }
    role.curToRooom = room;
    StartWalk(role, target, false);
}

void SurvivorWorld::ReleaseRole(Role_Base& role, RoomLayout layout, WorkState leaving) {
    RoomBase* r = RoomAt(layout);
    if (!r) return;
    // A worker leaving its station: the room pauses its cycle and stops waiting for inputs.
    const bool work = leaving == WorkState::working || leaving == WorkState::worke_OnPath || leaving == WorkState::death;
    if (work && r == role.GetWorkRoom()) {
        r->ClearWaitMaterialRole(&role);
        if (leaving == WorkState::working) r->PauseWork(&role);
        if (auto* c = dynamic_cast<Room_Canteen*>(r)) c->StopSweep(&role);
        if (leaving != WorkState::death) return;
    }
    // A guest leaving: the room drops its bookings (seat, bed, place in line, drinking spot).
    if (auto* service = dynamic_cast<IServiceRoom*>(r)) service->GuestLeaves(&role);
}

void SurvivorWorld::GoToWorkstationPos(Role_Base& role) {
    if (auto* dorm = dynamic_cast<Room_Dorm*>(RoomAt(role.curInRooom))) {
        if (dorm->roomPath) dorm->roomPath->GoToWorkstationPos(&role);
        return;
    }
    if (!IsPlot(role.curInRooom)) return;
    StartWalk(role, role.curInRooom, false);
}

bool SurvivorWorld::AddRole(Role_Base& role, RoomLayout layout) {
    RoomBase* r = RoomAt(layout);
    if (!r || !r->AddRole(&role)) return false;
    if (r->roomType == RoomType::dorm) role.dormRoom = r;
    return true;
}

int SurvivorWorld::WorkstationCount(RoomLayout layout) {
    RoomBase* r = RoomAt(layout);
    return r ? r->maxWorker() : 0;
}

void SurvivorWorld::BeginWork(Role_Base& role, RoomLayout layout) {
    RoomBase* r = RoomAt(layout);
    if (!r) return;
    role.transform()->SetPosition(WorkPoint(layout, role));
    r->BeginWork(&role);
}

void SurvivorWorld::PlaceAtDoor(Role_Base& role) { role.transform()->SetPosition(DoorPos()); }

// What the room does when a survivor walks in, by the trip it is on: work at its station, or
// the service room's own part.
void SurvivorWorld::Arrive(Role_Base& role, RoomLayout target) {
    if (role.curInRooom != target) {
        role.lastInRooom = role.curInRooom;
        role.curInRooom = target;
    }
    role.curToRooom = nullptr;
    RoomBase* room = RoomAt(target);
    if (!room || !role.roleSave) return;
    if (role.workState() == WorkState::worke_OnPath) {
        if (target != role.WorkLayout()) return;
        room->BeginWork(&role);
        if (role.workState() == WorkState::worke_OnPath) role.SetWorkState(WorkState::working);
        return;
    }
    if (role.workState() == WorkState::drinkWater_OnPath && room->roomType == RoomType::dorm) {
        // No water room was there when it set off: one now, or the errand ends.
        auto* mgr = BuildingMgr::InsIfExists();
        if (RoomBase* water = mgr ? mgr->GetDrinkWaterTargetRoom(&role) : nullptr) GotoOhterRoom(role, water->roomLayout());
        else role.ConsumptionOver();
        return;
    }
    if (auto* service = dynamic_cast<IServiceRoom*>(room)) service->GuestArrived(&role);
}

// --- newcomers ---

bool SurvivorWorld::SpawnWalkIn() {
    auto* roster = Roster();
    if (!roster || !BuildingMgr::InsIfExists()) return false;
    Role_Base* role = roster->CreateRoleModel(nullptr, nullptr);
    if (!role) return false;
    // In from outside the gate: start a few steps beyond the door, away from the rooms.
    glm::vec3 centre(0);
    int n = 0;
    if (auto* mgr = BuildingMgr::InsIfExists())
        for (const auto& item : mgr->buildingItemList)
            if (item) {
                centre += item->transform()->position();
                ++n;
            }
    const glm::vec3 door = DoorPos();
    glm::vec3 out = n > 0 ? door - centre / static_cast<float>(n) : glm::vec3(0, 0, -1);
    out.y = 0;
    if (glm::length(out) < 1e-3f) out = glm::vec3(0, 0, -1);
    glm::vec3 birth = door + glm::normalize(out) * 3.0f;
    if (auto* paths = StateHooks::Get().paths.get()) paths->NewRoleToDoorFirst(birth);  // the newcomers' route
    role->transform()->SetPosition(birth);
    StartWalk(*role, RoomLayout::RL_DOOR, true);
    return true;
}

// At the gate the base gives the newcomer its bed (or turns it away).
void SurvivorWorld::NewcomerAtDoor(Role_Base& role) {
    if (auto* mgr = BuildingMgr::InsIfExists()) {
        mgr->NewRoleSetDorm(&role);
        return;
    }
    role.StaffTurnAway();
    if (auto* arrivals = SurvivorArrivalMgr::Existing()) arrivals->NotifySurvivorWalkInResolved(false, "NewRoleGotoDorm");
}

// --- staffing ---

int SurvivorWorld::CountBeds() {
    auto* mgr = BuildingMgr::InsIfExists();
    if (!mgr) return 0;
    int beds = 0;
    for (const auto& r : mgr->GetRooms(RoomType::dorm))
        if (r) beds += r->maxWorker();
    return beds;
}

// --- the clock's windows ---

bool SurvivorWorld::InWorkTime(const Role_Base& role) {
    auto* day = DayTimeMgr::Kept();
    return day && day->WorkeringTime(role);
}
bool SurvivorWorld::InDrinkTime(const Role_Base& role) {
    auto* day = DayTimeMgr::Kept();
    return day && day->CanDrinkTime(role);
}
bool SurvivorWorld::InSleepTime() {
    auto* day = DayTimeMgr::Kept();
    return day && day->SleepTime();
}
bool SurvivorWorld::InBattleTime() {
    auto* day = DayTimeMgr::Kept();
    return day && day->BattleTime();
}
bool SurvivorWorld::IsNightOrDawn() {
    auto* day = DayTimeMgr::Kept();
    return day && (day->dayTime == DayTime::night || day->dayTime == DayTime::dawn);
}

// --- the log ---

void SurvivorWorld::LogEvent(const SurvivorEvent& e) {
    const std::string who = e.role ? e.role->WorkerName() : std::string("?");
    switch (e.kind) {
        case SurvivorEventKind::StateChange:
            if (e.state == WorkState::working) ++dayCounts_[0];
            LogLine::Info("survivor {0} {1} → {2} {3}", who, WorkStateName(e.from), WorkStateName(e.state),
                          LayoutName(e.layout));
            return;
        case SurvivorEventKind::Meal: ++dayCounts_[1]; return;
        case SurvivorEventKind::Sleep: ++dayCounts_[2]; return;
        case SurvivorEventKind::Arrival:
            ++dayCounts_[3];
            dispatchDue_ = true;
            LogLine::Info("survivor {0} arrived, bed in {1}", who, LayoutName(e.layout));
            return;
        case SurvivorEventKind::Death:
            ++dayCounts_[4];
            LogLine::Info("survivor {0} died", who);
            return;
        case SurvivorEventKind::Hire:
            LogLine::Info("survivor {0} hired at {1}", who, LayoutName(e.layout));
            return;
        case SurvivorEventKind::Dismissal:
            LogLine::Info("survivor {0} dismissed from {1}", who, LayoutName(e.layout));
            return;
    }
}

// One line a day, at midnight (night turning into dawn).
void SurvivorWorld::DaySummary() {
    auto* day = DayTimeMgr::Kept();
    if (!day) return;
    const int now = static_cast<int>(day->dayTime);
    const bool midnight = lastDay_ == static_cast<int>(DayTime::night) && now == static_cast<int>(DayTime::dawn);
    lastDay_ = now;
    if (midnight) LogDay();
}

[[gnu::noinline]] void SurvivorWorld::LogDay() {
    ++daysSeen_;
    auto* roster = AIController::Existing();
    engine::Log::Info("survivors day " + std::to_string(daysSeen_) + ": shifts " + std::to_string(dayCounts_[0]) +
                      ", meals " + std::to_string(dayCounts_[1]) + ", sleeps " + std::to_string(dayCounts_[2]) +
                      ", arrivals " + std::to_string(dayCounts_[3]) + ", deaths " + std::to_string(dayCounts_[4]) +
                      ", in the shelter " + std::to_string(roster ? roster->allRole.size() : 0));
    dayCounts_ = {};
    engine::Log::Info("survivor walks day " + std::to_string(daysSeen_) + ": legs " + std::to_string(walkCounts_.legs) +
                      ", arrivals " + std::to_string(walkCounts_.arrivals) + ", failures " +
                      std::to_string(walkCounts_.failures) + ", samples " + std::to_string(walkCounts_.samples) +
                      ", off the paths " + std::to_string(walkCounts_.offPaths));
    walkCounts_ = {};
}

}  // namespace game
