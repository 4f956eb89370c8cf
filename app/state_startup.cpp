#include "app/state_startup.h"

#include "game/state/save_records.h"
#include "game/state/state_runtime.h"

namespace app {

void StartGameState() {
#ifdef SHELTER_VERSION
    game::AppVersion::Set(SHELTER_VERSION);
#endif
    game::StateRuntime::StartUp();
}

}  // namespace app
