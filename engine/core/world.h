// Internal: the state behind the engine loop (objects, scenes, time, timers, coroutines).
// Only engine/core includes this; game code uses the public headers.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace engine {

struct World {
    static World* current;
    static World* Get();  // logs once and returns null when no engine exists
    // Makes w the world the static calls reach (Time's clocks and Application's drawing flag
    // included).
    static void SetCurrent(World* w) {
        current = w;
        Time::delta_ = w ? &w->deltaNow : nullptr;
        Time::unscaledDelta_ = w ? &w->unscaledDeltaTime : nullptr;
        Time::time_ = w ? &w->time : nullptr;
        Time::unscaledTime_ = w ? &w->unscaledTime : nullptr;
        Application::draws_ = w ? &w->drawsFrames : nullptr;
    }

    Engine* engine = nullptr;

    // --- objects ---
    std::vector<std::unique_ptr<GameObject>> objects;  // live, unordered (swap-remove)
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::size_t deadComponents = 0;  // destroyed components still in their owner's list
    // Moves on whenever an object gains or loses a child or a component (for answers about a
    // subtree's make-up kept from frame to frame).
    static inline std::uint64_t hierarchySerial = 0;
    std::vector<Behaviour*> behaviours;  // update walk, creation order, nulls for the dead
    std::vector<std::uint8_t> walkSkip;  // beside `behaviours`: the steps each one lacks
    std::size_t behaviourHoles = 0;
    std::vector<Behaviour*> pendingStart;
    std::vector<std::shared_ptr<detail::LifeToken>> destroyQueue;
    std::vector<Ref<GameObject>> pendingActivation;
    int awakeSuspended = 0;
    int walkDepth = 0;
    std::deque<std::vector<GameObject*>> scratch;  // DestroyObjectNow's lists, one per nesting level (stable)
    std::size_t scratchDepth = 0;

