// PNG decoding to RGBA (and encoding, for tools and tests) through SDL_image.
#pragma once

#include "engine/assets/asset_types.h"

#include <optional>
#include <span>
#include <string>

namespace engine::assets {

inline constexpr int kMaxTextureSide = 8192;

// Width and height from the PNG header, without decoding; nullopt when it is no PNG.
std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> png);
// Decodes a PNG (only PNG) into tex's width/height/rgba; false with a reason.
bool DecodePng(std::span<const std::uint8_t> png, Texture& tex, std::string* reason);
// RGBA rows top to bottom -> PNG bytes; empty on failure.
Bytes EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine::assets
