/*
 * Drives small scene effects, mostly by timers that Update counts down with the frame time.
 * ChickenWanderLR is a state machine that walks, idles and acts; other components play clips,
 * particles or sprite frames at random or fixed intervals. PlaySharderAnimation leaves the motion
 * to a shader and only sets its material properties, while SecqueAnimation swaps whole materials.
 * GestureRotateAndScale and LookAtCamera change a transform directly, from touches and from the
 * main camera. RegisterSceneAnimComponents makes four of the components known to the component
 * registry by name, together with their editable fields.
 */
#include "game/framework/scene/scene_animation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/anim_components.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/asset_sprite.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui_material.h"
#include "game/framework/assets/assets_loader_mgr.h"

namespace game {

using engine::Random;
using engine::Time;
using engine::anim::Animation;
using engine::anim::WrapMode;

void RegisterSceneAnimComponents() {
    static bool done = false;
    // Later calls return here, so the same names are not registered twice.
    if (done) return;
    done = true;
    engine::anim::RegisterAnimComponents();
    engine::ComponentRegistry::Register<ChickenWanderLR>("ChickenWanderLR")
        .Field("speed", &ChickenWanderLR::speed)
        .Field("fixedLocalY", &ChickenWanderLR::fixedLocalY)
        .Field("localXRange", &ChickenWanderLR::localXRange)
        .Field("localZRange", &ChickenWanderLR::localZRange)
        .Field("idleSecondsRange", &ChickenWanderLR::idleSecondsRange)
        .Field("actSecondsRange", &ChickenWanderLR::actSecondsRange);
    engine::ComponentRegistry::Register<PlaySpriteAnimation>("PlaySpriteAnimation")
        .Field("m_setp", &PlaySpriteAnimation::m_setp)
        .Field("assetBunldeName", &PlaySpriteAnimation::assetBunldeName)
        .Field("isLoop", &PlaySpriteAnimation::isLoop);
    engine::ComponentRegistry::Register<PlayRandomTimePartice>("PlayRandomTimePartice")
        .Field("minRandomSecond", &PlayRandomTimePartice::minRandomSecond)
        .Field("maxRandomSecond", &PlayRandomTimePartice::maxRandomSecond)
        .Field("pauseTime", &PlayRandomTimePartice::pauseTime);
    engine::ComponentRegistry::Register<LookAtCamera>("LookAtCamera");
}

// ---- ChickenWanderLR ----

void ChickenWanderLR::OnInit() {
    // The order below matters: the bounds must exist before a target is picked, the target decides
    // the facing, and the facing decides which model's animation the walk clip plays on.
    originLocalX = transform()->localPosition().x;
    beginMove = true;
    CacheAnimations();
    RecomputeBounds();
    PickNewTarget();
    SetFacingByDirection(targetLocalX - transform()->localPosition().x);
    SetWalkState(true);
}

void ChickenWanderLR::CacheAnimations() {
    // Authored templates name their two models instead of pointing at them.
    if (!rightModel)
        if (engine::Transform* t = transform()->Find("RightModel")) rightModel = t->gameObject();
    if (!leftModel)
        if (engine::Transform* t = transform()->Find("LeftModel")) leftModel = t->gameObject();
    // Both animations are fetched together although only one model is shown at a time, so a later
    // turn finds its own ready.
    if (rightModel) rightAnim = rightModel->GetComponentInChildren<Animation>(true);
    if (leftModel) leftAnim = leftModel->GetComponentInChildren<Animation>(true);
}

// Sorts each range, so one entered as (3, -2) still works as -2 to 3; the clamps in Update need
// the lower bound first.
void ChickenWanderLR::RecomputeBounds() {
    minLocalX = std::min(localXRange.x, localXRange.y);
    maxLocalX = std::max(localXRange.x, localXRange.y);
    minLocalZ = std::min(localZRange.x, localZRange.y);
    maxLocalZ = std::max(localZRange.x, localZRange.y);
}

void ChickenWanderLR::PickNewTarget() {
    targetLocalX = Random::Range(minLocalX, maxLocalX);
    targetLocalZ = Random::Range(minLocalZ, maxLocalZ);
}

void ChickenWanderLR::SetFacingByDirection(float dirX) {
    // A direction of exactly 0 counts as right, so one of the two models is always the chosen one.
    const bool right = dirX >= 0.f;
    if (rightModel) rightModel->SetActive(right);
    if (leftModel) leftModel->SetActive(!right);
}

void ChickenWanderLR::SetWalkState(bool walking) {
    isWalking = walking;
    PlayClip(walking ? walkClipName : idleClipName, true);
}

void ChickenWanderLR::SetIdle() { PlayClip(idleClipName, true); }

void ChickenWanderLR::PlayAct() {
    isWalking = false;
    PlayClip(actClipName, false);
    // The drawn time, not the clip's length, decides how long the act state lasts; a positive
    // actTimer is what marks that state in Update.
    actTimer = Random::Range(actSecondsRange.x, actSecondsRange.y);
}

void ChickenWanderLR::StartIdle() {
    isWalking = false;
    PlayClip(idleClipName, true);
    // A positive waitTimer marks the idle state in Update, which thinks again when it runs out.
    waitTimer = Random::Range(idleSecondsRange.x, idleSecondsRange.y);
}

void ChickenWanderLR::PlayClip(const std::string& clipName, bool loop) {
    // Both models are required, since the visible one is found by asking only the right model
    // whether it is active.
    if (clipName.empty() || !rightModel || !leftModel) return;
    const bool right = rightModel->activeSelf();
    engine::Ref<Animation>& anim = right ? rightAnim : leftAnim;
    if (!anim) CacheAnimations();
    if (!anim) return;
    // Looping and the 0.15 s blend need a state for the clip; without one the name is simply
    // handed to Play.
    if (engine::anim::AnimationState* st = anim->GetState(clipName)) {
        st->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
        anim->CrossFade(clipName, 0.15f);
    } else {
        anim->Play(clipName);
    }
}

// The timers tell the states apart: actTimer above 0 is acting, otherwise waitTimer above 0 is
// idling, otherwise the animal walks to its target. Nothing runs before OnInit has set beginMove.
void ChickenWanderLR::Update() {
    if (!beginMove) return;
    const float dt = Time::deltaTime();
    if (actTimer > 0.f) {
        actTimer -= dt;
        if (actTimer <= 0.f) StartIdle();
        return;
    }
    if (waitTimer > 0.f) {
        waitTimer -= dt;
        if (waitTimer > 0.f) return;
        // The second draw happens only if the first fails, so the walk chance applies to the rest.
        // With chances of 0.25 and 0.6, acting has 25%, walking 0.75 * 0.6 = 45% and another idle
        // 30%.
        if (Random::value() < actChanceOnThink) {
            PlayAct();
            return;
        }
        if (Random::value() < walkChanceOnThink) {
            // Computed again so that ranges changed while running take effect with the next
            // target.
            RecomputeBounds();
            PickNewTarget();
            SetFacingByDirection(targetLocalX - transform()->localPosition().x);
            SetWalkState(true);
            return;
        }
        StartIdle();
        return;
    }
    glm::vec3 p = transform()->localPosition();
    const float dx = targetLocalX - p.x, dz = targetLocalZ - p.z;
    if (std::fabs(dx) > arriveEpsilon || std::fabs(dz) > arriveEpsilon) {
        const float dist = std::sqrt(dx * dx + dz * dz);
        // Keeps the division below away from a distance of nearly 0.
        if (dist >= 0.0001f) {
            // Never steps past the target. At speed 1 and a frame of 0.02 s, an offset of (3, 4)
            // has length 5, so x moves by 0.012 and z by 0.016.
            const float step = std::min(dist, speed * dt);
            p.x += dx / dist * step;
            p.z += dz / dist * step;
        }
        // An animal standing outside its range is pulled to the edge on its first step.
        p.x = std::clamp(p.x, minLocalX, maxLocalX);
        p.z = std::clamp(p.z, minLocalZ, maxLocalZ);
        p.y = fixedLocalY;
        transform()->SetLocalPosition(p);
        return;
    }
    // Closes the small gap that arriveEpsilon leaves, so the animal rests exactly on the target.
    p.x = targetLocalX;
    p.z = targetLocalZ;
    transform()->SetLocalPosition(p);
    isWalking = false;
    PlayClip(idleClipName, true);
    if (Random::value() < actChanceOnStop) {
        PlayAct();
        return;
    }
    StartIdle();
}

// ---- PlayRandomAnimation ----

void PlayRandomAnimation::Init(const std::string& clipName) {
    m_animation = GetComponent<Animation>();
    if (!m_animation) return;
    animName = clipName;
    // An empty name is stored but starts nothing; playing then waits for a call to
    // StartPlayAnimation.
    if (!animName.empty()) StartPlayAnimation();
}

void PlayRandomAnimation::SetNextTime() { nextPlayTime = Random::Range(minRandomSecond, maxRandomSecond); }

void PlayRandomAnimation::StartPlayAnimation() { startPlay = true; }

void PlayRandomAnimation::Update() {
    if (!startPlay) return;
    // Starting does not draw a delay, so the first play waits for whatever nextPlayTime holds;
    // random delays begin after it.
    nextPlayTime -= Time::deltaTime();
    if (nextPlayTime < 0.f) {
        if (m_animation) m_animation->Play(animName);
        SetNextTime();
    }
}

// ---- AutoRandomPlayAnimation ----

void AutoRandomPlayAnimation::Awake() { mAnimation = GetComponent<Animation>(); }

void AutoRandomPlayAnimation::OnEnable() {
    if (playOnEnable) StartAuto();
}

void AutoRandomPlayAnimation::SetNextTime() {
    // Repairs odd limits: -2 to 1 becomes 0 to 1, and 5 to 3 becomes 5 to 5.
    const float lo = std::max(minRandomSecond, 0.f);
    nextPlayTime = Random::Range(lo, std::max(maxRandomSecond, lo));
}

void AutoRandomPlayAnimation::StartAuto() {
    // StartAuto may be called before Awake has found the animation, so it is looked up here if
    // needed.
    if (!mAnimation) mAnimation = GetComponent<Animation>();
    SetNextTime();
    SetEnabled(true);
}

// The component's enabled switch serves as the run flag; StartAuto turns it on again with a fresh
// delay.
void AutoRandomPlayAnimation::StopAuto() { SetEnabled(false); }

std::string AutoRandomPlayAnimation::GetRandomAnimName() {
    if (animationNames.empty()) return {};
    if (animationNames.size() == 1) {
        lastIndex = 0;
        return animationNames[0];
    }
    const int n = static_cast<int>(animationNames.size());
    int index = Random::Range(0, n);
    // Redraws at most 8 times, so the loop ends even on bad luck. With two names a repeat is still
    // possible, when all 9 draws hit the last one: 1 in 512.
    for (int draws = 1; !allowSameTwice && index == lastIndex && draws < 9; ++draws) index = Random::Range(0, n);
    lastIndex = index;
    return animationNames[static_cast<std::size_t>(index)];
}

void AutoRandomPlayAnimation::Update() {
    nextPlayTime -= Time::deltaTime();
    if (nextPlayTime > 0.f) return;
    // With no names the result is empty and nothing plays, but the timer is still drawn again.
    const std::string name = GetRandomAnimName();
    if (!name.empty() && mAnimation) mAnimation->Play(name);
    SetNextTime();
}

// ---- PlayRandomTimePartice ----

void PlayRandomTimePartice::Start() {
    // durationTime is the hidden wait before the particles show; pauseTime is how long they then
    // stay visible. With limits 2 and 5 and a pauseTime of 3, they wait 2 to 5 s and show for 3 s.
    durationTime = Random::Range(minRandomSecond, maxRandomSecond);
    allParticArray.clear();
    for (auto* ps : GetComponentsInChildren<engine::anim::ParticleSystem>(false)) allParticArray.emplace_back(ps);
    recordPauseTime = pauseTime;
    for (auto& ps : allParticArray) {
        ps->Stop(true);
        // Looping keeps a short effect going until Pause hides it, so pauseTime alone sets its
        // length.
        ps->loop = true;
        ps->playOnAwake = false;
    }
}

void PlayRandomTimePartice::StartPlay() {
    for (auto& ps : allParticArray) {
        // The list is gathered once in Start, so an entry may have gone empty by now.
        if (!ps) continue;
        ps->gameObject()->SetActive(true);
        ps->Play();
    }
    // The two flags swap here and back in Pause: isStartPlay stands for waiting to show,
    // isStartStop for showing.
    isStartPlay = false;
    isStartStop = true;
    // Draws the wait for the next round already now, as Pause does not draw one.
    durationTime = Random::Range(minRandomSecond, maxRandomSecond);
}

void PlayRandomTimePartice::Pause() {
    for (auto& ps : allParticArray)
        if (ps) ps->gameObject()->SetActive(false);
    isStartStop = false;
    isStartPlay = true;
    recordPauseTime = pauseTime;
}

void PlayRandomTimePartice::Update() {
    const float dt = Time::deltaTime();
    if (isStartPlay) {
        durationTime -= dt;
        if (durationTime <= 0.f) StartPlay();
    } else if (isStartStop) {
        recordPauseTime -= dt;
        if (recordPauseTime <= 0.f) Pause();
    }
}

// ---- PlaySpriteAnimation ----

void PlaySpriteAnimation::PlayAnimation(int frameIndex) {
    // Frames are loaded only while the list is empty; later calls reuse them.
    if (SpriteArrayList.empty()) {
        // The list is tested right after this call, so playback starts only if the callback has
        // filled it by then.
        AssetsLoaderMgr::Ins()->LoadAllAssets<engine::assets::Sprite>(
            assetBunldeName, [this](std::vector<std::shared_ptr<engine::assets::Sprite>> all) {
                SpriteArrayList.clear();
                for (auto& s : all) SpriteArrayList.push_back(engine::render::FromAsset(s));
            });
    }
    if (SpriteArrayList.empty()) {
        // A bundle without frames has nothing to show: say so once and stay still.
        if (!loggedEmpty_) {
            engine::Log::Error("PlaySpriteAnimation: no frames in bundle \"" + assetBunldeName + "\" on " +
                               gameObject()->name());
            loggedEmpty_ = true;
        }
        isStartPlay = false;
        return;
    }
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
    // An index outside the list starts from the first frame: with 4 frames, both -1 and 4 become
    // 0.
    if (frameIndex >= FrameCount() || frameIndex < 0) {
        frameIndex = 0;
        m_curFrameCount = 0;
    } else {
        m_curFrameCount = frameIndex;
    }
    m_deltaTime = 0;
    if (spriteRenderer) spriteRenderer->SetSprite(SpriteArrayList[static_cast<std::size_t>(frameIndex)]);
    isStartPlay = true;
}

void PlaySpriteAnimation::OnComplete() {
    // Cleared first, so the callback already sees a stopped animation; the object is still active
    // while the callback runs and is switched off only afterwards.
    isStartPlay = false;
    if (completeCallBack) completeCallBack();
    gameObject()->SetActive(false);
}

void PlaySpriteAnimation::Update() {
    if (!isStartPlay) return;
    m_deltaTime += Time::deltaTime();
    // At most one frame is advanced per update, so a long frame delays the animation but does not
    // skip sprites.
    if (m_deltaTime <= m_setp) return;
    m_deltaTime = 0;
    ++m_curFrameCount;
    // With 4 frames the count reaches 4 after the last sprite: a loop wraps it to 4 % 4 = 0, a
    // single run goes to OnComplete.
    if (isLoop || m_curFrameCount != FrameCount()) {
        if (isLoop) m_curFrameCount %= std::max(1, FrameCount());
        if (spriteRenderer && m_curFrameCount < FrameCount())
            spriteRenderer->SetSprite(SpriteArrayList[static_cast<std::size_t>(m_curFrameCount)]);
    } else {
        OnComplete();
    }
}

// ---- SecqueAnimation ----

engine::render::SpriteRenderer* SecqueAnimation::Renderer() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
    return spriteRenderer.get();
}

