// Stand-ins of the top bar (Top_Panel) and the HUD (Home_Panel) until the shelter screens land:
// the time, a sun or moon and the day number. Showing the HUD starts the day/night clock.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct Top_PanelData : UIData {};
struct Home_PanelData : UIData {};

class Top_Panel : public UIBase {
public:
    Top_Panel();
    void RefreshPanelData() override;
    // Moon while the clock's half of the day is Night, sun while it is Day.
    void SetNightOrDayIcon();

    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::ui::Text> sunMoon;
    engine::Ref<engine::ui::Text> dayText;
    bool showsMoon = true;
};

class Home_Panel : public UIBase {
public:
    Home_Panel();
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void ShowZombieAttackEven(bool show);
    void HideZombiUnlockItem();
    // One notice per new monster kind (the stand-in keeps the list it was handed).
    void ShowZomboUnlockItem(const std::vector<int>& monsterIds) { zombieUnlockIds = monsterIds; }
    std::vector<int> zombieUnlockIds;

    engine::Ref<engine::ui::Text> warning;
    bool zombieWarningShown = false;
};

// Registers both screens and puts them behind the clock's HUD hook and the scene start's
// "top bar, then HUD" step (idempotent).
void RegisterHudStandIns();

}  // namespace game
