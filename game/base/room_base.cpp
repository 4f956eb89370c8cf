/*
 * Holds what rooms share: staff places, production cycles, inputs, level data, doors and removal.
 * OnInit loads the tables and asks for the path object; OnPathReady then makes the bubbles the
 * cycle needs. BeginWork spends the inputs and starts a countdown on the worker's Aubble_WorkCD,
 * whose callback WorkOver pays the output and starts the next round. A worker short of inputs goes
 * into a registry shared by all rooms, from which TryResumeWaitingRolesByResource starts it again.
 * Bubbles, workstation flags and the worker's index use the same numbering, so their order must be
 * kept.
 */
#include "game/base/room_base.h"
#include "game/base/room_path_base.h"
#include "game/base/room_path_kinds.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/base_components.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_add_res_eff.h"
#include "game/base/room_kind_table.h"
#include "game/base/room_model_lv.h"
#include "game/state/day_time_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/state/path_role.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// Two views of the same waits: by resource, to find whom to wake, and by worker, to find what to
// clear. A change to one must be made in the other, or a worker is woken for a wait that is over
// or can't be removed.
struct Registry {
    std::unordered_map<ResType, std::vector<WorkerRef>> byRes;
    std::unordered_map<engine::InstanceId, std::vector<ResType>> byRole;
    std::vector<WorkerRef> snapshot;  // scratch of the wake-up (kept for its capacity)
};
// One registry for the whole game, made on first use, so a resource gained anywhere can wake
// workers in different rooms.
Registry& Reg() {
    static Registry r;
    return r;
}

template <class Row>
const Row* FindById(const std::vector<Row>& rows, int id) {
    for (const auto& row : rows)
        if (static_cast<int>(row.ID) == id) return &row;
    return nullptr;
}

// Missing rows are logged once per kind and table.
void LogMissingOnce(const char* table, int roomId, int position) {
    static std::unordered_set<long long> seen;
    const long long key = (static_cast<long long>(roomId) << 20) ^ (static_cast<long long>(position) << 4) ^
                          static_cast<long long>(table[0]);
    if (seen.insert(key).second)
        engine::Log::Error(fmt::format("RoomBase: no {0} row for room {1} (position {2})", table, roomId, position));
}

bool InMealFlow(IRoomWorker* r) {
    const WorkState s = r->GetWorkState();
    return s == WorkState::eat_OnPat || s == WorkState::eat_Queue || s == WorkState::eat_TakeMeal ||
           s == WorkState::eating || r->GetCompTreatment() == WorkState::eating;
}

const std::vector<std::int16_t>* CostIds(const BuildCost_ExcleField* c) { return c ? &c->CostMatID : nullptr; }
}  // namespace

// ---------------- the wait registry ----------------

std::unordered_map<ResType, std::vector<WorkerRef>>& RoomBase::waitMaterialRoleByRes() { return Reg().byRes; }
std::unordered_map<engine::InstanceId, std::vector<ResType>>& RoomBase::waitMaterialResByRole() { return Reg().byRole; }

void RoomBase::ClearWaitMaterialRegistry() {
    Reg().byRes.clear();
    Reg().byRole.clear();
}

int RoomBase::WaitingCount(ResType id) {
    auto it = Reg().byRes.find(id);
    // Counts entries, so a worker that died is included until its entry is forgotten.
    return it == Reg().byRes.end() ? 0 : static_cast<int>(it->second.size());
}

namespace {
// Forgets the entry of one worker id, whether or not the worker still lives.
void ForgetById(engine::InstanceId id) {
    auto& reg = Reg();
    auto it = reg.byRole.find(id);
    if (it == reg.byRole.end()) return;
    // byRole names the lists to search, so the other resources aren't scanned. Its entry is erased
    // last because this loop still reads it.
    for (ResType t : it->second) {
        auto rit = reg.byRes.find(t);
        if (rit == reg.byRes.end()) continue;
        auto& v = rit->second;
        v.erase(std::remove_if(v.begin(), v.end(), [id](const WorkerRef& w) { return w.id() == id; }), v.end());
        if (v.empty()) reg.byRes.erase(rit);
    }
    reg.byRole.erase(it);
}
}  // namespace

void RoomBase::ClearWaitMaterialRoleData(IRoomWorker* role) {
    if (!role) return;
    // The flag is dropped even when the registry holds no entry, so the two can't disagree
    // afterwards.
    role->SetWaitLackMaterial(false);
    ForgetById(WorkerRef(role).id());
}

void RoomBase::AddWaitMaterialRes(IRoomWorker* role, ResType id) {
    // Both sides are checked for duplicates, so a recipe that names a resource twice still gives
    // one entry. The lack flag is set by RegisterWaitMaterialRole; an entry without it is dropped
    // at the next wake-up.
    WorkerRef ref(role);
    auto& v = Reg().byRes[id];
    if (std::find(v.begin(), v.end(), ref) == v.end()) v.push_back(ref);
    auto& types = Reg().byRole[ref.id()];
    if (std::find(types.begin(), types.end(), id) == types.end()) types.push_back(id);
}

