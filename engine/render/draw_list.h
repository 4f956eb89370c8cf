// Collects world draws for one camera and sorts them back to front before they reach the renderer.
// Screen-aligned sprites are kept as rectangles and drawn by the renderer's sprite blit; only
// sheared or rotated ones (and meshes) go through the triangle path. The list keeps its storage
// from frame to frame: after the first frames a steady scene adds without allocating.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/vertex.h"

namespace engine::render {

class DrawList {
public:
    // Back: triangles wound clockwise on screen (seen from behind) are dropped. Closed meshes
    // wind every face counter-clockwise as seen from outside.
    enum class Cull { None, Back };

    // Vertices in screen pixels (y down). `depth` is the view depth (larger = farther);
    // `order` is a sorting layer: higher orders draw later whatever their depth.
    void Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices, float depth,
             int order = 0, Cull cull = Cull::None);
    // A screen-aligned rectangle of `texture` (uv 0..1; u0 > u1 mirrors), in pixels.
    void AddSprite(const Texture* texture, const RectI& dst, const glm::vec4& uv, Color32 color, float depth,
                   int order = 0, Renderer::Filter filter = Renderer::Filter::Nearest);

    // A sprite standing upright facing the camera at `world` (its pivot there), `size` world units.
    void AddBillboard(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3& world,
                      glm::vec2 size, Color tint = Color::white(), int order = 0);
    // The same with the view's axes worked out once for many billboards (cam.ViewAxes()).
    void AddBillboard(const CameraView& cam, const CameraView::Axes& axes, glm::ivec2 screen, const Sprite& sprite,
                      const glm::vec3& world, glm::vec2 size, Color tint, int order);
    // Under an orthographic camera: false when a billboard is plainly off the screen, told from its
    // pivot's projected point and its two edges on the screen, with a margin of pixels far above the
    // rounding of either way (one it rules out is one its exact corners would leave out too). Always
    // true under a perspective camera.
    static bool BillboardMayShow(const CameraView& cam, const CameraView::Axes& axes, glm::ivec2 screen,
                                 glm::vec2 pivot, const glm::vec3& world, glm::vec2 size);
    // A sprite lying flat on the ground (x/z plane) centred at `world`.
    void AddGroundQuad(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3& world,
                       glm::vec2 size, Color tint = Color::white(), int order = 0);

    // Back to front: by order, then farther first; equal keys keep their insertion order.
    void Sort();
    // Draws every item in order. When the renderer writes its pixels itself, a long list is drawn
    // band by band (each band's rows stay in the cache while every item over it draws): each
    // pixel still sees the same draws in the same order, so the picture is the same.
    void Flush(Renderer& renderer);
    // The same picture in one pass, item after item (tests compare the two).
    void FlushInOnePass(Renderer& renderer);
    static constexpr int kBandHeight = 128;
    static constexpr std::size_t kMinItemsForBands = 64;
    void Clear();
    std::size_t Size() const { return items_.size(); }
    // How many items are screen-aligned sprites (the rest are triangles), for tests.
    std::size_t SpriteCount() const;
    // Depths in draw order (after Sort), for tests.
    std::vector<float> Depths() const;

private:
    struct Item {
        const Texture* texture;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;  // sprites: index into sprites_
        float depth;
        int order;
        std::uint32_t seq;
        bool sprite;
        int top, bottom;  // the screen rows [top, bottom) it may touch
    };
    // Draws the items [first, last) that touch rows [top, bottom): runs of sprites of one
    // texture in one renderer call.
    void DrawRange(Renderer& renderer, int top, int bottom);
    using SpriteItem = Renderer::SpriteDraw;
    void AddQuad(const CameraView& cam, const CameraView::Axes& axes, glm::ivec2 screen, const Sprite& sprite,
                 const glm::vec3 corners[4], Color tint, int order);
    std::vector<Item> items_;
    std::vector<SpriteItem> sprites_;
    std::vector<SpriteItem> batch_;  // the run of one texture's sprites being gathered
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    // Something in the list is drawn by SDL (vertex-shaded triangles, textures without their
    // pixels): then the list draws in one pass.
    bool sdlItems_ = false;
    // An item's texture is a cut not made yet: Flush tells whether it was made since.
    bool unmadeCuts_ = false;
    void NoteSource(const Texture* texture);
};

}  // namespace engine::render
