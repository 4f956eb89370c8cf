/*
 * Starts asset loading and passes each load on to the loader held in assetsLoader. Init has to
 * succeed first: it checks that the SDK parameters can be read, creates the bundle loader and
 * starts the timer that sweeps unreferenced assets. Until then assetsLoader is null and a
 * forwarded call returns without running its callback, unlike a failed load, which hands over
 * nothing through the callback.
 */
#include "game/framework/assets/assets_loader_mgr.h"

#include "engine/assets/asset_registry.h"
#include "engine/core/log.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/assets/sdk_params_loader.h"

namespace game {

bool AssetsLoaderMgr::Init() {
    GameConfSetting::Inst().resLoadModel = ResLoadModel::AssetBundleMode;
    engine::Object::DontDestroyOnLoad(gameObject());
    // Every bundle and scrambled sheet needs the data key: without it nothing can load,
    // so say which file failed (never what it holds) and let the boot stop here.
    if (!SdkParamsLoader::GetParams()) {
        // Returning here leaves no new loader and no timer; the load model and the scene-load
        // survival set above stay in place.
        engine::Log::Error("启动中止：SDK 参数无法读取（" + SdkParamsLoader::LastFailure() + "）");
        return false;
    }
    if (GameConfSetting::Inst().resLoadModel == ResLoadModel::AssetBundleMode) {
        // On a repeated Init the new loader is built before the old one is destroyed, and the old
        // one takes its templates along, so transforms got from LoadPfefab must not be kept across
        // it.
        assetsLoader = std::make_unique<AssetsBundleLoader>();
    }
    // Cancelled first so that a repeated Init leaves one timer running, not two; both calls must
    // use the same name.
    CancelInvoke("UnloadResousce");
    InvokeRepeating("UnloadResousce", [this] { UnloadResousce(); }, kReleaseSeconds, kReleaseSeconds);
    return true;
}

// Works on the registry directly, so it does not depend on assetsLoader being set.
void AssetsLoaderMgr::UnloadResousce() {
    engine::assets::AssetRegistry::UnloadUnusedAssets();
}

void AssetsLoaderMgr::LoadPfefab(const std::string& name, std::function<void(engine::Transform*)> callback) {
    if (assetsLoader) {
        assetsLoader->LoadPfefab(name, std::move(callback));
    }
}

void AssetsLoaderMgr::LoadGameobj(const std::string& name, std::function<void(engine::Transform*)> callback) {
    if (assetsLoader) {
        assetsLoader->LoadGameobj(name, std::move(callback));
    }
}

void AssetsLoaderMgr::LoadTexture(const std::string& bundle, const std::string& sprite,
                                  std::function<void(SpritePtr)> callback) {
    if (assetsLoader) {
        assetsLoader->LoadTexture(bundle, sprite, std::move(callback));
    }
}

void AssetsLoaderMgr::LoadAllTexture(const std::string& bundle,
                                     std::function<void(std::map<std::string, SpritePtr>)> callback) {
    if (assetsLoader) {
        assetsLoader->LoadAllTexture(bundle, std::move(callback));
    }
}

void AssetsLoaderMgr::LoadAssetOfKind(AssetKind kind, const std::string& bundle, const std::string& name,
                                      std::function<void(AssetPtr)> callback) {
    if (assetsLoader) {
        assetsLoader->LoadAssetOfKind(kind, bundle, name, std::move(callback));
    }
}

void AssetsLoaderMgr::LoadAllAssetsOfKind(AssetKind kind, const std::string& bundle,
                                          std::function<void(std::vector<AssetPtr>)> callback) {
    if (assetsLoader) {
        assetsLoader->LoadAllAssetsOfKind(kind, bundle, std::move(callback));
    }
}

void AssetsLoaderMgr::LoadAudioOfKind(AssetKind kind, const std::string& bundle, const std::string& name,
                                      std::function<void(AssetPtr)> callback) {
    if (assetsLoader) {
        assetsLoader->LoadAudioOfKind(kind, bundle, name, std::move(callback));
    }
}

void AssetsLoaderMgr::UnloadAsset(const std::string& bundleFileName) {
    if (assetsLoader) {
        assetsLoader->UnloadAsset(bundleFileName);
    }
}

}  // namespace game
