// The packer's output layout, determinism, and its checks on broken content.
#include "pack_fixture.h"

#include "engine/assets/bundle_file.h"
#include "engine/assets/builtin_resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using pack_test::PackFixture;
using pack_test::ReadAll;

namespace {

// Puts all errors into one string, one to a line, for fragment searches and for failure output.
std::string Joined(const tools::pack::PackResult& r) {
    std::string s;
    for (const auto& e : r.errors) {
        s += e + "\n";
    }
    return s;
}

}  // namespace

// Packs the fixture once, then opens the written files with the engine's own reader, so writer and
// reader are checked against each other.
TEST(Pack, WritesTheStreamingLayoutWithFillerAndScrambledSheets) {
    PackFixture fx;
    const auto res = fx.Pack();
    ASSERT_TRUE(res.ok) << Joined(res);
    const fs::path bundles = fx.out / "AssetBundleRes" / "Android";
    for (const char* f : {"Android", "home_panel.u3d", "icons.u3d", "sounds.u3d"}) {
        EXPECT_TRUE(fs::exists(bundles / f)) << f;
    }
    // Every bundle file opens only at the data key's offset.
    std::string why;
    // The data key doubles as the byte offset where the bundle starts: reading from 0 must fail,
    // and reading from the key must work.
    EXPECT_EQ(engine::assets::BundleFile::Open(bundles / "icons.u3d", 0, &why), nullptr);
    auto icons = engine::assets::BundleFile::Open(bundles / "icons.u3d", PackFixture::kDataKey, &why);
    ASSERT_NE(icons, nullptr) << why;
    EXPECT_NE(icons->Find("Icons", engine::assets::EntryType::Texture), nullptr);
    EXPECT_NE(icons->Find("Icons.sprites", engine::assets::EntryType::SpriteList), nullptr);
    auto home = engine::assets::BundleFile::Open(bundles / "home_panel.u3d", PackFixture::kDataKey, &why);
    ASSERT_NE(home, nullptr) << why;
    EXPECT_EQ(home->Dependencies(), (std::vector<std::string>{"icons.u3d", "sounds.u3d"}));

    // The built-in container is not offset; sheets are XORed unless plain-listed.
    auto builtin = engine::assets::BundleFile::Open(fx.out / engine::assets::kBuiltinResourcesFile, 0, &why);
    ASSERT_NE(builtin, nullptr) << why;
    // A path that is not found is recorded as a failure and yields an empty string, so the null
    // entry is not dereferenced.
    auto text = [&](const std::string& path) {
        const auto* e = builtin->Find(path);
        EXPECT_NE(e, nullptr) << path;
        return e ? engine::assets::AsText(*builtin->Read(*e, nullptr)) : std::string();
    };
    const std::string source = ReadAll(fx.content / "tables" / "Greeting.json");
    std::string scrambled = text("ExcleGeneratedRes/JsonDatas/Greeting_JsonFile");
    // XOR works byte by byte and keeps the length, so sizes must match before the contents are
    // compared.
    ASSERT_EQ(scrambled.size(), source.size());
    EXPECT_NE(scrambled, source);
    for (auto& c : scrambled) {
        // Applying the same key a second time undoes it, since (c ^ k) ^ k = c.
        c = static_cast<char>(c ^ PackFixture::kDataKey);
    }
    EXPECT_EQ(scrambled, source);
    EXPECT_EQ(text("ExcleGeneratedRes/JsonDatas/PlainSheet_JsonFile"), ReadAll(fx.content / "tables" / "PlainSheet.json"));

    // Languages are merged per folder; a language table row without a folder gets English.
    const auto en = nlohmann::json::parse(text("ExcleGeneratedRes/LanguageJsonDatas/English_Language_JsonFile"));
    EXPECT_EQ(en["transtionDataDic"]["44"], (nlohmann::json{"VIP", "VIP badge"}));
    // The merged lines form an array counted from zero, so index 2 is the third text of sheet 1.
    EXPECT_EQ(en["transtionDataDic"]["1"][2], "Day {0}");
    const auto de = text("ExcleGeneratedRes/LanguageJsonDatas/German_Language_JsonFile");
    EXPECT_EQ(nlohmann::json::parse(de), en);
    // Filling in for a language without a folder is a notice that names it, not an error; the pack
    // still succeeds.
    ASSERT_EQ(res.notices.size(), 1u);
    EXPECT_NE(res.notices[0].find("German"), std::string::npos);
    const auto zh = nlohmann::json::parse(text("ExcleGeneratedRes/LanguageJsonDatas/ChineseSimplified_Language_JsonFile"));
    EXPECT_EQ(zh["transtionDataDic"]["1"][1], "未解锁");

    // The build configuration sets the game model, and built-in templates keep their type.
    EXPECT_EQ(nlohmann::json::parse(text("FrameworkAssets/GameSetting"))["gameModel"], 1);
    EXPECT_NE(builtin->Find("UIRootMgr", engine::assets::EntryType::Template), nullptr);
    // The phrases never appear in the output.
    const std::string all = ReadAll(fx.out / engine::assets::kBuiltinResourcesFile);
    EXPECT_EQ(all.find(fx.Options().config.passPhrase2), std::string::npos);
    // Only the first 24 bytes of the phrase are searched for, the same length that the
    // configuration check demands as a minimum.
    EXPECT_EQ(all.find(fx.Options().config.passPhrase.substr(0, 24)), std::string::npos);
}

