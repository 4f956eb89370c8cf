/*
 * Simulates frame rates by feeding fixed time steps to the quality manager, and compares addresses
 * of cached waits. The quality case must tick past 180 seconds before the level is decided, and
 * the wait case counts cache entries relative to its start, since the cache is static.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/quality.h"
#include "game/framework/util/quality_mgr.h"
#include "game/framework/util/wait_cache_mgr.h"

using namespace game;

namespace {

class DateHelpServices : public ::testing::Test {
protected:
    engine::Engine engine_;
};

}  // namespace

TEST_F(DateHelpServices, QualityFollowsTheAverageFrameRateOver180Seconds) {
    struct Case {
        float fps;
        int level;
    };
    for (const Case& c : {Case{52, 1}, Case{60, 2}, Case{30, 0}, Case{55, 2}, Case{50, 1}}) {
        // Start from a level other than the expected one, so that the final check can only pass if
        // the manager changed it: 2 starts from 0, while 0 and 1 start from 2.
        engine::platform::QualitySettings::SetQualityLevel(c.level == 2 ? 0 : 2);
        QualityMgr* q = QualityMgr::Ins();
        q->Init();
        EXPECT_FLOAT_EQ(q->checkTimes, 20);
        const float dt = 1.0f / c.fps;
        const int frames179 = static_cast<int>(179.0f * c.fps);
        for (int i = 0; i < frames179; ++i) q->Tick(dt);
        EXPECT_NE(engine::platform::QualitySettings::GetQualityLevel(), c.level) << c.fps;
        for (int i = 0; i < static_cast<int>(2 * c.fps); ++i) q->Tick(dt);
        EXPECT_EQ(engine::platform::QualitySettings::GetQualityLevel(), c.level) << c.fps;
    }
}

TEST_F(DateHelpServices, WaitCacheHandsOutOneWaitPerDuration) {
    const auto before = WaitCacheMgr::CachedCount();
    // Held by reference, because the next checks compare addresses: equal seconds in two separate
    // objects would not do.
    const engine::WaitForSeconds& a = WaitCacheMgr::GetWaitObject(0.5f);
    const engine::WaitForSeconds& b = WaitCacheMgr::GetWaitObject(0.5f);
    EXPECT_EQ(&a, &b);
    EXPECT_FLOAT_EQ(a.seconds, 0.5f);
    EXPECT_NE(&WaitCacheMgr::GetWaitObject(0.25f), &a);
    EXPECT_EQ(WaitCacheMgr::CachedCount(), before + 2);
}
