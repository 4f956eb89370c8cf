// Compiled once per instruction set: Highway re-includes this file for every target it builds and
// picks the best one the machine supports on the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/soft_blend.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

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
#else
// A vector of whole pixels, split into two halves widened to one 16-bit lane per channel
// (memory order B, G, R, A).
using D32 = hn::ScalableTag<std::uint32_t>;
using DI32 = hn::RebindToSigned<D32>;
using D8 = hn::Repartition<std::uint8_t, D32>;
using D8H = hn::Half<D8>;
using D16 = hn::Rebind<std::uint16_t, D8H>;
using DI16 = hn::RebindToSigned<D16>;
using D64 = hn::Repartition<std::uint64_t, D16>;
using V32 = hn::Vec<D32>;
using V16 = hn::Vec<D16>;

// round(x / 255) for x <= 65025 as floor((x + 127) * 0x8081 / 2^23): one high multiply and a
// shift; exact over the whole range, so it equals the scalar form. t already holds the +127.
HWY_INLINE V16 Div255(V16 t) { return hn::ShiftRight<7>(hn::MulHigh(t, hn::Set(D16(), 0x8081))); }
HWY_INLINE V16 Mul255(V16 a, V16 b) { return Div255(hn::Add(hn::Mul(a, b), hn::Set(D16(), 127))); }
// A colour as four lanes B, G, R, A repeated for every pixel of the vector.
HWY_INLINE V16 Splat(Color32 k) {
    const std::uint64_t w = std::uint64_t{k.b} | (std::uint64_t{k.g} << 16) | (std::uint64_t{k.r} << 32) |
                            (std::uint64_t{k.a} << 48);
    return hn::BitCast(D16(), hn::Set(D64(), w));
}
// Every pixel's alpha copied into its four lanes: one byte shuffle (the alpha is the low byte of
// lane 3 of each pixel; the high bytes stay zero).
HWY_INLINE V16 AlphaOf(V16 v) {
    const hn::Repartition<std::uint8_t, D16> d8;
    alignas(16) static constexpr std::uint8_t kIdx[16] = {6, 0x80, 6, 0x80, 6, 0x80, 6, 0x80,
                                                          14, 0x80, 14, 0x80, 14, 0x80, 14, 0x80};
    return hn::BitCast(D16(), hn::TableLookupBytesOr0(hn::BitCast(d8, v), hn::LoadDup128(d8, kIdx)));
}
// s over d with coverage a (in every lane); the alpha lane of s counts as 255.
HWY_INLINE V16 Over(V16 s, V16 a, V16 d, V16 alpha255) {
    const D16 d16;
    const V16 inv = hn::Sub(hn::Set(d16, 255), a);
    const V16 t = hn::Add(hn::Add(hn::Mul(hn::Or(s, alpha255), a), hn::Mul(d, inv)), hn::Set(d16, 127));
    return Div255(t);
}

// Both halves of a vector of pixels widened, `op(src, dst)` on each, narrowed back.
template <class Op>
HWY_INLINE V32 Widened(V32 sv, V32 dv, Op&& op) {
    const D32 d32;
    const D8 d8;
    const D8H d8h;
    const D16 d16;
    const auto sb = hn::BitCast(d8, sv), db = hn::BitCast(d8, dv);
    const V16 lo = op(hn::PromoteTo(d16, hn::LowerHalf(d8h, sb)), hn::PromoteTo(d16, hn::LowerHalf(d8h, db)));
    const V16 hi = op(hn::PromoteTo(d16, hn::UpperHalf(d8h, sb)), hn::PromoteTo(d16, hn::UpperHalf(d8h, db)));
    return hn::BitCast(d32, hn::Combine(d8, hn::DemoteTo(d8h, hn::BitCast(DI16(), hi)), hn::DemoteTo(d8h, hn::BitCast(DI16(), lo))));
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
template <class Op>
HWY_INLINE void ForRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Op&& op) {
    const D32 d32;
    const DI32 di32;
    const int step = static_cast<int>(hn::Lanes(d32));
    if (n < step) {
        const auto m = hn::FirstN(d32, static_cast<std::size_t>(n));
        const V32 sv = !src  ? hn::Zero(d32)
                       : cols ? hn::GatherIndex(d32, src, hn::MaskedLoad(hn::RebindMask(di32, m), di32, cols))
                              : hn::MaskedLoad(m, d32, src);
        return hn::BlendedStore(Widened(sv, hn::MaskedLoad(m, d32, dst), op), m, d32, dst);
    }
    auto at = [&](int i) { return Widened(SourceAt(src, cols, i), hn::LoadU(d32, dst + i), op); };
    const int last = n - step;
    const V32 tail = at(last);
    for (int i = 0; i < last; i += step) hn::StoreU(at(i), d32, dst + i);
    hn::StoreU(tail, d32, dst + last);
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
    const V32 amask = hn::Set(d32, 0xff000000u);
    // 0: all clear, 1: all solid, 2: mixed.
    auto kind = [&](V32 sv) {
        const V32 a = hn::And(sv, amask);
        if (hn::AllTrue(d32, hn::Eq(a, hn::Zero(d32)))) return 0;
        return kSolid && hn::AllTrue(d32, hn::Eq(a, amask)) ? 1 : 2;
    };
    auto put = [&](V32 sv, int k, int i) { return k == 1 ? solid(sv) : Widened(sv, hn::LoadU(d32, dst + i), op); };
    const int last = n - step;
    const V32 tailSrc = SourceAt(src, cols, last);
    const int tailKind = kind(tailSrc);
    const V32 tail = tailKind == 0 ? tailSrc : put(tailSrc, tailKind, last);
    for (int i = 0; i < last; i += step) {
        const V32 sv = SourceAt(src, cols, i);
        if (const int k = kind(sv)) hn::StoreU(put(sv, k, i), d32, dst + i);
    }
    if (tailKind != 0) hn::StoreU(tail, d32, dst + last);
}

