/*
 * Textures whose SDL copy is made only when `Native` is asked for it, from pixels held in
 * `source`. A pending cut gives null there and is counted through `Want` until `CutsMade` takes it
 * off. The `owner_` token is checked before SDL frees a texture, because the renderer's end frees
 * them too.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <atomic>

namespace engine::render {

namespace {
int g_wantedCuts = 0;
// Only uniqueness matters, so relaxed order is enough. Counting starts at 1, so 0 is never handed
// out.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture(SDL_Texture* tex, int width, int height, std::string name, std::weak_ptr<void> owner)
    : tex_(tex), width_(width), height_(height), serial_(NextSerial()), name_(std::move(name)), owner_(std::move(owner)) {}

// `source` is declared before the sizes, so it is already filled when they read it; null pixels
// give 0 x 0.
Texture::Texture(std::shared_ptr<SDL_Surface> pixels, std::string name, std::weak_ptr<void> owner, SDL_Renderer* lazyOwner)
    : source(std::move(pixels)), tex_(nullptr), lazy_(lazyOwner), width_(source ? source->w : 0),
      height_(source ? source->h : 0), serial_(NextSerial()), name_(std::move(name)), owner_(std::move(owner)) {}

Texture::Texture(std::shared_ptr<SDL_Surface> pixels, int width, int height, int originX, int originY, std::string name,
                 std::weak_ptr<void> owner, SDL_Renderer* lazyOwner)
    : Texture(std::move(pixels), std::move(name), std::move(owner), lazyOwner) {
    // The delegated constructor took the size of the part, so the whole texture's size replaces it
    // here.
    width_ = width;
    height_ = height;
    originX_ = originX;
    originY_ = originY;
}

bool Texture::Partial() const {
    return source && (originX_ != 0 || originY_ != 0 || source->w != width_ || source->h != height_);
}

SDL_Texture* Texture::Native() const {
    if (owner_.expired()) return nullptr;
    if (pendingCut || keptOnly) {  // drawn before anything showed it: made for the next frame, and kept
        keepCut = true;
        Want();
        return nullptr;
    }
    if (!tex_ && lazy_ && source) {
        if (Partial()) {
            // SDL's paths see the whole texture: the held part on transparent pixels.
            SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!full) return nullptr;
            SDL_Rect at{originX_, originY_, source->w, source->h};
            // Without blending the alpha is copied as it is, not mixed into the empty surface.
            SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(source.get(), nullptr, full, &at);
            tex_ = SDL_CreateTextureFromSurface(lazy_, full);
            SDL_FreeSurface(full);
        } else {
            tex_ = SDL_CreateTextureFromSurface(lazy_, source.get());
        }
        if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    }
    return tex_;
}

void Texture::Want() const {
    // Counts a cut once however often it is wanted.
    if (!pendingCut || cutWanted) return;
    cutWanted = true;
    ++g_wantedCuts;
}

int Texture::WantedCuts() { return g_wantedCuts; }

// Never goes below 0: 5 made with 3 wanted leaves 0.
void Texture::CutsMade(int n) { g_wantedCuts = n > g_wantedCuts ? 0 : g_wantedCuts - n; }

void Texture::Renew() {
    serial_ = NextSerial();
    greyLook.reset();
    silhouetteLook.reset();
    // Only a lazy texture drops its SDL copy, as `Native` can make that one again from `source`.
    if (tex_ && lazy_ && !owner_.expired()) {
        SDL_DestroyTexture(tex_);
        tex_ = nullptr;
    }
}

void Texture::FitToSource() {
    if (!source || originX_ != 0 || originY_ != 0) return;
    width_ = source->w;
    height_ = source->h;
}

Texture::~Texture() {
    if (tex_ && !owner_.expired()) SDL_DestroyTexture(tex_);
}

}  // namespace engine::render
