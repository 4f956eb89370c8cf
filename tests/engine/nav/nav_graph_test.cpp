// The navigation graph: sampling, A* paths and their status, pieces joining through portals
// and leaving exactly, the piece component's lifecycle, and the reader's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/nav/nav_debug.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_graph_piece.h"
#include "engine/nav/nav_reader.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

using namespace engine;
using namespace engine::nav;

namespace {

constexpr int kWalk = 0, kRoomArea = 3;
constexpr int kWalker = 0, kRoomAgent = 2;

class NavFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NavSettings::SetAreas({"Walkable", "Not Walkable", "Jump", "inRoom", "Assart"});
        NavSettings::SetAgents({{0, "Walkable"}, {0, "Unused"}, {0, "InRoom"}});
        NavGraph::Main().Clear();
    }
    void TearDown() override {
        NavGraph::Main().Clear();
        NavSettings::Reset();
    }
    static NavGraphData Parse(const std::string& text) {
        NavGraphData d;
        std::vector<std::string> errors;
        EXPECT_TRUE(ReadNavGraphText(text, "fixture.nav.json", d, &errors)) << (errors.empty() ? "" : errors[0]);
        return d;
    }
};

// A ring of four corners 10 apart: the north side (a-b) is "Assart", the rest walkable;
// an island (i-j) stands apart; a short in-room edge (r-s) belongs to the other agent.
const char* kRing = R"({
  "area": "Walkable",
  "nodes": [
    {"id": "a", "pos": [0, 0, 0]}, {"id": "b", "pos": [10, 0, 0]},
    {"id": "c", "pos": [10, 0, 10]}, {"id": "d", "pos": [0, 0, 10]},
    {"id": "i", "pos": [30, 0, 0]}, {"id": "j", "pos": [31, 0, 0]},
    {"id": "r", "pos": [5, 0, 5]}, {"id": "s", "pos": [6, 0, 5]}
  ],
  "edges": [
    {"from": "a", "to": "b", "area": "Assart"}, ["b", "c"], ["c", "d"], ["d", "a"], ["i", "j"],
    {"from": "r", "to": "s", "area": "inRoom", "agent": "InRoom"}
  ]
})";

// The ring alone is a small piece (searched by its box); with a long tail of far edges it is
// a large one (searched through the grid). Both must answer alike.
NavGraphData RingWithTail() {
    NavGraphData d;
    ReadNavGraphText(kRing, "ring", d);
    const int first = static_cast<int>(d.nodes.size());
    for (int i = 0; i <= 80; ++i) {
        d.nodes.push_back({"t" + std::to_string(i), {100.f + i, 0, 100.f}, false});
        if (i > 0) d.edges.push_back({first + i - 1, first + i, kWalk, kWalker});
    }
    return d;
}

