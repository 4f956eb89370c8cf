// The game-constant sheet: retry after a failed load and the full check of its record.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/config/game_const.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using testing::ContentTables;
using testing::TableSourceScope;
using testing::TextSource;

// Drives GameConst with good, missing and damaged versions of the AppConst sheet and watches what
// it loads, refuses and counts. This helper parses the authored sheet, which the tests serve
// unchanged or with one member altered. Reads through Ins load on demand, while Load returns its
// problems as a list. A refused record leaves GameConst unloaded, with generation 0 and zero
// values for readers.
nlohmann::json AuthoredConstants() {
    std::ifstream in(ContentTables() / "AppConst.json");
    return nlohmann::json::parse(in);
}

TEST(ConfigGameConst, FailedLoadIsRetriedOnTheNextRead) {
    int calls = 0;
    std::string good = AuthoredConstants().dump();
    // The first call gives no text, the second a record that parses but is refused for its zero
    // WholeDayMins, and later calls the authored one. The lambda holds calls and good by
    // reference, so both are declared before the scope and outlive it.
    TableSourceScope scope([&](std::string_view) -> std::optional<std::string> {
        ++calls;
        if (calls == 1) return std::nullopt;
        if (calls == 2) return std::string("{\"WholeDayMins\": 0}");
        return good;
    });
    // Readers that keep answers worked out from the record go by its generation: none (0) for
    // the all-zero record, a new one for each record loaded.
    EXPECT_EQ(GameConst::Ins()->WholeDayMins, 0);
    // IsLoaded and Generation only report. If they tried a load, the source would move on to its
    // next answer and the count of 3 below would fail.
    EXPECT_FALSE(GameConst::IsLoaded());
    EXPECT_EQ(GameConst::Generation(), 0u);
    EXPECT_EQ(GameConst::Ins()->WholeDayMins, 0);
    EXPECT_FALSE(GameConst::IsLoaded());
    EXPECT_EQ(GameConst::Generation(), 0u);
    EXPECT_EQ(GameConst::Ins()->WholeDayMins, 18);
    EXPECT_TRUE(GameConst::IsLoaded());
    const unsigned loaded = GameConst::Generation();
    EXPECT_NE(loaded, 0u);
    EXPECT_EQ(GameConst::Ins()->OfflineRewards.size(), 7u);
    EXPECT_EQ(GameConst::Generation(), loaded);  // reads of the loaded record leave it
    // Two failed reads and one good one; reads after that did not go back to the source.
    EXPECT_EQ(calls, 3);
    GameConst::ResetForTests();
    EXPECT_EQ(GameConst::Generation(), 0u);
    EXPECT_EQ(GameConst::Ins()->WholeDayMins, 18);
    // The reloaded content is the same, yet the generation must differ from the earlier one, or a
    // reader with answers kept from before the reset would take them as current.
    EXPECT_NE(GameConst::Generation(), loaded);
    EXPECT_NE(GameConst::Generation(), 0u);
}

TEST(ConfigGameConst, UnusableRecordsAreRefusedWithTheirColumn) {
    struct Case {
        const char* member;
        nlohmann::json value;  // null removes the member
        const char* problem;
    };
    // A braced list becomes a JSON array, so {19} is one entry where two are needed. The empty
    // array is spelled out because {} would make a null, which here means removing the member.
    const Case cases[] = {
        {"WholeDayMins", 0, "table AppConst: row 0, column WholeDayMins: must be above 0"},
        {"WholeDayMins", nullptr, "table AppConst: row 0, column WholeDayMins: missing"},
        {"BuildFinishCostGem", {0, 1}, "column BuildFinishCostGem: element 0: build points per step must be above 0"},
        {"BuildFinishCostGem", {60}, "column BuildFinishCostGem: needs 2 entries, has 1"},
        {"OfflineRewards", {1, 1, 1, 1, 1, 1}, "column OfflineRewards: needs 7 entries, has 6"},
        {"ZombieAttackTime", nlohmann::json::array(), "column ZombieAttackTime: needs 1 entries, has 0"},
        {"DawnTime", {0, 25}, "column DawnTime: element 1: hour 25 is outside 0..24"},
        {"NightTime", {19}, "column NightTime: needs 2 entries, has 1"},
        {"GameStartTime", {7, 60}, "column GameStartTime: needs [hour 0..23, minute 0..59]"},
        {"HaveMealTime", "5", "column HaveMealTime: expected a whole number, got string"},
        {"Colour", 1, "column Colour: no such column"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's damage does not carry into the next.
        nlohmann::json doc = AuthoredConstants();
        if (c.value.is_null()) doc.erase(c.member);
        else doc[c.member] = c.value;
        TableSourceScope scope(TextSource({{"AppConst", doc.dump()}}));
        auto problems = GameConst::Load();
        bool found = false;
        for (const auto& p : problems) found = found || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.problem;
        // One bad column is enough to refuse the whole record.
        EXPECT_FALSE(GameConst::IsLoaded()) << c.member;
    }
}

}  // namespace
}  // namespace game