void SecqueAnimation::Start() {
    // Must be saved before PlayAnimation, which may replace the material.
    if (auto* r = Renderer()) originalMaterial = r->material();
    PlayAnimation();
}

void SecqueAnimation::PlayAnimation() {
    auto* r = Renderer();
    if (!r) return;
    if (playMaterial) r->SetMaterial(playMaterial);
    isPlaying = true;
}

void SecqueAnimation::ResumeAnimation() { PlayAnimation(); }

void SecqueAnimation::PauseAnimation() {
    auto* r = Renderer();
    if (!r) return;
    // Without a pause material the renderer returns to the one it had in Start.
    r->SetMaterial(pauseMaterial ? pauseMaterial : originalMaterial);
    isPlaying = false;
}

void SecqueAnimation::ToggleAnimation() {
    if (isPlaying) PauseAnimation();
    else ResumeAnimation();
}

// ---- PlaySharderAnimation ----

namespace {
const engine::render::Shader* cachedAnimShader = nullptr;

engine::render::Material* OwnAnimMaterial(engine::render::SpriteRenderer* r, const engine::render::Shader* s) {
    // A material that already uses the shader is kept with its settings; any other is replaced by
    // a new one. The renderer holds the ownership, so the returned pointer is good only while it
    // keeps that material.
    if (!r->material() || r->material()->shader() != s) r->SetMaterial(std::make_shared<engine::render::Material>(s));
    return r->material().get();
}
bool ShaderOrLog() {
    // Callers run this before their null test, so a missing shader is logged even when there is no
    // target.
    if (PlaySharderAnimation::Shader()) return true;
    engine::Log::Error("找不到UI动画材质");
    return false;
}
}  // namespace

