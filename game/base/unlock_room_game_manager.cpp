/*
 * Writes one error-level log line per tap and changes no state.
 */
#include "game/base/unlock_room_game_manager.h"

#include "engine/core/log.h"

namespace game {

void UnlockRoom_GameManager::Click() { engine::Log::Error("解锁经理"); }

}  // namespace game
