// Images (fills, nine-slice, looks, placeholder) and texts (rich tags, wrapping, best fit, cache).
#include "support/ui_fixture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_material.h"

using namespace engine;
using namespace engine::ui;
using uitest::UIFixture;

namespace {
render::SpritePtr SolidSprite(render::Renderer& r, std::uint32_t argb, int w, int h, glm::vec4 border = {}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    auto sp = std::make_shared<render::Sprite>();
    sp->name = "solid";
    sp->texture = r.CreateTexture(s, "solid", true);
    sp->rect = {0, 0, w, h};
    sp->border = border;
    SDL_FreeSurface(s);
    return sp;
}
}  // namespace

using UIImage = UIFixture;

TEST_F(UIImage, HorizontalAndRadialFillsCoverWhatTheyShould) {
    Image* bar = UIFactory::AddImage("Bar", root, Color::red(), {0, 300}, {200, 20});
    bar->SetSprite(SolidSprite(*renderer, 0xffffffffu, 4, 4));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Image* pie = UIFactory::AddImage("Pie", root, Color::blue(), {0, -200}, {200, 200});
    pie->SetSprite(SolidSprite(*renderer, 0xffffffffu, 4, 4));
    pie->SetType(Image::Type::Filled);
    pie->SetFillMethod(Image::FillMethod::Radial360);
    pie->SetFillOrigin(2);  // top
    pie->SetFillAmount(0.25f);
    pie->SetFillClockwise(true);
    const auto img = Draw();
    // Bar: x from 260 to 460 on screen, filled left quarter 260..310.
    EXPECT_EQ(At(img, 280, 940), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 330, 940), (Color32{0, 0, 0, 255}));
    // Pie centre (360, 440): clockwise from the top fills the upper-right quarter only.
    EXPECT_EQ(At(img, 400, 480), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(img, 320, 480), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(img, 400, 400), (Color32{0, 0, 0, 255}));
    pie->SetFillAmount(0.75f);
    const auto img2 = Draw();
    EXPECT_EQ(At(img2, 400, 400), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(img2, 320, 400), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(img2, 320, 480), (Color32{0, 0, 0, 255}));
    pie->SetFillAmount(0.f);
    EXPECT_EQ(pie->GetMesh().currentVertCount(), 0);
}

TEST_F(UIImage, NineSliceKeepsBordersAndNativeSizeFollowsTheSprite) {
    Image* panel = UIFactory::AddImage("Panel", root, Color::white(), {0, 0}, {300, 100});
    panel->SetSprite(SolidSprite(*renderer, 0xff00ff00u, 32, 32, {8, 8, 8, 8}));
    panel->SetType(Image::Type::Sliced);
    EXPECT_EQ(panel->GetMesh().currentVertCount(), 9 * 4);
    // The corner quad keeps 8 units whatever the rect's size.
    const auto& v = panel->GetMesh().vertices();
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 8.f);
    panel->SetType(Image::Type::Simple);
    panel->SetNativeSize();
    EXPECT_EQ(GetRect(panel->rectTransform()).size(), glm::vec2(32, 32));
}

TEST_F(UIImage, GreyAndSilhouetteLooksAndTheMissingSpritePlaceholder) {
    Image* a = UIFactory::AddImage("A", root, Color::white(), {-200, 0}, {100, 100});
    a->SetSprite(SolidSprite(*renderer, 0xffff0000u, 4, 4));  // red
    a->SetLook(Look::Grey);
    Image* b = UIFactory::AddImage("B", root, Color::blue(), {0, 0}, {100, 100});
    b->SetSprite(SolidSprite(*renderer, 0xffff0000u, 4, 4));
    b->SetLook(Look::Silhouette);
    Log::Capture cap;
    Image* c = UIFactory::AddImage("C", root, Color::white(), {200, 0}, {100, 100});
    c->SetSpriteByName("icon_that_is_not_there");
    c->SetSpriteByName("icon_that_is_not_there");
    EXPECT_EQ(cap.Count("icon_that_is_not_there"), 1u);
    const auto img = Draw();
    const Color32 grey = At(img, 160, 640);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.r, 76);  // 0.299 * 255
    EXPECT_EQ(At(img, 360, 640), (Color32{0, 0, 255, 255}));  // red sprite, blue silhouette
    EXPECT_EQ(At(img, 560, 640), (Color32{255, 0, 255, 255}));
}