void RoomBase::TryResumeWaitingRolesByResource(ResType id) {
    auto& reg = Reg();
    auto it = reg.byRes.find(id);
    if (it == reg.byRes.end() || it->second.empty()) return;
    // A snapshot: BeginWork and the clearing below change the set while we walk it.
    std::vector<WorkerRef> snap;
    // Borrows the shared scratch list by swapping it out. A nested call would find an empty one
    // and build its own, instead of overwriting the list walked here.
    snap.swap(reg.snapshot);
    snap.assign(it->second.begin(), it->second.end());
    for (const WorkerRef& w : snap) {
        IRoomWorker* role = w.get();
        if (!role) {
            ForgetById(w.id());  // died without being dismissed
            continue;
        }
        auto* room = dynamic_cast<RoomBase*>(role->GetWorkRoom());
        // A waiter counts while it lives, is flagged, is at work and has a room. Anything else is
        // a leftover and is cleared instead of woken.
        if (role->IsDead() || !role->GetWaitLackMaterial() || role->GetWorkState() != WorkState::working || !room) {
            ClearWaitMaterialRoleData(role);
            continue;
        }
        // Just a check; BeginWork does the spending. With 10 in store and two workers needing 6,
        // the first starts and leaves 4, so the second fails here and keeps waiting.
        if (room->TryUseWorkMaterials(false)) {
            room->ClearWaitMaterialRole(role);
            room->BeginWork(role);
        }
    }
    snap.clear();
    reg.snapshot.swap(snap);
}

// ---------------- properties ----------------

int RoomBase::OccupiedWorkstations() const {
    // False marks a taken place, so the false entries are counted.
    return static_cast<int>(std::count(workstation.begin(), workstation.end(), false));
}

IHubRole* RoomBase::Staff(int index) {
    if (index < 0 || index >= static_cast<int>(allRole.size())) return nullptr;
    const auto k = static_cast<std::size_t>(index);
    IRoomWorker* worker = allRole[k].get();
    if (!worker) return nullptr;
    // The cross-cast is dear and the hub's screens ask it every frame; a worker's answer never
    // changes, so it is kept by the worker's id (ids are never reused).
    if (staffHubs_.size() < allRole.size()) staffHubs_.resize(allRole.size());
    StaffHub& kept = staffHubs_[k];
    // Dismissals shift the indices, so the id decides whether the kept answer still belongs to
    // this worker. A failed cast is kept too, as null.
    if (kept.id != allRole[k].id()) {
        kept.id = allRole[k].id();
        kept.hub = dynamic_cast<IHubRole*>(worker);
    }
    return kept.hub;
}

void RoomBase::MarkStatsDirty() {
    // SetExcleData also runs before the room is registered; such calls are dropped here.
    if (!statsRegistered_) return;
    if (auto* stats = RoomProductionStatsMgr::Ins()) stats->MarkDirty(this);
}

void RoomBase::OnDestroy() {
    // A room that goes with its scene (no demolition) leaves the figures too; never makes them.
    if (statsRegistered_)
        if (auto* stats = engine::FindObjectOfType<RoomProductionStatsMgr>()) stats->UnregisterRoom(this);
    // DeleteRoom clears this as well, so a demolished room is not unregistered twice.
    statsRegistered_ = false;
}

void RoomBase::Later(InRoomAction fn, float seconds) {
    if (!fn || IsDead()) return;
    // Takes the first empty slot, so the list grows to the largest number of steps pending at once
    // and no further: with 0 and 1 waiting and 0 done, the next step uses 0.
    std::size_t slot = 0;
    while (slot < later_->size() && (*later_)[slot]) ++slot;
    if (slot == later_->size()) later_->emplace_back();
    (*later_)[slot] = std::move(fn);
    // The timer holds two words, which it keeps in place: the room and the slot.
    Invoke([this, slot] { RunLater(slot); }, seconds);
}

void RoomBase::RunLater(std::size_t slot) {
    if (slot >= later_->size()) return;
    InRoomAction fn = std::move((*later_)[slot]);  // the slot is free again for what this step starts
    // Run from the local copy, since the step may call Later and make the list move its elements.
    if (fn) fn();
}

RoomLayout RoomBase::roomLayout() const { return buildingItem ? buildingItem->roomLayout : RoomLayout::RL_None; }
int RoomBase::curWorker() const { return static_cast<int>(allRole.size()); }
// A dorm holds two people to a workstation, so 3 give 6. Without a save there is no room for
// staff. Room_Bar overrides this with its own count.
int RoomBase::maxWorker() const {
    const RoomSave* rs = curRoomSave();
    if (!rs) return 0;
    return roomType == RoomType::dorm ? rs->curWorkstation * 2 : rs->curWorkstation;
}
BuildingSave* RoomBase::buildingSave() const { return buildingItem ? buildingItem->buildingSave : nullptr; }
// The save stays the building's property, and null is a normal answer before the item or its room
// exists, so callers test it.
RoomSave* RoomBase::curRoomSave() const {
    BuildingSave* b = buildingSave();
    return b ? b->curRoom.get() : nullptr;
}

std::vector<ResType> RoomBase::InputResTypes() const {
    std::vector<ResType> out;
    if (const auto* ids = CostIds(buildCost_Excle))
        for (auto id : *ids)
            if (id > 0) out.push_back(static_cast<ResType>(id));
    return out;
}

// ---------------- initialisation ----------------

