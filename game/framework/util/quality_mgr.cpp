/*
 * Samples the frame rate every 180 / 9 = 20 s once Init has run, and sets the quality level from
 * the average of nine samples, then starts the next round.
 */
#include "game/framework/util/quality_mgr.h"

#include "engine/core/time.h"
#include "engine/platform/quality.h"

namespace game {

void QualityMgr::Init() {
    timer = 0;
    recordCheckCount = 0;
    fpsCalculate = std::make_unique<FpsCalculate>();
    isStart = true;
    checkTimes = checkInter / static_cast<float>(checkCount);
}

void QualityMgr::Update() { Tick(engine::Time::unscaledDeltaTime()); }

void QualityMgr::Tick(float frameTime) {
    if (!isStart || !fpsCalculate) return;
    fpsCalculate->Update(frameTime);
    timer += frameTime;
    if (timer < checkTimes) return;
    timer = 0;
    totalFPS += fpsCalculate->GetFps();
    if (++recordCheckCount < checkCount) return;
    const float average = totalFPS / static_cast<float>(checkCount);
    // An average of 55 gives level 2, 52 gives 1 and 49 gives 0.
    engine::platform::QualitySettings::SetQualityLevel(average >= 55 ? 2 : average >= 50 ? 1 : 0);
    recordCheckCount = 0;
    totalFPS = 0;
}

}  // namespace game
