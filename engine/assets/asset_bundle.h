// An opened asset bundle: typed, lazy loads of its entries; unloading keeps taken assets.
#pragma once

#include "engine/assets/asset_types.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/sprite_sheet.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::assets {

// What a caller asks a bundle for. Sprite is served from the sprite sheets of the bundle.
enum class AssetKind : std::uint8_t {
    Any,
    Text,
    Texture,
    Sprite,
    AudioClip,
    Font,
    Template,
    Scene,
    SkeletonData,
    Manifest,
    Binary,
};

class AssetBundle {
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Reads the header and entry table only. nullptr with a reason.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& path, std::uint64_t baseOffset,
                                             std::string* reason);
    static std::shared_ptr<AssetBundle> FromMemory(std::string name, Bytes data, std::uint64_t baseOffset,
                                                   std::string* reason);

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return file_ != nullptr; }
    // Direct dependencies stored in the bundle itself (the manifest is the authority).
    std::vector<std::string> Dependencies() const;
    const std::vector<BundleEntryInfo>& Entries() const;

    // One asset; nullptr with a reason when missing or bad (checksum, type, image).
    // A second load of the same name while the asset lives returns the same object.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetKind kind, std::string* reason = nullptr);
    template <class T>
    std::shared_ptr<T> Load(std::string_view name, AssetKind kind, std::string* reason = nullptr) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, kind, reason));
    }
    // Every asset of that kind, in entry order (sprites in sheet order). Bad entries are skipped.
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(AssetKind kind);
    std::vector<std::string> SpriteNames();

    // Closes the file. Assets already taken stay valid (they are shared).
    void Unload();

private:
    AssetBundle() = default;
    std::shared_ptr<Asset> LoadEntry(const BundleEntryInfo& e, std::string* reason);
    std::shared_ptr<Asset> LoadSprite(std::string_view name, std::string* reason);
    bool EnsureSheets(std::string* reason);
    std::shared_ptr<Texture> TextureFor(const std::string& entry, std::string* reason);

    std::string name_;
    std::shared_ptr<BundleFile> file_;  // shared with the entries that read themselves again
    std::vector<BundleEntryInfo> entries_;  // kept after Unload for diagnostics
    std::map<std::string, std::weak_ptr<Asset>, std::less<>> live_;  // entry or "sprite:" + name
    bool sheetsRead_ = false;
    std::vector<SpriteSheet> sheets_;
};

// Does an asset of entry type t answer a request for kind k?
bool KindMatches(AssetKind k, EntryType t);

// The kind that answers a request for asset type T (LoadAsset<T> and friends).
template <class T>
constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, TextAsset>) return AssetKind::Text;
    else if constexpr (std::is_same_v<T, Texture>) return AssetKind::Texture;
    else if constexpr (std::is_same_v<T, Sprite>) return AssetKind::Sprite;
    else if constexpr (std::is_same_v<T, AudioClipAsset>) return AssetKind::AudioClip;
    else if constexpr (std::is_same_v<T, FontAsset>) return AssetKind::Font;
    else if constexpr (std::is_same_v<T, TemplateAsset>) return AssetKind::Template;
    else if constexpr (std::is_same_v<T, SceneAsset>) return AssetKind::Scene;
    else if constexpr (std::is_same_v<T, SkeletonDataAsset>) return AssetKind::SkeletonData;
    else if constexpr (std::is_same_v<T, ManifestAsset>) return AssetKind::Manifest;
    else if constexpr (std::is_same_v<T, BinaryAsset>) return AssetKind::Binary;
    else return AssetKind::Any;
}

}  // namespace engine::assets
