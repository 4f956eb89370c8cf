// Home_Panel: the HUD. Stand-in until the shelter screens land: the zombie warning and the new
// monster notices. Showing it starts the day/night clock.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct Home_PanelData : UIData {};

class Home_Panel : public UIBase {
public:
    Home_Panel();
    static void Build(Home_Panel& panel);
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void ShowZombieAttackEven(bool show);
    void HideZombiUnlockItem();
    // One notice per new monster kind (the stand-in keeps the list it was handed).
    void ShowZomboUnlockItem(const std::vector<int>& monsterIds) { zombieUnlockIds = monsterIds; }
    std::vector<int> zombieUnlockIds;

    engine::Ref<engine::ui::Text> warning;
    bool zombieWarningShown = false;
};

}  // namespace game
