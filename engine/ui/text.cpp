#include "engine/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/render/renderer.h"
#include "engine/ui/rect_layout.h"

namespace engine::ui {

namespace {

// Length of the UTF-8 sequence starting at s[i] and its code point.
std::size_t Utf8At(const std::string& s, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (i + n > s.size()) n = 1;
    cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    return n;
}

bool IsCjk(char32_t cp) { return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF); }

struct Token {
    std::string text;
    int span;
    bool newline = false;
};

// Break units: words with their trailing spaces, single CJK characters, and line breaks,
// into `out` (its storage reused).
void Tokenise(const std::vector<TextSpan>& spans, std::vector<Token>& out) {
    out.clear();
    static std::string cur;  // kept: a long word costs nothing the second time
    for (int si = 0; si < static_cast<int>(spans.size()); ++si) {
        const std::string& s = spans[static_cast<std::size_t>(si)].text;
        cur.clear();
        bool inSpaces = false;
        auto push = [&] {
            if (!cur.empty()) {
                out.emplace_back();
                out.back().text = cur;
                out.back().span = si;
            }
            cur.clear();
            inSpaces = false;
        };
        for (std::size_t i = 0; i < s.size();) {
            char32_t cp;
            const std::size_t n = Utf8At(s, i, cp);
            if (cp == '\n') {
                push();
                out.push_back({"", si, true});
            } else if (cp == ' ') {
                cur += ' ';
                inSpaces = true;
            } else if (IsCjk(cp)) {
                push();
                cur.assign(s, i, n);
                inSpaces = true;  // a break may follow
            } else {
                if (inSpaces) push();
                cur.append(s, i, n);
            }
            i += n;
        }
        push();
    }
}

// The text's spans into `out`: plain text (or text without markup) is one span, as the
// markup parser gives it, without a new list.
void SpansOf(const std::string& text, bool rich, std::vector<TextSpan>& out) {
    if (rich && text.find('<') != std::string::npos) {
        out = ParseRichText(text);
        return;
    }
    if (rich && text.empty()) {
        out.clear();
        return;
    }
    out.resize(1);
    TextSpan& sp = out.front();
    sp.text = text;
    sp.color.reset();
    sp.size.reset();
    sp.bold = sp.italic = false;
}

int StyleOf(const TextSpan& sp, FontStyle base) {
    return static_cast<int>(base) | (sp.bold ? 1 : 0) | (sp.italic ? 2 : 0);
}

// Lines and runs a layout no longer needs are set aside with their storage (their run lists and
// texts) rather than freed, and the next layout that needs one more takes one of them: labels of
// one, two and three lines laid out into the same layout allocate nothing once each was seen.
// Layout runs on the main thread only.
std::vector<TextLayout::Line>& SpareLines() {
    static std::vector<TextLayout::Line> spare;
    return spare;
}
std::vector<TextLayout::Run>& SpareRuns() {
    static std::vector<TextLayout::Run> spare;
    return spare;
}
template <class T>
T& AddReused(std::vector<T>& to, std::vector<T>& spare) {
    if (spare.empty()) return to.emplace_back();
    to.push_back(std::move(spare.back()));
    spare.pop_back();
    return to.back();
}
template <class T>
void ShrinkReused(std::vector<T>& from, std::size_t n, std::vector<T>& spare) {
    while (from.size() > n) {
        spare.push_back(std::move(from.back()));
        from.pop_back();
    }
}

}  // namespace

void Text::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    SetAllDirty();
}

void Text::SetFont(FontPtr f) {
    font_ = std::move(f);
    SetAllDirty();
}

void Text::SetFontByName(const std::string& name) { SetFont(FontLibrary::Instance().Get(name)); }

void Text::SetFontSize(int s) {
    s = std::clamp(s, 1, 512);
    if (s == fontSize_) return;
    fontSize_ = s;
    SetAllDirty();
}

Font& Text::UsedFont() const {
    if (font_) return *font_;
    static FontPtr fallback = Font::Fallback();
    return *fallback;
}

TextLayout Text::Layout(int size, float wrapWidth) const {
    TextLayout L;
    Layout(size, wrapWidth, L);
    return L;
}