// Two fixtures pack the same content into different folders, so a path, a time or an unordered
// walk leaking into the output would show as a difference. The second half packs one of them
// again, first unchanged, then with one edited sheet.
TEST(Pack, IsDeterministicAndSkipsUnchangedInput) {
    PackFixture a;
    PackFixture b;
    ASSERT_TRUE(a.Pack().ok);
    ASSERT_TRUE(b.Pack().ok);
    // The walk takes in .pack-hash too, so the stored hash must be equal for equal input.
    for (const auto& e : fs::recursive_directory_iterator(a.out)) {
        if (e.is_regular_file()) {
            const auto rel = fs::relative(e.path(), a.out);
            EXPECT_EQ(ReadAll(e.path()), ReadAll(b.out / rel)) << rel;
        }
    }
    const auto again = a.Pack();
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.upToDate);
    // Changing one sheet must be enough to end the up-to-date state.
    a.Write("tables/PlainSheet.json", R"([{"ID": 8}])");
    const auto changed = a.Pack();
    EXPECT_TRUE(changed.ok);
    EXPECT_FALSE(changed.upToDate);
    EXPECT_EQ(ReadAll(a.out / ".pack-hash").empty(), false);
}

// One way to break otherwise good content: a file to add or replace, and the error it must cause.
struct BadContent {
    // Also the last part of the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    const char* file;  // under content/ ("" = none)
    const char* text;
    const char* expect;  // fragment of the error
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadContent.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const BadContent& c, std::ostream* os) {
    *os << c.what;
}

class PackChecks : public ::testing::TestWithParam<BadContent> {};

// A good pack comes first so that there is old output to keep. The bad file then goes in, and the
// built-in container must be byte for byte what it was before the failed pack.
TEST_P(PackChecks, FailNamingFileAndReasonAndKeepTheOldOutput) {
    PackFixture fx;
    ASSERT_TRUE(fx.Pack().ok);
    const std::string before = ReadAll(fx.out / engine::assets::kBuiltinResourcesFile);
    const BadContent& c = GetParam();
    fx.Write(c.file, c.text);
    const auto res = fx.Pack();
    EXPECT_FALSE(res.ok);
    const std::string errors = Joined(res);
    EXPECT_NE(errors.find(c.expect), std::string::npos) << errors;
    EXPECT_EQ(ReadAll(fx.out / engine::assets::kBuiltinResourcesFile), before);
}

