// The asset kinds a bundle hands out: text, texture, sprite, raw bytes and template JSON.
#pragma once

#include "engine/assets/bundle_file.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/crypto.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::assets {

// Base of every loaded asset. Assets are shared: a bundle released after a load keeps
// nothing alive, the caller's handle does, and UnloadUnusedAssets frees the rest.
struct Asset {
    virtual ~Asset() = default;
    std::string name;
    EntryType type = EntryType::Binary;
};

struct TextAsset final : Asset {
    std::string text;  // the stored bytes, unchanged
};

// Decoded image, 8-bit RGBA rows top to bottom. The renderer makes its device texture from it.
struct Texture final : Asset {
    int width = 0;
    int height = 0;
    // The decoded pixels until the renderer first draws the image: it converts them once to its
    // own format, keeps that copy in `devicePixels` (shared by every texture it makes of them,
    // opaque to this layer) and empties `rgba`, so a drawn image is held once.
    std::vector<std::uint8_t> rgba;
    std::shared_ptr<void> devicePixels;
    // Where the image file can be read again: the renderer may let `rgba` go (it cuts the
    // sprites it draws out of a large image) and decode them again. A bundle image keeps its
    // entry (`stored`: the file is read anew, nothing is held); an image made in memory keeps its
    // file bytes (`encoded`).
    Bytes encoded;
    std::shared_ptr<const EntryRef> stored;
    bool CanDecodeAgain() const { return !encoded.empty() || stored != nullptr; }
};

struct SpriteRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left of the texture
};

// A region of a texture with its pivot (0..1, from the rect's bottom-left, as sprites are
// authored) and nine-slice border (left, bottom, right, top, pixels).
struct Sprite final : Asset {
    std::shared_ptr<Texture> texture;
    SpriteRect rect;
    float pivotX = 0.5f, pivotY = 0.5f;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100.0f;  // native canvas size = pixels x 100 / this (200 for 2x art)
};

// Audio clips, fonts, skeleton data and opaque entries: the bytes, decoded by their users
// (engine/audio makes the playable clip, the text layer the font faces).
struct RawAsset : Asset {
    Bytes bytes;
    // The bundle entry the bytes came from (null for assets made in memory): a user that lets
    // the bytes go reads them again from here.
    std::shared_ptr<const EntryRef> stored;
};
struct AudioClipAsset final : RawAsset {};
struct FontAsset final : RawAsset {};
struct SkeletonDataAsset final : RawAsset {};  // "<name>_SkeletonData.asset"
struct BinaryAsset final : RawAsset {};

// Object templates, scenes and the manifest: their parsed JSON, read into objects by the
// scene layer.
struct JsonAsset : Asset {
    nlohmann::json json;
};
struct TemplateAsset final : JsonAsset {};
struct SceneAsset final : JsonAsset {};
struct ManifestAsset final : JsonAsset {};

}  // namespace engine::assets
