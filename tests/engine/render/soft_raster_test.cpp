// The headless renderer's own pixel loops: vector and scalar forms agree bit for bit, the opaque
// fast path equals blending on opaque content, triangles meet without seams or double blends,
// quads take the rect path whatever their index order, back faces cull without changing a
// closed mesh's picture, and sprites blit clipped, mirrored, tinted and filtered.
#include <gtest/gtest.h>

#include <SDL.h>
#include <hwy/targets.h>

#include <algorithm>
#include <cstddef>
#include <bit>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/soft_blend.h"
#include "engine/render/soft_raster.h"
#include "engine/render/soft_walk.h"

using namespace engine;
using namespace engine::render;

namespace {

std::vector<std::uint32_t> RandomRow(std::mt19937& rng, int n, bool opaque) {
    std::vector<std::uint32_t> v(static_cast<std::size_t>(n));
    for (auto& p : v) {
        p = rng();
        // Plenty of the alphas the branchy loops used to special-case.
        const std::uint32_t pick = rng() % 4;
        if (opaque || pick == 0) p |= 0xff000000u;
        else if (pick == 1) p &= 0x00ffffffu;
    }
    return v;
}

// Figure art: runs of clear, solid and soft pixels, many of them a whole vector long (the blend
// loops skip clear vectors and copy solid ones).
std::vector<std::uint32_t> RunsRow(std::mt19937& rng, int n) {
    std::vector<std::uint32_t> v(static_cast<std::size_t>(n));
    for (int x = 0; x < n;) {
        const int len = 1 + static_cast<int>(rng() % 24);
        const std::uint32_t kind = rng() % 3;
        for (int i = x; i < std::min(n, x + len); ++i) {
            const std::uint32_t p = rng();
            v[static_cast<std::size_t>(i)] = kind == 0 ? p & 0x00ffffffu : kind == 1 ? p | 0xff000000u : p;
        }
        x += len;
    }
    return v;
}

Color32 RandomColour(std::mt19937& rng) {
    static const std::uint8_t edges[] = {0, 1, 127, 128, 254, 255};
    auto ch = [&] { return rng() % 2 ? edges[rng() % 6] : static_cast<std::uint8_t>(rng()); };
    return {ch(), ch(), ch(), ch()};
}

struct VectorLoops {
    explicit VectorLoops(bool on) : was(pixels::SetVectorLoops(on)) {}
    ~VectorLoops() { pixels::SetVectorLoops(was); }
    bool was;
};

// Runs `check` under each instruction set the machine offers, not only the best one (the vector
// forms differ between them), stopping at the first fatal failure.
template <class Check>
void OnEveryTarget(Check&& check) {
    struct Mock {
        explicit Mock(std::int64_t target) { hwy::SetSupportedTargetsForTest(target); }
        ~Mock() { hwy::SetSupportedTargetsForTest(0); }
    };
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        const Mock mock(target);
        check();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TexturePtr MakeTexture(Renderer& r, int w, int h, const std::vector<std::uint32_t>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    argb.data() + static_cast<std::size_t>(y) * w, static_cast<std::size_t>(w) * 4);
    TexturePtr t = r.CreateTexture(s, "t");
    SDL_FreeSurface(s);
    return t;
}

}  // namespace

