/*
 * Opens asset bundles by name and hands out what is in them through callbacks, which run before
 * the load call returns. A request goes from LoadOne to GetBundle and OpenBundle, which opens the
 * dependencies listed in the manifest first and keeps the bundle cached until ReleaseBundle. Built
 * templates and sprites are cached separately, misses included, so repeated requests do not reach
 * the bundles. Without a manifest the loader still works, but opens bundles without their
 * dependencies.
 */
#include "game/framework/assets/assets_bundle_loader.h"

#include "engine/assets/bundle_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "game/framework/assets/data_scrambler.h"
#include "game/framework/assets/streaming_assets_path.h"

#include <algorithm>

namespace game {

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void LogOpenFailure(const std::string& file, const std::string& reason) {
    engine::Log::Error("加载 " + file + " 出错！");
    engine::Log::Error(file + ": " + reason);
}

}  // namespace

// The manifest passes through three steps: open the bundle named after the platform, load its
// manifest asset, parse the JSON. A failure at any of them is logged and leaves
// assetBundleManifest null, which Dependencies reads as "none".
AssetsBundleLoader::AssetsBundleLoader() {
    loadedObjDic.reserve(100);
    loadedSpriteDic.reserve(100);
    engine::assets::BundleFile::SetLoadBudgetKB(16384);
    const std::string path = StreamingAssetsPath::GetAssetBundleDirPath() + StreamingAssetsPath::GetRunTimePlatformName();
    std::string reason;
    manifestAssetbundle = engine::assets::AssetBundle::Open(path, static_cast<std::uint64_t>(DataScrambler::GetDataKey()), &reason);
    if (!manifestAssetbundle) {
        LogOpenFailure(StreamingAssetsPath::GetRunTimePlatformName(), reason);
        engine::Log::Error("缺少资源清单，资源包将不带依赖打开");
        return;
    }
    auto m = manifestAssetbundle->Load<engine::assets::ManifestAsset>("AssetBundleManifest", AssetKind::Manifest, &reason);
    if (!m) {
        engine::Log::Error("资源清单 AssetBundleManifest 无法读取（" + reason + "），资源包将不带依赖打开");
        return;
    }
    std::vector<std::string> problems;
    assetBundleManifest = engine::assets::BundleManifest::FromJson(m->json, &problems, &reason);
    // Logged whether or not parsing succeeded, since a manifest can be usable and still have
    // faulty entries.
    for (const auto& p : problems) {
        engine::Log::Error("资源清单: " + p);
    }
    if (!assetBundleManifest) {
        engine::Log::Error("资源清单无法解析（" + reason + "），资源包将不带依赖打开");
    }
}

AssetsBundleLoader::~AssetsBundleLoader() {
    // Templates are built as children of the holder, so destroying it takes them along.
    if (holder_) {
        engine::Object::Destroy(holder_.get());
    }
}

const std::vector<std::string>& AssetsBundleLoader::Dependencies(const std::string& fileName) const {
    // Static because a reference is returned; it must outlive the call.
    static const std::vector<std::string> kNone;
    return assetBundleManifest ? assetBundleManifest->GetDirectDependencies(fileName) : kNone;
}

int AssetsBundleLoader::OpenCount(const std::string& bundleFileName) const {
    auto it = opens_.find(bundleFileName);
    return it == opens_.end() ? 0 : it->second;
}

// Expects the lower-case file name with its extension, as GetBundle builds it. Returns null on
// failure, and the cache keeps ownership of the bundle.
engine::assets::AssetBundle* AssetsBundleLoader::OpenBundle(const std::string& f) {
    // A released bundle leaves its entry behind with an empty pointer, so finding the key alone
    // does not mean the bundle is open.
    if (auto it = assetBundleCachesDic.find(f); it != assetBundleCachesDic.end() && it->second.Bundle) {
        return it->second.Bundle.get();
    }
    // Stops endless recursion: if a needs b and b needs a, the inner request for a gets null, b
    // opens without it, and then a opens normally.
    if (opening_.count(f)) {
        engine::Log::Error("资源包依赖成环，已在 " + f + " 处截断");
        return nullptr;
    }
    opening_.insert(f);
    for (const auto& dep : Dependencies(f)) {
        // The result is ignored on purpose of the flow: a dependency that fails is logged by its
        // own call and does not stop this bundle.
        OpenBundle(Lower(dep));
    }
    opening_.erase(f);
    // Checked before the name is joined to the directory, so a name with a path separator never
    // becomes part of a path.
    if (!engine::assets::IsSafeBundleFileName(f)) {
        LogOpenFailure(f, "bundle name not allowed: only a-z 0-9 _ . - may be used");
        return nullptr;
    }
    std::string reason;
    auto bundle = engine::assets::AssetBundle::Open(StreamingAssetsPath::GetAssetBundleDirPath() + f,
                                                    static_cast<std::uint64_t>(DataScrambler::GetDataKey()), &reason);
    // Counts attempts, failed ones included; a cache hit returns earlier and is not counted.
    ++opens_[f];
    if (!bundle) {
        LogOpenFailure(f, reason);
        return nullptr;
    }
    auto& cache = assetBundleCachesDic[f];
    cache.Bundle = std::move(bundle);
    return cache.Bundle.get();
}

