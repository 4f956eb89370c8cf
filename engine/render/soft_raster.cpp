#include "engine/render/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/soft_blend.h"

namespace engine::render::soft {

namespace {
constexpr int kMinSolidRun = 64;

std::uint32_t* Grow(std::vector<std::uint32_t>& scratch, int n) {
    if (scratch.size() < static_cast<std::size_t>(n)) scratch.resize(static_cast<std::size_t>(n));
    return scratch.data();
}

// One span of source pixels (src[cols[i]], or src[i] without cols) onto the target row.
void PutRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k, bool opaque) {
    if (opaque && k.a == 255) pixels::TintCopyRow(dst, src, cols, n, k);
    else pixels::TintBlendRow(dst, src, cols, n, k);
}
// Bilinear sample at texel coordinates (x, y) of texel centres, fixed point 8.8 weights.
std::uint32_t Bilinear(const Image& src, float x, float y) {
    x = std::clamp(x, 0.f, static_cast<float>(src.width - 1));
    y = std::clamp(y, 0.f, static_cast<float>(src.height - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const auto fx = static_cast<std::uint32_t>((x - static_cast<float>(x0)) * 256.f);
    const auto fy = static_cast<std::uint32_t>((y - static_cast<float>(y0)) * 256.f);
    const std::uint32_t* r0 = src.pixels + static_cast<std::ptrdiff_t>(y0) * src.pitch;
    const std::uint32_t* r1 = src.pixels + static_cast<std::ptrdiff_t>(y1) * src.pitch;
    const std::uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
    const std::uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    std::uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        std::uint32_t acc = 1u << 15;
        for (int i = 0; i < 4; ++i) acc += ((p[i] >> sh) & 0xffu) * w[i];
        out |= (acc >> 16) << sh;
    }
    return out;
}
}  // namespace

void FillRect(const Target& t, const RectI& dstIn, Color32 k) {
    const RectI dst = RectI::Intersect(dstIn, t.clip);
    if (dst.Empty() || k.a == 0) return;
    for (int y = dst.y; y < dst.y + dst.h; ++y) pixels::BlendSolidRow(t.Row(y) + dst.x, dst.w, k);
}

void Blit(const Target& t, const Image& src, const RectI& full, const glm::vec4& uv, Color32 k, Filter filter,
          Scratch& scratch) {
    const RectI dst = RectI::Intersect(full, t.clip);
    if (dst.Empty() || k.a == 0 || src.width <= 0 || src.height <= 0) return;
    const float tw = static_cast<float>(src.width), th = static_cast<float>(src.height);
    const float u0 = uv.x * tw, v0 = uv.y * th;
    const float du = (uv.z - uv.x) * tw / static_cast<float>(full.w), dv = (uv.w - uv.y) * th / static_cast<float>(full.h);
    // Scratch: the source column of every target column, then one gathered row.
    std::uint32_t* buf = Grow(scratch.pixels, dst.w * 2 + src.width + 1);
    auto* cols = reinterpret_cast<std::int32_t*>(buf);
    std::uint32_t* row = buf + dst.w;
    auto* firstAt = reinterpret_cast<std::int32_t*>(buf + 2 * dst.w);  // source column -> first target column at or past it
    const bool linear = filter == Filter::Bilinear;
    for (int x = 0; x < dst.w; ++x)
        cols[x] = std::clamp(static_cast<int>(u0 + (static_cast<float>(dst.x + x - full.x) + 0.5f) * du), 0, src.width - 1);
    if (linear) {
        for (int y = dst.y; y < dst.y + dst.h; ++y) {
            const float fy = v0 + (static_cast<float>(y - full.y) + 0.5f) * dv;
            for (int x = 0; x < dst.w; ++x)
                row[x] = Bilinear(src, u0 + (static_cast<float>(dst.x + x - full.x) + 0.5f) * du - 0.5f, fy - 0.5f);
            PutRow(t.Row(y) + dst.x, row, nullptr, dst.w, k, src.opaque);
        }
        return;
    }
    // Unscaled rows copy straight from the source.
    const bool direct = cols[dst.w - 1] - cols[0] == dst.w - 1;
    const std::int32_t* jobCols = direct ? nullptr : cols;
    const int srcOffset = direct ? cols[0] : 0;
    // Mirrored: the margins are found on the unmirrored columns only.
    const bool forward = cols[dst.w - 1] >= cols[0] && du > 0.f;
    const bool spans = forward && src.rows && !src.opaque;
    const bool copyAll = src.opaque && k.a == 255;
    if (spans) {
        int c = 0;
        for (int x = 0; x < dst.w; ++x)
            for (; c <= cols[x]; ++c) firstAt[c] = x;
        for (; c <= src.width; ++c) firstAt[c] = dst.w;
    }
    // Every row goes into the copy or the blend list (a row may be split between them: its solid
    // run copies), then each kernel runs once over its list.
    std::vector<pixels::RowJob>& copy = scratch.copy;
    std::vector<pixels::RowJob>& blend = scratch.blend;
    copy.clear();
    blend.clear();
    int spanRow = -1, x0 = 0, x1 = 0, s0 = 0, s1 = 0;
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        const float fy = v0 + (static_cast<float>(y - full.y) + 0.5f) * dv;
        std::uint32_t* out = t.Row(y) + dst.x;
        const int sy = std::clamp(static_cast<int>(fy), 0, src.height - 1);
        const std::uint32_t* srow = src.pixels + static_cast<std::ptrdiff_t>(sy) * src.pitch + srcOffset;
        if (!spans) {
            (copyAll ? copy : blend).push_back({out, srow, 0, dst.w});
            continue;
        }
        // Skip the row's empty margins; its solid run copies (the same pixels blending would give).
        if (sy != spanRow) {
            // Scaled up, neighbouring rows share a source row: map its spans once.
            spanRow = sy;
            const Texture::RowSpan& span = src.rows[sy];
            x0 = firstAt[span.first];
            x1 = firstAt[span.last];
            s0 = s1 = x1;
            if (k.a == 255 && span.solidLast > span.solidFirst) {
                s0 = std::max(x0, firstAt[span.solidFirst]);
                s1 = std::max(s0, std::min(x1, firstAt[span.solidLast]));
                // A short run is not worth splitting the row into three.
                if (s1 - s0 < kMinSolidRun) s0 = s1 = x1;
            }
        }
        if (s0 > x0) blend.push_back({out, srow, x0, s0});
        if (s1 > s0) copy.push_back({out, srow, s0, s1});
        if (x1 > s1) blend.push_back({out, srow, s1, x1});
    }
    pixels::TintCopyRows(copy.data(), static_cast<int>(copy.size()), jobCols, k);
    pixels::TintBlendRows(blend.data(), static_cast<int>(blend.size()), jobCols, k);
}

