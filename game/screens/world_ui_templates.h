// The UI components the world-UI templates (content/world/templates) are written with: a world
// canvas, fade groups, images by sprite name (the set by its prefix) and texts, and the markers' own components. Also
// what lets the pool copy those templates; installs the screen sprite loader canvas particles use.
#pragma once

#include <string>

namespace game {

void RegisterWorldUiTemplateComponents();
// The sprite set a world-UI template's image sprite comes from, by the sprite's name.
std::string WorldUiSpriteSet(const std::string& sprite);
// The sprite set a canvas particle's "sprite" comes from (its world twin asks the world sprites).
extern const char* const kScreenParticleSpriteSet;

}  // namespace game
