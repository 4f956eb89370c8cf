#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/assets/asset_types.h"
#include "engine/assets/image_codec.h"
#include "engine/render/asset_sprite.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/camera_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::render;

namespace {

std::vector<Vertex> Quad(float x, float y, float w, float h, Color32 c) {
    return {{{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}},
            {{x, y}, c, {0, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}}};
}

// A 64 x 64 atlas held decoded in memory, its alpha given per pixel, and sprites of it at row 8.
std::shared_ptr<assets::Texture> MemoryAtlas(std::uint8_t (*alpha)(int pixel)) {
    auto tex = std::make_shared<assets::Texture>();
    tex->name = "atlas";
    tex->width = tex->height = 64;
    for (int i = 0; i < 64 * 64; ++i)
        for (int c = 0; c < 4; ++c) tex->rgba.push_back(c == 3 ? alpha(i) : static_cast<std::uint8_t>((i * 29 + c * 53) % 256));
    return tex;
}
std::shared_ptr<assets::Sprite> AtlasSprite(const std::shared_ptr<assets::Texture>& atlas, int x, int w, int h) {
    auto s = std::make_shared<assets::Sprite>();
    s->name = "s" + std::to_string(x);
    s->texture = atlas;
    s->rect = {x, 8, w, h};
    s->pixelsPerUnit = 16;
    return s;
}

}  // namespace

