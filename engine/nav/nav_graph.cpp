/*
 * Keeps a navigation graph built from pieces that can be added, moved and removed, and answers
 * nearest-point and path queries on it. AddPiece copies a piece into shared slot arrays and joins
 * its portals to nearby nodes of other pieces. Changes raise version_, and those of large pieces
 * bigVersion_ too; Refresh, run first by both public queries, moves following pieces and rebuilds
 * the adjacency and grid when these counters have moved on. Points are then placed through Place
 * and Nearest, and CalculatePath runs A* between them. Queries write to shared scratch buffers, so
 * calls on one graph must not overlap.
 */
#include "engine/nav/nav_graph.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine::nav {

namespace {

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.f)); }

bool Finite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Nearest point of segment ab to p.
glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length has a single point, and len2 could not be divided by.
    if (len2 <= 0.f) return a;
    // t is the share of the way from a to b, clamped to stay on the segment: with a at x = 0, b at
    // x = 4 and p at x = 6, t is 24 / 16 = 1.5, cut to 1, which gives b.
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

}  // namespace

// Linear scan; with duplicate ids the first node wins, and -1 means none.
int NavGraphData::FindNode(std::string_view id) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].id == id) return static_cast<int>(i);
    return -1;
}

NavGraph::NavGraph() = default;
NavGraph::~NavGraph() = default;

NavGraph& NavGraph::Main() {
    static NavGraph g;
    return g;
}

// Hands out a freed slot before growing the array. A reused slot still holds its old node, so the
// caller must reset it, and growing may move nodes_, so no reference into it may be held across
// this call.
int NavGraph::NewNode() {
    ++liveNodes_;
    if (!freeNodes_.empty()) {
        const int n = freeNodes_.back();
        freeNodes_.pop_back();
        return n;
    }
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
}

// Counts nothing, unlike NewNode: the caller has yet to set the area, whose sign tells a piece's
// edge from a portal link.
int NavGraph::NewEdge() {
    if (!freeEdges_.empty()) {
        const int e = freeEdges_.back();
        freeEdges_.pop_back();
        return e;
    }
    edges_.emplace_back();
    return static_cast<int>(edges_.size()) - 1;
}

void NavGraph::FreeEdge(int e) {
    Edge& ed = edges_[e];
    // Makes a second call harmless; without it the counts would drop twice and the slot would be
    // handed out twice.
    if (!ed.alive) return;
    if (ed.area < 0) --liveLinks_;
    else --liveEdges_;
    ed.alive = false;
    freeEdges_.push_back(e);
}

NavPieceId NavGraph::AddPiece(const NavGraphData& data, const glm::mat4& world, const Transform* follow) {
    std::uint32_t slot;
    if (!freePieces_.empty()) {
        slot = freePieces_.back();
        freePieces_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(pieces_.size());
        pieces_.emplace_back();
    }
    Piece& pc = pieces_[slot];
    // Each reuse of a slot gets a new generation, so an id kept from a removed piece stops
    // matching. After a wrap the count skips 0.
    if (++pc.generation == 0) pc.generation = 1;
    pc.alive = true;
    pc.world = world;
    pc.follow = follow;
    // The given world matrix is taken as current for this version; Refresh leaves the piece there
    // until the transform's version changes.
    pc.followVersion = follow ? follow->version() : 0;
    pc.nodes.clear();
    pc.edges.clear();
    pc.local.clear();
    ++livePieces_;
    if (follow) followers_ = true;

    const int n = static_cast<int>(data.nodes.size());
    for (int i = 0; i < n; ++i) {
        const int id = NewNode();
        Node& node = nodes_[id];
        node = Node{};
        node.position = Apply(world, data.nodes[i].position);
        node.portal = data.nodes[i].portal;
        node.piece = slot;
        node.alive = true;
        // pc.nodes and pc.local grow together and in the order of data.nodes: the edges below look
        // up their ends by that index, and Refresh pairs the two lists again.
        pc.nodes.push_back(id);
        pc.local.push_back(data.nodes[i].position);
    }
    bool badLogged = false;
    for (const NavGraphData::Edge& e : data.edges) {
        // The index tests come first, since the position tests at the end read the nodes by those
        // indices. The area and agent limits also bound the shifts that turn them into mask bits.
        if (e.a < 0 || e.b < 0 || e.a >= n || e.b >= n || e.a == e.b || e.area < 0 || e.area >= kMaxAreas ||
            e.agent < 0 || e.agent >= kMaxAgents || !Finite(data.nodes[e.a].position) ||
            !Finite(data.nodes[e.b].position)) {
            if (!badLogged) Log::Error("NavGraph: a piece edge with bad nodes, area or agent was left out");
            badLogged = true;
            continue;
        }
        const int id = NewEdge();
        Edge& ed = edges_[id];
        ed.a = pc.nodes[e.a];
        ed.b = pc.nodes[e.b];
        ed.area = e.area;
        // One bit for each agent: agent 2 becomes 4.
        ed.agents = 1u << e.agent;
        ed.length = glm::distance(nodes_[ed.a].position, nodes_[ed.b].position);
        ed.piece = slot;
        ed.alive = true;
        ++liveEdges_;
        // A node gathers the agents of its edges. LinkPortals joins only nodes that share an
        // agent, so it has to run after this loop.
        nodes_[ed.a].agents |= ed.agents;
        nodes_[ed.b].agents |= ed.agents;
        pc.edges.push_back(id);
    }
    LinkPortals(slot);
    // Decides where Nearest looks for the edges: small pieces are tested by their boxes, the
    // others through the grid. Portal links are not in pc.edges and do not count.
    pc.small = pc.edges.size() <= kSmallPieceEdges;
    Bound(pc);
    ++version_;
    // The grid holds only edges of large pieces, so a small one does not make it stale.
    if (!pc.small) ++bigVersion_;
    return NavPieceId{slot, pc.generation};
}

