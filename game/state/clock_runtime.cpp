#include "game/state/clock_runtime.h"

#include "game/state/global_method.h"

namespace game {

// The clock's start-up is part of the rule hub's (its runner, the day segments, the chapter
// start and the chapter scenes).
void StartDayNightClock() { GlobalMethod::Init(); }

}  // namespace game
