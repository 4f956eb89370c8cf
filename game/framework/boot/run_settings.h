// The settings of one run that code outside a subsystem steers: the developer key that stops the
// day clock, the headless day runs' "no idle hold", and whether the idle hold screen is up.
#pragma once

namespace game {

struct RunSettings {
    // The day clock stands still (a developer switch).
    bool timePause = false;
    // No idle hold screen after a quiet spell: nobody is there to wake it (headless day runs).
    bool skipIdleHold = false;
    // The idle hold screen is up; the clock holds its idle check until it closes.
    bool isOpenHangPanel = false;

    // The run's settings; Reset() puts every field back to its start value.
    static RunSettings& Current();
    static void Reset() { Current() = RunSettings{}; }
};

}  // namespace game
