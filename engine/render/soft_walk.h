// The set-up of a rotated or sheared sprite's scanlines (soft::TexturedQuad): a vector of rows at
// a time, with a scalar reference that gives the very same rows.
#pragma once

#include <cstdint>

#include "engine/render/soft_blend.h"

namespace engine::render::pixels {
// One side of the quad as the rows meet it: row r (first <= r < last, counted from the plan's
// yStart) crosses it at x + ((yStart + r + 0.5 - y) * dx) / dy, the triangle loops' formula for a
// short edge (y the top end, dy > 0). A side no row centre reaches has first == last.
struct WalkEdge {
    float x = 0, y = 0, dx = 0, dy = 1;
    int first = 0, last = 0;
};
// A rotated or sheared sprite's scanlines, worked out a vector of rows at a time (the set-up of
// WalkBlendRows and WalkCopyRows). Row r (row yStart + r of the target) holds the pixel centres
// between the least and the greatest crossing of the edges it meets, clipped to [clipX0, clipX1);
// its first pixel's texel coordinates are s0 + dsdx (x + 0.5 - ax) + dsdy (y + 0.5 - ay), the
// float formula of the triangle loops. Under `trim` a row wholly inside the held pixels keeps only
// the pixels whose coordinates may fall in the cover: bounds [from, to] along x, y, x + y and
// x - y, already widened past the walk's rounding and the rows' own, with `inv` one over the walk's
// step along each (a bound nearly along the rows, `flat`, can only tell a row wholly outside,
// `spread` its step); with no cover (`covered` false) such a row keeps nothing.
struct WalkPlan {
    float s0x = 0, s0y = 0, dsdxX = 0, dsdxY = 0, dsdyX = 0, dsdyY = 0, ax = 0, ay = 0;
    int yStart = 0, clipX0 = 0, clipX1 = 0;
    bool trim = false, covered = false;
    float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0}, inv[4] = {0, 0, 0, 0}, spread[4] = {0, 0, 0, 0};
    bool flat[4] = {false, false, false, false};
    WalkEdge edges[4];
};
// Per row: its first pixel x0, the pixels [first, end) of it to draw (0 <= first < end where
// kept), the texel coordinates (sx, sy) of its pixel 0 and flags (kRowKept: anything to draw;
// kRowInside: WalkInside holds for the pixels drawn, so the clamps change no texel). Only a kept
// row's values count. Every array holds `rows` rounded up to kPlanPad.
enum : std::int32_t { kRowKept = 1, kRowInside = 2 };
inline constexpr int kPlanPad = 16;
struct PlannedRows {
    std::int32_t *x0, *first, *end, *flags;
    float *sx, *sy;
};
void PlanWalkRows(const WalkPlan& p, const TexelWalk& w, int rows, const PlannedRows& out);

// The kept rows walked, modulated by `k` and blended (or, for sources whose every alpha is 255
// under an opaque `k`, copied) in one pass: row r's pixel i (first <= i < end) is top[r * pitch +
// x0 + i], from the texel at (sx + i * dsx, sy + i * dsy) whatever `first` is, so a row whose
// clear ends are left out reads the very texels of the whole row. The pixels GatherWalk followed
// by TintBlendRow (TintCopyRow) gives, with no row of texels in between.
void WalkBlendRows(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k);
void WalkCopyRows(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k);

namespace scalar {
void PlanWalkRows(const WalkPlan& p, const TexelWalk& w, int rows, const PlannedRows& out);
void WalkBlendRows(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k);
void WalkCopyRows(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k);
}  // namespace scalar

}  // namespace engine::render::pixels
