#include "engine/render/soft_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/platform/memory_use.h"
#include "engine/render/soft_blend.h"
#include "engine/render/soft_walk.h"

namespace engine::render::soft {

namespace {
// A row's solid run is copied instead of blended when it is at least this long: an untinted copy is
// a plain memory copy, worth splitting a row into three for; a tinted one still multiplies.
constexpr int kMinSolidRunUntinted = 16;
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
    x = std::clamp(x - static_cast<float>(src.originX), 0.f, static_cast<float>(src.width - 1));
    y = std::clamp(y - static_cast<float>(src.originY), 0.f, static_cast<float>(src.height - 1));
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

// Where a draw over `full` reads: the source column of target column full.x + x and the source
// row of target row full.y + y. Every nearest draw and every resampling uses this one formula.
struct Mapping {
    float u0, v0, du, dv;
    Mapping(const Image& src, const RectI& full, const glm::vec4& uv) {
        const float tw = src.FullWidth(), th = src.FullHeight();
        u0 = uv.x * tw;
        v0 = uv.y * th;
        du = (uv.z - uv.x) * tw / static_cast<float>(full.w);
        dv = (uv.w - uv.y) * th / static_cast<float>(full.h);
    }
    // `x`, `y`: offsets from the drawn rect's corner.
    float U(int x) const { return u0 + (static_cast<float>(x) + 0.5f) * du; }
    float V(int y) const { return v0 + (static_cast<float>(y) + 0.5f) * dv; }
    int Col(const Image& src, int x) const { return std::clamp(static_cast<int>(U(x)) - src.originX, 0, src.width - 1); }
    int Row(const Image& src, int y) const { return std::clamp(static_cast<int>(V(y)) - src.originY, 0, src.height - 1); }
};

// `src` resampled over w x h pixels as a draw of that size reads it.
void Resample(const Image& src, const Mapping& m, int w, int h, bool linear, std::uint32_t* out) {
    for (int y = 0; y < h; ++y, out += w) {
        if (linear) {
            const float fy = m.V(y) - 0.5f;
            for (int x = 0; x < w; ++x) out[x] = Bilinear(src, m.U(x) - 0.5f, fy);
            continue;
        }
        const std::uint32_t* srow = src.pixels + static_cast<std::ptrdiff_t>(m.Row(src, y)) * src.pitch;
        for (int x = 0; x < w; ++x) out[x] = srow[m.Col(src, x)];
    }
}
}  // namespace

namespace {
// ScanRows into `rows` (h of them).
bool ScanRowsInto(const std::uint32_t* pixels, int pitch, int w, int h, Texture::RowSpan* rows) {
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        Texture::RowSpan& r = rows[y];
        r = {};
        int first = -1, last = 0, run = 0, best = 0, bestEnd = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = row[x] >> 24;
            if (a != 0) {
                if (first < 0) first = x;
                last = x + 1;
            }
            run = a == 255 ? run + 1 : 0;
            if (run > best) {
                best = run;
                bestEnd = x + 1;
            }
        }
        opaque = opaque && best == w;
        if (first < 0) continue;  // an empty row: first == last == 0
        r = {first, last, bestEnd - best, bestEnd};
    }
    return opaque;
}
}  // namespace

bool ScanRows(const std::uint32_t* pixels, int pitch, int w, int h, std::vector<Texture::RowSpan>& rows) {
    rows.assign(static_cast<std::size_t>(std::max(h, 0)), {});
    return ScanRowsInto(pixels, pitch, w, h, rows.data());
}

namespace {
constexpr int kIndexSize = 2 * ScaledCache::kMaxEntries;  // a power of two, at most half full
constexpr std::uint32_t kIndexMask = kIndexSize - 1;
constexpr std::uint32_t kSpanWords = sizeof(Texture::RowSpan) / sizeof(std::uint32_t);
static_assert(sizeof(Texture::RowSpan) % sizeof(std::uint32_t) == 0 && alignof(Texture::RowSpan) <= alignof(std::uint32_t));

std::uint32_t Home(const ScaledCache::Key& k) {
    std::uint64_t h = k.image * 0x9e3779b97f4a7c15ull;
    for (const std::uint64_t v : {std::uint64_t{k.u0} << 32 | k.v0, std::uint64_t{k.u1} << 32 | k.v1,
                                  std::uint64_t(static_cast<std::uint32_t>(k.w)) << 32 | static_cast<std::uint32_t>(k.h)})
        h = (h ^ v) * 0xff51afd7ed558ccdull;
    h ^= (h >> 29) ^ (k.linear ? 1u : 0u) ^ (k.opaque ? 2u : 0u);
    return static_cast<std::uint32_t>(h ^ (h >> 32)) & kIndexMask;
}
}  // namespace

