// The single-instance base of the game's managers, one template by lifetime: Singleton<T> for
// managers of one scene, Singleton_Keep<T> for managers that live for the whole run (Ins finds
// the instance the scenes carry, repairs scenes that carry several, or makes one on its own
// object), ProcessSingleton<T> for the game-state managers that live outside the scenes.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace game {

namespace detail {
template <class T>
T* FindOrCreateSingleton(engine::Ref<T>& inst, bool keep) {
    if (!inst) {
        const std::string className(engine::TypeName<T>());
        auto found = engine::FindObjectsOfType<T>(false);
        if (found.size() == 1) {
            inst = found.front();
        } else if (found.size() > 1) {
            engine::Log::Error("BUG:: -->>>场景出现多个单例实例：" + className + ",请检查");
            engine::Ref<T> first = found.front();
            for (std::size_t i = found.size() - 1; i >= 1; --i) {
                engine::Ref<T> dup = found[i];
                if (dup) engine::Object::DestroyImmediate(dup->gameObject());
            }
            inst = first;
        } else if (engine::GameObject* go = engine::GameObject::Create(className)) {
            inst = go->AddComponent<T>();
        }
        if (!inst) return nullptr;
    } else {
        return inst.get();
    }
    // Only a root object can be kept over scene loads; one under a parent goes with its root.
    if (keep && !inst->transform()->parent()) engine::Object::DontDestroyOnLoad(inst->gameObject());
    return inst.get();
}
}  // namespace detail

// How long a manager lives: with the scene that carries it, for the whole run (a root instance
// is marked to survive scene loads), or for the process, outside the scenes (the game-state
// managers that hold the save: made under a lock on first use, ended by DestroyInstance, so a
// scene change or the engine's teardown never takes the player's data with it).
enum class SingletonLife { Scene, Run, Process };

namespace detail {
struct ProcessSingletonBase {
protected:
    ProcessSingletonBase() = default;
    ProcessSingletonBase(const ProcessSingletonBase&) = default;
};

// A scene or run manager is an engine object: made, found and ended on the thread that runs the
// engine, the one that last took the lock to find or make it (`finder`). That thread reads a live
// instance without the lock: every write of `inst` is its own.
template <class T, SingletonLife Life>
struct SingletonSlot {
    static inline engine::Ref<T> inst;
    // Re-entrant: a manager's Awake may call its own Ins while Ins is making it.
    static inline std::recursive_mutex lock;
    static inline std::atomic<std::thread::id> finder{};
};

// A process manager is made under the lock and published whole through `live` (release), so any
// thread that reads it there (acquire) sees it made; the lock is taken only to make it.
template <class T>
struct SingletonSlot<T, SingletonLife::Process> {
    static inline std::unique_ptr<T> inst;
    static inline std::atomic<T*> live{nullptr};
    static inline std::mutex lock;
};
}  // namespace detail

// One single-instance base for every manager; Ins() always gives a pointer. Scene-bound ones go
// with their scene and the next Ins after that finds or makes a new one.
template <class T, SingletonLife Life = SingletonLife::Scene>
class Singleton
    : public std::conditional_t<Life == SingletonLife::Process, detail::ProcessSingletonBase, engine::Behaviour> {
    using Base = std::conditional_t<Life == SingletonLife::Process, detail::ProcessSingletonBase, engine::Behaviour>;
    using Slot = detail::SingletonSlot<T, Life>;

public:
    static T* Ins() {
        if constexpr (Life == SingletonLife::Process) {
            if (T* p = Slot::live.load(std::memory_order_acquire)) return p;
            std::lock_guard lock(Slot::lock);
            if (!Slot::inst) {
                Slot::inst = std::make_unique<T>();
                Slot::live.store(Slot::inst.get(), std::memory_order_release);
            }
            return Slot::inst.get();
        } else {
            const std::thread::id self = std::this_thread::get_id();
            if (Slot::finder.load(std::memory_order_relaxed) == self)
                if (T* p = Slot::inst.get()) return p;
            std::lock_guard lock(Slot::lock);
            Slot::finder.store(self, std::memory_order_relaxed);
            return detail::FindOrCreateSingleton<T>(Slot::inst, Life == SingletonLife::Run);
        }
    }
    // The instance if there is one, without making it: for code that runs while the game shuts
    // down (a scene manager found in the scenes is taken as Ins would take it).
    static T* InsIfAlive() {
        if constexpr (Life == SingletonLife::Process) {
            return Slot::live.load(std::memory_order_acquire);
        } else {
            {
                std::lock_guard lock(Slot::lock);
                if (Slot::inst) return Slot::inst.get();
            }
            return engine::FindObjectsOfType<T>(false).empty() ? nullptr : Ins();
        }
    }
    // Ends the process-long instance (tests and shutdown); the next Ins makes a fresh one.
    static void DestroyInstance()
        requires(Life == SingletonLife::Process)
    {
        std::unique_ptr<T> gone;
        {
            std::lock_guard lock(Slot::lock);
            Slot::live.store(nullptr, std::memory_order_release);
            gone = std::move(Slot::inst);
        }
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& o) : Base(o) {}
};

// The managers that live for the whole run.
template <class T>
using Singleton_Keep = Singleton<T, SingletonLife::Run>;

// The game-state managers that live outside the scenes.
template <class T>
using ProcessSingleton = Singleton<T, SingletonLife::Process>;

}  // namespace game
