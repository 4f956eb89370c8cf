// Scene animation components: the wandering pen animal, occasional clips, particle bursts at
// random times, the flip-book sprite, shader-animated sprites, the finger turn-and-pinch
// viewer and the camera-facing object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace game {

// Registers these components (and the engine's animation components) for authored scenes and
// templates. Idempotent; the boot calls it before the first scene.
void RegisterSceneAnimComponents();

// Tuning values, bounds and running state are all public fields of the one instance, so outside
// code can change them between two frames, and nothing here announces such a change.
class ChickenWanderLR : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rightModel, leftModel;
    // The default pairs do not share one order: this one and localZRange run from high to low (2
    // to -2, 0 to -1.7), while idleSecondsRange runs from low to high. Sort the two ends before
    // clamping with them, as std::clamp with a low bound of 2 and a high bound of -2 is undefined.
    glm::vec2 localXRange{2.f, -2.f};
    glm::vec2 localZRange{0.f, -1.7f};
    float fixedLocalY = 0.02f;
    float speed = 0.6f;
    float arriveEpsilon = 0.02f;
    glm::vec2 idleSecondsRange{3.f, 8.f};
    float walkChanceOnThink = 0.18f;
    float actChanceOnStop = 0.25f;
    float actChanceOnThink = 0.35f;
    glm::vec2 actSecondsRange{2.f, 5.f};
    std::string walkClipName = "walk", idleClipName = "Idle", actClipName = "Act";
    float originLocalX = 0;
    float targetLocalX = 0, targetLocalZ = 0;
    float waitTimer = 0, actTimer = 0;
    bool isWalking = false;
    // Kept apart from localXRange and localZRange, so assigning a new range leaves these four as
    // they were until they are worked out again. They start at 0, which describes an area without
    // width or depth.
    float minLocalX = 0, maxLocalX = 0, minLocalZ = 0, maxLocalZ = 0;
    bool beginMove = false;
    engine::Ref<engine::anim::Animation> rightAnim, leftAnim;

    void OnInit();
    void CacheAnimations();
    void RecomputeBounds();
    void PickNewTarget();
    void SetFacingByDirection(float dirX);
    void SetWalkState(bool walking);
    void SetIdle();
    void PlayAct();
    void PlayClip(const std::string& clipName, bool loop);
    void Update() override;

private:
    void StartIdle();
};

// Works with one clip name, whereas AutoRandomPlayAnimation holds a list. Update is the only
// engine hook it overrides, and animName starts empty with startPlay false, so a new instance has
// no clip until Init or an assignment supplies one.
class PlayRandomAnimation : public engine::Behaviour {
public:
    float minRandomSecond = 5, maxRandomSecond = 10;
    bool startPlay = false;
    float nextPlayTime = 0;
    std::string animName;
    engine::Ref<engine::anim::Animation> m_animation;

    void Init(const std::string& clipName);
    void SetNextTime();
    void StartPlayAnimation();
    void Update() override;
};

class AutoRandomPlayAnimation : public engine::Behaviour {
public:
    float minRandomSecond = 5, maxRandomSecond = 10;
    // May stay empty: GetRandomAnimName then gives an empty name, so its caller has to be ready
    // for "no clip".
    std::vector<std::string> animationNames;
    bool playOnEnable = true;
    bool allowSameTwice = true;
    engine::Ref<engine::anim::Animation> mAnimation;
    float nextPlayTime = 0;
    // -1 is no index of animationNames, so before the first pick there is no earlier clip that a
    // new index could equal. A reset to 0 would instead name the first clip.
    int lastIndex = -1;

    void StartAuto();
    void StopAuto();
    void SetNextTime();
    // A clip name, or empty for a missing or empty list.
    std::string GetRandomAnimName();
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

class PlayRandomTimePartice : public engine::Behaviour {
public:
    float minRandomSecond = 4, maxRandomSecond = 10;
    std::vector<engine::Ref<engine::anim::ParticleSystem>> allParticArray;
    float durationTime = 3;
    float pauseTime = 2;
    float recordPauseTime = 0;
    bool isStartPlay = true;
    bool isStartStop = false;

