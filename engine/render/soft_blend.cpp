// Compiled once per instruction set: Highway re-includes this file for every target it builds and
// picks the best one the machine supports on the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/soft_blend.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "engine/render/soft_blend.h"

#ifndef SHELTER_SOFT_BLEND_SCALAR_ONCE
#define SHELTER_SOFT_BLEND_SCALAR_ONCE
namespace engine::render::pixels::detail {
// a * b / 255 rounded, exact for a, b in 0..255; also (t + 128) / 255 for any t <= 65025.
inline std::uint32_t Div255(std::uint32_t t) { return (t + (t >> 8)) >> 8; }
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) { return Div255(a * b + 128); }
// `s` with its alpha taken as the coverage `sa`, over `d`; red/blue and alpha/green each share one
// multiply (two 16-bit fields per word).
inline std::uint32_t Over(std::uint32_t s, std::uint32_t sa, std::uint32_t d) {
    const std::uint32_t inv = 255 - sa;
    std::uint32_t rb = (s & 0x00ff00ffu) * sa + (d & 0x00ff00ffu) * inv + 0x00800080u;
    std::uint32_t ag = ((255u << 16) | ((s >> 8) & 0xffu)) * sa + ((d >> 8) & 0x00ff00ffu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return ag | rb;
}
// v clamped to [lo, hi]; NaN lands on lo.
inline float ClampTo(float v, float lo, float hi) {
    v = lo < v ? v : lo;
    return v < hi ? v : hi;
}
inline std::uint32_t Tint(std::uint32_t p, Color32 k) {
    return (Mul255(p >> 24, k.a) << 24) | (Mul255((p >> 16) & 0xff, k.r) << 16) | (Mul255((p >> 8) & 0xff, k.g) << 8) |
           Mul255(p & 0xff, k.b);
}
}  // namespace engine::render::pixels::detail
#endif

HWY_BEFORE_NAMESPACE();
namespace engine::render::pixels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// One lane is not a pixel: the single-lane target runs the reference loops.
void BlendSolidRowV(std::uint32_t* dst, int n, Color32 k) { scalar::BlendSolidRow(dst, n, k); }
void BlendSolidRowsV(std::uint32_t* dst, int pitch, int n, int h, Color32 k) { scalar::BlendSolidRows(dst, pitch, n, h, k); }
void TintBlendRowV(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    scalar::TintBlendRow(dst, src, cols, n, k);
}
void TintCopyRowV(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    scalar::TintCopyRow(dst, src, cols, n, k);
}
void TintBlendRowsV(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    scalar::TintBlendRows(jobs, count, cols, k);
}
void TintCopyRowsV(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    scalar::TintCopyRows(jobs, count, cols, k);
}
void GatherWalkV(std::uint32_t* out, const TexelWalk& w, int n) { scalar::GatherWalk(out, w, n); }
void WalkBlendRowsV(const WalkJob* jobs, int count, const TexelWalk& w, Color32 k) { scalar::WalkBlendRows(jobs, count, w, k); }
void WalkCopyRowsV(const WalkJob* jobs, int count, const TexelWalk& w, Color32 k) { scalar::WalkCopyRows(jobs, count, w, k); }
#else
// A vector of whole pixels is worked on as two vectors of 16-bit lanes, each pixel's blue and red
// in one (`rb`: B, R) and its green and alpha in the other (`ga`: G, A): a mask and a shift apart,
// with no widening across the vector.
using D32 = hn::ScalableTag<std::uint32_t>;
using DI32 = hn::RebindToSigned<D32>;
using D16 = hn::Repartition<std::uint16_t, D32>;
using D8 = hn::Repartition<std::uint8_t, D32>;
using V32 = hn::Vec<D32>;
using V16 = hn::Vec<D16>;
struct Px {
    V16 rb, ga;
};

// The lanes' constants, made once where a kernel starts (not inside its loops, where a constant
// needed only on some branch would be made again for every vector), and the pixel arithmetic on
// them.
struct Lanes {
    V32 lo8;
    V16 c8081, c127, c255, alpha255;
    hn::Vec<D8> alphaIdx;

