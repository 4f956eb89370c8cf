// Lookups of the table family on small fixture sheets: run rules, miss texts, short keys,
// load once (also after a failed load), empty sheets.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/config/tables.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using testing::ConfigFixtures;
using testing::TableSourceScope;

// GoogleTest builds a new fixture object for each TEST_F, so each test gets its own table source
// and its own log capture.
class ConfigFamily : public ::testing::Test {
protected:
    TableSourceScope scope{ConfigTables::DirectorySource(ConfigFixtures() / "family")};
    engine::Log::Capture log;
};

TEST_F(ConfigFamily, SameIdCountsPositionsInTheFirstRunOnly) {
    struct Case {
        int id, lev;
        float costTime;  // 99 marks the second run, which must never be reached
        const char* miss;
    };
    // The rows hold kinds 3, 3, 4, 3 with times 10, 11, 20, 99. The second argument counts places
    // inside the first run of the kind, so kind 3 has only places 0 and 1. Each miss returns the
    // sheet's first row, whose time is 10, together with a message naming both arguments.
    const Case cases[] = {
        {3, 0, 10, nullptr},
        {3, 1, 11, nullptr},
        {4, 0, 20, nullptr},
        {3, 2, 10, "表格：BuildLevel 中找不到ID： 3_lev:2"},   // run ended at the row of kind 4
        {4, 1, 10, "表格：BuildLevel 中找不到ID： 4_lev:1"},
        {3, -1, 10, "表格：BuildLevel 中找不到ID： 3_lev:-1"},
        {9, 0, 10, "表格：BuildLevel 中找不到ID： 9_lev:0"},
    };
    // Loading up front puts those messages before the first Clear. If the first lookup triggered
    // the load instead, they would count against a case that expects an empty log.
    BuildLevel_ExcleData::Load();  // the fixture's short runs are load problems; not what is tested here
    for (const Case& c : cases) {
        log.Clear();
        const auto& row = BuildLevel_ExcleData::GetDataBySameID(c.id, c.lev);
        // The cost alone cannot prove a miss, because a hit on 3/0 also gives 10. The log check
        // below separates the two.
        EXPECT_EQ(row.CostTime, c.costTime) << c.id << "/" << c.lev;
        if (c.miss) EXPECT_TRUE(log.Contains(c.miss)) << c.miss;
        else EXPECT_EQ(log.Messages().size(), 0u);
    }
}

TEST_F(ConfigFamily, SameIdRunEndingWithTheSheetMisses) {
    EXPECT_EQ(StageWave_ExcleData::GetDataBySameID(2, 1).EnemyID, 1003);
    // The run of kind 2 reaches the last row, so the search must stop at the end of the sheet. The
    // result is the first row, just as when a run is ended by another kind.
    EXPECT_EQ(StageWave_ExcleData::GetDataBySameID(2, 2).EnemyID, 1001);
    EXPECT_TRUE(log.Contains("表格：StageWave 中找不到ID： 2_lev:2"));
}

TEST_F(ConfigFamily, IdAndIndexLookupsFallBackToRowZero) {
    EXPECT_EQ(EmployeeModel_ExcleData::GetDataByID(5).fuzhuangModel, 1);  // the first of two equal keys
    EXPECT_EQ(EmployeeModel_ExcleData::GetDataByID(7).fuzhuangModel, 3);
    // The fallback row is also the row of key 5, so the value 1 looks like a hit and only the
    // message shows that key 8 is missing.
    EXPECT_EQ(EmployeeModel_ExcleData::GetDataByID(8).fuzhuangModel, 1);
    EXPECT_TRUE(log.Contains("表格：EmployeeModel 中找不到ID： 8"));
    EXPECT_EQ(EmployeeModel_ExcleData::GetDataByIndex(2).fuzhuangModel, 3);
    // These are the nearest positions outside the three rows, one on each side.
    for (int index : {-1, 3}) {
        log.Clear();
        EXPECT_EQ(EmployeeModel_ExcleData::GetDataByIndex(index).fuzhuangModel, 1);
        EXPECT_TRUE(log.Contains("表格：EmployeeModel 中下标越界： " + std::to_string(index)));
    }
}

