/*
 * Counts frames and sums their times; once the sum passes refreshRate, it publishes the rounded
 * rate and restarts.
 */
#include "game/framework/util/fps_calculate.h"

#include <cmath>

namespace game {

void FpsCalculate::Update(float frameTime) {
    ++frameCount;
    totalTime += frameTime;
    if (totalTime > refreshRate) {
        fps_ = std::nearbyint(static_cast<float>(frameCount) / totalTime);  // ties to even
        frameCount = 0;
        totalTime = 0;
    }
}

}  // namespace game
