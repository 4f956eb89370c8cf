// The table validator on the authored content and on content with one broken cell each: every
// problem names its sheet, row and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/config/config_tables.h"
#include "game/config/table_validator.h"

namespace game {
namespace {

// The tests copy an authored sheet, break one value, serve the changed text to the validator in
// place of the file and search the returned problem lines for the expected one. The fixture's
// Validate and Sheet both read the folder held here, so an edit to the shipped tables can move the
// rows that the cases point at. Table text arrives through the shared ConfigTables::textSource(),
// which has to be set before ValidateTables runs and is cleared after each test.
const std::filesystem::path kContent = std::filesystem::path(SHELTER_SOURCE_DIR) / "content";

class ConfigValidator : public ::testing::Test {
protected:
    // Runs after failed tests too. The text source is shared state, so without this a broken sheet
    // would stay in place for later tests in the same program.
    void TearDown() override {
        ConfigTables::ResetForTests();
        ConfigTables::textSource() = nullptr;
    }
    // The authored tables with the given sheets replaced.
    static std::vector<std::string> Validate(std::map<std::string, std::string, std::less<>> replaced) {
        // The reset comes before the new source is set, so that no case works on the tables of the
        // one before it; one test calls this function many times.
        ConfigTables::ResetForTests();
        // The lambda owns the map, because the source stays installed after this function returns.
        // The map's std::less<> lets find take the string_view without building a string. An empty
        // optional means "not replaced here" and leaves the sheet to the next layer.
        auto memory = [replaced = std::move(replaced)](std::string_view sheet) -> std::optional<std::string> {
            auto it = replaced.find(sheet);
            if (it == replaced.end()) return std::nullopt;
            return it->second;
        };
        // The order matters: memory is asked first, so a replaced sheet hides its file, while the
        // other sheets still come from disk. That keeps the rest of the content valid around the
        // one broken cell.
        ConfigTables::textSource() = ConfigTables::LayeredSource({memory, ConfigTables::DirectorySource(kContent / "tables")});
        return ValidateTables({kContent / "languages"});
    }
    // Returns a fresh copy on each call, so a case can change it freely. A missing or malformed
    // file makes parse throw, which fails the test.
    static nlohmann::json Sheet(const std::string& name) {
        std::ifstream in(kContent / "tables" / (name + ".json"));
        return nlohmann::json::parse(in);
    }
};

// Matches any part of a line, so an expected text may stop before the end of the message. An empty
// list gives false.
bool Has(const std::vector<std::string>& lines, std::string_view want) {
    for (const auto& l : lines)
        if (l.find(want) != std::string::npos) return true;
    return false;
}

// Compares with an empty list rather than testing for emptiness, so a failure prints the problems
// found. The other tests lean on this one: they assume that the unbroken content raises nothing.
TEST_F(ConfigValidator, AuthoredContentIsValid) { EXPECT_EQ(Validate({}), std::vector<std::string>{}); }

TEST_F(ConfigValidator, BrokenCellsAreNamed) {
    // One broken cell and the problem it must raise. The row counts from 0, as in the messages:
    // row 3 of BuildLevel is the fourth row, where level 4 is expected and 7 is refused.
    struct Case {
        const char* sheet;
        int row;
        const char* column;
        nlohmann::json value;
        const char* problem;
    };
    // Braced values become JSON arrays, even {1}; an empty one has to be spelled json::array(),
    // since {} would give null. Values are chosen to reach one rule: {60, 20, 30} has three
    // periods where four are needed, while {60, 0, 40, 40} has the right count and fails on its
    // zero. The problem may name another place than the edited cell: LvMax 12 in TowerBase is
    // reported under TowerLevel with row "-", because the level rows are what is missing.
    const Case cases[] = {
        {"BuildLevel", 0, "OutPutMatID", 99, "table BuildLevel: row 0, column OutPutMatID: resource 99 has no row"},
        {"BuildLevel", 3, "lv", 7, "table BuildLevel: row 3, column lv: is 7, expected 4"},
        {"BuildLevel", 0, "CostTime", 25, "table BuildLevel: row 0, column CostTime: a level-1 cycle takes 10..20 s"},
        {"BuildBase", 4, "PutUpCost", {77, 1}, "table BuildBase: row 4, column PutUpCost: element 0: resource 77"},
        {"BuildLevel", 476, "MAX", 0, "table BuildLevel: row 476, column MAX: the weapon room's bullet capacity must be above 0"},
        {"BuildLevel", 326, "CostTime", 0, "table BuildLevel: row 326, column CostTime: a growing cycle takes some seconds"},
        {"BuildBase", 20, "WorkUnlock", {0, 1, 0, 0, 0, 0}, "table BuildBase: row 20, column WorkUnlock: the garage's levels must open 3 cars"},
        {"LandAssart", 5, "UnlockRoomID", 40, "table LandAssart: row 5, column UnlockRoomID: room kind 40 does not exist"},
        {"LandAssart", 6, "UnlockRoomNeedMatId", {1, 2, 3}, "table LandAssart: row 6, column UnlockRoomNeedMatId: a clearing asks at most two materials"},
        {"ResourceType", 2, "ExploreValue", 0, "table ResourceType: row 2, column ExploreValue: must be above 0"},
        {"CanteenDish", 1, "Name", {65, 999}, "table CanteenDish: row 1, column Name: text [65, 999] has no English line"},
        {"TranstionConfig", 3, "Order", 5, "table TranstionConfig: row 3, column Order: only authored languages are listed"},
        {"StageWave", 0, "WaveDifficulty", 1.0, "table StageWave: row 0, column WaveDifficulty: row 0 is the guided first wave"},
        {"StageWave", 4, "EnemyID", 1500, "table StageWave: row 4, column EnemyID: monster kind 1500 does not exist"},
        {"StageWave", 2, "StartTime", 200, "table StageWave: row 2, column StartTime: the last batch comes at"},
        {"WallBase", 2, "Worker", 9, "table WallBase: row 2, column Worker: 9 posts, the door has 6 post points"},
        {"TowerBase", 0, "skill", {1}, "table TowerBase: row 0, column skill: has 1 entries, UnlockSkill has 2"},
        {"TowerBase", 1, "LvMax", 12, "table TowerLevel: row -, column ID: tower kind 1201 has 10 level rows, LvMax is 12"},
        {"TowerSkill", 3, "Duration", {50}, "table TowerSkill: row 3, column Duration: skill 4 reads 2 parameters"},
        {"HeroBase", 0, "maxStar", 6, "table HeroBase: row 0, column maxStar: stars run 1..5"},
        {"ExploreCampLev", 0, "EventNum", {1, 3}, "table ExploreCampLev: row 0, column EventNum: a route needs at least 2 events"},
        {"Task", 0, "objID", 55, "table Task: row 0, column objID: room kind 55 does not exist"},
        {"Tech", 8, "UpgradeCost", {-2}, "table Tech: row 8, column UpgradeCost: technology 9 is paid with book 1"},
        {"Tech", 3, "CondUnlockID", {7}, "table Tech: row 3, column CondUnlockID: prerequisite 7 is not a lower id"},
        {"StoreHeroExp", 0, "heroCount", 0, "table StoreHeroExp: row 0, column heroCount: pack 1 must grant above 0"},
        {"HeroPayGiftPurchase", 2, "giftId", {1001, 10001, 11006}, "table HeroPayGiftPurchase: row 2, column giftId: entry 0 is the manager"},
        {"EmployeeAttrDecay", 1, "PayTime", {60, 20, 30}, "table EmployeeAttrDecay: row 1, column PayTime: needs 4 periods"},
        {"EmployeeAttrDecay", 2, "PayTime", {60, 0, 40, 40}, "table EmployeeAttrDecay: row 2, column PayTime: periods are positive"},
        {"EmployeeAttrDecay", 0, "HungerPerMin", {1, 2, 3}, "table EmployeeAttrDecay: row 0, column HungerPerMin: needs 1 or 2 rates"},
        {"EmployeeAttrDecay", 3, "ActionType", 4, "table EmployeeAttrDecay: row 3, column ActionType: rows go by activity"},
        {"EmployeeDebuff", 1, "ID", 109, "table EmployeeDebuff: row -, column ID: the people screen's row 102 is missing"},
        {"CanteenDish", 0, "PayTime", nlohmann::json::array(), "table CanteenDish: row 0, column PayTime: a meal needs a positive length"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = Sheet(c.sheet);
        // Indexing past the end of a JSON array adds null rows instead of failing, so the row must
        // exist in the authored sheet.
        doc[static_cast<std::size_t>(c.row)][c.column] = c.value;
        auto problems = Validate({{c.sheet, doc.dump()}});
        // Other problems may appear beside the expected one, as one bad cell can break several
        // rules. Only the first is printed, and the empty check keeps problems[0] from being read
        // when there is none.
        EXPECT_TRUE(Has(problems, c.problem)) << c.problem << "\n got " << (problems.empty() ? "" : problems[0]);
    }
}

TEST_F(ConfigValidator, ConstantsNeedACompleteDay) {
    struct Case {
        const char* member;
        nlohmann::json value;
        const char* problem;
    };
    // Each case breaks the cover of the day differently. With NightTime starting at 20, hour 19
    // belongs to no segment; with NoonTime starting at 11, hour 11 belongs to two, and that is
    // reported under DawnTime, not under the edited member.
    const Case cases[] = {
        {"NoonTime", {11, 13}, "table AppConst: row 0, column DawnTime: hour 11 lies in 2 day segments"},
        {"NightTime", {20, 24}, "hour 19 lies in 0 day segments"},
        {"DawnTime", {0, 3}, "the attack runs from 0:00 for at least 4 game hours"},
        {"DayOrNightTime", {19, 4}, "column DayOrNightTime: day may not begin before the morning segment"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = Sheet("AppConst");
        // AppConst is a single object, not an array of rows, so the member is set directly; the
        // messages still call it row 0.
        doc[c.member] = c.value;
        // Dawn cut to 0..3 is an hour short of the 4 wanted. Morning is made to start at 3 so that
        // no gap opens between the two segments.
        if (std::string_view(c.member) == "DawnTime") doc["MorningTime"] = {3, 12};
        EXPECT_TRUE(Has(Validate({{"AppConst", doc.dump()}}), c.problem)) << c.problem;
    }
}

TEST_F(ConfigValidator, MissingSheetsAreErrors) {
    ConfigTables::ResetForTests();
    // Only the fixture folder serves as source here, with no layer over the authored tables, so an
    // absent sheet stays absent. Such a problem concerns no single cell, hence "-" for both row
    // and column.
    ConfigTables::textSource() = ConfigTables::DirectorySource(std::filesystem::path(SHELTER_TEST_FIXTURES) / "config" / "family");
    auto problems = ValidateTables({});
    EXPECT_TRUE(Has(problems, "table Tech: row -, column -: no sheet text"));
    EXPECT_TRUE(Has(problems, "table AppConst: row -, column -: no sheet text"));
}

}  // namespace
}  // namespace game
