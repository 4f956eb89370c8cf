// Test entry point: quiet engine logging unless SHELTER_TEST_LOG is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("SHELTER_TEST_LOG")) engine::Log::SetConsoleEcho(false);
    return RUN_ALL_TESTS();
}
