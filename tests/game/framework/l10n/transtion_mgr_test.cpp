/*
 * Checks the lookup of texts by key and line, the choice of a language on the first run, and the
 * loading of the language file, all without engine objects. The fixture parses a small table
 * straight into TranstionMgr, so the lookup tests need no file; the loading test replaces that
 * table through Init. Device language, language rows and file text each come from a function that
 * a test can replace, and TearDown clears these because they outlive the test.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/framework/boot/framework_game_state.h"
#include "game/framework/l10n/phone_language_mgr.h"
#include "game/framework/l10n/transtion_mgr.h"

using namespace game;
using engine::platform::PhoneLanguage;

namespace {

// Two entries are wrong on purpose: the key "x" is not a number, and the 5 under "2" is not a
// string. Parse has to keep the rest usable.
const char* kEnglish = R"({"transtionDataDic":{"1":["Hours","{0} h","Use {{braces}}"],"44":["VIP","VIP {0}"],
  "x":["bad key"],"2":["ok", 5, "third"]}})";

// A few language rows; a miss answers the first row, as the table front does.
LanguageRow Row(int id) {
    switch (id) {
        case 16: return {16, "ChineseSimplified", 2, "幸存者避难所", "简体中文"};
        // The 0 in the third field matters: the first-run test expects a German device to end up
        // with English because of it.
        case 5: return {5, "German", 0, "Neue Hoffnung", "Deutsch"};
        default: return {1, "English", 1, "Survivor Shelter", "English"};
    }
}

class TranstionLookup : public ::testing::Test {
protected:
    void SetUp() override {
        PhoneLanguageMgr::rowSource() = Row;
        TranstionMgr::SetData(TranstionData::Parse(kEnglish, nullptr));
        state_.gameLanguageID = 1;
        FrameworkGameState::installed() = &state_;
    }
    void TearDown() override {
        FrameworkGameState::installed() = nullptr;
        PhoneLanguageMgr::deviceLanguage() = nullptr;
        PhoneLanguageMgr::rowSource() = nullptr;
        TranstionLoader::textSource() = nullptr;
        TranstionMgr::SetData(std::nullopt);
    }
    StandInGameState state_;
};

}  // namespace

TEST_F(TranstionLookup, LinesByPairWithRangeAndKeyMisses) {
    engine::Log::Capture cap;
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 1), "Hours");
    EXPECT_EQ(TranstionMgr::GetTranstion(TextPair{44, 2}, {3}), "VIP 3");
    // Key 1 has three lines, numbered from 1, so 0 and 4 lie just outside either end. The message
    // names the whole pair, such as "1-4".
    for (int line : {0, -1, 4}) {
        EXPECT_EQ(TranstionMgr::GetTranstion(1, line), "");
        EXPECT_TRUE(cap.Contains("第二个语言下标越界: 1-" + std::to_string(line) + " !"));
    }
    EXPECT_EQ(TranstionMgr::GetTranstion(99, 1), "");
    EXPECT_TRUE(cap.Contains("找不到第一个多语言下标: 99 !"));
    // Braces stay as written without parameters and are formatted with them.
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 3), "Use {{braces}}");
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 3, {1}), "Use {braces}");
    // A null argument becomes empty text, so "{0} h" leaves " h" with its leading space.
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 2, {nullptr}), " h");
    // Standard C++ has no arrays of length zero, so the empty span is made from an array of one
    // with length 0.
    const int empty[1] = {0};
    EXPECT_EQ(TranstionMgr::GetTranstion(std::span<const int>(empty, 0)), "");
    EXPECT_TRUE(cap.Contains("数组为空"));
    const int three[3] = {1, 1, 1};
    // A direct lookup with a wrong length answers an empty string, while a bound label would show
    // an error text.
    EXPECT_EQ(TranstionMgr::GetTranstion(std::span<const int>(three)), "");
    // A bad line keeps its place; the bad key is gone.
    EXPECT_EQ(TranstionMgr::GetTranstion(2, 3), "third");
    // The whole entry comes back as stored, with the placeholder in "VIP {0}" still unfilled.
    EXPECT_EQ(TranstionMgr::GetTranstionArr(44), (std::vector<std::string>{"VIP", "VIP {0}"}));
}

TEST_F(TranstionLookup, NothingLoadedAnswersEmptyAfterOneLog) {
    TranstionMgr::SetData(std::nullopt);
    engine::Log::Capture cap;
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 1), "");
    EXPECT_EQ(TranstionMgr::GetTranstion(1, 2, {5}), "");
    // Two failed lookups, one message: a missing table is not reported again for each text.
    EXPECT_EQ(cap.Messages().size(), 1u);
}

TEST_F(TranstionLookup, DeviceLanguageMapsToLanguageIds) {
    // The value 77 matches no case of its own and ends at 1, the same id as Unkow.
    const std::pair<PhoneLanguage, int> cases[] = {
        {PhoneLanguage::Unkow, 1},     {PhoneLanguage::English, 1},  {PhoneLanguage::ChineseTraditional, 2},
        {PhoneLanguage::Vietnamese, 15}, {PhoneLanguage::Dutch, 19},  {PhoneLanguage::Polish, 20},
        {PhoneLanguage::Turkish, 18},  {PhoneLanguage::Arabic, 17},   {PhoneLanguage::Finnish, 24},
        {PhoneLanguage::ChineseSimplified, 16}, {static_cast<PhoneLanguage>(77), 1},
    };
    for (const auto& [lang, id] : cases) EXPECT_EQ(PhoneLanguageMgr::LanguageIdFor(lang), id) << int(lang);
}

TEST_F(TranstionLookup, FirstRunChoosesFromTheDeviceAndSetsTheShelterName) {
    struct Case {
        PhoneLanguage device;
        int wantId;
        const char* wantLoad;
        const char* wantShelter;
    };
    for (const Case& c : {Case{PhoneLanguage::ChineseSimplified, 16, "ChineseSimplified", "幸存者避难所"},
                          Case{PhoneLanguage::German, 1, "English", "Survivor Shelter"},  // Order 0
                          Case{PhoneLanguage::Unkow, 1, "English", "Survivor Shelter"}}) {
        // Both 0 and -1 count as no language chosen. The shelter name is cleared each round
        // because the call below fills it.
        for (int unset : {0, -1}) {
            state_.gameLanguageID = unset;
            state_.shelterName.clear();
            // The lambda refers to the loop's own case, so it is valid only within this round; it
            // is replaced before the next call that could use it.
            PhoneLanguageMgr::deviceLanguage() = [&] { return c.device; };
            engine::Log::Capture cap;
            // Asking for the name also makes the choice: the call writes the id and the shelter
            // name into the state, which the next lines check.
            EXPECT_EQ(PhoneLanguageMgr::GetLoadLanguageName(), c.wantLoad);
            EXPECT_EQ(state_.gameLanguageID, c.wantId);
            EXPECT_EQ(state_.shelterName, c.wantShelter);
            EXPECT_TRUE(cap.Contains("多语言类型：" + std::string(engine::platform::PhoneLanguageName(c.device))));
            EXPECT_TRUE(cap.Contains("玩家默认语言ID：" + std::to_string(c.wantId)));
        }
    }
    // A chosen language is kept and the device is not asked.
    state_.gameLanguageID = 16;
    state_.shelterName = "Mine";
    // This device function fails the test if it is called at all, and the name "Mine" has to
    // survive because no first-run choice is made.
    PhoneLanguageMgr::deviceLanguage() = [] {
        ADD_FAILURE() << "device asked";
        return PhoneLanguage::English;
    };
    EXPECT_EQ(PhoneLanguageMgr::GetLoadLanguageName(), "ChineseSimplified");
    EXPECT_EQ(state_.shelterName, "Mine");
}

TEST_F(TranstionLookup, InitLoadsTheAssetOrLogsWhyNot) {
    std::string requested;
    std::optional<std::string> answer = std::string(kEnglish);
    // path and answer are captured by reference, so changing answer is enough to give the next
    // Init a different file.
    TranstionLoader::textSource() = [&](const std::string& path) {
        requested = path;
        return answer;
    };
    engine::Log::Capture cap;
    TranstionMgr::Init();
    EXPECT_EQ(requested, "ExcleGeneratedRes/LanguageJsonDatas/English_Language_JsonFile");
    EXPECT_TRUE(cap.Contains("加载多语言成功"));
    EXPECT_TRUE(TranstionMgr::IsLoaded());

    // An empty answer means the file is missing. The table loaded just before must not stay in
    // use, so IsLoaded has to turn false.
    answer.reset();
    TranstionMgr::Init();
    EXPECT_TRUE(cap.Contains("多语言缺少配置:English"));
    EXPECT_TRUE(cap.Contains("加载多语言失败"));
    EXPECT_FALSE(TranstionMgr::IsLoaded());

    // Four ways to be unusable: the dictionary is an array, the text is not JSON, the root is an
    // array, and the expected key is absent.
    for (const char* bad : {"{\"transtionDataDic\": [1,2]}", "{oops", "[]", "{\"other\": {}}"}) {
        answer = bad;
        // Without this, the message from the first bad text would satisfy the check for the other
        // three.
        cap.Clear();
        TranstionMgr::Init();
        EXPECT_TRUE(cap.Contains("加载语言表失败:English")) << bad;
        EXPECT_FALSE(TranstionMgr::IsLoaded());
    }
    // 17 << 20 is 17,825,792 bytes, above the limit of 16 MB (16,777,216). The message checked is
    // the one about size, so the length is what gets it rejected.
    answer = std::string(17u << 20, ' ');
    TranstionMgr::Init();
    EXPECT_TRUE(cap.Contains("larger than 16 MB"));
    EXPECT_FALSE(TranstionMgr::IsLoaded());
}
