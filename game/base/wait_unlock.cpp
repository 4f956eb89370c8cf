#include "game/base/wait_unlock.h"

namespace game {

bool WaitUnlock::CanClickDoorPlot(RoomLayout layout) {
    if (canClickDoorPlotHook) return canClickDoorPlotHook(layout);
    // With no guide running there is nothing to wait for.
    return true;
}

}  // namespace game
