/*
 * Delivers each message to captures, a file, stderr and listeners, in that order, from one
 * process-wide state behind one mutex. The level functions all end in Write, which holds that
 * mutex for the whole delivery, listener calls included. The enabled switch is tested after
 * captures and file have been served, so it silences just stderr and the listeners. Where both
 * locks are taken, the logger's mutex comes before a capture's own.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    // Recursive because a listener runs with it held and may call AddListener or RemoveListener on
    // the same thread, where a plain mutex would lock up.
    std::recursive_mutex mutex;
    bool enabled = true;
    bool echo = true;
    std::ofstream file;
    std::vector<std::pair<Log::ListenerId, Log::Listener>> listeners;
    Log::ListenerId nextId = 1;
    // Not owned: a Capture adds itself when built and takes itself out when destroyed.
    std::vector<Log::Capture*> captures;
    // Set around the listener calls with the mutex held, so another thread that logs meanwhile
    // waits its turn.
    bool dispatching = false;
};

LogState& State() {
    static LogState s;
    return s;
}

const char* TypeName(LogType t) {
    switch (t) {
        case LogType::Log: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
        case LogType::Assert: return "assert";
    }
    return "info";
}

std::string Context(const SourceLocation& at) {
    std::string_view file = at.file_name();
    auto slash = file.find_last_of('/');
    if (slash != std::string_view::npos) file = file.substr(slash + 1);
    return std::string(file) + ":" + std::to_string(at.line_number()) + " " + at.function_name();
}

}  // namespace

void Log::Info(std::string_view text, SourceLocation at) { Write(LogType::Log, text, at); }
void Log::Warning(std::string_view text, SourceLocation at) { Write(LogType::Warning, text, at); }
void Log::Error(std::string_view text, SourceLocation at) { Write(LogType::Error, text, at); }
void Log::Exception(std::string_view text, SourceLocation at) { Write(LogType::Exception, text, at); }

void Log::Write(LogType type, std::string_view text, SourceLocation at) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.dispatching) return;  // a listener logging would recurse
    // A line that no capture, file or listener keeps is not made into a message (no strings
    // built): at most echoed as it stands.
    if (s.captures.empty() && !s.file.is_open() && (!s.enabled || s.listeners.empty())) {
        // The length is passed along because a string_view need not end in a zero byte.
        if (s.enabled && s.echo)
            std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(text.size()), text.data());
        return;
    }
    LogMessage msg{std::string(text), Context(at), type};
    for (auto* c : s.captures) {
        // Messages, Count and Clear take this lock without the logger's, so holding the logger's
        // alone would not keep them out.
        std::lock_guard cl(c->mutex_);
        c->messages_.push_back(msg);
    }
    if (s.file.is_open()) {
        s.file << '[' << TypeName(type) << "] " << msg.text << '\n';
        // Flushed line by line, so the file is up to date even if the process dies soon after.
        s.file.flush();
    }
    if (!s.enabled) return;
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", TypeName(type), msg.text.c_str());
    s.dispatching = true;
    auto listeners = s.listeners;  // a listener may add or remove listeners
    // Since the loop walks the copy, a listener removed by an earlier one still receives this
    // message, and one added now starts with the next.
    for (auto& [id, l] : listeners) {
        if (l) l(msg);
    }
    s.dispatching = false;
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetConsoleEcho(bool on) {
    std::lock_guard lock(State().mutex);
    State().echo = on;
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a path that cannot be opened returns false and leaves no
    // file in use.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::app);
    return s.file.is_open();
}

Log::ListenerId Log::AddListener(Listener l) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto id = s.nextId++;
    s.listeners.emplace_back(id, std::move(l));
    return id;
}

void Log::RemoveListener(ListenerId id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

Log::Capture::Capture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

Log::Capture::~Capture() {
    // Waits for a Write in progress, which may be appending to this capture.
    std::lock_guard lock(State().mutex);
    std::erase(State().captures, this);
}

std::vector<LogMessage> Log::Capture::Messages() const {
    std::lock_guard l(mutex_);
    return messages_;
}

bool Log::Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts messages, not occurrences: "ab" in "abab" adds one. An empty fragment matches every
// message.
std::size_t Log::Capture::Count(std::string_view fragment) const {
    std::lock_guard l(mutex_);
    return static_cast<std::size_t>(std::count_if(messages_.begin(), messages_.end(), [&](const LogMessage& m) {
        return m.text.find(fragment) != std::string::npos;
    }));
}

void Log::Capture::Clear() {
    std::lock_guard l(mutex_);
    messages_.clear();
}

}  // namespace engine
