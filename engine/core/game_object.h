// GameObject: a named node in a scene that owns its Transform and components.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject final : public Object {
public:
    // Only the engine makes game objects (use Create / CreateUI).
    class Key {
        Key() = default;
        friend struct World;
    };
    explicit GameObject(Key);
    ~GameObject() override;

    // A new active object in the active scene (or under `parent`, local values at identity).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a RectTransform (UI elements).
    static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const { return transform_->AsRect(); }
    // Swaps a plain Transform for a RectTransform keeping its pose, parent and children.
    RectTransform* EnsureRectTransform();
    GameObject* AsGameObject() override { return this; }

    const std::string& tag() const;
    int tagIndex() const { return tag_; }
    void SetTag(std::string_view tag);  // unknown tags are added to the tag list
    bool CompareTag(std::string_view tag) const;
    // Moves on whenever any object's tag changes (for answers kept by tag, like Camera::main).
    static std::uint64_t tagSerial() { return tagSerial_; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    Scene scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Takes ownership; Awake and OnEnable run at once when the object is active.
    Component* AddComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Whether a component of one of these kinds was ever added here (the bit stays after its
    // component goes, which only costs a look): walks up the tree skip objects without the kind.
    bool MayHaveKind(std::uint32_t bits) const { return (componentKinds_ & bits) != 0; }

    template <class T>
    T* GetComponent() const {
        if constexpr (KindTagged<T>) {
            if (!MayHaveKind(KindBitOf<T>())) return nullptr;
            for (auto& c : components_)
                if (c->HasKind(KindBitOf<T>()) && !c->IsDead()) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDead()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if constexpr (KindTagged<T>) {
                if (c->HasKind(KindBitOf<T>()) && !c->IsDead()) out.push_back(static_cast<T*>(c.get()));
            } else if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDead()) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Self first, then children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (includeInactive || g->activeInHierarchy_)
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* g = this; g; g = g->parentObject())
            if (includeInactive || g->activeInHierarchy_)
                for (T* t : g->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // By name, or by path "Root/Child/Leaf" (a leading '/' anchors at a root). Active
    // objects only; the oldest match wins.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend struct World;
    friend class Transform;
    GameObject* parentObject() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDead()) out.push_back(t);
        for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentKinds_ = 0;  // every added component's kind bits
    int tag_ = 0;
    static inline std::uint64_t tagSerial_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyCallbacksDone_ = false;
    int scene_ = 0;
    std::int32_t worldIndex_ = -1;
    std::int32_t rootSlot_ = -1;  // index among its scene's roots (a hint)
};

// --- Component helpers that need GameObject ---
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

namespace detail {
// Every live game object of the loaded scenes (DontDestroyOnLoad included), in id order.
std::vector<GameObject*> AllGameObjectsSorted();
}  // namespace detail

// Components of type T on objects of the loaded scenes, sorted by instance id. Without
// includeInactive only objects active in the hierarchy count. Objects are found as soon as
// they exist, before their first Awake.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* g : detail::AllGameObjectsSorted()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDead()) out.push_back(t);
    }
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
        return static_cast<const Object*>(a)->GetInstanceID() < static_cast<const Object*>(b)->GetInstanceID();
    });
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
