// The day/night clock on the rule hub: rounding, wrap, phases and banner, day counting, warning,
// jumps, the idle hold, the three-second check and the battle's end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "game/framework/boot/run_settings.h"
#include "engine/core/time.h"
#include "support/clock_test_support.h"

namespace {

using namespace clock_test;
using game::GlobalMethodClock;
using game::NightOrDay;
using game::ScaledDaySeconds;

// The tests place the clock at a time of day, run fixed steps and then read the hub's flags, the
// scene's stored time and day count, the logged hook calls and the recorded clock events. A step
// is a fiftieth of a second, and at the usual rate of 60 it moves the day by 1.2 game seconds, so
// 50 steps make a game minute and 3000 an hour. Logs and events add up over a test, so many checks
// clear them first to count just what follows. The wall clock is separate from the day clock and
// matters to the three-second check alone.
class Clock : public ClockTest {};

TEST(ClockRounding, SecondsRoundHalfToEvenAndSaturate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case multiplies a stored time by a rate. Halves go to the even neighbour, so 60.5 gives
    // 60 and 61.5 gives 62. Not-a-number and negative products give 0, and 1e30 times 60 stops at
    // the largest 32-bit value, since converting an out-of-range float to an integer is undefined
    // in C++.
    struct Case {
        float time, rate;
        std::int32_t secs;
    } cases[] = {{59.5f, 1.f, 60},  {60.5f, 1.f, 60},   {61.5f, 1.f, 62},        {10.f, 60.f, 600},
                 {nan, 60.f, 0},    {-5.f, 60.f, 0},    {1e30f, 60.f, INT32_MAX}, {0.f, 60.f, 0},
                 {1.f, nan, 0}};
    for (const auto& c : cases) EXPECT_EQ(ScaledDaySeconds(c.time, c.rate), c.secs) << c.time << " x " << c.rate;
}

TEST(ClockRounding, SecondsAreTheNearestWholeNumberOfEveryProduct) {
    // Products across the halves, the 2^23 edge (from there on every float is whole) and beyond.
    auto check = [](float product) {
        // The library function rounds halves to even in the default rounding mode, which makes it
        // the reference. A failed assert leaves just this lambda, so the remaining products are
        // still checked.
        ASSERT_EQ(ScaledDaySeconds(product, 1.f), static_cast<std::int32_t>(std::nearbyint(product))) << product;
    };
    // Between 2^22 and 2^23 floats are half a unit apart, so 8388607.5 is the last value with a
    // fraction and must round to 8388608.
    for (float p : {0.5f, 1.5f, 2.5f, 4194303.5f, 4194304.5f, 8388607.5f, 8388607.f, 8388608.f, 8388609.f, 16777215.f,
                    16777216.f, 16777218.f, 1e9f})
        check(p);
    // Walks the bit patterns of positive floats, which rise with the value. The odd stride varies
    // the low bits and leaves about 53,000 products to check.
    for (std::uint32_t bits = 0x3f000000u; bits < 0x4c000000u; bits += 4099u) {  // 0.5 up to 2^25
        float p;
        std::memcpy(&p, &bits, sizeof p);
        check(p);
    }
}

TEST_F(Clock, PhaseChecksSeeFlagsAndConstantsChangedWithinTheHour) {
    LoadAt(10, 0);
    Steps(2);
    ASSERT_EQ(hub().nightOrDay, NightOrDay::Day);
    // Drops the event of entering the day, so a count of 0 after ten more steps means that staying
    // in a phase raises nothing.
    events.clear();
    Steps(10);
    EXPECT_EQ(CountEvents(ClockEventKind::Phase), 0);
    hub().isBegainDay = false;  // a writer outside the step, within the hour
    // The hour has not changed, yet one step notices the cleared flag, enters the day again and
    // sets the flag back. The check therefore cannot be limited to changes of the hour.
    Steps(1);
    EXPECT_EQ(CountEvents(ClockEventKind::Phase), 1);
    EXPECT_TRUE(hub().isBegainDay);

    // The same hour under other constants: day from 20 and night from 6 makes 10:00 night.
    UseClockTables("AppConst_badhours");
    Steps(1);
    EXPECT_EQ(hub().nightOrDay, NightOrDay::Night);
    EXPECT_EQ(CountEvents(ClockEventKind::Phase), 2);
    // Puts the usual constants back before the warning part, which relies on the normal hours.
    UseClockTables();

    LoadAt(22, 30);
    Steps(2);
    EXPECT_EQ(CountEvents(ClockEventKind::Warning), 1);
    // The flag is what keeps the warning from repeating, so clearing it within the hour raises the
    // warning a second time.
    hub().isZombieParperAttack = false;
    Steps(1);
    EXPECT_EQ(CountEvents(ClockEventKind::Warning), 2);
}

TEST_F(Clock, RateAndTimeStringFollowTheDayLength) {
    // A day of 24 minutes is 1440 real seconds, and 1440 times 60 gives the 86400 seconds of a
    // game day.
    EXPECT_FLOAT_EQ(hub().dayOrNight_Rate, 60.f);  // WholeDayMins 24
    LoadAt(0, 0);
    // 500 steps are 10 real seconds, or 600 game seconds at rate 60, which reads as ten past
    // midnight.
    Steps(500);  // 10 s of game time
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "00:10");
    // The string is built from the hour and minute fields, not from the stored time, so writing
    // the fields is enough. Single digits are padded with a zero.
    hub().dayOrNight_Hours = 7;
    hub().dayOrNight_Mins = 5;
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "07:05");
    hub().dayOrNight_Hours = 13;
    hub().dayOrNight_Mins = 40;
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "13:40");
}

