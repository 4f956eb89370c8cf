// World sprites: the sprite renderers and sprite tracks of the world templates (rooms, plots,
// sites, locks, effects, actors) name their sprite alone. This resolver finds such a name in the
// world atlas bundles; a name in none of them falls back to the engine's sprite library (tests
// and tools fill that one). Only the sprites on the screen hold pixels: under the headless renderer
// each is a cut of its atlas (with the atlas's coordinates, so it draws the same pixels) made once
// the world drawer puts it on the screen and let go again after a while off it. Each atlas's sprite
// list is read once and kept (names and rects, not pixels). A window's renderer shares whole atlases.
#pragma once

#include <cstddef>
#include <string>

#include "engine/render/sprite.h"

namespace game {

class WorldSprites {
public:
    // Makes this the sprite resolver of templates and clips (once; later calls do nothing).
    static void Install();
    // Whether templates and clips resolve their sprites here (then nobody need load a set whole).
    static bool Installed();
    // The sprite of a world name; null (logged once per name) when no atlas has it.
    static engine::render::SpritePtr Resolve(const std::string& name);
    // Number of world sprites read so far (0 before the first lookup).
    static int LoadedCount();
    // Times an atlas's sprite list was read (each atlas once a run, unless it could not be read).
    static int AtlasReads();
    // Bytes of world pixels held right now, for the memory budget: the sprites read so far (a
    // sprite cut from its atlas counts its own rect, a shared texture counts once, whole) and the
    // atlas rows decoded whole right now.
    static std::size_t HeldPixelBytes();
};

}  // namespace game
