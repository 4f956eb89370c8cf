// Wall clocks: the device clock, the trusted clock that ignores device-clock changes, and the
// time-source seam (system, or a simulated/manual source for headless runs and tests).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/platform/date_time.h"

namespace engine {
class Engine;
}

namespace engine::platform {

class SettingsStore;

// Where clocks read time from.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual std::int64_t WallUnixMicros() = 0;   // device wall clock, UTC; the player may change it
    virtual std::int64_t MonotonicMicros() = 0;  // never jumps; counts time asleep too
    virtual std::int64_t UtcOffsetSeconds(std::int64_t unixMicros) = 0;  // local zone at that instant
};

// The machine's clocks (CLOCK_REALTIME, CLOCK_BOOTTIME, the local time zone).
class SystemTimeSource final : public TimeSource {
public:
    std::int64_t WallUnixMicros() override;
    std::int64_t MonotonicMicros() override;
    std::int64_t UtcOffsetSeconds(std::int64_t unixMicros) override;
};

// A clock moved by hand: the headless driver advances it by each frame's delta, tests jump it.
// The zone is fixed (UTC unless told), so a run gives the same dates on every machine.
class ManualTimeSource final : public TimeSource {
public:
    explicit ManualTimeSource(std::int64_t wallUnixMicros = 0, std::int64_t utcOffsetSeconds = 0);
    std::int64_t WallUnixMicros() override;
    std::int64_t MonotonicMicros() override;
    std::int64_t UtcOffsetSeconds(std::int64_t) override;

    void Advance(double seconds);          // real time passes: both clocks move
    void SetWall(std::int64_t unixMicros);  // the player sets the device clock: only the wall jumps
    void SetUtcOffset(std::int64_t seconds);
    // Advance in two halves, for a caller that moves the clock by the same span again and again:
    // the whole microseconds a span of seconds moves it (0 unless positive), and that move.
    static std::int64_t StepMicros(double seconds);
    void AdvanceMicros(std::int64_t micros);

private:
    // Each read is one value on its own, so atomics serve where a lock did (frames read and move
    // the clock many times a second; the background writer may read it).
    std::atomic<std::int64_t> wall_;
    std::atomic<std::int64_t> mono_ = 0;
    std::atomic<std::int64_t> offset_;
};

// The process's time source (system by default).
TimeSource& Clock();
void SetTimeSource(std::shared_ptr<TimeSource> source);  // nullptr restores the system source
// Headless runs: a manual source that starts at a fixed date (2026-01-05 09:00:00, UTC zone)
// and is advanced by AdvanceSimulatedClock with each frame's delta. Restarts the trusted clock.
std::shared_ptr<ManualTimeSource> UseSimulatedClock();
// The same, advanced at the end of every frame of `engine` by that frame's unscaled delta.
std::shared_ptr<ManualTimeSource> UseSimulatedClock(engine::Engine& engine);
void AdvanceSimulatedClock(double seconds);  // no-op unless the simulated clock is in use
inline constexpr std::int64_t kSimulatedStartUnixMicros = 1'767'603'600'000'000LL;  // 2026-01-05 09:00 UTC

// The device clock as local date and time.
DateTime LocalNow();

// The trusted wall clock: the device clock read once at start, then advanced by the monotonic
// clock, so changing the device clock while the game runs changes nothing. It never reads earlier
// than the last trusted time it stored (settings key kStoreKey), so setting the clock back between
// runs does not rewind it. A clock set forward before a start cannot be told offline.
class TrustedClock {
public:
    static constexpr const char* kStoreKey = "TrustedClock_LastUnixMicros";
    static constexpr double kPersistEverySeconds = 60.0;

    static TrustedClock& Shared();

    // Anchors on the source's clocks now. The store (may be null) holds the last trusted time.
    void Start(TimeSource& source, SettingsStore* store);
    bool Started() const;
    void Reset();  // forget the anchor (the next read starts again)

    // Reads start the clock with Clock() and the shared settings store when not yet started.
    std::int64_t NowUnixMicros();
    DateTime Now();  // local date and time
    void Persist();  // store the current trusted time now (also done every minute by reads)

private:
    std::int64_t NowLocked();
    void StartLocked(TimeSource& source, SettingsStore* store);
    void PersistLocked(std::int64_t now, bool periodic = false);

    mutable std::mutex mutex_;
    TimeSource* source_ = nullptr;
    SettingsStore* store_ = nullptr;
    std::int64_t anchorWall_ = 0;
    std::int64_t anchorMono_ = 0;
    std::int64_t lastPersistMono_ = 0;
};

}  // namespace engine::platform
