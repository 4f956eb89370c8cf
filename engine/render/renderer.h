// The one drawing backend: SDL_Renderer in a window, or a software renderer on an off-screen surface.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/math/color.h"
#include "engine/render/soft_raster.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine::render {

// Pixels read back from a frame: tightly packed rows, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 4;  // 4 = RGBA, 3 = RGB
    std::vector<std::uint8_t> pixels;
    Color32 At(int x, int y) const;
};

class Renderer {
public:
    // Output sizes are clamped to this range: a zero or absurd window never reaches SDL.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 8192;
    static glm::ivec2 ClampSize(glm::ivec2 s);

    // Software renderer drawing into an off-screen surface of w x h pixels (headless runs, tests).
    static std::unique_ptr<Renderer> CreateHeadless(int width = 720, int height = 1280);
    // Accelerated renderer for a window (falls back to software when there is no GPU driver).
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer UI components and sprites use; set by whoever owns the frame loop.
    static Renderer* Current();
    static void SetCurrent(Renderer* r);

    bool Headless() const { return surface_ != nullptr; }
    // Draws go to the engine's own pixel loops (headless, no render target bound).
    bool DrawsOwnPixels() const;
    SDL_Renderer* Native() const { return renderer_; }
    // Size of the drawing area in pixels (window pixels or the surface), clamped.
    glm::ivec2 OutputSize() const;

    void Clear(Color c);
    // Textured, vertex-coloured triangles; `texture` null draws flat colour. Indices may be empty
    // (then vertices are taken three at a time).
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {});
    void FillRect(const RectI& r, Color c);
    // A screen-aligned sprite: `uv` (0..1 of the texture) stretched over `dst`, modulated by `k`
    // (the tint times any brightness). Null texture fills `dst` with `k`.
    enum class Filter { Nearest, Bilinear };
    void DrawSprite(const Texture* texture, const RectI& dst, const glm::vec4& uv, Color32 k,
                    Filter filter = Filter::Nearest);
    // Several sprites of one texture in order: the target and the texture are looked up once.
    struct SpriteDraw {
        RectI dst;
        glm::vec4 uv;
        Color32 k;
        Filter filter;
    };
    void DrawSprites(const Texture* texture, std::span<const SpriteDraw> sprites);

    // Clip stack: each push intersects with the one below.
    void PushClip(const RectI& r);
    void PopClip();
    std::optional<RectI> CurrentClip() const;

    void Present();

    // Textures. A failed load logs one line and returns null; callers draw a placeholder.
    TexturePtr LoadTexture(const std::filesystem::path& file);
    TexturePtr LoadTextureFromMemory(std::span<const std::uint8_t> bytes, const std::string& name);
    // Does not free `surface`. keepPixels: remember a copy for the grey / silhouette looks.
    TexturePtr CreateTexture(SDL_Surface* surface, const std::string& name, bool keepPixels = false);
    enum class Look { Normal, Grey, Silhouette };
    // The texture drawn with a look: grey = luminance, silhouette = white with the alpha kept
    // (tinted by the vertex colour). Built once per texture; the plain texture when it kept no pixels.
    const Texture* WithLook(const Texture* texture, Look look);
    const Texture* WhiteTexture();
    // A texture over shared ARGB8888 pixels (not copied): the headless renderer draws from them,
    // a window's renderer uploads them and keeps them for the looks.
    TexturePtr CreateTexture(std::shared_ptr<SDL_Surface> argb, const std::string& name);
    // A headless texture's `source` pixels were drawn again in place (same size): its row spans
    // are scanned again and it is renewed (Texture::Renew).
    void PixelsChanged(Texture& texture);
    // Headless only (null otherwise): a texture of `size` whose ARGB8888 pixels `part` (not
    // copied) are only the part at `origin`; it draws exactly as the whole texture does wherever
    // the draw reads inside the part. A sprite cut with a small margin from an atlas holds just
    // its own pixels and keeps the atlas's coordinates.
    TexturePtr CreatePartialTexture(std::shared_ptr<SDL_Surface> part, glm::ivec2 size, glm::ivec2 origin,
                                    const std::string& name);
    // Headless only (null otherwise): the same texture with no pixels yet (`pendingCut`), for a
    // cut made when it is first shown; FillCut gives it its `partSize` pixels at `origin`.
    TexturePtr CreatePendingCut(glm::ivec2 partSize, glm::ivec2 size, glm::ivec2 origin, const std::string& name);
    static void FillCut(Texture& texture, std::shared_ptr<SDL_Surface> part);
    // A texture holding read-back pixels (RGB or RGBA).
    TexturePtr CreateTexture(const PixelImage& img, const std::string& name);

    // Read back (part of) the current target. Empty rect = whole output.
    PixelImage ReadPixels(RectI rect = {}, int channels = 4) const;
    bool SavePng(const std::filesystem::path& file) const;
    static bool SavePng(const PixelImage& img, const std::filesystem::path& file);

    // Draw `draw` once into an off-screen target of the output size and read back `rect` as RGB
    // (the camera capture used for share pictures). The frame on screen is left as it was.
    PixelImage CaptureOffscreen(const std::function<void()>& draw, RectI rect);

    // Counters of the current frame (reset by Clear).
    int DrawCalls() const { return drawCalls_; }
    // Overdraw of the headless draws: the pixels covered by blended draws this frame (divided by
    // the screen's pixels: how many screens' worth were blended). Counted only while switched on
    // (off by default: a benchmark's figure, not the game's).
    static void CountBlendedPixels(bool on);
    std::uint64_t BlendedPixels() const;
    // The kept scaled draws (their count, bytes and how many were made: a benchmark's figures).
    const soft::ScaledCache& ScaledDraws() const { return scratch_.scaled; }
    // Bumped for every renderer made; caches keyed on textures compare it to drop stale entries.
    std::uint64_t Generation() const { return generation_; }

private:
    Renderer() = default;
    void ApplyClip();
    // `pixels`: the ARGB8888 copy the texture keeps (made from `surface`), or null.
    TexturePtr MakeTexture(SDL_Surface* surface, std::shared_ptr<SDL_Surface> pixels, const std::string& name);
    // The surface to draw into with the engine's own pixel loops (headless, no render target).
    bool SoftTarget(soft::Target& t) const;
    // Fills the rows a headless clear has left for the draws (before SDL or a read-back sees them).
    void FinishClear() const;
    // One sprite of `texture` by the pixel loops; `image` is the texture's, renewed when a cut drawn
    // from its kept scaled copy alone is made whole again for a draw that copy cannot give.
    void BlitSprite(const soft::Target& t, const Texture& texture, soft::Image& image, const RectI& dst,
                    const glm::vec4& uv, Color32 k, Filter filter);
    bool MakeWhole(const Texture& texture, soft::Image& image);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // textures' life token
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    TexturePtr white_;
    std::vector<RectI> clips_;
    soft::Scratch scratch_;
    mutable soft::PendingClear pendingClear_;
    std::vector<int> restIndices_;
    int drawCalls_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine::render
