/*
 * Clock hands out the installed time source, or the system one when none is set, and TrustedClock
 * builds on it a time that later wall clock changes do not move. It does so by adding monotonic
 * elapsed time to a wall anchor taken at start, and saves the result so that the next start does
 * not fall behind it. Replacing the source resets TrustedClock, which anchors itself again on its
 * next read. TrustedClock may take g_sourceMutex while holding its own mutex_, so the two must not
 * be nested the other way round.
 */
#include "engine/platform/clock.h"

#include <time.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/background_tasks.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/settings_store.h"

namespace engine::platform {
namespace {

std::int64_t ReadClock(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

std::mutex g_sourceMutex;
std::shared_ptr<TimeSource> g_source;
std::shared_ptr<ManualTimeSource> g_simulated;

SystemTimeSource& SystemSource() {
    static SystemTimeSource s;
    return s;
}

}  // namespace

std::int64_t SystemTimeSource::WallUnixMicros() { return ReadClock(CLOCK_REALTIME); }
// CLOCK_BOOTTIME also counts while the device is suspended, so sleep is included in TrustedClock's
// elapsed time.
std::int64_t SystemTimeSource::MonotonicMicros() { return ReadClock(CLOCK_BOOTTIME); }
// The offset belongs to the given moment, so daylight saving is applied for that date, not for
// today. A failed conversion counts as UTC.
std::int64_t SystemTimeSource::UtcOffsetSeconds(std::int64_t unixMicros) {
    const time_t t = static_cast<time_t>(unixMicros / 1'000'000);
    tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

ManualTimeSource::ManualTimeSource(std::int64_t wallUnixMicros, std::int64_t utcOffsetSeconds)
    : wall_(wallUnixMicros), offset_(utcOffsetSeconds) {}
std::int64_t ManualTimeSource::WallUnixMicros() { return wall_.load(std::memory_order_relaxed); }
std::int64_t ManualTimeSource::MonotonicMicros() { return mono_.load(std::memory_order_relaxed); }
std::int64_t ManualTimeSource::UtcOffsetSeconds(std::int64_t) { return offset_.load(std::memory_order_relaxed); }
std::int64_t ManualTimeSource::StepMicros(double seconds) {
    // Rounds to the nearest microsecond: 0.0000016 s becomes 2. Zero, negative and NaN spans all
    // give 0, so Advance cannot move the clock backwards.
    return seconds > 0 ? static_cast<std::int64_t>(std::llround(seconds * 1e6)) : 0;
}
void ManualTimeSource::AdvanceMicros(std::int64_t micros) {
    wall_.fetch_add(micros, std::memory_order_relaxed);
    mono_.fetch_add(micros, std::memory_order_relaxed);
}
void ManualTimeSource::Advance(double seconds) { AdvanceMicros(StepMicros(seconds)); }
void ManualTimeSource::SetWall(std::int64_t unixMicros) { wall_.store(unixMicros, std::memory_order_relaxed); }
void ManualTimeSource::SetUtcOffset(std::int64_t seconds) { offset_.store(seconds, std::memory_order_relaxed); }

TimeSource& Clock() {
    std::lock_guard lock(g_sourceMutex);
    return g_source ? *g_source : SystemSource();
}

void SetTimeSource(std::shared_ptr<TimeSource> source) {
    {
        std::lock_guard lock(g_sourceMutex);
        g_source = std::move(source);
        g_simulated.reset();
    }
    // Runs after the lock is released: NowLocked calls Clock with mutex_ held, so resetting under
    // g_sourceMutex could deadlock.
    TrustedClock::Shared().Reset();
}

std::shared_ptr<ManualTimeSource> UseSimulatedClock() {
    auto sim = std::make_shared<ManualTimeSource>(kSimulatedStartUnixMicros, 0);
    SetTimeSource(sim);
    // Comes after SetTimeSource, which takes this same mutex and clears g_simulated; setting the
    // pointer earlier would lose it.
    std::lock_guard lock(g_sourceMutex);
    g_simulated = sim;
    return sim;
}

std::shared_ptr<ManualTimeSource> UseSimulatedClock(engine::Engine& engine) {
    auto sim = UseSimulatedClock();
    // The hook keeps the source alive: one that another source replaced and everyone else let
    // go of is read by nobody, so moving it on changes nothing. Frames mostly last as long as the one before, so the span's
    // microseconds are worked out only when the delta changes.
    engine.AddHook(FramePhase::EndOfFrame, [sim, last = 0.0f, step = std::int64_t{0}]() mutable {
        const float dt = Time::unscaledDeltaTime();
        if (dt != last) {
            last = dt;
            step = ManualTimeSource::StepMicros(dt);
        }
        sim->AdvanceMicros(step);
    });
    return sim;
}

void AdvanceSimulatedClock(double seconds) {
    std::shared_ptr<ManualTimeSource> sim;
    {
        std::lock_guard lock(g_sourceMutex);
        sim = g_simulated;
    }
    // Does nothing once SetTimeSource has installed another source, since that drops g_simulated.
    if (sim) sim->Advance(seconds);
}

DateTime LocalNow() {
    TimeSource& src = Clock();
    // One reading serves both the time and its offset, so they cannot fall on different sides of a
    // daylight saving change.
    const std::int64_t now = src.WallUnixMicros();
    return DateTime::FromUnix(now, src.UtcOffsetSeconds(now));
}

TrustedClock& TrustedClock::Shared() {
    static TrustedClock clock;
    return clock;
}

void TrustedClock::Start(TimeSource& source, SettingsStore* store) {
    std::lock_guard lock(mutex_);
    StartLocked(source, store);
}

void TrustedClock::StartLocked(TimeSource& source, SettingsStore* store) {
    source_ = &source;
    store_ = store;
    anchorWall_ = source.WallUnixMicros();
    anchorMono_ = source.MonotonicMicros();
    if (store_) {
        const std::string stored = store_->GetString(kStoreKey, "");
        std::int64_t last = 0;
        const auto [p, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
        // The saved value counts only if the whole string parses and it lies ahead of the device.
        // With 5,000,000 saved and a device at 3,000,000, the warning says 2 s and the anchor
        // becomes 5,000,000.
        if (!stored.empty() && ec == std::errc() && p == stored.data() + stored.size() && last > anchorWall_) {
            Log::Warning("trusted clock: device clock is " + std::to_string((last - anchorWall_) / 1'000'000) +
                         " s behind the last trusted time; keeping the trusted time");
            anchorWall_ = last;
        }
    }
    PersistLocked(anchorWall_);
}

bool TrustedClock::Started() const {
    std::lock_guard lock(mutex_);
    return source_ != nullptr;
}

// Saves nothing. The old anchors may stay, as a null source_ makes the next read run StartLocked,
// which overwrites them.
void TrustedClock::Reset() {
    std::lock_guard lock(mutex_);
    source_ = nullptr;
    store_ = nullptr;
}

std::int64_t TrustedClock::NowLocked() {
    if (!source_) StartLocked(Clock(), &SettingsStore::Shared());
    const std::int64_t mono = source_->MonotonicMicros();
    // A monotonic reading below the anchor counts as no time passed, so the result never drops
    // under anchorWall_. With anchors 1,000 and 200, a reading of 250 gives 1,050.
    const std::int64_t elapsed = mono > anchorMono_ ? mono - anchorMono_ : 0;
    const std::int64_t now = anchorWall_ + elapsed;
    if (static_cast<double>(mono - lastPersistMono_) >= kPersistEverySeconds * 1e6) PersistLocked(now, true);
    return now;
}

std::int64_t TrustedClock::NowUnixMicros() {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

DateTime TrustedClock::Now() {
    std::lock_guard lock(mutex_);
    const std::int64_t now = NowLocked();
    return DateTime::FromUnix(now, source_->UtcOffsetSeconds(now));
}

void TrustedClock::Persist() {
    std::lock_guard lock(mutex_);
    // A clock that has not started has nothing to save, and is not started just for this.
    if (source_) PersistLocked(NowLocked());
}

void TrustedClock::PersistLocked(std::int64_t now, bool periodic) {
    // Updated even without a store, so that NowLocked waits a full interval before trying again.
    lastPersistMono_ = source_ ? source_->MonotonicMicros() : 0;
    if (!store_) return;
    store_->SetString(kStoreKey, std::to_string(now));
    // The minute's anchor is written by the background writer: its two fsyncs never stall a frame.
    // Only the process-wide store outlives any queued task; a dropped anchor costs at most a minute.
    SettingsStore* shared = &SettingsStore::Shared();
    // Other stores, explicit calls and tasks that Post turns down are saved on the calling thread
    // below.
    if (periodic && store_ == shared && BackgroundTasks::Shared().Post([shared] { shared->Save(); })) return;
    store_->Save();
}

}  // namespace engine::platform
