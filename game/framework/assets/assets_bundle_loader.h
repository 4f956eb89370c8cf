// The bundle loader: opens bundles with their dependencies, caches templates and sprites.
#pragma once

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/core/object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

using engine::assets::AssetKind;
using AssetPtr = std::shared_ptr<engine::assets::Asset>;
using SpritePtr = std::shared_ptr<engine::assets::Sprite>;

// Every load answers before it returns and hands its result to the callback; a failed
// load logs and hands over nothing (nullptr). Callbacks may be empty: the load and the
// caches still happen.
class IAssetsLoader {
public:
    virtual ~IAssetsLoader() = default;
    // The object template itself (not an instance): its transform, or nullptr.
    virtual void LoadPfefab(const std::string& name, std::function<void(engine::Transform*)> callback) = 0;
    // A new instance of the template (made only when there is a callback).
    virtual void LoadGameobj(const std::string& name, std::function<void(engine::Transform*)> callback) = 0;
    virtual void LoadTexture(const std::string& bundle, const std::string& sprite,
                             std::function<void(SpritePtr)> callback) = 0;
    virtual void LoadAllTexture(const std::string& bundle,
                                std::function<void(std::map<std::string, SpritePtr>)> callback) = 0;
    // The generic loads, by kind; LoadAsset<T> and friends below pick the kind from T.
    virtual void LoadAssetOfKind(AssetKind kind, const std::string& bundle, const std::string& name,
                                 std::function<void(AssetPtr)> callback) = 0;
    virtual void LoadAllAssetsOfKind(AssetKind kind, const std::string& bundle,
                                     std::function<void(std::vector<AssetPtr>)> callback) = 0;
    virtual void LoadAudioOfKind(AssetKind kind, const std::string& bundle, const std::string& name,
                                 std::function<void(AssetPtr)> callback) = 0;
    // Bundle file name (name + ".u3d", any case): release it and, recursively, its dependencies.
    virtual void UnloadAsset(const std::string& bundleFileName) = 0;

    template <class T>
    void LoadAsset(const std::string& bundle, const std::string& name, std::function<void(std::shared_ptr<T>)> cb) {
        LoadAssetOfKind(engine::assets::AssetKindOf<T>(), bundle, name, Typed<T>(std::move(cb)));
    }
    template <class T>
    void LoadAllAssets(const std::string& bundle, std::function<void(std::vector<std::shared_ptr<T>>)> cb) {
        LoadAllAssetsOfKind(engine::assets::AssetKindOf<T>(), bundle, [cb](std::vector<AssetPtr> all) {
            std::vector<std::shared_ptr<T>> out;
            for (auto& a : all) {
                if (auto t = std::dynamic_pointer_cast<T>(a)) {
                    out.push_back(std::move(t));
                }
            }
            if (cb) {
                cb(std::move(out));
            }
        });
    }
    template <class T>
    void LoadAudio(const std::string& bundle, const std::string& name, std::function<void(std::shared_ptr<T>)> cb) {
        LoadAudioOfKind(engine::assets::AssetKindOf<T>(), bundle, name, Typed<T>(std::move(cb)));
    }

private:
    template <class T>
    static std::function<void(AssetPtr)> Typed(std::function<void(std::shared_ptr<T>)> cb) {
        return [cb = std::move(cb)](AssetPtr a) {
            if (cb) {
                cb(std::dynamic_pointer_cast<T>(a));
            }
        };
    }
};

// Holds one opened bundle, or nothing once it has been released.
struct BundleCache {
    std::shared_ptr<engine::assets::AssetBundle> Bundle;
    void AddRefenceCount() {}
};

class AssetsBundleLoader final : public IAssetsLoader {
public:
    // Sets the 16384 KB loading budget and opens the manifest bundle (kept open).
    AssetsBundleLoader();
    // Takes its templates with it.
    ~AssetsBundleLoader() override;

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

    // Caches, exposed for tests and the developer console. Templates are built once from
    // their JSON under an inactive holder object that survives scene loads, so they never
    // wake; instances are clones of them.
    std::unordered_map<std::string, engine::Ref<engine::Transform>> loadedObjDic;
    std::unordered_map<std::string, SpritePtr> loadedSpriteDic;
    std::map<std::string, BundleCache> assetBundleCachesDic;
    std::shared_ptr<engine::assets::AssetBundle> manifestAssetbundle;
    std::optional<engine::assets::BundleManifest> assetBundleManifest;

    // How many times a bundle file was actually opened (tests check the caches with it).
    int OpenCount(const std::string& bundleFileName) const;

private:
    engine::assets::AssetBundle* OpenBundle(const std::string& fileName);
    engine::assets::AssetBundle* GetBundle(const std::string& name);
    AssetPtr LoadOne(const std::string& bundle, const std::string& asset, AssetKind kind, bool release);
    void ReleaseBundle(const std::string& fileName);
    const std::vector<std::string>& Dependencies(const std::string& fileName) const;
    engine::Transform* TemplateHolder();

    std::set<std::string> opening_;   // files being opened, to cut dependency cycles
    std::set<std::string> releasing_;  // same for releasing
    std::map<std::string, int> opens_;
    engine::Ref<engine::GameObject> holder_;
};

}  // namespace game
