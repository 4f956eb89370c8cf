// The game's loaders reading what the packer wrote: parameters, sheets, bundles and caches.
#include "pack_fixture.h"

#include "engine/assets/asset_registry.h"
#include "engine/assets/builtin_resources.h"
#include "engine/assets/image_codec.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/assets/assets_bundle_loader.h"
#include "game/framework/assets/data_scrambler.h"
#include "game/framework/assets/excle_data_loader.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/assets/sdk_params_loader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using pack_test::PackFixture;

namespace {

// One row of the Greeting sheet as the tests read it.
struct GreetingRow {
    int ID = 0;
    std::string Text;
};
// Found by the JSON library through argument-dependent lookup, so it must stay in the same
// namespace as GreetingRow. A missing key takes the default; a key of the wrong type throws.
void from_json(const nlohmann::json& j, GreetingRow& r) {
    r.ID = j.value("ID", 0);
    r.Text = j.value("Text", std::string());
}

// Every test gets its own engine and a freshly packed output. The fixture is declared after the
// engine and so is destroyed first: its destructor clears assets and settings while the engine
// still exists.
class PackedGame : public ::testing::Test {
protected:
    void SetUp() override {
        const auto res = fx.Pack();
        // A fatal failure here keeps the test body from running, so no test reads a half-written
        // output. The check on errors avoids indexing an empty list.
        ASSERT_TRUE(res.ok) << (res.errors.empty() ? "" : res.errors[0]);
        fx.UseOutput();
    }
    engine::Engine engine;
    PackFixture fx;
};

}  // namespace

TEST_F(PackedGame, SdkParamsDecodePackerMadeGameData) {
    const game::SDK_JiaMi_Parm* p = game::SdkParamsLoader::GetParams();
    ASSERT_NE(p, nullptr) << game::SdkParamsLoader::LastFailure();
    // The key given to the packer in Options has to come back out of the packed record.
    EXPECT_EQ(p->gameEncryptKey, PackFixture::kDataKey);
    EXPECT_EQ(p->maxSDKey, "fixture-sdk-key");
    EXPECT_EQ(p->maxAndoridRewardID, "fixture-reward-unit");
    EXPECT_EQ(p->bundleID, "fixture.bundle");
    EXPECT_EQ(p->fbAppID, "");  // missing members keep their defaults
    EXPECT_EQ(game::DataScrambler::GetDataKey(), PackFixture::kDataKey);
    // Compares addresses, not contents: a second call must return the same object.
    EXPECT_EQ(game::SdkParamsLoader::GetParams(), p);  // built once and kept
}

TEST_F(PackedGame, SdkParamsFailWithTheWrongBuildPhraseAndSayWhere) {
    engine::Log::Capture cap;
    // Works because UseOutput in SetUp has just dropped any decoded parameters; the packed files
    // themselves are intact and only the phrase differs.
    game::SdkParamsLoader::SetPassPhrase("another-phrase-of-at-least-24-bytes!");
    EXPECT_EQ(game::SdkParamsLoader::GetParams(), nullptr);
    EXPECT_EQ(game::SdkParamsLoader::LastFailure(), "FrameworkAssets/GameData0: does not decipher to a data key");
    EXPECT_FALSE(game::DataScrambler::HasDataKey());
    EXPECT_EQ(game::DataScrambler::GetDataKey(), 0);
    EXPECT_TRUE(cap.Messages().empty());  // silent, and nothing of the record is logged
}

TEST_F(PackedGame, ScrambledChineseSheetAndPlainSheetLoad) {
    // Covers the whole chain: find the sheet, unscramble it, parse the JSON and map each row
    // through from_json.
    const auto rows = game::ExcleDataLoader::Load<std::vector<GreetingRow>>("Greeting");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Text, "幸存者，欢迎回到避难所");
    EXPECT_EQ(rows[1].Text, "Zombies at dawn");
    const auto plain = game::ExcleDataLoader::LoadText("PlainSheet");
    ASSERT_TRUE(plain);
    // Compared byte for byte with the source file, so neither packing nor loading may reformat a
    // plain sheet.
    EXPECT_EQ(*plain, pack_test::ReadAll(fx.content / "tables" / "PlainSheet.json"));
    EXPECT_EQ(game::ExcleDataLoader::Load<nlohmann::json>("AppConst")["dayTime"], 300);
    // The sheet texts are let go once mapped; nothing waits for the sweep.
    EXPECT_EQ(engine::assets::AssetRegistry::Count(), 0u);
}

