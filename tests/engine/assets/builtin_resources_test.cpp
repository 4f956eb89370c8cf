// Built-in resources: loads by path, a missing container, and scenes served from it.
#include "engine/assets/builtin_resources.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

using namespace engine::assets;

namespace {
Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
class AssetsBuiltin : public ::testing::Test {
protected:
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
    engine::SceneManager::FlushPendingLoad();
    EXPECT_NE(engine::GameObject::Find("LoadingRoot"), nullptr);
}

TEST_F(AssetsBuiltin, AMissingContainerLogsOnceAndAnswersNothing) {
    Resources::UseFile("/nonexistent/BuiltinResources.shb");
    engine::Log::Capture cap;
    EXPECT_EQ(Resources::LoadText("ExcleSettingData"), nullptr);
    EXPECT_FALSE(Resources::Exists("ExcleSettingData"));
    EXPECT_EQ(cap.Count("built-in resources unavailable"), 1u);
}
