// DateTime: a local civil date and time (no time zone inside), microsecond resolution.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine::platform {

struct DateFields {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
};

// A wall-clock reading as the player's calendar shows it. Differences between two values are
// differences of the calendar fields (a day is always 86400 s here, also across a DST change).
class DateTime {
public:
    constexpr DateTime() = default;
    static constexpr DateTime FromMicros(std::int64_t civilMicros) { return DateTime(civilMicros); }
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int microsecond = 0);
    // Local time of a UTC instant given the zone offset in force at that instant.
    static constexpr DateTime FromUnix(std::int64_t unixMicros, std::int64_t utcOffsetSeconds) {
        return DateTime(unixMicros + utcOffsetSeconds * 1'000'000);
    }

    constexpr std::int64_t Micros() const { return micros_; }
    DateFields Fields() const;
    DateTime Date() const;  // midnight of the same day
    double SecondsSince(DateTime earlier) const { return static_cast<double>(micros_ - earlier.micros_) / 1e6; }
    DateTime AddSeconds(double seconds) const;
    std::string ToString() const;  // "2026-01-05 09:00:00"

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t m) : micros_(m) {}
    std::int64_t micros_ = 0;  // since 1970-01-01 00:00:00 of the local calendar
};

}  // namespace engine::platform
