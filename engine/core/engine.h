// The engine loop: one object that owns the world (objects, scenes, time, timers,
// coroutines, tweens) and steps it a frame at a time. Renderer, input and audio plug in
// through hooks, so the core depends on none of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct World;
namespace tween {
class TweenManager;
}

// Where a hook runs inside Engine::Step, in this order:
//   Input -> (fixed steps: FixedUpdate, coroutines waiting for it, FixedStep hooks)
//   -> Start of new behaviours was already done -> Update -> AfterUpdate hooks
//   -> coroutines and timers -> LateUpdate -> AfterLateUpdate hooks -> tweens
//   -> Render -> end-of-frame waits -> EndOfFrame hooks -> deferred destroys -> scene load.
enum class FramePhase : std::uint8_t {
    Input,            // poll the platform, fill the input state
    FixedStep,        // after each fixed step's FixedUpdate (physics triggers)
    AfterUpdate,      // after every Update (animators)
    AfterLateUpdate,  // after every LateUpdate (UI layout)
    Render,           // draw the frame
    EndOfFrame,       // after end-of-frame waits (screenshots, audio bookkeeping)
    Count
};

class Engine {
public:
    using HookId = std::uint64_t;

    // Becomes the current engine (one at a time; tests make one per case).
    Engine();
    // Destroys every object (OnDisable/OnDestroy run) and clears the current engine.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Destroys every object now (OnDisable/OnDestroy run), stops coroutines, timers and tweens;
    // the engine stays usable, empty. A driver calls it before the native libraries go.
    void DestroyEverything();

    // One frame of `deltaSeconds` real time (scaled by Time::timeScale for game time).
    void Step(double deltaSeconds);
    // Several frames of the same length.
    void Run(int frames, double deltaSeconds = 1.0 / 60.0);

    HookId AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(HookId id);

    // Where realtimeSinceStartup comes from. Default: the sum of the deltas given to Step,
    // so headless runs are reproducible; the window driver installs the steady clock.
    void SetRealtimeClock(std::function<double()> secondsSinceStart);

    // Application events, sent to every behaviour of the loaded scenes.
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // The game asks to quit; the driver ends its loop when it sees it.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Set before the scene is built: no frame of this run is ever drawn (Application::drawsFrames).
    void SetDrawsFrames(bool draws);

    tween::TweenManager& tweens();
    World& world() { return *world_; }

private:
    std::unique_ptr<World> world_;
    bool quitRequested_ = false;
};

// Application-level helpers the game calls.
class Application {
public:
    static void Quit();
    static bool isFocused();
    static bool isPaused();
    // False in a run that never draws (a headless run of days with no renderer): work whose only
    // product is pixels (button tints, …) may then be left undone. The simulation is the same.
    // Animations ask it for every clip they step, so it is one load.
    static bool drawsFrames() { return draws_ ? *draws_ : true; }

private:
    friend struct World;
    static inline const bool* draws_ = nullptr;  // the current world's flag
};

}  // namespace engine
