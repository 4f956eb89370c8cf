/*
 * Checks that texts bound with SetTranstion are rewritten when the language changes, while those
 * written once with GetTranstion stay as they are. The fixture serves two small language tables
 * from memory; Init loads the one for state_.gameLanguageID, and SwitchTo changes that id and has
 * SwitchLanguage apply the new language to the bound texts. Bindings, table and sources are shared
 * by all tests in the process, so TearDown clears them.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "game/framework/l10n/font_mgr.h"
#include "game/framework/boot/framework_game_state.h"
#include "game/framework/l10n/phone_language_mgr.h"
#include "game/framework/l10n/transtion_mgr.h"

using namespace game;
using engine::GameObject;
using engine::ui::Text;

namespace {

// The keys are the exact paths the loader asks for, built around the name in the language row,
// such as "English" in English_Language_JsonFile. The Chinese second line has its placeholders in
// reverse order, so a test can tell that arguments are placed by index and not by position.
const std::map<std::string, std::string> kLanguages = {
    {"ExcleGeneratedRes/LanguageJsonDatas/English_Language_JsonFile",
     R"({"transtionDataDic":{"1":["Wood","{0} of {1}","{0:F2} h"],"44":["VIP"]}})"},
    {"ExcleGeneratedRes/LanguageJsonDatas/ChineseSimplified_Language_JsonFile",
     R"({"transtionDataDic":{"1":["木材","{1}的{0}","{0:F2} 小时"],"44":["贵宾"]}})"},
};

// The two authored languages' rows of the language table.
LanguageRow Row(int id) {
    // Each id other than 16 gets the English row.
    if (id == 16) return {16, "ChineseSimplified", 2, "幸存者避难所", "简体中文"};
    return {1, "English", 1, "Survivor Shelter", "English"};
}

class TranstionBinding : public ::testing::Test {
protected:
    void SetUp() override {
        PhoneLanguageMgr::rowSource() = Row;
        state_.gameLanguageID = 1;
        FrameworkGameState::installed() = &state_;
        TranstionLoader::textSource() = [](const std::string& path) -> std::optional<std::string> {
            auto it = kLanguages.find(path);
            // No value means there is no such file, which the loader treats as a failed load.
            if (it == kLanguages.end()) return std::nullopt;
            return it->second;
        };
        TranstionMgr::ClearBindings();
        // Init reads the language row, the state and the text source, so all three are installed
        // before it.
        TranstionMgr::Init();
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the bindings go while engine_ still
        // exists.
        TranstionMgr::ClearBindings();
        TranstionLoader::textSource() = nullptr;
        TranstionMgr::SetData(std::nullopt);
        FrameworkGameState::installed() = nullptr;
        PhoneLanguageMgr::rowSource() = nullptr;
    }
    Text* MakeText(const char* name = "Label") { return GameObject::CreateUI(name)->AddComponent<Text>(); }
    void SwitchTo(int id) {
        // The id has to change first, since SwitchLanguage takes no argument and reads it from the
        // state.
        state_.gameLanguageID = id;
        TranstionMgr::SwitchLanguage();
    }

    engine::Engine engine_;
    StandInGameState state_;
};

}  // namespace

TEST_F(TranstionBinding, BoundTextsFollowASwitchWithNestedPairs) {
    Text* plain = MakeText();
    Text* nested = MakeText();
    Text* fixed = MakeText();
    TranstionMgr::SetTranstion(plain, 1, 1);
    // {0} takes the line at (44, 1) and {1} takes 3, which gives "VIP of 3". The binding keeps the
    // inner pair and not its text, so after the switch "{1}的{0}" becomes "3的贵宾", with both parts
    // in Chinese.
    TranstionMgr::SetTranstion(nested, 1, 2, {TextPair{44, 1}, 3});
    TranstionMgr::SetTranstion(fixed, "Camp 7");
    EXPECT_EQ(plain->text(), "Wood");
    EXPECT_EQ(nested->text(), "VIP of 3");
    SwitchTo(16);
    EXPECT_EQ(plain->text(), "木材");
    EXPECT_EQ(nested->text(), "3的贵宾");
    EXPECT_EQ(fixed->text(), "Camp 7");
    // A one-off write is not bound.
    Text* once = MakeText();
    TranstionMgr::GetTranstion(once, 1, 1);
    TranstionMgr::GetTranstion(MakeText(), "Day {0}", {{4}});
    EXPECT_EQ(once->text(), "木材");
    SwitchTo(1);
    EXPECT_EQ(once->text(), "木材");
    EXPECT_EQ(plain->text(), "Wood");
}

TEST_F(TranstionBinding, BoundNumbersAreWrittenPlainAndRebindingReplaces) {
    Text* t = MakeText();
    TranstionMgr::SetTranstion(t, 1, 3, {1.5});
    EXPECT_EQ(t->text(), "1.5 h");                                // bound: the number's own text
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 3, {1.5}), "1.50 h");  // direct: the format applies
    // A second call for the same Text replaces its binding: the count stays 1, and the switch
    // below shows the line of key 44, not that of key 1.
    TranstionMgr::SetTranstion(t, 44, 1);
    EXPECT_EQ(TranstionMgr::BindingCount(), 1u);
    SwitchTo(16);
    EXPECT_EQ(t->text(), "贵宾");
    // The Chinese line is "{1}的{0}", so "x" comes first and the null leaves nothing after 的.
    TranstionMgr::SetTranstion(t, 1, 2, {nullptr, "x"});  // a null parameter shows as nothing
    EXPECT_EQ(t->text(), "x的");
}

TEST_F(TranstionBinding, BadPairsShowTheErrorTextAndKeepTheBinding) {
    Text* t = MakeText();
    TranstionMgr::SetTranstion(t, 1, 1);
    engine::Log::Capture cap;
    const int three[] = {1, 1, 1};
    // Three numbers do not make a pair, so the label shows the error text at once. The binding
    // made above is left alone, which is why the next switch brings the label back to "木材".
    TranstionMgr::SetTranstion(t, std::span<const int>(three));
    EXPECT_EQ(t->text(), "多语言错误!");
    EXPECT_TRUE(cap.Contains("多语言数组长度不对"));
    // An empty span has a message of its own, apart from the one for a wrong length.
    TranstionMgr::SetTranstion(t, std::span<const int>());
    EXPECT_TRUE(cap.Contains("数组为空"));
    SwitchTo(16);
    EXPECT_EQ(t->text(), "木材");
    TranstionMgr::SetTranstion(nullptr, 1, 1);  // an absent element: nothing
    EXPECT_EQ(TranstionMgr::BindingCount(), 1u);
}

TEST_F(TranstionBinding, DestroyedTextsAreSkippedAndPruned) {
    Text* keep = MakeText();
    TranstionMgr::SetTranstion(keep, 1, 1);
    std::vector<GameObject*> gone;
    for (int i = 0; i < 300; ++i) {
        Text* t = MakeText();
        TranstionMgr::SetTranstion(t, 44, 1);
        gone.push_back(t->gameObject());
    }
    // Nothing unbinds these texts, so the manager itself has to notice that 300 of its 301
    // bindings point to destroyed objects.
    for (GameObject* g : gone) engine::Object::DestroyImmediate(g);
    EXPECT_EQ(TranstionMgr::BindingCount(), 1u);
    engine::Log::Capture cap;
    SwitchTo(16);
    EXPECT_EQ(keep->text(), "木材");
    EXPECT_FALSE(cap.Contains("->"));  // no dead handle was used
    // Binding more after the sweep still works.
    Text* later = MakeText();
    TranstionMgr::SetTranstion(later, 44, 1);
    EXPECT_EQ(later->text(), "贵宾");
    EXPECT_EQ(TranstionMgr::BindingCount(), 2u);
}

TEST_F(TranstionBinding, SwitchAppliesTextsThenFontsThenTheHudTaskName) {
    // The font loader and the task name callback both append here, so one list shows which ran
    // first.
    std::vector<std::string> order;
    FontMgr::fontLoader() = [&](const std::string& name) -> engine::ui::FontPtr {
        order.push_back("font " + name);
        return engine::ui::Font::Load(engine::ui::Font::kFallbackPath, name);
    };
    Text* a = MakeText("A");
    a->gameObject()->AddComponent<AutoSetFont>();
    Text* b = MakeText("B");
    TranstionMgr::SetTranstion(a, 1, 1);
    TranstionMgr::SetTranstion(b, 44, 1);
    // Adding the component and binding the texts may already have asked for fonts; only what the
    // switches cause should count.
    order.clear();
    // The callback reads both labels at the moment it runs, so its entry proves that they were
    // already in the new language by then.
    state_.onFlashTaskName = [&] { order.push_back("task name with " + a->text() + "," + b->text()); };
    SwitchTo(3);  // Japanese has no texts of its own here: the load fails, the font still changes
    SwitchTo(16);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "font JP_Font");
    EXPECT_EQ(order.back(), "task name with 木材,贵宾");
    EXPECT_EQ(a->font()->name(), "CN_Common_Font");
    // The loader refers to the local order list, and TearDown does not reset it, so it has to be
    // removed before the test returns.
    FontMgr::fontLoader() = nullptr;
}
