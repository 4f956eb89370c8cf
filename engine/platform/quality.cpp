/*
 * Keeps the level in one atomic, starting at high; setting and naming both clamp, so LevelName's
 * index stays inside kNames.
 */
#include "engine/platform/quality.h"

#include <algorithm>
#include <atomic>

namespace engine::platform {
namespace {
std::atomic<int> g_level{2};
}

int QualitySettings::GetQualityLevel() { return g_level.load(); }
void QualitySettings::SetQualityLevel(int level) { g_level.store(std::clamp(level, 0, 2)); }
std::string_view QualitySettings::LevelName(int level) {
    return kNames[static_cast<std::size_t>(std::clamp(level, 0, 2))];
}

}  // namespace engine::platform
