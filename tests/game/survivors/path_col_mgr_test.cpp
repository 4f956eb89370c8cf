// The chapter's path points: the monster spawn-route choice and lanes, the saved-path shortcut
// both ways, and the saved-path file (round trip at two decimals, bad input refused entry by
// entry or whole).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/paths.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/survivors/path_calc_mgr_vk.h"
#include "game/survivors/path_col_mgr.h"
#include "game/survivors/role_path_data_editor.h"
#include "support/path_fakes.h"
#include "support/temp_dir.h"
#include "support/slot_scope.h"

using namespace game;
using pathtest::Walker;

namespace {

// A route with fixed answers. A null point leaves its way-point list empty, which is how the tests
// build a route that has nothing to walk along.
class FakeRoute : public ISpawnRoute {
public:
    FakeRoute(int index, bool onScreen, engine::Transform* point) : index_(index), onScreen_(onScreen) {
        if (point) points_.emplace_back(point);
    }
    int RouteIndex() const override { return index_; }
    bool IsSpawnOnScreen() const override { return onScreen_; }
    void InitRoute() override {}
    const PointList& WayPoints() const override { return points_; }

private:
    int index_;
    bool onScreen_;
    PointList points_;
};

class PathColFixture : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the fakes below it. The game objects made in
    // SetUp need a running engine.
    engine::Engine engine;
    PathColMgr* mgr = nullptr;
    // Owns the fakes. The manager's monsterSpawnRoutes holds plain pointers into this list, so the
    // two have to be rebuilt together.
    std::vector<std::unique_ptr<FakeRoute>> routes;
    engine::Transform* point = nullptr;
    void SetUp() override {
        pathtest::UseGameNavSettings();
        mgr = engine::GameObject::Create("AIPath")->AddComponent<PathColMgr>();
        point = engine::GameObject::Create("wp")->transform();
    }
    void TearDown() override { pathtest::ResetNav(); }
    // Routes 1..7; `off` lists the ones whose start is off screen.
    void Routes(std::set<int> off) {
        // Both lists are emptied before either is refilled, so the manager is never left with
        // pointers to fakes that are gone when a pick is made.
        routes.clear();
        mgr->monsterSpawnRoutes.clear();
        for (int i = 1; i <= 7; ++i) {
            // A number listed in `off` gives onScreen false. The seven routes share the one point,
            // so a picked route hands back exactly one way point.
            routes.push_back(std::make_unique<FakeRoute>(i, !off.count(i), point));
            mgr->monsterSpawnRoutes.push_back(routes.back().get());
        }
    }
    // Gathers the distinct route numbers that n picks give. The caller compares the whole set, so
    // a route that never comes up fails just as one that should not come up does.
    std::set<int> Picks(int n) {
        std::set<int> seen;
        for (int s = 0; s < n; ++s) {
            // Seeds run from 1 to n, one for each pick, so the picks vary among themselves yet a
            // failing run repeats exactly.
            engine::Random::InitState(static_cast<std::uint32_t>(s + 1));
            // Fresh outputs for each pick: a leftover path or number from the pick before cannot
            // pass for an answer.
            PointList wp;
            int idx = -1;
            EXPECT_TRUE(mgr->TryPickSpawnRoute(wp, idx));
            EXPECT_EQ(wp.size(), 1u);
            seen.insert(idx);
        }
        return seen;
    }
};