    HWY_INLINE Lanes()
        : lo8(hn::Set(D32(), 0x00ff00ffu)),
          c8081(hn::Set(D16(), 0x8081)),
          c127(hn::Set(D16(), 127)),
          c255(hn::Set(D16(), 255)),
          alpha255(hn::BitCast(D16(), hn::Set(D32(), 0x00ff0000u))),
          alphaIdx(hn::LoadDup128(D8(), kAlphaIdx)) {}
    alignas(16) static constexpr std::uint8_t kAlphaIdx[16] = {2, 0x80, 2, 0x80, 6, 0x80, 6, 0x80,
                                                               10, 0x80, 10, 0x80, 14, 0x80, 14, 0x80};
    HWY_INLINE Px Split(V32 v) const {
        return {hn::BitCast(D16(), hn::And(v, lo8)), hn::BitCast(D16(), hn::And(hn::ShiftRight<8>(v), lo8))};
    }
    static HWY_INLINE V32 Join(Px p) {
        const D32 d32;
        return hn::Or(hn::BitCast(d32, p.rb), hn::ShiftLeft<8>(hn::BitCast(d32, p.ga)));
    }
    // round(x / 255) for x <= 65025 as floor((x + 127) * 0x8081 / 2^23): one high multiply and a
    // shift; exact over the whole range, so it equals the scalar form. t already holds the +127.
    HWY_INLINE V16 Div255(V16 t) const { return hn::ShiftRight<7>(hn::MulHigh(t, c8081)); }
    HWY_INLINE V16 Mul255(V16 a, V16 b) const { return Div255(hn::Add(hn::Mul(a, b), c127)); }
    HWY_INLINE Px Mul255(Px a, Px b) const { return {Mul255(a.rb, b.rb), Mul255(a.ga, b.ga)}; }
    // The alpha lane set to 255.
    HWY_INLINE Px Opaque(Px p) const { return {p.rb, hn::Or(p.ga, alpha255)}; }
    // Every pixel's alpha in both its lanes: one byte shuffle of the `ga` lanes.
    HWY_INLINE V16 AlphaOf(Px p) const {
        const D8 d8;
        return hn::BitCast(D16(), hn::TableLookupBytesOr0(hn::BitCast(d8, p.ga), alphaIdx));
    }
    // s over d with coverage a (in every lane); the alpha lane of s counts as 255.
    HWY_INLINE Px Over(Px s, V16 a, Px d) const {
        const V16 inv = hn::Sub(c255, a);
        s = Opaque(s);
        return {Div255(hn::Add(hn::Add(hn::Mul(s.rb, a), hn::Mul(d.rb, inv)), c127)),
                Div255(hn::Add(hn::Add(hn::Mul(s.ga, a), hn::Mul(d.ga, inv)), c127))};
    }
    // `op(src, dst)` on a vector of pixels in lanes, back to pixels.
    template <class Op>
    HWY_INLINE V32 Widened(V32 sv, V32 dv, Op&& op) const {
        return Join(op(Split(sv), Split(dv)));
    }
};

// The same one at a time, each making the constants it needs where it stands.
HWY_INLINE Px Split(V32 v) { return Lanes().Split(v); }
HWY_INLINE V32 Join(Px p) { return Lanes::Join(p); }
HWY_INLINE V16 Mul255(V16 a, V16 b) { return Lanes().Mul255(a, b); }
HWY_INLINE Px Mul255(Px a, Px b) { return Lanes().Mul255(a, b); }
// A colour in the lanes of every pixel of the vector.
HWY_INLINE Px Splat(Color32 k) {
    const D32 d32;
    return {hn::BitCast(D16(), hn::Set(d32, std::uint32_t{k.b} | (std::uint32_t{k.r} << 16))),
            hn::BitCast(D16(), hn::Set(d32, std::uint32_t{k.g} | (std::uint32_t{k.a} << 16)))};
}
HWY_INLINE Px Opaque(Px p) { return Lanes().Opaque(p); }
HWY_INLINE V16 AlphaOf(Px p) { return Lanes().AlphaOf(p); }
HWY_INLINE Px Over(Px s, V16 a, Px d) { return Lanes().Over(s, a, d); }
template <class Op>
HWY_INLINE V32 Widened(V32 sv, V32 dv, Op&& op) {
    return Lanes().Widened(sv, dv, op);
}

