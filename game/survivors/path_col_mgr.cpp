/*
 * Gathers path points and spawn routes from a chapter object's child hierarchy and turns move
 * orders into either a saved walk or a search request. LoadChapterPaths prepares the settings, the
 * object and its graph, then calls OnInit, which has to run before any order because it fills the
 * point lists, shares the path map with PathCalcMgr_VK and publishes the object through
 * StateHooks. A role order usually sets the mover's area flag first, then tries the saved paths if
 * saving was asked for, and otherwise goes on to NavPathCalc_VK. The continuation travels with the
 * order and is moved into whichever branch takes it. Route picking and lane lookup work on the
 * list sorted by InitMonsterSpawnRoutes.
 */
#include "game/survivors/path_col_mgr.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/assets/builtin_resources.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_graph_piece.h"
#include "engine/nav/nav_reader.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/state/ai_move.h"
#include "game/state/function_merge.h"
#include "game/state/state_hooks.h"
#include "game/survivors/nav_path_calc_vk.h"
#include "game/survivors/role_move.h"
#include "game/survivors/role_path_data_editor.h"

namespace game {

// The points keep the child order of the hierarchy, which callers depend on when they take the
// first one. A null parent gives an empty list, so a branch a chapter doesn't have simply has no
// points.
PointList PathColMgr::SetTransArr(engine::Transform* parent) {
    PointList out;
    if (!parent) return out;
    for (engine::Transform* c : parent->children()) out.emplace_back(c);
    return out;
}

PointList PathColMgr::Find(engine::Transform* root, const std::string& path) {
    return SetTransArr(root ? root->Find(path) : nullptr);
}

// Lists are rebuilt from the object's present children, so calling it again replaces the earlier
// points. The steps after the points have an order: the cache is filled, then shared, then the
// hook is set, and the follow-ups come last.
void PathColMgr::OnInit() {
    engine::Transform* root = transform();
    roomDoor.clear();
    // The first child holds the lands and each land's children are its plots, so sibling order
    // decides the layout key. The second plot of the first land has i = 0 and j = 1 and gets 10 *
    // 1 + 2 = 12; reordering children in the template would move doors to other layouts.
    if (!root->children().empty()) {
        const auto& lands = root->children()[0]->children();
        for (std::size_t i = 0; i < lands.size(); ++i) {
            const auto& plots = lands[i]->children();
            for (std::size_t j = 0; j < plots.size(); ++j)
                roomDoor[static_cast<RoomLayout>(10 * static_cast<int>(i + 1) + static_cast<int>(j + 1))] =
                    SetTransArr(plots[j]);
        }
    }
    NewRoleToDoor = Find(root, "NewRoleToDoor");
    InitMonsterSpawnRoutes();
    guidePath_1 = Find(root, "GuidePath/path1");
    guidePath_2 = Find(root, "GuidePath/path2");
    guidePath_3 = {Find(root, "GuidePath/MonsterPath/path1"), Find(root, "GuidePath/MonsterPath/path2"),
                   Find(root, "GuidePath/MonsterPath/path3")};
    guidePath_4 = Find(root, "GuidePath/path4");
    guidePath_5 = Find(root, "GuidePath/CanteenDoorPos");
    guidePath_6 = Find(root, "GuidePath/CanteenDoorPos2");
    guidePath_7 = Find(root, "GuidePath/layout_3_4DoorPos");
    guideNRolePos = Find(root, "GuidePath/BigWallRole");

    // The map is filled before anyone else sees it; until the assignment below, the old map stays
    // in place.
    auto cache = std::make_shared<PathCache>();
    if (!rolePathData) rolePathData = GetComponent<RolePathDataEditor>();
    if (rolePathData) rolePathData->OnInit(*cache);
    _pathCache = cache;
    // Queue and manager now hold the same map, so a path the queue stores there can be found by
    // CheckRoomToRoomPathSave without any copying.
    PathCalcMgr_VK::Ins()->SetPathCache(_pathCache);
    StateHooks::Get().paths = this;
    // Run last so that a follow-up finds the points, the shared cache and StateHooks::paths ready.
    // A follow-up must not add to this list while it is being walked, since growing the vector
    // would invalidate the loop's iterators.
    for (auto& f : initFollowUps())
        if (f) f();
    engine::Log::Info(fmt::format("PathColMgr: {0} plots with door points, {1} spawn routes, {2} saved paths",
                                  roomDoor.size(), monsterSpawnRoutes.size(), _pathCache->size()));
}

// The list outlives any single manager, so an entry added once runs at every later OnInit; adding
// it again per chapter would make it run several times.
std::vector<std::function<void()>>& PathColMgr::initFollowUps() {
    static std::vector<std::function<void()>> v;
    return v;
}

void PathColMgr::OnDestroy() {
    // Cleared only if the hook still points here. When a newer manager has already put itself
    // there, destroying the old one must leave it in place.
    if (StateHooks::Get().paths.get() == this) StateHooks::Get().paths = nullptr;
}

// Searches the whole hierarchy, the root included, for components that implement ISpawnRoute, then
// sorts them by index. The list holds plain pointers without ownership, so it has to be rebuilt if
// route components are removed.
void PathColMgr::InitMonsterSpawnRoutes() {
    monsterSpawnRoutes.clear();
    MonsterPath.clear();
    std::vector<engine::Transform*> stack{transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        for (const auto& c : t->gameObject()->components())
            if (auto* r = dynamic_cast<ISpawnRoute*>(c.get())) monsterSpawnRoutes.push_back(r);
        for (engine::Transform* ch : t->children()) stack.push_back(ch);
    }
    // The stack visits the hierarchy in an order that says nothing about route numbers, so sorting
    // gives GetLaneIndex its meaning. Routes with equal indices keep the order in which they were
    // visited.
    std::stable_sort(monsterSpawnRoutes.begin(), monsterSpawnRoutes.end(),
                     [](ISpawnRoute* a, ISpawnRoute* b) { return a->RouteIndex() < b->RouteIndex(); });
    for (ISpawnRoute* r : monsterSpawnRoutes) {
        // InitRoute comes before WayPoints is read, and the push keeps MonsterPath parallel to
        // monsterSpawnRoutes: entry i of both belongs to the same route.
        r->InitRoute();
        MonsterPath.push_back(r->WayPoints());
    }
}

void PathColMgr::SavePathToJson() {
    if (rolePathData) rolePathData->SavePathToJson(*_pathCache);
}

// ---------------- paths for a role ----------------

void PathColMgr::ApplyMoveArea(IPathRole* role, const std::string& area) {
    if (!role) return;
    // The flag is written both ways: any other area, or a role in worke_OnPath, resets it to
    // false, so an earlier in-room walk doesn't leave it set.
    if (Ai_Move* m = role->mover()) m->inRoom = area == kAreaInRoom && role->GetWorkState() != WorkState::worke_OnPath;
}

// The shortcut takes the action by reference and moves from it only when it returns true. That is
// why the action can still be moved into the search request after a false return.
void PathColMgr::SetTargetPath(bool save, const std::string& area, glm::vec3 start, glm::vec3 end, IPathRole* role,
                               RoleAction action) {
    ApplyMoveArea(role, area);
    if (save && CheckRoomToRoomPathSave(area, role, action, {end})) return;
    NavPathCalc_VK::CalcPath(save, area, start, end, role, std::move(action));
}

void PathColMgr::SetTarget_NavMesh_path(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action) {
    SetTargetPath(true, kAreaWalkable, start, end, role, std::move(action));
}

void PathColMgr::SetTarget_NavMesh_Lawn(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action) {
    SetTargetPath(true, kAreaWalkable, start, end, role, std::move(action));
}

// Without a role or a first point nothing is requested and the action isn't called, so a caller
// waiting for arrival gets no answer.
void PathColMgr::ToBirthPos(IPathRole* role, RoleAction action) {
    glm::vec3 birth;
    if (!role || !NewRoleToDoorFirst(birth)) {
        engine::Log::Error("PathColMgr.ToBirthPos: the chapter has no NewRoleToDoor point");
        return;
    }
    SetTarget_NavMesh_path(role->WorldPosition(), birth, role, std::move(action));
}

// Skips the saved paths altogether and requests the search with save off. With moveAsInRoom false
// the mover keeps whatever inRoom value it had.
void PathColMgr::SetTarget_NavMesh_InRoom(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action,
                                          bool moveAsInRoom) {
    if (moveAsInRoom) ApplyMoveArea(role, kAreaInRoom);
    NavPathCalc_VK::CalcPath(false, kAreaInRoom, start, end, role, std::move(action));
}

void PathColMgr::CheckMeshPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action, int pathID) {
    // Every id other than the in-room agent's is treated as walkable, including unknown ones.
    const std::string area = pathID == NavPathIdInRoom() ? kAreaInRoom : kAreaWalkable;
    ApplyMoveArea(role, area);
    NavPathCalc_VK::CalcPath(false, area, start, end, role, std::move(action));
}

