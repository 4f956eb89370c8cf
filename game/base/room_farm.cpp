#include "game/framework/util/log_line.h"
#include "game/base/base_components.h"
#include "game/base/room_farm.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/state/global_method.h"
#include "game/state/room_save.h"

namespace game {

namespace {
bool InRange(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }
}  // namespace

std::array<float, 4> GrowthThresholds(float t) { return {0.f, 0.25f * t, 0.5f * t, 0.8f * t}; }

void PlayStateFromStart(engine::Transform* t, std::string_view state) {
    if (!t) return;
    for (auto* a : t->gameObject()->GetComponentsInChildren<engine::anim::Animator>(true)) a->PlayFromStart(state);
    for (auto* a : t->gameObject()->GetComponentsInChildren<engine::anim::Animation>(true))
        if (a->GetState(state)) a->Play(state);
}

// ---------------- VegLeafAnimator ----------------

VegLeafAnimator::VegLeafAnimator(engine::Transform* stage) : parent(stage) {}
void VegLeafAnimator::SetActive(bool on) const {
    if (parent) parent->gameObject()->SetActive(on);
}
bool VegLeafAnimator::Shown() const { return parent && parent->gameObject()->activeSelf(); }
void VegLeafAnimator::Play(std::string_view state) const { PlayStateFromStart(parent.get(), state); }

// ---------------- the farm's model ----------------

// A field's three stages: children 1..3 of the field's first child when it holds them (the
// authored nesting), else children 1..3 of the field itself (child 0 is the bare bed).
void RoomModle_Farm::TakeStages(int field) {
    if (!InRange(field, fieldLv.size()) || !InRange(field, workstationList.size())) return;
    engine::Transform* f = workstationList[static_cast<std::size_t>(field)].get();
    engine::Transform* holder = ChildAt(f, {0}) && ChildAt(f, {0})->childCount() >= 4 ? ChildAt(f, {0}) : f;
    for (int s = 0; s < 3; ++s) fieldLv[static_cast<std::size_t>(field)][static_cast<std::size_t>(s)] =
        VegLeafAnimator(ChildAt(holder, {s + 1}));
}

void RoomModle_Farm::OnInit(RoomBase* _room) {
    fieldLv = {};
    fieldShadow = {};
    room = _room;
    RoomModelLv::OnInit(_room);  // takes field 0 as the template and adds the unlocked ones
    if (engine::Transform* tpl = workstationList.empty() ? nullptr : workstationList[0].get()) {
        engine::Transform* shadow = tpl->Find("lv_0_3/lv1/touying");
        if (!shadow) shadow = transform()->Find("lv_0/l3/lv_0_3/lv1/touying");
        fieldShadow[0] = shadow;
        if (shadow) shadow->gameObject()->SetActive(false);
    }
    for (std::size_t f = 0; f < fieldLv.size(); ++f) ShowFieldLvModel(static_cast<int>(f), -1);
}

void RoomModle_Farm::InitRoomWorkstation() {
    RoomModelLv::InitRoomWorkstation();
    for (std::size_t f = 0; f < workstationList.size() && f < fieldLv.size(); ++f) TakeStages(static_cast<int>(f));
}

bool RoomModle_Farm::UnlockRoomWorkstation() {
    if (!RoomModelLv::UnlockRoomWorkstation()) return false;
    const int f = static_cast<int>(workstationList.size()) - 1;
    TakeStages(f);
    if (InRange(f, fieldShadow.size())) fieldShadow[static_cast<std::size_t>(f)] = workstationList.back()->Find("lv_0_3/lv1/touying");
    ShowFieldLvModel(f, -1);
    return true;
}

void RoomModle_Farm::ShowFieldLvModel(int field, int stage) {
    if (!InRange(field, fieldLv.size())) return;
    for (int s = 0; s < 3; ++s) fieldLv[static_cast<std::size_t>(field)][static_cast<std::size_t>(s)].SetActive(s == stage);
}

int RoomModle_Farm::ShownStage(int field) const {
    if (!InRange(field, fieldLv.size())) return -1;
    for (int s = 0; s < 3; ++s)
        if (fieldLv[static_cast<std::size_t>(field)][static_cast<std::size_t>(s)].Shown()) return s;
    return -1;
}

// ---------------- the farm ----------------

void Room_Farm::OnInit(BuildingItem* item) {
    if (!GetComponent<RoomModelLv>()) gameObject()->AddComponent<RoomModle_Farm>();
    RoomBase::OnInit(item);
    for (auto& f : fieldShow) f = {true, false, false, false};
    fieldShowCD = GrowthThresholds(GetBuffedProduceTime());
}

void Room_Farm::SetExcleData() {
    RoomBase::SetExcleData();
    fieldShowCD = GrowthThresholds(GetBuffedProduceTime());
}

void Room_Farm::ShowFieldLvModel(IRoomWorker* role, int stage) {
    if (auto* m = dynamic_cast<RoomModle_Farm*>(roomModelLv.get())) m->ShowFieldLvModel(role->GetWorkIndex(), stage);
}

void Room_Farm::CheckFieldLvRender(IRoomWorker* role, float elapsed) {
    if (!role) return;
    const int f = role->GetWorkIndex();
    if (!InRange(f, fieldShow.size())) return;
    auto& shown = fieldShow[static_cast<std::size_t>(f)];
    int flag = 0;
    if (elapsed < fieldShowCD[1]) return;
    if (elapsed < fieldShowCD[2]) flag = 1;
    else if (elapsed < fieldShowCD[3]) flag = 2;
    else flag = 3;
    if (shown[static_cast<std::size_t>(flag)]) return;
    shown[static_cast<std::size_t>(flag)] = true;
    ShowFieldLvModel(role, flag - 1);
    if (flag == 3 && engine::Log::Enabled())
        LogLine::Info("farm on slot {0}: field {1} grown (stage 2)", static_cast<int>(roomLayout()), f);
}

void Room_Farm::ResedFieldLv(IRoomWorker* role) {
    if (!role) return;
    const int f = role->GetWorkIndex();
    if (InRange(f, fieldShow.size())) fieldShow[static_cast<std::size_t>(f)] = {};
    ShowFieldLvModel(role, -1);
}

void Room_Farm::BeginWork(IRoomWorker* role) {
    if (!role) return;
    role->SetHarvest(false);
    ResedFieldLv(role);
    RoomBase::BeginWork(role);
    if (!role->GetWaitLackMaterial() && role->GetWorkState() == WorkState::working) role->SetWateringEffect(true);
}

void Room_Farm::WorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    role->SetWateringEffect(false);
    role->SetHarvest(true);
    role->PlayWorkAnimation(GlobalMethod::AnimatName_make, {}, false);
    engine::Ref<Room_Farm> self = this;
    WorkerRef who(role);
    role->WorkerBehaviour()->Invoke(
        [self, who] {
            if (self && who) self->HarvestEnd(who.get());
        },
        kHarvestSeconds);
}

