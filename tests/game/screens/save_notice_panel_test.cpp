// The save-notice dialog: its text in both shipped languages and its opening at chapter start.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_system.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/function_merge.h"
#include "game/screens/save_notice_panel.h"
#include "support/state_test_support.h"
#include "support/ui_test_support.h"

namespace {

using namespace game;

constexpr float kBoxW = 620;  // the dialog box's width

TranstionData LinesOf(const std::string& language) {
    auto text = state_test::ReadText(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/languages" / language /
                                     "90_savenotice.json");
    EXPECT_TRUE(text);
    auto j = nlohmann::json::parse(*text);
    TranstionData data;
    auto& lines = data.transtionDataDic[j["sheet"].get<int>()];
    for (int i = 1; j["lines"].contains(std::to_string(i)); ++i)
        lines.push_back(j["lines"][std::to_string(i)].get<std::string>());
    return data;
}

class StateSaveNotice : public state_test::StateTest {
protected:
    void TearDown() override {
        TranstionMgr::SetData(std::nullopt);
        StateTest::TearDown();
    }
    std::vector<SaveNotice> Notices() {
        return {{"MainData.data", "checksum mismatch", "BackUpData.data", "/d/MainData.data.unreadable-20260105-090000",
                 false},
                {"BackUpData.data", "truncated", "new game", "", true}};
    }
};

TEST_F(StateSaveNotice, BodyNamesFileReasonSourceAndKeptPlaceInBothLanguages) {
    TranstionMgr::SetData(LinesOf("English"));
    EXPECT_EQ(SaveNotice_Panel::BodyText(Notices()),
              "MainData.data could not be read (checksum mismatch).\n"
              "The game goes on from BackUpData.data.\n"
              "The unreadable file was kept as /d/MainData.data.unreadable-20260105-090000.\n\n"
              "BackUpData.data could not be read (truncated).\n"
              "The game goes on from a new game.\n"
              "The unreadable file could not be moved aside, so it will not be written until the game starts again.");
    TranstionMgr::SetData(LinesOf("ChineseSimplified"));
    const std::string zh = SaveNotice_Panel::BodyText(Notices());
    EXPECT_NE(zh.find("无法读取MainData.data（checksum mismatch）。"), std::string::npos) << zh;
    EXPECT_NE(zh.find("游戏将从新游戏继续。"), std::string::npos) << zh;
}

TEST_F(StateSaveNotice, OpensAsADialogThroughTheScreenManager) {
    auto renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::render::Renderer::SetCurrent(renderer.get());
    engine::Engine eng;
    TranstionMgr::SetData(LinesOf("English"));
    SaveNoticePanelPresenter::Shared().ShowSaveNotices(Notices());
    eng.Step(1.0 / 60.0);
    auto* panel = FunctionMerge::GetShowingUI<SaveNotice_Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(FunctionMerge::CheckUIIsShow<SaveNotice_Panel>());
    EXPECT_EQ(panel->shown.size(), 2u);
    ASSERT_TRUE(panel->title);
    EXPECT_EQ(panel->title->text(), "Save problem");
    FunctionMerge::HideUI<SaveNotice_Panel>();
    eng.Step(1.0);
    EXPECT_FALSE(FunctionMerge::CheckUIIsShow<SaveNotice_Panel>());
    engine::render::Renderer::SetCurrent(nullptr);
}

// Long words lose their middle, never a whole code point's part, and a file name stays whole
// where it fits (a width of one per code point).
TEST(SaveNoticeShorten, CutsTheMiddleKeepingTheFileName) {
    auto width = [](const std::string& s) {
        float n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1.f : 0.f;
        return n;
    };
    struct Case {
        const char* word;
        float max;
        const char* shown;
    } cases[] = {
        {"MainData.data", 13, "MainData.data"},
        {"/a/very/long/folder/MainData.data.unreadable-1", 30, "/a\u2026/MainData.data.unreadable-1"},
        {"/d/MainData.data.unreadable-20260105-090000", 20, "/d/MainDat\u202605-090000"},
        {"abcdefghij", 5, "ab\u2026ij"},
        {"/\u6570\u636e\u6570\u636e\u6570\u636e/\u5b58\u6863.data", 11,
         "/\u6570\u2026/\u5b58\u6863.data"},
    };
    for (const auto& c : cases) {
        const std::string out = SaveNotice_Panel::ShortenMiddle(c.word, c.max, width);
        EXPECT_EQ(out, c.shown) << c.word;
        EXPECT_LE(width(out), c.max) << c.word;
    }
}

// Two notices with paths far wider than the dialog: each notice is shown whole, no line runs past
// the text's edge or out of the box, and the log keeps the paths whole.
TEST_F(StateSaveNotice, EveryNoticeIsShownWholeInsideTheBoxAndTheLogHasTheFullPaths) {
    auto renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::render::Renderer::SetCurrent(renderer.get());
    engine::Engine eng;
    // A main camera for the screens' camera to stack on, as in a chapter.
    uitest::LoadSceneWithMainCamera("save_notice_test");
    UIMgrLoader::Init();
    TranstionMgr::SetData(LinesOf("English"));
    std::string folder = "/home/player";
    for (int i = 0; i < 8; ++i) folder += "/a-rather-long-folder-name-" + std::to_string(i);
    const std::string mainKept = folder + "/MainData.data.unreadable-20260105-090000";
    const std::string backupKept = folder + "/BackUpData.data.unreadable-20260105-090000";
    std::vector<SaveNotice> notices = {
        {"MainData.data", "cannot open " + folder + "/MainData.data", "BackUpData.data", mainKept, false},
        {"BackUpData.data", "checksum mismatch", "new game", backupKept, false}};
    engine::Log::Capture cap;
    SaveNoticePanelPresenter::Shared().ShowSaveNotices(notices);
    for (int i = 0; i < 60; ++i) eng.Step(1.0 / 60.0);  // past any opening animation
    auto* panel = FunctionMerge::GetShowingUI<SaveNotice_Panel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->body && panel->box);

