/*
 * Guides survivors through one room using ordered point groups read from the children of its path
 * object. OnInit must run first: it fills the groups and spawns the room's navigation piece.
 * EnterDoor then settles whether an arriving survivor goes to the room's service, wanders or walks
 * to its work point, where the room's work begins. ExitDoor picks an exit point and ExitWalk
 * carries the follow-up action in a WalkRecord, so that a walk replaced by a newer move does not
 * run it. The fixed door table is shared by all rooms and built at the first lookup.
 */
#include "game/base/room_path_base.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_item.h"
#include "game/base/room_base.h"
#include "game/base/room_path_kinds.h"
#include "game/base/room_path_service.h"
#include "game/config/tables.h"
#include "game/state/ai_move.h"
#include "game/state/function_merge.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
using DoorTable = std::map<RoomLayout, std::map<RoomLayout, std::pair<int, int>>>;
// A null pointer means the table has not been built, which differs from an empty one. It is handed
// out by reference so that building and resetting can replace it.
std::unique_ptr<DoorTable>& FixedDoors() {
    static std::unique_ptr<DoorTable> t;
    return t;
}

// Skips points whose object is gone. With none left it returns the origin and sets `any` to false,
// so callers must test `any` before using the result; on equal distances the earlier point wins.
glm::vec3 Nearest(const PointList& group, glm::vec3 to, bool& any) {
    any = false;
    glm::vec3 best{0.f};
    float bd = 0.f;
    for (const auto& p : group) {
        if (!p) continue;
        const float d = glm::length(p->position() - to);
        if (!any || d < bd) {
            any = true;
            bd = d;
            best = p->position();
        }
    }
    return best;
}

// True for the values 7 to 10 and 13 to 16, so 11 and 12 are not included. It compares raw
// numbers, so renumbering WorkState changes which survivors EnterDoor sends to GoConsumption.
bool IsConsumingState(WorkState s) {
    const int v = static_cast<int>(s);
    return v == 13 || v == 14 || (v >= 7 && v <= 10) || v == 15 || v == 16;
}
}  // namespace

const std::vector<RoomPath_Base::FixedPair>& RoomPath_Base::_fixedPairs() {
    using L = RoomLayout;
    // A pair of neighbours is listed in one direction; InitFixedOutdoorRoute adds the way back.
    static const std::vector<FixedPair> pairs = {
        {L::RL_2_1, L::RL_2_2, 1, 1}, {L::RL_2_2, L::RL_2_3, 1, 1}, {L::RL_2_2, L::RL_2_5, 2, 2},
        {L::RL_3_1, L::RL_3_2, 1, 1}, {L::RL_3_2, L::RL_3_3, 1, 1}, {L::RL_3_3, L::RL_3_4, 2, 2},
        {L::RL_5_3, L::RL_5_5, 2, 2}, {L::RL_5_4, L::RL_5_6, 2, 2},
    };
    return pairs;
}

// The table must exist already, since it is dereferenced without a check. Setting the same pair
// again overwrites it.
void RoomPath_Base::SetDoor(RoomLayout from, RoomLayout to, int exitDoor, int enterDoor) {
    (*FixedDoors())[from][to] = {exitDoor, enterDoor};
}

void RoomPath_Base::InitFixedOutdoorRoute() {
    FixedDoors() = std::make_unique<DoorTable>();
    for (const FixedPair& p : _fixedPairs()) {
        SetDoor(p.from, p.to, p.exitDoor, p.enterDoor);
        // The way back swaps the doors as well as the rooms: a pair leaving by door 1 and entering
        // by door 2 would return out of 2 and into 1.
        SetDoor(p.to, p.from, p.enterDoor, p.exitDoor);
    }
}

void RoomPath_Base::ResetFixedDoors() { FixedDoors().reset(); }

// Builds the table on first use. RL_2_1 to RL_2_2 gives doors 1 and 1; RL_2_1 to RL_2_3 is not
// listed, so it returns false with both doors 0. It uses find because operator[] would add empty
// rows for unknown rooms.
bool RoomPath_Base::TryGetFixedDoors(RoomLayout from, RoomLayout to, int& exitDoor, int& enterDoor) {
    exitDoor = 0;
    enterDoor = 0;
    if (!FixedDoors()) InitFixedOutdoorRoute();
    auto a = FixedDoors()->find(from);
    if (a == FixedDoors()->end()) return false;
    auto b = a->second.find(to);
    if (b == a->second.end()) return false;
    exitDoor = b->second.first;
    enterDoor = b->second.second;
    return true;
}