struct ScaledCache::Slot {
    enum class State : std::uint8_t { Free, Seen, Kept };
    Key key;
    Entry entry;
    Run run;
    std::uint64_t used = 0;
    State state = State::Free;
};

ScaledCache::ScaledCache() = default;
ScaledCache::~ScaledCache() = default;

std::uint32_t ScaledCache::Words(const Key& key) const {
    return static_cast<std::uint32_t>(key.w) * static_cast<std::uint32_t>(key.h) + static_cast<std::uint32_t>(key.h) * kSpanWords;
}

int ScaledCache::Find(const Key& key) const {
    if (!index_) return -1;
    for (std::uint32_t i = Home(key);; i = (i + 1) & kIndexMask) {
        const std::int32_t s = index_[i];
        if (s < 0) return -1;
        if (slots_[s].key == key) return s;
    }
}

int ScaledCache::NewSlot(const Key& key) {
    if (!slots_) {
        // The tables are taken once, on the first draw asked for; Clear keeps them.
        slots_ = std::make_unique<Slot[]>(kMaxEntries);
        index_ = std::make_unique<std::int32_t[]>(kIndexSize);
        unused_ = std::make_unique<std::int32_t[]>(kMaxEntries);
        free_ = std::make_unique<Run[]>(kMaxEntries + 1);
        Clear();
    }
    if (unusedCount_ == 0) {
        // Full: the least recently used entry not asked for this frame or the last makes room.
        const int oldest = Oldest(false);
        if (oldest < 0) return -1;
        DropSlot(oldest);
    }
    const int s = unused_[--unusedCount_];
    Slot& slot = slots_[s];
    slot.key = key;
    slot.state = Slot::State::Seen;
    slot.used = frame_;
    std::uint32_t i = Home(key);
    while (index_[i] >= 0) i = (i + 1) & kIndexMask;
    index_[i] = s;
    return s;
}

void ScaledCache::DropSlot(int s) {
    Slot& slot = slots_[s];
    if (slot.state == Slot::State::Kept) {
        GiveBack(slot.run);
        --kept_;
        bytes_ -= std::size_t{slot.run.size} * sizeof(std::uint32_t);
    }
    // Out of the index, moving later entries of the probe run back so no search stops short.
    std::uint32_t hole = Home(slot.key);
    while (index_[hole] != s) hole = (hole + 1) & kIndexMask;
    for (std::uint32_t j = (hole + 1) & kIndexMask; index_[j] >= 0; j = (j + 1) & kIndexMask) {
        const std::uint32_t home = Home(slots_[index_[j]].key);
        // The entry at j may fill the hole unless its home lies cyclically in (hole, j].
        const bool stays = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (stays) continue;
        index_[hole] = index_[j];
        hole = j;
    }
    index_[hole] = -1;
    slot = Slot{};
    unused_[unusedCount_++] = s;
}

int ScaledCache::Oldest(bool keptOnly) const {
    int oldest = -1;
    for (int i = 0; i < kMaxEntries; ++i) {
        const Slot& o = slots_[i];
        if (o.state == Slot::State::Free || (keptOnly && o.state != Slot::State::Kept) || o.used + 1 >= frame_) continue;
        if (oldest < 0 || o.used < slots_[oldest].used) oldest = i;
    }
    return oldest;
}

bool ScaledCache::Take(std::uint32_t words, std::uint32_t& at) {
    for (int i = 0; i < freeCount_; ++i) {
        Run& r = free_[i];
        if (r.size < words) continue;
        at = r.at;
        r.at += words;
        r.size -= words;
        if (r.size == 0) {
            std::copy(free_.get() + i + 1, free_.get() + freeCount_, free_.get() + i);
            --freeCount_;
        }
        return true;
    }
    return false;
}

