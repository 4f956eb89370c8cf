#include "engine/assets/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine::assets {

namespace {
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::uint32_t Be32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}
}  // namespace

std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> png) {
    // signature, then the IHDR chunk: length 13, "IHDR", width, height
    if (png.size() < 33 || std::memcmp(png.data(), kPngSignature, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t w = Be32(png.data() + 16);
    const std::uint32_t h = Be32(png.data() + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

namespace {
bool Fail(std::string* reason, std::string why) {
    if (reason) {
        *reason = std::move(why);
    }
    return false;
}

// The header's size, refused when it is no PNG or too large to decode.
std::optional<std::pair<int, int>> CheckedSize(std::span<const std::uint8_t> png, std::string* reason) {
    const auto size = PngSize(png);
    if (!size) {
        Fail(reason, "not a PNG image");
        return std::nullopt;
    }
    // Refuse huge images before the decoder allocates for them.
    if (size->first > kMaxTextureSide || size->second > kMaxTextureSide) {
        Fail(reason, "image larger than " + std::to_string(kMaxTextureSide) + " pixels a side");
        return std::nullopt;
    }
    return size;
}
}  // namespace

bool KeepPng(Bytes png, Texture& tex, std::string* reason) {
    const auto size = CheckedSize(png, reason);
    if (!size) {
        return false;
    }
    tex.width = size->first;
    tex.height = size->second;
    tex.rgba.clear();
    tex.encoded = std::move(png);
    return true;
}

bool DecodeRows(Texture& tex, std::string* reason) {
    const std::size_t bytes = static_cast<std::size_t>(tex.width) * static_cast<std::size_t>(tex.height) * 4;
    if (tex.rgba.size() >= bytes && bytes > 0) {
        return true;
    }
    if (tex.encoded.empty()) {
        return Fail(reason, "no pixels and no image bytes");
    }
    return DecodePng(tex.encoded, tex, reason);
}

bool DecodePng(std::span<const std::uint8_t> png, Texture& tex, std::string* reason) {
    auto fail = [&](std::string why) { return Fail(reason, std::move(why)); };
    if (!CheckedSize(png, reason)) {
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) {
        return fail("cannot read image bytes");
    }
    SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, "PNG"));
    if (!loaded) {
        return fail(std::string("PNG does not decode: ") + IMG_GetError());
    }
    // An RGBA image (the packer writes every atlas so) is copied straight out of the decoder's
    // surface: converting it to its own format would copy it once more, and at a chapter's start
    // the copies of a large atlas are the largest thing the game holds.
    SurfacePtr rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? std::move(loaded)
                          : SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    if (!rgba) {
        return fail("PNG does not convert to RGBA");
    }
    tex.width = rgba->w;
    tex.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    tex.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    if (SDL_MUSTLOCK(rgba.get())) {
        SDL_LockSurface(rgba.get());
    }
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(tex.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
    }
    if (SDL_MUSTLOCK(rgba.get())) {
        SDL_UnlockSurface(rgba.get());
    }
    return true;
}

Bytes EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return {};
    }
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                    width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        return {};
    }
    Bytes out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return {};
    }
    // A growable memory writer: SDL's own memory RW cannot grow.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 { return static_cast<Sint64>(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        auto* b = static_cast<Bytes*>(ctx->hidden.unknown.data1);
        const auto* c = static_cast<const std::uint8_t*>(p);
        b->insert(b->end(), c, c + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    if (IMG_SavePNG_RW(s.get(), rw, 1) != 0) {
        return {};
    }
    return out;
}

}  // namespace engine::assets