TEST(RenderRenderer, HeadlessDrawsVertexColouredTrianglesAndClips) {
    auto r = Renderer::CreateHeadless(64, 32);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->OutputSize(), glm::ivec2(64, 32));
    r->Clear(Color::black());
    r->DrawGeometry(nullptr, Quad(0, 0, 32, 32, {255, 0, 0, 255}));
    r->PushClip({40, 0, 8, 32});
    r->DrawGeometry(nullptr, Quad(32, 0, 32, 32, {0, 255, 0, 255}));  // only 40..47 survive
    r->PopClip();
    const PixelImage img = r->ReadPixels();
    EXPECT_EQ(img.At(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.At(35, 10), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(img.At(44, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(img.At(50, 10), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(r->DrawCalls(), 2);
    // Half-transparent white over black lands half way, in the fill and in a tinted copy.
    r->Clear(Color::black());
    // Indexed quads as the UI builds them (corners in order, triangles a-b-c and c-d-a).
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    auto corners = [](float x, float w, Color32 c) {
        return std::vector<Vertex>{{{x, 16}, c, {0, 1}}, {{x, 0}, c, {0, 0}}, {{x + w, 0}, c, {1, 0}}, {{x + w, 16}, c, {1, 1}}};
    };
    r->DrawGeometry(nullptr, corners(0, 16, {255, 255, 255, 128}), idx);
    r->DrawGeometry(r->WhiteTexture(), corners(16, 16, {255, 0, 0, 128}), idx);
    const PixelImage half = r->ReadPixels();
    EXPECT_EQ(half.At(8, 8), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(half.At(24, 8), (Color32{128, 0, 0, 255}));
}

TEST(RenderRenderer, NestedClipsIntersectAndAnEmptyClipDrawsNothing) {
    auto r = Renderer::CreateHeadless(32, 32);
    r->Clear(Color::black());
    r->PushClip({0, 0, 16, 16});
    r->PushClip({20, 20, 8, 8});  // disjoint: nothing may be drawn
    r->DrawGeometry(nullptr, Quad(0, 0, 32, 32, {255, 255, 255, 255}));
    r->PopClip();
    r->PopClip();
    const PixelImage img = r->ReadPixels();
    EXPECT_EQ(img.At(5, 5), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(img.At(24, 24), (Color32{0, 0, 0, 255}));
}

TEST(RenderRenderer, SizesAreClamped) {
    EXPECT_EQ(Renderer::ClampSize({0, -5}), glm::ivec2(1, 1));
    EXPECT_EQ(Renderer::ClampSize({100000, 720}), glm::ivec2(Renderer::kMaxSize, 720));
    auto r = Renderer::CreateHeadless(0, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->OutputSize(), glm::ivec2(1, 1));
}

TEST(RenderRenderer, ScreenshotWritesAPngOfTheFrame) {
    auto r = Renderer::CreateHeadless(720, 1280);
    r->Clear({0, 0, 1, 1});
    r->DrawGeometry(nullptr, Quad(0, 0, 100, 100, {255, 255, 0, 255}));
    const shelter_test::TempDir tmp("shelter_render");
    const auto file = tmp.path() / "sub" / "out.png";
    ASSERT_TRUE(r->SavePng(file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ(px[0], 255);  // top-left is yellow
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[2], 0);
    const std::size_t far = static_cast<std::size_t>(1000) * rgba->pitch + 500 * 4;
    EXPECT_EQ(px[far + 2], 255);  // blue background
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST(RenderRenderer, CaptureDrawsOffscreenAndReadsBackRgb) {
    auto r = Renderer::CreateHeadless(64, 64);
    r->Clear(Color::black());
    const PixelImage img = r->CaptureOffscreen(
        [&] {
            r->Clear({0, 1, 0, 1});
            r->DrawGeometry(nullptr, Quad(8, 8, 8, 8, {255, 0, 0, 255}));
        },
        {4, 4, 20, 10});
    EXPECT_EQ(img.width, 20);
    EXPECT_EQ(img.height, 10);
    EXPECT_EQ(img.channels, 3);
    EXPECT_EQ(img.At(0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(img.At(6, 6), (Color32{255, 0, 0, 255}));
    // The frame itself was not touched.
    EXPECT_EQ(r->ReadPixels().At(10, 10), (Color32{0, 0, 0, 255}));
}

TEST(RenderRenderer, TexturesOutlivingTheirRendererAreDeadNotDangling) {
    TexturePtr keep;
    {
        auto r = Renderer::CreateHeadless(8, 8);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        keep = r->CreateTexture(s, "t");
        SDL_FreeSurface(s);
        EXPECT_TRUE(keep->Valid());
    }
    EXPECT_FALSE(keep->Valid());
    EXPECT_EQ(keep->Native(), nullptr);
    keep.reset();  // must not touch the freed SDL texture
}

TEST(RenderSprite, AtlasLoadsRectsPivotsAndBordersAndMissingNamesGetOnePlaceholderLine) {
    auto r = Renderer::CreateHeadless(64, 64);
    Renderer::SetCurrent(r.get());
    const shelter_test::TempDir tmp("shelter_render");
    const auto& dir = tmp.path();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff00ff00u);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "Ui.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    auto& lib = SpriteLibrary::Instance();
    lib.Clear();
    const int n = lib.LoadAtlasFromText(*r, R"({"image":"Ui.png","sprites":[
        {"name":"btn","x":0,"y":0,"w":16,"h":16,"border":[4,4,4,4]},
        {"name":"dot","rect":[16,0,8,8],"pivot":[0,1]}]})",
                                        dir / "Ui.png", "Ui");
    EXPECT_EQ(n, 2);
    auto btn = lib.Find("btn");
    ASSERT_TRUE(btn);
    EXPECT_TRUE(btn->HasBorder());
    EXPECT_EQ(btn->rect, (RectI{0, 0, 16, 16}));
    auto dot = lib.Find("dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->pivot, glm::vec2(0, 1));
    EXPECT_FLOAT_EQ(dot->Uv().x, 0.5f);

    Log::Capture cap;
    auto miss1 = lib.Get("no_such");
    auto miss2 = lib.Get("no_such");
    EXPECT_TRUE(miss1->placeholder);
    EXPECT_EQ(miss1, miss2);
    EXPECT_EQ(cap.Count("no_such"), 1u);
    EXPECT_EQ(lib.LoadAtlasFromText(*r, "not json", dir / "Ui.png", "Bad"), 0);
    lib.Clear();
    Renderer::SetCurrent(nullptr);
}

struct ForwardCase {
    float pitch, yaw;
    glm::vec3 forward;
};

class RenderCameraForward : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(RenderCameraForward, FollowsPitchAndYaw) {
    CameraView cam;
    cam.pitch = GetParam().pitch;
    cam.yaw = GetParam().yaw;
    const glm::vec3 f = cam.Forward();
    EXPECT_NEAR(f.x, GetParam().forward.x, 1e-5f);
    EXPECT_NEAR(f.y, GetParam().forward.y, 1e-5f);
    EXPECT_NEAR(f.z, GetParam().forward.z, 1e-5f);
    // The axes stay orthonormal.
    EXPECT_NEAR(glm::dot(f, cam.Right()), 0.f, 1e-5f);
    EXPECT_NEAR(glm::dot(f, cam.Up()), 0.f, 1e-5f);
    EXPECT_NEAR(glm::dot(cam.Right(), cam.Up()), 0.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderCameraForward,
                         ::testing::Values(ForwardCase{0, 0, {0, 0, 1}}, ForwardCase{90, 0, {0, -1, 0}},
                                           ForwardCase{45, 0, {0, -0.70710678f, 0.70710678f}},
                                           ForwardCase{30, 90, {0.8660254f, -0.5f, 0}},
                                           ForwardCase{45, 135, {0.5f, -0.70710678f, -0.5f}}));

TEST(RenderCamera, ProjectsTheLookedAtPointToTheCentreAndRaysComeBackToTheGround) {
    CameraView cam;
    cam.pitch = 45;
    cam.yaw = 30;
    cam.orthographicSize = 10;
    const glm::vec3 target{3, 0, 4};
    cam.position = target - cam.Forward() * 20.f;
    const glm::ivec2 screen{720, 1280};
    const glm::vec3 sp = cam.WorldToScreenPoint(target, screen);
    EXPECT_NEAR(sp.x, 360.f, 1e-3f);
    EXPECT_NEAR(sp.y, 640.f, 1e-3f);
    EXPECT_NEAR(sp.z, 20.f, 1e-3f);
    // A point one unit up the screen's up axis lands 64 px higher (1280 px / 20 units).
    EXPECT_NEAR(cam.WorldToScreenPoint(target + cam.Up(), screen).y, 704.f, 1e-3f);
    glm::vec3 ground;
    ASSERT_TRUE(cam.ScreenToGround({100, 900}, screen, 0.f, ground));
    const glm::vec3 back = cam.WorldToScreenPoint(ground, screen);
    EXPECT_NEAR(back.x, 100.f, 1e-2f);
    EXPECT_NEAR(back.y, 900.f, 1e-2f);
    EXPECT_NEAR(ground.y, 0.f, 1e-4f);
}

TEST(RenderCamera, WorldToScreenMatrixAgreesWithTheProjection) {
    CameraView cam;
    cam.pitch = 45;
    cam.yaw = 135;
    cam.orthographicSize = 7;
    cam.position = {2, 12, -5};
    const glm::ivec2 screen{720, 1280};
    const glm::mat4 m = cam.WorldToScreenMatrix(screen);
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 1, -2), glm::vec3(-4, 0.5f, 6)}) {
        const glm::vec3 a = cam.WorldToScreenPoint(p, screen);
        const glm::vec4 b = m * glm::vec4(p, 1.f);
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }
}

// The view follows every change of the camera's transform or one above it, and of its settings,
// even though it keeps its placement between them.
TEST(RenderCamera, ViewFollowsTheTransformAboveAndItsSettings) {
    Engine engine;
    GameObject* rig = GameObject::Create("rig");
    GameObject* go = GameObject::Create("cam", rig->transform());
    auto* cam = go->AddComponent<Camera>();
    go->transform()->SetLocalEulerAngles({40, 10, 0});
    const render::CameraView first = cam->View();
    EXPECT_NEAR(first.pitch, 40.f, 1e-3f);
    EXPECT_NEAR(first.yaw, 10.f, 1e-3f);
    rig->transform()->SetPosition({3, 0, -2});
    EXPECT_EQ(cam->View().position, go->transform()->position());
    rig->transform()->SetEulerAngles({0, 30, 0});
    EXPECT_NEAR(cam->View().yaw, 40.f, 1e-3f);
    EXPECT_EQ(cam->View().position, go->transform()->position());
    cam->settings.orthographicSize = 9.f;
    EXPECT_EQ(cam->View().orthographicSize, 9.f);
}

// Asks for the main camera from its own switch-off and switch-on, which come before the camera's
// own (it sits before the camera on the object).
class MainAsker : public Behaviour {
public:
    std::vector<Camera*> seen;
    void OnEnable() override { seen.push_back(Camera::main()); }
    void OnDisable() override { seen.push_back(Camera::main()); }
};

// The main camera is kept between asks: every way a camera or a tag changes is seen at once.
TEST(RenderCamera, MainFollowsEveryChangeOfTheCamerasAndTheirTags) {
    Engine engine;
    GameObject* rig = GameObject::Create("rig");
    GameObject* aGo = GameObject::Create("a", rig->transform());
    auto* asker = aGo->AddComponent<MainAsker>();
    auto* a = aGo->AddComponent<Camera>();
    GameObject* bGo = GameObject::Create("b");
    auto* b = bGo->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);  // nobody tagged
    bGo->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    aGo->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);  // the older one
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);

    asker->seen.clear();
    rig->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    rig->SetActive(true);
    EXPECT_EQ(Camera::main(), a);
    // Switched off, the camera no longer counts even before its own switch-off ran; switched on,
    // not before its own switch-on ran.
    EXPECT_EQ(asker->seen, (std::vector<Camera*>{b, b}));

    aGo->SetTag("Player");
    EXPECT_EQ(Camera::main(), b);
    aGo->SetTag("MainCamera");
    Object::DestroyImmediate(aGo);
    EXPECT_EQ(Camera::main(), b);
    bGo->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    bGo->SetTag("MainCamera");
    Object::DestroyImmediate(b);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RenderCamera, StackHoldsEachCameraOnceBaseFirst) {
    CameraView world, ui;
    ui.renderType = CameraView::RenderType::Overlay;
    CameraStack stack;
    stack.SetBase(&world);
    EXPECT_TRUE(stack.AddOverlay(&ui));
    EXPECT_FALSE(stack.AddOverlay(&ui));
    EXPECT_FALSE(stack.AddOverlay(&world));
    ASSERT_EQ(stack.DrawOrder().size(), 2u);
    EXPECT_EQ(stack.DrawOrder()[0], &world);
    EXPECT_EQ(stack.DrawOrder()[1], &ui);
}

TEST(RenderDrawList, SortsBackToFrontByOrderThenDepthKeepingTies) {
    auto r = Renderer::CreateHeadless(64, 64);
    CameraView cam;
    cam.pitch = 45;
    cam.position = {0, 10, -10};
    Sprite s;
    s.texture = nullptr;
    DrawList list;
    const glm::ivec2 screen{64, 64};
    list.AddBillboard(cam, screen, s, {0, 0, 0}, {1, 1});    // middle
    list.AddBillboard(cam, screen, s, {0, 0, -5}, {1, 1});   // nearest
    list.AddBillboard(cam, screen, s, {0, 0, 5}, {1, 1});    // farthest
    list.AddBillboard(cam, screen, s, {0, 0, 6}, {1, 1}, Color::white(), 1);  // far but a higher order
    list.Sort();
    const auto d = list.Depths();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_GT(d[0], d[1]);
    EXPECT_GT(d[1], d[2]);
    EXPECT_GT(d[3], d[0]);  // drawn last despite being farthest
    r->Clear(Color::black());
    list.Flush(*r);
    EXPECT_EQ(r->DrawCalls(), 4);
}

// Many equal keys, negative orders and depths, -0: the sorted list is the stable order by
// (order, farther first), and of equal keys the one added last draws on top.
TEST(RenderDrawList, SortMatchesAStableSortOnOrderThenDepth) {
    auto r = Renderer::CreateHeadless(4, 4);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    *static_cast<std::uint32_t*>(white->pixels) = 0xffffffffu;
    TexturePtr tex = r->CreateTexture(white, "white");
    SDL_FreeSurface(white);
    const float depths[] = {-2.5f, -0.f, 0.f, 1.f, 7.25f, 1e6f, -1e6f};
    const int orders[] = {-30000, -1, 0, 0, 2, 1 << 20};
    std::uint32_t state = 7;
    auto next = [&] { return state = state * 1664525u + 1013904223u, state >> 8; };
    for (const int n : {1, 2, 17, 300, 1000}) {
        SCOPED_TRACE(n);
        DrawList list;
        struct Added {
            int order;
            float depth;
            Color32 colour;
        };
        std::vector<Added> added;
        for (int i = 0; i < n; ++i) {
            const Added a{orders[next() % std::size(orders)], depths[next() % std::size(depths)],
                          Color32{static_cast<std::uint8_t>(i & 0xff), static_cast<std::uint8_t>(i >> 8), 9, 255}};
            added.push_back(a);
            list.AddSprite(tex.get(), {1, 1, 2, 2}, {0, 0, 1, 1}, a.colour, a.depth, a.order);
        }
        std::vector<Added> want = added;
        std::stable_sort(want.begin(), want.end(), [](const Added& a, const Added& b) {
            return a.order != b.order ? a.order < b.order : a.depth > b.depth;
        });
        list.Sort();
        const std::vector<float> got = list.Depths();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i].depth) << i;
        r->Clear(Color::black());
        list.FlushInOnePass(*r);
        EXPECT_EQ(r->ReadPixels().At(1, 1), want.back().colour);
    }
}