TEST_F(Clock, WrapResetsTheDayKeepsHour24ForItsStepAndClearsTheWarning) {
    LoadAt(23, 59, 59);
    // 86399 plus 1.2 rounds to 86400, which splits into hour 24 and minute 0. The stored time goes
    // back to 0 in the same step, but the fields keep 24 until the next step works them out again.
    Steps(1);  // 86400.2 game seconds
    EXPECT_EQ(hub().dayOrNight_Hours, 24);
    EXPECT_EQ(hub().dayOrNight_Mins, 0);
    EXPECT_EQ(scene().dayOrNightTime, 0.f);
    EXPECT_EQ(CountEvents(ClockEventKind::Wrap), 1);
    EXPECT_FALSE(hub().isZombieParperAttack);
    EXPECT_EQ(log.Count("Warn:off"), 1);
    EXPECT_EQ(log.Count("HidePop"), 1);
    EXPECT_EQ(hub().nightOrDay, NightOrDay::Night);  // hour 24 lies in the night
    Steps(1);
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "00:00");
}

TEST_F(Clock, NightAndDayBeginWithTheirBannerOnlyInTheirFirstMinute) {
    LoadAt(19, 59, 0);  // night from 20 to 6
    Steps(1);
    EXPECT_EQ(hub().nightOrDay, NightOrDay::Day);
    EXPECT_EQ(log.Count("Banner"), 0);  // a load enters its phase without the banner
    EXPECT_EQ(log.Count("Icon"), 1);
    // 51 steps since the load add 61.2 seconds to 19:59, so the clock stands just past 20:00,
    // inside the night's first minute.
    Steps(50);  // through 20:00
    EXPECT_EQ(hub().nightOrDay, NightOrDay::Night);
    EXPECT_TRUE(hub()._isBegainNight());
    EXPECT_EQ(log.Count("Banner"), 1);
    EXPECT_EQ(log.Count("Icon"), 2);
    events.clear();
    Steps(3000);  // an hour on: no further phase change
    EXPECT_EQ(CountEvents(ClockEventKind::Phase), 0);

    LoadAt(3, 0);
    Steps(1);
    EXPECT_EQ(hub().nightOrDay, NightOrDay::Night);
    LoadAt(6, 30);  // a day entered outside its first minute: no banner, no day
    // The won battle is set on purpose: it would count a day at dawn, so the unchanged day count
    // shows that entering at 06:30 does not qualify.
    hub().m_isBattleSuccess = true;
    log.calls.clear();
    Steps(1);
    EXPECT_EQ(hub().nightOrDay, NightOrDay::Day);
    EXPECT_EQ(log.Count("Banner"), 0);
    EXPECT_EQ(scene().liveDay, 1);
}

