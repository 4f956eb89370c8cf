#include "game/framework/boot/framework_game_state.h"

namespace game {
StandInGameState& StandInGameState::Shared() {
    static StandInGameState state;
    return state;
}

FrameworkGameState& FrameworkGameState::Get() { return *installed(); }

Seam<FrameworkGameState>& FrameworkGameState::installed() {
    static Seam<FrameworkGameState> slot{"FrameworkGameState::installed", nullptr, &StandInGameState::Shared()};
    return slot;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)FrameworkGameState::installed(), true);

}  // namespace game
