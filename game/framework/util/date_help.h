// DateHelp: the game's wall clock (trusted clock, or the device clock for Debug builds) and the
// date, duration and count-down formats shown to the player.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/date_time.h"
#include "game/config/seam.h"

namespace game {

using engine::platform::DateTime;

class DateHelp {
public:
    // Whether the game model is Debug, the slot "DateHelp::debugModelQuery"; default: the
    // framework settings asset's answer (a test may set its own). In Release Now() reads the
    // trusted clock.
    static FnSeam<bool()>& debugModelQuery();
    static bool IsDebugModel();

    static DateTime Now();

    // |a - b| in whole seconds (fractions cut off), clamped to 0 … maxSeconds.
    static int Duration(DateTime a, DateTime b, int maxSeconds);
    // Seconds to the next local midnight of Now(): 1 … 86400.
    static int TodayLeftSecond();
    static bool IsSameDate(DateTime a, DateTime b);
    static bool IsSameDate(DateTime a);

    // Count-downs. Negative seconds count as 0.
    static std::string ConvertSecondToFormat(int seconds, bool showHours);  // "01:02:05" / "62:05"
    static std::string ConvertSecondToFormat_WithoutSecond(int seconds);    // "01:01"
    static std::string ConvertSecondToD(int seconds);                       // "2D:03:04:05"
    static std::string CoverNumberToH(int seconds);                         // "1D:05"
};

}  // namespace game