const engine::render::Shader* PlaySharderAnimation::Shader() {
    // Only a successful lookup is cached; after a failure the next call searches again.
    if (!cachedAnimShader) cachedAnimShader = engine::render::Shader::Find("UI/UiAnimShader");
    return cachedAnimShader;
}

void PlaySharderAnimation::PlayUIShaderAnim(engine::ui::Image* image, int rows, float speed) {
    const engine::render::Shader* s = Shader();
    if (!s) {
        engine::Log::Error(fmt::format("找不到{0}动画Shader,{1}", 1, "UI/UiAnimShader"));
        return;
    }
    if (!image) return;
    engine::render::MaterialPtr m = engine::ui::GetMaterial(image);
    // Puts the animation material on the image only if it lacks one, so repeated calls just update
    // rows and speed.
    if (!m || m->shader() != s) {
        m = std::make_shared<engine::render::Material>(s);
        engine::ui::SetMaterial(image, m);
    }
    PlayUIShaderAnim(m.get(), rows, speed);
}

void PlaySharderAnimation::PlayUIShaderAnim(engine::render::SpriteRenderer* r, int rows, float speed) {
    if (!ShaderOrLog() || !r) return;
    PlayUIShaderAnim(OwnAnimMaterial(r, Shader()), rows, speed);
}

