// shelter: the game in a window, or headless for tests and benchmarks.
#include <cstdio>

#include <SDL.h>

#include "app/days_run.h"
#include "app/driver.h"
#include "app/options.h"
#include "app/state_startup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "game/boot/game_boot.h"

// The order matters: the log file and data folder are set before the engine exists, so whichever
// run follows already uses them.
int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(argc, argv);
    // Tests whether a code is present, not its value: the 0 set by --help and --version has to
    // stop the program just as 2 does.
    if (parsed.exitCode) return *parsed.exitCode;
    const app::Options& opt = parsed.options;

    if (!opt.logPath.empty() && !engine::Log::SetFile(opt.logPath)) {
        std::fprintf(stderr, "shelter: cannot open log file %s\n", opt.logPath.c_str());
        return 2;
    }
    game::GameBoot::keepFileLog = !opt.logPath.empty();
    if (!opt.dataDir.empty()) engine::platform::SetPersistentDataPath(opt.dataDir);

    engine::Engine engine;
    if (opt.days) return app::RunDays(engine, opt);
    app::BootEngine(engine, opt);
    if (auto fatal = app::PrepareGame()) {
        if (opt.headless) {
            std::fprintf(stderr, "shelter: %s\n", fatal->c_str());
        } else if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            // SDL's video part is up here, so ShowFatal adds a message box to the stderr line even
            // though there is no window to own it.
            app::ShowFatal(*fatal, nullptr);
            SDL_Quit();
        } else {
            std::fprintf(stderr, "shelter: %s\n", fatal->c_str());
        }
        return 3;
    }
    return opt.headless ? app::RunHeadless(engine, opt) : app::RunWindow(engine, opt);
}