// A bundle image drawn by the renderer is held once: its RGBA rows become the renderer's pixels
// (the same colours), every texture made of it shares them, and a texture nobody uses any more
// goes instead of staying in the cache.
TEST(RenderAssetSprite, ABundleImageIsHeldOnceAndItsTextureGoesWithItsLastUser) {
    auto tex = std::make_shared<assets::Texture>();
    tex->name = "atlas";
    tex->width = 2;
    tex->height = 1;
    tex->rgba = {255, 0, 0, 255, 0, 0, 255, 128};  // opaque red, half blue
    auto sprite = std::make_shared<assets::Sprite>();
    sprite->name = "s";
    sprite->texture = tex;
    sprite->rect = {0, 0, 2, 1};

    auto r = Renderer::CreateHeadless(4, 4);
    Renderer::SetCurrent(r.get());
    SpritePtr a = FromAsset(sprite);
    ASSERT_TRUE(a && a->texture && a->texture->source);
    EXPECT_TRUE(tex->rgba.empty());  // the renderer's copy is the only one
    EXPECT_EQ(tex->devicePixels.get(), static_cast<void*>(a->texture->source.get()));
    const auto* px = static_cast<const std::uint32_t*>(a->texture->source->pixels);
    EXPECT_EQ(px[0], 0xffff0000u);
    EXPECT_EQ(px[1], 0x800000ffu);
    EXPECT_EQ(FromAsset(sprite), a);  // still in use: the same sprite

    std::weak_ptr<Texture> first = a->texture;
    a.reset();
    EXPECT_TRUE(first.expired());  // the cache does not keep it
    SpritePtr again = FromAsset(sprite);  // made again from the kept pixels
    ASSERT_TRUE(again && again->texture);
    EXPECT_EQ(again->texture->source.get(), static_cast<const SDL_Surface*>(tex->devicePixels.get()));

    // A new renderer (the old one gone) draws the same pixels without another copy.
    r.reset();
    auto r2 = Renderer::CreateHeadless(4, 4);
    Renderer::SetCurrent(r2.get());
    SpritePtr other = FromAsset(sprite);
    ASSERT_TRUE(other && other->texture && other->texture->Valid());
    EXPECT_NE(other, again);
    EXPECT_EQ(other->texture->source.get(), again->texture->source.get());
    Renderer::SetCurrent(nullptr);
}

