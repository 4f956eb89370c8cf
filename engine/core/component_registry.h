// The component registry: creates components by registered name, sets their fields by
// name from JSON, and clones them for Instantiate. Scenes and templates go through it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_value.h"
#include "engine/core/type_name.h"

namespace engine {

class Component;

class ComponentRegistry {
public:
    using FieldSetter = std::function<bool(Component&, const nlohmann::json&)>;
    struct TypeInfo {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> create;               // may be empty
        std::function<std::unique_ptr<Component>(const Component&)> clone;  // may be empty
        std::map<std::string, FieldSetter, std::less<>> fields;
    };

    // Adds (or replaces) a type. Returns a builder for its fields:
    //   ComponentRegistry::Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
    template <class T>
    class Builder {
    public:
        explicit Builder(TypeInfo& info) : info_(&info) {}
        // A public member of a JSON-readable type (numbers, bool, string, glm vectors, quat,
        // Color, and vectors of those).
        template <class M>
        Builder& Field(std::string name, M T::*member) {
            info_->fields[std::move(name)] = [member](Component& c, const nlohmann::json& j) {
                return json_value::Read(j, static_cast<T&>(c).*member);
            };
            return *this;
        }
        // Anything else: a function that reads the value and returns false when it cannot.
        Builder& Field(std::string name, std::function<bool(T&, const nlohmann::json&)> set) {
            info_->fields[std::move(name)] = [set = std::move(set)](Component& c, const nlohmann::json& j) {
                return set(static_cast<T&>(c), j);
            };
            return *this;
        }

    private:
        TypeInfo* info_;
    };

    template <class T>
    static Builder<T> Register(std::string name = std::string(TypeName<T>())) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (std::is_copy_constructible_v<T>)
            info.clone = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
        return Builder<T>(Add(std::move(info)));
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static std::unique_ptr<Component> Create(std::string_view name);
    // A copy of the component's fields, or null (logged once per type) when its type is not
    // registered or cannot be copied.
    static std::unique_ptr<Component> Clone(const Component& c);
    static std::vector<std::string> Names();

private:
    static TypeInfo& Add(TypeInfo info);
};

}  // namespace engine
