/*
 * Reads and writes the clock settings of whichever world is current, keeping no state here. With
 * no current world, getters return fixed defaults and setters drop the value.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
World* W() { return World::current; }
}  // namespace

float Time::fixedDeltaTime() { return W() ? static_cast<float>(W()->fixedDeltaTime) : 0.02f; }
void Time::SetFixedDeltaTime(float s) {
    if (World* w = W()) {
        // Zero, negative and NaN inputs all become 0.0001, so the step stays positive.
        w->fixedDeltaTime = std::max(0.0001f, s);
        // Passes the flag's present value again, after the new step is stored.
        w->SetInFixedStep(w->inFixedStep);
    }
}
float Time::fixedTime() { return W() ? static_cast<float>(W()->fixedTime) : 0.0f; }
float Time::maximumDeltaTime() { return W() ? static_cast<float>(W()->maximumDeltaTime) : 1.0f / 3.0f; }
void Time::SetMaximumDeltaTime(float s) {
    if (W()) W()->maximumDeltaTime = std::max(0.0001f, s);
}
float Time::timeScale() { return W() ? static_cast<float>(W()->timeScale) : 1.0f; }
void Time::SetTimeScale(float s) {
    if (W()) W()->timeScale = std::max(0.0f, s);
}
std::int64_t Time::frameCount() { return W() ? W()->frameCount : 0; }
// Float spacing reaches 1/64 s at 131072 s; long runs need the double form.
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
    World* w = W();
    if (!w) return 0;
    return w->realtimeClock ? w->realtimeClock() : w->realtime;
}
bool Time::inFixedTimeStep() { return W() && W()->inFixedStep; }
int Time::targetFrameRate() { return W() ? W()->targetFrameRate : -1; }
void Time::SetTargetFrameRate(int fps) {
    // 0 and -5 are both stored as -1.
    if (W()) W()->targetFrameRate = fps <= 0 ? -1 : fps;
}
int Time::vSyncCount() { return W() ? W()->vSyncCount : 0; }
void Time::SetVSyncCount(int c) {
    if (W()) W()->vSyncCount = std::clamp(c, 0, 4);
}

}  // namespace engine
