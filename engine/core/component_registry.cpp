/*
 * Keeps the process-wide tables behind the registry. byName holds each TypeInfo and byType maps a
 * C++ type to its registered name, so a lookup by type takes two steps. Create and Clone start
 * from Find and return null when the entry or its function is absent.
 */
#include "engine/core/component_registry.h"

#include <set>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

namespace {
struct Store {
    std::map<std::string, ComponentRegistry::TypeInfo, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
    std::set<std::type_index> cloneWarned;
};
// Built on first use, so a registration made during static initialisation finds the maps ready.
Store& S() {
    static Store s;
    return s;
}
}  // namespace

ComponentRegistry::TypeInfo& ComponentRegistry::Add(TypeInfo info) {
    auto& s = S();
    std::string name = info.name;
    s.byType[info.type] = name;
    // Map nodes do not move, so the returned reference, which Builder keeps as a pointer, survives
    // later additions. Registering a name again overwrites the whole entry, fields included.
    auto& slot = s.byName[name];
    slot = std::move(info);
    return slot;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto& s = S();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::type_index type) {
    auto& s = S();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : Find(it->second);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const TypeInfo* info = Find(name);
    if (!info || !info->create) return nullptr;
    return info->create();
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& c) {
    std::type_index type(typeid(c));
    const TypeInfo* info = Find(type);
    if (info && info->clone) return info->clone(c);
    if (S().cloneWarned.insert(type).second)
        Log::Warning("Instantiate: component type '" + std::string(info ? info->name : type.name()) +
                     "' is not registered for copying; the copy goes without it");
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, i] : S().byName) out.push_back(n);
    return out;
}

}  // namespace engine
