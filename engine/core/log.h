// The engine logger: levels, sinks, a message event and the global on/off switch.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a message was logged. std::source_location is not available to every compiler
// we build with (clang 14 on libstdc++ 12), so the builtins fill this one.
struct SourceLocation {
    const char* file = "";
    const char* function = "";
    unsigned line = 0;
    static constexpr SourceLocation current(const char* f = __builtin_FILE(), const char* fn = __builtin_FUNCTION(),
                                            unsigned l = __builtin_LINE()) noexcept {
        return SourceLocation{f, fn, l};
    }
    constexpr const char* file_name() const noexcept { return file; }
    constexpr const char* function_name() const noexcept { return function; }
    constexpr unsigned line_number() const noexcept { return line; }
};

enum class LogType : std::uint8_t { Log = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

struct LogMessage {
    std::string text;
    std::string context;  // source location ("file:line function") in place of a stack trace
    LogType type = LogType::Log;
};

// Process-wide logger. Thread-safe: the save writer logs from its background task.
// When disabled (Release builds of the game switch it off) messages reach no sink
// and no listener, except the capture used by tests.
class Log {
public:
    using Listener = std::function<void(const LogMessage&)>;
    using ListenerId = std::uint64_t;

    static void Info(std::string_view text, SourceLocation at = SourceLocation::current());
    static void Warning(std::string_view text, SourceLocation at = SourceLocation::current());
    static void Error(std::string_view text, SourceLocation at = SourceLocation::current());
    static void Exception(std::string_view text, SourceLocation at = SourceLocation::current());
    static void Write(LogType type, std::string_view text, SourceLocation at = SourceLocation::current());

    // Global switch (the game's LogMgr decides it from the game model).
    static void SetEnabled(bool on);
    static bool Enabled();

    // Echo to stderr (on by default; the test runner turns it off).
    static void SetConsoleEcho(bool on);
    // Also append every message to this file ("" closes it). Works whatever Enabled() says,
    // so `--log PATH` records a Release run too.
    static bool SetFile(const std::string& path);

    // The message event: called on the thread that logged, under the logger's lock order
    // (listeners must not log themselves; a re-entrant message is dropped).
    static ListenerId AddListener(Listener l);
    static void RemoveListener(ListenerId id);

    // Test helper: everything logged (enabled or not) since the capture started.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<LogMessage> Messages() const;
        bool Contains(std::string_view fragment) const;
        std::size_t Count(std::string_view fragment) const;
        void Clear();

    private:
        friend class Log;
        mutable std::mutex mutex_;
        std::vector<LogMessage> messages_;
    };
};

}  // namespace engine
