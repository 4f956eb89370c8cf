// Kept fast in debug builds too: every headless test frame runs through these loops.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif

#include "engine/render/soft_blend.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine::render {

namespace {
[[gnu::always_inline]] inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {  // a * b / 255, rounded
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}
}  // namespace

void BlendFill(SDL_Surface* surface, const RectI& dst, Color32 k) {
    const std::uint32_t kr = k.r, kg = k.g, kb = k.b, ka = k.a;
    if (ka == 255) {
        const SDL_Rect r{dst.x, dst.y, dst.w, dst.h};
        SDL_FillRect(surface, &r, 0xff000000u | (kr << 16) | (kg << 8) | kb);
        return;
    }
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const int pitch = surface->pitch;
    // Two channels per multiply: red and blue share one word, alpha and green the other.
    const std::uint32_t inv = 255 - ka;
    const std::uint32_t srcRB = ((kr << 16) | kb) * ka;
    const std::uint32_t srcAG = ((255u << 16) | kg) * ka;
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = dst.x; x < dst.x + dst.w; ++x) {
            const std::uint32_t d = row[x];
            std::uint32_t rb = (d & 0x00ff00ffu) * inv + srcRB + 0x00800080u;
            std::uint32_t ag = ((d >> 8) & 0x00ff00ffu) * inv + srcAG + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
            row[x] = ag | rb;
        }
    }
}

void BlendCopy(SDL_Surface* surface, const RectI& dst, const RectI& full, SDL_Surface* src, const glm::vec4& uv, Color32 k,
               std::vector<int>& cols) {
    const std::uint32_t kr = k.r, kg = k.g, kb = k.b, ka = k.a;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const int pitch = surface->pitch;
    const float tw = static_cast<float>(src->w), th = static_cast<float>(src->h);
    const float u0 = uv.x * tw, v0 = uv.y * th;
    const float du = (uv.z - uv.x) * tw / static_cast<float>(full.w), dv = (uv.w - uv.y) * th / static_cast<float>(full.h);
    const auto* sp = static_cast<const std::uint8_t*>(src->pixels);  // ARGB8888 words
    const bool plain = kr == 255 && kg == 255 && kb == 255;
    cols.resize(static_cast<std::size_t>(dst.w));
    for (int x = 0; x < dst.w; ++x)
        cols[static_cast<std::size_t>(x)] =
            std::clamp(static_cast<int>(u0 + (static_cast<float>(dst.x + x - full.x) + 0.5f) * du), 0, src->w - 1);
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        const int sy = std::clamp(static_cast<int>(v0 + (static_cast<float>(y - full.y) + 0.5f) * dv), 0, src->h - 1);
        const auto* srow = reinterpret_cast<const std::uint32_t*>(sp + static_cast<std::ptrdiff_t>(sy) * src->pitch);
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch) + dst.x;
        for (int x = 0; x < dst.w; ++x) {
            std::uint32_t p = srow[cols[static_cast<std::size_t>(x)]];
            std::uint32_t sa = p >> 24;
            if (ka != 255) sa = Mul255(sa, ka);
            if (sa == 0) continue;
            if (!plain)
                p = (Mul255((p >> 16) & 0xff, kr) << 16) | (Mul255((p >> 8) & 0xff, kg) << 8) | Mul255(p & 0xff, kb);
            if (sa == 255) {
                row[x] = 0xff000000u | (p & 0x00ffffffu);
                continue;
            }
            // Two channels per multiply, as in BlendFill.
            const std::uint32_t d = row[x];
            const std::uint32_t inv = 255 - sa;
            std::uint32_t rb = (p & 0x00ff00ffu) * sa + (d & 0x00ff00ffu) * inv + 0x00800080u;
            std::uint32_t ag = ((255u << 16) | ((p >> 8) & 0xffu)) * sa + ((d >> 8) & 0x00ff00ffu) * inv + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
            row[x] = ag | rb;
        }
    }
}

}  // namespace engine::render
