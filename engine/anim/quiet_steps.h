// QuietSteps: the bookkeeping of a clip player's quiet steps (the legacy Animation and the
// Animator). After a full step the player looks ahead for how many steps of the same length
// would change nothing but its time; those steps are then only counted, and the player adds
// their time, one addition a step as the full steps make it, when the time is needed.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace engine::anim {

struct QuietSteps {
    // A plan looks `reach` steps ahead at most: it starts short and doubles while plans run out
    // as planned, so a player that changes often wastes little looking ahead.
    static constexpr std::uint32_t kFirstReach = 16, kMostReach = 1024;

    float dt = 0;                       // the step length the run was planned for
    std::uint32_t left = 0;             // quiet steps still ahead
    std::uint32_t owed = 0;             // quiet steps taken whose time is not added yet
    std::uint32_t reach = kFirstReach;  // how far the next plan looks

    // Takes one planned step.
    void Take() {
        --left;
        ++owed;
    }
    // The run ends early: a step other than the planned one, or a change of the play state.
    void End() {
        left = 0;
        reach = kFirstReach;
    }
    // After a full step: `quiet` steps of `stepDt` (at most reach) are quiet.
    void Plan(float stepDt, std::uint32_t quiet) {
        dt = stepDt;
        left = quiet;
        if (quiet == reach) reach = std::min(2 * reach, kMostReach);
    }
    // The steps whose time is to be added now.
    std::uint32_t TakeOwed() { return std::exchange(owed, 0u); }

    // The frame as every player's Update reads it, looked at once a frame (one hook at the
    // start of the frame): `frameSerial` moves on whenever the frame time or the drawing flag
    // differs from the last frame's, and when a new engine is hooked. While it stands, every
    // frame's time is that of the frame it was read at, so a run planned at it takes its steps
    // from Update with one compare instead of reading and comparing the frame time each step.
    static inline std::uint64_t frameSerial = 1;
    // Hooks the current engine once (a player calls it when it is enabled).
    static void WatchFrames();
    // The serial a run planned now for steps of `frameDt` may take its steps under: the standing
    // one when `frameDt` is the frame time last read and that frame was undrawn, else 0 (none).
    static std::uint64_t FrameSerialFor(float frameDt) {
        return frameKnown_ && !frameDraws_ && std::bit_cast<std::uint32_t>(frameDt) == frameDtBits_ ? frameSerial : 0;
    }
    // Reads the frame (the hook).
    static void ReadFrame();

    // `time` after n steps of `step`: n additions in order, as n full steps make them (four to
    // a turn of the loop, which costs less than the additions themselves).
    static float Added(float time, float step, std::uint32_t n) {
        for (; n >= 4; n -= 4) {
            time += step;
            time += step;
            time += step;
            time += step;
        }
        for (; n > 0; --n) time += step;
        return time;
    }

private:
    static inline bool frameKnown_ = false, frameDraws_ = false;
    static inline std::uint32_t frameDtBits_ = 0;
};

}  // namespace engine::anim
