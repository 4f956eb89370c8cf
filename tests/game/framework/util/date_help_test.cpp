/*
 * Checks the countdown texts, the choice between the trusted and the device clock, bools kept in
 * the settings store, and the frame-rate meter. The clock tests share a manual time source that
 * starts 30 seconds before midnight UTC: Advance lets time pass, while SetWall moves only the
 * device's clock. Settings go to a temporary file. The text and meter tests need neither and run
 * without the fixture.
 */
#include "game/framework/util/date_help.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/clock.h"
#include "engine/platform/settings_store.h"
#include "game/framework/util/fps_calculate.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/save/settings_store_tools.h"
#include "support/temp_dir.h"

using game::DateHelp;
using game::DateTime;
namespace platform = engine::platform;

namespace {

// Microseconds per second, the unit of WallUnixMicros().
constexpr std::int64_t kSec = 1'000'000;

class DateHelpClock : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the shared store at this test's own file, so that no setting from another test
        // shows through.
        platform::SettingsStore::ResetShared(dir_ / "settings.json");
        // 2026-03-10 23:59:30 UTC
        source_ = std::make_shared<platform::ManualTimeSource>(
            platform::DateTime::FromFields(2026, 3, 10, 23, 59, 30).Micros());
        platform::SetTimeSource(source_);
    }
    void TearDown() override {
        // The query and the time source are global, so both are cleared for the tests that follow.
        DateHelp::debugModelQuery() = nullptr;
        platform::SetTimeSource(nullptr);
    }
    shelter_test::TempDir tmp_{"shelter_datehelp"};
    // Refers into tmp_ and so must be declared after it, since members are built in order of
    // declaration.
    const std::filesystem::path& dir_ = tmp_.path();
    std::shared_ptr<platform::ManualTimeSource> source_;
};

}  // namespace

