// Land chain, clearing costs, offline caps, resources and shelter levels.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/config/land_rules.h"
#include "game/config/resource_rules.h"
#include "game/config/table_math.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using testing::ContentTables;
using testing::TableSourceScope;
using testing::TextSource;

// Checks the land, resource, shelter level and rounding rules, partly on rows built by hand and
// partly on sheets. Rules that take rows or states as arguments need no table source. Those that
// look rows up themselves need a TableSourceScope opened first, with either the authored content
// or a small sheet whose totals can be worked out by hand. Log captures likewise have to be open
// before the call whose message they check.
TEST(ConfigLandRules, UnlockChainFollowsTheSteps) {
    std::vector<LandLayout_ExcleField> lands(5);
    const int steps[] = {0, 1, 0, 2, 2};
    for (int i = 0; i < 5; ++i) lands[static_cast<std::size_t>(i)].UnlockCond = static_cast<std::int16_t>(steps[i]);
    using S = land_rules::LandState;
    auto states = land_rules::LandStatesAtCreation(lands);
    EXPECT_EQ(states, (std::vector<S>{S::Unlocked, S::Ready, S::Unlocked, S::Locked, S::Locked}));
    // Lands are numbered from 1, so this changes index 1. Its step is 1, and opening it turns both
    // step 2 lands from Locked to Ready, not straight to Unlocked.
    land_rules::UnlockLand(states, lands, 2);
    EXPECT_EQ(states, (std::vector<S>{S::Unlocked, S::Unlocked, S::Unlocked, S::Ready, S::Ready}));
    land_rules::UnlockLand(states, lands, 9);  // no such land: nothing changes
    EXPECT_EQ(states[3], S::Ready);
}

TEST(ConfigLandRules, PlotRowsAndOfflineCapsFromTheAuthoredLands) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    // The plot number holds the land in its tens and the plot in its units: 23 is land 2, plot 3,
    // which is index 2 among the rows sharing ID 2. Comparing addresses shows that the table's own
    // row comes back, not a copy.
    EXPECT_EQ(&land_rules::PlotRow(23), &LandAssart_ExcleData::GetDataBySameID(2, 2));
    EXPECT_EQ(land_rules::PlotRow(34).UnlockRoomID, 4);  // the opening chapter's lumber plot
    EXPECT_EQ(land_rules::PlotRow(32).UnlockRoomID, 2);  // and its dormitory plot
    EXPECT_EQ(land_rules::OfflineCap(3), LandLayout_ExcleData::GetDataByID(3).OfflineOtherMax);
    // There is no separate cap for 9; it gets the one of land 7.
    EXPECT_EQ(land_rules::OfflineCap(9), LandLayout_ExcleData::GetDataByID(7).OfflineOtherMax);
    EXPECT_EQ(land_rules::DefaultSlotOfLandOne(LandLayout_ExcleData::GetDataByID(1)), 11);
}

TEST(ConfigLandRules, ClearingCostChecks) {
    engine::Log::Capture log;
    LandAssart_ExcleField row;
    // A room must be set for the cost checks to decide the result; with 0 the answer is NoRoom, as
    // the end of the test shows.
    row.UnlockRoomID = 4;
    struct Case {
        std::vector<std::int32_t> ids, counts;
        land_rules::ClearCheck result;
    };
    using C = land_rules::ClearCheck;
    // Empty lists, lists of unequal length, a negative ID and a negative count are all bad. ID 0
    // marks an unused entry whose count is not looked at, so {0} with {-3} still passes.
    const Case cases[] = {{{0, 5}, {10, 20}, C::Ok}, {{1}, {1, 2}, C::BadCost}, {{}, {}, C::BadCost},
                          {{-1}, {3}, C::BadCost}, {{2}, {-3}, C::BadCost}, {{0}, {-3}, C::Ok}};
    for (const Case& c : cases) {
        row.UnlockRoomNeedMatId = c.ids;
        row.UnlockRoomNeedMatCount = c.counts;
        EXPECT_EQ(land_rules::CheckClearing(row, 23), c.result);
    }
    EXPECT_TRUE(log.Contains("LandAssart 解锁资源 ID 与数量数组配置无效或长度不一致"));
    row.UnlockRoomNeedMatId = {0, 5};
    row.UnlockRoomNeedMatCount = {10, 20};
    // The entry with ID 0 is dropped together with its 10, leaving only 20 of resource 5.
    EXPECT_EQ(land_rules::ClearingCost(row), (std::vector<std::pair<int, int>>{{5, 20}}));
    row.UnlockRoomID = 0;
    EXPECT_EQ(land_rules::CheckClearing(row, 23), C::NoRoom);
    EXPECT_TRUE(log.Contains("LandAssart 未配置默认建筑 UnlockRoomID，roomLayout=23"));
}