void RoomBase::OnInit(BuildingItem* item) {
    // Set first: the save, the slot and the level data below are reached through it.
    buildingItem = item;
    allRole.clear();
    workstation.clear();
    roomModelLv = GetComponent<RoomModelLv>();
    if (!roomModelLv) roomModelLv = gameObject()->AddComponent<RoomModelLv>();
    // The kind has to be known before maxWorker() is asked, as a dorm's places are doubled.
    if (const RoomSave* rs = curRoomSave()) roomType = static_cast<RoomType>(rs->RoomId);
    SetExcleData();
    // maxWorker() is virtual, so a kind that counts its own staff must have done so before calling
    // this. A negative count becomes an empty list.
    workstation.assign(static_cast<std::size_t>(std::max(0, maxWorker())), true);
    for (auto& b : aubble_WorkCDList)  // a room set up again drops its old bubbles and their views
        if (b) engine::Object::Destroy(b->gameObject());
    aubble_WorkCDList.clear();
    SyncRoomSaveWorkerCount();
    if (roomLayout() == RoomLayout::RL_1_2) transform()->SetLocalPosition({1.1f, 0.1f, -1.71f});

    wallMates.clear();
    CollectBrightnessMaterials(transform(), wallMates);
    SetBrightnessByTimeState(DayTimeMgr::Ins()->brightness);
    if (auto* stats = RoomProductionStatsMgr::Ins()) {
        stats->RegisterRoom(this);
        statsRegistered_ = true;
    }

    // The room's path object: "<modelName>_Path" under the slot, beside the room.
    const std::string pathName = build_Excle ? build_Excle->modelName + "_Path" : std::string();
    engine::Ref<RoomBase> self = this;
    engine::Transform* parent = transform()->parent();
    // spawned is captured by reference, so the spawn callback must come before Spawn returns. If
    // it didn't come, the room goes on without a path object and still gets its bubbles.
    bool spawned = false;
    if (!pathName.empty())
        FunctionMerge::Spawn(pathName, parent, [self, &spawned](engine::Transform* t) {
            spawned = true;
            if (!self) {
                if (t) FunctionMerge::Despawn(t);
                return;
            }
            self->OnPathReady(t);
        });
    if (!spawned) OnPathReady(nullptr);
}

const PointList& RoomBase::PathPoints(PointList RoomPath_Base::*group) const {
    // A shared empty list, so callers get a valid reference with no path object and PointAt just
    // answers false.
    static const PointList none;
    return roomPath ? roomPath->*group : none;
}

const PointList& RoomBase::KindPathPoints(const char* name) const {
    static const PointList none;
    return roomPath ? roomPath->KindGroup(name) : none;
}

bool RoomBase::PointAt(const PointList& group, int k, glm::vec3& out) {
    // An index out of range or an empty entry answers false and leaves out untouched; callers then
    // fall back to the room's own position.
    if (k < 0 || k >= static_cast<int>(group.size()) || !group[static_cast<std::size_t>(k)]) return false;
    out = group[static_cast<std::size_t>(k)]->position();
    return true;
}

void RoomBase::OnPathReady(engine::Transform* pathObject) {
    roomPathObject = pathObject;
    if (pathObject) {
        // The path object's in-room navigation holds the point groups; an authored path object
        // always carries it (its kind's own), a bare one gets its kind's.
        if (!roomPath) roomPath = pathObject->GetComponent<RoomPath_Base>();
        if (!roomPath) roomPath = RoomPath_Base::AddForKind(pathObject->gameObject(), roomType);
    } else if (!missingPathLogged_) {
        missingPathLogged_ = true;
        engine::Log::Error(fmt::format("RoomBase: room {0} on slot {1} has no {2}_Path; bubbles stand on the room",
                                       static_cast<int>(roomType), static_cast<int>(roomLayout()),
                                       build_Excle ? build_Excle->modelName : std::string("?")));
    }
    // The path is set up before the bubbles are placed, because they stand at its points.
    if (roomPath) roomPath->OnInit(this);
    if (roomModelLv) roomModelLv->OnInit(this);
    RefreshWorkstationEffects();
    CompareDistanceToNavMesh();

    const RoomSave* rs = curRoomSave();
    const int big = rs ? rs->level_big : 0;
    auto pointOr = [this](const PointList& g, int k) {
        glm::vec3 p;
        return PointAt(g, k, p) ? p : transform()->position();
    };
    const PointList& workerPos = PathPoints(&RoomPath_Base::workerPos);
    // The bubble count follows the kind: one for medical rooms, none for dorm and explore, one per
    // staff place for the bar, otherwise one per unlocked workstation.
    switch (roomType) {
        case RoomType::medical_room: CreatAubble(pointOr(workerPos, 0)); break;
        case RoomType::dorm:
        case RoomType::explore: break;
        case RoomType::bar:
            for (int k = 0; k < maxWorker(); ++k) CreatAubble(pointOr(workerPos, k));
            break;
        default: {
            // k counts unlocked entries and not positions in WorkUnlock: {0, 1, 3} at level_big 1
            // makes bubbles 0 and 1.
            int k = 0;
            if (build_Excle)
                for (int v : build_Excle->WorkUnlock)
                    if (v <= big) {
                        CreatAubble(pointOr(PathPoints(roomType == RoomType::lumber_plant ? &RoomPath_Base::idlePos
                                                                                       : &RoomPath_Base::workstationPosArr),
                                            k));
                        ++k;
                    }
            break;
        }
    }
    // heroes: a hero of this kind may come now that the room can be walked in.
    if (pathObject)
        if (auto* heroes = StateHooks::Get().heroDeploy.get()) heroes->OnRoomPathReady(*this);
}

void RoomBase::CreatAubble(glm::vec3 position) {
    engine::GameObject* go = engine::GameObject::Create("Aubble_WorkCD", transform());
    go->transform()->SetPosition(position);
    auto* bubble = go->AddComponent<Aubble_WorkCD>();
    // The place in this list is the bubble's index and must equal the worker's work index, so
    // bubbles are added in workstation order.
    aubble_WorkCDList.push_back(bubble);
    engine::Ref<RoomBase> self = this;
    // The room is held by a reference that is tested on use, so a cycle ending after the room is
    // gone does nothing.
    bubble->OnInit(static_cast<int>(aubble_WorkCDList.size()) - 1, this, [self](IRoomWorker* w) {
        if (self) self->WorkOver(w);
    });
    glm::vec3 offset;
    // The lookup gets the count after the push, so the first bubble asks with 1 although its index
    // is 0.
    if (BubbleOffsetFor(roomType, static_cast<int>(aubble_WorkCDList.size()), offset)) bubble->uiOffset = offset;
}

