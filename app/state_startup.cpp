#include "app/state_startup.h"

#include <chrono>

#include "game/state/save_records.h"
#include "game/state/state_clock.h"
#include "game/state/state_runtime.h"

namespace app {

void StartGameState() {
#ifdef SHELTER_VERSION
    game::AppVersion::Set(SHELTER_VERSION);
#endif
    // The device clock stands in for the trusted clock until the framework's time source is
    // installed by the boot sequence.
    if (!game::StateClock::HasSource())
        game::StateClock::SetSource([] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            return game::DateTime{std::chrono::duration_cast<std::chrono::microseconds>(now).count()};
        });
    game::StateRuntime::StartUp();
}

}  // namespace app
