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

// Exit codes beyond 0 (done), 1 (a run that could not finish its work), 2 (command line) and
// 3 (start-up cannot go on).
inline constexpr int kExitQuitSaveFailed = 4;  // headless: the quit save did not reach the disk

// Before the first frame: seed, scenes, the first scene load.
void BootEngine(engine::Engine& engine, const Options& opt);
// The one message of a start-up that cannot go on: stderr, and a message box when there is a display.
void ShowFatal(const std::string& message, SDL_Window* window);
// Steps 1/60 s frames until --frames (default 600) or a quit request; prints the summary line.
int RunHeadless(engine::Engine& engine, const Options& opt);
// Opens the window and steps with real time until the window closes or --frames is reached.
int RunWindow(engine::Engine& engine, const Options& opt);

}  // namespace app