// ---------------- level data ----------------

void RoomBase::SetExcleData() {
    const RoomSave* rs = curRoomSave();
    const int id = rs ? rs->RoomId : static_cast<int>(roomType);
    build_Excle = FindById(BuildBase_ExcleData::GetArray(), id);
    buildCost_Excle = FindById(BuildCost_ExcleData::GetArray(), id);
    employeeModel_Excle = FindById(EmployeeModel_ExcleData::GetArray(), id);
    if (!build_Excle) LogMissingOnce("BuildBase", id, 0);
    buildlevel_Excle = nullptr;
    // Five small levels make a big one: level_big 2 and level_small 3 give 3 + 10 - 1 = 12, the
    // thirteenth row of this id. The rows of an id must therefore stand in level order in the
    // table.
    const int position = rs ? rs->level_small + 5 * rs->level_big - 1 : 0;
    int seen = 0;
    for (const auto& row : BuildLevel_ExcleData::GetArray()) {
        if (row.ID != id) continue;
        if (seen++ == position) {
            buildlevel_Excle = &row;
            break;
        }
    }
    if (!buildlevel_Excle) LogMissingOnce("BuildLevel", id, position);

    Costvalue.clear();
    costValueF_.clear();
    if (!buildCost_Excle) {
        MarkStatsDirty();
        return;
    }
    const std::vector<float>* column = nullptr;
    const int big = rs ? rs->level_big : 0;
    switch (big) {
        case 0: column = &buildCost_Excle->Costvalue0; break;
        case 1: column = &buildCost_Excle->Costvalue1; break;
        case 2: column = &buildCost_Excle->Costvalue2; break;
        case 3: column = &buildCost_Excle->Costvalue3; break;
        case 4: column = &buildCost_Excle->Costvalue4; break;
        case 5: column = &buildCost_Excle->Costvalue5; break;
        default: break;
    }
    if (!column) {
        Costvalue.assign(1, 0);
    } else {
        const float out = buildlevel_Excle ? static_cast<float>(buildlevel_Excle->OutPutMat) : 0.f;
        Costvalue.reserve(column->size());
        // Rounded up, so a fraction is charged as a whole: 0.25 of an output of 10 is 2.5 and
        // costs 3. The table's output is used, not the buffed one, so an output bonus doesn't
        // raise the inputs.
        for (float c : *column) Costvalue.push_back(FunctionMerge::CeilToInt(c * out));
    }
    if (Costvalue.size() != buildCost_Excle->CostMatID.size()) engine::Log::Error("错误");
    costValueF_.assign(Costvalue.begin(), Costvalue.end());
    MarkStatsDirty();
}

float RoomBase::GetBuffedProduceTime() const {
    if (!buildlevel_Excle) return 0.f;
    const float t = GlobalBuffMgr::GetBuffed(BuffEffectType::RoomProduceTimeReduce_103,
                                             RoomBuffTarget{static_cast<int>(roomType)}, buildlevel_Excle->CostTime);
    // A time reduction can't bring a cycle below a tenth of a second; without a level row the
    // answer is 0.
    return std::max(0.1f, t);
}

float RoomBase::GetBuffedOutputMatF() const {
    if (!buildlevel_Excle) return 0.f;
    const float v = GlobalBuffMgr::GetBuffed(BuffEffectType::RoomOutput_101, RoomBuffTarget{static_cast<int>(roomType)},
                                             static_cast<float>(buildlevel_Excle->OutPutMat));
    // Kept to two decimals and not below zero, whatever the buffs add up to.
    return std::max(0.f, FunctionMerge::CorrectFloat(v, 2));
}

int RoomBase::GetBuffedOutputMat() const { return static_cast<int>(std::floor(GetBuffedOutputMatF())); }

// ---------------- materials ----------------

bool RoomBase::TryUseWorkMaterials(bool spend) {
    // These kinds run no material cycle, so false keeps one from starting.
    if (roomType == RoomType::medical_room || roomType == RoomType::explore) return false;
    if (!buildCost_Excle) return true;
    const auto& ids = buildCost_Excle->CostMatID;
    auto& gd = *GameDataMgr::Ins();
    // Looks at the whole recipe before spending, so a lack of the second input doesn't cost the
    // first. An input with no matching Costvalue needs 0.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] <= 0) continue;
        const int need = i < Costvalue.size() ? Costvalue[i] : 0;
        if (gd.GetResNumF(static_cast<ResType>(ids[i])) < static_cast<float>(need)) return false;
    }
    if (spend)
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] > 0 && i < Costvalue.size() && Costvalue[i] > 0)
                gd.SetResNum(static_cast<ResType>(ids[i]), -Costvalue[i], false);
    return true;
}

void RoomBase::RegisterWaitMaterialRole(IRoomWorker* role) {
    if (!role || roomType == RoomType::medical_room || roomType == RoomType::explore) return;
    // Old entries go first, so a worker waiting on an earlier recipe isn't left under inputs it no
    // longer needs. The flag comes after, because the clearing resets it.
    ClearWaitMaterialRoleData(role);
    role->SetWaitLackMaterial(true);
    for (ResType t : InputResTypes()) AddWaitMaterialRes(role, t);
}

