// The two ways the program runs: headless at a fixed frame time, or in an SDL window.
#pragma once

#include <functional>
#include <string>

struct SDL_Window;

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

// Before the first frame: seed, scenes, the first scene load.
void BootEngine(engine::Engine& engine, const Options& opt);
// The one message of a start-up that cannot go on: stderr, and a message box when there is a display.
void ShowFatal(const std::string& message, SDL_Window* window);
// Steps 1/60 s frames until --frames (default 600) or a quit request; prints the summary line.
int RunHeadless(engine::Engine& engine, const Options& opt);
// Opens the window and steps with real time until the window closes or --frames is reached.
int RunWindow(engine::Engine& engine, const Options& opt);

}  // namespace app
