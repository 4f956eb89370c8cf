/*
 * Drives the trusted clock from hand-set time sources, in which wall time and running time can
 * move apart, and checks which of them a reading follows. Stores opened on a file in a temporary
 * folder carry the time from one run to the next. The simulated-clock tests work on process-wide
 * state instead: they point the shared settings store at a temporary file, install the simulated
 * source, and end by putting the system source back with SetTimeSource(nullptr).
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/platform/date_time.h"
#include "engine/platform/settings_store.h"
#include "support/temp_dir.h"

using namespace engine::platform;

namespace {

constexpr std::int64_t kSec = 1'000'000;

class PlatformClock : public ::testing::Test {
protected:
    // The shared clock outlives a test, so its state must not reach the next one. TearDown runs
    // before the fixture's members are destroyed, so the temporary folder still exists here.
    void TearDown() override { TrustedClock::Shared().Reset(); }
    shelter_test::TempDir tmp_{"shelter_clock"};
    // Refers into tmp_, so it has to stay declared after it: members are initialised in
    // declaration order.
    const std::filesystem::path& dir_ = tmp_.path();
};

}  // namespace

TEST(PlatformDateTime, FieldsRoundTripAndWeekday) {
    const DateTime d = DateTime::FromFields(2024, 2, 29, 23, 59, 30);
    const DateFields f = d.Fields();
    EXPECT_EQ(f.year, 2024);
    EXPECT_EQ(f.month, 2);
    EXPECT_EQ(f.day, 29);
    EXPECT_EQ(f.hour, 23);
    EXPECT_EQ(f.second, 30);
    EXPECT_EQ(f.dayOfWeek, 4);  // Thursday
    // Thirty seconds from 23:59:30 on a leap day carry through minute, hour, day and month at
    // once.
    EXPECT_EQ(d.AddSeconds(30).ToString(), "2024-03-01 00:00:00");
    EXPECT_EQ(d.Date().ToString(), "2024-02-29 00:00:00");
    // One hour before the Unix epoch is -3600 s. A day count rounded towards zero would give 1
    // January here, so it has to round down.
    EXPECT_EQ(DateTime::FromFields(1969, 12, 31, 23).Fields().day, 31);
    EXPECT_EQ(DateTime::FromUnix(kSimulatedStartUnixMicros, 3600).ToString(), "2026-01-05 10:00:00");
}

TEST_F(PlatformClock, TrustedClockIgnoresDeviceClockChangesWhileRunning) {
    ManualTimeSource src(1'000'000 * kSec);
    SettingsStore store(dir_ / "s.json");
    TrustedClock clock;
    clock.Start(src, &store);
    src.Advance(10);
    src.SetWall(5'000'000 * kSec);  // player sets the clock a month ahead
    EXPECT_EQ(clock.NowUnixMicros(), 1'000'010 * kSec);
    src.SetWall(1 * kSec);  // ...and far back
    src.Advance(5);
    EXPECT_EQ(clock.NowUnixMicros(), 1'000'015 * kSec);
}

TEST_F(PlatformClock, TrustedClockNeverRewindsBelowTheStoredTime) {
    ManualTimeSource src(2'000'000 * kSec);
    {
        SettingsStore store(dir_ / "s.json");
        TrustedClock clock;
        clock.Start(src, &store);
        src.Advance(120);  // a read after a minute stores the time
        EXPECT_EQ(clock.NowUnixMicros(), 2'000'120 * kSec);
    }
    // Next run: the device clock was set back a day.
    ManualTimeSource back(2'000'120 * kSec - 86'400 * kSec);
    SettingsStore store(dir_ / "s.json");
    TrustedClock clock;
    clock.Start(back, &store);
    // The device clock now reads 1,913,720 s (2,000,120 - 86,400), below the stored time, so the
    // clock starts from the stored one and counts on from there.
    EXPECT_EQ(clock.NowUnixMicros(), 2'000'120 * kSec);
    back.Advance(1);
    EXPECT_EQ(clock.NowUnixMicros(), 2'000'121 * kSec);

    // A later start with the clock moved forward follows the device clock: that cannot be told offline.
    ManualTimeSource ahead(9'000'000 * kSec);
    TrustedClock third;
    third.Start(ahead, &store);
    EXPECT_EQ(third.NowUnixMicros(), 9'000'000 * kSec);
}

TEST_F(PlatformClock, SimulatedClockStartsAtAFixedDateAndFollowsFrames) {
    SettingsStore::ResetShared(dir_ / "shared.json");
    UseSimulatedClock();
    EXPECT_EQ(TrustedClock::Shared().Now().ToString(), "2026-01-05 09:00:00");
    // A sixtieth is 16,666.67 microseconds. Cutting each step to whole microseconds would add up
    // to 999,960 and leave the reading at 09:00:00, so the fractions must not be lost.
    for (int i = 0; i < 60; ++i) AdvanceSimulatedClock(1.0 / 60.0);
    EXPECT_EQ(LocalNow().ToString(), "2026-01-05 09:00:01");
    EXPECT_EQ(TrustedClock::Shared().Now().ToString(), "2026-01-05 09:00:01");
    SetTimeSource(nullptr);
    AdvanceSimulatedClock(3600);  // ignored once the system clock is back
    EXPECT_NE(LocalNow().ToString().substr(0, 4), "2026-01-05 10");
}

TEST_F(PlatformClock, SimulatedClockCanFollowTheEngineFrames) {
    SettingsStore::ResetShared(dir_ / "shared.json");
    {
        engine::Engine engine;
        const auto sim = UseSimulatedClock(engine);
        engine.Run(120, 0.5);
        EXPECT_EQ(LocalNow().ToString(), "2026-01-05 09:01:00");
        EXPECT_EQ(TrustedClock::Shared().Now().ToString(), "2026-01-05 09:01:00");
        // Frames of other lengths, an empty one among them, move it by their own.
        const std::int64_t before = sim->MonotonicMicros();
        for (double dt : {0.25, 0.25, 0.125, 0.0, 0.5, 0.5}) engine.Step(dt);
        EXPECT_EQ(sim->MonotonicMicros() - before, 1'625'000);
        // The 60 s of Run (120 frames of 0.5 s) plus the 1.625 s of the single steps. These
        // lengths are exact in binary, so the comparison can be exact too.
        EXPECT_EQ(sim->WallUnixMicros() - kSimulatedStartUnixMicros, 61'625'000);
    }
    SetTimeSource(nullptr);
}
