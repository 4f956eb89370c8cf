// Compiled once per instruction set: Highway re-includes this file for every target it builds and
// picks the best one the machine supports on the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/soft_blend.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/render/soft_blend.h"
#include "engine/render/soft_walk.h"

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
void FillRowV(std::uint32_t* dst, int n, std::uint32_t argb) { std::fill_n(dst, n, argb); }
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
void WalkBlendRowsV(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k) {
    scalar::WalkBlendRows(rows, count, top, pitch, w, k);
}
void WalkCopyRowsV(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k) {
    scalar::WalkCopyRows(rows, count, top, pitch, w, k);
}
void PlanWalkRowsV(const WalkPlan& p, const TexelWalk& w, int rows, const PlannedRows& out) { scalar::PlanWalkRows(p, w, rows, out); }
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
    // Each pixel of s over d with its own alpha as the coverage (its alpha lane counting as 255):
    // Join(Over(s, AlphaOf(s), d)) of the split pixels. On x86 each channel's two products and
    // their sum are one byte multiply-add, the pixels taken less 128 as signed bytes (the sum then
    // lies 255 * 128 below the plain one, and the rounding constant puts it back): the same
    // numbers, so the same pixels.
    HWY_INLINE V32 OverByAlpha(V32 s, V32 d) const {
#if HWY_ARCH_X86 && (HWY_TARGET == HWY_AVX2 || HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3)
        const D8 d8;
        const D16 d16;
        const auto sb = hn::BitCast(d8, s), db = hn::BitCast(d8, d);
        const auto a = hn::TableLookupBytes(sb, hn::LoadDup128(d8, kAlphaBytes));
        const auto inv = hn::Xor(a, hn::Set(d8, 0xff));
        const auto bias = hn::Set(d8, 0x80);
        const auto ss = hn::Xor(hn::Or(sb, hn::BitCast(d8, hn::Set(D32(), 0xff000000u))), bias), dd = hn::Xor(db, bias);
        const auto madd = [&](auto w, auto p) {
            const auto sum = hn::BitCast(d16, decltype(w){MaddUbs(w.raw, p.raw)});
            return hn::ShiftRight<7>(hn::MulHigh(hn::Add(sum, hn::Set(d16, 32767)), c8081));
        };
        const auto lo = madd(hn::InterleaveLower(d8, a, inv), hn::InterleaveLower(d8, ss, dd));
        const auto hi = madd(hn::InterleaveUpper(d8, a, inv), hn::InterleaveUpper(d8, ss, dd));
        return hn::BitCast(D32(), decltype(sb){PackUs(lo.raw, hi.raw)});
#else
        const Px sp = Split(s);
        return Join(Over(sp, AlphaOf(sp), Split(d)));
#endif
    }
#if HWY_ARCH_X86 && HWY_TARGET == HWY_AVX2
    static HWY_INLINE __m256i MaddUbs(__m256i a, __m256i b) { return _mm256_maddubs_epi16(a, b); }
    static HWY_INLINE __m256i PackUs(__m256i a, __m256i b) { return _mm256_packus_epi16(a, b); }
#elif HWY_ARCH_X86 && (HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3)
    static HWY_INLINE __m128i MaddUbs(__m128i a, __m128i b) { return _mm_maddubs_epi16(a, b); }
    static HWY_INLINE __m128i PackUs(__m128i a, __m128i b) { return _mm_packus_epi16(a, b); }
#endif
    // Each pixel's alpha byte in all four of its bytes.
    alignas(16) static constexpr std::uint8_t kAlphaBytes[16] = {3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15};
    // `op(src, dst)` on a vector of pixels in lanes, back to pixels.
    template <class Op>
    HWY_INLINE V32 Widened(V32 sv, V32 dv, Op&& op) const {
        return Join(op(Split(sv), Split(dv)));
    }
};