engine::assets::AssetBundle* AssetsBundleLoader::GetBundle(const std::string& name) {
    return OpenBundle(Lower(name) + ".u3d");
}

// Walks the dependencies first, as opening does, with its own set against cycles. A name that is
// not open is skipped quietly after its dependencies have been visited.
void AssetsBundleLoader::ReleaseBundle(const std::string& fileName) {
    const std::string f = Lower(fileName);
    if (releasing_.count(f)) {
        engine::Log::Error("资源包依赖成环，已在 " + f + " 处截断");
        return;
    }
    releasing_.insert(f);
    for (const auto& dep : Dependencies(f)) {
        ReleaseBundle(dep);
    }
    releasing_.erase(f);
    if (auto it = assetBundleCachesDic.find(f); it != assetBundleCachesDic.end() && it->second.Bundle) {
        it->second.Bundle->Unload();  // assets already taken stay alive
        it->second.Bundle.reset();
    }
}

AssetPtr AssetsBundleLoader::LoadOne(const std::string& bundle, const std::string& asset, AssetKind kind, bool release) {
    std::string reason;
    AssetPtr got;
    if (auto* b = GetBundle(bundle)) {
        got = b->LoadAsset(asset, kind, &reason);
    }
    if (!got) {
        engine::Log::Error("加载:" + bundle + ":" + asset + "错误！！");
        // The two plain "not found" reasons add nothing to the line above, and an empty reason
        // means the bundle did not open, which OpenBundle has logged. What remains is an unusual
        // failure worth its own line.
        if (!reason.empty() && reason != "no such asset of that type" && reason != "no such sprite") {
            engine::Log::Error(bundle + ":" + asset + ": " + reason);
        }
        return nullptr;
    }
    // Safe for the result to outlast this, since got shares ownership of the asset.
    if (release) {
        ReleaseBundle(Lower(bundle) + ".u3d");
    }
    return got;
}

engine::Transform* AssetsBundleLoader::TemplateHolder() {
    if (!holder_) {
        engine::GameObject* go = engine::GameObject::Create("AssetsTemplates");
        if (!go) {
            return nullptr;
        }
        // Inactive before anything is built under it, so the templates are not active in the
        // scene; DontDestroyOnLoad keeps them across scene changes, as loadedObjDic goes on
        // pointing to them.
        go->SetActive(false);
        engine::Object::DontDestroyOnLoad(go);
        holder_ = go;
    }
    return holder_->transform();
}

// Hands out the shared template itself, not a copy, and calls back with null on a miss.
// LoadGameobj is the one that makes copies.
void AssetsBundleLoader::LoadPfefab(const std::string& name, std::function<void(engine::Transform*)> callback) {
    auto it = loadedObjDic.find(name);
    if (it == loadedObjDic.end()) {
        engine::Ref<engine::Transform> built;
        auto t = std::dynamic_pointer_cast<engine::assets::TemplateAsset>(LoadOne(name, name, AssetKind::Template, true));
        if (t) {
            engine::Transform* holder = TemplateHolder();
            engine::GameObject* go =
                holder ? engine::SceneLoader::BuildObject(t->json, holder, Lower(name) + ".u3d:" + name) : nullptr;
            if (go) {
                built = go->transform();
            } else {
                engine::Log::Error("加载:" + name + ":" + name + "错误！！");
            }
        }
        it = loadedObjDic.emplace(name, built).first;  // a miss is kept too
    }
    if (callback) {
        callback(it->second.get());
    }
}