// A function-local static exists as soon as someone asks for it, whatever the order in which
// source files are initialised.
FnSeam<bool(RoomPath_Base&, IPathRole*)>& RoomPath_Base::entered() {
    static FnSeam<bool(RoomPath_Base&, IPathRole*)> f{"RoomPath_Base::entered"};
    return f;
}

// Child order becomes the point index that doors and work slots rely on, so reordering the
// children moves survivors to other points. Only the first child of that name is read.
PointList RoomPath_Base::Group(engine::Transform* root, const char* name) {
    PointList out;
    if (!root) return out;
    for (engine::Transform* c : root->children())
        if (c->gameObject()->name() == name) {
            for (engine::Transform* p : c->children()) out.emplace_back(p);
            break;
        }
    return out;
}

// An empty result is remembered too, so points added later are not seen until OnInit clears the
// cache. Use the returned reference before asking for another new name, as adding an entry can
// move the stored groups.
const PointList& RoomPath_Base::KindGroup(const char* name) const {
    for (const auto& [n, g] : kindGroups_)
        if (n == name) return g;
    kindGroups_.emplace_back(name, Group(const_cast<RoomPath_Base*>(this)->transform(), name));
    return kindGroups_.back().second;
}

IStatePathHooks* RoomPath_Base::Paths() { return StateHooks::Get().paths.get(); }

// Any ID other than 2 means door 1, including the 0 that a failed door lookup leaves behind.
const PointList& RoomPath_Base::GetEnterDoorPath(int doorID) const {
    return doorID == 2 ? EnterRoomPath2 : EnterRoomPath1;
}

const PointList& RoomPath_Base::GetExitDoorPath(int doorID) const {
    return doorID == 2 ? ExitRoomPath2 : ExitRoomPath1;
}

// A destroyed point counts as missing, just like an index out of range. Besides logging, a failure
// stops the survivor's mover, so callers can simply return. The role may be null.
bool RoomPath_Base::CheckGroup(const PointList& group, int index, const char* groupName, IPathRole* role) const {
    if (index >= 0 && index < static_cast<int>(group.size()) && group[static_cast<std::size_t>(index)]) return true;
    engine::Log::Error(fmt::format("RoomPath: kind {0} slot {1} has no point {2} in {3} ({4} points) for {5}; it stops",
                                   room ? static_cast<int>(room->roomType) : -1,
                                   room ? static_cast<int>(room->roomLayout()) : -1, index, groupName, group.size(),
                                   role ? role->WorkerName() : std::string("?")));
    if (role)
        if (Ai_Move* m = role->mover()) m->StopAllState();
    return false;
}

// Reads the groups again from the current children, then places the path object. The room may be
// null, in which case no navigation piece is spawned.
void RoomPath_Base::OnInit(RoomBase* _room) {
    room = _room;
    kindGroups_.clear();
    engine::Transform* t = transform();
    Room_doorPos = Group(t, "Room_doorPos");
    ExitRoomPath1 = Group(t, "ExitRoomPath1");
    ExitRoomPath2 = Group(t, "ExitRoomPath2");
    EnterRoomPath1 = Group(t, "EnterRoomPath1");
    EnterRoomPath2 = Group(t, "EnterRoomPath2");
    HeroIdlePos = Group(t, "HeroIdlePos");
    workstationPosArr = Group(t, "workstationPosArr");
    workerPos = Group(t, "workerPos");
    SitPos = Group(t, "SitPos");
    idlePos = Group(t, "idlePos");
    idlePos2 = Group(t, "idlePos2");

    const bool explore = _room && _room->roomType == RoomType::explore;
    const BuildBase_ExcleField* row = _room ? _room->build_Excle : nullptr;
    // A piece that is still held is kept, so a repeated setup does not spawn a second one.
    if (row && !RoomMavMesh) {
        engine::Ref<RoomPath_Base> self = this;
        FunctionMerge::Spawn(row->modelName + "_NavMesh", t->parent(), [self, explore](engine::Transform* mesh) {
            if (!mesh) return;
            // The path object can be gone by the time the piece arrives; nobody would hold the
            // piece then, so it goes straight back.
            if (!self) {
                FunctionMerge::Despawn(mesh);
                return;
            }
            self->RoomMavMesh = mesh;
            if (explore) mesh->SetLocalPosition(kExploreMeshLocal);
        });
    }
    if (explore) t->SetLocalPosition(kExplorePathLocal);
    // The lift comes on top of the explore offset set just before, so that path ends at a local
    // height of 0.2 + 0.2 = 0.4.
    t->SetLocalPosition(t->localPosition() + glm::vec3(0.f, kPathLift, 0.f));
}

