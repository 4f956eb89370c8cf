/*
 * Creates game objects, attaches components to them and finds them by path or tag, working on the
 * world that World::Get() returns. Without a world, creation and AddComponent give null and the
 * searches come back empty. Slot 0 of components_ holds the transform: AddComponent refuses a
 * second one, and EnsureRectTransform swaps that slot in place. Both move World::hierarchySerial
 * on when they change an object. The searches share one sorted snapshot of live objects in loaded
 * scenes.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace engine {

GameObject::GameObject(Key) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* w = World::Get();
    return w ? w->NewObject(std::move(name), parent, false) : nullptr;
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    World* w = World::Get();
    return w ? w->NewObject(std::move(name), parent, true) : nullptr;
}

// Null at a root, which is what ends the upward walks of the GetComponentInParent family.
GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

// Returns the existing RectTransform if there is one. Otherwise the transform's address changes,
// so every link to the old one is redirected here: children, parent or scene root list, and each
// component's cached transform_.
RectTransform* GameObject::EnsureRectTransform() {
    if (RectTransform* r = transform_->AsRect()) return r;
    auto rect = std::make_unique<RectTransform>();
    Transform* old = transform_;
    old->SettleOwedChildren();
    ++World::hierarchySerial;
    RectTransform* nr = rect.get();
    nr->gameObject_ = this;
    // Code still holding the old pointer can reach the new transform through it.
    old->transform_ = nr;
    nr->localPosition_ = old->localPosition_;
    nr->localRotation_ = old->localRotation_;
    nr->localScale_ = old->localScale_;
    nr->parent_ = old->parent_;
    nr->children_ = std::move(old->children_);
    for (Transform* ch : nr->children_) ch->parent_ = nr;
    nr->Touch();  // what lies below now hangs from another transform
    // The pointer is replaced in its existing slot, so sibling order, or root order for an object
    // without a parent, stays the same.
    if (Transform* p = old->parent_) {
        for (auto& c : p->children_)
            if (c == old) c = nr;
    } else if (World* w = World::Get()) {
        auto it = w->scenes.find(scene_);
        if (it != w->scenes.end())
            for (auto& r : it->second.roots)
                if (r == old) r = nr;
    }
    old->parent_ = nullptr;
    old->life_->object = nullptr;
    transform_ = nr;
    // Moved out first, because assigning to components_[0] would destroy the old transform on the
    // spot. It is parked in the graveyard below; with no world it dies when this function returns.
    std::unique_ptr<Component> oldOwned = std::move(components_[0]);
    componentKinds_ |= rect->kinds_;
    components_[0] = std::move(rect);
    for (auto& c : components_) c->transform_ = nr;
    if (World* w = World::Get()) w->componentGraveyard.push_back(std::move(oldOwned));
    return nr;
}

const std::string& GameObject::tag() const { return Tags::NameOf(tag_); }

void GameObject::SetTag(std::string_view t) {
    const int index = Tags::Add(t);
    if (index == tag_) return;
    tag_ = index;
    ++tagSerial_;
}

// Compares names, so asking about an unknown tag does not add it to the list as SetTag would.
bool GameObject::CompareTag(std::string_view t) const { return Tags::NameOf(tag_) == t; }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    layer_ = layer;
    ++physics_detail::settingsWrites;  // the trigger pass hears of it
}

void GameObject::SetActive(bool on) {
    if (IsDead() || activeSelf_ == on) return;
    activeSelf_ = on;
    if (World* w = World::Get()) w->UpdateActive(this);
}

Scene GameObject::scene() const { return Scene(scene_); }

// Ownership is taken on entry, so a component that is refused is destroyed and the caller gets
// null.
Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    World* w = World::Get();
    if (!w) return nullptr;
    if (IsDead()) {
        Log::Error("AddComponent on destroyed object '" + name_ + "'");
        return nullptr;
    }
    if (c->AsTransform()) {
        Log::Error("AddComponent: '" + name_ + "' already has a Transform");
        return nullptr;
    }
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    // Must be set before any lookup: GetComponent trusts these bits and returns early when a
    // tagged kind's bit is missing.
    componentKinds_ |= raw->kinds_;
    components_.push_back(std::move(c));
    ++World::hierarchySerial;
    if (auto* b = raw->AsBehaviour()) {
        w->RegisterBehaviour(b);
        if (activeInHierarchy_) {
            // While awakening is suspended the object itself is queued, and only once, however
            // many behaviours it gains meanwhile.
            if (w->awakeSuspended > 0) {
                if (std::find(w->pendingActivation.begin(), w->pendingActivation.end(), Ref<GameObject>(this)) ==
                    w->pendingActivation.end())
                    w->pendingActivation.emplace_back(this);
            } else {
                w->AwakeBehaviour(b);
            }
        }
    }
    return raw;
}

namespace {
// The parts are views into path, so its text must outlive them. "A/B" gives "A" and "B", "A/"
// gives just "A", and "A//B" keeps an empty middle part.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}
}  // namespace

namespace detail {
std::vector<GameObject*> AllGameObjectsSorted() {
    std::vector<GameObject*> out;
    World* w = World::Get();
    if (!w) return out;
    out.reserve(w->objects.size());
    for (auto& g : w->objects) {
        auto it = w->scenes.find(g->scene().handle());
        if (it != w->scenes.end() && it->second.loaded && !g->IsDead()) out.push_back(g.get());
    }
    // First-match searches depend on this order to return the lowest instance id.
    std::sort(out.begin(), out.end(),
              [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}
}  // namespace detail

GameObject* GameObject::Find(std::string_view path) {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    for (GameObject* g : detail::AllGameObjectsSorted()) {
        if (!g->activeInHierarchy() || g->name() != parts.back()) continue;
        const Transform* t = g->transform();
        bool ok = true;
        // Matches from the leaf upwards: for "Root/Child/Leaf", g is already Leaf, and i takes 1
        // (Child), then 0 (Root). Without a leading '/', Root may itself have a parent.
        for (std::size_t i = parts.size() - 1; i-- > 0;) {
            t = t->parent();
            if (!t || t->gameObject()->name() != parts[i]) {
                ok = false;
                break;
            }
        }
        // t now stands on the object matching the first part, or on g itself for a single name, so
        // "/A" finds A only at a root.
        if (ok && anchored && t->parent()) ok = false;
        if (ok) return g;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* g : detail::AllGameObjectsSorted())
        if (g->activeInHierarchy() && g->CompareTag(tag)) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : detail::AllGameObjectsSorted())
        if (g->activeInHierarchy() && g->CompareTag(tag)) out.push_back(g);
    return out;
}

}  // namespace engine
