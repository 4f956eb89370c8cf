// QualityMgr: picks the graphics quality level from the frame rate averaged over 180 s.
#pragma once

#include <memory>

#include "game/framework/util/fps_calculate.h"
#include "game/framework/util/singleton.h"

namespace game {

class QualityMgr : public Singleton_Keep<QualityMgr> {
public:
    std::unique_ptr<FpsCalculate> fpsCalculate;
    float checkInter = 180;
    int checkCount = 9;
    float checkTimes = 20;
    float timer = 0;
    bool isStart = false;
    int recordCheckCount = 0;
    float totalFPS = 0;

    void Init();
    // One frame of `frameTime` seconds (Update feeds the engine's unscaled frame time).
    void Tick(float frameTime);
    void Update() override;
};

}  // namespace game
