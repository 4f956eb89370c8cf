// Room kind, level, running-cost and dish rules.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/config/room_rules.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using namespace room_rules;
using testing::TableSourceScope;
using testing::TextSource;

TEST(ConfigRoomRules, TrimCutsBeforeTheFirstLaterZero) {
    struct Case {
        std::vector<std::int32_t> in, out;
    };
    // A zero in first place is a real entry and survives; the first zero after it ends the list.
    // {2, 0, 4} therefore loses the 4 as well, not just the zero.
    const Case cases[] = {{{0, 2, 3, 0, 0}, {0, 2, 3}}, {{2, 0, 4}, {2}}, {{}, {}}, {{0}, {0}}, {{1, 2}, {1, 2}}};
    for (const Case& c : cases) {
        EXPECT_EQ(TrimUnlockArray(c.in), c.out);
        // Trimming a trimmed list must change nothing, because no zero is left after the first
        // place.
        EXPECT_EQ(TrimUnlockArray(TrimUnlockArray(c.in)), c.out);
    }
}

TEST(ConfigRoomRules, TrimRewritesTheLoadedRoomKindsOnce) {
    TableSourceScope scope(TextSource({{"BuildBase", R"([{"ID": 1, "WorkUnlock": [0, 2, 0, 3], "CustomerUnlock": [4, 0]}])"}}));
    // The trim changes the loaded rows in place, so later lookups see the short lists. Running it
    // twice must give the same rows as running it once.
    BuildBaseTrim::TrimUnlockArrays();
    BuildBaseTrim::TrimUnlockArrays();
    EXPECT_EQ(BuildBase_ExcleData::GetDataByID(1).WorkUnlock, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(BuildBase_ExcleData::GetDataByID(1).CustomerUnlock, (std::vector<std::int32_t>{4}));
}

TEST(ConfigRoomRules, BuildCapByOpenLandsClampsBothEnds) {
    BuildBase_ExcleField row;
    row.BuildCap = {1, 2, 3, 4, 5, 6};
    // Open lands count from 1, so 3 lands read the third entry. Zero and negative counts use the
    // first entry, and counts above six use the last.
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}, {6, 6}, {9, 6}};
    for (auto [lands, cap] : cases) EXPECT_EQ(BuildCap(row, lands), cap) << lands;
    row.BuildCap = {2, 4};  // shorter than six: the last entry holds
    EXPECT_EQ(BuildCap(row, 5), 4);
    // With no entries there is nothing to clamp to, and the cap is 0.
    row.BuildCap.clear();
    EXPECT_EQ(BuildCap(row, 3), 0);
}

