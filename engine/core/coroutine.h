// C++20 coroutines for behaviours: the Routine return type, the things it can wait for,
// and the Coroutine handle that StartCoroutine returns.
//
//   engine::Routine Blink(float every) {
//       for (;;) { Toggle(); co_await engine::WaitForSeconds{every}; }
//   }
//   StartCoroutine(Blink(0.5f));
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Resume in the next frame (after Update). `co_await nullptr` means the same.
struct NextFrame {};
// Scaled game time: stands still at time scale 0, runs twice as fast at 2.
struct WaitForSeconds {
    float seconds = 0;
};
// Unscaled real time.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
// After the frame has been drawn, before deferred destroys.
struct WaitForEndOfFrame {};
// After the next fixed step.
struct WaitForFixedUpdate {};
// Checked every frame after Update.
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Handle of a running coroutine; stays safe to use after the coroutine ends.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Coroutine, Coroutine) = default;
};

namespace detail {
enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While, Done };
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0;                // seconds for the timed waits
    std::function<bool()> predicate;  // Until / While
    std::uint64_t coroutine = 0;      // Done: wait for that coroutine to finish
};
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct Nested {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return child; }
        void await_resume() noexcept;
    };
    struct Final {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto parent = h.promise().parent;
            if (parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::WaitRequest wait;
        Handle child;   // nested routine this one waits on (owned)
        Handle parent;  // routine waiting on this one
        bool failed = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }

        Suspend await_transform(NextFrame) { return Set(detail::WaitKind::NextFrame); }
        Suspend await_transform(std::nullptr_t) { return Set(detail::WaitKind::NextFrame); }
        Suspend await_transform(WaitForSeconds w) { return Set(detail::WaitKind::Seconds, w.seconds); }
        Suspend await_transform(WaitForSecondsRealtime w) { return Set(detail::WaitKind::Realtime, w.seconds); }
        Suspend await_transform(WaitForEndOfFrame) { return Set(detail::WaitKind::EndOfFrame); }
        Suspend await_transform(WaitForFixedUpdate) { return Set(detail::WaitKind::FixedUpdate); }
        Suspend await_transform(WaitUntil w) {
            wait = {detail::WaitKind::Until, 0, std::move(w.predicate), 0};
            return {};
        }
        Suspend await_transform(WaitWhile w) {
            wait = {detail::WaitKind::While, 0, std::move(w.predicate), 0};
            return {};
        }
        // Wait for another running coroutine to finish.
        Suspend await_transform(Coroutine c) {
            wait = {detail::WaitKind::Done, 0, {}, c.id};
            return {};
        }
        // Run a nested routine to its end, then continue here.
        Nested await_transform(Routine&& r) {
            Handle h = r.Release();
            if (h) {
                h.promise().parent = Handle::from_promise(*this);
                child = h;
            }
            return Nested{h};
        }

    private:
        Suspend Set(detail::WaitKind k, double amount = 0) {
            wait = {k, amount, {}, 0};
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    explicit operator bool() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// The name the game's code reads best with.
using IEnumerator = Routine;

inline void Routine::Nested::await_resume() noexcept {
    if (child) {
        auto parent = child.promise().parent;
        child.promise().parent = {};
        if (parent) parent.promise().child = {};
        child.destroy();
        child = {};
    }
}

}  // namespace engine