void ScaledCache::GiveBack(Run run) {
    int i = 0;
    while (i < freeCount_ && free_[i].at < run.at) ++i;
    const bool joinsBefore = i > 0 && free_[i - 1].at + free_[i - 1].size == run.at;
    const bool joinsAfter = i < freeCount_ && run.at + run.size == free_[i].at;
    if (joinsBefore && joinsAfter) {
        free_[i - 1].size += run.size + free_[i].size;
        std::copy(free_.get() + i + 1, free_.get() + freeCount_, free_.get() + i);
        --freeCount_;
    } else if (joinsBefore) {
        free_[i - 1].size += run.size;
    } else if (joinsAfter) {
        free_[i].at = run.at;
        free_[i].size += run.size;
    } else {
        std::copy_backward(free_.get() + i, free_.get() + freeCount_, free_.get() + freeCount_ + 1);
        free_[i] = run;
        ++freeCount_;
    }
    // The draw's pages go back to the system, with any page it shared with a free neighbour (the
    // neighbours' own pages went back already): a draw given up no longer stays in memory until
    // another takes its place.
    if (block_) {
        const Run& merged = free_[joinsBefore ? i - 1 : i];
        constexpr std::uint32_t kPageWords = 4096 / sizeof(std::uint32_t);
        const std::uint32_t from = std::max(merged.at, run.at > kPageWords ? run.at - kPageWords : 0u);
        const std::uint32_t to = std::min(merged.at + merged.size, run.at + run.size + kPageWords);
        platform::ReturnPages(reinterpret_cast<std::uint32_t*>(block_.get()) + from,
                              std::size_t{to - from} * sizeof(std::uint32_t));
    }
}

const ScaledCache::Entry* ScaledCache::Get(const Key& key, const Image& src, const glm::vec4& uv) {
    if (key.w <= 0 || key.h <= 0 || std::int64_t{key.w} * key.h > MaxPixels()) return nullptr;
    int s = Find(key);
    if (s < 0) {
        NewSlot(key);  // kept from its second use on
        return nullptr;
    }
    Slot& slot = slots_[s];
    if (slot.state == Slot::State::Kept) {
        slot.used = frame_;
        return &slot.entry;
    }
    slot.used = frame_;
    const std::uint32_t words = Words(key);
    if (!block_) {
        block_ = std::make_unique_for_overwrite<std::byte[]>(budget_);  // pages are touched as draws fill them
        freeCount_ = 1;
        free_[0] = {0, static_cast<std::uint32_t>(budget_ / sizeof(std::uint32_t))};
    }
    std::uint32_t at = 0;
    while (!Take(words, at)) {
        // Room from the least recently used draw not drawn this frame or the last.
        const int oldest = Oldest(true);
        if (oldest < 0) return nullptr;
        DropSlot(oldest);
    }
    auto* pixels = reinterpret_cast<std::uint32_t*>(block_.get()) + at;
    auto* rows = reinterpret_cast<Texture::RowSpan*>(pixels + static_cast<std::ptrdiff_t>(key.w) * key.h);
    Resample(src, Mapping(src, {0, 0, key.w, key.h}, uv), key.w, key.h, key.linear, pixels);
    slot.entry = {pixels, rows, ScanRowsInto(pixels, key.w, key.w, key.h, rows) && key.opaque};
    slot.run = {at, words};
    slot.state = Slot::State::Kept;
    ++kept_;
    ++made_;
    bytes_ += std::size_t{words} * sizeof(std::uint32_t);
    return &slot.entry;
}

void ScaledCache::NextFrame() {
    ++frame_;
    if (frame_ % 64 != 0 || !slots_) return;
    for (int i = 0; i < kMaxEntries; ++i)
        if (slots_[i].state != Slot::State::Free && slots_[i].used + kKeepFrames < frame_) DropSlot(i);
}

