/*
 * Opens font faces, measures strings and draws them as white text with coverage in the alpha
 * channel. Text made wholly of a fixed character set is composed from stored glyph images,
 * provided these were found to match the font engine's output pixel for pixel. Other text is
 * rendered by the engine once and kept in a table that drops the least recently used run when
 * full. Fonts own their faces, keyed by size and style. One frame counter, moved by NextFrame,
 * ages both faces and runs, so idle ones are let go as long as it is called for each drawn frame.
 */
#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/memory_use.h"

namespace engine::ui {

namespace {
bool EnsureTtf() {
    // Asked first because the library counts its starts: however many fonts load, this adds one.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("ui: cannot start the font engine: ") + TTF_GetError());
        return false;
    }
    return true;
}

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr std::uint32_t kClear = 0x00ffffffu;  // a run's pixel without coverage: white, transparent

// The font engine's run of `text` as ARGB8888 (null when it draws nothing).
SDL_Surface* RenderArgb(TTF_Font* face, const char* text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(face, text, kWhite);
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;  // blended runs are ARGB8888 already
    // The caller frees what it gets. The first surface is freed even when the conversion fails,
    // and the result is then null.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

std::uint32_t* Row(SDL_Surface* s, int y) {
    // The pitch is in bytes and may be more than four times the width, so the step is made on a
    // byte pointer.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// The part of the w x h box at (x, y) inside the surface's clip rectangle.
bool ClipBox(const SDL_Surface* into, int x, int y, int w, int h, SDL_Rect& out) {
    const SDL_Rect& clip = into->clip_rect;
    // A box 10 wide at x = -3 against a clip of 0 to 100 becomes x = 0, width 7. When nothing is
    // left, the result is false and out is untouched.
    const int x0 = std::max(x, clip.x), x1 = std::min(x + w, clip.x + clip.w);
    const int y0 = std::max(y, clip.y), y1 = std::min(y + h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// The pixels are written directly, so a surface that must be locked first is refused, as are null
// and other formats.
bool Argb(const SDL_Surface* s) { return s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s); }
}  // namespace

// One byte outside the set sends the whole text to the font engine. Empty text is not covered
// either, so callers handle it on that other path.
bool GlyphSet::Covers(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (kChars.find(c) == std::string_view::npos) return false;
    return true;
}

// Works in three passes: metrics and pen steps, then glyph images, then a comparison with the
// engine. The set is marked usable on the last line alone, so any early return leaves one that
// Font::Glyphs does not hand out.
GlyphSet::GlyphSet(TTF_Font* face) {
    ascent_ = TTF_FontAscent(face);
    height_ = TTF_FontHeight(face);
    for (std::size_t i = 0; i < kChars.size(); ++i) {
        const char c = kChars[i];
        slot_[static_cast<unsigned char>(c)] = static_cast<std::int8_t>(i);
        Glyph& g = glyphs_[i];
        if (TTF_GlyphMetrics32(face, static_cast<unsigned char>(c), &g.minx, &g.maxx, &g.miny, &g.maxy, nullptr) != 0) return;
        // The pen's step in 64ths of a pixel as the engine lays the glyph out (its unhinted advance
        // rounded to 64ths, a bold face's overhang included), from the width of 65 copies: the
        // last starts 64 steps in, the step's count of 64ths in whole pixels, and the run ends at
        // that copy's box or at the pen's end, a 64th of a step further. The width grows with the
        // step, so one step gives it.
        char many[66];
        std::fill_n(many, 65, c);
        many[65] = 0;
        int w65 = 0, h = 0;
        if (TTF_SizeUTF8(face, many, &w65, &h) != 0) return;
        // A glyph reaching left of the pen widens the run on that side, so its negative minx is
        // added to get the right edge measured from the pen's start.
        const int target = w65 + std::min(0, g.minx);
        auto width = [&](int step) { return step + std::max(g.maxx, step >> 6); };
        // First guess: the run ends at the last copy's box. With maxx 11 and a right edge of 651
        // this gives 640, and 640 + 11 is 651 again.
        g.advance = target - g.maxx;
        if (width(g.advance) != target) {
            // Otherwise the pen's end lies further right. With maxx 9 and an edge of 650 the first
            // guess, 641, gives 651. This line gives 640, and 640 + 10 fits. The loops below mend
            // the rounding of the division.
            g.advance = target * 64 / 65;
            while (g.advance > 0 && width(g.advance) > target) --g.advance;
            while (width(g.advance) < target) ++g.advance;
        }
        // The width jumps by two where the step reaches a whole pixel: with maxx 9, step 639 gives
        // 648 and 640 gives 650. An edge of 649 has no step, and the set is given up.
        if (g.advance < 0 || width(g.advance) != target) return;
    }
    // Each glyph's image between two spaces: a glyph's pixels may reach a pixel past its box, which
    // a run of it alone would cut off. Its pen and line top are where the run's bounds put them.
    const int space = At(' ').advance >> 6;
    for (std::size_t i = 0; i < kChars.size(); ++i) {
        Glyph& g = glyphs_[i];
        const char padded[4] = {' ', kChars[i], ' ', 0};
        int w = 0, h = 0, xs = 0, ys = 0;
        Bounds(padded, w, h, xs, ys);
        SDL_Surface* s = RenderArgb(face, padded);
        // A size other than the computed one would make the offsets below wrong. Freeing a null
        // surface does nothing.
        if (!s || s->w != w || s->h != h) {
            SDL_FreeSurface(s);
            return;
        }
        // Kept cut to its coverage's bounds (a space keeps none).
        int x0 = s->w, x1 = 0, y0 = s->h, y1 = 0;
        for (int y = 0; y < s->h; ++y) {
            const std::uint32_t* row = Row(s, y);
            for (int x = 0; x < s->w; ++x)
                if (row[x] >> 24) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
        }
        g.w = std::max(0, x1 - x0);
        g.h = std::max(0, y1 - y0);
        // The pen's place within the cut image, negative when coverage starts right of it. With xs
        // 0, a space of 5 and the first covered column 6 it is -1, and Compose puts the image one
        // pixel right of the pen.
        g.originX = xs + space - x0;
        g.originY = ys - y0;
        g.alpha.resize(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h));
        for (int y = 0; y < g.h; ++y) {
            const std::uint32_t* row = Row(s, y0 + y) + x0;
            std::uint8_t* to = g.alpha.data() + static_cast<std::ptrdiff_t>(y) * g.w;
            for (int x = 0; x < g.w; ++x) to[x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_FreeSurface(s);
    }
    // Probes: one string holding every ordered pair of the glyphs (each glyph, then it before
    // each later one; its end meets its start), in pieces, composed both ways.
    std::string pairs;
    for (std::size_t i = 0; i < kChars.size(); ++i) {
        pairs += kChars[i];
        for (std::size_t j = i + 1; j < kChars.size(); ++j) {
            pairs += kChars[i];
            pairs += kChars[j];
        }
    }
    pairs += kChars[0];
    constexpr std::size_t kPiece = 40;
    std::vector<std::string> probes;
    int maxW = 1, maxH = 1;
    for (std::size_t at = 0; at + 1 < pairs.size(); at += kPiece) {
        // A piece takes one character more than the step, so the pair across a cut is in the
        // earlier piece. The loop's condition leaves out a last piece of one character, which
        // would hold no pair.
        probes.push_back(pairs.substr(at, kPiece + 1));
        int w = 0, h = 0;
        Size(probes.back(), w, h);
        maxW = std::max(maxW, w);
        maxH = std::max(maxH, h);
    }
    // One surface as large as the largest probe serves them all, since Compose clears the box it
    // draws in.
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, maxW, maxH, 32, SDL_PIXELFORMAT_ARGB8888);
    bool same = ours != nullptr;
    for (std::size_t i = 0; i < probes.size() && same; ++i) {
        int w = 0, h = 0;
        Size(probes[i], w, h);
        SDL_Surface* theirs = RenderArgb(face, probes[i].c_str());  // sized as the engine measures it
        same = theirs && theirs->w == w && theirs->h == h;
        if (same) {
            const SDL_Rect box{0, 0, w, h};
            SDL_SetClipRect(ours, &box);
            Compose(probes[i], ours, 0, 0);
            // Compares the probe's own width row by row, because the two surfaces can differ in
            // pitch.
            for (int y = 0; y < h && same; ++y) same = std::memcmp(Row(ours, y), Row(theirs, y), static_cast<std::size_t>(w) * 4) == 0;
        }
        SDL_FreeSurface(theirs);
    }
    SDL_FreeSurface(ours);
    if (!same) return;
    usable_ = true;
}

void GlyphSet::Bounds(std::string_view text, int& w, int& h, int& xstart, int& ystart) const {
    // As the font engine bounds a run: each glyph's box at its pen position and the line's
    // ascent, the line's height, and the pen's end.
    int pen = 0, minx = 0, maxx = 0, miny = 0, maxy = height_;  // pen in 64ths of a pixel
    for (const char c : text) {
        const Glyph& g = At(c);
        // The fraction is dropped for each placement but kept in the sum. Steps of 630 put the
        // pens at 0, 9, 19 and 29, where rounding each step down would give 0, 9, 18 and 27.
        const int x = (pen >> 6) + g.minx, y = ascent_ - g.maxy;
        minx = std::min(minx, x);
        maxx = std::max(maxx, x + g.maxx - g.minx);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y + g.maxy - g.miny);
        pen += g.advance;
    }
    maxx = std::max(maxx, pen >> 6);
    w = maxx - minx;
    h = maxy - miny;
    // How far the pen's start is shifted so that the leftmost pixel falls on column 0: a first
    // glyph with minx -2 starts its pen at 2.
    xstart = -minx;
    ystart = -miny;
}

void GlyphSet::Size(std::string_view text, int& w, int& h) const {
    int xs = 0, ys = 0;
    Bounds(text, w, h, xs, ys);
}

void GlyphSet::Compose(std::string_view text, SDL_Surface* into, int x, int y) const {
    int w = 0, h = 0, xs = 0, ys = 0;
    Bounds(text, w, h, xs, ys);
    SDL_Rect box;
    if (!Argb(into) || !ClipBox(into, x, y, w, h, box)) return;
    // The box is overwritten, not blended with what was there. Alpha has to start at zero because
    // the glyphs are or-ed in.
    for (int row = box.y; row < box.y + box.h; ++row) std::fill_n(Row(into, row) + box.x, box.w, kClear);
    // Each glyph's coverage joins the run's as the font engine joins overlapping glyphs (or-ed).
    int pen = 0;  // in 64ths of a pixel
    for (const char c : text) {
        const Glyph& g = At(c);
        const int gx = x + xs + (pen >> 6) - g.originX, gy = y + ys - g.originY;
        pen += g.advance;
        const int x0 = std::max(gx, box.x), x1 = std::min(gx + g.w, box.x + box.w);
        const int y0 = std::max(gy, box.y), y1 = std::min(gy + g.h, box.y + box.h);
        for (int row = y0; row < y1; ++row) {
            // Shifted back by gx so that it can be indexed by the surface's column, like the
            // target row.
            const std::uint8_t* from = g.alpha.data() + static_cast<std::ptrdiff_t>(row - gy) * g.w - gx;
            std::uint32_t* to = Row(into, row);
            // The colour bits are already white, so alpha alone changes. Overlapping coverage of
            // 0x80 and 0x40 gives 0xC0.
            for (int col = x0; col < x1; ++col) to[col] |= static_cast<std::uint32_t>(from[col]) << 24;
        }
    }
}

namespace {
// Kept for the whole process: fonts held by other statics end after this file's statics would.
std::vector<Font*>& AliveFonts() {
    static auto* alive = new std::vector<Font*>();
    return *alive;
}
std::uint64_t g_drawnFrame = 1;  // the glyph-run cache's drawn frames, for the faces' idle sweep
}  // namespace

Font::Font() { AliveFonts().push_back(this); }

Font::~Font() {
    std::erase(AliveFonts(), this);
    // A font can end after the font engine was shut down, and its faces must not be closed then.
    if (TTF_WasInit() > 0)
        for (auto& [k, f] : faces_) TTF_CloseFont(f.font);
}

const std::vector<Font*>& Font::Alive() { return AliveFonts(); }

bool Font::CloseIdleFaces(std::uint64_t now, std::uint64_t idle) {
    if (TTF_WasInit() <= 0) return false;
    return std::erase_if(faces_, [&](auto& entry) {
        // With idle 50, a face last used in frame 100 is kept through frame 150. Closing loses
        // nothing lasting, as At opens the face again and glyph sets hold copies of what they
        // read. A pointer from At must not be kept across this sweep.
        if (entry.second.used + idle >= now) return false;
        TTF_CloseFont(entry.second.font);
        return true;
    }) > 0;
}

const GlyphSet* Font::Glyphs(int size, int style) {
    size = std::clamp(size, 1, 512);
    const auto key = std::make_pair(size, style);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        TTF_Font* face = At(size, style);
        std::unique_ptr<GlyphSet> set = face ? std::make_unique<GlyphSet>(face) : nullptr;
        if (set && !set->usable())
            Log::Info("ui: " + name_ + " at " + std::to_string(size) + " px (style " + std::to_string(style) +
                      "): numbers shaped by the font engine, its glyphs do not compose alike");
        // Stored whatever the outcome, even null or not usable, so the costly comparison and its
        // log line come once for a size and style.
        it = glyphs_.emplace(key, std::move(set)).first;
    }
    return it->second && it->second->usable() ? it->second.get() : nullptr;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string name) {
    if (!EnsureTtf()) return nullptr;
    // Opened here so that a bad file is reported at load rather than at the first draw.
    TTF_Font* probe = TTF_OpenFont(file.string().c_str(), 16);
    if (!probe) {
        Log::Error("ui: cannot open font " + file.string() + ": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->name_ = name.empty() ? file.stem().string() : std::move(name);
    f->path_ = file;
    f->faces_[{16, 0}] = {probe, g_drawnFrame};
    return f;
}

namespace {
TTF_Font* OpenFromBytes(const std::vector<std::uint8_t>& bytes, int size) {
    // The bytes are not copied, so they must outlive the face. The font shares their ownership,
    // and its destructor closes the faces before its members go. The 1 below hands the stream
    // itself to the font engine to close.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}
}  // namespace

std::shared_ptr<Font> Font::FromBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string name) {
    if (!EnsureTtf()) return nullptr;
    TTF_Font* probe = bytes && !bytes->empty() ? OpenFromBytes(*bytes, 16) : nullptr;
    if (!probe) {
        Log::Error("ui: cannot open font " + name + ": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->name_ = std::move(name);
    f->bytes_ = std::move(bytes);
    f->faces_[{16, 0}] = {probe, g_drawnFrame};
    return f;
}

std::shared_ptr<Font> Font::Fallback() {
    static std::shared_ptr<Font> fallback;
    // After a failed load the pointer stays null and the next call tries again, so callers have to
    // be ready for null.
    if (!fallback) fallback = Load(kFallbackPath, "DejaVuSans");
    return fallback;
}

TTF_Font* Font::At(int size, int style) {
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(size, style);
    auto it = faces_.find(key);
    if (it != faces_.end()) {
        // Every request counts as a use, which is what keeps a face from the idle sweep.
        it->second.used = g_drawnFrame;
        return it->second.font;
    }
    TTF_Font* f = bytes_ ? OpenFromBytes(*bytes_, size) : TTF_OpenFont(path_.string().c_str(), size);
    if (!f) return nullptr;
    // Bit 1 is bold and bit 2 italic, so style 3 is both.
    TTF_SetFontStyle(f, (style & 1 ? TTF_STYLE_BOLD : 0) | (style & 2 ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    faces_[key] = {f, g_drawnFrame};
    return f;
}

// Kept apart from the faces, so asking for a line height does not reopen a face the sweep has
// closed. If no face opens, the size itself stands in for all three values.
const Font::Metrics& Font::MetricsAt(int size) {
    size = std::clamp(size, 1, 512);
    auto it = metrics_.find(size);
    if (it != metrics_.end()) return it->second;
    Metrics m{size, size, size};
    if (TTF_Font* f = At(size)) m = {TTF_FontLineSkip(f), TTF_FontHeight(f), TTF_FontAscent(f)};
    return metrics_.emplace(size, m).first->second;
}

int Font::LineHeight(int size) { return MetricsAt(size).lineSkip; }

int Font::Height(int size) { return MetricsAt(size).height; }

int Font::Ascent(int size) { return MetricsAt(size).ascent; }

FontLibrary& FontLibrary::Instance() {
    static FontLibrary lib;
    return lib;
}

void FontLibrary::Register(const std::string& name, FontPtr font) {
    // A null font is ignored and leaves an earlier one of that name in place.
    if (font) fonts_[name] = std::move(font);
}

bool FontLibrary::RegisterFile(const std::string& name, const std::filesystem::path& file) {
    FontPtr f = Font::Load(file, name);
    if (!f) return false;
    Register(name, std::move(f));
    return true;
}

FontPtr FontLibrary::Get(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    // Texts may ask for the same name every frame, so each missing name is logged once until
    // Clear.
    if (!reported_.contains(name)) {
        reported_[name] = true;
        Log::Error("ui: missing font " + name + ", using the fallback font");
    }
    return Font::Fallback();
}

void FontLibrary::Clear() {
    fonts_.clear();
    reported_.clear();
}

// Equal hashes do no harm beyond a longer chain, since Find compares the full key as well. Callers
// compute the hash once and pass it to both Find and Insert.
std::size_t GlyphRunCache::Hash(const Font* font, int size, int style, const std::string& text) {
    std::size_t h = std::hash<std::string>{}(text);
    h ^= std::hash<const void*>{}(font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(size * 31 + style) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

template <class V>
V* GlyphRunCache::Table<V>::Find(std::size_t hash, const Font* font, int size, int style, const std::string& text) {
    if (buckets_.empty()) return nullptr;
    // The mask picks a bucket because the bucket count is a power of two. A negative index ends
    // the chain.
    for (int i = buckets_[hash & (buckets_.size() - 1)]; i >= 0; i = slots_[static_cast<std::size_t>(i)].bucketNext) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.hash == hash && s.key.Is(font, size, style, text)) {
            // A hit moves to the newest end, so the oldest end is the least recently used entry.
            // The pointer returned is good until an Insert reuses the slot or Clear runs.
            if (newest_ != i) {
                Unlink(i);
                LinkNewest(i);
            }
            return &s.value;
        }
    }
    return nullptr;
}

template <class V>
template <class OnEvict>
V& GlyphRunCache::Table<V>::Insert(std::size_t hash, const Font* font, int size, int style, const std::string& text,
                                   std::size_t capacity, OnEvict evicted) {
    if (limit_ == 0) {
        // Reserved, not filled: a few hundred runs touch a few pages of the room for thousands.
        limit_ = std::max<std::size_t>(capacity, 1);
        slots_.reserve(limit_);
        // Rounded up to a power of two for the mask: a capacity of 1000 gets 1024 buckets. The
        // capacity counts on the first insert alone, until Clear.
        std::size_t b = 1;
        while (b < limit_) b <<= 1;
        buckets_.assign(b, -1);
    }
    int i;
    if (static_cast<std::size_t>(used_) < limit_) {
        i = used_++;
        slots_.emplace_back();  // within the room reserved: no allocation
    } else {
        // The table is full, so the least recently used slot is taken over. The callback sees the
        // old value first, while it is still whole.
        i = oldest_;
        Slot& old = slots_[static_cast<std::size_t>(i)];
        evicted(old.value);
        // Out of its bucket's chain, then out of the age list.
        int* link = &buckets_[old.hash & (buckets_.size() - 1)];
        while (*link != i) link = &slots_[static_cast<std::size_t>(*link)].bucketNext;
        *link = old.bucketNext;
        Unlink(i);
    }
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s.key.font = font;
    s.key.size = size;
    s.key.style = style;
    s.key.text.assign(text);  // the entry's own storage: no allocation for a short text
    // A reused slot must not start with its former value.
    s.value = V{};
    s.hash = hash;
    int& head = buckets_[hash & (buckets_.size() - 1)];
    s.bucketNext = head;
    head = i;
    LinkNewest(i);
    return s.value;
}

template <class V>
void GlyphRunCache::Table<V>::Unlink(int i) {
    // A missing neighbour means the slot was at that end, so the end itself moves. Taking 3 out of
    // the order 3, 2, 1 makes 2 the newest.
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (s.newer >= 0) slots_[static_cast<std::size_t>(s.newer)].older = s.older;
    else newest_ = s.older;
    if (s.older >= 0) slots_[static_cast<std::size_t>(s.older)].newer = s.newer;
    else oldest_ = s.newer;
    s.newer = s.older = -1;
}

template <class V>
void GlyphRunCache::Table<V>::LinkNewest(int i) {
    // The slot must not be in the age list at this point, as its links are overwritten.
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s.newer = -1;
    s.older = newest_;
    if (newest_ >= 0) slots_[static_cast<std::size_t>(newest_)].newer = i;
    newest_ = i;
    // The first entry is both the newest and the oldest.
    if (oldest_ < 0) oldest_ = i;
}

template <class V>
void GlyphRunCache::Table<V>::Clear() {
    // Swapping with an empty vector gives the memory back, which clear() would not. The zero limit
    // below makes the next Insert set the table up again.
    std::vector<Slot>().swap(slots_);
    std::vector<int>().swap(buckets_);
    limit_ = 0;
    used_ = 0;
    newest_ = oldest_ = -1;
}

GlyphRunCache& GlyphRunCache::Instance() {
    static GlyphRunCache cache;
    return cache;
}

GlyphRunCache::~GlyphRunCache() { Clear(); }

// Gives a composed description, a kept run or a newly rendered one, and null when there is nothing
// to draw. For composed text it is one shared record that the next such call overwrites, so use
// the result before asking again. That record holds no text, so Draw passes the text to Compose
// itself.
const GlyphRunCache::Run* GlyphRunCache::Get(Font& font, int size, int style, const std::string& text) {
    if (GlyphSet::Covers(text))
        if (const GlyphSet* glyphs = font.Glyphs(size, style)) {
            int w = 0, h = 0;
            glyphs->Size(text, w, h);
            if (w <= 0) return nullptr;
            composed_.width = w;
            composed_.height = h;
            composed_.used = frame_;
            composed_.glyphs = glyphs;
            return &composed_;
        }
    const std::size_t hash = Hash(&font, size, style, text);
    Run* run = runs_.Find(hash, &font, size, style, text);
    // An entry can be there without coverage after the idle sweep. It then falls through to be
    // rendered again.
    if (run && run->alpha) {
        run->used = frame_;
        return run;
    }
    TTF_Font* f = font.At(size, style);
    if (!f || text.empty()) return nullptr;
    SDL_Surface* s = RenderArgb(f, text.c_str());
    ++shapes_;
    if (!s) return nullptr;
    // Kept as coverage alone: the run is white wherever it is drawn.
    auto alpha = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    // Rows are packed to the run's width without the surface's padding, so Draw and RunBytes can
    // count by width alone.
    for (int y = 0; y < s->h; ++y) {
        const std::uint32_t* row = Row(s, y);
        std::uint8_t* to = alpha.get() + static_cast<std::ptrdiff_t>(y) * s->w;
        for (int x = 0; x < s->w; ++x) to[x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    // An entry emptied by the sweep is refilled in place. Inserting it again would put the same
    // key in the table twice.
    if (!run) run = &runs_.Insert(hash, &font, size, style, text, capacity, [](Run& old) { old.alpha.reset(); });
    run->alpha = std::move(alpha);
    run->width = s->w;
    run->height = s->h;
    run->used = frame_;
    run->glyphs = nullptr;
    SDL_FreeSurface(s);
    return run;
}

void GlyphRunCache::Draw(Font& font, int size, int style, const std::string& text, SDL_Surface* into, int x, int y) {
    const Run* run = Get(font, size, style, text);
    if (!run || !Argb(into)) return;
    if (run->glyphs) {
        run->glyphs->Compose(text, into, x, y);
        return;
    }
    SDL_Rect box;
    if (!ClipBox(into, x, y, run->width, run->height, box)) return;
    for (int row = box.y; row < box.y + box.h; ++row) {
        // Shifted so that it can be indexed by the surface's column: for a run at x = -3, column 0
        // reads the run's fourth pixel.
        const std::uint8_t* from = run->alpha.get() + static_cast<std::ptrdiff_t>(row - y) * run->width - x;
        std::uint32_t* to = Row(into, row);
        // Replaces the pixel instead of blending: coverage 0x80 becomes 0x80ffffff.
        for (int col = box.x; col < box.x + box.w; ++col) to[col] = kClear | static_cast<std::uint32_t>(from[col]) << 24;
    }
}

void GlyphRunCache::NextFrame() {
    // The copy is what Font stamps on its faces, so both counters have to move together for the
    // sweep to compare like with like.
    g_drawnFrame = ++frame_;
    // Swept every 64th frame, so an idle run or face may stay up to 63 frames past its limit.
    if (frame_ % 64 != 0) return;
    bool letGo = false;
    // The call stands left of the or, since the other order would skip the remaining fonts once
    // one had closed a face.
    for (Font* font : Font::Alive()) letGo = font->CloseIdleFaces(frame_, kIdleFrames) || letGo;
    runs_.ForEach([&](Run& r) {
        if (!r.alpha || r.used + kIdleFrames >= frame_) return;
        // Drops the coverage but keeps the slot and its key, which Get fills again when the text
        // returns.
        r.alpha.reset();
        letGo = true;
    });
    if (letGo) platform::ReturnFreedHeap();  // the runs and faces lay among other allocations
}

// One byte for each pixel of the kept runs. Slots, keys and glyph sets are not counted.
std::size_t GlyphRunCache::RunBytes() {
    std::size_t bytes = 0;
    runs_.ForEach([&](const Run& r) {
        if (r.alpha) bytes += static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
    });
    return bytes;
}

int GlyphRunCache::Measure(Font& font, int size, int style, const std::string& text) {
    if (text.empty()) return 0;
    // The same choice as in Get, so a text is measured by the path that will draw it.
    if (GlyphSet::Covers(text))
        if (const GlyphSet* glyphs = font.Glyphs(size, style)) {
            int w = 0, h = 0;
            glyphs->Size(text, w, h);
            return w;
        }
    const std::size_t hash = Hash(&font, size, style, text);
    // Widths have a table of their own, so measuring neither renders a run nor pushes one out. The
    // idle sweep leaves them alone.
    if (int* w = widths_.Find(hash, &font, size, style, text)) return *w;
    TTF_Font* f = font.At(size, style);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    ++measures_;
    widths_.Insert(hash, &font, size, style, text, capacity, [](int&) {}) = w;
    return w;
}

// Pointers to kept runs end here. Glyph sets belong to their fonts and stay.
void GlyphRunCache::Clear() {
    runs_.Clear();
    widths_.Clear();
}

}  // namespace engine::ui
