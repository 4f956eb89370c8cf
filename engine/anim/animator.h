// Animator: plays an authored controller (layers of named states, each a clip with loop and
// speed) on an object and its children, with cross-fades, per-layer weights, an optional
// override set of clips, and clip events raised to the object's AnimationEvents handlers.
//
// Events: each step raises, per layer, the events of the layer's current state whose time the
// step crossed: the step covers [before, after) in normalised time, so an event fires once per
// crossing, in time order, on every loop (several times in one long step), and never for the
// time before a start at a normalised time (at most the last 1000 loops of one step). A state
// fading out raises none. A handler may play
// another state, swap the controller or destroy the object; the step then stops raising the
// events it had left for what changed.
//
// Time: Update steps by the scaled frame time times `speed` times the state's speed. A
// steady animator allocates nothing per frame.
//
// In a run that never draws, a step writes no pose: it owes it (Transform::OwedPose), and the
// pose is written when something reads or moves the animator's object or a bone below it, or
// when the animator's play state is about to change. A pose that nobody looked at before the
// next step is simply replaced by that step's, which writes the same channels (a cross-fade,
// whose fading clip may leave channels of its own, writes the owed pose first). Clips that set
// alpha or sprites always pose at once.
//
// Quiet steps: a step that owes its pose looks ahead for how many more steps of the same length
// would raise no event and change nothing but the layers' times (no fade running, no event due
// as the kept searches tell). Those steps only count themselves; their time is added, step by
// step as each would have, when something needs it (a pose written, a time read, a play, any
// step that is not one of them), so every time and pose is bit for bit what stepping each frame
// gives. Anything that changes the play state ends the quiet run first.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/pose.h"
#include "engine/anim/quiet_steps.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine::anim {

class Animator : public Behaviour, private Transform::OwedPose {
public:
    // Play's default time: keep a state that is already current, else start it at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    Animator(const Animator& o);  // the authored set-up; play state starts fresh
    ~Animator() override;

    // Authored: the controller's library name (looked up when first needed, and again after
    // the library grows while it is missing), the speed factor.
    std::string controllerName;
    float speed = 1.f;

    // Run-time swap: every layer restarts at its default state.
    void SetController(AnimatorControllerPtr controller);
    void SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides);
    // The controller in use (the override's base when an override is set); null if none.
    const AnimatorController* controller();
    const std::shared_ptr<AnimatorOverrideController>& overrideController() const { return override_; }

    // Plays a state of `layer` (-1: the first layer that has it) from `normalizedTime`
    // (0 = from the start; kKeepTime = leave it running when it is current). False and logged
    // (once per controller and state) for an unknown state.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    bool PlayFromStart(std::string_view state, int layer = -1) { return Play(state, layer, 0.f); }
    // Fades from the current state to this one over `seconds` (of animator time).
    bool CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = kKeepTime);
    // Stops every layer (nothing current); the pose stays as it was last written.
    void StopAll();

    // Advances by dt seconds (already scaled), writes the pose and raises the events.
    void Step(float dt);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // True while this animator owes its last step's pose.
    bool poseOwed() const { return owedOn_ != nullptr; }
    // Steps taken quietly whose time is not added yet (tests and benchmarks).
    std::uint32_t quietStepsOwed() const { return quiet_.owed; }

    int layerCount();
    int GetLayerIndex(std::string_view layer);
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, std::string_view state);
    // "" when the layer plays nothing.
    std::string_view GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return GetCurrentStateName(layer) == state; }
    bool IsInTransition(int layer = 0) const;
    // Unwrapped: a looping state at 2.25 is in its third loop; a one-shot one past 1 has ended.
    float GetCurrentNormalizedTime(int layer = 0) const;
    float GetCurrentClipLength(int layer = 0) const;  // seconds, 0 when none
    // Length of the clip of that name the controller plays, or of the clip an override plays
    // in place of the one of that name (0 when none).
    float GetClipLength(std::string_view clipName);
    const AnimationClip* GetCurrentClip(int layer = 0) const;
    // Forgets the resolved child paths (after the hierarchy below the animator changed).
    void Rebind();

