// Two demo screens for the screen system's tests:
// a HUD-layer panel and a dialog, with widget paths to click and read.
#pragma once

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct Demo_Hud_PanelData : UIData {
    std::string shelterName;
};

class Demo_Hud_Panel : public UIBase {
public:
    Demo_Hud_Panel();
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void RefreshPanelData() override;

    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> clockLabel;
    engine::Ref<engine::ui::Image> clockFill;
    int refreshes = 0;
};

struct Demo_Dialog_PanelData : UIData {
    std::string message;
};

class Demo_Dialog_Panel : public UIBase {
public:
    Demo_Dialog_Panel();
    void OnShow(const std::shared_ptr<UIData>& uiData) override;

    engine::Ref<engine::ui::Text> body;
    int okClicks = 0;
};

void RegisterDemoPanels();

}  // namespace game
