/*
 * Runs the livestock room: the model shows level parts and workstations by big level and fills the
 * pen with wandering chickens, while the room lets workers change places during a production
 * cycle. BeginWork and WorkOver have resetPos draw a plan for the worker's station, namely whether
 * to move and between which two times. CheckWorkeCD compares the elapsed time with that plan and
 * starts the walk out or back. The per-station arrays are shared by these methods and indexed by
 * the worker's work index.
 */
#include "game/base/base_components.h"
#include "game/base/room_path_base.h"
#include "game/base/room_livestock.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/framework/scene/scene_animation.h"
#include "game/state/global_method.h"
#include "game/state/room_save.h"

namespace game {

namespace {
// Looks at direct children only and returns the first match. A null parent gives null, so
// InitChickens can pass an absent pen straight in.
engine::Transform* Named(engine::Transform* t, std::string_view name) {
    if (!t) return nullptr;
    for (engine::Transform* c : t->children())
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}
// Guards each index into the four-entry station data; a worker outside 0 to 3 never gets a plan or
// a walk.
bool StationOk(int i) { return i >= 0 && i < 4; }
}  // namespace

// ---------------- the model ----------------

engine::Transform* RoomModel_livestock::Pen() const { return workstationList.empty() ? nullptr : workstationList[0].get(); }

// The lists must be filled before the calls below, which read them. Path {0, 3} comes first
// because Pen takes workstation 0 as the chickens' parent.
void RoomModel_livestock::OnInit(RoomBase* _room) {
    room = _room;
    workstationList.clear();
    modelLvList.clear();
    engine::Transform* model = transform();
    for (int i = 1; i < model->childCount(); ++i) modelLvList.emplace_back(model->GetChild(i));
    for (auto path : {std::initializer_list<int>{0, 3}, {0, 2, 1}, {0, 2, 0}, {0, 2, 2}})
        if (engine::Transform* t = ChildAt(model, path)) workstationList.emplace_back(t);
    InitRoomWorkstation();
    CollectWorkstationEffects();
    InitChickens();
}

// Sets visibility outright from the saved level, without effects. With big 2, level parts 0 and 1
// show; with WorkUnlock {1, 2, 4, 0}, stations 0 and 1 show, 2 is hidden and the list stops there.
void RoomModel_livestock::InitRoomWorkstation() {
    const RoomSave* rs = curRoomSave();
    const int big = rs ? rs->level_big : 0;
    for (std::size_t k = 0; k < modelLvList.size(); ++k)
        if (modelLvList[k]) modelLvList[k]->gameObject()->SetActive(static_cast<int>(k) < big);
    if (!room || !room->build_Excle) return;
    const auto& wu = room->build_Excle->WorkUnlock;
    // The list ends at the first 0 after entry 0.
    for (std::size_t i = 0; i < wu.size() && (i == 0 || wu[i] != 0); ++i)
        if (i < workstationList.size() && workstationList[i]) workstationList[i]->gameObject()->SetActive(big >= wu[i]);
}

// Reveals just what the new level adds, with effects. The result is true only if WorkUnlock holds
// this exact level: with {1, 2, 4}, level 4 opens station 2, while level 3 shows its part but
// returns false.
bool RoomModel_livestock::UnlockRoomWorkstation() {
    const RoomSave* rs = curRoomSave();
    const int big = rs ? rs->level_big : 0;
    if (big > static_cast<int>(modelLvList.size())) return false;
    if (big >= 1 && modelLvList[static_cast<std::size_t>(big - 1)]) {
        modelLvList[static_cast<std::size_t>(big - 1)]->gameObject()->SetActive(true);
        PlayUnlockRoomLvEff(modelLvList[static_cast<std::size_t>(big - 1)].get());
    }
    if (!room || !room->build_Excle) return false;
    const auto& wu = room->build_Excle->WorkUnlock;
    const auto it = std::find(wu.begin(), wu.end(), big);
    if (it == wu.end()) return false;
    const auto i = static_cast<std::size_t>(it - wu.begin());
    if (i < workstationList.size() && workstationList[i]) {
        workstationList[i]->gameObject()->SetActive(true);
        PlayUnlockRoomLvEff(workstationList[i].get());
    }
    RefreshWorkstationEffectRefs();
    return true;
}

void RoomModel_livestock::InitChickens() {
    engine::Transform* pen = Pen();
    engine::Transform* a = Named(pen, "A_p");
    engine::Transform* b = Named(pen, "B_p");
    if (!a || !b) {
        // Static, so the warning appears once per run however many rooms lack the templates.
        static bool logged = false;
        if (!logged) {
            logged = true;
            engine::Log::Warning(fmt::format("RoomModel_livestock: {0} has no \"A_p\" or \"B_p\" in its pen; no chickens",
                                             gameObject()->name()));
        }
        return;
    }
    // Chickens from an earlier call are found by the name prefix given below, so the two must stay
    // the same. They are gathered first because DestroyImmediate alters the child list being
    // walked.
    std::vector<engine::Transform*> old;
    for (engine::Transform* c : pen->children())
        if (c->gameObject()->name().rfind("ChickenSpawn_", 0) == 0) old.push_back(c);
    for (engine::Transform* c : old) engine::Object::DestroyImmediate(c->gameObject());
    // The two templates stay hidden and serve only as sources, which is why each copy is switched
    // on again.
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    const int n = engine::Random::Range(3, 6);  // 3 to 5
    for (int k = 1; k <= n; ++k) {
        const bool isA = engine::Random::Range(0, 2) == 0;
        engine::GameObject* copy = engine::Object::Instantiate((isA ? a : b)->gameObject(), pen);
        copy->SetName(fmt::format("ChickenSpawn_{0}_{1}", isA ? "A" : "B", k));
        copy->SetActive(true);
        copy->transform()->SetLocalPosition(
            {engine::Random::Range(-6.f, -2.f), 0.02f, engine::Random::Range(-4.5f, -2.2f)});
        copy->transform()->SetLocalEulerAngles({0.f, 0.f, 0.f});
        auto* wander = copy->GetComponent<ChickenWanderLR>();
        if (!wander) wander = copy->AddComponent<ChickenWanderLR>();
        wander->OnInit();
    }
}

// ---------------- the room ----------------

void Room_livestock::OnInit(BuildingItem* item) {
    // Plans are cleared and a model component is ensured before the base initialisation runs.
    isChangePos = {};
    changeWorkePos = {};
    changeWorkePos_cd = {};
    if (!GetComponent<RoomModelLv>()) gameObject()->AddComponent<RoomModel_livestock>();
    RoomBase::OnInit(item);
}

// Clears the moved flag before drawing a new plan, so a station taken over from another worker
// starts at its normal place.
void Room_livestock::BeginWork(IRoomWorker* role) {
    RoomBase::BeginWork(role);
    if (!role || !StationOk(role->GetWorkIndex())) return;
    changeWorkePos[static_cast<std::size_t>(role->GetWorkIndex())] = false;
    resetPos(role);
}

// Nothing happens unless the role has a production countdown. The next cycle's plan is drawn
// before the base handles the finished one.
void Room_livestock::WorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    resetPos(role);
    RoomBase::WorkOver(role);
}

