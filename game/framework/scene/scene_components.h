// The components the game's scene files may carry, the physics layer and tags of clickable
// things, and PlaceholderBox (a shaded box that stands in for a building until its art exists).
#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace game {

// Layer 7 holds everything the player can tap in the shelter (mask 129 with Default).
inline constexpr int kClickLayer = 7;
inline constexpr const char* kClickLayerName = "Clickable";
inline constexpr std::array<std::string_view, 11> kPickTags = {
    "WaitUnlock", "Room", "TowerUnlock", "Tower", "Door", "UnlockLand",
    "AirSupply", "RoomAssart", "RoomUnder", "zhaopai", "HeroRoom"};

class PlaceholderBox : public engine::Behaviour {
public:
    glm::vec3 size{1.f};
    glm::vec3 center{0.f};
    engine::Color color{0.6f, 0.6f, 0.6f, 1.f};
    // Drawing layer: a lower order draws first whatever its depth (ground plates that stretch
    // towards the camera under what stands on them take -1).
    int sortingOrder = 0;
    void OnEnable() override;
    void OnDisable() override;
};

// Registers the layer, the tags and every scene component (idempotent).
void RegisterSceneComponents();

}  // namespace game
