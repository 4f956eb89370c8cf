#include "game/framework/assets/world_sprites.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/anim/animation_clip.h"
#include "engine/assets/asset_registry.h"
#include "engine/core/log.h"
#include "engine/render/asset_sprite.h"
#include "engine/render/texture.h"
#include "game/framework/assets/assets_loader_mgr.h"

namespace game {

namespace {
// The atlas bundles the world templates depend on.
constexpr std::array<const char*, 9> kWorldAtlases = {"WorldActor", "WorldFx",   "WorldGround", "WorldMap", "WorldMonster",
                                                      "WorldPlot",  "WorldRoom", "WorldTower",  "WorldUI"};
// Each atlas's sprite list is read once and kept: a sprite entry names its rect and holds the
// atlas image's bundle entry, never its pixels (cuts read the rows they need from the file), so a
// name seen for the first time late in the day reads nothing.
struct State {
    std::map<std::string, engine::render::SpritePtr, std::less<>> sprites;  // resolved so far
    std::map<std::string, int, std::less<>> atlasOf;                       // every world name -> atlas
    std::array<std::map<std::string, SpritePtr>, kWorldAtlases.size()> index;  // each atlas's sprites
    std::set<std::string, std::less<>> reported;
    bool indexed = false;
    int reads = 0;
};
State& S() {
    static State s;
    return s;
}

bool ReadAtlas(int i) {
    AssetsLoaderMgr* loader = AssetsLoaderMgr::Ins();
    if (!loader || !loader->assetsLoader) return false;
    State& s = S();
    ++s.reads;
    loader->LoadAllTexture(kWorldAtlases[static_cast<std::size_t>(i)], [&s, i](std::map<std::string, SpritePtr> all) {
        for (const auto& [name, asset] : all) {
            s.atlasOf.emplace(name, i);
            // Held here, not by the registry's sweep: the entries stay for the run.
            engine::assets::AssetRegistry::Release(asset->texture.get());
            engine::assets::AssetRegistry::Release(asset.get());
        }
        s.index[static_cast<std::size_t>(i)] = std::move(all);
    });
    return true;
}

// The first lookup learns which atlas holds which name (reading each once).
void Index() {
    State& s = S();
    AssetsLoaderMgr* loader = AssetsLoaderMgr::Ins();
    if (s.indexed || !loader || !loader->assetsLoader) return;
    s.indexed = true;
    for (int i = 0; i < static_cast<int>(kWorldAtlases.size()); ++i) ReadAtlas(i);
}

// Under the headless renderer a sprite is cut from its atlas (so the atlas can go), once it is
// first shown (a room's higher levels, hidden, hold no pixels); otherwise it shares the whole
// atlas. The drawable keeps the art's pixels per unit, so a world sprite stands at its authored
// size.
engine::render::SpritePtr MakeDrawable(const SpritePtr& asset) {
    if (auto cut = engine::render::CutFromAssetWhenShown(asset)) return cut;
    engine::render::SpritePtr drawable = engine::render::FromAsset(asset);
    if (!drawable) return nullptr;
    auto sized = std::make_shared<engine::render::Sprite>(*drawable);
    sized->pixelsPerUnit = asset->pixelsPerUnit;
    return sized;
}

engine::render::SpritePtr Load(const std::string& name) {
    State& s = S();
    Index();
    const auto at = s.atlasOf.find(name);
    if (at == s.atlasOf.end()) return nullptr;
    auto& atlas = s.index[static_cast<std::size_t>(at->second)];
    if (atlas.empty() && !ReadAtlas(at->second)) return nullptr;
    const auto it = atlas.find(name);
    if (it == atlas.end() || !it->second) return nullptr;
    engine::render::SpritePtr drawable = MakeDrawable(it->second);
    if (drawable) s.sprites.emplace(name, drawable);
    return drawable;
}
}  // namespace

namespace {
bool g_installed = false;
}

void WorldSprites::Install() {
    if (g_installed) return;
    g_installed = true;
    engine::anim::AnimationClip::SetSpriteResolver([](const std::string& name) { return Resolve(name); });
}

bool WorldSprites::Installed() { return g_installed; }

engine::render::SpritePtr WorldSprites::Resolve(const std::string& name) {
    State& s = S();
    if (auto it = s.sprites.find(name); it != s.sprites.end()) {
        // A sprite made for a renderer that is gone draws nothing: make it again for this one.
        if (!it->second->texture || it->second->texture->Valid()) return it->second;
        s.sprites.erase(it);
    }
    if (auto found = Load(name)) return found;
    if (auto found = engine::render::SpriteLibrary::Instance().Find(name)) return found;
    if (s.indexed && s.reported.insert(name).second) engine::Log::Warning("world sprite not found: " + name);
    return nullptr;
}

int WorldSprites::LoadedCount() { return static_cast<int>(S().sprites.size()); }

int WorldSprites::AtlasReads() { return S().reads; }

std::size_t WorldSprites::HeldPixelBytes() {
    const State& s = S();
    std::set<const void*> counted;
    std::size_t bytes = 0;
    for (const auto& [name, sprite] : s.sprites) {
        if (!sprite || !sprite->texture) continue;
        const engine::render::Texture& t = *sprite->texture;
        if (t.pendingCut || t.keptOnly) continue;  // no pixels until shown (or drawn from its kept scaled copy)
        if (t.Partial()) bytes += static_cast<std::size_t>(sprite->rect.w) * static_cast<std::size_t>(sprite->rect.h) * 4;
        else if (counted.insert(&t).second) bytes += static_cast<std::size_t>(t.Width()) * static_cast<std::size_t>(t.Height()) * 4;
    }
    // An atlas image holds rows only while a cut of it decoded them whole (a window's renderer
    // converts it instead: its textures count above).
    for (const auto& atlas : s.index)
        for (const auto& [name, asset] : atlas)
            if (asset && asset->texture && counted.insert(asset->texture.get()).second) bytes += asset->texture->rgba.size();
    return bytes;
}

}  // namespace game