// Joins this piece to the others wherever two nodes lie within kPortalJoinDistance, at least one
// of them is a portal and they share an agent. It walks all nodes of the graph, and any old links
// of the piece must be freed first or they would be doubled.
void NavGraph::LinkPortals(std::uint32_t slot) {
    const Piece& pc = pieces_[slot];
    constexpr float r2 = kPortalJoinDistance * kPortalJoinDistance;
    portalScratch_.clear();
    for (int id : pc.nodes)
        if (nodes_[id].portal) portalScratch_.push_back(id);
    auto tryLink = [&](int id, int m) {
        const Node& mine = nodes_[id];
        const Node& other = nodes_[m];
        const std::uint32_t shared = mine.agents & other.agents;
        if (!shared) return;
        const glm::vec3 d = mine.position - other.position;
        // Compares squares to save the root; nodes at exactly the join distance are linked.
        if (glm::dot(d, d) > r2) return;
        const int e = NewEdge();
        Edge& link = edges_[e];
        link.a = id;
        link.b = m;
        // A negative area marks a link: it has no area of its own, is left out of the
        // nearest-point search and passes any area mask in the path search.
        link.area = -1;
        link.agents = shared;
        link.length = std::sqrt(glm::dot(d, d));
        // The link names this piece but is not added to pc.edges, so freeing links means scanning
        // all edges for ends in the piece.
        link.piece = slot;
        link.alive = true;
        ++liveLinks_;
    };
    for (std::size_t m = 0; m < nodes_.size(); ++m) {
        const Node& other = nodes_[m];
        if (!other.alive || other.piece == slot) continue;
        // A node already there that is a portal meets every new node; any other only new portals.
        if (other.portal)
            for (int id : pc.nodes) tryLink(id, static_cast<int>(m));
        else
            for (int id : portalScratch_) tryLink(id, static_cast<int>(m));
    }
}

bool NavGraph::HasPiece(NavPieceId id) const {
    // The generation must match as well, as the slot may by now hold a newer piece.
    return id && id.slot < pieces_.size() && pieces_[id.slot].alive && pieces_[id.slot].generation == id.generation;
}

bool NavGraph::RemovePiece(NavPieceId id) {
    if (!HasPiece(id)) return false;
    Piece& pc = pieces_[id.slot];
    // Links touching the piece, whoever made them.
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        const Edge& ed = edges_[e];
        if (ed.alive && ed.area < 0 && (nodes_[ed.a].piece == id.slot || nodes_[ed.b].piece == id.slot))
            FreeEdge(static_cast<int>(e));
    }
    for (int e : pc.edges) FreeEdge(e);
    // Slots are only marked dead and queued for reuse, never erased, so the indices held by other
    // pieces stay right.
    for (int n : pc.nodes) {
        nodes_[n].alive = false;
        freeNodes_.push_back(n);
        --liveNodes_;
    }
    pc.nodes.clear();
    pc.edges.clear();
    pc.local.clear();
    pc.alive = false;
    pc.follow = nullptr;
    freePieces_.push_back(id.slot);
    --livePieces_;
    ++version_;
    if (!pc.small) ++bigVersion_;
    return true;
}

