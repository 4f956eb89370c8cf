#include "game/state/state_clock.h"

#include <fmt/format.h>

#include "game/framework/util/date_help.h"

namespace game {

std::string FileStamp(DateTime t) {
    const auto f = t.Fields();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

DateTime StateClock::Now() {
    return source()();
}
FnSeam<DateTime()>& StateClock::source() {
    static FnSeam<DateTime()> slot{"StateClock::source", &DateHelp::Now};
    return slot;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)StateClock::source(), true);

}  // namespace game