TEST_F(Clock, ADayCountsAtDawnOnlyAfterAWonBattle) {
    scene().liveDay = 3;
    LoadAt(5, 59, 50);
    // One step enters the night before dawn. Without it the load itself would be the entry into a
    // phase, which shows no banner.
    Steps(1);  // night
    hub().OnBattleNightBegin();
    hub().OnZombieEndAttack_Scene(true);
    // Ending the battle calls hooks of its own, so the log is cleared to leave just what dawn
    // does.
    log.calls.clear();
    // 20 steps add 24 seconds, taking the clock from about 05:59:51 to 06:00:15, within the day's
    // first minute.
    Steps(20);
    EXPECT_EQ(scene().liveDay, 4);
    // Dawn uses the win up, so one won battle cannot count a second day.
    EXPECT_FALSE(hub().m_isBattleSuccess);
    // Comparing the whole list fixes the order of the reactions and rules out extra ones.
    const std::vector<std::string> expected = {"Icon", "Banner", "SurvivalDay:4", "Review:2", "LandMarkers",
                                               "LiveDayTask"};
    EXPECT_EQ(log.calls, expected);

    // A lost night: the banner shows, the count stays.
    LoadAt(5, 59, 50);
    Steps(1);
    hub().OnZombieEndAttack_Scene(false);
    log.calls.clear();
    Steps(20);
    EXPECT_EQ(scene().liveDay, 4);
    EXPECT_EQ(log.Count("Banner"), 1);
}

TEST_F(Clock, TheLiveDayCountStopsAt100WithTheCapTip) {
    scene().liveDay = 100;
    LoadAt(5, 59, 50);
    Steps(1);
    // Sets the win directly, so the cap is reached without running a battle.
    hub().m_isBattleSuccess = true;
    Steps(20);
    EXPECT_EQ(scene().liveDay, 100);
    EXPECT_EQ(log.Count("Tip:2,52"), 1);
    EXPECT_EQ(CountEvents(ClockEventKind::Cap), 1);
    EXPECT_EQ(log.Count("SurvivalDay:100"), 1);
}

TEST_F(Clock, TheWarningIsRaisedOncePerDay) {
    LoadAt(21, 59, 0);
    // Two game hours pass the start of the warning and then stay inside it, so a second warning
    // there would be counted.
    Steps(3000 * 2);  // to 23:59
    EXPECT_EQ(CountEvents(ClockEventKind::Warning), 1);
    EXPECT_EQ(log.Count("Warn:on"), 1);
    // Another 23 hours cross midnight, where the wrap clears the warning flag. That is what allows
    // the second warning on the next evening.
    Steps(3000 * 23);  // through the wrap to 22:59 of the next day
    EXPECT_EQ(CountEvents(ClockEventKind::Warning), 2);
}

TEST_F(Clock, JumpsSetTheTimeWithoutReactions) {
    LoadAt(10, 0);
    Steps(1);
    log.calls.clear();
    events.clear();
    // Lands one minute before the morning hour and marks the night as already begun, so the next
    // step finds nothing to react to.
    hub().SetMorningTime();  // MorningTime[0] = 6
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "05:59");
    EXPECT_TRUE(hub().isBegainNight);
    EXPECT_FALSE(hub().isBegainDay);
    EXPECT_EQ(hub().nightOrDay, NightOrDay::Day);  // the icon's state stays
    Steps(1);
    EXPECT_TRUE(log.calls.empty());  // no phase reaction for the phase jumped into
    EXPECT_EQ(CountEvents(ClockEventKind::Phase), 0);

    hub().SetNightTime();
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "18:00");
    hub().SetNoonTime();
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "12:00");
    // 86400 is one past the last second of a day. Values outside the day go to midnight; they are
    // not wrapped or held at the last second.
    for (int bad : {86400, -1, 1 << 30}) {
        hub().SetDayOrNightTimeByTotalSeconds(bad);
        EXPECT_EQ(hub().GetDayOrNightTimeStr(), "00:00");
        EXPECT_EQ(scene().dayOrNightTime, 0.f);
    }
}

