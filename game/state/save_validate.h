// Checks a GameData read from a file before play begins: shape, enums, missing entries, floats.
#pragma once

#include <optional>
#include <string>

#include "game/state/game_data.h"

namespace game {

// The reason the graph cannot be played, naming the record and field, or nothing when it can.
// Floats that are not finite are reset to the record's new value (logged) rather than refused.
std::optional<std::string> ValidateLoadedGameData(GameData& data);

}  // namespace game
