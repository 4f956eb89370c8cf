// Colours: float RGBA for maths and 8-bit RGBA for vertices.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Defaults to opaque white, which leaves a colour unchanged when used as a tint.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// Channels may leave 0..1 during maths, as sums and differences are not clamped; To32 clamps at
// the end.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    // Exact float comparison, so colours reached by different arithmetic may differ.
    friend bool operator==(const Color&, const Color&) = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }

    static Color Lerp(const Color& a, const Color& b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return LerpUnclamped(a, b, t);
    }
    // t outside 0..1 extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8.
    static Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Each channel clamped to 0..1, times 255, rounded to nearest.
    Color32 To32() const {
        // Clamping comes before the cast, since 1.2 would otherwise become 306 and not fit a byte.
        // 0.5 gives 127.5, which rounds to 128.
        auto c = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return {c(r), c(g), c(b), c(a)};
    }
    // To32 turns the result back into the same bytes.
    static Color From32(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, so a Lerp from here to White passes through half-transparent grey.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
};

}  // namespace engine