TEST(UIRichText, TagsSplitSpansAndBrokenMarkupStaysRaw) {
    auto s = ParseRichText("Gold <color=#ffcc00>+5</color> <size=30>big</size> <b>bold</b>");
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[1].text, "+5");
    ASSERT_TRUE(s[1].color);
    EXPECT_NEAR(s[1].color->g, 0.8f, 1e-3f);
    EXPECT_EQ(s[3].size, 30);
    EXPECT_TRUE(s[5].bold);
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"a <color=red>b", "a <color=red>b"}, Case{"x</color>", "x</color>"},
                          Case{"<color=nothex>y</color>", "<color=nothex>y</color>"},
                          Case{"<size=ab>z</size>", "<size=ab>z</size>"}, Case{"<b><i>q</b></i>", "<b><i>q</b></i>"},
                          Case{"1 < 2 <tag>", "1 < 2 <tag>"}, Case{"<color=\"#00ff00\">ok</color>", "ok"}}) {
        EXPECT_EQ(StripRichText(c.text), c.shown) << c.text;
    }
}

using UIText = UIFixture;

TEST_F(UIText, WrapsMeasuresBestFitsAndDrawsFromTheCache) {
    Text* t = UIFactory::AddText("Label", root, "Hello", 24, {0, 0}, {400, 60});
    const float w1 = t->preferredWidth();
    t->SetText("Hello shelter");
    EXPECT_GT(t->preferredWidth(), w1);
    t->SetText("one two three four five six seven eight nine ten eleven twelve");
    t->rectTransform()->SetSizeDelta({150, 400});
    t->GetMesh();
    EXPECT_GT(t->lineCount(), 2);
    const float wrappedH = t->preferredHeight();
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->Refresh();
    t->GetMesh();
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_LT(t->preferredHeight(), wrappedH);
    // CJK wraps between characters.
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->SetText("幸存者们在避难所里等待黎明的到来");
    t->GetMesh();
    EXPECT_GT(t->lineCount(), 1);

    // Best fit: the largest size from min to max that fits.
    t->SetText("Fit me");
    t->rectTransform()->SetSizeDelta({400, 50});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 80;
    t->Refresh();
    t->GetMesh();
    EXPECT_GT(t->cachedFontSize(), 20);
    EXPECT_LT(t->cachedFontSize(), 80);
    EXPECT_LE(t->Layout(t->cachedFontSize(), 400).height, 50.5f);
    EXPECT_GT(t->Layout(t->cachedFontSize() + 1, 400).height, 50.f);

    // A second frame of an unchanged label shapes nothing and rebuilds no mesh.
    Draw();
    const auto shapes = GlyphRunCache::Instance().shapes();
    const auto rebuilds = t->rebuildCount();
    Draw();
    EXPECT_EQ(GlyphRunCache::Instance().shapes(), shapes);
    EXPECT_EQ(t->rebuildCount(), rebuilds);
}

TEST_F(UIText, RunsAndFacesIdleForAWhileLetTheirMemoryGoAndAreShapedAgainTheSame) {
    Text* t = UIFactory::AddText("Label", root, "Shelter at dawn", 32, {0, 0}, {500, 80});
    const render::PixelImage first = Draw();
    ASSERT_GT(GlyphRunCache::Instance().RunBytes(), 0u);
    // The label keeps its own texture and is not laid out again: its runs go idle while it shows.
    for (std::uint64_t i = 0; i < GlyphRunCache::kIdleFrames + 64; ++i) Draw();
    EXPECT_EQ(GlyphRunCache::Instance().RunBytes(), 0u);
    EXPECT_EQ(Font::Fallback()->OpenFaces(), 0u);  // its face closed too, its line metrics kept
    EXPECT_EQ(Draw().pixels, first.pixels);
    // Drawn with the text again: shaped again, the very pixels, and then held again.
    t->SetText("Night falls");
    Draw();
    const auto shapes = GlyphRunCache::Instance().shapes();
    t->SetText("Shelter at dawn");
    EXPECT_EQ(Draw().pixels, first.pixels);
    EXPECT_GT(GlyphRunCache::Instance().shapes(), shapes);
    EXPECT_GT(GlyphRunCache::Instance().RunBytes(), 0u);
}

