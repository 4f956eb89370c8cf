/*
 * Builds sprite atlases from small SVG sets into scratch folders and checks what lands on disk:
 * the sheet JSON, PNG pixels, the decision to redraw and the error for a broken drawing. The atlas
 * tests load a SpriteSet, pass it to BuildAtlas and look at its outcome or its files; the contact
 * sheet test goes one step further and feeds the built sheet to WriteContactSheet. The packer is
 * also tried alone on random sizes, with the same Overlap check that the drawn sheet gets.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/tools/scratch_dir.h"
#include "tools/gen_art/art_error.h"
#include "tools/gen_art/atlas_builder.h"
#include "tools/gen_art/atlas_packer.h"
#include "tools/gen_art/cairo_ptr.h"
#include "tools/gen_art/contact_sheet.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace tools::art;

namespace {

const fs::path kTiny = fs::path(SHELTER_TEST_FIXTURES) / "art" / "tiny";

// Reads the sources anew on each call, which is how the redraw test picks up a file it has just
// edited.
SpriteSet LoadTiny(const fs::path& root = kTiny) {
    return LoadSpriteSet(root / "Tiny", Style::Load(root / "style.json"), root / "_lib");
}

struct Rect {
    int x, y, w, h;
};
// Boxes closer than `gap` on both axes count as overlapping. With gap 3, a box at x 3 of width 32
// reaches to 38: a neighbour in the same row may start at 38 but not at 37.
bool Overlap(const Rect& a, const Rect& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

// ARGB of one pixel of a PNG (cairo keeps premultiplied native-endian words).
std::uint32_t Pixel(cairo_surface_t* s, int x, int y) {
    // Steps by the stride, which is in bytes, since cairo may pad a row beyond four bytes a pixel.
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace

TEST(ArtAtlas, SheetRectsPivotsAndBordersMatchTheSources) {
    tools_test::ScratchDir out;
    const SpriteSet set = LoadTiny();
    ASSERT_EQ(BuildAtlas(set, out.path()), BuildOutcome::Written);
    std::ifstream in(out.path() / "Tiny.json");
    const json sheet = json::parse(in);
    EXPECT_EQ(sheet["set"], "Tiny");
    EXPECT_EQ(sheet["image"], "Tiny.png");
    EXPECT_EQ(sheet["hash"], set.hash);
    const int W = sheet["width"], H = sheet["height"];
    std::vector<Rect> rects;
    for (const auto& s : sheet["sprites"]) {
        Rect r{s["x"], s["y"], s["w"], s["h"]};
        // Three pixels of padding are expected at the sheet's edges as well as between sprites.
        EXPECT_GE(r.x, 3);
        EXPECT_GE(r.y, 3);
        EXPECT_LE(r.x + r.w + 3, W) << s["name"];
        EXPECT_LE(r.y + r.h + 3, H) << s["name"];
        for (const auto& o : rects) EXPECT_FALSE(Overlap(r, o, 3)) << s["name"] << " overlaps or touches another sprite";
        rects.push_back(r);
    }
    ASSERT_EQ(rects.size(), 6u);
    const json* red = nullptr;
    const json* tile = nullptr;
    for (const auto& s : sheet["sprites"]) {
        if (s["name"] == "Red") red = &s;
        if (s["name"] == "Tile_21") tile = &s;
    }
    ASSERT_TRUE(red && tile);
    // 16 units at scale 2; border insets scale too.
    EXPECT_EQ((*red)["w"], 32);
    EXPECT_EQ((*red)["h"], 32);
    EXPECT_EQ((*red)["pivot"], json::array({0.25, 0.75}));
    EXPECT_EQ((*red)["border"], json::array({8, 14, 12, 10})) << "left, bottom, right, top";
    EXPECT_EQ((*red)["pixelsPerUnit"], 200);
    EXPECT_EQ((*tile)["w"], 42);
    EXPECT_EQ((*tile)["border"], json::array({2, 8, 6, 4}));

    // The PNG has the sheet's size and each sprite is drawn inside its own rect.
    SurfacePtr png(cairo_image_surface_create_from_png((out.path() / "Tiny.png").c_str()));
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), W);
    EXPECT_EQ(cairo_image_surface_get_height(png.get()), H);
    const int rx = (*red)["x"], ry = (*red)["y"];
    // Opaque red is the same word premultiplied or not. The sprite covers offsets 0..31, so 1 and
    // 30 lie one pixel inside two opposite corners.
    EXPECT_EQ(Pixel(png.get(), rx + 1, ry + 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(png.get(), rx + 30, ry + 30), 0xFFFF0000u);
    EXPECT_EQ(Pixel(png.get(), rx - 1, ry), 0u) << "padding stays transparent";
    EXPECT_EQ(Pixel(png.get(), rx + 32, ry + 31), 0u);
}

TEST(ArtAtlas, UnchangedSourcesAreNotDrawnAgain) {
    tools_test::ScratchDir dir;
    // Works on a copy, since the test rewrites a fragment below.
    fs::copy(kTiny, dir.path() / "art", fs::copy_options::recursive);
    const fs::path out = dir.path() / "out";
    ASSERT_EQ(BuildAtlas(LoadTiny(dir.path() / "art"), out), BuildOutcome::Written);
    EXPECT_EQ(BuildAtlas(LoadTiny(dir.path() / "art"), out), BuildOutcome::UpToDate);
    EXPECT_EQ(BuildAtlas(LoadTiny(dir.path() / "art"), out, /*force=*/true), BuildOutcome::Written);
    // The fragment lies outside the set's own folder, so this shows that the decision to redraw
    // takes in `_lib` too.
    tools_test::WriteText(dir.path() / "art" / "_lib" / "dot.svg", "<circle cx=\"8\" cy=\"8\" r=\"6\" fill=\"${c.Red}\"/>");
    EXPECT_EQ(BuildAtlas(LoadTiny(dir.path() / "art"), out), BuildOutcome::Written) << "a shared fragment changed";
    // A lost image is redrawn even though the sheet's hash matches.
    fs::remove(out / "Tiny.png");
    EXPECT_EQ(BuildAtlas(LoadTiny(dir.path() / "art"), out), BuildOutcome::Written);
}