// Routes 5, 6 and 7 are the late lanes. With 2, 5 and 7 off screen, route 2 loses to the other
// two; with only 1 and 3 off screen there is no late lane to prefer, so both come up. Being on
// screen rules a route out only while some other route is off screen.
TEST_F(PathColFixture, PathColSpawnRoutePrefersTheLateLanesOffScreen) {
    struct Case {
        const char* name;
        std::set<int> off, allowed;
    } cases[] = {
        {"only route 6 off screen", {6}, {6}},
        {"a late lane off screen beats the others", {2, 5, 7}, {5, 7}},
        {"no late lane off screen: any off-screen route", {1, 3}, {1, 3}},
        {"all on screen: any route, late lanes too", {}, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Routes(c.off);
        EXPECT_EQ(Picks(200), c.allowed);  // seeded: every allowed route comes up, nothing else
    }
}

// The steps go from no routes, to one route without points, to a full set, and each replaces the
// manager's list left by the step before.
TEST_F(PathColFixture, PathColSpawnRouteAndLaneErrors) {
    engine::Log::Capture cap;
    PointList wp;
    int idx = -1;
    EXPECT_FALSE(mgr->TryPickSpawnRoute(wp, idx));
    EXPECT_TRUE(cap.Contains("PathColMgr.TryPickSpawnRoute: 未配置 MonsterSpawnRoute"));
    // With no routes configured there is nothing to clamp to, and the lane falls back to 0.
    EXPECT_EQ(mgr->GetLaneIndex(3), 0);

    // Route 4 is off screen and the only candidate, so it is the one chosen, and the pick then
    // fails on its empty point list.
    FakeRoute bare(4, false, nullptr);
    mgr->monsterSpawnRoutes = {&bare};
    EXPECT_FALSE(mgr->TryPickSpawnRoute(wp, idx));
    EXPECT_TRUE(cap.Contains("PathColMgr.TryPickSpawnRoute: routeIndex=4 路点无效"));

    Routes({1});
    // Route 5 stands at position 4 of the seven. Route 12 is not among them, so it gets the last
    // lane, 6, and a log line.
    EXPECT_EQ(mgr->GetLaneIndex(5), 4);
    EXPECT_EQ(mgr->GetLaneIndex(12), 6);  // not configured: clamped
    EXPECT_TRUE(cap.Contains("PathColMgr.GetLaneIndex: routeIndex=12 未配置"));
}

TEST_F(PathColFixture, PathColSavedPathServesBothWays) {
    Walker* w = Walker::Make("w", {0, 0, 0});
    RoleAction noAction;
    auto& cache = *mgr->_pathCache;
    // Only A to B is stored. The reverse walk further down has to be made from this same entry.
    cache[PathColMgr::GetPathKey(kAreaWalkable, "A", "B")] = {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {10, 0, 5}};
    // Forward: the start dropped, the last point the end nearest the point before it.
    w->routeState.curPos_Name = "A";
    w->routeState.targetPos_Name = "B";
    // An older request of the walker still queued (a walk ordered just before) is void once the
    // shortcut gives the newer walk: its late answer never replaces the path.
    mgr->SetTargetPath(false, kAreaWalkable, {0, 0, 0}, {-8, 0, 0}, w, nullptr);
    // The point before the last is (5,0,5). The offered end (10,0,6) is about 5.1 from it and
    // (30,0,30) about 35.4, so the nearer one takes the place of the stored (10,0,5), whatever the
    // order of the ends.
    ASSERT_TRUE(mgr->CheckRoomToRoomPathSave(kAreaWalkable, w, noAction, {{30, 0, 30}, {10, 0, 6}}));
    // Gives the queue ten frames in which to answer the older request. Without them the next check
    // would hold even if a late answer could still overwrite the path.
    for (int f = 0; f < 10; ++f) PathCalcMgr_VK::Ins()->ProcessFrame();
    EXPECT_EQ(w->move->targetLineList_vect3, (std::vector<glm::vec3>{{5, 0, 0}, {5, 0, 5}, {10, 0, 6}}));
    // Reverse: B to A walks it backwards.
    w->routeState.curPos_Name = "B";
    w->routeState.targetPos_Name = "A";
    // Backwards the stored list begins at (10,0,5), which is dropped as the start, and ends at
    // (0,0,0), which gives way to the offered (0,0,1).
    ASSERT_TRUE(mgr->CheckRoomToRoomPathSave(kAreaWalkable, w, noAction, {{0, 0, 1}}));
    EXPECT_EQ(w->move->targetLineList_vect3, (std::vector<glm::vec3>{{5, 0, 5}, {5, 0, 0}, {0, 0, 1}}));
    // One point is no path; other names miss; the developer switch turns the shortcut off.
    cache[PathColMgr::GetPathKey(kAreaWalkable, "C", "D")] = {{1, 0, 1}};
    w->routeState.curPos_Name = "C";
    w->routeState.targetPos_Name = "D";
    EXPECT_FALSE(mgr->CheckRoomToRoomPathSave(kAreaWalkable, w, noAction, {{0, 0, 0}}));
    // This pair of names was served above, so the refusal that follows can come only from the
    // switch. The scoped slot puts the switch back when the test ends.
    test_support::ScopedSlot noPathData(PathColMgr::pathDataSwitch(), [] { return false; });
    w->routeState.curPos_Name = "A";
    w->routeState.targetPos_Name = "B";
    EXPECT_FALSE(mgr->CheckRoomToRoomPathSave(kAreaWalkable, w, noAction, {{0, 0, 0}}));
}

TEST_F(PathColFixture, PathColPathDataRoundTripsAtTwoDecimals) {
    // The values sit on both sides of a rounding step: 1.234 goes down to 1.23, -2.006 goes away
    // from zero to -2.01, and 4.9999 comes back as 5.
    std::map<std::string, std::vector<glm::vec3>> cache{
        {"Walkable_RL_2_1_Door1_TO_RL_2_2_Door1", {{1.234f, 0.f, -2.006f}, {3.f, 0.5f, 4.9999f}}},
        {"inRoom_x_TO_y", {{0, 0, 0}, {1, 1, 1}}},
    };
    std::map<std::string, std::vector<glm::vec3>> back;
    ASSERT_TRUE(RolePathDataEditor::ParsePathData(RolePathDataEditor::ToJson(cache), "round trip", back));
    ASSERT_EQ(back.size(), 2u);
    const auto& p = back.at("Walkable_RL_2_1_Door1_TO_RL_2_2_Door1");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0].x, 1.23f, 1e-6f);
    EXPECT_NEAR(p[0].z, -2.01f, 1e-6f);
    EXPECT_NEAR(p[1].z, 5.f, 1e-6f);
    // Whole numbers survive two decimals unchanged, so an exact comparison is fine here.
    EXPECT_EQ(back.at("inRoom_x_TO_y")[1], glm::vec3(1, 1, 1));
}

