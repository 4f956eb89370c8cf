// Colours: Color (floats 0..1) and Color32 (bytes), with HTML string parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

struct Color32;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color(glm::vec4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    Color(Color32 c);  // NOLINT: implicit, as the game mixes the two freely

    glm::vec4 vec() const { return {r, g, b, a}; }
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(Color a, Color b, float t);  // t clamped to 0..1
    static Color LerpUnclamped(Color a, Color b, float t);

    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    friend bool operator==(const Color&, const Color&) = default;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c);  // NOLINT: rounds each channel to the nearest byte, clamped
    friend bool operator==(const Color32&, const Color32&) = default;
};

class ColorUtility {
public:
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (the '#' is optional) and a few names
    // ("red", "white", ...). Nothing on a malformed string.
    static std::optional<Color> ParseHtmlString(std::string_view text);
    static bool TryParseHtmlString(std::string_view text, Color& out);
    static std::string ToHtmlStringRGB(Color c);   // "RRGGBB"
    static std::string ToHtmlStringRGBA(Color c);  // "RRGGBBAA"
};

}  // namespace engine
