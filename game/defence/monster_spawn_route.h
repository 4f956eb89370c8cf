// MonsterSpawnRoute: one spawn route of the chapter: a marker whose parent's children, in
// order, are the route's waypoints. The chapter's path points collect the routes and pick one
// for each new monster (ISpawnRoute); while the chapter has no path points object, the monsters
// draw from the routes of the loaded scenes themselves (PickForMonster).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/state/path_role.h"

namespace game {

class MonsterSpawnRoute : public engine::Behaviour, public ISpawnRoute {
public:
    int routeIndex = 1;
    PointList waypoints;

    // waypoints = the marker's parent's children, in order (the marker alone without a parent).
    void OnInit();
    bool IsSpawnOnScreen() const override;
    int RouteIndex() const override { return routeIndex; }
    void InitRoute() override { OnInit(); }
    const PointList& WayPoints() const override { return waypoints; }
    // Depth above 0 and viewport x, y within 0 ... 1 of the main camera; false without one.
    static bool IsWorldPosOnMainCameraScreen(glm::vec3 p);

    // Every route of the loaded scenes, collected (and initialised) in routeIndex order.
    static std::vector<MonsterSpawnRoute*> CollectRoutes();
    // A route drawn from the seeded generator, or null (logged once) when the scene has none.
    static MonsterSpawnRoute* TryPickSpawnRoute();
    // A new monster's route: from the chapter's path points (StateHooks::paths) when they are
    // up, else drawn here; the waypoints' positions and the route's index. False when none.
    static bool PickForMonster(std::vector<glm::vec3>& points, int& routeIndex);
};

}  // namespace game