// The source pixels of dst[i..i+step): src[i..], src[cols[i..]], or none.
HWY_INLINE V32 SourceAt(const std::uint32_t* src, const std::int32_t* cols, int i) {
    const D32 d32;
    const DI32 di32;
    return !src ? hn::Zero(d32) : cols ? hn::GatherIndex(d32, src, hn::LoadU(di32, cols + i)) : hn::LoadU(d32, src + i);
}

// Runs `op(src, dst)` (both widened) on every vector of pixels of dst, with the matching source
// pixels when `src`. A row that does not end on a whole vector ends with one more whole vector
// over its last pixels, computed before anything is stored from the destination as it was, so the
// pixels it shares with the vector before get the same values again; nothing outside the row is
// read or written and only rows shorter than one vector need masked loads and a masked store
// (slow on some machines).
// Stores `at(i)` (the finished pixels of dst[i..i+step)) for every whole vector of a row of n >=
// step pixels; the last vector overlaps the one before and is computed first, from the
// destination as it was.
template <class At>
HWY_INLINE void ForVectors(std::uint32_t* dst, int n, At&& at) {
    const D32 d32;
    const int step = static_cast<int>(hn::Lanes(d32));
    const int last = n - step;
    const V32 tail = at(last);
    for (int i = 0; i < last; i += step) hn::StoreU(at(i), d32, dst + i);
    hn::StoreU(tail, d32, dst + last);
}

template <class Op>
HWY_INLINE void ForRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Op&& op) {
    const D32 d32;
    const DI32 di32;
    const Lanes l;
    const int step = static_cast<int>(hn::Lanes(d32));
    if (n < step) {
        const auto m = hn::FirstN(d32, static_cast<std::size_t>(n));
        const V32 sv = !src  ? hn::Zero(d32)
                       : cols ? hn::GatherIndex(d32, src, hn::MaskedLoad(hn::RebindMask(di32, m), di32, cols))
                              : hn::MaskedLoad(m, d32, src);
        return hn::BlendedStore(l.Widened(sv, hn::MaskedLoad(m, d32, dst), op), m, d32, dst);
    }
    ForVectors(dst, n, [&](int i) { return l.Widened(SourceAt(src, cols, i), hn::LoadU(d32, dst + i), op); });
}

// ForRow for a source blended by its own alpha: a vector of pixels whose alphas are all 0 leaves
// the destination as it is (nothing is stored), one whose alphas are all 255 takes `solid(src)`
// (what blending gives there: no destination read; only with kSolid), and any other is blended
// by `op`. The pixels are those ForRow gives.
// ForRow's whole vectors for a source blended by its own alpha, the source pixels of dst[i..] given
// by `srcAt(i)` (n >= step).
template <bool kSolid, class Src, class Solid, class Op>
HWY_INLINE void ForBlendVectors(std::uint32_t* dst, int n, Src&& srcAt, Solid&& solid, Op&& op) {
    const D32 d32;
    const int step = static_cast<int>(hn::Lanes(d32));
    const V32 amask = hn::Set(d32, 0xff000000u);
    const Lanes l;
    // 0: all clear, 1: all solid, 2: mixed.
    auto kind = [&](V32 sv) {
        const V32 a = hn::And(sv, amask);
        if (hn::AllTrue(d32, hn::Eq(a, hn::Zero(d32)))) return 0;
        return kSolid && hn::AllTrue(d32, hn::Eq(a, amask)) ? 1 : 2;
    };
    auto put = [&](V32 sv, int k, int i) { return k == 1 ? solid(sv) : l.Widened(sv, hn::LoadU(d32, dst + i), op); };
    const int last = n - step;
    const V32 tailSrc = srcAt(last);
    const int tailKind = kind(tailSrc);
    const V32 tail = tailKind == 0 ? tailSrc : put(tailSrc, tailKind, last);
    for (int i = 0; i < last; i += step) {
        const V32 sv = srcAt(i);
        if (const int k = kind(sv)) hn::StoreU(put(sv, k, i), d32, dst + i);
    }
    if (tailKind != 0) hn::StoreU(tail, d32, dst + last);
}