TEST(ConfigRoomRules, BuildConditionsAreTestedInOrder) {
    BuildBase_ExcleField row;
    row.BuildCond0 = {4, 6};
    row.BuildCond1 = 2;
    row.BuildCond2 = 8;
    // Builds a lookup that knows a level for kind 4 only and answers 0 for others, so a rule that
    // asked for the wrong kind would fail condition 1.
    auto levels = [](int best) { return [best](int kind) { return kind == 4 ? best : 0; }; };
    struct Case {
        int best, lands, dorm, result;
    };
    // The result is the number of the first unmet condition, or 0 when all are met. {5, 9, 9}
    // stops at 1 although the later conditions hold, and {6, 2, 8} shows that reaching each
    // threshold exactly is enough.
    const Case cases[] = {{0, 0, 0, 1}, {5, 9, 9, 1}, {6, 1, 9, 2}, {6, 2, 7, 3}, {6, 2, 8, 0}, {9, 5, 20, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FirstUnmetBuildCondition(row, {levels(c.best), c.lands, c.dorm}), c.result) << c.best << c.lands << c.dorm;
    row.BuildCond0 = {0, 6};  // a kind of 0 is no condition
    row.BuildCond1 = row.BuildCond2 = 0;
    EXPECT_EQ(FirstUnmetBuildCondition(row, {levels(0), 0, 0}), 0);
}

TEST(ConfigRoomRules, TabStepsAvailableNextLocked) {
    // Compared with the second argument, a tab up to one above it is available, two above is next,
    // and anything higher is locked. With 2, tab 3 is available and tab 4 is next.
    EXPECT_EQ(TabState(1, 0), BuildTabState::Available);
    EXPECT_EQ(TabState(2, 0), BuildTabState::NextToUnlock);
    EXPECT_EQ(TabState(3, 0), BuildTabState::Locked);
    EXPECT_EQ(TabState(3, 2), BuildTabState::Available);
    EXPECT_EQ(TabState(4, 2), BuildTabState::NextToUnlock);
}

TEST(ConfigRoomRules, PlacesGrowWithTheBigLevel) {
    BuildBase_ExcleField row;
    row.WorkUnlock = {0, 2, 3};
    // The first customer entry is not counted for seats, so level 0 gives 0 and level 1 counts
    // just the second entry. Beds use the same count but never fall below 1, which is why only
    // level 0 differs between the two.
    row.CustomerUnlock = {1, 1, 2, 3};
    const int beds[] = {1, 1, 2, 3, 3, 3};
    // Stations count the WorkUnlock entries not above the level. The leading 0 always qualifies,
    // so there is one station from the start.
    const int stations[] = {1, 1, 2, 3, 3, 3};
    const int seats[] = {0, 1, 2, 3, 3, 3};  // entries from the second on not above the level
    for (int big = 0; big <= 5; ++big) {
        EXPECT_EQ(MedicalBeds(row, big), beds[big]) << big;
        EXPECT_EQ(WorkstationCount(row, big), stations[big]) << big;
        EXPECT_EQ(BarSeats(row, big), seats[big]) << big;
    }
    // An empty list and a list with only its first entry both count nothing, and the minimum of
    // one bed applies.
    row.CustomerUnlock.clear();
    EXPECT_EQ(MedicalBeds(row, 3), 1);
    row.CustomerUnlock = {0};
    EXPECT_EQ(MedicalBeds(row, 0), 1);
}

TEST(ConfigRoomRules, LevelRowPositions) {
    struct Case {
        int big, small, own, detail, preview;
    };
    // Each big level spans five rows, so the position is big * 5 + small - 1: {1, 0} gives 4 and
    // {4, 4} gives 23. At {5, 0} the position is 24, but the detail row stays at 23 while the
    // preview row moves on.
    const Case cases[] = {{0, 1, 0, 0, 0}, {0, 4, 3, 3, 3}, {1, 0, 4, 4, 4}, {4, 4, 23, 23, 23}, {5, 0, 24, 23, 24}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelPosition(c.big, c.small), c.own);
        EXPECT_EQ(DetailRowPosition(c.big, c.small), c.detail);
        EXPECT_EQ(PreviewRowPosition(c.big, c.small), c.preview);
    }
}

TEST(ConfigRoomRules, PreviewTypeAndRestoreRate) {
    EXPECT_TRUE(PreviewShowsOutputIcon("OutPutMatID"));
    // The output type is compared with exact letter case, so a sheet that spells it differently
    // gets no icon.
    EXPECT_FALSE(PreviewShowsOutputIcon("outputmatid"));
    EXPECT_FLOAT_EQ(RestorePerSecond(60, 30), 2.0f);
    // A duration of 0 gives a rate of 0 instead of a division by zero.
    EXPECT_EQ(RestorePerSecond(60, 0), 0.0f);
}

TEST(ConfigRoomRules, OfflineNeedsLevelsInOrderUpToTheRoom) {
    std::vector<BuildLevel_ExcleField> rows(6);
    for (int p = 0; p < 6; ++p) rows[static_cast<std::size_t>(p)].lv = p + 1;
    // Builds a new pointer list on each call, so later edits to rows are seen. The pointers stay
    // valid because rows is never resized.
    auto run = [&] {
        std::vector<const BuildLevel_ExcleField*> r;
        for (auto& x : rows) r.push_back(&x);
        return r;
    };
    EXPECT_TRUE(OfflineRowsUsable(run(), 1, 1));  // position 5, lv 6
    // A wrong level at position 2 spoils each room that needs this row. Room 1/1 stands at
    // position 5 and fails, while room 0/2 needs only positions 0 and 1.
    rows[2].lv = 9;
    EXPECT_FALSE(OfflineRowsUsable(run(), 1, 1));
    EXPECT_TRUE(OfflineRowsUsable(run(), 0, 2));  // only rows up to its own count
    // Room 2/0 would need position 9, but the run has six rows.
    EXPECT_FALSE(OfflineRowsUsable(run(), 2, 0));  // beyond the run
}