// A sprite cut from its atlas (from the decoded rows, or from pixels a draw already converted)
// draws the atlas's pixels and holds only its rect and margin; a window's renderer gets no cut.
TEST(RenderAssetSprite, ASpriteCutFromItsAtlasDrawsTheAtlasPixels) {
    auto tex = std::make_shared<assets::Texture>();
    tex->name = "atlas";
    tex->width = 30;
    tex->height = 20;
    for (int i = 0; i < 30 * 20; ++i)
        for (int c = 0; c < 4; ++c) tex->rgba.push_back(static_cast<std::uint8_t>((i * 37 + c * 91) % 256));
    auto sprite = std::make_shared<assets::Sprite>();
    sprite->name = "s";
    sprite->texture = tex;
    sprite->rect = {9, 4, 8, 6};
    sprite->pixelsPerUnit = 48;

    auto r = Renderer::CreateHeadless(40, 40);
    Renderer::SetCurrent(r.get());
    const SpritePtr fromRows = CutFromAsset(*sprite);
    const SpritePtr whole = FromAsset(sprite);  // converts the atlas (and drops its rows)
    const SpritePtr fromDevice = CutFromAsset(*sprite);
    ASSERT_TRUE(fromRows && whole && fromDevice);
    EXPECT_EQ(fromRows->texture->source->w, 12);  // 8 + 2 + 2
    EXPECT_EQ(fromRows->texture->OriginX(), 7);
    EXPECT_EQ(fromRows->pixelsPerUnit, 48.f);
    auto draw = [&](const SpritePtr& s) {
        r->Clear(Color::black());
        r->DrawSprite(s->texture.get(), {1, 1, 8, 6}, s->Uv(), {255, 255, 255, 255});
        r->DrawSprite(s->texture.get(), {10, 10, 21, 17}, s->Uv(), {200, 255, 255, 255}, Renderer::Filter::Bilinear);
        return r->ReadPixels().pixels;
    };
    const auto want = draw(whole);
    EXPECT_EQ(draw(fromRows), want);
    EXPECT_EQ(draw(fromDevice), want);
    Renderer::SetCurrent(nullptr);
    EXPECT_FALSE(CutFromAsset(*sprite));
}

