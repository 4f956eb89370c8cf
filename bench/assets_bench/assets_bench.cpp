// Asset loading and packing costs: a large bundle opened for one sprite, and a full pack.
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/image_codec.h"
#include "engine/platform/paths.h"
#include "tools/pack/content_packer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace engine::assets;

namespace {

// An existing folder is kept with its contents, which lets BigBundle find the file of an earlier
// run.
fs::path TempDir(const char* name) {
    fs::path p = fs::temp_directory_path() / name;
    fs::create_directories(p);
    return p;
}

// 50 MB of opaque entries around a 64x64 atlas with two sprites, behind a 42-byte filler.
fs::path BigBundle() {
    const fs::path file = TempDir("shelter-assets-bench") / "big.u3d";
    // The five blobs alone come to 50 << 20 bytes, so a complete file is larger than that. Size is
    // the only check: after changing what is built below, delete the old file or it will be used
    // again.
    if (fs::exists(file) && fs::file_size(file) > 50u << 20) {
        return file;
    }
    std::vector<std::uint8_t> rgba(64 * 64 * 4, 200);
    BundleWriter real;
    for (int i = 0; i < 5; ++i) {
        real.Add("blob" + std::to_string(i), EntryType::Binary, Bytes(10u << 20, static_cast<std::uint8_t>(i)));
    }
    real.Add("Icons", EntryType::Texture, EncodePng(64, 64, rgba));
    // The sheet finds its atlas by the entry name "Icons". Its two 32 x 32 rects lie side by side,
    // at x 0 and x 32.
    const std::string sheet = R"({"texture": "Icons", "sprites": [{"name": "a", "rect": [0, 0, 32, 32]},
                                  {"name": "b", "rect": [32, 0, 32, 32]}]})";
    real.Add("Icons.sprites", EntryType::SpriteList, Bytes(sheet.begin(), sheet.end()));
    // The filler length, 42, must match the one passed to AssetBundle::Open.
    const Bytes bytes = real.Build(42, 1);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
}

void BM_OpenLargeBundleAndLoadOneSprite(benchmark::State& state) {
    const fs::path file = BigBundle();
    for (auto _ : state) {
        std::string why;
        auto bundle = AssetBundle::Open(file, 42, &why);
        // A failed open also leaves `sprite` null, so the one check below covers both failures,
        // with the reason in `why`.
        auto sprite = bundle ? bundle->Load<Sprite>("b", AssetKind::Sprite, &why) : nullptr;
        if (!sprite) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(why.c_str());
            break;
        }
        benchmark::DoNotOptimize(sprite->texture->rgba.data());
        // Unloading and clearing the registry make the next iteration load from the file again.
        // Both are inside the timed part.
        bundle->Unload();
        AssetRegistry::Clear();
    }
    state.counters["bundle_MB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_OpenLargeBundleAndLoadOneSprite)->Unit(benchmark::kMillisecond);

// Packs the project's content with the build's configuration into a scratch folder.
void BM_PackAllContent(benchmark::State& state) {
    const fs::path build = engine::platform::ExecutableDir().parent_path();  // build/<config>
    const char* src = std::getenv("SHELTER_SOURCE_DIR");
    // Without the variable, the source root is taken as two levels above build/<config>.
    const fs::path source = src ? fs::path(src) : build.parent_path().parent_path();
    std::string why;
    auto config = tools::pack::LoadPackConfig(build / "generated" / "pack_config.json", &why);
    if (!config) {
        state.SkipWithError(why.c_str());
        return;
    }
    tools::pack::PackOptions o;
    o.contentDir = source / "content";
    o.generatedDir = build / "generated";
    o.outDir = TempDir("shelter-pack-bench") / "streaming";
    o.config = *config;
    // The output folder outlives each iteration, so a full pack is requested every time.
    o.force = true;
    for (auto _ : state) {
        const auto res = tools::pack::Pack(o);
        if (!res.ok) {
            // A failed pack may carry no message, so the list is checked before its first entry is
            // read.
            state.SkipWithError(res.errors.empty() ? "pack failed" : res.errors[0].c_str());
            break;
        }
    }
}
BENCHMARK(BM_PackAllContent)->Unit(benchmark::kMillisecond);

}  // namespace
