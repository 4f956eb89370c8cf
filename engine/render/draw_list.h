// Collects world draws for one camera and sorts them back to front before they reach the renderer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/vertex.h"

namespace engine::render {

class Renderer;

class DrawList {
public:
    // Vertices in screen pixels (y down). `depth` is the view depth (larger = farther);
    // `order` is a sorting layer: higher orders draw later whatever their depth.
    void Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices, float depth,
             int order = 0);

    // A sprite standing upright facing the camera at `world` (its pivot there), `size` world units.
    void AddBillboard(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3& world,
                      glm::vec2 size, Color tint = Color::white(), int order = 0);
    // A sprite lying flat on the ground (x/z plane) centred at `world`.
    void AddGroundQuad(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3& world,
                       glm::vec2 size, Color tint = Color::white(), int order = 0);

    // Back to front: by order, then farther first; equal keys keep their insertion order.
    void Sort();
    void Flush(Renderer& renderer);
    void Clear();
    std::size_t Size() const { return items_.size(); }
    // Depths in draw order (after Sort), for tests.
    std::vector<float> Depths() const;

private:
    struct Item {
        const Texture* texture;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        float depth;
        int order;
        std::uint32_t seq;
    };
    void AddQuad(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3 corners[4],
                 Color tint, int order);
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::render
