/*
 * Gives every screen its open and close behaviour. Init builds two reusable tween sequences once,
 * one for showing and one for hiding, and each show or hide pauses one and restarts the other.
 * Both write to the same target, so they must not run together. Completing the hide sequence
 * deactivates the panel; a panel without an animation type is deactivated directly. The periodic
 * refresh runs separately in LateUpdate.
 */
#include "game/framework/ui/ui_base.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_layout.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/audio/game_sounds.h"

namespace game {

using engine::tween::Ease;
namespace tw = engine::tween;

engine::Transform* UIBase::AnimTarget() const {
    if (engine::Transform* t = animTargetTrans.get()) return t;
    return transform();
}

void UIBase::Init() {
    // Built first, so OnInit already finds the sequences and animGroup in place.
    InitUIAnimation();
    OnInit();
}

void UIBase::InitUIAnimation() {
    // The flag keeps a repeated call from building a second pair of sequences over the first.
    if (animType == UIAnimType::Null || animReady_) return;
    animReady_ = true;
    engine::Transform* target = AnimTarget();
    if (!animTargetTrans) animTargetTrans = target;
    engine::Ref<engine::Transform> tr = target;
    engine::GameObject* tgo = target->gameObject();
    engine::ui::CanvasGroup* group = tgo->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = tgo->AddComponent<engine::ui::CanvasGroup>();
    group->interactable = true;
    group->blocksRaycasts = true;
    group->ignoreParentGroups = false;
    animGroup = group;
    engine::Ref<engine::ui::CanvasGroup> grp = group;

    animShowSeq = tw::NewSequence();
    animHideSeq = tw::NewSequence();
    // Auto-kill is off because the same pair is replayed for every show and hide. Both start
    // paused so that nothing moves during setup.
    for (tw::Sequence* s : {&animShowSeq, &animHideSeq}) s->SetAutoKill(false).SetEase(Ease::Linear).SetTarget(target).Pause();

    const float d = animTime;
    auto scaleTo = [tr](float v, float dur) {
        return tw::To([tr] { return tr ? tr->localScale() : glm::vec3(1.f); },
                      [tr](glm::vec3 s) {
                          if (tr) tr->SetLocalScale(s);
                      },
                      glm::vec3(v), dur);
    };
    auto fadeTo = [grp](float v, float dur) {
        return tw::To([grp] { return grp ? grp->alpha : 1.f; },
                      [grp](float a) {
                          if (grp) grp->alpha = a;
                      },
                      v, dur);
    };
    // Axis 0 is x and 1 is y. The other coordinate is read back and kept.
    auto anchoredTo = [tr](int axis, float v, float dur) {
        return tw::To([tr, axis] { return tr && tr->AsRect() ? tr->AsRect()->anchoredPosition[axis] : 0.f; },
                      [tr, axis](float x) {
                          if (!tr || !tr->AsRect()) return;
                          glm::vec2 p = tr->AsRect()->anchoredPosition;
                          p[axis] = x;
                          tr->AsRect()->SetAnchoredPosition(p);
                      },
                      v, dur);
    };
    engine::RectTransform* rt = target->AsRect();
    switch (animType) {
        case UIAnimType::Scale:
            animShowSeq.Append(scaleTo(1.f, d)).Join(fadeTo(1.f, d));
            animHideSeq.Append(scaleTo(0.f, d)).Join(fadeTo(0.f, d));
            break;
        case UIAnimType::Horiz: {
            // A panel 720 wide waits at x 722 and slides to 0. The width is read once here, so a
            // later resize does not change the hidden position.
            const float w = rt ? engine::ui::GetRect(rt).width : 0.f;
            if (rt) rt->SetAnchoredPosition3D({w + 2, 0, 0});
            animShowSeq.Append(anchoredTo(0, 0.f, d).SetEase(Ease::Linear));
            animHideSeq.Append(anchoredTo(0, w + 2, d).SetEase(Ease::Linear));
            break;
        }
        case UIAnimType::Vertl: {
            const float h = rt ? engine::ui::GetRect(rt).height : 0.f;
            // The vertical counterpart: the panel waits above its place by its height plus 2.
            if (rt) rt->SetAnchoredPosition3D({0, h + 2, 0});
            animShowSeq.Append(anchoredTo(1, 0.f, d));
            animHideSeq.Append(anchoredTo(1, h + 2, d));
            break;
        }
        case UIAnimType::Fade:
            animShowSeq.Append(fadeTo(1.f, d));
            animHideSeq.Append(fadeTo(0.f, d));
            break;
        case UIAnimType::Null: break;
    }
    engine::Ref<engine::GameObject> self = gameObject();
    // Deactivation waits for the end of the sequence, or the closing animation would not be seen.
    animHideSeq.OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

void UIBase::ShowInAnimation() {
    if (animType == UIAnimType::Null) return;
    if (animType == UIAnimType::Scale) {
        // A hide cut short leaves some middle scale and alpha, so opening resets both to 0 first.
        AnimTarget()->SetLocalScale(glm::vec3(0.f));
        if (animGroup) animGroup->alpha = 0.f;
    }
    // A hide sequence left running would fight over the same values and deactivate the reopened
    // panel when it completes.
    animHideSeq.Pause();
    animShowSeq.Restart();
}

void UIBase::ShowOutAnimation() {
    if (animType == UIAnimType::Null) {
        gameObject()->SetActive(false);
        return;
    }
    animShowSeq.Pause();
    animHideSeq.Restart();
}

void UIBase::ShowUIPanel(const std::shared_ptr<UIData>& uiData) {
    if (OpenAudio) GameSounds::PlayMusicEff(MusicType_UI::M_OpenUIPanel);
    // The opening state is applied before activation, so a scaled panel does not appear at full
    // size first. OnShow comes last and runs with the object activated.
    ShowInAnimation();
    gameObject()->SetActive(true);
    OnShow(uiData);
}

void UIBase::Hide(const std::function<void()>& action) {
    if (OpenAudio) GameSounds::PlayMusicEff(MusicType_UI::M_CloseUIPanel);
    ShowOutAnimation();
    // OnHide and the action do not wait for the closing animation: an animated panel may still be
    // active here, while one without animation is already inactive.
    OnHide();
    if (action) action();
}

void UIBase::PreLoadUIPanel() {
    // Init is not called here, so OnInit waits for the first real show.
    gameObject()->SetActive(false);
    OnPreLoad();
}

void UIBase::CloseSelf(const std::function<void()>& action) { UIMgr::Ins()->HideUI(gameObject()->name(), action); }

void UIBase::LateUpdate() {
    if (!refresh_) {
        SetLateUpdateWanted(false);  // SetRefresh brings it back
        return;
    }
    refresh_DownTime += engine::Time::deltaTime();
    if (refresh_Time <= refresh_DownTime) {
        // Restarts from 0 and drops the excess: with an interval of 0.5, a count of 0.52 does not
        // carry 0.02 over.
        refresh_DownTime = 0.f;
        RefreshPanelData();
    }
}

void UIBase::OnDestroy() {
    // With auto-kill off the sequences do not end by themselves when they complete, so they are
    // released with the panel.
    animShowSeq.Kill();
    animHideSeq.Kill();
}

}  // namespace game
