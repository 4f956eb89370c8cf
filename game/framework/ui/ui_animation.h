// Small UI animation and timer components: blinks, side slide, self animation, auto hide, recycle.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// Timing and alpha fields are read when the sequence is built. To apply a later change, call
// SetAniamtion again and then restart the sequence, which it leaves paused.
class ImageFadeAnimation : public engine::Behaviour {
public:
    float fadeDuration = 0.3f;
    float waitTime = 0.15f;
    float maxAlpha = 1.f;
    engine::Ref<engine::ui::Image> targetImg;
    engine::tween::Sequence sequence;

    void SetAniamtion();
    void SetTextAlpha(float alpha);
    engine::tween::Tween SetTextAlphaTween(float alpha, float duration);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { sequence.Kill(); }
};

// Keeps blinking while the game is paused: it runs on the unscaled clock.
class TextFadeAnimation : public engine::Behaviour {
public:
    // With these defaults one blink cycle lasts 1.8 s: two fades of 0.6 and two waits of 0.3.
    float fadeDuration = 0.6f;
    float waitTime = 0.3f;
    engine::tween::Sequence sequence;

    void SetAniamtion();
    void SetTextAlpha(float alpha);
    engine::tween::Tween SetTextAlphaTween(float alpha, float duration);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { sequence.Kill(); }

private:
    engine::Ref<engine::ui::Text> text_;
};

// Names the direction of travel when showing: RightToLeft enters from the right and leaves towards
// it.
enum class UImgHorAnimDir { RightToLeft = 0, LeftToRight = 1 };

// Slides an element in from one side (0.2 s, linear) and back out again.
class UIHorAnimation : public engine::Behaviour {
public:
    UImgHorAnimDir dir = UImgHorAnimDir::RightToLeft;
    // Optional: when set, its preferred width gives the slide distance instead of the element's
    // own rect.
    engine::Ref<engine::ui::Image> postionImg;
    float extraPosX = -1.f;
    float curPostion = 0.f;     // hidden x
    float targetPostion = 0.f;  // shown x
    std::function<void()> m_backAction;

    void ShowAnim(std::function<void()> onShown = {});
    void HideAnim(std::function<void()> onHidden = {});
    bool made() const { return made_; }
    void Update() override;

private:
    // Set by the first ShowAnim and not reset, so both end positions stay fixed from then on.
    bool made_ = false;
    float progress_ = 0.f;  // 0 hidden .. 1 shown
    int playing_ = 0;       // +1 forwards, -1 backwards, 0 still
    std::function<void()> onShown_;
    void Apply();
};

namespace Vk {

// Choose the type before Start runs, because the setup each type needs is made there and not in
// Update.
enum class AnimaType { 旋转 = 0, 放大缩小 = 1, 移动 = 2, 消失 = 3 };

struct Rota_Anima {
    float speed = 5.f;
};
struct ZoomIn_Anima {
    bool loop = true;
    float speed = 5.f;
    // Signed working rate: Start and Update give it the magnitude of speed and the sign of the
    // current direction.
    float _speed = 5.f;
    // Looping reads this as upper and lower bound; a single zoom reads it as start and end scale.
    glm::vec2 max_min{1.2f, 0.8f};
};
struct Move_Anima {
    bool loop = true;
    float speed = 5.f;
    glm::vec2 end_pos{0.f, 1.f};
    // Filled in by Start: the anchored position found there, and that position plus end_pos.
    glm::vec2 initPos{0.f}, endPos{0.f};
    bool roundTrip = false;
};
struct Hide_Anima {
    float time = 1.f;
    float speed = 5.f;
    // Seconds waited so far; the fade begins once this reaches time.
    float curTime = 0.f;
};

class ComAnima_UI : public engine::Behaviour {
public:
    // Rotation turns in world space when true and in local space, the opposite way, when false.
    // Movement needs it to be true.
    bool followParent = true;
    AnimaType type = AnimaType::旋转;
    Rota_Anima rota;
    ZoomIn_Anima zoomIn;
    Move_Anima move;
    Hide_Anima hide;
    bool begin = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override { moveTween_.Kill(); }

private:
    engine::Ref<engine::RectTransform> rectTrans_;
    engine::Ref<engine::ui::CanvasGroup> group_;
    engine::tween::Tween moveTween_;
};

}  // namespace Vk

// Hides the object hideTimer seconds after every enable, counted in Update.
class AutoHideByUpdate : public engine::Behaviour {
public:
    float hideTimer = 3.f;
    bool startHide = false;
    float recordHidetimer = 0.f;
    void OnEnable() override;
    void Update() override;
};

class AutoHideObj : public engine::Behaviour {
public:
    float destroyTime = 5.f;
    void Awake() override { wait_ = destroyTime; }
    void OnEnable() override;

private:
    engine::Routine WaitAndHide();
    float wait_ = 5.f;  // the wait made at creation: later changes of destroyTime do not count
};

// Unlike the automatic timers it does nothing on enable: the count begins with HideObjByDelay.
class ManualHideObj : public engine::Behaviour {
public:
    float hideTimer = 5.f;
    bool startHide = false;
    float recordHideTime = 0.f;
    void HideObjByDelay();
    void HideObjImdily();
    void Update() override;
};

class AutoRecycleByDelay : public engine::Behaviour {
public:
    // This is the running countdown itself: SetAutoRecycle sets it and Update uses it up, so it
    // does not keep the original delay.
    float recycleTime = 10.f;
    bool start = false;
    std::function<void()> completeAction;
    void SetAutoRecycle(float time, std::function<void()> action = {});
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