void ScaledCache::Clear() {
    kept_ = bytes_ = 0;
    if (!slots_) return;
    std::fill(slots_.get(), slots_.get() + kMaxEntries, Slot{});
    std::fill(index_.get(), index_.get() + kIndexSize, -1);
    unusedCount_ = kMaxEntries;
    for (int i = 0; i < kMaxEntries; ++i) unused_[i] = kMaxEntries - 1 - i;  // slot 0 first
    freeCount_ = block_ ? 1 : 0;
    if (block_) free_[0] = {0, static_cast<std::uint32_t>(budget_ / sizeof(std::uint32_t))};
}

void ScaledCache::SetBudget(std::size_t bytes) {
    block_.reset();
    budget_ = bytes;
    Clear();
}

void FillRect(const Target& t, const RectI& dstIn, Color32 k) {
    const RectI dst = RectI::Intersect(dstIn, t.clip);
    if (dst.Empty() || k.a == 0) return;
    for (int y = dst.y; y < dst.y + dst.h; ++y) t.Row(y);  // the pending clear lands first
    pixels::BlendSolidRows(t.Row(dst.y) + dst.x, t.pitch, dst.w, dst.h, k);
}

void Blit(const Target& t, const Image& src, const RectI& full, const glm::vec4& uv, Color32 k, Filter filter,
          Scratch& scratch) {
    const RectI dst = RectI::Intersect(full, t.clip);
    if (dst.Empty() || k.a == 0 || src.width <= 0 || src.height <= 0) return;
    const Mapping m(src, full, uv);
    // Scratch: the source column of every target column, then one gathered row.
    std::uint32_t* buf = Grow(scratch.pixels, dst.w * 2 + src.width + 1);
    auto* cols = reinterpret_cast<std::int32_t*>(buf);
    std::uint32_t* row = buf + dst.w;
    auto* firstAt = reinterpret_cast<std::int32_t*>(buf + 2 * dst.w);  // source column -> first target column at or past it
    const bool linear = filter == Filter::Bilinear;
    // Drawn one to one (a label, a kept scaled draw): target column x reads source column x, so
    // neither column table is needed.
    const bool identity = !linear && src.originX == 0 && src.originY == 0 && src.FullWidth() == static_cast<float>(full.w) &&
                          src.FullHeight() == static_cast<float>(full.h) && uv == glm::vec4(0.f, 0.f, 1.f, 1.f) &&
                          src.width == full.w && src.height == full.h;
    // The end columns first: they tell whether the draw is unscaled, and a kept scaled draw needs
    // no column table.
    if (identity) {
        cols[0] = dst.x - full.x;
        cols[dst.w - 1] = cols[0] + dst.w - 1;
    } else {
        cols[0] = m.Col(src, dst.x - full.x);
        cols[dst.w - 1] = m.Col(src, dst.x + dst.w - 1 - full.x);
    }
    // Unscaled rows copy straight from the source.
    const bool direct = identity || (!linear && cols[dst.w - 1] - cols[0] == dst.w - 1);
    if (!direct && src.id != 0) {
        ScaledCache::Key key{src.id, std::bit_cast<std::uint32_t>(uv.x), std::bit_cast<std::uint32_t>(uv.y),
                             std::bit_cast<std::uint32_t>(uv.z), std::bit_cast<std::uint32_t>(uv.w), full.w, full.h, linear, src.opaque};
        if (const ScaledCache::Entry* e = scratch.scaled.Get(key, src, uv)) {
            Image kept;
            kept.pixels = e->pixels;
            kept.pitch = kept.width = full.w;
            kept.height = full.h;
            kept.opaque = e->opaque;
            kept.rows = e->rows;
            return Blit(t, kept, full, {0.f, 0.f, 1.f, 1.f}, k, Filter::Nearest, scratch);
        }
    }
    // A direct draw reads source column cols[0] + x and a filtered one samples itself: only a
    // gathered one needs the whole table.
    if (!direct && !linear)
        for (int x = 1; x + 1 < dst.w; ++x) cols[x] = m.Col(src, dst.x + x - full.x);
    if (linear) {
        for (int y = dst.y; y < dst.y + dst.h; ++y) {
            const float fy = m.V(y - full.y) - 0.5f;
            for (int x = 0; x < dst.w; ++x) row[x] = Bilinear(src, m.U(dst.x + x - full.x) - 0.5f, fy);
            PutRow(t.Row(y) + dst.x, row, nullptr, dst.w, k, src.opaque);
        }
        return;
    }
    const std::int32_t* jobCols = direct ? nullptr : cols;
    const int srcOffset = direct ? cols[0] : 0;
    // Mirrored: the margins are found on the unmirrored columns only.
    const bool forward = cols[dst.w - 1] >= cols[0] && m.du > 0.f;
    const bool spans = forward && src.rows && !src.opaque;
    const bool copyAll = src.opaque && k.a == 255;
    if (spans && !direct) {
        int c = 0;
        for (int x = 0; x < dst.w; ++x)
            for (; c <= cols[x]; ++c) firstAt[c] = x;
        for (; c <= src.width; ++c) firstAt[c] = dst.w;
    }
    // Every row goes into the copy or the blend list (a row may be split between them: its solid
    // run copies), then each kernel runs once over its list. The lists are grown to the most rows
    // this draw can give before the loop and written through a count.
    std::vector<pixels::RowJob>& copy = scratch.copy;
    std::vector<pixels::RowJob>& blend = scratch.blend;
    const std::size_t most = static_cast<std::size_t>(dst.h) * (spans ? 2 : 1);
    if (copy.size() < static_cast<std::size_t>(dst.h)) copy.resize(static_cast<std::size_t>(dst.h));
    if (blend.size() < most) blend.resize(most);
    pixels::RowJob* const copyJobs = copy.data();
    pixels::RowJob* const blendJobs = blend.data();
    int copies = 0, blends = 0;
    // A solid run shorter than this is blended with the rest of its row (not worth splitting the
    // row into three); none is split off under a see-through tint.
    const bool untinted = k.r == 255 && k.g == 255 && k.b == 255;
    const int minRun = k.a == 255 ? (untinted ? kMinSolidRunUntinted : kMinSolidRun) : std::numeric_limits<int>::max();
    // Drawn one to one and not cut at the sides: a span's source columns are its target columns.
    const bool wholeRows = direct && srcOffset == 0 && dst.w == src.width;
    int spanRow = -1, x0 = 0, x1 = 0, s0 = 0, s1 = 0;
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        std::uint32_t* out = t.Row(y) + dst.x;
        const int sy = identity ? y - full.y : m.Row(src, y - full.y);
        const std::uint32_t* srow = src.pixels + static_cast<std::ptrdiff_t>(sy) * src.pitch + srcOffset;
        if (!spans) {
            (copyAll ? copyJobs[copies++] : blendJobs[blends++]) = {out, srow, 0, dst.w};
            continue;
        }
        // Skip the row's empty margins; its solid run copies (the same pixels blending would give).
        if (sy != spanRow) {
            // Scaled up, neighbouring rows share a source row: map its spans once.
            spanRow = sy;
            const Texture::RowSpan& span = src.rows[sy];
            if (wholeRows) {
                x0 = span.first;
                x1 = span.last;
                s0 = std::max(x0, span.solidFirst);
                s1 = std::max(s0, std::min(x1, span.solidLast));
            } else {
                // The first target column reading source column c or one past it.
                auto at = [&](int c) { return direct ? std::clamp(c - srcOffset, 0, dst.w) : firstAt[c]; };
                x0 = at(span.first);
                x1 = at(span.last);
                s0 = std::max(x0, at(span.solidFirst));
                s1 = std::max(s0, std::min(x1, at(span.solidLast)));
            }
            if (span.solidLast <= span.solidFirst || s1 - s0 < minRun) s0 = s1 = x1;
        }
        if (s0 > x0) blendJobs[blends++] = {out, srow, x0, s0};
        if (s1 > s0) copyJobs[copies++] = {out, srow, s0, s1};
        if (x1 > s1) blendJobs[blends++] = {out, srow, s1, x1};
    }
    pixels::TintCopyRows(copyJobs, copies, jobCols, k);
    pixels::TintBlendRows(blendJobs, blends, jobCols, k);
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
    const float tw = src.FullWidth(), th = src.FullHeight();
    const glm::vec2 s0 = a.uv * glm::vec2(tw, th), s1 = b.uv * glm::vec2(tw, th), s2 = c.uv * glm::vec2(tw, th);
    const glm::vec2 ds1 = s1 - s0, ds2 = s2 - s0;
    const glm::vec2 dx = (ds1 * e2.y - ds2 * e1.y) / det;
    const glm::vec2 dy = (ds2 * e1.x - ds1 * e2.x) / det;
    std::uint32_t* row = Grow(scratch.pixels, t.clip.w);
    // Texel coordinates are clamped to the held pixels before they are truncated: inside them
    // truncation is the floor, and outside they land on the edge texel, as clamping the floor would.
    pixels::TexelWalk walk;
    walk.texels = src.pixels;
    walk.pitch = src.pitch;
    walk.originX = src.originX;
    walk.originY = src.originY;
    walk.loX = static_cast<float>(src.originX);
    walk.hiX = static_cast<float>(src.originX + src.width - 1);
    walk.loY = static_cast<float>(src.originY);
    walk.hiY = static_cast<float>(src.originY + src.height - 1);
    walk.dsx = dx.x;
    walk.dsy = dx.y;
    Scan(t, a.pos, b.pos, c.pos, [&](int y, int x0, int x1) {
        const glm::vec2 s = s0 + dx * (static_cast<float>(x0) + 0.5f - a.pos.x) + dy * (static_cast<float>(y) + 0.5f - a.pos.y);
        walk.sx = s.x;
        walk.sy = s.y;
        const int n = x1 - x0;
        pixels::GatherWalk(row, walk, n);
        PutRow(t.Row(y) + x0, row, nullptr, n, k, src.opaque);
    });
}

