// The typed sheet reader: cell type checks, caps on size, nesting and strings, and the problem
// lines naming sheet, row and column.
#include <gtest/gtest.h>

#include "game/config/tables.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using testing::ConfigFixtures;
using testing::TableSourceScope;
using testing::TextSource;

// Loads malformed sheets through the typed tables and checks both what ConfigTables::ProblemsOf
// reports for a sheet and what values end up in its rows. A TableSourceScope supplies the text,
// from a fixture directory or from inline strings, and has to be open before the table is read.
// HasLine matches a fragment anywhere in a line, so an expectation may give a whole line or just
// part of one.
bool HasLine(const std::vector<std::string>& lines, std::string_view want) {
    for (const auto& l : lines)
        if (l.find(want) != std::string::npos) return true;
    return false;
}

TEST(ConfigReader, BadCellsAreNamedBySheetRowAndColumn) {
    TableSourceScope scope(ConfigTables::DirectorySource(ConfigFixtures() / "bad_cells"));
    EmployeeModel_ExcleData::Load();
    EmployeeBaseAttr_ExcleData::Load();
    TipsShowFloating_ExcleData::Load();
    const char* expected[] = {
        "table EmployeeModel: row 1, column ID: 40000 is out of range -32768..32767",
        "table EmployeeModel: row 2, column ID: expected a whole number, got string",
        "table EmployeeModel: row 3, column fuzhuangModel: expected a whole number in -2147483648..2147483647, got 1.5",
        "table EmployeeModel: row 4, column colour: no such column",
        "table EmployeeBaseAttr: row 0, column BaseMoveSpeed: 1e+39 is not a finite 32-bit float",
        "table EmployeeBaseAttr: row 0, column staminaThreshold: expected a whole number, got boolean",
        "table TipsShowFloating: row 0, column FloatingText: a text pair needs [sheet key, line], got 3 entries",
        "table TipsShowFloating: row 1, column FloatingText: a text pair needs [sheet key, line], got 1 entries",
        "table TipsShowFloating: row 3, column FloatingText: element 1: expected a whole number, got string",
    };
    // Problems are kept per sheet, so the three lists are joined; the expected texts carry their
    // sheet's name and cannot match another sheet's line.
    std::vector<std::string> all = ConfigTables::ProblemsOf("EmployeeModel");
    for (const char* s : {"EmployeeBaseAttr", "TipsShowFloating"})
        for (auto& l : ConfigTables::ProblemsOf(s)) all.push_back(l);
    for (const char* want : expected) EXPECT_TRUE(HasLine(all, want)) << want;
    // The fragment leaves out the sheet name, so it rules out a FloatingText complaint about row 2
    // in the whole joined list.
    EXPECT_FALSE(HasLine(all, "row 2, column FloatingText"));
    // A bad cell stays zero; the rest of the row is read.
    EXPECT_EQ(EmployeeModel_ExcleData::GetDataByIndex(1).ID, 0);
    // Row 4 also holds the unknown column colour, yet its ID is still read.
    EXPECT_EQ(EmployeeModel_ExcleData::GetDataByIndex(4).ID, 4);
    EXPECT_EQ(EmployeeBaseAttr_ExcleData::GetDataByIndex(0).HungerMaxValue, 100);
    // One bad element drops the whole list: element 1 is a string, and element 0 is not kept
    // either.
    EXPECT_TRUE(TipsShowFloating_ExcleData::GetDataByIndex(3).FloatingText.empty());
}

TEST(ConfigReader, CapsRefuseTheWholeSheet) {
    // Nine nested arrays, one more than the limit of 8.
    std::string deep = std::string(9, '[') + std::string(9, ']');
    std::string longString = R"([{"bz": ")" + std::string(4097, 'a') + R"("}])";
    // 8388608 spaces plus two brackets make 8388610 bytes, two over the cap. The text is otherwise
    // a valid empty array, so only its size can be the reason for refusal.
    std::string huge = "[" + std::string(8u * 1024u * 1024u, ' ') + "]";
    struct Case {
        const char* sheet;
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"Bouns", deep, "table Bouns: row -, column -: nested deeper than 8"},
        {"Bouns", longString, "table Bouns: row -, column -: a string is longer than 4096 bytes"},
        {"Bouns", huge, "over the 8388608 byte cap"},
        {"Bouns", R"({"ID": 1})", "table Bouns: row -, column -: expected an array of rows"},
        {"Bouns", R"([1, {"ID": 2}])", "table Bouns: row 0, column -: row is not an object"},
    };
    for (const Case& c : cases) {
        TableSourceScope scope(TextSource({{c.sheet, c.text}}));
        Bouns_ExcleData::Load();
        EXPECT_TRUE(HasLine(ConfigTables::ProblemsOf(c.sheet), c.problem)) << c.problem;
    }
    // Eight levels deep is still fine: sheet, row, an array cell and five more.
    TableSourceScope scope(TextSource({{"Bouns", "[[[[[[[[]]]]]]]]"}}));
    Bouns_ExcleData::Load();
    // The first row here is an array and not an object, so other problems may be listed; only the
    // nesting one is ruled out.
    EXPECT_FALSE(HasLine(ConfigTables::ProblemsOf("Bouns"), "nested"));
}

TEST(ConfigReader, AtMostTwentyLinesPerSheetThenACount) {
    std::string text = "[";
    // The comma goes before each row but the first, giving 25 rows with one wrong cell each.
    for (int i = 0; i < 25; ++i) text += std::string(i ? "," : "") + R"({"ID": "bad"})";
    text += "]";
    TableSourceScope scope(TextSource({{"Bouns", text}}));
    Bouns_ExcleData::Load();
    auto lines = ConfigTables::ProblemsOf("Bouns");
    // 25 problems give 20 lines of their own and one closing line for the remaining 5.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.back(), "table Bouns: 5 more problems");
    // The cap limits the report only; all 25 rows are still there.
    EXPECT_EQ(Bouns_ExcleData::GetArrayLenth(), 25);
}

TEST(ConfigReader, NullAndMissingMembersStayZero) {
    TableSourceScope scope(TextSource({{"Bouns", R"([{"ID": null}, {}])"}}));
    // There is no Load call here, so the getter itself has to bring in the scope's two rows.
    EXPECT_EQ(Bouns_ExcleData::GetArrayLenth(), 2);
    EXPECT_EQ(Bouns_ExcleData::GetDataByIndex(0).ID, 0);
    // An explicit null counts as an absent member, not as a wrong type, so neither row is
    // reported.
    EXPECT_TRUE(ConfigTables::ProblemsOf("Bouns").empty());
}

}  // namespace
}  // namespace game