void RoomBase::ClearWaitMaterialRole(IRoomWorker* role) { ClearWaitMaterialRoleData(role); }

void RoomBase::EnterWaitMaterialState(IRoomWorker* role) {
    role->ClearWaitMaxCount();
    RegisterWaitMaterialRole(role);
    Aubble_WorkCD* bubble = nullptr;
    // Looked up without error or retry: the wait is already registered and holds without a bubble;
    // just the picture is missing then.
    const int idx = role->GetWorkIndex();
    if (idx >= 0 && idx < static_cast<int>(aubble_WorkCDList.size())) bubble = aubble_WorkCDList[idx].get();
    if (bubble) bubble->SetLackMaterialWaitVisual(role);
    SetWaitMaterialAnimator(role);
    role->HideWorkProp();
}

// ---------------- the bubble of a worker ----------------

bool RoomBase::TryGetWorkCD(IRoomWorker* role, bool retry, Aubble_WorkCD*& bubble) {
    bubble = nullptr;
    const int idx = role->GetWorkIndex();
    if (idx < 0) {
        engine::Log::Error(fmt::format("工作岗位下标错误: {0}", idx));
        return false;
    }
    if (idx < static_cast<int>(aubble_WorkCDList.size()) && aubble_WorkCDList[idx]) {
        bubble = aubble_WorkCDList[idx].get();
        return true;
    }
    // The bubbles may not exist yet, as they are made when the path is ready. The worker then
    // tries again after 0.2 seconds, and the log is written once and not at each try.
    if (retry) {
        if (!missingPathLogged_ && !roomPathObject) {
            missingPathLogged_ = true;
            engine::Log::Error(fmt::format("RoomBase: room on slot {0} has no bubble for workstation {1} yet; retrying",
                                           static_cast<int>(roomLayout()), idx));
        }
        role->RetryBeginWorkLater(0.2f);
    }
    return false;
}

bool RoomBase::TryGetWorkingProductionCD(IRoomWorker* role, Aubble_WorkCD*& bubble) const {
    bubble = nullptr;
    // Guards the end of a cycle: the worker must live, be at work in this room and be the one its
    // bubble belongs to. A late callback for someone dismissed or moved thus pays nothing.
    if (!role || role->IsDead() || role->GetWorkState() != WorkState::working) return false;
    // The cast brings both pointers to the same base, so the right addresses are compared.
    if (role->GetWorkRoom() != static_cast<const IWorkRoom*>(this)) return false;
    const int idx = role->GetWorkIndex();
    if (idx < 0 || idx >= static_cast<int>(aubble_WorkCDList.size())) return false;
    Aubble_WorkCD* b = aubble_WorkCDList[idx].get();
    if (!b || b->role.get() != role) return false;
    bubble = b;
    return true;
}

// ---------------- the cycle ----------------

void RoomBase::BeginWork(IRoomWorker* role) {
    if (!role) return;
    // A worker at a meal keeps its state; setting it to working here would cut the meal short.
    if (InMealFlow(role)) {
        engine::Log::Error(fmt::format("BeginWork blocked meal flow role={0} roomLayout={1} workState={2} CompTreatment={3}",
                                         role->WorkerName(), static_cast<int>(roomLayout()),
                                         static_cast<int>(role->GetWorkState()), static_cast<int>(role->GetCompTreatment())));
        return;
    }
    // A lumber worker that came to its place by the chapter's walk goes by its axe to its tree.
    if (roomType == RoomType::lumber_plant)
        if (auto* lumber = dynamic_cast<RoomPath_lumberPlant*>(roomPath); lumber && lumber->TakeOverArrival(role)) return;
    // The broadcast room's worker starts only at its desk inside.
    if (roomType == RoomType::guangBo && role->GetCurInRoom() != roomLayout()) return;
    Aubble_WorkCD* bubble = nullptr;
    // In this guide step a new cycle takes a fixed 3 seconds and spends no inputs, so it runs with
    // an empty store too.
    const bool kitchenGuide = GameDataMgr::Ins()->GetGuideStep() == GuideStep::BuildKitchen;
    if (kitchenGuide) {
        const int idx = role->GetWorkIndex();
        if (idx >= 0 && idx < static_cast<int>(aubble_WorkCDList.size())) bubble = aubble_WorkCDList[idx].get();
        if (!bubble) {
            TryGetWorkCD(role, true, bubble);
            return;
        }
    } else if (!TryGetWorkCD(role, true, bubble)) {
        return;
    }
    // A refusal returns before this method sets the state or spends inputs.
    if (!GuangBoReserveOnBegin(role, bubble)) return;
    // Must be set before the countdown, because WorkOver pays nobody whose state isn't working.
    role->SetWorkState(WorkState::working);
    // A cycle this worker had begun goes on without paying again: its inputs were spent when it
    // started.
    if (bubble->begin && bubble->role.get() == role) {
        ClearWaitMaterialRole(role);
        bubble->ContinueCD(role);
        role->ClearWaitMaxCount();
        if (roomType == RoomType::lumber_plant) SetProb(role);
        else if (roomType != RoomType::boil_water && roomType != RoomType::water_treatment_plant) SetProb(role);
    } else if (kitchenGuide) {
        bubble->BeginCD(role, 3.f);
        role->ClearWaitMaxCount();
    } else if (TryUseWorkMaterials(true)) {
        ClearWaitMaterialRole(role);
        bubble->BeginCD(role, GetBuffedProduceTime());
        role->ClearWaitMaxCount();
    } else {
        EnterWaitMaterialState(role);
        role->ClearWaitMaxCount();
        // The arrival slot isn't used without inputs, so it is handed back. The hooks can be unset
        // and are tested first.
        if (roomType == RoomType::guangBo && BuildingMgr::staffingWorld().releaseArrivalSlot)
            BuildingMgr::staffingWorld().releaseArrivalSlot(
                1, fmt::format("guangBoLackMaterial roomLayout={0}", static_cast<int>(roomLayout())));
    }
    SetWorkDir(role);
    // A waiting worker keeps the pose EnterWaitMaterialState gave it.
    if (!role->GetWaitLackMaterial()) SetWorkAnimator(role);
    RefreshWorkstationEffects();
    MarkStatsDirty();
    if (roomType == RoomType::guangBo && !_suppressGuangBoSlotReserveFailLog && BuildingMgr::staffingWorld().cancelSlotWait)
        BuildingMgr::staffingWorld().cancelSlotWait(role);
}