namespace {
// ceil(v) as an int, clamped to [lo, hi] (NaN gives lo): the value of std::ceil for every v the
// clamp keeps, without its call.
int CeilIn(float v, int lo, int hi) {
    // Compare and select, no branch: NaN lands on lo, like the std::clamp of the integer.
    const float flo = static_cast<float>(lo), fhi = static_cast<float>(hi);
    v = flo < v ? v : flo;
    v = v < fhi ? v : fhi;
    const int i = static_cast<int>(v);
    return i + static_cast<int>(static_cast<float>(i) < v);
}

// The first row y of [y0, y1] whose centre y + 0.5 lies at or below `top` (y1 if none does).
int FirstRowFrom(float top, int y0, int y1) {
    int y = CeilIn(top - 0.5f, y0, y1);
    while (y > y0 && static_cast<float>(y - 1) + 0.5f >= top) --y;
    while (y < y1 && static_cast<float>(y) + 0.5f < top) ++y;
    return y;
}

// The cover of the held rows [r0, r1) (from their coverage spans), kept for the next sprites of
// the same image: a sprite's every row is drawn from one texture again and again.
const TexelCover& CoverOf(const Image& src, int r0, int r1, Scratch& scratch) {
    for (const TexelCover& c : scratch.covers)
        if (src.id != 0 && c.image == src.id && c.pixels == src.pixels && c.r0 == r0 && c.r1 == r1) return c;
    TexelCover& c = scratch.covers[scratch.nextCover];
    scratch.nextCover = (scratch.nextCover + 1) % static_cast<int>(std::size(scratch.covers));
    c = TexelCover{src.id, src.pixels, r0, r1};
    int lo[4] = {0, 0, 0, 0}, hi[4] = {0, 0, 0, 0};
    for (int r = r0; r < r1; ++r) {
        const Texture::RowSpan& span = src.rows[r];
        if (span.last <= span.first) continue;
        const int y = src.originY + r, f = src.originX + span.first, l = src.originX + span.last;
        // The squares [f, l] x [y, y + 1].
        const int rowLo[4] = {f, y, f + y, f - y - 1}, rowHi[4] = {l, y + 1, l + y + 1, l - y};
        for (int k = 0; k < 4; ++k) {
            lo[k] = c.any ? std::min(lo[k], rowLo[k]) : rowLo[k];
            hi[k] = c.any ? std::max(hi[k], rowHi[k]) : rowHi[k];
        }
        c.any = true;
    }
    for (int k = 0; k < 4; ++k) {
        c.lo[k] = static_cast<float>(lo[k]);
        c.hi[k] = static_cast<float>(hi[k]);
    }
    if (src.id == 0) c.image = ~std::uint64_t{0};  // never found again
    return c;
}

}  // namespace