// A sprite of a large image is cut out of it by FromAsset (the same pixels); the image's rows go
// once no sprite has been cut from it for a while, and the next cut decodes them again.
TEST(RenderAssetSprite, ALargeImageLendsCutsAndItsRowsGoWhenIdle) {
    constexpr int kW = 512, kH = 520;  // just over the size worth cutting
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* bytes = static_cast<std::uint8_t*>(src->pixels);
    for (int i = 0; i < kW * kH * 4; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131) % 251);
    const auto file = std::filesystem::temp_directory_path() / "shelter_cut_atlas.png";
    ASSERT_EQ(IMG_SavePNG(src, file.string().c_str()), 0);
    SDL_FreeSurface(src);
    auto tex = std::make_shared<assets::Texture>();
    tex->name = "big";
    {
        std::ifstream in(file, std::ios::binary);
        tex->encoded.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(file);
    ASSERT_TRUE(assets::DecodePng(tex->encoded, *tex, nullptr));
    auto make = [&](int x, int y) {
        auto s = std::make_shared<assets::Sprite>();
        s->name = "s";
        s->texture = tex;
        s->rect = {x, y, 20, 16};
        return s;
    };
    const auto a = make(100, 200), b = make(300, 40);

    auto r = Renderer::CreateHeadless(64, 64);
    Renderer::SetCurrent(r.get());
    // Images an earlier test left for cutting go idle first; what is still held is not ours.
    for (int f = 0; f < 200; ++f) r->Clear(Color::black());
    const int keptBefore = ImagesKeptForCutting();
    const SpritePtr cut = FromAsset(a);
    ASSERT_TRUE(cut && cut->texture);
    EXPECT_TRUE(cut->texture->Partial());
    EXPECT_EQ(cut->texture->source->w, 24);
    EXPECT_FALSE(tex->devicePixels);  // the image was not converted whole
    EXPECT_EQ(ImagesKeptForCutting(), keptBefore + 1);
    auto draw = [&](const Texture* t, glm::vec4 uv) {
        r->Clear(Color::black());
        r->DrawSprite(t, {2, 2, 40, 30}, uv, {255, 255, 255, 255});
        return r->ReadPixels().pixels;
    };
    const auto seen = draw(cut->texture.get(), cut->Uv());
    for (int f = 0; f < 200; ++f) r->Clear(Color::black());
    EXPECT_TRUE(tex->rgba.empty());  // idle: the rows went
    EXPECT_EQ(ImagesKeptForCutting(), keptBefore);
    const SpritePtr later = FromAsset(b);  // decoded again for the next cut
    ASSERT_TRUE(later && later->texture && later->texture->Partial());
    EXPECT_EQ(draw(cut->texture.get(), cut->Uv()), seen);  // the first cut is untouched
    // And the whole image drawn the shared way gives the cut's pixels.
    const SpritePtr again = FromAsset(a);
    EXPECT_EQ(again, cut);
    SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormatFrom(tex->rgba.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ABGR8888);
    TexturePtr whole = r->CreateTexture(
        std::shared_ptr<SDL_Surface>(SDL_ConvertSurfaceFormat(rows, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface), "whole");
    SDL_FreeSurface(rows);
    ASSERT_TRUE(whole);
    EXPECT_EQ(draw(whole.get(), cut->Uv()), seen);
    Renderer::SetCurrent(nullptr);
}

// A sprite cut when first shown holds no pixels until something wants it; the next draw makes
// every wanted cut of one image in one read of its file, a row at a time (no rows are kept), and
// each draws exactly what the cut made at once draws. A cut nothing wants stays empty.
TEST(RenderAssetSprite, CutsMadeWhenShownHoldNothingUntilWantedThenDrawTheAtlasPixels) {
    constexpr int kW = 300, kH = 200;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* bytes = static_cast<std::uint8_t*>(src->pixels);
    for (int i = 0; i < kW * kH * 4; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131) % 251);
    for (int y = 60; y < 90; ++y)  // a clear margin and a solid run, for the row spans
        for (int x = 0; x < kW; ++x) bytes[(y * kW + x) * 4 + 3] = x < 40 ? 0 : (x < 120 ? 255 : bytes[(y * kW + x) * 4 + 3]);
    const auto file = std::filesystem::temp_directory_path() / "shelter_shown_atlas.png";
    ASSERT_EQ(IMG_SavePNG(src, file.string().c_str()), 0);
    SDL_FreeSurface(src);
    assets::Bytes png;
    {
        std::ifstream in(file, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(file);
    auto tex = std::make_shared<assets::Texture>();
    tex->name = "atlas";
    ASSERT_TRUE(assets::KeepPng(png, *tex, nullptr));
    auto make = [&](int x, int y, int w, int h) {
        auto s = std::make_shared<assets::Sprite>();
        s->name = "s" + std::to_string(x);
        s->texture = tex;
        s->rect = {x, y, w, h};
        s->pixelsPerUnit = 64;
        return s;
    };
    const auto a = make(30, 55, 100, 40), b = make(200, 150, 20, 16), c = make(0, 0, 10, 10);

    auto r = Renderer::CreateHeadless(160, 120);
    Renderer::SetCurrent(r.get());
    const SpritePtr shownA = CutFromAssetWhenShown(a), shownB = CutFromAssetWhenShown(b), never = CutFromAssetWhenShown(c);
    ASSERT_TRUE(shownA && shownB && never);
    for (const SpritePtr& s : {shownA, shownB, never}) {
        EXPECT_TRUE(s->texture->pendingCut);
        EXPECT_FALSE(s->texture->source);
        EXPECT_TRUE(s->texture->Valid());
    }
    EXPECT_EQ(shownA->pixelsPerUnit, 64.f);
    EXPECT_EQ(MakeWantedCuts(), 0);  // nothing shown yet
    shownA->texture->Want();
    shownB->texture->Want();
    EXPECT_EQ(MakeWantedCuts(), 2);
    EXPECT_TRUE(tex->rgba.empty());  // read a row at a time: the image was never held decoded
    EXPECT_TRUE(never->texture->pendingCut);
    EXPECT_EQ(PendingCuts(), 1);

    ASSERT_TRUE(assets::DecodeRows(*tex, nullptr));
    const SpritePtr atOnceA = CutFromAsset(*a), atOnceB = CutFromAsset(*b);
    ASSERT_TRUE(atOnceA && atOnceB);
    for (const auto& [shown, atOnce] : {std::pair{shownA, atOnceA}, std::pair{shownB, atOnceB}}) {
        ASSERT_TRUE(shown->texture->source);
        EXPECT_EQ(shown->texture->OriginX(), atOnce->texture->OriginX());
        EXPECT_EQ(shown->texture->OriginY(), atOnce->texture->OriginY());
        EXPECT_EQ(shown->texture->opaque, atOnce->texture->opaque);
        ASSERT_EQ(shown->texture->rows.size(), atOnce->texture->rows.size());
        for (std::size_t i = 0; i < shown->texture->rows.size(); ++i) {
            EXPECT_EQ(shown->texture->rows[i].first, atOnce->texture->rows[i].first);
            EXPECT_EQ(shown->texture->rows[i].solidLast, atOnce->texture->rows[i].solidLast);
        }
        auto draw = [&](const SpritePtr& s) {
            r->Clear(Color::black());
            r->DrawSprite(s->texture.get(), {1, 1, 100, 40}, s->Uv(), {255, 255, 255, 255});
            r->DrawSprite(s->texture.get(), {20, 50, 130, 61}, s->Uv(), {200, 255, 255, 255}, Renderer::Filter::Bilinear);
            return r->ReadPixels().pixels;
        };
        EXPECT_EQ(draw(shown), draw(atOnce));
    }
    // A cut wanted between draws is made by the next frame's clear.
    never->texture->Want();
    r->Clear(Color::black());
    EXPECT_FALSE(never->texture->pendingCut);
    EXPECT_EQ(never->texture->source->w, 12);  // 10 and the margin on the right
    Renderer::SetCurrent(nullptr);
    EXPECT_FALSE(CutFromAssetWhenShown(a));  // no headless renderer, no cut
}

// An atlas entry that changed since it was loaded gives no cut: the rows read before its
// checksum said no are let go, and the cut draws nothing (it does not draw half an image).
TEST(RenderAssetSprite, ACutFromAnAtlasEntryChangedSinceLoadingDrawsNothing) {
    constexpr int kW = 64, kH = 32;
    std::vector<std::uint8_t> rgba(kW * kH * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 13);
    const assets::Bytes png = assets::EncodePng(kW, kH, rgba);
    assets::BundleWriter w;
    ASSERT_TRUE(w.Add("atlas", assets::EntryType::Texture, png));
    const assets::Bytes file = w.Build();
    assets::Bytes later = file;
    const auto at = std::search(later.begin(), later.end(), png.begin(), png.end());
    ASSERT_NE(at, later.end());
    at[static_cast<long>(png.size()) - 1] ^= 0x01;  // past every row
    auto r = Renderer::CreateHeadless(kW, kH);
    Renderer::SetCurrent(r.get());
    r->Clear(Color::black());
    const auto blank = r->ReadPixels().pixels;
    for (const assets::Bytes* bytes : std::initializer_list<const assets::Bytes*>{&file, &later}) {
        std::shared_ptr<const assets::BundleFile> bundle = assets::BundleFile::FromMemory(*bytes, 0, nullptr);
        ASSERT_TRUE(bundle);
        auto tex = std::make_shared<assets::Texture>();
        tex->name = "atlas";
        ASSERT_TRUE(assets::KeepPng(png, *tex, nullptr, std::make_shared<assets::EntryRef>(bundle, bundle->Entries()[0])));
        auto s = std::make_shared<assets::Sprite>();
        s->name = "part";
        s->texture = tex;
        s->rect = {4, 4, 40, 20};
        s->pixelsPerUnit = 64;
        const SpritePtr cut = CutFromAssetWhenShown(s);
        ASSERT_TRUE(cut);
        cut->texture->Want();
        MakeWantedCuts();
        EXPECT_FALSE(cut->texture->pendingCut);
        const bool changed = bytes == &later;
        EXPECT_EQ(cut->texture->source == nullptr, changed);
        r->Clear(Color::black());
        r->DrawSprite(cut->texture.get(), {0, 0, 40, 20}, cut->Uv(), {255, 255, 255, 255});
        EXPECT_EQ(r->ReadPixels().pixels == blank, changed);
    }
    Renderer::SetCurrent(nullptr);
}

// The world drawer makes the cuts of sprites on the screen before the frame draws (the same
// picture as cuts made at once), leaves hidden and off-screen ones empty, and lets a cut's pixels
// go once it has been off the screen for a while; shown again, it is made again, the same.
TEST(RenderAssetSprite, TheWorldDrawerMakesOnlyTheCutsOnTheScreen) {
    Engine engine;
    auto r = Renderer::CreateHeadless(64, 64);
    Renderer::SetCurrent(r.get());
    const auto tex = MemoryAtlas([](int) { return std::uint8_t{255}; });
    auto sprite = [&](int x) { return AtlasSprite(tex, x, 16, 16); };
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->transform()->SetEulerAngles({0, 0, 0});
    camGo->AddComponent<Camera>()->settings.orthographicSize = 2.f;
    struct Placed {
        const char* what;
        glm::vec3 at;
        bool active;
        bool madeAtFirst;
    };
    const Placed cases[] = {
        {"on the screen", {0, 0, 0}, true, true},
        {"off the screen", {40, 0, 0}, true, false},
        {"hidden", {0.5f, 0, 0}, false, false},
    };
    std::vector<SpritePtr> cuts, atOnce;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create(cases[i].what);
        go->transform()->SetPosition(cases[i].at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        const auto a = sprite(i * 20);
        cuts.push_back(CutFromAssetWhenShown(a));
        atOnce.push_back(CutFromAsset(*a));
        sr->SetSprite(cuts.back());
        go->SetActive(cases[i].active);
        objects.push_back(go);
    }
    auto frame = [&] {
        ui::FrameRenderer::Render(*r);
        return r->ReadPixels().pixels;
    };
    const auto first = frame();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cuts[static_cast<std::size_t>(i)]->texture->pendingCut, !cases[i].madeAtFirst) << cases[i].what;
    // The same picture as the cut made at once.
    objects[0]->GetComponent<SpriteRenderer>()->SetSprite(atOnce[0]);
    EXPECT_EQ(frame(), first);
    objects[0]->GetComponent<SpriteRenderer>()->SetSprite(cuts[0]);
    // Off the screen for long enough, the made cut's pixels go; back on it, they come back the same.
    objects[0]->transform()->SetPosition({-40, 0, 0});
    for (int f = 0; f < 700; ++f) r->Clear(Color::black());
    frame();
    EXPECT_TRUE(cuts[0]->texture->pendingCut);
    EXPECT_FALSE(cuts[0]->texture->source);
    objects[0]->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(frame(), first);
    EXPECT_FALSE(cuts[0]->texture->pendingCut);
    // The hidden one shown: made in the frame it first shows.
    objects[2]->SetActive(true);
    frame();
    EXPECT_FALSE(cuts[2]->texture->pendingCut);
    EXPECT_TRUE(cuts[1]->texture->pendingCut);
    Renderer::SetCurrent(nullptr);
}

// A cut drawn frame after frame at scaled sizes the renderer keeps resampled lets its
// own pixels go and draws from the kept copy alone: the same picture. A zoom makes it whole again
// (with the other such cuts of its image) and draws what a cut that never let go draws; back at the
// first zoom it draws the first picture and lets go again. A frame without the draw, a look or an
// SDL path makes it a plain cut again.
TEST(RenderAssetSprite, ACutDrawnAtKeptSizesDrawsFromTheKeptCopiesAloneThroughZooms) {
    Engine engine;
    auto r = Renderer::CreateHeadless(64, 64);
    Renderer::SetCurrent(r.get());
    // See-through columns, for the kept copies' row spans.
    const auto tex = MemoryAtlas([](int i) { return static_cast<std::uint8_t>(i % 64 < 20 ? 0 : 128 + i % 128); });
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    std::vector<SpritePtr> whole, cuts;
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create("s");
        go->transform()->SetPosition({-1.f + 2.f * static_cast<float>(i), 0.2f * static_cast<float>(i), 0});  // apart
        renderers.push_back(go->AddComponent<SpriteRenderer>());
        const auto a = AtlasSprite(tex, 4 + i * 30, 24, 16);
        whole.push_back(CutFromAsset(*a));  // never lets its pixels go
        cuts.push_back(CutFromAssetWhenShown(a));
    }
    auto frame = [&](float zoom) {
        cam->settings.orthographicSize = zoom;
        ui::FrameRenderer::Render(*r);
        return r->ReadPixels().pixels;
    };
    auto show = [&](const std::vector<SpritePtr>& s) {
        for (int i = 0; i < 2; ++i) renderers[static_cast<std::size_t>(i)]->SetSprite(s[static_cast<std::size_t>(i)]);
    };
    const float zooms[] = {3.f, 2.5f};  // neither draws the sprites one to one
    show(whole);
    std::vector<std::vector<std::uint8_t>> expected;
    for (const float z : zooms) {
        frame(z);
        expected.push_back(frame(z));
    }
    show(cuts);
    const Texture& first = *cuts[0]->texture;
    const Texture& second = *cuts[1]->texture;
    auto steady = [&](float zoom, const std::vector<std::uint8_t>& picture, int frames) {
        for (int f = 0; f < frames; ++f) ASSERT_EQ(frame(zoom), picture) << "frame " << f;
    };
    frame(zooms[0]);
    const std::set<const SDL_Surface*> surfaces{first.source.get(), second.source.get()};
    const KeptCutSurfaces keptBefore = CutSurfacesKept();
    steady(zooms[0], expected[0], 200);
    EXPECT_TRUE(first.keptOnly && second.keptOnly);
    EXPECT_FALSE(first.source || second.source);
    // Without its pixels a cut keeps its row spans' storage, for when it is made whole again.
    const Texture::RowSpan* rowStorage = first.rows.data();
    EXPECT_TRUE(rowStorage && first.rows.empty());
    EXPECT_EQ(KeptOnlyCuts(), 2);
    // Their surfaces wait for the next cuts made, holding no more than the two cuts held, and the
    // cuts made whole again take them back.
    const std::size_t cutBytes = 28 * 20 * 4;  // 24 x 16 and the margins
    EXPECT_EQ(CutSurfacesKept().surfaces, keptBefore.surfaces + 2);
    EXPECT_GE(CutSurfacesKept().bytes, keptBefore.bytes + 2 * cutBytes);
    EXPECT_LE(CutSurfacesKept().bytes, keptBefore.bytes + 2 * cutBytes * 9 / 8);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(frame(zooms[1]), expected[1]) << round;  // zoomed: both whole again, in one read
        EXPECT_FALSE(first.keptOnly || second.keptOnly);
        EXPECT_TRUE(first.source && second.source);
        EXPECT_EQ(CutSurfacesKept().surfaces, keptBefore.surfaces) << round;
        EXPECT_EQ((std::set<const SDL_Surface*>{first.source.get(), second.source.get()}), surfaces) << round;
        EXPECT_EQ(first.rows.data(), rowStorage) << round;  // its row spans filled where they were
        EXPECT_EQ(frame(zooms[0]), expected[0]) << round;  // and back
        steady(zooms[0], expected[0], (120 << (round + 1)) + 80);  // each return waits twice as long
        EXPECT_TRUE(first.keptOnly && second.keptOnly);
    }
    // A frame without the first: it may lose its kept copy, so it is a plain pending cut again
    // (made as soon as it shows); the other still draws from its kept copy.
    renderers[0]->gameObject()->SetActive(false);
    frame(zooms[0]);
    frame(zooms[0]);
    EXPECT_TRUE(first.pendingCut);
    EXPECT_FALSE(first.keptOnly);
    EXPECT_TRUE(second.keptOnly);
    renderers[0]->gameObject()->SetActive(true);
    EXPECT_EQ(frame(zooms[0]), expected[0]);
    EXPECT_FALSE(first.pendingCut);
    // A look wants the pixels: made whole at once.
    ASSERT_TRUE(second.keptOnly);
    EXPECT_NE(r->WithLook(&second, Renderer::Look::Grey), &second);
    EXPECT_TRUE(second.source);
    EXPECT_FALSE(second.keptOnly);
    // Made whole again three times (two zooms and a frame away), the first now stays whole.
    steady(zooms[0], expected[0], 1200);
    EXPECT_TRUE(first.source);
    EXPECT_FALSE(first.keptOnly);
    Renderer::SetCurrent(nullptr);
}

