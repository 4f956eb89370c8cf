// Date-times of the save and the trusted wall clock they are taken from.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace game {

// A wall-clock reading as the player's calendar shows it: microseconds since 1970-01-01 00:00 of
// the local calendar (the framework clock's own unit). Saved as a 64-bit integer.
struct DateTime {
    std::int64_t us = 0;
    auto operator<=>(const DateTime&) const = default;

    static constexpr std::int64_t kSecond = 1'000'000;
    static constexpr std::int64_t kHour = 3600 * kSecond;
    static constexpr std::int64_t kDay = 24 * kHour;

    DateTime AddHours(std::int64_t h) const { return {us + h * kHour}; }
    DateTime AddDays(std::int64_t d) const { return {us + d * kDay}; }
    // The date part (midnight of the same day).
    DateTime Date() const;
    // "yyyyMMdd-HHmmss", as used in the names of kept save files.
    std::string Stamp() const;
};

// Where the game reads "now" for save stamps, daily resets and offline time. The framework's
// trusted clock installs itself with SetSource; until one is installed Now() answers the epoch.
class StateClock {
public:
    using Source = std::function<DateTime()>;
    static DateTime Now();
    static void SetSource(Source source);
    static bool HasSource();
};

}  // namespace game