TEST_F(PackedGame, MissingSheetOrBadJsonLogsPathAndYieldsEmpty) {
    engine::Log::Capture cap;
    EXPECT_TRUE(game::ExcleDataLoader::Load<std::vector<GreetingRow>>("NoSuchSheet").empty());
    EXPECT_TRUE(cap.Contains("ExcleGeneratedRes/JsonDatas/NoSuchSheet_JsonFile 缺失"));
    // Without a data key a scrambled sheet is refused, never read as garbage.
    game::SdkParamsLoader::SetPassPhrase("another-phrase-of-at-least-24-bytes!");
    EXPECT_TRUE(game::ExcleDataLoader::Load<std::vector<GreetingRow>>("Greeting").empty());
    EXPECT_TRUE(cap.Contains("Greeting_JsonFile 无法解密：没有数据密钥"));
    // Only scrambled sheets depend on the key; a plain one still loads without it.
    EXPECT_TRUE(game::ExcleDataLoader::LoadText("PlainSheet").has_value());
}

TEST_F(PackedGame, GameModelComesFromTheBuildConfiguration) {
    EXPECT_FALSE(game::GameConfSetting::Inst().IsDebug());
    // Packs a second time into the same output folder, changing nothing but the game model.
    auto o = fx.Options();
    o.config.gameModel = "Debug";
    ASSERT_TRUE(tools::pack::Pack(o).ok);
    // A Release build caps what the content asks for: the packed Debug stays Release.
    game::GameConfSetting::SetBuildCeilingForTests(game::GameModel::Release);
    // The IsDebug() call above has already read the Release setting; without this reset the new
    // output would go unseen.
    fx.UseOutput();
    engine::Log::Capture cap;
    EXPECT_FALSE(game::GameConfSetting::Inst().IsDebug());
    EXPECT_TRUE(cap.Contains("this Release build runs as Release"));
    // A Debug build lets it through.
    game::GameConfSetting::SetBuildCeilingForTests(game::GameModel::Debug);
    // Repeated for the same reason: the capped result has to be forgotten before the higher
    // ceiling can show.
    fx.UseOutput();
    EXPECT_TRUE(game::GameConfSetting::Inst().IsDebug());
    // The ceiling outlives the reset in UseOutput, as the checks above rely on, so the fixture's
    // destructor would not remove it either. It has to be taken off by hand.
    game::GameConfSetting::SetBuildCeilingForTests(std::nullopt);
}

TEST_F(PackedGame, TemplateLoadOpensBothDependenciesThenReleasesAllThree) {
    game::AssetsBundleLoader loader;
    // The manifest is ready once the loader is constructed; it is what names the bundles a panel
    // depends on.
    ASSERT_TRUE(loader.assetBundleManifest.has_value());
    engine::Transform* got = nullptr;
    loader.LoadPfefab("Home_Panel", [&](engine::Transform* t) { got = t; });
    // The callback has run by the time LoadPfefab returns, so the result can be checked at once.
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->gameObject()->name(), "Home_Panel");
    ASSERT_NE(got->Find("BtnOk"), nullptr);
    EXPECT_FALSE(got->gameObject()->activeInHierarchy());  // a template never wakes
    // The panel's own bundle plus its two dependencies: each is opened once and then closed, while
    // its cache entry stays behind with a null Bundle.
    for (const char* f : {"home_panel.u3d", "icons.u3d", "sounds.u3d"}) {
        EXPECT_EQ(loader.OpenCount(f), 1) << f;
        // Checked before the indexing below, because operator[] on a missing key would insert an
        // empty entry and let the null check pass.
        ASSERT_TRUE(loader.assetBundleCachesDic.count(f)) << f;
        EXPECT_EQ(loader.assetBundleCachesDic[f].Bundle, nullptr) << f;
    }
    // Cached: the second request does not touch the files.
    engine::Transform* again = nullptr;
    loader.LoadPfefab("Home_Panel", [&](engine::Transform* t) { again = t; });
    EXPECT_EQ(again, got);
    EXPECT_EQ(loader.OpenCount("home_panel.u3d"), 1);

    // An instance is a fresh, live copy.
    engine::Transform* inst = nullptr;
    loader.LoadGameobj("Home_Panel", [&](engine::Transform* t) { inst = t; });
    ASSERT_NE(inst, nullptr);
    EXPECT_NE(inst, got);
    EXPECT_TRUE(inst->gameObject()->activeInHierarchy());
    EXPECT_NE(inst->Find("BtnOk"), nullptr);
    // The copy is made from the cached template, so the file is still opened only once.
    EXPECT_EQ(loader.OpenCount("home_panel.u3d"), 1);
}

