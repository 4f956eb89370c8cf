// The skeletal UI helper over the skeleton graphic: asset names, once-then-loop timing,
// completion only while active, and bad data.
#include "support/widgets_test_support.h"

#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/widgets/skeletal_help_ui_graphic.h"

using namespace game;
using engine::Log;
using widgetstest::WidgetsFixture;

namespace {
// Two slots and two skins, where "plain" leaves out glow so that a skin change is visible. "once"
// lasts 1 s and "loop" 2 s; the timing checks below are worked out from these lengths.
const char* kSkeleton = R"({"atlas":"UICommon","slots":[{"name":"finger"},{"name":"glow"}],
  "skins":{"default":{"finger":"Finger","glow":"Glow"},"plain":{"finger":"Finger"}},
  "animations":{"once":{"duration":1,"slots":{"finger":{"position":[{"t":0,"v":[0,0,0]},{"t":1,"v":[10,0,0]}]}}},
                "loop":{"duration":2,"slots":{"glow":{"alpha":[{"t":0,"v":0},{"t":2,"v":1}]}}}}})";

// Adds a node with the helper to the widget fixture and sets the load mode, which decides the
// asset names that are asked for.
class SkeletalFixture : public WidgetsFixture {
protected:
    void SetUp() override {
        // The base goes first, since the node is created under the root it provides.
        WidgetsFixture::SetUp();
        GameConfSetting::Inst().resLoadModel = ResLoadModel::AssetBundleMode;
        node = engine::ui::UIFactory::Node("Hand", Root());
        helper = node->AddComponent<SkeletalHelp_UIGraphic>();
    }
    void TearDown() override {
        // The settings are global, so they are reset here to keep a test's load mode from leaking
        // into the next one.
        GameConfSetting::ResetForTests();
        WidgetsFixture::TearDown();
    }
    engine::GameObject* node = nullptr;
    SkeletalHelp_UIGraphic* helper = nullptr;
};
}  // namespace

using SkeletalLoad = SkeletalFixture;

TEST_F(SkeletalLoad, AsksForTheBundleNamedAssetAndBuildsTheSkin) {
    loader->rawAssets["B/B_SkeletonData.asset"] = kSkeleton;
    helper->m_bundleName = "B";
    int loaded = 0;
    // Adds 1 only for a non-null graphic, so the check below covers both that the callback ran and
    // what it was given.
    helper->LoadSkeleton([&](engine::anim::SkeletonGraphic* g) { loaded += g ? 1 : 0; });
    EXPECT_TRUE(loader->Asked("B/B_SkeletonData.asset"));
    EXPECT_EQ(loaded, 1);
    auto* g = helper->Skeleton();
    ASSERT_TRUE(g->IsValid());
    EXPECT_EQ(g->SlotImage("finger")->sprite()->name, "Finger");
    EXPECT_EQ(g->SlotImage("glow")->sprite()->name, "Glow");
    helper->SetSkinName("plain");
    // "plain" has no entry for glow, so its slot image must be emptied instead of keeping the
    // sprite of the former skin.
    EXPECT_FALSE(g->SlotImage("glow")->sprite());
    EXPECT_FLOAT_EQ(helper->GetAnimationLenth("loop"), 2.f);
    Log::Capture cap;
    EXPECT_FLOAT_EQ(helper->GetAnimationLenth("dance"), 0.f);
    EXPECT_TRUE(cap.Contains("找不到对应的动画名：dance"));
    // An unknown animation leaves the track as it was.
    helper->PlayAnimation("once", true);
    engine::anim::TrackEntry* before = g->GetCurrent(0);
    helper->PlayAnimation("dance", true);
    EXPECT_EQ(g->GetCurrent(0), before);
    // Resource mode asks for the plain name, then the suffixed one.
    GameConfSetting::Inst().resLoadModel = ResLoadModel::EditorMode;
    // Drops the earlier bundle request, as the list is compared whole and in order.
    loader->requests.clear();
    // Neither name has data in the loader, so the first miss leads to the second request, and the
    // final message names both.
    helper->LoadSkeletonDataAsset("B", "C", [] {});
    EXPECT_EQ(loader->requests, (std::vector<std::string>{"B/C", "B/C_SkeletonData"}));
    EXPECT_TRUE(cap.Contains("ab=B asset=C / C_SkeletonData"));
}