// Each row runs as its own test, such as Content/PackChecks with the suffix sheet_json. Some rows
// depend on what the fixture already holds: ICONS clashes with its Icons bundle because names that
// differ only in case count as one, and 1_again.json repeats its sheet 1. The cycle row needs two
// new bundles that depend on each other.
INSTANTIATE_TEST_SUITE_P(
    Content, PackChecks,
    ::testing::Values(
        BadContent{"sheet_json", "tables/Greeting.json", "[{\"ID\": 1,", "Greeting.json: JSON does not parse"},
        BadContent{"sheet_object", "tables/Greeting.json", "{\"ID\": 1}", "a sheet must be a JSON array"},
        BadContent{"appconst_array", "tables/AppConst.json", "[]", "AppConst must be one JSON object"},
        BadContent{"plain_list_unknown", "framework/ExcleSettingData.json", R"({"unEncryptSheetList": ["Nope"]})",
                   "plain-list name 'Nope' is not a sheet"},
        BadContent{"bundle_case_clash", "bundles/extra.json", R"([{"name": "ICONS", "entries": []}])",
                   "already used"},
        BadContent{"bundle_bad_name", "bundles/extra.json", R"([{"name": "../up", "entries": []}])",
                   "may use only letters"},
        BadContent{"bundle_cycle", "bundles/extra.json",
                   R"([{"name": "A", "dependencies": ["B"]}, {"name": "B", "dependencies": ["A"]}])",
                   "cycle: a.u3d -> b.u3d -> a.u3d"},
        BadContent{"unknown_dependency", "bundles/extra.json", R"([{"name": "A", "dependencies": ["Ghost"]}])",
                   "unknown bundle"},
        BadContent{"template_json", "templates/Home_Panel.json", "{oops", "Home_Panel.json: JSON does not parse"},
        BadContent{"atlas_missing", "bundles/extra.json",
                   R"([{"name": "Extra", "entries": [{"type": "atlas", "source": "atlas/Bad"}]}])", "Bad.png"},
        BadContent{"language_gap", "languages/English/5_gap.json", R"({"sheet": 5, "lines": {"1": "a", "3": "c"}})",
                   "without gaps"},
        BadContent{"language_dup_sheet", "languages/English/1_again.json", R"({"sheet": 1, "lines": ["x"]})",
                   "sheet key 1 appears twice"},
        BadContent{"params_not_object", "framework/sdk_params.json", "[1, 2]", "must be a JSON object"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PackChecks, SpriteRectsMustFitTheirAtlasAndSourcesMustDecode) {
    PackFixture fx;
    // The sprite starts at x 40 and is 32 wide, so it ends at 72, beyond the atlas width of 64.
    // The file goes straight into the generated folder, as fx.Write puts files under the content
    // folder.
    std::ofstream(fx.generated / "atlas" / "Icons.json") << R"({"sprites": [{"name": "a", "rect": [40, 0, 32, 32]}]})";
    auto res = fx.Pack();
    EXPECT_FALSE(res.ok);
    EXPECT_NE(Joined(res).find("Icons.json: sprite 'a' rect lies outside the 64x32 atlas"), std::string::npos)
        << Joined(res);

    // A second fixture, because the first still holds the bad sprite rectangle.
    PackFixture fx2;
    std::ofstream(fx2.generated / "atlas" / "Icons.png", std::ios::trunc) << "not a png";
    // Two unreadable sources in one pack: both must be reported, so the packer may not stop at the
    // first.
    std::ofstream(fx2.generated / "sound" / "click1.wav", std::ios::trunc) << "noise";
    res = fx2.Pack();
    EXPECT_FALSE(res.ok);
    EXPECT_NE(Joined(res).find("Icons.png: not a PNG image"), std::string::npos) << Joined(res);
    EXPECT_NE(Joined(res).find("click1.wav: not a WAV or OGG file"), std::string::npos) << Joined(res);
}

TEST(PackChecks, ConfigurationIsChecked) {
    PackFixture fx;
    auto o = fx.Options();
    // Both settings miss their limits: 128 is one above the highest key, and "short" has 5 bytes
    // where 24 are needed. One run must name both.
    o.config.dataKey = 128;
    o.config.passPhrase = "short";
    const auto res = tools::pack::Pack(o);
    EXPECT_FALSE(res.ok);
    EXPECT_NE(Joined(res).find("data key must be 1..127"), std::string::npos);
    EXPECT_NE(Joined(res).find("at least 24 bytes"), std::string::npos);
    // The configuration is refused before anything is written, so not even the output folder
    // appears.
    EXPECT_FALSE(fs::exists(fx.out));
}
