// Survivor decay rows, need limits, efficiency, clothes; sounds, guides, tips, languages and
// the game constants' derived amounts.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/config/game_const_rules.h"
#include "game/config/survivor_rules.h"
#include "game/config/text_rules.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using namespace survivor_rules;
using testing::ContentTables;
using testing::TableSourceScope;
using testing::TextSource;

TEST(ConfigSurvivorRules, DecayRowByActivity) {
    // Four activity states have a decay row of their own, and the other states listed here use row
    // 0. Row numbers do not follow the order of the states: 16 maps to row 3 but 5 maps to row 4.
    const std::pair<int, int> cases[] = {{2, 1}, {4, 2}, {16, 3}, {5, 4}, {0, 0}, {3, 0}, {7, 0}, {14, 0}};
    for (auto [state, row] : cases) EXPECT_EQ(DecayRow(state, 5), row) << state;
    EXPECT_EQ(DecayRow(5, 4), 0);  // a four-row sheet: fighting falls back to row 0
}

TEST(ConfigSurvivorRules, StepPeriodsAndHunger) {
    EmployeeAttrDecay_ExcleField row;
    row.PayTime = {30, 20};
    EXPECT_EQ(StepPeriod(row, 1, 1), 20);
    EXPECT_EQ(StepPeriod(row, 1, 2), 60);
    EXPECT_EQ(StepPeriod(row, 1, 3), 60);
    EXPECT_EQ(StepPeriod(row, 0, 3), 0);
    // Returns the middle of the range, so the result shows which bounds were passed. A single
    // number gives 3 as it is, and {2, 4} gives 3 as the midpoint.
    auto draw = [](float lo, float hi) { return (lo + hi) / 2; };
    row.HungerPerMin = {3};
    EXPECT_EQ(HungerStep(row, draw), 3.0f);
    row.HungerPerMin = {2, 4};
    EXPECT_EQ(HungerStep(row, draw), 3.0f);
    // A lower bound of 0 switches hunger off. Drawing from the range would have given 2 here.
    row.HungerPerMin = {0, 4};
    EXPECT_EQ(HungerStep(row, draw), 0.0f);
}

TEST(ConfigSurvivorRules, LimitsEfficiencyAndClothes) {
    std::vector<EmployeeDebuff_ExcleField> rows(6);
    const int durations[] = {600, 480, 100, 50, 360, 120};
    const float rates[] = {1.5f, 0.5f, 0.9f, 0.6f, 0.8f, 0.4f};
    for (int i = 0; i < 6; ++i) {
        rows[static_cast<std::size_t>(i)].Duration = durations[i];
        rows[static_cast<std::size_t>(i)].WorkEfficiencyRate = rates[i];
    }
    auto limits = Limits(rows);
    EXPECT_EQ(limits.dehydrated1Duration, 100);
    // Stages add up: the second dehydration limit is the durations of rows 2 and 3 together, 100 +
    // 50 = 150, counted from the start and not from the end of stage one.
    EXPECT_EQ(limits.dehydrated2Duration, 150);
    EXPECT_EQ(limits.hunger2Duration, 480);
    // The lowest rate wins and rates are not multiplied: 0.5 and 0.8 give 0.5, where a product
    // would give 0.4.
    EXPECT_FLOAT_EQ(WorkEfficiency(rows, {1, 4}, false), 0.5f);
    EXPECT_FLOAT_EQ(WorkEfficiency(rows, {0}, false), 1.0f);  // row 0 capped at 1
    EXPECT_FLOAT_EQ(WorkEfficiency(rows, {}, false), 1.0f);
    // The flag lifts the penalty altogether, so even the 0.4 of row 5 leaves full efficiency.
    EXPECT_FLOAT_EQ(WorkEfficiency(rows, {5}, true), 1.0f);
    EXPECT_EQ(ClothesFor(0).kind, ClothesKind::Own);
    EXPECT_EQ(ClothesFor(7).index, 7);
    // Numbers from 101 on select a skin with its index counted from 0, so 103 gives 103 - 101 = 2.
    // Smaller numbers keep their own value as the index, as 7 does.
    EXPECT_EQ(ClothesFor(101).kind, ClothesKind::Skin);
    EXPECT_EQ(ClothesFor(103).index, 2);
}

TEST(ConfigSurvivorRules, AuthoredDebuffsSitWhereTheScreensLook) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    // Comparing addresses proves that both lookups reach the same row, which equal contents would
    // not. Screens that go by position and rules that go by ID agree only while the sheet keeps
    // this order, so inserting a debuff row above these breaks them.
    EXPECT_EQ(&EmployeeDebuff_ExcleData::GetDataByID(kSleepDebuffId), &EmployeeDebuff_ExcleData::GetDataByIndex(1));
    EXPECT_EQ(&EmployeeDebuff_ExcleData::GetDataByID(kThirstDebuffId), &EmployeeDebuff_ExcleData::GetDataByIndex(2));
    EXPECT_EQ(&EmployeeDebuff_ExcleData::GetDataByID(kHungerDebuffId), &EmployeeDebuff_ExcleData::GetDataByIndex(4));
}

