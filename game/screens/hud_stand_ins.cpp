/*
 * Builds a plain text top bar and HUD and connects them to the day/night clock and to the scene
 * start. RegisterHudStandIns hands the two builders to the screen registry, and each builder fills
 * the text references that its panel's methods later write to. Clock events arrive through one
 * hook object, which looks up the loaded panel at each call and drops the event if there is none.
 */
#include "game/screens/hud_stand_ins.h"

#include <fmt/format.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/state/clock_hooks.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/rw_on_scene_init.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;

Top_Panel::Top_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Home;
    showMode = UIShowMode::Null;
    refresh = true;
    refresh_Time = 0.5f;
}

void Top_Panel::RefreshPanelData() {
    GlobalMethod& hub = GlobalMethod::Ins();
    if (timeText) timeText->SetText(hub.GetDayOrNightTimeStr());
    if (dayText) dayText->SetText(fmt::format("Day {0}", GameDataMgr::Ins().GetPlayerLiveDay()));
}

// The moon flag is updated even when the label has not been built, so it follows the clock and not
// the text.
void Top_Panel::SetNightOrDayIcon() {
    showsMoon = GlobalMethod::Ins().nightOrDay == NightOrDay::Night;
    if (sunMoon) sunMoon->SetText(showsMoon ? "Moon" : "Sun");
}

Home_Panel::Home_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Home;
    showMode = UIShowMode::Null;
}

void Home_Panel::OnShow(const std::shared_ptr<UIData>&) { GlobalMethod::Ins().StartCaculateDayOrNight = true; }

void Home_Panel::ShowZombieAttackEven(bool show) {
    zombieWarningShown = show;
    if (warning) warning->gameObject()->SetActive(show);
}

void Home_Panel::HideZombiUnlockItem() {}

namespace {

// The clock's HUD hook: a screen counts as there once the panel manager has loaded it.
class HudStandInHooks final : public IClockHudHooks {
public:
    void SetNightOrDayIcon() override {
        if (auto* top = Loaded<Top_Panel>()) top->SetNightOrDayIcon();
    }
    void ShowZombieAttackEven(bool show) override {
        if (auto* home = Loaded<Home_Panel>()) home->ShowZombieAttackEven(show);
    }
    void HideZombiUnlockItem() override {
        if (auto* home = Loaded<Home_Panel>()) home->HideZombiUnlockItem();
    }

private:
    // The lookup is repeated on each call and nothing is cached. A null result, from no manager or
    // no loaded panel, makes the hook call do nothing.
    template <class T>
    static T* Loaded() {
        UIMgr* mgr = UIMgr::Ins();
        return mgr ? mgr->GetUIByAllLoadedDic<T>() : nullptr;
    }
};

void BuildTop(Top_Panel& p) {
    engine::Transform* root = p.transform();
    auto* bar = UIFactory::AddImage("TopBar", root, {0.08f, 0.1f, 0.12f, 0.9f}, {0, 580}, {720, 100});
    p.timeText = UIFactory::AddText("Time", bar->transform(), "00:00", 36, {-220, 0}, {200, 60});
    p.sunMoon = UIFactory::AddText("SunMoon", bar->transform(), "Moon", 32, {0, 0}, {160, 60});
    p.dayText = UIFactory::AddText("Day", bar->transform(), "Day 1", 32, {220, 0}, {200, 60});
    for (auto* t : {p.timeText.get(), p.sunMoon.get(), p.dayText.get()}) t->alignment = TextAnchor::MiddleCenter;
}

void BuildHome(Home_Panel& p) {
    auto* w = UIFactory::AddText("ZombieWarning", p.transform(), "Zombies tonight", 30, {0, 480}, {400, 50});
    w->alignment = TextAnchor::MiddleCenter;
    // Starts hidden to agree with the panel's flag, which begins as false.
    w->gameObject()->SetActive(false);
    p.warning = w;
}

}  // namespace

void RegisterHudStandIns() {
    // The clock keeps a bare pointer to this object, so it has to outlive the function. Being
    // static, it is also the same object on a repeated call.
    static HudStandInHooks hooks;
    UIScreenRegistry::Register<Top_Panel>(BuildTop);
    UIScreenRegistry::Register<Home_Panel>(BuildHome);
    ClockHooks::Get().hud = &hooks;
    // The manager is looked up when the scene step runs, so it need not exist at registration.
    RW_OnSceneInit::showTopAndHome = [] {
        if (UIMgr* mgr = UIMgr::Ins()) {
            mgr->ShowUI<Top_Panel>();
            mgr->ShowUI<Home_Panel>();
        }
    };
}

}  // namespace game
