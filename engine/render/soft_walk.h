// The set-up of a rotated or sheared sprite's scanlines (soft::TexturedQuad): a vector of rows at
// a time, with a scalar reference that gives the very same rows.
#pragma once

#include <cstdint>

#include "engine/render/soft_blend.h"

namespace engine::render::pixels {
// A rotated or sheared sprite's scanlines, worked out a vector of rows at a time (the set-up of
// WalkBlendRows and WalkCopyRows). Row r (row yStart + r of the target) holds the pixel centres
// between its edge crossings lo[r] and hi[r], clipped to [clipX0, clipX1); its first pixel's texel
// coordinates are s0 + dsdx (x + 0.5 - ax) + dsdy (y + 0.5 - ay), the float formula of the
// triangle loops. Under `trim` a row wholly inside the held pixels keeps only the pixels whose
// coordinates may fall in the cover: bounds [from, to] along x, y, x + y and x - y, already widened
// past the walk's rounding and the rows' own, with `inv` one over the walk's step along each (a bound nearly along
// the rows, `flat`, can only tell a row wholly outside, `spread` its step); with no cover
// (`covered` false) such a row keeps nothing.
struct WalkPlan {
    float s0x = 0, s0y = 0, dsdxX = 0, dsdxY = 0, dsdyX = 0, dsdyY = 0, ax = 0, ay = 0;
    int yStart = 0, clipX0 = 0, clipX1 = 0;
    bool trim = false, covered = false;
    float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0}, inv[4] = {0, 0, 0, 0}, spread[4] = {0, 0, 0, 0};
    bool flat[4] = {false, false, false, false};
};
// Per row: its first pixel x0, the pixels [first, end) of it to draw, its texel coordinates and
// flags (kRowKept: anything to draw; kRowInside: WalkInside holds for the whole row). Every array
// holds `rows` rounded up to kPlanPad, and lo, hi are read that far (pad them with +inf, -inf);
// sx and sy may be lo and hi themselves (each row is read before it is written).
enum : std::int32_t { kRowKept = 1, kRowInside = 2 };
inline constexpr int kPlanPad = 16;
struct PlannedRows {
    std::int32_t *x0, *first, *end, *flags;
    float *sx, *sy;
};
void PlanWalkRows(const WalkPlan& p, const TexelWalk& w, const float* lo, const float* hi, int rows, const PlannedRows& out);

namespace scalar {
void PlanWalkRows(const WalkPlan& p, const TexelWalk& w, const float* lo, const float* hi, int rows, const PlannedRows& out);
}  // namespace scalar

}  // namespace engine::render::pixels
