/*
 * Writes settings through one store and reads them through another on the same file, so the values
 * checked come from disk and not from memory. It also covers a load of unusable content, a save
 * that cannot succeed, and saves on a worker thread while the main thread keeps setting values.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "support/temp_dir.h"

using engine::platform::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    shelter_test::TempDir tmp_{"shelter_settings"};
    const std::filesystem::path& dir_ = tmp_.path();
    const std::filesystem::path file_ = dir_ / "settings.json";
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndReload) {
    {
        SettingsStore s(file_);
        s.SetInt("LogConsole_m_lock", 1);
        s.SetFloat("vol", 0.25f);
        // Non-ASCII text and embedded quotes have to be escaped on saving and come back unchanged.
        s.SetString("name", "营地 \"A\"");
        EXPECT_TRUE(s.Save());
    }
    SettingsStore s(file_);
    EXPECT_EQ(s.GetInt("LogConsole_m_lock"), 1);
    EXPECT_FLOAT_EQ(s.GetFloat("vol"), 0.25f);
    EXPECT_EQ(s.GetString("name"), "营地 \"A\"");
    EXPECT_TRUE(s.HasKey("vol"));
    EXPECT_FALSE(s.HasKey("nope"));
    // Another kind under a key reads as the default.
    EXPECT_EQ(s.GetInt("vol", -1), -1);
    EXPECT_EQ(s.GetString("LogConsole_m_lock", "d"), "d");
    s.DeleteKey("vol");
    EXPECT_FALSE(s.HasKey("vol"));
    // No temp files left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsStoreTest, CorruptFileIsKeptAsBadAndTheStoreStartsEmpty) {
    // JSON cut short, valid JSON whose top level is an array instead of an object, and bytes that
    // are not UTF-8.
    for (const char* content : {"{\"a\": 1", "[1,2]", "\xff\xfe garbage"}) {
        // Removes the copy kept in the previous round, so the check below proves that this round's
        // load made one.
        std::filesystem::remove(dir_ / "settings.json.bad");
        { std::ofstream(file_) << content; }
        // Has to start before the store is built, because loading, and the log line about it,
        // happen in the constructor.
        engine::Log::Capture cap;
        SettingsStore s(file_);
        EXPECT_FALSE(s.HasKey("a")) << content;
        EXPECT_TRUE(cap.Contains(file_.string())) << content;
        EXPECT_TRUE(std::filesystem::exists(dir_ / "settings.json.bad"));
        EXPECT_FALSE(std::filesystem::exists(file_));
        s.SetInt("a", 2);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(SettingsStore(file_).GetInt("a"), 2);
    }
}

TEST_F(SettingsStoreTest, SaveIntoAMissingFolderFailsWithoutThrowing) {
    std::filesystem::path blocked = dir_ / "file_not_folder";
    { std::ofstream(blocked) << "x"; }
    // The parent of this path is a regular file, so no folder can be made there, whatever rights
    // the test runs with.
    SettingsStore s(blocked / "settings.json");
    s.SetInt("k", 1);
    engine::Log::Capture cap;
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(cap.Contains("cannot save"));
}

// The clock's minute anchor is saved on a worker while the game keeps setting values: no change
// is lost, and the last save in order leaves the newest values on disk.
TEST_F(SettingsStoreTest, SavesFromAWorkerLoseNoChangeMadeMeanwhile) {
    {
        SettingsStore s(file_);
        std::thread worker([&] {
            for (int i = 0; i < 50; ++i) s.Save();
        });
        for (int i = 0; i <= 200; ++i) s.SetInt("n", i);
        worker.join();
        // The worker may finish its 50 saves before n reaches 200. Only this save, after the join,
        // is sure to write the final value.
        EXPECT_TRUE(s.Save());
    }
    SettingsStore back(file_);
    EXPECT_EQ(back.GetInt("n", -1), 200);
}
