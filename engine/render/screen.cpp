/*
 * Answers size and safe-area queries from two optional overrides, falling back to the current
 * renderer and an environment variable, and works the result out again on every call.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/renderer.h"

namespace engine {

namespace {
std::optional<glm::ivec2> g_override;
struct Insets {
    float top = 0, bottom = 0, left = 0, right = 0;
};
std::optional<Insets> g_insets;
}  // namespace

glm::ivec2 Screen::size() {
    if (g_override) return render::Renderer::ClampSize(*g_override);
    if (render::Renderer* r = render::Renderer::Current()) return r->OutputSize();
    return {720, 1280};
}
int Screen::width() { return size().x; }
int Screen::height() { return size().y; }
void Screen::SetSizeOverride(std::optional<glm::ivec2> s) { g_override = s; }

Rect Screen::safeArea() {
    const glm::vec2 s = size();
    if (!g_insets) {
        // A desktop has no cut-outs; SHELTER_SAFE_AREA_TOP (pixels) simulates a notch.
        static const float envTop = [] {
            // Read once, on the first call without simulated insets; later changes go unseen.
            const char* v = std::getenv("SHELTER_SAFE_AREA_TOP");
            return v ? std::max(0.f, static_cast<float>(std::atof(v))) : 0.f;
        }();
        if (envTop <= 0.f) return Rect(0, 0, s.x, s.y);
        // With y up, a top inset only shortens the height: 60 of 1280 leaves 1220.
        return Rect(0, 0, s.x, std::max(0.f, s.y - std::min(envTop, s.y)));
    }
    const Insets& i = *g_insets;
    // Right gets only what left leaves, so the width stays non-negative: 500 and 400 on 720 give r
    // = 220, width 0.
    const float l = std::clamp(i.left, 0.f, s.x), r = std::clamp(i.right, 0.f, s.x - l);
    const float b = std::clamp(i.bottom, 0.f, s.y), t = std::clamp(i.top, 0.f, s.y - b);
    return Rect(l, b, s.x - l - r, s.y - b - t);
}

void Screen::SimulateSafeAreaInsets(float top, float bottom, float left, float right) {
    // Even all-zero insets count as set and hide the environment value until cleared.
    g_insets = Insets{std::max(0.f, top), std::max(0.f, bottom), std::max(0.f, left), std::max(0.f, right)};
}
void Screen::ClearSafeAreaSimulation() { g_insets.reset(); }

}  // namespace engine
