// Built-in resources: loads by path, a missing container, and scenes served from it.
#include "engine/assets/builtin_resources.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace engine::assets;

namespace {
// Checks that a container given to Resources, from memory or from disk, answers lookups by path
// and can supply scenes to the engine. Each test picks the container first and looks things up
// afterwards, because the choice is state held by Resources itself. The damage cases share one
// good container and spoil a fresh copy of it each time.
Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
class AssetsBuiltin : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so the container one test picked never answers
    // the next one.
    void TearDown() override { Resources::Reset(); }
};
}  // namespace

TEST_F(AssetsBuiltin, LoadsByPathAndBuildsItsScenes) {
    BundleWriter w;
    ASSERT_TRUE(w.Add("FrameworkAssets/GameSetting", EntryType::Text, B(R"({"gameModel": 1})")));
    ASSERT_TRUE(w.Add("Scenes/loading", EntryType::Scene, B(R"({"objects": [{"name": "LoadingRoot"}]})")));
    Resources::UseMemory(w.Build());
    auto t = Resources::LoadText("FrameworkAssets/GameSetting");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, R"({"gameModel": 1})");
    EXPECT_EQ(Resources::LoadText("Scenes/loading"), nullptr);  // a scene is not a text
    EXPECT_EQ(Resources::Paths("Scenes/"), (std::vector<std::string>{"Scenes/loading"}));

    engine::Engine engine;
    EXPECT_EQ(RegisterBuiltinScenes(), 1);
    engine::SceneManager::LoadScene("loading");
    // LoadScene leaves the load pending; the object can be found only after this flush.
    engine::SceneManager::FlushPendingLoad();
    EXPECT_NE(engine::GameObject::Find("LoadingRoot"), nullptr);
}

TEST_F(AssetsBuiltin, AMissingContainerLogsOnceAndAnswersNothing) {
    Resources::UseFile("/nonexistent/BuiltinResources.shb");
    // Set up after UseFile and still sees the message, so the failure is logged at the first
    // lookup, not when the path is given.
    engine::Log::Capture cap;
    EXPECT_EQ(Resources::LoadText("ExcleSettingData"), nullptr);
    EXPECT_FALSE(Resources::Exists("ExcleSettingData"));
    EXPECT_EQ(cap.Count("built-in resources unavailable"), 1u);
}

namespace {
// A container on disk, damaged as each case says; the failure names the file and the reason.
TEST_F(AssetsBuiltin, ADamagedContainerIsToldByFileAndReason) {
    BundleWriter w;
    ASSERT_TRUE(w.Add("FrameworkAssets/GameData0", EntryType::Text, B(std::string(4000, 'k'))));
    const Bytes good = w.Build();
    const shelter_test::TempDir tmp("builtin_damage");
    const auto& dir = tmp.path();
    const auto file = dir / "BuiltinResources.shb";
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;  // empty: the path is a folder
        std::string failure;
    };
    // A cut of 100 bytes leaves the header whole, so its lengths run past the end. The entry bit
    // lies inside the 4000 data bytes, which are checked only when the entry is read.
    const Case cases[] = {
        {"header bit", [](Bytes& b) { b[6] ^= 0x01; }, file.string() + ": header checksum mismatch"},
        {"truncated", [](Bytes& b) { b.resize(b.size() - 100); }, "past the end of the file"},
        {"short", [](Bytes& b) { b.resize(10); }, file.string() + ": file too short for a bundle header"},
        {"entry bit", [](Bytes& b) { b[b.size() - 50] ^= 0x20; }, "BuiltinResources.shb: entry checksum mismatch"},
        {"folder", {}, file.string() + ": not a regular file"},
    };
    for (const auto& c : cases) {
        // The path may hold the previous case's file, and create_directories would fail on it.
        std::filesystem::remove_all(file);
        if (c.damage) {
            Bytes bytes = good;
            c.damage(bytes);
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before UseFile.
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        } else {
            std::filesystem::create_directories(file);
        }
        Resources::UseFile(file);
        engine::Log::Capture cap;
        EXPECT_EQ(Resources::LoadText("FrameworkAssets/GameData0"), nullptr) << c.name;
        EXPECT_NE(Resources::LastFailure().find(c.failure), std::string::npos)
            << c.name << " gave: " << Resources::LastFailure();
    }
}
}  // namespace
