// Navigation over an authored graph: named areas (mask bits), agent settings, nodes and edges
// that pieces add and remove at run time, nearest-edge sampling and A* paths.
//
// The graph is the union of its pieces. A piece is a set of nodes (points) and edges (straight
// walkable segments, each with one area and one agent); it joins with a world matrix applied
// and leaves with exactly what it brought. A node marked `portal` is linked, when it joins,
// to every node already in the graph within kPortalJoinDistance that shares one of its edges'
// agents (and an existing portal node to new nodes likewise): that is how a room's piece
// meets the chapter's door points. Links carry no area, so every mask may cross them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace engine::nav {

inline constexpr int kAllAreas = -1;
inline constexpr int kMaxAreas = 32;
inline constexpr int kMaxAgents = 32;
inline constexpr float kPortalJoinDistance = 0.25f;

struct NavAgentSettings {
    int agentTypeID = 0;  // equals the settings' index
    std::string name;
    float radius = 0.5f;
    float height = 2.f;
};

// The project's area and agent tables (one set for the process).
// Defaults: areas "Walkable", "Not Walkable", "Jump"; one agent "Humanoid".
class NavSettings {
public:
    static void SetAreas(std::vector<std::string> names);  // at most 32; index = area
    static const std::vector<std::string>& Areas();
    // Index of the named area, -1 when there is none.
    static int GetAreaFromName(std::string_view name);
    // 1 << index; -1 (all areas) for an unknown name, logged once per name.
    static int GetAreaMask(std::string_view name);

    // Agents by index; each one's agentTypeID is set to its index.
    static void SetAgents(std::vector<NavAgentSettings> agents);
    static int GetSettingsCount();
    // The settings at `index`; the first ones (logged) when out of range.
    static NavAgentSettings GetSettingsByIndex(int index);
    // Agent type id of the named settings, -1 when there is none.
    static int GetAgentFromName(std::string_view name);

    // {"areas": ["Walkable", ...], "agents": [{"name": "...", "radius": 0.5, "height": 2}, ...]}
    // Errors are logged with `source`; nothing changes on an error.
    static bool ReadJson(std::string_view text, std::string_view source);
    static void Reset();  // back to the defaults
};

enum class NavPathStatus : std::uint8_t { PathComplete, PathPartial, PathInvalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::PathInvalid;
    // Start (the placed start) ... end (the placed end, or the reachable point nearest it for
    // a partial path); at least two for a complete or partial path. Reused between queries.
    std::vector<glm::vec3> corners;
    void Clear() {
        status = NavPathStatus::PathInvalid;
        corners.clear();
    }
};

struct NavHit {
    bool hit = false;
    glm::vec3 position{0.f};
    float distance = 0.f;
    int mask = 0;  // 1 << area of the edge found
    int edge = -1;
};

// Authored content of a graph or piece, in local coordinates (see nav_reader.h).
struct NavGraphData {
    struct Node {
        std::string id;
        glm::vec3 position{0.f};
        bool portal = false;
    };
    struct Edge {
        int a = 0, b = 0;  // node indices
        int area = 0;
        int agent = 0;
    };
    std::vector<Node> nodes;
    std::vector<Edge> edges;
    int FindNode(std::string_view id) const;  // -1 when missing
};

struct NavPieceId {
    std::uint32_t slot = 0, generation = 0;  // generation 0: none
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const NavPieceId&, const NavPieceId&) = default;
};

class NavGraph {
public:
    NavGraph();
    ~NavGraph();
    NavGraph(const NavGraph&) = delete;
    NavGraph& operator=(const NavGraph&) = delete;

    // The graph that NavGraphPiece components join and the NavMesh front queries.
    static NavGraph& Main();

    // Adds a piece with `world` applied to its nodes. When `follow` is given the piece keeps
    // that transform's later moves (checked at each query). Returns a handle for RemovePiece.
    NavPieceId AddPiece(const NavGraphData& data, const glm::mat4& world = glm::mat4(1.f),
                        const Transform* follow = nullptr);
    // Removes exactly what the piece added (its nodes, edges and portal links). False for a
    // handle that is not in (removed twice, or from another graph).
    bool RemovePiece(NavPieceId id);
    bool HasPiece(NavPieceId id) const;
    void Clear();

    // Nearest point within `radius` on an edge of `agent` whose area is in `areaMask`
    // (-1: every area). Distances are 3D; ties go to the lower edge.
    bool SamplePosition(glm::vec3 point, float radius, int areaMask, int agent, NavHit& hit);
    // A* from `start` to `end` over the edges of `agent` in `areaMask`. Both ends are placed
    // on the nearest such edge within pathSnapDistance; either missing gives PathInvalid.
    // An unreachable end gives PathPartial ending at the reachable node nearest `end`.
    // Returns true when a path (complete or partial) was found. Allocates nothing once the
    // search sets and `path.corners` have grown to the graph's size.
    bool CalculatePath(glm::vec3 start, glm::vec3 end, int agent, int areaMask, NavPath& path);

    float pathSnapDistance = 0.5f;

