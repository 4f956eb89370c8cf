// The bundle loader on hand-made files: dependency cycles and unsafe names in the manifest.
#include "game/framework/assets/assets_bundle_loader.h"
#include "game/framework/assets/sdk_params_loader.h"

#include "engine/assets/asset_registry.h"
#include "engine/assets/bundle_file.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::assets::BundleWriter;
using engine::assets::EntryType;

namespace {

// Builds small bundles in a temporary folder laid out like the streaming assets and lets the real
// loader read them. The manifest is itself a bundle, saved under the folder's own name, Android,
// and it must be on disk before a loader is constructed, because the loader checks it then. The
// tests then load by name and read the outcome from the open counts, the bundle cache and the
// captured log.
class AssetsLoaderCycles : public ::testing::Test {
protected:
    void SetUp() override {
        tmp = std::make_unique<shelter_test::TempDir>("shelter-cycle");
        root = tmp->path();
        dir = root / "AssetBundleRes" / "Android";
        fs::create_directories(dir);
        engine::platform::SetStreamingAssetsPath(root);
        // No parameter files: the key is 0, so the files here carry no filler.
        game::SdkParamsLoader::textSource() = [](std::string_view) { return std::nullopt; };
    }
    void TearDown() override {
        // The streaming path still points into the deleted folder until the next line clears it,
        // and it is global, so it would reach later tests.
        tmp.reset();
        engine::platform::SetStreamingAssetsPath({});
        game::SdkParamsLoader::Reset();
        engine::assets::AssetRegistry::Clear();
    }
    void WriteBundle(const std::string& file, const std::string& entry, const std::string& text) {
        BundleWriter w;
        w.Add(entry, EntryType::Text, {text.begin(), text.end()});
        Save(file, w.Build());
    }
    void Save(const std::string& file, const engine::assets::Bytes& b) {
        std::ofstream(dir / file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                          static_cast<std::streamsize>(b.size()));
    }
    void WriteManifest(const std::string& json) {
        BundleWriter w;
        w.Add("AssetBundleManifest", EntryType::Manifest, {json.begin(), json.end()});
        Save("Android", w.Build());
    }
    std::unique_ptr<shelter_test::TempDir> tmp;
    fs::path root, dir;
};

}  // namespace

TEST_F(AssetsLoaderCycles, ACycleIsCutWithALogLineAndEverythingStillLoads) {
    WriteManifest(R"({"bundles": [{"name": "a.u3d", "dependencies": ["b.u3d"]},
                                  {"name": "b.u3d", "dependencies": ["a.u3d"]}]})");
    WriteBundle("a.u3d", "ta", "from a");
    WriteBundle("b.u3d", "tb", "from b");
    game::AssetsBundleLoader loader;
    engine::Log::Capture cap;
    std::shared_ptr<engine::assets::TextAsset> t;
    // The name is given as "A" and finds a.u3d, so case and suffix are the loader's work. The
    // callback has run by the time LoadAsset returns, which the check below relies on.
    loader.LoadAsset<engine::assets::TextAsset>("A", "ta", [&](auto a) { t = a; });
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "from a");
    // Each bundle is opened once although each names the other as a dependency.
    EXPECT_EQ(loader.OpenCount("a.u3d"), 1);
    EXPECT_EQ(loader.OpenCount("b.u3d"), 1);
    EXPECT_EQ(cap.Count("资源包依赖成环，已在 a.u3d 处截断"), 2u);  // once opening, once releasing
    EXPECT_EQ(loader.assetBundleCachesDic["b.u3d"].Bundle, nullptr);
}

TEST_F(AssetsLoaderCycles, UnsafeManifestNamesNeverBecomePaths) {
    WriteManifest(R"({"bundles": [{"name": "a.u3d", "dependencies": ["../../etc/passwd", "B.u3d"]}]})");
    WriteBundle("a.u3d", "ta", "from a");
    // The capture starts before the loader, since the manifest's complaints are logged during
    // construction. Both dependencies are refused, B.u3d too, although it holds no path.
    engine::Log::Capture cap;
    game::AssetsBundleLoader loader;
    EXPECT_EQ(cap.Count("资源清单: dependency of a.u3d not allowed"), 2u);
    loader.LoadAsset<engine::assets::TextAsset>("a", "ta", nullptr);
    EXPECT_EQ(loader.OpenCount("a.u3d"), 1);
    // A refused dependency leaves no cache entry, so a.u3d stands alone.
    EXPECT_EQ(loader.assetBundleCachesDic.size(), 1u);
    // A caller's name with a path in it is refused too.
    loader.LoadAsset<engine::assets::TextAsset>("../x", "ta", nullptr);
    EXPECT_TRUE(cap.Contains("加载 ../x.u3d 出错！"));
}
