// A synthetic late-game chapter pass, drawn headless at 720 x 1280: about 3,000 sprites
// (opaque room art; survivors and zombies with anti-aliased rims; soft-edged effects) and 64 shaded
// boxes, at day and at night brightness. Steady frames must not allocate.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/soft_blend.h"
#include "engine/render/sprite.h"

using namespace engine;
using namespace engine::render;

namespace {

struct Scene {
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(720, 1280);
    CameraView cam;
    glm::ivec2 screen{720, 1280};
    std::vector<Sprite> sprites;
    struct Placed {
        int sprite;
        glm::vec3 pos;
        glm::vec2 size;
        int order;
    };
    std::vector<Placed> placed;
    std::vector<glm::vec3> boxes;
    DrawList list;

    // soft: a glow's wide ramp of alpha; otherwise figure art with a one- or two-pixel rim.
    static TexturePtr Make(Renderer& r, int w, int h, bool opaque, std::uint32_t rgb, bool soft) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Alpha art: a soft-edged figure inside its box; opaque art: shaded tiles.
                const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
                const float d = std::sqrt(dx * dx * 2.f + dy * dy);
                const int a = opaque ? 255 : std::clamp(static_cast<int>((0.5f - d) * (soft ? 1200.f : 8000.f)), 0, 255);
                const std::uint32_t shade = static_cast<std::uint32_t>(200 + (x ^ y) % 56);
                const std::uint32_t px = (((rgb >> 16) & 0xff) * shade / 255 << 16) | (((rgb >> 8) & 0xff) * shade / 255 << 8) |
                                         ((rgb & 0xff) * shade / 255);
                static_cast<std::uint32_t*>(s->pixels)[static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) + x] =
                    (static_cast<std::uint32_t>(a) << 24) | px;
            }
        TexturePtr t = r.CreateTexture(s, "art");
        SDL_FreeSurface(s);
        return t;
    }

    Scene() {
        cam.pitch = 40;
        cam.position = {0, 20, -24};
        cam.orthographicSize = 16;
        Random::InitState(5);
        const std::uint32_t colours[] = {0x8a6a4a, 0x6a7a5a, 0xc0a080, 0x507090, 0xa04040, 0x60a060, 0xd0d0d0, 0x404060};
        for (int i = 0; i < 8; ++i) {
            const bool opaque = i < 2;
            Sprite s;
            s.texture = Make(*renderer, opaque ? 128 : 48, opaque ? 96 : 64, opaque, colours[i], i == 7);
            s.rect = {0, 0, s.texture->Width(), s.texture->Height()};
            s.pivot = {0.5f, 0.f};
            sprites.push_back(s);
        }
        // 300 rooms (opaque art, 72 x 40 px) tiling the view once, like a shelter's floors, and
        // 2,700 figures and effects (alpha, 16 to 40 px tall) over them: about 2.7 screens of pixels.
        for (int i = 0; i < 300; ++i) {
            const glm::vec3 p{-8.1f + 1.8f * static_cast<float>(i % 10), 0.f, -24.f + 1.556f * static_cast<float>(i / 10)};
            placed.push_back({i % 2, p, {1.8f, 1.f}, 0});
        }
        for (int i = 300; i < 3000; ++i) {
            const glm::vec3 p{Random::Range(-9.f, 9.f), 0.f, Random::Range(-24.f, 24.f)};
            const float k = Random::Range(0.4f, 1.f);
            placed.push_back({2 + i % 6, p, {k * 0.75f, k}, 1});
        }
        for (int i = 0; i < 64; ++i) boxes.push_back({Random::Range(-8.f, 8.f), 0.5f, Random::Range(-22.f, 22.f)});
    }

    void Frame(float brightness) {
        Renderer& r = *renderer;
        r.Clear({0.24f * brightness, 0.28f * brightness, 0.2f * brightness, 1});
        list.Clear();
        const Color tint{brightness, brightness, brightness, 1};
        // As the world drawer adds them: the view's axes once for every billboard.
        const CameraView::Axes axes = cam.ViewAxes();
        for (const Placed& p : placed)
            list.AddBillboard(cam, axes, screen, sprites[static_cast<std::size_t>(p.sprite)], p.pos, p.size, tint, p.order);
        static const int faces[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        static const float light[6] = {1.f, 0.4f, 0.75f, 0.6f, 0.7f, 0.55f};
        for (const glm::vec3& b : boxes) {
            glm::vec3 px[8];
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 w = b + glm::vec3((i & 1) ? 0.6f : -0.6f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.6f : -0.6f);
                const glm::vec3 s = cam.WorldToScreenPoint(w, screen);
                px[i] = {s.x, static_cast<float>(screen.y) - s.y, s.z};
            }
            for (int f = 0; f < 6; ++f) {
                Vertex v[4];
                float depth = 0;
                const float l = light[f] * brightness;
                for (int k = 0; k < 4; ++k) {
                    v[k].pos = {px[faces[f][k]].x, px[faces[f][k]].y};
                    v[k].color = Color32(Color{0.55f * l, 0.45f * l, 0.35f * l, 1});
                    depth += px[faces[f][k]].z * 0.25f;
                }
                static const int idx[6] = {0, 1, 2, 0, 2, 3};
                list.Add(nullptr, v, idx, depth, 0, DrawList::Cull::Back);
            }
        }
        list.Sort();
        list.Flush(r);
    }
};