// A cut that goes hands its pixel surface to the next cut made of about its size, which draws its
// own pixels from it; a much smaller cut takes another, and surfaces nobody took for a minute of
// play are freed.
TEST(RenderAssetSprite, ACutThatGoesLendsItsSurfaceToTheNextCutOfItsSize) {
    auto r = Renderer::CreateHeadless(64, 64);
    Renderer::SetCurrent(r.get());
    const auto tex = MemoryAtlas([](int i) { return static_cast<std::uint8_t>(i % 64 < 12 ? 0 : 96 + i % 160); });
    auto made = [&](const std::shared_ptr<assets::Sprite>& a) {
        SpritePtr s = CutFromAssetWhenShown(a);
        s->texture->Want();
        r->Clear(Color::black());  // the next frame makes it
        return s;
    };
    auto picture = [&](const SpritePtr& s) {
        r->Clear(Color::black());
        r->DrawSprite(s->texture.get(), {3, 5, 23, 16}, s->Uv(), {255, 255, 255, 255});
        r->DrawSprite(s->texture.get(), {10, 30, 41, 27}, s->Uv(), {200, 255, 180, 255}, Renderer::Filter::Bilinear);
        return r->ReadPixels().pixels;
    };
    SpritePtr first = made(AtlasSprite(tex, 4, 24, 16));
    ASSERT_TRUE(first && first->texture->source);
    const SDL_Surface* lent = first->texture->source.get();
    const KeptCutSurfaces before = CutSurfacesKept();
    first.reset();
    EXPECT_EQ(CutSurfacesKept().surfaces, before.surfaces + 1);

    const auto narrower = AtlasSprite(tex, 30, 23, 15);
    const SpritePtr next = made(narrower);
    ASSERT_EQ(next->texture->source.get(), lent);
    EXPECT_EQ(CutSurfacesKept().surfaces, before.surfaces);
    EXPECT_EQ(next->texture->source->w, 27);
    EXPECT_EQ(next->texture->source->h, 19);
    EXPECT_EQ(next->texture->source->pitch, 27 * 4);
    EXPECT_EQ(picture(next), picture(CutFromAsset(*narrower)));  // the old cut's pixels are all written over

    const SpritePtr small = made(AtlasSprite(tex, 40, 4, 4));
    EXPECT_NE(small->texture->source.get(), lent);
    // Off the screen for a while both go back to pending and lend theirs too; nobody takes them
    // for a minute of play: freed.
    for (int f = 0; f < 700; ++f) r->Clear(Color::black());
    EXPECT_TRUE(next->texture->pendingCut && small->texture->pendingCut);
    EXPECT_GE(CutSurfacesKept().surfaces, 2);
    for (int f = 0; f < 3700; ++f) r->Clear(Color::black());
    EXPECT_EQ(CutSurfacesKept().surfaces, 0);
    Renderer::SetCurrent(nullptr);
}

