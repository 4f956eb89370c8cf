// Text: a label drawn with SDL_ttf (HarfBuzz-shaped runs), rich tags, wrapping, alignment, best fit.
#pragma once

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Text laid out into lines of runs (pixels, y down from the block's top-left).
struct TextLayout {
    struct Run {
        std::string text;
        int span = 0;  // index into the spans
        int size = 0;
        int style = 0;
        float x = 0, y = 0;  // top-left of the run's surface within the block
        float width = 0, height = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0, top = 0, height = 0;
    };
    std::vector<TextSpan> spans;
    std::vector<Line> lines;
    float width = 0, height = 0;
};

class Text : public Graphic {
public:
    ~Text() override;
    // A label that goes hands its texture to the kept ones.
    void OnDestroy() override;
    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    const FontPtr& font() const { return font_; }
    void SetFont(FontPtr f);
    // A font registered under `name`; a missing one falls back (logged once per name).
    void SetFontByName(const std::string& name);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Setters above that are plain fields take effect on the next rebuild; call this after
    // changing them (the widget setters do it).
    void Refresh() { SetAllDirty(); }

    float preferredWidth() override;
    float preferredHeight() override;
    // After the last rebuild: lines shown and the size best fit chose.
    int lineCount() const { return lineCount_; }
    int cachedFontSize() const { return usedSize_; }

    const render::Texture* mainTexture() override;
    bool drawsWithoutTexture() const override { return false; }

    // Label textures made so far (headless: new pixel buffers; the rest are drawn again in place
    // or handed round). Tests and benchmarks check the reuse with it.
    static std::uint64_t TexturesMade();
    // Label textures kept for reuse and their pixel bytes (both capped).
    static std::size_t TexturesKept();
    static std::size_t TexturePixelBytesKept();

    // Lays `text` out at `size` (wrapping at `wrapWidth` when > 0).
    TextLayout Layout(int size, float wrapWidth) const;
    // The same into `out`, reusing its storage: a steady relayout allocates nothing.
    void Layout(int size, float wrapWidth, TextLayout& out) const;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Font& UsedFont() const;
    // Layout; `drawn`: the runs are about to be drawn, so each is rendered now and measured by its
    // rendering (the same width as measuring it alone), which shapes it once instead of twice.
    void LayoutInto(int size, float wrapWidth, TextLayout& out, bool drawn) const;
    // What the texture was drawn from: a rebuild with the same inputs keeps it.
    struct TextureKey {
        std::string text;
        int size = 0, style = 0, wrap = 0, lines = 0;
        float lineSpacing = 0;
        bool rich = false;
        FontPtr font;  // held, so a new font never takes an old one's address; null: the fallback
        bool operator==(const TextureKey&) const = default;
    };
    void BuildTexture(const TextLayout& layout);
    // The layout's runs onto `into`, cleared first (white on transparent).
    void DrawRuns(const TextLayout& layout, SDL_Surface* into);

    std::string text_;
    FontPtr font_;
    int fontSize_ = 14;
    int lineCount_ = 0;
    int usedSize_ = 14;
    render::TexturePtr texture_;
    std::size_t textureRoom_ = 0;  // pixels the texture's buffer holds (0: not the pool's)
    TextureKey textureKey_, wantedKey_;
    std::uint64_t textureRenderer_ = 0;
};

}  // namespace engine::ui