// dst[0..n) = argb: whole vectors, four at a time, the last one overlapping the one before.
void FillRowV(std::uint32_t* dst, int n, std::uint32_t argb) {
    const D32 d32;
    const int step = static_cast<int>(hn::Lanes(d32));
    if (n < step) return static_cast<void>(std::fill_n(dst, n, argb));
    const V32 v = hn::Set(d32, argb);
    int i = 0;
    for (; i + 4 * step <= n; i += 4 * step) {
        hn::StoreU(v, d32, dst + i);
        hn::StoreU(v, d32, dst + i + step);
        hn::StoreU(v, d32, dst + i + 2 * step);
        hn::StoreU(v, d32, dst + i + 3 * step);
    }
    for (; i + step <= n; i += step) hn::StoreU(v, d32, dst + i);
    if (i < n) hn::StoreU(v, d32, dst + n - step);
}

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

// Rows shorter than a vector: AVX2 and AVX-512 load and store only the lanes asked for; the other
// targets' masked loads want an aligned pointer and read the whole vector (and their masked
// stores write it back), so there the lanes go through a buffer on the stack (LoadFirst: the
// first n lanes of p, the rest zero; StoreFirst: them back). Kept out of line: they are rare, and
// inlined into every kernel of every target they would use up the compiler's inlining budget
// for this file, which the AVX2 kernels need.
#undef SHELTER_TRUE_MASKED_MEMORY  // this file is compiled once per target
#if HWY_ARCH_X86 && (HWY_TARGET == HWY_AVX2 || HWY_TARGET <= HWY_AVX3)
#define SHELTER_TRUE_MASKED_MEMORY 1
#else
#define SHELTER_TRUE_MASKED_MEMORY 0
template <class D, class T>
HWY_NOINLINE hn::Vec<D> LoadFirst(D d, const T* p, int n) {
    alignas(HWY_MAX_BYTES) T buf[HWY_MAX_BYTES / sizeof(T)] = {};
    std::memcpy(buf, p, static_cast<std::size_t>(n) * sizeof(T));
    return hn::Load(d, buf);
}
template <class D, class T>
HWY_NOINLINE void StoreFirst(hn::Vec<D> v, D d, T* p, int n) {
    alignas(HWY_MAX_BYTES) T buf[HWY_MAX_BYTES / sizeof(T)];
    hn::Store(v, d, buf);
    std::memcpy(p, buf, static_cast<std::size_t>(n) * sizeof(T));
}
#endif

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
#if SHELTER_TRUE_MASKED_MEMORY
        const auto m = hn::FirstN(d32, static_cast<std::size_t>(n));
        const V32 sv = !src  ? hn::Zero(d32)
                       : cols ? hn::GatherIndex(d32, src, hn::MaskedLoad(hn::RebindMask(di32, m), di32, cols))
                              : hn::MaskedLoad(m, d32, src);
        return hn::BlendedStore(l.Widened(sv, hn::MaskedLoad(m, d32, dst), op), m, d32, dst);
#else
        const V32 sv = !src  ? hn::Zero(d32)
                       : cols ? hn::GatherIndex(d32, src, LoadFirst(di32, cols, n))
                              : LoadFirst(d32, src, n);
        return StoreFirst(l.Widened(sv, LoadFirst(d32, dst, n), op), d32, dst, n);
#endif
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