private:
    struct Binding {
        Ref<Transform> target;
        bool resolved = false;
    };
    struct StateRun {
        AnimationClipPtr clip;
        std::vector<Binding> bindings;
        bool bound = false;
        // Kept from the state and its clip (set whenever the clip is): what every step reads.
        float length = 0;          // the clip's, 0 without one
        float speed = 1;
        bool loop = false;
        bool hasEvents = false;
        bool looks = false;        // the clip sets alpha or sprites
        bool movesItself = false;  // the clip has a track for the animated object itself
    };
    struct LayerRun {
        int cur = -1;
        float time = 0;  // clip seconds into the current state, unwrapped
        int prev = -1;   // state fading out
        float prevTime = 0;
        float fade = 0, fadeLength = 0;
        float weight = 1;
        std::uint32_t serial = 0;  // bumped whenever the current state is set
        float n0 = 0, n1 = 0;      // this step's span of the current state (normalised)
        // The current state's first event at or after some earlier step's n0, at `nextEvent`
        // (normalised, unwrapped; +inf: none), kept while steps stay inside the one loop
        // [keptFrom, keptTo) it was found in: a step of that loop that starts at or before it
        // raises events exactly when it ends past it. keptFrom = +inf: nothing kept.
        double keptFrom = std::numeric_limits<double>::infinity(), keptTo = 0, nextEvent = 0;
    };

    // The controller in use, rebuilt first when it changed (a steady animator answers inline).
    bool SteadyController() const {
        return override_ ? override_->base().get() == built_ && override_->version() == overrideVersion_
                         : controller_ && controller_.get() == built_;
    }
    const AnimatorController* Ensure() { return SteadyController() ? built_ : EnsureChanged(); }
    const AnimatorController* EnsureChanged();
    void Build();
    void RefreshClips();
    static void SetClip(StateRun& run, AnimationClipPtr clip);
    void StartDefaults() {
        if (!defaultsStarted_ && built_) StartDefaultStates();
    }
    void StartDefaultStates();
    int ResolveLayer(std::string_view state, int layer, int* stateIndex);
    const AnimatorStateDef& Def(int layer, int state) const;
    StateRun& Run(int layer, int state) { return states_[static_cast<std::size_t>(layerBase_[layer] + state)]; }
    const StateRun& Run(int layer, int state) const {
        return states_[static_cast<std::size_t>(layerBase_[layer] + state)];
    }
    float Length(int layer, int state) const;
    float SampleTime(int layer, int state, float time) const;
    void AddToPose(PoseBuffer& pose, int layer, int state, float time, float w);
    Transform* Resolve(StateRun& run, std::size_t track);
    // Whether this step of the layer's current state crossed an event (the kept answer when
    // the step stays where the last search looked).
    static bool EventsDueKept(LayerRun& l, const StateRun& run);
    // Keeps the first event of loop k (0 for a clip that does not loop) at or after n: what
    // every step inside that loop that starts at or after n meets first.
    static void KeepFrom(LayerRun& l, const StateRun& run, double k, float n);
    // Takes the step quietly when the last full step planned it: true when it did. Update and
    // Step try it first; the full step stays out of line, so a quiet step is a few compares.
    bool QuietStep(float dt);
    bool QuietAsPlanned();
    void FullStep(float frameDt);
    // After a full step that owes its pose: how many steps of dt ahead are quiet.
    void PlanQuietSteps(float dt);
    // How many of the next `most` steps of `step` the layer's kept search finds nothing due in.
    static std::uint32_t QuietAhead(const LayerRun& l, const StateRun& cur, float step, std::uint32_t most);
    // Adds the quiet steps' time to every layer (each step as its own addition).
    void CatchUp() const {
        if (quiet_.owed) AddQuietTime();
    }
    void AddQuietTime() const;
    // Adds the owed time and ends the quiet run (the play state is about to change).
    void EndQuiet() {
        CatchUp();
        quiet_.End();
    }
    // Owes the pose on `on` (true), or false when another animator owes one there.
    bool OwePose(Transform* on, bool movesItself);
    // False when a handler destroyed this animator or swapped its controller (the step ends).
    bool RaiseEvents(int layer);
    void SetCurrent(int layer, int state, float normalizedTime);
    void WritePose();
    void SettleOwedPose() override;
    void OwedPoseDropped() override { owedOn_ = nullptr; }

    AnimatorControllerPtr controller_;
    std::shared_ptr<AnimatorOverrideController> override_;
    const AnimatorController* built_ = nullptr;  // what states_/layers_ were built for
    AnimatorControllerPtr builtHold_;            // keeps it alive
    std::uint32_t overrideVersion_ = 0;
    std::uint32_t libraryVersion_ = 0;
    std::uint32_t structure_ = 0;  // bumped on every rebuild
    bool missingLogged_ = false;
    bool defaultsStarted_ = false;
    bool fading_ = false;  // false: no layer has a state fading out
    std::vector<StateRun> states_;
    std::vector<int> layerBase_;
    // Mutable: a read of a layer's time adds the quiet steps' time first.
    mutable std::vector<LayerRun> layers_;
    // The quiet run, planned for steps of dt × speed (mutable like the layers: a read of the
    // time adds what it owes).
    mutable QuietSteps quiet_;
    float quietFrameDt_ = 0, quietSpeed_ = 0;  // the frame time and speed it was planned under
    std::uint64_t quietFrame_ = 0;              // the frame serial then (0: none)
    Transform* owedOn_ = nullptr;  // the transform that holds this animator's owed pose
    bool owedMovesItself_ = false;  // what owedOn_ was told: the pose moves the animator's own transform
};

}  // namespace engine::anim
