// Internal: the tween state machine behind the Tween and Sequence handles.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::tween::detail {

// Moves on whenever a tween is killed or joins a sequence (either takes it off the manager's
// list), so a frame in which none did skips the manager's sweep of its list.
inline std::uint64_t g_leavesSerial = 0;
// Moves on whenever a kept tween may play again (play, restart, goto and play, play backwards),
// so a manager whose last step found nothing playing skips its walk while neither serial moves.
inline std::uint64_t g_playsSerial = 0;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // settings
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    std::shared_ptr<engine::detail::LifeToken> target;
    std::function<void()> onComplete, onKill, onUpdate, onStart;

    // state
    double elapsed = 0;  // along all loops, delay excluded
    double delayElapsed = 0;
    bool playing = true;
    bool backwards = false;
    bool killed = false;
    bool complete = false;
    bool started = false;
    bool inSequence = false;

    double Total() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * loops;
    }
    // As a part of a sequence: delay plus the loops (endless loops count once there).
    double SpanInSequence() const { return delay + static_cast<double>(duration) * (loops < 0 ? 1 : loops); }
    bool TargetDead() const { return target && !target->object; }

    void Advance(double dt);
    // Jump to a point on the loops timeline, running start/complete callbacks as crossed.
    void GotoTotal(double t, bool fireComplete);
    void Kill(bool complete);
    void ApplyTotal(double t);

    virtual void Begin() {}  // first start: capture values
    virtual void Apply(float loopTime, int loopIndex) = 0;
    virtual bool IsSequence() const { return false; }
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    std::vector<Item> items;
    double lastAppendStart = 0;
    double prevTime = -1;
    int prevLoop = -1;

    SequenceCore() { ease = Ease::Linear; }
    void Recalculate();
    void Apply(float loopTime, int loopIndex) override;
    bool IsSequence() const override { return true; }
};

}  // namespace engine::tween::detail