// Where a rotated or sheared sprite's walk reads: the texels of a vector of pixels whose numbers
// along the row are the lanes of `fi` (whole floats). The same float formula as the reference (a
// multiply and an add, no fused form), the same clamps (compare and select, so NaN lands on lo)
// and truncation, then one gather; without the clamps where the job lies inside the held pixels.
struct Walker {
    using DF = hn::Rebind<float, D32>;
    using VF = hn::Vec<DF>;
    using VI = hn::Vec<DI32>;
    VF dsx, dsy, loX, hiX, loY, hiY, two23;
    VI pitch, base;  // texel (x, y) is texels[y * pitch + x + base]
    VI biased;       // the same for x, y given as the bits of 2^23 + x, 2^23 + y
    const std::uint32_t* texels;
    static constexpr std::int32_t kTwo23Bits = 0x4b000000;  // the float 2^23
    explicit Walker(const TexelWalk& w)
        : dsx(hn::Set(DF(), w.dsx)), dsy(hn::Set(DF(), w.dsy)), loX(hn::Set(DF(), w.loX)), hiX(hn::Set(DF(), w.hiX)),
          loY(hn::Set(DF(), w.loY)), hiY(hn::Set(DF(), w.hiY)), two23(hn::Set(DF(), 8388608.f)), pitch(hn::Set(DI32(), w.pitch)),
          base(hn::Set(DI32(), -(w.originY * w.pitch + w.originX))),
          // Wrapping arithmetic: the sum below is the same index whatever it wraps through.
          biased(hn::Set(DI32(), static_cast<std::int32_t>(static_cast<std::uint32_t>(-(w.originY * w.pitch + w.originX)) -
                                                           static_cast<std::uint32_t>(kTwo23Bits) *
                                                               (1u + static_cast<std::uint32_t>(w.pitch))))),
          texels(w.texels) {}
    static HWY_INLINE VF Clamp(VF v, VF lo, VF hi) {
        v = hn::IfThenElse(hn::Lt(lo, v), v, lo);
        return hn::IfThenElse(hn::Lt(v, hi), v, hi);
    }
    template <bool kClamp>
    HWY_INLINE V32 At(VF sx, VF sy, VF fi) const {
        VF fx = hn::Add(sx, hn::Mul(fi, dsx));
        VF fy = hn::Add(sy, hn::Mul(fi, dsy));
        if constexpr (kClamp) {
            fx = Clamp(fx, loX, hiX);
            fy = Clamp(fy, loY, hiY);
            const VI x = hn::ConvertTo(DI32(), fx), y = hn::ConvertTo(DI32(), fy);
            return hn::GatherIndex(D32(), texels, hn::Add(hn::Add(hn::Mul(y, pitch), x), base));
        } else {
            // Inside the held pixels every coordinate is in [0, 2^23): truncation is the floor, and
            // 2^23 added to a whole float leaves the whole number in its low bits.
            const VI x = hn::BitCast(DI32(), hn::Add(hn::Floor(fx), two23));
            const VI y = hn::BitCast(DI32(), hn::Add(hn::Floor(fy), two23));
            return hn::GatherIndex(D32(), texels, hn::Add(hn::Add(hn::Mul(y, pitch), x), biased));
        }
    }
};

// One walked row: pixels [first, end) of `row` become `op(texels, dst)` (dst read only with
// kReadDst), one vector at a time with no branch on the pixels; pixel i reads the texel at
// (sx + i * dsx, sy + i * dsy), unclamped when `inside`. A row of a vector or more ends with one
// more whole vector over its last pixels, computed before anything is stored; a shorter one reads
// the texels of a whole vector (the lanes past the row clamped, so inside the held pixels) and
// stores only its own lanes.
template <bool kReadDst, class Op>
HWY_INLINE void WalkRowV(std::uint32_t* row, float rowSx, float rowSy, int first, int end, bool inside, const Walker& wk,
                         Op&& op) {
    using DF = Walker::DF;
    using VF = Walker::VF;
    const D32 d32;
    const DF df;
    const int step = static_cast<int>(hn::Lanes(d32));
    const int m = end - first;
    if (m <= 0) return;
    std::uint32_t* d = row + first;
    const VF sx = hn::Set(df, rowSx), sy = hn::Set(df, rowSy), iota = hn::Iota(df, 0.f);
    if (m < step) {
        const V32 s = wk.At<true>(sx, sy, hn::Add(iota, hn::Set(df, static_cast<float>(first))));
#if SHELTER_TRUE_MASKED_MEMORY
        const auto mask = hn::FirstN(d32, static_cast<std::size_t>(m));
        const V32 dv = kReadDst ? hn::MaskedLoad(mask, d32, d) : hn::Zero(d32);
        hn::BlendedStore(op(s, dv), mask, d32, d);
#else
        const V32 dv = kReadDst ? LoadFirst(d32, d, m) : hn::Zero(d32);
        StoreFirst(op(s, dv), d32, d, m);
#endif
        return;
    }
    auto run = [&](auto clampTag) {
        constexpr bool kClamp = decltype(clampTag)::value;
        auto at = [&](int i, VF fi) {
            const V32 s = wk.At<kClamp>(sx, sy, fi);
            return op(s, kReadDst ? hn::LoadU(d32, d + i) : hn::Zero(d32));
        };
        const int last = m - step;
        const V32 tail = at(last, hn::Add(iota, hn::Set(df, static_cast<float>(first + last))));
        VF fi = hn::Add(iota, hn::Set(df, static_cast<float>(first)));
        const VF stepF = hn::Set(df, static_cast<float>(step));
        for (int i = 0; i < last; i += step, fi = hn::Add(fi, stepF)) hn::StoreU(at(i, fi), d32, d + i);
        hn::StoreU(tail, d32, d + last);
    };
    if (inside) run(std::false_type{});
    else run(std::true_type{});
}