void PathColMgr::CheckMinShortPath(bool save, const std::string& area, IPathRole* role, RoleAction action,
                                   glm::vec3 start, const std::vector<glm::vec3>& ends) {
    ApplyMoveArea(role, area);
    if (save && CheckRoomToRoomPathSave(area, role, action, ends)) return;
    NavPathCalc_VK::CalcMinPath(save, area, start, role, std::move(action), ends);
}

void PathColMgr::CheckMinShortPath(bool save, const std::string& area, IPathRole* role, RoleAction action,
                                   glm::vec3 start, const PointList& ends) {
    // Null points are dropped here. The positions are then copied into a local list, so a nested
    // call that refills recordEndPos can't change the ends this order is working with.
    recordEndPos.clear();
    for (const auto& p : ends)
        if (p) recordEndPos.push_back(p->position());
    const std::vector<glm::vec3> e = recordEndPos;
    CheckMinShortPath(save, area, role, std::move(action), start, e);
}

// Unlike CheckMinShortPath, this leaves the mover's inRoom flag alone and doesn't look for a saved
// path, even with save set; the flag is just handed on with the request.
void PathColMgr::CalcMinPath(bool save, const std::string& area, glm::vec3 start, IPathRole* role, RoleAction action,
                             const std::vector<glm::vec3>& ends) {
    NavPathCalc_VK::CalcMinPath(save, area, start, role, std::move(action), ends);
}

