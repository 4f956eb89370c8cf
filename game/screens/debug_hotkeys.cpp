/*
 * Polls the keyboard each frame in the debug model and turns single keys into test actions such as
 * opening a screen, starting combat or adding wood. Update holds the key table and passes the work
 * on to the game's managers. JumpToNight is the one action with its own logic, and it can also be
 * called by itself.
 */
#include "game/screens/debug_hotkeys.h"

#include "game/defence/tower_mgr.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/touch_camera_controller.h"
#include "game/config/game_const.h"
#include "game/defence/combat_mgr.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/tips_panel.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"

namespace game {

using engine::input::Input;
using engine::input::Key;

void DebugHotkeys::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

bool DebugHotkeys::JumpToNight() {
    GameDataMgr* mgr = GameDataMgr::InsIfAlive();
    SceneData* scene = mgr ? mgr->GetCurSceneData(-1) : nullptr;
    if (!scene || engine::FindObjectsOfType<DayTimeMgr>(false).empty()) return false;
    const auto& c = *GameConst::Ins();
    // Tested before the division below, where zero would make the rate infinite and the new time
    // 0.
    if (c.WholeDayMins <= 0) {
        engine::Log::Error("WholeDayMins <= 0: the day clock cannot jump to the night");
        return false;
    }
    // Without a configured hour the night starts at 75600 s, which is 21:00.
    const float nightStart = !c.NightTime.empty() ? static_cast<float>(c.NightTime[0]) * 3600.f : 75600.f;
    // dayOrNightTime is kept in seconds of the shortened day, so the clock time is divided by the
    // speed of the day clock. With WholeDayMins 24 and a night hour of 21, rate is 86400 / 1440 =
    // 60 and the result is 75600 / 60 = 1260.
    const float rate = 86400.f / (static_cast<float>(c.WholeDayMins) * 60.f);
    scene->dayOrNightTime = nightStart / rate;
    return true;
}

void DebugHotkeys::Update() {
    // Developer shortcuts belong to developer builds only.
    if (!GameConfSetting::Inst().IsDebug()) return;
    // GetKeyDown is true just in the frame a key goes down, so holding a key doesn't repeat its
    // action.
    if (Input::GetKeyDown(Key::Space))
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("Offline_Panel");
    if (Input::GetKeyDown(Key::A))
        if (auto found = engine::FindObjectsOfType<CameraExcursion>(false); !found.empty())
            found.front()->SetCamMobileEnable(true);
    if (Input::GetKeyDown(Key::Q)) JumpToNight();
    if (Input::GetKeyDown(Key::B))
        if (Tips_Panel* t = Tips_Panel::Ins()) t->ShowExploreTips(ExploreTipState::ExploreSuccess);
    if (Input::GetKeyDown(Key::C))
        if (Tips_Panel* t = Tips_Panel::Ins()) t->ShowExploreTips(ExploreTipState::ExploreFail);
    if (Input::GetKeyDown(Key::E)) CombatMgr::BeginCombatStatic();
    if (Input::GetKeyDown(Key::W)) GlobalMethod::OnAddWorkerToTower();
    // A gain with its effect: 10 wood.
    if (Input::GetKeyDown(Key::G)) GameDataMgr::Ins()->SetResNum(ResType::Wood, 10, true);
    // towers: T fires the tower guide's opening of the first plot (nothing else fires it yet).
    if (Input::GetKeyDown(Key::T)) {
        GameDataMgr::Ins()->SetGuideStep_trigger(GuideStep::TriggerTower);
        if (TowerMgr* towers = TowerMgr::Ins()) towers->RefreshNextWaitUnlockTower();
    }
    // zombie-attack screens: the wave preview and the monster codex (until the HUD opens them)
    if (UIMgr* ui = UIMgr::Ins()) {
        // IsShowingName keeps a second press from opening a screen that is already up.
        if (Input::GetKeyDown(Key::Z) && !ui->IsShowingName("ZombieAttack_Pop")) ui->ShowUIByName("ZombieAttack_Pop");
        if (Input::GetKeyDown(Key::M) && !ui->IsShowingName("MonsterCard_Panel")) ui->ShowUIByName("MonsterCard_Panel");
    }
}

}  // namespace game
