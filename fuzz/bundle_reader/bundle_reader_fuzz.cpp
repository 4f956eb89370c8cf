// Fuzzes the bundle reader: the first byte's low 7 bits are the read offset, the rest the
// file. Entry checksums stop most mutations at the table, so with the top bit set the rest
// also goes straight to the entry decoders (PNG, sprite sheet, manifest JSON).
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/sprite_sheet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::assets;
    if (size < 1) {
        return 0;
    }
    BundleFile::SetLoadBudgetKB(4096);
    Bytes file(data + 1, data + size);
    std::string why;
    if (data[0] & 0x80) {
        Texture tex;
        DecodePng(file, tex, &why);
        if (auto sheet = ParseSpriteSheet(AsText(file), &why)) {
            SpriteSheetFits(*sheet, 64, 64, &why);
            ParseSpriteSheet(SpriteSheetToJson(*sheet).dump(), &why);
        }
        std::vector<std::string> problems;
        const auto j = nlohmann::json::parse(file.begin(), file.end(), nullptr, false);
        if (auto manifest = BundleManifest::FromJson(j, &problems, &why)) {
            manifest->FindCycle();
        }
    }
    auto bundle = AssetBundle::FromMemory("fuzz.u3d", std::move(file), data[0] & 0x7F, &why);
    if (!bundle) {
        return 0;
    }
    for (AssetKind k : {AssetKind::Text, AssetKind::Texture, AssetKind::Sprite, AssetKind::AudioClip, AssetKind::Font,
                        AssetKind::Template, AssetKind::Scene, AssetKind::SkeletonData, AssetKind::Binary}) {
        bundle->LoadAllAssets(k);
    }
    if (auto m = bundle->Load<ManifestAsset>("AssetBundleManifest", AssetKind::Manifest)) {
        std::vector<std::string> problems;
        if (auto manifest = BundleManifest::FromJson(m->json, &problems, &why)) {
            manifest->FindCycle();
        }
    }
    bundle->Unload();
    AssetRegistry::UnloadUnusedAssets();
    return 0;
}