void Text::Layout(int size, float wrapWidth, TextLayout& L) const { LayoutInto(size, wrapWidth, L, false); }

void Text::LayoutInto(int size, float wrapWidth, TextLayout& L, bool drawn) const {
    SpansOf(text_, supportRichText, L.spans);
    L.width = L.height = 0;
    Font& font = UsedFont();
    GlyphRunCache& cache = GlyphRunCache::Instance();
    const float scale = static_cast<float>(size) / static_cast<float>(std::max(fontSize_, 1));
    auto spanSize = [&](int si) {
        const TextSpan& sp = L.spans[static_cast<std::size_t>(si)];
        return sp.size ? std::max(1, static_cast<int>(std::lround(*sp.size * scale))) : size;
    };
    // Kept between calls (layout runs on the main thread only), so a steady layout allocates nothing.
    static std::vector<Token> tokens;
    static std::vector<std::size_t> lineEnds;  // the tokens of line i end before lineEnds[i]
    static std::string trimmed;
    Tokenise(L.spans, tokens);
    lineEnds.clear();
    // Fill lines with tokens (a line break token ends its line and is left out).
    std::size_t placed = 0;
    static std::vector<const Token*> kept;
    kept.clear();
    float lineW = 0;
    for (const Token& t : tokens) {
        if (t.newline) {
            lineEnds.push_back(kept.size());
            lineW = 0;
            continue;
        }
        const TextSpan& sp = L.spans[static_cast<std::size_t>(t.span)];
        const float w = static_cast<float>(cache.Measure(font, spanSize(t.span), StyleOf(sp, fontStyle), t.text));
        if (wrapWidth > 0 && lineW > 0 && lineW + w > wrapWidth) {
            // Trailing spaces do not push a word over the edge.
            trimmed = t.text;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            const float tw = static_cast<float>(cache.Measure(font, spanSize(t.span), StyleOf(sp, fontStyle), trimmed));
            if (lineW + tw > wrapWidth) {
                lineEnds.push_back(kept.size());
                lineW = 0;
            }
        }
        kept.push_back(&t);
        lineW += w;
    }
    lineEnds.push_back(kept.size());
    // Merge neighbouring tokens of one span into runs and measure them whole (shaped together).
    // Lines and runs are reused in place, so their strings keep their storage.
    float top = 0;
    std::size_t lineCount = 0;
    for (const std::size_t end : lineEnds) {
        if (lineCount == L.lines.size()) AddReused(L.lines, SpareLines());
        TextLayout::Line& line = L.lines[lineCount++];
        line.top = top;
        std::size_t runCount = 0;
        for (; placed < end; ++placed) {
            const Token& t = *kept[placed];
            if (runCount > 0 && line.runs[runCount - 1].span == t.span) {
                line.runs[runCount - 1].text += t.text;
                continue;
            }
            if (runCount == line.runs.size()) AddReused(line.runs, SpareRuns());
            TextLayout::Run& r = line.runs[runCount++];
            r.text = t.text;
            r.span = t.span;
            r.size = r.style = 0;
            r.x = r.y = r.width = r.height = 0;
        }
        ShrinkReused(line.runs, runCount, SpareRuns());
        if (!line.runs.empty()) {  // trailing spaces at the end of a line take no room
            std::string& last = line.runs.back().text;
            while (!last.empty() && last.back() == ' ') last.pop_back();
        }
        int ascent = font.Ascent(size);
        int height = font.LineHeight(size);
        for (auto& r : line.runs) {
            r.size = spanSize(r.span);
            r.style = StyleOf(L.spans[static_cast<std::size_t>(r.span)], fontStyle);
            ascent = std::max(ascent, font.Ascent(r.size));
            height = std::max(height, font.LineHeight(r.size));
        }
        float x = 0;
        for (auto& r : line.runs) {
            const GlyphRunCache::Run* g = drawn ? cache.Get(font, r.size, r.style, r.text) : nullptr;
            r.width = static_cast<float>(g ? g->width : cache.Measure(font, r.size, r.style, r.text));
            r.height = static_cast<float>(font.Height(r.size));
            r.x = x;
            r.y = top + static_cast<float>(ascent - font.Ascent(r.size));
            x += r.width;
        }
        line.width = x;
        line.height = static_cast<float>(height) * lineSpacing;
        top += line.height;
        L.width = std::max(L.width, line.width);
    }
    ShrinkReused(L.lines, lineCount, SpareLines());
    L.height = top;
}

