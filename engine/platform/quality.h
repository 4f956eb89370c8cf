// The graphics quality level (0 low, 1 medium, 2 high) that the renderer reads.
#pragma once

#include <array>
#include <string_view>

namespace engine::platform {

class QualitySettings {
public:
    static constexpr std::array<std::string_view, 3> kNames = {"Low", "Medium", "High"};

    static int GetQualityLevel();
    static void SetQualityLevel(int level);  // clamped to 0..2
    static std::string_view LevelName(int level);
};

}  // namespace engine::platform