TEST_F(ConfigFamily, ShortKeysAreWidenedNotTruncated) {
    // 70000 truncated to 16 bits would be 4464, which the second row holds.
    EXPECT_EQ(LandLayout_ExcleData::GetDataByID(4464).OfflineOtherMax, 20);
    // The value 10 is the fallback row's. A key cut to 16 bits would have matched the second row
    // and given 20 without any message.
    EXPECT_EQ(LandLayout_ExcleData::GetDataByID(70000).OfflineOtherMax, 10);
    EXPECT_TRUE(log.Contains("表格：LandLayout 中找不到ID： 70000"));
}

TEST_F(ConfigFamily, ColumnListsFollowRowOrderAndAreEmptyForEmptySheets) {
    // A column list covers each row of the sheet, including the 99 that lookups by kind never
    // reach. The entry positions therefore equal row positions.
    EXPECT_EQ(BuildLevel_ExcleData::GetCostTimeFieldList(), (std::vector<float>{10, 11, 20, 99}));
    EXPECT_EQ(BuildLevel_ExcleData::GetData().GetIDFieldList(), (std::vector<std::int16_t>{3, 3, 4, 3}));
    EXPECT_TRUE(TipExplor_ExcleData::GetTipsIdFieldList().empty());
    EXPECT_TRUE(TipExplor_ExcleData::GetArray().empty());
}

// Without a first row there is nothing to fall back to, so lookups hand out a row of default
// values. Callers get a usable reference in all three cases, and the log tells an empty sheet, a
// missing one and unreadable text apart.
TEST_F(ConfigFamily, EmptyMissingAndUnreadableSheetsHandOutAnEmptyRow) {
    EXPECT_EQ(TipExplor_ExcleData::GetArrayLenth(), 0);
    EXPECT_EQ(TipExplor_ExcleData::GetDataByID(1).BaseShowTime, 0.0f);
    EXPECT_TRUE(log.Contains("表格：TipExplor 中找不到ID： 1"));
    EXPECT_EQ(TipExplor_ExcleData::GetDataByIndex(0).TipsId, 0);
    EXPECT_EQ(Bouns_ExcleData::GetDataByID(1).ID, 0);  // no file at all
    EXPECT_TRUE(TipsShowFloating_ExcleData::GetDataByIndex(3).FloatingText.empty());
    EXPECT_TRUE(log.Contains("table TipsShowFloating: row -, column -: not readable JSON"));
    EXPECT_TRUE(log.Contains("table Bouns: row -, column -: no sheet text"));
    EXPECT_TRUE(log.Contains("table TipExplor: row -, column -: no rows"));
}

TEST(ConfigFamilyLoad, LoadsOnceAlsoAfterAFailedLoad) {
    std::map<std::string, int, std::less<>> calls;
    bool fail = true;
    TableSourceScope scope([&](std::string_view sheet) -> std::optional<std::string> {
        // Counts how often each sheet's text is requested, which is the only way to see from
        // outside that a load was not repeated.
        ++calls[std::string(sheet)];
        if (fail) return std::nullopt;
        return std::string(R"([{"ID": 7, "fuzhuangModel": 2}])");
    });
    // The first lookup triggers the load, which fails, so the value comes from the empty default
    // row.
    EXPECT_EQ(EmployeeModel_ExcleData::GetDataByID(7).fuzhuangModel, 0);
    fail = false;  // the sheet would load now, but the slot is already filled
    EXPECT_EQ(EmployeeModel_ExcleData::GetDataByID(7).fuzhuangModel, 0);
    EXPECT_EQ(EmployeeModel_ExcleData::GetArrayLenth(), 0);
    EXPECT_EQ(calls["EmployeeModel"], 1);
    // This table is first touched after the source recovered, so it loads normally. One sheet's
    // failure does not affect another.
    EXPECT_EQ(CanteenDish_ExcleData::GetArrayLenth(), 1);
    (void)CanteenDish_ExcleData::GetArray();
    (void)CanteenDish_ExcleData::GetDataByIndex(0);
    // The row count, the array and the index lookup all share the single load.
    EXPECT_EQ(calls["CanteenDish"], 1);
}

}  // namespace
}  // namespace game