void PlaySharderAnimation::PlayUIShaderAnim(engine::render::Material* m, int rows, float speed) {
    if (!ShaderOrLog() || !m) return;
    // The _Pause and _Stop values are left alone, so a material paused earlier needs
    // ResumeUIShaderAnim as well.
    m->SetInt("_RowCount", rows);
    m->SetFloat("_Speed", speed);
}

// Despite the name it shares with the overloads above, this one sets _Pause to 1, the value that
// ResumeUIShaderAnim sets back to 0.
void PlaySharderAnimation::PlayUIShaderAnim(engine::render::SpriteRenderer* r) {
    if (!ShaderOrLog() || !r) return;
    OwnAnimMaterial(r, Shader())->SetInt("_Pause", 1);
}

void PlaySharderAnimation::PlayUIShaderAnim(engine::render::Material* m) {
    if (!ShaderOrLog() || !m) return;
    m->SetInt("_Pause", 1);
}

void PlaySharderAnimation::ResumeUIShaderAnim(engine::render::SpriteRenderer* r) {
    if (!ShaderOrLog() || !r) return;
    OwnAnimMaterial(r, Shader())->SetInt("_Pause", 0);
}

void PlaySharderAnimation::ResumeUIShaderAnim(engine::render::Material* m) {
    if (!ShaderOrLog() || !m) return;
    // Clears both properties because StopUIShaderAnim on a material sets both.
    m->SetInt("_Stop", 0);
    m->SetInt("_Pause", 0);
}

