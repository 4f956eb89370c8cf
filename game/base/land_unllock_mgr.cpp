#include "game/base/land_unllock_mgr.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"

namespace game {

bool LandUnllockMgr::TryStartUnlockLand(int) {
    ++unlockAsks;
    return false;
}

glm::vec3 LandUnllockMgr::GetCurShowBuildPlotWorldPostion() {
    if (glm::dot(nextPlot, nextPlot) < 1e-10f) engine::Log::Error("找不到对应的大地块图标");
    return nextPlot;
}

}  // namespace game
