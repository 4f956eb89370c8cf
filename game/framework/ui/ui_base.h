// UIBase: base of every screen — settings, the hooks the panel manager calls, open/close animations.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/framework/ui/ui_types.h"

namespace game {

class UIBase : public engine::Behaviour {
public:
    UIShowMode showMode = UIShowMode::Null;
    UI_HierarchyLevel uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    UIAnimType animType = UIAnimType::Null;
    engine::Ref<engine::Transform> animTargetTrans;  // empty: the panel itself
    float animTime = 0.3f;
    bool OpenAudio = true;
    float refresh_Time = 0.5f;
    float refresh_DownTime = 0.f;
    bool isTopUI = false;

    // Built by InitUIAnimation.
    engine::Ref<engine::ui::CanvasGroup> animGroup;
    engine::tween::Sequence animShowSeq;
    engine::tween::Sequence animHideSeq;

    // Calls RefreshPanelData every refresh_Time seconds of scaled time while on; a panel that
    // never refreshes leaves the late walk.
    bool refresh() const { return refresh_; }
    void SetRefresh(bool on) {
        refresh_ = on;
        if (on) SetLateUpdateWanted(true);
    }

    engine::RectTransform* rectTransform() const { return transform()->AsRect(); }

    // --- the hooks, in the order the manager calls them ---
    virtual void OnPreLoad() {}
    virtual void OnInit() {}
    virtual void OnShow(const std::shared_ptr<UIData>& uiData) { (void)uiData; }
    virtual void OnHide() {}
    virtual void RefreshPanelData() {}

    // First show: animations, then OnInit.
    void Init();
    // Every show: open sound, open animation, activate, OnShow.
    void ShowUIPanel(const std::shared_ptr<UIData>& uiData);
    // Every hide: close sound, close animation, OnHide, then `action`.
    void Hide(const std::function<void()>& action);
    void PreLoadUIPanel();
    // Hides through the manager by this object's name.
    void CloseSelf(const std::function<void()>& action = {});
    void HideSelf() { CloseSelf(); }

    void InitUIAnimation();
    void ShowInAnimation();
    void ShowOutAnimation();

    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Transform* AnimTarget() const;
    bool animReady_ = false;
    bool refresh_ = false;
};

}  // namespace game
