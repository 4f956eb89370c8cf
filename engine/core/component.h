// Component (anything attached to a game object) and Behaviour (a component with the
// lifecycle calls, timers and coroutines).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
struct World;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Registered name when the type is in the component registry, else the class name.
    virtual std::string_view TypeName() const;

    Component* AsComponent() override { return this; }
    virtual class Behaviour* AsBehaviour() { return nullptr; }
    virtual Transform* AsTransform() { return nullptr; }

    // Kind tags: a class the hot loops look up often (graphics, canvas groups, layout groups)
    // takes a bit of its own once, sets it in its constructor and names itself `KindOwner`;
    // GetComponent<T> then tests the bit instead of a dynamic_cast.
    static std::uint32_t NewKindBit();
    bool HasKind(std::uint32_t bits) const { return (kinds_ & bits) != 0; }

protected:
    Component() = default;
    // Copying a component for Instantiate copies the derived fields only; the copy is a
    // fresh engine object with its own id and no owner yet.
    Component(const Component& o) : Object(), kinds_(o.kinds_) {}
    void AddKind(std::uint32_t bit) { kinds_ |= bit; }

private:
    friend class GameObject;
    friend class Transform;
    friend struct World;
    GameObject* gameObject_ = nullptr;
    // Its object's transform (the object's first component), set with gameObject_: the hot loops
    // ask for it all the time.
    Transform* transform_ = nullptr;
    std::uint32_t kinds_ = 0;
};

// T carries its own kind bit (not merely one inherited from a tagged base).
template <class T>
concept KindTagged = requires { typename T::KindOwner; } && std::is_same_v<typename T::KindOwner, T>;

// The bit of a tagged class, taken on first use.
template <class T>
std::uint32_t KindBitOf() {
    static const std::uint32_t bit = Component::NewKindBit();
    return bit;
}

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // OnEnable / OnDisable follow when the object is active in the hierarchy.
    void SetEnabled(bool on);
    // Enabled and on an object active in the hierarchy (what the update walk checks).
    bool isActiveAndEnabled() const;

    // --- lifecycle, in the order the engine calls them ---
    virtual void Awake() {}      // once, when the object first becomes active
    virtual void OnEnable() {}   // after Awake and on every re-enable
    virtual void Start() {}      // once, before the first Update / FixedUpdate
    // FixedUpdate, Update and LateUpdate are declared below (private): override them to run
    // every step / frame.
    virtual void OnDisable() {}
    virtual void OnDestroy() {}  // only for behaviours that had their Awake
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Sent by engine/physics to every behaviour of a trigger collider's object once per frame
    // after Update, when another collider starts or stops overlapping it.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    // --- timers on scaled time, owned by this behaviour (cancelled when it is destroyed;
    // they keep running while it is disabled, as they always have) ---
    void Invoke(std::string name, std::function<void()> fn, float delay);
    void Invoke(std::function<void()> fn, float delay) { Invoke(std::string(), std::move(fn), delay); }
    void InvokeRepeating(std::string name, std::function<void()> fn, float first, float every);
    void CancelInvoke();                       // every timer of this behaviour
    void CancelInvoke(std::string_view name);  // timers started under this name
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // --- coroutines: run at once up to their first wait; stopped when this behaviour is
    // destroyed or its object is deactivated ---
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    Behaviour* AsBehaviour() override { return this; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    // For a behaviour whose step has work only some of the time (a sprite animates only under a
    // sprite-sheet material, a panel refreshes only when asked to): that phase's walk skips the
    // step until it is wanted again. The slot keeps its place in the order.
    void SetUpdateWanted(bool wanted) { SetStepWanted(kUpdateStep, wanted); }
    void SetLateUpdateWanted(bool wanted) { SetStepWanted(kLateStep, wanted); }
    void SetFixedUpdateWanted(bool wanted) { SetStepWanted(kFixedStep, wanted); }

private:
    friend struct World;
    friend class GameObject;
    // The per-frame steps. Behaviour's own bodies do nothing but tell the walk that this
    // behaviour has no such step, so the walk stops visiting it for that phase (most behaviours
    // draw, collide or hold data and step nothing). They are private so that no override can
    // call them by mistake (which would switch the override off); an override may be public.
    // They live in component.cpp: a body the walk cannot see is not guessed at on every visit.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    static constexpr std::uint8_t kFixedStep = 1, kUpdateStep = 2, kLateStep = 4;
    // Sets or clears the step's mark in noSteps_ and brings the walk's slot in line (the walk
    // reads a change of its run set, not the mark, after each visit).
    void SetStepWanted(std::uint8_t step, bool wanted);
    std::uint8_t noSteps_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool pendingStart_ = false;
    bool destroyCalled_ = false;
    bool startLogged_ = false;
    std::int32_t walkIndex_ = -1;  // slot in the engine's update list
    std::vector<std::uint64_t> timers_;
    std::vector<std::uint64_t> coroutines_;
};

}  // namespace engine
