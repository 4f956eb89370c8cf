// DarkOrNight_Panel: the day/night banner the clock shows at the hour night begins and at the
// hour day begins: the sun or the moon, then "Day {0}" sliding in; it hides itself 3.6 s later.
// Hold_Panel: the idle pause over the whole screen; a tap on it brings the game back to speed 1.
#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct DarkOrNight_PanelData : UIData {};

class DarkOrNight_Panel : public UIBase {
public:
    DarkOrNight_Panel();
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    static void Build(DarkOrNight_Panel& p);

    // The sun (day) and the moon (night); the banner's art.
    engine::Ref<engine::ui::Image> Sun_Img, Moon_Img;
    // The day group and the night group, each a title and a day text.
    engine::Ref<engine::GameObject> Night_Obj, Dark_Obj;
    engine::Ref<engine::Transform> SunTitleText_Trans, DarkTitleText_Trans;
    engine::Ref<engine::ui::Text> SunDay_Text, DarkDay_Text;
    engine::Ref<engine::ui::Button> Close_Btn;  // has no effect
    float orgPosY = 200.f, orgPosY2 = 120.f;    // where the title and the day text start
    float targetPosY = 0.f, targetPosY2 = -80.f;  // where they rest (read from the day group)
    engine::tween::Sequence darkSeq;
    bool canClose = false;
    // Seconds from the show to the hide: 0.3 wait, 0.3 slide, 3 held.
    static constexpr float kShownSeconds = 3.6f;
};

struct Hold_PanelData : UIData {};

class Hold_Panel : public UIBase {
public:
    Hold_Panel();
    void OnInit() override;
    static void Build(Hold_Panel& p);
    // The overlay's tap: speed 1, hidden, the clock's idle check runs again.
    void Resume();

    engine::Ref<engine::ui::Button> BGClose_Btn;
};

// Adds both screens to the one screen registry (idempotent).
void RegisterDayBannerScreens();

}  // namespace game
