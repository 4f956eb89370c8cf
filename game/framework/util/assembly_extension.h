// AssemblyExtension: finds the game's own types by name and lists the classes or
// interfaces that derive from a type. C++ has no reflection, so types are entered in a
// registry (GAME_REGISTER_TYPE) with their kind and their direct bases.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/type_name.h"

namespace game {

enum class TypeKind { Class, Interface };

struct TypeEntry {
    std::string fullName;  // "game::UIMgr"
    std::string name;      // "UIMgr"
    TypeKind kind = TypeKind::Class;
    std::type_index type = typeid(void);
    std::vector<std::type_index> bases;  // direct bases that are registered too
};

// The module of the game's own types.
struct Assembly {
    std::string name;
    std::vector<const TypeEntry*> types;  // in registration order
};

class TypeRegistry {
public:
    template <class T, class... Bases>
    static bool Register(TypeKind kind) {
        TypeEntry e;
        e.fullName = std::string(engine::QualifiedTypeName<T>());
        e.name = std::string(engine::TypeName<T>());
        e.kind = kind;
        e.type = typeid(T);
        e.bases = {std::type_index(typeid(Bases))...};
        Add(std::move(e));
        return true;
    }
    static const TypeEntry* Find(std::type_index type);
    static const TypeEntry* FindByName(std::string_view fullName);
    // Is `type` a `base` (itself, or through its bases at any depth)?
    static bool IsA(std::type_index type, std::type_index base);

private:
    static void Add(TypeEntry e);
};

class AssemblyExtension {
public:
    // The name the game's own module goes by.
    static constexpr std::string_view kScriptAssemblyName = "game";

    static const Assembly* DefaultScriptAssembly();
    // Nothing is ever added to the module cache, so every name is unknown: null.
    static const Assembly* GetAssembly(std::string_view name);
    static const TypeEntry* GetDefaultAssemblyType(std::string_view typeName);
    // Empty for a name GetAssembly does not know.
    static std::vector<const TypeEntry*> GetTypeList(std::string_view assemblyName);

    template <class T>
    static std::vector<const TypeEntry*> GetInheritClass() {
        return Inheriting(typeid(T), TypeKind::Class);
    }
    template <class T>
    static std::vector<const TypeEntry*> GetAllInheritInterFace() {
        return Inheriting(typeid(T), TypeKind::Interface);
    }
    // t1 as a K, when t1's own class is one of K's classes; null otherwise.
    template <class T, class K>
    static K* GetInterFaceInstance(T* t1) {
        if (!t1) return nullptr;
        const TypeEntry* own = TypeRegistry::Find(typeid(*t1));
        if (!own) return nullptr;
        for (const TypeEntry* e : GetInheritClass<K>())
            if (e->name == own->name) return dynamic_cast<K*>(t1);
        return nullptr;
    }

private:
    static std::vector<const TypeEntry*> Inheriting(std::type_index base, TypeKind kind);
};

}  // namespace game

// At namespace scope in a .cpp: GAME_REGISTER_TYPE(game::UIMgr, Class, engine::Behaviour)
#define GAME_TYPE_CONCAT2(a, b) a##b
#define GAME_TYPE_CONCAT(a, b) GAME_TYPE_CONCAT2(a, b)
#define GAME_REGISTER_TYPE(T, KIND, ...)                                                                      \
    static const bool GAME_TYPE_CONCAT(game_type_registered_, __LINE__) =                                     \
        ::game::TypeRegistry::Register<T __VA_OPT__(, ) __VA_ARGS__>(::game::TypeKind::KIND)