namespace {
// Walks the scanlines of a triangle, calling span(y, x0, x1) for the pixels [x0, x1) of row y
// whose centres are inside.
template <class Span>
void Scan(const Target& t, glm::vec2 a, glm::vec2 b, glm::vec2 c, Span&& span) {
    if (a.y > b.y) std::swap(a, b);
    if (b.y > c.y) std::swap(b, c);
    if (a.y > b.y) std::swap(a, b);
    if (!(c.y > a.y)) return;  // flat, or NaN
    const int yStart = std::max(t.clip.y, static_cast<int>(std::ceil(a.y - 0.5f)));
    const int yEnd = std::min(t.clip.y + t.clip.h, static_cast<int>(std::ceil(c.y - 0.5f)));
    const float longSlope = (c.x - a.x) / (c.y - a.y);
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xl = a.x + (yc - a.y) * longSlope;
        float xs;
        if (yc < b.y) xs = b.y > a.y ? a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y) : b.x;
        else xs = c.y > b.y ? b.x + (yc - b.y) * (c.x - b.x) / (c.y - b.y) : b.x;
        float lo = std::min(xl, xs), hi = std::max(xl, xs);
        int x0 = static_cast<int>(std::ceil(lo - 0.5f)), x1 = static_cast<int>(std::ceil(hi - 0.5f));
        x0 = std::max(x0, t.clip.x);
        x1 = std::min(x1, t.clip.x + t.clip.w);
        if (x1 > x0) span(y, x0, x1);
    }
}
}  // namespace

void FillTriangle(const Target& t, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color32 k) {
    if (k.a == 0 || t.clip.Empty()) return;
    Scan(t, a, b, c, [&](int y, int x0, int x1) { pixels::BlendSolidRow(t.Row(y) + x0, x1 - x0, k); });
}

void TexturedTriangle(const Target& t, const Image& src, const Vertex& a, const Vertex& b, const Vertex& c, Color32 k,
                      Scratch& scratch) {
    if (k.a == 0 || t.clip.Empty() || src.width <= 0 || src.height <= 0) return;
    // Texel coordinates as planes over the screen: s = s0 + dsx (x - a.x) + dsy (y - a.y).
    const glm::vec2 e1 = b.pos - a.pos, e2 = c.pos - a.pos;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (det == 0.f || !std::isfinite(det)) return;
    const float tw = static_cast<float>(src.width), th = static_cast<float>(src.height);
    const glm::vec2 s0 = a.uv * glm::vec2(tw, th), s1 = b.uv * glm::vec2(tw, th), s2 = c.uv * glm::vec2(tw, th);
    const glm::vec2 ds1 = s1 - s0, ds2 = s2 - s0;
    const glm::vec2 dx = (ds1 * e2.y - ds2 * e1.y) / det;
    const glm::vec2 dy = (ds2 * e1.x - ds1 * e2.x) / det;
    std::uint32_t* row = Grow(scratch.pixels, t.clip.w);
    Scan(t, a.pos, b.pos, c.pos, [&](int y, int x0, int x1) {
        glm::vec2 s = s0 + dx * (static_cast<float>(x0) + 0.5f - a.pos.x) + dy * (static_cast<float>(y) + 0.5f - a.pos.y);
        for (int x = 0; x < x1 - x0; ++x, s += dx) {
            const int sx = std::clamp(static_cast<int>(std::floor(s.x)), 0, src.width - 1);
            const int sy = std::clamp(static_cast<int>(std::floor(s.y)), 0, src.height - 1);
            row[x] = src.pixels[static_cast<std::ptrdiff_t>(sy) * src.pitch + sx];
        }
        PutRow(t.Row(y) + x0, row, nullptr, x1 - x0, k, src.opaque);
    });
}

}  // namespace engine::render::soft