void NavGraph::Clear() {
    nodes_.clear();
    edges_.clear();
    freeNodes_.clear();
    freeEdges_.clear();
    // The piece slots stay, with their generations, so ids from before the clear do not match
    // pieces added later.
    for (Piece& p : pieces_) {
        // Dead slots are queued already; queuing one again would give it to two pieces.
        if (p.alive) freePieces_.push_back(static_cast<std::uint32_t>(&p - pieces_.data()));
        p.alive = false;
        p.nodes.clear();
        p.edges.clear();
        p.local.clear();
        p.follow = nullptr;
    }
    liveNodes_ = liveEdges_ = liveLinks_ = livePieces_ = 0;
    followers_ = false;
    // The counters go on rising instead of restarting, so the adjacency, the grid and the
    // remembered answers all see the change.
    ++version_;
    ++bigVersion_;
}

// Brings moved pieces and the derived tables up to date. If two linked pieces moved, the first may
// link to the other's old place; the second one's turn frees those links and makes them anew.
void NavGraph::Refresh() {
    if (followers_) {
        for (std::uint32_t slot = 0; slot < pieces_.size(); ++slot) {
            Piece& pc = pieces_[slot];
            if (!pc.alive || !pc.follow || pc.follow->version() == pc.followVersion) continue;
            pc.followVersion = pc.follow->version();
            pc.world = pc.follow->localToWorldMatrix();
            // Starts from the local positions each time, so rounding does not build up over many
            // moves.
            for (std::size_t i = 0; i < pc.nodes.size(); ++i) nodes_[pc.nodes[i]].position = Apply(pc.world, pc.local[i]);
            // Its links are made again where it stands now.
            for (std::size_t e = 0; e < edges_.size(); ++e) {
                const Edge& ed = edges_[e];
                if (ed.alive && ed.area < 0 && (nodes_[ed.a].piece == slot || nodes_[ed.b].piece == slot))
                    FreeEdge(static_cast<int>(e));
            }
            // A scaled transform changes the lengths, which the path search uses as costs.
            for (int e : pc.edges) edges_[e].length = glm::distance(nodes_[edges_[e].a].position, nodes_[edges_[e].b].position);
            LinkPortals(slot);
            Bound(pc);
            ++version_;
            if (!pc.small) ++bigVersion_;
        }
    }
    // The adjacency covers every live edge and link, so any change rebuilds it; the grid follows
    // only the large pieces.
    if (adjVersion_ != version_) RebuildAdjacency();
    if (gridVersion_ != bigVersion_) RebuildGrid();
}

// Fits the box in x/z around the ends of the piece's own edges. A piece without edges keeps an
// inverted box, and Nearest skips it before reading that.
void NavGraph::Bound(Piece& pc) {
    pc.minX = pc.minZ = 1e30f;
    pc.maxX = pc.maxZ = -1e30f;
    for (int e : pc.edges)
        for (int n : {edges_[e].a, edges_[e].b}) {
            const glm::vec3 p = nodes_[n].position;
            pc.minX = std::min(pc.minX, p.x);
            pc.maxX = std::max(pc.maxX, p.x);
            pc.minZ = std::min(pc.minZ, p.z);
            pc.maxZ = std::max(pc.maxZ, p.z);
        }
}

// Packs all neighbours into one array, where node n owns adjStart_[n] up to adjStart_[n + 1].
// Edges 0-1 and 1-2 over three nodes give counts 0, 1, 2, 1, which sum to 0, 1, 3, 4, so node 1
// owns entries 1 and 2.
void NavGraph::RebuildAdjacency() {
    adjVersion_ = version_;
    adjStart_.assign(nodes_.size() + 1, 0);
    for (const Edge& e : edges_) {
        if (!e.alive) continue;
        ++adjStart_[e.a + 1];
        ++adjStart_[e.b + 1];
    }
    for (std::size_t i = 1; i < adjStart_.size(); ++i) adjStart_[i] += adjStart_[i - 1];
    adj_.resize(static_cast<std::size_t>(adjStart_.back()));
    gridFill_.assign(adjStart_.begin(), adjStart_.end() - 1);  // scratch cursor
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const Edge& e = edges_[i];
        if (!e.alive) continue;
        // Each edge is entered at both ends, as it can be walked either way.
        adj_[gridFill_[e.a]++] = Adj{e.b, e.length, e.area, e.agents};
        adj_[gridFill_[e.b]++] = Adj{e.a, e.length, e.area, e.agents};
    }
}

