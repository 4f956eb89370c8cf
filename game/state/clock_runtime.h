// Start-up of the day/night clock for the program: the hub's clock and its start-up relays, the
// hub's runner and the day segments on kept objects, and the chapter scenes' entry.
#pragma once

namespace game {

// Once per process, after the game state has loaded (the rule hub's start-up).
void StartDayNightClock();

}  // namespace game
