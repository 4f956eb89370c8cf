/*
 * Checks that a content folder's navigation data is complete and can be walked, gathering findings
 * as lines of text instead of stopping at the first. Agents are read first, then the walkable
 * graphs, then the plots and door points, because the later stages use the ids, graph and
 * positions of the earlier ones. A room kind is first tested alone against its own piece; if its
 * point groups are long enough, it is then placed on every plot of the ground and real paths are
 * tried. Two entry points share these stages: one returns the full report, the other a chapter
 * graph for a single kind.
 */
#include "tools/validate_nav/nav_validate.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_reader.h"

namespace navcheck {

namespace fs = std::filesystem;
namespace nav = engine::nav;
using nlohmann::json;

namespace {

// Indexed by land from 0; the entries add up to 31 plots. Code that indexes it must stop at seven
// lands.
constexpr int kPlotsPerLand[7] = {2, 5, 4, 5, 6, 5, 4};
// Search distance for the "on ground" and "on piece" tests. Reaches uses a tighter one of its own.
constexpr float kNear = 1.f;
// Where a room's path object and piece stand in their slot: every path object rises 0.2; the
// exploration room's objects sit apart.
constexpr glm::vec3 kLift{0.f, 0.2f, 0.f};
// Added to a slot's position to place the exploration room's points, while kExploreMesh places its
// piece. The two differ by (-0.72, 0.4, -0.60), so swapping them would shift the points off their
// nodes.
constexpr glm::vec3 kExplorePath{0.77f, 0.4f, -2.23f};
constexpr glm::vec3 kExploreMesh{1.49f, 0.f, -1.63f};
constexpr std::size_t kMaxPathDataPoints = 512;

// One Checker is passed by reference through a whole run, so the problems stand in the order the
// checks ran.
class Checker {
public:
    Report report;
    void Problem(const fs::path& file, const std::string& object, const std::string& rule, const std::string& what) {
        report.problems.push_back(fmt::format("{0}: object \"{1}\": {2}: {3}", file.filename().string(), object, rule, what));
    }
};

// On false, one problem is already recorded and `out` still holds what the caller put there.
// Callers lean on this: a kind's path stays null and the room table stays an empty array.
bool ReadJson(const fs::path& file, json& out, Checker& c, const std::string& object = "-") {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        c.Problem(file, object, "present", "the file is missing");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        out = json::parse(ss.str());
    } catch (const json::parse_error& e) {
        c.Problem(file, object, "json", fmt::format("malformed at offset {0}", e.byte));
        return false;
    }
    return true;
}

// A missing or malformed position counts as the origin instead of raising a problem. Only the
// position is read, so world positions here are plain sums down the tree and a parent's rotation
// or scale has no effect.
glm::vec3 LocalPos(const json& o) {
    if (auto t = o.find("transform"); t != o.end() && t->is_object())
        if (auto p = t->find("position"); p != t->end() && p->is_array() && p->size() == 3 && (*p)[0].is_number() &&
                                          (*p)[1].is_number() && (*p)[2].is_number())
            return {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>()};
    return glm::vec3(0.f);
}

// The pointers lead into `o`, which must outlive them and stay unchanged. Entries that are not
// objects are dropped, so an index into the result counts objects only, and callers may look up
// keys on each one.
std::vector<const json*> Children(const json& o) {
    std::vector<const json*> out;
    if (auto c = o.find("children"); c != o.end() && c->is_array())
        for (const auto& ch : *c)
            if (ch.is_object()) out.push_back(&ch);
    return out;
}

// Takes the first child of that name; later ones with the same name are not looked at.
const json* Child(const json& o, std::string_view name) {
    for (const json* c : Children(o))
        if (c->value("name", std::string()) == name) return c;
    return nullptr;
}

std::string NameOf(const json& o) { return o.value("name", std::string("?")); }

// The world positions of a group's points (children of the named child), under `origin`.
std::vector<glm::vec3> Group(const json& root, std::string_view name, glm::vec3 origin, bool& present) {
    std::vector<glm::vec3> out;
    const json* g = Child(root, name);
    present = g != nullptr;
    if (!g) return out;
    // Positions add up: origin (10, 0, 0), group (1, 0, 0) and point (0, 0, 2) give (11, 0, 2).
    // The points keep their order in the file, which matters because CheckReach picks entries 0
    // and 1 and exit 0 by index.
    const glm::vec3 base = origin + LocalPos(*g);
    for (const json* p : Children(*g)) out.push_back(base + LocalPos(*p));
    return out;
}

// Agent type ids and area masks, in two pairs: one for walking the ground and one for moving
// inside a room.
struct Agents {
    int walk = 0, inRoom = 0, walkMask = -1, inRoomMask = -1;
};

bool Near(nav::NavGraph& g, glm::vec3 p, int mask, int agent) {
    nav::NavHit hit;
    return g.SamplePosition(p, kNear, mask, agent, hit);
}

// Ends are placed within 0.5 (the points stand on their own nodes, raised 0.2), so a point that
// only reaches through a neighbour's edge does not pass.
bool Reaches(nav::NavGraph& g, glm::vec3 a, glm::vec3 b, int mask, int agent, nav::NavPath& path) {
    constexpr float kPlace = 0.5f;
    nav::NavHit ha, hb;
    // Both ends must land on the graph before a path is asked for. SamplePosition takes the mask
    // before the agent and CalculatePath the agent before the mask; both are ints, so a swap would
    // still compile. A path that covers only part of the way counts as a failure.
    if (!g.SamplePosition(a, kPlace, mask, agent, ha) || !g.SamplePosition(b, kPlace, mask, agent, hb)) return false;
    return g.CalculatePath(ha.position, hb.position, agent, mask, path) && path.status == nav::NavPathStatus::PathComplete;
}

// One walkable graph: read, then one connected whole.
void CheckGraph(const fs::path& file, const nav::NavGraphData& d, Checker& c) {
    // Union-find over node indices: each node starts as its own root, and each edge joins the
    // roots of its two ends. Edge direction plays no part.
    std::vector<int> parent(d.nodes.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Follows parents up to the root and shortens the chain on the way, pointing nodes it passes
    // at their grandparent.
    auto find = [&parent](int x) {
        while (parent[static_cast<std::size_t>(x)] != x) x = parent[static_cast<std::size_t>(x)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
        return x;
    };
    for (const auto& e : d.edges) parent[static_cast<std::size_t>(find(e.a))] = find(e.b);
    std::map<int, std::vector<int>> parts;
    // Nodes are added in ascending order, so the front of each part is its lowest index, and that
    // node names the part in the problem.
    for (int i = 0; i < static_cast<int>(d.nodes.size()); ++i) parts[find(i)].push_back(i);
    if (parts.size() <= 1) return;
    std::size_t biggest = 0;
    for (const auto& [root, nodes] : parts) biggest = std::max(biggest, nodes.size());
    bool skippedMain = false;
    for (const auto& [root, nodes] : parts) {
        // One part of the largest size stands for the main graph and is not reported; on a tie it
        // is the one with the lowest root. With five nodes and edges 0-1 and 3-4, the parts are
        // {0,1}, {2} and {3,4}: the first is skipped, and the others are reported under nodes 2
        // and 3.
        if (nodes.size() == biggest && !skippedMain) {
            skippedMain = true;
            continue;
        }
        c.Problem(file, d.nodes[static_cast<std::size_t>(nodes.front())].id, "connected",
                  fmt::format("{0} node(s) are cut off from the rest of the walkable graph", nodes.size()));
    }
}

// A building slot. `pos` and `doorPoints` are world positions, and `doors` is the count found in
// the file, which may lie outside the wanted 1 or 2.
struct Plot {
    int layout = 0;
    glm::vec3 pos{0.f};
    int doors = 0;
    std::vector<glm::vec3> doorPoints;
};

// "AIPath": the plots and their doors, the newcomers' door and the posts, near the ground.
std::vector<Plot> CheckAIPath(const fs::path& file, nav::NavGraph& ground, const Agents& a, glm::vec3& birth,
                              bool& haveBirth, Checker& c) {
    // Plots found are returned even when their counts or points raised problems, so later checks
    // can still run. `birth` and `haveBirth` are written only if "NewRoleToDoor" has a point.
    std::vector<Plot> plots;
    json root;
    if (!ReadJson(file, root, c, "AIPath")) return plots;
    const glm::vec3 origin = LocalPos(root);
    const auto top = Children(root);
    if (top.empty()) {
        c.Problem(file, "AIPath", "lands", "child 0 (the lands) is missing");
        return plots;
    }
    const auto lands = Children(*top[0]);
    if (lands.size() != 7) c.Problem(file, NameOf(*top[0]), "lands", fmt::format("{0} lands, 7 wanted", lands.size()));
    const glm::vec3 landsBase = origin + LocalPos(*top[0]);
    // Lands beyond the seventh are counted in the problem above but not read, since kPlotsPerLand
    // has no entry for them.
    for (std::size_t i = 0; i < lands.size() && i < 7; ++i) {
        const auto ps = Children(*lands[i]);
        if (static_cast<int>(ps.size()) != kPlotsPerLand[i])
            c.Problem(file, NameOf(*lands[i]), "lands",
                      fmt::format("{0} plots, {1} wanted", ps.size(), kPlotsPerLand[i]));
        const glm::vec3 landPos = landsBase + LocalPos(*lands[i]);
        for (std::size_t j = 0; j < ps.size(); ++j) {
            Plot p;
            // Land and plot numbers, both from 1, as tens and ones: the fourth plot of the third
            // land is 34, which CheckReach prints as RL_3_4. This needs fewer than ten plots in a
            // land.
            p.layout = 10 * static_cast<int>(i + 1) + static_cast<int>(j + 1);
            p.pos = landPos + LocalPos(*ps[j]);
            const auto doors = Children(*ps[j]);
            p.doors = static_cast<int>(doors.size());
            if (doors.empty() || doors.size() > 2)
                c.Problem(file, NameOf(*ps[j]), "doors", fmt::format("{0} door points, 1 or 2 wanted", doors.size()));
            for (const json* d : doors) p.doorPoints.push_back(p.pos + LocalPos(*d));
            for (const json* d : doors)
                if (!Near(ground, p.pos + LocalPos(*d), a.walkMask, a.walk))
                    c.Problem(file, NameOf(*ps[j]) + "/" + NameOf(*d), "on ground",
                              "the door point lies 1 or more from the walkable graph");
            plots.push_back(p);
        }
    }
    for (const char* group : {"NewRoleToDoor", "HeroPos", "TowerPos", "WallPos", "Office"}) {
        bool present = false;
        const auto pts = Group(root, group, origin, present);
        if (!present || pts.empty()) {
            c.Problem(file, group, "present", "the point group is missing or empty");
            continue;
        }
        // The group's first point becomes the start of the reach tests. It is taken before the
        // ground test below, so a point off the ground is reported and still used.
        if (std::string_view(group) == "NewRoleToDoor") {
            birth = pts.front();
            haveBirth = true;
        }
        for (std::size_t k = 0; k < pts.size(); ++k)
            if (!Near(ground, pts[k], a.walkMask, a.walk))
                c.Problem(file, fmt::format("{0}/{1}", group, k), "on ground",
                          "the point lies 1 or more from the walkable graph");
    }
    return plots;
}

// One room kind as it passes through the checks: the file names are set by the caller, `path`,
// `piece` and `ok` by CheckKind.
struct Kind {
    std::string name;  // "Room_farm"
    fs::path pathFile, meshFile;
    json path;
    nav::NavGraphData piece;
    // True once the piece has been read and each needed group has enough points. Points off the
    // piece do not clear it, so it means ready for CheckReach, not free of problems.
    bool ok = false;
};

// A kind's path object: its groups, each point near the kind's own piece.
void CheckKind(Kind& k, const Agents& a, Checker& c) {
    // Each early return leaves `ok` false. The path object is read first, so CheckWorkstationReach
    // can still count its worker points when the piece fails.
    if (!ReadJson(k.pathFile, k.path, c, k.name + "_Path")) return;
    json mesh;
    if (!fs::exists(k.meshFile)) {
        c.Problem(k.pathFile, k.name + "_Path", "piece", "no " + k.meshFile.filename().string());
        return;
    }
    if (!ReadJson(k.meshFile, mesh, c, k.name + "_NavMesh")) return;
    // Points into `mesh`, which has to live until ReadNavGraph has used it. If several components
    // match, the last one is taken.
    const json* comp = nullptr;
    if (auto cs = mesh.find("components"); cs != mesh.end() && cs->is_array())
        for (const auto& cj : *cs)
            if (cj.is_object() && cj.value("type", std::string()) == "NavGraphPiece") comp = &cj;
    if (!comp) {
        c.Problem(k.meshFile, k.name + "_NavMesh", "piece", "no NavGraphPiece component");
        return;
    }
    std::vector<std::string> errors;
    if (!nav::ReadNavGraph(*comp, k.meshFile.filename().string(), k.piece, &errors)) {
        for (const auto& e : errors) c.Problem(k.meshFile, k.name + "_NavMesh", "piece", e);
        return;
    }
    const bool explore = k.name == "Room_explore";
    const glm::vec3 pathAt = explore ? kExplorePath : kLift, meshAt = explore ? kExploreMesh : glm::vec3(0.f);
    nav::NavGraph g;
    // The piece stands alone with its slot at the origin, so points and piece need only their own
    // offsets. CheckReach adds the plot's position to both.
    g.AddPiece(k.piece, glm::translate(glm::mat4(1.f), meshAt));
    struct Need {
        const char* group;
        std::size_t least;
    };
    // The least counts match what CheckReach reads: entry points 0 and 1, exit point 0 and worker
    // point 0. A lower minimum here would let a kind through that it could not test.
    std::vector<Need> needs = {{"EnterRoomPath1", 2}, {"EnterRoomPath2", 2}, {"ExitRoomPath1", 1},
                               {"ExitRoomPath2", 1},  {"workerPos", 1},      {"workstationPosArr", 1},
                               {"idlePos", 1},        {"idlePos2", 1}};
    // The dorm is the one kind that may lack this group.
    if (k.name != "Room_dorm") needs.push_back({"HeroIdlePos", 1});
    bool complete = true;
    std::size_t workers = 0, stations = 0;
    for (const Need& n : needs) {
        bool present = false;
        const auto pts = Group(k.path, n.group, pathAt, present);
        if (std::string_view(n.group) == "workerPos") workers = pts.size();
        if (std::string_view(n.group) == "workstationPosArr") stations = pts.size();
        // A missing group gives an empty list and is reported here as 0 points.
        if (pts.size() < n.least) {
            c.Problem(k.pathFile, n.group, "complete",
                      fmt::format("{0} point(s), at least {1} wanted", pts.size(), n.least));
            complete = false;
            continue;
        }
        for (std::size_t i = 0; i < pts.size(); ++i) {
            nav::NavHit hit;
            // Either agent will do, with every area bit set in the mask, because the groups mix
            // points outside and inside the room. Whether the right agent can walk between them is
            // left to CheckReach.
            const bool near = g.SamplePosition(pts[i], kNear, -1, a.inRoom, hit) ||
                              g.SamplePosition(pts[i], kNear, -1, a.walk, hit);
            if (!near)
                c.Problem(k.pathFile, fmt::format("{0}/{1}", n.group, i), "on piece",
                          "the point lies 1 or more from " + k.meshFile.filename().string());
        }
    }
    // Compared after the loop, when both sizes are known; a difference is reported but does not
    // clear `ok`.
    if (workers != stations)
        c.Problem(k.pathFile, "workerPos", "complete",
                  fmt::format("{0} worker points for {1} workstations", workers, stations));
    k.ok = complete;
}

// The most workstations a room of the kind reaches (tables/BuildBase.json): its first, one for
// each WorkUnlock entry above 0 (the list ends at its second zero), while an advance still finds
// the count (doubled for a dorm) within MaxWorkerNumber. Its worker points (a dorm's beds) must
// cover them. Without the table there is nothing to check.
void CheckWorkstationReach(const Kind& k, const json* kindRow, Checker& c) {
    // No table row, or a path file that did not read, ends the check without a problem; the unread
    // file has already been reported.
    if (!kindRow || !k.path.is_object()) return;
    const bool dorm = k.name == "Room_dorm";
    const int maxWorkers = kindRow->value("MaxWorkerNumber", 0);
    // For WorkUnlock [0, 3, 5, 0] and MaxWorkerNumber 4, reach goes 1, 2, 3 and stops at the last
    // zero, so 3 worker points are wanted. A dorm with the same row passes 2 <= 4 and 4 <= 4, also
    // reaches 3 and wants 6.
    int reach = 1;
    if (auto u = kindRow->find("WorkUnlock"); u != kindRow->end() && u->is_array())
        for (std::size_t i = 0; i < u->size(); ++i) {
            const int e = (*u)[i].is_number() ? (*u)[i].get<int>() : 0;
            // A zero in the first place is passed over; a zero after it ends the list. An entry
            // that is not a number counts as zero.
            if (i > 0 && e == 0) break;
            // The limit is tested before the step, so the result can end one above it: with a
            // limit of 2 and three positive entries, reach goes 1, 2, 3.
            if (e > 0 && (dorm ? 2 * reach : reach) <= maxWorkers) ++reach;
        }
    const std::size_t wanted = static_cast<std::size_t>(dorm ? 2 * reach : reach);
    std::size_t have = 0;
    for (const auto& child : k.path.value("children", json::array()))
        if (child.value("name", "") == "workerPos") have = child.value("children", json::array()).size();
    if (have < wanted)
        c.Problem(k.pathFile, "workerPos", "workstations",
                  fmt::format("{0} worker point(s), the kind reaches {1}", have, wanted));
}

// With the kind on every plot: every plot's exits and entries reach the newcomers' door, and its
// entries reach every worker point inside.
void CheckReach(const Kind& k, const nav::NavGraphData& ground, const std::vector<Plot>& plots, glm::vec3 birth,
                const Agents& a, Checker& c) {
    const bool explore = k.name == "Room_explore";
    const glm::vec3 pathAt = explore ? kExplorePath : kLift, meshAt = explore ? kExploreMesh : glm::vec3(0.f);
    nav::NavGraph g;
    g.AddPiece(ground);
    // The kind goes on all plots in one graph, so each path is tried with the whole chapter built
    // up, not with a single room on bare ground.
    for (const Plot& p : plots) g.AddPiece(k.piece, glm::translate(glm::mat4(1.f), p.pos + meshAt));
    nav::NavPath path;
    for (const Plot& p : plots) {
        bool present = false;
        // `present` is only needed to satisfy Group here; missing groups were already reported by
        // CheckKind.
        const auto workers = Group(k.path, "workerPos", p.pos + pathAt, present);
        const std::string where = fmt::format("RL_{0}_{1}", p.layout / 10, p.layout % 10);
        // Door d goes with ExitRoomPath<d> and EnterRoomPath<d>. Groups exist for two doors only,
        // so a plot with more is tested on its first two.
        for (int d = 1; d <= std::min(p.doors, 2); ++d) {
            const auto exits = Group(k.path, fmt::format("ExitRoomPath{0}", d), p.pos + pathAt, present);
            const auto entries = Group(k.path, fmt::format("EnterRoomPath{0}", d), p.pos + pathAt, present);
            if (exits.empty() || entries.size() < 2 || workers.empty()) continue;  // reported as incomplete
            auto fail = [&](const std::string& what) {
                c.Problem(k.pathFile, where, "reach", fmt::format("door {0}: {1}", d, what));
            };
            // Outside the room the walking agent must get from the exit to the door, and from the
            // door to both entry points. Together these link plots: out of one to the newcomers'
            // door, then on into another.
            if (!Reaches(g, exits[0], birth, a.walkMask, a.walk, path))
                fail("the exit does not reach the newcomers' door on the walkable graph");
            for (int e = 0; e < 2; ++e)
                if (!Reaches(g, birth, entries[static_cast<std::size_t>(e)], a.walkMask, a.walk, path))
                    fail(fmt::format("entry point {0} cannot be reached from the newcomers' door", e));
            // The way out is tried from worker point 0 only, while the way in below is tried to
            // each worker point. Both use the room agent and its mask.
            if (!Reaches(g, workers[0], exits[0], a.inRoomMask, a.inRoom, path))
                fail("worker point 0 does not reach the exit inside the room");
            for (std::size_t w = 0; w < workers.size(); ++w)
                if (!Reaches(g, entries[0], workers[w], a.inRoomMask, a.inRoom, path))
                    fail(fmt::format("entry point 0 does not reach worker point {0} inside the room", w));
        }
    }
}

void CheckPathData(const fs::path& file, Checker& c) {
    json doc;
    if (!ReadJson(file, doc, c, "PathData")) return;
    // The order matters: looking up a key on something that is not an object throws, so the type
    // is tested first.
    if (!doc.is_object() || !doc.contains("list") || !doc["list"].is_array()) {
        c.Problem(file, "PathData", "well formed", "no \"list\" array");
        return;
    }
    for (std::size_t i = 0; i < doc["list"].size(); ++i) {
        const json& r = doc["list"][i];
        // Entries without a usable name go by their index, so the problem below can still say
        // which one it is.
        const std::string name = r.is_object() && r.contains("pathName") && r["pathName"].is_string()
                                     ? r["pathName"].get<std::string>()
                                     : fmt::format("entry {0}", i);
        if (!r.is_object() || !r.contains("pathName") || !r["pathName"].is_string()) {
            c.Problem(file, name, "well formed", "no pathName");
            continue;
        }
        if (!r.contains("points") || !r["points"].is_array() || r["points"].size() > kMaxPathDataPoints) {
            c.Problem(file, name, "well formed", fmt::format("no points list, or more than {0}", kMaxPathDataPoints));
            continue;
        }
        // One problem per entry is enough: the loop stops at the first bad point. The `ok &&`
        // chain tests that the axis exists before reading it, because [] on a const json object
        // must not be given a missing key.
        for (const auto& p : r["points"]) {
            bool ok = p.is_object();
            for (const char* axis : {"x", "y", "z"})
                ok = ok && p.contains(axis) && p[axis].is_number() && std::isfinite(p[axis].get<double>());
            if (!ok) {
                c.Problem(file, name, "well formed", "a point is not a finite x/y/z");
                break;
            }
        }
    }
}

// Areas and agents first: everything else names them.
Agents ReadAgents(const fs::path& contentDir, Checker& c) {
    const fs::path file = contentDir / "resources" / "Nav" / "NavSettings.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // A failed read is reported and the run goes on with whatever settings are in place, so later
    // problems may follow from this one.
    if (!in || !nav::NavSettings::ReadJson(ss.str(), file.string()))
        c.Problem(file, "NavSettings", "settings", "missing, or its areas and agents do not read");
    Agents a;
    a.walk = nav::NavSettings::GetSettingsByIndex(0).agentTypeID;
    // The room agent is the third settings entry. With fewer than three, the walking agent stands
    // in for it, and the room paths are then tried with that agent.
    a.inRoom = nav::NavSettings::GetSettingsCount() > 2 ? nav::NavSettings::GetSettingsByIndex(2).agentTypeID : a.walk;
    a.walkMask = nav::NavSettings::GetAreaMask("Walkable");
    a.inRoomMask = nav::NavSettings::GetAreaMask("inRoom");
    return a;
}

// The walkable graphs, each checked; the first chapter's is returned as the ground.
bool ReadGraphs(const fs::path& contentDir, nav::NavGraphData& ground, Checker& c) {
    bool haveGround = false;
    std::vector<fs::path> graphs;
    if (fs::is_directory(contentDir / "scenes"))
        for (const auto& e : fs::directory_iterator(contentDir / "scenes"))
            if (e.path().string().ends_with(".nav.json")) graphs.push_back(e.path());
    // Directory order is not specified; sorting keeps the problem list the same from run to run.
    std::sort(graphs.begin(), graphs.end());
    for (const fs::path& file : graphs) {
        nav::NavGraphData d;
        std::vector<std::string> errors;
        // Counted before reading, so the total includes graphs that fail to read.
        ++c.report.graphs;
        if (!nav::ReadNavGraphFile(file, d, &errors)) {
            for (const auto& e : errors) c.Problem(file, "graph", "reads", e);
            continue;
        }
        // This has to come before the move below, which empties `d` of its nodes. A graph in
        // separate parts is reported but still serves as the ground.
        CheckGraph(file, d, c);
        if (file.filename() == "Chapter_1.nav.json") {
            ground = std::move(d);
            haveGround = true;
        }
    }
    if (!haveGround) c.Problem(contentDir / "scenes" / "Chapter_1.nav.json", "graph", "present", "no readable walkable graph");
    return haveGround;
}

// What every check stands on: the agents, the first chapter's ground and its "AIPath" plots.
struct Chapter {
    Agents a;
    nav::NavGraphData ground;
    bool haveGround = false, haveBirth = false;
    glm::vec3 birth{0.f};
    std::vector<Plot> plots;
};
Chapter ReadChapter(const fs::path& contentDir, Checker& c) {
    Chapter ch;
    ch.a = ReadAgents(contentDir, c);
    ch.haveGround = ReadGraphs(contentDir, ch.ground, c);
    nav::NavGraph groundGraph;
    groundGraph.AddPiece(ch.ground);
    // Runs even without a readable ground, so that the plots and the newcomers' door are still
    // read and the shape of the file is checked.
    ch.plots = CheckAIPath(contentDir / "paths" / "templates" / "AIPath.json", groundGraph, ch.a, ch.birth,
                           ch.haveBirth, c);
    return ch;
}

}  // namespace

Report ValidateNavContent(const fs::path& contentDir) {
    Checker c;
    const Chapter ch = ReadChapter(contentDir, c);
    const Agents& a = ch.a;
    const auto& ground = ch.ground;
    const bool haveGround = ch.haveGround, haveBirth = ch.haveBirth;
    const glm::vec3 birth = ch.birth;
    const auto& plots = ch.plots;
    const fs::path templates = contentDir / "paths" / "templates";
    c.report.plots = static_cast<int>(plots.size());

    std::vector<Kind> kinds;
    if (fs::is_directory(templates))
        for (const auto& e : fs::directory_iterator(templates)) {
            const std::string f = e.path().filename().string();
            if (!f.starts_with("Room_") || !f.ends_with("_Path.json")) continue;
            Kind k;
            // "Room_farm_Path.json" loses its 10-character ending and gives the kind "Room_farm",
            // whose piece is "Room_farm_NavMesh.json".
            k.name = f.substr(0, f.size() - std::string("_Path.json").size());
            k.pathFile = e.path();
            k.meshFile = templates / (k.name + "_NavMesh.json");
            kinds.push_back(std::move(k));
        }
    std::sort(kinds.begin(), kinds.end(), [](const Kind& x, const Kind& y) { return x.name < y.name; });
    c.report.kinds = static_cast<int>(kinds.size());
    // Stays an empty array when the table is missing or malformed; rowOf then finds nothing and
    // the workstation check is skipped for each kind.
    json rooms = json::array();
    if (fs::exists(contentDir / "tables" / "BuildBase.json")) ReadJson(contentDir / "tables" / "BuildBase.json", rooms, c);
    // Matches the row's modelName against the kind's name. The pointer leads into `rooms`, which
    // must not change while the kinds are checked.
    auto rowOf = [&rooms](const std::string& model) -> const json* {
        if (!rooms.is_array()) return nullptr;
        for (const auto& r : rooms)
            if (r.is_object() && r.value("modelName", "") == model) return &r;
        return nullptr;
    };
    for (Kind& k : kinds) {
        CheckKind(k, a, c);
        CheckWorkstationReach(k, rowOf(k.name), c);
        // Without the ground or the door each path would fail for the same cause, which is already
        // reported, so the reach test is left out.
        if (k.ok && haveGround && haveBirth) CheckReach(k, ground, plots, birth, a, c);
    }
    CheckPathData(contentDir / "resources" / "PathData" / "PathData.json", c);
    return c.report;
}

// Repeats the chapter and single-kind checks but not CheckReach, the workstation count or
// PathData. Pass a fresh `out`: pieces are added to its graph without clearing it first.
bool BuildChapterNav(const fs::path& contentDir, const std::string& kind, ChapterNav& out) {
    Checker c;
    const Chapter ch = ReadChapter(contentDir, c);
    const fs::path templates = contentDir / "paths" / "templates";
    out.birth = ch.birth;
    Kind k;
    k.name = kind;
    k.pathFile = templates / (kind + "_Path.json");
    k.meshFile = templates / (kind + "_NavMesh.json");
    CheckKind(k, ch.a, c);
    // Copied before the return below, so the list is filled in on failure too. It may also hold
    // problems on success, for example a wrong plot count.
    out.problems = c.report.problems;
    if (!ch.haveGround || !ch.haveBirth || !k.ok || ch.plots.empty()) return false;
    const glm::vec3 meshAt = kind == "Room_explore" ? kExploreMesh : glm::vec3(0.f);
    out.graph.AddPiece(ch.ground);
    out.doors.clear();
    for (const Plot& p : ch.plots) {
        // Uses the same offsets as CheckReach, so the graph handed back matches the one validated.
        out.graph.AddPiece(k.piece, glm::translate(glm::mat4(1.f), p.pos + meshAt));
        out.doors.insert(out.doors.end(), p.doorPoints.begin(), p.doorPoints.end());
    }
    out.walkAgent = ch.a.walk;
    out.walkMask = ch.a.walkMask;
    return true;
}

}  // namespace navcheck
