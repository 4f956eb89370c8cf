// Drawable sprites made from the sprites that bundles hand out (decoded pixels + rect).
#pragma once

#include <memory>

#include "engine/assets/asset_types.h"
#include "engine/render/sprite.h"

namespace engine::render {

// The drawable form of a bundle sprite: same name, rect, pivot and border over a texture made
// once per bundle texture by the current renderer (no texture when there is no renderer, as in
// logic-only tests; the sprite still carries its name and size). Null for null.
SpritePtr FromAsset(const std::shared_ptr<const assets::Sprite>& sprite);

// The bundle sprite cut from its texture with a small margin, as a texture holding only those
// pixels in the whole texture's coordinates (it draws exactly as FromAsset's sprite does), with
// the art's pixels per unit. Only the headless renderer draws such textures: null under a window's
// renderer, with no renderer, or when the texture's pixels are gone. Not cached.
SpritePtr CutFromAsset(const assets::Sprite& sprite);

}  // namespace engine::render
