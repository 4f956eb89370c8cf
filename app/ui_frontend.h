// The drawing and input side of the program: renderer, scripted input, UI root and demo screens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/input/scripted_input.h"
#include "engine/render/renderer.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class Engine;
}

namespace app {

class UiFrontend {
public:
    // Makes the renderer (for the window, or a 720 x 1280 off-screen surface when `window` is
    // null), loads --input, plugs input / UI / drawing into the loop and opens the UI root with
    // the demo screens. False (one line on stderr) when it cannot.
    bool Attach(engine::Engine& engine, const Options& opt, SDL_Window* window);
    void HandleEvent(const SDL_Event& e, SDL_Window* window);
    // Writes --screenshot; returns the exit code (1 when the PNG cannot be written).
    int Finish(engine::Engine& engine, const Options& opt);
    // Unplugs the UI from the loop and destroys the renderer (every texture it made dies with it).
    void Release(engine::Engine& engine);

private:
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::optional<engine::input::ScriptedInput> script_;
    std::int64_t frame_ = 0;
    bool window_ = false;
    // The script's screenshots of this frame, written once it is drawn.
    std::vector<std::string> shots_;
    std::uint64_t shotHook_ = 0;
    int shotFailures_ = 0;
};

UiFrontend& Frontend();

// A script's "tapui PATH" finds its widget through the UI automation (both runs with --input).
void UseWidgetPathsInScripts();
// Writes the script's screenshots of this frame from what the renderer holds, names each on
// stderr, and empties the list; the number that could not be written.
int WriteScriptScreenshots(engine::render::Renderer& renderer, std::vector<std::string>& paths, std::int64_t frame);

}  // namespace app