TEST_F(PackedGame, MissesAreCachedAndLoggedOnce) {
    game::AssetsBundleLoader loader;
    engine::Log::Capture cap;
    // Counts callbacks: each LoadPfefab miss reports null once, giving 2 after two requests, and
    // the LoadGameobj miss below leaves it at 2.
    int calls = 0;
    auto cb = [&](engine::Transform* t) {
        ++calls;
        EXPECT_EQ(t, nullptr);
    };
    loader.LoadPfefab("Missing_Panel", cb);
    EXPECT_TRUE(cap.Contains("加载 missing_panel.u3d 出错！"));
    EXPECT_TRUE(cap.Contains("加载:Missing_Panel:Missing_Panel错误！！"));
    // Taken after the first miss, so any line logged by the second request would change the count.
    const auto logged = cap.Messages().size();
    loader.LoadPfefab("Missing_Panel", cb);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cap.Messages().size(), logged);
    EXPECT_EQ(loader.OpenCount("missing_panel.u3d"), 1);
    // No template: LoadGameobj logs its own line and skips the callback.
    loader.LoadGameobj("Missing_Panel", [&](engine::Transform*) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(cap.Contains("加载Missing_Panel失败"));

    game::SpritePtr s;
    loader.LoadTexture("Icons", "nope", [&](game::SpritePtr p) { s = p; });
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(cap.Contains("加载:Icons:nope错误！！"));
    // A null callback is allowed. The missing sprite is remembered too, so two requests open the
    // atlas bundle once.
    loader.LoadTexture("Icons", "nope", nullptr);
    EXPECT_EQ(loader.OpenCount("icons.u3d"), 1);
}

TEST_F(PackedGame, SpritesAreKeyedInTheCallersCaseAndOutliveTheirBundle) {
    game::AssetsBundleLoader loader;
    game::SpritePtr a;
    // The sprite cache key is atlas name, underscore, sprite name, in the caller's spelling
    // ("Icons_a"), while the bundle file is looked up in lower case ("icons.u3d").
    loader.LoadTexture("Icons", "a", [&](game::SpritePtr s) { a = s; });
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect.w, 32);
    EXPECT_FLOAT_EQ(a->pivotY, 0.0f);
    EXPECT_FLOAT_EQ(a->borderLeft, 4.0f);
    ASSERT_NE(a->texture, nullptr);
    // The sprite is 32 wide but its texture is the full 64-wide atlas: sprites refer to a
    // rectangle in a shared image.
    EXPECT_EQ(a->texture->width, 64);
    // The pixels are decoded on request, so this must come before rgba is read.
    ASSERT_TRUE(engine::assets::DecodeRows(*a->texture, nullptr));
    EXPECT_EQ(a->texture->rgba[0], 255);  // red half
    EXPECT_TRUE(loader.loadedSpriteDic.count("Icons_a"));
    EXPECT_EQ(loader.assetBundleCachesDic["icons.u3d"].Bundle, nullptr);  // released after the load

    // Another letter case is another key: it loads again, from the same file.
    game::SpritePtr lower;
    loader.LoadTexture("icons", "a", [&](game::SpritePtr s) { lower = s; });
    ASSERT_NE(lower, nullptr);
    // One open for "Icons_a" and one for "icons_a": the second spelling misses the sprite cache,
    // and the bundle had already been released.
    EXPECT_EQ(loader.OpenCount("icons.u3d"), 2);
    EXPECT_TRUE(loader.loadedSpriteDic.count("icons_a"));

    std::map<std::string, game::SpritePtr> all;
    loader.LoadAllTexture("Icons", [&](auto m) { all = std::move(m); });
    EXPECT_EQ(all.size(), 2u);
    // Unlike LoadTexture, loading the whole atlas leaves its bundle open.
    EXPECT_NE(loader.assetBundleCachesDic["icons.u3d"].Bundle, nullptr);  // stays open
}

