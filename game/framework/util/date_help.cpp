/*
 * Chooses the clock the game reads and turns second counts into display text. Now asks the debug
 * query on each call, and TodayLeftSecond and the one-argument IsSameDate build on Now. The
 * formatters clear and refill one of two shared buffers and return a copy, so they must not run on
 * two threads at once.
 */
#include "game/framework/util/date_help.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/clock.h"
#include "game/framework/assets/framework_asset_sources.h"

namespace game {
namespace {

std::string Reserved(std::size_t capacity) {
    std::string s;
    s.reserve(capacity);
    return s;
}

// Reused builders: count-down labels are refreshed every frame on several screens.
std::string& TimerSB() {
    static std::string sb = Reserved(10);
    return sb;
}
std::string& DateTimerSB() {
    static std::string sb = Reserved(14);
    return sb;
}

// Pads to two digits but never cuts: 5 gives "05" and 120 gives "120". Callers pass zero or more.
void AppendTwo(std::string& sb, long long v) {
    if (v < 10) sb += '0';
    sb += std::to_string(v);
}

}  // namespace

FnSeam<bool()>& DateHelp::debugModelQuery() {
    static FnSeam<bool()> query{"DateHelp::debugModelQuery", [] { return framework_sources::IsDebugGameModel(); }};
    return query;
}
// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)DateHelp::debugModelQuery(), true);

bool DateHelp::IsDebugModel() { return debugModelQuery()(); }

DateTime DateHelp::Now() {
    if (IsDebugModel()) return engine::platform::LocalNow();
    return engine::platform::TrustedClock::Shared().Now();
}

int DateHelp::Duration(DateTime a, DateTime b, int maxSeconds) {
    const std::int64_t diff = std::llabs(a.Micros() - b.Micros()) / 1'000'000;
    // The clamp works in 64 bits before the cast, so a long gap cannot overflow int. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    return static_cast<int>(std::clamp<std::int64_t>(diff, 0, std::max(0, maxSeconds)));
}

int DateHelp::TodayLeftSecond() {
    const DateTime now = Now();
    // Exactly at midnight the elapsed time is 0 and the result 86400; at 23:59:59 it is 1.
    return 86400 - Duration(now, now.Date(), 604800);
}

bool DateHelp::IsSameDate(DateTime a, DateTime b) { return a.Date() == b.Date(); }
bool DateHelp::IsSameDate(DateTime a) { return IsSameDate(a, Now()); }

std::string DateHelp::ConvertSecondToFormat(int seconds, bool showHours) {
    const long long s = std::max(0, seconds);
    std::string& sb = TimerSB();
    sb.clear();
    // Without hours the minutes run past 59: 3725 seconds give "62:05", but "01:02:05" with hours.
    if (showHours) {
        AppendTwo(sb, s / 3600);
        sb += ':';
        AppendTwo(sb, s % 3600 / 60);
    } else {
        AppendTwo(sb, s / 60);
    }
    sb += ':';
    AppendTwo(sb, s % 60);
    return sb;
}

std::string DateHelp::ConvertSecondToFormat_WithoutSecond(int seconds) {
    const long long s = std::max(0, seconds);
    std::string& sb = TimerSB();
    sb.clear();
    // Leftover seconds are cut off, not rounded: 3719 gives "01:01".
    AppendTwo(sb, s / 3600);
    sb += ':';
    AppendTwo(sb, s % 3600 / 60);
    return sb;
}

std::string DateHelp::ConvertSecondToD(int seconds) {
    const long long s = std::max(0, seconds);
    std::string& sb = DateTimerSB();
    sb.clear();
    sb += std::to_string(s / 86400);
    sb += "D:";
    // Each remainder drops the larger units: 183845 seconds split into 2 days, 3 hours, 4 minutes
    // and 5 seconds.
    AppendTwo(sb, s % 86400 / 3600);
    sb += ':';
    AppendTwo(sb, s % 3600 / 60);
    sb += ':';
    AppendTwo(sb, s % 60);
    return sb;
}

std::string DateHelp::CoverNumberToH(int seconds) {
    const long long s = std::max(0, seconds);
    std::string& sb = DateTimerSB();
    sb.clear();
    sb += std::to_string(s / 86400);
    sb += "D:";
    AppendTwo(sb, s % 86400 / 3600);
    return sb;
}

}  // namespace game
