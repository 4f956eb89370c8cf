// Top_Panel: the top bar. Stand-in until the shelter screens land: the time, a sun or moon and
// the day number.
#pragma once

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
    // Moon while the clock's half of the day is Night, sun while it is Day.
    void SetNightOrDayIcon();

    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::ui::Text> sunMoon;
    engine::Ref<engine::ui::Text> dayText;
    bool showsMoon = true;
};

}  // namespace game
