#include "engine/core/engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// Decoded images and glyph runs are large and come and go with screens (the loading page's art
// goes once the chapter is up). With a fixed mmap threshold every such buffer is handed back to
// the system when freed; glibc otherwise raises the threshold after the first one and keeps the
// memory in its heap.
void KeepLargeBuffersReturnable() {
#if defined(__GLIBC__)
    static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1; }();
    (void)once;
#endif
}
}  // namespace

Engine::Engine() : world_(std::make_unique<World>()) {
    KeepLargeBuffersReturnable();
    if (g_current) Log::Warning("engine: a second Engine replaces the current one");
    world_->engine = this;
    g_current = this;
    World::SetCurrent(world_.get());
}

Engine::~Engine() {
    World::SetCurrent(world_.get());
    world_->DestroyEverything();
    world_.reset();
    if (g_current == this) g_current = nullptr;
    World::SetCurrent(g_current ? &g_current->world() : nullptr);
}

Engine* Engine::Current() { return g_current; }

void Engine::DestroyEverything() {
    World* before = World::current;
    World::SetCurrent(world_.get());
    world_->DestroyEverything();
    World::SetCurrent(before);
}

void Engine::Step(double dt) {
    // Frame after frame the same engine steps: its world is already the one the statics reach.
    if (World::current != world_.get()) World::SetCurrent(world_.get());
    world_->Step(dt);
}

void Engine::Run(int frames, double dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    HookId id = world_->nextHookId++;
    auto owned = std::make_unique<World::HookFn>(World::HookFn{std::move(fn), id});
    const std::function<void()>* run = &owned->fn;
    world_->hooks[static_cast<std::size_t>(phase)].push_back({run, std::move(owned)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : world_->hooks)
        for (auto& h : list)
            if (h.owned->id == id && !h.removed()) {
                h.run = &h.owned->off;
                ++world_->deadHooks;
            }
}

void Engine::SetRealtimeClock(std::function<double()> clock) { world_->realtimeClock = std::move(clock); }

namespace {
template <class F>
void Broadcast(World& w, F&& f) {
    ++w.walkDepth;
    const std::size_t n = w.behaviours.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = w.behaviours[i]; b && b->isActiveAndEnabled() && b->awoken()) f(b);
    --w.walkDepth;
}
}  // namespace

void Engine::SendApplicationFocus(bool focus) {
    world_->focused = focus;
    Broadcast(*world_, [focus](Behaviour* b) { b->OnApplicationFocus(focus); });
}

void Engine::SendApplicationPause(bool paused) {
    world_->paused = paused;
    Broadcast(*world_, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    Broadcast(*world_, [](Behaviour* b) { b->OnApplicationQuit(); });
}

tween::TweenManager& Engine::tweens() { return *world_->tweens; }

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}
bool Application::isFocused() { return World::current ? World::current->focused : true; }
bool Application::isPaused() { return World::current ? World::current->paused : false; }
void Engine::SetDrawsFrames(bool draws) { world_->drawsFrames = draws; }

}  // namespace engine
