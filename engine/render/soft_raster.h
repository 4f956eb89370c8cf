// The headless renderer's own drawing: clipped rect fills, sprite blits (nearest or bilinear,
// tinted in the same loop) and flat or textured triangles, straight into an ARGB8888 surface.
// None of it allocates once its scratch row has grown to the widest span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/math/color.h"
#include "engine/render/soft_blend.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

namespace engine::render::soft {

// A clear not written yet: each row is filled on the first draw into it, so the draw finds it
// in the cache; whatever no draw reached is filled before anything reads the surface.
struct PendingClear {
    std::vector<std::uint8_t> rows;  // 1: the row still waits for the clear
    std::uint32_t argb = 0;
    int width = 0;
    int left = 0;  // rows still waiting
    // Whether any of rows [y0, y1) still waits.
    bool AnyIn(int y0, int y1) const {
        return left > 0 && std::memchr(rows.data() + y0, 1, static_cast<std::size_t>(y1 - y0)) != nullptr;
    }
    void Fill(std::uint32_t* row, int y) {
        pixels::FillRow(row, width, argb);
        rows[static_cast<std::size_t>(y)] = 0;
        --left;
    }
};

// Where to draw: the surface's pixels and the clip (already inside the surface).
struct Target {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    RectI clip;
    PendingClear* pending = nullptr;
    // Every draw reaches a row through here (the pending clear lands first).
    std::uint32_t* Row(int y) const {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        if (pending && pending->left > 0 && pending->rows[static_cast<std::size_t>(y)]) pending->Fill(row, y);
        return row;
    }
};

// What to draw from: ARGB8888 pixels; `opaque` when every alpha is 255. The pixels may be only
// the part at (originX, originY) of a larger image of fullWidth x fullHeight (texture coordinates
// are of the whole; reads outside the part clamp to its edge).
struct Image {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;  // of the pixels held
    int originX = 0, originY = 0;
    int fullWidth = 0, fullHeight = 0;  // 0: the pixels are the whole image
    bool opaque = false;
    const Texture::RowSpan* rows = nullptr;  // one per source row, when known
    // The texture's serial: scaled draws of it may be kept (0: never kept; the pixels may change).
    std::uint64_t id = 0;
    float FullWidth() const { return static_cast<float>(fullWidth > 0 ? fullWidth : width); }
    float FullHeight() const { return static_cast<float>(fullHeight > 0 ? fullHeight : height); }
};

enum class Filter { Nearest, Bilinear };

// Coverage spans of every row of w x h pixels (pitch in pixels); returns whether all are opaque.
bool ScanRows(const std::uint32_t* pixels, int pitch, int w, int h, std::vector<Texture::RowSpan>& rows);

// Sprites drawn scaled or filtered, kept resampled between frames: a sprite drawn at the same size
// frame after frame is resampled once and then copied and blended like an unscaled one. The
// resampled pixels depend only on the texture, its texture rect, the size drawn and the filter
// (not on where, nor on the clip), so a kept one gives the very pixels resampling would. A draw is
// kept the second time it is asked for (a zoom's one-off sizes are not), within a byte budget, and
// let go when unused for a couple of seconds.
// The kept pixels live in one block of storage of the budget's size, taken on the first kept draw
// and never grown: a let-go draw's bytes go back to a free list (neighbours merged) and the next
// draw that fits takes them, and the entries sit in a fixed table with its own index, so once the
// block is taken keeping, finding, aging out and making draws again allocates nothing. When no
// free run fits, draws unused for a couple of frames give theirs up, least recently used first; a
// draw used every frame is never given up for another.
class ScaledCache {
public:
    struct Key {
        std::uint64_t image = 0;
        std::uint32_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the texture rect's bits
        std::int32_t w = 0, h = 0;
        bool linear = false;
        bool opaque = false;  // the source's flag: a kept draw takes the same copy or blend loops
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        const std::uint32_t* pixels = nullptr;  // w x h, in the cache's block
        const Texture::RowSpan* rows = nullptr;  // h of them, after the pixels
        bool opaque = false;
    };
    // Room for every scaled draw of Chapter_1 at its default zoom (it holds about 14 MB of them): at
    // 4 MB its frame takes about 1.9 times as long and at 12 MB 1.2 times, each draw left out
    // gathering its texels every frame. The block's pages become resident only as draws fill them.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{16} << 20;
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr int kMaxEntries = 1024;  // kept and once-seen draws together

