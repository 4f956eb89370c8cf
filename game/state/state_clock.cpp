#include "game/state/state_clock.h"

#include <cstdio>
#include <ctime>

namespace game {

namespace {
StateClock::Source& ClockSource() {
    static StateClock::Source source;
    return source;
}
}  // namespace

DateTime DateTime::Date() const {
    std::int64_t d = us / kDay;
    if (us % kDay < 0) --d;
    return {d * kDay};
}

std::string DateTime::Stamp() const {
    std::time_t secs = static_cast<std::time_t>((us >= 0 ? us : us - kSecond + 1) / kSecond);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

DateTime StateClock::Now() {
    const auto& s = ClockSource();
    return s ? s() : DateTime{};
}
void StateClock::SetSource(Source source) { ClockSource() = std::move(source); }
bool StateClock::HasSource() { return static_cast<bool>(ClockSource()); }

}  // namespace game