// A world sprite's "_Fade" takes its opacity away (the ground shade at night): 0, or no "_Fade" at
// all, draws the very same pixels as no material; 1 draws nothing; between, the sprite is blended
// over what lies under it.
TEST(RenderWorldSprite, FadeTakesTheSpritesOpacityAway) {
    Engine engine;
    auto r = Renderer::CreateHeadless(32, 32);
    Renderer::SetCurrent(r.get());
    auto tex = std::make_shared<assets::Texture>();
    tex->name = "white";
    tex->width = tex->height = 16;
    tex->rgba.assign(16 * 16 * 4, 255);
    auto sprite = std::make_shared<assets::Sprite>();
    sprite->name = "shade";
    sprite->texture = tex;
    sprite->rect = {0, 0, 16, 16};
    sprite->pixelsPerUnit = 16;
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->settings.orthographicSize = 1.f;
    auto* sr = GameObject::Create("shade")->AddComponent<SpriteRenderer>();
    sr->SetSprite(CutFromAsset(*sprite));
    auto frame = [&] {
        r->Clear(Color::black());
        ui::FrameRenderer::Render(*r);
        return r->ReadPixels();
    };
    sr->gameObject()->SetActive(false);
    const auto empty = frame();
    sr->gameObject()->SetActive(true);
    const auto plain = frame();
    ASSERT_EQ(plain.At(16, 16).r, 255);
    auto m = std::make_shared<Material>(Shader::Find("UI/Default"));
    sr->SetMaterial(m);
    EXPECT_EQ(frame().pixels, plain.pixels) << "a material without _Fade";
    m->SetFloat("_Fade", 0.f);
    EXPECT_EQ(frame().pixels, plain.pixels) << "the shade by day";
    m->SetFloat("_Fade", 0.5f);
    const int half = frame().At(16, 16).r;
    const int under = empty.At(16, 16).r;
    EXPECT_NEAR(half, (255 + under) / 2, 3);
    m->SetFloat("_Fade", 1.f);
    EXPECT_EQ(frame().pixels, empty.pixels) << "gone at night";
    m->SetFloat("_Fade", 0.f);
    EXPECT_EQ(frame().pixels, plain.pixels) << "and back by day";
    Renderer::SetCurrent(nullptr);
}