// Every kept row of a plan through WalkRowV; row r starts at top + r * pitch.
template <bool kReadDst, class Op>
HWY_INLINE void WalkRowsV(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Op&& op) {
    const Walker wk(w);
    std::uint32_t* row = top;
    for (int r = 0; r < count; ++r, row += pitch) {
        const std::int32_t flags = rows.flags[r];
        if (!(flags & kRowKept)) continue;
        WalkRowV<kReadDst>(row + rows.x0[r], rows.sx[r], rows.sy[r], rows.first[r], rows.end[r], (flags & kRowInside) != 0, wk, op);
    }
}

void GatherWalkV(std::uint32_t* out, const TexelWalk& w, int n) {
    WalkRowV<false>(out, w.sx, w.sy, 0, n, WalkInside(w, w.sx, w.sy, 0, n), Walker(w), [](V32 s, V32) { return s; });
}

// Every pixel blends (a clear texel leaves the destination, a solid one replaces it: the pixels
// the alpha tests of the sprite rows give), so the gathers run ahead with nothing to wait for.
void WalkBlendRowsV(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k) {
    const Px kv = Splat(k);
    const Lanes l;  // made once for every row
    if (White(k)) {
        WalkRowsV<true>(rows, count, top, pitch, w, [&](V32 sv, V32 dv) { return l.OverByAlpha(sv, dv); });
        return;
    }
    WalkRowsV<true>(rows, count, top, pitch, w, [&](V32 sv, V32 dv) {
        const Px s = l.Mul255(l.Split(sv), kv);
        return l.Join(l.Over(s, l.AlphaOf(s), l.Split(dv)));
    });
}

void WalkCopyRowsV(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k) {
    const D32 d32;
    const V32 amask = hn::Set(d32, 0xff000000u);
    if (k.r == 255 && k.g == 255 && k.b == 255) {
        WalkRowsV<false>(rows, count, top, pitch, w, [&](V32 sv, V32) { return hn::Or(sv, amask); });
        return;
    }
    const Px kv = Splat(Color32{k.r, k.g, k.b, 255});
    const Lanes l;
    WalkRowsV<false>(rows, count, top, pitch, w, [&](V32 sv, V32) { return l.Join(l.Opaque(l.Mul255(l.Split(sv), kv))); });
}

