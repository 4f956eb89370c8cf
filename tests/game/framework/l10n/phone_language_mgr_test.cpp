// A new player's first run on the packed content: the device language picks the texts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/assets/builtin_resources.h"
#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/ui/text.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/l10n/font_mgr.h"
#include "game/framework/boot/framework_game_state.h"
#include "game/framework/l10n/text_pairs.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

const std::filesystem::path kStreaming = std::filesystem::path(SHELTER_BINARY_DIR) / "app/streaming";

class TranstionFirstRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Without packed content the tests are skipped, not failed, so a build that has not packed
        // it can still run the suite.
        if (!std::filesystem::exists(kStreaming / engine::assets::kBuiltinResourcesFile)) {
            GTEST_SKIP() << "no packed content in " << kStreaming;
        }
        engine::platform::SetStreamingAssetsPath(kStreaming);
        // The player's data goes to a temporary folder, so no save already on the machine can
        // influence a first run.
        engine::platform::SetPersistentDataPath(tmp_.path());
        engine::assets::Resources::Reset();
        ConfigTables::ResetForTests();
        // The tables read their packed texts, as the boot sets them up.
        ConfigTables::textSource() = [](std::string_view sheet) { return AssetsLoaderMgr::LoadExcleText(sheet); };
        FrameworkGameState::installed() = &state_;  // a new game: no language chosen yet
        // These variables take precedence over LANG when a locale is chosen. With them unset, the
        // LANG value each test sets decides the device language.
        for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(v);
        ASSERT_TRUE(AssetsLoaderMgr::Ins()->Init());
        FontMgr::Ins()->Init();
    }
    // Googletest runs this even when SetUp skipped, so each line puts a global back without
    // relying on how far SetUp got.
    void TearDown() override {
        TranstionMgr::SetData(std::nullopt);
        FrameworkGameState::installed() = nullptr;
        ConfigTables::textSource() = nullptr;
        ConfigTables::ResetForTests();
        engine::platform::SetStreamingAssetsPath({});
        engine::assets::Resources::Reset();
    }
    engine::Engine engine_;
    shelter_test::TempDir tmp_{"shelter_firstrun"};
    StandInGameState state_;
};

}  // namespace

TEST_F(TranstionFirstRun, ChineseDeviceStartsInChinese) {
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    // Init sees that no language is chosen, takes one from the device and writes it to the state:
    // zh_CN becomes id 16, and shelterName is filled along the way.
    TranstionMgr::Init();
    EXPECT_EQ(state_.gameLanguageID, 16);
    EXPECT_FALSE(state_.shelterName.empty());
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 1), "确认");
    // The 5 is put into the placeholder of the packed line, so this also covers formatting of real
    // content.
    EXPECT_EQ(TranstionMgr::GetTranstion(text_pairs::AdRewardCycle, {5}), "每轮观看5次视频即可领取钻石奖励");
}

TEST_F(TranstionFirstRun, GermanDeviceStartsInEnglish) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    TranstionMgr::Init();
    // A German device is given id 1 and the English texts, not a language of its own.
    EXPECT_EQ(state_.gameLanguageID, 1);
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 1), "Confirm");
}

TEST_F(TranstionFirstRun, ChineseDeviceShowsABoundLabelInTheChineseFont) {
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    TranstionMgr::Init();
    engine::GameObject* go = engine::GameObject::CreateUI("Title");
    go->SetActive(false);
    auto* label = go->AddComponent<engine::ui::Text>();
    auto* f = go->AddComponent<AutoSetFont>();
    // The pair is set while the object is inactive; activation then binds the text and picks the
    // font together.
    f->luanguageIndex_1 = 1;
    f->luanguageIndex_2 = 1;
    go->SetActive(true);
    EXPECT_EQ(label->text(), "确认");
    // An assert, because the next line dereferences the font.
    ASSERT_TRUE(label->font());
    EXPECT_EQ(label->font()->name(), "CN_Common_Font");
    // Bindings are shared between tests and TearDown leaves them alone, so they are dropped here.
    TranstionMgr::ClearBindings();
}
