#include "game/framework/boot/framework_game_state.h"

namespace game {
namespace {
FrameworkGameState* g_installed = nullptr;
}

StandInGameState& StandInGameState::Shared() {
    static StandInGameState state;
    return state;
}

FrameworkGameState& FrameworkGameState::Get() { return g_installed ? *g_installed : StandInGameState::Shared(); }

void FrameworkGameState::Install(FrameworkGameState* state) { g_installed = state; }

}  // namespace game
