// FpsCalculate: the frame-rate meter (a whole-number rate measured over each half second).
#pragma once

namespace game {

class FpsCalculate {
public:
    float refreshRate = 0.5f;
    float totalTime = 0;
    int frameCount = 0;

    void Update(float frameTime);
    float GetFps() const { return fps_; }

private:
    float fps_ = 0;
};

}  // namespace game