void RoomPath_Base::OnDisable() {
    // The room's piece goes back to its pool with the path object.
    if (RoomMavMesh) FunctionMerge::Despawn(RoomMavMesh.get());
    // Cleared so that the next OnInit spawns a new piece.
    RoomMavMesh = nullptr;
}

// May run more than once for one arrival: a survivor still away from the door is sent to it, and
// this method is called again when that walk ends.
void RoomPath_Base::EnterDoor(IPathRole* role) {
    if (!role || !room) return;
    IStatePathHooks* paths = Paths();
    RoleRoute& r = role->route();
    // A recorded generation of 0 means there is nothing to compare, and the entry goes on.
    if (paths && r.pathMoveGenAtActivePath != 0 && r.pathMoveGenAtActivePath != paths->GetRoleMoveGeneration(role))
        return;  // a newer move replaced the one that ends here
    const PointList& entry = GetEnterDoorPath(r.curChooseDoorId);
    // Asks for the second point when the group has more than one, otherwise the first. An empty
    // group asks for index 0, fails, and the survivor is stopped.
    if (!CheckGroup(entry, entry.size() > 1 ? 1 : 0, r.curChooseDoorId == 2 ? "EnterRoomPath2" : "EnterRoomPath1",
                    role))
        return;
    const glm::vec3 pos = role->WorldPosition();
    // A missing point counts as far, so a group of one point is judged by that point alone. Being
    // less than 1 unit from either of the first two is enough: distances 0.6 and 3 let the
    // survivor in at once.
    auto far = [&](std::size_t i) { return i >= entry.size() || !entry[i] || glm::length(entry[i]->position() - pos) >= 1.f; };
    if (far(0) && far(1)) {
        bool any = false;
        const glm::vec3 p = Nearest(entry, pos, any);
        engine::Ref<RoomPath_Base> self = this;
        Ai_Move* m = role->mover();
        if (!any || !m) return;
        m->SetMoveTarget(std::vector<glm::vec3>{p}, [self, role]() {
            if (self) self->EnterDoor(role);
        });
        return;
    }
    // The survivor is marked as inside before `entered` is asked, so whatever takes over there
    // already finds it in this room.
    if (Ai_Move* m = role->mover()) m->inRoom = true;
    role->SetCurInRoom(room->roomLayout());
    r.DismissRooom = nullptr;
    if (entered() && entered()(*this, role)) return;
    IWorkRoom* me = room.get();
    // Guests, meaning survivors who neither work nor sleep here, go to the service, and so does a
    // worker of this room in state 14. A hero who works but is off its working time wanders; the
    // rest go to their work point.
    if (IsConsumingState(role->GetWorkState()) || (role->GetWorkRoom() != me && role->GetDormRoom() != me)) {
        GoConsumption(role);
    } else if (role->IsHero() && role->IsWorkerRole() && !role->WorkeringTime()) {
        role->SetClothesOnRoomEnter(me);
        role->HeroIdleWanderInWorkRoom();
    } else {
        GoToWorkstationPos(role);
        role->SetClothesOnRoomEnter(me);
    }
}

// A null answer means do not walk. When the point is missing `target` is left unset, so read it
// only after a non-null answer.
IStatePathHooks* RoomPath_Base::BeginWorkstationWalk(IPathRole* role, const PointList& group, const char* groupName,
                                                     glm::vec3& target) const {
    if (!role || !room || role->IsBlockingWorkstationRecall()) return nullptr;
    if (role->GetCurInRoom() == room->roomLayout())
        if (Ai_Move* m = role->mover()) m->inRoom = true;
    const int k = role->GetWorkIndex();
    if (!CheckGroup(group, k, groupName, role)) return nullptr;
    target = group[static_cast<std::size_t>(k)]->position();
    return Paths();
}

// A worker that is not a path role is ignored. The recall test is repeated here, ahead of the one
// in BeginWorkstationWalk, so that a blocked survivor does not reach SetProb.
void RoomPath_Base::GoToWorkstationPos(IRoomWorker* worker) {
    IPathRole* role = AsPathRole(worker);
    if (!role || !room || role->IsBlockingWorkstationRecall()) return;
    room->SetProb(role);
    WalkToWorkerPos(role);
}

