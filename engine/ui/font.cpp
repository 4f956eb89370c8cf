#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/memory_use.h"

namespace engine::ui {

namespace {
bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("ui: cannot start the font engine: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

Font::~Font() {
    if (TTF_WasInit() > 0)
        for (auto& [k, f] : faces_) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string name) {
    if (!EnsureTtf()) return nullptr;
    TTF_Font* probe = TTF_OpenFont(file.string().c_str(), 16);
    if (!probe) {
        Log::Error("ui: cannot open font " + file.string() + ": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->name_ = name.empty() ? file.stem().string() : std::move(name);
    f->path_ = file;
    f->faces_[{16, 0}] = probe;
    return f;
}

namespace {
TTF_Font* OpenFromBytes(const std::vector<std::uint8_t>& bytes, int size) {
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
    f->faces_[{16, 0}] = probe;
    return f;
}

std::shared_ptr<Font> Font::Fallback() {
    static std::shared_ptr<Font> fallback;
    if (!fallback) fallback = Load(kFallbackPath, "DejaVuSans");
    return fallback;
}

TTF_Font* Font::At(int size, int style) {
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(size, style);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    TTF_Font* f = bytes_ ? OpenFromBytes(*bytes_, size) : TTF_OpenFont(path_.string().c_str(), size);
    if (!f) return nullptr;
    TTF_SetFontStyle(f, (style & 1 ? TTF_STYLE_BOLD : 0) | (style & 2 ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    faces_[key] = f;
    return f;
}

int Font::LineHeight(int size) {
    TTF_Font* f = At(size);
    return f ? TTF_FontLineSkip(f) : size;
}

int Font::Height(int size) {
    TTF_Font* f = At(size);
    return f ? TTF_FontHeight(f) : size;
}

int Font::Ascent(int size) {
    TTF_Font* f = At(size);
    return f ? TTF_FontAscent(f) : size;
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary lib;
    return lib;
}

void FontLibrary::Register(const std::string& name, FontPtr font) {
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

std::size_t GlyphRunCache::Hash(const Font* font, int size, int style, const std::string& text) {
    std::size_t h = std::hash<std::string>{}(text);
    h ^= std::hash<const void*>{}(font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(size * 31 + style) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

template <class V>
V* GlyphRunCache::Table<V>::Find(std::size_t hash, const Font* font, int size, int style, const std::string& text) {
    if (buckets_.empty()) return nullptr;
    for (int i = buckets_[hash & (buckets_.size() - 1)]; i >= 0; i = slots_[static_cast<std::size_t>(i)].bucketNext) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.hash == hash && s.key.Is(font, size, style, text)) {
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
        std::size_t b = 1;
        while (b < limit_) b <<= 1;
        buckets_.assign(b, -1);
    }
    int i;
    if (static_cast<std::size_t>(used_) < limit_) {
        i = used_++;
        slots_.emplace_back();  // within the room reserved: no allocation
    } else {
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
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (s.newer >= 0) slots_[static_cast<std::size_t>(s.newer)].older = s.older;
    else newest_ = s.older;
    if (s.older >= 0) slots_[static_cast<std::size_t>(s.older)].newer = s.newer;
    else oldest_ = s.newer;
    s.newer = s.older = -1;
}

template <class V>
void GlyphRunCache::Table<V>::LinkNewest(int i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s.newer = -1;
    s.older = newest_;
    if (newest_ >= 0) slots_[static_cast<std::size_t>(newest_)].newer = i;
    newest_ = i;
    if (oldest_ < 0) oldest_ = i;
}

template <class V>
void GlyphRunCache::Table<V>::Clear() {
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

const GlyphRunCache::Run* GlyphRunCache::Get(Font& font, int size, int style, const std::string& text) {
    const std::size_t hash = Hash(&font, size, style, text);
    Run* run = runs_.Find(hash, &font, size, style, text);
    if (run && run->surface) {
        run->used = frame_;
        return run;
    }
    TTF_Font* f = font.At(size, style);
    if (!f || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    ++shapes_;
    if (!s) return nullptr;
    SDL_Surface* argb = s;  // the font engine's blended runs are ARGB8888 already
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return nullptr;
    }
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    if (!run) run = &runs_.Insert(hash, &font, size, style, text, capacity, [](Run& old) { SDL_FreeSurface(old.surface); });
    *run = {argb, argb->w, argb->h, frame_};
    return run;
}

void GlyphRunCache::NextFrame() {
    if (++frame_ % 64 != 0) return;
    bool letGo = false;
    runs_.ForEach([&](Run& r) {
        if (!r.surface || r.used + kIdleFrames >= frame_) return;
        SDL_FreeSurface(r.surface);
        r.surface = nullptr;
        letGo = true;
    });
    if (letGo) platform::ReturnFreedHeap();  // the runs lay among other allocations
}

std::size_t GlyphRunCache::RunBytes() {
    std::size_t bytes = 0;
    runs_.ForEach([&](const Run& r) {
        if (r.surface) bytes += static_cast<std::size_t>(r.surface->h) * static_cast<std::size_t>(r.surface->pitch);
    });
    return bytes;
}

int GlyphRunCache::Measure(Font& font, int size, int style, const std::string& text) {
    if (text.empty()) return 0;
    const std::size_t hash = Hash(&font, size, style, text);
    if (int* w = widths_.Find(hash, &font, size, style, text)) return *w;
    TTF_Font* f = font.At(size, style);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    ++measures_;
    widths_.Insert(hash, &font, size, style, text, capacity, [](int&) {}) = w;
    return w;
}

void GlyphRunCache::Clear() {
    runs_.ForEach([](Run& r) { SDL_FreeSurface(r.surface); });
    runs_.Clear();
    widths_.Clear();
}

}  // namespace engine::ui
