// The save-notice dialog: its text in both shipped languages and its opening at chapter start.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/function_merge.h"
#include "game/screens/save_notice_panel.h"
#include "support/state_test_support.h"

namespace {

using namespace game;

// Builds the translation data from one shipped language file, so the tests check the real wording.
// The file's sheet number becomes the key its lines are stored under.
TranstionData LinesOf(const std::string& language) {
    auto text = state_test::ReadText(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/languages" / language /
                                     "90_savenotice.json");
    EXPECT_TRUE(text);
    auto j = nlohmann::json::parse(*text);
    TranstionData data;
    auto& lines = data.transtionDataDic[j["sheet"].get<int>()];
    // The JSON keys start at "1" while the vector starts at 0, so line "1" lands at index 0. The
    // loop ends at the first missing number, so lines after a gap in the numbering would not be
    // loaded.
    for (int i = 1; j["lines"].contains(std::to_string(i)); ++i)
        lines.push_back(j["lines"][std::to_string(i)].get<std::string>());
    return data;
}

class StateSaveNotice : public state_test::StateTest {
protected:
    // The translation data is set through a static call and outlives a test, so it is cleared here
    // to keep one test's language out of the next.
    void TearDown() override {
        TranstionMgr::SetData(std::nullopt);
        StateTest::TearDown();
    }
    // The two notices cover both endings of the text: the first has a path where the unreadable
    // file was kept, the second has an empty path and gets the "could not be moved aside"
    // sentence.
    std::vector<SaveNotice> Notices() {
        return {{"MainData.data", "checksum mismatch", "BackUpData.data", "/d/MainData.data.unreadable-20260105-090000",
                 false},
                {"BackUpData.data", "truncated", "new game", "", true}};
    }
};

TEST_F(StateSaveNotice, BodyNamesFileReasonSourceAndKeptPlaceInBothLanguages) {
    TranstionMgr::SetData(LinesOf("English"));
    // The whole text is compared, which also fixes the layout: one line break between sentences, a
    // blank line between notices and none after the last.
    EXPECT_EQ(SaveNotice_Panel::BodyText(Notices()),
              "MainData.data could not be read (checksum mismatch).\n"
              "The game goes on from BackUpData.data.\n"
              "The unreadable file was kept as /d/MainData.data.unreadable-20260105-090000.\n\n"
              "BackUpData.data could not be read (truncated).\n"
              "The game goes on from a new game.\n"
              "The unreadable file could not be moved aside, so it will not be written until the game starts again.");
    TranstionMgr::SetData(LinesOf("ChineseSimplified"));
    const std::string zh = SaveNotice_Panel::BodyText(Notices());
    // The reason stays in English inside the Chinese sentence, while the source "new game" is
    // translated, as the next check shows.
    EXPECT_NE(zh.find("无法读取MainData.data（checksum mismatch）。"), std::string::npos) << zh;
    EXPECT_NE(zh.find("游戏将从新游戏继续。"), std::string::npos) << zh;
}

TEST_F(StateSaveNotice, OpensAsADialogThroughTheScreenManager) {
    auto renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::render::Renderer::SetCurrent(renderer.get());
    engine::Engine eng;
    TranstionMgr::SetData(LinesOf("English"));
    // The presenter is given the notices directly, and the engine takes one step before the panel
    // is looked up.
    SaveNoticePanelPresenter::Shared().ShowSaveNotices(Notices());
    eng.Step(1.0 / 60.0);
    auto* panel = FunctionMerge::GetShowingUI<SaveNotice_Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(FunctionMerge::CheckUIIsShow<SaveNotice_Panel>());
    EXPECT_EQ(panel->shown.size(), 2u);
    ASSERT_TRUE(panel->title);
    EXPECT_EQ(panel->title->text(), "Save problem");
    FunctionMerge::HideUI<SaveNotice_Panel>();
    // A single step of a full second gives the hide time to finish before the check.
    eng.Step(1.0);
    EXPECT_FALSE(FunctionMerge::CheckUIIsShow<SaveNotice_Panel>());
    // The renderer belongs to this test's local pointer, so the global one is cleared before that
    // pointer destroys it.
    engine::render::Renderer::SetCurrent(nullptr);
}

}  // namespace
