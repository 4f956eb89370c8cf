#include "game/screens/register_screens.h"

#include "engine/core/component_registry.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/defence/monster_mgr.h"
#include "game/screens/home_panel.h"
#include "game/screens/monster_codex_screens.h"
#include "game/screens/mubei_life.h"
#include "game/screens/partic_eff_panel.h"
#include "game/screens/save_notice_panel.h"
#include "game/screens/tips_panel.h"
#include "game/screens/top_panel.h"
#include "game/screens/zombie_attack_screens.h"
#include "game/state/camer_detect_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"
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
    RegisterScreenStandIns();
    RegisterHudStandIns();
    SaveNotice_Panel::Register();
    // zombie-attack screens, monster codex, HP bars, hit numbers and graves
    RegisterZombieAttackScreens();
    RegisterMonsterCodexScreens();
    Mubei_Life::Register();
}

void RegisterScreenStandIns() {
    static ScreenEffects effects;
    static GuideArrows arrows;
    UIScreenRegistry::Register<ParticEff_Panel>([](ParticEff_Panel&) {});
    UIScreenRegistry::Register<Tips_Panel>([](Tips_Panel&) {});
    FrameworkHooks::Get().screenEffects = &effects;
    FrameworkHooks::Get().guideArrows = &arrows;
}

void RegisterHudStandIns() {
    static HudHooks hooks;
    UIScreenRegistry::Register<Top_Panel>(Top_Panel::Build);
    UIScreenRegistry::Register<Home_Panel>(Home_Panel::Build);
    static MonsterSight sight;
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
