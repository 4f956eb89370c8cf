// shelter: the game in a window, or headless for tests and benchmarks.
#include <SDL.h>

#include <cstdio>

#include "app/options.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const app::Options& opt = parsed.options;

    if (!opt.logPath.empty() && !engine::Log::SetFile(opt.logPath)) {
        std::fprintf(stderr, "shelter: cannot open log file %s\n", opt.logPath.c_str());
        return 2;
    }
    if (!opt.dataDir.empty()) engine::platform::SetPersistentDataPath(opt.dataDir);

    std::int64_t frames = 0;
    if (opt.headless) {
        const std::int64_t limit = opt.frames.value_or(600);
        for (; frames < limit; ++frames) {
        }
        std::printf("frames %lld\n", static_cast<long long>(frames));
        return 0;
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "shelter: no display available (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Shelter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "shelter: cannot open a window (%s); try --headless\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    bool running = true;
    while (running && (!opt.frames || frames < *opt.frames)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
        }
        SDL_Delay(16);
        ++frames;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
