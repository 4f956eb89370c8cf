// Vertices handed to the renderer: pixel position (y down), colour, texture coordinate.
#pragma once

#include <glm/vec2.hpp>

#include "engine/math/color.h"

namespace engine::render {

struct Vertex {
    glm::vec2 pos{0.f};
    Color32 color{255, 255, 255, 255};
    glm::vec2 uv{0.f};
};

// Integer pixel rectangle (x, y top-left, y down).
struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const RectI&, const RectI&) = default;
    static RectI Intersect(const RectI& a, const RectI& b);
};

}  // namespace engine::render