// Cutting from large images in turn holds the decoded rows of as few of them as fit the budget:
// the least recently cut image's rows go before another's are decoded, and come back, the same,
// when a sprite is cut from it again.
TEST(RenderAssetSprite, DecodedRowsOfImagesCutFromStayWithinTheBudget) {
    constexpr int kSide = 2400;  // 22 MB of rows: two do not fit beside each other
    auto image = [&](int seed) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ABGR8888);
        auto* bytes = static_cast<std::uint8_t*>(src->pixels);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide * 4; ++x)
                bytes[static_cast<std::size_t>(y) * src->pitch + x] = static_cast<std::uint8_t>((x / 4 + y + seed) % 256);
        const auto file = std::filesystem::temp_directory_path() / ("shelter_budget_" + std::to_string(seed) + ".png");
        EXPECT_EQ(IMG_SavePNG(src, file.string().c_str()), 0);
        SDL_FreeSurface(src);
        auto tex = std::make_shared<assets::Texture>();
        std::ifstream in(file, std::ios::binary);
        assets::Bytes png(std::istreambuf_iterator<char>(in), {});
        in.close();
        std::filesystem::remove(file);
        EXPECT_TRUE(assets::KeepPng(std::move(png), *tex, nullptr));
        return tex;
    };
    auto sprite = [](const std::shared_ptr<assets::Texture>& t, int x) {
        auto s = std::make_shared<assets::Sprite>();
        s->name = "s" + std::to_string(x);
        s->texture = t;
        s->rect = {x, 30, 20, 16};
        return s;
    };
    const auto a = image(0), b = image(90);
    auto r = Renderer::CreateHeadless(64, 64);
    Renderer::SetCurrent(r.get());
    auto draw = [&](const SpritePtr& s) {
        r->Clear(Color::black());
        r->DrawSprite(s->texture.get(), {2, 2, 40, 30}, s->Uv(), {255, 255, 255, 255});
        return r->ReadPixels().pixels;
    };
    ASSERT_TRUE(a->rgba.empty() && b->rgba.empty());  // nothing decoded before a cut
    const SpritePtr fromA = FromAsset(sprite(a, 100));
    ASSERT_TRUE(fromA && fromA->texture && fromA->texture->Partial());
    EXPECT_FALSE(a->rgba.empty());
    const SpritePtr fromB = FromAsset(sprite(b, 100));
    ASSERT_TRUE(fromB && fromB->texture && fromB->texture->Partial());
    EXPECT_TRUE(a->rgba.empty());  // let go before b's rows were decoded
    EXPECT_FALSE(b->rgba.empty());
    const SpritePtr againA = FromAsset(sprite(a, 140));
    ASSERT_TRUE(againA && againA->texture && againA->texture->Partial());
    EXPECT_FALSE(a->rgba.empty());
    EXPECT_TRUE(b->rgba.empty());
    // Cut from rows decoded the second time: the image's own pixels.
    const auto seen = draw(againA);
    SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormatFrom(a->rgba.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_ABGR8888);
    TexturePtr whole = r->CreateTexture(
        std::shared_ptr<SDL_Surface>(SDL_ConvertSurfaceFormat(rows, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface), "whole");
    SDL_FreeSurface(rows);
    ASSERT_TRUE(whole);
    r->Clear(Color::black());
    r->DrawSprite(whole.get(), {2, 2, 40, 30}, againA->Uv(), {255, 255, 255, 255});
    EXPECT_EQ(r->ReadPixels().pixels, seen);
    EXPECT_NE(draw(fromA), draw(fromB));
    Renderer::SetCurrent(nullptr);
}