TEST(RenderPixelLoops, VectorFormsMatchTheScalarReferenceBitForBit) {
    OnEveryTarget([&] {
        std::mt19937 rng(7);
        for (int round = 0; round < 200; ++round) {
            const int n = static_cast<int>(rng() % 70);  // tails of every length
            const Color32 k = RandomColour(rng);
            const auto src = round % 2 ? RunsRow(rng, n) : RandomRow(rng, n, false), dst = RandomRow(rng, n, false);
            auto solid = src;  // the copy kernels take opaque sources only
            for (auto& p : solid) p |= 0xff000000u;
            // A scaled sprite row: columns repeat and skip.
            std::vector<std::int32_t> cols(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) cols[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(rng() % static_cast<unsigned>(n));
            for (int kernel = 0; kernel < 5; ++kernel) {
                auto ref = dst, vec = dst;
                switch (kernel) {
                    case 0:
                        pixels::scalar::BlendSolidRow(ref.data(), n, k);
                        pixels::BlendSolidRow(vec.data(), n, k);
                        break;
                    case 1:
                        pixels::scalar::TintBlendRow(ref.data(), src.data(), nullptr, n, k);
                        pixels::TintBlendRow(vec.data(), src.data(), n, k);
                        break;
                    case 2:
                        pixels::scalar::TintCopyRow(ref.data(), solid.data(), nullptr, n, k);
                        pixels::TintCopyRow(vec.data(), solid.data(), n, k);
                        break;
                    case 3:
                        pixels::scalar::TintBlendRow(ref.data(), src.data(), cols.data(), n, k);
                        pixels::TintBlendRow(vec.data(), src.data(), cols.data(), n, k);
                        break;
                    default:
                        pixels::scalar::TintCopyRow(ref.data(), solid.data(), cols.data(), n, k);
                        pixels::TintCopyRow(vec.data(), solid.data(), cols.data(), n, k);
                }
                ASSERT_EQ(ref, vec) << "kernel " << kernel << " n " << n << " on " << pixels::VectorTargetName();
            }
            // The row-list kernels: rows of every length cut from one row (the pieces do not overlap),
            // gathered or straight, tinted or white (the untinted shortcuts).
            std::vector<pixels::RowJob> jobs;
            for (int x = 0; x < n;) {
                const int len = std::min(n - x, static_cast<int>(rng() % 20));
                jobs.push_back({nullptr, nullptr, x, x + len});
                x += len + static_cast<int>(rng() % 3);
            }
            for (const Color32 kk : {k, Color32{255, 255, 255, 255}, Color32{255, 255, 255, k.a}, Color32{k.r, k.g, k.b, 255}})
                for (int kernel = 0; kernel < 4; ++kernel) {
                    auto ref = dst, vec = dst;
                    const bool gathered = kernel % 2 == 1, copy = kernel >= 2;
                    const std::uint32_t* from = copy ? solid.data() : src.data();
                    auto run = [&](std::vector<std::uint32_t>& out, bool reference) {
                        auto js = jobs;
                        for (auto& j : js) j = {out.data(), from, j.x0, j.x1};
                        const std::int32_t* c = gathered ? cols.data() : nullptr;
                        const int count = static_cast<int>(js.size());
                        if (copy) (reference ? pixels::scalar::TintCopyRows : pixels::TintCopyRows)(js.data(), count, c, kk);
                        else (reference ? pixels::scalar::TintBlendRows : pixels::TintBlendRows)(js.data(), count, c, kk);
                    };
                    run(ref, true);
                    run(vec, false);
                    ASSERT_EQ(ref, vec) << "row kernel " << kernel << " n " << n;
                }
        }
    });
}

namespace {
// A walk over w x h texels held at `origin`, clamped to them.
pixels::TexelWalk WalkOver(const std::vector<std::uint32_t>& texels, int w, int h, glm::ivec2 origin) {
    pixels::TexelWalk walk;
    walk.texels = texels.data();
    walk.pitch = w;
    walk.originX = origin.x;
    walk.originY = origin.y;
    walk.loX = static_cast<float>(origin.x);
    walk.hiX = static_cast<float>(origin.x + w - 1);
    walk.loY = static_cast<float>(origin.y);
    walk.hiY = static_cast<float>(origin.y + h - 1);
    return walk;
}
}  // namespace

// A rotated sprite's scanlines read texels along a line: the vector walk reads the very texels of
// the reference, off the edges (clamped), through NaN and on a part held at an origin.
TEST(RenderPixelLoops, TexelWalksReadTheReferenceTexels) {
    OnEveryTarget([&] {
        std::mt19937 rng(13);
        const int w = 23, h = 17;
        const auto texels = RandomRow(rng, w * h, false);
        std::uniform_real_distribution<float> coord(-6.f, 30.f), slope(-1.7f, 1.7f);
        for (int round = 0; round < 300; ++round) {
            pixels::TexelWalk walk = WalkOver(texels, w, h, round % 3 == 0 ? glm::ivec2{5, 2} : glm::ivec2{0, 0});
            walk.sx = round % 50 == 7 ? std::nanf("") : coord(rng);
            walk.sy = coord(rng);
            walk.dsx = slope(rng);
            walk.dsy = slope(rng);
            const int n = static_cast<int>(rng() % 90);
            std::vector<std::uint32_t> ref(static_cast<std::size_t>(n) + 1, 7u), vec = ref;
            pixels::scalar::GatherWalk(ref.data(), walk, n);
            pixels::GatherWalk(vec.data(), walk, n);
            ASSERT_EQ(ref, vec) << "walk " << round << " n " << n << " on " << pixels::VectorTargetName();
            ASSERT_EQ(vec.back(), 7u);  // nothing written past the row
        }
    });
}

// A rotated sprite's rows walk and blend (or copy) in one pass: the very pixels of walking the
// texels into a row and blending (copying) its kept part, with vector and scalar loops alike, over
// rows shorter and longer than a vector, with their clear ends left out, inside the texture and
// running off its edges; a row not kept is left alone.
TEST(RenderPixelLoops, WalkedRowsBlendAndCopyAsTheirTexelRowsWould) {
    std::mt19937 rng(31);
    const int w = 19, h = 13;
    for (bool opaque : {false, true}) {
        const auto texels = opaque ? RandomRow(rng, w * h, true) : RunsRow(rng, w * h);
        for (int round = 0; round < 200; ++round) {
            pixels::TexelWalk walk = WalkOver(texels, w, h, round % 4 == 0 ? glm::ivec2{3, 1} : glm::ivec2{0, 0});
            // Half the rounds stay inside the texture (the vector loop then skips its clamps).
            const bool inside = round % 2 == 0;
            std::uniform_real_distribution<float> slope(-0.3f, 0.3f);
            walk.dsx = slope(rng);
            walk.dsy = slope(rng);
            const Color32 k = round % 3 == 0 ? Color32{255, 255, 255, 255} : RandomColour(rng);
            const std::vector<std::uint32_t> under = RandomRow(rng, 64 * 4, true);
            // Four rows 64 pixels apart, each at its own place along its row.
            std::array<std::int32_t, pixels::kPlanPad> x0{}, first{}, end{}, flags{};
            std::array<float, pixels::kPlanPad> sx{}, sy{};
            const pixels::PlannedRows planned{x0.data(), first.data(), end.data(), flags.data(), sx.data(), sy.data()};
            std::mt19937 rows(static_cast<std::uint32_t>(round));
            std::uniform_real_distribution<float> at(inside ? 1.f : -5.f, inside ? 6.f : 25.f);
            for (int j = 0; j < 4; ++j) {
                end[j] = static_cast<int>(rows() % 40);
                first[j] = j % 2 == 1 && end[j] > 1 ? static_cast<int>(rows() % static_cast<unsigned>(end[j])) : 0;
                x0[j] = static_cast<int>(rows() % 8);
                sx[j] = at(rows);
                sy[j] = at(rows);
                const bool kept = end[j] > first[j] && rows() % 6 != 0;
                flags[j] = (kept ? pixels::kRowKept : 0) | (pixels::WalkInside(walk, sx[j], sy[j], first[j], end[j]) ? pixels::kRowInside : 0);
            }
            const bool copy = opaque && k.a == 255;
            auto draw = [&](bool vector, bool fused) {
                std::vector<std::uint32_t> out = under;
                const bool was = pixels::SetVectorLoops(vector);
                if (fused) {
                    if (copy) pixels::WalkCopyRows(planned, 4, out.data(), 64, walk, k);
                    else pixels::WalkBlendRows(planned, 4, out.data(), 64, walk, k);
                } else {
                    for (int j = 0; j < 4; ++j) {
                        if (!(flags[j] & pixels::kRowKept)) continue;
                        std::vector<std::uint32_t> row(static_cast<std::size_t>(end[j]) + 1);
                        pixels::TexelWalk one = walk;
                        one.sx = sx[j];
                        one.sy = sy[j];
                        pixels::scalar::GatherWalk(row.data(), one, end[j]);
                        std::uint32_t* dst = out.data() + j * 64 + x0[j] + first[j];
                        const int n = end[j] - first[j];
                        if (copy) pixels::scalar::TintCopyRow(dst, row.data() + first[j], nullptr, n, k);
                        else pixels::scalar::TintBlendRow(dst, row.data() + first[j], nullptr, n, k);
                    }
                }
                pixels::SetVectorLoops(was);
                return out;
            };
            const auto want = draw(false, false);
            ASSERT_EQ(draw(false, true), want) << "scalar, round " << round << " opaque " << opaque;
            OnEveryTarget([&] {
                ASSERT_EQ(draw(true, true), want) << "vector, round " << round << " opaque " << opaque << " on "
                                                  << pixels::VectorTargetName();
            });
            if (HasFatalFailure()) return;
        }
    }
}

// Overdraw is counted only while switched on, and only what blending covers: blended sprite rows,
// half-transparent fills, a rotated sprite's blended rows; opaque copies and fills add nothing.
TEST(RenderPixelLoops, TheOverdrawCountAddsOnlyBlendedPixels) {
    auto r = Renderer::CreateHeadless(32, 32);
    std::mt19937 rng(37);
    TexturePtr solid = MakeTexture(*r, 8, 8, RandomRow(rng, 64, true));
    TexturePtr soft = MakeTexture(*r, 8, 8, std::vector<std::uint32_t>(64, 0x80ffffffu));
    auto frame = [&] {
        r->Clear(Color::black());
        r->DrawSprite(solid.get(), {0, 0, 8, 8}, {0, 0, 1, 1}, {255, 255, 255, 255});    // copied: 0
        r->FillRect({0, 8, 10, 2}, Color::white());                                      // opaque fill: 0
        r->DrawSprite(soft.get(), {8, 0, 8, 8}, {0, 0, 1, 1}, {255, 255, 255, 255});     // blended: 64
        r->FillRect({0, 12, 10, 3}, Color{1, 1, 1, 0.5f});                              // blended: 30
        r->DrawSprite(solid.get(), {16, 0, 8, 8}, {0, 0, 1, 1}, {255, 255, 255, 128});   // faded: 64
        // A quarter-turned quad of the soft texture (4 x 4 pixels).
        const Vertex v[4] = {{{24, 20}, {255, 255, 255, 255}, {0, 0}},
                             {{28, 24}, {255, 255, 255, 255}, {1, 0}},
                             {{24, 28}, {255, 255, 255, 255}, {1, 1}},
                             {{20, 24}, {255, 255, 255, 255}, {0, 1}}};
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        r->DrawGeometry(soft.get(), v, quad);
        return r->BlendedPixels();
    };
    EXPECT_EQ(frame(), 0u);  // off by default
    Renderer::CountBlendedPixels(true);
    const std::uint64_t counted = frame();
    EXPECT_EQ(frame(), counted);  // each frame counts afresh
    Renderer::CountBlendedPixels(false);
    // The turned square blends over black: the pixels it covers are those it lit.
    std::uint64_t turned = 0;
    const PixelImage img = r->ReadPixels();
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x) turned += img.At(x, y).r != 0 ? 1u : 0u;
    EXPECT_GT(turned, 20u);
    EXPECT_EQ(counted, 64u + 30u + 64u + turned);
}