// Two levels of refusal: a fault in the text as a whole returns false with no entries, while a
// fault inside one entry drops that entry, logs it and still returns true.
TEST_F(PathColFixture, PathColPathDataBadInputIsRefused) {
    // One complete entry with 513 points, a single point over the limit of 512. The comma goes
    // before each point except the first, to keep the JSON well formed.
    std::string many = R"({"pathName": "big", "points": [)";
    for (int i = 0; i < 513; ++i) many += std::string(i ? "," : "") + R"({"x": 1, "y": 0, "z": 0})";
    many += "]}";
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        // The names expected to survive, in ascending order, because they are read back out of a
        // std::map.
        std::vector<std::string> keys;
        // An empty string means the case expects no particular log line.
        const char* log;
    } cases[] = {
        {"malformed", R"({"list": [{"pathName": "a", "points": [)", false, {}, "malformed at offset"},
        {"no list", R"({"paths": []})", false, {}, "no \"list\" array"},
        {"over 512 points skips that entry", R"({"list": [)" + many + R"(, {"pathName": "ok", "points": [{"x":0,"y":0,"z":0}]}]})",
         true, {"ok"}, "entry big has no points list or more than 512"},
        {"a non-number skips its entry", R"({"list": [{"pathName": "bad", "points": [{"x":"1","y":0,"z":0}]}, {"pathName": "ok", "points": []}]})",
         true, {"ok"}, "entry bad has a point that is not a finite x/y/z"},
        {"a point beyond float range skips its entry", R"({"list": [{"pathName": "huge", "points": [{"x":1e300,"y":0,"z":0}]}]})",
         true, {}, "entry huge has a point that is not a finite x/y/z"},
        {"a later record replaces an earlier one", R"({"list": [{"pathName": "k", "points": [{"x":1,"y":0,"z":0}]}, {"pathName": "k", "points": [{"x":2,"y":0,"z":0}]}]})",
         true, {"k"}, ""},
        {"oversized", std::string(RolePathDataEditor::kMaxFileBytes + 1, ' '), false, {}, "-byte cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier one cannot satisfy this
        // check.
        engine::Log::Capture cap;
        std::map<std::string, std::vector<glm::vec3>> out;
        EXPECT_EQ(RolePathDataEditor::ParsePathData(c.text, "PathData/PathData", out), c.ok);
        std::vector<std::string> keys;
        for (const auto& [k, v] : out) keys.push_back(k);
        EXPECT_EQ(keys, c.keys);
        if (*c.log) {
            EXPECT_TRUE(cap.Contains(c.log));
        }
        // Both records are named k, with x 1 and then 2, so the key list alone cannot tell which
        // one was kept.
        if (std::string(c.name).starts_with("a later")) {
            EXPECT_EQ(out.at("k")[0].x, 2.f);
        }
    }
}

}  // namespace

namespace {

// Release must refuse and leave no file behind; Debug then writes, and the file is read back
// through the same parser that loading uses.
TEST_F(PathColFixture, PathColSavingPathsIsADebugOperationUnderTheDataFolder) {
    shelter_test::TempDir dir("pathdata");
    engine::platform::SetPersistentDataPath(dir.path());
    const std::map<std::string, std::vector<glm::vec3>> cache{{"Walkable_a_TO_b", {{0, 0, 0}, {1.005f, 0, 2}}}};
    RolePathDataEditor editor;
    const auto file = dir.path() / "Resources" / "PathData" / "PathData.json";
    GameConfSetting::Inst().gameModel = GameModel::Release;
    EXPECT_FALSE(editor.SavePathToJson(cache));
    EXPECT_FALSE(std::filesystem::exists(file));
    GameConfSetting::Inst().gameModel = GameModel::Debug;
    editor.fileName = "../../elsewhere";  // the resource name never steers where it is written
    ASSERT_TRUE(editor.SavePathToJson(cache));
    // The settings are reached through a shared instance, so the Debug model is taken off again
    // before the rest of the test.
    GameConfSetting::ResetForTests();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::vector<glm::vec3>> back;
    ASSERT_TRUE(RolePathDataEditor::ParsePathData(text.str(), "saved", back));
    ASSERT_EQ(back.count("Walkable_a_TO_b"), 1u);
    // Compares z because 2 is unchanged by rounding, whereas 1.005 lies on the edge between two
    // decimals and a float cannot hold it exactly.
    EXPECT_EQ(back.at("Walkable_a_TO_b")[1].z, 2.f);
    // Two levels up from Resources/PathData is the data folder itself, so this is where the file
    // would land if fileName were followed.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere.json"));
}

}  // namespace
