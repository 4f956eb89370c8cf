/*
 * Carries time from the per-frame Step down to the setter that writes a value. Step calls Advance
 * on top-level tweens; Advance handles delay, direction and the end, GotoTotal starts the tween
 * and fires callbacks, and ApplyTotal turns total time into loop time for the virtual Apply. A
 * sequence is such a core too: its Apply calls GotoTotal on its children, and inSequence keeps the
 * manager from stepping them as well. The counters g_leavesSerial and g_playsSerial wake an idle
 * manager, so code that kills, adopts or plays a tween must bump them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace engine::tween {

namespace detail {

// Splits total time into a loop index and the time inside that loop. With duration 2, t = 5 gives
// loop 2 at 1.0.
void TweenCore::ApplyTotal(double t) {
    if (TargetDead()) return;  // the setter may point into the dead target
    if (duration <= 0) {
        Apply(t > 0 || complete ? duration : 0.0f, 0);
        return;
    }
    int k = static_cast<int>(std::floor(t / duration));
    // The exact end belongs to the last loop, not to one after it: duration 2, 3 loops and t = 6
    // give k = 3, cut to 2, so local is 2 and the end value is applied.
    if (loops >= 0 && k >= loops) k = loops - 1;
    if (k < 0) k = 0;
    double local = t - static_cast<double>(k) * duration;
    if (local > duration) local = duration;
    // Odd yoyo legs run from the end back: with duration 2, t = 2.5 is leg 1 at 0.5, mirrored to
    // 1.5.
    if (loopType == LoopType::Yoyo && (k % 2) == 1) local = duration - local;
    Apply(static_cast<float>(local), k);
}

// Jumps to a time counted over all loops, clamped to the tween's range. The first call also starts
// the tween, even when the jump comes from Goto or a sequence, because Begin must read the start
// value before anything is applied.
void TweenCore::GotoTotal(double t, bool fireComplete) {
    double total = Total();
    t = std::clamp(t, 0.0, total);
    if (!started) {
        started = true;
        Begin();
        if (onStart) onStart();
    }
    elapsed = t;
    bool reachedEnd = t >= total;
    if (reachedEnd) complete = true;  // the end value, also for a zero-length tween
    ApplyTotal(t);
    if (onUpdate) onUpdate();
    if (!reachedEnd) {
        complete = false;
    } else if (fireComplete) {
        if (onComplete) {
            // Runs a copy, so the callable stays alive even if the callback assigns a new
            // onComplete to this tween.
            auto fn = onComplete;
            fn();
        }
    }
}

void TweenCore::Advance(double dt) {
    if (killed || !playing) return;
    if (TargetDead()) {
        Kill(false);
        return;
    }
    // The delay holds back forward play only. Time beyond it is passed on: with a delay of 0.5 and
    // steps of 0.2, the third step reaches 0.6 and the tween moves by 0.1.
    if (!backwards && delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started) {
        started = true;
        Begin();
        if (onStart) onStart();
        // onStart may have killed the tween, and a killed tween must not write its value.
        if (killed) return;
    }
    double total = Total();
    if (backwards) {
        double t = elapsed - dt;
        if (t <= 0) {
            // Arriving back at the start just stops the tween: onComplete does not fire and
            // autoKill is not consulted, so it can be played forward again.
            GotoTotal(0, false);
            playing = false;
            return;
        }
        GotoTotal(t, false);
        return;
    }
    double t = elapsed + dt;
    if (loops < 0 && duration > 0) {
        // Endless: keep the clock small; an even number of legs keeps yoyo in phase.
        double period = loopType == LoopType::Yoyo ? 2.0 * duration : duration;
        // With a yoyo duration of 0.5 the period is 1, so t = 1024.25 becomes 0.25, the same point
        // of the same kind of leg.
        if (t > period * 1024) t = std::fmod(t, period);
    }
    if (t >= total) {
        GotoTotal(total, true);
        if (killed) return;
        playing = false;
        if (autoKill) Kill(false);
        return;
    }
    GotoTotal(t, false);
}

// An endless tween has no end to jump to, so completeFirst is ignored for it, as it is for a
// finished tween or one whose target is dead.
void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst && !complete && loops >= 0 && !TargetDead()) GotoTotal(Total(), true);
    // The jump above runs callbacks, and one of them may have killed this tween already; without
    // this test onKill would run twice.
    if (killed) return;
    // Set before onKill runs, so a Kill from inside that callback returns at once.
    killed = true;
    ++g_leavesSerial;
    playing = false;
    if (onKill) {
        auto fn = onKill;
        fn();
    }
}

// The length is the latest end among the items, so it must be taken again after a tween is added
// or starts are shifted. A callback counts as a point without length.
void SequenceCore::Recalculate() {
    double end = 0;
    for (auto& it : items) end = std::max(end, it.start + (it.tween ? it.tween->SpanInSequence() : 0.0));
    duration = static_cast<float>(end);
}

// Fires the callbacks crossed since the last call and moves each child to its own local time.
// Items are visited in list order, which need not be time order after Insert.
void SequenceCore::Apply(float loopTime, int loopIndex) {
    double now = loopTime;
    double prev = prevTime;
    if (loopIndex != prevLoop) {
        // A new loop: restart leaves nothing behind, a yoyo leg comes back from the end.
        bool reversedLeg = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
        // Both values lie just outside the loop, so a callback placed exactly at 0, or at the end
        // on a reversed leg, still counts as crossed.
        prev = reversedLeg ? static_cast<double>(duration) + 1e-9 : -1.0;
        prevLoop = loopIndex;
    }
    bool forward = now >= prev;
    for (auto& it : items) {
        if (it.callback) {
            // One side is strict and the other is not, so successive steps share no point. Going
            // from 0.9 to 1.0 fires a callback at 1.0, and the next step from 1.0 does not repeat
            // it.
            bool crossed = forward ? (it.start > prev && it.start <= now) : (it.start < prev && it.start >= now);
            if (crossed) {
                auto fn = it.callback;
                fn();
            }
            continue;
        }
        TweenCore& c = *it.tween;
        if (c.killed || c.TargetDead()) continue;
        double local = now - it.start - c.delay;
        // Starting a child early would read its start value too soon, before earlier items on the
        // same property have finished writing it.
        if (!c.started && local < 0) continue;  // not reached yet: leave its values alone
        // An endless child counts as a single loop inside a sequence; its loops field is set to 1
        // for the jump below and then restored.
        double span = c.loops < 0 ? c.duration : c.Total();
        double clamped = std::clamp(local, 0.0, span);
        // A child resting at either edge is skipped, so its setter and onUpdate don't run each
        // frame. The complete flag must agree too, or a zero-length child would be skipped before
        // it has completed.
        if (c.started && clamped == c.elapsed && (clamped == 0 || clamped == span) && c.complete == (clamped >= span))
            continue;  // nothing moves
        bool wasComplete = c.complete;
        int savedLoops = c.loops;
        if (c.loops < 0) c.loops = 1;
        // onComplete fires on the step that reaches the end, not while the child rests there.
        // Moving the child back clears complete, so a later forward pass fires it again.
        c.GotoTotal(clamped, !wasComplete && clamped >= span);
        c.loops = savedLoops;
    }
    prevTime = now;
}

}  // namespace detail

using detail::SequenceCore;
using detail::TweenCore;

namespace {

// t is not clamped, so Back curves can overshoot. OutBack at halfway gives about 1.088, which
// takes a 0 to 10 tween to about 10.88.
template <class T>
T LerpValue(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
glm::quat LerpValue(const glm::quat& a, const glm::quat& b, float t) {
    // Rotations need slerp: adding scaled components, as the general form does, would not keep the
    // quaternion at unit length.
    return glm::slerp(a, b, t);
}
template <>
Color LerpValue(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

// Animates one value through a getter and a setter. endSetting holds what the caller passed, while
// end is worked out in Begin, so SetRelative still takes effect up to the first start.
template <class T>
class Tweener final : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    T start{};
    T end{};
    T endSetting{};

    void Begin() override {
        if (get) start = get();
        end = endSetting;
        if (relative) {
            // Offsets of rotations combine by multiplication, and start on the left applies the
            // offset in the rotated object's own axes. Other types add: start 3 and setting 5 end
            // at 8.
            if constexpr (std::is_same_v<T, glm::quat>) end = start * endSetting;
            else end = start + endSetting;
        }
    }
    void Apply(float loopTime, int) override {
        // A zero-length tween takes t = 1 and lands on its end value without dividing by 0. The
        // loop index isn't needed, since ApplyTotal has already mirrored yoyo time, so the way
        // back retraces the same curve.
        float t = duration > 0 ? loopTime / duration : 1.0f;
        float e = Evaluate(ease, t);
        if (set) set(LerpValue(start, end, e));
    }
};

// Has length and callbacks but writes no value; serves Delay and the padding of AppendInterval.
class Waiter final : public TweenCore {
public:
    Waiter() { ease = Ease::Linear; }
    void Apply(float, int) override {}
};

TweenManager* Manager() {
    Engine* e = Engine::Current();
    return e ? &e->tweens() : nullptr;
}

// Without an engine the returned core is still valid, so direct calls such as Goto or Complete
// work on it; it just gets no steps.
std::shared_ptr<TweenCore> Launch(std::shared_ptr<TweenCore> t) {
    if (TweenManager* m = Manager()) m->Add(t);
    else Log::Warning("tween: created without an engine; it will never play");
    return t;
}

template <class T>
Tween MakeTweener(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto t = std::make_shared<Tweener<T>>();
    t->get = std::move(get);
    t->set = std::move(set);
    t->endSetting = end;
    t->duration = std::max(0.0f, duration);
    return Tween(Launch(t));
}

}  // namespace

// ---------------------------------------------------------------- Tween handle

#define TWEEN_CORE_OR_RETURN \
    if (!core_ || core_->killed) return *this

Tween& Tween::SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // 0 becomes one loop and any negative count becomes -1.
        core_->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetDelay(float s) {
    if (core_) core_->delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    // Keeps the object's life token instead of its address, so the binding can be checked without
    // touching the object. Null removes the binding.
    if (core_) core_->target = target ? target->lifeToken() : nullptr;
    return *this;
}
Tween& Tween::SetAutoKill(bool a) {
    if (core_) core_->autoKill = a;
    return *this;
}
Tween& Tween::SetRelative(bool r) {
    if (core_) core_->relative = r;
    return *this;
}
// Each callback has a single slot, so a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::Pause() {
    TWEEN_CORE_OR_RETURN;
    core_->playing = false;
    return *this;
}
Tween& Tween::Play() {
    TWEEN_CORE_OR_RETURN;
    // Keeps the current direction. A tween that has completed has nowhere to go forward, but may
    // resume backwards.
    if (!core_->complete || core_->backwards) core_->playing = true;
    // Without this bump an idle manager would skip its walk and the tween would stay still.
    ++detail::g_playsSerial;
    return *this;
}
Tween& Tween::PlayForward() {
    TWEEN_CORE_OR_RETURN;
    core_->backwards = false;
    if (!core_->complete) core_->playing = true;
    ++detail::g_playsSerial;
    return *this;
}
Tween& Tween::PlayBackwards() {
    TWEEN_CORE_OR_RETURN;
    core_->backwards = true;
    // At time 0 there is nothing to play back, so the tween stays stopped.
    core_->playing = core_->elapsed > 0;
    ++detail::g_playsSerial;
    return *this;
}
Tween& Tween::Restart() {
    TWEEN_CORE_OR_RETURN;
    core_->backwards = false;
    core_->delayElapsed = 0;
    core_->complete = false;
    if (auto* s = dynamic_cast<SequenceCore*>(core_.get())) {
        // Makes the jump to 0 count as a new loop, so callbacks placed at time 0 fire again.
        s->prevTime = -1;
        s->prevLoop = -1;
    }
    // A tween that hasn't started is left alone, so its start value and onStart still wait for the
    // delay.
    if (core_->started) core_->GotoTotal(0, false);
    core_->playing = true;
    ++detail::g_playsSerial;
    return *this;
}
Tween& Tween::Rewind() {
    TWEEN_CORE_OR_RETURN;
    core_->backwards = false;
    core_->delayElapsed = 0;
    if (core_->started) core_->GotoTotal(0, false);
    // Ends paused, so g_playsSerial need not change; the delay runs again on the next play.
    core_->playing = false;
    return *this;
}
Tween& Tween::Complete() {
    TWEEN_CORE_OR_RETURN;
    if (core_->loops < 0 || core_->complete) return *this;
    core_->GotoTotal(core_->Total(), true);
    core_->playing = false;
    if (core_->autoKill) core_->Kill(false);
    return *this;
}
Tween& Tween::Goto(float time, bool andPlay) {
    TWEEN_CORE_OR_RETURN;
    // Jumping counts the delay as served. The time spans all loops: with duration 1 and 3 loops,
    // 2.5 is halfway through the third. Reaching the end this way does not fire onComplete.
    core_->delayElapsed = core_->delay;
    core_->GotoTotal(time, false);
    core_->playing = andPlay;
    ++detail::g_playsSerial;
    return *this;
}
void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}
bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->playing; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
bool Tween::IsBackwards() const { return core_ && core_->backwards; }
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return includeLoops ? static_cast<float>(core_->Total()) : core_->duration;
}
float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    if (includeLoops || core_->duration <= 0) return static_cast<float>(core_->elapsed);
    // Time within the current loop: 2.5 with duration 1 gives 0.5, and an exact loop boundary
    // gives 0.
    return static_cast<float>(std::fmod(core_->elapsed, static_cast<double>(core_->duration)));
}
int Tween::CompletedLoops() const {
    if (!core_ || core_->duration <= 0) return core_ && core_->complete ? 1 : 0;
    return static_cast<int>(core_->elapsed / core_->duration);
}

// ---------------------------------------------------------------- Sequence

namespace {
// The cast is unchecked, so a Sequence handle must wrap a SequenceCore, as NewSequence makes it.
SequenceCore* Seq(const std::shared_ptr<TweenCore>& c) { return static_cast<SequenceCore*>(c.get()); }
// Takes a tween from the manager for a sequence. Null, killed and already owned tweens are
// refused, and so is the sequence itself, which would otherwise own itself.
bool Adopt(const std::shared_ptr<TweenCore>& seq, const Tween& t) {
    auto& c = t.core();
    if (!seq || !c || c->killed || c == seq) return false;
    if (c->inSequence) {
        Log::Warning("tween: a tween can belong to one sequence only");
        return false;
    }
    c->inSequence = true;
    // Makes the next Step walk its list and drop the tween; the sequence's item then keeps it
    // alive.
    ++detail::g_leavesSerial;
    c->playing = true;
    return true;
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    if (!Adopt(core_, t)) return *this;
    SequenceCore* s = Seq(core_);
    // Saved before Recalculate moves the end, so Join can line up with this tween. After A (1 s)
    // and B (0.5 s), B starts at 1, and a joined 2 s tween makes the whole 3 s.
    s->lastAppendStart = s->duration;
    s->items.push_back({s->duration, t.core(), {}});
    s->Recalculate();
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (!Adopt(core_, t)) return *this;
    SequenceCore* s = Seq(core_);
    s->items.push_back({s->lastAppendStart, t.core(), {}});
    s->Recalculate();
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    if (!Adopt(core_, t)) return *this;
    SequenceCore* s = Seq(core_);
    // A following Join starts with the inserted tween. Times below 0 become 0.
    s->lastAppendStart = std::max(0.0f, at);
    s->items.push_back({std::max(0.0f, at), t.core(), {}});
    s->Recalculate();
    return *this;
}
Sequence& Sequence::Prepend(const Tween& t) {
    if (!Adopt(core_, t)) return *this;
    SequenceCore* s = Seq(core_);
    double shift = t.core()->SpanInSequence();
    // Callbacks shift along with the tweens, so the existing timeline keeps its spacing.
    for (auto& it : s->items) it.start += shift;
    s->items.insert(s->items.begin(), {0.0, t.core(), {}});
    s->lastAppendStart = 0;
    s->Recalculate();
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (!core_) return *this;
    SequenceCore* s = Seq(core_);
    s->duration += std::max(0.0f, seconds);
    // Keep the interval even when nothing follows it.
    auto pad = std::make_shared<Waiter>();
    // Recalculate derives the length from the items alone, so this zero-length item at the new end
    // is what preserves the interval. It isn't launched, so the manager doesn't hold it.
    pad->duration = 0;
    pad->inSequence = true;
    s->items.push_back({s->duration, pad, {}});
    s->Recalculate();
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (!core_) return *this;
    SequenceCore* s = Seq(core_);
    for (auto& it : s->items) it.start += std::max(0.0f, seconds);
    s->Recalculate();
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!core_) return *this;
    SequenceCore* s = Seq(core_);
    // Sits at the current end and adds no length, so the duration needs no update.
    s->items.push_back({s->duration, nullptr, std::move(fn)});
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!core_) return *this;
    SequenceCore* s = Seq(core_);
    s->items.push_back({std::max(0.0f, at), nullptr, std::move(fn)});
    return *this;
}

// ---------------------------------------------------------------- factories

Tween To(std::function<float()> g, std::function<void(float)> s, float e, float d) { return MakeTweener<float>(std::move(g), std::move(s), e, d); }
Tween To(std::function<glm::vec2()> g, std::function<void(glm::vec2)> s, glm::vec2 e, float d) { return MakeTweener<glm::vec2>(std::move(g), std::move(s), e, d); }
Tween To(std::function<glm::vec3()> g, std::function<void(glm::vec3)> s, glm::vec3 e, float d) { return MakeTweener<glm::vec3>(std::move(g), std::move(s), e, d); }
Tween To(std::function<glm::vec4()> g, std::function<void(glm::vec4)> s, glm::vec4 e, float d) { return MakeTweener<glm::vec4>(std::move(g), std::move(s), e, d); }
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color e, float d) { return MakeTweener<Color>(std::move(g), std::move(s), e, d); }
Tween To(std::function<glm::quat()> g, std::function<void(glm::quat)> s, glm::quat e, float d) { return MakeTweener<glm::quat>(std::move(g), std::move(s), e, d); }

Tween Float(float from, float to, float duration, std::function<void(float)> set) {
    // The getter returns the captured number, so the start is fixed now and not read from a live
    // object.
    return MakeTweener<float>([from] { return from; }, std::move(set), to, duration);
}

Tween Delay(float seconds, std::function<void()> onComplete) {
    auto t = std::make_shared<Waiter>();
    t->duration = std::max(0.0f, seconds);
    t->onComplete = std::move(onComplete);
    return Tween(Launch(t));
}

Sequence NewSequence() { return Sequence(Launch(std::make_shared<SequenceCore>())); }

int Kill(const Object* target, bool complete) {
    TweenManager* m = Manager();
    return m ? m->Kill(target, complete) : 0;
}
int KillAll(bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillAll(complete) : 0;
}
int PlayingCount() {
    TweenManager* m = Manager();
    return m ? m->PlayingCount() : 0;
}
int ActiveCount() {
    TweenManager* m = Manager();
    return m ? m->ActiveCount() : 0;
}

// ---------------------------------------------------------------- manager

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<TweenCore> t) {
    idle_ = false;
    // A tween created by a callback during a step waits in added_, so the list being walked stays
    // unchanged and the tween first runs on the next step.
    if (stepping_) added_.push_back(std::move(t));
    else tweens_.push_back(std::move(t));
}

void TweenManager::Remove(TweenCore* t) {
    for (auto& p : tweens_)
        if (p.get() == t) {
            // Marks the tween instead of erasing it, because erasing could shift the list under a
            // running Step; the next walk drops it.
            p->inSequence = true;
            ++detail::g_leavesSerial;
        }
}

void TweenManager::Step(float scaled, float unscaled) {
    // Read before any tween runs, so the comparisons below notice kills and adoptions made by
    // callbacks during this step.
    const std::uint64_t leaves = detail::g_leavesSerial;
    const std::uint64_t plays = detail::g_playsSerial;
    // Nothing played at the end of the last step, and since then no tween came, left or was
    // played again: every kept tween is paused or finished, and the walk would touch nothing.
    if (idle_ && plays == idlePlays_ && leaves == idleLeaves_) return;
    // The walk out of line, so the common quiet frame pays only the test above.
    [&]() __attribute__((noinline)) {
        stepping_ = true;
        bool gone = false;      // a tween that left before this step
        bool playing = false;   // a tween still playing after its step
        const std::size_t n = tweens_.size();
        for (std::size_t i = 0; i < n; ++i) {
            TweenCore* t = tweens_[i].get();
            if (t->killed || t->inSequence) {
                gone = true;
                continue;
            }
            if (!t->playing) continue;  // paused or finished and kept: Advance would do nothing
            t->Advance(t->unscaled ? unscaled : scaled);
            playing |= t->playing;
        }
        stepping_ = false;
        // gone covers tweens that left before the step, the serial those that left during it;
        // otherwise the list needs no second pass.
        if (gone || detail::g_leavesSerial != leaves)
            std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; });
        // A play during this step (a callback's) moved the serial past `plays`, so the next step walks.
        idle_ = !playing && added_.empty();
        idlePlays_ = plays;
        idleLeaves_ = detail::g_leavesSerial;
        for (auto& t : added_) tweens_.push_back(std::move(t));
        added_.clear();
    }();
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    auto* token = target->lifeToken().get();
    int n = 0;
    auto scan = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Kill runs callbacks that may add tweens and reallocate the list, hence the index
            // loop and the copied pointer. Children of a sequence are skipped, since the sequence
            // drives them.
            auto t = list[i];
            if (!t->killed && !t->inSequence && t->target.get() == token) {
                t->Kill(complete);
                ++n;
            }
        }
    };
    scan(tweens_);
    scan(added_);
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    // Works on a snapshot, so tweens that callbacks create meanwhile survive.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all)
        if (!t->killed && !t->inSequence) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list) n += (!t->killed && !t->inSequence && t->playing) ? 1 : 0;
    return n;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list) n += (!t->killed && !t->inSequence) ? 1 : 0;
    return n;
}

}  // namespace engine::tween
