#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine::render {

void DrawList::Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices, float depth,
                   int order) {
    Item it{texture, static_cast<std::uint32_t>(vertices_.size()), static_cast<std::uint32_t>(vertices.size()),
            static_cast<std::uint32_t>(indices_.size()), static_cast<std::uint32_t>(indices.size()), depth, order,
            static_cast<std::uint32_t>(items_.size())};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    items_.push_back(it);
}

void DrawList::AddQuad(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3 corners[4],
                       Color tint, int order) {
    // corners: bottom-left, bottom-right, top-right, top-left.
    const glm::vec4 uv = sprite.Uv();
    const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    Vertex v[4];
    float depth = 0.f;
    const Color32 c = Color32(tint);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = cam.WorldToScreenPoint(corners[i], screen);
        v[i].pos = {p.x, static_cast<float>(screen.y) - p.y};
        v[i].color = c;
        v[i].uv = uvs[i];
        depth += p.z * 0.25f;
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Add(sprite.texture.get(), v, idx, depth, order);
}

void DrawList::AddBillboard(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3& world,
                            glm::vec2 size, Color tint, int order) {
    const glm::vec3 r = cam.Right() * size.x, u = cam.Up() * size.y;
    const glm::vec3 bl = world - r * sprite.pivot.x - u * sprite.pivot.y;
    const glm::vec3 corners[4] = {bl, bl + r, bl + r + u, bl + u};
    AddQuad(cam, screen, sprite, corners, tint, order);
}

void DrawList::AddGroundQuad(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3& world,
                             glm::vec2 size, Color tint, int order) {
    const glm::vec3 hx{size.x * 0.5f, 0.f, 0.f}, hz{0.f, 0.f, size.y * 0.5f};
    const glm::vec3 corners[4] = {world - hx - hz, world + hx - hz, world + hx + hz, world - hx + hz};
    AddQuad(cam, screen, sprite, corners, tint, order);
}

void DrawList::Sort() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
}

void DrawList::Flush(Renderer& renderer) {
    for (const Item& it : items_) {
        renderer.DrawGeometry(it.texture, std::span<const Vertex>(vertices_.data() + it.firstVertex, it.vertexCount),
                              std::span<const int>(indices_.data() + it.firstIndex, it.indexCount));
    }
}

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

std::vector<float> DrawList::Depths() const {
    std::vector<float> d;
    for (const Item& it : items_) d.push_back(it.depth);
    return d;
}

}  // namespace engine::render
