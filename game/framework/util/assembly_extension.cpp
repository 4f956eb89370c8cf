/*
 * Keeps one process-wide store of type entries, filled by TypeRegistry::Add and read by the
 * lookups by type, by name and by base. The two maps and the assembly's list hold pointers into
 * the deque that owns the entries, so entries must not be erased from it.
 */
#include "game/framework/util/assembly_extension.h"

#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

namespace game {

namespace {
struct Store {
    std::deque<TypeEntry> entries;  // stable addresses
    std::unordered_map<std::type_index, const TypeEntry*> byType;
    std::map<std::string, const TypeEntry*, std::less<>> byName;
    Assembly assembly{std::string(AssemblyExtension::kScriptAssemblyName), {}};
};
// Function-local because GAME_REGISTER_TYPE reaches Add from static initialisers in other files,
// whose order is not fixed.
Store& S() {
    static Store s;
    return s;
}
}  // namespace

void TypeRegistry::Add(TypeEntry e) {
    auto& s = S();
    // A repeated registration is dropped whole, so the first one's kind and bases stay.
    if (s.byType.count(e.type)) return;
    // This moves from e, so the index keys below are read through p.
    s.entries.push_back(std::move(e));
    const TypeEntry* p = &s.entries.back();
    s.byType[p->type] = p;
    s.byName[p->fullName] = p;
    s.assembly.types.push_back(p);
}

const TypeEntry* TypeRegistry::Find(std::type_index type) {
    auto& s = S();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

const TypeEntry* TypeRegistry::FindByName(std::string_view fullName) {
    auto& s = S();
    auto it = s.byName.find(fullName);
    return it == s.byName.end() ? nullptr : it->second;
}

bool TypeRegistry::IsA(std::type_index type, std::type_index base) {
    if (type == base) return true;
    const TypeEntry* e = Find(type);
    if (!e) return false;
    // Climbs depth first. A base without an entry can still match by equality, but the climb ends
    // there.
    for (auto b : e->bases)
        if (IsA(b, base)) return true;
    return false;
}

const Assembly* AssemblyExtension::DefaultScriptAssembly() {
    auto& s = S();
    return s.assembly.types.empty() ? nullptr : &s.assembly;
}

const Assembly* AssemblyExtension::GetAssembly(std::string_view) { return nullptr; }

const TypeEntry* AssemblyExtension::GetDefaultAssemblyType(std::string_view typeName) {
    return TypeRegistry::FindByName(typeName);
}

std::vector<const TypeEntry*> AssemblyExtension::GetTypeList(std::string_view assemblyName) {
    const Assembly* a = GetAssembly(assemblyName);
    return a ? a->types : std::vector<const TypeEntry*>{};
}

std::vector<const TypeEntry*> AssemblyExtension::Inheriting(std::type_index base, TypeKind kind) {
    std::vector<const TypeEntry*> out;
    // The base itself is listed too when it is registered with this kind, since IsA accepts equal
    // types.
    for (const TypeEntry* e : S().assembly.types)
        if (e->kind == kind && TypeRegistry::IsA(e->type, base)) out.push_back(e);
    return out;
}

}  // namespace game
