/*
 * Builds and switches the visible parts of a room from its save data. OnInit finds the level
 * models and the workstation template in the model hierarchy, lets InitRoomWorkstation show and
 * copy what the saved big level has earned, then collects the working effects of the resulting
 * stations. Later upgrades go through UnlockRoomWorkstation, which adds a station and its effect
 * slot, while the unlock methods pick which parts pop and spark. The effect lists and the on flags
 * share the index of workstationList, so a station and its slot must be added in the same order.
 * OnInit has to run first, since the room pointer and the lists come from it.
 */
#include "game/base/room_model_lv.h"
#include "game/base/room_path_base.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/base/building_item.h"
#include "game/base/room_base.h"
#include "game/state/function_merge.h"
#include "game/state/room_save.h"

namespace game {

namespace {
// Looks at direct children only and returns the first match, or null for a null parent or an
// unknown name.
engine::Transform* ChildNamed(engine::Transform* t, std::string_view name) {
    if (!t) return nullptr;
    for (engine::Transform* c : t->children())
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}
// Selects the kinds for which CollectWorkstationEffects warns when it finds no effect; it does not
// decide which effects are collected or switched.
bool NeedsEffects(RoomType k) {
    switch (k) {
        case RoomType::canteen:
        case RoomType::lumber_plant:
        case RoomType::dianzi_plant:
        case RoomType::human_power_plant:
        case RoomType::boil_water:
        case RoomType::water_treatment_plant:
        case RoomType::shuPei:
        case RoomType::sawmill:
        case RoomType::brewery:
        case RoomType::mechanics: return true;
        default: return false;
    }
}
}  // namespace

// Null until OnInit has set the room; the callers below read a null save as big level 0.
RoomSave* RoomModelLv::curRoomSave() const { return room ? room->curRoomSave() : nullptr; }

// The model object is the room object itself: child 0 holds the level-0 parts ("lv_0"), children
// 1.. are the level models.
engine::Transform* RoomModelLv::ModelRoot() const { return transform(); }

// The template is found by its position among the children of child 0, so reordering that object
// changes which part is copied. The dorm uses index 4 and needs at least five children there; the
// other kinds use index 2 and need three. A null answer means the room gets no workstations from
// this class.
engine::Transform* RoomModelLv::WorkstationTemplateFor() const {
    if (!room) return nullptr;
    if (room->roomType == RoomType::lumber_plant || room->roomType == RoomType::explore) return nullptr;
    engine::Transform* model = ModelRoot();
    engine::Transform* lv0 = model && model->childCount() > 0 ? model->GetChild(0) : nullptr;
    const int child = room->roomType == RoomType::dorm ? 4 : 2;
    return lv0 && lv0->childCount() > child ? lv0->GetChild(child) : nullptr;
}

// Starts from empty lists, so it can follow an earlier setup. The order matters: template first,
// then the copies made from it, then the effects of the finished list.
void RoomModelLv::OnInit(RoomBase* _room) {
    room = _room;
    modelLvList.clear();
    workstationList.clear();
    workstation_EffectList.clear();
    workstation_AnimList.clear();
    workstation_SpineList.clear();
    workstation_CutoffMatList.clear();
    effectOn_.clear();
    workerCount = 0;
    // Entry k holds child k + 1, so big level 1 belongs to modelLvList[0], which is why later code
    // reads big - 1.
    if (engine::Transform* model = ModelRoot())
        for (int i = 1; i < model->childCount(); ++i) modelLvList.emplace_back(model->GetChild(i));
    engine::Transform* tpl = WorkstationTemplateFor();
    // Remembered apart from the list, because InitRoomWorkstation and UnlockRoomWorkstation use it
    // to decide whether this room can grow stations at all.
    hasTemplate_ = tpl != nullptr;
    if (tpl) workstationList.emplace_back(tpl);
    // Bar and farm stations keep the place they have in the model; elsewhere station k moves to
    // path point k, and stays put when that point is missing.
    if (room->roomType != RoomType::bar && room->roomType != RoomType::farm)
        for (std::size_t k = 0; k < workstationList.size(); ++k) {
            glm::vec3 p;
            if (RoomBase::PointAt(room->PathPoints(&RoomPath_Base::workstationPosArr), static_cast<int>(k), p))
                workstationList[k]->SetPosition(p);
        }
    InitRoomWorkstation();
    CollectWorkstationEffects();
}

// Clones station 0, so the list must still hold the template; with an empty list it does nothing.
// The copy goes under child 0 of the model, beside the level-0 parts, and gets no effect slot
// here: the caller has to collect that afterwards.
void RoomModelLv::AddWorkstationCopy() {
    engine::Transform* model = ModelRoot();
    if (workstationList.empty() || !workstationList[0] || !model) return;
    engine::Transform* parent = model->childCount() > 0 ? model->GetChild(0) : model;
    engine::GameObject* copy = engine::Object::Instantiate(workstationList[0]->gameObject(), parent);
    workstationList.emplace_back(copy->transform());
    glm::vec3 p;
    // The copy is already in the list, so its own index is size - 1: the first copy makes the size
    // 2 and takes point 1.
    if (RoomBase::PointAt(room->PathPoints(&RoomPath_Base::workstationPosArr), static_cast<int>(workstationList.size()) - 1, p))
        copy->transform()->SetPosition(p);
}

// Restores the look of a saved room without any unlock effect. It appends copies to the list, so
// it relies on OnInit having reduced the list to the template.
void RoomModelLv::InitRoomWorkstation() {
    const RoomSave* rs = curRoomSave();
    const int big = rs ? rs->level_big : 0;
    // Levels add up rather than replace each other: at big level 2 entries 0 and 1 are shown and
    // the rest hidden.
    for (std::size_t k = 0; k < modelLvList.size(); ++k)
        if (modelLvList[k]) modelLvList[k]->gameObject()->SetActive(static_cast<int>(k) < big);
    if (!hasTemplate_ || !room->build_Excle) return;
    // One copy for an unlock level already reached. With WorkUnlock {2, 4} and big level 3 only
    // the 2 counts, which gives the template plus one copy; values of 0 or less add nothing.
    for (int v : room->build_Excle->WorkUnlock)
        if (v > 0 && v <= big) AddWorkstationCopy();
}

// Plays the effect for the level now in the save and changes no model's visibility. Level 0 greets
// the base parts, and a level beyond the model list plays nothing.
void RoomModelLv::UpRoomLevel() {
    const RoomSave* rs = curRoomSave();
    const int big = rs ? rs->level_big : 0;
    if (big == 0) PlayUnlockRoomLv0Eff();
    else if (big >= 1 && big <= static_cast<int>(modelLvList.size())) PlayUnlockRoomLvEff(modelLvList[big - 1].get());
}

// Expects the save to hold the new big level already. The level model appears even when no station
// is due; the result is true just when this level is listed in WorkUnlock and the station step
// ran.
bool RoomModelLv::UnlockRoomWorkstation() {
    const RoomSave* rs = curRoomSave();
    const int big = rs ? rs->level_big : 0;
    if (big >= 1 && big <= static_cast<int>(modelLvList.size()) && modelLvList[big - 1]) {
        // Shown before its effect starts, because InitRoomWorkstation left this level hidden.
        modelLvList[big - 1]->gameObject()->SetActive(true);
        PlayUnlockRoomLvEff(modelLvList[big - 1].get());
    }
    if (!hasTemplate_ || !room->build_Excle) return false;
    const auto& wu = room->build_Excle->WorkUnlock;
    if (std::find(wu.begin(), wu.end(), big) == wu.end()) return false;
    AddWorkstationCopy();
    PlayUnlockRoomLvEff(workstationList.back().get());
    // Runs after the copy has joined the list, since it fills slots only for stations beyond the
    // current slot count.
    RefreshWorkstationEffectRefs();
    return true;
}

// Grows the five parallel lists together; adding to one of them alone would shift the effects of
// later stations.
void RoomModelLv::AddWorkstationEffectSlot() {
    workstation_EffectList.emplace_back();
    workstation_AnimList.emplace_back();
    workstation_CutoffMatList.emplace_back();
    workstation_SpineList.emplace_back();
    effectOn_.push_back(false);
}

// Rebuilds the slots from nothing, with a worker count of 0, so a running station has to be
// switched on again afterwards.
void RoomModelLv::CollectWorkstationEffects() {
    workstation_EffectList.clear();
    workstation_AnimList.clear();
    workstation_CutoffMatList.clear();
    workstation_SpineList.clear();
    effectOn_.clear();
    workerCount = 0;
    for (std::size_t i = 0; i < workstationList.size(); ++i) {
        AddWorkstationEffectSlot();
        CollectWorkstationEffect(static_cast<int>(i));
    }
    if (room && NeedsEffects(room->roomType)) {
        bool any = false;
        for (std::size_t i = 0; i < workstation_EffectList.size(); ++i)
            any = any || workstation_EffectList[i] || workstation_AnimList[i] || workstation_CutoffMatList[i];
        // One effect, animation or material on any station is enough to keep this quiet; it
        // catches templates whose child names do not match. Skeletal animations are not counted.
        if (!any)
            engine::Log::Warning(fmt::format("{0} {1} 未收集到工位特效，请检查 workstation 子节点路径",
                                             gameObject()->name(), static_cast<int>(room->roomType)));
    }
}

// Leaves existing slots alone, so stations already working keep their state. With 3 stations and 2
// slots it collects index 2 only.
void RoomModelLv::RefreshWorkstationEffectRefs() {
    for (std::size_t i = workstation_EffectList.size(); i < workstationList.size(); ++i) {
        AddWorkstationEffectSlot();
        CollectWorkstationEffect(static_cast<int>(i));
    }
}

// Gathers several effect objects under one slot, so that a single SetActive switches them
// together. The slot must exist and k must not be negative, as only the upper end is checked.
// Regrouping can change sibling order, so an index taken before the call may name another child
// after it.
void RoomModelLv::AddEffect(int workIndex, engine::Transform* parent, int k) {
    if (!parent || k >= parent->childCount()) return;
    engine::Transform* child = parent->GetChild(k);
    auto& slot = workstation_EffectList[static_cast<std::size_t>(workIndex)];
    if (!slot) {
        slot = child;
        return;
    }
    if (slot.get() == child) return;
    // A second, different effect turns the slot into a group: the first effect moves under a new
    // object created beside it, and the new one follows. A slot that is already such a group is
    // reused.
    if (slot->gameObject()->name() != workstationEffectRootName) {
        engine::GameObject* group = engine::GameObject::Create(workstationEffectRootName, slot->parent());
        slot->SetParent(group->transform(), true);
        slot = group->transform();
    }
    if (child->parent() != slot.get()) child->SetParent(slot.get(), true);
}

// Prefers the animation on the child itself, then one found below it. A later find replaces the
// earlier one, and no find leaves the slot as it was.
void RoomModelLv::AddAnim(int workIndex, engine::Transform* parent, int k) {
    if (!parent || k >= parent->childCount()) return;
    engine::Transform* child = parent->GetChild(k);
    auto* anim = child->GetComponent<engine::anim::Animation>();
    if (!anim) anim = child->gameObject()->GetComponentInChildren<engine::anim::Animation>(true);
    if (anim) workstation_AnimList[static_cast<std::size_t>(workIndex)] = anim;
}

// Our room templates put a workstation's working effects in a child named "_WorkstationEffect"
// (particles, sparks), and its looping machine animation on a child "anim"; medical beds carry
// their skeletal loop on the station itself.
void RoomModelLv::CollectWorkstationEffect(int workIndex) {
    if (workIndex < 0 || workIndex >= static_cast<int>(workstationList.size())) return;
    engine::Transform* station = workstationList[static_cast<std::size_t>(workIndex)].get();
    if (!station || !room) return;
    glm::vec3 p;
    if (RoomBase::PointAt(room->PathPoints(&RoomPath_Base::workstationPosArr), workIndex, p) && room->roomType != RoomType::bar &&
        room->roomType != RoomType::farm)
        station->SetPosition(p);
    // These kinds keep an empty slot with its flag off, so the indices still match the station
    // list.
    if (room->roomType == RoomType::livestock || room->roomType == RoomType::bar) return;
    if (engine::Transform* eff = ChildNamed(station, workstationEffectRootName))
        workstation_EffectList[static_cast<std::size_t>(workIndex)] = eff;
    if (engine::Transform* a = ChildNamed(station, "anim")) {
        auto* anim = a->GetComponent<engine::anim::Animation>();
        if (anim) workstation_AnimList[static_cast<std::size_t>(workIndex)] = anim;
    }
    if (room->roomType == RoomType::medical_room)
        if (auto* sk = station->gameObject()->GetComponentInChildren<engine::anim::SkeletonGraphic>(true))
            workstation_SpineList[static_cast<std::size_t>(workIndex)] = sk;
    effectOn_[static_cast<std::size_t>(workIndex)] = true;  // so the switch below really switches off
    SetWorkstationEffects(workIndex, false);
}

bool RoomModelLv::IsWorkstationOn(int workIndex) const {
    return workIndex >= 0 && workIndex < static_cast<int>(effectOn_.size()) && effectOn_[static_cast<std::size_t>(workIndex)];
}

// A bad index is ignored, and a list entry left empty is skipped, so a station needs to have only
// some of the effects.
void RoomModelLv::SetWorkstationEffects(int workIndex, bool isWorking) {
    if (!room || room->roomType == RoomType::lumber_plant) return;
    if (workIndex < 0 || workIndex >= static_cast<int>(effectOn_.size())) return;
    const auto i = static_cast<std::size_t>(workIndex);
    if (auto& eff = workstation_EffectList[i]) eff->gameObject()->SetActive(isWorking);
    if (auto& anim = workstation_AnimList[i]) {
        if (isWorking) {
            anim->Play();
        } else {
            // Stopping alone could leave the machine in the pose where it was cut off; playing
            // again and sampling applies a starting pose at once before the final stop.
            anim->Stop();
            anim->Play();
            anim->Sample();
            anim->Stop();
        }
    }
    if (auto& mat = workstation_CutoffMatList[i])
        mat->SetColor("_UVScrollSpeed", isWorking ? engine::Color{0, -0.8f, 0, 0} : engine::Color{0, 0, 0, 0});
    // The same animation is set either way; the last argument is its loop flag, so it repeats
    // while the station works and runs once when switched off.
    if (auto& sk = workstation_SpineList[i]) sk->SetAnimation(0, "yaoping", isWorking);
    // Counts changes, not calls: switching on a station that is already on adds nothing. During a
    // full collection the forced switch-off takes the count from 0 to -1, and the clamp brings it
    // back to 0.
    if (effectOn_[i] != isWorking) {
        effectOn_[i] = isWorking;
        workerCount += isWorking ? 1 : -1;
        workerCount = std::max(0, workerCount);
    }
    // Shared by the stations: it runs while at least one counts as working and stops when the
    // count reaches 0.
    if (weapL0_Anim) {
        if (workerCount > 0) weapL0_Anim->Play();
        else weapL0_Anim->Stop();
    }
}

// Remembers the scale an object had at its first pop and returns to it afterwards. Without that, a
// second pop begun at scale 1.05 would take 1.05 as its base and the object would grow with
// repeated unlocks.
void RoomModelLv::PlayUnlockScale(engine::Transform* obj) {
    if (!obj) return;
    auto it = unlockScaleBaseDic.find(obj->GetInstanceID());
    if (it == unlockScaleBaseDic.end()) it = unlockScaleBaseDic.emplace(obj->GetInstanceID(), obj->localScale()).first;
    const glm::vec3 base = it->second;
    engine::tween::Kill(obj, true);
    obj->SetLocalScale(base);
    // From base scale 1 this rises to 1.1 in 0.2 seconds and falls back in 0.12. SetTarget ties
    // the sequence to the object, which lets the Kill above find it on the next pop.
    engine::tween::NewSequence()
        .Append(engine::tween::DOScale(obj, base * unlockScaleFactor, unlockScaleUpTime).SetEase(engine::tween::Ease::OutBack))
        .Append(engine::tween::DOScale(obj, base, unlockScaleDownTime).SetEase(engine::tween::Ease::InOutQuad))
        .SetTarget(obj);
}

void RoomModelLv::SpawnUnlockLvEff(engine::Transform* obj) {
    if (!obj) return;
    // Copied by value, so the spawn callback does not need the object to exist any more.
    const glm::vec3 at = obj->position();
    FunctionMerge::Spawn(unlockRoomLvEffName, [at](engine::Transform* t) {
        if (t) t->SetPosition(at);
    });
}

// Chooses between popping the base parts one by one and popping them as a whole, judged by child
// names. The weapon room pops as a whole whatever its children are called.
void RoomModelLv::PlayUnlockRoomLv0Eff() {
    engine::Transform* group = transform()->Find("lv_0/group");
    if (!group) return;
    auto pop = [this](engine::Transform* t) {
        PlayUnlockScale(t);
        SpawnUnlockLvEff(t);
    };
    if (room && room->roomType == RoomType::weapon) return pop(group);
    engine::Transform* first = group->childCount() > 0 ? group->GetChild(0) : nullptr;
    // With a first child "group1" holding two parts, those two pop separately; if it holds
    // nothing, it pops itself.
    if (first && first->gameObject()->name().find("group") != std::string::npos) {
        if (first->childCount() > 0)
            for (engine::Transform* c : first->children()) pop(c);
        else pop(first);
        return;
    }
    // A name containing "group" further down the list means no pop at all; without one, the whole
    // group pops.
    for (engine::Transform* c : group->children())
        if (c->gameObject()->name().find("group") != std::string::npos) return;
    pop(group);
}

// Used for level models and for new workstations alike. Given children group1 (holding a and
// group2), b and group2, it pops a and b; parts named group2 are left out at both depths.
void RoomModelLv::PlayUnlockRoomLvEff(engine::Transform* modelLv) {
    if (!modelLv) return;
    auto pop = [this](engine::Transform* t) {
        PlayUnlockScale(t);
        SpawnUnlockLvEff(t);
    };
    // A model without children, or with a direct child "touying", pops as one piece.
    if (modelLv->childCount() == 0 || ChildNamed(modelLv, "touying")) return pop(modelLv);
    engine::Transform* group1 = nullptr;
    for (engine::Transform* c : modelLv->children())
        if (c->gameObject()->name() == "group1") group1 = c;
    if (group1)
        for (engine::Transform* c : group1->children()) {
            const std::string& n = c->gameObject()->name();
            if (n == "group2") continue;
            // A "touying" inside group1 makes the whole of group1 pop, in addition to its other
            // parts.
            pop(n == "touying" ? group1 : c);
        }
    for (engine::Transform* c : modelLv->children()) {
        const std::string& n = c->gameObject()->name();
        if (c != group1 && n != "group2") pop(c);
    }
}

// Destroys the copies but keeps the template, which belongs to the model itself; the medical room
// keeps its first two stations. The list is emptied of the kept ones too, so OnInit must run
// before stations are used again.
void RoomModelLv::DeleteRoom() {
    if (!room || room->roomType == RoomType::bar || room->roomType == RoomType::livestock) return;
    const std::size_t from = room->roomType == RoomType::medical_room ? 2 : 1;
    for (std::size_t i = from; i < workstationList.size(); ++i)
        if (workstationList[i]) engine::Object::Destroy(workstationList[i]->gameObject());
    workstationList.clear();
}

}  // namespace game