TEST_F(Clock, TimePauseStopsOnlyTheClockStep) {
    LoadAt(10, 0);
    const float before = scene().dayOrNightTime;
    game::RunSettings::Current().timePause = true;
    Steps(10);
    // The pause holds the day time while the online and exploration ticks go on, one for each of
    // the ten steps.
    EXPECT_EQ(scene().dayOrNightTime, before);
    EXPECT_EQ(fakes.onlineTicks, 10);
    EXPECT_EQ(fakes.exploreTicks, 10);
    game::RunSettings::Current().timePause = false;
    hub().StartCaculateDayOrNight = false;
    Steps(10);
    EXPECT_EQ(fakes.onlineTicks, 10);  // the master switch stops everything
    EXPECT_EQ(scene().dayOrNightTime, before);
}

TEST_F(Clock, IdleHoldOpensAfterFiveMinutesOnlyAfterTheTutorialAndOnlyWithItsScreen) {
    LoadAt(10, 0);
    // 15100 steps are 302 seconds, just over the limit of 300, so the restarted idle time is about
    // 2 seconds.
    Steps(15100);  // past 300 s during the tutorial: the idle time restarts, no hold
    EXPECT_EQ(log.Count("Hold"), 0);
    EXPECT_LT(hub().HangUpTime, 10.f);

    FinishTutorial();
    hub().HangUpTime = 0;
    // 280 seconds, short of the limit, so the tap on the next step is what brings the idle time
    // back to 0.
    Steps(14000);
    inputDown = true;  // a tap before the limit
    Steps(1);
    inputDown = false;
    EXPECT_EQ(hub().HangUpTime, 0.f);
    EXPECT_EQ(log.Count("Hold"), 0);

    fakes.holdOpens = false;  // the screen cannot open: the speed stays
    Steps(15100);
    // The attempt to open the screen is logged even though it fails. The slow speed and the open
    // flag must follow a successful opening, or the game would crawl with no screen to end it.
    EXPECT_EQ(log.Count("Hold"), 1);
    EXPECT_FLOAT_EQ(game::GameSpeed::Wanted(), 1.f);
    EXPECT_FALSE(game::RunSettings::Current().isOpenHangPanel);

    fakes.holdOpens = true;
    hub().HangUpTime = 0;
    Steps(15100);
    EXPECT_EQ(log.Count("Hold"), 2);
    EXPECT_FLOAT_EQ(game::GameSpeed::Wanted(), 0.01f);
    EXPECT_TRUE(game::RunSettings::Current().isOpenHangPanel);
    Steps(20000);
    EXPECT_EQ(log.Count("Hold"), 2);  // open: no second screen
    // The speed and the open flag are put back so that the last part tests the skip setting. With
    // the flag still set, the open screen alone would keep the count at 2.
    game::GameSpeed::SetTimeScale(1.f);
    game::RunSettings::Current().isOpenHangPanel = false;

    game::RunSettings::Current().skipIdleHold = true;  // headless day runs
    hub().HangUpTime = 0;
    Steps(15100);
    EXPECT_EQ(log.Count("Hold"), 2);
}

TEST_F(Clock, ThreeSecondCheckRunsDailyResetsNearMidnightAndWhenTheDateMoves) {
    using state_test::Clock;
    struct Case {
        int h, m;
        int resets;
    } cases[] = {{23, 55, 0}, {23, 56, 1}, {23, 59, 1}, {12, 0, 0}};
    for (const auto& c : cases) {
        // A new hub for each case starts the check afresh, so its first step runs it and nothing
        // carries over from the case before. The clock then has to be initialised and switched on
        // again.
        game::GlobalMethodClock::DestroyInstance();
        hub().InitClock();
        hub().StartCaculateDayOrNight = true;
        // This is the wall clock, not the game's day clock. The resets start at 23:56, so 23:55:10
        // must leave them alone.
        Clock::Now() = game::DateTime::FromFields(2026, 1, 5, c.h, c.m, 10);
        log.calls.clear();
        Steps(1);  // the first step runs the check
        EXPECT_EQ(log.Count("ResetAd"), c.resets) << c.h << ":" << c.m;
        EXPECT_EQ(log.Count("ResetHeroExp"), c.resets);
        if (c.resets) {
            EXPECT_LT(log.IndexOf("ResetAd"), log.IndexOf("ResetHeroExp"));
        }
    }
    // The date changes between two checks (23:55:59 → 00:00:01): the resets run once.
    Clock::Now() = game::DateTime::FromFields(2026, 1, 5, 23, 55, 59);
    // Four seconds are enough for a check to run and note the old date, still outside the minutes
    // near midnight.
    Steps(200);
    log.calls.clear();
    Clock::Now() = game::DateTime::FromFields(2026, 1, 6, 0, 0, 1);
    Steps(151);
    EXPECT_EQ(log.Count("ResetAd"), 1);
    // Another check on the new date must not repeat the resets.
    Steps(151);
    EXPECT_EQ(log.Count("ResetAd"), 1);
}

