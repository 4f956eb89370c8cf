// Animation: the legacy clip player. Clips by name, one state per clip with time, speed,
// weight and wrap mode; Play, CrossFade with blended weights, IsPlaying.
//
// Quiet steps: in a run that never draws, an animation whose pose reaches only pixels (see
// OnlyDrawnBelow) and whose playing states neither fade nor end in the next steps (looping ones
// never end; a one-shot one is looked ahead of) takes those steps by counting them, and one that
// plays nothing takes every step so. The count becomes time, step by step as each step would
// have added it, when a state is read or changed (GetState, Play, CrossFade, Stop, Sample) or a
// step is not the planned one. A state got from GetState is current as got: get it again after
// steps rather than holding it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/pose.h"
#include "engine/anim/quiet_steps.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine::anim {

class AnimationState {
public:
    std::string name;
    AnimationClipPtr clip;
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own
    float length() const { return clip ? clip->length : 0.f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.f; }

private:
    friend class Animation;
    float targetWeight_ = 0;
    float fadeSpeed_ = 0;  // weight per second towards the target (0: jump)
    bool stopWhenFaded_ = false;
};

class Animation : public Behaviour {
public:
    Animation() = default;
    Animation(const Animation& o);

    // The clip played by Play() without a name and, with playAutomatically, on enable.
    AnimationClipPtr clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    void AddClip(AnimationClipPtr c, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }

    // Stops every other state and plays this one from the start at full weight. False (and
    // nothing changes) for an unknown name.
    bool Play(std::string_view name);
    bool Play();
    // Fades this state in and every other out over fadeLength seconds; a state that is not
    // playing starts from its beginning.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Advances the states by dt and writes the blended pose (the frame step calls it with the
    // scaled frame time).
    void Step(float dt);
    // Writes the pose of the states as they are now.
    void Sample();

    void OnEnable() override;
    void Update() override;
    // Steps taken quietly whose time is not added yet, and whether the animation has left the
    // update walk while nothing plays (tests and benchmarks).
    std::uint32_t quietStepsOwed() const { return quiet_.owed; }
    bool outOfWalk() const { return outOfWalk_; }

private:
    struct Binding {
        Ref<Transform> target;
        bool resolved = false;
    };
    Transform* Resolve(std::size_t stateIndex, std::size_t trackIndex);
    // Takes the step quietly when the last full step planned it: true when it did. Update and
    // Step try it first; the full step stays out of line, so a quiet step is a few compares.
    bool QuietStep(float dt);
    void FullStep(float dt);
    // After a full step that wrote no pose: how many steps of dt ahead are quiet.
    void PlanQuietSteps(float dt);
    // Adds the quiet steps' time to the playing states (each step as its own addition).
    void CatchUp() {
        if (quiet_.owed) AddQuietTime();
    }
    void AddQuietTime();
    // Adds the owed time and ends the quiet run (a state is about to be read or changed).
    void EndQuiet() {
        CatchUp();
        quiet_.End();
        if (outOfWalk_) {
            outOfWalk_ = false;
            SetUpdateWanted(true);
        }
    }
    // The quiet run, planned for steps of the frame time; the wrap mode then, and whether
    // nothing plays.
    QuietSteps quiet_;
    WrapMode quietWrap_ = WrapMode::Default;
    std::uint64_t quietFrame_ = 0;  // the frame serial it was planned at (0: none)
    bool quietIdle_ = false;
    // Idle for the longest look-ahead and more, it leaves the update walk until a state is got or
    // played (a shorter idle stays: leaving and coming back cost the walk more than the steps).
    bool outOfWalk_ = false;
    WrapMode ModeOf(const AnimationState& s) const {
        return s.wrapMode != WrapMode::Default ? s.wrapMode : (wrapMode != WrapMode::Default ? wrapMode : s.clip->wrapMode);
    }
    static bool Ends(WrapMode m) { return m == WrapMode::Once || m == WrapMode::Default; }
    // A run that never draws leaves out the pose of an animation whose whole subtree only draws.
    static bool OnlyDrawnBelow(const Transform* t);
    // OnlyDrawnBelow(transform()) as last asked, kept while no object gains or loses a child or
    // a component.
    bool OnlyDrawnHere();
    std::uint64_t onlyDrawnSerial_ = 0;
    bool onlyDrawnKept_ = false, onlyDrawn_ = false;
    float WrappedTime(const AnimationState& s) const;

    std::vector<AnimationState> states_;
    std::vector<std::vector<Binding>> bindings_;  // per state, per track
};

// What Animation writes alpha and sprites into (a sprite renderer or a UI graphic on the
// target). Set by the modules that own those renderers.
struct AnimationTargets {
    static void SetAlpha(Transform* target, float alpha);
    static void SetSprite(Transform* target, const render::SpritePtr& sprite);
};

}  // namespace engine::anim
