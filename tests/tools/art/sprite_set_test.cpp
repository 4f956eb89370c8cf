/*
 * Loads sprite sets from disk through LoadSpriteSet and checks the finished sprites, the set's
 * hash, or the ArtError that is thrown. The good cases read the Tiny fixture in place through
 * LoadTiny, then pick sprites by name with Find. Tests that need altered or broken input write it
 * into a ScratchDir of their own, so the fixture folder stays as it is. A load takes three things
 * in the same order throughout: the set's folder, a Style for the colours, and the shared folder
 * for fragments. The last test also checks the projection and arithmetic helpers directly, then
 * the same maths through placeholders in an SVG.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/scratch_dir.h"
#include "tools/gen_art/art_error.h"
#include "tools/gen_art/sprite_set.h"

namespace fs = std::filesystem;
using namespace tools::art;

namespace {

const fs::path kTiny = fs::path(SHELTER_TEST_FIXTURES) / "art" / "tiny";

// Reads the style and the set afresh on each call, so two calls are two independent loads. The
// hash test relies on that when it compares their results.
SpriteSet LoadTiny() { return LoadSpriteSet(kTiny / "Tiny", Style::Load(kTiny / "style.json"), kTiny / "_lib"); }

// The pointer points into set.sprites, so the set must outlive it; callers keep the set in a local
// for that reason. A name that is not there gives null.
const SpriteSource* Find(const SpriteSet& set, const std::string& name) {
    for (const auto& s : set.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

TEST(ArtSpriteSet, ReadsFilesTemplatesAndSharedFolders) {
    const SpriteSet set = LoadTiny();
    std::vector<std::string> names;
    for (const auto& s : set.sprites) names.push_back(s.name);
    // Comparing whole vectors makes the order part of the check: sprites from files, templates and
    // the shared folder come back in one list sorted by name, not grouped by where they came from.
    EXPECT_EQ(names, (std::vector<std::string>{"Dot", "Red", "Shared_12", "Tile_20", "Tile_21", "Tile_22"}));
    EXPECT_EQ(set.scale, 2);
    EXPECT_EQ(set.padding, 3);

    const SpriteSource* red = Find(set, "Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->width, 16);
    EXPECT_EQ(red->pivot, (std::array<double, 2>{0.25, 0.75}));
    EXPECT_EQ(red->border, (std::array<double, 4>{4, 5, 6, 7}));
    EXPECT_NE(red->svg.find("fill=\"#ff0000\""), std::string::npos);

    // Size from the viewBox; the include expanded, and the style colour through an alias.
    const SpriteSource* dot = Find(set, "Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width, 16);
    // The whole element is matched, so attribute order and spacing count as well as the colour.
    EXPECT_NE(dot->svg.find("<circle cx=\"8\" cy=\"8\" r=\"4\" fill=\"#0000ff\"/>"), std::string::npos);

    // Template variables, and set.json overrides of pivot and border.
    const SpriteSource* tile = Find(set, "Tile_21");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width, 21);
    EXPECT_EQ(tile->height, 10);
    EXPECT_EQ(tile->pivot, (std::array<double, 2>{0, 1}));
    EXPECT_EQ(tile->border, (std::array<double, 4>{1, 2, 3, 4}));
    // Tile_20 sits at the centre while Tile_21 has its own pivot, so an override stays with the
    // one sprite it names.
    EXPECT_EQ(Find(set, "Tile_20")->pivot, (std::array<double, 2>{0.5, 0.5}));
    EXPECT_EQ(Find(set, "Shared_12")->width, 12);
}

// Two loads of the same files must agree, and a change of style alone must show, since colours end
// up in the drawn SVG.
TEST(ArtSpriteSet, HashFollowsTheDrawnContent) {
    const std::string before = LoadTiny().hash;
    EXPECT_EQ(before, LoadTiny().hash);
    tools_test::ScratchDir dir;
    // Copying into the existing scratch folder brings the set, its style and _lib together. It has
    // to come before the style is written: fs::copy without an overwrite option fails on a file
    // that already exists.
    fs::copy(kTiny, dir.path(), fs::copy_options::recursive);
    // Red moves one step from the #ff0000 that the first test finds in the drawn fill, while Blue
    // keeps its #0000ff. The set's own files are untouched, so the style is the only source of a
    // new hash.
    tools_test::WriteText(dir.path() / "style.json", R"({"colors": {"Red": "#fe0000", "Blue": "#0000ff", "Ink": "#0000ff"}})");
    const SpriteSet changed = LoadSpriteSet(dir.path() / "Tiny", Style::Load(dir.path() / "style.json"), dir.path() / "_lib");
    EXPECT_NE(changed.hash, before);
}

TEST(ArtSpriteSet, MalformedSourcesNameTheFileAndTheFault) {
    struct Case {
        // Used twice: the name to write inside the set's folder, and the fragment that
        // ArtError::File() must contain.
        const char* file;
        // Apart from its one fault the text is kept minimal. For example, the border "3 0 3 0" on
        // a sprite 4 wide takes 3 + 3 = 6 across, more than the width.
        const char* text;
        // A fragment of what(), not the full message.
        const char* message;
    } cases[] = {
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><rect fill=\"${c.Nope}\"/></svg>", "unknown placeholder ${c.Nope}"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\">\n<rect fill=\"${c.Red\"/></svg>", "line 2: unterminated placeholder"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\">${include:missing.svg}</svg>", "no fragment"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\">${include:../../secret.svg}</svg>", "must lie inside the shared folder"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\" data-border=\"3 0 3 0\"/>", "border of Bad is wider than the sprite"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\" data-pivot=\"2 0\"/>", "pivot of Bad must lie within 0..1"},
        {"Bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "has no size"},
        {"Bad.svg", "<svg width=\"4em\" height=\"4\"/>", "positive length in px"},
        {"Bad.svg", "just text", "no <svg> root element"},
        {"set.json", "{\"generate\": [{\"template\": \"x.svg\"}]}", "needs \"template\" and \"name\""},
        {"set.json", "{\"sprites\": {\"Ghost\": {\"pivot\": [0, 0]}}}", "names Ghost, which the set does not have"},
        {"set.json", "{\"scale\": 0}", "scale must be within"},
        {"set.json", "{not json", "parse error"},
        {"set.json", "{\"pixelsPerUnit\": 0}", "pixelsPerUnit must be above 0"},
        // Sources draw only from themselves and the art folder.
        {"Bad.svg", "<svg width=\"4\" height=\"4\">\n<image href=\"http://example.com/a.png\"/></svg>",
         "line 2: reference \"http://example.com/a.png\" leaves the art folder"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><image xlink:href='file:///etc/passwd'/></svg>", "leaves the art folder"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><image href=\"/etc/passwd\"/></svg>", "leaves the art folder"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><image href=\"../../../../../../etc/x.png\"/></svg>", "leaves the art folder"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><rect style=\"fill:url( 'data:image/png;base64,AA')\"/></svg>", "leaves the art folder"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><style>@import 'x.css';</style></svg>", "leaves the art folder"},
        // Worked-out coordinates.
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><rect x=\"${=1/0}\"/></svg>", "cannot work out ${=1/0}: division by zero"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><rect x=\"${=2*}\"/></svg>", "cannot work out"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\"><path d=\"M${iso:1,2}\"/></svg>", "needs x,y,z"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\">${include:frag.svg oops}</svg>", "must be name=value"},
        {"Bad.svg", "<svg width=\"4\" height=\"4\" data-pivot=\"origin\"/>", "needs a viewBox"},
    };
    const Style style = Style::Load(kTiny / "style.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new folder for each case keeps the bad file of an earlier case from causing the error
        // of a later one.
        tools_test::ScratchDir dir;
        // A valid sprite beside the bad file means the set is not empty, so the set.json cases
        // fail for their own reason.
        tools_test::WriteText(dir.path() / "Set" / "Ok.svg", "<svg width=\"4\" height=\"4\"/>");
        tools_test::WriteText(dir.path() / "Set" / c.file, c.text);
        // The scratch root serves as the shared folder, so this fragment can be found. The
        // "frag.svg oops" case therefore fails on its argument, while missing.svg fails on the
        // lookup.
        tools_test::WriteText(dir.path() / "frag.svg", "<g/>");
        try {
            LoadSpriteSet(dir.path() / "Set", style, dir.path());
            // Reached only when the load did not throw. Only ArtError is caught below; another
            // exception type would end the test and leave the remaining cases unrun.
            ADD_FAILURE() << "no error";
        } catch (const ArtError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(e.File().find(c.file), std::string::npos) << e.File();
        }
    }
}

TEST(ArtSpriteSet, TwoSpritesWithOneNameAreRefused) {
    tools_test::ScratchDir dir;
    tools_test::WriteText(dir.path() / "Set" / "Tile_1.svg", "<svg width=\"4\" height=\"4\"/>");
    // The template lies outside the set's folder and is reached as "../t.svg", so it is not picked
    // up as a sprite by itself.
    tools_test::WriteText(dir.path() / "t.svg", "<svg width=\"${n}\" height=\"4\"/>");
    // The range 1 to 2 yields Tile_1 and Tile_2, and the first meets the Tile_1.svg already in the
    // folder.
    tools_test::WriteText(dir.path() / "Set" / "set.json",
                          R"({"generate": [{"template": "../t.svg", "name": "Tile_${n}", "range": [1, 2]}]})");
    EXPECT_THROW(LoadSpriteSet(dir.path() / "Set", Style{}, dir.path()), ArtError);
}

// _lib lies beside Other and Tiny in the same folder and must not be listed as a set.
TEST(ArtSpriteSet, SetNamesSkipSharedFolders) {
    EXPECT_EQ(ListSetNames(kTiny), (std::vector<std::string>{"Other", "Tiny"}));
}

// World art: sums, projected points and fragments with arguments; the pivot at the world
// origin; the sheet's pixels per unit; references that stay in the document are fine.
TEST(ArtSpriteSet, WorldArtProjectsPointsThroughTheChapterCamera) {
    // +x runs away (left and up), +z nearer (left and down), height straight up; 64 px a screen unit.
    EXPECT_NEAR(IsoPoint(1, 0, 0)[0], -45.25, 0.01);
    // One unit along the ground shifts x by 64 * sqrt(1/2) = 45.25 and y by 64 / 2 = 32. SVG y
    // grows downwards, so negative values are up.
    EXPECT_NEAR(IsoPoint(1, 0, 0)[1], -32, 0.01);
    EXPECT_NEAR(IsoPoint(0, 0, 1)[0], -45.25, 0.01);
    EXPECT_NEAR(IsoPoint(0, 0, 1)[1], 32, 0.01);
    EXPECT_NEAR(IsoPoint(0, 1, 0)[1], -45.25, 0.01);
    // One step back along x and one nearer along z cancel sideways: 45.25 - 45.25 = 0. The
    // tolerance leaves room for rounding.
    EXPECT_NEAR(IsoPoint(-1, 0, 1)[0], 0, 1e-9);
    // Covers the unary minus before a bracket and after an operator: -(3) * 4 / 8 = -1.5, and
    // taking away -1 gives -0.5.
    EXPECT_DOUBLE_EQ(Evaluate("-(1 + 2) * 4 / 8 - -1"), -0.5);

    tools_test::ScratchDir dir;
    // The arguments are put in before iso is worked out: x=1 turns "${x}+1" into 1+1, so the
    // projected point is (2, 0, 0).
    tools_test::WriteText(dir.path() / "_lib" / "iso" / "pt.svg", "<circle c=\"${iso:${x}+1,${y},${z}}\" r=\"${r}\"/>");
    tools_test::WriteText(dir.path() / "W" / "set.json", R"({"scale": 1, "pixelsPerUnit": 64})");
    tools_test::WriteText(dir.path() / "W" / "Prop.svg",
                          "<svg viewBox=\"-40 -30 80 40\" data-pivot=\"origin\"><defs><g id=\"a\"/></defs>"
                          "${include:iso/pt.svg x=1 y=0 z=0 r=${=2*3}}<use href=\"#a\"/><rect fill=\"url(#a)\"/></svg>");
    const SpriteSet set = LoadSpriteSet(dir.path() / "W", Style{}, dir.path() / "_lib");
    ASSERT_EQ(set.sprites.size(), 1u);
    const SpriteSource& p = set.sprites[0];
    // Twice the unit step along x: 2 * -45.2548 = -90.51 and 2 * -32 = -64. The radius came in as
    // an expression, 2*3, and arrives as 6.
    EXPECT_NE(p.svg.find("<circle c=\"-90.51,-64\" r=\"6\"/>"), std::string::npos) << p.svg;
    // The viewBox runs from -40 to 40 across, so the origin is at 40 / 80 = 0.5. Down, it runs
    // from -30 to 10, so the origin is 10 above the bottom edge: 10 / 40 = 0.25, measured from the
    // bottom.
    EXPECT_EQ(p.pivot, (std::array<double, 2>{0.5, 0.25}));
    EXPECT_EQ(set.pixelsPerUnit, 64);
    EXPECT_EQ(LoadTiny().pixelsPerUnit, 200);  // UI art: 100 per unit at its scale of 2
}
