// The screen the game draws to: size in pixels and the safe area (with a simulated inset).
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/math/rect.h"

namespace engine {

class Screen {
public:
    // Size of the drawing area: an override when set (tests), else the current renderer's
    // output, else the 720 x 1280 design size. Always at least 1 x 1.
    static int width();
    static int height();
    static glm::ivec2 size();
    static void SetSizeOverride(std::optional<glm::ivec2> size);

    // Part of the screen free of cut-outs (pixels, y up). The desktop has none: the whole screen,
    // unless an inset is simulated (the "ui.safe_area_top" setting or tests).
    static Rect safeArea();
    static void SimulateSafeAreaInsets(float top, float bottom = 0.f, float left = 0.f, float right = 0.f);
    static void ClearSafeAreaSimulation();
};

}  // namespace engine