void NavGraph::RebuildGrid() {
    gridVersion_ = bigVersion_;
    auto inGrid = [this](const Edge& e) {
        return e.alive && e.area >= 0 && !pieces_[e.piece].small && Finite(nodes_[e.a].position) &&
               Finite(nodes_[e.b].position);
    };
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
    double lengthSum = 0;
    int count = 0;
    for (const Edge& e : edges_) {
        if (!inGrid(e)) continue;
        const glm::vec3 a = nodes_[e.a].position, b = nodes_[e.b].position;
        minX = std::min({minX, a.x, b.x});
        maxX = std::max({maxX, a.x, b.x});
        minZ = std::min({minZ, a.z, b.z});
        maxZ = std::max({maxZ, a.z, b.z});
        lengthSum += std::hypot(a.x - b.x, a.z - b.z);
        ++count;
    }
    gridStart_.clear();
    gridItems_.clear();
    // No columns tells Nearest to leave the grid out.
    if (count == 0) {
        gridNx_ = gridNz_ = 0;
        return;
    }
    // About one edge length a cell, within a budget of cells.
    float cell = std::clamp(static_cast<float>(lengthSum / count), 0.5f, 64.f);
    // The cell doubles until the count fits: an area of 1000 by 1000 with cells of 0.5 needs 2001
    // * 2001, and after three doublings 251 * 251 = 63001 cells of 4.
    constexpr double kMaxCells = 65536;
    while ((std::floor((maxX - minX) / cell) + 1.0) * (std::floor((maxZ - minZ) / cell) + 1.0) > kMaxCells) cell *= 2.f;
    gridCell_ = cell;
    gridMinX_ = minX;
    gridMinZ_ = minZ;
    gridNx_ = static_cast<int>((maxX - minX) / cell) + 1;
    gridNz_ = static_cast<int>((maxZ - minZ) / cell) + 1;
    gridStart_.assign(static_cast<std::size_t>(gridNx_) * gridNz_ + 1, 0);
    // Visits the cells under the edge's x/z box, a superset of those the edge crosses. The clamp
    // holds rounded indices inside the grid.
    auto forCells = [&](const Edge& e, auto&& fn) {
        const glm::vec3 a = nodes_[e.a].position, b = nodes_[e.b].position;
        const int x0 = std::clamp(static_cast<int>((std::min(a.x, b.x) - minX) / cell), 0, gridNx_ - 1);
        const int x1 = std::clamp(static_cast<int>((std::max(a.x, b.x) - minX) / cell), 0, gridNx_ - 1);
        const int z0 = std::clamp(static_cast<int>((std::min(a.z, b.z) - minZ) / cell), 0, gridNz_ - 1);
        const int z1 = std::clamp(static_cast<int>((std::max(a.z, b.z) - minZ) / cell), 0, gridNz_ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) fn(z * gridNx_ + x);
    };
    // Counts first and fills below, with the same layout as the adjacency; both passes must visit
    // the same cells or the ranges would not fit.
    for (const Edge& e : edges_)
        if (inGrid(e)) forCells(e, [&](int c) { ++gridStart_[c + 1]; });
    for (std::size_t i = 1; i < gridStart_.size(); ++i) gridStart_[i] += gridStart_[i - 1];
    gridItems_.resize(static_cast<std::size_t>(gridStart_.back()));
    gridFill_.assign(gridStart_.begin(), gridStart_.end() - 1);
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        if (inGrid(edges_[i])) forCells(edges_[i], [&](int c) { gridItems_[gridFill_[c]++] = static_cast<int>(i); });
    }
}

