// Row kernels of the headless renderer. Every pixel is an ARGB8888 word; colours are straight
// (not premultiplied) alpha. Each kernel has one formula for every pixel, with no branch on the
// pixel's alpha: out = (src * a + dst * (255 - a)) / 255, rounded, so a fully opaque source copies
// exactly and a fully transparent one leaves the destination as it was.
//
// The vector forms process several pixels per step with the widest instruction set the machine
// offers (picked at run time); the scalar forms are the reference they must match bit for bit.
#pragma once

#include <cstdint>

#include "engine/math/color.h"

namespace engine::render::pixels {

// dst[0..n) = argb.
void FillRow(std::uint32_t* dst, int n, std::uint32_t argb);
// A solid colour `k` over dst[0..n).
void BlendSolidRow(std::uint32_t* dst, int n, Color32 k);
// The same over h rows of n pixels, `pitch` pixels apart (a fill's rows: one call for them all).
void BlendSolidRows(std::uint32_t* dst, int pitch, int n, int h, Color32 k);
// src[i] modulated by `k` (every channel, alpha too) over dst[i].
void TintBlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, Color32 k);
// The opaque fast path, for sources whose every alpha is 255: src[i] modulated by `k` (colour
// only) replaces dst[i]. Equal to TintBlendRow on such sources when k.a is 255.
void TintCopyRow(std::uint32_t* dst, const std::uint32_t* src, int n, Color32 k);
// The same two with the source gathered: pixel i comes from src[cols[i]] (a scaled sprite row).
void TintBlendRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k);
void TintCopyRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k);

// One row of a multi-row draw: pixels x in [x0, x1) of `dst`, from src[cols[x]] (or src[x]
// without cols). A sprite's rows share one column table.
struct RowJob {
    std::uint32_t* dst;
    const std::uint32_t* src;
    std::int32_t x0, x1;
};
// The two sprite kernels over a whole list of rows at once (rows must not overlap): the set-up
// is paid once per draw instead of once per row.
void TintBlendRows(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k);
void TintCopyRows(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k);

// A row of texels read along a straight line through a texture (a rotated or sheared sprite's
// scanline): pixel i takes the texel at (sx + i * dsx, sy + i * dsy), each coordinate clamped to
// [lo, hi] before it is truncated (inside the held pixels truncation is the floor; outside, the
// edge texel), less the origin of the held pixels.
struct TexelWalk {
    const std::uint32_t* texels = nullptr;
    int pitch = 0;  // in pixels
    float sx = 0, sy = 0, dsx = 0, dsy = 0;
    float loX = 0, hiX = 0, loY = 0, hiY = 0;
    int originX = 0, originY = 0;
};
void GatherWalk(std::uint32_t* out, const TexelWalk& w, int n);

// Whether pixels [first, n) of a walk from (sx, sy) all lie where the clamps change no texel
// (inside the held pixels, where the vector forms skip them):
// the walk is monotone in each coordinate, so its two end pixels tell.
inline bool WalkInside(const TexelWalk& w, float sx, float sy, int first, int n) {
    if (n <= first) return true;
    // The reference's own formula for the two end pixels; [lo, hi + 1) truncates as the clamps do.
    auto in = [](float v, float lo, float hi) { return (lo <= v) & (v < hi + 1.f); };
    const float f0 = static_cast<float>(first), f1 = static_cast<float>(n - 1);
    // Every test taken (no early out): a row's set-up runs without a branch to mispredict.
    return in(sx + f0 * w.dsx, w.loX, w.hiX) & in(sx + f1 * w.dsx, w.loX, w.hiX) & in(sy + f0 * w.dsy, w.loY, w.hiY) &
           in(sy + f1 * w.dsy, w.loY, w.hiY);
}
// The reference forms, one pixel at a time.
namespace scalar {
void GatherWalk(std::uint32_t* out, const TexelWalk& w, int n);
void TintBlendRows(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k);
void TintCopyRows(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k);
void BlendSolidRow(std::uint32_t* dst, int n, Color32 k);
void BlendSolidRows(std::uint32_t* dst, int pitch, int n, int h, Color32 k);
// cols null: src[i].
void TintBlendRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k);
void TintCopyRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k);
}  // namespace scalar

// Overdraw: while counting is on, every pixel a blending kernel covers (a blended row, a
// half-transparent fill, a blended walk) is added to one running count; copies and opaque fills
// are not counted. Off by default (a test of one flag per call).
void CountBlended(bool on);
std::uint64_t BlendedPixels();
void ResetBlended();

// Off: the dispatching kernels above run the scalar forms (tests compare the two). Returns the
// previous setting.
bool SetVectorLoops(bool on);
// Name of the instruction set the vector forms run on ("AVX2", "SSSE3", "NEON", ...).
const char* VectorTargetName();

}  // namespace engine::render::pixels
