// Every asset a bundle has handed out, so unused ones can be swept on a timer.
#pragma once

#include "engine/assets/asset_types.h"

#include <cstddef>
#include <memory>

namespace engine::assets {

// The registry holds one reference to each loaded asset, the way an engine keeps loaded
// objects until asked to drop unused ones. Main thread only.
class AssetRegistry {
public:
    static void Register(std::shared_ptr<Asset> asset);
    // Frees every asset nothing but the registry (or another freed asset) holds.
    // Returns how many were freed.
    static std::size_t UnloadUnusedAssets();
    // Drops the registry's hold on one asset (a text asset read once and mapped, say), so
    // it goes as soon as its last user lets go instead of at the next sweep.
    static void Release(const Asset* asset);
    static std::size_t Count();
    static void Clear();  // tests
};

}  // namespace engine::assets
