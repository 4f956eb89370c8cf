#include "engine/anim/cutout.h"

#include <algorithm>

#include "engine/anim/animation_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"

namespace engine::anim {

// ---- CutoutPart ----

void CutoutPart::Follow() {
    Transform* b = bone_.get();
    if (!b) return;
    Transform* t = transform();
    t->SetPosition(b->TransformPoint(offset));
    if (rotation != rotationSeen_) {
        rotationSeen_ = rotation;
        rotationQuat_ = math::Euler(rotation);
    }
    t->SetRotation(b->rotation() * rotationQuat_);
    const glm::vec3 want = b->lossyScale() * scale;
    const glm::vec3 parent = t->parent() ? t->parent()->lossyScale() : glm::vec3(1.f);
    auto div = [](float a, float p) { return p != 0.f ? a / p : a; };
    const glm::vec3 local{div(want.x, parent.x), div(want.y, parent.y), div(want.z, parent.z)};
    if (local != t->localScale()) t->SetLocalScale(local);
}

void CutoutPart::ApplySkin(int skinIndex) {
    if (skins.empty()) return;
    auto* sr = GetComponent<render::SpriteRenderer>();
    if (!sr) return;
    if (skinSprites_.size() != skins.size()) skinSprites_.assign(skins.size(), nullptr);
    const std::size_t i = skinIndex >= 0 && static_cast<std::size_t>(skinIndex) < skins.size()
                              ? static_cast<std::size_t>(skinIndex)
                              : 0;
    if (!skinSprites_[i]) skinSprites_[i] = AnimationClip::ResolveSprite(skins[i]);
    if (skinSprites_[i] && sr->sprite() != skinSprites_[i]) sr->SetSprite(skinSprites_[i]);
}

// ---- CutoutRig ----

bool CutoutRig::PrepareBones() {
    Transform* body = transform();
    Transform* root = body->childCount() > 0 ? body->GetChild(0) : nullptr;
    if (!root) {
        Log::Error("Cut-out body without a skeleton root: " + gameObject()->name());
        bones_.clear();
        root_.reset();
        return false;
    }
    if (root_.get() == root && !bones_.empty() && probe_.get() && probe_->IsChildOf(body)) return true;
    bones_.clear();
    root_ = root;
    walk_.assign(1, root);
    while (!walk_.empty()) {
        Transform* t = walk_.back();
        walk_.pop_back();
        const std::string& n = t->gameObject()->name();
        if (std::none_of(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.name == n; }))
            bones_.push_back({n, t});
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk_.push_back(*it);
    }
    probe_ = bones_.front().t;
    return true;
}

Transform* CutoutRig::FindBone(std::string_view name) {
    if (!PrepareBones()) return nullptr;
    for (const Bone& b : bones_)
        if (b.name == name) return b.t.get();
    return nullptr;
}

const std::vector<CutoutPart*>& CutoutRig::PartsOf(GameObject* piece) {
    found_.clear();
    walk_.clear();
    if (!piece) return found_;
    walk_.push_back(piece->transform());
    while (!walk_.empty()) {
        Transform* t = walk_.back();
        walk_.pop_back();
        for (const auto& c : t->gameObject()->components())
            if (auto* p = dynamic_cast<CutoutPart*>(c.get()); p && !c->IsDead()) found_.push_back(p);
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk_.push_back(*it);
    }
    return found_;
}

int CutoutRig::Attach(GameObject* piece) {
    if (!piece) return 0;
    int bound = 0;
    PrepareBones();
    for (CutoutPart* p : PartsOf(piece)) {
        Transform* b = p->bone.empty() ? nullptr : FindBone(p->bone);
        p->bone_ = b;
        p->rig_ = this;
        auto* sr = p->GetComponent<render::SpriteRenderer>();
        if (!b) {
            Log::Error("Bone not found: " + p->bone + " (" + p->gameObject()->name() + " on " + gameObject()->name() + ")");
            if (sr) sr->SetEnabled(false);
            continue;
        }
        if (sr) {
            sr->SetEnabled(true);
            sr->sortingOrder = sortingOrder + p->order;
        }
        p->ApplySkin(skinIndex_);
        p->Follow();
        if (std::find(parts_.begin(), parts_.end(), Ref<CutoutPart>(p)) == parts_.end()) parts_.emplace_back(p);
        ++bound;
    }
    return bound;
}

void CutoutRig::Detach(GameObject* piece) {
    if (!piece) return;
    for (CutoutPart* p : PartsOf(piece)) {
        if (p->rig_.get() != this) continue;
        p->bone_.reset();
        p->rig_.reset();
        std::erase(parts_, Ref<CutoutPart>(p));
    }
}

void CutoutRig::SetSkinIndex(int index) {
    skinIndex_ = index;
    Prune();
    for (const Ref<CutoutPart>& p : parts_) p->ApplySkin(index);
}

int CutoutRig::SetSortingOrder(int order) {
    const int old = sortingOrder;
    sortingOrder = order;
    Prune();
    for (const Ref<CutoutPart>& p : parts_)
        if (auto* sr = p->GetComponent<render::SpriteRenderer>()) sr->sortingOrder = order + p->order;
    return old;
}

void CutoutRig::Prune() {
    std::erase_if(parts_, [this](const Ref<CutoutPart>& p) { return !p.get() || p->rig_.get() != this; });
}

void CutoutRig::OnEnable() { Attach(gameObject()); }

void CutoutRig::LateUpdate() {
    // The parts are only drawn: a run that never draws leaves them where they are, and the
    // late walk leaves the rig out (as it does a selectable's tint).
    if (!Application::drawsFrames()) {
        SetLateUpdateWanted(false);
        return;
    }
    bool dead = false;
    for (const Ref<CutoutPart>& p : parts_) {
        CutoutPart* part = p.get();
        if (!part) {
            dead = true;
            continue;
        }
        if (part->enabled()) part->Follow();
    }
    if (dead) Prune();
}

}  // namespace engine::anim
