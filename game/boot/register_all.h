// RegisterAll: the one place that wires the game together before a run (window, headless, day
// runs, benchmarks and tests): scene components, chapter scenes, screens, tap handlers and every
// seam slot whose owner exists.
#pragma once

#include <string>

namespace game {

// Idempotent: a second call registers nothing new and fills the slots again (tests empty them).
void RegisterAll();
// The path components, the saved-path switch and the chapter's path loading (part of RegisterAll).
void RegisterPaths();

// The seam slots still empty after the wiring (Seams::EmptySlots), as one line for the log and
// the developer console: "empty slots (n): A, B, ...".
std::string EmptySlotsLine();

}  // namespace game