namespace {
// The measuring layouts' storage, kept (main thread only).
TextLayout& MeasureScratch() {
    static TextLayout scratch;
    return scratch;
}
}  // namespace

float Text::preferredWidth() {
    TextLayout& L = MeasureScratch();
    Layout(fontSize_, 0, L);
    return L.width;
}

float Text::preferredHeight() {
    const float w = horizontalOverflow == HorizontalWrapMode::Wrap ? GetRect(rectTransform()).width : 0.f;
    TextLayout& L = MeasureScratch();
    Layout(fontSize_, w, L);
    return L.height;
}

const render::Texture* Text::mainTexture() { return texture_ && texture_->Valid() ? texture_.get() : nullptr; }

namespace {
// Label textures of the headless renderer, kept for reuse. Each texture's pixel buffer holds a
// power of two of pixels (its room, at least 256), and a label draws at any size that fits the
// room in place: the same texture while its new text fits, else a kept one (the smallest room that
// fits), else new ones. A label that outgrows its texture or goes hands it back. When none fits,
// a small room's texture is made with a few more of its room kept beside it for the labels that
// follow (labels come in crowds: a battle's hit numbers and HP bars, the survivors' bubbles), so
// a crowd's first labels do not make one texture each in the frames they first show. At most
// kKept textures and kKeptBytes of pixels are kept; beyond that the longest kept goes first.
class LabelTexturePool {
public:
    static constexpr std::size_t kKept = 512;
    static constexpr std::size_t kKeptBytes = std::size_t{8} << 20;
    static constexpr std::size_t kMinRoom = 256;
    static constexpr std::size_t kStockedRoom = 16384;  // rooms up to this are made kStock at a time
    static constexpr int kStock = 16;

    struct Held {
        render::TexturePtr texture;
        std::size_t room = 0;  // pixels its buffer holds
    };

    static std::size_t RoomFor(int w, int h) {
        return std::bit_ceil(std::max(kMinRoom, static_cast<std::size_t>(w) * static_cast<std::size_t>(h)));
    }

    // Whether w x h fits `t`'s buffer of `room` pixels and its row spans.
    static bool Fits(const render::Texture& t, std::size_t room, int w, int h) {
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) <= room &&
               static_cast<std::size_t>(h) <= t.rows.capacity();
    }

    // Gives `t` (its buffer holding `room` pixels) the size w x h in place, when it fits: its
    // pixels, row spans and size follow; nothing is drawn.
    static bool Shape(render::Texture& t, std::size_t room, int w, int h) {
        SDL_Surface* s = t.source.get();
        if (!s || !Fits(t, room, w, h)) return false;
        s->w = w;
        s->h = h;
        s->pitch = w * 4;
        SDL_SetClipRect(s, nullptr);
        t.FitToSource();
        return true;
    }

    void Keep(Held held, std::uint64_t gen) {
        if (!held.texture || !held.texture->Valid() || held.room == 0 || gen < generation_) return;
        if (gen > generation_) Clear(gen);  // renderers' generations only grow
        const std::size_t bytes = held.room * 4;
        if (bytes > kKeptBytes) return;
        while (count_ == kKept || bytes_ + bytes > kKeptBytes) DropOldest();
        Slot& slot = slots_[count_++];
        slot.held = std::move(held);
        slot.keptAt = ++clock_;
        bytes_ += bytes;
    }

    // A texture of w x h for a label: a kept one shaped to it, else a new one (null if the
    // renderer cannot make one).
    Held Take(render::Renderer& r, int w, int h) {
        if (r.Generation() != generation_) Clear(r.Generation());
        std::size_t best = count_;
        for (std::size_t i = 0; i < count_; ++i) {
            const Held& k = slots_[i].held;
            if (!k.texture->Valid() || !Fits(*k.texture, k.room, w, h)) continue;
            if (best == count_ || k.room < slots_[best].held.room) best = i;
        }
        if (best < count_) {
            Held held = Remove(best);
            Shape(*held.texture, held.room, w, h);
            return held;
        }
        const std::size_t room = RoomFor(w, h);
        Held held = Make(r, room, w, h);
        if (held.texture && room <= kStockedRoom)
            for (int i = 1; i < kStock; ++i) Keep(Make(r, room, w, h), r.Generation());
        if (held.texture) Shape(*held.texture, held.room, w, h);
        return held;
    }