TEST(ConfigResourceRules, BalancesAndPanel) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    const auto& rows = ResourceType_ExcleData::GetArray();
    auto account = resource_rules::StartingBalances(rows, true);
    auto chapter = resource_rules::StartingBalances(rows, false);
    // The flag splits the rows between account and chapter, so the two sizes must add up to the
    // whole sheet.
    EXPECT_EQ(account.size() + chapter.size(), rows.size());
    for (auto [id, v] : account) EXPECT_TRUE(id >= 10001 && id != 10004) << id;
    auto panel = resource_rules::ResourcePanelIds();
    EXPECT_EQ(panel.size(), 13u);
    EXPECT_EQ(std::count(panel.begin(), panel.end(), 9) + std::count(panel.begin(), panel.end(), 10), 0);
    EXPECT_EQ(panel.front(), 1);
}

TEST(ConfigResourceRules, PanelSortsByOrder) {
    std::string text = "[";
    // Order falls as the ID rises: ID 15 gets 85 and comes first, ID 1 gets 99 and comes last.
    // Doubled braces are how fmt writes a literal brace.
    for (int i = 1; i <= 15; ++i) text += (i > 1 ? "," : "") + fmt::format(R"({{"ID": {}, "order": {}}})", i, 100 - i);
    TableSourceScope scope(TextSource({{"ResourceType", text + "]"}}));
    auto panel = resource_rules::ResourcePanelIds();
    EXPECT_EQ(panel.front(), 15);
    EXPECT_EQ(panel.back(), 1);
}

TEST(ConfigShelterLevels, BonusesAccumulatePerLevel) {
    TableSourceScope scope(TextSource({{"Base", R"([
        {"ID": 1, "BonusID": 2, "BoundType": [0, 0], "BoundValue": 10},
        {"ID": 2, "BonusID": 2, "BoundType": [0, 3], "BoundValue": 5},
        {"ID": 3, "BonusID": 2, "BoundType": [0, 0], "BoundValue": 7},
        {"ID": 4, "BonusID": 5, "BoundType": [], "BoundValue": 4},
        {"ID": 5}, {"ID": 6}, {"ID": 7}, {"ID": 8}, {"ID": 9}, {"ID": 10, "BonusID": 9, "BoundValue": 1}])"}}));
    auto buffs = shelter_level_rules::BuffsAtLevel(2);
    ASSERT_EQ(buffs.size(), 2u);
    // The pair [0, 0] means no targets, while in [0, 3] the 0 counts as a target and is kept.
    EXPECT_TRUE(buffs[0].targets.empty());
    EXPECT_EQ(buffs[1].targets, (std::vector<int>{0, 3}));
    auto summary = shelter_level_rules::Summary(4);
    ASSERT_EQ(summary.size(), 3u);
    // Bonuses add up only when both kind and targets match: 10 + 7 = 17, while the 5 for targets 0
    // and 3 stays an entry of its own.
    EXPECT_EQ(summary[0].total, 17);  // rows 0 and 2, both without targets
    EXPECT_EQ(summary[1].total, 5);
    // Level 10 is the next row with a bonus after level 9; after level 10 there is nothing left,
    // so the result is empty.
    EXPECT_EQ(shelter_level_rules::NextBonus(9)->kind, 9);
    EXPECT_FALSE(shelter_level_rules::NextBonus(10).has_value());
    engine::Log::Capture log;
    EXPECT_EQ(shelter_level_rules::BaseEffIcon(4), "explore");
    // A kind without an icon gives an empty name and a log line rather than a failure.
    EXPECT_EQ(shelter_level_rules::BaseEffIcon(7), "");
    EXPECT_TRUE(log.Contains("未配置该类型的Icon:7"));
}

TEST(ConfigRounding, HalvesGoToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, where std::round would turn
    // 2.5 into 3. 2.4999 is no tie and simply goes to the nearest.
    const std::pair<double, long long> cases[] = {{2.5, 2}, {3.5, 4}, {7.5, 8}, {4.5, 4}, {-0.5, 0}, {2.4999, 2}};
    for (auto [x, r] : cases) EXPECT_EQ(RoundHalfEven(x), r) << x;
}

}  // namespace
}  // namespace game