void PathColMgr::CheckAssartMeshPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action) {
    NavPathCalc_VK::CalcAssartPath(start, end, role, std::move(action));
}

void PathColMgr::CheckAssartOnlyMeshPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action) {
    NavPathCalc_VK::CalcAssartOnlyPath(start, end, role, std::move(action));
}

void PathColMgr::CheckMeshPathFor(glm::vec3 start, glm::vec3 end, PathAction action) {
    NavPathCalc_VK::CalcPath(kAreaWalkable, start, end, std::move(action));
}

// There is no role here, so no mover flag is touched and no saved path is tried; the result goes
// to the callback.
void PathColMgr::CheckMinShortPath_Path(const std::string& area, glm::vec3 start, PathAction action,
                                        const PointList& ends) {
    std::vector<glm::vec3> e;
    for (const auto& p : ends)
        if (p) e.push_back(p->position());
    NavPathCalc_VK::CalcMinPath(area, start, std::move(action), e);
}

// ---------------- saved paths ----------------

std::string PathColMgr::GetPathKey(const std::string& area, const std::string& from, const std::string& to) {
    std::string key;
    PathKeyInto(key, area, from, to);
    return key;
}

// Direction is part of the key: area A from X to Y gives "A_X_TO_Y", while the way back gives
// "A_Y_TO_X". Saving and looking up must use the same format, or stored paths are no longer found.
void PathColMgr::PathKeyInto(std::string& key, const std::string& area, const std::string& from, const std::string& to) {
    key.clear();
    key.append(area).append("_").append(from).append("_TO_").append(to);
}