// A quad whose corners sit on the pixel grid but whose texture is turned a quarter: the triangle
// path, every pixel the texel the turn puts there, with vector and scalar loops alike.
TEST(RenderSoftRaster, AQuarterTurnedQuadDrawsTheTurnedTexture) {
    std::mt19937 rng(17);
    const int tw = 16, th = 8;
    const auto texels = RandomRow(rng, tw * th, true);
    for (bool vector : {false, true}) {
        VectorLoops mode(vector);
        auto r = Renderer::CreateHeadless(32, 32);
        TexturePtr tex = MakeTexture(*r, tw, th, texels);
        r->Clear(Color::black());
        const std::uint8_t white = 255;
        const Vertex v[4] = {{{4, 2}, {white, white, white, white}, {0, 1}},
                             {{12, 2}, {white, white, white, white}, {0, 0}},
                             {{12, 18}, {white, white, white, white}, {1, 0}},
                             {{4, 18}, {white, white, white, white}, {1, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        r->DrawGeometry(tex.get(), v, idx);
        const PixelImage out = r->ReadPixels();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool in = x >= 4 && x < 12 && y >= 2 && y < 18;
                const std::uint32_t want =
                    in ? texels[static_cast<std::size_t>((7 - (x - 4)) * tw + (y - 2))] : 0xff000000u;
                const Color32 got = out.At(x, y);
                const std::uint32_t argb = (std::uint32_t{got.a} << 24) | (std::uint32_t{got.r} << 16) |
                                           (std::uint32_t{got.g} << 8) | got.b;
                ASSERT_EQ(argb, want) << x << "," << y << " vector " << vector;
            }
    }
}

TEST(RenderPixelLoops, BlendingHitsTheExactEndsAndTheOpaquePathEqualsBlending) {
    std::mt19937 rng(11);
    for (bool vector : {false, true}) {
        VectorLoops mode(vector);
        const auto dst = RandomRow(rng, 41, false);
        auto src = RandomRow(rng, 41, true);
        const Color32 k{200, 90, 255, 255};
        auto copied = dst, blended = dst;
        pixels::TintCopyRow(copied.data(), src.data(), 41, k);
        pixels::TintBlendRow(blended.data(), src.data(), 41, k);
        EXPECT_EQ(copied, blended);
        // Opaque white tint copies exactly; fully transparent pixels leave the destination.
        auto plain = dst;
        pixels::TintBlendRow(plain.data(), src.data(), 41, {255, 255, 255, 255});
        EXPECT_EQ(plain, src);
        for (auto& p : src) p &= 0x00ffffffu;
        auto kept = dst;
        pixels::TintBlendRow(kept.data(), src.data(), 41, {255, 255, 255, 255});
        EXPECT_EQ(kept, dst);
        // Half white over black is 128 grey (rounded), alpha stays opaque.
        std::uint32_t px = 0xff000000u;
        pixels::BlendSolidRow(&px, 1, {255, 255, 255, 128});
        EXPECT_EQ(px, 0xff808080u);
    }
}

TEST(RenderSoftRaster, TrianglesSharingAnEdgeNeitherOverlapNorLeaveAGap) {
    // A rotated, half-transparent quad over black: every covered pixel is blended exactly once.
    std::vector<std::uint32_t> px(64 * 64, 0xff000000u);
    soft::Target t{px.data(), 64, {0, 0, 64, 64}};
    const glm::vec2 a{5.3f, 30.1f}, b{31.7f, 3.2f}, c{58.9f, 33.6f}, d{30.2f, 60.4f};
    soft::FillTriangle(t, a, b, c, {255, 255, 255, 128});
    soft::FillTriangle(t, a, c, d, {255, 255, 255, 128});
    int covered = 0;
    for (std::uint32_t p : px) {
        ASSERT_TRUE(p == 0xff000000u || p == 0xff808080u) << std::hex << p;
        covered += p == 0xff808080u;
    }
    // The quad's area, give or take its rim.
    const float area = 0.5f * std::abs((c.x - a.x) * (d.y - b.y) - (d.x - b.x) * (c.y - a.y));
    EXPECT_NEAR(covered, area, 0.05f * area);
    // Clipped: nothing outside the clip changes.
    std::vector<std::uint32_t> clipped(64 * 64, 0xff000000u);
    soft::Target ct{clipped.data(), 64, {10, 10, 20, 20}};
    soft::FillTriangle(ct, a, b, c, {255, 0, 0, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x < 10 || x >= 30 || y < 10 || y >= 30) {
                ASSERT_EQ(clipped[static_cast<std::size_t>(y) * 64 + x], 0xff000000u);
            }
}

TEST(RenderRenderer, QuadsTakeTheRectPathWhateverTheirIndexOrder) {
    // Corners of a textured, half-transparent quad; the rect path draws the texture unrotated,
    // the triangle path would too but a misread corner order shows as a skewed or missing half.
    auto r = Renderer::CreateHeadless(32, 32);
    std::vector<std::uint32_t> tex(16);
    for (int i = 0; i < 16; ++i) tex[static_cast<std::size_t>(i)] = 0xff000000u | (static_cast<std::uint32_t>(i) * 0x0f0f0fu);
    TexturePtr t = MakeTexture(*r, 4, 4, tex);
    const Color32 c{255, 255, 255, 200};
    const std::vector<Vertex> v = {{{4, 4}, c, {0, 0}}, {{28, 4}, c, {1, 0}}, {{28, 28}, c, {1, 1}}, {{4, 28}, c, {0, 1}}};
    const std::array<std::array<int, 6>, 5> orders = {{{0, 1, 2, 0, 2, 3},
                                                       {0, 1, 2, 2, 3, 0},
                                                       {0, 1, 3, 1, 2, 3},
                                                       {3, 0, 1, 1, 2, 3},
                                                       {2, 3, 0, 0, 1, 2}}};
    r->Clear(Color::black());
    r->DrawSprite(t.get(), {4, 4, 24, 24}, {0, 0, 1, 1}, c);
    const PixelImage want = r->ReadPixels();
    for (const auto& o : orders) {
        r->Clear(Color::black());
        r->DrawGeometry(t.get(), v, o);
        EXPECT_EQ(r->ReadPixels().pixels, want.pixels) << o[0] << o[1] << o[2] << o[3] << o[4] << o[5];
    }
}

TEST(RenderRenderer, OpaqueTextureFastPathEqualsTheBlendPath) {
    auto r = Renderer::CreateHeadless(48, 48);
    std::mt19937 rng(3);
    const auto tex = RandomRow(rng, 9 * 7, true);
    TexturePtr t = MakeTexture(*r, 9, 7, tex);
    ASSERT_TRUE(t->opaque);
    auto draw = [&] {
        r->Clear({0.2f, 0.3f, 0.4f, 1});
        r->DrawSprite(t.get(), {-5, 3, 40, 30}, {0, 0, 1, 1}, {180, 255, 90, 255});
        r->DrawSprite(t.get(), {20, 20, 9, 7}, {0, 0, 1, 1}, {255, 255, 255, 255});  // unscaled rows
        r->DrawSprite(t.get(), {2, 30, 30, 14}, {0, 0, 1, 1}, {255, 255, 255, 255}, Renderer::Filter::Bilinear);
        return r->ReadPixels().pixels;
    };
    const auto fast = draw();
    t->opaque = false;  // the same pixels through the blending loops
    EXPECT_EQ(draw(), fast);
}

TEST(RenderRenderer, SpritesBlitClippedMirroredTintedAndFiltered) {
    auto r = Renderer::CreateHeadless(16, 4);
    TexturePtr t = MakeTexture(*r, 2, 1, {0xff000000u, 0xffffffffu});  // black | white
    auto row = [&](Renderer::Filter f, glm::vec4 uv, Color32 k) {
        r->Clear(Color::black());
        r->DrawSprite(t.get(), {0, 0, 8, 1}, uv, k, f);
        const PixelImage img = r->ReadPixels();
        std::vector<int> out;
        for (int x = 0; x < 8; ++x) out.push_back(img.At(x, 0).r);
        return out;
    };
    EXPECT_EQ(row(Renderer::Filter::Nearest, {0, 0, 1, 1}, {255, 255, 255, 255}),
              (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}));
    EXPECT_EQ(row(Renderer::Filter::Nearest, {1, 0, 0, 1}, {255, 255, 255, 255}),  // mirrored
              (std::vector<int>{255, 255, 255, 255, 0, 0, 0, 0}));
    // Night: the brightness multiply in the same loop.
    EXPECT_EQ(row(Renderer::Filter::Nearest, {0, 0, 1, 1}, {102, 102, 102, 255})[7], 102);
    const auto smooth = row(Renderer::Filter::Bilinear, {0, 0, 1, 1}, {255, 255, 255, 255});
    EXPECT_EQ(smooth.front(), 0);
    EXPECT_EQ(smooth.back(), 255);
    for (std::size_t i = 1; i < smooth.size(); ++i) EXPECT_LE(smooth[i - 1], smooth[i]);
    EXPECT_GT(smooth[3], 0);    // a ramp, not a step
    EXPECT_LT(smooth[4], 255);
    // Clipping: a sprite hanging off the surface and a clip rect keep everything else untouched.
    r->Clear(Color::black());
    r->PushClip({2, 0, 3, 4});
    r->DrawSprite(t.get(), {-20, -2, 30, 8}, {0, 0, 1, 1}, {255, 0, 0, 255});  // white half from x = -5
    r->PopClip();
    const PixelImage img = r->ReadPixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(img.At(x, y).r, x >= 2 && x < 5 ? 255 : 0) << x << "," << y;
}

TEST(RenderDrawList, BandedFlushDrawsTheSamePictureAsOnePass) {
    // A busy list: overlapping alpha sprites (some mirrored, scaled up and down, hanging off the
    // edges), opaque tiles, flat and textured triangles, under a clip and without one.
    auto r = Renderer::CreateHeadless(200, 300);
    std::mt19937 rng(21);
    const auto alpha = RandomRow(rng, 12 * 16, false);
    const auto solid = RandomRow(rng, 10 * 6, true);
    TexturePtr ta = MakeTexture(*r, 12, 16, alpha), ts = MakeTexture(*r, 10, 6, solid);
    DrawList list;
    for (int i = 0; i < 300; ++i) {
        const int w = static_cast<int>(rng() % 60) + 1, h = static_cast<int>(rng() % 90) + 1;
        const RectI dst{static_cast<int>(rng() % 240) - 20, static_cast<int>(rng() % 340) - 20, w, h};
        const bool mirror = rng() % 4 == 0;
        const glm::vec4 uv = mirror ? glm::vec4{1, 0, 0, 1} : glm::vec4{0, 0, 1, 1};
        const Color32 k = i % 3 ? Color32{255, 255, 255, 255} : RandomColour(rng);
        list.AddSprite(i % 5 ? ta.get() : ts.get(), dst, uv, k, static_cast<float>(rng() % 50), static_cast<int>(rng() % 2));
        if (i % 40 == 0) {
            const glm::vec2 a{static_cast<float>(rng() % 200), static_cast<float>(rng() % 300)};
            const Vertex tri[3] = {{a, {200, 40, 90, 160}, {0, 0}},
                                   {a + glm::vec2{70.5f, 20.25f}, {200, 40, 90, 160}, {1, 0}},
                                   {a + glm::vec2{10.75f, 130.5f}, {200, 40, 90, 160}, {0, 1}}};
            list.Add(i % 80 ? nullptr : ta.get(), tri, {}, 10.f, 1);
        }
    }
    ASSERT_GE(list.Size(), DrawList::kMinItemsForBands);
    list.Sort();
    for (const bool clipped : {false, true}) {
        auto draw = [&](bool banded) {
            r->Clear({0.1f, 0.2f, 0.3f, 1});
            if (clipped) r->PushClip({13, 27, 150, 201});
            if (banded) list.Flush(*r);
            else list.FlushInOnePass(*r);
            if (clipped) r->PopClip();
            return r->ReadPixels().pixels;
        };
        EXPECT_EQ(draw(true), draw(false)) << (clipped ? "clipped" : "whole surface");
    }
}

namespace {
// A perspective camera looking down at the origin from aside, over a 96 x 96 screen.
CameraView SlantedCamera() {
    CameraView cam;
    cam.pitch = 35;
    cam.yaw = 30;
    cam.position = {-6, 10, -10};
    cam.orthographic = false;
    return cam;
}
}  // namespace

TEST(RenderDrawList, BackFacesCullWithoutChangingAClosedMeshAndBillboardsBlit) {
    auto r = Renderer::CreateHeadless(96, 96);
    const CameraView cam = SlantedCamera();
    const glm::ivec2 screen{96, 96};
    // A unit cube, each face wound counter-clockwise seen from outside (left-handed world).
    static const int faces[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    auto draw = [&](DrawList::Cull cull, std::size_t& items) {
        DrawList list;
        glm::vec3 px[8];
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 w{(i & 1) ? 1.5f : -1.5f, (i & 2) ? 1.5f : -1.5f, (i & 4) ? 1.5f : -1.5f};
            const glm::vec3 s = cam.WorldToScreenPoint(w, screen);
            px[i] = {s.x, static_cast<float>(screen.y) - s.y, s.z};
        }
        for (int f = 0; f < 6; ++f) {
            Vertex v[4];
            float depth = 0;
            for (int k = 0; k < 4; ++k) {
                v[k].pos = {px[faces[f][k]].x, px[faces[f][k]].y};
                v[k].color = {static_cast<std::uint8_t>(40 * f + 20), 100, 200, 255};
                depth += px[faces[f][k]].z / 4;
            }
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            list.Add(nullptr, v, idx, depth, 0, cull);
        }
        items = list.Size();
        list.Sort();
        r->Clear(Color::black());
        list.Flush(*r);
        return r->ReadPixels().pixels;
    };
    std::size_t all = 0, front = 0;
    const auto full = draw(DrawList::Cull::None, all);
    const auto culled = draw(DrawList::Cull::Back, front);
    EXPECT_EQ(all, 6u);
    EXPECT_EQ(front, 3u);  // seen from above and aside: three faces face the camera
    EXPECT_EQ(culled, full);
    // Billboards face the camera: rectangles on screen, drawn by the blit.
    DrawList list;
    Sprite s;
    list.AddBillboard(cam, screen, s, {0, 0, 0}, {2, 3});
    list.AddBillboard(cam, screen, s, {1, 0, 2}, {-2, 3});  // mirrored
    EXPECT_EQ(list.SpriteCount(), 2u);
}

TEST(RenderDrawList, SpritesWhollyOffTheScreenAreLeftOut) {
    const CameraView cam = SlantedCamera();
    const glm::ivec2 screen{96, 96};
    const CameraView::Axes axes = cam.ViewAxes();
    // The point the camera looks at, and points far to each side of it on the screen.
    const glm::vec3 seen = cam.position + axes.forward * 12.f;
    Sprite s;
    const struct {
        const char* where;
        glm::vec3 at;
        glm::vec2 size;
        bool kept;
    } cases[] = {
        {"in view", seen, {1, 1}, true},
        {"far left", seen - axes.right * 500.f, {1, 1}, false},
        {"far right", seen + axes.right * 500.f, {1, 1}, false},
        {"far above", seen + axes.up * 500.f, {1, 1}, false},
        {"far below", seen - axes.up * 500.f, {1, 1}, false},
        {"off to the right but wide enough to reach in", seen + axes.right * 50.f, {200, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        DrawList list;
        list.AddBillboard(cam, screen, s, c.at, c.size);
        EXPECT_EQ(list.Size(), c.kept ? 1u : 0u);
    }
    // A ground quad seen at a slant is drawn as geometry; far off it is left out too.
    DrawList ground;
    ground.AddGroundQuad(cam, screen, s, seen, {1, 1});
    ground.AddGroundQuad(cam, screen, s, seen + axes.right * 500.f, {1, 1});
    EXPECT_EQ(ground.Size(), 1u);
    EXPECT_EQ(ground.SpriteCount(), 0u);
}

// Under an orthographic camera a billboard is left out before its corners are projected when it
// is plainly off the screen: every sprite whose exact corners reach the screen is kept, however
// close to an edge, and every one they leave off is dropped.
TEST(RenderDrawList, OnlySpritesWhoseCornersMissTheScreenAreLeftOut) {
    CameraView cam = SlantedCamera();
    cam.orthographic = true;
    cam.orthographicSize = 3.f;
    const glm::ivec2 screen{96, 80};
    const CameraView::Axes axes = cam.ViewAxes();
    const glm::vec3 seen = cam.position + axes.forward * 12.f;
    const glm::vec3 centre = cam.WorldToScreenPoint(seen, screen, axes);
    const glm::vec2 perUnit = cam.PixelsPerUnit(screen);
    Sprite s;
    s.pivot = {0.3f, 0.1f};
    std::mt19937 rng(41);
    std::uniform_real_distribution<float> jitter(-6.f, 6.f), sizes(0.05f, 0.6f), along(0.f, 1.f);
    int kept = 0, dropped = 0;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 size{sizes(rng), sizes(rng)};
        const glm::vec2 px = size * perUnit;
        // The pivot's screen point (y up), the sprite's far side within a few pixels of an edge.
        glm::vec2 pivot{along(rng) * static_cast<float>(screen.x), along(rng) * static_cast<float>(screen.y)};
        switch (i % 4) {
            case 0: pivot.x = -(1.f - s.pivot.x) * px.x + jitter(rng); break;
            case 1: pivot.x = static_cast<float>(screen.x) + s.pivot.x * px.x + jitter(rng); break;
            case 2: pivot.y = -(1.f - s.pivot.y) * px.y + jitter(rng); break;
            default: pivot.y = static_cast<float>(screen.y) + s.pivot.y * px.y + jitter(rng); break;
        }
        const glm::vec3 at =
            seen + axes.right * ((pivot.x - centre.x) / perUnit.x) + axes.up * ((pivot.y - centre.y) / perUnit.y);
        const glm::vec3 r = axes.right * size.x, u = axes.up * size.y;
        const glm::vec3 bl = at - r * s.pivot.x - u * s.pivot.y;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const glm::vec3& c : {bl, bl + r, bl + r + u, bl + u}) {
            const glm::vec3 p = cam.WorldToScreenPoint(c, screen, axes);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, static_cast<float>(screen.y) - p.y);
            y1 = std::max(y1, static_cast<float>(screen.y) - p.y);
        }
        const bool reaches = !(std::lround(x1) <= 0 || std::lround(y1) <= 0 || std::lround(x0) >= screen.x ||
                               std::lround(y0) >= screen.y);
        DrawList list;
        list.AddBillboard(cam, axes, screen, s, at, size, Color::white(), 0);
        ASSERT_EQ(list.Size(), reaches ? 1u : 0u) << "sprite " << i << " at " << x0 << "," << y0;
        (reaches ? kept : dropped) += 1;
    }
    EXPECT_GT(kept, 300);  // both sides of the line were tried
    EXPECT_GT(dropped, 300);
}

namespace {
std::shared_ptr<SDL_Surface> CutOf(const std::vector<std::uint32_t>& argb, int pitch, RectI r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < r.h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    argb.data() + static_cast<std::size_t>(r.y + y) * pitch + r.x, static_cast<std::size_t>(r.w) * 4);
    return std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
}
}  // namespace