// A caller that passes `arrived` takes over the whole arrival: placing the survivor on the point
// and starting the work are then both skipped here.
void RoomPath_Base::WalkToWorkerPos(IPathRole* role, std::function<void(IPathRole*, glm::vec3)> arrived) {
    glm::vec3 target;
    IStatePathHooks* paths = BeginWorkstationWalk(role, workerPos, "workerPos", target);
    if (!paths) return;
    engine::Ref<RoomPath_Base> self = this;
    paths->SetTarget_NavMesh_InRoom(role->WorldPosition(), target, role, [self, target, arrived](IPathRole* r) {
        // Checked again because the path, the room or the recall state can change during the walk.
        if (!self || !self->room || !r || r->IsBlockingWorkstationRecall()) return;
        if (arrived) {
            arrived(r, target);
            return;
        }
        // Puts the survivor exactly on the point before work begins, wherever the walk ended.
        if (auto* b = r->WorkerBehaviour()) b->transform()->SetPosition(target);
        self->room->BeginWork(r);
    }, true);
}

// Rooms of the base kind have no service, so a guest gets no further order here; kinds that serve
// survivors override this.
void RoomPath_Base::GoConsumption(IRoomWorker*) {}

bool RoomPath_Base::ExitTarget(IPathRole* role, int doorID, glm::vec3& target) const {
    if (IWorkRoom* to = role->route().curToRooom.get()) {
        const PointList& exits = GetExitDoorPath(doorID);
        bool any = false;
        target = Nearest(exits, to->RoomBehaviour()->transform()->position(), any);
        // Called for its log and its stop, not its answer: Nearest found no usable point, so point
        // 0 is missing as well and the check must fail.
        if (!any) CheckGroup(exits, 0, doorID == 2 ? "ExitRoomPath2" : "ExitRoomPath1", role);
        return any;
    }
    target = room->GetMinStorDoor_Pos(role);
    return true;
}

// The mover stops counting as in the room before the target is known. If no exit point exists, the
// action is dropped without running.
void RoomPath_Base::ExitDoor(IPathRole* role, int doorID, RoleAction action) {
    if (!role || !room) return;
    if (Ai_Move* m = role->mover()) m->inRoom = false;
    glm::vec3 target;
    if (!ExitTarget(role, doorID, target)) return;
    ExitWalk(role, target, false, std::move(action));
}

void RoomPath_Base::ExitWalk(IPathRole* role, glm::vec3 target, bool markInRoom, RoleAction action) {
    IStatePathHooks* paths = Paths();
    if (!paths) return;
    // The walk's generation is known only once it is queued: it waits with the leg's own
    // continuation in a walk record.
    WalkRecord exit(std::move(action));
    // Taken before the record moves into the continuation below; after the move `exit` is empty
    // and its key would name nothing.
    const WalkRecord::Key key = exit.key();
    paths->SetTarget_NavMesh_InRoom(role->WorldPosition(), target, role,
                                    [exit = std::move(exit)](IPathRole* rr) {
                                        // Fetched again at arrival, since the service may have
                                        // changed during the walk; without one the generation test
                                        // is skipped.
                                        IStatePathHooks* p = Paths();
                                        if (!rr || (p && !p->IsRoleMoveGenerationCurrent(rr, exit.generation()))) return;
                                        // Set before the continuation runs, so the next leg starts
                                        // from a survivor that is already outside.
                                        rr->SetCurInRoom(RoomLayout::RL_Path);
                                        // The action is moved into a local first, because it may
                                        // start another walk whose new record can grow the table
                                        // and move its entries.
                                        if (RoleAction then = exit.TakeThen()) then(rr);
                                    },
                                    markInRoom);
    // The key lookup returns null if the continuation has already been dropped and its entry given
    // back, so a finished walk cannot write into a reused entry.
    if (int* generation = WalkRecord::GenerationOf(key)) *generation = paths->GetRoleMoveGeneration(role);
}

// ---------------- walk records ----------------

