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
    const std::uint32_t inv = 255 - ka;
    const std::uint32_t pr = Mul255(kr, ka), pg = Mul255(kg, ka), pb = Mul255(kb, ka);
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = dst.x; x < dst.x + dst.w; ++x) {
            const std::uint32_t d = row[x];
            const std::uint32_t r = pr + Mul255((d >> 16) & 0xff, inv);
            const std::uint32_t g = pg + Mul255((d >> 8) & 0xff, inv);
            const std::uint32_t b = pb + Mul255(d & 0xff, inv);
            const std::uint32_t a = ka + Mul255(d >> 24, inv);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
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
    const auto* sp = static_cast<const std::uint8_t*>(src->pixels);  // R, G, B, A bytes
    const bool plain = kr == 255 && kg == 255 && kb == 255;
    cols.resize(static_cast<std::size_t>(dst.w));
    for (int x = 0; x < dst.w; ++x)
        cols[static_cast<std::size_t>(x)] =
            4 * std::clamp(static_cast<int>(u0 + (static_cast<float>(dst.x + x - full.x) + 0.5f) * du), 0, src->w - 1);
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        const int sy = std::clamp(static_cast<int>(v0 + (static_cast<float>(y - full.y) + 0.5f) * dv), 0, src->h - 1);
        const std::uint8_t* srow = sp + static_cast<std::ptrdiff_t>(sy) * src->pitch;
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch) + dst.x;
        for (int x = 0; x < dst.w; ++x) {
            const std::uint8_t* s4 = srow + cols[static_cast<std::size_t>(x)];
            const std::uint32_t sa = Mul255(s4[3], ka);
            if (sa == 0) continue;
            std::uint32_t r = s4[0], g = s4[1], b = s4[2];
            if (!plain) {
                r = Mul255(r, kr);
                g = Mul255(g, kg);
                b = Mul255(b, kb);
            }
            if (sa == 255) {
                row[x] = 0xff000000u | (r << 16) | (g << 8) | b;
                continue;
            }
            const std::uint32_t d = row[x];
            const std::uint32_t inv = 255 - sa;
            r = Mul255(r, sa) + Mul255((d >> 16) & 0xff, inv);
            g = Mul255(g, sa) + Mul255((d >> 8) & 0xff, inv);
            b = Mul255(b, sa) + Mul255(d & 0xff, inv);
            const std::uint32_t a = sa + Mul255(d >> 24, inv);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace engine::render
