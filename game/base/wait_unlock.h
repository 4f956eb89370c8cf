// WaitUnlock: a locked plot that can be tapped. Stand-in until the plots land: its layout and
// the door-plot rule picking asks.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "game/state/room_types.h"

namespace game {

class WaitUnlock : public engine::Behaviour {
public:
    RoomLayout roomLayout = RoomLayout::RL_None;
    // Whether a door plot may be clicked now (tutorial off, or its guide is at its first step).
    static bool CanClickDoorPlot(RoomLayout layout);
    static inline std::function<bool(RoomLayout)> canClickDoorPlotHook;
};

}  // namespace game