// For a saved path A, B, C walked in reverse, out starts as C, B, A. The last point is then
// replaced by the end picked from B, and C is dropped, leaving B and that end. A single point is
// kept as it is, and empty ends leave the last point unchanged. The cached list and out must be
// different vectors, because out is assigned from it.
void PathColMgr::SavedPathInto(const std::vector<glm::vec3>& cached, bool reverse, const std::vector<glm::vec3>& ends,
                               std::vector<glm::vec3>& out) {
    if (reverse) out.assign(cached.rbegin(), cached.rend());
    else out.assign(cached.begin(), cached.end());
    if (out.size() >= 2 && !ends.empty())
        out.back() = FunctionMerge::GetShortDistance_Pos(out[out.size() - 2], std::span<const glm::vec3>(ends));
    if (out.size() > 1) out.erase(out.begin());
}

// Looks for the path under the role's current and target position names, first in the forward
// direction and then under the swapped key, walked backwards. Every false return leaves the action
// untouched, whether there is no role, the switch is off, the mover isn't a Role_Move or no usable
// path is stored.
bool PathColMgr::CheckRoomToRoomPathSave(const std::string& area, IPathRole* role, RoleAction& action,
                                         const std::vector<glm::vec3>& ends) {
    // The developer switch is asked each time (it is off while someone records new paths).
    const auto& on = pathDataSwitch();
    // A switch with nothing bound counts as on.
    if (!role || (on && !on())) return false;
    auto* mover = dynamic_cast<Role_Move*>(role->mover());
    if (!mover) return false;
    const RoleRoute& r = role->route();
    // A saved path is the newest walk: whatever the role still has in the queue is void, so a late
    // answer to an older order cannot take the walk over. The key and the path are built in kept
    // buffers (the mover copies the path into its own).
    auto take = [&](const std::vector<glm::vec3>& cached, bool reverse) {
        // The path is built before the older requests are voided and the mover is started. Voiding
        // has to come before SetMoveTarget, so that no queued answer still counts as current once
        // this walk begins.
        SavedPathInto(cached, reverse, ends, savedPath_);
        PathCalcMgr_VK::Ins()->InvalidatePendingPathsForRole(role);
        ApplyMoveArea(role, area);
        mover->SetMoveTarget(savedPath_, std::move(action));
        return true;
    };
    PathKeyInto(pathKey_, area, r.curPos_Name, r.targetPos_Name);
    auto it = _pathCache->find(pathKey_);
    // Paths of fewer than two points count as not found, since dropping the starting point would
    // leave nothing to walk. An entry that is too short in the forward direction still lets the
    // reverse key be tried.
    if (it != _pathCache->end() && it->second.size() > 1) return take(it->second, false);
    PathKeyInto(pathKey_, area, r.targetPos_Name, r.curPos_Name);
    it = _pathCache->find(pathKey_);
    if (it != _pathCache->end() && it->second.size() > 1) return take(it->second, true);
    return false;
}

FnSeam<bool()>& PathColMgr::pathDataSwitch() {
    static FnSeam<bool()> f{"PathColMgr::pathDataSwitch", [] { return true; }};
    return f;
}

// ---------------- points, generations, routes ----------------

bool PathColMgr::CheckPointOnNavMesh(glm::vec3 point, const std::string& area, glm::vec3& found) {
    engine::nav::NavHit hit;
    const int mask = NavPathCalc_VK::GetAreaMask(area);
    if (!engine::nav::NavMesh::SamplePosition(point, hit, 10.f, mask, NavPathCalc_VK::GetAgentTypeId(area))) {
        engine::Log::Error("路径点不在" + area + "_Mesh上");
        found = point;
        return false;
    }
    found = hit.position;
    return glm::length(found - point) < 1.f;
}