void RoomBase::WorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    // Output is paid before the next inputs are taken, so what was just made can count toward
    // them. guangBo skips the resource part.
    if (roomType != RoomType::guangBo && buildlevel_Excle && buildlevel_Excle->OutPutMatID > 0) {
        const float amount = ApplyWorkEfficiencyToOutput(role, GetBuffedOutputMatF());
        const auto id = static_cast<ResType>(buildlevel_Excle->OutPutMatID);
        if (amount > 0) GameDataMgr::Ins()->SetResNumF(id, amount, false);
        SpawnWorkOutputResEffect(role, id, amount);
    }
    GuangBoCycleOver();
    if (TryUseWorkMaterials(true)) {
        ClearWaitMaterialRole(role);
        if (!BeginNextProduceCdAfterGuangBoReserve(role, bubble, true)) {
            // No bed for the next recruit: the spent inputs wait with the worker for a slot.
            bubble->WeaponEnterDeferredWaitVisual(role);
            if (BuildingMgr::staffingWorld().registerSlotWait) BuildingMgr::staffingWorld().registerSlotWait(this, role, true);
        }
    } else {
        EnterWaitMaterialState(role);
    }
    role->ClearWaitMaxCount();
    RefreshWorkstationEffects();
    MarkStatsDirty();
}

float RoomBase::ApplyWorkEfficiencyToOutput(IRoomWorker* role, float output) const {
    if (output <= 0) return 0;
    if (roomType == RoomType::canteen || !role) return output;
    // The worker can lower the output but not raise it: 5 at a rate of 0.5 is 2.5, and a rate of
    // 1.3 counts as 1. Canteen output skips this.
    const float rate = std::clamp(role->WorkEfficiencyRate(), 0.f, 1.f);
    return std::max(0.f, FunctionMerge::CorrectFloat(output * rate, 2));
}

void RoomBase::SpawnWorkOutputResEffect(IRoomWorker* role, ResType id, float amount) {
    if (amount <= 0 || !role) return;
    const int idx = role->GetWorkIndex();
    // The balance was already changed by the caller, so a missing bubble costs just the effect.
    if (idx < 0 || idx >= static_cast<int>(aubble_WorkCDList.size()) || !aubble_WorkCDList[idx]) return;
    // The pool hands the effect out at once; the gain waits in one scratch record meanwhile, so the
    // callback captures nothing and a cycle's end allocates nothing.
    static struct {
        ResType id;
        float amount;
        glm::vec3 pos;
    } gain;
    gain = {id, amount, aubble_WorkCDList[idx]->transform()->position()};
    FunctionMerge::Spawn("RoomAddResEff", [](engine::Transform* t) {
        if (!t) return;
        t->SetPosition(gain.pos);
        RoomAddResEff* eff = t->GetComponent<RoomAddResEff>();
        if (!eff) eff = t->gameObject()->AddComponent<RoomAddResEff>();
        eff->OnInit(gain.id, static_cast<double>(gain.amount));
    });
}

void RoomBase::PauseWork(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkCD(role, false, bubble)) return;
    if (roomType != RoomType::medical_room) bubble->PauseCD(role);
    role->HideWorkProp();
    RefreshWorkstationEffects();
    MarkStatsDirty();
}

void RoomBase::RefreshWorkstationEffects() {
    if (!roomModelLv) return;
    workingIndexSet.clear();
    for (const WorkerRef& w : allRole)
        if (IRoomWorker* r = w.get(); r && r->GetWorkState() == WorkState::working && r->GetWorkIndex() >= 0)
            workingIndexSet.push_back(r->GetWorkIndex());
    const int n = static_cast<int>(roomModelLv->workstationList.size());
    for (int i = 0; i < n; ++i)
        roomModelLv->SetWorkstationEffects(
            i, std::find(workingIndexSet.begin(), workingIndexSet.end(), i) != workingIndexSet.end());
}

// ---------------- staff ----------------

bool RoomBase::GetVacancyCount() const { return curWorker() < maxWorker(); }

