// The people screen's rules: the satisfaction and need stages at their thresholds, which rooms
// tab 0 lists, and the per-minute amounts.
#include <gtest/gtest.h>

#include "game/screens/manager_panel.h"

namespace {

using namespace game;
using people_rules::Stage;

// Each threshold belongs to the lower stage: 30 is still Red and 31 is the first Yellow, 70 is
// still Yellow and 71 the first Green. The need share follows the same pattern at 0.2 and 0.5.
TEST(ManagerPanel, StagesSwitchAtTheirThresholds) {
    struct Case {
        int satisfaction;
        Stage stage;
    } sat[] = {{0, Stage::Red}, {30, Stage::Red}, {31, Stage::Yellow}, {70, Stage::Yellow}, {71, Stage::Green}, {100, Stage::Green}};
    // The streamed value names the failing row, since EXPECT_EQ lets the loop go on.
    for (const auto& c : sat) EXPECT_EQ(people_rules::SatisfactionStage(c.satisfaction), c.stage) << c.satisfaction;
    struct Need {
        float share;
        Stage stage;
    } needs[] = {{0.f, Stage::Red}, {0.2f, Stage::Red}, {0.21f, Stage::Yellow}, {0.5f, Stage::Yellow}, {0.51f, Stage::Green}};
    for (const auto& c : needs) EXPECT_EQ(people_rules::NeedStage(c.share), c.stage) << c.share;
}

// Ids 2 and 21 drop out only in state RS_unlock; in the other states tried here they are listed.
// Id 10 stays listed even when unlocked.
TEST(ManagerPanel, TabZeroLeavesOutOnlyBuiltDormsAndGarages) {
    EXPECT_FALSE(people_rules::ListedOnPeopleTab(2, RoomTabState::RS_unlock));
    EXPECT_FALSE(people_rules::ListedOnPeopleTab(21, RoomTabState::RS_unlock));
    EXPECT_TRUE(people_rules::ListedOnPeopleTab(2, RoomTabState::RS_advance));
    EXPECT_TRUE(people_rules::ListedOnPeopleTab(21, RoomTabState::RS_underConst));
    EXPECT_TRUE(people_rules::ListedOnPeopleTab(10, RoomTabState::RS_unlock));
}

TEST(ManagerPanel, PerMinuteAmountsRoundToTwoThenShowOneDecimal) {
    EXPECT_EQ(people_rules::FormatPerMin(12.f), "12");
    // 11.996 becomes 12.00 at two decimals and then prints without a decimal part, like a whole
    // amount.
    EXPECT_EQ(people_rules::FormatPerMin(11.996f), "12");
    EXPECT_EQ(people_rules::FormatPerMin(2.54f), "2.5");
    EXPECT_EQ(people_rules::FormatPerMin(0.25f), "0.2");  // two decimals first, then half to even
}

}  // namespace