void AssetsBundleLoader::LoadGameobj(const std::string& name, std::function<void(engine::Transform*)> callback) {
    engine::Transform* prefab = nullptr;
    // Capturing prefab by reference works because LoadPfefab calls back before it returns.
    LoadPfefab(name, [&](engine::Transform* t) { prefab = t; });
    // On a missing template the callback is not called at all, unlike in LoadPfefab.
    if (!prefab) {
        engine::Log::Error("加载" + name + "失败");
        return;
    }
    if (callback) {
        engine::GameObject* copy = engine::Object::Instantiate(prefab->gameObject());
        callback(copy ? copy->transform() : nullptr);
    }
}

void AssetsBundleLoader::LoadTexture(const std::string& bundle, const std::string& sprite,
                                     std::function<void(SpritePtr)> callback) {
    // The caller's letter case; built in a kept buffer, so a cached sprite costs no allocation.
    static thread_local std::string keyBuffer;
    keyBuffer.assign(bundle).append("_").append(sprite);
    auto it = loadedSpriteDic.find(keyBuffer);
    if (it == loadedSpriteDic.end()) {
        std::string key = keyBuffer;  // the load below may ask for other sprites
        auto s = std::dynamic_pointer_cast<engine::assets::Sprite>(LoadOne(bundle, sprite, AssetKind::Sprite, true));
        // A failed load is stored as null, so the same missing sprite is not looked for again
        // until UnloadAsset clears its entry.
        it = loadedSpriteDic.emplace(std::move(key), std::move(s)).first;
    }
    if (callback) {
        callback(it->second);
    }
}

// Bypasses the sprite cache and leaves the bundle open. The map is keyed by sprite name, so of two
// sprites with one name the later stays; a bundle that fails to open gives an empty map.
void AssetsBundleLoader::LoadAllTexture(const std::string& bundle,
                                        std::function<void(std::map<std::string, SpritePtr>)> callback) {
    std::map<std::string, SpritePtr> out;
    if (auto* b = GetBundle(bundle)) {
        for (auto& a : b->LoadAllAssets(AssetKind::Sprite)) {
            auto s = std::dynamic_pointer_cast<engine::assets::Sprite>(a);
            out[s->name] = s;
        }
    }
    if (callback) {
        callback(std::move(out));
    }
}

// Keeps no cache here: each call goes through LoadOne and closes the bundle again after a
// successful load.
void AssetsBundleLoader::LoadAssetOfKind(AssetKind kind, const std::string& bundle, const std::string& name,
                                         std::function<void(AssetPtr)> callback) {
    auto a = LoadOne(bundle, name, kind, true);
    if (callback) {
        callback(std::move(a));
    }
}

// Leaves the bundle open afterwards, and still calls back with an empty list when it cannot be
// opened.
void AssetsBundleLoader::LoadAllAssetsOfKind(AssetKind kind, const std::string& bundle,
                                             std::function<void(std::vector<AssetPtr>)> callback) {
    auto* b = GetBundle(bundle);
    if (!b) {
        engine::Log::Error("加载:" + bundle + "错误！！");
        if (callback) {
            callback({});
        }
        return;
    }
    auto all = b->LoadAllAssets(kind);
    if (callback) {
        callback(std::move(all));
    }
}

void AssetsBundleLoader::LoadAudioOfKind(AssetKind kind, const std::string& bundle, const std::string& name,
                                         std::function<void(AssetPtr)> callback) {
    // Sound bundles are used again and again: they stay open.
    auto a = LoadOne(bundle, name, kind, false);
    if (callback) {
        callback(std::move(a));
    }
}

// Takes the file name with its extension, since ReleaseBundle looks it up as given apart from
// case. Templates in loadedObjDic are not touched.
void AssetsBundleLoader::UnloadAsset(const std::string& bundleFileName) {
    ReleaseBundle(Lower(bundleFileName));
    // The bundle's sprites handed out so far are no longer kept here: they go with their users.
    std::string prefix = Lower(bundleFileName);
    if (prefix.ends_with(".u3d")) prefix.resize(prefix.size() - 4);
    prefix += '_';
    // Keys keep the caller's letter case, so they are lowered for the comparison: "Hero.u3d" gives
    // the prefix "hero_", which drops "Hero_Icon". Stored misses go too, so they can be tried
    // again.
    std::erase_if(loadedSpriteDic, [&](const auto& kv) { return Lower(kv.first).starts_with(prefix); });
}

}  // namespace game
