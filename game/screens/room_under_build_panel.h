// RoomUnderBuild_Panel: a room being built on a plot (icon, name, description, time left with a
// progress bar) and a button that finishes it at once: through a rewarded video, or, for a
// player who owns the no-ads offer, through the diamond button, which then costs nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/seam.h"
#include "game/base/room_state_build.h"
#include "game/framework/ui/ui_types.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct RoomUnderBuild_PanelData : UIData {
    RoomUnderBuild_PanelData() = default;
    explicit RoomUnderBuild_PanelData(RoomState_Build* site) : build(site) {}
    engine::Ref<RoomState_Build> build;
};

class RoomUnderBuild_Panel : public UIBase {
public:
    RoomUnderBuild_Panel();
    static void Build(RoomUnderBuild_Panel& p);
    // The rewarded video: runs `onSuccess` when the video was watched through (the boot sets it
    // to the advertisement player; empty: no video can be shown).
    static inline FnSeam<void(const std::string& placement, std::function<void()> onSuccess)> playAd{"RoomUnderBuild_Panel::playAd"};

    engine::Ref<engine::ui::Button> closeBg_btn, close_btn, adFinish_btn, gemFinish_btn;
    engine::Ref<engine::ui::Text> BuildTitle_text, name_text, desc_text, timer_text, obtain_text, finishTitle_text, gemCost_text;
    engine::Ref<engine::ui::Image> Icon_Nimg, progressFill_img;
    std::shared_ptr<RoomUnderBuild_PanelData> panelData;

    RoomState_Build* build() const { return panelData ? panelData->build.get() : nullptr; }

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void Update() override;
    void RefreshView();
    void RefreshTimer();
    bool CanFinishBuildNow();
    int GetFinishGemCost() const;
    // Diamonds for `secondsLeft` with `rate` = [seconds per step, diamonds per step]: every
    // started step costs the step's diamonds; 0 with no-ads.
    static int FinishGemCost(int secondsLeft, bool freeAds, const std::vector<std::int32_t>& rate);
    void TryFinishBuild();
    void OnAdFinishClick();
    void OnGemFinishClick();
    void ClosePanel();
    void HideIfShowingThis(RoomState_Build* target);
};

}  // namespace game