bool RoomBase::AddRole(IRoomWorker* role) {
    if (!role) return false;
    // Refused before anything is changed. The same message is logged for a full room and for a
    // worker already in it.
    if (std::find(allRole.begin(), allRole.end(), WorkerRef(role)) != allRole.end() || curWorker() >= maxWorker()) {
        engine::Log::Error("员工已满");
        return false;
    }
    allRole.emplace_back(role);
    // A dorm gives no job here: the resident's index, work room and saved work slot stay
    // untouched.
    if (roomType != RoomType::dorm) {
        int idx = -1;
        // The lowest free place wins: {false, true, true} gives 1. If none is free the index is
        // -1, and no bubble is assigned.
        for (std::size_t i = 0; i < workstation.size(); ++i)
            if (workstation[i]) {
                idx = static_cast<int>(i);
                workstation[i] = false;
                break;
            }
        role->SetWorkIndex(idx);
        role->SetSaveWorkLayout(roomLayout());
        role->SetWorkRoom(this);
        if (idx >= 0 && idx < static_cast<int>(aubble_WorkCDList.size()) && aubble_WorkCDList[idx])
            aubble_WorkCDList[idx]->AddRole(role);
        role->OnJobChanged(true);
    }
    SyncRoomSaveWorkerCount();
    MarkStatsDirty();
    if (auto* tasks = StateHooks::Get().tasks.get()) tasks->SetTaskData(kTaskDispatchedEmployee, static_cast<int>(roomType));
    return true;
}

void RoomBase::DismissEmployee(IRoomWorker* role) {
    if (!role) return;
    ClearWaitMaterialRole(role);
    allRole.erase(std::remove(allRole.begin(), allRole.end(), WorkerRef(role)), allRole.end());
    const int idx = role->GetWorkIndex();
    // A dorm hands out no index, so the number a resident carries must not free a place here.
    if (roomType != RoomType::dorm && idx >= 0 && idx < static_cast<int>(workstation.size())) workstation[idx] = true;
    const WorkState s = role->GetWorkState();
    Aubble_WorkCD* bubble = idx >= 0 && idx < static_cast<int>(aubble_WorkCDList.size()) ? aubble_WorkCDList[idx].get() : nullptr;
    if (roomType == RoomType::guangBo) {
        // A begun recruiting cycle gives its arrival slot back.
        auto& w = BuildingMgr::staffingWorld();
        // Asked while begin still tells whether a cycle was running; the bubble is reset further
        // down.
        if (bubble && bubble->begin && w.releaseArrivalSlot)
            w.releaseArrivalSlot(1, fmt::format("guangBoDismiss roomLayout={0}", static_cast<int>(roomLayout())));
        if (w.cancelSlotWait) w.cancelSlotWait(role);
    }
    if (s == WorkState::working || s == WorkState::worke_OnPath) {
        if (bubble) bubble->PauseCD(role);
        role->StopForDismissal(this);
        role->SetWorkState(WorkState::NONE);
    }
    role->HideWorkProp();
    if (roomType != RoomType::dorm) role->OnJobChanged(false);
    role->SetWorkRoom(nullptr);
    role->SetSaveWorkLayout(RoomLayout::RL_Path);
    if (bubble) bubble->NotRole();  // a cycle cut short is lost
    RefreshWorkstationEffects();
    SetInitCloths(role);
    SyncRoomSaveWorkerCount();
    MarkStatsDirty();
}

int RoomBase::GetRoomSaveWorkerCount() const { return curWorker(); }

void RoomBase::SyncRoomSaveWorkerCount() {
    RoomSave* rs = curRoomSave();
    if (!rs) return;
    // Dorm and explore are saved as 0 however many people they hold.
    rs->curWorker = (roomType == RoomType::explore || roomType == RoomType::dorm) ? 0 : GetRoomSaveWorkerCount();
}

// ---------------- levels ----------------

void RoomBase::UpRoomLevel() {
    SetExcleData();
    if (roomModelLv) roomModelLv->UpRoomLevel();
    MarkStatsDirty();
}

bool RoomBase::OnBuildAdvance() {
    SetExcleData();
    // False means that no workstation was unlocked; the level data has been refreshed either way.
    // Room_Bar raises its staff limit by this answer.
    if (!roomModelLv || !roomModelLv->UnlockRoomWorkstation()) return false;
    roomModelLv->RefreshWorkstationEffectRefs();
    RoomSave* rs = curRoomSave();
    if (!rs) return true;
    if (roomType == RoomType::medical_room) {
        int beds = 1;
        if (build_Excle && !build_Excle->CustomerUnlock.empty()) {
            const auto& cu = build_Excle->CustomerUnlock;
            // The big level picks the bed count and stops at the last entry: {2, 4, 6} at level 5
            // takes index 2, so 6 beds. The result is at least 1.
            const int i = std::clamp(rs->level_big, 0, static_cast<int>(cu.size()) - 1);
            beds = std::max(1, cu[static_cast<std::size_t>(i)]);
        }
        rs->bedNum_medicalRoom = beds;
        return true;
    }
    // The saved count and the list of free places grow together, since maxWorker() reads the one
    // and AddRole searches the other. A dorm adds two places for the same reason that maxWorker()
    // doubles its count.
    rs->curWorkstation += 1;
    workstation.push_back(true);
    if (roomType == RoomType::dorm) {
        workstation.push_back(true);
        return true;
    }
    if (roomType == RoomType::explore) return true;
    // The bubble count is the new bubble's index: with 3 present, the point at index 3 is used.
    const int n = static_cast<int>(aubble_WorkCDList.size());
    const PointList& group = PathPoints(roomType == RoomType::lumber_plant ? &RoomPath_Base::idlePos
                                        : roomType == RoomType::bar       ? &RoomPath_Base::workerPos
                                                                          : &RoomPath_Base::workstationPosArr);
    glm::vec3 p;
    CreatAubble(PointAt(group, n, p) ? p : transform()->position());
    MarkStatsDirty();
    return true;
}

// ---------------- doors ----------------