// With a produce time of 20, the walk out falls between 1 and 10 and the return between 16 and 18,
// so the worker is due back before the cycle ends. Four draws in ten allow a move. The moved flag
// is not touched here.
void Room_livestock::resetPos(IRoomWorker* role) {
    const int i = role ? role->GetWorkIndex() : -1;
    if (!StationOk(i)) return;
    const float t = GetBuffedProduceTime();
    const auto k = static_cast<std::size_t>(i);
    changeWorkePos_cd[k] = {engine::Random::Range(1.f, 0.5f * t), engine::Random::Range(0.8f * t, 0.9f * t)};
    isChangePos[k] = engine::Random::Range(0, 10) < 4;
}

// changeWorkePos makes each walk start once however often this is called. With times {6, 17},
// nothing happens at 5, the worker leaves at 6 and returns at 17; if the first check comes after
// 17, no walk starts.
void Room_livestock::CheckWorkeCD(IRoomWorker* role, float elapsed) {
    const int i = role ? role->GetWorkIndex() : -1;
    if (!StationOk(i)) return;
    const auto k = static_cast<std::size_t>(i);
    if (!isChangePos[k] || elapsed < changeWorkePos_cd[k][0]) return;
    if (elapsed < changeWorkePos_cd[k][1]) {
        if (!changeWorkePos[k]) ChangeWorkePos(role);
    } else if (changeWorkePos[k]) {
        ReturnWorkePos(role);
    }
}

void Room_livestock::ChangeWorkePos(IRoomWorker* role) {
    const int i = role->GetWorkIndex();
    if (!StationOk(i) || !isChangePos[static_cast<std::size_t>(i)]) return;
    changeWorkePos[static_cast<std::size_t>(i)] = true;
    glm::vec3 p;
    // Without an idle point the target is the worker's own position, so the arrival step still has
    // a walk to follow.
    if (!RoomBase::PointAt(PathPoints(&RoomPath_Base::idlePos), i, p)) p = role->WorldPosition();
    WorkerRef who(role);
    // Arrival comes later, when the worker may be gone, so the callback holds a WorkerRef and
    // tests it instead of keeping the raw pointer.
    role->WalkInRoomTo(p, [who, i] {
        IRoomWorker* w = who.get();
        if (!w) return;
        if (i == 0 || i == 3) w->SetWorkFacing(false, -90.f);
        else if (i == 1 || i == 2) w->SetWorkFacing(false, 180.f);
        w->SetMoverIdle();
        w->PlayWorkAnimation(GlobalMethod::AnimatName_feed, {}, false);
    });
}

void Room_livestock::ReturnWorkePos(IRoomWorker* role) {
    const int i = role->GetWorkIndex();
    if (!StationOk(i)) return;
    changeWorkePos[static_cast<std::size_t>(i)] = false;
    glm::vec3 p;
    // Tries the worker point first, then the workstation point, then the place where the worker
    // stands.
    if (!RoomBase::PointAt(PathPoints(&RoomPath_Base::workerPos), i, p) && !RoomBase::PointAt(PathPoints(&RoomPath_Base::workstationPosArr), i, p))
        p = role->WorldPosition();
    WorkerRef who(role);
    role->WalkInRoomTo(p, [who, i] {
        IRoomWorker* w = who.get();
        if (!w) return;
        // Same angles as the livestock case of FacingFor; change both together, or workers will
        // face differently after a walk.
        static constexpr float kYaw[4] = {-90.f, 90.f, 90.f, 180.f};
        w->SetWorkFacing(false, kYaw[i]);
        w->SetMoverIdle();
        w->PlayWorkAnimation(GlobalMethod::AnimatName_feed, {}, false);
    });
}

}  // namespace game
