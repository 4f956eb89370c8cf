/*
 * Draws the graph's edges, nodes and any stored paths as flat coloured quads in screen space. Show
 * registers a world drawer with the frame renderer, whose callback hands the camera's view to
 * Draw; Draw then turns edges, nodes and path segments into calls of Line. The drawer's handle and
 * the paths sit in one function-local State, so they outlast each call, and hiding the overlay
 * keeps the paths.
 */
#include "engine/nav/nav_debug.h"

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/nav/nav_graph.h"
#include "engine/render/camera_component.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_system.h"

namespace engine::nav {

namespace {

struct State {
    // Handle from AddWorldDrawer; 0 means the overlay is hidden.
    std::uint64_t drawer = 0;
    std::vector<std::vector<glm::vec3>> paths;
};
State& S() {
    static State s;
    return s;
}

constexpr int kOrder = 100000;  // over everything else of the world

// A screen-space band `width` pixels wide between two world points.
void Line(const render::CameraView& cam, render::DrawList& list, glm::ivec2 screen, glm::vec3 a, glm::vec3 b,
          Color color, float width) {
    const glm::vec3 pa = cam.WorldToScreenPoint(a, screen), pb = cam.WorldToScreenPoint(b, screen);
    // An end that does not project to finite coordinates drops the whole line.
    if (!std::isfinite(pa.x) || !std::isfinite(pb.x) || !std::isfinite(pa.y) || !std::isfinite(pb.y)) return;
    // y is flipped against the screen height: at 1080 high, a y of 100 becomes 980.
    const glm::vec2 sa(pa.x, static_cast<float>(screen.y) - pa.y), sb(pb.x, static_cast<float>(screen.y) - pb.y);
    glm::vec2 d = sb - sa;
    const float len = glm::length(d);
    d = len > 1e-4f ? d / len : glm::vec2(1.f, 0.f);
    const glm::vec2 nrm = glm::vec2(-d.y, d.x) * (width * 0.5f);
    // A zero-length line still shows as a dot.
    const glm::vec2 along = len > 1e-4f ? glm::vec2(0.f) : d * (width * 0.5f);
    render::Vertex v[4];
    const Color32 c(color);
    v[0].pos = sa - nrm - along;
    v[1].pos = sb - nrm + along;
    v[2].pos = sb + nrm + along;
    v[3].pos = sa + nrm - along;
    for (auto& x : v) x.color = c;
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    list.Add(nullptr, v, idx, (pa.z + pb.z) * 0.5f, kOrder);
}

}  // namespace

Color NavDebugOverlay::AreaColor(int area) {
    if (area < 0) return Color(1.f, 1.f, 1.f, 0.9f);
    static const Color palette[] = {{0.2f, 0.8f, 1.f, 0.8f}, {0.9f, 0.2f, 0.2f, 0.8f}, {0.9f, 0.9f, 0.2f, 0.8f},
                                    {0.3f, 1.f, 0.4f, 0.8f},  {1.f, 0.5f, 0.1f, 0.8f},  {0.8f, 0.4f, 1.f, 0.8f}};
    // Areas past the palette wrap round: 7 takes colour 7 % 6 = 1.
    return palette[area % 6];
}

void NavDebugOverlay::Draw(const render::CameraView& cam, render::DrawList& list, glm::ivec2 screen) {
    const NavGraph& g = NavGraph::Main();
    g.ForEachEdge([&](const NavGraph::EdgeView& e) {
        Line(cam, list, screen, e.a, e.b, AreaColor(e.area), e.area < 0 ? 4.f : 2.f);
        // Equal ends make Line draw a dot; a node is drawn again for each edge that meets it.
        Line(cam, list, screen, e.a, e.a, AreaColor(e.area), 4.f);
        Line(cam, list, screen, e.b, e.b, AreaColor(e.area), 4.f);
    });
    for (const auto& p : S().paths)
        for (std::size_t i = 1; i < p.size(); ++i) Line(cam, list, screen, p[i - 1], p[i], Color(1.f, 0.3f, 0.8f, 1.f), 3.f);
}

void NavDebugOverlay::Show(bool on) {
    State& s = S();
    // A repeated call changes nothing; adding a second drawer would overwrite the first one's
    // handle, which is needed to remove it.
    if (on == (s.drawer != 0)) return;
    if (on) {
        s.drawer = ui::FrameRenderer::AddWorldDrawer(
            [](const Camera& camera, render::DrawList& list, glm::ivec2 screen) { Draw(camera.View(), list, screen); });
    } else {
        ui::FrameRenderer::RemoveWorldDrawer(s.drawer);
        s.drawer = 0;
    }
}

bool NavDebugOverlay::shown() { return S().drawer != 0; }

void NavDebugOverlay::SetPaths(std::vector<std::vector<glm::vec3>> paths) { S().paths = std::move(paths); }

}  // namespace engine::nav