void BlendSolidRowV(std::uint32_t* dst, int n, Color32 k) {
    const V16 kv = Splat(k), a = hn::Set(D16(), k.a), a255 = Splat(Color32{0, 0, 0, 255});
    ForRow(dst, nullptr, nullptr, n, [&](V16, V16 d) { return Over(kv, a, d, a255); });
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

// The blend and copy kernels over a job list; one row is a list of one.
void TintBlendRowsV(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    const V16 kv = Splat(k), a255 = Splat(Color32{0, 0, 0, 255});
    if (White(k)) {  // the tint multiplies by 255: skipped, same pixels
        ForJobs(jobs, count, cols, [&](std::uint32_t* d, const std::uint32_t* s, const std::int32_t* c, int n) {
            ForBlendRow<true>(d, s, c, n, [](V32 sv) { return sv; },
                              [&](V16 sv, V16 dv) { return Over(sv, AlphaOf(sv), dv, a255); });
        });
        return;
    }
    auto blend = [&](V16 sv, V16 dv) {
        sv = Mul255(sv, kv);
        return Over(sv, AlphaOf(sv), dv, a255);
    };
    if (k.a == 255) {  // an opaque source pixel stays opaque: only its colour is multiplied
        auto solid = [&](V32 sv) { return Widened(sv, sv, [&](V16 s, V16) { return hn::Or(Mul255(s, kv), a255); }); };
        ForJobs(jobs, count, cols, [&](std::uint32_t* d, const std::uint32_t* s, const std::int32_t* c, int n) {
            ForBlendRow<true>(d, s, c, n, solid, blend);
        });
        return;
    }
    ForJobs(jobs, count, cols, [&](std::uint32_t* d, const std::uint32_t* s, const std::int32_t* c, int n) {
        ForBlendRow<false>(d, s, c, n, [](V32 sv) { return sv; }, blend);
    });
}

void TintCopyRowsV(const RowJob* jobs, int count, const std::int32_t* cols, Color32 k) {
    const V16 kv = Splat(Color32{k.r, k.g, k.b, 255}), a255 = Splat(Color32{0, 0, 0, 255});
    if (k.r == 255 && k.g == 255 && k.b == 255) {  // untinted: the pixels as they are, alpha 255
        const D32 d32;
        const DI32 di32;
        const V32 amask = hn::Set(d32, 0xff000000u);
        const int step = static_cast<int>(hn::Lanes(d32));
        ForJobs(jobs, count, cols, [&](std::uint32_t* d, const std::uint32_t* s, const std::int32_t* c, int n) {
            if (!c) return static_cast<void>(std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t)));
            // Gathered whole pixels, no widening; the last vector overlaps the one before.
            if (n < step) return ForRow(d, s, c, n, [&](V16 sv, V16) { return hn::Or(sv, a255); });
            auto at = [&](int i) { return hn::Or(hn::GatherIndex(d32, s, hn::LoadU(di32, c + i)), amask); };
            for (int i = 0; i < n - step; i += step) hn::StoreU(at(i), d32, d + i);
            hn::StoreU(at(n - step), d32, d + n - step);
        });
        return;
    }
    ForJobs(jobs, count, cols, [&](std::uint32_t* d, const std::uint32_t* s, const std::int32_t* c, int n) {
        ForRow(d, s, c, n, [&](V16 sv, V16) { return hn::Or(Mul255(sv, kv), a255); });
    });
}

