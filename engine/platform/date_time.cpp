/*
 * Converts between calendar fields and a single count of microseconds since 1970-01-01. FromFields
 * turns the date into a day number and adds the time of day; Fields splits the count back into
 * days and a remainder, and ToString prints from Fields. Splitting rounds down rather than towards
 * zero, so times before 1970 work as well.
 */
#include "engine/platform/date_time.h"

#include <cmath>
#include <cstdio>

namespace engine::platform {
namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. 2026-01-05 becomes year 2025, day 310, and comes out as day 20458.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// Plain division rounds towards zero, so one is taken off when the signs differ and something
// remains. One microsecond before 1970 gives day -1, and Fields then reads 1969-12-31 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // No range check: an excess carries over, so hour 24 is midnight of the next day.
    const std::int64_t secs = days * 86400 + hour * 3600LL + minute * 60LL + second;
    return DateTime(secs * 1'000'000 + microsecond);
}

DateFields DateTime::Fields() const {
    DateFields f;
    const std::int64_t days = FloorDiv(micros_, kMicrosPerDay);
    std::int64_t rest = micros_ - days * kMicrosPerDay;
    CivilFromDays(days, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3'600'000'000LL);
    rest %= 3'600'000'000LL;
    f.minute = static_cast<int>(rest / 60'000'000LL);
    rest %= 60'000'000LL;
    f.second = static_cast<int>(rest / 1'000'000);
    f.microsecond = static_cast<int>(rest % 1'000'000);
    // days % 7 lies in -6..6, and adding 11 makes it positive before the second modulo: day 0
    // gives 4 (Thursday), day -1 gives 3.
    f.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return f;
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounded, since cutting off a product just short of a whole number would lose a microsecond.
    return DateTime(micros_ + static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

std::string DateTime::ToString() const {
    const DateFields f = Fields();
    char buf[40];
    // Microseconds are dropped, not rounded.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return buf;
}

}  // namespace engine::platform