TEST_F(NavFixture, NavQueryPathsFollowTheMaskAgentAndStatus) {
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "large piece" : "small piece");
    NavGraph g;
    g.AddPiece(large ? RingWithTail() : Parse(kRing));
    const int all = kAllAreas, walkOnly = 1 << kWalk;
    struct Case {
        const char* what;
        glm::vec3 start, end;
        int agent, mask;
        NavPathStatus status;
        std::vector<glm::vec3> corners;
    };
    const Case cases[] = {
        {"short way over the north side", {0, 0, 1}, {10, 0, 3}, kWalker, all, NavPathStatus::PathComplete,
         {{0, 0, 1}, {0, 0, 0}, {10, 0, 0}, {10, 0, 3}}},
        {"the long way round without Assart", {0, 0, 1}, {10, 0, 3}, kWalker, walkOnly, NavPathStatus::PathComplete,
         {{0, 0, 1}, {0, 0, 10}, {10, 0, 10}, {10, 0, 3}}},
        {"start placed onto the graph", {0.4f, 0, 1}, {10, 0, 3}, kWalker, all, NavPathStatus::PathComplete,
         {{0, 0, 1}, {0, 0, 0}, {10, 0, 0}, {10, 0, 3}}},
        {"both ends on one edge", {10, 0, 2}, {10.3f, 0, 7}, kWalker, all, NavPathStatus::PathComplete,
         {{10, 0, 2}, {10, 0, 7}}},
        {"start and end the same point", {0, 0, 4}, {0, 0, 4}, kWalker, all, NavPathStatus::PathComplete,
         {{0, 0, 4}, {0, 0, 4}}},
        {"island out of reach: partial to the nearest node", {0, 0, 1}, {30.5f, 0, 0}, kWalker, all,
         NavPathStatus::PathPartial, {{0, 0, 1}, {0, 0, 0}, {10, 0, 0}}},
        {"in-room edge for its own agent", {5.2f, 0, 5}, {5.9f, 0, 5}, kRoomAgent, all, NavPathStatus::PathComplete,
         {{5.2f, 0, 5}, {5.9f, 0, 5}}},
        {"in-room edge is not the walker's", {5.2f, 0, 5}, {5.9f, 0, 5}, kWalker, all, NavPathStatus::PathInvalid, {}},
        {"start off the graph", {5, 0, 2}, {10, 0, 3}, kWalker, all, NavPathStatus::PathInvalid, {}},
        {"end off the graph", {0, 0, 1}, {20, 0, 20}, kWalker, all, NavPathStatus::PathInvalid, {}},
        {"agent out of range", {0, 0, 1}, {0, 0, 2}, 40, all, NavPathStatus::PathInvalid, {}},
    };
    NavPath path;
    for (const Case& c : cases) {
        const bool ok = g.CalculatePath(c.start, c.end, c.agent, c.mask, path);
        EXPECT_EQ(ok, c.status != NavPathStatus::PathInvalid) << c.what;
        EXPECT_EQ(path.status, c.status) << c.what;
        ASSERT_EQ(path.corners.size(), c.corners.size()) << c.what;
        for (std::size_t i = 0; i < c.corners.size(); ++i) {
            EXPECT_NEAR(path.corners[i].x, c.corners[i].x, 1e-4f) << c.what << " corner " << i;
            EXPECT_NEAR(path.corners[i].z, c.corners[i].z, 1e-4f) << c.what << " corner " << i;
        }
    }
  }
}

TEST_F(NavFixture, NavQuerySamplesTheNearestEdgeWithinRadiusMaskAndAgent) {
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "large piece" : "small piece");
    NavGraph g;
    g.AddPiece(large ? RingWithTail() : Parse(kRing));
    NavHit hit;
    ASSERT_TRUE(g.SamplePosition({4, 1, -2}, 3.f, kAllAreas, kWalker, hit));
    EXPECT_NEAR(hit.position.x, 4.f, 1e-5f);
    EXPECT_NEAR(hit.position.z, 0.f, 1e-5f);
    EXPECT_NEAR(hit.distance, std::sqrt(5.f), 1e-4f);
    EXPECT_EQ(hit.mask, 1 << 4);  // the Assart side
    EXPECT_FALSE(g.SamplePosition({4, 1, -2}, 2.f, kAllAreas, kWalker, hit));
    // Without Assart the west side is nearest; the in-room edge only for its agent.
    ASSERT_TRUE(g.SamplePosition({4, 0, 4.5f}, 10.f, 1 << kWalk, kWalker, hit));
    EXPECT_NEAR(hit.position.x, 0.f, 1e-5f);
    ASSERT_TRUE(g.SamplePosition({4, 0, 4.5f}, 10.f, kAllAreas, kRoomAgent, hit));
    EXPECT_EQ(hit.mask, 1 << kRoomArea);
    EXPECT_NEAR(hit.position.x, 5.f, 1e-5f);
    // Far outside the graph's extent, with a radius that reaches it.
    ASSERT_TRUE(g.SamplePosition({-200, 0, 5}, 250.f, 1 << kWalk, kWalker, hit));
    EXPECT_NEAR(hit.position.x, 0.f, 1e-4f);
    EXPECT_NEAR(hit.position.z, 5.f, 1e-4f);
    // A corner shared by two edges goes to the lower edge.
    ASSERT_TRUE(g.SamplePosition({11, 0, -1}, 5.f, kAllAreas, kWalker, hit));
    EXPECT_EQ(hit.edge, 0);
    EXPECT_FALSE(g.SamplePosition({0, 0, 0}, 5.f, kAllAreas, 31, hit));
  }
}