    // --- inspection (tests, the debug overlay, validators) ---
    struct EdgeView {
        glm::vec3 a, b;
        int area;  // -1 for a portal link
        std::uint32_t agents;  // bit per agent
    };
    // Calls fn(EdgeView) for every live edge and link.
    template <class F>
    void ForEachEdge(F&& fn) const {
        for (const Edge& e : edges_)
            if (e.alive) fn(EdgeView{nodes_[e.a].position, nodes_[e.b].position, e.area, e.agents});
    }
    int nodeCount() const { return liveNodes_; }
    int edgeCount() const { return liveEdges_; }  // authored edges, links not counted
    int linkCount() const { return liveLinks_; }
    int pieceCount() const { return livePieces_; }
    // Bumped whenever nodes or edges change.
    std::uint64_t version() const { return version_; }
    // Placements (sampling and both ends of a path) answered from an earlier equal question on
    // the same version, and those searched.
    struct PlaceCounts {
        long long remembered = 0, searched = 0;
    };
    PlaceCounts placeCounts() const { return placeCounts_; }

private:
    struct Node {
        glm::vec3 position{0.f};
        std::uint32_t agents = 0;  // agents of the node's own edges
        std::uint32_t piece = 0;   // owning slot
        bool portal = false;
        bool alive = false;
    };
    struct Edge {
        int a = 0, b = 0;
        int area = 0;  // -1: portal link
        std::uint32_t agents = 0;
        float length = 0.f;
        std::uint32_t piece = 0;
        bool alive = false;
    };
    struct Piece {
        std::uint32_t generation = 0;
        bool alive = false;
        std::vector<int> nodes, edges;
        std::vector<glm::vec3> local;
        glm::mat4 world{1.f};
        const Transform* follow = nullptr;
        std::uint64_t followVersion = 0;
        // A small piece (a room) stays out of the grid: sampling tests its edges inside its
        // box, so rooms come and go without a grid rebuild.
        bool small = false;
        float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    };
    static constexpr std::size_t kSmallPieceEdges = 64;
    void Bound(Piece& pc);
    struct Adj {  // one direction of a live edge, with what the search reads
        int to;
        float length;
        int area;
        std::uint32_t agents;
    };

    int NewNode();
    int NewEdge();
    void FreeEdge(int e);
    void LinkPortals(std::uint32_t slot);
    void Refresh();  // follows moved pieces, rebuilds adjacency and the grid when stale
    void RebuildAdjacency();
    void RebuildGrid();
    // The nearest usable edge within `radius` (Nearest), remembered: the game asks again and
    // again from the same door and work points, and while the graph stays as it was (its
    // version) a question asked before has the answer it had then.
    bool Place(glm::vec3 p, float radius, int areaMask, int agent, NavHit& hit);
    bool Nearest(glm::vec3 p, float radius, int areaMask, int agent, NavHit& hit);
    bool EdgeUsable(const Edge& e, int areaMask, std::uint32_t agentBit) const {
        return e.alive && (e.agents & agentBit) && (e.area < 0 || (areaMask & (1 << e.area)));
    }

    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    std::vector<int> freeNodes_, freeEdges_;
    std::vector<Piece> pieces_;
    std::vector<std::uint32_t> freePieces_;
    std::vector<int> portalScratch_;
    int liveNodes_ = 0, liveEdges_ = 0, liveLinks_ = 0, livePieces_ = 0;
    std::uint64_t version_ = 1;
    bool followers_ = false;

    // adjacency (CSR over node slots)
    std::uint64_t adjVersion_ = 0;
    std::vector<int> adjStart_;
    std::vector<Adj> adj_;

    // uniform x/z grid of authored edges
    std::uint64_t gridVersion_ = 0, bigVersion_ = 1;
    float gridMinX_ = 0, gridMinZ_ = 0, gridCell_ = 1;
    int gridNx_ = 0, gridNz_ = 0;
    std::vector<int> gridStart_, gridItems_, gridFill_;
    std::vector<std::uint32_t> edgeStamp_;
    std::uint32_t edgeStampValue_ = 0;

    // search sets, reused
    struct Visit {
        float g = 0.f, h = 0.f;
        int parent = 0;
        std::uint32_t seen = 0, closed = 0;
    };
    std::vector<Visit> visit_;
    std::uint32_t searchStamp_ = 0;
    struct Open {
        float f;
        int node;
    };
    std::vector<Open> open_;

    // Answers of Place by question, one per slot (a new question takes its slot over).
    struct PlaceAnswer {
        std::uint64_t version = 0;  // the graph's version when answered; 0: none yet
        std::uint32_t bits[4] = {};  // the point and the radius, bit for bit
        int areaMask = 0, agent = 0;
        bool found = false;
        NavHit hit;
    };
    static constexpr std::size_t kPlaceAnswers = 1024;
    std::vector<PlaceAnswer> placeAnswers_ = std::vector<PlaceAnswer>(kPlaceAnswers);
    PlaceCounts placeCounts_;
};

// Front calls on NavGraph::Main(), shaped like the queries the game makes.
struct NavMesh {
    static bool SamplePosition(glm::vec3 point, NavHit& hit, float radius, int areaMask, int agent = 0) {
        return NavGraph::Main().SamplePosition(point, radius, areaMask, agent, hit);
    }
    static bool CalculatePath(glm::vec3 start, glm::vec3 end, int agent, int areaMask, NavPath& path) {
        return NavGraph::Main().CalculatePath(start, end, agent, areaMask, path);
    }
    static int GetAreaFromName(std::string_view name) { return NavSettings::GetAreaFromName(name); }
    static NavAgentSettings GetSettingsByIndex(int index) { return NavSettings::GetSettingsByIndex(index); }
};

}  // namespace engine::nav