TEST_F(UIText, DrawsGlyphsInTheRunColourAndFallsBackForAMissingFont) {
    Log::Capture cap;
    Text* t = UIFactory::AddText("Label", root, "<color=#00ff00>MMMM</color>", 48, {0, 0}, {400, 100});
    t->alignment = TextAnchor::MiddleCenter;
    t->SetFontByName("NoSuchFont");
    t->SetFontByName("NoSuchFont");
    EXPECT_EQ(cap.Count("NoSuchFont"), 1u);
    ASSERT_TRUE(t->font());
    const auto img = Draw();
    int green = 0;
    for (int x = 260; x < 460; ++x)
        for (int y = 600; y < 680; ++y)
            if (At(img, static_cast<float>(x), static_cast<float>(y)).g > 200 && At(img, static_cast<float>(x), static_cast<float>(y)).r < 50) ++green;
    EXPECT_GT(green, 200);
    // An empty label draws nothing at all (no white box).
    t->SetText("");
    const auto img2 = Draw();
    EXPECT_EQ(At(img2, 360, 640), (Color32{0, 0, 0, 255}));
}

TEST_F(UIImage, MaterialBrightnessAndFadeReachTheDrawnColourAndComeBack) {
    Image* a = UIFactory::AddImage("A", root, Color::white(), {-200, 0}, {100, 100});
    a->SetSprite(SolidSprite(*renderer, 0xffffffffu, 4, 4));
    auto grey = std::make_shared<render::Material>(render::Shader::Find("UI/ImageGreyShader"));
    grey->SetInt("_IsGray", -1);
    SetMaterial(a, grey);
    Image* b = UIFactory::AddImage("B", root, Color::blue(), {0, 0}, {100, 100});
    b->SetSprite(SolidSprite(*renderer, 0xffffffffu, 4, 4));
    auto plain = std::make_shared<render::Material>(render::Shader::Find("UI/Default"));
    SetMaterial(b, plain);
    EXPECT_EQ(At(Draw(), 160, 640), (Color32{255, 255, 255, 255}));
    // Dimmed and faded over the black screen: white x 0.5 brightness x 0.5 alpha.
    grey->SetFloat("_Brightness", 0.5f);
    grey->SetFloat("_Fade", 0.5f);
    plain->SetFloat("_Fade", 0.f);
    a->GetComponent<UIMaterial>()->Update();
    b->GetComponent<UIMaterial>()->Update();
    auto img = Draw();
    EXPECT_NEAR(At(img, 160, 640).r, 64, 2);
    EXPECT_EQ(At(img, 160, 640).r, At(img, 160, 640).b);  // still the grey look
    EXPECT_EQ(At(img, 360, 640), (Color32{0, 0, 0, 255}));  // faded out
    // Back to full: the next frame step rebuilds both meshes.
    grey->SetFloat("_Brightness", 1.f);
    grey->SetFloat("_Fade", 1.f);
    plain->SetFloat("_Fade", 1.f);
    a->GetComponent<UIMaterial>()->Update();
    b->GetComponent<UIMaterial>()->Update();
    img = Draw();
    EXPECT_EQ(At(img, 160, 640), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(img, 360, 640), (Color32{0, 0, 255, 255}));
}