// The grid search answers what a walk over every edge answers, bit for bit: the nearest usable
// edge (the lower one on a tie) within the radius, for points on edges, on corners, near cell
// sides and anywhere around a crowded graph.
TEST_F(NavFixture, NavQuerySampleMatchesEveryEdgeSearch) {
  // A jittered lattice 5 apart with most of its sides (cells of about an edge); crumbs: short
  // scattered edges that mostly sit in one small cell each, so a cell skipped wrongly loses them;
  // floors: the lattice on three levels 3 apart with rooms (small pieces) stacked over one another,
  // so an edge or a room wrongly passed over for its height loses its match.
  enum Kind { kLattice, kCrumbs, kFloors };
  for (Kind kind : {kLattice, kCrumbs, kFloors}) {
    const char* const kKindName[] = {"lattice", "crumbs", "floors"};
    SCOPED_TRACE(kKindName[kind]);
    const bool crumbs = kind == kCrumbs, floors = kind == kFloors;
    std::mt19937 rng(7);
    const float extent = crumbs ? 12.f : 45.f;
    std::uniform_real_distribution<float> coord(-extent, extent), unit(0.f, 1.f), nudge(-0.4f, 0.4f), jitter(-1.5f, 1.5f),
        crumb(-0.3f, 0.3f);
    NavGraphData d;
    constexpr int kSide = 16;
    if (crumbs) {
        for (int i = 0; i < 300; ++i) {
            const glm::vec3 a{coord(rng), 0.f, coord(rng)};
            d.nodes.push_back({std::to_string(2 * i), a, false});
            d.nodes.push_back({std::to_string(2 * i + 1), a + glm::vec3(crumb(rng), 0.f, crumb(rng)), false});
            d.edges.push_back({2 * i, 2 * i + 1, i % 5 == 0 ? 4 : kWalk, kWalker});
        }
    } else {
        for (int level = 0; level < (floors ? 3 : 1); ++level) {
            const int base = static_cast<int>(d.nodes.size());
            for (int z = 0; z < kSide; ++z)
                for (int x = 0; x < kSide; ++x)
                    d.nodes.push_back({std::to_string(base + z * kSide + x),
                                       {x * 5.f - 40.f + jitter(rng), level * 3.f, z * 5.f - 40.f + jitter(rng)}, false});
            for (int z = 0; z < kSide; ++z)
                for (int x = 0; x < kSide; ++x) {
                    const int i = base + z * kSide + x;
                    if (x + 1 < kSide && rng() % 4) d.edges.push_back({i, i + 1, i % 5 == 0 ? 4 : kWalk, kWalker});
                    if (z + 1 < kSide && rng() % 4) d.edges.push_back({i, i + kSide, i % 7 == 0 ? 4 : kWalk, kWalker});
                }
        }
    }
    // Rooms: a square of four edges, 4 wide, in columns of four floors 3 apart.
    std::vector<NavGraphData> rooms;
    if (floors)
        for (int column = 0; column < 6; ++column)
            for (int level = 0; level < 4; ++level) {
                NavGraphData& r = rooms.emplace_back();
                const glm::vec3 o{column * 7.f - 20.f + jitter(rng), level * 3.f - 1.5f, jitter(rng)};
                for (int c = 0; c < 4; ++c)
                    r.nodes.push_back({std::to_string(c), o + glm::vec3(c == 1 || c == 2 ? 4.f : 0.f, 0.f, c >= 2 ? 4.f : 0.f), false});
                for (int c = 0; c < 4; ++c) r.edges.push_back({c, (c + 1) % 4, c == 0 ? 4 : kWalk, kWalker});
            }
    NavGraph g;
    g.AddPiece(d);
    for (const NavGraphData& r : rooms) g.AddPiece(r);
    // Every edge as the graph numbers them: the big piece's, then each room's.
    struct Seg {
        glm::vec3 a, b;
        int area;
    };
    std::vector<Seg> segs;
    std::vector<const NavGraphData*> pieces{&d};
    for (const NavGraphData& r : rooms) pieces.push_back(&r);
    for (const NavGraphData* piece : pieces)
        for (const auto& e : piece->edges)
            segs.push_back({piece->nodes[static_cast<std::size_t>(e.a)].position, piece->nodes[static_cast<std::size_t>(e.b)].position, e.area});
    ASSERT_EQ(static_cast<int>(segs.size()), g.edgeCount());
    auto nearest = [&](glm::vec3 p, float radius, int mask, NavHit& out) {
        out = NavHit{};
        float best = radius;
        for (int ei = 0; ei < static_cast<int>(segs.size()); ++ei) {
            const Seg& e = segs[static_cast<std::size_t>(ei)];
            if (!(mask & (1 << e.area))) continue;
            const glm::vec3 a = e.a, ab = e.b - a;
            const float len2 = glm::dot(ab, ab);
            const glm::vec3 q = len2 <= 0.f ? a : a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
            const float dist = glm::distance(q, p);
            if (dist < best || (dist == best && (out.edge < 0 || ei < out.edge))) {
                best = dist;
                out.hit = true;
                out.edge = ei;
                out.position = q;
                out.distance = dist;
            }
        }
        return out.hit;
    };
    int onEdges = 0;
    for (int i = 0; i < 3000; ++i) {
        glm::vec3 p{coord(rng) * 1.2f, floors ? unit(rng) * 10.f - 2.f : 0.f, coord(rng) * 1.2f};
        if (i % 3 == 0) {  // on an edge, or just off it
            const Seg& e = segs[rng() % segs.size()];
            p = e.a + (e.b - e.a) * (i % 2 ? unit(rng) : std::round(unit(rng)));
            if (i % 9 == 0) p += glm::vec3(nudge(rng), floors ? nudge(rng) : 0.f, nudge(rng));
            ++onEdges;
        } else if (i % 3 == 1) {  // on a whole coordinate, where cell sides tend to fall
            p = glm::round(p);
        }
        const float radius = std::array<float, 4>{0.5f, 1.f, 10.f, 250.f}[i % 4];
        const int mask = i % 7 == 0 ? 1 << kWalk : kAllAreas;
        NavHit want, got;
        const bool found = nearest(p, radius, mask, want);
        ASSERT_EQ(g.SamplePosition(p, radius, mask, kWalker, got), found) << i;
        if (!found) continue;
        ASSERT_EQ(got.edge, want.edge) << i;
        ASSERT_EQ(got.position, want.position) << i;
        ASSERT_EQ(got.distance, want.distance) << i;
    }
    EXPECT_GT(onEdges, 900);
  }
}