    std::uint64_t made() const { return made_; }
    std::size_t kept() const { return count_; }
    std::size_t keptBytes() const { return bytes_; }

private:
    struct Slot {
        Held held;
        std::uint64_t keptAt = 0;
    };

    // A new texture over a buffer of `room` pixels, at least w wide and h high, cut as near a
    // square as the room allows (a taller side, so its row spans have room for taller labels).
    // Its row spans have room for a label as tall as the square's side too: the first label of a
    // crowd sets the buffer's width, and a narrower, taller one of the same room (a bar's "54/54"
    // after a "1200/1200") takes a kept texture instead of making another crowd's worth.
    Held Make(render::Renderer& r, std::size_t room, int w, int h) {
        int side = 1;
        while (static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 2 <= room) side *= 2;
        int bw = std::max(w, side);
        int bh = std::max(h, static_cast<int>(room / static_cast<std::size_t>(bw)));
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!made) return {};
        ++made_;
        render::TexturePtr t = r.CreateTexture(std::shared_ptr<SDL_Surface>(made, SDL_FreeSurface), "text");
        if (!t) return {};
        t->rows.reserve(static_cast<std::size_t>(std::max(bh, side)));
        return {std::move(t), static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh)};
    }
    Held Remove(std::size_t i) {
        Held held = std::move(slots_[i].held);
        bytes_ -= held.room * 4;
        slots_[i] = std::move(slots_[--count_]);
        return held;
    }
    void DropOldest() {
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < count_; ++i)
            if (slots_[i].keptAt < slots_[oldest].keptAt) oldest = i;
        Remove(oldest);
    }
    void Clear(std::uint64_t gen) {
        while (count_ > 0) Remove(count_ - 1);
        generation_ = gen;
    }

    std::array<Slot, kKept> slots_;
    std::size_t count_ = 0, bytes_ = 0;
    std::uint64_t clock_ = 0, generation_ = 0, made_ = 0;
};

LabelTexturePool& Pool() {
    static LabelTexturePool pool;
    return pool;
}
}  // namespace

std::uint64_t Text::TexturesMade() { return Pool().made(); }
std::size_t Text::TexturesKept() { return Pool().kept(); }
std::size_t Text::TexturePixelBytesKept() { return Pool().keptBytes(); }

void Text::OnDestroy() {
    if (texture_.use_count() == 1) Pool().Keep({std::move(texture_), textureRoom_}, textureRenderer_);
    texture_.reset();
    textureRoom_ = 0;
}

Text::~Text() { OnDestroy(); }

void Text::BuildTexture(const TextLayout& L) {
    render::Renderer* r = render::Renderer::Current();
    if (!r) return;
    if (texture_ && texture_->Valid() && wantedKey_ == textureKey_ && textureRenderer_ == r->Generation()) return;
    textureKey_ = wantedKey_;
    const int w = std::max(1, static_cast<int>(std::ceil(L.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(L.height)));
    if (!r->Headless()) {
        // A window's labels are uploaded to SDL textures of their own size.
        texture_.reset();
        textureRoom_ = 0;
        textureRenderer_ = r->Generation();
        if (L.width <= 0) return;
        SDL_Surface* comp = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!comp) return;
        DrawRuns(L, comp);
        texture_ = r->CreateTexture(comp, "text");
        SDL_FreeSurface(comp);
        return;
    }
    // Headless, the label's texture takes the new size in place while it fits (nobody else holds a
    // label's texture); else it goes back to the pool and the pool hands one that fits.
    const bool own = texture_ && textureRoom_ > 0 && texture_->Valid() && textureRenderer_ == r->Generation() &&
                     texture_.use_count() == 1;
    textureRenderer_ = r->Generation();
    if (!(own && L.width > 0 && LabelTexturePool::Shape(*texture_, textureRoom_, w, h))) {
        if (own) Pool().Keep({std::move(texture_), textureRoom_}, r->Generation());
        texture_.reset();
        textureRoom_ = 0;
        if (L.width <= 0) return;
        LabelTexturePool::Held held = Pool().Take(*r, w, h);
        if (!held.texture) return;
        texture_ = std::move(held.texture);
        textureRoom_ = held.room;
    }
    DrawRuns(L, texture_->source.get());
    r->PixelsChanged(*texture_);
}

