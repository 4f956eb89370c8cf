#include "engine/render/asset_sprite.h"

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/core/log.h"

#include "engine/render/renderer.h"

namespace engine::render {

namespace {
struct TexKey {
    const assets::Texture* tex;
    std::uint64_t generation;
    auto operator<=>(const TexKey&) const = default;
};
// Both caches hold what they made weakly: a texture or sprite goes with its last user (a closed
// screen's images, the loading page once the chapter is up), and the next use makes it again
// from the pixels the bundle texture keeps.
struct CachedTexture {
    std::weak_ptr<const assets::Texture> source;
    std::weak_ptr<Texture> texture;
};
std::map<TexKey, CachedTexture>& TextureCache() {
    static std::map<TexKey, CachedTexture> cache;
    return cache;
}
struct CachedSprite {
    std::weak_ptr<const assets::Sprite> source;
    std::weak_ptr<Sprite> sprite;
};
std::map<const assets::Sprite*, CachedSprite>& SpriteCache() {
    static std::map<const assets::Sprite*, CachedSprite> cache;
    return cache;
}

// The bundle texture's pixels in the renderer's format, converted once: the RGBA rows are
// dropped then, so the image is held once whatever number of textures draw it.
std::shared_ptr<SDL_Surface> DevicePixels(assets::Texture& src) {
    if (auto done = std::static_pointer_cast<SDL_Surface>(src.devicePixels)) return done;
    const std::size_t bytes = static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.height) * 4;
    if (src.rgba.size() < bytes) return nullptr;
    SDL_Surface* wrap = SDL_CreateRGBSurfaceWithFormatFrom(src.rgba.data(), src.width, src.height, 32, src.width * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);  // bytes R, G, B, A
    SDL_Surface* argb = wrap ? SDL_ConvertSurfaceFormat(wrap, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (wrap) SDL_FreeSurface(wrap);
    if (!argb) {
        Log::Error("render: cannot convert the pixels of " + src.name + ": " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<SDL_Surface> pixels(argb, SDL_FreeSurface);
    src.devicePixels = pixels;
    std::vector<std::uint8_t>().swap(src.rgba);
    return pixels;
}

TexturePtr DeviceTexture(const std::shared_ptr<assets::Texture>& src) {
    Renderer* r = Renderer::Current();
    if (!src || !r || src->width <= 0 || src->height <= 0) return nullptr;
    auto& cache = TextureCache();
    const TexKey key{src.get(), r->Generation()};
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second.source.lock() == src)
            if (TexturePtr alive = it->second.texture.lock()) return alive;
        cache.erase(it);
    }
    if (cache.size() > 512)
        std::erase_if(cache, [](const auto& kv) { return kv.second.source.expired() || kv.second.texture.expired(); });
    TexturePtr t = r->CreateTexture(DevicePixels(*src), src->name);
    if (t) cache[key] = {src, t};
    return t;
}
}  // namespace

SpritePtr FromAsset(const std::shared_ptr<const assets::Sprite>& sprite) {
    if (!sprite) return nullptr;
    auto& cache = SpriteCache();
    if (auto it = cache.find(sprite.get()); it != cache.end()) {
        SpritePtr alive = it->second.sprite.lock();
        if (alive && it->second.source.lock() == sprite &&
            (!Renderer::Current() || (alive->texture && alive->texture->Valid())))
            return alive;
        cache.erase(it);
    }
    if (cache.size() > 4096)
        std::erase_if(cache, [](const auto& kv) { return kv.second.source.expired() || kv.second.sprite.expired(); });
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