    ScaledCache();
    ~ScaledCache();
    ScaledCache(const ScaledCache&) = delete;
    ScaledCache& operator=(const ScaledCache&) = delete;

    // The kept draw of `key`, made now from `src` if asked for before; null otherwise.
    const Entry* Get(const Key& key, const Image& src, const glm::vec4& uv);
    // Called once a frame (the renderer's clear): ages unused draws out.
    void NextFrame();
    void Clear();
    // Lets everything go and gives the block back; the next kept draw takes one of `bytes`.
    void SetBudget(std::size_t bytes);
    std::size_t Budget() const { return budget_; }
    // The largest draw kept, in pixels: a quarter of the budget (larger ones resample every time).
    std::int64_t MaxPixels() const { return static_cast<std::int64_t>(budget_ / 16); }
    std::size_t Size() const { return kept_; }
    std::size_t Bytes() const { return bytes_; }
    // Draws resampled into the block since the start (a steady frame makes none).
    std::uint64_t Made() const { return made_; }

private:
    struct Slot;
    struct Run {
        std::uint32_t at = 0, size = 0;  // in 32-bit words of the block
    };
    std::uint32_t Words(const Key& key) const;
    int Find(const Key& key) const;
    int NewSlot(const Key& key);
    void DropSlot(int slot);
    int Oldest(bool keptOnly) const;
    bool Take(std::uint32_t words, std::uint32_t& at);
    void GiveBack(Run run);

    std::size_t budget_ = kDefaultBudgetBytes;
    std::unique_ptr<std::byte[]> block_;  // budget_ bytes, taken on the first kept draw
    std::unique_ptr<Slot[]> slots_;       // kMaxEntries, taken with the block
    std::unique_ptr<std::int32_t[]> index_;  // open addressing over the slots, kIndexSize
    std::unique_ptr<std::int32_t[]> unused_;  // free slot numbers, a stack
    std::unique_ptr<Run[]> free_;             // free runs of the block, by address
    int unusedCount_ = 0, freeCount_ = 0;
    std::size_t kept_ = 0, bytes_ = 0;
    std::uint64_t frame_ = 1, made_ = 0;
};

// Where the texels of any coverage of rows [r0, r1) of an image (its serial and pixels) lie: each
// such texel's whole square is inside the octagon of these bounds of x, y, x + y and x - y, in
// texture coordinates. A rotated sprite's rows leave out the pixels that fall outside it.
struct TexelCover {
    std::uint64_t image = 0;
    const std::uint32_t* pixels = nullptr;
    int r0 = 0, r1 = 0;
    float lo[4] = {0, 0, 0, 0}, hi[4] = {0, 0, 0, 0};
    bool any = false;
};

// Working storage of the draws, kept by the renderer: a sprite's column table and one row of
// pixels (or a rotated sprite's planned rows), its rows sorted into the copy and the blend kernel,
// and the kept scaled draws.
struct Scratch {
    std::vector<std::uint32_t> pixels;
    std::vector<float> rowTexels;  // a rotated sprite's rows' first texel coordinates
    std::vector<pixels::RowJob> copy, blend;
    TexelCover covers[4];                // the last few rotated sprites' covers
    int nextCover = 0;
    ScaledCache scaled;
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

// A textured parallelogram (a rotated or sheared sprite: corners in cyclic order, texture
// coordinates a parallelogram too), modulated by `k`: one span per scanline, the pixels whose
// centres lie inside (the two triangles' coverage rule), one texture plane for the whole quad.
// Returns false (nothing drawn) for any other quad. Each row's texels are walked and blended (or
// copied) in one pass, with no row of texels in between.
bool TexturedQuad(const Target& t, const Image& src, const Vertex q[4], Color32 k, Scratch& scratch);

}  // namespace engine::render::soft
