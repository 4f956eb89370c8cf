// World sprites: the sprite renderers and sprite tracks of the world templates (rooms, plots,
// sites, locks, effects, actors) name their sprite alone. This resolver finds such a name in the
// world atlas bundles, which it reads whole the first time a world sprite is asked for; a name in
// none of them falls back to the engine's sprite library (tests and tools fill that one).
#pragma once

#include <string>

#include "engine/render/sprite.h"

namespace game {

class WorldSprites {
public:
    // Makes this the sprite resolver of templates and clips (once; later calls do nothing).
    static void Install();
    // The sprite of a world name; null (logged once per name) when no atlas has it.
    static engine::render::SpritePtr Resolve(const std::string& name);
    // Number of world sprites read so far (0 before the first lookup).
    static int LoadedCount();
};

}  // namespace game
