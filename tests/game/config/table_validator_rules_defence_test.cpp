// The table rules the night battle's screens rely on: the bullet bar's constants, stage rewards
// before their zero ids, and the monster card's type and rating columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/game_const.h"
#include "game/config/table_validator_rules.h"
#include "support/config_test_support.h"

namespace {

using game::testing::ContentWith;
using game::testing::TableSourceScope;

// Runs the defence rules over the authored sheets, which must give none of the named complaints,
// and then over copies with deliberately broken cells, which must give them all. Edited makes such
// a copy from the authored JSON, and ContentWith puts it in place of the sheet of that name. The
// AppConst row takes a separate path through GameConst::Check, which is handed the row directly.
bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

// The rules read whichever sheets are in force, so a test opens its TableSourceScope before
// calling this. The lines of all the problem lists are flattened into one.
std::vector<std::string> DefenceProblems() {
    std::vector<game::TableProblems> out;
    game::validator_rules::DefenceRules(out);
    std::vector<std::string> lines;
    for (const auto& p : out)
        for (auto& l : p.Lines()) lines.push_back(l);
    return lines;
}

// The authored sheet with `edit` applied to its JSON.
template <class F>
std::string Edited(const char* sheet, F edit) {
    // The source is called directly, so the edit starts from the authored text whatever scope is
    // open.
    auto text = game::ConfigTables::DirectorySource(game::testing::ContentTables())(sheet);
    auto j = nlohmann::json::parse(*text);
    edit(j);
    return j.dump();
}

TEST(ZombieScreenRules, AuthoredTablesPass) {
    TableSourceScope scope(game::ConfigTables::DirectorySource(game::testing::ContentTables()));
    const auto lines = DefenceProblems();
    // Only these fragments are ruled out; a line about another column would not fail the test.
    for (const char* column : {"ArmorType", "Size", "AttShowUI", "StageRewardNum", "rewards come before"})
        EXPECT_FALSE(Has(lines, column)) << column;
    game::TableProblems p("AppConst");
    game::GameConst::Check(*game::GameConst::Ins(), p);
    EXPECT_TRUE(p.Lines().empty());
}

TEST(ZombieScreenRules, BadBulletConstantsStageRewardsAndCardColumnsAreNamed) {
    // The lambda returns the row by value and closes its scope, so the edits below change a
    // private copy and not the shared constants.
    game::AppConst_ExcleField c = [] {
        TableSourceScope scope(game::ConfigTables::DirectorySource(game::testing::ContentTables()));
        return *game::GameConst::Ins();
    }();
    // Three constants are broken at once, so a complaint about one must not hide the next.
    c.FightBulletWaring = 120;
    c.FightBulletAdd = -1;
    c.BuyBullet = 0;
    game::TableProblems p("AppConst");
    game::GameConst::Check(c, p);
    const auto constLines = p.Lines();
    for (const char* column : {"FightBulletWaring", "FightBulletAdd", "BuyBullet"}) EXPECT_TRUE(Has(constLines, column)) << column;

    TableSourceScope scope(ContentWith({
        {"Stage", Edited("Stage", [](nlohmann::json& j) {
             // Row 0 has the id 0 before the id 3, so a reward follows a zero id. Both lists keep
             // two entries, so the order is what is wrong.
             j[0]["StageRewardType"] = {0, 3};
             j[0]["StageRewardNum"] = {5, 5};
             // Row 1 loses its amounts while its types stay as authored.
             j[1]["StageRewardNum"] = nlohmann::json::array();
         })},
        {"EnemyBase", Edited("EnemyBase", [](nlohmann::json& j) {
             j[0]["ArmorType"] = 3;
             j[0]["Size"] = 0;
             // This one cell must give two lines: one for the cell as a whole, and one for element
             // 0, where 6 is above 5.
             j[0]["AttShowUI"] = {6, 1};
         })},
    }));
    const auto lines = DefenceProblems();
    EXPECT_TRUE(Has(lines, "row 0, column StageRewardType: rewards come before the zero ids"));
    EXPECT_TRUE(Has(lines, "row 1, column StageRewardNum"));
    EXPECT_TRUE(Has(lines, "column ArmorType"));
    EXPECT_TRUE(Has(lines, "column Size"));
    EXPECT_TRUE(Has(lines, "column AttShowUI: needs a rating"));
    EXPECT_TRUE(Has(lines, "column AttShowUI: element 0: ratings are 0..5"));
}

}  // namespace
