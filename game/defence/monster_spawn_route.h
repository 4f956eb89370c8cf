// MonsterSpawnRoute: one spawn route of the chapter: a marker whose parent's children, in
// order, are the route's waypoints.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class MonsterSpawnRoute : public engine::Behaviour {
public:
    int routeIndex = 1;
    std::vector<glm::vec3> waypoints;

    // waypoints = the world positions of the marker's parent's children, in order.
    void OnInit();
    bool IsSpawnOnScreen() const;
    // Depth above 0 and viewport x, y within 0 ... 1 of the main camera; false without one.
    static bool IsWorldPosOnMainCameraScreen(glm::vec3 p);

    // Every route of the loaded scenes, collected (and initialised) in routeIndex order.
    static std::vector<MonsterSpawnRoute*> CollectRoutes();
    // A route drawn from the seeded generator, or null (logged) when the scene has none.
    static MonsterSpawnRoute* TryPickSpawnRoute();
};

}  // namespace game