void Room_Farm::HarvestEnd(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    role->SetHarvest(false);
    ResedFieldLv(role);
    RoomBase::WorkOver(role);
    if (role->GetWorkState() == WorkState::working && !role->GetWaitLackMaterial()) {
        SetWorkAnimator(role);
        role->SetWateringEffect(true);
    }
}

void Room_Farm::DismissEmployee(IRoomWorker* role) {
    if (!role) return;
    ResedFieldLv(role);
    role->SetWateringEffect(false);
    role->SetHarvest(false);
    RoomBase::DismissEmployee(role);
}

// ---------------- the vegetable room's model ----------------

// Bed 0's stages hang on the model's rack (child 0 -> 1 -> 2/1/0); a copied bed carries the same
// nesting when its art has it.
void RoomModle_shuPei::TakeBed(int bed) {
    if (!InRange(bed, luoboLv.size())) return;
    engine::Transform* root = bed == 0 ? transform()
                              : InRange(bed, workstationList.size()) ? workstationList[static_cast<std::size_t>(bed)].get()
                                                                     : nullptr;
    engine::Transform* group = ChildAt(root, {0, 1});
    auto& stages = luoboLv[static_cast<std::size_t>(bed)];
    stages = {ChildAt(group, {2}), ChildAt(group, {1}), ChildAt(group, {0})};
    luoboAnimat[static_cast<std::size_t>(bed)] = group;
    for (auto& s : stages)
        if (s) s->gameObject()->SetActive(false);
}

void RoomModle_shuPei::OnInit(RoomBase* _room) {
    luoboLv = {};
    luoboAnimat = {};
    RoomModelLv::OnInit(_room);
    for (std::size_t k = 0; k < workstationList.size() && k < luoboLv.size(); ++k) TakeBed(static_cast<int>(k));
}

void RoomModle_shuPei::InitRoomWorkstation() { RoomModelLv::InitRoomWorkstation(); }

