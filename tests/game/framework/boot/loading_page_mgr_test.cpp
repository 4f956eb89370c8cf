// Loading page: the bar's climb by the fixed step, the 95 cap while preloading runs, a single
// completion, the failure text, and the page chosen by the screen's shape.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/screen.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/boot/loading_page_mgr.h"
#include "game/survivors/role_preload_mgr.h"

using namespace engine;

namespace {

// Each test gets its own engine and default preload hooks. The hooks and the screen override are
// static, so TearDown puts them back even when a test changed them.
class LoadingPageTest : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override {
        game::RolePreloadMgr::testHooks = {};
        game::RolePreloadMgr::RegisterTestSeam();  // the loading page waits on its slot
    }
    void TearDown() override {
        game::RolePreloadMgr::testHooks = {};
        // An empty optional removes the forced size.
        Screen::SetSizeOverride(std::nullopt);
    }
    // Uses a fixed step of 1/60 s, so 600 frames are ten seconds of game time and results do not
    // depend on the machine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
};

TEST_F(LoadingPageTest, ClimbsSmoothlyAndCompletesOnceAtTheTop) {
    int done = 0;
    game::LoadingPageMgr* page = game::LoadingPageMgr::Ins();
    page->StartLoading([&done] { ++done; });
    Frames(1);
    // The first frame closes 0.02 x 0.75 of the gap to 95 (the preload answers a frame later).
    EXPECT_NEAR(page->loadingprogress, 95.f * 0.015f, 1e-3f);
    // Progress is now about 95 x 0.015 = 1.425, the starting point for the never-falls check in
    // the loop.
    float last = page->loadingprogress;
    int frames = 1;
    // The frame limit makes a page that never finishes fail the checks below instead of hanging
    // the run.
    while (page->m_loading && frames < 2000) {
        Frames(1);
        ++frames;
        EXPECT_GE(page->loadingprogress, last);
        // While loading is still on, neither the top value nor the 100% text may show; both belong
        // to the frame that completes.
        if (page->m_loading) {
            EXPECT_LT(page->loadingprogress, 99.99f);
            EXPECT_NE(page->shownText, "Loading...100%");
        }
        last = page->loadingprogress;
    }
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(page->loadingprogress, 100.f);
    EXPECT_EQ(page->shownText, "Loading...100%");
    // Further frames after completion must not run the callback again.
    Frames(30);
    EXPECT_EQ(done, 1);
}

TEST_F(LoadingPageTest, SlowPreloadWaitsBelow95AndFailureSaysSo) {
    // Far more frames than the test runs, so the preload does not answer. Closing 0.015 of the gap
    // each frame leaves about 0.01 after 600 frames, hence a bar between 94 and 95.
    game::RolePreloadMgr::testHooks.delayFrames = 100000;
    int done = 0;
    game::LoadingPageMgr* page = game::LoadingPageMgr::Ins();
    page->StartLoading([&done] { ++done; });
    Frames(600);
    EXPECT_LE(page->loadingprogress, 95.f);
    EXPECT_GT(page->loadingprogress, 94.f);
    EXPECT_EQ(done, 0);

    // Now the preload answers with a failure. The same page is started again, and since both
    // callbacks share the counter, 0 at the end means neither ran.
    game::RolePreloadMgr::testHooks = {false, 1};
    page->StartLoading([&done] { ++done; });
    Frames(600);
    EXPECT_EQ(page->shownText, "Loading failed");
    EXPECT_LE(page->loadingprogress, 95.f);
    EXPECT_EQ(done, 0);
}

TEST_F(LoadingPageTest, TallScreensUseTheTallPage) {
    // Height over width is about 2.17 in the first case and 1.78 in the second, one on each side
    // of the tall-page limit.
    struct Case {
        glm::ivec2 size;
        float distance;
        bool tall;
    } cases[] = {{{1080, 2340}, 720.f, true}, {{1080, 1920}, 541.f, false}};
    for (const Case& c : cases) {
        Screen::SetSizeOverride(c.size);
        GameObject* shortPage = GameObject::Create("ShortScreenCanvas");
        GameObject* longPage = GameObject::Create("LongScreenCanvas");
        auto* shortItem = shortPage->AddComponent<game::LoadingPageItem>();
        auto* longItem = longPage->AddComponent<game::LoadingPageItem>();
        game::LoadingPageMgr* page = game::LoadingPageMgr::Ins();
        page->ShortScreenCanvas = shortPage;
        page->LongScreenCanvas = longPage;
        // Needs both canvases assigned and the screen size already forced. It shows one canvas,
        // hides the other and takes the page item from the one shown.
        page->ShowDiffCanvas();
        EXPECT_FLOAT_EQ(page->distanceParm, c.distance);
        EXPECT_EQ(page->loadingPageItem.get(), c.tall ? longItem : shortItem);
        EXPECT_EQ(longPage->activeSelf(), c.tall);
        EXPECT_EQ(shortPage->activeSelf(), !c.tall);
        // Removes both canvases so the next case starts with new ones of the same names.
        Object::DestroyImmediate(shortPage);
        Object::DestroyImmediate(longPage);
    }
}

// Both boot scenes count as loading scenes, a chapter scene does not.
TEST(BootNames, LoadingSceneNames) {
    EXPECT_TRUE(game::GameEntryMgr::IsLoadingSceneName("Loading"));
    EXPECT_TRUE(game::GameEntryMgr::IsLoadingSceneName("JumpScene"));
    EXPECT_FALSE(game::GameEntryMgr::IsLoadingSceneName("Chapter_1"));
}

}  // namespace
