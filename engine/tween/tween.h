// Tweens: a tween steps its elapsed time, maps it to t in [0, 1], eases t and hands the
// value to a setter. Sequences place tweens and callbacks on one timeline. Every tween can
// be bound to a target object: when the target is destroyed its tweens are killed.
//
//   auto t = tween::To<glm::vec3>([&] { return tr->localPosition(); },
//                                 [&](glm::vec3 v) { tr->SetLocalPosition(v); },
//                                 glm::vec3(0, 5, 0), 0.3f)
//                .SetTarget(tr).SetEase(tween::Ease::OutBack).OnComplete([] { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/tween/ease.h"

namespace engine::tween {

enum class LoopType : std::uint8_t { Restart, Yoyo };

namespace detail {
class TweenCore;
}

// A value handle on a tween or a sequence. Every call is safe after the tween was killed
// (it does nothing then). Setters return the handle so calls chain.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease e);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    Tween& SetDelay(float seconds);
    // true: runs on unscaled time (keeps going at time scale 0).
    Tween& SetUpdate(bool unscaledTime);
    // Killed when `target` is destroyed; Kill(target) finds it.
    Tween& SetTarget(const Object* target);
    // false: the tween stays after completing, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // Treat the end value as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStart(std::function<void()> fn);

    Tween& Pause();
    Tween& Play();           // forwards from where it is
    Tween& PlayForward();
    Tween& PlayBackwards();  // towards the start; stops there
    Tween& Restart();        // from the start, forwards (delay included)
    Tween& Rewind();         // back to the start and paused
    Tween& Complete();       // jump to the end (callbacks run)
    Tween& Goto(float time, bool andPlay = false);
    // Removes the tween; with complete=true it first jumps to its end.
    void Kill(bool complete = false);

    bool IsActive() const;  // not killed
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks. The tweens added to it are driven by the sequence
// (they stop being tweens of their own).
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& t);                 // after everything so far
    Sequence& Join(const Tween& t);                   // with the last appended
    Sequence& Insert(float atTime, const Tween& t);   // at an absolute time
    Sequence& Prepend(const Tween& t);                // before everything so far
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
};

// --- creating tweens (they start playing on the next step) ---
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end, float duration);
Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float duration);
Tween To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
Tween To(std::function<glm::quat()> get, std::function<void(glm::quat)> set, glm::quat end, float duration);
// From `from` to `to` with no getter.
Tween Float(float from, float to, float duration, std::function<void(float)> set);
// A tween that only waits (for callbacks and delays).
Tween Delay(float seconds, std::function<void()> onComplete = {});
Sequence NewSequence();

// Kill every tween bound to `target`; returns how many.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
// Tweens currently playing (not killed, not paused), for tests and debugging.
int PlayingCount();
int ActiveCount();

// Drives every tween; the engine steps it once a frame after LateUpdate.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    void Step(float scaledDelta, float unscaledDelta);
    void Add(std::shared_ptr<detail::TweenCore> t);
    void Remove(detail::TweenCore* t);
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    int PlayingCount() const;
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::vector<std::shared_ptr<detail::TweenCore>> added_;
    bool stepping_ = false;
    // The last step ended with nothing playing and nothing new (see Step); kept with the serials
    // that were current then.
    bool idle_ = false;
    std::uint64_t idlePlays_ = 0;
    std::uint64_t idleLeaves_ = 0;
};

}  // namespace engine::tween