// Remembers answers in a fixed table with one entry for each hash slot, where a new question
// overwrites the old one. The entry matches only on equal bits of the point and radius, equal mask
// and agent, and the same version_, so any change of the graph retires it. Failed searches are
// remembered too. Refresh must have run before.
bool NavGraph::Place(glm::vec3 p, float radius, int areaMask, int agent, NavHit& hit) {
    const std::uint32_t bits[4] = {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                                   std::bit_cast<std::uint32_t>(p.z), std::bit_cast<std::uint32_t>(radius)};
    std::uint32_t h = static_cast<std::uint32_t>(areaMask) * 0x9E3779B1u ^ static_cast<std::uint32_t>(agent);
    for (std::uint32_t b : bits) h = (h ^ b) * 0x85EBCA77u;
    PlaceAnswer& a = placeAnswers_[(h >> 16) % kPlaceAnswers];
    if (a.version == version_ && a.areaMask == areaMask && a.agent == agent && a.bits[0] == bits[0] &&
        a.bits[1] == bits[1] && a.bits[2] == bits[2] && a.bits[3] == bits[3]) {
        ++placeCounts_.remembered;
        hit = a.hit;
        return a.found;
    }
    ++placeCounts_.searched;
    a.found = Nearest(p, radius, areaMask, agent, a.hit);
    a.version = version_;
    std::copy(std::begin(bits), std::end(bits), a.bits);
    a.areaMask = areaMask;
    a.agent = agent;
    hit = a.hit;
    return a.found;
}

