// Fonts (SDL_ttf, shaped by HarfBuzz inside SDL_ttf) and the glyph-run cache behind Text.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

// Kept glyph images of one face (font, size, style) for the texts made only of `kChars`: the
// numbers a label changes all the time (a bar's "1,081/1,160", a countdown's "01:09", a hit's
// "-64"). Such a text is laid out from the glyphs' advances and boxes and its pixels composed from
// the kept images, the very pixels and width the font engine gives it, with no shaping and no
// allocation. At its first use the face composes probe strings holding every pair of its glyphs
// both ways and compares them byte for byte with the font engine's; a face whose pixels differ
// (kerning, ligatures) is not used (logged once) and its numbers are shaped as any text.
class GlyphSet {
public:
    static constexpr std::string_view kChars = "0123456789,.:/-+%() ";
    static bool Covers(std::string_view text);  // non-empty and only kChars

    // Built from the face; `usable` tells whether its probes matched the font engine's.
    explicit GlyphSet(TTF_Font* face);
    bool usable() const { return usable_; }
    // The run's size as the font engine would give it (text from kChars only).
    void Size(std::string_view text, int& w, int& h) const;
    // The run's pixels (white, the coverage in alpha) over the w x h box at (x, y) of an ARGB8888
    // surface, replacing what the box held, clipped to the surface's clip rectangle.
    void Compose(std::string_view text, SDL_Surface* into, int x, int y) const;

private:
    struct Glyph {
        int advance = 0, minx = 0, maxx = 0, miny = 0, maxy = 0;  // advance in 64ths of a pixel
        int w = 0, h = 0, originX = 0, originY = 0;  // its image, and where the pen and line top lie in it
        std::vector<std::uint8_t> alpha;
    };
    // Bounds of a run: its size and where its first pen position and line top lie in it.
    void Bounds(std::string_view text, int& w, int& h, int& xstart, int& ystart) const;
    const Glyph& At(char c) const { return glyphs_[static_cast<std::size_t>(slot_[static_cast<unsigned char>(c) & 0x7f])]; }
    std::array<Glyph, kChars.size()> glyphs_;
    std::array<std::int8_t, 128> slot_{};
    int ascent_ = 0, height_ = 0;
    bool usable_ = false;
};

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
    // The face's kept number glyphs, null when its probes differed from the font engine's (or it
    // cannot be opened). Built at the first call for the face.
    const GlyphSet* Glyphs(int size, int style);
    // Faces not asked for in `idle` drawn frames are closed (their sizes' line metrics stay), and
    // opened again when asked for: labels keep their own textures, and a face's shaping tables and
    // glyph cache are a few hundred kilobytes.
    bool CloseIdleFaces(std::uint64_t now, std::uint64_t idle);  // whether any closed
    std::size_t OpenFaces() const { return faces_.size(); }
    // Fonts alive, for the cache's idle sweep.
    static const std::vector<Font*>& Alive();

private:
    Font();
    std::string name_;
    std::filesystem::path path_;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // set for fonts made from bytes
    struct Face {
        TTF_Font* font = nullptr;
        std::uint64_t used = 0;  // the drawn frame it was last asked for
    };
    struct Metrics {
        int lineSkip = 0, height = 0, ascent = 0;
    };
    const Metrics& MetricsAt(int size);
    std::map<std::pair<int, int>, Face> faces_;
    std::map<int, Metrics> metrics_;  // by size, of the regular face; kept when the face closes
    std::map<std::pair<int, int>, std::unique_ptr<GlyphSet>> glyphs_;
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

// Rendered and measured runs of text (one font, size, style), kept as 8-bit coverage and drawn
// white on transparent, so the vertex colour tints them. A run of a face's kept glyphs (GlyphSet)
// is measured and composed from them instead, and never shaped or kept. Re-drawing an unchanged label reuses its run: no shaping. Both tables
// keep a fixed number of entries in storage taken once, the least recently used giving its place
// to a new run: a run not seen before (a monster's new hit points) costs its shaping but no
// allocation of the cache's own (a key of up to 15 bytes is kept inside its entry). The storage's
// pages come into memory only as entries fill it. A label keeps its own texture of the text, so a
// run not asked for in `kIdleFrames` lets its pixels go (its entry and width stay) and is shaped
// again, the same pixels, if a label is drawn with it again.
class GlyphRunCache {
public:
    struct Run {
        std::unique_ptr<std::uint8_t[]> alpha;  // width x height coverage; null once let go (or composed)
        int width = 0;
        int height = 0;
        std::uint64_t used = 0;  // the frame it was last asked for
        const GlyphSet* glyphs = nullptr;  // set for a run composed from kept glyphs
    };
    static constexpr std::uint64_t kIdleFrames = 600;
    static GlyphRunCache& Instance();
    ~GlyphRunCache();

    // The run's size (and pixels), valid until the next call; null when the text draws nothing.
    const Run* Get(Font& font, int size, int style, const std::string& text);
    int Measure(Font& font, int size, int style, const std::string& text);
    // The run's pixels (white, the coverage in alpha) over its box at (x, y) of an ARGB8888 surface,
    // replacing what the box held (as an unblended blit does), clipped to its clip rectangle.
    void Draw(Font& font, int size, int style, const std::string& text, SDL_Surface* into, int x, int y);
    // Once a drawn frame: runs idle for kIdleFrames let their pixels go, and the fonts' faces
    // idle as long close (checked every 64 frames).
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
    Run composed_;  // what Get gives for a composed run
    std::uint64_t shapes_ = 0, measures_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace engine::ui
