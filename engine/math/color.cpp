/*
 * Converts colours between float channels, bytes and HTML text. Color32 is the common step: hex
 * text is parsed into bytes and then turned into floats, and output is rounded to bytes before
 * printing, so parsing and printing share one rounding rule.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

// Clamps each channel to 0..1 before scaling, so values outside that range end up as 0 or 255.
Color32::Color32(Color c) {
    // Round half away from zero, as std::lround, without the library call (every sprite of a
    // frame converts its tint). A NaN channel is 0.
    auto byte = [](float v) {
        const float s = std::clamp(v, 0.0f, 1.0f) * 255.0f;
        // Written as a negated test because comparisons with NaN are false; it has to come before
        // the cast, which is undefined for NaN.
        if (!(s >= 0.0f)) return std::uint8_t{0};
        const int i = static_cast<int>(s);
        // s is not negative here, so the cast rounds down and the remainder decides: 0.5 gives
        // 127.5, which becomes 128.
        return static_cast<std::uint8_t>(i + (s - static_cast<float>(i) >= 0.5f ? 1 : 0));
    };
    r = byte(c.r);
    g = byte(c.g);
    b = byte(c.b);
    a = byte(c.a);
}

Color Color::LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f)); }

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// A leading '#' selects hex digits; anything else is looked up as a colour name, so "FF0000"
// without the '#' gives nothing. Blanks are not trimmed.
std::optional<Color> ColorUtility::ParseHtmlString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        text.remove_prefix(1);
    } else {
        struct Named {
            const char* name;
            Color c;
        };
        static const Named names[] = {{"red", Color::red()},       {"cyan", {0, 1, 1, 1}},     {"blue", Color::blue()},
                                      {"darkblue", {0, 0, 0.627451f, 1}}, {"lightblue", {0.678431f, 0.847059f, 0.901961f, 1}},
                                      {"purple", {0.501961f, 0, 0.501961f, 1}}, {"yellow", {1, 1, 0, 1}},
                                      {"lime", {0, 1, 0, 1}},       {"fuchsia", {1, 0, 1, 1}},  {"magenta", {1, 0, 1, 1}},
                                      {"white", Color::white()},    {"silver", {0.752941f, 0.752941f, 0.752941f, 1}},
                                      {"grey", {0.501961f, 0.501961f, 0.501961f, 1}},
                                      {"gray", {0.501961f, 0.501961f, 0.501961f, 1}}, {"black", Color::black()},
                                      {"orange", {1, 0.647059f, 0, 1}}, {"brown", {0.647059f, 0.164706f, 0.164706f, 1}},
                                      {"maroon", {0.501961f, 0, 0, 1}}, {"green", {0, 0.501961f, 0, 1}},
                                      {"olive", {0.501961f, 0.501961f, 0, 1}}, {"navy", {0, 0, 0.501961f, 1}},
                                      {"teal", {0, 0.501961f, 0.501961f, 1}}, {"aqua", {0, 1, 1, 1}}};
        std::string lower(text);
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (auto& n : names)
            if (lower == n.name) return n.c;
        return std::nullopt;
    }
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int v[8];
    for (std::size_t i = 0; i < n; ++i)
        if ((v[i] = Hex(text[i])) < 0) return std::nullopt;
    // Alpha starts at 255, so the forms without alpha digits come out opaque.
    std::uint8_t ch[4] = {0, 0, 0, 255};
    if (n <= 4) {
        // A short digit stands for itself doubled, and 17 is 16 + 1: "#F80" gives 255, 136 and 0.
        for (std::size_t i = 0; i < n; ++i) ch[i] = static_cast<std::uint8_t>(v[i] * 17);
    } else {
        for (std::size_t i = 0; i < n / 2; ++i) ch[i] = static_cast<std::uint8_t>(v[2 * i] * 16 + v[2 * i + 1]);
    }
    return Color(Color32(ch[0], ch[1], ch[2], ch[3]));
}

// out is written only on success, so a caller can fill it with a fallback beforehand.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    auto c = ParseHtmlString(text);
    if (c) out = *c;
    return c.has_value();
}

// Alpha is dropped and no '#' is written, so one must be added before the text can go back through
// ParseHtmlString. A channel of 0.5 prints as 80.
std::string ColorUtility::ToHtmlStringRGB(Color c) {
    Color32 b(c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", b.r, b.g, b.b);
    return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
    Color32 b(c);
    // Eight digits and the terminating zero take nine bytes.
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b.r, b.g, b.b, b.a);
    return buf;
}

}  // namespace engine
