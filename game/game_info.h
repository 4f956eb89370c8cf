// Game-wide build facts.
#pragma once

namespace game {

// The game's display name.
inline constexpr const char* kGameName = "Shelter";

}  // namespace game
