// The navigation overlay: every edge of NavGraph::Main() drawn over the world (a colour per
// area, portal links white, node dots), plus any paths handed to it, through the world
// drawers of the frame renderer. Off until shown; a developer view, not game art.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/color.h"

namespace engine::render {
class CameraView;
class DrawList;
}  // namespace engine::render

namespace engine::nav {

class NavDebugOverlay {
public:
    static void Show(bool on);
    static bool shown();
    // Polylines drawn with the graph until cleared (walkers' paths, a failed query...).
    static void SetPaths(std::vector<std::vector<glm::vec3>> paths);
    static Color AreaColor(int area);  // -1: a portal link
    // Adds the overlay's quads for one camera (what the drawer does each frame; for tests).
    static void Draw(const render::CameraView& cam, render::DrawList& list, glm::ivec2 screen);
};

}  // namespace engine::nav