// ForRow for a source blended by its own alpha: a vector of pixels whose alphas are all 0 leaves
// the destination as it is (nothing is stored), one whose alphas are all 255 takes `solid(src)`
// (what blending gives there: no destination read; only with kSolid), and any other is blended
// by `op`. The pixels are those ForRow gives.
template <bool kSolid, class Solid, class Op>
HWY_INLINE void ForBlendRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Solid&& solid,
                            Op&& op) {
    const D32 d32;
    const int step = static_cast<int>(hn::Lanes(d32));
    if (n < step) return ForRow(dst, src, cols, n, op);
    ForBlendVectors<kSolid>(dst, n, [&](int i) { return SourceAt(src, cols, i); }, solid, op);
}

void BlendSolidRowV(std::uint32_t* dst, int n, Color32 k) {
    const Px kv = Splat(k);
    const V16 a = hn::Set(D16(), k.a);
    const Lanes l;
    ForRow(dst, nullptr, nullptr, n, [&](Px, Px d) { return l.Over(kv, a, d); });
}

void BlendSolidRowsV(std::uint32_t* dst, int pitch, int n, int h, Color32 k) {
    const Px kv = Splat(k);
    const V16 a = hn::Set(D16(), k.a);
    const Lanes l;
    for (int y = 0; y < h; ++y)
        ForRow(dst + static_cast<std::ptrdiff_t>(y) * pitch, nullptr, nullptr, n, [&](Px, Px d) { return l.Over(kv, a, d); });
}

bool White(Color32 k) { return k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255; }

// Every row of a job list through `row(dst, src, cols, n)`; the constants are made once per list.
template <class Row>
HWY_INLINE void ForJobs(const RowJob* jobs, int count, const std::int32_t* cols, Row&& row) {
    for (int j = 0; j < count; ++j) {
        const RowJob& r = jobs[j];
        if (r.x1 <= r.x0) continue;
        if (cols) row(r.dst + r.x0, r.src, cols + r.x0, r.x1 - r.x0);
        else row(r.dst + r.x0, r.src + r.x0, nullptr, r.x1 - r.x0);
    }
}

// The blend of a source by its own alpha under `k`, as `run(solidTag, solid, op)`: `op` blends a
// widened source over a widened destination, `solid` finishes a vector whose alphas are all 255
// (only when solidTag is true).
template <class Run>
HWY_INLINE void WithBlend(Color32 k, Run&& run) {
    const Px kv = Splat(k);
    const Lanes l;
    if (White(k)) {  // the tint multiplies by 255: skipped, same pixels
        run(std::true_type{}, [](V32 sv) { return sv; }, [&](Px sv, Px dv) { return l.Over(sv, l.AlphaOf(sv), dv); });
        return;
    }
    auto blend = [&](Px sv, Px dv) {
        sv = l.Mul255(sv, kv);
        return l.Over(sv, l.AlphaOf(sv), dv);
    };
    if (k.a == 255) {  // an opaque source pixel stays opaque: only its colour is multiplied
        run(std::true_type{},
            [&](V32 sv) { return l.Widened(sv, sv, [&](Px s, Px) { return l.Opaque(l.Mul255(s, kv)); }); }, blend);
        return;
    }
    run(std::false_type{}, [](V32 sv) { return sv; }, blend);
}

// The blend and copy kernels over a job list; one row is a list of one.
void TintBlendRowsV(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    WithBlend(k, [&](auto solidTag, auto&& solid, auto&& op) {
        ForJobs(jobs, count, cols, [&](std::uint32_t* d, const std::uint32_t* s, const std::int32_t* c, int n) {
            ForBlendRow<decltype(solidTag)::value>(d, s, c, n, solid, op);
        });
    });
}

