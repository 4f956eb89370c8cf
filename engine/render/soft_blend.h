// Pixel loops of the headless renderer: blended rect fills and tinted, nearest-sampled copies.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/math/color.h"
#include "engine/render/vertex.h"

struct SDL_Surface;

namespace engine::render {

// `dst` is already clipped to the surface; colours are straight (not premultiplied) alpha.
void BlendFill(SDL_Surface* surface, const RectI& dst, Color32 k);
// Copies `uv` (0..1 of `src`, an ARGB8888 surface) stretched over `full`, drawing only the part
// inside `dst`, modulated by `k`. `columns` is scratch space.
void BlendCopy(SDL_Surface* surface, const RectI& dst, const RectI& full, SDL_Surface* src, const glm::vec4& uv, Color32 k,
               std::vector<int>& columns);

}  // namespace engine::render
