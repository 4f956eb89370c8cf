#include "app/driver.h"

#include "app/ui_frontend.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/memory_use.h"
#include "engine/ui/font.h"
#include "game/boot/game_boot.h"
#include "game/framework/save/serializ_help_binary.h"
#include "game/state/save_game_mgr.h"
#include "game/services/nav_walk.h"

namespace app {

namespace {
constexpr const char* kFirstScene = "loading";
constexpr double kHeadlessFrame = 1.0 / 60.0;

volatile std::sig_atomic_t g_quitSignal = 0;

extern "C" void OnQuitSignal(int sig) { g_quitSignal = sig; }

// SIGTERM, SIGINT and SIGHUP end the frame loop like a closed window: quit save, summary, exit.
// Installed before SDL starts, so SDL keeps them (it only adds its own where none is set). A
// second signal takes the default action, for a player who really wants the process gone.
void InstallQuitSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sa.sa_flags = SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}


// Everything a window run makes of SDL, torn down in one fixed order however the run ends: the
// world's objects (and the textures, sounds and texts they hold), the text caches and fonts, the
// renderer (any texture still held elsewhere dies with it and is never touched again), the sound
// device, the window, and SDL itself last.
class WindowSession {
public:
    explicit WindowSession(engine::Engine& engine) : engine_(engine) {}
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
    ~WindowSession() {
        engine_.DestroyEverything();
        engine::ui::GlyphRunCache::Instance().Clear();
        engine::ui::FontLibrary::Instance().Clear();
        Frontend().Release(engine_);
        engine::audio::AudioDevice::Get().Close();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;

private:
    engine::Engine& engine_;
};

// SDL falls back to its offscreen or dummy driver when there is no display: the game would run
// invisibly. Those are only right when asked for by name (SDL_VIDEODRIVER).
bool NoRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !(asked && std::strstr(asked, driver));
}

// By this frame the chapter is up and running: the code only the start-up ran is handed back.
constexpr std::int64_t kStartupDoneFrame = 600;
void ReleaseStartupCodeAt(std::int64_t frame) {
    if (frame != kStartupDoneFrame) return;
    if (const std::size_t bytes = engine::platform::ReleaseStartupCode())
        engine::Log::Info("start-up code handed back: " + std::to_string(bytes / 1024) + " KB");
}

std::string Megabytes(double mb) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mb);
    return text;
}

// A small checksum over what the run left behind, so two runs can be compared.
std::uint64_t StateChecksum() {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(engine::Time::frameCount()));
    mix(static_cast<std::uint64_t>(engine::Time::time() * 1000.0f));
    for (auto& w : engine::Random::state().s) mix(w);
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        mix(static_cast<std::uint64_t>(engine::SceneManager::GetSceneAt(i).rootCount()));
    return h;
}
}  // namespace

bool QuitSignalled() { return g_quitSignal != 0; }

// The first save of the run that could not be written is told once: a line on stderr (the log
// may be off) and, in the window, a message box. The timers keep trying.
void TellSaveFailure(SDL_Window* window) {
    if (!game::SerializHelp_Binary::HasUntoldFailure()) return;  // every frame: one load
    auto failure = game::SerializHelp_Binary::TakeUntoldFailure();
    if (!failure) return;
    const std::string folder = std::filesystem::path(failure->path).parent_path().string();
    const std::string message = "Progress cannot be saved: the folder " + folder + " cannot be written (" +
                                failure->reason + "). The game keeps trying; choose another folder with --data-dir.";
    std::fprintf(stderr, "shelter: %s\n", message.c_str());
    if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Shelter", message.c_str(), window);
}

int WithQuitSaveResult(int rc) {
    if (rc != 0 || !game::SaveGameMgr::Ins()->QuitSaveFailed()) return rc;
    std::fprintf(stderr, "shelter: the quit save could not be written; progress of this run is lost\n");
    return kExitQuitSaveFailed;
}

void ShowFatal(const std::string& message, SDL_Window* window) {
    std::fprintf(stderr, "shelter: %s\n", message.c_str());
    if (window || SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Shelter", message.c_str(), window);
}

void BootEngine(engine::Engine& engine, const Options& opt) {
    (void)engine;
    InstallQuitSignals();
    engine::Random::InitState(opt.seed);
    game::NavWalk::Request(opt.navWalk);
}

// The loading scene carries the entry component: loading it runs the boot.
void StartFirstScene() {
    engine::SceneManager::LoadScene(kFirstScene);
    engine::SceneManager::FlushPendingLoad();
}

int RunHeadless(engine::Engine& engine, const Options& opt) {
    if (!Frontend().Attach(engine, opt, nullptr)) return 2;
    StartFirstScene();
    if (!game::GameBoot::fatalError.empty()) {
        std::fprintf(stderr, "shelter: %s\n", game::GameBoot::fatalError.c_str());
        return 3;
    }
    const std::int64_t limit = opt.frames.value_or(600);
    std::int64_t frames = 0;
    for (; frames < limit && !engine.quitRequested() && !QuitSignalled(); ++frames) {
        engine.Step(kHeadlessFrame);
        TellSaveFailure(nullptr);
        ReleaseStartupCodeAt(frames + 1);
    }
    const engine::platform::MemoryUse memory = engine::platform::ReadMemoryUse();
    engine::Log::Info("memory at frame " + std::to_string(frames) + ": resident " + Megabytes(memory.residentMB) +
                      " MB, peak " + Megabytes(memory.peakMB) + " MB, heap " + Megabytes(memory.heapMB) + " MB");
    engine.SendApplicationQuit();
    TellSaveFailure(nullptr);
    std::printf("frames %" PRId64 " time %.3f scene %s checksum %016" PRIx64 "\n", frames,
                static_cast<double>(engine::Time::time()), engine::SceneManager::GetActiveScene().name().c_str(),
                StateChecksum());
    std::fflush(stdout);
    return WithQuitSaveResult(Frontend().Finish(engine, opt));
}

int RunWindow(engine::Engine& engine, const Options& opt) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "shelter: no display available (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    WindowSession session(engine);
    if (NoRealDisplay()) {
        std::fprintf(stderr, "shelter: no display available (only SDL's %s video driver); try --headless\n",
                     SDL_GetCurrentVideoDriver());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Shelter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "shelter: cannot open a window (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    session.window = window;
    if (!Frontend().Attach(engine, opt, window)) return 2;
    // The sound device opens before the boot so the audio manager's clips play; without one
    // the game plays silently (logged).
    engine::audio::AudioDevice::Get().Open(false);
    StartFirstScene();
    if (!game::GameBoot::fatalError.empty()) {
        ShowFatal(game::GameBoot::fatalError, window);
        return 3;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine.SetRealtimeClock([start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    auto last = Clock::now();
    std::int64_t frames = 0;
    bool running = true;
    while (running && !engine.quitRequested() && !QuitSignalled() && (!opt.frames || frames < *opt.frames)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            Frontend().HandleEvent(e, window);
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SendApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: engine.SendApplicationPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: engine.SendApplicationPause(false); break;
                    default: break;
                }
            }
        }
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Step(dt);
        ++frames;
        TellSaveFailure(window);
        ReleaseStartupCodeAt(frames);
        // Pace to the target frame rate (60 when the game sets none); vsync is the renderer's.
        int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
        auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto left = frameEnd - Clock::now();
        if (left > std::chrono::milliseconds(1))
            SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
    }
    engine.SendApplicationQuit();
    TellSaveFailure(window);
    return Frontend().Finish(engine, opt);
}

}  // namespace app
