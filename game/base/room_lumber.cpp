/*
 * Keeps the trees, chips and axes of the plant in step with its workstations and plays a tree's
 * reaction to a chop. Set-up takes the first tree, the first axe and the station template from the
 * model; stations beyond the first get copies of the tree and axe. The three tree lists are filled
 * together, so entry k of each belongs to the same tree. A strike reads them by workstation index
 * and finds its components through a cache kept for that workstation.
 */
#include "game/base/base_components.h"
#include "game/base/room_path_base.h"
#include "game/base/room_lumber.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/base/room_farm.h"
#include "game/state/room_save.h"

namespace game {

namespace {
engine::Transform* TreeEffectOf(engine::Transform* tree) {
    if (!tree) return nullptr;
    if (engine::Transform* e = tree->Find("lv_0_3")) return e;
    return ChildAt(tree, {1});
}
}  // namespace

void Room_lumber::OnInit(BuildingItem* item) {
    // A level model already on the object is kept, whatever its kind; otherwise this one is added
    // before the base set-up runs.
    if (!GetComponent<RoomModelLv>()) gameObject()->AddComponent<RoomModel_lumber>();
    RoomBase::OnInit(item);
}

void RoomModel_lumber::OnInit(RoomBase* _room) {
    room = _room;
    treeList.clear();
    treeEffectList.clear();
    treeAnimatorList.clear();
    axeModel.clear();
    engine::Transform* model = transform();
    // Tree 0: the group "lv_0/l3" with its "tree" and its chips "lv_0_3".
    tree0_ = model->Find("lv_0/l3");
    axe0_ = model->Find("lv_0/futou");
    engine::Transform* tree = tree0_ ? tree0_->Find("tree") : nullptr;
    engine::Transform* eff = TreeEffectOf(tree0_.get());
    static bool loggedMissing = false;
    // The assignment inside the condition sets the flag, so the warning is logged once per run of
    // the program, for the first incomplete model only.
    if ((!tree || !eff) && !loggedMissing && (loggedMissing = true))
        engine::Log::Warning(fmt::format("RoomModel_lumber: {0} lacks lv_0/l3/tree or its chips; chops play what exists",
                                         gameObject()->name()));
    // Missing chips or a missing "tree" child are stored as null entries, which keeps the three
    // lists equally long.
    if (tree0_) {
        treeList.emplace_back(tree0_.get());
        treeEffectList.emplace_back(eff);
        treeAnimatorList.emplace_back(tree);
    }
    RoomModelLv::OnInit(_room);
    // The station template is the work spot (lv_0 child 2); the base model takes none for this kind.
    if (workstationList.empty())
        if (engine::Transform* st = ChildAt(model, {0, 2})) {
            // The template must be in the list before InitRoomWorkstation runs: the override
            // returns early on an empty list and would add no trees.
            workstationList.emplace_back(st);
            hasTemplate_ = true;
            InitRoomWorkstation();
            CollectWorkstationEffects();
        }
    if (axe0_) axeModel.emplace_back(axe0_.get());
    // Station 0 uses the model's own axe, so copies start at 1. Copy k moves to point k of
    // workstationPosArr, or stays where it was created if that point is missing.
    for (std::size_t k = 1; k < workstationList.size(); ++k) {
        engine::Transform* axe = axe0_ ? engine::Object::Instantiate(axe0_->gameObject(), axe0_->parent())->transform() : nullptr;
        glm::vec3 p;
        if (axe && RoomBase::PointAt(room->PathPoints(&RoomPath_Base::workstationPosArr), static_cast<int>(k), p)) axe->SetPosition(p);
        axeModel.emplace_back(axe);
    }
}

void RoomModel_lumber::AddTree() {
    if (!tree0_ || !room) return;
    engine::Transform* copy = engine::Object::Instantiate(tree0_->gameObject(), tree0_->parent())->transform();
    treeList.emplace_back(copy);
    glm::vec3 p;
    // The copy is already in treeList, so its index is the size less one: the third tree goes to
    // SitPos point 2.
    if (RoomBase::PointAt(room->PathPoints(&RoomPath_Base::SitPos), static_cast<int>(treeList.size()) - 1, p)) copy->SetPosition(p);
    treeEffectList.emplace_back(TreeEffectOf(copy));
    treeAnimatorList.emplace_back(copy->Find("tree"));
}

void RoomModel_lumber::InitRoomWorkstation() {
    const std::size_t before = workstationList.size();
    RoomModelLv::InitRoomWorkstation();
    if (before == 0) return;  // before the template is taken (the base's own set-up pass)
    while (treeList.size() < workstationList.size() && tree0_) AddTree();
}

bool RoomModel_lumber::UnlockRoomWorkstation() {
    // The base call comes first, so the new station's index is the list size less one below; if it
    // refuses, no axe or tree is added.
    if (!RoomModelLv::UnlockRoomWorkstation()) return false;
    engine::Transform* axe = axe0_ ? engine::Object::Instantiate(axe0_->gameObject(), axe0_->parent())->transform() : nullptr;
    if (axe) {
        // Switched on explicitly, so the new axe does not depend on whether axe 0 is active at
        // this moment.
        axe->gameObject()->SetActive(true);
        glm::vec3 p;
        if (RoomBase::PointAt(room->PathPoints(&RoomPath_Base::workstationPosArr), static_cast<int>(workstationList.size()) - 1, p))
            axe->SetPosition(p);
    }
    axeModel.emplace_back(axe);
    AddTree();
    return true;
}

void RoomModel_lumber::DeleteRoom() {
    // Tree 0 is part of the model, so only the copies are destroyed, before the list that names
    // them is cleared.
    for (std::size_t k = 1; k < treeList.size(); ++k)
        if (treeList[k]) engine::Object::Destroy(treeList[k]->gameObject());
    treeList.clear();
    treeEffectList.clear();
    treeAnimatorList.clear();
    axeModel.clear();
    RoomModelLv::DeleteRoom();
}

template <class T>
const std::vector<engine::Ref<T>>& RoomModel_lumber::KeptParts<T>::Under(engine::Transform& t) {
    // An empty result is kept as well, so a tree without such components is not searched again at
    // each strike. A different root, a changed serial or one dead reference forces a new search.
    bool kept = root == t.GetInstanceID() && serial == engine::World::hierarchySerial;
    for (std::size_t i = 0; kept && i < parts.size(); ++i) kept = parts[i].get() != nullptr;
    if (!kept) {
        root = t.GetInstanceID();
        serial = engine::World::hierarchySerial;
        parts.clear();
        for (T* c : t.gameObject()->GetComponentsInChildren<T>(true)) parts.emplace_back(c);
    }
    return parts;
}

void RoomModel_lumber::PlayChopTreeAnim(int workIndex) {
    if (workIndex < 0) return;
    const auto k = static_cast<std::size_t>(workIndex);
    // Grows on demand: a first strike at index 2 makes three entries. The reference below is taken
    // after the resize, which may move the entries.
    if (chopParts_.size() <= k) chopParts_.resize(k + 1);
    ChopParts& parts = chopParts_[k];
    // The chips: their particles play, or else their clips restart.
    if (engine::Transform* chips = k < treeEffectList.size() ? treeEffectList[k].get() : nullptr) {
        chips->gameObject()->SetActive(true);
        // Only the first particle system found is played; the clips are the fallback when there is
        // none.
        if (const auto& ps = parts.chipParticles.Under(*chips); !ps.empty()) {
            ps.front()->Play();
        } else {
            for (const auto& a : parts.chipClips.Under(*chips))
                if (auto* clip = a.get()) clip->Play();
        }
    }
    // The tree plays "HIT" from its start.
    if (engine::Transform* tree = k < treeAnimatorList.size() ? treeAnimatorList[k].get() : nullptr) {
        for (const auto& a : parts.treeAnimators.Under(*tree))
            if (auto* animator = a.get()) animator->PlayFromStart("HIT");
        // Clips without a "HIT" state are skipped.
        for (const auto& a : parts.treeClips.Under(*tree))
            if (auto* clip = a.get(); clip && clip->GetState("HIT")) clip->Play("HIT");
    }
}

}  // namespace game
