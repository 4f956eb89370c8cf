#include "game/framework/assets/world_sprites.h"

#include <map>
#include <set>

#include "engine/anim/animation_clip.h"
#include "engine/core/log.h"
#include "engine/render/asset_sprite.h"
#include "game/framework/assets/assets_loader_mgr.h"

namespace game {

namespace {
// The atlas bundles the world templates depend on.
constexpr const char* kWorldAtlases[] = {"WorldActor", "WorldFx",   "WorldGround", "WorldMap", "WorldMonster",
                                         "WorldPlot",  "WorldRoom", "WorldTower",  "WorldUI"};

struct State {
    std::map<std::string, engine::render::SpritePtr, std::less<>> sprites;
    std::set<std::string, std::less<>> reported;
    bool read = false;
};
State& S() {
    static State s;
    return s;
}

// Reads every world atlas once the bundle loader is up. The drawable keeps the art's pixels per
// unit, so a world sprite stands at its authored size.
void ReadAtlases() {
    State& s = S();
    AssetsLoaderMgr* loader = AssetsLoaderMgr::Ins();
    if (s.read || !loader || !loader->assetsLoader) return;
    s.read = true;
    for (const char* bundle : kWorldAtlases)
        loader->LoadAllTexture(bundle, [&s](std::map<std::string, SpritePtr> all) {
            for (auto& [name, asset] : all) {
                engine::render::SpritePtr drawable = engine::render::FromAsset(asset);
                if (!drawable) continue;
                auto sized = std::make_shared<engine::render::Sprite>(*drawable);
                sized->pixelsPerUnit = asset->pixelsPerUnit;
                s.sprites.emplace(name, std::move(sized));
            }
        });
}
}  // namespace

void WorldSprites::Install() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::anim::AnimationClip::SetSpriteResolver([](const std::string& name) { return Resolve(name); });
}

engine::render::SpritePtr WorldSprites::Resolve(const std::string& name) {
    State& s = S();
    ReadAtlases();
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
    if (auto found = engine::render::SpriteLibrary::Instance().Find(name)) return found;
    if (s.read && s.reported.insert(name).second) engine::Log::Warning("world sprite not found: " + name);
    return nullptr;
}

int WorldSprites::LoadedCount() { return static_cast<int>(S().sprites.size()); }

}  // namespace game
