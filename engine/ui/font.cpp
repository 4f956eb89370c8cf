#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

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

std::size_t GlyphRunCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= std::hash<const void*>{}(k.font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.size * 31 + k.style) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

GlyphRunCache& GlyphRunCache::Instance() {
    static GlyphRunCache cache;
    return cache;
}

GlyphRunCache::~GlyphRunCache() { Clear(); }

const GlyphRunCache::Run* GlyphRunCache::Get(Font& font, int size, int style, const std::string& text) {
    Key key{&font, size, style, text};
    auto it = runs_.find(key);
    if (it != runs_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return &it->second.run;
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
    while (runs_.size() >= capacity && !lru_.empty()) {
        auto old = runs_.find(lru_.back());
        if (old != runs_.end()) {
            SDL_FreeSurface(old->second.run.surface);
            runs_.erase(old);
        }
        lru_.pop_back();
    }
    lru_.push_front(key);
    Entry e{{argb, argb->w, argb->h}, lru_.begin()};
    auto [pos, ok] = runs_.emplace(std::move(key), e);
    return &pos->second.run;
}

int GlyphRunCache::Measure(Font& font, int size, int style, const std::string& text) {
    if (text.empty()) return 0;
    Key key{&font, size, style, text};
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    TTF_Font* f = font.At(size, style);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    ++measures_;
    if (widths_.size() > capacity * 4) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

void GlyphRunCache::Clear() {
    for (auto& [k, e] : runs_) SDL_FreeSurface(e.run.surface);
    runs_.clear();
    lru_.clear();
    widths_.clear();
}

}  // namespace engine::ui
