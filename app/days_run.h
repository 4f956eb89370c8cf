// `shelter --headless --days N`: runs N game days of the chapter and prints one summary line.
#pragma once

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

// Simulated wall clock from a fixed date, the saved (or new) game, the chapter scene, then frames
// of 1/60 s until N days have wrapped. Prints "days N liveDay L time HH:MM checksum X".
int RunDays(engine::Engine& engine, const Options& opt);

}  // namespace app
