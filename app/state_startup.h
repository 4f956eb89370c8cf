// Start-up of the program before the first scene: content seams, scenes, screens, the checks
// that must pass before the boot may run; and the day run's direct state start-up.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Stamps the app version, loads the saved game (or makes a new one) and starts the save
// scheduler: the day run's start, which skips the loading scene.
void StartGameState();

// Sweeps stale save temps, points the tables at the packed sheets (or at the authored sheets of
// `tablesDir`, the day runs' SHELTER_TABLES_DIR), registers the built-in scenes, scene components
// and screens, and checks what the boot needs. Every run goes through it. The one message to
// show when the game cannot start, else nothing.
std::optional<std::string> PrepareGame(const std::optional<std::filesystem::path>& tablesDir = std::nullopt);

// The authored table folder a day run is asked to read (SHELTER_TABLES_DIR), when set and not empty.
std::optional<std::filesystem::path> DayRunTablesDir();

}  // namespace app
