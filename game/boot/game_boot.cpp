/*
 * Runs the start-up as one fixed sequence that ends by giving the loading page a completion which
 * loads the current chapter's scene. StartGame reports a number and name through onStep ahead of
 * each step; when the asset loader fails, it stores a message in fatalError and returns, so the
 * later steps do not run. StartGameState is the shorter path without screens, and it calls
 * RegisterAll itself. Both paths choose the random generator before loading the game data, and
 * install the save notices after SaveGameMgr and before the runtime object.
 */
#include "game/boot/game_boot.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/audio/audio_mgr.h"
#include "game/framework/util/color_mgr.h"
#include "game/screens/debug_hotkeys.h"
#include "game/framework/l10n/font_mgr.h"
#include "game/framework/boot/loading_page_mgr.h"
#include "game/framework/console/log_panel_mgr.h"
#include "game/framework/util/pool_mgr.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/tips_panel.h"
#include "game/screens/partic_eff_panel.h"
#include "game/services/event_analytics_mgr.h"
#include "game/services/corvane_sdk_utils_mgr.h"
#include "game/services/ad_sdk_initializer.h"
#include "game/services/phone_location.h"
#include "game/tutorial/guide_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/game_data_framework_state.h"
#include "game/state/save_game_mgr.h"
#include "game/screens/save_notice_panel.h"
#include "game/state/state_hooks.h"
#include "game/state/state_random.h"
#include "game/state/state_runtime.h"
#include "game/boot/register_all.h"

namespace game {

// ---- GameBoot ----

void GameBoot::Launch() {
    SetFrameRate();
    StartGame();
}

void GameBoot::SetFrameRate() {
    engine::Time::SetVSyncCount(0);
    engine::Time::SetTargetFrameRate(60);
}

// Chapter 3 gives "Chapter_3". The chapter-scene hook in register_all.cpp builds its name here
// too, so the check for a chapter and the load of it agree.
std::string GameBoot::ChapterSceneName(int curSceneID) { return fmt::format("Chapter_{0}", curSceneID); }

const std::function<void()>& GameBoot::LoadCompletedAction() {
    static const std::function<void()> action = [] {
        // The chapter number is read when the action runs, not when it is made, so the one shared
        // action follows a later change of curSceneID.
        GameDataMgr& mgr = *GameDataMgr::Ins();
        const std::string name = ChapterSceneName(mgr.curSceneID());
        if (!engine::SceneManager::CanLoad(name)) {
            // Nothing to go to: the game stays on the loading scene and says why.
            engine::Log::Error("加载:" + name + "失败!");
            return;
        }
        engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Single);
    };
    return action;
}

void GameBoot::InstallSaveNotices() {
    SaveNotice_Panel::Register();
    if (!StateHooks::Get().saveNotice) StateHooks::Get().saveNotice = &SaveNoticePanelPresenter::Shared();
}

void GameBoot::StartGameState() {
    RegisterAll();
    // The game's draws (new survivors, picks, shuffles) come from the engine's seeded generator.
    StateRandom::UseEngineGenerator();
    GameDataMgr::Ins()->Init();
    GameDataFrameworkState::InstallShared();
    SaveGameMgr::Ins()->Init();
    GlobalMethod::Init();
    InstallSaveNotices();
    StateRuntime::Create();
    engine::Log::Info(EmptySlotsLine());
}

void GameBoot::StartGame() {
    // Captured by reference, so a step's number is its place among the calls below: the first
    // reports 1 and LoadingPageMgr.StartLoading reports 20, which is kStepCount. Adding a step
    // shifts the later numbers and needs that constant raised with it.
    int n = 0;
    auto step = [&n](const char* name) {
        ++n;
        onStep(n, name);
    };
    step("LogMgr.Init");
    LogMgr::Ins()->Init();
    if (keepFileLog) engine::Log::SetEnabled(true);
    step("GameSpeed");
    GameSpeed::Ins();
    GameSpeed::wantedTimeScale = 1.f;
    step("EventAnalyticsMgr.Init");
    EventAnalyticsMgr::Init();
    step("CorvaneSDKUtilsMgr.Init");
    CorvaneSDKUtilsMgr::Ins()->Init();
    step("StartupServices.Init");
    StartupServices::Ins()->Init();
    step("ColorMgr.Init");
    ColorMgr::Ins()->Init();
    step("TrustedClock");
    engine::platform::TrustedClock::Shared().NowUnixMicros();
    step("AssetsLoaderMgr.Init");
    // This is step 8, so on failure steps 9 to 20 are not reported and the loading page is not
    // started; the caller learns of it from fatalError, as the function returns nothing.
    if (!AssetsLoaderMgr::Ins()->Init()) {
        fatalError = "The game data cannot be read (SDK parameters missing or damaged); please reinstall.";
        engine::Log::Error(fatalError);
        return;
    }
    step("FontMgr.Init");
    FontMgr::Ins()->Init();
    step("PoolMgr.Init");
    PoolMgr::Ins()->Init();
    step("GameDataMgr.Init");
    // Chosen before Init so that draws made while the data loads already come from the engine's
    // generator.
    StateRandom::UseEngineGenerator();
    GameDataMgr::Ins()->Init();
    GuideMgr::ResumeSavedStep();
    GameDataFrameworkState::InstallShared();
    step("TranstionMgr.Init");
    TranstionMgr::Init();
    step("PhoneLocation.Init");
    PhoneLocation::Ins()->Init();
    step("UIMgrLoader.Init");
    UIMgrLoader::Init();
    step("ParticEff_Panel");
    FunctionMerge::ShowUI<ParticEff_Panel>();
    step("Tips_Panel");
    FunctionMerge::ShowUI<Tips_Panel>();
    step("GlobalMethod.Init");
    GlobalMethod::Init();  // also starts the clock's runner, the day segments and the chapter scenes
    DebugHotkeys::Ins();
    step("AudioMgr.Init");
    AudioMgr::Ins()->Init();
    step("SaveGameMgr.Init");
    SaveGameMgr::Ins()->Init();
    InstallSaveNotices();
    // The runtime hands frame time, scene loads and quit to the save timers.
    StateRuntime::Create();
    // What is not wired yet, in the log and so in the developer console.
    engine::Log::Info(EmptySlotsLine());
    step("LoadingPageMgr.StartLoading");
    LoadingPageMgr::Ins()->StartLoading(LoadCompletedAction());
}

// ---- StartupServices ----

void StartupServices::Init() {
    // LoadCompletedAction loads the chapter in Single mode, which replaces the scene before it;
    // this keeps the services' object alive through that.
    engine::Object::DontDestroyOnLoad(gameObject());
    AdSdkInitializer::Ins()->Initialize();
}

}  // namespace game
