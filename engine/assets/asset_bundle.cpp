#include "engine/assets/asset_bundle.h"

#include "engine/assets/asset_registry.h"
#include "engine/assets/image_codec.h"

namespace engine::assets {

namespace {
void SetReason(std::string* reason, std::string text) {
    if (reason) {
        *reason = std::move(text);
    }
}
}  // namespace

bool KindMatches(AssetKind k, EntryType t) {
    switch (k) {
        case AssetKind::Any: return true;
        case AssetKind::Text: return t == EntryType::Text;
        case AssetKind::Texture: return t == EntryType::Texture;
        case AssetKind::Sprite: return false;  // sprites live inside sprite sheets
        case AssetKind::AudioClip: return t == EntryType::AudioClip;
        case AssetKind::Font: return t == EntryType::Font;
        case AssetKind::Template: return t == EntryType::Template;
        case AssetKind::Scene: return t == EntryType::Scene;
        case AssetKind::SkeletonData: return t == EntryType::SkeletonData;
        case AssetKind::Manifest: return t == EntryType::Manifest;
        case AssetKind::Binary: return t == EntryType::Binary;
    }
    return false;
}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& path, std::uint64_t baseOffset,
                                               std::string* reason) {
    auto file = BundleFile::Open(path, baseOffset, reason);
    if (!file) {
        return nullptr;
    }
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->name_ = path.filename().string();
    b->entries_ = file->Entries();
    b->file_ = std::move(file);
    return b;
}

std::shared_ptr<AssetBundle> AssetBundle::FromMemory(std::string name, Bytes data, std::uint64_t baseOffset,
                                                     std::string* reason) {
    auto file = BundleFile::FromMemory(std::move(data), baseOffset, reason);
    if (!file) {
        return nullptr;
    }
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->name_ = std::move(name);
    b->entries_ = file->Entries();
    b->file_ = std::move(file);
    return b;
}

std::vector<std::string> AssetBundle::Dependencies() const {
    return file_ ? file_->Dependencies() : std::vector<std::string>{};
}

const std::vector<BundleEntryInfo>& AssetBundle::Entries() const {
    return entries_;
}

