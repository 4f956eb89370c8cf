#include "game/state/diff_game_version_handle.h"

#include <charconv>

#include "engine/core/log.h"

namespace game {

int DiffGameVersionHandle::CoverGameVersionToInt(const std::string& gameVersion) {
    std::string digits;
    for (char c : gameVersion)
        if (c != '.') digits += c;
    int value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Error("错误的版本号！请检查！！！");
        return 100;
    }
    return value;
}

void DiffGameVersionHandle::SetDiffGameVersionData(GameData& playerData, std::uint16_t savedFormatVersion) {
    (void)CoverGameVersionToInt(playerData.frameWorkRequest.gameVersion.value_or(""));
    // Upgrade steps go here, one per container format that needs one:
    //     if (savedFormatVersion < 2) { ... }
    // Format 1 is the first; its records need none.
    (void)savedFormatVersion;
    playerData.frameWorkRequest.gameVersion = AppVersion::Get();
}

}  // namespace game