void Run(benchmark::State& state, bool vector) {
    Scene scene;
    const bool was = pixels::SetVectorLoops(vector);
    const float brightness = state.range(0) ? 0.45f : 1.f;
    // Grow the list and scratch, and keep the scaled draws (made on their second use).
    scene.Frame(brightness);
    scene.Frame(brightness);
    long allocations = 0;
    Renderer::CountBlendedPixels(true);
    double blended = 0;
    for (auto _ : state) {
        const long before = static_cast<long>(bench_support::ThreadAllocations());
        scene.Frame(brightness);
        allocations += static_cast<long>(bench_support::ThreadAllocations()) - before;
        blended += static_cast<double>(scene.renderer->BlendedPixels());
    }
    Renderer::CountBlendedPixels(false);
    state.counters["overdraw_blended_fills"] = blended / static_cast<double>(state.iterations()) / (720.0 * 1280.0);
    pixels::SetVectorLoops(was);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(scene.list.Size());
    state.counters["sprites"] = static_cast<double>(scene.list.SpriteCount());
    state.SetLabel(vector ? pixels::VectorTargetName() : "scalar");
}

// Target: <= 3 ms per frame (day 0, night 1), 0 allocations per steady frame.
void BM_WorldDraw3000Sprites(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_WorldDraw3000Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame through the scalar reference loops (no target: the figure the vector loops beat).
void BM_WorldDraw3000SpritesScalar(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_WorldDraw3000SpritesScalar)->Arg(0)->Unit(benchmark::kMillisecond);

// 500 rotated sprites, each drawn by the rotated blit: one span a row, its clear ends left out,
// its texels walked and blended in one pass. Target: <= 1 ms per frame.
void BM_WorldDraw500RotatedSprites(benchmark::State& state) {
    Scene scene;
    const Sprite& s = scene.sprites[3];
    std::vector<Vertex> quads;
    Random::InitState(9);
    for (int i = 0; i < 500; ++i) {
        const glm::vec2 c{Random::Range(40.f, 680.f), Random::Range(40.f, 1240.f)};
        const float a = Random::Range(0.f, 6.28f), h = 24.f, w = 18.f;
        const glm::vec2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
        const glm::vec2 corners[4] = {c - ax * w - ay * h, c + ax * w - ay * h, c + ax * w + ay * h, c - ax * w + ay * h};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) quads.push_back({corners[k], {255, 255, 255, 255}, uvs[k]});
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    auto frame = [&] {
        scene.renderer->Clear(Color::black());
        for (int i = 0; i < 500; ++i)
            scene.renderer->DrawGeometry(s.texture.get(), std::span<const Vertex>(quads.data() + i * 4, 4), idx);
    };
    frame();
    long allocations = 0;
    for (auto _ : state) {
        const long before = static_cast<long>(bench_support::ThreadAllocations());
        frame();
        allocations += static_cast<long>(bench_support::ThreadAllocations()) - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldDraw500RotatedSprites)->Unit(benchmark::kMillisecond);

}  // namespace