TEST(ConfigTextRules, SoundsByPositionNeverByEventId) {
    // The event IDs deliberately disagree with the positions. A lookup by ID would find "b" for
    // interface sound 0 and "m2" for chapter 1, so the expected "a" and "m1" can come only from
    // the position.
    TableSourceScope scope(TextSource({{"MusicFile", R"([{"EventID": 9, "SoundFile": "a"}, {"EventID": 0, "SoundFile": "b"}])"},
                                       {"BGMusic", R"([{"EventID": 3, "SoundFile": "m1"}, {"EventID": 1, "SoundFile": "m2"}])"}}));
    EXPECT_EQ(sound_rules::InterfaceSound(0).SoundFile, "a");
    // Chapters count from 1, so chapter 1 reads position 0, whereas interface sounds count from 0.
    EXPECT_EQ(sound_rules::ChapterMusic(1).SoundFile, "m1");
    EXPECT_TRUE(sound_rules::IsBackgroundTrack(22));
    EXPECT_TRUE(sound_rules::IsBackgroundTrack(52));
    EXPECT_FALSE(sound_rules::IsBackgroundTrack(53));
}

TEST(ConfigTextRules, GuidesTipsAndLanguages) {
    // Two ranges of steps share one sheet without a gap between their rows. Steps up to 7 use step
    // - 1, and steps from 100 to 109 use step - 93, so 100 gives 7 and 109 gives 16. Steps outside
    // them give -1, which must not be used as an index.
    const std::pair<int, int> guide[] = {{1, 0}, {7, 6}, {8, -1}, {100, 7}, {109, 16}, {110, -1}};
    for (auto [step, row] : guide) EXPECT_EQ(text_rules::GuideRow(step), row) << step;
    GuideMsg_ExcleField msg;
    msg.Dec = {68, 1, 68, 2, 68, 3};
    msg.role = {1, 2, 7};
    msg.face = {2, 4, 5};
    EXPECT_EQ(text_rules::DialogLineCount(msg), 3);
    EXPECT_EQ(text_rules::Dialog(msg, 1).text, (std::vector<int>{68, 2}));
    // Role 7 is not passed through but comes out as speaker 2, and face 5 likewise ends as Normal.
    EXPECT_EQ(text_rules::Dialog(msg, 2).speaker, 2);
    EXPECT_EQ(text_rules::Dialog(msg, 2).face, "Normal");
    EXPECT_EQ(text_rules::Dialog(msg, 0).face, "Happy");
    // Kinds 6 and 7 skip two rows and read 8 and 9, so the kind cannot be used directly as a row
    // number.
    const std::pair<int, int> tips[] = {{0, 0}, {5, 5}, {6, 8}, {7, 9}};
    for (auto [kind, row] : tips) EXPECT_EQ(text_rules::FloatingTipRow(kind), row);
    engine::Log::Capture log;
    // An unknown kind still gets a row that can be shown, row 4, and the log records the mistake.
    EXPECT_EQ(text_rules::FloatingTipRow(8), 4);
    EXPECT_TRUE(log.Contains("Bug"));

    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    auto listed = text_rules::ListedLanguages(TranstionConfig_ExcleData::GetArray());
    // Stops the test if the count is wrong, because the next lines index the list and would read
    // past its end.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->LoadName, "English");
    EXPECT_EQ(listed[1]->LoadName, "ChineseSimplified");
    EXPECT_EQ(text_rules::StartLanguage(16), 16);
    EXPECT_EQ(text_rules::StartLanguage(3), 1);  // unlisted language
    EXPECT_EQ(text_rules::StartLanguage(99), 1);
}

TEST(ConfigGameConstRules, ClockPhasesAndPrices) {
    AppConst_ExcleField c;
    c.WholeDayMins = 18;
    c.DayOrNightTime = {18, 6};
    c.BuildFinishCostGem = {60, 1};
    // A game day of 86400 seconds passes in 18 real minutes, or 1080 seconds, which gives 86400 /
    // 1080 = 80.
    EXPECT_DOUBLE_EQ(game_const_rules::GameSecondsPerRealSecond(c), 80.0);
    // Night runs across midnight from 18 up to but not including 6, so an hour is night when it is
    // at least 18 or below 6. A simple check between the two bounds would never hold.
    const std::pair<int, bool> night[] = {{5, true}, {6, false}, {17, false}, {18, true}, {24, true}};
    for (auto [h, n] : night) EXPECT_EQ(game_const_rules::IsNightHour(c, h), n) << h;
    EXPECT_TRUE(game_const_rules::InPhase({6, 12}, 6));
    EXPECT_FALSE(game_const_rules::InPhase({6, 12}, 12));
    // Each threshold opens its step exactly on the hour: one minute before 3 hours is still index
    // 1, and 3 hours gives 2. From 11 hours on the index stays at 6, however long the absence.
    const std::pair<long long, int> offline[] = {{0, 0}, {2 * 3600 + 59 * 60, 1}, {3 * 3600, 2}, {5 * 3600, 3},
                                                  {8 * 3600, 4}, {10 * 3600, 5}, {11 * 3600, 6}, {90 * 3600, 6}};
    for (auto [s, i] : offline) EXPECT_EQ(game_const_rules::OfflineRewardIndex(s), i) << s;
    // Each started minute is charged in full, so 61 seconds cost 2 and 60 cost 1. Time already
    // overrun costs nothing instead of giving gems back.
    EXPECT_EQ(game_const_rules::FinishBuildCost(c, 61), 2);
    EXPECT_EQ(game_const_rules::FinishBuildCost(c, 60), 1);
    EXPECT_EQ(game_const_rules::FinishBuildCost(c, -5), 0);
    // The second number is a percentage and halves go to the even side: 25 * 10 percent = 2.5
    // gives 2. Shares above 100 percent are not cut, so 20 at 300 percent gives 60.
    EXPECT_EQ(game_const_rules::BulletShare(25, 10), 2);
    EXPECT_EQ(game_const_rules::BulletShare(30, 5), 2);  // 1.5 -> 2
    EXPECT_EQ(game_const_rules::BulletShare(20, 300), 60);
}

}  // namespace
}  // namespace game
