// The validator rules the game state adds: shipped content passes, broken rows are named.
#include <gtest/gtest.h>

#include "game/config/config_tables.h"
#include "game/state/state_table_rules.h"
#include "support/state_test_support.h"

namespace {

using namespace game;

// The tests load table sheets through StateTables, run the game-state rules over them and flatten
// the reported problems into text lines. The sheets must be read before Problems is called, since
// the rules look at whatever was loaded last. One test expects no lines from the shipped tables;
// the other swaps in broken sheets and looks for a message about each fault.
std::vector<std::string> Problems() {
    std::vector<TableProblems> out;
    validator_rules::GameStateRules(out);
    std::vector<std::string> lines;
    for (auto& p : out)
        for (auto& l : p.Lines()) lines.push_back(l);
    return lines;
}

class StateTableRules : public state_test::StateTest {};

TEST_F(StateTableRules, ShippedTablesPass) {
    StateTables::ReadSheetsFrom(ConfigTables::DirectorySource(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"));
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

TEST_F(StateTableRules, BrokenRowsAreReported) {
    const auto fixtures = state_test::FixtureDir() / "tables";
    StateTables::ReadSheetsFrom([fixtures](std::string_view sheet) -> std::optional<std::string> {
        if (sheet == "LandLayout")
            return R"([{"ID":1,"UnlockCond":1,"RoomDefault":3},{"ID":2,"UnlockCond":1}])";
        // The two flags are the wrong way round for their rows, and all other resources are
        // absent, which gives the "has no row" message.
        if (sheet == "ResourceType") return R"([{"ID":1,"isUniversal":1},{"ID":10001,"isUniversal":0}])";
        if (sheet == "WallBase") return R"([{"ID":2,"Hp":10}])";
        // Valid JSON without rows, so it is the row 0 checks that complain and not the parser.
        if (sheet == "StoreConst" || sheet == "EmployeeBaseAttr") return "[]";
        return state_test::ReadText(fixtures / (std::string(sheet) + ".json"));
    });
    const auto lines = ::testing::PrintToString(Problems());
    for (const char* expect : {"only account-wide resources have 1", "an account-wide resource needs 1",
                               "resource 15 has no row", "needs 7 lands, has 2", "land 1 is open from the start",
                               "door plots (1 or 2)", "wall needs level 1", "new survivors need row 0",
                               "offline limit needs row 0"})
        EXPECT_NE(lines.find(expect), std::string::npos) << expect << "\n" << lines;
}

}  // namespace
