// The base's components that scene files may carry.
#pragma once

namespace game {

// "WaitUnlock" (with "roomLayout") and "UnlockRoom_GameManager".
void RegisterBasePickComponents();

}  // namespace game