bool TexturedQuad(const Target& t, const Image& src, const Vertex q[4], Color32 k, Scratch& scratch) {
    if (src.width <= 0 || src.height <= 0) return false;
    // A parallelogram in both position and texture: one affine map covers it (the two triangles'
    // maps are the same one).
    constexpr float kEps = 1e-3f;
    const glm::vec2 dp = q[0].pos + q[2].pos - q[1].pos - q[3].pos, du = q[0].uv + q[2].uv - q[1].uv - q[3].uv;
    if (!(std::abs(dp.x) <= kEps && std::abs(dp.y) <= kEps && std::abs(du.x) <= 1e-6f && std::abs(du.y) <= 1e-6f))
        return false;
    const Vertex &a = q[0], &b = q[1], &c = q[3];
    const glm::vec2 e1 = b.pos - a.pos, e2 = c.pos - a.pos;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (det == 0.f || !std::isfinite(det)) return false;
    if (k.a == 0 || t.clip.Empty()) return true;
    const float tw = src.FullWidth(), th = src.FullHeight();
    const glm::vec2 s0 = a.uv * glm::vec2(tw, th), s1 = b.uv * glm::vec2(tw, th), s2 = c.uv * glm::vec2(tw, th);
    const glm::vec2 ds1 = s1 - s0, ds2 = s2 - s0;
    const glm::vec2 dx = (ds1 * e2.y - ds2 * e1.y) / det;
    const glm::vec2 dy = (ds2 * e1.x - ds1 * e2.x) / det;
    float minY = q[0].pos.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minY = std::min(minY, q[i].pos.y);
        maxY = std::max(maxY, q[i].pos.y);
    }
    const int clipBottom = t.clip.y + t.clip.h, clipRight = t.clip.x + t.clip.w;
    const int yStart = CeilIn(minY - 0.5f, t.clip.y, clipBottom);
    const int yEnd = CeilIn(maxY - 0.5f, t.clip.y, clipBottom);
    if (yEnd <= yStart) return true;
    pixels::TexelWalk walk;
    walk.texels = src.pixels;
    walk.pitch = src.pitch;
    walk.originX = src.originX;
    walk.originY = src.originY;
    walk.loX = static_cast<float>(src.originX);
    walk.hiX = static_cast<float>(src.originX + src.width - 1);
    walk.loY = static_cast<float>(src.originY);
    walk.hiY = static_cast<float>(src.originY + src.height - 1);
    walk.dsx = dx.x;
    walk.dsy = dx.y;
    const int rows = yEnd - yStart, padded = (rows + pixels::kPlanPad - 1) / pixels::kPlanPad * pixels::kPlanPad;
    const bool copy = src.opaque && k.a == 255;
    // Blended from coverage spans: the rows' clear ends are left out. The cover is taken over the
    // texel rows the quad can reach (its texture corners, a couple of rows and a pixel's step
    // either way), so a tall atlas costs no more than the sprite.
    const bool trim = !copy && src.rows && !src.opaque;
    const TexelCover none;
    const TexelCover* cover = &none;
    float size = 0;
    if (trim) {
        const glm::vec2 s3 = q[2].uv * glm::vec2(tw, th);
        const float reach = 2.f + std::abs(dx.y) + std::abs(dy.y);
        const float top = std::min(std::min(s0.y, s1.y), std::min(s2.y, s3.y)) - reach;
        const float bottom = std::max(std::max(s0.y, s1.y), std::max(s2.y, s3.y)) + reach;
        for (const glm::vec2 v : {s0, s1, s2, s3}) size = std::max(size, std::abs(v.x) + std::abs(v.y));
        const float held = static_cast<float>(src.height);
        const float r0 = std::clamp(std::floor(top) - static_cast<float>(src.originY), 0.f, held);
        const float r1 = std::clamp(std::ceil(bottom) - static_cast<float>(src.originY) + 1.f, 0.f, held);
        // Far from the origin the float walk's rounding grows: no trimming there (nor for NaN).
        if (size < 16384.f && r0 == r0 && r1 == r1)
            cover = &CoverOf(src, static_cast<int>(r0), static_cast<int>(r1), scratch);
    }
    pixels::WalkPlan plan;
    plan.s0x = s0.x;
    plan.s0y = s0.y;
    plan.dsdxX = dx.x;
    plan.dsdxY = dx.y;
    plan.dsdyX = dy.x;
    plan.dsdyY = dy.y;
    plan.ax = a.pos.x;
    plan.ay = a.pos.y;
    plan.yStart = yStart;
    plan.clipX0 = t.clip.x;
    plan.clipX1 = clipRight;
    // Each edge covers the rows whose centres lie in [top, bottom): a row meets two edges, or three
    // or four at a corner.
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = q[i].pos, r = q[(i + 1) % 4].pos;
        if (p.y > r.y) std::swap(p, r);
        const int first = FirstRowFrom(p.y, yStart, yEnd) - yStart, last = FirstRowFrom(r.y, yStart, yEnd) - yStart;
        if (first < last) plan.edges[i] = {p.x, p.y, r.x - p.x, r.y - p.y, first, last};
    }
    // Only a row wholly inside the held pixels is trimmed: there truncation alone picks the texel,
    // so a pixel outside the cover reads a clear one.
    if (cover != &none) {
        plan.trim = true;
        plan.covered = cover->any;
        // Far more than the rounding of the float walk (texel coordinates up to `size`) and of the
        // rows' own bounds (the cover's, up to `far`).
        float far = 0;
        for (int i = 0; i < 4; ++i) far = std::max(far, std::max(std::abs(cover->lo[i]), std::abs(cover->hi[i])));
        const float margin = (2.f * size + far + 4.f) * (1.f / 65536.f) + (1.f / 1024.f);
        const float g[4] = {walk.dsx, walk.dsy, walk.dsx + walk.dsy, walk.dsx - walk.dsy};
        for (int i = 0; i < 4; ++i) {
            // A bound nearly along the rows cannot trim them: it only tells a row wholly outside.
            plan.flat[i] = !(std::abs(g[i]) >= 1.f / 256.f);
            plan.spread[i] = std::abs(g[i]);
            const float lo = cover->lo[i] - margin, hi = cover->hi[i] + margin;
            plan.inv[i] = plan.flat[i] ? 0.f : 1.f / g[i];
            plan.from[i] = plan.flat[i] || g[i] > 0.f ? lo : hi;
            plan.to[i] = plan.flat[i] || g[i] > 0.f ? hi : lo;
        }
    }
    // Four ints and two floats a row, with room made at once for every row down to the clip's
    // bottom: a taller turned quad later in play (a panel swinging in) allocates nothing.
    const auto room = static_cast<std::size_t>((clipBottom + pixels::kPlanPad - 1) / pixels::kPlanPad * pixels::kPlanPad);
    std::vector<std::uint32_t>& words = scratch.pixels;
    if (words.size() < static_cast<std::size_t>(padded) * 4) {
        words.reserve(std::max(room, static_cast<std::size_t>(padded)) * 4);
        words.resize(static_cast<std::size_t>(padded) * 4);
    }
    if (scratch.rowTexels.size() < static_cast<std::size_t>(padded) * 2) {
        scratch.rowTexels.reserve(std::max(room, static_cast<std::size_t>(padded)) * 2);
        scratch.rowTexels.resize(static_cast<std::size_t>(padded) * 2);
    }
    auto* base = reinterpret_cast<std::int32_t*>(words.data());
    float* texels = scratch.rowTexels.data();
    const pixels::PlannedRows planned{base, base + padded, base + 2 * padded, base + 3 * padded, texels, texels + padded};
    pixels::PlanWalkRows(plan, walk, rows, planned);
    // The pending clear lands on the rows drawn first.
    if (t.pending && t.pending->AnyIn(yStart, yEnd))
        for (int r = 0; r < rows; ++r)
            if (planned.flags[r] & pixels::kRowKept) t.Row(yStart + r);
    std::uint32_t* top = t.pixels + static_cast<std::ptrdiff_t>(yStart) * t.pitch;
    if (copy) pixels::WalkCopyRows(planned, rows, top, t.pitch, walk, k);
    else pixels::WalkBlendRows(planned, rows, top, t.pitch, walk, k);
    return true;
}

}  // namespace engine::render::soft