TEST(RenderRenderer, ASpriteCutFromItsAtlasAndKeptScaledDrawsGiveTheAtlasPixels) {
    // A 40 x 30 atlas with a sprite at (11, 7, 12 x 9), cut with a margin of two pixels.
    auto r = Renderer::CreateHeadless(64, 72);
    std::mt19937 rng(33);
    const auto atlas = RandomRow(rng, 40 * 30, false);
    TexturePtr whole = MakeTexture(*r, 40, 30, atlas);
    TexturePtr part = r->CreatePartialTexture(CutOf(atlas, 40, {9, 5, 16, 13}), {40, 30}, {9, 5}, "part");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Width(), 40);
    EXPECT_EQ(part->source->w, 16);
    EXPECT_FALSE(r->CreatePartialTexture(CutOf(atlas, 40, {9, 5, 16, 13}), {40, 30}, {30, 5}, "off the edge"));
    const glm::vec4 uv{11 / 40.f, 7 / 30.f, 23 / 40.f, 16 / 30.f};
    struct Case {
        RectI dst;
        glm::vec4 uv;
        Renderer::Filter filter;
        Color32 k;
    };
    const Case cases[] = {
        {{3, 4, 12, 9}, uv, Renderer::Filter::Nearest, {255, 255, 255, 255}},              // unscaled
        {{-4, 10, 30, 21}, uv, Renderer::Filter::Nearest, {200, 180, 255, 255}},           // up, off the edge, tinted
        {{20, 30, 7, 5}, uv, Renderer::Filter::Nearest, {255, 255, 255, 255}},             // down
        {{5, 5, 24, 18}, {uv.z, uv.y, uv.x, uv.w}, Renderer::Filter::Nearest, {255, 255, 255, 200}},  // mirrored
        {{2, 40, 36, 20}, uv, Renderer::Filter::Bilinear, {255, 255, 255, 128}},
        {{40, 50, 11, 8}, uv, Renderer::Filter::Bilinear, {90, 90, 90, 255}},              // night, down
    };
    auto frame = [&](const TexturePtr& t) {
        r->Clear({0.3f, 0.2f, 0.1f, 1});
        r->PushClip({0, 0, 64, 36});  // the drawn rows split as a band would split them
        for (const Case& c : cases) r->DrawSprite(t.get(), c.dst, c.uv, c.k, c.filter);
        r->PopClip();
        r->PushClip({0, 36, 64, 36});
        for (const Case& c : cases) r->DrawSprite(t.get(), c.dst, c.uv, c.k, c.filter);
        r->PopClip();
        // Rotated: the triangle path; and the grey look made of the cut.
        const Vertex v[4] = {{{30, 2}, {255, 255, 255, 255}, {uv.x, uv.y}},
                             {{52, 10}, {255, 255, 255, 255}, {uv.z, uv.y}},
                             {{44, 30}, {255, 255, 255, 255}, {uv.z, uv.w}},
                             {{22, 22}, {255, 255, 255, 255}, {uv.x, uv.w}}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        r->DrawGeometry(t.get(), v, idx);
        r->DrawSprite(r->WithLook(t.get(), Renderer::Look::Grey), {44, 60, 18, 12}, uv, {255, 255, 255, 255});
        return r->ReadPixels().pixels;
    };
    // The first frame resamples every scaled draw; the later ones draw the kept copies.
    const auto want = frame(whole);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(whole), want) << "atlas, frame " << i + 2;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(part), want) << "cut, frame " << i + 1;
}