// The texel walk, a vector of pixels per step: the same float formula as the reference (a
// multiply and an add, no fused form), the same clamps (compare and select, so NaN lands on lo)
// and truncation, then one gather.
void GatherWalkV(std::uint32_t* out, const TexelWalk& w, int n) {
    using DF = hn::Rebind<float, D32>;
    const DF df;
    const DI32 di32;
    const D32 d32;
    const int step = static_cast<int>(hn::Lanes(d32));
    if (n < step) return scalar::GatherWalk(out, w, n);
    const auto sx = hn::Set(df, w.sx), sy = hn::Set(df, w.sy), dsx = hn::Set(df, w.dsx), dsy = hn::Set(df, w.dsy);
    const auto loX = hn::Set(df, w.loX), hiX = hn::Set(df, w.hiX), loY = hn::Set(df, w.loY), hiY = hn::Set(df, w.hiY);
    const auto ox = hn::Set(di32, w.originX), oy = hn::Set(di32, w.originY), pitch = hn::Set(di32, w.pitch);
    const auto iota = hn::Iota(df, 0.f);
    auto clamp = [](auto v, auto lo, auto hi) {
        v = hn::IfThenElse(hn::Lt(lo, v), v, lo);
        return hn::IfThenElse(hn::Lt(v, hi), v, hi);
    };
    auto at = [&](int i) {
        const auto fi = hn::Add(iota, hn::Set(df, static_cast<float>(i)));
        const auto x = hn::Sub(hn::ConvertTo(di32, clamp(hn::Add(sx, hn::Mul(fi, dsx)), loX, hiX)), ox);
        const auto y = hn::Sub(hn::ConvertTo(di32, clamp(hn::Add(sy, hn::Mul(fi, dsy)), loY, hiY)), oy);
        return hn::GatherIndex(d32, w.texels, hn::Add(hn::Mul(y, pitch), x));
    };
    // The last vector overlaps the one before (it reads the same texels again).
    for (int i = 0; i < n - step; i += step) hn::StoreU(at(i), d32, out + i);
    hn::StoreU(at(n - step), d32, out + n - step);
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
HWY_EXPORT(TintBlendRowV);
HWY_EXPORT(TintCopyRowV);
HWY_EXPORT(TintBlendRowsV);
HWY_EXPORT(TintCopyRowsV);
HWY_EXPORT(GatherWalkV);

namespace {
bool g_vector = true;
}

namespace scalar {
void BlendSolidRow(std::uint32_t* dst, int n, Color32 k) {
    const std::uint32_t c = (std::uint32_t{k.r} << 16) | (std::uint32_t{k.g} << 8) | k.b;
    for (int i = 0; i < n; ++i) dst[i] = detail::Over(c, k.a, dst[i]);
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
void GatherWalk(std::uint32_t* out, const TexelWalk& w, int n) {
    for (int i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        const int x = static_cast<int>(detail::ClampTo(w.sx + fi * w.dsx, w.loX, w.hiX)) - w.originX;
        const int y = static_cast<int>(detail::ClampTo(w.sy + fi * w.dsy, w.loY, w.hiY)) - w.originY;
        out[i] = w.texels[static_cast<std::ptrdiff_t>(y) * w.pitch + x];
    }
}
}  // namespace scalar

void FillRow(std::uint32_t* dst, int n, std::uint32_t argb) { std::fill_n(dst, std::max(n, 0), argb); }

void BlendSolidRow(std::uint32_t* dst, int n, Color32 k) {
    if (k.a == 0 || n <= 0) return;
    if (k.a == 255) return FillRow(dst, n, 0xff000000u | (std::uint32_t{k.r} << 16) | (std::uint32_t{k.g} << 8) | k.b);
    if (g_vector) HWY_DYNAMIC_DISPATCH(BlendSolidRowV)(dst, n, k);
    else scalar::BlendSolidRow(dst, n, k);
}

void TintBlendRow(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* cols, int n, Color32 k) {
    if (k.a == 0 || n <= 0) return;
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