// On false, out is left unwritten, so callers must check the result before using it.
bool PathColMgr::NewRoleToDoorFirst(glm::vec3& out) const {
    if (NewRoleToDoor.empty() || !NewRoleToDoor.front()) return false;
    out = NewRoleToDoor.front()->position();
    return true;
}

// Looks up without inserting, so asking for an unknown layout doesn't grow the map. The shared
// empty list keeps the returned reference valid in that case.
const PointList& PathColMgr::RoomDoor(RoomLayout layout) const {
    static const PointList none;
    auto it = roomDoor.find(layout);
    return it == roomDoor.end() ? none : it->second;
}

int PathColMgr::GetRoleMoveGeneration(IPathRole* role) const { return PathCalcMgr_VK::Ins()->GetRoleMoveGeneration(role); }

bool PathColMgr::IsRoleMoveGenerationCurrent(IPathRole* role, int captured) const {
    return PathCalcMgr_VK::Ins()->IsRoleMoveGenerationCurrent(role, captured);
}

int PathColMgr::NavPathIdWalkable() const { return PathCalcMgr_VK::WalkableAgent(); }
int PathColMgr::NavPathIdInRoom() const { return PathCalcMgr_VK::InRoomAgent(); }

// Prefers an off-screen route with index 5, 6 or 7, then any off-screen route, then any route at
// all. With no routes the outputs stay untouched; with a chosen route that has no points they are
// already overwritten when false is returned.
bool PathColMgr::TryPickSpawnRoute(PointList& wayPoints, int& routeIndex) {
    if (monsterSpawnRoutes.empty()) {
        engine::Log::Error("PathColMgr.TryPickSpawnRoute: 未配置 MonsterSpawnRoute");
        return false;
    }
    // One pass each, keeping the i-th candidate with chance 1/i.
    ISpawnRoute* offScreen = nullptr;
    ISpawnRoute* any = nullptr;
    int nOff = 0, nAny = 0;
    // With three routes, the first is taken, the second replaces it with chance 1/2 and the third
    // with chance 1/3, so each ends up chosen with chance 1/3. The off-screen pick keeps its own
    // counter, because counting on-screen routes would skew its odds.
    for (ISpawnRoute* r : monsterSpawnRoutes) {
        if (engine::Random::Range(0, ++nAny) == 0) any = r;
        if (!r->IsSpawnOnScreen() && engine::Random::Range(0, ++nOff) == 0) offScreen = r;
    }
    ISpawnRoute* first = offScreen ? offScreen : any;
    ISpawnRoute* late = nullptr;
    int nLate = 0;
    for (ISpawnRoute* r : monsterSpawnRoutes) {
        const int idx = r->RouteIndex();
        if ((idx == 5 || idx == 6 || idx == 7) && !r->IsSpawnOnScreen() && engine::Random::Range(0, ++nLate) == 0)
            late = r;
    }
    ISpawnRoute* chosen = late ? late : first;
    routeIndex = chosen->RouteIndex();
    wayPoints = chosen->WayPoints();
    if (wayPoints.empty()) {
        engine::Log::Error(fmt::format("PathColMgr.TryPickSpawnRoute: routeIndex={0} 路点无效", routeIndex));
        return false;
    }
    return true;
}

// The lane is the route's place in the sorted list, not its index: indices 2, 5 and 7 are lanes 0,
// 1 and 2.
int PathColMgr::GetLaneIndex(int routeIndex) const {
    // Needed before the clamp below, whose upper bound would be -1 for an empty list.
    if (monsterSpawnRoutes.empty()) return 0;
    for (std::size_t i = 0; i < monsterSpawnRoutes.size(); ++i)
        if (monsterSpawnRoutes[i]->RouteIndex() == routeIndex) return static_cast<int>(i);
    engine::Log::Error(fmt::format("PathColMgr.GetLaneIndex: routeIndex={0} 未配置", routeIndex));
    // An unknown index still yields a usable lane: with three routes, index 9 becomes 8 and is
    // clamped to 2, and index 0 becomes -1 and is clamped to 0.
    return std::clamp(routeIndex - 1, 0, static_cast<int>(monsterSpawnRoutes.size()) - 1);
}

