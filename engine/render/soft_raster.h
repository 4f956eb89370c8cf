// The headless renderer's own drawing: clipped rect fills, sprite blits (nearest or bilinear,
// tinted in the same loop) and flat or textured triangles, straight into an ARGB8888 surface.
// None of it allocates once its scratch row has grown to the widest span.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/math/color.h"
#include "engine/render/soft_blend.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

namespace engine::render::soft {

// Where to draw: the surface's pixels and the clip (already inside the surface).
struct Target {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    RectI clip;
    std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// What to draw from: ARGB8888 pixels; `opaque` when every alpha is 255.
struct Image {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
    bool opaque = false;
    const Texture::RowSpan* rows = nullptr;  // one per source row, when known
};

enum class Filter { Nearest, Bilinear };

// Working storage of the draws, kept by the renderer: a sprite's column table and one row of
// pixels, and its rows sorted into the copy and the blend kernel.
struct Scratch {
    std::vector<std::uint32_t> pixels;
    std::vector<pixels::RowJob> copy, blend;
};

// `k` over the part of `dst` inside the clip (a plain fill when opaque).
void FillRect(const Target& t, const RectI& dst, Color32 k);
// `uv` (0..1 of `src`) stretched over `full`, modulated by `k`; only the part inside the clip.
void Blit(const Target& t, const Image& src, const RectI& full, const glm::vec4& uv, Color32 k, Filter filter,
          Scratch& scratch);
// A triangle of one colour. Pixels whose centre lies inside are drawn (top and left edges in,
// bottom and right out), so triangles sharing an edge neither overlap nor leave a gap.
void FillTriangle(const Target& t, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color32 k);
// A textured triangle (nearest texel, affine), modulated by `k`; same coverage rule.
void TexturedTriangle(const Target& t, const Image& src, const Vertex& a, const Vertex& b, const Vertex& c, Color32 k,
                      Scratch& scratch);

}  // namespace engine::render::soft
