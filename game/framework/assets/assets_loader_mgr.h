// The one entry point for loading assets by name and configuration sheets by sheet name.
#pragma once

#include "game/framework/assets/assets_bundle_loader.h"
#include "game/framework/assets/excle_data_loader.h"
#include "game/framework/util/singleton.h"

#include <memory>

namespace game {

class AssetsLoaderMgr : public Singleton_Keep<AssetsLoaderMgr>, public IAssetsLoader {
public:
    AssetsLoaderMgr() = default;

    // Boot step: the bundle load model, survive scene loads, the bundle loader and the
    // 300 s release timer. False, with one log line naming the parameter file and step,
    // when the SDK parameters (and so the data key) cannot be read: the boot stops there.
    bool Init();
    // Frees every loaded asset nothing references any more (run by the release timer).
    void UnloadResousce();

    // The sheet's content mapped onto T (a table front asks for a vector of its rows).
    template <class T>
    static T LoadExcleData(std::string_view sheet) {
        return ExcleDataLoader::Load<T>(sheet);
    }
    // The sheet's unscrambled text, for the table seam of the config layer.
    static std::optional<std::string> LoadExcleText(std::string_view sheet) { return ExcleDataLoader::LoadText(sheet); }

    // IAssetsLoader: forwarded unchanged to the bundle loader (nothing happens before Init).
    void LoadPfefab(const std::string& name, std::function<void(engine::Transform*)> callback) override;
    void LoadGameobj(const std::string& name, std::function<void(engine::Transform*)> callback) override;
    void LoadTexture(const std::string& bundle, const std::string& sprite,
                     std::function<void(SpritePtr)> callback) override;
    void LoadAllTexture(const std::string& bundle,
                        std::function<void(std::map<std::string, SpritePtr>)> callback) override;
    void LoadAssetOfKind(AssetKind kind, const std::string& bundle, const std::string& name,
                         std::function<void(AssetPtr)> callback) override;
    void LoadAllAssetsOfKind(AssetKind kind, const std::string& bundle,
                             std::function<void(std::vector<AssetPtr>)> callback) override;
    void LoadAudioOfKind(AssetKind kind, const std::string& bundle, const std::string& name,
                         std::function<void(AssetPtr)> callback) override;
    void UnloadAsset(const std::string& bundleFileName) override;

    std::unique_ptr<IAssetsLoader> assetsLoader;

    static constexpr float kReleaseSeconds = 300.0f;
};

}  // namespace game
