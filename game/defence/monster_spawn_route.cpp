/*
 * Gathers the scene's spawn markers into ordered waypoint lists and gives a new monster the
 * positions it will walk. PickForMonster is the entry point: it asks StateHooks' paths when they
 * are set, and otherwise draws from the markers, which CollectRoutes fills through OnInit on first
 * need. The on-screen test stands apart and depends only on the main camera and screen size.
 */
#include "game/defence/monster_spawn_route.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "game/state/state_hooks.h"

namespace game {

void MonsterSpawnRoute::OnInit() {
    waypoints.clear();
    engine::Transform* parent = transform()->parent();
    if (!parent) {
        waypoints.emplace_back(transform());
        return;
    }
    // The marker is one of these children itself, so its own position is a waypoint too.
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::Transform* c = parent->GetChild(i)) waypoints.emplace_back(c);
}

bool MonsterSpawnRoute::IsSpawnOnScreen() const { return IsWorldPosOnMainCameraScreen(transform()->position()); }

bool MonsterSpawnRoute::IsWorldPosOnMainCameraScreen(glm::vec3 p) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const glm::ivec2 screen(std::max(1, engine::Screen::width()), std::max(1, engine::Screen::height()));
    const glm::vec3 s = cam->View().WorldToScreenPoint(p, screen);
    const float vx = s.x / static_cast<float>(screen.x), vy = s.y / static_cast<float>(screen.y);
    return s.z > 0.f && vx >= 0.f && vx <= 1.f && vy >= 0.f && vy <= 1.f;
}

std::vector<MonsterSpawnRoute*> MonsterSpawnRoute::CollectRoutes() {
    std::vector<MonsterSpawnRoute*> out;
    for (MonsterSpawnRoute* r : engine::FindObjectsOfType<MonsterSpawnRoute>(false)) {
        // A filled list is kept as it is: children added under the parent later are not seen until
        // OnInit runs again.
        if (r->waypoints.empty()) r->OnInit();
        out.push_back(r);
    }
    // Stable, so routes sharing a routeIndex keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->routeIndex < b->routeIndex; });
    return out;
}

MonsterSpawnRoute* MonsterSpawnRoute::TryPickSpawnRoute() {
    auto routes = CollectRoutes();
    if (routes.empty()) {
        static bool logged = false;
        if (!logged) engine::Log::Error("MonsterSpawnRoute: the chapter has no spawn route");
        logged = true;
        return nullptr;
    }
    return routes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(routes.size())))];
}

// Once paths is set, its failed pick is final: there is no second try with the scene's markers.
// The points are copied positions, so a waypoint moved afterwards does not change them.
bool MonsterSpawnRoute::PickForMonster(std::vector<glm::vec3>& points, int& index) {
    points.clear();
    PointList picked;
    if (IStatePathHooks* paths = StateHooks::Get().paths) {
        if (!paths->TryPickSpawnRoute(picked, index)) return false;
    } else if (MonsterSpawnRoute* r = TryPickSpawnRoute()) {
        picked = r->waypoints;
        index = r->routeIndex;
    }
    for (const auto& p : picked)
        if (p) points.push_back(p->position());
    return !points.empty();
}

}  // namespace game
