#include "game/screens/register_screens.h"

#include <fmt/format.h>

#include "engine/core/component_registry.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/defence/monster_mgr.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/day_banner_panels.h"
#include "game/screens/get_res_eff_panel.h"
#include "game/screens/home_panel.h"
#include "game/screens/monster_codex_screens.h"
#include "game/screens/hero_screens.h"
#include "game/screens/manager_panel.h"
#include "game/screens/mubei_life.h"
#include "game/screens/partic_eff_panel.h"
#include "game/screens/save_notice_panel.h"
#include "game/screens/tips_panel.h"
#include "game/screens/tower_panels.h"
#include "game/screens/top_panel.h"
#include "game/screens/world_ui_templates.h"
#include "game/screens/zombie_attack_screens.h"
#include "game/state/camer_detect_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"
#include "game/state/rw_on_scene_init.h"
#include "game/screens/long_dis_ui_ctrl.h"
#include "engine/core/log.h"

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

// The clock's screens: the day banner and the idle hold open their panels by name once those
// are registered; until then the banner is a plain tip and the hold does not open.
class ClockScreens final : public IClockScreenHooks {
public:
    void ShowDarkOrNightPanel() override {
        UIMgr* ui = UIMgr::Ins();
        if (ui && UIScreenRegistry::Contains("DarkOrNight_Panel")) {
            ui->ShowUIByName("DarkOrNight_Panel");
            return;
        }
        const int day = GameDataMgr::Ins()->GetPlayerLiveDay();
        if (auto* tips = Tips_Panel::Ins()) tips->ShowNormalTip(fmt::format("Day {0}", day));
    }
    bool ShowHoldPanel() override {
        UIMgr* ui = UIMgr::Ins();
        if (!ui || !UIScreenRegistry::Contains("Hold_Panel")) return false;
        ui->ShowUIByName("Hold_Panel");
        return true;
    }
    void ShowNormalTip(int index1, int index2) override {
        if (auto* tips = Tips_Panel::Ins()) tips->ShowNormalTip(index1, index2);
    }
};

// The rule hub's screen calls: the top bar, the HUD, the tips and the zoomed-out markers. Each
// does nothing while its screen is not loaded.
class HubScreens final : public IStateHubScreenHooks {
public:
    void FlashFoodNumber() override {
        if (auto* top = UIMgr::Loaded<Top_Panel>()) top->FlashFoodNumber();
    }
    void FlashWaterNumber() override {
        if (auto* top = UIMgr::Loaded<Top_Panel>()) top->FlashWaterNumber();
    }
    void FlashWorkerNumber() override {
        if (auto* top = UIMgr::Loaded<Top_Panel>()) top->FlashWorkerNumber();
    }
    void FlashGemCount() override {
        if (auto* home = UIMgr::Loaded<Home_Panel>()) home->FlashGemCount();
    }
    void CheckTechRedPoint() override {
        if (auto* home = UIMgr::Loaded<Home_Panel>()) home->CheckTechRedPoint();
    }
    void HomeResOnResChange(ResType) override {}  // the resource list screen comes later
    void SetSystemUnlock_UI(SystemUnlockType type, bool show) override {
        if (auto* home = UIMgr::Loaded<Home_Panel>()) home->SetSystemUnlock_UI(type, show);
    }
    void FlashTaskButton() override {
        if (auto* home = UIMgr::Loaded<Home_Panel>()) home->SetTaskBtnState();
    }
    void FlashMonthlyCardAndDailyGem() override {
        if (auto* home = UIMgr::Loaded<Home_Panel>()) {
            home->SetMonthlyCard_BtnState();
            home->RefreshDailyDiamondTips();
        }
    }
    void FlashAdFreeButton() override {
        if (auto* home = UIMgr::Loaded<Home_Panel>()) home->SetAD_Free_BtnState();
    }
    void ShowPeopleState(PeopleTipState state) override {
        if (auto* tips = Tips_Panel::Ins()) tips->ShowPeopleState(state);
    }
    void ShowNormalTip(NormalTipType type) override {
        if (auto* tips = Tips_Panel::Ins()) tips->ShowNormalTip(type);
    }
    void ShowTipText(const std::string& text) override {
        if (auto* tips = Tips_Panel::Ins()) tips->ShowNormalTip(text);
    }
    void MarkLongDisDirty(IHubRoom&) override { WorldUiMgr::MarkLongDisDirty(); }
};