TEST(RenderSoftRaster, ScaledDrawsAreKeptFromTheirSecondUseWithinTheBudgetAndAgeOut) {
    std::vector<std::uint32_t> surface(100 * 100, 0xff000000u);
    soft::Target t{surface.data(), 100, {0, 0, 100, 100}};
    std::mt19937 rng(5);
    const auto px = RandomRow(rng, 8 * 8, false);
    soft::Image img{px.data(), 8, 8, 8};
    img.id = 42;
    soft::Scratch scratch;
    soft::ScaledCache& kept = scratch.scaled;
    auto draw = [&](RectI dst) { soft::Blit(t, img, dst, {0, 0, 1, 1}, {255, 255, 255, 255}, soft::Filter::Nearest, scratch); };
    draw({0, 0, 20, 20});
    EXPECT_EQ(kept.Size(), 0u);  // once: not kept
    draw({50, 50, 20, 20});      // the same size elsewhere: the same draw
    EXPECT_EQ(kept.Size(), 1u);
    draw({0, 0, 8, 8});  // unscaled: drawn straight, never kept
    draw({0, 0, 8, 8});
    const int big = static_cast<int>(std::sqrt(static_cast<double>(kept.MaxPixels()))) + 2;
    draw({0, 0, big, big});  // larger than a kept draw may be
    draw({0, 0, big, big});
    EXPECT_EQ(kept.Size(), 1u);
    img.id = 0;  // pixels that may change are never kept
    draw({0, 0, 21, 21});
    draw({0, 0, 21, 21});
    EXPECT_EQ(kept.Size(), 1u);
    // Drawn every frame: stays, and is not made again; unused for a couple of seconds: goes.
    img.id = 42;
    const std::uint64_t made = kept.Made();
    for (std::uint64_t f = 0; f < soft::ScaledCache::kKeepFrames + 64; ++f) {
        kept.NextFrame();
        draw({0, 0, 20, 20});
    }
    EXPECT_EQ(kept.Size(), 1u);
    EXPECT_EQ(kept.Made(), made);
    for (std::uint64_t f = 0; f < soft::ScaledCache::kKeepFrames + 64; ++f) kept.NextFrame();
    EXPECT_EQ(kept.Size(), 0u);
    EXPECT_EQ(kept.Bytes(), 0u);
}

