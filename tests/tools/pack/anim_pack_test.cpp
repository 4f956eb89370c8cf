// Animation clips and controllers: what the packer writes, the animation library reads.
#include "pack_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/anim_library.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/engine.h"

namespace fs = std::filesystem;
using pack_test::PackFixture;

namespace {

// The event at 0.5 lies inside the length of 0.8. The bad clip further down breaks just that rule.
const char* kWalk = R"({"name": "walk", "length": 0.8, "wrapMode": "loop",
  "events": [{"t": 0.5, "fn": "Foot"}],
  "tracks": [{"path": "Bip001", "position": [{"t": 0, "v": [0, 0, 0]}]}]})";
// States refer to clips by the full entry name, Monster_1001/walk, not by the clip's own "walk".
// Act2 names a clip that the bundle does not contain.
const char* kController = R"({"name": "Monster_1001", "layers": [{"defaultState": "walk",
  "states": [{"name": "walk", "clip": "Monster_1001/walk"}, {"name": "Act2", "clip": "Monster_1001/Act2"}]}]})";

// Writes the clip, the controller and the bundle list that ties them together; call it before
// Pack. The controller entry has no name and takes its file's stem, while the clip entry is named
// to match the controller's reference.
void WriteAnimBundle(const PackFixture& fx, const std::string& clip, const std::string& controller) {
    fx.Write("anim/walk.json", clip);
    fx.Write("anim/monster.controller.json", controller);
    fx.Write("bundles/anim.json", R"([{"name": "Monster_1001", "entries": [
        {"type": "controller", "source": "anim/monster.controller.json"},
        {"type": "animclip", "source": "anim/walk.json", "name": "Monster_1001/walk"}]}])");
}

}  // namespace

TEST(AnimPack, LibraryReadsThePackedClipsAndControllers) {
    engine::Engine engine;
    PackFixture fx;
    WriteAnimBundle(fx, kWalk, kController);
    const auto res = fx.Pack();
    ASSERT_TRUE(res.ok) << (res.errors.empty() ? "" : res.errors[0]);

    std::string why;
    // The bundle is declared as Monster_1001, but its file name is lower case.
    auto bundle = engine::assets::AssetBundle::Open(fx.out / "AssetBundleRes/Android/monster_1001.u3d",
                                                    PackFixture::kDataKey, &why);
    ASSERT_TRUE(bundle) << why;
    auto& lib = engine::anim::AnimLibrary::Instance();
    // The library is one shared instance. Clearing it keeps clips from earlier tests out of the
    // counts and lookups below.
    lib.Clear();
    // The controller is listed first, yet its clip resolves: clips are taken first.
    EXPECT_EQ(lib.AddFromBundle(*bundle), 2);
    const auto& entries = bundle->Entries();  // entry names: the file's stem, or as given
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.name == "monster.controller"; }));
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.name == "Monster_1001/walk.anim"; }));
    auto c = lib.FindController("Monster_1001");              // found by its own name
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->layers[0].states[0].clip);
    EXPECT_TRUE(c->layers[0].states[0].loop);  // from the clip's wrap mode
    EXPECT_EQ(c->layers[0].states[0].clip->events.at(0).fn, "Foot");
    EXPECT_FALSE(c->layers[0].states[1].clip);  // Act2's clip was never packed
    // A search by prefix finds the packed walk clip alone; a mere reference to Act2 does not
    // create an entry.
    EXPECT_EQ(lib.ClipsUnder("Monster_1001/").size(), 1u);
}

// Each case pairs one bad file with one good one, so the error can only come from the bad one. The
// first has an event at 2 in a clip of length 1; the second has a state without a clip.
TEST(AnimPack, BadClipOrControllerStopsThePackNamingFileAndField) {
    struct Bad {
        std::string clip, controller, expect;
    };
    for (const Bad& b : {Bad{R"({"name": "walk", "length": 1, "events": [{"t": 2, "fn": "Foot"}]})", kController,
                             "walk.json: events[0].t"},
                         Bad{kWalk, R"({"name": "M", "layers": [{"states": [{"name": "walk"}]}]})",
                             "monster.controller.json: layers[0].states[0].clip"}}) {
        PackFixture fx;
        WriteAnimBundle(fx, b.clip, b.controller);
        const auto res = fx.Pack();
        EXPECT_FALSE(res.ok);
        std::string all;
        // Errors are joined before the search, so their number and order do not matter.
        for (const auto& e : res.errors) all += e + "\n";
        EXPECT_NE(all.find(b.expect), std::string::npos) << all;
    }
}