void Text::DrawRuns(const TextLayout& L, SDL_Surface* into) {
    SDL_FillRect(into, nullptr, 0x00ffffffu);
    Font& font = UsedFont();
    for (const auto& line : L.lines)
        for (const auto& run : line.runs)
            GlyphRunCache::Instance().Draw(font, run.size, run.style, run.text, into, static_cast<int>(std::lround(run.x)),
                                           static_cast<int>(std::lround(run.y)));
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const Rect rect = GetRect(rectTransform());
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    int size = fontSize_;
    // Every label lays out into the same kept storage (the layout is used only until the mesh is
    // built), so a label's first layout allocates nothing once a longer one has been laid out.
    static TextLayout drawn, trial;
    TextLayout& L = drawn;
    if (resizeTextForBestFit) {
        // The largest size from min to max whose text fits the rect.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        size = lo;
        Layout(lo, wrap ? rect.width : 0, L);
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            Layout(mid, wrap ? rect.width : 0, trial);
            if (trial.height <= rect.height + 0.5f && (wrap || trial.width <= rect.width + 0.5f)) {
                size = mid;
                std::swap(L, trial);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    } else {
        LayoutInto(size, wrap ? rect.width : 0, L, render::Renderer::Current() != nullptr);
    }
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        // Whole lines that fit; the first line always shows.
        while (L.lines.size() > 1 && L.lines.back().top + L.lines.back().height > rect.height + 0.5f) {
            L.height = L.lines.back().top;
            ShrinkReused(L.lines, L.lines.size() - 1, SpareLines());
        }
    }
    usedSize_ = size;
    lineCount_ = static_cast<int>(L.lines.size());
    wantedKey_.text = text_;
    wantedKey_.size = size;
    wantedKey_.style = static_cast<int>(fontStyle);
    wantedKey_.wrap = static_cast<int>(std::lround(wrap ? rect.width : -1));
    wantedKey_.lineSpacing = lineSpacing;
    wantedKey_.lines = lineCount_;
    wantedKey_.rich = supportRichText;
    if (wantedKey_.font != font_) wantedKey_.font = font_;
    BuildTexture(L);
    if (!texture_) return;
    const float tw = static_cast<float>(texture_->Width()), th = static_cast<float>(texture_->Height());
    const int a = static_cast<int>(alignment);
    const int col = a % 3, row = a / 3;
    const float blockTop = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + L.height * 0.5f : rect.yMin() + L.height;
    const Color base = color();
    for (const auto& line : L.lines) {
        const float lineX = col == 0 ? rect.xMin() : col == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width;
        for (const auto& run : line.runs) {
            if (run.width <= 0) continue;
            const TextSpan& sp = L.spans[static_cast<std::size_t>(run.span)];
            Color c = sp.color ? *sp.color : base;
            if (sp.color) c.a *= base.a;
            const Color32 c32(c);
            const float x0 = std::round(lineX + run.x), x1 = x0 + run.width;
            const float y1 = std::round(blockTop - run.y), y0 = y1 - run.height;
            const float u0 = run.x / tw, u1 = (run.x + run.width) / tw;
            const float v0 = run.y / th, v1 = (run.y + run.height) / th;
            UIVertex q[4] = {{{x0, y0, 0}, c32, {u0, v1}},
                             {{x0, y1, 0}, c32, {u0, v0}},
                             {{x1, y1, 0}, c32, {u1, v0}},
                             {{x1, y0, 0}, c32, {u1, v1}}};
            vh.AddUIVertexQuad(q);
        }
    }
}

}  // namespace engine::ui
