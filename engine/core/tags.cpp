/*
 * Holds two process-wide name tables, filled with the built-in names on first use. Tags form a
 * growing list where an index is a position, so Add appends and existing indices stay put. Layers
 * are 32 fixed slots, where an empty string marks an unnamed one, and a layer's index is also its
 * bit in a mask.
 */
#include "engine/core/tags.h"

#include <array>
#include <vector>

namespace engine {

namespace {
std::vector<std::string>& TagList() {
    static std::vector<std::string> tags;
    if (tags.empty()) tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    return tags;
}
std::array<std::string, 32>& LayerList() {
    static std::array<std::string, 32> layers;
    static bool init = false;
    if (!init) {
        init = true;
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
    }
    return layers;
}
}  // namespace

int Tags::Add(std::string_view name) {
    // An empty name maps to index 0, "Untagged", and adds nothing.
    if (name.empty()) return 0;
    int i = IndexOf(name);
    if (i >= 0) return i;
    TagList().emplace_back(name);
    return static_cast<int>(TagList().size()) - 1;
}

int Tags::IndexOf(std::string_view name) {
    auto& t = TagList();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Tags::NameOf(int index) {
    auto& t = TagList();
    // An index outside the list falls back to "Untagged", so the returned reference is valid.
    if (index < 0 || static_cast<std::size_t>(index) >= t.size()) return t[0];
    return t[static_cast<std::size_t>(index)];
}

// Cuts the list back to the seven built-in tags, whose indices 0 to 6 do not change.
void Tags::Reset() { TagList().resize(7); }

int LayerMask::NameToLayer(std::string_view name) {
    auto& l = LayerList();
    // Without this test an empty name would match the first unnamed slot, such as layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (l[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return LayerList()[static_cast<std::size_t>(layer)];
}

bool LayerMask::Define(int layer, std::string_view name) {
    if (layer < 0 || layer > 31) return false;
    LayerList()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    // Unknown names add no bit. With the built-in layers, "Default" and "UI" give 1 | 32 = 33.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

void LayerMask::Reset() {
    auto& l = LayerList();
    for (auto& s : l) s.clear();
    l[0] = "Default";
    l[1] = "TransparentFX";
    l[2] = "Ignore Raycast";
    l[4] = "Water";
    l[5] = "UI";
}

}  // namespace engine