// A room piece: a portal door node at its origin, a walkable edge to the entry point and
// in-room edges on to a work point.
const char* kRoom = R"({
  "nodes": [
    {"id": "door", "pos": [0, 0, 0], "portal": true},
    {"id": "entry0", "pos": [0, 0, 2]},
    {"id": "work0", "pos": [2, 0, 2]}
  ],
  "edges": [
    {"from": "door", "to": "entry0", "area": "Walkable"},
    {"from": "entry0", "to": "work0", "area": "inRoom", "agent": 2}
  ]
})";

// The chapter: a corridor along x with a door point at x = 10.
const char* kCorridor = R"({
  "area": "Walkable",
  "nodes": [{"id": "west", "pos": [0, 0, 0]}, {"id": "door_1", "pos": [10, 0, 0]}, {"id": "east", "pos": [20, 0, 0]}],
  "edges": [["west", "door_1"], ["door_1", "east"]]
})";

// A question asked again has the answer the graph gives now: the same one while the graph stays
// as it was, the new one once a piece joins, leaves or moves; and a question that differs in its
// radius, mask or agent alone is a question of its own.
TEST_F(NavFixture, NavQueryAskedAgainAnswersForTheGraphAsItIsNow) {
    Engine engine;
    NavGraph g;
    g.AddPiece(Parse(kCorridor));
    struct Ask {
        float radius;
        int mask, agent;
    };
    const glm::vec3 p{5, 0, 1};
    const std::array<Ask, 4> asks{{{10.f, kAllAreas, kWalker}, {0.4f, kAllAreas, kWalker}, {10.f, 1 << kRoomArea, kWalker},
                                  {10.f, kAllAreas, kRoomAgent}}};
    // Each question twice, in turn, on the graph as it is; -1: no edge.
    auto answers = [&] {
        std::vector<int> out;
        for (int round = 0; round < 2; ++round)
            for (const Ask& a : asks) {
                NavHit hit;
                const bool found = g.SamplePosition(p, a.radius, a.mask, a.agent, hit);
                EXPECT_EQ(found, hit.hit);
                out.push_back(found ? hit.edge : -1);
            }
        return out;
    };
    const int corridor = 0;  // west -> door_1 runs under p
    EXPECT_EQ(answers(), (std::vector<int>{corridor, -1, -1, -1, corridor, -1, -1, -1}));
    const auto counts = g.placeCounts();
    EXPECT_EQ(counts.remembered, 4);
    EXPECT_EQ(counts.searched, 4);

    // A walkable plank half as far off: it answers the first question, the others stay unanswered.
    NavGraphData plank;
    plank.nodes = {{"a", {4, 0, 0.5f}, false}, {"b", {6, 0, 0.5f}, false}};
    plank.edges = {{0, 1, kWalk, kWalker}};
    const NavPieceId id = g.AddPiece(plank);
    const int plankEdge = g.edgeCount() - 1;
    EXPECT_EQ(answers(), (std::vector<int>{plankEdge, -1, -1, -1, plankEdge, -1, -1, -1}));
    ASSERT_TRUE(g.RemovePiece(id));
    EXPECT_EQ(answers(), (std::vector<int>{corridor, -1, -1, -1, corridor, -1, -1, -1}));

    // A room that follows its object: an in-room edge under p once the object stands there.
    GameObject* go = GameObject::Create("room");
    go->transform()->SetPosition({50, 0, 50});
    NavGraphData room;
    room.nodes = {{"a", {-1, 0, 0}, false}, {"b", {1, 0, 0}, false}};
    room.edges = {{0, 1, kRoomArea, kRoomAgent}};
    g.AddPiece(room, go->transform()->localToWorldMatrix(), go->transform());
    const int roomEdge = g.edgeCount() - 1;
    EXPECT_EQ(answers(), (std::vector<int>{corridor, -1, -1, -1, corridor, -1, -1, -1}));
    go->transform()->SetPosition({5, 0, 1});
    EXPECT_EQ(answers(), (std::vector<int>{corridor, -1, -1, roomEdge, corridor, -1, -1, roomEdge}));
}