bool RoomModle_shuPei::UnlockRoomWorkstation() {
    if (!RoomModelLv::UnlockRoomWorkstation()) return false;
    TakeBed(static_cast<int>(workstationList.size()) - 1);
    return true;
}

void RoomModle_shuPei::ShowLuoboLvModel(int bed, int stage) {
    if (!InRange(bed, luoboLv.size())) return;
    for (int s = 0; s < 3; ++s)
        if (auto& o = luoboLv[static_cast<std::size_t>(bed)][static_cast<std::size_t>(s)]) o->gameObject()->SetActive(s == stage);
    PlayStateFromStart(luoboAnimat[static_cast<std::size_t>(bed)].get(), "Up");
}

int RoomModle_shuPei::ShownStage(int bed) const {
    if (!InRange(bed, luoboLv.size())) return -1;
    for (int s = 0; s < 3; ++s)
        if (auto& o = luoboLv[static_cast<std::size_t>(bed)][static_cast<std::size_t>(s)]; o && o->gameObject()->activeSelf())
            return s;
    return -1;
}

// ---------------- the vegetable room ----------------

void Room_shuPei::OnInit(BuildingItem* item) {
    if (!GetComponent<RoomModelLv>()) gameObject()->AddComponent<RoomModle_shuPei>();
    RoomBase::OnInit(item);
    const RoomSave* rs = curRoomSave();
    luoboShow.assign(static_cast<std::size_t>(std::max(0, rs ? rs->curWorkstation : 0)), {false, false, false, false});
    luoboShowCD = GrowthThresholds(GetBuffedProduceTime());
}

void Room_shuPei::SetExcleData() {
    RoomBase::SetExcleData();
    luoboShowCD = GrowthThresholds(GetBuffedProduceTime());
}

// A bed unlocked after the room was made grows too (its flags are added with it).
bool Room_shuPei::OnBuildAdvance() {
    const bool added = RoomBase::OnBuildAdvance();
    const RoomSave* rs = curRoomSave();
    const std::size_t beds = static_cast<std::size_t>(std::max(0, rs ? rs->curWorkstation : 0));
    if (luoboShow.size() < beds) luoboShow.resize(beds, {false, false, false, false});
    return added;
}

bool Room_shuPei::HasValidLuoboIndex(IRoomWorker* role) const {
    return role && InRange(role->GetWorkIndex(), luoboShow.size());
}

void Room_shuPei::ShowStage(IRoomWorker* role, int stage) {
    if (auto* m = dynamic_cast<RoomModle_shuPei*>(roomModelLv.get())) m->ShowLuoboLvModel(role->GetWorkIndex(), stage);
}

void Room_shuPei::ResetLuoboLv(IRoomWorker* role) {
    if (!HasValidLuoboIndex(role)) return;
    luoboShow[static_cast<std::size_t>(role->GetWorkIndex())] = {true, false, false, false};
    ShowStage(role, 0);
}

void Room_shuPei::HideLuoboLv(IRoomWorker* role) {
    if (!HasValidLuoboIndex(role)) return;
    luoboShow[static_cast<std::size_t>(role->GetWorkIndex())] = {};
    ShowStage(role, -1);
}

void Room_shuPei::CheckLuoboLvRender(IRoomWorker* role, float elapsed) {
    if (!HasValidLuoboIndex(role) || elapsed < luoboShowCD[1]) return;
    auto& shown = luoboShow[static_cast<std::size_t>(role->GetWorkIndex())];
    const int flag = elapsed < luoboShowCD[2] ? 1 : elapsed < luoboShowCD[3] ? 2 : 3;
    if (shown[static_cast<std::size_t>(flag)]) return;
    shown[static_cast<std::size_t>(flag)] = true;
    ShowStage(role, flag == 1 ? 1 : 2);  // 80 % shows stage 2 again, its growth replayed
}

void Room_shuPei::BeginWork(IRoomWorker* role) {
    if (!role) return;
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkCD(role, true, bubble)) return;
    if (!(bubble->begin && bubble->role.get() == role)) ResetLuoboLv(role);  // a new cycle: a seedling
    RoomBase::BeginWork(role);
}

void Room_shuPei::WorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    ResetLuoboLv(role);
    RoomBase::WorkOver(role);
}

void Room_shuPei::DismissEmployee(IRoomWorker* role) {
    HideLuoboLv(role);
    RoomBase::DismissEmployee(role);
}

}  // namespace game
