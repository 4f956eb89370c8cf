// The start-up's names: the chapter scene it loads and its one completion.
#include <gtest/gtest.h>

#include "game/boot/game_boot.h"

namespace {

TEST(BootNames, ChapterNameAndOneCompletion) {
    EXPECT_EQ(game::GameBoot::ChapterSceneName(3), "Chapter_3");
    EXPECT_EQ(&game::GameBoot::LoadCompletedAction(), &game::GameBoot::LoadCompletedAction());
}

}  // namespace
