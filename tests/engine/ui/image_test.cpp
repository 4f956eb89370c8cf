// Images (fills, nine-slice, looks, placeholder) and texts (rich tags, wrapping, best fit, cache).
#include "support/ui_fixture.h"

#include <SDL.h>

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

TEST_F(UIText, ANewTextOfTheSameSizeRedrawsItsOwnTextureWithNothingOfTheOldLeft) {
    // Digits have one advance in the fallback font, so these three texts draw the same size.
    Text* t = UIFactory::AddText("Hp", root, "988/1000", 20, {0, 0}, {200, 40});
    Text* fresh = UIFactory::AddText("Fresh", root, "", 20, {0, 200}, {200, 40});
    Draw();
    const render::Texture* before = t->mainTexture();
    ASSERT_TRUE(before);
    const std::uint64_t serial = before->Serial();
    for (const char* next : {"111/1000", "987/1000"}) {
        SCOPED_TRACE(next);
        t->SetText(next);
        fresh->SetText(next);
        Draw();
        const render::Texture* now = t->mainTexture();
        ASSERT_TRUE(now);
        EXPECT_EQ(now, before);  // the same texture, drawn again
        EXPECT_NE(now->Serial(), serial);
        // The same pixels and row spans as a label that never showed the old text.
        const render::Texture* want = fresh->mainTexture();
        ASSERT_TRUE(want && want->source && now->source);
        ASSERT_EQ(now->source->w, want->source->w);
        ASSERT_EQ(now->source->h, want->source->h);
        for (int y = 0; y < now->source->h; ++y) {
            const auto* a = static_cast<const std::uint8_t*>(now->source->pixels) + y * now->source->pitch;
            const auto* b = static_cast<const std::uint8_t*>(want->source->pixels) + y * want->source->pitch;
            ASSERT_EQ(std::memcmp(a, b, static_cast<std::size_t>(now->source->w) * 4), 0) << "row " << y;
        }
        ASSERT_EQ(now->rows.size(), want->rows.size());
        for (std::size_t y = 0; y < now->rows.size(); ++y) {
            EXPECT_EQ(now->rows[y].first, want->rows[y].first);
            EXPECT_EQ(now->rows[y].last, want->rows[y].last);
        }
    }
    // A longer text needs a bigger texture.
    const int width = before->Width();
    t->SetText("98765/100000");
    Draw();
    ASSERT_TRUE(t->mainTexture());
    EXPECT_GT(t->mainTexture()->Width(), width);
}

TEST_F(UIText, LabelsThatChangeWidthTogetherHandTheirTexturesRound) {
    // 60 numbers of one width all take another width, then all come back: every label draws into
    // one of the textures the first width was drawn in, none made anew, while the second width
    // needed textures of its own (so none of the first was let go in between).
    constexpr int kLabels = 60;
    std::vector<Text*> labels;
    for (int i = 0; i < kLabels; ++i)
        labels.push_back(UIFactory::AddText("N" + std::to_string(i), root, "1/1000", 20,
                                            {0, -500 + 16 * i}, {200, 40}));
    const auto textures = [&] {
        std::set<const render::Texture*> seen;
        for (Text* t : labels) seen.insert(t->mainTexture());
        return seen;
    };
    Draw();
    const std::set<const render::Texture*> first = textures();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kLabels));
    ASSERT_FALSE(first.count(nullptr));
    for (Text* t : labels) t->SetText("1111/1000");
    Draw();
    const std::set<const render::Texture*> second = textures();
    ASSERT_EQ(second.size(), static_cast<std::size_t>(kLabels));
    for (const render::Texture* t : second) EXPECT_FALSE(first.count(t)) << "a first-width texture was let go";
    for (Text* t : labels) t->SetText("2/1000");
    Draw();
    EXPECT_EQ(textures(), first);
}