TEST_F(NavFixture, NavGraphPieceJoinsThroughItsPortalAndLeavesExactly) {
    NavGraph g;
    g.AddPiece(Parse(kCorridor));
    const int nodes = g.nodeCount(), edges = g.edgeCount();
    // Turned half round (entry0 at (10.2, 0, -2), work0 at (8.2, 0, -2)), 0.2 off the door point.
    glm::mat4 world = glm::translate(glm::mat4(1.f), glm::vec3(10.2f, 0, 0));
    world = glm::rotate(world, glm::radians(180.f), glm::vec3(0, 1, 0));
    const NavPieceId room = g.AddPiece(Parse(kRoom), world);
    EXPECT_EQ(g.nodeCount(), nodes + 3);
    EXPECT_EQ(g.edgeCount(), edges + 2);
    EXPECT_EQ(g.linkCount(), 1);  // door -> door_1 only: entry0 and work0 are no portals

    NavPath path;
    ASSERT_TRUE(g.CalculatePath({0, 0, 0}, {10.2f, 0, -2}, kWalker, kAllAreas, path));  // to entry0
    EXPECT_EQ(path.status, NavPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 4u);
    EXPECT_NEAR(path.corners[1].x, 10.f, 1e-4f);
    EXPECT_NEAR(path.corners[2].x, 10.2f, 1e-4f);
    // The in-room leg belongs to the room agent alone.
    ASSERT_TRUE(g.CalculatePath({10.2f, 0, -2}, {8.2f, 0, -2}, kRoomAgent, 1 << kRoomArea, path));
    EXPECT_EQ(path.status, NavPathStatus::PathComplete);
    NavHit hit;
    EXPECT_FALSE(g.SamplePosition({8.2f, 0, -2}, 0.5f, kAllAreas, kWalker, hit));

    EXPECT_TRUE(g.RemovePiece(room));
    EXPECT_FALSE(g.RemovePiece(room));
    EXPECT_EQ(g.nodeCount(), nodes);
    EXPECT_EQ(g.edgeCount(), edges);
    EXPECT_EQ(g.linkCount(), 0);
    EXPECT_FALSE(g.CalculatePath({0, 0, 0}, {10.2f, 0, -2}, kWalker, kAllAreas, path));

    // Too far from the door point, or sharing no agent with it: no link.
    g.AddPiece(Parse(kRoom), glm::translate(glm::mat4(1.f), glm::vec3(10.3f, 0, 0)));
    EXPECT_EQ(g.linkCount(), 0);
    NavGraphData inRoomOnly = Parse(kRoom);
    inRoomOnly.edges[0].agent = kRoomAgent;
    g.AddPiece(inRoomOnly, glm::translate(glm::mat4(1.f), glm::vec3(10.1f, 0, 0)));
    EXPECT_EQ(g.linkCount(), 0);
}