void TintCopyRowsV(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    const Px kv = Splat(Color32{k.r, k.g, k.b, 255});
    if (k.r == 255 && k.g == 255 && k.b == 255) {  // untinted: the pixels as they are, alpha 255
        const D32 d32;
        const DI32 di32;
        const V32 amask = hn::Set(d32, 0xff000000u);
        const int step = static_cast<int>(hn::Lanes(d32));
        ForJobs(jobs, count, cols, [&](std::uint32_t* d, const std::uint32_t* s, const std::int32_t* c, int n) {
            if (!c) return static_cast<void>(std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t)));
            // Gathered whole pixels, no widening; the last vector overlaps the one before.
            if (n < step) return ForRow(d, s, c, n, [&](Px sv, Px) { return Opaque(sv); });
            auto at = [&](int i) { return hn::Or(hn::GatherIndex(d32, s, hn::LoadU(di32, c + i)), amask); };
            for (int i = 0; i < n - step; i += step) hn::StoreU(at(i), d32, d + i);
            hn::StoreU(at(n - step), d32, d + n - step);
        });
        return;
    }
    const Lanes l;
    ForJobs(jobs, count, cols, [&](std::uint32_t* d, const std::uint32_t* s, const std::int32_t* c, int n) {
        ForRow(d, s, c, n, [&](Px sv, Px) { return l.Opaque(l.Mul255(sv, kv)); });
    });
}

// Each walk job's texels, a vector at a time, handed to `row(dst, n, srcAt)` (n >= step; srcAt(i)
// the texels of pixels i..i+step, read as GatherWalkV reads them); a job shorter than a vector
// gathers its texels one by one and goes to `shortRow(dst, texels, n)`. A job whose first and last
// texel coordinates lie inside the clamps has every coordinate inside (the walk is monotone), so
// its vectors skip the clamps, which would change nothing.
template <class Row, class ShortRow>
HWY_INLINE void ForWalkJobs(const WalkJob* jobs, int count, const TexelWalk& w, Row&& row, ShortRow&& shortRow) {
    using DF = hn::Rebind<float, D32>;
    const DF df;
    const DI32 di32;
    const D32 d32;
    const int step = static_cast<int>(hn::Lanes(d32));
    const auto dsx = hn::Set(df, w.dsx), dsy = hn::Set(df, w.dsy);
    const auto loX = hn::Set(df, w.loX), hiX = hn::Set(df, w.hiX), loY = hn::Set(df, w.loY), hiY = hn::Set(df, w.hiY);
    const auto ox = hn::Set(di32, w.originX), oy = hn::Set(di32, w.originY), pitch = hn::Set(di32, w.pitch);
    const auto iota = hn::Iota(df, 0.f);
    auto clamp = [](auto v, auto lo, auto hi) {
        v = hn::IfThenElse(hn::Lt(lo, v), v, lo);
        return hn::IfThenElse(hn::Lt(v, hi), v, hi);
    };
    auto inside = [](float v, float lo, float hi) { return lo <= v && v <= hi; };
    for (int j = 0; j < count; ++j) {
        const WalkJob& r = jobs[j];
        if (r.n <= 0) continue;
        if (r.n < step) {
            alignas(HWY_MAX_BYTES) std::uint32_t texels[HWY_MAX_BYTES / 4];
            TexelWalk one = w;
            one.sx = r.sx;
            one.sy = r.sy;
            scalar::GatherWalk(texels, one, r.n);
            shortRow(r.dst, texels, r.n);
            continue;
        }
        const auto sx = hn::Set(df, r.sx), sy = hn::Set(df, r.sy);
        const float end = static_cast<float>(r.n - 1);
        const bool clampFree = inside(r.sx + 0.f * w.dsx, w.loX, w.hiX) && inside(r.sx + end * w.dsx, w.loX, w.hiX) &&
                               inside(r.sy + 0.f * w.dsy, w.loY, w.hiY) && inside(r.sy + end * w.dsy, w.loY, w.hiY);
        auto texelsAt = [&](auto clampTag, int i) {
            const auto fi = hn::Add(iota, hn::Set(df, static_cast<float>(i)));
            auto fx = hn::Add(sx, hn::Mul(fi, dsx));
            auto fy = hn::Add(sy, hn::Mul(fi, dsy));
            if constexpr (decltype(clampTag)::value) {
                fx = clamp(fx, loX, hiX);
                fy = clamp(fy, loY, hiY);
            }
            const auto x = hn::Sub(hn::ConvertTo(di32, fx), ox);
            const auto y = hn::Sub(hn::ConvertTo(di32, fy), oy);
            return hn::GatherIndex(d32, w.texels, hn::Add(hn::Mul(y, pitch), x));
        };
        if (clampFree) row(r.dst, r.n, [&](int i) { return texelsAt(std::false_type{}, i); });
        else row(r.dst, r.n, [&](int i) { return texelsAt(std::true_type{}, i); });
    }
}

