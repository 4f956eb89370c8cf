// Upgrade of saves written by other builds, keyed on the save container's format version.
#pragma once

#include <cstdint>
#include <string>

#include "game/state/game_data.h"

namespace game {

class DiffGameVersionHandle {
public:
    // "1.2.3" -> 123 (dots removed, read as a decimal integer); 100 with an error log when the
    // rest is not a number. Kept for display and logs: version strings do not order ("2.0" -> 20
    // sorts below "1.9.9" -> 199), so upgrade steps never key on it.
    static int CoverGameVersionToInt(const std::string& gameVersion);
    // Runs the upgrade steps for a save of the given container format, then stamps the running
    // app version.
    static void SetDiffGameVersionData(GameData& playerData, std::uint16_t savedFormatVersion);
};

}  // namespace game
