// Top_Panel: the top bar. Stand-in until the shelter screens land: the time, a sun or moon, the
// day number and the food and water stocks, which follow the resource channel while shown.
#pragma once

#include <memory>

#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct Top_PanelData : UIData {};

class Top_Panel : public UIBase {
public:
    Top_Panel();
    // The bar's parts, built in code.
    static void Build(Top_Panel& panel);
    void RefreshPanelData() override;
    // Refreshes the icon and the stocks, and listens to the food and water channels.
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void OnDestroy() override;
    // Moon while the clock's half of the day is Night, sun while it is Day.
    void SetNightOrDayIcon();
    // The chapter's food and water stocks in whole units, as the game formats numbers.
    void FlashFoodNumber();
    void FlashWaterNumber();

    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::ui::Text> sunMoon;
    engine::Ref<engine::ui::Text> dayText;
    engine::Ref<engine::ui::Text> foodNumberText;
    engine::Ref<engine::ui::Text> waterNumberText;
    bool showsMoon = true;

private:
    void StopListening();
    bool listening_ = false;
};

}  // namespace game