// The texel walk, a vector of pixels per step: the same float formula as the reference (a
// multiply and an add, no fused form), the same clamps (compare and select, so NaN lands on lo)
// and truncation, then one gather.
void GatherWalkV(std::uint32_t* out, const TexelWalk& w, int n) {
    const WalkJob one{out, w.sx, w.sy, n};
    ForWalkJobs(
        &one, 1, w, [&](std::uint32_t* d, int m, auto&& srcAt) { ForVectors(d, m, srcAt); },
        [&](std::uint32_t* d, const std::uint32_t* texels, int m) {
            std::memcpy(d, texels, static_cast<std::size_t>(m) * sizeof(std::uint32_t));
        });
}

void WalkBlendRowsV(const WalkJob* jobs, int count, const TexelWalk& w, Color32 k) {
    WithBlend(k, [&](auto solidTag, auto&& solid, auto&& op) {
        ForWalkJobs(
            jobs, count, w,
            [&](std::uint32_t* d, int n, auto&& srcAt) { ForBlendVectors<decltype(solidTag)::value>(d, n, srcAt, solid, op); },
            [&](std::uint32_t* d, const std::uint32_t* texels, int n) { ForRow(d, texels, nullptr, n, op); });
    });
}

void WalkCopyRowsV(const WalkJob* jobs, int count, const TexelWalk& w, Color32 k) {
    const D32 d32;
    const Px kv = Splat(Color32{k.r, k.g, k.b, 255});
    const V32 amask = hn::Set(d32, 0xff000000u);
    auto tint = [&](Px sv, Px) { return Opaque(Mul255(sv, kv)); };
    auto whole = [&](Px sv, Px) { return Opaque(sv); };
    const bool untinted = k.r == 255 && k.g == 255 && k.b == 255;
    ForWalkJobs(
        jobs, count, w,
        [&](std::uint32_t* d, int n, auto&& srcAt) {
            if (untinted) {
                ForVectors(d, n, [&](int i) { return hn::Or(srcAt(i), amask); });
            } else {
                ForVectors(d, n, [&](int i) {
                    const V32 sv = srcAt(i);
                    return Widened(sv, sv, tint);
                });
            }
        },
        [&](std::uint32_t* d, const std::uint32_t* texels, int n) {
            if (untinted) ForRow(d, texels, nullptr, n, whole);
            else ForRow(d, texels, nullptr, n, tint);
        });
}

void TintBlendRowV(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    const RowJob one{dst, src, 0, n};
    TintBlendRowsV(&one, 1, cols, k);
}

void TintCopyRowV(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    const RowJob one{dst, src, 0, n};
    TintCopyRowsV(&one, 1, cols, k);
}
#endif

}  // namespace HWY_NAMESPACE
}  // namespace engine::render::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::render::pixels {

HWY_EXPORT(BlendSolidRowV);
HWY_EXPORT(BlendSolidRowsV);
HWY_EXPORT(TintBlendRowV);
HWY_EXPORT(TintCopyRowV);
HWY_EXPORT(TintBlendRowsV);
HWY_EXPORT(TintCopyRowsV);
HWY_EXPORT(GatherWalkV);
HWY_EXPORT(WalkBlendRowsV);
HWY_EXPORT(WalkCopyRowsV);

