// Easing curves: t in [0, 1] -> eased t.
#pragma once

#include <cstdint>

namespace engine::tween {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
};

float Evaluate(Ease ease, float t);

}  // namespace engine::tween
