// The one screen registry: every screen's builder under its class name (the panel key).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_name.h"

namespace game {

class UIBase;

class UIScreenRegistry {
public:
    // Builds a fresh instance of the screen (its root carries the UIBase), not yet parented.
    using Builder = std::function<engine::GameObject*()>;

    static void Register(const std::string& name, Builder builder);
    // Registers screen class T: a UI object named after T with T on it; `build` adds the widgets.
    template <class T>
    static void Register(std::function<void(T&)> build) {
        const std::string name(engine::TypeName<T>());
        Register(name, [name, build] {
            engine::GameObject* go = engine::GameObject::CreateUI(name);
            T* panel = go->AddComponent<T>();
            if (build) build(*panel);
            return go;
        });
    }
    static bool Contains(const std::string& name);
    // A new instance, or null when no screen has that name.
    static engine::GameObject* Create(const std::string& name);
    static std::vector<std::string> Names();
    static void Unregister(const std::string& name);
};

}  // namespace game