// Finds the closest point on the edges usable for the agent and areas, within radius. Equal
// distances go to the lower edge index, so the result does not hang on the order of the visits.
bool NavGraph::Nearest(glm::vec3 p, float radius, int areaMask, int agent, NavHit& hit) {
    hit = NavHit{};
    // Written as a negation so that a NaN radius is refused too.
    if (agent < 0 || agent >= kMaxAgents || !Finite(p) || !(radius >= 0.f)) return false;
    const std::uint32_t agentBit = 1u << agent;
    if (edgeStamp_.size() < edges_.size()) edgeStamp_.resize(edges_.size(), 0);
    // A new stamp unmarks all edges at once; only when it wraps to 0 must the old marks be wiped,
    // or they could pass for current ones.
    if (++edgeStampValue_ == 0) {
        std::fill(edgeStamp_.begin(), edgeStamp_.end(), 0);
        edgeStampValue_ = 1;
    }
    float best = radius;
    int bestEdge = -1;
    glm::vec3 bestPoint{0.f};
    // More than any rounding of a distance near the point could take off it.
    const float slack = 1e-4f * (std::abs(p.x) + std::abs(p.z) + std::min(radius, 1e7f) + 1.f) + 1e-4f;
    auto consider = [&](int ei) {
        const Edge& e = edges_[ei];
        if (!EdgeUsable(e, areaMask, agentBit) || e.area < 0) return;
        const glm::vec3 a = nodes_[e.a].position, b = nodes_[e.b].position;
        // An edge lies in its box: a box farther off across x/z than the best so far (by more
        // than the slack) holds no point that could win, so the edge is not measured.
        const float gx = std::max(std::max(std::min(a.x, b.x) - p.x, p.x - std::max(a.x, b.x)), 0.f);
        const float gz = std::max(std::max(std::min(a.z, b.z) - p.z, p.z - std::max(a.z, b.z)), 0.f);
        const float reach = best + slack;
        if (gx * gx + gz * gz > reach * reach) return;
        const glm::vec3 q = ClosestOnSegment(a, b, p);
        const float d = glm::distance(q, p);
        // best starts at the radius, so an edge at exactly that distance is taken while none has
        // been found.
        if (d < best || (d == best && (bestEdge < 0 || ei < bestEdge))) {
            best = d;
            bestEdge = ei;
            bestPoint = q;
        }
    };
    if (gridNx_ > 0) {
        const float fx = std::floor((p.x - gridMinX_) / gridCell_), fz = std::floor((p.z - gridMinZ_) / gridCell_);
        // Cells far outside the grid are clipped; rings start where the grid begins.
        const long cx = static_cast<long>(std::clamp<double>(fx, -1e6, 1e6));
        const long cz = static_cast<long>(std::clamp<double>(fz, -1e6, 1e6));
        // Cells between the point and the grid: with 10 columns, cx = -3 gives 3 and cx = 12 gives
        // 12 - 9 = 3. Rings nearer than this hold no grid cell.
        const long dx = cx < 0 ? -cx : (cx >= gridNx_ ? cx - (gridNx_ - 1) : 0);
        const long dz = cz < 0 ? -cz : (cz >= gridNz_ ? cz - (gridNz_ - 1) : 0);
        const long kStart = std::max(dx, dz);
        // Rings that the radius can reach: radius 5 with cells of 2 gives ceil(2.5) + 1 = 4.
        const long kLimit = static_cast<long>(std::min<double>(std::ceil(std::min(radius, 1e7f) / gridCell_) + 1.0, 1e6));
        const long kGrid = kStart + std::max(gridNx_, gridNz_);
        auto visit = [&](long x, long z) {
            if (x < 0 || z < 0 || x >= gridNx_ || z >= gridNz_) return;
            const int c = static_cast<int>(z * gridNx_ + x);
            for (int k = gridStart_[c]; k < gridStart_[c + 1]; ++k) {
                const int ei = gridItems_[k];
                // An edge lies in several cells but is measured once.
                if (edgeStamp_[ei] == edgeStampValue_) continue;
                edgeStamp_[ei] = edgeStampValue_;
                consider(ei);
            }
        };
        // How far the point stands inside its own cell: every cell of ring k lies at least (k - 1)
        // cells plus that far from it across x/z. A point on the graph (the usual question) then
        // needs only its own cell once an edge through it is found. The margin keeps the bound
        // below every distance a rounding of the cell sides or of the distances could give.
        const float left = gridMinX_ + static_cast<float>(cx) * gridCell_;
        const float low = gridMinZ_ + static_cast<float>(cz) * gridCell_;
        const float inside = std::min({p.x - left, left + gridCell_ - p.x, p.z - low, low + gridCell_ - p.z});
        const float margin = 1e-4f * (gridCell_ + std::min(radius, 1e7f) + std::abs(p.x) + std::abs(p.z) + std::abs(gridMinX_) +
                                      std::abs(gridMinZ_)) +
                             1e-4f;
        const float ownCell = kStart == 0 && inside > margin ? inside - margin : 0.f;
        for (long k = kStart; k <= std::min(kLimit, kGrid); ++k) {
            // best only shrinks, so farther rings cannot win either. With cells of 2, a point
            // about 0.5 inside its cell and best at 0.3, ring 1 is at least 0 * 2 + 0.5 away and
            // the search stops.
            if (static_cast<float>(k - 1) * gridCell_ + (k > 0 ? ownCell : 0.f) > best) break;
            if (k == 0) {
                visit(cx, cz);
                continue;
            }
            const long x0 = std::max(cx - k, 0L), x1 = std::min(cx + k, static_cast<long>(gridNx_) - 1);
            for (long x = x0; x <= x1; ++x) {
                visit(x, cz - k);
                visit(x, cz + k);
            }
            // The two columns leave out the corners, which the rows above have visited.
            const long z0 = std::max(cz - k + 1, 0L), z1 = std::min(cz + k - 1, static_cast<long>(gridNz_) - 1);
            for (long z = z0; z <= z1; ++z) {
                visit(cx - k, z);
                visit(cx + k, z);
            }
        }
    }
    // Small pieces, by their boxes.
    for (const Piece& pc : pieces_) {
        if (!pc.alive || !pc.small || pc.edges.empty()) continue;
        const float dx = std::max({pc.minX - p.x, 0.f, p.x - pc.maxX});
        const float dz = std::max({pc.minZ - p.z, 0.f, p.z - pc.maxZ});
        // The distance to the box is never more than that to an edge in it; ties still go on, for
        // the index rule.
        if (dx * dx + dz * dz > best * best) continue;
        for (int e : pc.edges) consider(e);
    }
    if (bestEdge < 0) return false;
    hit.hit = true;
    hit.position = bestPoint;
    hit.distance = best;
    hit.edge = bestEdge;
    // The area as a mask bit: area 3 gives 8.
    hit.mask = 1 << edges_[bestEdge].area;
    return true;
}

bool NavGraph::SamplePosition(glm::vec3 point, float radius, int areaMask, int agent, NavHit& hit) {
    Refresh();
    return Place(point, radius, areaMask, agent, hit);
}

