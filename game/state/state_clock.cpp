#include "game/state/state_clock.h"

#include <fmt/format.h>

#include "game/framework/util/date_help.h"

namespace game {

namespace {
StateClock::Source& ClockSource() {
    static StateClock::Source source;
    return source;
}
}  // namespace

std::string FileStamp(DateTime t) {
    const auto f = t.Fields();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

DateTime StateClock::Now() {
    const auto& s = ClockSource();
    return s ? s() : DateHelp::Now();
}
void StateClock::SetSource(Source source) { ClockSource() = std::move(source); }

}  // namespace game