    EXPECT_TRUE(cap.Contains(mainKept));
    EXPECT_TRUE(cap.Contains(backupKept));
    const std::string shown = panel->body->text();
    for (const char* part : {"MainData.data could not be read", "BackUpData.data could not be read",
                             "/MainData.data.unreadable-20260105-090000.",
                             "/BackUpData.data.unreadable-20260105-090000."})
        EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
    EXPECT_EQ(shown.find(folder), std::string::npos) << "the long folder is shortened on screen";

    engine::ui::FrameRenderer::Render(*renderer);
    const auto pixels = renderer->ReadPixels();
    const engine::Rect bodyRect = engine::ui::GetRect(panel->body->rectTransform());
    const auto full = panel->body->Layout(panel->body->cachedFontSize(), bodyRect.width);
    EXPECT_EQ(panel->body->lineCount(), static_cast<int>(full.lines.size())) << "no line was cut off";
    for (const auto& line : full.lines) EXPECT_LE(line.width, bodyRect.width);
    const engine::Rect boxRect = engine::ui::GetRect(panel->box->rectTransform());
    EXPECT_LE(boxRect.height, 1280.f);
    EXPECT_LE(bodyRect.height + 230.f, boxRect.height + 0.5f);

    // On screen: the box's right margin beside the text holds no text pixel.
    const int left = 360 + static_cast<int>(bodyRect.width / 2) + 4, right = 360 + static_cast<int>(kBoxW / 2) - 4;
    const int top = 640 - static_cast<int>(boxRect.height / 2) + 100, bottom = 640 + static_cast<int>(boxRect.height / 2) - 140;
    int inked = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (pixels.At(x, y).r < 200) ++inked;
    EXPECT_EQ(inked, 0) << "text ran past the body into the box's margin";
    engine::render::Renderer::SetCurrent(nullptr);
}

}  // namespace