TEST_F(NavFixture, NavGraphPieceComponentFollowsItsObjectsLife) {
    Engine engine;
    NavGraph& g = NavGraph::Main();
    g.AddPiece(Parse(kCorridor));
    const int nodes = g.nodeCount();
    GameObject* go = GameObject::Create("Room_Canteen_NavMesh");
    go->transform()->SetPosition({10.1f, 0, 0});
    auto* piece = go->AddComponent<NavGraphPiece>();
    piece->SetData(std::make_shared<NavGraphData>(Parse(kRoom)));
    EXPECT_TRUE(piece->joined());
    EXPECT_EQ(g.nodeCount(), nodes + 3);
    NavPath path;
    EXPECT_TRUE(g.CalculatePath({0, 0, 0}, {10.1f, 0, 2}, kWalker, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::PathComplete);

    // Moved after it joined (a pooled spawn placed afterwards): the graph follows, and the
    // portal meets no door point where it stands now.
    go->transform()->SetPosition({5, 0, 0.1f});
    NavHit hit;
    EXPECT_TRUE(g.SamplePosition({5, 0, 2.1f}, 0.05f, kAllAreas, kWalker, hit));
    EXPECT_EQ(g.linkCount(), 0);
    EXPECT_TRUE(g.CalculatePath({0, 0, 0}, {5, 0, 2.1f}, kWalker, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::PathPartial);
    go->transform()->SetPosition({10, 0, 0});
    EXPECT_TRUE(g.CalculatePath({0, 0, 0}, {10, 0, 2}, kWalker, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::PathComplete);
    EXPECT_EQ(g.linkCount(), 1);

    go->SetActive(false);  // back to the pool
    EXPECT_FALSE(piece->joined());
    EXPECT_EQ(g.nodeCount(), nodes);
    go->SetActive(true);
    EXPECT_EQ(g.nodeCount(), nodes + 3);
    Object::DestroyImmediate(go);
    EXPECT_EQ(g.nodeCount(), nodes);
    EXPECT_EQ(g.linkCount(), 0);
}

TEST_F(NavFixture, NavGraphPieceFromSceneJsonAndRefusedWhenBad) {
    Engine engine;
    NavGraphPiece::RegisterComponent();
    const nlohmann::json good = nlohmann::json::parse(R"({
      "name": "Room_Bar_NavMesh", "transform": {"position": [1, 0, 0]},
      "components": [{"type": "NavGraphPiece", "area": "inRoom", "agent": 2,
        "edges": [["p", "q"]],
        "nodes": [{"id": "p", "pos": [0, 0, 0]}, {"id": "q", "pos": [0, 0, 3]}]}]})");
    GameObject* a = SceneLoader::BuildObject(good, nullptr, "Room_Bar_NavMesh.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(NavGraph::Main().edgeCount(), 1);
    // A copy made for a second room shares the parsed piece and joins at its own place.
    GameObject* b = Object::Instantiate(a);
    b->transform()->SetPosition({4, 0, 0});
    EXPECT_EQ(NavGraph::Main().edgeCount(), 2);
    NavHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({4, 0, 2}, hit, 0.1f, 1 << kRoomArea, kRoomAgent));

    Log::Capture cap;
    nlohmann::json bad = good;
    bad["name"] = "Room_Farm_NavMesh";
    bad["components"][0]["edges"] = nlohmann::json::parse(R"([["p", "x"], {"from": "p", "to": "q", "area": "Lava"}])");
    GameObject* c = SceneLoader::BuildObject(bad, nullptr, "Room_Farm_NavMesh.json");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->GetComponent<NavGraphPiece>()->joined());
    EXPECT_EQ(NavGraph::Main().edgeCount(), 2);
    EXPECT_TRUE(cap.Contains("NavGraphPiece on 'Room_Farm_NavMesh': edge 0 (p -> x): field \"to\": unknown node \"x\""));
    EXPECT_TRUE(cap.Contains("edge 1 (p -> q): field \"area\": unknown area \"Lava\""));
}

TEST_F(NavFixture, NavGraphReaderNamesFileNodeEdgeAndField) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"not JSON", "{", "g.nav.json: not valid JSON"},
        {"no nodes", R"({"edges": []})", "g.nav.json: field \"nodes\" must be an array"},
        {"repeated id", R"({"nodes": [{"id": "a", "pos": [0,0,0]}, {"id": "a", "pos": [1,0,0]}], "edges": []})",
         "g.nav.json: node 1 (a): field \"id\" repeats node 0"},
        {"bad position", R"({"nodes": [{"id": "a", "pos": [0,"x",0]}], "edges": []})",
         "g.nav.json: node 0 (a): field \"pos\" must be [x, y, z]"},
        {"missing id", R"({"nodes": [{"pos": [0,0,0]}], "edges": []})", "g.nav.json: node 0: field \"id\" must be a name"},
        {"edge without area", R"({"nodes": [{"id": "a", "pos": [0,0,0]}, {"id": "b", "pos": [1,0,0]}], "edges": [["a","b"]]})",
         "g.nav.json: edge 0 (a -> b): field \"area\": unknown area none"},
        {"unknown agent",
         R"({"area": "Walkable", "nodes": [{"id": "a", "pos": [0,0,0]}, {"id": "b", "pos": [1,0,0]}],
             "edges": [{"from": "a", "to": "b", "agent": 7}]})",
         "g.nav.json: edge 0 (a -> b): field \"agent\": unknown agent 7"},
        {"self loop", R"({"area": "Walkable", "nodes": [{"id": "a", "pos": [0,0,0]}], "edges": [["a","a"]]})",
         "g.nav.json: edge 0 (a -> a): joins a node to itself"},
        {"typo in a field", R"({"area": "Walkable", "nodes": [{"id": "a", "pos": [0,0,0], "portl": true}], "edges": []})",
         "g.nav.json: node 0 (a): unknown field \"portl\""},
    };
    for (const Case& c : cases) {
        NavGraphData d;
        d.nodes.resize(1);  // left alone on failure
        std::vector<std::string> errors;
        EXPECT_FALSE(ReadNavGraphText(c.text, "g.nav.json", d, &errors)) << c.what;
        EXPECT_EQ(d.nodes.size(), 1u) << c.what;
        bool found = false;
        for (const auto& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << (errors.empty() ? "no error" : errors[0]);
    }
}