TEST_F(PackedGame, AudioKeepsItsBundleOpenAndUnloadAssetReleasesIt) {
    game::AssetsBundleLoader loader;
    std::shared_ptr<engine::assets::AudioClipAsset> click, bgm;
    loader.LoadAudio<engine::assets::AudioClipAsset>("Sounds", "click1", [&](auto c) { click = c; });
    loader.LoadAudio<engine::assets::AudioClipAsset>("Sounds", "BGM_Main", [&](auto c) { bgm = c; });
    ASSERT_NE(click, nullptr);
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(click->bytes.size(), pack_test::Wav(100).size());
    // Two clips but one open, because LoadAudio keeps the bundle between requests.
    EXPECT_EQ(loader.OpenCount("sounds.u3d"), 1);
    // The mixed-case name still reaches the lower-case cache entry.
    loader.UnloadAsset("Sounds.u3d");
    EXPECT_EQ(loader.assetBundleCachesDic["sounds.u3d"].Bundle, nullptr);
    EXPECT_EQ(click->bytes.size(), pack_test::Wav(100).size());  // taken assets stay

    // One-shot generic load: released afterwards.
    std::shared_ptr<engine::assets::AudioClipAsset> once;
    loader.LoadAsset<engine::assets::AudioClipAsset>("Sounds", "click1", [&](auto c) { once = c; });
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(loader.assetBundleCachesDic["sounds.u3d"].Bundle, nullptr);
    std::vector<std::shared_ptr<engine::assets::AudioClipAsset>> clips;
    loader.LoadAllAssets<engine::assets::AudioClipAsset>("Sounds", [&](auto v) { clips = std::move(v); });
    EXPECT_EQ(clips.size(), 2u);
}

TEST_F(PackedGame, SweepFreesWhatNothingHoldsAndKeepsCachedSprites) {
    game::AssetsBundleLoader loader;
    loader.LoadTexture("Icons", "a", nullptr);  // kept by the sprite cache
    // A weak pointer, so the test itself does not keep the clip alive; after the load only the
    // asset registry does.
    std::weak_ptr<engine::assets::AudioClipAsset> clip;
    loader.LoadAsset<engine::assets::AudioClipAsset>("Sounds", "click1", [&](auto c) { clip = c; });
    ASSERT_FALSE(clip.expired());
    // The clip has no other owner and goes; the sprite survives because loadedSpriteDic holds a
    // strong pointer, and its texture stays with it.
    engine::assets::AssetRegistry::UnloadUnusedAssets();
    EXPECT_TRUE(clip.expired());
    ASSERT_NE(loader.loadedSpriteDic["Icons_a"], nullptr);
    EXPECT_EQ(loader.loadedSpriteDic["Icons_a"]->texture->width, 64);
}