namespace {
struct WalkRecordEntry {
    // Stays 0 until ExitWalk has queued the walk and fills it in.
    int generation = 0;
    // Goes up each time the entry is taken and is not reset on release, which is how an old key is
    // told from a new one.
    std::uint32_t serial = 0;
    bool used = false;
    RoleAction then;
};
// Records refer to entries by index, because growing the vector moves the entries in memory.
struct WalkRecordTable {
    std::vector<WalkRecordEntry> entries;
    std::vector<std::uint32_t> free;
};
// Never destroyed: a record still held by a walk at exit gives its entry back into a live table.
WalkRecordTable& Records() {
    static auto* table = new WalkRecordTable();
    return *table;
}
}  // namespace

// Takes the entry freed last, or adds one if none is free. The first record in entry 0 gets serial
// 1 and the next one there serial 2, so a key of {0, 1} no longer matches.
WalkRecord::WalkRecord(RoleAction then) {
    WalkRecordTable& t = Records();
    if (t.free.empty()) {
        t.entries.emplace_back();
        index_ = static_cast<std::uint32_t>(t.entries.size() - 1);
    } else {
        index_ = t.free.back();
        t.free.pop_back();
    }
    WalkRecordEntry& e = t.entries[index_];
    e.used = true;
    ++e.serial;
    e.generation = 0;
    e.then = std::move(then);
}

// A record that was moved from holds no index and gives nothing back, so an entry is freed once
// however often its record was moved.
WalkRecord::~WalkRecord() {
    if (index_ == kNone) return;
    WalkRecordTable& t = Records();
    WalkRecordEntry& e = t.entries[index_];
    // Taken out before the entry is free: dropping it may give back the records it holds.
    RoleAction dropped = std::move(e.then);
    e.used = false;
    t.free.push_back(index_);
}

// An empty record gives an index that lies beyond any entry, which GenerationOf answers with null.
WalkRecord::Key WalkRecord::key() const {
    if (index_ == kNone) return {kNone, 0};
    return {index_, Records().entries[index_].serial};
}

int WalkRecord::generation() const { return index_ == kNone ? 0 : Records().entries[index_].generation; }

// Const because the walk's lambda holds the record as a const capture; what changes is the table
// entry, not the record. A second call returns an empty action.
RoleAction WalkRecord::TakeThen() const {
    if (index_ == kNone) return nullptr;
    return std::move(Records().entries[index_].then);
}

// Use the pointer at once: the next new record can grow the table and leave it dangling. Both the
// used flag and the serial must match, so a freed or reused entry gives null.
int* WalkRecord::GenerationOf(Key key) {
    WalkRecordTable& t = Records();
    if (key.index >= t.entries.size()) return nullptr;
    WalkRecordEntry& e = t.entries[key.index];
    return e.used && e.serial == key.serial ? &e.generation : nullptr;
}

std::size_t WalkRecord::Entries() { return Records().entries.size(); }

// One call registers the base and the kinds with a class of their own; those same classes appear
// in the switch of AddForKind, so a new one belongs in both places.
void RoomPath_Base::RegisterComponent() {
    engine::ComponentRegistry::Register<RoomPath_Base>("RoomPath_Base");
    RoomPath_Explore::RegisterComponent();
    RoomPath_lumberPlant::RegisterComponent();
    RoomPath_Bar::RegisterComponent();
    RoomPath_Canteen::RegisterComponent();
    RoomPath_Dorm::RegisterComponent();
    RoomPath_Medical::RegisterComponent();
    RoomPath_BoilWater::RegisterComponent();
    RoomPath_treatmentWater::RegisterComponent();
}

// Adds the component without setting it up, so OnInit still has to be called. A null object gives
// null, and a kind not listed gets the base behaviour, whose service does nothing.
RoomPath_Base* RoomPath_Base::AddForKind(engine::GameObject* go, RoomType kind) {
    if (!go) return nullptr;
    switch (kind) {
        case RoomType::bar: return go->AddComponent<RoomPath_Bar>();
        case RoomType::canteen: return go->AddComponent<RoomPath_Canteen>();
        case RoomType::dorm: return go->AddComponent<RoomPath_Dorm>();
        case RoomType::medical_room: return go->AddComponent<RoomPath_Medical>();
        case RoomType::boil_water: return go->AddComponent<RoomPath_BoilWater>();
        case RoomType::water_treatment_plant: return go->AddComponent<RoomPath_treatmentWater>();
        case RoomType::explore: return go->AddComponent<RoomPath_Explore>();
        case RoomType::lumber_plant: return go->AddComponent<RoomPath_lumberPlant>();
        default: return go->AddComponent<RoomPath_Base>();
    }
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)RoomPath_Base::entered(), true);

}  // namespace game