// The kept draws share one block of the budget's size: filling it, giving up the least recently
// used draws for new ones, aging out and making draws again all reuse that block (no storage of
// their own, so a steady frame allocates nothing), draws used this frame or the last are never
// given up, and every kept draw still gives the pixels of drawing it uncached.
TEST(RenderSoftRaster, KeptScaledDrawsReuseOneBlockAndStayExact) {
    std::mt19937 rng(11);
    const auto px = RandomRow(rng, 8 * 8, false);
    soft::Image img{px.data(), 8, 8, 8};
    soft::Scratch scratch;
    soft::ScaledCache& kept = scratch.scaled;
    kept.SetBudget(std::size_t{256} << 10);
    const glm::vec4 uv{0.f, 0.f, 1.f, 1.f};
    const std::uint32_t* lo = nullptr;
    const std::uint32_t* hi = nullptr;
    auto get = [&](std::uint64_t id, int w, int h) {
        img.id = id;
        soft::ScaledCache::Key key{id, 0, 0, std::bit_cast<std::uint32_t>(1.f), std::bit_cast<std::uint32_t>(1.f), w, h, false, false};
        kept.Get(key, img, uv);
        const soft::ScaledCache::Entry* e = kept.Get(key, img, uv);
        if (e) {
            lo = lo ? std::min(lo, e->pixels) : e->pixels;
            hi = std::max(hi, e->pixels + static_cast<std::ptrdiff_t>(w) * h);
        }
        return e;
    };
    // One frame: draws of many sizes until the block is full; none is given up for another.
    int n = 0;
    while (get(100 + n, 40 + n % 7, 30 + n % 5)) ++n;
    EXPECT_GT(n, 10);
    const std::size_t full = kept.Size();
    EXPECT_EQ(full, static_cast<std::size_t>(n));
    EXPECT_LE(kept.Bytes(), kept.Budget());
    EXPECT_EQ(get(999, 40, 30), nullptr);  // every kept draw is in use this frame
    // Two frames on, the first half still drawn: new draws take the room of the others.
    for (int f = 0; f < 2; ++f) {
        kept.NextFrame();
        for (int i = 0; i < n / 2; ++i) ASSERT_NE(get(100 + i, 40 + i % 7, 30 + i % 5), nullptr);
    }
    const std::uint64_t made = kept.Made();
    for (int i = 0; i < n / 2; ++i) EXPECT_NE(get(500 + i, 38 + i % 3, 28), nullptr) << i;
    EXPECT_EQ(kept.Made(), made + static_cast<std::uint64_t>(n / 2));
    for (int i = 0; i < n / 2; ++i) get(100 + i, 40 + i % 7, 30 + i % 5);  // still kept, not made again
    EXPECT_EQ(kept.Made(), made + static_cast<std::uint64_t>(n / 2));
    // Aged out and made again, over and over: always inside the one block.
    for (int round = 0; round < 3; ++round) {
        for (std::uint64_t f = 0; f < soft::ScaledCache::kKeepFrames + 64; ++f) kept.NextFrame();
        EXPECT_EQ(kept.Size(), 0u);
        for (int i = 0; i < n; ++i) get(700 + round * 100 + i, 30 + (i * 3) % 17, 20 + i % 11);
    }
    EXPECT_LE(reinterpret_cast<const std::byte*>(hi) - reinterpret_cast<const std::byte*>(lo),
              static_cast<std::ptrdiff_t>(kept.Budget()));

    // Exact under churn: a tiny budget gives draws up and makes them again while the frames go on;
    // each frame's pixels are those of the same draws never kept.
    std::vector<std::uint32_t> cachedSurface(120 * 120), plainSurface(120 * 120);
    soft::Scratch plainScratch;
    scratch.scaled.SetBudget(std::size_t{64} << 10);
    for (int frame = 0; frame < 40; ++frame) {
        scratch.scaled.NextFrame();
        std::fill(cachedSurface.begin(), cachedSurface.end(), 0xff203040u);
        std::fill(plainSurface.begin(), plainSurface.end(), 0xff203040u);
        for (int d = 0; d < 12; ++d) {
            const int size = 20 + (d * 7 + frame * (d % 3)) % 60;
            const RectI dst{(d * 13) % 90 - 10, (d * 29) % 90 - 10, size, size * 3 / 4};
            const soft::Filter filter = d % 4 == 0 ? soft::Filter::Bilinear : soft::Filter::Nearest;
            img.id = 1 + d % 5;
            soft::Blit({cachedSurface.data(), 120, {0, 0, 120, 120}}, img, dst, uv, {255, 230, 200, 255}, filter, scratch);
            img.id = 0;
            soft::Blit({plainSurface.data(), 120, {0, 0, 120, 120}}, img, dst, uv, {255, 230, 200, 255}, filter, plainScratch);
        }
        ASSERT_EQ(cachedSurface, plainSurface) << "frame " << frame;
    }
    EXPECT_GT(scratch.scaled.Made(), 0u);
}

// Rotated and sheared sprites draw as one span a row over the whole quad: the same pixels as its
// two triangles drawn apart, opaque or blended, tinted or not, partly off the surface.
TEST(RenderSoftRaster, ARotatedQuadDrawsAsItsTwoTriangles) {
    std::mt19937 rng(23);
    const int tw = 24, th = 32;
    for (bool opaque : {true, false}) {
        const auto texels = RandomRow(rng, tw * th, opaque);
        for (int round = 0; round < 60; ++round) {
            std::uniform_real_distribution<float> at(-10.f, 74.f), turn(0.f, 6.2832f), len(3.f, 40.f);
            const glm::vec2 c{at(rng), at(rng)};
            const float a = turn(rng), w = len(rng), h = len(rng), shear = round % 4 == 0 ? 0.4f : 0.f;
            const glm::vec2 ax{std::cos(a), std::sin(a)}, ay = glm::vec2(-std::sin(a), std::cos(a)) + ax * shear;
            const glm::vec2 corners[4] = {c - ax * w - ay * h, c + ax * w - ay * h, c + ax * w + ay * h, c - ax * w + ay * h};
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const Color32 k = round % 3 == 0 ? Color32{255, 255, 255, 255} : RandomColour(rng);
            Vertex v[4];
            for (int i = 0; i < 4; ++i) v[i] = {corners[i], k, uvs[i]};
            auto draw = [&](bool apart) {
                auto r = Renderer::CreateHeadless(64, 64);
                TexturePtr tex = MakeTexture(*r, tw, th, texels);
                r->Clear(Color{0.2f, 0.3f, 0.4f, 1.f});
                const int quad[6] = {0, 1, 2, 0, 2, 3};
                if (!apart) {
                    r->DrawGeometry(tex.get(), v, quad);
                } else {
                    r->DrawGeometry(tex.get(), v, std::span<const int>(quad, 3));
                    r->DrawGeometry(tex.get(), v, std::span<const int>(quad + 3, 3));
                }
                return r->ReadPixels().pixels;
            };
            ASSERT_EQ(draw(false), draw(true)) << "round " << round << " opaque " << opaque;
        }
    }
}

// A turned quad's row plan lives in the scratch, which the first turned quad sizes for every row
// down to the clip's bottom: a taller one later draws from the same storage (no allocation in the
// middle of play), and the same pixels as with a scratch of its own.
TEST(RenderSoftRaster, ATallerTurnedQuadLaterKeepsTheScratchStorage) {
    std::mt19937 rng(31);
    const int tw = 16, th = 16;
    const auto texels = RandomRow(rng, tw * th, false);
    std::vector<Texture::RowSpan> spans;
    soft::ScanRows(texels.data(), tw, tw, th, spans);
    soft::Image img;
    img.pixels = texels.data();
    img.pitch = img.width = tw;
    img.height = th;
    img.rows = spans.data();
    img.id = 7;
    auto quad = [](glm::vec2 c, float half, Vertex v[4]) {
        const glm::vec2 ax{0.8f * half, 0.6f * half}, ay{-0.6f * half, 0.8f * half};
        const glm::vec2 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) v[i] = {corners[i], {255, 255, 255, 255}, uvs[i]};
    };
    std::vector<std::uint32_t> kept(96 * 96, 0xff203040u), fresh = kept;
    const soft::Target keptTarget{kept.data(), 96, {0, 0, 96, 96}, nullptr}, freshTarget{fresh.data(), 96, {0, 0, 96, 96}, nullptr};
    soft::Scratch scratch;
    Vertex small[4], tall[4];
    quad({20.f, 20.f}, 4.f, small);
    quad({48.f, 48.f}, 60.f, tall);  // reaches past every edge
    for (const Vertex* v : {small, tall}) {
        soft::Scratch own;
        ASSERT_TRUE(soft::TexturedQuad(freshTarget, img, v, {255, 255, 255, 255}, own));
    }
    ASSERT_TRUE(soft::TexturedQuad(keptTarget, img, small, {255, 255, 255, 255}, scratch));
    const std::uint32_t* words = scratch.pixels.data();
    const float* texelsAt = scratch.rowTexels.data();
    ASSERT_TRUE(soft::TexturedQuad(keptTarget, img, tall, {255, 255, 255, 255}, scratch));
    EXPECT_EQ(scratch.pixels.data(), words);
    EXPECT_EQ(scratch.rowTexels.data(), texelsAt);
    EXPECT_EQ(kept, fresh);
}

