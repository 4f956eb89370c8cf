/*
 * Asks an optional hook whether a door plot may be clicked, counts and refuses land unlock
 * requests, and registers two base components under the names scene files use.
 */
#include "game/base/base_pick_stand_ins.h"

#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "game/framework/console/debug_hotkeys.h"

namespace game {

bool WaitUnlock::CanClickDoorPlot(RoomLayout layout) {
    if (canClickDoorPlotHook) return canClickDoorPlotHook(layout);
    // Until the tutorial exists there is no guide to wait for.
    return true;
}

void UnlockRoom_GameManager::Click() { engine::Log::Info("解锁经理"); }

bool LandUnllockMgr::TryStartUnlockLand(int) {
    ++unlockAsks;
    return false;
}

// A point whose squared length is below 1e-10, so nearer than 1e-5 to the origin, counts as unset:
// it is logged, yet still returned, and the caller gets no other sign.
glm::vec3 LandUnllockMgr::GetCurShowBuildPlotWorldPostion() {
    if (glm::dot(nextPlot, nextPlot) < 1e-10f) engine::Log::Error("找不到对应的大地块图标");
    return nextPlot;
}

void RegisterBasePickComponents() {
    engine::ComponentRegistry::Register<WaitUnlock>("WaitUnlock")
        .Field("roomLayout", std::function<bool(WaitUnlock&, const nlohmann::json&)>(
                                 [](WaitUnlock& w, const nlohmann::json& j) {
                                     // The refusal comes before the write, so a non-integer value
                                     // leaves roomLayout as it was.
                                     if (!j.is_number_integer()) return false;
                                     w.roomLayout = static_cast<RoomLayout>(j.get<int>());
                                     return true;
                                 }));
    engine::ComponentRegistry::Register<UnlockRoom_GameManager>("UnlockRoom_GameManager");
}

}  // namespace game
