// The boot check: the authored boot sheets pass; a corrupted one names itself.
#include <gtest/gtest.h>

#include "game/config/game_const.h"
#include "game/config/tables.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using testing::ContentTables;
using testing::ContentWith;
using testing::TableSourceScope;

// Feeds sheet texts to ConfigTables through a TableSourceScope and compares the problems that
// CheckBootSheets and BootRefusal report. The source is either the authored directory or the
// authored content with chosen sheets replaced by broken text. A scope has to be open before the
// check runs, since the check reads its sheets from there.
TEST(ConfigBoot, AuthoredBootSheetsPass) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    EXPECT_EQ(ConfigTables::CheckBootSheets(), std::vector<std::string>{});
    // Nothing here loads the constants directly, so the check itself must have done it.
    EXPECT_TRUE(GameConst::IsLoaded());
    EXPECT_EQ(ResourceType_ExcleData::GetArrayLenth(), 47);
}

TEST(ConfigBoot, CorruptedBootSheetsAreNamed) {
    struct Case {
        const char* sheet;
        const char* text;
        const char* problem;
    };
    // Rows count from 0: the EmployeeDebuff IDs run 101, 103, so row 1 holds 103 where 102 must
    // stand. A problem with the sheet as a whole shows "-" for row and column.
    const Case cases[] = {
        {"ResourceType", "[{\"ID\": 1}]", "table ResourceType: row -, column -: needs at least 15 rows, has 1"},
        {"LandLayout", "[", "table LandLayout: row -, column -: not readable JSON"},
        {"EmployeeDebuff", "[{\"ID\":101},{\"ID\":103},{\"ID\":201},{\"ID\":202},{\"ID\":301},{\"ID\":302}]",
         "table EmployeeDebuff: row 1, column ID: must be 102"},
        {"TranstionConfig", "[{\"ID\": 2}]", "table TranstionConfig: row -, column ID: language 1 (the fallback) is missing"},
        {"WallBase", "[{\"ID\": 2}]", "table WallBase: row 0, column ID: is 2, expected 1"},
        {"AppConst", "[]", "table AppConst: row -, column -: expected one object of constants"},
    };
    for (const Case& c : cases) {
        // Opened inside the loop so that each case breaks one sheet and leaves the others as
        // authored.
        TableSourceScope scope(ContentWith({{c.sheet, c.text}}));
        auto problems = ConfigTables::CheckBootSheets();
        ASSERT_FALSE(problems.empty()) << c.sheet;
        bool found = false;
        for (const auto& p : problems) found = found || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.problem;
        // Only the corrupted sheet is named.
        for (const auto& p : problems) EXPECT_NE(p.find(std::string("table ") + c.sheet + ":"), std::string::npos) << p;
    }
}

TEST(ConfigBoot, NonBootSheetsAreNotLoadedByTheCheck) {
    TableSourceScope scope(ContentWith({{"Tech", "["}}));
    EXPECT_TRUE(ConfigTables::CheckBootSheets().empty());
    // Asking for problems must not load the sheet either, or the unreadable "[" would show up
    // here.
    EXPECT_TRUE(ConfigTables::ProblemsOf("Tech").empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ConfigBoot, RefusalIsOneMessageNamingTheSheets) {
    testing::TableSourceScope good(ConfigTables::DirectorySource(testing::ContentTables()));
    EXPECT_FALSE(ConfigTables::BootRefusal().has_value());
    // Opened while the first scope is still alive; the later source must win and the sheets be
    // read again.
    testing::TableSourceScope bad(testing::ContentWith({{"LandLayout", "["}, {"TipsShow", "[]"}}));
    auto message = ConfigTables::BootRefusal();
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("table LandLayout: row -, column -: not readable JSON"), std::string::npos);
    EXPECT_NE(message->find("table TipsShow: row -, column -: no rows"), std::string::npos);
}

}  // namespace
}  // namespace game
