// Log lines formatted into a kept buffer: the game's frequent lines (walks, arrivals, services,
// beds) cost no allocation once the buffer has grown to the longest line.
//
//     LogLine::Info("dorm {0}: {1} sleeps in bed {2}", slot, name, bed);
//
// The engine's logger makes no message of a line nobody keeps (no capture, file or listener), so
// with the buffer kept a steady frame's log lines allocate nothing. The line keeps the caller's
// source location, as a direct engine::Log call would.
#pragma once

#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

class LogLine {
public:
    // The format text with where it was written (filled at the call).
    template <class... A>
    struct At {
        fmt::format_string<A...> text;
        engine::SourceLocation where;
        template <class S>
        consteval At(const S& s, engine::SourceLocation at = engine::SourceLocation::current()) : text(s), where(at) {}
    };

    template <class... A>
    static void Info(At<std::type_identity_t<A>...> f, A&&... args) {
        Write(engine::LogType::Log, f, std::forward<A>(args)...);
    }
    template <class... A>
    static void Warning(At<std::type_identity_t<A>...> f, A&&... args) {
        Write(engine::LogType::Warning, f, std::forward<A>(args)...);
    }
    template <class... A>
    static void Error(At<std::type_identity_t<A>...> f, A&&... args) {
        Write(engine::LogType::Error, f, std::forward<A>(args)...);
    }

private:
    // One buffer a thread (the save writer logs from its own). A line logged while another is
    // being formatted (an argument's formatting that logs) would overwrite it: none does.
    static fmt::memory_buffer& Buffer() {
        thread_local fmt::memory_buffer buffer;
        return buffer;
    }
    template <class... A>
    static void Write(engine::LogType type, const At<std::type_identity_t<A>...>& f, A&&... args) {
        fmt::memory_buffer& buffer = Buffer();
        buffer.clear();
        fmt::format_to(std::back_inserter(buffer), f.text, std::forward<A>(args)...);
        engine::Log::Write(type, std::string_view(buffer.data(), buffer.size()), f.where);
    }
};

}  // namespace game
