/*
 * Joins a renderer, the UI runtime and an optional input script to the engine's frame loop, for
 * window and headless runs alike. Attach builds the renderer and installs the callbacks:
 * beforeInput feeds the script and queues the screenshots it asks for, and an end-of-frame hook
 * writes them out. Finish takes the final screenshot and turns failed writes into the exit code;
 * Release gives up the renderer. The resolvers and the screenshot writer are free functions
 * because the day run uses them without a UiFrontend.
 */
#include "app/ui_frontend.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "game/framework/scene/carmer_mgr.h"

namespace app {

// One instance, built on the first call, serves the run functions and the window teardown, so the
// callbacks that capture `this` stay valid throughout the run.
UiFrontend& Frontend() {
    static UiFrontend f;
    return f;
}

bool UiFrontend::Attach(engine::Engine& engine, const Options& opt, SDL_Window* window) {
    window_ = window != nullptr;
    if (window) {
        // Tiny or absurd windows never reach the layout: SDL keeps the size in range.
        SDL_SetWindowMinimumSize(window, 90, 160);
        SDL_SetWindowMaximumSize(window, engine::render::Renderer::kMaxSize, engine::render::Renderer::kMaxSize);
        renderer_ = engine::render::Renderer::CreateForWindow(window);
    } else {
        renderer_ = engine::render::Renderer::CreateHeadless(720, 1280);
    }
    if (!renderer_) {
        std::fprintf(stderr, "shelter: cannot create a renderer (%s)\n", SDL_GetError());
        return false;
    }
    engine::render::Renderer::SetCurrent(renderer_.get());
    if (!opt.inputScript.empty()) {
        std::string error;
        script_ = engine::input::ScriptedInput::Load(opt.inputScript, &error);
        UseWidgetPathsInScripts();
        if (!script_) {
            std::fprintf(stderr, "shelter: bad input script %s: %s\n", opt.inputScript.c_str(), error.c_str());
            return false;
        }
    }
    engine::ui::UIRuntime::Options ui;
    ui.renderer = renderer_.get();
    // A headless run draws into its renderer too, but has no window to present to.
    ui.present = window_;
    ui.beforeInput = [this] {
        if (script_) {
            script_->Feed(frame_, engine::Time::unscaledTimeAsDouble(), engine::Screen::height());
            for (std::string& path : script_->TakeScreenshots()) shots_.push_back(std::move(path));
        }
        // Raised after Feed, so the count is one ahead by the end of the frame: in the first frame
        // Feed gets 0, and the hook passes frame_ - 1, again 0, for the message.
        ++frame_;
    };
    engine::ui::UIRuntime::Install(engine, ui);
    if (script_)
        shotHook_ = engine.AddHook(engine::FramePhase::EndOfFrame, [this] {
            if (shots_.empty() || !renderer_) return;
            if (window_) engine::ui::FrameRenderer::Render(*renderer_);  // the back buffer is gone after present
            shotFailures_ += WriteScriptScreenshots(*renderer_, shots_, frame_ - 1);
        });

    return true;
}

void UseWidgetPathsInScripts() {
    // The resolvers are set on the ScriptedInput class, not on one script, so a single call before
    // the first Feed is enough.
    engine::input::ScriptedInput::SetWidgetResolver(
        [](const std::string& path) { return engine::ui::UIAutomation::CentreOf(path); });
    // A world object is tapped where it stands on screen after the view is panned onto it (as a
    // player drags it into view first), so a script never depends on where the camera was left.
    engine::input::ScriptedInput::SetWorldObjectResolver([](const std::string& path) -> std::optional<glm::vec2> {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Camera* cam = engine::Camera::main();
        if (!go || !go->activeInHierarchy() || !cam) return std::nullopt;
        const glm::vec3 at = go->transform()->position();
        // The view has to move before the projection below, or the point would belong to the old
        // view.
        if (auto* view = game::CameraExcursion::Ins()) view->MoveViewToWorldPos(at, 0.f);
        const glm::ivec2 screen = engine::Screen::size();
        const glm::vec3 p = cam->View().WorldToScreenPoint(at, screen);
        // A negative z means the point lies behind the camera. The far edges are excluded: on a
        // 720-pixel-wide screen x = 719.5 can be tapped and x = 720 cannot.
        if (p.z < 0.f || p.x < 0.f || p.y < 0.f || p.x >= static_cast<float>(screen.x) || p.y >= static_cast<float>(screen.y))
            return std::nullopt;
        return glm::vec2(p.x, p.y);
    });
}

int WriteScriptScreenshots(engine::render::Renderer& renderer, std::vector<std::string>& paths, std::int64_t frame) {
    int failures = 0;
    for (const std::string& path : paths) {
        if (renderer.SavePng(path)) {
            std::fprintf(stderr, "shelter: screenshot %s (frame %lld)\n", path.c_str(), static_cast<long long>(frame));
        } else {
            std::fprintf(stderr, "shelter: cannot write screenshot %s\n", path.c_str());
            ++failures;
        }
    }
    // Failed paths are dropped as well, so a file that cannot be written is counted once and not
    // tried again every frame.
    paths.clear();
    return failures;
}

void UiFrontend::HandleEvent(const SDL_Event& e, SDL_Window* window) {
    if (!renderer_) return;
    const glm::ivec2 out = renderer_->OutputSize();
    int w = out.x, h = out.y;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // The output is measured in pixels and the window in SDL's own units, which differ on
    // high-density displays: a 450-wide window with a 900-wide output gives a scale of 2. A width
    // of zero falls back to 1 to avoid the division.
    const float pixelScale = w > 0 ? static_cast<float>(out.x) / static_cast<float>(w) : 1.f;
    engine::input::Input::HandleSdlEvent(e, out.y, pixelScale);
}

int UiFrontend::Finish(engine::Engine& engine, const Options& opt) {
    int rc = shotFailures_ > 0 ? 1 : 0;
    // Swapping the id for 0 lets Release, which follows Finish in a window run, see that the hook
    // is already gone.
    if (shotHook_) engine.RemoveHook(std::exchange(shotHook_, 0));
    if (renderer_ && !opt.screenshot.empty()) {
        // A window's back buffer is gone after present: draw the last frame once more to read it.
        if (window_) engine::ui::FrameRenderer::Render(*renderer_);
        if (!renderer_->SavePng(opt.screenshot)) {
            std::fprintf(stderr, "shelter: cannot write screenshot %s\n", opt.screenshot.c_str());
            rc = 1;
        }
    }
    engine::ui::UIRuntime::Uninstall(engine);
    return rc;
}

// Also runs after a failed or skipped Attach, hence the test on the hook. In a window run it must
// come before the window is destroyed, since the renderer was created for that window.
void UiFrontend::Release(engine::Engine& engine) {
    if (shotHook_) engine.RemoveHook(std::exchange(shotHook_, 0));
    engine::ui::UIRuntime::Uninstall(engine);
    // The current-renderer pointer is cleared before reset() frees the object, so it never points
    // at a dead renderer, and only if it is this one.
    if (engine::render::Renderer::Current() == renderer_.get()) engine::render::Renderer::SetCurrent(nullptr);
    renderer_.reset();
}

}  // namespace app