namespace {
bool g_vector = true;
bool g_countBlended = false;
std::uint64_t g_blended = 0;
}

namespace scalar {
void BlendSolidRow(std::uint32_t* dst, int n, Color32 k) {
    const std::uint32_t c = (std::uint32_t{k.r} << 16) | (std::uint32_t{k.g} << 8) | k.b;
    for (int i = 0; i < n; ++i) dst[i] = detail::Over(c, k.a, dst[i]);
}
void BlendSolidRows(std::uint32_t* dst, int pitch, int n, int h, Color32 k) {
    for (int y = 0; y < h; ++y) BlendSolidRow(dst + static_cast<std::ptrdiff_t>(y) * pitch, n, k);
}
void TintBlendRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = detail::Tint(cols ? src[cols[i]] : src[i], k);
        dst[i] = detail::Over(p, p >> 24, dst[i]);
    }
}
void TintCopyRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    const Color32 c{k.r, k.g, k.b, 255};
    for (int i = 0; i < n; ++i) dst[i] = detail::Tint(cols ? src[cols[i]] : src[i], c) | 0xff000000u;
}
template <class Row>
void ForJobs(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k, Row row) {
    for (int j = 0; j < count; ++j) {
        const RowJob& r = jobs[j];
        if (r.x1 > r.x0) row(r.dst + r.x0, cols ? r.src : r.src + r.x0, cols ? cols + r.x0 : nullptr, r.x1 - r.x0, k);
    }
}
void TintBlendRows(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    ForJobs(jobs, count, cols, k, &TintBlendRow);
}
void TintCopyRows(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    ForJobs(jobs, count, cols, k, &TintCopyRow);
}
namespace {
std::uint32_t Texel(const TexelWalk& w, float sx, float sy, int i) {
    const float fi = static_cast<float>(i);
    const int x = static_cast<int>(detail::ClampTo(sx + fi * w.dsx, w.loX, w.hiX)) - w.originX;
    const int y = static_cast<int>(detail::ClampTo(sy + fi * w.dsy, w.loY, w.hiY)) - w.originY;
    return w.texels[static_cast<std::ptrdiff_t>(y) * w.pitch + x];
}
}  // namespace
void GatherWalk(std::uint32_t* out, const TexelWalk& w, int n) {
    for (int i = 0; i < n; ++i) out[i] = Texel(w, w.sx, w.sy, i);
}
void WalkBlendRows(const WalkJob* jobs, int count, const TexelWalk& w, Color32 k) {
    for (const WalkJob& r : std::span(jobs, static_cast<std::size_t>(std::max(count, 0))))
        for (int i = 0; i < r.n; ++i) {
            const std::uint32_t p = detail::Tint(Texel(w, r.sx, r.sy, i), k);
            r.dst[i] = detail::Over(p, p >> 24, r.dst[i]);
        }
}
void WalkCopyRows(const WalkJob* jobs, int count, const TexelWalk& w, Color32 k) {
    const Color32 c{k.r, k.g, k.b, 255};
    for (const WalkJob& r : std::span(jobs, static_cast<std::size_t>(std::max(count, 0))))
        for (int i = 0; i < r.n; ++i) r.dst[i] = detail::Tint(Texel(w, r.sx, r.sy, i), c) | 0xff000000u;
}
}  // namespace scalar

void FillRow(std::uint32_t* dst, int n, std::uint32_t argb) { std::fill_n(dst, std::max(n, 0), argb); }

namespace {
void Counted(const RowJob* jobs, int count) {
    for (int j = 0; j < count; ++j) g_blended += static_cast<std::uint64_t>(std::max(jobs[j].x1 - jobs[j].x0, 0));
}
}  // namespace

void BlendSolidRow(std::uint32_t* dst, int n, Color32 k) {
    if (k.a == 0 || n <= 0) return;
    if (k.a == 255) return FillRow(dst, n, 0xff000000u | (std::uint32_t{k.r} << 16) | (std::uint32_t{k.g} << 8) | k.b);
    if (g_countBlended) g_blended += static_cast<std::uint64_t>(n);
    if (g_vector) HWY_DYNAMIC_DISPATCH(BlendSolidRowV)(dst, n, k);
    else scalar::BlendSolidRow(dst, n, k);
}

