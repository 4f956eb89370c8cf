// The start-up: its names, and the seed of a run reaching the game state's draws on the real
// boot path (the loading scene on the packed content, as `shelter --headless` starts).
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/assets/builtin_resources.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/platform/paths.h"
#include "game/boot/game_boot.h"
#include "game/boot/register_all.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_random.h"
#include "support/temp_dir.h"

namespace {

TEST(BootNames, ChapterNameAndOneCompletion) {
    EXPECT_EQ(game::GameBoot::ChapterSceneName(3), "Chapter_3");
    EXPECT_EQ(&game::GameBoot::LoadCompletedAction(), &game::GameBoot::LoadCompletedAction());
}

// A new game booted with `seed` on a fresh data folder; then what an arriving survivor draws
// (sex and attribute-loss factor), three times.
std::vector<std::pair<bool, float>> NewGameDraws(std::uint64_t seed, const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    engine::platform::SetPersistentDataPath(data);
    game::GameDataMgr::DestroyInstance();
    game::GlobalMethod::ResetForTests();
    game::StateRandom::intRange() = nullptr;
    game::StateRandom::floatRange() = nullptr;
    game::StateRandom::Seed(1);
    std::vector<std::pair<bool, float>> draws;
    {
        engine::Engine engine;
        engine::Random::InitState(seed);
        game::ConfigTables::textSource() = &game::AssetsLoaderMgr::LoadExcleText;
        engine::assets::RegisterBuiltinScenes();
        game::RegisterAll();
        engine::SceneManager::LoadScene("loading");
        engine::SceneManager::FlushPendingLoad();
        EXPECT_TRUE(game::GameBoot::fatalError.empty()) << game::GameBoot::fatalError;
        EXPECT_TRUE(game::GameDataMgr::Ins()->data);
        for (int i = 0; i < 3; ++i) {
            game::RoleSave role("r", 1, game::RoomLayout::RL_None);
            draws.emplace_back(role.men, role.AttrLossGlobalFactor);
        }
    }
    game::GameDataMgr::DestroyInstance();
    return draws;
}

TEST(BootSeed, TheRunSeedReachesNewGameDrawsAndRepeats) {
    engine::platform::SetStreamingAssetsPath(std::filesystem::path(SHELTER_BINARY_DIR) / "app" / "streaming");
    shelter_test::TempDir dir("boot_seed");
    const auto first = NewGameDraws(1, dir / "data");
    const auto again = NewGameDraws(1, dir / "data");
    const auto other = NewGameDraws(2, dir / "data");
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The draws came from the engine's generator: the fixed local one would give the same
    // draws for every seed.
    game::StateRandom::intRange() = nullptr;
    game::StateRandom::floatRange() = nullptr;
    game::StateRandom::Seed(1);
    std::vector<std::pair<bool, float>> local;
    for (int i = 0; i < 3; ++i) {
        game::RoleSave role("r", 1, game::RoomLayout::RL_None);
        local.emplace_back(role.men, role.AttrLossGlobalFactor);
    }
    EXPECT_NE(first, local);
}

}  // namespace