    void StartPlay();
    void Pause();
    void Start() override;
    void Update() override;
};

class PlaySpriteAnimation : public engine::Behaviour {
public:
    std::vector<engine::render::SpritePtr> SpriteArrayList;
    float m_setp = 0.05f;
    std::string assetBunldeName;
    engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
    float m_deltaTime = 0;
    int m_curFrameCount = 0;
    bool isStartPlay = false;
    bool isLoop = false;
    // Empty unless someone assigns it. Calling an empty std::function throws
    // std::bad_function_call, so test it before the call.
    std::function<void()> completeCallBack;
    // The cast to int lets the count be compared with m_curFrameCount without mixing signed and
    // unsigned. Valid frame indices run from 0 to FrameCount() - 1, so 8 sprites end at 7 and an
    // empty list has no valid index at all.
    int FrameCount() const { return static_cast<int>(SpriteArrayList.size()); }

    void PlayAnimation(int frameIndex);
    void OnComplete();
    // Passes 0 and not m_curFrameCount, so each enable asks for the first frame instead of the one
    // shown when the object was disabled.
    void OnEnable() override { PlayAnimation(0); }
    void Update() override;

private:
    bool loggedEmpty_ = false;
};

// Overrides Start but not Update, so unlike PlaySpriteAnimation it has no per-frame hook for
// stepping through frames.
class SecqueAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
    engine::render::MaterialPtr playMaterial, pauseMaterial, originalMaterial;
    bool isPlaying = false;

    void PlayAnimation();
    void PauseAnimation();
    void ResumeAnimation();
    void ToggleAnimation();
    void Start() override;

private:
    engine::render::SpriteRenderer* Renderer();
};

// Static operations over the sprite-sheet shader "UI/UiAnimShader".
class PlaySharderAnimation {
public:
    static const engine::render::Shader* Shader();
    // An Image has only this starting form. Pause, resume and stop take a renderer or a material.
    static void PlayUIShaderAnim(engine::ui::Image* image, int rows, float speed);
    static void PlayUIShaderAnim(engine::render::SpriteRenderer* renderer, int rows, float speed);
    static void PlayUIShaderAnim(engine::render::Material* material, int rows, float speed);
    // The argument count picks the meaning: three arguments play, one pauses. Leaving out rows and
    // speed therefore still compiles but pauses the sprite. A bare nullptr does not compile here,
    // as it fits the renderer and the material overload equally well.
    static void PlayUIShaderAnim(engine::render::SpriteRenderer* renderer);  // pause
    static void PlayUIShaderAnim(engine::render::Material* material);        // pause
    static void ResumeUIShaderAnim(engine::render::SpriteRenderer* renderer);
    static void ResumeUIShaderAnim(engine::render::Material* material);
    static void StopUIShaderAnim(engine::render::SpriteRenderer* renderer);
    static void StopUIShaderAnim(engine::render::Material* material);
};

// A model viewer turned with one finger and scaled with two. Many may exist at once, one per
// viewer, so it is a plain component (not a single-instance manager).
class GestureRotateAndScale : public engine::Behaviour,
                              public engine::ui::IPointerDownHandler,
                              public engine::ui::IPointerUpHandler,
                              public engine::ui::IDragHandler {
public:
    engine::Ref<engine::Transform> targetTrans;
    // Members and not locals, so the values outlive one OnMove call; a turn or pinch is a
    // difference between two moments.
    engine::input::Touch oldTouch1, oldTouch2;
    float minScale = 0.7f, maxScale = 1.3f;
    // One flag serves all pointers: an up event from either finger clears it, and drags are then
    // ignored until the next down event.
    bool pointDown = false;

    // Changes the target alone. pointDown and the stored touches stay, so a swap during a press
    // does not end that press.
    void SetTarget(engine::Transform* t) { targetTrans = t; }
    void OnPointerDown(engine::ui::PointerEventData&) override { pointDown = true; }
    void OnPointerUp(engine::ui::PointerEventData&) override { pointDown = false; }
    // The event only serves as a trigger and its data is unused, because OnMove reads the touches
    // itself. The pointDown test sits in OnPointerMove, so direct callers of that method pass
    // through it too.
    void OnDrag(engine::ui::PointerEventData&) override { OnPointerMove(); }
    void OnPointerMove() {
        if (pointDown) OnMove();
    }
    // Reads the touches of this frame.
    void OnMove();
};

// OnEnable is its only hook and there is no Update, so enabling the component again is what runs
// it again.
class LookAtCamera : public engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace game
