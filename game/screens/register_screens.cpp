#include "game/screens/register_screens.h"

#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/screens/home_panel.h"
#include "game/screens/partic_eff_panel.h"
#include "game/screens/tips_panel.h"
#include "game/screens/top_panel.h"
#include "game/state/clock_hooks.h"
#include "game/state/rw_on_scene_init.h"

namespace game {

namespace {

// The clock's HUD hook: a screen counts as there once the panel manager has loaded it.
class HudHooks final : public IClockHudHooks {
public:
    void SetNightOrDayIcon() override {
        if (auto* top = UIMgr::Loaded<Top_Panel>()) top->SetNightOrDayIcon();
    }
    void ShowZombieAttackEven(bool show) override {
        if (auto* home = UIMgr::Loaded<Home_Panel>()) home->ShowZombieAttackEven(show);
    }
    void HideZombiUnlockItem() override {
        if (auto* home = UIMgr::Loaded<Home_Panel>()) home->HideZombiUnlockItem();
    }
};

}  // namespace

void RegisterScreens() {
    RegisterScreenStandIns();
    RegisterHudStandIns();
}

void RegisterScreenStandIns() {
    UIScreenRegistry::Register<ParticEff_Panel>([](ParticEff_Panel&) {});
    UIScreenRegistry::Register<Tips_Panel>([](Tips_Panel&) {});
}

void RegisterHudStandIns() {
    static HudHooks hooks;
    UIScreenRegistry::Register<Top_Panel>(Top_Panel::Build);
    UIScreenRegistry::Register<Home_Panel>(Home_Panel::Build);
    ClockHooks::Get().hud = &hooks;
    RW_OnSceneInit::showTopAndHome = [] {
        if (UIMgr* mgr = UIMgr::Ins()) {
            mgr->ShowUI<Top_Panel>();
            mgr->ShowUI<Home_Panel>();
        }
    };
}

}  // namespace game