void PlaySharderAnimation::StopUIShaderAnim(engine::render::SpriteRenderer* r) {
    if (!ShaderOrLog() || !r) return;
    OwnAnimMaterial(r, Shader())->SetInt("_Stop", 1);
}

void PlaySharderAnimation::StopUIShaderAnim(engine::render::Material* m) {
    if (!ShaderOrLog() || !m) return;
    m->SetInt("_Pause", 1);
    m->SetInt("_Stop", 1);
}

// ---- GestureRotateAndScale ----

void GestureRotateAndScale::OnMove() {
    using engine::input::Input;
    const int n = Input::TouchCount();
    if (n <= 0 || !targetTrans) return;
    if (n == 1) {
        const engine::input::Touch t = Input::GetTouch(0);
        // The sign is turned round: a drag of 10 to the right rotates by -10 about the world's
        // vertical axis.
        targetTrans->Rotate({0.f, -t.deltaPosition.x, 0.f}, engine::Space::World);
        return;
    }
    const engine::input::Touch t1 = Input::GetTouch(0), t2 = Input::GetTouch(1);
    // The second finger's first frame only stores the starting positions; without it the pinch
    // would be measured against an older gesture and the scale would jump.
    if (t2.phase == engine::input::TouchPhase::Began) {
        oldTouch1 = t1;
        oldTouch2 = t2;
        return;
    }
    // Every 100 units of change in finger distance add 1 to the scale: going from 300 to 350 adds
    // 0.5 on each axis, before the limits apply.
    const float change =
        (glm::distance(t1.position, t2.position) - glm::distance(oldTouch1.position, oldTouch2.position)) / 100.f;
    glm::vec3 s = targetTrans->localScale() + glm::vec3(change);
    s = glm::clamp(s, glm::vec3(minScale), glm::vec3(maxScale));
    targetTrans->SetLocalScale(s);
    // Stored each frame, so the next change is counted from here and not from the start of the
    // pinch.
    oldTouch1 = t1;
    oldTouch2 = t2;
}

// ---- LookAtCamera ----

void LookAtCamera::OnEnable() {
    // Copies the camera's rotation instead of aiming at its position, so the object lies parallel
    // to the view plane. This happens only on enabling; later camera turns are not followed.
    if (engine::Camera* cam = engine::Camera::main()) transform()->SetRotation(cam->transform()->rotation());
}

}  // namespace game