TEST_F(Clock, TheFirstDaysBattlePaysStageRowZeroAndLaterOnesOpenTheResult) {
    auto& mgr = *game::GameDataMgr::Ins();
    const int wood = mgr.GetResNum(game::ResType::Wood);
    const int res15 = mgr.GetResNum(15);
    engine::Log::Capture cap;
    hub().OnZombieEndAttack_Scene(false);  // lost, still paid
    EXPECT_TRUE(cap.Contains("第一天不弹胜利界面，但是给与奖励"));
    // The amounts come from the first stage row, and the lost battle does not reduce them.
    EXPECT_EQ(mgr.GetResNum(game::ResType::Wood), wood + 50);
    EXPECT_EQ(mgr.GetResNum(15), res15 + 35);
    EXPECT_EQ(log.Count("Reward:lost"), 0);
    EXPECT_EQ(log.Count("HideFight"), 1);
    EXPECT_EQ(log.Count("HideUnlockItem"), 1);

    scene().liveDay = 2;
    hub().OnZombieEndAttack_Scene(true);
    EXPECT_EQ(log.Count("Reward:won"), 1);
    EXPECT_TRUE(hub().m_isBattleSuccess);
    // On day 2 this reads the second row. The wood balance still shows just the first day's 50.
    hub().GivePlayFirstDayReward();  // row 1's arrays differ in length: nothing
    EXPECT_EQ(mgr.GetResNum(game::ResType::Wood), wood + 50);
}

TEST_F(Clock, EndOfTheForcedTutorialSetsDayTwoWithoutAnalytics) {
    scene().liveDay = 1;
    // The win is set so the test can see it used up; left in place, it would count another day at
    // the next dawn.
    hub().m_isBattleSuccess = true;
    hub().SyncLiveDayAfterForceGuideEnd();
    EXPECT_EQ(scene().liveDay, 2);
    EXPECT_FALSE(hub().m_isBattleSuccess);
    // Compared with a normal dawn, the icon, the banner and the survival-day call are absent.
    const std::vector<std::string> expected = {"Review:2", "LandMarkers", "LiveDayTask"};
    EXPECT_EQ(log.calls, expected);
}

TEST_F(Clock, BadSavedTimeStartsAtMidnightAndBadColumnsStopTheClockOnce) {
    scene().dayOrNightTime = std::numeric_limits<float>::quiet_NaN();
    {
        engine::Log::Capture cap;
        hub().InitClock();
        EXPECT_TRUE(cap.Contains("saved day time is not a time of day"));
    }
    EXPECT_EQ(scene().dayOrNightTime, 0.f);
    // This value comes after the check made at initialisation, so the step itself must cope: about
    // -3 times 60 is negative and counts as second 0.
    scene().dayOrNightTime = -3.f;  // written later (developer key)
    Steps(1);
    EXPECT_EQ(hub().GetDayOrNightTimeStr(), "00:00");

    UseClockTables("AppConst_broken");  // WholeDayMins 0
    // Opened before the clock is initialised, so the count of one covers the initialisation and
    // the five steps after it together.
    engine::Log::Capture cap;
    hub().InitClock();
    EXPECT_FALSE(hub().ClockUsable());
    const float before = scene().dayOrNightTime;
    Steps(5);
    EXPECT_EQ(scene().dayOrNightTime, before);
    EXPECT_EQ(cap.Count("the clock stays stopped"), 1u);
}

}  // namespace