TEST_F(SkeletalLoad, BadDataIsNamedAndShowsNothing) {
    struct Case {
        std::string text;
        std::string field;
    };
    // Each text breaks one thing: the JSON itself, a negative duration, a skin entry for a slot
    // that is not listed, and a sprite that the atlas lacks. The second string is the path that
    // the message has to contain.
    const Case cases[] = {
        {"{", "skeleton"},
        {R"({"slots":[{"name":"a"}],"skins":{"default":{"a":"Finger"}},"animations":{"x":{"duration":-1}}})",
         "animations.x.duration"},
        {R"({"slots":[{"name":"a"}],"skins":{"default":{"b":"Finger"}}})", "skins.default.b"},
        {R"({"atlas":"UICommon","slots":[{"name":"a"}],"skins":{"default":{"a":"Nope"}}})", "skins.default.a"},
    };
    // With all sprites allowed, "Nope" would be found and the last case would not fail; now only
    // "Finger" exists.
    loader->allSprites = false;
    loader->sprites = {"Finger"};
    int calls = 0;
    for (const Case& c : cases) {
        loader->rawAssets["Guide/Guide_SkeletonData.asset"] = c.text;
        // A new capture for each case keeps an earlier message from satisfying a later check.
        Log::Capture cap;
        helper->LoadSkeletonDataAsset("Guide", "Guide", [&] { ++calls; });
        EXPECT_TRUE(cap.Contains("ab=Guide asset=Guide_SkeletonData.asset")) << c.field;
        EXPECT_TRUE(cap.Contains(c.field)) << c.field;
        EXPECT_FALSE(helper->Skeleton()->IsValid());
    }
    // The callback means that the skeleton is ready, so it must not run for data that was
    // rejected.
    EXPECT_EQ(calls, 0);
    Log::Capture cap;
    helper->m_bundleName.clear();
    helper->LoadSkeleton();
    // With no bundle name to report, the message gives the object's name so that it can be found
    // in the scene.
    EXPECT_TRUE(cap.Contains("Hand"));
}

using SkeletalPlay = SkeletalFixture;

TEST_F(SkeletalPlay, OnceThenLoopCallsBackAtEveryEndOfTheLoop) {
    loader->rawAssets["B/B_SkeletonData.asset"] = kSkeleton;
    helper->m_bundleName = "B";
    helper->LoadSkeleton();
    std::vector<float> at;
    float t = 0;
    // The callback belongs to the loop, not to the opening animation: 1 s of "once" plus 2 s of
    // "loop" gives 3 s, then 5 s and 7 s. The run stops at 8 s, before the fourth end at 9 s.
    helper->PlayOnceAndLoopAnimation("once", "loop", [&] { at.push_back(t); });
    for (int i = 0; i < 60 * 8; ++i) {
        t += 1.f / 60.f;
        engine.Step(1.0 / 60.0);
    }
    ASSERT_EQ(at.size(), 3u);
    // The tolerance is a little over one frame (1 / 60 = 0.017 s), since an end is noticed on the
    // first frame at or after it.
    EXPECT_NEAR(at[0], 3.f, 0.02f);
    EXPECT_NEAR(at[1], 5.f, 0.02f);
    EXPECT_NEAR(at[2], 7.f, 0.02f);

    // One long step past several ends raises one completion per end.
    int n = 0;
    helper->PlayAnimation("loop", true, [&] { ++n; });
    // 6.5 s passes the ends at 2, 4 and 6 s, so a single step has to raise three completions.
    helper->Skeleton()->Step(6.5f);
    EXPECT_EQ(n, 3);
    // Not while the helper's object is inactive.
    node->SetActive(false);
    // Stepped by hand for two loop lengths, so ends are passed, yet an inactive object must not
    // call back.
    helper->Skeleton()->Step(4.f);
    EXPECT_EQ(n, 3);
    node->SetActive(true);
    // Replaces the loop on track 0 with an empty entry, so the old callback has no more ends to
    // report even though the object is active again.
    helper->SetEmptyAnimation();
    helper->Skeleton()->Step(4.f);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(helper->Skeleton()->GetCurrent(0)->animationName(), "<empty>");
}

TEST_F(SkeletalPlay, TheAuthoredGuideFingerLoadsAndPlays) {
    // Reads the real content file from the source tree, so a change there that breaks the format
    // or renames "tap" or "appear" fails here.
    loader->rawAssets["GuideFinger/GuideFinger_SkeletonData.asset"] = widgetstest::ReadFile(
        std::filesystem::path(SHELTER_SOURCE_DIR) / "content/widgets/skeletons/GuideFinger.json");
    helper->m_bundleName = "GuideFinger";
    helper->LoadSkeleton();
    ASSERT_TRUE(helper->Skeleton()->IsValid());
    int ends = 0;
    helper->PlayAnimation("tap", true, [&] { ++ends; });
    // At 60 frames a second this is 2 s, which passes the ends at 0.8 s and 1.6 s but not the one
    // at 2.4 s.
    Frames(60 * 2);
    EXPECT_EQ(ends, 2);  // 0.8 s a loop
    EXPECT_FLOAT_EQ(helper->GetAnimationLenth("appear"), 0.4f);
}
