// Start-up of the game state for the program, until the boot sequence takes these steps over.
#pragma once

namespace app {

// Stamps the app version, loads the saved game (or makes a new one) and starts the save scheduler.
void StartGameState();

}  // namespace app
