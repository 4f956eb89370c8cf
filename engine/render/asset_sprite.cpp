#include "engine/render/asset_sprite.h"

#include <map>

#include "engine/render/renderer.h"

namespace engine::render {

namespace {
struct TexKey {
    const assets::Texture* tex;
    std::uint64_t generation;
    auto operator<=>(const TexKey&) const = default;
};
struct CachedTexture {
    std::weak_ptr<const assets::Texture> source;
    TexturePtr texture;
};
std::map<TexKey, CachedTexture>& TextureCache() {
    static std::map<TexKey, CachedTexture> cache;
    return cache;
}
std::map<const assets::Sprite*, std::pair<std::weak_ptr<const assets::Sprite>, SpritePtr>>& SpriteCache() {
    static std::map<const assets::Sprite*, std::pair<std::weak_ptr<const assets::Sprite>, SpritePtr>> cache;
    return cache;
}

TexturePtr DeviceTexture(const std::shared_ptr<const assets::Texture>& src) {
    Renderer* r = Renderer::Current();
    if (!src || !r || src->width <= 0 || src->height <= 0) return nullptr;
    auto& cache = TextureCache();
    const TexKey key{src.get(), r->Generation()};
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second.source.lock() == src) return it->second.texture;
        cache.erase(it);
    }
    if (cache.size() > 512) std::erase_if(cache, [](const auto& kv) { return kv.second.source.expired(); });
    PixelImage img;
    img.width = src->width;
    img.height = src->height;
    img.channels = 4;
    img.pixels = src->rgba;
    TexturePtr t = r->CreateTexture(img, src->name);
    cache[key] = {src, t};
    return t;
}
}  // namespace

SpritePtr FromAsset(const std::shared_ptr<const assets::Sprite>& sprite) {
    if (!sprite) return nullptr;
    auto& cache = SpriteCache();
    if (auto it = cache.find(sprite.get()); it != cache.end()) {
        if (it->second.first.lock() == sprite && (!Renderer::Current() || (it->second.second->texture &&
                                                                           it->second.second->texture->Valid())))
            return it->second.second;
        cache.erase(it);
    }
    if (cache.size() > 4096) std::erase_if(cache, [](const auto& kv) { return kv.second.first.expired(); });
    auto s = std::make_shared<Sprite>();
    s->name = sprite->name;
    s->texture = DeviceTexture(sprite->texture);
    s->rect = {sprite->rect.x, sprite->rect.y, sprite->rect.w, sprite->rect.h};
    s->pivot = {sprite->pivotX, sprite->pivotY};
    s->border = {sprite->borderLeft, sprite->borderBottom, sprite->borderRight, sprite->borderTop};
    cache[sprite.get()] = {sprite, s};
    return s;
}

}  // namespace engine::render