void AssetBundle::Unload() {
    file_.reset();
    live_.clear();
    sheets_.clear();
    sheetsRead_ = false;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, AssetKind kind, std::string* reason) {
    if (!file_) {
        SetReason(reason, "bundle is unloaded");
        return nullptr;
    }
    if (kind == AssetKind::Sprite) {
        return LoadSprite(name, reason);
    }
    for (const auto& e : file_->Entries()) {
        if (e.name == name && KindMatches(kind, e.type)) {
            return LoadEntry(e, reason);
        }
    }
    SetReason(reason, "no such asset of that type");
    return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadEntry(const BundleEntryInfo& e, std::string* reason) {
    if (auto it = live_.find(e.name); it != live_.end()) {
        if (auto alive = it->second.lock()) {
            return alive;
        }
    }
    auto bytes = file_->Read(e, reason);
    if (!bytes) {
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    switch (e.type) {
        case EntryType::Text:
        case EntryType::SpriteList: {
            auto t = std::make_shared<TextAsset>();
            t->text = AsText(*bytes);
            asset = t;
            break;
        }
        case EntryType::Texture: {
            // Decoded when first drawn or cut from (DecodeRows), not on loading.
            // The entry is read again for each decode: no copy of the file is held beside the rows.
            auto t = std::make_shared<Texture>();
            if (!KeepPng(std::move(*bytes), *t, reason, std::make_shared<const EntryRef>(file_, e))) {
                return nullptr;
            }
            asset = t;
            break;
        }
        case EntryType::Template:
        case EntryType::Scene:
        case EntryType::Manifest: {
            std::shared_ptr<JsonAsset> j;
            if (e.type == EntryType::Template) {
                j = std::make_shared<TemplateAsset>();
            } else if (e.type == EntryType::Scene) {
                j = std::make_shared<SceneAsset>();
            } else {
                j = std::make_shared<ManifestAsset>();
            }
            j->json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
            if (j->json.is_discarded()) {
                SetReason(reason, "entry is not valid JSON");
                return nullptr;
            }
            asset = j;
            break;
        }
        case EntryType::AudioClip:
        case EntryType::Font:
        case EntryType::SkeletonData:
        case EntryType::Binary: {
            std::shared_ptr<RawAsset> r;
            if (e.type == EntryType::AudioClip) {
                r = std::make_shared<AudioClipAsset>();
            } else if (e.type == EntryType::Font) {
                r = std::make_shared<FontAsset>();
            } else if (e.type == EntryType::SkeletonData) {
                r = std::make_shared<SkeletonDataAsset>();
            } else {
                r = std::make_shared<BinaryAsset>();
            }
            r->bytes = std::move(*bytes);
            r->stored = std::make_shared<const EntryRef>(file_, e);
            asset = r;
            break;
        }
    }
    asset->name = e.name;
    asset->type = e.type;
    live_[e.name] = asset;
    AssetRegistry::Register(asset);
    return asset;
}

bool AssetBundle::EnsureSheets(std::string* reason) {
    if (sheetsRead_) {
        return true;
    }
    sheets_.clear();
    for (const auto& e : file_->Entries()) {
        if (e.type != EntryType::SpriteList) {
            continue;
        }
        auto bytes = file_->Read(e, reason);
        if (!bytes) {
            return false;
        }
        auto sheet = ParseSpriteSheet(AsText(*bytes), reason);
        if (!sheet) {
            return false;
        }
        if (sheet->texture.empty()) {
            sheet->texture = e.name;
        }
        sheets_.push_back(std::move(*sheet));
    }
    sheetsRead_ = true;
    return true;
}

std::shared_ptr<Texture> AssetBundle::TextureFor(const std::string& entry, std::string* reason) {
    const BundleEntryInfo* e = file_->Find(entry, EntryType::Texture);
    if (!e) {
        SetReason(reason, "sprite sheet names a missing texture");
        return nullptr;
    }
    return std::dynamic_pointer_cast<Texture>(LoadEntry(*e, reason));
}

std::shared_ptr<Asset> AssetBundle::LoadSprite(std::string_view name, std::string* reason) {
    const std::string key = "sprite:" + std::string(name);
    if (auto it = live_.find(key); it != live_.end()) {
        if (auto alive = it->second.lock()) {
            return alive;
        }
    }
    if (!EnsureSheets(reason)) {
        return nullptr;
    }
    for (const auto& sheet : sheets_) {
        for (const auto& item : sheet.sprites) {
            if (item.name != name) {
                continue;
            }
            auto tex = TextureFor(sheet.texture, reason);
            if (!tex) {
                return nullptr;
            }
            SpriteSheet one{sheet.texture, {item}};
            if (!SpriteSheetFits(one, tex->width, tex->height, reason)) {
                return nullptr;
            }
            auto s = std::make_shared<Sprite>();
            s->name = item.name;
            s->type = EntryType::SpriteList;
            s->texture = std::move(tex);
            s->rect = item.rect;
            s->pivotX = item.pivotX;
            s->pivotY = item.pivotY;
            s->borderLeft = item.border[0];
            s->borderBottom = item.border[1];
            s->borderRight = item.border[2];
            s->borderTop = item.border[3];
            s->pixelsPerUnit = item.pixelsPerUnit;
            live_[key] = s;
            AssetRegistry::Register(s);
            return s;
        }
    }
    SetReason(reason, "no such sprite");
    return nullptr;
}

std::vector<std::string> AssetBundle::SpriteNames() {
    std::vector<std::string> out;
    if (!file_ || !EnsureSheets(nullptr)) {
        return out;
    }
    for (const auto& sheet : sheets_) {
        for (const auto& item : sheet.sprites) {
            out.push_back(item.name);
        }
    }
    return out;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(AssetKind kind) {
    std::vector<std::shared_ptr<Asset>> out;
    if (!file_) {
        return out;
    }
    if (kind == AssetKind::Sprite) {
        for (const auto& n : SpriteNames()) {
            if (auto s = LoadSprite(n, nullptr)) {
                out.push_back(std::move(s));
            }
        }
        return out;
    }
    for (const auto& e : file_->Entries()) {
        if (KindMatches(kind, e.type)) {
            if (auto a = LoadEntry(e, nullptr)) {
                out.push_back(std::move(a));
            }
        }
    }
    return out;
}

}  // namespace engine::assets
