// RoomState_Build: a plot whose room is being built. Stand-in until the building states land:
// the hit points left and the building item picking reads.
#pragma once

#include "engine/core/component.h"

namespace game {

class RoomState_Build : public engine::Behaviour {
public:
    int buildHpLeft = 0;
    engine::Behaviour* buildingItem = nullptr;
};

}  // namespace game
