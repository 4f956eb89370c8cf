#include "game/screens/home_panel.h"

#include "engine/ui/selectable.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/global_method.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;

Home_Panel::Home_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Home;
    showMode = UIShowMode::Null;
}

void Home_Panel::Build(Home_Panel& p) {
    auto* w = UIFactory::AddText("ZombieWarning", p.transform(), "Zombies tonight", 30, {0, 480}, {400, 50});
    w->alignment = TextAnchor::MiddleCenter;
    w->gameObject()->SetActive(false);
    p.warning = w;
    // zombie-attack screens: the warning is the attack entry; a tap opens the wave preview.
    w->raycastTarget = true;
    w->gameObject()->AddComponent<engine::ui::Button>()->onClick.AddListener([] {
        if (UIMgr* ui = UIMgr::Ins(); ui && !ui->IsShowingName("ZombieAttack_Pop")) ui->ShowUIByName("ZombieAttack_Pop");
    });
}

void Home_Panel::OnShow(const std::shared_ptr<UIData>&) { GlobalMethod::Ins().StartCaculateDayOrNight = true; }

void Home_Panel::ShowZombieAttackEven(bool show) {
    zombieWarningShown = show;
    if (warning) warning->gameObject()->SetActive(show);
}

void Home_Panel::HideZombiUnlockItem() {}

// The rule hub's way to the HUD is defined with the HUD, which the hub sits below.
Home_Panel* GlobalMethod::HomePanel() {
    UIMgr* ui = UIMgr::Ins();
    return ui && ui->IsShowing<Home_Panel>() ? ui->GetUIByAllLoadedDic<Home_Panel>() : nullptr;
}

}  // namespace game
