#include "engine/assets/asset_registry.h"

#include <vector>

namespace engine::assets {

namespace {
std::vector<std::shared_ptr<Asset>>& Held() {
    static std::vector<std::shared_ptr<Asset>> held;
    return held;
}
}  // namespace

void AssetRegistry::Register(std::shared_ptr<Asset> asset) {
    if (asset) {
        Held().push_back(std::move(asset));
    }
}

std::size_t AssetRegistry::UnloadUnusedAssets() {
    auto& held = Held();
    std::size_t freed = 0;
    // A sprite holds its texture: freeing the sprite can leave the texture unused, so repeat.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<std::shared_ptr<Asset>> keep;
        keep.reserve(held.size());
        for (auto& a : held) {
            if (a.use_count() == 1) {
                ++freed;
                changed = true;
            } else {
                keep.push_back(std::move(a));
            }
        }
        held.swap(keep);
    }
    return freed;
}

void AssetRegistry::Release(const Asset* asset) {
    auto& held = Held();
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->get() == asset) {
            held.erase(it);
            return;
        }
    }
}

std::size_t AssetRegistry::Count() {
    return Held().size();
}

void AssetRegistry::Clear() {
    Held().clear();
}

}  // namespace engine::assets
