/*
 * Moves guests and workers through the bar, canteen, dormitory, medical room and water rooms by
 * choosing a point, claiming it and walking the character there. Some claims live in the room
 * objects, such as bar seats and diner lists, and others in the path objects, such as dormitory
 * wander slots and the single drinking spot. Claims are made before the walk, and the arrival
 * callbacks check that the claim, room or work state still holds before the next step begins.
 * OnInit has to come first, since it loads the points these walks aim for.
 */
#include "game/base/room_path_service.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/building_mgr.h"
#include "game/base/room_bar.h"
#include "game/base/room_canteen.h"
#include "game/base/room_dorm.h"
#include "game/base/room_medical.h"
#include "game/base/room_water.h"
#include "game/framework/util/log_line.h"
#include "game/state/ai_move.h"
#include "game/state/function_merge.h"
#include "game/state/role_save.h"
#include "game/state/state_random.h"

namespace game {

namespace {
// The instance id is the key of drinkIndex_, held_ and carryingWoodRoleSet, so an entry can be
// looked up without keeping a pointer to the worker.
engine::InstanceId Id(IRoomWorker* r) { return WorkerRef(r).id(); }
bool SleepState(WorkState s) { return s == WorkState::sleep || s == WorkState::sleep_OnPath; }
bool WaterErrand(WorkState s) { return s == WorkState::drinkWater_OnPath || s == WorkState::drinkWater; }
// Tests a range of the enum, both ends included, so it depends on the declaration order of
// WorkState: a value placed between eat_OnPat and eating becomes a meal state here.
bool MealFlowState(WorkState s) {
    const int v = static_cast<int>(s);
    return v >= static_cast<int>(WorkState::eat_OnPat) && v <= static_cast<int>(WorkState::eating);
}
// Returns the squared distance, height included; limits compared with it must be squared as well.
float Dist2(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
// Child `k` of the first point of a group (the bar's singing spot, a water room's spots).
engine::Ref<engine::Transform> FirstPoint(const PointList& group) {
    return group.empty() ? engine::Ref<engine::Transform>() : group.front();
}
// Child `child` of every point of `group`, in order (none where a point has no such child).
PointList ChildOfEach(const PointList& group, int child) {
    // A point without the child still adds a null entry, which keeps indices aligned with the
    // group: if the second of three points lacks it, the result is child, null, child.
    PointList out;
    for (const auto& p : group)
        out.emplace_back(p && child < p->childCount() ? p->GetChild(child) : nullptr);
    return out;
}
}  // namespace

// ---------------- bar ----------------

Room_Bar* RoomPath_Bar::bar() const { return dynamic_cast<Room_Bar*>(room.get()); }

void RoomPath_Bar::OnInit(RoomBase* _room) {
    RoomPath_Base::OnInit(_room);
    // May be null when the group has no points; GoConsumption then sends the singer to the room's
    // own position.
    SingPos = FirstPoint(Group(transform(), "idle2Pos"));
}

void RoomPath_Bar::GoToWorkstationPos(IRoomWorker* worker) {
    IPathRole* role = AsPathRole(worker);
    Room_Bar* b = bar();
    // The recall test stands before the door check and SetProb, so a worker being recalled starts
    // neither.
    if (!role || !b || role->IsBlockingWorkstationRecall()) return;
    if (b->barDoor) b->barDoor->BeginCheck(role);
    room->SetProb(role);
    engine::Ref<RoomPath_Bar> self = this;
    WalkToWorkerPos(role, [self](IPathRole* r, glm::vec3 place) {
        // The last step onto the place is a straight one.
        const WorkerRef who(r);
        // Serves both as the arrival callback and as the direct call for a role without a mover,
        // so the recall test is repeated in either case.
        auto begin = [self, who] {
            IPathRole* w = AsPathRole(who.get());
            if (self && self->room && w && !w->IsBlockingWorkstationRecall()) self->room->BeginWork(w);
        };
        if (Ai_Move* m = r->mover()) m->SetMoveTarget(std::vector<glm::vec3>{place}, begin);
        else begin();
    });
}

void RoomPath_Bar::GoConsumption(IRoomWorker* role) {
    Room_Bar* b = bar();
    IServiceGuest* g = AsGuest(role);
    if (!b || !g) return;
    b->Prune();
    // This first draw only tells whether any seat is free. It comes before the singing choice, so
    // a guest who might sing is also turned away when the bar has no free seat or no wine.
    int k = FunctionMerge::GetRandBoolTrue(b->sit);
    if (b->wine() <= 0 || k < 0) {
        LogLine::Info("bar {0}: no glass or seat for {1}; home", SlotName(b->roomLayout()), role->WorkerName());
        RemoveAll(b->comeIn_onRoad, role);
        g->SentHome();
        return;
    }
    engine::Ref<RoomBase> self = room;
    WorkerRef who(role);
    const glm::vec3 fallback = b->transform()->position();
    if (!b->sing && StateRandom::Range(0, 4) == 0) {
        b->sing = role;
        // Index -1 records a guest without a seat, so no flag in sit is taken for the singer.
        b->drinkIndex_[Id(role)] = -1;
        ServiceWorld::Walk(role, SingPos ? SingPos->position() : fallback, [self, who] {
            auto* bb = dynamic_cast<Room_Bar*>(self.get());
            // The guest sings only if it is still the one registered in sing; another singer may
            // have been set, or none, during the walk.
            if (bb && who && bb->sing.get() == who.get()) bb->BeginSing(who.get());
        });
        return;
    }
    // Nothing has changed sit since the first draw, so a free seat still exists and k cannot be
    // negative when it is used as an index below.
    k = FunctionMerge::GetRandBoolTrue(b->sit);
    // The seat is taken before the walk starts, so a guest arriving meanwhile cannot draw the same
    // one.
    b->sit[static_cast<std::size_t>(k)] = false;
    b->drinkIndex_[Id(role)] = k;
    ServiceWorld::Walk(role, PointOr(SitPos, k, fallback), [self, who, k] {
        auto* bb = dynamic_cast<Room_Bar*>(self.get());
        // A guest whose recorded seat was changed or dropped on the way does not start drinking.
        if (bb && who && bb->DrinkIndexOf(who.get()) == k) bb->BeginDrink(who.get());
    });
}

void RoomPath_Bar::ExitDoor(IPathRole* role, int doorID, RoleAction action) {
    Room_Bar* b = bar();
    if (!role || !b) return;
    if (b->barDoor) b->barDoor->BeginCheck(role);
    if (Ai_Move* m = role->mover()) m->inRoom = false;
    glm::vec3 target;
    if (!ExitTarget(role, doorID, target)) {
        // Without an exit target no walk follows to end the door check, so it is ended here.
        if (b->barDoor) b->barDoor->RemoveCheckRole(role);
        return;
    }
    engine::Ref<RoomBase> self = room;
    // Carries the leg's continuation besides the bar's handle: it waits in a walk record.
    ExitWalk(role, target, true, [self, way = WalkRecord(std::move(action))](IPathRole* rr) {
        // The door check ends before the continuation runs, and the continuation still runs when
        // the bar itself no longer exists.
        if (auto* bb = dynamic_cast<Room_Bar*>(self.get()); bb && bb->barDoor) bb->barDoor->RemoveCheckRole(rr);
        if (RoleAction then = way.TakeThen()) then(rr);
    });
}

void RoomPath_Bar::RegisterComponent() { engine::ComponentRegistry::Register<RoomPath_Bar>("RoomPath_Bar"); }

// ---------------- canteen ----------------

Room_Canteen* RoomPath_Canteen::canteen() const { return dynamic_cast<Room_Canteen*>(room.get()); }

void RoomPath_Canteen::OnInit(RoomBase* _room) {
    RoomPath_Base::OnInit(_room);
    takeMealPos = Group(transform(), "takeMealPos");
    dindingTabPos = Group(transform(), "dindingTabPos");
}

void RoomPath_Canteen::EnterDoor(IPathRole* role) {
    RoomPath_Base::EnterDoor(role);
    CountInside(role);
}

// Moves a booked diner from the on-road list to the inside list. The role must be in this room,
// its save must name this canteen and its work state must belong to the meal flow. Both EnterDoor
// and GoConsumption call this, and AddOnce keeps the second call from listing the diner twice.
void RoomPath_Canteen::CountInside(IRoomWorker* role) {
    Room_Canteen* c = canteen();
    IServiceGuest* g = AsGuest(role);
    if (!c || !g || role->GetCurInRoom() != c->roomLayout()) return;
    const RoleSave* s = g->GuestSave();
    if (!s || s->canteen_Layout != c->roomLayout() || !MealFlowState(role->GetWorkState())) return;
    AddOnce(c->allHaveMeal_Role, role);
    RemoveAll(c->haveMeal_Role_onRoad, role);
}

void RoomPath_Canteen::GoConsumption(IRoomWorker* role) {
    Room_Canteen* c = canteen();
    if (!c) return;
    // A booked diner handed here straight from its walk counts as inside first.
    CountInside(role);
    c->PruneDiners();
    if (!role || role->GetCurInRoom() != c->roomLayout() || !Holds(c->allHaveMeal_Role, role)) return;
    // A diner that already has a chair, a counter or a place in line is left alone, so repeated
    // calls do not queue it again.
    if (c->ChairOf(role) >= 0 || c->CounterOf(role) >= 0 || c->InLine(role)) return;
    IQueueDiner* diner = AsDiner(role);
    RoomQueue* line = c->Line();
    if (!diner || line->QueuePosArray.empty()) {
        // No line to stand in (a path object without "Queue" places): the diner is sent home
        // rather than left standing with its booking.
        if (!c->noLineLogged_)
            engine::Log::Error(fmt::format("canteen {0}: no line places on its path object; {1} is sent home",
                                           SlotName(c->roomLayout()), role->WorkerName()));
        // Keeps the error above to one log entry for as long as the flag stays set, however many
        // diners are turned away.
        c->noLineLogged_ = true;
        c->RemoveRole(role, true);
        if (IServiceGuest* g = AsGuest(role)) g->SentHome();
        return;
    }
    LogLine::Info("canteen {0}: {1} goes to the line ({2} in line, stock {3})", SlotName(c->roomLayout()),
                  role->WorkerName(), line->GetQueueCount(), c->foodUI_text);
    line->ToCheckPos(diner);
}

void RoomPath_Canteen::RegisterComponent() {
    engine::ComponentRegistry::Register<RoomPath_Canteen>("RoomPath_Canteen");
}

// ---------------- dormitory ----------------

Room_Dorm* RoomPath_Dorm::dorm() const { return dynamic_cast<Room_Dorm*>(room.get()); }

void RoomPath_Dorm::OnInit(RoomBase* _room) {
    RoomPath_Base::OnInit(_room);
    // Cleared before LoadPoints, which would otherwise mark slots from an earlier stay as taken.
    held_.clear();
    LoadPoints();
}

// Rebuilds the free flags from the current point counts, then marks the slots in held_ as taken
// again. State 2 means a seat and state 1 an idle spot: with five seats, an entry of {2, 3} leaves
// only sitList[3] false. The index tests cover lists that are now shorter than when the slot was
// taken.
void RoomPath_Dorm::LoadPoints() {
    sitList.assign(SitPos.size(), true);
    idleList.assign(idlePos.size(), true);
    for (const auto& [id, h] : held_) {
        (void)id;
        if (h.state == 2 && h.index >= 0 && h.index < static_cast<int>(sitList.size())) sitList[static_cast<std::size_t>(h.index)] = false;
        if (h.state == 1 && h.index >= 0 && h.index < static_cast<int>(idleList.size())) idleList[static_cast<std::size_t>(h.index)] = false;
    }
}

// Decides between bed and wandering. Resumed injured rest, a sleep state, a treatment of sleep or
// the sleep time each lead to ToSleep on their own; only when none applies does the survivor start
// to wander.
void RoomPath_Dorm::GoToWorkstationPos(IRoomWorker* role) {
    Room_Dorm* d = dorm();
    IServiceGuest* g = AsGuest(role);
    if (!d || !role) return;
    if (!g) {
        // A walker that lives nowhere (the debug markers) walks to its place as in any room.
        RoomPath_Base::GoToWorkstationPos(role);
        return;
    }
    if (role->GetCurInRoom() != d->roomLayout()) return;
    const bool injuredRest = g->GuestResumingInjuredRest();
    // sleepTime() hands back a callable that may be empty, so it is tested before being called.
    const bool sleepNow = Room_Dorm::sleepTime() && Room_Dorm::sleepTime()();
    if (!injuredRest && !SleepState(role->GetWorkState()) && role->GetCompTreatment() != WorkState::sleep && !sleepNow) {
        CheckIdelState(role, StateRandom::Range(1, 3));
        return;
    }
    ToSleep(role);
}

void RoomPath_Dorm::GoConsumption(IRoomWorker* role) {
    Room_Dorm* d = dorm();
    if (!d || !role || role->GetCurInRoom() != d->roomLayout()) return;
    // Only a water errand leaves from here; any other consumer is treated as having come to rest.
    if (!WaterErrand(role->GetWorkState())) {
        GoToWorkstationPos(role);
        return;
    }
    GoToWater(role);
}

void RoomPath_Dorm::GoToWater(IRoomWorker* role) {
    auto* mgr = BuildingMgr::InsIfExists();
    RoomBase* water = mgr ? mgr->GetDrinkWaterTargetRoom(role) : nullptr;
    // The else belongs to this test, so NoWater is called when there is no manager, no target room
    // or no path role for the survivor.
    if (IPathRole* walker = AsPathRole(role); water && walker) mgr->GotoOhterRoom(water, walker);
    else if (IServiceGuest* g = AsGuest(role)) g->NoWater();
}

void RoomPath_Dorm::ExitDoor(IPathRole* role, int doorID, RoleAction action) {
    if (!role || !room) return;
    // The bed index is an index into workerPos. A sleeper with a valid one is set on that point
    // first, so the exit walk starts from there.
    if (IServiceGuest* g = AsGuest(role); g && role->GetWorkState() == WorkState::sleep && g->GetBedIndex() >= 0 &&
                                          g->GetBedIndex() < static_cast<int>(workerPos.size()))
        g->PlaceAt(PointOr(workerPos, g->GetBedIndex(), role->WorldPosition()), 0.f);
    ReleaseWanderSlot(role);
    RoomPath_Base::ExitDoor(role, doorID, std::move(action));
}

void RoomPath_Dorm::ToSleep(IRoomWorker* role) {
    Room_Dorm* d = dorm();
    IServiceGuest* g = AsGuest(role);
    if (!d || !g) return;
    // The wander slot is freed before a bed is sought, so nobody holds a seat and a bed at once.
    ReleaseWanderSlot(role);
    if (!d->TryAssignSleepBed(role)) return;
    if (PointsStale()) LoadPoints();
    const glm::vec3 bed = PointOr(workerPos, g->GetBedIndex(), d->transform()->position());
    // The limit is 0.35 squared. A survivor 0.3 from the bed gives 0.09 and sleeps at once; one at
    // 0.4 gives 0.16 and has to walk.
    if (Dist2(bed, role->WorldPosition()) <= 0.1225f) {
        Sleep(role);
        return;
    }
    engine::Ref<RoomPath_Dorm> self = this;
    WorkerRef who(role);
    ServiceWorld::Walk(role, bed, [self, who] {
        IRoomWorker* w = who.get();
        // A survivor that has left this dormitory during the walk must not be put to sleep in it.
        if (self && self->dorm() && w && w->GetCurInRoom() == self->dorm()->roomLayout()) self->Sleep(w);
    });
}

void RoomPath_Dorm::Sleep(IRoomWorker* role) {
    Room_Dorm* d = dorm();
    IServiceGuest* g = AsGuest(role);
    if (!d || !g) return;
    if (g->GuestResumingInjuredRest()) d->BeginInjuredDormRest(role);
    else d->BeginSleep(role);
}

void RoomPath_Dorm::SleepOver(IRoomWorker* role) {
    Room_Dorm* d = dorm();
    IServiceGuest* g = AsGuest(role);
    if (!d || !g) return;
    role->SetMoverIdle();
    if (g->GetBedIndex() >= 0 && g->GetBedIndex() < static_cast<int>(workerPos.size()))
        g->PlaceAt(PointOr(workerPos, g->GetBedIndex(), d->transform()->position()), 0.f);
    // Released last, because the placement above still needs the bed index.
    d->ReleaseSleepBed(role);
}

// Gives -1 for both state and index when the survivor has no entry; an emptied entry gives the
// default values of Held.
int RoomPath_Dorm::HeldIdleIndex(IRoomWorker* role, int& idleState) const {
    auto it = held_.find(Id(role));
    idleState = it == held_.end() ? -1 : it->second.state;
    return it == held_.end() ? -1 : it->second.index;
}

void RoomPath_Dorm::ReleaseWanderSlot(IRoomWorker* role) {
    if (!role) return;
    auto it = held_.find(Id(role));
    if (it == held_.end()) return;
    // The entry stays, emptied (the "holds nothing" values), for the survivor's next stay.
    const Held h = std::exchange(it->second, Held{});
    // The range test matters when the points were reloaded and the list got shorter: then no flag
    // is touched. Only a seat hides the prop, since only the seated branch of CheckIdelState shows
    // one.
    if (h.state == 2 && h.index >= 0 && h.index < static_cast<int>(sitList.size())) {
        sitList[static_cast<std::size_t>(h.index)] = true;
        role->HideWorkProp();
    }
    if (h.state == 1 && h.index >= 0 && h.index < static_cast<int>(idleList.size()))
        idleList[static_cast<std::size_t>(h.index)] = true;
}

// Guards the delayed wander steps. Wandering runs under WorkState::NONE, so any other state, such
// as a water errand, means something else has taken the survivor over and the chain stops.
bool RoomPath_Dorm::StillIdleHere(IRoomWorker* role) const {
    return role && room && !role->IsDead() && role->GetCurInRoom() == room->roomLayout() &&
           role->GetWorkState() == WorkState::NONE;
}

// Takes one wander step: s of 2 asks for a seat and 1 for an idle spot. A full seat list falls
// through to the idle spots, and if those are full too the survivor waits and tries again. Returns
// true only when a walk to a claimed slot was ordered, so false also covers the turn to sleep.
bool RoomPath_Dorm::CheckIdelState(IRoomWorker* role, int s) {
    Room_Dorm* d = dorm();
    if (!d || !role || role->GetCurInRoom() != d->roomLayout()) return false;
    // Each further step comes through here, so this test is what ends the wandering once sleep
    // time begins.
    if (SleepState(role->GetWorkState()) || (Room_Dorm::sleepTime() && Room_Dorm::sleepTime()())) {
        ToSleep(role);
        return false;
    }
    // The old slot is given back before the new draw, so a survivor holds at most one, and may
    // draw the same one again.
    ReleaseWanderSlot(role);
    if (PointsStale()) LoadPoints();
    engine::Ref<RoomPath_Dorm> self = this;
    WorkerRef who(role);
    auto again = [self, who](int next) {
        IRoomWorker* w = who.get();
        if (self && self->StillIdleHere(w)) self->CheckIdelState(w, next);
    };
    const glm::vec3 fallback = d->transform()->position();
    if (s == 2) {
        // StillIdleHere demands NONE, so without this the callbacks on arrival and after the delay
        // would do nothing.
        role->SetWorkState(WorkState::NONE);
        const int k = FunctionMerge::GetRandBoolTrue(sitList);
        if (k >= 0) {
            // Flag and held_ entry are set together before the walk; ReleaseWanderSlot needs the
            // entry to find which flag to free.
            sitList[static_cast<std::size_t>(k)] = false;
            held_[Id(role)] = {2, k};
            ServiceWorld::Walk(role, PointOr(SitPos, k, fallback), [self, who, k, again] {
                IRoomWorker* w = who.get();
                IServiceGuest* g = AsGuest(w);
                if (!self || !self->room || !g || !self->StillIdleHere(w)) return;
                // Seats 0, 1, 4 and 5 are turned to 90 and the rest to -90, so seat 4 gets 90 and
                // seat 2 gets -90. This ties the code to the order of the points in SitPos.
                const bool turnRight = k == 0 || k == 1 || k == 4 || k == 5;
                g->PlaceAt(PointOr(self->SitPos, k, self->room->transform()->position()), turnRight ? 90.f : -90.f);
                w->ShowWorkProp(18, -1);
                w->SetMoverSitting();
                // After 15 to 60 the survivor asks for an idle spot, and the release at the start
                // of that step frees this seat and hides the prop.
                self->room->Later([again] { again(1); }, StateRandom::Range(15.f, 60.f));
            });
            return true;
        }
        // No seat was free, so the idle spots are tried in the same call.
        s = 1;
    }
    if (s == 1) {
        role->SetWorkState(WorkState::NONE);
        const int k = FunctionMerge::GetRandBoolTrue(idleList);
        if (k >= 0) {
            idleList[static_cast<std::size_t>(k)] = false;
            held_[Id(role)] = {1, k};
            ServiceWorld::Walk(role, PointOr(idlePos, k, fallback), [self, who, again] {
                IRoomWorker* w = who.get();
                if (!self || !self->room || !self->StillIdleHere(w)) return;
                w->SetMoverIdle();
                // A draw below 7 leads to another idle spot and 7 or more to a seat, so standing
                // about is the likelier choice.
                self->room->Later([again] { again(StateRandom::Range(1, 10) < 7 ? 1 : 2); }, StateRandom::Range(5.f, 10.f));
            });
            return true;
        }
    }
    role->SetMoverIdle();
    // Nothing was free and nothing is held. The retry goes through GoToWorkstationPos rather than
    // back here, so all the reasons for sleep are weighed again.
    d->Later([self, who] {
        IRoomWorker* w = who.get();
        if (self && self->StillIdleHere(w)) self->GoToWorkstationPos(w);
    }, StateRandom::Range(1.f, 5.f));
    return false;
}

void RoomPath_Dorm::RegisterComponent() { engine::ComponentRegistry::Register<RoomPath_Dorm>("RoomPath_Dorm"); }

// ---------------- medical room ----------------

Room_Medical* RoomPath_Medical::medical() const { return dynamic_cast<Room_Medical*>(room.get()); }

void RoomPath_Medical::OnInit(RoomBase* _room) {
    RoomPath_Base::OnInit(_room);
    Sit2Pos = Group(transform(), "SitPos2");
}

void RoomPath_Medical::GoToWorkstationPos(IRoomWorker* role) {
    if (!role || !room) return;
    IPathRole* walker = AsPathRole(role);
    if (!AsGuest(role)) {
        // A walker that is nobody's doctor (the debug markers) walks to its place as in any room.
        RoomPath_Base::GoToWorkstationPos(role);
        return;
    }
    if (walker && walker->IsBlockingWorkstationRecall()) return;
    // The mover is marked as inside before BeginWork, but only if the role really is in this room.
    if (walker && role->GetCurInRoom() == room->roomLayout())
        if (Ai_Move* m = walker->mover()) m->inRoom = true;
    room->BeginWork(role);
}

// Picks between the two points that may belong to therapy index k, one in SitPos and one in
// Sit2Pos. With both present the nearer to from wins, and a tie goes to SitPos. When found is
// false the returned position is only a filler, so callers have to test the flag first.
glm::vec3 RoomPath_Medical::GetTherapySeat(int k, glm::vec3 from, bool& found) const {
    const bool a = k >= 0 && k < static_cast<int>(SitPos.size()) && SitPos[static_cast<std::size_t>(k)];
    const bool b = k >= 0 && k < static_cast<int>(Sit2Pos.size()) && Sit2Pos[static_cast<std::size_t>(k)];
    found = a || b;
    if (!found) return room ? room->transform()->position() : glm::vec3(0);
    const glm::vec3 pa = a ? SitPos[static_cast<std::size_t>(k)]->position() : glm::vec3(0);
    const glm::vec3 pb = b ? Sit2Pos[static_cast<std::size_t>(k)]->position() : glm::vec3(0);
    if (!a) return pb;
    if (!b) return pa;
    return Dist2(pb, from) < Dist2(pa, from) ? pb : pa;
}

void RoomPath_Medical::GoConsumption(IRoomWorker* role) {
    Room_Medical* m = medical();
    IServiceGuest* g = AsGuest(role);
    if (!m || !g) return;
    if (!m->AddTherapyRole(role)) {
        LogLine::Info("medical {0}: no bed for {1}", SlotName(m->roomLayout()), role->WorkerName());
        m->TherapyOver(role, false);
        g->TherapyRefused();
        return;
    }
    bool found = false;
    const int k = m->TherapyIndexOf(role);
    const glm::vec3 seat = GetTherapySeat(k, role->WorldPosition(), found);
    if (!found) {
        engine::Log::Error(fmt::format("医务室治疗点缺失: {0}, therapyIndex={1}", m->gameObject()->name(), k));
        // AddTherapyRole has already accepted the guest, so the therapy is ended in the room
        // before the guest is told of the refusal.
        m->TherapyOver(role, false);
        g->TherapyRefused();
        return;
    }
    engine::Ref<RoomBase> self = room;
    WorkerRef who(role);
    ServiceWorld::Walk(role, seat, [self, who, k] {
        auto* mm = dynamic_cast<Room_Medical*>(self.get());
        IRoomWorker* w = who.get();
        // Treatment begins only if the guest still has the same therapy index and is still in the
        // therapy state; either may have changed during the walk.
        if (mm && w && mm->TherapyIndexOf(w) == k && w->GetWorkState() == WorkState::therapy) mm->Begintherapy(w);
    });
}

// Keeps a doctor strolling: walk to a random idle point, stand there for 3 to 8, then call this
// again. The chain has no stop call; it ends by itself when the doctor is no longer working or its
// work room is another one.
void RoomPath_Medical::WanderIdle(IRoomWorker* doctor) {
    if (idlePos.empty() || !room) return;
    const int k = StateRandom::Range(0, static_cast<int>(idlePos.size()));
    engine::Ref<RoomPath_Medical> self = this;
    WorkerRef who(doctor);
    ServiceWorld::Walk(doctor, PointOr(idlePos, k, room->transform()->position()), [self, who] {
        IRoomWorker* w = who.get();
        if (!self || !self->room || !w) return;
        w->SetMoverIdle();
        // About half of the stops also play an animation, set after the idle pose so that it is
        // the later of the two calls.
        if (StateRandom::Range(0, 100) >= 50) w->PlayWorkAnimation("drom", "", false);
        self->room->Later([self, who] {
            Room_Medical* m = self ? self->medical() : nullptr;
            IRoomWorker* d = who.get();
            if (m && d && d->GetWorkState() == WorkState::working && d->GetWorkRoom() == static_cast<IWorkRoom*>(m))
                self->WanderIdle(d);
        }, StateRandom::Range(3.f, 8.f));
    });
}

void RoomPath_Medical::RegisterComponent() {
    engine::ComponentRegistry::Register<RoomPath_Medical>("RoomPath_Medical");
}

// ---------------- water rooms ----------------

Room_WaterBase* RoomPath_WaterSpot::water() const { return dynamic_cast<Room_WaterBase*>(room.get()); }

void RoomPath_WaterSpot::OnInit(RoomBase* _room) {
    RoomPath_Base::OnInit(_room);
    drinkWater = FirstPoint(Group(transform(), "drinkWaterPos"));
    // Setting up the path again drops any earlier claim, so the spot starts free.
    drinkWaterRole = WorkerRef();
}

glm::vec3 RoomPath_WaterSpot::DrinkSpot() const {
    if (drinkWater) return drinkWater->position();
    return room ? room->transform()->position() : glm::vec3(0);
}

// Drops the claim on the spot when its holder no longer needs it. A claim stands only while the
// holder is alive, on a water errand and either in this room or heading for it, so a drinker still
// on the way keeps its place. An expired reference clears the claim too.
void RoomPath_WaterSpot::ClearStaleDrinkWaterRole() {
    IRoomWorker* w = drinkWaterRole.get();
    if (!w || !room) {
        drinkWaterRole = WorkerRef();
        return;
    }
    const bool errand = !w->IsDead() && WaterErrand(w->GetWorkState());
    IServiceGuest* g = AsGuest(w);
    const bool here = w->GetCurInRoom() == room->roomLayout() || (g && g->GuestHeadingTo() == room->roomLayout());
    if (!errand || !here) drinkWaterRole = WorkerRef();
}

bool RoomPath_WaterSpot::drinkWaterFree() {
    // The stale claim is cleared first, so asking whether the spot is free can itself free it.
    ClearStaleDrinkWaterRole();
    return !drinkWaterRole;
}

void RoomPath_WaterSpot::GoConsumption(IRoomWorker* role) {
    if (!role || !room || role->GetCurInRoom() != room->roomLayout() || !WaterErrand(role->GetWorkState())) return;
    GotoDrinkWater(role);
}

void RoomPath_WaterSpot::GotoDrinkWater(IRoomWorker* role) {
    if (!role || !room) return;
    ClearStaleDrinkWaterRole();
    engine::Ref<RoomPath_WaterSpot> self = this;
    WorkerRef who(role);
    // Someone else holds the spot, so this drinker stands idle and tries again after 0.5 to 1.5.
    // Waiters are kept in no list: the first to retry once the spot is free gets it. A holder
    // calling again passes this test and walks.
    if (drinkWaterRole && drinkWaterRole.get() != role) {
        role->SetMoverIdle();
        room->Later([self, who] {
            IRoomWorker* w = who.get();
            if (self && self->room && w && w->GetCurInRoom() == self->room->roomLayout() && WaterErrand(w->GetWorkState()))
                self->GoConsumption(w);
        }, StateRandom::Range(0.5f, 1.5f));
        return;
    }
    // Claimed before the walk, so others see the spot as taken while this drinker is still on its
    // way.
    drinkWaterRole = role;
    engine::Ref<RoomBase> host = room;
    ServiceWorld::Walk(role, DrinkSpot(), [host, who] {
        IRoomWorker* w = who.get();
        if (host && w && WaterErrand(w->GetWorkState())) host->ArriveAtDrinkWaterPos(w);
    });
}

void RoomPath_WaterSpot::DrinkWaterOver(IRoomWorker* role) {
    // Only the holder can give the spot up; a call for anyone else leaves the claim as it is.
    if (role && drinkWaterRole.get() == role) drinkWaterRole = WorkerRef();
}

void RoomPath_BoilWater::OnInit(RoomBase* _room) {
    RoomPath_WaterSpot::OnInit(_room);
    carryingWoodRoleSet.clear();
    // Children 0 and 1 of each worker place become its two animation points, so both lists share
    // the worker's index with workerPos.
    anima1Pos = ChildOfEach(workerPos, 0);
    anima2Pos = ChildOfEach(workerPos, 1);
    carryWoodPos = FirstPoint(Group(transform(), "carryWoodPos"));
}

void RoomPath_BoilWater::GoToWorkstationPos(IRoomWorker* worker) {
    IPathRole* role = AsPathRole(worker);
    if (!role || !room || role->IsBlockingWorkstationRecall()) return;
    room->SetProb(role);
    role->HideWorkProp();
    WalkToWorkerPos(role);
}

// Plays one trip: walk to the wood point or the side point, play "firewood", wait 1.5, walk home
// and stand idle. A draw below 30 out of 100 makes it a wood trip. A missing wood point falls back
// to home, and a missing side point to a place 0.5 along negative x from home.
void RoomPath_BoilWater::PlayAnima1(IRoomWorker* role) {
    if (!role || !room || role->IsHero()) return;
    engine::Ref<RoomPath_BoilWater> self = this;
    WorkerRef who(role);
    const int k = role->GetWorkIndex();
    const glm::vec3 home = PointOr(workerPos, k, role->WorldPosition());
    const bool wood = StateRandom::Range(0, 100) < 30;
    // Marked before the walk, so IsCarryingWood is true for the whole trip, including the way
    // back.
    if (wood) carryingWoodRoleSet.insert(Id(role));
    const glm::vec3 to = wood ? (carryWoodPos ? carryWoodPos->position() : home)
                              : PointOr(anima1Pos, k, home + glm::vec3(-0.5f, 0.f, 0.f));
    ServiceWorld::Walk(role, to, [self, who, home, wood] {
        IRoomWorker* w = who.get();
        if (!self || !self->room || !w) return;
        w->SetWorkFacing(false, wood ? 90.f : 180.f);
        w->PlayWorkAnimation("firewood", "", false);
        self->room->Later([self, who, home] {
            IRoomWorker* w2 = who.get();
            if (!self || !w2) return;
            ServiceWorld::Walk(w2, home, [self, who] {
                IRoomWorker* w3 = who.get();
                if (!self || !w3) return;
                w3->SetWorkFacing(false, 180.f);
                w3->PlayWorkAnimation("Idle", "", false);
                // Ends the wood mark once the worker is home; after a trip without wood there is
                // no id to erase and this does nothing.
                self->carryingWoodRoleSet.erase(Id(w3));
            });
        }, 1.5f);
    });
}

bool RoomPath_BoilWater::IsCarryingWood(IRoomWorker* role) const { return role && carryingWoodRoleSet.count(Id(role)) > 0; }

// An interrupted trip may never reach its last callback, so the wood mark is removed here. The
// drinking spot is given up as well, if this role holds it.
void RoomPath_BoilWater::InterruptWorkRole(IRoomWorker* role) {
    if (!role) return;
    carryingWoodRoleSet.erase(Id(role));
    DrinkWaterOver(role);
}

void RoomPath_BoilWater::RegisterComponent() {
    engine::ComponentRegistry::Register<RoomPath_BoilWater>("RoomPath_BoilWater");
}

void RoomPath_treatmentWater::RegisterComponent() {
    engine::ComponentRegistry::Register<RoomPath_treatmentWater>("RoomPath_treatmentWater");
}

}  // namespace game