bool PathColMgr::EnsureNavSettings() {
    static bool read = false;
    if (read) return true;
    auto text = engine::assets::Resources::LoadText("Nav/NavSettings");
    if (!text) {
        engine::Log::Error("PathColMgr: no Nav/NavSettings; the graphs keep the default areas");
        return false;
    }
    // The flag keeps the result of the read, so a failed attempt is repeated at the next call
    // while a successful one is not.
    read = engine::nav::NavSettings::ReadJson(text->text, "Nav/NavSettings");
    return read;
}

// Returns null only when no manager could be obtained. Missing settings or a missing graph are
// logged, and the manager is still initialised and returned.
PathColMgr* PathColMgr::LoadChapterPaths(const std::string& chapter, engine::Transform* aiPath) {
    EnsureNavSettings();
    PathColMgr* mgr = nullptr;
    // Reuses a PathColMgr already on the object, so its serialized references survive, and adds
    // one only when there is none.
    auto take = [&mgr](engine::Transform* t) {
        mgr = t->GetComponent<PathColMgr>();
        if (!mgr) mgr = t->gameObject()->AddComponent<PathColMgr>();
    };
    std::string templateName = "AIPath";
    if (aiPath) {
        take(aiPath);
    } else {
        // The scene's ChapterPaths object names the template and holds it; without one (tests, a
        // chapter not laid out yet) "AIPath" stands alone.
        ChapterPaths* holder = engine::FindObjectOfType<ChapterPaths>();
        if (holder && !holder->templateName.empty()) templateName = holder->templateName;
        // The callback writes to the local mgr, which is tested right after this call. The object
        // therefore has to be delivered before LoadGameobj returns; a later delivery would also
        // use locals that no longer exist.
        AssetsLoaderMgr::Ins()->LoadGameobj(templateName, [&take, holder](engine::Transform* t) {
            if (!t) return;
            if (holder) t->SetParent(holder->transform(), false);
            take(t);
        });
    }
    if (!mgr) {
        engine::Log::Error("PathColMgr: the chapter has no " + templateName + "; survivors cannot find their way");
        return nullptr;
    }
    const std::string graphName = "Scenes/" + chapter + ".nav";
    if (auto text = engine::assets::Resources::LoadText(graphName)) {
        auto data = std::make_shared<engine::nav::NavGraphData>();
        // The piece is looked up or added only after the text has been read successfully, so
        // unreadable text doesn't replace data it already holds.
        if (engine::nav::ReadNavGraphText(text->text, graphName, *data)) {
            auto* piece = mgr->GetComponent<engine::nav::NavGraphPiece>();
            if (!piece) piece = mgr->gameObject()->AddComponent<engine::nav::NavGraphPiece>();
            piece->SetData(std::move(data));
        }
    } else {
        engine::Log::Error("PathColMgr: no walkable graph " + graphName);
    }
    // Runs even without a graph, so door points, spawn routes and saved paths are still available
    // to the hooks.
    mgr->OnInit();
    return mgr;
}

void PathColMgr::RegisterComponent() {
    engine::ComponentRegistry::Register<PathColMgr>("PathColMgr");
    ChapterPaths::RegisterComponent();
}

void ChapterPaths::RegisterComponent() {
    // Scene data refers to the field as "template", not by its C++ name, so this string has to
    // stay in step with the stored content.
    engine::ComponentRegistry::Register<ChapterPaths>("ChapterPaths").Field("template", &ChapterPaths::templateName);
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)PathColMgr::pathDataSwitch(), true);

}  // namespace game