namespace {
// The label's texture holds exactly the pixels and row spans of `want`'s (a label that only ever
// showed the same text), at the same size.
void ExpectSamePixels(const render::Texture* now, const render::Texture* want) {
    ASSERT_TRUE(want && want->source && now && now->source);
    ASSERT_EQ(now->Width(), want->Width());
    ASSERT_EQ(now->Height(), want->Height());
    ASSERT_EQ(now->source->w, now->Width());
    ASSERT_EQ(now->source->h, now->Height());
    for (int y = 0; y < now->source->h; ++y) {
        const auto* a = static_cast<const std::uint8_t*>(now->source->pixels) + y * now->source->pitch;
        const auto* b = static_cast<const std::uint8_t*>(want->source->pixels) + y * want->source->pitch;
        ASSERT_EQ(std::memcmp(a, b, static_cast<std::size_t>(now->source->w) * 4), 0) << "row " << y;
    }
    ASSERT_EQ(now->rows.size(), want->rows.size());
    for (std::size_t y = 0; y < now->rows.size(); ++y) {
        EXPECT_EQ(now->rows[y].first, want->rows[y].first);
        EXPECT_EQ(now->rows[y].last, want->rows[y].last);
        EXPECT_EQ(now->rows[y].solidFirst, want->rows[y].solidFirst);
        EXPECT_EQ(now->rows[y].solidLast, want->rows[y].solidLast);
    }
}
}  // namespace

TEST_F(UIText, ANewTextRedrawsItsOwnTextureInPlaceWithNothingOfTheOldLeft) {
    // Digits have one advance in the fallback font: the first two draw the size of the first text,
    // the third is wider than its texture's room, the last narrower again.
    Text* t = UIFactory::AddText("Hp", root, "988/1000", 20, {0, 0}, {300, 40});
    Draw();
    const render::Texture* before = t->mainTexture();
    ASSERT_TRUE(before);
    struct Step {
        const char* text;
        bool sameTexture;
    };
    for (const Step& step : {Step{"111/1000", true}, Step{"987/1000", true}, Step{"98765/100000000", false},
                             Step{"1/10", true}}) {
        SCOPED_TRACE(step.text);
        const std::uint64_t serial = t->mainTexture()->Serial();
        const render::Texture* was = t->mainTexture();
        t->SetText(step.text);
        Text* fresh = UIFactory::AddText("Fresh", root, step.text, 20, {0, 200}, {300, 40});
        Draw();
        const render::Texture* now = t->mainTexture();
        ASSERT_TRUE(now);
        EXPECT_EQ(now == was, step.sameTexture);
        EXPECT_NE(now->Serial(), serial);  // drawn again: nothing kept from the old pixels is used
        ExpectSamePixels(now, fresh->mainTexture());
        engine::GameObject::DestroyImmediate(fresh->gameObject());
    }
}

namespace {
// The font engine's own run of `text`, and the cache's drawn into a label-like surface, as rows
// of ARGB pixels (the cache's box at an offset, the surface around it left as it was).
std::vector<std::uint32_t> EngineRun(Font& font, int size, int style, const std::string& text, int& w, int& h) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font.At(size, style), text.c_str(), SDL_Color{255, 255, 255, 255});
    std::vector<std::uint32_t> px;
    w = s ? s->w : 0;
    h = s ? s->h : 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        px.insert(px.end(), row, row + w);
    }
    SDL_FreeSurface(s);
    return px;
}
std::vector<std::uint32_t> CacheRun(Font& font, int size, int style, const std::string& text, int w, int h) {
    constexpr int kPad = 3;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * kPad, h + 2 * kPad, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x80123456u);
    GlyphRunCache::Instance().Draw(font, size, style, text, s, kPad, kPad);
    std::vector<std::uint32_t> px;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const bool inside = x >= kPad && x < kPad + w && y >= kPad && y < kPad + h;
            if (inside) px.push_back(row[x]);
            else EXPECT_EQ(row[x], 0x80123456u) << "drawn outside its box at " << x << "," << y;
        }
    }
    SDL_FreeSurface(s);
    return px;
}
}  // namespace

