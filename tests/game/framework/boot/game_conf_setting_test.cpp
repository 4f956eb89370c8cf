// The settings assets: game model defaults, the plain-sheet list and sheet loading failures.
#include "game/framework/assets/excle_data_loader.h"
#include "game/framework/assets/excle_setting.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/assets/sdk_params_loader.h"

#include "engine/assets/builtin_resources.h"
#include "engine/assets/bundle_file.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

using engine::assets::BundleWriter;
using engine::assets::EntryType;
using engine::assets::Resources;

namespace {

// Copies the characters only, with no terminating zero, so the entry holds exactly the JSON text.
engine::assets::Bytes B(const std::string& s) {
    return {s.begin(), s.end()};
}

// The settings objects, the SDK parameters and the resources are process-wide, so all four are
// reset after each test; otherwise a cached instance would hide the next test's bundle.
class AssetsSettings : public ::testing::Test {
protected:
    void TearDown() override {
        Resources::Reset();
        game::GameConfSetting::ResetForTests();
        game::ExcleSetting::ResetForTests();
        game::SdkParamsLoader::Reset();
    }
    // Builds the bundle as it stands, so add all entries first, and call this before the first
    // access to a settings instance.
    void Use(BundleWriter& w) { Resources::UseMemory(w.Build()); }
};

}  // namespace

TEST_F(AssetsSettings, GameModelIsReleaseUnlessTheAssetSaysDebug) {
    struct Case {
        const char* json;
        bool debug;
        bool logs;
    };
    // 0 or "Debug" selects Debug and 1 selects Release, all without a log line. An unknown number,
    // another letter case, a missing key or unreadable text falls back to Release and says so in
    // the log.
    const Case cases[] = {
        {R"({"gameModel": 0})", true, false},
        {R"({"gameModel": "Debug"})", true, false},
        {R"({"gameModel": 1})", false, false},
        {R"({"gameModel": 7})", false, true},
        {R"({"gameModel": "debug"})", false, true},
        {R"({"resLoadModel": 1})", false, true},
        {"not json", false, true},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so one case's message cannot satisfy the next.
        engine::Log::Capture cap;
        const auto s = game::GameConfSetting::FromJsonText(c.json);
        EXPECT_EQ(s.IsDebug(), c.debug) << c.json;
        EXPECT_EQ(cap.Contains("Release"), c.logs) << c.json;
    }
    // The number 2 maps to OnLineCDN. AutoSetAndroidKeyStore is not in the text, so its default of
    // true shows.
    const auto s = game::GameConfSetting::FromJsonText(R"({"gameModel": 1, "bundleLoadModel": 2, "gameLanguageID": 3})");
    EXPECT_EQ(s.bundleLoadModel, game::BundleLoadModel::OnLineCDN);
    EXPECT_EQ(s.gameLanguageID, 3);
    EXPECT_TRUE(s.AutoSetAndroidKeyStore);

    // No settings asset at all: Release, and one log line.
    BundleWriter w;
    // The bundle is empty, so the settings asset cannot be found.
    Use(w);
    engine::Log::Capture cap;
    EXPECT_FALSE(game::GameConfSetting::Inst().IsDebug());
    EXPECT_FALSE(game::GameConfSetting::Inst().IsDebug());
    // Two accesses but one line: the fallback instance is kept, and the asset is not looked up
    // again.
    EXPECT_EQ(cap.Count("FrameworkAssets/GameSetting"), 1u);
}

// The two sheets differ only in the case of their first letter, and their IDs 1 and 2 tell which
// one was read.
TEST_F(AssetsSettings, PlainListDefaultsToTranstionConfigAndMatchesExactly) {
    BundleWriter w;
    ASSERT_TRUE(w.Add("ExcleGeneratedRes/JsonDatas/TranstionConfig_JsonFile", EntryType::Text, B(R"([{"ID":1}])")));
    ASSERT_TRUE(w.Add("ExcleGeneratedRes/JsonDatas/transtionConfig_JsonFile", EntryType::Text, B(R"([{"ID":2}])")));
    Use(w);
    game::SdkParamsLoader::textSource() = [](std::string_view) { return std::nullopt; };  // no data key
    engine::Log::Capture cap;
    // The bundle has no ExcleSettingData entry, so this is the built-in list, and its absence is
    // what the log line counted below reports.
    EXPECT_EQ(game::ExcleSetting::Instance().unEncryptSheetList, (std::vector<std::string>{"TranstionConfig"}));
    game::ExcleSetting::Instance();
    EXPECT_EQ(cap.Count("ExcleSettingData"), 1u);  // logged once
    EXPECT_EQ(game::ExcleDataLoader::Load<nlohmann::json>("TranstionConfig")[0]["ID"], 1);
    // Another letter case is not on the list, so it needs the key it does not have.
    EXPECT_TRUE(game::ExcleDataLoader::Load<nlohmann::json>("transtionConfig").is_null());
    EXPECT_TRUE(cap.Contains("transtionConfig_JsonFile 无法解密"));
}

TEST_F(AssetsSettings, BadSheetJsonLogsPathAndPosition) {
    BundleWriter w;
    // This list replaces the default one. Naming both sheets lets them be read as plain text, so
    // the failures come from their content and not from decryption.
    ASSERT_TRUE(w.Add("ExcleSettingData", EntryType::Text, B(R"({"unEncryptSheetList": ["Broken", "Typed"]})")));
    // The text stops in the middle of an object, so parsing itself fails and a position can be
    // given.
    ASSERT_TRUE(w.Add("ExcleGeneratedRes/JsonDatas/Broken_JsonFile", EntryType::Text, B(R"([{"ID": 1,)")));
    // Valid JSON, but an object cannot become a vector<int>: the failure comes at the mapping
    // step, with a different message. Both cases return an empty value.
    ASSERT_TRUE(w.Add("ExcleGeneratedRes/JsonDatas/Typed_JsonFile", EntryType::Text, B(R"({"ID": 1})")));
    Use(w);
    engine::Log::Capture cap;
    EXPECT_TRUE((game::ExcleDataLoader::Load<std::vector<int>>("Broken").empty()));
    EXPECT_TRUE(cap.Contains("ExcleGeneratedRes/JsonDatas/Broken_JsonFile JSON 解析失败，位置 "));
    EXPECT_TRUE((game::ExcleDataLoader::Load<std::vector<int>>("Typed").empty()));
    EXPECT_TRUE(cap.Contains("Typed_JsonFile 数据无法映射"));
}