TEST_F(NavFixture, NavSettingsAreasAgentsAndUnknownNamesLoggedOnce) {
    EXPECT_EQ(NavMesh::GetAreaFromName("inRoom"), 3);
    EXPECT_EQ(NavSettings::GetAreaMask("Assart"), 16);
    Log::Capture cap;
    EXPECT_EQ(NavSettings::GetAreaMask("Lawn"), -1);
    EXPECT_EQ(NavSettings::GetAreaMask("Lawn"), -1);
    EXPECT_EQ(cap.Count("\"Lawn\""), 1u);
    EXPECT_EQ(NavMesh::GetSettingsByIndex(2).agentTypeID, 2);
    EXPECT_EQ(NavMesh::GetSettingsByIndex(2).name, "InRoom");
    EXPECT_EQ(NavMesh::GetSettingsByIndex(9).agentTypeID, 0);  // logged, first settings
    EXPECT_FALSE(NavSettings::ReadJson(R"({"areas": ["Walkable", 3]})", "nav.settings.json"));
    EXPECT_EQ(NavMesh::GetAreaFromName("inRoom"), 3);  // unchanged
    EXPECT_TRUE(NavSettings::ReadJson(R"({"areas": ["Walkable", "Lawn"], "agents": [{"name": "W", "radius": 0.3}]})",
                                      "nav.settings.json"));
    EXPECT_EQ(NavMesh::GetAreaFromName("Lawn"), 1);
    EXPECT_EQ(NavSettings::GetSettingsCount(), 1);
    EXPECT_FLOAT_EQ(NavMesh::GetSettingsByIndex(0).radius, 0.3f);
}

TEST_F(NavFixture, NavGraphOverlayDrawsEveryEdgeAndPath) {
    NavGraph::Main().AddPiece(Parse(kRing));
    render::CameraView cam;
    render::DrawList list;
    NavDebugOverlay::SetPaths({{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}});
    NavDebugOverlay::Draw(cam, list, {200, 200});
    EXPECT_EQ(list.Size(), 6u * 3u + 2u);  // a band and two dots an edge, a band a path leg
    NavDebugOverlay::SetPaths({});
    NavDebugOverlay::Show(true);
    EXPECT_TRUE(NavDebugOverlay::shown());
    NavDebugOverlay::Show(false);
    EXPECT_FALSE(NavDebugOverlay::shown());
}

}  // namespace
