/*
 * Gives objects their identity, passes destruction on to the World and clones hierarchies. An
 * Object and its Refs share a LifeToken whose object pointer is null once the object is gone, so a
 * dead handle can be recognised and reported without touching the object. Instantiate suspends
 * Awake, builds the tree with CloneTree, places it and then resumes, so the callbacks find a
 * complete copy in its final position. Without a current World, destroying and cloning do nothing.
 */
#include "engine/core/object.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace detail {
void LogDeadRefUse(LifeToken* token, const char* what) {
    // The flag sits in the shared token, so two handles to the same dead object produce one line
    // between them.
    if (!token || token->misuseLogged) return;
    token->misuseLogged = true;
    Log::Error(std::string("Ref: ") + what + " on object " + std::to_string(token->id) +
               " that has been destroyed; check the handle before using it");
}
}  // namespace detail

Object::Object() : life_(std::make_shared<detail::LifeToken>()) {
    id_ = World::NextId();
    life_->object = this;
    life_->id = id_;
}

// Refs can keep the token alive after this, so its pointer must be cleared here.
Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (World* w = World::Get()) w->RequestDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    World* w = World::Get();
    if (!w) return;
    // A dead object stays in memory until the end of the frame and can still arrive here; it must
    // not be torn down twice.
    if (obj->IsDead()) {
        w->RequestDestroy(obj, 0);  // logs the misuse once
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(obj)) w->DestroyObjectNow(g);
    else if (auto* c = dynamic_cast<Component*>(obj)) w->DestroyComponentNow(c);
}

void Object::DontDestroyOnLoad(Object* obj) {
    World* w = World::Get();
    if (!w || !obj || obj->IsDead()) return;
    GameObject* g = dynamic_cast<GameObject*>(obj);
    // A component stands for its own game object, which must itself be a root: there is no climb
    // up the parents.
    if (!g)
        if (auto* c = dynamic_cast<Component*>(obj)) g = c->gameObject();
    if (!g) return;
    if (g->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects ('" + g->name() + "' has a parent)");
        return;
    }
    if (!w->ddolScene) {
        w->ddolScene = w->NewScene("DontDestroyOnLoad");
    }
    // A repeated call ends here, without moving the root again.
    if (g->scene().handle() == w->ddolScene) return;
    w->DetachRoot(g);
    w->AttachRoot(g, w->ddolScene);
    w->SetSceneRecursive(g, w->ddolScene);
}

namespace {
// Copies a hierarchy without running any callbacks; Awake comes when the caller resumes.
GameObject* CloneTree(World& w, const GameObject* src, Transform* parent) {
    // The copy needs the same kind of transform as the source, because the rect block below writes
    // through the copy's AsRect.
    GameObject* dst = src->transform()->AsRect() ? GameObject::CreateUI(src->name(), parent)
                                                 : GameObject::Create(src->name(), parent);
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    dt->SetLocalPosition(st->localPosition());
    dt->SetLocalRotation(st->localRotation());
    dt->SetLocalScale(st->localScale());
    if (const RectTransform* sr = st->AsRect()) {
        RectTransform* dr = dt->AsRect();
        dr->anchorMin = sr->anchorMin;
        dr->anchorMax = sr->anchorMax;
        dr->pivot = sr->pivot;
        dr->anchoredPosition = sr->anchoredPosition;
        dr->sizeDelta = sr->sizeDelta;
        // The rect fields are plain members, so writing them notifies nothing by itself.
        dr->MarkDirty();
    }
    dst->SetActive(src->activeSelf());
    for (auto& c : src->components()) {
        // Creating dst already gave it a transform, so the source's is skipped.
        if (c.get() == st || c->IsDead()) continue;
        // A component for which the registry returns null is left out, and the clone goes on.
        if (auto copy = ComponentRegistry::Clone(*c)) dst->AddComponent(std::move(copy));
    }
    for (Transform* ch : st->children()) CloneTree(w, ch->gameObject(), dt);
    return dst;
}


World* CloneWorld(const GameObject* original) {
    World* w = World::Get();
    // With no World the result is null and nothing is logged. The original is checked here because
    // both Instantiate overloads dereference it right afterwards.
    if (w && (!original || original->IsDead())) {
        Log::Error("Instantiate: the object to clone is null or destroyed");
        return nullptr;
    }
    return w;
}

}  // namespace

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    World* w = CloneWorld(original);
    if (!w) return nullptr;
    w->SuspendAwake();
    GameObject* copy = CloneTree(*w, original, nullptr);
    if (parent) {
        if (worldPositionStays) {
            // The copy has no parent yet and carries the original's local pose. With the original
            // at local x 2 under a plain parent at x 3, the copy stands at 2 until this moves it
            // to 5, the place that parenting should then keep.
            copy->transform()->SetPosition(original->transform()->position());
            copy->transform()->SetRotation(original->transform()->rotation());
            copy->transform()->SetParent(parent, true);
        } else {
            copy->transform()->SetParent(parent, false);
        }
    } else {
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    w->ResumeAwake();
    // Callbacks run by ResumeAwake may destroy the copy, so it is tested again before it is
    // returned.
    return copy->IsDead() ? nullptr : copy;
}

GameObject* Object::Instantiate(const GameObject* original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    World* w = CloneWorld(original);
    if (!w) return nullptr;
    w->SuspendAwake();
    GameObject* copy = CloneTree(*w, original, parent);
    // Replaces the root's copied pose after parenting; the children keep their local poses and
    // follow it.
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    w->ResumeAwake();
    return copy->IsDead() ? nullptr : copy;
}

}  // namespace engine
