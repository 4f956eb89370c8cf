// The UI pass: canvas scaling, auto layout and positions, the draw and raycast lists, drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/math/rect.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {
class Camera;
class Engine;
}

namespace engine::ui {

class Canvas;
class Graphic;

class UISystem {
public:
    struct DrawItem {
        Graphic* graphic;
        glm::mat4 toScreen;  // local -> screen pixels (y up)
        float alpha;
        Rect clip;
        bool hasClip;
    };
    struct CanvasDraw {
        Canvas* canvas;
        std::size_t first, count;
    };

    // Scales canvases, runs layout and rebuilds the draw and raycast lists when the UI changed
    // or a new frame began (force: always).
    static void Prepare(bool force = false);
    static void MarkDirty();
    // Draws one root canvas's graphics.
    static void DrawCanvas(render::Renderer& r, const Canvas* canvas);
    static const std::vector<DrawItem>& Items();
    static const std::vector<CanvasDraw>& Canvases();
    static std::uint64_t passes();
};

// Draws the frame: base cameras by depth (their world drawers, then the overlay cameras of their
// stack with the canvases bound to them), then the screen-space overlay canvases.
class FrameRenderer {
public:
    using WorldDrawer = std::function<void(const Camera& camera, render::DrawList& list, glm::ivec2 screen)>;
    static std::uint64_t AddWorldDrawer(WorldDrawer fn);
    static void RemoveWorldDrawer(std::uint64_t id);
    static void Render(render::Renderer& r);
    // One camera alone (its world drawers, its canvases, then its stack), without clearing first
    // unless the camera clears (camera captures use it).
    static void RenderCamera(render::Renderer& r, const Camera& camera);
    // Cameras drawn in the last Render, in order (tests check the stack with it).
    static const std::vector<const Camera*>& LastDrawnCameras();
};

// Plugs input, the event system, the UI pass and drawing into the engine loop.
class UIRuntime {
public:
    struct Options {
        render::Renderer* renderer = nullptr;  // null: no drawing (logic-only tests)
        std::function<void()> beforeInput;     // scripted input feeds events here
        bool present = true;
    };
    static void Install(Engine& engine, Options options);
    static void Uninstall(Engine& engine);
};

}  // namespace engine::ui
