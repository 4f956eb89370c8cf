// Date-times of the save and the wall clock they are taken from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/date_time.h"
#include "game/config/seam.h"

namespace game {

// A wall-clock reading as the player's calendar shows it (microseconds of the local calendar),
// the framework clock's own type. Saved as its 64-bit microsecond count.
using DateTime = engine::platform::DateTime;

inline constexpr std::int64_t kMicrosPerSecond = 1'000'000;
inline constexpr std::int64_t kMicrosPerHour = 3600 * kMicrosPerSecond;
inline constexpr std::int64_t kMicrosPerDay = 24 * kMicrosPerHour;

inline DateTime AddHours(DateTime t, std::int64_t hours) { return DateTime::FromMicros(t.Micros() + hours * kMicrosPerHour); }
// "yyyyMMdd-HHmmss", as used in the names of kept save files.
std::string FileStamp(DateTime t);

// Where the game state reads "now" for save stamps, daily resets and offline time: the
// framework's DateHelp.Now (the trusted clock), unless a test installs its own source.
class StateClock {
public:
    using Source = std::function<DateTime()>;
    static DateTime Now();
    static FnSeam<DateTime()>& source();  // "StateClock::source"; default (and cleared): DateHelp.Now
};

}  // namespace game
