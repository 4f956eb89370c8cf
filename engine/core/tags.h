// Tags and layers: the name <-> index tables shared by every object.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Tags {
public:
    // Built in: "Untagged" (0), "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
    // "GameController".
    static int Add(std::string_view name);  // index of the (possibly new) tag
    static int IndexOf(std::string_view name);  // -1 when unknown
    static const std::string& NameOf(int index);
    static void Reset();
};

class LayerMask {
public:
    // 32 layers; built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static bool Define(int layer, std::string_view name);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void Reset();
};

}  // namespace engine