// Runs A* from the snapped start to the snapped end. It returns true for a partial path as well,
// so callers must look at path.status; on false the path is left empty.
bool NavGraph::CalculatePath(glm::vec3 start, glm::vec3 end, int agent, int areaMask, NavPath& path) {
    path.Clear();
    Refresh();
    NavHit sHit, eHit;
    if (!Place(start, pathSnapDistance, areaMask, agent, sHit) || !Place(end, pathSnapDistance, areaMask, agent, eHit))
        return false;
    // Place has refused an agent out of range by now, so the shift is valid.
    const std::uint32_t agentBit = 1u << agent;
    const glm::vec3 s = sHit.position, e = eHit.position;
    const int n = static_cast<int>(nodes_.size());
    // The snapped points are no nodes of the graph, so they take the two numbers after the last
    // one. kStart serves only as a parent, to end the walk back.
    const int kGoal = n, kStart = n + 1;
    const std::size_t need = static_cast<std::size_t>(n) + 2;
    if (visit_.size() < need) visit_.resize(need);
    if (++searchStamp_ == 0) {
        for (Visit& v : visit_) v.seen = v.closed = 0;
        searchStamp_ = 1;
    }
    const std::uint32_t stamp = searchStamp_;
    open_.clear();
    Visit* const vis = visit_.data();
    const Node* const nodes = nodes_.data();
    // Turns the heap so that the lowest f comes out first; ties go to the lower node number, which
    // keeps paths repeatable.
    auto greater = [](const Open& a, const Open& b) { return a.f > b.f || (a.f == b.f && a.node > b.node); };
    auto relax = [&](int node, float g, int from) {
        Visit& v = vis[node];
        if (v.seen == stamp) {
            // Edge costs are straight distances, as is h, so a closed node already has its
            // shortest cost and is not opened again.
            if (v.closed == stamp || v.g <= g) return;
        } else {
            v.seen = stamp;
            v.h = node == kGoal ? 0.f : glm::distance(nodes[node].position, e);
        }
        v.g = g;
        v.parent = from;
        // A cheaper route pushes a second entry instead of changing the first; the main loop drops
        // the stale one once the node is closed.
        open_.push_back(Open{g + v.h, node});
        std::push_heap(open_.begin(), open_.end(), greater);
    };
    const Edge& se = edges_[sHit.edge];
    const Edge& ee = edges_[eHit.edge];
    // The start lies somewhere along its edge, so the search may leave by either end.
    relax(se.a, glm::distance(s, nodes[se.a].position), kStart);
    relax(se.b, glm::distance(s, nodes[se.b].position), kStart);
    // Both points on one edge can be joined directly: at 2 and 5 along it this costs 3, without a
    // detour by an end.
    if (sHit.edge == eHit.edge) relax(kGoal, glm::distance(s, e), kStart);

    int nearest = -1;
    float nearestH = std::numeric_limits<float>::max();
    bool reached = false;
    const int areaBits = areaMask;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), greater);
        const int node = open_.back().node;
        open_.pop_back();
        Visit& v = vis[node];
        if (v.closed == stamp) continue;
        v.closed = stamp;
        // The goal counts when it is taken from the heap, not when first found, as a cheaper way
        // could still turn up.
        if (node == kGoal) {
            reached = true;
            break;
        }
        // Keeps the closed node nearest to the end in a straight line, where a partial path stops.
        if (v.h < nearestH) {
            nearestH = v.h;
            nearest = node;
        }
        const float g = v.g;
        if (node == ee.a || node == ee.b) relax(kGoal, g + glm::distance(nodes[node].position, e), node);
        const Adj* a = adj_.data() + adjStart_[node];
        const Adj* const end = adj_.data() + adjStart_[node + 1];
        for (; a != end; ++a) {
            // Links pass whatever the area mask, but still need the agent. Their negative area
            // must be tested before the shift.
            if (!(a->agents & agentBit) || (a->area >= 0 && !(areaBits & (1 << a->area)))) continue;
            relax(a->to, g + a->length, node);
        }
    }
    const int last = reached ? kGoal : nearest;
    if (last < 0) return false;
    // Corners from the far end back to the start, then turned round.
    auto push = [&](glm::vec3 p) {
        if (!path.corners.empty() && glm::distance(path.corners.back(), p) < 1e-5f) return;
        path.corners.push_back(p);
    };
    path.corners.push_back(reached ? e : nodes_[last].position);
    for (int cur = visit_[last].parent; cur != kStart; cur = visit_[cur].parent) push(nodes_[cur].position);
    push(s);
    // A path has at least two corners, even when start and end fall together.
    if (path.corners.size() < 2) path.corners.push_back(path.corners.back());
    std::reverse(path.corners.begin(), path.corners.end());
    path.status = reached ? NavPathStatus::PathComplete : NavPathStatus::PathPartial;
    return true;
}

}  // namespace engine::nav
