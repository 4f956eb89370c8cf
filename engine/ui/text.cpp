#include "engine/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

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
    std::string cur;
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
        if (lineCount == L.lines.size()) L.lines.emplace_back();
        TextLayout::Line& line = L.lines[lineCount++];
        line.top = top;
        std::size_t runCount = 0;
        for (; placed < end; ++placed) {
            const Token& t = *kept[placed];
            if (runCount > 0 && line.runs[runCount - 1].span == t.span) {
                line.runs[runCount - 1].text += t.text;
                continue;
            }
            if (runCount == line.runs.size()) line.runs.emplace_back();
            TextLayout::Run& r = line.runs[runCount++];
            r.text = t.text;
            r.span = t.span;
            r.size = r.style = 0;
            r.x = r.y = r.width = r.height = 0;
        }
        line.runs.resize(runCount);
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
    L.lines.resize(lineCount);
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
// Label textures given up when their label's text took another size, kept (headless, for the
// renderer they were made for) for the next label that needs that size: a number of a width seen
// before draws into one of these, no new pixels, surface or texture. Labels that change size hand
// their textures round among themselves, so the spares settle at what each size needs at its
// most: 200 HP bars whose numbers go from four digits to three and two and back hold up to about
// 400 (a few KB each, only ever what was given up). Only when all are taken does the longest kept
// go first.
struct SpareTextTextures {
    static constexpr std::size_t kKept = 512;
    std::array<render::TexturePtr, kKept> kept;
    std::array<std::uint64_t, kKept> keptAt{};  // when each was kept, for giving up the oldest
    std::uint64_t clock = 0;
    std::uint64_t generation = 0;

    void Keep(render::TexturePtr t, std::uint64_t gen) {
        if (gen != generation) Clear(gen);
        std::size_t slot = 0;
        for (std::size_t i = 0; i < kKept; ++i) {
            if (!kept[i]) {
                slot = i;
                break;
            }
            if (keptAt[i] < keptAt[slot]) slot = i;
        }
        kept[slot] = std::move(t);
        keptAt[slot] = ++clock;
    }
    render::TexturePtr Take(int w, int h, std::uint64_t gen) {
        if (gen != generation) Clear(gen);
        for (auto& t : kept)
            if (t && t->Valid() && t->source && t->source->w == w && t->source->h == h) return std::move(t);
        return nullptr;
    }
    void Clear(std::uint64_t gen) {
        for (auto& t : kept) t.reset();
        generation = gen;
    }
};
SpareTextTextures& Spares() {
    static SpareTextTextures spares;
    return spares;
}
}  // namespace

void Text::BuildTexture(const TextLayout& L) {
    render::Renderer* r = render::Renderer::Current();
    if (!r) return;
    if (texture_ && texture_->Valid() && wantedKey_ == textureKey_ && textureRenderer_ == r->Generation()) return;
    textureKey_ = wantedKey_;
    const int w = std::max(1, static_cast<int>(std::ceil(L.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(L.height)));
    // Headless, a label whose new text has the old size draws into its own texture again: no new
    // pixels, surface or texture (nobody else holds a label's texture).
    const bool own = r->Headless() && texture_ && texture_->Valid() && textureRenderer_ == r->Generation() &&
                     texture_.use_count() == 1 && texture_->source && !texture_->Partial();
    bool redraw = own && L.width > 0 && texture_->source->w == w && texture_->source->h == h;
    textureRenderer_ = r->Generation();
    if (!redraw) {
        if (own) Spares().Keep(std::move(texture_), r->Generation());
        texture_.reset();
        if (L.width > 0 && r->Headless()) {
            texture_ = Spares().Take(w, h, r->Generation());
            redraw = texture_ != nullptr;
        }
    }
    if (L.width <= 0) return;
    std::shared_ptr<SDL_Surface> comp;
    if (redraw) {
        comp = texture_->source;
    } else {
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!made) return;
        comp = std::shared_ptr<SDL_Surface>(made, SDL_FreeSurface);
    }
    SDL_FillRect(comp.get(), nullptr, 0x00ffffffu);
    Font& font = UsedFont();
    for (const auto& line : L.lines)
        for (const auto& run : line.runs) {
            const GlyphRunCache::Run* g = GlyphRunCache::Instance().Get(font, run.size, run.style, run.text);
            if (!g) continue;
            SDL_Rect dst{static_cast<int>(std::lround(run.x)), static_cast<int>(std::lround(run.y)), g->width, g->height};
            SDL_BlitSurface(g->surface, nullptr, comp.get(), &dst);
        }
    if (redraw) r->PixelsChanged(*texture_);
    else if (r->Headless()) texture_ = r->CreateTexture(std::move(comp), "text");  // drawn from these pixels, no copy
    else texture_ = r->CreateTexture(comp.get(), "text");
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const Rect rect = GetRect(rectTransform());
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    int size = fontSize_;
    TextLayout& L = layout_;
    if (resizeTextForBestFit) {
        // The largest size from min to max whose text fits the rect.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        size = lo;
        L = Layout(lo, wrap ? rect.width : 0);
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            TextLayout t = Layout(mid, wrap ? rect.width : 0);
            if (t.height <= rect.height + 0.5f && (wrap || t.width <= rect.width + 0.5f)) {
                size = mid;
                L = std::move(t);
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
            L.lines.pop_back();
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
