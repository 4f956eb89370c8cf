// Time: scaled and unscaled frame times, the fixed step, frame count and frame rate settings.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Game-time delta of this frame (fixedDeltaTime while fixed steps run).
    static float deltaTime() { return delta_ ? *delta_ : 0.f; }
    static float unscaledDeltaTime() { return unscaledDelta_ ? static_cast<float>(*unscaledDelta_) : 0.f; }
    static float time() { return static_cast<float>(timeAsDouble()); }  // scaled seconds since start
    static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }  // unscaled seconds since start
    static double timeAsDouble() { return time_ ? *time_ : 0.0; }
    static double unscaledTimeAsDouble() { return unscaledTime_ ? *unscaledTime_ : 0.0; }
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    // Longest frame the fixed steps catch up on (the accumulator is capped there).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static std::int64_t frameCount();
    // Seconds of the engine's real-time clock (the headless driver feeds it fixed steps).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static bool inFixedTimeStep();

    // Frame pacing settings that the window driver reads.
    static int targetFrameRate();  // -1: as fast as possible
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);

private:
    friend struct World;
    // The current world's clocks (World::deltaNow and its time fields), read in a load: frames
    // ask for them many times over.
    static inline const float* delta_ = nullptr;
    static inline const double* unscaledDelta_ = nullptr;
    static inline const double* time_ = nullptr;
    static inline const double* unscaledTime_ = nullptr;
};

}  // namespace engine
