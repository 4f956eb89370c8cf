// LandUnllockMgr: opening a new land. Stand-in until the land map lands: it counts the asks and
// answers the next plot's position it was given.
#pragma once

#include <glm/vec3.hpp>

namespace game {

class LandUnllockMgr {
public:
    static bool TryStartUnlockLand(int requestedLandId);
    static glm::vec3 GetCurShowBuildPlotWorldPostion();
    static inline int unlockAsks = 0;
    static inline glm::vec3 nextPlot{0.f};
};

}  // namespace game