// Without hours the minutes run on: 3725 s is 62:05. With hours they don't wrap into days: 90061 s
// is 25:01:01. Negative input counts as zero.
TEST(DateHelpFormat, CountDownsMatchTheHudLabels) {
    struct Case {
        int seconds;
        bool hours;
        const char* want;
    };
    for (const Case& c : {Case{0, true, "00:00:00"}, Case{3725, true, "01:02:05"}, Case{90061, true, "25:01:01"},
                          Case{3725, false, "62:05"}, Case{59, false, "00:59"}, Case{-5, true, "00:00:00"},
                          Case{6000000, false, "100000:00"}}) {
        EXPECT_EQ(DateHelp::ConvertSecondToFormat(c.seconds, c.hours), c.want) << c.seconds;
    }
    EXPECT_EQ(DateHelp::ConvertSecondToFormat_WithoutSecond(3660), "01:01");
    // 400000 s is 111 h and 400 s, which is 6 full minutes; the last 40 s are dropped.
    EXPECT_EQ(DateHelp::ConvertSecondToFormat_WithoutSecond(400000), "111:06");
    EXPECT_EQ(DateHelp::ConvertSecondToD(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "2D:03:04:05");
    EXPECT_EQ(DateHelp::ConvertSecondToD(5), "0D:00:00:05");
    EXPECT_EQ(DateHelp::CoverNumberToH(86400 + 5 * 3600 + 59), "1D:05");
    EXPECT_EQ(DateHelp::CoverNumberToH(-1), "0D:00");
}

TEST(DateHelpFormat, DurationIsSymmetricClampedAndCutsFractions) {
    const DateTime a = DateTime::FromFields(2026, 1, 1, 12, 0, 0);
    const DateTime b = a.AddSeconds(90.9);
    // 90.9 s is cut to 90, not rounded to 91, and the order of the two times doesn't matter.
    EXPECT_EQ(DateHelp::Duration(a, b, 1000), 90);
    EXPECT_EQ(DateHelp::Duration(b, a, 1000), 90);
    EXPECT_EQ(DateHelp::Duration(a, b, 60), 60);
    EXPECT_EQ(DateHelp::Duration(a, a, 60), 0);
    EXPECT_TRUE(DateHelp::IsSameDate(a, DateTime::FromFields(2026, 1, 1, 23, 59, 59)));
    EXPECT_FALSE(DateHelp::IsSameDate(a, DateTime::FromFields(2026, 1, 2)));
}

TEST_F(DateHelpClock, ReleaseModelReadsTheTrustedClockAndIgnoresDeviceJumps) {
    EXPECT_FALSE(DateHelp::IsDebugModel());  // Release unless the settings say Debug
    EXPECT_EQ(DateHelp::TodayLeftSecond(), 30);
    source_->Advance(30);
    // Exactly at midnight the new day has all its 86400 s left; the answer isn't 0.
    EXPECT_EQ(DateHelp::TodayLeftSecond(), 86400);
    EXPECT_EQ(DateHelp::Now().ToString(), "2026-03-11 00:00:00");
    source_->SetWall(source_->WallUnixMicros() + 3 * 86400 * kSec);  // player moves the clock on
    EXPECT_EQ(DateHelp::Now().ToString(), "2026-03-11 00:00:00");
    // With one argument the date is compared with Now(), which still stands at 11 March.
    EXPECT_TRUE(DateHelp::IsSameDate(DateTime::FromFields(2026, 3, 11, 8)));
}

TEST_F(DateHelpClock, TheGameModelComesFromTheFrameworkSettingsAndDefaultsToRelease) {
    game::GameConfSetting::ResetForTests();
    EXPECT_FALSE(DateHelp::IsDebugModel());  // no settings asset: Release
    // No query is set here, so the model is read from the settings, and the change takes effect at
    // once.
    game::GameConfSetting::Inst().gameModel = game::GameModel::Debug;
    EXPECT_TRUE(DateHelp::IsDebugModel());
    source_->SetWall(platform::DateTime::FromFields(2031, 1, 1).Micros());
    EXPECT_EQ(DateHelp::Now().ToString(), "2031-01-01 00:00:00");
    game::GameConfSetting::ResetForTests();
}

TEST_F(DateHelpClock, DebugModelFollowsTheDeviceClock) {
    // A query that is set decides the model without any settings.
    DateHelp::debugModelQuery() = [] { return true; };
    source_->SetWall(platform::DateTime::FromFields(2030, 6, 1, 8).Micros());
    EXPECT_EQ(DateHelp::Now().ToString(), "2030-06-01 08:00:00");
}

TEST_F(DateHelpClock, SettingsStoreToolsKeepsBoolsAsOneAndZero) {
    game::SettingsStoreTools::SaveBool("LogConsole_m_lock", true);
    EXPECT_TRUE(game::SettingsStoreTools::GetBool("LogConsole_m_lock", false));
    game::SettingsStoreTools::SaveBool("LogConsole_m_lock", false);
    EXPECT_FALSE(game::SettingsStoreTools::GetBool("LogConsole_m_lock", true));
    EXPECT_TRUE(game::SettingsStoreTools::GetBool("absent", true));
    platform::SettingsStore::Shared().SetInt("two", 2);
    // Only a stored 1 reads as true. The default of true stands in for an absent key, not for an
    // odd value.
    EXPECT_FALSE(game::SettingsStoreTools::GetBool("two", true));
    // Saved at once: a fresh store on the same file sees it.
    game::SettingsStoreTools::SaveBool("LogConsole_m_errorLog", true);
    EXPECT_EQ(platform::SettingsStore(dir_ / "settings.json").GetInt("LogConsole_m_errorLog"), 1);
}

// Steps of 1/64 and 1/16 s are exact in binary, so the sums hit 0.5 s exactly and show that the
// meter reports only past it. 33 frames in 33/64 s give 64.
TEST(DateHelpFps, MeterReportsWholeRatesEveryHalfSecond) {
    game::FpsCalculate fps;
    EXPECT_EQ(fps.GetFps(), 0);
    for (int i = 0; i < 32; ++i) fps.Update(1.0f / 64.0f);  // exactly 0.5 s: not yet
    EXPECT_EQ(fps.GetFps(), 0);
    fps.Update(1.0f / 64.0f);
    EXPECT_EQ(fps.GetFps(), 64);
    for (int i = 0; i < 8; ++i) fps.Update(0.0625f);
    EXPECT_EQ(fps.GetFps(), 64);
    // 9 / 0.5625 = 16, which also shows that frames and time start from zero after each report.
    fps.Update(0.0625f);  // 9 frames in 0.5625 s
    EXPECT_EQ(fps.GetFps(), 16);
}