// The draw order: by order, then the far first, then as added (equal depths, -0 and +0 alike);
// half-transparent fills over one spot show any item out of place.
TEST(RenderDrawList, ItemsDrawByOrderThenFarFirstThenAsAdded) {
    std::mt19937 rng(29);
    struct Placed {
        int order;
        float depth;
        Color32 k;
        int seq;
    };
    std::vector<Placed> placed;
    const float depths[] = {-2.5f, -0.f, 0.f, 1.f, 1.f, 3.25f, 1e-30f, -1e30f};
    for (int i = 0; i < 48; ++i) {
        Color32 k = RandomColour(rng);
        k.a = static_cast<std::uint8_t>(60 + rng() % 120);
        placed.push_back({static_cast<int>(rng() % 3) - 1, depths[rng() % 8], k, i});
    }
    auto r = Renderer::CreateHeadless(8, 8);
    DrawList list;
    for (const Placed& p : placed) list.AddSprite(nullptr, {2, 2, 4, 4}, {0, 0, 1, 1}, p.k, p.depth, p.order);
    list.Sort();
    r->Clear(Color::black());
    list.Flush(*r);
    const auto got = r->ReadPixels().pixels;
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    r->Clear(Color::black());
    for (const Placed& p : placed) r->FillRect({2, 2, 4, 4}, Color(p.k));
    EXPECT_EQ(got, r->ReadPixels().pixels);
}

// Sprite blits against a pixel-at-a-time reference: held parts of larger atlases (drawn one to
// one, scaled, mirrored), cut at any side by the clip, tinted and see-through, over art with clear
// margins and solid runs. Each target pixel takes the source pixel the mapping names, blended by
// the scalar formula.
TEST(RenderSoftRaster, BlitsGiveThePixelsOfAPixelAtATimeReference) {
    std::mt19937 rng(77);
    constexpr int kW = 90, kH = 70;
    for (int round = 0; round < 120; ++round) {
        const int fullW = 40 + static_cast<int>(rng() % 40), fullH = 30 + static_cast<int>(rng() % 30);
        const int ox = static_cast<int>(rng() % 8), oy = static_cast<int>(rng() % 8);
        const int w = fullW - ox - static_cast<int>(rng() % 6), h = fullH - oy - static_cast<int>(rng() % 6);
        const bool opaque = round % 5 == 0;
        std::vector<std::uint32_t> px;
        for (int y = 0; y < h; ++y) {
            const auto row = opaque ? RandomRow(rng, w, true) : RunsRow(rng, w);
            px.insert(px.end(), row.begin(), row.end());
        }
        std::vector<Texture::RowSpan> spans;
        soft::Image img{px.data(), w, w, h, round % 2 ? ox : 0, round % 2 ? oy : 0, round % 2 ? fullW : 0, round % 2 ? fullH : 0};
        img.opaque = soft::ScanRows(px.data(), w, w, h, spans) && opaque;
        img.rows = spans.data();
        // A sprite inside the held part: its texels as texture coordinates of the whole.
        const int sx = img.originX + static_cast<int>(rng() % 4), sy = img.originY + static_cast<int>(rng() % 4);
        const int sw = 8 + static_cast<int>(rng() % 24), sh = 6 + static_cast<int>(rng() % 20);
        const float tw = img.FullWidth(), th = img.FullHeight();
        glm::vec4 uv{static_cast<float>(sx) / tw, static_cast<float>(sy) / th, static_cast<float>(sx + sw) / tw,
                     static_cast<float>(sy + sh) / th};
        const int scale = static_cast<int>(rng() % 4);  // 0, 1: one to one; 2: up; 3: down
        const int dw = scale < 2 ? sw : scale == 2 ? sw * 2 + 3 : sw / 2 + 1;
        const int dh = scale < 2 ? sh : scale == 2 ? sh + 5 : sh / 2 + 1;
        if (rng() % 6 == 0) std::swap(uv.x, uv.z);  // mirrored
        const RectI dst{static_cast<int>(rng() % (kW + 20)) - 20, static_cast<int>(rng() % (kH + 10)) - 10, dw, dh};
        const RectI clip{static_cast<int>(rng() % 20), static_cast<int>(rng() % 10), kW - static_cast<int>(rng() % 30),
                         kH - static_cast<int>(rng() % 20)};
        const Color32 k = rng() % 3 ? Color32{255, 255, 255, 255} : rng() % 2 ? Color32{120, 200, 90, 255} : RandomColour(rng);

        std::vector<std::uint32_t> surface = RandomRow(rng, kW * kH, true);
        std::vector<std::uint32_t> want = surface;
        soft::Target t{surface.data(), kW, RectI::Intersect({0, 0, kW, kH}, clip)};
        soft::Scratch scratch;
        soft::Blit(t, img, dst, uv, k, soft::Filter::Nearest, scratch);

        const float u0 = uv.x * tw, v0 = uv.y * th;
        const float du = (uv.z - uv.x) * tw / static_cast<float>(dst.w), dv = (uv.w - uv.y) * th / static_cast<float>(dst.h);
        for (int y = std::max(dst.y, t.clip.y); y < std::min(dst.y + dst.h, t.clip.y + t.clip.h); ++y)
            for (int x = std::max(dst.x, t.clip.x); x < std::min(dst.x + dst.w, t.clip.x + t.clip.w); ++x) {
                const int c = std::clamp(static_cast<int>(u0 + (static_cast<float>(x - dst.x) + 0.5f) * du) - img.originX, 0, w - 1);
                const int r = std::clamp(static_cast<int>(v0 + (static_cast<float>(y - dst.y) + 0.5f) * dv) - img.originY, 0, h - 1);
                pixels::scalar::TintBlendRow(&want[static_cast<std::size_t>(y * kW + x)], &px[static_cast<std::size_t>(r * w + c)],
                                             nullptr, 1, k);
            }
        ASSERT_EQ(surface, want) << "round " << round << ": dst " << dst.x << "," << dst.y << " " << dst.w << "x" << dst.h
                                 << ", scale " << scale;
    }
}

