// Shared set-up of the game-state tests: fixture tables, a temp save folder, a fixed clock,
// fresh managers and synchronous save writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/platform/paths.h"
#include "support/slot_scope.h"
#include "support/temp_dir.h"
#include "game/framework/save/serializ_help_binary.h"
#include "game/state/game_data_framework_state.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/res_refresh_event_mgr.h"
#include "game/state/res_tips_mgr.h"
#include "game/state/save_game_mgr.h"
#include "game/state/state_clock.h"
#include "game/state/state_hooks.h"
#include "game/state/state_random.h"
#include "game/state/state_tables.h"

namespace state_test {

// Gives each state test a known start: JSON tables from the fixture folder, a clock that moves
// only when told to, a seeded random source and an empty save folder. StateTest::SetUp installs
// these before it resets the managers, and a test then calls NewGame to put fresh data into the
// data manager. Saves run on the calling thread, so their files can be checked straight after. The
// clock, managers and hooks are shared by the whole process, which is why set-up and tear-down
// both reset the managers and hooks.
inline std::filesystem::path FixtureDir() { return std::filesystem::path(SHELTER_TEST_FIXTURES) / "state"; }

// A file that cannot be opened gives nullopt, while an empty file gives an empty string, so
// callers can tell the two apart. Binary mode keeps the bytes unchanged.
inline std::optional<std::string> ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void UseFixtureTables() {
    game::StateTables::ReadSheetsFrom(
        [](std::string_view sheet) { return ReadText(FixtureDir() / "tables" / (std::string(sheet) + ".json")); });
}

// 2026-01-05 09:00:00 on the game's calendar.
inline constexpr std::int64_t kStartUs = 1'767'603'600'000'000LL;

class Clock {
public:
    // Returns a reference to the one shared time, so Install and AdvanceSeconds change it by
    // assignment.
    static game::DateTime& Now() {
        static game::DateTime now = game::DateTime::FromMicros(kStartUs);
        return now;
    }
    static void Install() {
        Now() = game::DateTime::FromMicros(kStartUs);
        // Reads the time on each call, so a later AdvanceSeconds takes effect without installing
        // the source again.
        game::StateClock::source() = [] { return Now(); };
    }
    static void AdvanceSeconds(std::int64_t s) {
        Now() = game::DateTime::FromMicros(Now().Micros() + s * game::kMicrosPerSecond);
    }
};

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp_ = std::make_unique<shelter_test::TempDir>("state_test");
        dir_ = tmp_->path();
        engine::platform::SetPersistentDataPath(dir_);
        UseFixtureTables();
        Clock::Install();
        game::AppVersion::Set("1.2.0");
        game::StateRandom::Seed(7);
        // Runs the task at once and reports that it started, so the save work is finished by the
        // time the starter returns.
        game::SerializHelp_Binary::taskStarter() = [](std::function<void()> task, std::string*) {
            task();
            return true;
        };
        ResetManagers();
        slots.Set(game::FrameworkHooks::Get().resources, &game::GameDataResources::Shared());
    }
    // The order matters: slots go back first, so no fake is still set through `slots` while the
    // managers are destroyed, and the folder is deleted last.
    void TearDown() override {
        slots.RestoreAll();
        ResetManagers();
        game::SerializHelp_Binary::taskStarter() = nullptr;
        tmp_.reset();
    }
    static void ResetManagers() {
        game::GameDataMgr::DestroyInstance();
        game::SaveGameMgr::DestroyInstance();
        game::ResRefreshEventMgr::DestroyInstance();
        game::ResTipsMgr::DestroyInstance();
        game::GlobalBuffMgr::ResetForTests();
        game::GlobalMethod::ResetForTests();
        // Assigns into the existing hooks object, so the slots keep their addresses and references
        // held by a SlotScope stay valid.
        game::StateHooks::Get() = game::StateHooks{};
    }
    // A fresh new game in the manager, with nothing written.
    game::GameDataMgr& NewGame() {
        auto& mgr = *game::GameDataMgr::Ins();
        // Frees the previous game data, so pointers a test took from it must not be used
        // afterwards. The scene pointer is cleared below for the new game.
        mgr.data = std::make_unique<game::GameData>();
        mgr.data->Init();
        mgr.sceneData = nullptr;
        mgr.recordSceneID = -2;
        return mgr;
    }
    std::filesystem::path MainPath() const { return dir_ / "MainData.data"; }
    std::filesystem::path BackUpPath() const { return dir_ / "BackUpData.data"; }
    // A copy of the temp folder's path, empty until SetUp runs; the paths above are valid only
    // after that.
    std::filesystem::path dir_;
    std::unique_ptr<shelter_test::TempDir> tmp_;
    // The slots a test sets (`slots.Set(StateHooks::Get().towers, &fake)`), put back at its end.
    test_support::SlotScope slots;
};

}  // namespace state_test
