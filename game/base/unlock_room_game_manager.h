// UnlockRoom_GameManager: the manager-office plot. Stand-in until the office lands: a tap only
// logs.
#pragma once

#include "engine/core/component.h"

namespace game {

class UnlockRoom_GameManager : public engine::Behaviour {
public:
    void Click();
};

}  // namespace game
