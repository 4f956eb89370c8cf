// Base of every engine object (game objects and components) and Ref<T>, the weak handle
// that reads as null once its object is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;

using InstanceId = std::int64_t;

namespace detail {
// Shared between an object and every Ref to it; outlives the object.
struct LifeToken {
    Object* object = nullptr;  // null once destroyed
    InstanceId id = 0;
    bool misuseLogged = false;  // one log line per dead handle, however often it is misused
};
void LogDeadRefUse(LifeToken* token, const char* what);
}  // namespace detail

template <class T>
class Ref;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Sorts by creation: a later object always has a larger id.
    InstanceId GetInstanceID() const { return id_; }
    // Destroy was called (the object still answers until the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }
    // The object is gone for the engine: OnDestroy ran, Refs read null.
    bool IsDead() const { return life_->object == nullptr; }

    // Deferred to the end of the frame (or `delay` seconds of scaled time later).
    // A game object takes its children and components with it; a component goes alone.
    // Destroying an object twice is harmless and logged once.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Right now: callbacks run, Refs read null; memory is freed at the end of the frame.
    static void DestroyImmediate(Object* obj);
    // Through a handle: a handle to an object that is already gone is logged once.
    template <class T>
    static void Destroy(const Ref<T>& ref, float delay = 0.0f) {
        if (ref.IsDestroyed()) detail::LogDeadRefUse(ref.token().get(), "Destroy");
        else if (T* p = ref.get()) Destroy(p, delay);
    }
    template <class T>
    static void DestroyImmediate(const Ref<T>& ref) {
        if (ref.IsDestroyed()) detail::LogDeadRefUse(ref.token().get(), "DestroyImmediate");
        else if (T* p = ref.get()) DestroyImmediate(p);
    }
    // Root game objects (or a component's root object) survive scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // Clones a game object and its hierarchy (components copied through the registry).
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, glm::vec3 position, glm::quat rotation,
                                   Transform* parent = nullptr);

    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return life_; }

    // Cheap kind tests for the engine's hot paths (no dynamic_cast).
    virtual GameObject* AsGameObject() { return nullptr; }
    virtual Component* AsComponent() { return nullptr; }

protected:
    Object();

private:
    friend class GameObject;
    friend class Component;
    friend struct World;
    std::shared_ptr<detail::LifeToken> life_;
    InstanceId id_ = 0;
    bool destroyPending_ = false;
    bool destroyLogged_ = false;
};

// Weak handle: null when empty or when the object has been destroyed.
// Raw pointers must not be kept across frames; keep a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit like a pointer
        if (p) token_ = static_cast<const Object*>(p)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.token()) {}

    T* get() const {
        if (!token_ || !token_->object) return nullptr;
        return static_cast<T*>(token_->object);
    }
    explicit operator bool() const { return get() != nullptr; }
    // Using a dead handle logs once and yields null: check the handle first.
    T* operator->() const {
        T* p = get();
        if (!p && token_) detail::LogDeadRefUse(token_.get(), "->");
        return p;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return get(); }  // NOLINT

    void reset() { token_.reset(); }
    // Id of the referenced object, kept after it died (0 for an empty handle).
    InstanceId id() const { return token_ ? token_->id : 0; }
    // Held an object once, and it has been destroyed since.
    bool IsDestroyed() const { return token_ && !token_->object; }
    const std::shared_ptr<detail::LifeToken>& token() const { return token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    // Any pointer that converts to ours, taken as it is, so that comparing with a plain T* is
    // never ambiguous against the pointer conversion above.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
    friend bool operator==(const Ref& a, U* b) {
        return a.get() == b;
    }

private:
    std::shared_ptr<detail::LifeToken> token_;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<std::int64_t>{}(r.id()); }
};
