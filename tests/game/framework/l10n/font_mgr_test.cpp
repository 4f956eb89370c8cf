/*
 * Checks how a language id ends up as a font on a Text: FontMgr maps the id to a FontType and the
 * type to a font name, and AutoSetFont or SetCountryFont puts the loaded font on its label. The
 * fixture replaces the font loader with one that counts loads by name and can refuse one name, and
 * installs a game state whose gameLanguageID the tests change. SetFont reads that id when it is
 * called, so a test sets the id first and calls SetFont after it.
 */
#include "game/framework/l10n/font_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "game/framework/boot/framework_game_state.h"
#include "game/framework/l10n/transtion_mgr.h"

using namespace game;
using engine::GameObject;
using engine::ui::Text;

namespace {

class FontMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameworkGameState::installed() = &state_;
        // The lambda captures this, so TearDown has to clear the loader before the fixture is
        // destroyed.
        FontMgr::fontLoader() = [this](const std::string& name) -> engine::ui::FontPtr {
            ++loads_[name];
            if (failing_ == name) return nullptr;
            // Each name loads the same fallback file under the requested name, so the tests can
            // tell fonts apart by name() without real font files.
            return engine::ui::Font::Load(engine::ui::Font::kFallbackPath, name);
        };
        FontMgr::Ins()->Init();
    }
    void TearDown() override {
        FontMgr::fontLoader() = nullptr;
        FrameworkGameState::installed() = nullptr;
    }
    AutoSetFont* Labelled(bool common = false) {
        GameObject* go = GameObject::CreateUI("Label");
        // The object stays inactive until use_Common_Font is set, because activation already picks
        // a font: the tests read it without calling SetFont first.
        go->SetActive(false);
        go->AddComponent<Text>();
        auto* f = go->AddComponent<AutoSetFont>();
        f->use_Common_Font = common;
        go->SetActive(true);
        return f;
    }

    engine::Engine engine_;
    StandInGameState state_;
    std::map<std::string, int> loads_;
    std::string failing_;
};

}  // namespace

TEST_F(FontMgrTest, LanguagesMapToFontTypes) {
    // Several ids share a type: 5, 15 and 24 give LaTing_Font, while 0 and 25 give NormalFont just
    // as 1 does.
    const std::pair<int, FontType> cases[] = {
        {1, FontType::NormalFont},  {2, FontType::NormalFont}, {16, FontType::NormalFont}, {0, FontType::NormalFont},
        {25, FontType::NormalFont}, {3, FontType::JP_Font},    {4, FontType::KR_Font},     {7, FontType::Russ_Font},
        {11, FontType::Thai_Font},  {12, FontType::India_Font}, {17, FontType::AlaBo_Font}, {5, FontType::LaTing_Font},
        {15, FontType::LaTing_Font}, {24, FontType::LaTing_Font},
    };
    for (auto [id, type] : cases) EXPECT_EQ(FontMgr::FontTypeOfLanguage(id), type) << id;
    EXPECT_EQ(FontMgr::Ins()->fontTypesDic.at(FontType::AlaBo_Font), "Alabo_Font");
    EXPECT_EQ(FontMgr::Ins()->fontTypesDic.at(FontType::LaTing_Font), "LaTing_VN_Font");
}

TEST_F(FontMgrTest, AutoSetFontFollowsTheLanguageUnlessCommon) {
    state_.gameLanguageID = 5;
    AutoSetFont* follows = Labelled();
    AutoSetFont* common = Labelled(true);
    EXPECT_EQ(follows->text->font()->name(), "LaTing_VN_Font");
    EXPECT_EQ(common->text->font()->name(), "CN_Common_Font");
    EXPECT_EQ(common->languageID, 1);
    // Kept to compare the object itself; a font loaded again would have the same name and pass a
    // name check.
    const auto before = follows->text->font();
    state_.gameLanguageID = 6;  // same font type: the same font object stays
    follows->SetFont();
    EXPECT_EQ(follows->text->font(), before);
    EXPECT_EQ(follows->languageID, 6);
    state_.gameLanguageID = 3;
    follows->SetFont();
    common->SetFont();
    EXPECT_EQ(follows->text->font()->name(), "JP_Font");
    EXPECT_EQ(common->text->font()->name(), "CN_Common_Font");
    EXPECT_EQ(loads_["LaTing_VN_Font"], 1);  // cached
}

TEST_F(FontMgrTest, AFailedLoadKeepsTheOldFontAndIsRetried) {
    state_.gameLanguageID = 1;
    AutoSetFont* f = Labelled();
    failing_ = "KR_Font";
    state_.gameLanguageID = 4;
    engine::Log::Capture cap;
    f->SetFont();
    f->SetFont();
    EXPECT_EQ(f->text->font()->name(), "CN_Common_Font");
    // Both SetFont calls asked the loader again, so a failure is not cached, yet the two failures
    // leave a single message.
    EXPECT_EQ(loads_["KR_Font"], 2);
    EXPECT_EQ(cap.Count("KR_Font"), 1u);
    failing_.clear();
    f->SetFont();
    EXPECT_EQ(f->text->font()->name(), "KR_Font");
}

TEST_F(FontMgrTest, WithoutATextTheComponentLogsOnceAndDoesNothing) {
    engine::Log::Capture cap;
    GameObject* go = GameObject::CreateUI("Icon");
    auto* f = go->AddComponent<AutoSetFont>();
    f->luanguageIndex_1 = 1;
    f->SetFont();
    EXPECT_EQ(cap.Count("Icon:找不到 Text组件！"), 1u);
    EXPECT_TRUE(loads_.empty());
}

TEST_F(FontMgrTest, AutoSetFontBindsItsPairAndSetCountryFontShowsEachLanguage) {
    // Lines count from 1, so the pair (18, 1) set below finds "Language", the first entry of key
    // 18.
    TranstionMgr::SetData(TranstionData::Parse(R"({"transtionDataDic":{"18":["Language"]}})", nullptr));
    state_.gameLanguageID = 1;
    GameObject* go = GameObject::CreateUI("Title");
    go->SetActive(false);
    go->AddComponent<Text>();
    auto* f = go->AddComponent<AutoSetFont>();
    f->luanguageIndex_1 = 18;
    f->luanguageIndex_2 = 1;
    go->SetActive(true);
    EXPECT_EQ(f->text->text(), "Language");
    GameObject* row = GameObject::CreateUI("Row");
    row->AddComponent<Text>();
    auto* country = row->AddComponent<SetCountryFont>();
    // The id is passed in: 17 gives Alabo_Font although the game language is still 1.
    country->SetFont(17);
    EXPECT_EQ(row->GetComponent<Text>()->font()->name(), "Alabo_Font");
    // TearDown resets neither the bindings nor the table, so the test that made them does.
    TranstionMgr::ClearBindings();
    TranstionMgr::SetData(std::nullopt);
}
