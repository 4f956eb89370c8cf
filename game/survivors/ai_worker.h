// The behaviour of ordinary workers: a Role_Base that adds nothing of its own.
#pragma once

#include "game/survivors/role_base.h"

namespace game {

class AI_Worker final : public Role_Base {};

}  // namespace game
