#include "engine/render/texture.h"

#include <SDL.h>

namespace engine::render {

Texture::Texture(SDL_Texture* tex, int width, int height, std::string name, std::weak_ptr<void> owner)
    : tex_(tex), width_(width), height_(height), name_(std::move(name)), owner_(std::move(owner)) {}

Texture::~Texture() {
    if (Valid()) SDL_DestroyTexture(tex_);
}

}  // namespace engine::render