// The gain effects: the screen opens on first use, and the top bar comes back after the tips.
class GainEffects final : public IStateGainEffectHooks {
public:
    bool EnsureGainEffectPanel() override {
        UIMgr* ui = UIMgr::Ins();
        if (!ui) return false;
        if (!ui->IsShowing<GetResEff_Panel>()) ui->ShowUI<GetResEff_Panel>();
        return GetResEff_Panel::Ins() != nullptr;
    }
    void Play(int resId, int addNum, std::function<void()> done) override {
        GetResEff_Panel* panel = GetResEff_Panel::Ins();
        if (!panel) {
            if (done) done();
            return;
        }
        panel->Play(static_cast<ResType>(resId), addNum, nullptr, [resId, addNum, done] {
            engine::Log::Info(fmt::format("GetResEff: gain of {0} x{1} completed", resId, addNum));
            if (done) done();
        });
    }
    void ResumeTopResAfterTips() override { TopResPanelStackMgr::ResumeAfterResTips(); }
};

// The picking's tap and drag effects on the effects layer.
class ScreenEffects final : public IScreenEffectHooks {
public:
    void PlayClick(glm::vec3 pos) override {
        if (auto* fx = ParticEff_Panel::Ins()) fx->PlayCliclScreenEff(pos);
    }
    void PlayDrag(glm::vec3 pos) override {
        if (auto* fx = ParticEff_Panel::Ins()) fx->PlayDragScreenEff(pos);
    }
    void StopDrag() override {
        if (auto* fx = ParticEff_Panel::Ins()) fx->StopDragScreenEff();
    }
};

// The camera's guide arrows on the tips layer.
class GuideArrows final : public IGuideArrowHooks {
public:
    void ShowSceneGuideArror(glm::vec3 worldPos, int buildingId) override {
        if (auto* tips = Tips_Panel::Ins()) tips->ShowSceneGuideArror(worldPos, buildingId);
    }
    void HideGuidFinger() override {
        if (auto* tips = Tips_Panel::Ins()) tips->HideGuidFinger();
    }
    void HideGuidePoint_3D_Obj() override {
        if (auto* tips = Tips_Panel::Ins()) tips->HideGuidePoint_3D_Obj();
    }
};

// The camera's monster sighting: the monsters on the field, and the HUD's notice.
class MonsterSight final : public IStateMonsterSightHooks {
public:
    std::vector<int> MonstersOnField() override { return MonsterMgr::MonsterIdsOnField(); }
    void ShowNewMonsters(const std::vector<int>& ids) override {
        if (Home_Panel* home = GlobalMethod::HomePanel()) home->ShowZomboUnlockItem(ids);
    }
};

}  // namespace

void RegisterScreens() {
    RegisterWorldUiTemplateComponents();
    RegisterScreenLayers();
    RegisterHudScreens();
    SaveNotice_Panel::Register();
    // buildui: build list, confirmations, construction, room detail, demolition, dishes.
    RegisterBuildScreens();
    RegisterTowerScreens();  // towers: build, tower, advance, weapon detail and wall screens
    // zombie-attack screens, monster codex, HP bars, hit numbers and graves
    RegisterZombieAttackScreens();
    RegisterMonsterCodexScreens();
    Mubei_Life::Register();
    RegisterHeroScreens();  // heroes: codex, detail, chests, reveal, manager offer, experience purchase
    RegisterPeopleScreens();  // heroes: the people screen's three tabs and its explanation
    RegisterDayBannerScreens();  // hud: the day/night banner and the idle hold
}

void RegisterScreenLayers() {
    static ScreenEffects effects;
    static GuideArrows arrows;
    static ClockScreens clockScreens;
    static GainEffects gains;
    UIScreenRegistry::Register<ParticEff_Panel>([](ParticEff_Panel&) {});
    UIScreenRegistry::Register<Tips_Panel>(Tips_Panel::Build);
    UIScreenRegistry::Register<GetResEff_Panel>(GetResEff_Panel::Build);
    ClockHooks::Get().screens = &clockScreens;
    StateHooks::Get().gainEffect = &gains;
    FrameworkHooks::Get().screenEffects = &effects;
    FrameworkHooks::Get().guideArrows = &arrows;
}

void RegisterHudScreens() {
    static HudHooks hooks;
    UIScreenRegistry::Register<Top_Panel>(Top_Panel::Build);
    UIScreenRegistry::Register<Home_Panel>(Home_Panel::Build);
    UIScreenRegistry::Register<TopResPanel>(TopResPanel::Build);
    static MonsterSight sight;
    static HubScreens hub;
    StateHooks::Get().hubScreens = &hub;
    ClockHooks::Get().hud = &hooks;
    StateHooks::Get().monsterSight = &sight;
    RW_OnSceneInit::showTopAndHome = [] {
        if (UIMgr* mgr = UIMgr::Ins()) {
            mgr->ShowUI<Top_Panel>();
            mgr->ShowUI<Home_Panel>();
        }
    };
}

}  // namespace game