    // --- scenes ---
    struct SceneData {
        int handle = 0;
        std::string name;
        bool loaded = true;
        std::vector<Transform*> roots;
        std::size_t holes = 0;
    };
    bool rootHoles = false;  // some scene's roots list has holes (Purge closes them)
    std::map<int, SceneData> scenes;
    int activeScene = 0;
    int ddolScene = 0;
    int nextSceneHandle = 1;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
    };
    std::vector<PendingLoad> pendingLoads;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;

    // --- time ---
    double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, realtime = 0;
    double fixedDeltaTime = 0.02, fixedTime = 0, accumulator = 0, maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    // What Time::deltaTime() answers: the fixed step's delta while fixed steps run, else the
    // frame's (kept up wherever either changes, so the read is one load).
    float deltaNow = 0;
    void SetInFixedStep(bool on) {
        inFixedStep = on;
        deltaNow = static_cast<float>(on ? fixedDeltaTime : deltaTime);
    }
    int targetFrameRate = -1;
    int vSyncCount = 1;
    std::function<double()> realtimeClock;
    bool focused = true;
    bool paused = false;
    bool drawsFrames = true;

    // --- hooks ---
    struct HookFn {
        std::function<void()> fn;
        Engine::HookId id;
        std::function<void()> off = [] {};  // what a removed hook runs until it goes
    };
    struct Hook {
        // What the phase's run calls: the hook's callable while it is hooked, its `off` once it
        // was removed (it stays listed, and its callable stays where it is, to the end of the
        // frame: a hook may remove itself or add hooks, which moves the list, while it runs).
        const std::function<void()>* run;
        std::unique_ptr<HookFn> owned;
        bool removed() const { return run == &owned->off; }
    };
    // One list per FramePhase, in the order the hooks were added: a phase nobody hooked costs
    // one compare, and a phase's run meets only its own hooks, one call each.
    std::vector<Hook> hooks[static_cast<std::size_t>(FramePhase::Count)];
    std::size_t deadHooks = 0;  // removed hooks still listed (they go at the end of the frame)
    Engine::HookId nextHookId = 1;

    // --- timers (Invoke) ---
    // Records live in one kept slab (`timerSlab`, freed slots listed in `freeTimers`), so a
    // steady stream of delayed steps makes no storage: an id is the record's serial (upper bits)
    // and its slot (low `kTimerSlotBits`), and a record whose id differs is gone.
    struct Timer {
        std::uint64_t id = 0;  // 0: a free slot
        Behaviour* owner = nullptr;
        std::string name;
        std::function<void()> fn;
        double interval = -1;  // < 0: once
        std::int64_t filedFrame = 0;
    };
    struct Due {
        double at;
        std::uint64_t seq;
        std::uint64_t id;
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
    };
    using DueHeap = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;
    static constexpr unsigned kTimerSlotBits = 24;
    std::vector<Timer> timerSlab;
    std::vector<std::uint32_t> freeTimers;
    std::size_t liveTimers = 0;
    DueHeap timerHeap;
    std::vector<Due> timersLater;  // RunTimers' due entries set this frame (kept storage)
    std::uint64_t nextTimerId = 1;
    std::uint64_t dueSeq = 0;

    // --- coroutines ---
    struct Co {
        std::uint64_t id = 0;
        Behaviour* owner = nullptr;
        Routine::Handle root;
        bool running = false;
        bool stopped = false;
        std::int64_t filedFrame = 0;
    };
    std::unordered_map<std::uint64_t, Co> coroutines;
    std::vector<std::uint64_t> coNextFrame, coEndOfFrame, coFixed, coPolling;
    // The storage a list's run takes the waiting ids into; it trades places with the list, so a
    // routine that waits frame after frame makes no storage.
    std::vector<std::uint64_t> coTaken;
    DueHeap coScaled, coRealtime;
    std::uint64_t nextCoroutineId = 1;

    std::unique_ptr<tween::TweenManager> tweens;

    World();
    ~World();

    // objects
    static InstanceId NextId();
    GameObject* NewObject(std::string name, Transform* parent, bool rect);
    void AttachRoot(GameObject* go, int scene);
    void DetachRoot(GameObject* go);
    void CompactRoots(SceneData& s);
    void ReindexRoots(SceneData& s);
    void SetSceneRecursive(GameObject* go, int scene);
    void UpdateActive(GameObject* go);  // recompute activeInHierarchy of a subtree
    void ActivateComponents(GameObject* go);
    void DeactivateComponents(GameObject* go);
    void RefreshBehaviour(Behaviour* b);
    void AwakeBehaviour(Behaviour* b);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RequestDestroy(Object* obj, float delay);
    void ProcessDestroyQueue();
    void Purge();
    void SuspendAwake() { ++awakeSuspended; }
    void ResumeAwake();

    // scenes
    int NewScene(std::string name);
    bool LoadSceneNow(const PendingLoad& load);
    void UnloadScene(int handle);

    // timers
    std::uint64_t AddTimer(Behaviour* owner, std::string name, std::function<void()> fn, double delay, double interval);
    void CancelTimer(std::uint64_t id);
    void CancelTimers(Behaviour* owner, const std::string_view* name);
    void RunTimers();
    // The live record of that id, or null.
    Timer* FindTimer(std::uint64_t id) {
        const std::size_t slot = id & ((1ull << kTimerSlotBits) - 1);
        if (id == 0 || slot >= timerSlab.size() || timerSlab[slot].id != id) return nullptr;
        return &timerSlab[slot];
    }
    // Frees the record's slot; its callable is handed back, so whatever it holds goes when the
    // caller is done with the slab (its captures' destructors may set timers of their own).
    std::function<void()> ReleaseTimer(Timer& t);
    void ClearTimers();

    // coroutines
    std::uint64_t StartCoroutine(Behaviour* owner, Routine r);
    void StopCoroutine(std::uint64_t id);
    void StopCoroutines(Behaviour* owner);
    void Resume(std::uint64_t id);
    void Resume(Co& co);  // a record of `coroutines`
    void File(Co& co);
    void RunCoroutineList(std::vector<std::uint64_t>& list, bool requireOlder);
    void RunCoroutineHeap(DueHeap& heap, double now);
    void RunPolling();
    void GiveBackTaken(std::vector<std::uint64_t>& taken);  // keeps the larger storage in coTaken

    // frame
    // Hooks added meanwhile wait for the phase's next run; the list is read by index, as a hook
    // may add hooks and move it.
    void RunHooks(FramePhase phase) {
        std::vector<Hook>& list = hooks[static_cast<std::size_t>(phase)];
        if (__builtin_expect(list.empty(), 1)) return;  // most phases have no hook
        for (std::size_t i = 0, n = list.size(); i < n; ++i) (*list[i].run)();
    }
    void DropDeadHooks();
    void RunStarts();
    // One phase's walk over the behaviours in creation order. `walkSkip` (one byte per slot,
    // kept beside `behaviours`) marks the phases a behaviour turned out to have no step for, and
    // `kAsleep` while it is not both enabled and started (pooled and hidden objects are most of a
    // chapter's behaviours). `walkRun` holds the same marks per phase as bits, set for the slots
    // that do run, 64 slots a word.
    //
    // A walk goes down `walkList`, the phase's running slots in order, made from the bits when
    // they changed since the list was last made (`walkRunChanged`): a steady frame reads neither
    // the bits nor the sleepers. A step that changes the phase's bits (it woke, stopped or
    // destroyed a behaviour, or turned out to have no such step) sends the rest of that walk back
    // to the bits from the next slot on, so what it woke further down runs in the same walk.
    static constexpr std::uint8_t kAsleep = 0x80;
    std::vector<std::uint64_t> walkRun[3];  // fixed, update and late steps
    struct RunSlot {
        std::size_t slot;
        Behaviour* b;
    };
    std::vector<RunSlot> walkList[3];
    bool walkRunChanged[3] = {true, true, true};
    // Where a list walk stops: the list's end while its bits hold, its start once they changed
    // (so the walk's one compare after each step tells both).
    const RunSlot* walkEnd[3] = {};
    // A walk is going down the phase's list (a walk of the same phase inside one of its steps
    // takes the bits and leaves the list alone).
    bool walkingList[3] = {};
    // The slot's byte from the behaviour's state: its missing steps and whether it sleeps.
    void MarkWalkable(Behaviour* b);
    // Sets slot i's byte and its bit in each phase's run set.
    void SetWalkSkip(std::size_t i, std::uint8_t skip) {
        walkSkip[i] = skip;
        const std::uint64_t bit = 1ull << (i & 63);
        for (int k = 0; k < 3; ++k) {
            std::uint64_t& word = walkRun[k][i >> 6];
            const std::uint64_t now = skip & ((1u << k) | kAsleep) ? word & ~bit : word | bit;
            if (now != word) {
                word = now;
                walkRunChanged[k] = true;
                walkEnd[k] = walkList[k].data();
            }
        }
    }
    template <std::uint8_t Step, class F>
    void Walk(F&& f) {
        static_assert(Step == 1 || Step == 2 || Step == 4);
        constexpr int kRun = Step == 1 ? 0 : Step == 2 ? 1 : 2;
        ++walkDepth;
        // Slots added during the walk wait for the next one (they have not started yet anyway).
        const std::size_t n = behaviours.size();
        std::size_t from = 0;  // where the bits take over (n: nowhere)
        if (!walkingList[kRun]) {
            std::vector<RunSlot>& list = walkList[kRun];
            if (walkRunChanged[kRun]) {
                walkRunChanged[kRun] = false;
                list.clear();
                for (std::size_t k = 0, words = (n + 63) >> 6; k < words; ++k)
                    for (std::uint64_t w = walkRun[kRun][k]; w; w &= w - 1) {
                        const std::size_t i = (k << 6) | static_cast<unsigned>(std::countr_zero(w));
                        if (i < n) list.push_back({i, behaviours[i]});
                    }
            }
            // While the bits stay as they were when the list was made, every slot on it holds a
            // live, enabled and started behaviour. Nothing else touches the list meanwhile, so
            // the walk goes down its storage.
            walkingList[kRun] = true;
            from = n;
            const RunSlot* s = list.data();
            walkEnd[kRun] = s + list.size();
            for (; s < walkEnd[kRun]; ++s) {
                Behaviour* b = s->b;
                assert(behaviours[s->slot] == b && b->enabledCalled_ && b->started_);
                f(b);  // it may destroy itself (its memory stays to the end of the frame)
            }
            if (walkRunChanged[kRun]) from = s[-1].slot + 1;  // s is past the step that changed them
            walkingList[kRun] = false;
        }
        // The rest of a walk whose set changed: the bits, read again after every step (the flag
        // stays up, so the next walk makes its list anew).
        if (from < n)
            for (std::size_t k = from >> 6, words = (n + 63) >> 6; k < words; ++k) {
                std::uint64_t w = walkRun[kRun][k] & (k == (from >> 6) ? ~0ull << (from & 63) : ~0ull);
                while (w) {
                    const unsigned bit = static_cast<unsigned>(std::countr_zero(w));
                    const std::size_t i = (k << 6) | bit;
                    if (i >= n) break;
                    Behaviour* b = behaviours[i];
                    if (b && b->enabledCalled_ && b->started_) f(b);
                    // The word again: the step may have woken or put to sleep the slots after this one.
                    w = bit == 63 ? 0 : walkRun[kRun][k] & (~0ull << (bit + 1));
                }
            }
        --walkDepth;
    }
    void CompactBehaviours();
    void Step(double dt);
    void DestroyEverything();
};

}  // namespace engine
