// Fonts (SDL_ttf, shaped by HarfBuzz inside SDL_ttf) and the glyph-run cache behind Text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (and one log line) when the file cannot be opened as a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string name = {});
    // DejaVu Sans from fonts-dejavu-core; the font every missing one falls back to.
    static std::shared_ptr<Font> Fallback();
    static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    // The face at a pixel size and style (1 bold, 2 italic); sizes clamped to 1..512.
    TTF_Font* At(int size, int style = 0);
    int LineHeight(int size);
    int Height(int size);  // height of a rendered run
    int Ascent(int size);

private:
    Font() = default;
    std::string name_;
    std::filesystem::path path_;
    std::map<std::pair<int, int>, TTF_Font*> faces_;
};

using FontPtr = std::shared_ptr<Font>;

// Fonts by name (the font manager registers the game's fonts); a missing name gets the fallback
// font and one log line.
class FontLibrary {
public:
    static FontLibrary& Instance();
    void Register(const std::string& name, FontPtr font);
    bool RegisterFile(const std::string& name, const std::filesystem::path& file);
    FontPtr Get(const std::string& name);
    void Clear();

private:
    std::map<std::string, FontPtr, std::less<>> fonts_;
    std::map<std::string, bool, std::less<>> reported_;
};

// Rendered and measured runs of text (one font, size, style), white on transparent, so the
// vertex colour tints them. Re-drawing an unchanged label reuses its run: no shaping.
class GlyphRunCache {
public:
    struct Run {
        SDL_Surface* surface = nullptr;  // owned by the cache
        int width = 0;
        int height = 0;
    };
    static GlyphRunCache& Instance();
    ~GlyphRunCache();

    const Run* Get(Font& font, int size, int style, const std::string& text);
    int Measure(Font& font, int size, int style, const std::string& text);
    void Clear();
    std::uint64_t shapes() const { return shapes_; }      // runs rendered (shaped) so far
    std::uint64_t measures() const { return measures_; }  // measurements made so far
    std::size_t capacity = 8192;

private:
    struct Key {
        const Font* font;
        int size, style;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Run run;
        std::list<Key>::iterator lru;
    };
    std::unordered_map<Key, Entry, KeyHash> runs_;
    std::list<Key> lru_;
    std::unordered_map<Key, int, KeyHash> widths_;
    std::uint64_t shapes_ = 0, measures_ = 0;
};

}  // namespace engine::ui
