/*
 * Keeps one map from screen name to builder function, which Create looks up and runs.
 */
#include "game/framework/ui/ui_screen_registry.h"

namespace game {

namespace {
// Built on first use, so a registration made during another file's static initialisation already
// finds the map.
std::map<std::string, UIScreenRegistry::Builder, std::less<>>& Builders() {
    static std::map<std::string, UIScreenRegistry::Builder, std::less<>> m;
    return m;
}
}  // namespace

void UIScreenRegistry::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool UIScreenRegistry::Contains(const std::string& name) { return Builders().contains(name); }
void UIScreenRegistry::Unregister(const std::string& name) { Builders().erase(name); }

engine::GameObject* UIScreenRegistry::Create(const std::string& name) {
    auto it = Builders().find(name);
    // Calling an empty std::function throws, so a name stored with an empty builder also gives
    // null.
    if (it == Builders().end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string> UIScreenRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Builders()) out.push_back(k);
    return out;
}

}  // namespace game
