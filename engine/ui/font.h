// Fonts (SDL_ttf, shaped by HarfBuzz inside SDL_ttf) and the glyph-run cache behind Text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // A font asset's bytes (a bundle's font entry); the bytes stay alive with the font, each size
    // opens its own face over them. Null (and one log line) when they are not a font.
    static std::shared_ptr<Font> FromBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string name);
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
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // set for fonts made from bytes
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
// vertex colour tints them. Re-drawing an unchanged label reuses its run: no shaping. Both tables
// keep a fixed number of entries in storage taken once, the least recently used giving its place
// to a new run: a run not seen before (a monster's new hit points) costs its shaping but no
// allocation of the cache's own (a key of up to 15 bytes is kept inside its entry). The storage's
// pages come into memory only as entries fill it. A label keeps its own texture of the text, so a
// run not asked for in `kIdleFrames` lets its pixels go (its entry and width stay) and is shaped
// again, the same pixels, if a label is drawn with it again.
class GlyphRunCache {
public:
    struct Run {
        SDL_Surface* surface = nullptr;  // owned by the cache; null once let go
        int width = 0;
        int height = 0;
        std::uint64_t used = 0;  // the frame it was last asked for
    };
    static constexpr std::uint64_t kIdleFrames = 600;
    static GlyphRunCache& Instance();
    ~GlyphRunCache();

    const Run* Get(Font& font, int size, int style, const std::string& text);
    int Measure(Font& font, int size, int style, const std::string& text);
    // Once a drawn frame: runs idle for kIdleFrames let their pixels go (checked every 64 frames).
    void NextFrame();
    void Clear();
    std::uint64_t shapes() const { return shapes_; }      // runs rendered (shaped) so far
    std::uint64_t measures() const { return measures_; }  // measurements made so far
    std::size_t RunBytes();                              // the pixels of the runs held
    std::size_t capacity = 8192;  // runs kept, and measurements kept; read when a table is first filled

    struct Key {
        const Font* font = nullptr;
        int size = 0, style = 0;
        std::string text;
        bool Is(const Font* f, int sz, int st, const std::string& t) const { return font == f && size == sz && style == st && text == t; }
    };
    static std::size_t Hash(const Font* font, int size, int style, const std::string& text);

    // A table of at most `capacity` entries in storage taken at its first insertion, found by key
    // and given up least recently used first.
    template <class V>
    class Table {
    public:
        V* Find(std::size_t hash, const Font* font, int size, int style, const std::string& text);
        // A new entry for a key Find did not find; `evicted` sees the value of an entry given up.
        template <class OnEvict>
        V& Insert(std::size_t hash, const Font* font, int size, int style, const std::string& text, std::size_t capacity,
                  OnEvict evicted);
        template <class Fn>
        void ForEach(Fn fn) {
            for (int i = 0; i < used_; ++i) fn(slots_[static_cast<std::size_t>(i)].value);
        }
        void Clear();
        std::size_t size() const { return static_cast<std::size_t>(used_); }
        std::size_t limit() const { return limit_; }

    private:
        struct Slot {
            Key key;
            V value{};
            std::size_t hash = 0;
            int bucketNext = -1, newer = -1, older = -1;
        };
        void Unlink(int i);
        void LinkNewest(int i);
        std::vector<Slot> slots_;  // room for limit_ taken at once, filled as entries come
        std::vector<int> buckets_;
        std::size_t limit_ = 0;
        int used_ = 0, newest_ = -1, oldest_ = -1;
    };

private:
    Table<Run> runs_;
    Table<int> widths_;
    std::uint64_t shapes_ = 0, measures_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace engine::ui