TEST(ArtAtlas, UnreadableSvgNamesItsFile) {
    tools_test::ScratchDir dir;
    tools_test::WriteText(dir.path() / "Broken" / "Good.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    tools_test::WriteText(dir.path() / "Broken" / "Bad.svg",
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect></svg>");
    const SpriteSet set = LoadSpriteSet(dir.path() / "Broken", Style{}, dir.path());
    // Caught by hand rather than with EXPECT_THROW because the file named by the error is checked.
    // Good.svg sits beside the broken drawing to show that the right one is named.
    try {
        BuildAtlas(set, dir.path() / "out");
        ADD_FAILURE() << "no error";
    } catch (const ArtError& e) {
        EXPECT_NE(e.File().find("Bad.svg"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "Broken.json")) << "no sheet for a failed atlas";
}

TEST(ArtAtlas, PackerNeverOverlapsAndKeepsPadding) {
    // The seed is fixed and mt19937 gives the same sequence everywhere, so a failing round can be
    // repeated. Rounds take 1 to 60 boxes with sides of 1 to 300 and padding of 0 to 3.
    std::mt19937 rng(12345);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::array<int, 2>> sizes;
        const int n = 1 + static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) sizes.push_back({1 + static_cast<int>(rng() % 300), 1 + static_cast<int>(rng() % 300)});
        const int pad = static_cast<int>(rng() % 4);
        const PackResult r = PackShelves(sizes, pad);
        // A width of 0 is how PackShelves reports boxes that do not fit, as the last check of this
        // test shows.
        ASSERT_GT(r.width, 0);
        for (int i = 0; i < n; ++i) {
            const Rect a{r.pos[i][0], r.pos[i][1], sizes[i][0], sizes[i][1]};
            ASSERT_GE(a.x, pad);
            ASSERT_GE(a.y, pad);
            ASSERT_LE(a.x + a.w + pad, r.width);
            ASSERT_LE(a.y + a.h + pad, r.height);
            for (int j = 0; j < i; ++j)
                ASSERT_FALSE(Overlap(a, {r.pos[j][0], r.pos[j][1], sizes[j][0], sizes[j][1]}, pad)) << i << " vs " << j;
        }
    }
    EXPECT_EQ(PackShelves({{9000, 10}}, 0).width, 0) << "too wide for one atlas";
}

TEST(ArtAtlas, ContactSheetShowsEverySprite) {
    tools_test::ScratchDir dir;
    // The atlas has to be built first, as the contact sheet is made from Tiny.json.
    BuildAtlas(LoadTiny(), dir.path());
    const fs::path sheet = WriteContactSheet(dir.path() / "Tiny.json", dir.path() / "contact");
    SurfacePtr png(cairo_image_surface_create_from_png(sheet.c_str()));
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    // Room for the six sprites side by side at 150 pixels each, so at least 900.
    EXPECT_GE(cairo_image_surface_get_width(png.get()), 6 * 150);
}
