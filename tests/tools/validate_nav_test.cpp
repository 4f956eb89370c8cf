// The navigation content check: the game's own content passes whole; a broken fixture is refused
// naming file, object and rule of each fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nav/nav_graph.h"
#include "tools/validate_nav/nav_validate.h"

namespace {

bool Has(const navcheck::Report& r, const std::string& text) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&text](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(NavValidate, TheChapterContentPasses) {
    const auto r = navcheck::ValidateNavContent(std::filesystem::path(SHELTER_SOURCE_DIR) / "content");
    engine::nav::NavSettings::Reset();
    for (const auto& p : r.problems) ADD_FAILURE() << p;
    EXPECT_EQ(r.plots, 31);
    EXPECT_EQ(r.kinds, 21);
    EXPECT_GE(r.graphs, 1);
}

TEST(NavValidate, ABrokenFixtureIsRefusedFaultByFault) {
    const auto r = navcheck::ValidateNavContent(std::filesystem::path(SHELTER_TEST_FIXTURES) / "nav_broken");
    engine::nav::NavSettings::Reset();
    const char* expected[] = {
        "Chapter_1.nav.json: object \"island\": connected: 2 node(s) are cut off",
        "Chapter_2.nav.json: object \"graph\": reads: ",
        "edge 0 (a -> b): field \"area\": unknown area \"Lava\"",
        "edge 1 (a -> x): field \"to\": unknown node \"x\"",
        "AIPath.json: object \"RoomDoor\": lands: 1 lands, 7 wanted",
        "AIPath.json: object \"land_1\": lands: 1 plots, 2 wanted",
        "AIPath.json: object \"plot_1_1/door1\": on ground",
        "AIPath.json: object \"HeroPos\": present",
        "AIPath.json: object \"Office/0\": on ground",
        "Room_a_Path.json: object \"EnterRoomPath2\": complete: 0 point(s), at least 2 wanted",
        "Room_a_Path.json: object \"ExitRoomPath2/0\": on piece",
        "Room_a_Path.json: object \"workerPos/0\": on piece",
        // One worker point while its rooms reach two workstations (the 5 after the list's end counts not).
        "Room_a_Path.json: object \"workerPos\": workstations: 1 worker point(s), the kind reaches 2",
        "Room_b_Path.json: object \"Room_b_Path\": piece: no Room_b_NavMesh.json",
        "PathData.json: object \"Walkable_a_TO_b\": well formed: a point is not a finite x/y/z",
    };
    for (const char* e : expected) EXPECT_TRUE(Has(r, e)) << e;
    // The two reader errors each match the "reads" line too.
    EXPECT_EQ(r.problems.size(), std::size(expected) - 1) << ::testing::PrintToString(r.problems);
}

}  // namespace
