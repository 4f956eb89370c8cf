// The validator's clock rules: the day and night hours, and the first day's reward row.
#include <gtest/gtest.h>

#include "game/config/table_validator_rules.h"
#include "support/clock_test_support.h"

namespace {

std::vector<std::string> ClockProblems() {
    (void)game::GameConst::Load();  // as the validator's load of every sheet does first
    std::vector<game::TableProblems> out;
    game::validator_rules::ClockRules(out);
    std::vector<std::string> lines;
    for (const auto& p : out)
        for (auto& l : p.Lines()) lines.push_back(l);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(ClockContentRules, AuthoredTablesPass) {
    game::StateTables::ReadSheetsFrom(game::ConfigTables::DirectorySource(
        std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"));
    game::GameConst::ResetForTests();
    EXPECT_TRUE(ClockProblems().empty());
}

TEST(ClockContentRules, BadHoursAndAnUnpayableFirstRewardAreNamed) {
    clock_test::UseClockTables("AppConst_badhours");  // day from 20, night from 6; MorningTime 0
    const auto lines = ClockProblems();
    EXPECT_TRUE(Has(lines, "column DayOrNightTime: day must begin before night does"));
    EXPECT_TRUE(Has(lines, "column MorningTime: element 0: hour 0 outside 1..23"));
    EXPECT_FALSE(Has(lines, "Stage"));  // row 0 of the fixture pays
    game::GameConst::ResetForTests();
}

}  // namespace