TEST_F(PackedGame, BrokenBundleFilesLogTheOpenMessageAndAReason) {
    const fs::path dir = fx.out / "AssetBundleRes" / "Android";
    // truncated, bit-flipped, oversized
    auto bytes = pack_test::ReadAll(dir / "icons.u3d");
    // Cutting ten bytes leaves the bundle's table describing data beyond the end of the file,
    // which is noticed on opening.
    std::ofstream(dir / "icons.u3d", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 10);
    auto sounds = pack_test::ReadAll(dir / "sounds.u3d");
    // Flipping one bit keeps the length, so the bundle still opens; the damage only shows when the
    // entry holding that byte, BGM_Main, is read and its checksum compared.
    sounds[sounds.size() - 5] ^= 0x40;
    std::ofstream(dir / "sounds.u3d", std::ios::binary | std::ios::trunc) << sounds;

    game::AssetsBundleLoader loader;
    engine::Log::Capture cap;
    game::SpritePtr s;
    loader.LoadTexture("Icons", "a", [&](game::SpritePtr p) { s = p; });
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(cap.Contains("加载:Icons:a错误！！"));
    EXPECT_TRUE(cap.Contains("加载 icons.u3d 出错！"));
    EXPECT_TRUE(cap.Contains("icons.u3d: table, dependency or data block past the end of the file"));
    std::shared_ptr<engine::assets::AudioClipAsset> c;
    loader.LoadAudio<engine::assets::AudioClipAsset>("Sounds", "BGM_Main", [&](auto a) { c = a; });
    EXPECT_EQ(c, nullptr);
    EXPECT_TRUE(cap.Contains("Sounds:BGM_Main: entry checksum mismatch"));
}

TEST_F(PackedGame, MissingManifestLogsOnceAndBundlesOpenWithoutDependencies) {
    // Removed before the loader is created, since construction is when the manifest is read; the
    // log capture starts earlier for the same reason.
    fs::remove(fx.out / "AssetBundleRes" / "Android" / "Android");
    engine::Log::Capture cap;
    game::AssetsBundleLoader loader;
    EXPECT_TRUE(cap.Contains("缺少资源清单"));
    engine::Transform* t = nullptr;
    loader.LoadPfefab("Home_Panel", [&](engine::Transform* p) { t = p; });
    EXPECT_NE(t, nullptr);
    // With no manifest the loader knows of no dependencies: the panel itself loads, but the icon
    // bundle is never opened.
    EXPECT_EQ(loader.OpenCount("icons.u3d"), 0);
}

TEST_F(PackedGame, ManagerInitStartsTheReleaseTimer) {
    auto* mgr = game::AssetsLoaderMgr::Ins();
    ASSERT_NE(mgr, nullptr);
    ASSERT_TRUE(mgr->Init());
    EXPECT_EQ(game::GameConfSetting::Inst().resLoadModel, game::ResLoadModel::AssetBundleMode);
    std::weak_ptr<engine::assets::AudioClipAsset> clip;
    mgr->LoadAsset<engine::assets::AudioClipAsset>("Sounds", "click1", [&](auto c) { clip = c; });
    ASSERT_FALSE(clip.expired());
    // The engine caps how much time one frame may add. Raising the cap to a second makes each
    // one-second frame below count in full.
    engine::Time::SetMaximumDeltaTime(1.0f);
    // 299 s pass and the clip is still held; two more frames make 301 s, past the sweep.
    engine.Run(299, 1.0);
    EXPECT_FALSE(clip.expired());  // the registry holds it until the sweep
    engine.Run(2, 1.0);
    EXPECT_TRUE(clip.expired());
    EXPECT_EQ(game::AssetsLoaderMgr::LoadExcleData<std::vector<GreetingRow>>("Greeting").size(), 2u);
}

TEST_F(PackedGame, ManagerInitStopsTheBootWhenTheParametersCannotBeRead) {
    std::filesystem::remove(fx.out / engine::assets::kBuiltinResourcesFile);
    // Needed again after the removal, so nothing read from the old container can satisfy Init.
    fx.UseOutput();
    engine::Log::Capture cap;
    auto* mgr = game::AssetsLoaderMgr::Ins();
    EXPECT_FALSE(mgr->Init());
    // The message names the container and why it could not be used, not just the entry.
    EXPECT_EQ(cap.Count("启动中止：SDK 参数无法读取（FrameworkAssets/GameData0: " +
                        (fx.out / engine::assets::kBuiltinResourcesFile).string() +
                        ": cannot open file: No such file or directory）"),
              1u);
    // A failed Init leaves no loader behind, and later load requests must neither crash nor call
    // back; FAIL() in the callback catches the latter.
    EXPECT_EQ(mgr->assetsLoader, nullptr);
    mgr->LoadPfefab("Home_Panel", [](engine::Transform*) { FAIL(); });
}
