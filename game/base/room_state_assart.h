// RoomState_Assart: a plot being cleared. Stand-in until the building states land: it counts
// the asks to open its small plot.
#pragma once

#include "engine/core/component.h"

namespace game {

class RoomState_Assart : public engine::Behaviour {
public:
    void UnlockSmallPlot() { ++unlockAsks; }
    int unlockAsks = 0;
};

}  // namespace game
