// The mesh a UI graphic hands to the renderer and to its mesh effects.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/color.h"

namespace engine::ui {

struct UIVertex {
    glm::vec3 position{0.f};  // local space of the graphic's rect
    Color32 color{255, 255, 255, 255};
    glm::vec2 uv0{0.f};
};

// Vertices plus a triangle index list, like the toolkit's vertex helper.
class VertexHelper {
public:
    // Room for one quad from the start (a copy too), so a graphic's first mesh, built when it is
    // first drawn (a hit number's crit mark in the middle of a battle), allocates nothing then.
    VertexHelper() { Reserve(); }
    VertexHelper(const VertexHelper& o) : vertices_(o.vertices_), indices_(o.indices_) { Reserve(); }
    VertexHelper& operator=(const VertexHelper&) = default;
    VertexHelper(VertexHelper&&) noexcept = default;
    VertexHelper& operator=(VertexHelper&&) noexcept = default;

    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(glm::vec3 pos, Color32 c, glm::vec2 uv) { vertices_.push_back({pos, c, uv}); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Four corners in order (bottom-left, top-left, top-right, bottom-right or any winding).
    void AddUIVertexQuad(const UIVertex (&quad)[4]) {
        const int start = currentVertCount();
        for (const UIVertex& v : quad) AddVert(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    void PopulateUIVertex(UIVertex& v, int i) const { v = vertices_[static_cast<std::size_t>(i)]; }
    void SetUIVertex(const UIVertex& v, int i) { vertices_[static_cast<std::size_t>(i)] = v; }

    // The triangle stream: three vertices per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const {
        stream.clear();
        stream.reserve(indices_.size());
        for (int i : indices_) stream.push_back(vertices_[static_cast<std::size_t>(i)]);
    }
    // Replaces nothing: appends a triangle stream (call Clear first to replace).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
            const int s = currentVertCount();
            AddVert(stream[i]);
            AddVert(stream[i + 1]);
            AddVert(stream[i + 2]);
            AddTriangle(s, s + 1, s + 2);
        }
    }

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    std::vector<UIVertex>& vertices() { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    void Reserve() {
        vertices_.reserve(4);
        indices_.reserve(6);
    }
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::ui
