// Rect: an axis-aligned 2D rectangle (x, y, width, height), y up.
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

// Stores a corner and a signed size, so width or height may be negative and the stored corner need
// not be the lowest one. The edge getters sort the two sides, and Contains and Overlaps work from
// them, while PointToNormalized and NormalizedToPoint measure from the stored corner and follow
// the sign of the size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    Rect(glm::vec2 pos, glm::vec2 size) : x(pos.x), y(pos.y), width(size.x), height(size.y) {}
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    // x = 10 with width = -4 gives xMin 6 and xMax 10.
    float xMin() const { return std::min(x, x + width); }
    float yMin() const { return std::min(y, y + height); }
    float xMax() const { return std::max(x, x + width); }
    float yMax() const { return std::max(y, y + height); }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
    glm::vec2 min() const { return {xMin(), yMin()}; }
    glm::vec2 max() const { return {xMax(), yMax()}; }

    // Inclusive of the min edges, exclusive of the max edges.
    bool Contains(glm::vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Overlaps(const Rect& o) const {
        // Strict tests: rectangles that only share an edge do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // 0..1 inside the rect, per axis.
    glm::vec2 PointToNormalized(glm::vec2 p) const {
        // A zero size gives 0 instead of dividing by it.
        return {width != 0 ? std::clamp((p.x - x) / width, 0.0f, 1.0f) : 0.0f,
                height != 0 ? std::clamp((p.y - y) / height, 0.0f, 1.0f) : 0.0f};
    }
    glm::vec2 NormalizedToPoint(glm::vec2 n) const { return {x + width * n.x, y + height * n.y}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