TEST(ConfigRoomRules, CycleInputsRoundUpPerUnitTimesOutput) {
    BuildCost_ExcleField cost;
    cost.CostMatID = {1, 3};
    cost.Costvalue1 = {0.5f, 1.2f};
    cost.Costvalue0 = {0.1f, 1.0f};
    auto in = RoomCycleInputs(cost, 1, 3);
    // The product is rounded up, not the unit cost: 0.5 * 3 = 1.5 becomes 2 and 1.2 * 3 = 3.6
    // becomes 4. Rounding each unit first would give 3 and 6.
    EXPECT_EQ(in.amounts, (std::vector<int>{2, 4}));
    EXPECT_EQ(in.ids, (std::vector<int>{1, 3}));
    EXPECT_FALSE(in.countMismatch);
    // Level 0 reads Costvalue0. The float nearest 0.1 lies slightly above it, so the product with
    // 10 must be rounded to float before rounding up; in double precision it would end as 2.
    EXPECT_EQ(RoomCycleInputs(cost, 0, 10).amounts, (std::vector<int>{1, 10}));
    cost.Costvalue2 = {1.0f};
    // Two materials face a single amount in Costvalue2, and the flag reports the unequal lists.
    EXPECT_TRUE(RoomCycleInputs(cost, 2, 2).countMismatch);
}

TEST(ConfigRoomRules, DishInputsAreTakenAsWritten) {
    CanteenDish_ExcleField dish;
    dish.CostMatID = {7, 8};
    dish.Costvalue3 = {2, 5};
    auto in = DishCycleInputs(&dish, 3);
    // The level selects the Costvalue3 column, and unlike room inputs the numbers are neither
    // scaled by an output nor rounded.
    EXPECT_EQ(in.amounts, (std::vector<int>{2, 5}));
    EXPECT_TRUE(in.ok);
    EXPECT_FALSE(DishCycleInputs(nullptr, 3).ok);
}

TEST(ConfigRoomRules, KeptDishInputsHoldOnlyTheLatestDish) {
    CanteenDish_ExcleField two, one;
    two.CostMatID = {7, 8};
    two.Costvalue1 = {2, 5};
    one.CostMatID = {9};
    one.Costvalue1 = {4, 6};  // one amount more than ids: a mismatch, the missing id is 0
    // The same object is filled again and again, so each call must replace the lists and both
    // flags. The order of calls matters: a null dish comes between two valid ones to catch
    // leftovers.
    CycleInputs kept;
    DishCycleInputs(&two, 1, kept);
    DishCycleInputs(nullptr, 1, kept);
    EXPECT_FALSE(kept.ok);
    EXPECT_TRUE(kept.ids.empty());
    DishCycleInputs(&one, 1, kept);
    EXPECT_TRUE(kept.ok);
    EXPECT_TRUE(kept.countMismatch);
    EXPECT_EQ(kept.amounts, (std::vector<int>{4, 6}));
    EXPECT_EQ(kept.ids, (std::vector<int>{9, 0}));
    DishCycleInputs(&two, 1, kept);
    // The mismatch raised by the previous dish must be lowered again, or a correct dish would be
    // reported as faulty.
    EXPECT_FALSE(kept.countMismatch);
    EXPECT_EQ(kept.ids, (std::vector<int>{7, 8}));
}

TEST(ConfigRoomRules, StaminaClampsAndDishLocks) {
    // The level is held within the list: 4 uses the last entry and 0 the first. An empty list
    // costs nothing.
    EXPECT_EQ(StaminaPerStep({1, 2}, 4), 2.0f);
    EXPECT_EQ(StaminaPerStep({1, 2}, 0), 1.0f);
    EXPECT_EQ(StaminaPerStep({}, 2), 0.0f);
    EXPECT_TRUE(DishLocked(3, 1));
    EXPECT_FALSE(DishLocked(3, 2));
    // Sprite names count from 1 while dish positions count from 0, so position 2 becomes Dish3.
    EXPECT_EQ(DishSprite(0, true), "Dish1_Normal");
    EXPECT_EQ(DishSprite(2, false), "Dish3_Gary");
}

}  // namespace
}  // namespace game
