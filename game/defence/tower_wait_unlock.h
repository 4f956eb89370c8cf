// TowerWaitUnlock: a tower plot not yet built. Stand-in until the towers land: picking only
// tests for it.
#pragma once

#include "engine/core/component.h"

namespace game {

class TowerWaitUnlock : public engine::Behaviour {};

}  // namespace game