// PlanWalkRows a vector of rows at a time: the same float operations as the reference, in lanes.
void PlanWalkRowsV(const WalkPlan& p, const TexelWalk& w, int rows, const PlannedRows& out) {
    using DF = hn::Rebind<float, D32>;
    using VF = hn::Vec<DF>;
    const DF df;
    const DI32 di;
    const int step = static_cast<int>(hn::Lanes(df));
    const VF half = hn::Set(df, 0.5f), one = hn::Set(df, 1.f), zero = hn::Zero(df), stepF = hn::Set(df, static_cast<float>(step));
    const VF inf = hn::Set(df, std::numeric_limits<float>::infinity()), minusInf = hn::Neg(inf);
    const VF cx0 = hn::Set(df, static_cast<float>(p.clipX0)), cx1 = hn::Set(df, static_cast<float>(p.clipX1));
    const VF s0x = hn::Set(df, p.s0x), s0y = hn::Set(df, p.s0y), dxX = hn::Set(df, p.dsdxX), dxY = hn::Set(df, p.dsdxY);
    const VF dyX = hn::Set(df, p.dsdyX), dyY = hn::Set(df, p.dsdyY), ax = hn::Set(df, p.ax), ay = hn::Set(df, p.ay);
    const VF wdsx = hn::Set(df, w.dsx), wdsy = hn::Set(df, w.dsy);
    const VF loX = hn::Set(df, w.loX), hiX = hn::Add(hn::Set(df, w.hiX), one), loY = hn::Set(df, w.loY),
             hiY = hn::Add(hn::Set(df, w.hiY), one);
    const auto ceilIn = [&](VF v) {
        v = hn::IfThenElse(hn::Lt(cx0, v), v, cx0);
        return hn::Ceil(hn::IfThenElse(hn::Lt(v, cx1), v, cx1));
    };
    // A whole float in [0, 2^23) as an int: 2^23 added leaves it in the low bits. Only a kept row's
    // numbers count, and those are all in range (a pixel count or a column inside the clip).
    const VF two23 = hn::Set(df, 8388608.f);
    const auto two23Bits = hn::BitCast(di, two23);
    const auto whole = [&](VF v) { return hn::Sub(hn::BitCast(di, hn::Add(v, two23)), two23Bits); };
    const auto in = [](VF v, VF lo, VF hi) { return hn::And(hn::Le(lo, v), hn::Lt(v, hi)); };
    const auto kept = hn::Set(di, kRowKept), insideFlag = hn::Set(di, kRowInside);
    // The row numbers of the lanes (whole floats, exact), and their centres.
    VF row = hn::Iota(df, 0.f);
    VF yc = hn::Add(hn::ConvertTo(df, hn::Iota(di, p.yStart)), half);
    for (int r = 0; r < rows; r += step, row = hn::Add(row, stepF), yc = hn::Add(yc, stepF)) {
        // Each edge that reaches these rows: its crossing, kept as the rows' least and greatest.
        VF l = inf, h = minusInf;
        for (const WalkEdge& e : p.edges) {
            if (e.first >= r + step || e.last <= r) continue;
            const auto on = hn::And(hn::Le(hn::Set(df, static_cast<float>(e.first)), row),
                                    hn::Lt(row, hn::Set(df, static_cast<float>(e.last))));
            const VF x = hn::Add(hn::Set(df, e.x), hn::Div(hn::Mul(hn::Sub(yc, hn::Set(df, e.y)), hn::Set(df, e.dx)), hn::Set(df, e.dy)));
            l = hn::IfThenElse(hn::And(on, hn::Lt(x, l)), x, l);
            h = hn::IfThenElse(hn::And(on, hn::Lt(h, x)), x, h);
        }
        const VF x0 = ceilIn(hn::Sub(l, half)), x1 = ceilIn(hn::Sub(h, half)), n = hn::Sub(x1, x0);
        const VF fx = hn::Sub(hn::Add(x0, half), ax), fy = hn::Sub(yc, ay);
        const VF sx = hn::Add(hn::Add(s0x, hn::Mul(dxX, fx)), hn::Mul(dyX, fy));
        const VF sy = hn::Add(hn::Add(s0y, hn::Mul(dxY, fx)), hn::Mul(dyY, fy));
        const VF last = hn::Sub(n, one);
        const VF ex0 = hn::Add(sx, hn::Mul(zero, wdsx)), ex1 = hn::Add(sx, hn::Mul(last, wdsx));
        const VF ey0 = hn::Add(sy, hn::Mul(zero, wdsy)), ey1 = hn::Add(sy, hn::Mul(last, wdsy));
        // A row of no pixels counts as inside, as WalkInside has it.
        const auto inside = hn::Or(hn::Le(n, zero), hn::And(hn::And(in(ex0, loX, hiX), in(ex1, loX, hiX)),
                                                            hn::And(in(ey0, loY, hiY), in(ey1, loY, hiY))));
        auto keep = hn::And(hn::Le(l, h), hn::Gt(n, zero));
        const auto ni = whole(n);
        auto first = hn::Zero(di), end = ni;
        if (p.trim) {
            const VF v[4] = {sx, sy, hn::Add(sx, sy), hn::Sub(sx, sy)};
            VF t0 = zero, t1 = last;
            auto outside = hn::RebindMask(df, hn::MaskFromVec(hn::Set(di, p.covered ? 0 : -1)));
            for (int k = 0; k < 4; ++k) {
                const VF from = hn::Set(df, p.from[k]), to = hn::Set(df, p.to[k]);
                if (p.flat[k]) {
                    const VF reach = hn::Mul(hn::Set(df, p.spread[k]), last);
                    outside = hn::Or(outside, hn::Or(hn::Lt(hn::Add(v[k], reach), from), hn::Gt(hn::Sub(v[k], reach), to)));
                    continue;
                }
                const VF inv = hn::Set(df, p.inv[k]);
                t0 = hn::Max(t0, hn::Mul(hn::Sub(from, v[k]), inv));
                t1 = hn::Min(t1, hn::Mul(hn::Sub(to, v[k]), inv));
            }
            const auto fits = hn::AndNot(outside, hn::Le(t0, t1));
            const auto trimmed = hn::And(inside, keep);
            keep = hn::AndNot(hn::AndNot(fits, trimmed), keep);
            // Kept, both lie in [0, n - 1]: truncation is the floor.
            const auto ti = hn::RebindMask(di, trimmed);
            first = hn::IfThenElseZero(ti, whole(hn::Floor(t0)));
            end = hn::IfThenElse(ti, hn::Add(whole(hn::Floor(t1)), hn::Set(di, 1)), ni);
        }
        hn::StoreU(whole(x0), di, out.x0 + r);
        hn::StoreU(first, di, out.first + r);
        hn::StoreU(end, di, out.end + r);
        hn::StoreU(sx, df, out.sx + r);
        hn::StoreU(sy, df, out.sy + r);
        hn::StoreU(hn::Or(hn::IfThenElseZero(hn::RebindMask(di, keep), kept), hn::IfThenElseZero(hn::RebindMask(di, inside), insideFlag)),
                   di, out.flags + r);
    }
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

HWY_EXPORT(FillRowV);
HWY_EXPORT(BlendSolidRowV);
HWY_EXPORT(BlendSolidRowsV);
HWY_EXPORT(TintBlendRowV);
HWY_EXPORT(TintCopyRowV);
HWY_EXPORT(TintBlendRowsV);
HWY_EXPORT(TintCopyRowsV);
HWY_EXPORT(GatherWalkV);
HWY_EXPORT(WalkBlendRowsV);
HWY_EXPORT(WalkCopyRowsV);
HWY_EXPORT(PlanWalkRowsV);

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
// Pixel i of each kept row through put(pixel, texel).
template <class Put>
void ForPlannedPixels(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Put put) {
    for (int r = 0; r < count; ++r) {
        if (!(rows.flags[r] & kRowKept)) continue;
        std::uint32_t* row = top + static_cast<std::ptrdiff_t>(r) * pitch + rows.x0[r];
        for (int i = rows.first[r]; i < rows.end[r]; ++i) put(row[i], Texel(w, rows.sx[r], rows.sy[r], i));
    }
}
void WalkBlendRows(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k) {
    ForPlannedPixels(rows, count, top, pitch, w, [&](std::uint32_t& dst, std::uint32_t texel) {
        const std::uint32_t p = detail::Tint(texel, k);
        dst = detail::Over(p, p >> 24, dst);
    });
}
void WalkCopyRows(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k) {
    const Color32 c{k.r, k.g, k.b, 255};
    ForPlannedPixels(rows, count, top, pitch, w,
                     [&](std::uint32_t& dst, std::uint32_t texel) { dst = detail::Tint(texel, c) | 0xff000000u; });
}
void PlanWalkRows(const WalkPlan& p, const TexelWalk& w, int rows, const PlannedRows& out) {
    // ceil(v) clamped to [lo, hi] by compare and select (NaN lands on lo).
    auto ceilIn = [](float v, float flo, float fhi) {
        v = flo < v ? v : flo;
        v = v < fhi ? v : fhi;
        const int i = static_cast<int>(v);
        return i + static_cast<int>(static_cast<float>(i) < v);
    };
    const float cx0 = static_cast<float>(p.clipX0), cx1 = static_cast<float>(p.clipX1);
    for (int r = 0; r < rows; ++r) {
        const float yc = static_cast<float>(p.yStart + r) + 0.5f;
        // The least and greatest crossing of the edges the row meets (none: nothing kept).
        float lo = std::numeric_limits<float>::infinity(), hi = -lo;
        for (const WalkEdge& e : p.edges) {
            if (r < e.first || r >= e.last) continue;
            const float x = e.x + (yc - e.y) * e.dx / e.dy;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        const int x0 = ceilIn(lo - 0.5f, cx0, cx1), x1 = ceilIn(hi - 0.5f, cx0, cx1), n = x1 - x0;
        const float fx = static_cast<float>(x0) + 0.5f - p.ax, fy = yc - p.ay;
        const float sx = p.s0x + p.dsdxX * fx + p.dsdyX * fy, sy = p.s0y + p.dsdxY * fx + p.dsdyY * fy;
        const bool inside = WalkInside(w, sx, sy, 0, n);
        bool keep = lo <= hi && n > 0;
        int first = 0, end = n;
        if (p.trim && inside) {
            const float v[4] = {sx, sy, sx + sy, sx - sy};
            const float last = static_cast<float>(n - 1);
            float t0 = 0.f, t1 = last;
            bool outside = !p.covered;
            for (int k = 0; k < 4; ++k) {
                if (p.flat[k]) {
                    const float reach = p.spread[k] * last;
                    outside = outside || v[k] + reach < p.from[k] || v[k] - reach > p.to[k];
                    continue;
                }
                t0 = std::max(t0, (p.from[k] - v[k]) * p.inv[k]);
                t1 = std::min(t1, (p.to[k] - v[k]) * p.inv[k]);
            }
            keep = keep && !outside && t0 <= t1;
            // Both in [0, n - 1] where kept: truncation is the floor.
            if (keep) {
                first = static_cast<int>(t0);
                end = static_cast<int>(t1) + 1;
            }
        }
        out.x0[r] = x0;
        out.first[r] = first;
        out.end[r] = end;
        out.sx[r] = sx;
        out.sy[r] = sy;
        out.flags[r] = (keep ? kRowKept : 0) | (inside ? kRowInside : 0);
    }
}
}  // namespace scalar

void FillRow(std::uint32_t* dst, int n, std::uint32_t argb) {
    if (n <= 0) return;
    if (g_vector) HWY_DYNAMIC_DISPATCH(FillRowV)(dst, n, argb);
    else std::fill_n(dst, n, argb);
}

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

void WalkBlendRows(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k) {
    if (k.a == 0 || count <= 0) return;
    if (g_countBlended)
        for (int r = 0; r < count; ++r)
            if (rows.flags[r] & kRowKept) g_blended += static_cast<std::uint64_t>(std::max(rows.end[r] - rows.first[r], 0));
    if (g_vector) HWY_DYNAMIC_DISPATCH(WalkBlendRowsV)(rows, count, top, pitch, w, k);
    else scalar::WalkBlendRows(rows, count, top, pitch, w, k);
}

void WalkCopyRows(const PlannedRows& rows, int count, std::uint32_t* top, int pitch, const TexelWalk& w, Color32 k) {
    if (count <= 0) return;
    if (g_vector) HWY_DYNAMIC_DISPATCH(WalkCopyRowsV)(rows, count, top, pitch, w, k);
    else scalar::WalkCopyRows(rows, count, top, pitch, w, k);
}

void PlanWalkRows(const WalkPlan& p, const TexelWalk& w, int rows, const PlannedRows& out) {
    if (rows <= 0) return;
    if (g_vector) HWY_DYNAMIC_DISPATCH(PlanWalkRowsV)(p, w, rows, out);
    else scalar::PlanWalkRows(p, w, rows, out);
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