TEST_F(UIText, NumbersComposedFromKeptGlyphsAreTheFontEnginesVeryPixelsAndWidths) {
    FontPtr fonts[] = {Font::Fallback(), Font::Load("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "MicroHei")};
    ASSERT_TRUE(fonts[0]);
    const std::string numbers[] = {"1,081/1,160", "01:09", "-64", "+12%", "(3)", " 7 ", "1", "1111", "/", "99,999,999"};
    int composedFaces = 0;
    for (const FontPtr& font : fonts) {
        if (!font) continue;
        for (const int size : {11, 18, 26, 41})
            for (const int style : {0, 1, 2, 3}) {
                SCOPED_TRACE(font->name() + " " + std::to_string(size) + " style " + std::to_string(style));
                const GlyphSet* glyphs = font->Glyphs(size, style);
                if (glyphs) ++composedFaces;
                const auto shapes = GlyphRunCache::Instance().shapes();
                for (const std::string& text : numbers) {
                    SCOPED_TRACE(text);
                    int w = 0, h = 0, sw = 0, sh = 0;
                    const auto theirs = EngineRun(*font, size, style, text, w, h);
                    TTF_SizeUTF8(font->At(size, style), text.c_str(), &sw, &sh);
                    EXPECT_EQ(GlyphRunCache::Instance().Measure(*font, size, style, text), sw);
                    const GlyphRunCache::Run* run = GlyphRunCache::Instance().Get(*font, size, style, text);
                    ASSERT_TRUE(run);
                    EXPECT_EQ(run->glyphs != nullptr, glyphs != nullptr);
                    ASSERT_EQ(run->width, w);
                    ASSERT_EQ(run->height, h);
                    EXPECT_EQ(CacheRun(*font, size, style, text, w, h), theirs);
                }
                // Composed numbers are never shaped; the others are shaped once each.
                if (glyphs) {
                    EXPECT_EQ(GlyphRunCache::Instance().shapes(), shapes);
                }
            }
        // Text outside the kept glyphs is shaped, kept as coverage and drawn the same.
        for (const std::string text : {"Shelter at dawn", "x2", "1,081 / 1,160 HP", "幸存者 12"}) {
            SCOPED_TRACE(text);
            int w = 0, h = 0;
            const auto theirs = EngineRun(*font, 22, 0, text, w, h);
            const GlyphRunCache::Run* run = GlyphRunCache::Instance().Get(*font, 22, 0, text);
            ASSERT_TRUE(run);
            EXPECT_FALSE(run->glyphs);
            EXPECT_EQ(CacheRun(*font, 22, 0, text, w, h), theirs);
        }
    }
    // The regular faces of the fallback font compose (the game's numbers mostly draw in it).
    EXPECT_TRUE(fonts[0]->Glyphs(18, 0));
    EXPECT_TRUE(fonts[0]->Glyphs(26, 0));
    EXPECT_GT(composedFaces, 8);
}

TEST_F(UIText, ChangingNumbersAreNeverShapedAndKeepNoRunPixels) {
    Text* t = UIFactory::AddText("Count", root, "00:00", 26, {0, 0}, {300, 40});
    Draw();
    const auto shapes = GlyphRunCache::Instance().shapes();
    const std::size_t runBytes = GlyphRunCache::Instance().RunBytes();
    for (int s = 0; s < 200; ++s) {
        const std::string text = (s < 60 ? "0" : "") + std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
        t->SetText(text);
        Text* fresh = UIFactory::AddText("Fresh", root, text, 26, {0, 200}, {300, 40});
        Draw();
        ExpectSamePixels(t->mainTexture(), fresh->mainTexture());
        engine::GameObject::DestroyImmediate(fresh->gameObject());
    }
    EXPECT_EQ(GlyphRunCache::Instance().shapes(), shapes);
    EXPECT_EQ(GlyphRunCache::Instance().RunBytes(), runBytes);
}

TEST_F(UIText, LabelsThatChangeWidthOrComeAndGoMakeNoNewTexturesOnceWarm) {
    // 60 numbers go through widths from one digit to six and back, twice; then half of them go
    // and as many new ones come. The first round makes what the widths need; after it nothing is
    // made: each label draws in its own texture while it fits, else in one another label gave up.
    constexpr int kLabels = 60;
    std::vector<Text*> labels;
    for (int i = 0; i < kLabels; ++i)
        labels.push_back(UIFactory::AddText("N" + std::to_string(i), root, "1", 20, {0, -500 + 16 * i}, {300, 40}));
    const auto round = [&] {
        for (const char* text : {"1/10", "11/100", "1111/1000", "111111/100000", "11/100", "1"}) {
            for (Text* t : labels) t->SetText(text);
            Draw();
            for (Text* t : labels) ASSERT_TRUE(t->mainTexture()) << text;
        }
    };
    round();
    const std::uint64_t made = Text::TexturesMade();
    round();
    EXPECT_EQ(Text::TexturesMade(), made);
    for (int i = 0; i < kLabels; i += 2) {
        engine::GameObject::DestroyImmediate(labels[static_cast<std::size_t>(i)]->gameObject());
        labels[static_cast<std::size_t>(i)] = UIFactory::AddText("New" + std::to_string(i), root, "111111/100000", 20,
                                                                 {200, -500 + 16 * i}, {300, 40});
    }
    Draw();
    EXPECT_EQ(Text::TexturesMade(), made);
    // Each label has a texture of its own.
    std::set<const render::Texture*> seen;
    for (Text* t : labels) seen.insert(t->mainTexture());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kLabels));
}

