/*
 * Runs ValidateLanguages over folders of language sheets and looks for fragments of the problems
 * it reports. Most tests write small JSON sheets into a temporary folder with Write or WriteBoth,
 * call Check to get the problems as text, and search that text with Has. Files must be written
 * before Check, which reads the folder as it is at that moment. One test skips the temporary
 * folder and validates the authored sheets in the source tree.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/framework/l10n/language_validator.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder and
// sees no sheets from another.
class TranstionLanguageCheck : public ::testing::Test {
protected:
    void Write(const std::string& lang, const std::string& file, const std::string& text) {
        std::filesystem::create_directories(tmp_ / lang);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a later Check. Writing the same file again replaces its content.
        std::ofstream(tmp_ / lang / file) << text;
    }
    void WriteBoth(const std::string& file, const std::string& en, const std::string& zh) {
        Write("English", file, en);
        Write("ChineseSimplified", file, zh);
    }
    std::vector<std::string> Check(std::span<const NamedTextPair> named = {}) {
        std::vector<std::string> out;
        // English is the side that ChineseSimplified is measured against, as in "missing; English
        // has it". Without named pairs only the sheets themselves are checked.
        for (const auto& p : ValidateLanguages(tmp_.path(), {"English", "ChineseSimplified"}, named)) {
            out.push_back(p.ToString());
        }
        return out;
    }
    // A plain, case-sensitive substring search: "sheet 3" would also match "sheet 30", so sheet
    // numbers and names in a test must be chosen with that in mind.
    static bool Has(const std::vector<std::string>& v, const std::string& fragment) {
        for (const auto& s : v) {
            if (s.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    shelter_test::TempDir tmp_{"shelter_langcheck"};
};

}  // namespace

TEST_F(TranstionLanguageCheck, TheAuthoredContentPasses) {
    const auto problems = ValidateLanguages(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/languages",
                                            {"English", "ChineseSimplified"}, NamedTextPairs());
    // One failure for each problem, so a single run lists all that is wrong with the content.
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
}

// The bad files are written together and validated once, so one fault must not hide the others.
// Each case needs a sheet number of its own, or it would clash with its neighbours.
TEST_F(TranstionLanguageCheck, FileRulesNameFileSheetAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"5_a.json", R"({"sheet":5,"topic":"a","lines":{"1":"x","3":"y"}})", "English/5_a.json: sheet 5 line 2: missing"},
        {"6_a.json", R"({"sheet":6,"topic":"a","lines":{"1":"x","1":"y"}})", "sheet 6: line 1 appears twice"},
        {"7_a.json", R"({"sheet":7,"topic":"a","lines":{"0":"x"}})", "line key \"0\" must be a whole number"},
        {"8_a.json", R"({"sheet":8,"topic":"a","lines":{"01":"x"}})", "line key \"01\""},
        {"9_b.json", R"({"sheet":9,"topic":"a","lines":{"1":"x"}})", "file must be named 9_a.json"},
        {"10_a.json", R"({"sheet":"10","topic":"a","lines":{}})", "\"sheet\" must be a whole number"},
        {"11_a.json", R"({"sheet":11,"topic":"a","lines":{"1":5}})", "sheet 11 line 1: must be a string"},
        {"12_a.json", R"({"sheet":12,"topic":"a","lines":{"1":"Use {braces}"}})", "sheet 12 line 1: braces"},
        {"15_a.json", R"({"sheet":15,"topic":"a","lines":{"1":"Lev.{0"}})", "sheet 15 line 1: does not format"},
        {"13_a.json", R"({"sheet":13,"topic":"a","lines":{"1":"{0:D2} of {1"}})", "sheet 13 line 1: does not format"},
        {"14_a.json", "{not json", "English/14_a.json: not a JSON object"},
    };
    for (const auto& c : cases) {
        Write("English", c.file, c.text);
        // The same text goes to both languages, so the faults come from the file rules and not
        // from a difference between the languages.
        Write("ChineseSimplified", c.file, c.text);
    }
    const auto problems = Check();
    for (const auto& c : cases) EXPECT_TRUE(Has(problems, c.expect)) << c.expect;
}

TEST_F(TranstionLanguageCheck, BothLanguagesHoldTheSamePairsAndPlaceholders) {
    WriteBoth("1_common.json", R"({"sheet":1,"topic":"common","lines":{"1":"Day {0}","2":"Hi","3":"{0}/{1}"}})",
              R"({"sheet":1,"topic":"common","lines":{"1":"第{0}天","2":"你好"}})");
    // Sheet 2 exists only in English and sheet 4 below only in ChineseSimplified, so both
    // directions of the comparison are covered.
    Write("English", "2_more.json", R"({"sheet":2,"topic":"more","lines":{"1":"x"}})");
    Write("ChineseSimplified", "4_extra.json", R"({"sheet":4,"topic":"extra","lines":{"1":"x"}})");
    WriteBoth("3_p.json", R"({"sheet":3,"topic":"p","lines":{"1":"{0} of {1}"}})",
              R"({"sheet":3,"topic":"p","lines":{"1":"{1}的{0}"}})");
    // The translation drops {0}. Sheet 3 above keeps {0} and {1} and only swaps them, which is the
    // contrast this test draws.
    WriteBoth("5_q.json", R"({"sheet":5,"topic":"q","lines":{"1":"{0} h"}})", R"({"sheet":5,"topic":"q","lines":{"1":"小时"}})");
    const auto problems = Check();
    EXPECT_TRUE(Has(problems, "sheet 1 line 3: missing; English has it"));
    EXPECT_TRUE(Has(problems, "sheet 2: missing; English has it"));
    EXPECT_TRUE(Has(problems, "ChineseSimplified/4_extra.json: sheet 4: not in English"));
    EXPECT_TRUE(Has(problems, "sheet 5 line 1: placeholders differ"));
    EXPECT_FALSE(Has(problems, "sheet 3"));  // reordered placeholders are fine
    // A partial language may lack pairs, but not disagree on the ones it has.
    Write("German", "5_q.json", R"({"sheet":5,"topic":"q","lines":{"1":"{0} Std."}})");
    EXPECT_FALSE(Has(Check(), "German"));
}

TEST_F(TranstionLanguageCheck, NamedPairsMustResolveWithTheirParameters) {
    WriteBoth("44_vip.json", R"({"sheet":44,"topic":"vip","lines":{"1":"VIP","2":"VIP {0}"}})",
              R"({"sheet":44,"topic":"vip","lines":{"1":"贵宾","2":"贵宾 {0}"}})");
    const NamedTextPair named[] = {{"Ok", {44, 1}, 0}, {"Gone", {44, 3}, 0}, {"NoParams", {44, 2}, 0}};
    const auto problems = Check(named);
    EXPECT_TRUE(Has(problems, "English: sheet 44 line 3: named pair Gone does not resolve"));
    EXPECT_TRUE(Has(problems, "named pair NoParams is given 0 parameters but the line uses {0}"));
    EXPECT_TRUE(Has(problems, "ChineseSimplified: sheet 44 line 3: named pair Gone"));
    EXPECT_FALSE(Has(problems, "Ok"));
}
