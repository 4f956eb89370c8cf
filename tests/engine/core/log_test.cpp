/*
 * Checks how Log hands messages to captures and listeners; the enabled switch and the listeners
 * are reached through static calls, so each test undoes what it changes.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"

using engine::Log;

TEST(CoreLog, CaptureSeesMessagesEvenWhenDisabled) {
    Log::Capture cap;
    Log::SetEnabled(false);
    Log::Error("hidden from sinks");
    Log::SetEnabled(true);
    EXPECT_TRUE(cap.Contains("hidden from sinks"));
}

TEST(CoreLog, ListenersGetTypeAndContextAndCanBeRemoved) {
    std::vector<engine::LogMessage> seen;
    auto id = Log::AddListener([&](const engine::LogMessage& m) { seen.push_back(m); });
    Log::Warning("first");
    Log::RemoveListener(id);
    Log::Warning("second");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, engine::LogType::Warning);
    // The context carries the source file of the logging call.
    EXPECT_NE(seen[0].context.find("log_test.cpp"), std::string::npos);
}

TEST(CoreLog, ListenerThatLogsDoesNotRecurse) {
    int calls = 0;
    auto id = Log::AddListener([&](const engine::LogMessage&) {
        ++calls;
        // Were this passed back to the same listener, calls would climb past 1.
        Log::Info("from inside");
    });
    Log::Info("outer");
    Log::RemoveListener(id);
    EXPECT_EQ(calls, 1);
}