namespace {
// The rule rotated sprites were first drawn by, pixel by pixel: every edge tested against every
// row centre, the span's ends by std::ceil, each pixel's texel by the reference walk from the
// span's first pixel, then the reference row kernels.
bool ReferenceQuad(const soft::Target& t, const soft::Image& src, const Vertex q[4], Color32 k) {
    const glm::vec2 dp = q[0].pos + q[2].pos - q[1].pos - q[3].pos, du = q[0].uv + q[2].uv - q[1].uv - q[3].uv;
    if (!(std::abs(dp.x) <= 1e-3f && std::abs(dp.y) <= 1e-3f && std::abs(du.x) <= 1e-6f && std::abs(du.y) <= 1e-6f))
        return false;
    const Vertex &a = q[0], &b = q[1], &c = q[3];
    const glm::vec2 e1 = b.pos - a.pos, e2 = c.pos - a.pos;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (det == 0.f || !std::isfinite(det)) return false;
    if (k.a == 0) return true;
    const float tw = src.FullWidth(), th = src.FullHeight();
    const glm::vec2 s0 = a.uv * glm::vec2(tw, th), s1 = b.uv * glm::vec2(tw, th), s2 = c.uv * glm::vec2(tw, th);
    const glm::vec2 ds1 = s1 - s0, ds2 = s2 - s0;
    const glm::vec2 dx = (ds1 * e2.y - ds2 * e1.y) / det, dy = (ds2 * e1.x - ds1 * e2.x) / det;
    pixels::TexelWalk walk;
    walk.texels = src.pixels;
    walk.pitch = src.pitch;
    walk.originX = src.originX;
    walk.originY = src.originY;
    walk.loX = static_cast<float>(src.originX);
    walk.hiX = static_cast<float>(src.originX + src.width - 1);
    walk.loY = static_cast<float>(src.originY);
    walk.hiY = static_cast<float>(src.originY + src.height - 1);
    walk.dsx = dx.x;
    walk.dsy = dx.y;
    for (int y = t.clip.y; y < t.clip.y + t.clip.h; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float lo = std::numeric_limits<float>::infinity(), hi = -lo;
        for (int i = 0; i < 4; ++i) {
            glm::vec2 p = q[i].pos, r = q[(i + 1) % 4].pos;
            if (p.y > r.y) std::swap(p, r);
            if (!(p.y <= yc && yc < r.y)) continue;
            const float x = p.x + (yc - p.y) * (r.x - p.x) / (r.y - p.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (!(lo <= hi)) continue;
        const int x0 = std::max(static_cast<int>(std::ceil(lo - 0.5f)), t.clip.x);
        const int x1 = std::min(static_cast<int>(std::ceil(hi - 0.5f)), t.clip.x + t.clip.w);
        if (x1 <= x0) continue;
        const glm::vec2 s = s0 + dx * (static_cast<float>(x0) + 0.5f - a.pos.x) + dy * (yc - a.pos.y);
        walk.sx = s.x;
        walk.sy = s.y;
        std::vector<std::uint32_t> row(static_cast<std::size_t>(x1 - x0));
        pixels::scalar::GatherWalk(row.data(), walk, x1 - x0);
        std::uint32_t* out = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + x0;
        if (src.opaque && k.a == 255) pixels::scalar::TintCopyRow(out, row.data(), nullptr, x1 - x0, k);
        else pixels::scalar::TintBlendRow(out, row.data(), nullptr, x1 - x0, k);
    }
    return true;
}

// Sprite art as the game draws it turned: a figure with clear margins and a soft rim, coverage
// reaching the texture's edges, scattered runs of every alpha, or opaque tiles.
std::vector<std::uint32_t> TurnedArt(std::mt19937& rng, int kind, int w, int h) {
    if (kind == 2) return RunsRow(rng, w * h);
    if (kind == 3) return RandomRow(rng, w * h, true);
    std::vector<std::uint32_t> v(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            // kind 0: an ellipse well inside the box; kind 1: one that touches every edge.
            const float d = std::sqrt(fx * fx * (kind == 0 ? 3.f : 1.8f) + fy * fy * (kind == 0 ? 1.6f : 1.f));
            const int alpha = std::clamp(static_cast<int>((0.5f - d) * 2400.f), 0, 255);
            v[static_cast<std::size_t>(y * w + x)] = (static_cast<std::uint32_t>(alpha) << 24) | (rng() & 0xffffffu);
        }
    return v;
}
}  // namespace

// A rotated sprite's rows are found by walking its edges, their clear ends are left out and their
// texels are gathered a vector at a time: every pixel is still the one the plain per-pixel rule
// gives, over a table of turns, sizes, sub-pixel places, clipped edges, mirrored, sheared,
// degenerate and nearly flat quads, art with clear margins or coverage to its edges, a texture held
// only in part, tints, and vector and scalar loops.
TEST(RenderSoftRaster, TurnedQuadsDrawThePixelsOfThePlainPerPixelRule) {
    std::mt19937 rng(41);
    const int tw = 40, th = 52;
    std::vector<std::vector<std::uint32_t>> arts;
    std::vector<std::vector<Texture::RowSpan>> spans(4);
    std::vector<bool> opaque;
    for (int kind = 0; kind < 4; ++kind) {
        arts.push_back(TurnedArt(rng, kind, tw, th));
        opaque.push_back(soft::ScanRows(arts.back().data(), tw, tw, th, spans[static_cast<std::size_t>(kind)]));
    }
    // Held in part: rows 6..45 and columns 4..33 of a 40 x 52 texture (reads outside clamp).
    const int px = 4, py = 6, pw = 30, ph = 40;
    std::vector<std::uint32_t> part(static_cast<std::size_t>(pw * ph));
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) part[static_cast<std::size_t>(y * pw + x)] = arts[0][static_cast<std::size_t>((y + py) * tw + x + px)];
    std::vector<Texture::RowSpan> partSpans;
    soft::ScanRows(part.data(), pw, pw, ph, partSpans);

    const float turns[] = {0.f, 0.0087f, 0.5236f, 0.7854f, 1.5708f, 2.3562f, 3.1416f, 4.7124f, 5.8178f, 1.f, 2.77f};
    const glm::vec2 halves[] = {{0.3f, 0.4f}, {3.f, 2.f}, {18.f, 24.f}, {27.f, 5.5f}, {0.f, 12.f}, {1e-3f, 20.f}};
    const glm::vec2 centres[] = {{32.5f, 32.5f}, {32.37f, 31.81f}, {2.2f, 30.f}, {62.f, 63.4f}, {-20.f, 30.f}, {31.f, -1.9f}};
    const Color32 tints[] = {{255, 255, 255, 255}, {200, 90, 255, 255}, {255, 255, 255, 128}, {40, 250, 130, 201}};
    int drawn = 0, turned = 0;
    for (std::size_t ti = 0; ti < std::size(turns); ++ti)
        for (std::size_t hi = 0; hi < std::size(halves); ++hi)
            for (std::size_t ci = 0; ci < std::size(centres); ++ci)
                for (int mirror = 0; mirror < 4; ++mirror) {
                    const int round = drawn++;
                    const float a = turns[ti];
                    const glm::vec2 half = halves[hi], c = centres[ci];
                    const float shear = round % 5 == 0 ? 0.4f : 0.f;
                    const glm::vec2 ax{std::cos(a), std::sin(a)}, ay = glm::vec2(-std::sin(a), std::cos(a)) + ax * shear;
                    glm::vec2 corners[4] = {c - ax * half.x - ay * half.y, c + ax * half.x - ay * half.y,
                                            c + ax * half.x + ay * half.y, c - ax * half.x + ay * half.y};
                    glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    if (mirror == 1) for (auto& uv : uvs) uv.x = 1.f - uv.x;  // flipped across
                    if (mirror == 2) for (auto& uv : uvs) uv.y = 1.f - uv.y;  // flipped upside down
                    if (mirror == 3) {                                        // wound the other way
                        std::swap(corners[1], corners[3]);
                        std::swap(uvs[1], uvs[3]);
                    }
                    const int kind = round % 5;  // 4: the part-held figure
                    soft::Image img;
                    img.pixels = kind == 4 ? part.data() : arts[static_cast<std::size_t>(kind)].data();
                    img.pitch = img.width = kind == 4 ? pw : tw;
                    img.height = kind == 4 ? ph : th;
                    if (kind == 4) {
                        img.originX = px;
                        img.originY = py;
                        img.fullWidth = tw;
                        img.fullHeight = th;
                    }
                    img.opaque = kind == 3;
                    img.rows = kind == 4 ? partSpans.data() : spans[static_cast<std::size_t>(kind)].data();
                    img.id = static_cast<std::uint64_t>(kind + 1);
                    const Color32 k = tints[static_cast<std::size_t>(round / 5 % 4)];
                    Vertex v[4];
                    for (int i = 0; i < 4; ++i) v[i] = {corners[i], k, uvs[i]};
                    const RectI clip = round % 3 == 0 ? RectI{5, 7, 50, 49} : RectI{0, 0, 64, 64};
                    const auto under = RandomRow(rng, 64 * 64, true);
                    auto draw = [&](int how) {
                        std::vector<std::uint32_t> out = under;
                        const soft::Target target{out.data(), 64, clip, nullptr};
                        soft::Scratch scratch;
                        bool took;
                        if (how == 0) {
                            took = ReferenceQuad(target, img, v, k);
                        } else {
                            VectorLoops mode(how == 1);
                            took = soft::TexturedQuad(target, img, v, k, scratch);
                        }
                        if (!took) out.clear();
                        return out;
                    };
                    const auto want = draw(0);
                    turned += want.empty() ? 0 : 1;
                    OnEveryTarget([&] {
                        ASSERT_EQ(draw(1), want) << "vector, case " << round << " turn " << a << " half " << half.x << "x"
                                                 << half.y << " centre " << c.x << "," << c.y << " mirror " << mirror
                                                 << " art " << kind << " on " << pixels::VectorTargetName();
                    });
                    if (HasFatalFailure()) return;
                    ASSERT_EQ(draw(2), want) << "scalar, case " << round;
                }
    // The degenerate quads (a side of zero) are refused by both; every other one is drawn.
    EXPECT_EQ(turned, drawn - static_cast<int>(std::size(turns) * std::size(centres) * 4));
}
