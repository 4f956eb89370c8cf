/*
 * Drives small effects and timers on single UI objects. The blinkers build endless alpha sequences
 * and start them from their enable hooks, the slide and most self animations step their own state
 * in Update, and the timers count time before they deactivate the object or hand it back to its
 * pool. Tween getters and setters capture engine::Ref handles by value and test them on every
 * call, so a tween with an empty target does nothing. The slide depends on call order: the first
 * ShowAnim measures both end positions, and HideAnim has nothing to play before that.
 */
#include "game/framework/ui/ui_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_layout.h"
#include "game/framework/util/pool_mgr.h"

namespace game {

namespace tw = engine::tween;

// ---- blinks ----

namespace {
// Reads the colour afresh on every step and replaces just its alpha, so a tint changed by other
// code during a fade survives. An empty Ref reads as 0 and ignores writes.
template <class G>
tw::Tween AlphaTween(engine::Ref<G> g, float alpha, float duration) {
    return tw::To([g] { return g ? g->color().a : 0.f; },
                  [g](float a) {
                      if (!g) return;
                      engine::Color c = g->color();
                      c.a = a;
                      g->SetColor(c);
                  },
                  alpha, duration);
}
template <class G>
void SetAlpha(G* g, float alpha) {
    if (!g) return;
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
}
}  // namespace

// Overwrites whatever targetImg held with the Image on this object. Without one no sequence is
// built, and OnEnable returns early as well.
void ImageFadeAnimation::Awake() {
    targetImg = GetComponent<engine::ui::Image>();
    if (targetImg) SetAniamtion();
}

void ImageFadeAnimation::SetAniamtion() {
    if (!targetImg) return;
    // With auto-kill off an earlier sequence would not end by itself, so it is killed before its
    // handle is overwritten.
    sequence.Kill();
    sequence = tw::NewSequence();
    // One cycle with the default values lasts 0.9 s: 0.3 up to maxAlpha, 0.15 held, 0.3 down to 0,
    // 0.15 held dark.
    sequence.Append(SetTextAlphaTween(maxAlpha, fadeDuration))
        .AppendInterval(waitTime)
        .Append(SetTextAlphaTween(0.f, fadeDuration))
        .AppendInterval(waitTime);
    // Stays paused until OnEnable restarts it; switching auto-kill off lets the same sequence be
    // replayed after each disable.
    sequence.SetLoops(-1, tw::LoopType::Restart).SetAutoKill(false).SetTarget(this).Pause();
}

void ImageFadeAnimation::SetTextAlpha(float alpha) { SetAlpha(targetImg.get(), alpha); }
tw::Tween ImageFadeAnimation::SetTextAlphaTween(float alpha, float duration) { return AlphaTween(targetImg, alpha, duration); }

void ImageFadeAnimation::OnEnable() {
    if (!targetImg) return;
    // A disable can leave the image at some middle alpha, so the blink is put back to transparent
    // before it restarts.
    SetTextAlpha(0.f);
    if (!sequence.IsActive()) SetAniamtion();
    sequence.Restart();
}

void ImageFadeAnimation::OnDisable() { sequence.Pause(); }

// Does not kill an earlier sequence, so call it with none active. OnEnable checks for that.
void TextFadeAnimation::SetAniamtion() {
    if (!text_) return;
    sequence = tw::NewSequence();
    sequence.Append(SetTextAlphaTween(1.f, fadeDuration))
        .AppendInterval(waitTime)
        .Append(SetTextAlphaTween(0.f, fadeDuration))
        .AppendInterval(waitTime);
    // SetUpdate(true) is what selects the unscaled clock; ImageFadeAnimation does not set it.
    sequence.SetLoops(-1, tw::LoopType::Restart).SetUpdate(true).SetAutoKill(false).SetTarget(this);
}

void TextFadeAnimation::SetTextAlpha(float alpha) { SetAlpha(text_.get(), alpha); }

tw::Tween TextFadeAnimation::SetTextAlphaTween(float alpha, float duration) {
    if (!text_) return tw::Tween();
    return AlphaTween(text_, alpha, duration);
}

void TextFadeAnimation::OnEnable() {
    text_ = GetComponent<engine::ui::Text>();
    if (!text_) return;
    SetTextAlpha(0.f);
    if (!sequence.IsActive()) SetAniamtion();
    sequence.Restart();
}

void TextFadeAnimation::OnDisable() {
    // Killed and cleared rather than paused: the next OnEnable then finds no active sequence and
    // builds a new one, which picks up changed durations and the Text found at that moment.
    sequence.Kill();
    sequence = tw::Sequence();
}

// ---- side slide ----

void UIHorAnimation::ShowAnim(std::function<void()> onShown) {
    // Positions are measured on the first call alone, and the element must stand at its shown
    // place then, because its x becomes the target. Later calls just set the direction, so a show
    // during a slide-out turns round from the current progress.
    if (!made_) {
        made_ = true;
        const glm::vec3 p = transform()->localPosition();
        targetPostion = p.x;
        float distance = 0.f;
        if (postionImg) distance = postionImg->preferredWidth();
        else if (transform()->AsRect()) distance = engine::ui::GetRect(transform()->AsRect()).width;
        const float extra = extraPosX > 0 ? extraPosX : 0.f;
        // With a shown x of 100, a width of 200 and no extra, RightToLeft hides at 300 and
        // LeftToRight at -300. A negative extraPosX, such as the default, counts as 0.
        if (dir == UImgHorAnimDir::RightToLeft) curPostion = p.x + distance + extra;
        else curPostion = -distance - p.x - extra;
        transform()->SetLocalPosition({curPostion, p.y, 0.f});
        progress_ = 0.f;
        onShown_ = std::move(onShown);  // the first call's callback runs on every completed slide-in
    }
    playing_ = 1;
}

void UIHorAnimation::HideAnim(std::function<void()> onHidden) {
    // Nothing has been measured before the first ShowAnim, so the callback runs at once and the
    // element stays where it is.
    if (!made_) {
        if (onHidden) onHidden();
        return;
    }
    m_backAction = std::move(onHidden);
    // When the element is already hidden, the next Update drops progress below 0, clamps it and
    // still runs the callback.
    playing_ = -1;
}

void UIHorAnimation::Apply() {
    glm::vec3 p = transform()->localPosition();
    p.x = curPostion + (targetPostion - curPostion) * progress_;
    transform()->SetLocalPosition(p);
}

void UIHorAnimation::Update() {
    if (playing_ == 0) return;
    // A full slide takes 0.2 s: a frame of 0.05 s moves progress by 0.25, so four such frames
    // finish it.
    progress_ += static_cast<float>(playing_) * engine::Time::deltaTime() / 0.2f;
    if (playing_ > 0 && progress_ >= 1.f) {
        progress_ = 1.f;
        // Cleared before the callback runs, so a callback that calls HideAnim sets a new direction
        // that stays in force.
        playing_ = 0;
        Apply();
        if (onShown_) onShown_();
        return;
    }
    if (playing_ < 0 && progress_ <= 0.f) {
        progress_ = 0.f;
        playing_ = 0;
        Apply();
        if (m_backAction) m_backAction();
        return;
    }
    Apply();
}

// ---- self animation ----

namespace Vk {

void ComAnima_UI::Start() {
    rectTrans_ = transform()->AsRect();
    begin = true;
    switch (type) {
        case AnimaType::消失: {
            engine::ui::CanvasGroup* g = GetComponent<engine::ui::CanvasGroup>();
            if (!g) g = gameObject()->AddComponent<engine::ui::CanvasGroup>();
            g->alpha = 1.f;
            group_ = g;
            hide.curTime = 0.f;
            break;
        }
        case AnimaType::移动:
            // This type runs on the tween alone and has no step in Update. Without followParent or
            // a RectTransform the element stays still.
            if (followParent && rectTrans_) {
                move.initPos = rectTrans_->anchoredPosition;
                move.endPos = move.initPos + move.end_pos;
                engine::Ref<engine::RectTransform> rt = rectTrans_;
                // end_pos is an offset: from (10, 20) the default (0, 1) leads to (10, 21).
                // move.speed is passed as the tween's duration, so a larger value moves more
                // slowly, and Yoyo runs the way back too.
                moveTween_ = tw::To([rt] { return rt ? rt->anchoredPosition : glm::vec2(0.f); },
                                    [rt](glm::vec2 v) {
                                        if (rt) rt->SetAnchoredPosition(v);
                                    },
                                    move.endPos, move.speed)
                                 .SetLoops(-1, tw::LoopType::Yoyo)
                                 .SetTarget(this);
            }
            break;
        case AnimaType::放大缩小:
            // A single zoom starts at max_min.x and ends at max_min.y; the sign of _speed follows
            // from which of them is larger. From 1.2 to 0.8 a speed of 5 becomes -5.
            if (!zoomIn.loop) {
                transform()->SetLocalScale(glm::vec3(zoomIn.max_min.x));
                if (zoomIn.max_min.x > zoomIn.max_min.y) zoomIn._speed = -std::abs(zoomIn.speed);
                else if (zoomIn.max_min.x < zoomIn.max_min.y) zoomIn._speed = std::abs(zoomIn.speed);
            }
            break;
        case AnimaType::旋转: break;
    }
}

void ComAnima_UI::Update() {
    if (!begin) return;
    const float step = engine::Time::fixedDeltaTime();
    switch (type) {
        case AnimaType::旋转:
            if (followParent) transform()->Rotate({0.f, 0.f, -10.f * rota.speed * step}, engine::Space::World);
            else transform()->Rotate({0.f, 0.f, 10.f * rota.speed * engine::Time::deltaTime()}, engine::Space::Self);
            break;
        case AnimaType::放大缩小: {
            glm::vec3 s = transform()->localScale() + glm::vec3(zoomIn._speed * step);
            transform()->SetLocalScale(s);
            if (zoomIn.loop) {
                // In loop mode x is the upper bound and y the lower one. The sign turns after a
                // bound is passed, so the scale can overshoot by up to one step.
                if (s.x > zoomIn.max_min.x) zoomIn._speed = -std::abs(zoomIn.speed);
                else if (s.x < zoomIn.max_min.y) zoomIn._speed = std::abs(zoomIn.speed);
            } else if ((zoomIn._speed > 0 && s.x >= zoomIn.max_min.y) || (zoomIn._speed < 0 && s.x <= zoomIn.max_min.y)) {
                begin = false;
            }
            break;
        }
        case AnimaType::消失:
            // Waits hide.time seconds at full alpha, then fades. At speed 5 and a fixed step of
            // 0.02 each update takes off 0.5, so two updates finish it.
            if (hide.curTime < hide.time) {
                hide.curTime += engine::Time::deltaTime();
            } else if (engine::ui::CanvasGroup* g = group_.get()) {
                g->alpha -= 0.5f * 10.f * hide.speed * step;
                if (g->alpha <= 0.f) {
                    begin = false;
                    gameObject()->SetActive(false);
                }
            }
            break;
        case AnimaType::移动: break;
    }
}

}  // namespace Vk

// ---- timers ----

void AutoHideByUpdate::OnEnable() {
    startHide = true;
    // Counts on a copy, so hideTimer keeps its full value for the next enable.
    recordHidetimer = hideTimer;
}

void AutoHideByUpdate::Update() {
    if (!startHide) return;
    recordHidetimer -= engine::Time::deltaTime();
    if (recordHidetimer < 0.f) {
        startHide = false;
        gameObject()->SetActive(false);
    }
}

engine::Routine AutoHideObj::WaitAndHide() {
    co_await engine::WaitForSeconds{wait_};
    gameObject()->SetActive(false);
}

void AutoHideObj::OnEnable() { StartCoroutine(WaitAndHide()); }

void ManualHideObj::HideObjByDelay() {
    // A second call while the delay is running starts it again from zero.
    recordHideTime = 0.f;
    startHide = true;
}

void ManualHideObj::HideObjImdily() {
    // Also ends the delayed path. Dropping the pending count keeps an object that is activated
    // again from hiding itself on its own.
    startHide = false;
    recordHideTime = 0.f;
    gameObject()->SetActive(false);
}

void ManualHideObj::Update() {
    if (!startHide) return;
    recordHideTime += engine::Time::deltaTime();
    if (recordHideTime > hideTimer) HideObjImdily();
}

void AutoRecycleByDelay::OnEnable() {
    // A reused object must not inherit the countdown or callback of its previous use.
    // SetAutoRecycle therefore has to come after activation, since a countdown set earlier is
    // wiped here.
    start = false;
    completeAction = {};
}

void AutoRecycleByDelay::SetAutoRecycle(float time, std::function<void()> action) {
    recycleTime = time;
    completeAction = std::move(action);
    start = true;
}

void AutoRecycleByDelay::Update() {
    if (!start) return;
    recycleTime -= engine::Time::deltaTime();
    if (recycleTime < 0.f) {
        // Runs while the object is still in use, before it is despawned or destroyed.
        if (completeAction) completeAction();
        start = false;
        // Back to its pool when one handed it out; any other object goes.
        engine::GameObject* go = gameObject();
        // The IsDead test avoids a second Destroy when the callback has already destroyed the
        // object.
        if (PoolMgr* pools = PoolMgr::InsIfAlive(); pools && pools->IsSpawned(go)) pools->Despawn(go);
        else if (go && !go->IsDead()) engine::Object::Destroy(go);
    }
}

}  // namespace game
