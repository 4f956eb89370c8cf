#include <gtest/gtest.h>

#include "game/state/game_data_mgr.h"
#include "game/tutorial/guide_mgr.h"

using namespace game;

TEST(GuideStandIn, MovesASaveInsideTheGuidedStepsToTheEndOnly) {
    GameDataMgr& mgr = GameDataMgr::Ins();
    auto saved = std::move(mgr.data);
    mgr.data = std::make_unique<GameData>();
    mgr.SetGuideStep(GuideStep::FirstSigninGame);
    EXPECT_TRUE(GuideMgr::ResumeSavedStep());
    EXPECT_EQ(mgr.GetGuideStep(), GuideStep::guideOver);
    EXPECT_FALSE(GuideMgr::ResumeSavedStep());  // already past the guide: nothing changes
    mgr.data = std::move(saved);
}
