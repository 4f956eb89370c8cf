// Tower: a built tower on the wall. Stand-in until the towers land: picking only tests for it.
#pragma once

#include "engine/core/component.h"

namespace game {

class Tower : public engine::Behaviour {};

}  // namespace game