void BlendSolidRows(std::uint32_t* dst, int pitch, int n, int h, Color32 k) {
    if (k.a == 0 || n <= 0 || h <= 0) return;
    if (k.a == 255) {
        for (int y = 0; y < h; ++y) BlendSolidRow(dst + static_cast<std::ptrdiff_t>(y) * pitch, n, k);
        return;
    }
    if (g_countBlended) g_blended += static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(h);
    if (g_vector) HWY_DYNAMIC_DISPATCH(BlendSolidRowsV)(dst, pitch, n, h, k);
    else scalar::BlendSolidRows(dst, pitch, n, h, k);
}

void TintBlendRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    if (k.a == 0 || n <= 0) return;
    if (g_countBlended) g_blended += static_cast<std::uint64_t>(n);
    if (g_vector) HWY_DYNAMIC_DISPATCH(TintBlendRowV)(dst, src, cols, n, k);
    else scalar::TintBlendRow(dst, src, cols, n, k);
}

void TintCopyRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    if (n <= 0) return;
    if (!cols && k.r == 255 && k.g == 255 && k.b == 255) {
        // Opaque sources already carry alpha 255: a plain copy.
        std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        return;
    }
    if (g_vector) HWY_DYNAMIC_DISPATCH(TintCopyRowV)(dst, src, cols, n, k);
    else scalar::TintCopyRow(dst, src, cols, n, k);
}

void TintBlendRows(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    if (k.a == 0 || count <= 0) return;
    if (g_countBlended) Counted(jobs, count);
    if (g_vector) HWY_DYNAMIC_DISPATCH(TintBlendRowsV)(jobs, count, cols, k);
    else scalar::TintBlendRows(jobs, count, cols, k);
}

void TintCopyRows(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    if (count <= 0) return;
    if (g_vector) HWY_DYNAMIC_DISPATCH(TintCopyRowsV)(jobs, count, cols, k);
    else scalar::TintCopyRows(jobs, count, cols, k);
}

void TintBlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, Color32 k) { TintBlendRow(dst, src, nullptr, n, k); }
void TintCopyRow(std::uint32_t* dst, const std::uint32_t* src, int n, Color32 k) { TintCopyRow(dst, src, nullptr, n, k); }

void GatherWalk(std::uint32_t* out, const TexelWalk& w, int n) {
    if (n <= 0) return;
    if (g_vector) HWY_DYNAMIC_DISPATCH(GatherWalkV)(out, w, n);
    else scalar::GatherWalk(out, w, n);
}

void WalkBlendRows(const WalkJob* jobs, int count, const TexelWalk& w, Color32 k) {
    if (k.a == 0 || count <= 0) return;
    if (g_countBlended)
        for (int j = 0; j < count; ++j) g_blended += static_cast<std::uint64_t>(std::max(jobs[j].n, 0));
    if (g_vector) HWY_DYNAMIC_DISPATCH(WalkBlendRowsV)(jobs, count, w, k);
    else scalar::WalkBlendRows(jobs, count, w, k);
}

void WalkCopyRows(const WalkJob* jobs, int count, const TexelWalk& w, Color32 k) {
    if (count <= 0) return;
    if (g_vector) HWY_DYNAMIC_DISPATCH(WalkCopyRowsV)(jobs, count, w, k);
    else scalar::WalkCopyRows(jobs, count, w, k);
}

void CountBlended(bool on) { g_countBlended = on; }
std::uint64_t BlendedPixels() { return g_blended; }
void ResetBlended() { g_blended = 0; }

bool SetVectorLoops(bool on) {
    const bool was = g_vector;
    g_vector = on;
    return was;
}

const char* VectorTargetName() {
    // The target HWY_DYNAMIC_DISPATCH picks: the best one compiled in and supported here.
    const std::int64_t supported = hwy::SupportedTargets() & HWY_TARGETS;
    return hwy::TargetName(supported & -supported);
}

}  // namespace engine::render::pixels
#endif
