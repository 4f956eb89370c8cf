#include "engine/render/texture.h"

#include <SDL.h>

namespace engine::render {

Texture::Texture(SDL_Texture* tex, int width, int height, std::string name, std::weak_ptr<void> owner)
    : tex_(tex), width_(width), height_(height), name_(std::move(name)), owner_(std::move(owner)) {}

Texture::Texture(std::shared_ptr<SDL_Surface> pixels, std::string name, std::weak_ptr<void> owner, SDL_Renderer* lazyOwner)
    : source(std::move(pixels)), tex_(nullptr), lazy_(lazyOwner), width_(source ? source->w : 0),
      height_(source ? source->h : 0), name_(std::move(name)), owner_(std::move(owner)) {}

SDL_Texture* Texture::Native() const {
    if (owner_.expired()) return nullptr;
    if (!tex_ && lazy_ && source) {
        tex_ = SDL_CreateTextureFromSurface(lazy_, source.get());
        if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    }
    return tex_;
}

Texture::~Texture() {
    if (tex_ && !owner_.expired()) SDL_DestroyTexture(tex_);
}

}  // namespace engine::render
