// UnlockRoom_GameManager: the tap target of the manager office's lock ("RoomLock4", tagged
// "WaitUnlock"). A tap reaches `Click`, which only logs; the office itself appears once the
// manager hero is owned (the map controller's office refresh), not through this tap.
#pragma once

#include "engine/core/component.h"

namespace game {

class UnlockRoom_GameManager : public engine::Behaviour {
public:
    void Click();
};

}  // namespace game
