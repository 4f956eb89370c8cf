// The single-instance base of the game's managers: Singleton<T> for managers of one scene,
// Singleton_Keep<T> (the same template, kept for the run) for managers that live for the whole
// run. Ins finds the instance the scenes carry, repairs scenes that carry several, or makes one
// on its own object.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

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

// How long a manager lives: with the scene that carries it, or for the whole run (a root
// instance is marked to survive scene loads).
enum class SingletonLife { Scene, Run };

// One single-instance base for every manager. Scene-bound ones go with their scene and the
// next Ins after that finds or makes a new one.
template <class T, SingletonLife Life = SingletonLife::Scene>
class Singleton : public engine::Behaviour {
public:
    static T* Ins() {
        std::lock_guard<std::recursive_mutex> lock(m_lockObj);
        return detail::FindOrCreateSingleton<T>(_inst, Life == SingletonLife::Run);
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& o) : engine::Behaviour(o) {}

private:
    static inline engine::Ref<T> _inst;
    // Re-entrant: a manager's Awake may call its own Ins while Ins is making it.
    static inline std::recursive_mutex m_lockObj;
};

// The managers that live for the whole run.
template <class T>
using Singleton_Keep = Singleton<T, SingletonLife::Run>;

}  // namespace game