TEST_F(UIText, ACrowdOfNewLabelsTakesTexturesMadeWithItsFirstAndTheKeptOnesHaveACap) {
    // The first new label of a size makes a few textures of its room at once, so the next new
    // labels of that size find one made.
    Text* first = UIFactory::AddText("First", root, "-1234", 26, {0, 0}, {200, 40});
    Draw();
    ASSERT_TRUE(first->mainTexture());
    const std::uint64_t made = Text::TexturesMade();
    for (int i = 0; i < 5; ++i) UIFactory::AddText("Next" + std::to_string(i), root, "-" + std::to_string(4321 + i), 26,
                                                   {0, 60.f * static_cast<float>(i + 1)}, {200, 40});
    Draw();
    EXPECT_EQ(Text::TexturesMade(), made);
    // Labels that go hand their textures in, but only so many are kept.
    std::vector<Text*> many;
    for (int i = 0; i < 700; ++i)
        many.push_back(UIFactory::AddText("M" + std::to_string(i), root, std::string(static_cast<std::size_t>(1 + i % 40), 'W'),
                                          20, {0, 0}, {2000, 40}));
    Draw();
    for (Text* t : many) engine::GameObject::DestroyImmediate(t->gameObject());
    EXPECT_LE(Text::TexturesKept(), 512u);
    EXPECT_LE(Text::TexturePixelBytesKept(), std::size_t{8} << 20);
}


TEST_F(UIText, ANarrowerTallerLabelOfACrowdsRoomTakesOneOfItsTextures) {
    // The first label of a crowd sets its textures' width (53 x 17, a room of 1,024 pixels); a
    // label narrower and taller than that whose pixels fit the room (25 x 24, a bar's short number
    // at a bigger size) takes one of them rather than making a crowd's worth of its own.
    Text* wide = UIFactory::AddText("Wide", root, "111111", 14, {0, 0}, {300, 40});
    Draw();
    ASSERT_TRUE(wide->mainTexture());
    const std::uint64_t made = Text::TexturesMade();
    Text* tall = UIFactory::AddText("Tall", root, "11", 20, {0, 100}, {300, 40});
    Draw();
    ASSERT_TRUE(tall->mainTexture());
    ASSERT_GT(tall->mainTexture()->Height(), wide->mainTexture()->Height());
    ASSERT_LT(tall->mainTexture()->Width(), wide->mainTexture()->Width());
    EXPECT_EQ(Text::TexturesMade(), made);
    // It draws as a label of its own texture does.
    Text* alone = UIFactory::AddText("Alone", root, "11", 20, {0, 200}, {300, 40});
    Draw();
    ExpectSamePixels(tall->mainTexture(), alone->mainTexture());
}