void RoomBase::CompareDistanceToNavMesh() {
    // Which doors open onto the walkable ground: 3 both, 2 only the second, 1 only the first
    // (also a room with one door), -1 neither. Without the path services both doors count.
    const bool twoDoors = buildingItem && buildingItem->door2;
    IStatePathHooks* paths = StateHooks::Get().paths.get();
    if (!twoDoors || !paths) {
        NearestPos_DoorId = twoDoors ? 3 : 1;
        return;
    }
    glm::vec3 found;
    const bool d1 = buildingItem->door1 && paths->CheckPointOnNavMesh(buildingItem->door1->position(), kAreaWalkable, found);
    const bool d2 = paths->CheckPointOnNavMesh(buildingItem->door2->position(), kAreaWalkable, found);
    NearestPos_DoorId = d1 && d2 ? 3 : d2 ? 2 : d1 ? 1 : -1;
    if (NearestPos_DoorId == -1)
        engine::Log::Error("两个点都无法找到附近的NavMesh");
}

int RoomBase::GetMinStorDoor(IRoomWorker* role) const {
    // Just code 3 leaves a choice; other codes, -1 included, are passed through. At equal distance
    // door 2 is taken.
    if (NearestPos_DoorId != 3 || !buildingItem || !role) return NearestPos_DoorId;
    const glm::vec3 p = role->WorldPosition();
    const glm::vec3 d1 = buildingItem->door1 ? buildingItem->door1->position() : p;
    const glm::vec3 d2 = buildingItem->door2 ? buildingItem->door2->position() : p;
    return glm::length(p - d1) < glm::length(p - d2) ? 1 : 2;
}

glm::vec3 RoomBase::GetMinStorDoor_Pos(IRoomWorker* role) const {
    if (!buildingItem) return transform()->position();
    auto pos = [](const engine::Ref<engine::Transform>& t, glm::vec3 def) { return t ? t->position() : def; };
    const glm::vec3 def = transform()->position();
    if (NearestPos_DoorId == 1) return pos(buildingItem->door1, def);
    if (NearestPos_DoorId == 3 && role)
        return GetMinStorDoor(role) == 1 ? pos(buildingItem->door1, def) : pos(buildingItem->door2, def);
    // Reached for codes 2 and -1, and for 3 without a worker: door 2, else door 1, else the room's
    // own position.
    return pos(buildingItem->door2, pos(buildingItem->door1, def));
}

// ---------------- removal, brightness, clothes, poses ----------------

void RoomBase::DeleteRoom() {
    // heroes: the kind's hero moves to another room of the kind or leaves.
    if (auto* heroes = StateHooks::Get().heroDeploy.get()) heroes->OnRoomDeleted(*this);
    // The kind cleans up first, while the bubbles, path and staff list still exist.
    DeleteRoomOfKind();
    if (statsRegistered_)
        if (auto* stats = engine::FindObjectOfType<RoomProductionStatsMgr>()) stats->UnregisterRoom(this);
    statsRegistered_ = false;
    // Staff are moved out of the room but not dismissed here; allRole stays filled.
    for (const WorkerRef& w : allRole)
        if (IRoomWorker* r = w.get()) r->SetCurInRoom(RoomLayout::RL_Path);
    for (auto& b : aubble_WorkCDList)
        if (b) engine::Object::Destroy(b->gameObject());
    aubble_WorkCDList.clear();
    // The references are cleared after the despawn so that later calls don't reach an object back
    // in its pool.
    if (roomPathObject) FunctionMerge::Despawn(roomPathObject.get());
    roomPathObject = nullptr;
    roomPath = nullptr;
    if (roomModelLv) roomModelLv->DeleteRoom();
    roomModelLv = nullptr;
    FunctionMerge::Despawn(transform());
}

void RoomBase::SetBrightnessByTimeState(float brightness) {
    for (auto& m : wallMates)
        if (m) m->SetFloat("_Brightness", brightness);
}

bool RoomBase::SetWorkCloths(IRoomWorker* role) {
    // False tells the caller that no work clothes were put on, also for kinds without a model.
    if (!role || !employeeModel_Excle || employeeModel_Excle->fuzhuangModel <= 0) return false;
    return role->DressWorkClothes(employeeModel_Excle->fuzhuangModel);
}

void RoomBase::SetInitCloths(IRoomWorker* role) {
    if (role) role->DressOwnClothes();
}

void RoomBase::ArriveAtDrinkWaterPos(IRoomWorker*) {}

void RoomBase::SetWorkDir(IRoomWorker* role) {
    const RoomKindLook& look = LookOf(roomType);
    bool keep = false;
    const float yaw = FacingFor(look, role->GetWorkIndex(), keep);
    if (keep) return;
    role->SetWorkFacing(look.facing == RoomKindLook::Facing::Reset, yaw);
}

void RoomBase::SetWaitMaterialAnimator(IRoomWorker* role) {
    if (roomType == RoomType::guangBo) {
        role->PlayWorkAnimation("AnimatName_sit", "", true);
        role->SetMoverSitting();
    } else {
        role->SetMoverIdle();
        role->PlayWorkAnimation("AnimatName_Idle", "", true);
    }
}

void RoomBase::SetWorkAnimator(IRoomWorker* role) {
    const RoomKindLook& look = LookOf(roomType);
    // A kind without a first clip idles and shows no prop.
    if (!look.anim1) {
        role->SetMoverIdle();
        return;
    }
    role->PlayWorkAnimation(look.anim1, look.anim2 ? look.anim2 : "", look.plainAnimator);
    SetProb(role);
}

void RoomBase::SetProb(IRoomWorker* role) {
    const RoomKindLook& look = LookOf(roomType);
    // Prop 0 is a real prop; a negative number means none.
    if (look.prop >= 0) role->ShowWorkProp(look.prop, look.prop2);
}

}  // namespace game
