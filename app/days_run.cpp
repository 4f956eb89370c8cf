#include "app/days_run.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/ui_frontend.h"
#include "app/state_startup.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "engine/platform/clock.h"
#include "game/boot/game_boot.h"
#include "game/config/game_const.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/run_settings.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/save/serializ_help_binary.h"
#include "game/framework/scene/raycast_click_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/tutorial/guide_mgr.h"

namespace app {

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Scripted taps over a days run (--days with --input): the UI takes the script's events every
// frame without drawing; a frame is drawn off-screen only when the script asks for a screenshot.
class DaysScript {
public:
    bool Attach(engine::Engine& engine, const Options& opt) {
        if (opt.inputScript.empty()) return true;
        std::string error;
        script_ = engine::input::ScriptedInput::Load(opt.inputScript, &error);
        if (!script_) {
            std::fprintf(stderr, "shelter: bad input script %s: %s\n", opt.inputScript.c_str(), error.c_str());
            return false;
        }
        UseWidgetPathsInScripts();
        renderer_ = engine::render::Renderer::CreateHeadless(720, 1280);
        if (!renderer_) return false;
        engine::render::Renderer::SetCurrent(renderer_.get());
        engine::ui::UIRuntime::Options ui;
        ui.renderer = nullptr;  // no drawing every frame
        ui.present = false;
        ui.beforeInput = [this] {
            script_->Feed(frame_, engine::Time::unscaledTimeAsDouble(), engine::Screen::height());
            for (std::string& path : script_->TakeScreenshots()) shots_.push_back(std::move(path));
            ++frame_;
        };
        engine::ui::UIRuntime::Install(engine, ui);
        // Taps on the shelter reach the rooms and plots as in the program, whose loading scene
        // carries the tap dispatcher; a day run never loads that scene.
        engine::GameObject::Create("RaycastClickMgr")->AddComponent<game::RaycastClickMgr>();
        shotHook_ = engine.AddHook(engine::FramePhase::EndOfFrame, [this] {
            if (shots_.empty()) return;
            engine::ui::FrameRenderer::Render(*renderer_);
            failures_ += WriteScriptScreenshots(*renderer_, shots_, frame_ - 1);
        });
        return true;
    }
    void Release(engine::Engine& engine) {
        if (!script_) return;
        engine.RemoveHook(shotHook_);
        engine::ui::UIRuntime::Uninstall(engine);
        engine::render::Renderer::SetCurrent(nullptr);
    }
    int failures() const { return failures_; }

private:
    std::optional<engine::input::ScriptedInput> script_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::vector<std::string> shots_;
    std::int64_t frame_ = 0;
    engine::Engine::HookId shotHook_{};
    int failures_ = 0;
};

// The chapter's fifteen materials as "id:amount" pairs, for the log (scripted checks compare them).
void LogStock(const char* when) {
    auto& mgr = *game::GameDataMgr::Ins();
    if (!mgr.data || !mgr.GetCurSceneData(-1)) return;
    std::string line = std::string("days run: stock ") + when + ":";
    for (int id = static_cast<int>(game::ResType::Wood); id <= static_cast<int>(game::ResType::Bullet); ++id)
        line += " " + std::to_string(id) + ":" + std::to_string(mgr.GetResNum(id));
    engine::Log::Info(line);
}

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

int RunDays(engine::Engine& engine, const Options& opt) {
    engine::platform::UseSimulatedClock(engine);
    // Without a script nothing is ever drawn: the frames may leave out what only makes pixels.
    // A script's screenshots draw, so a scripted run keeps it all.
    engine.SetDrawsFrames(opt.fullFrames || !opt.inputScript.empty());
    DaysScript script;
    if (!script.Attach(engine, opt)) return 2;
    game::RunSettings::Current().skipIdleHold = true;  // nobody is there to wake the hold screen
    StartGameState();
    // The chapter's pooled objects (the battle's wall, routes and monsters) come from the bundles.
    if (auto* loader = game::AssetsLoaderMgr::Ins(); loader && !loader->assetsLoader) loader->Init();
    game::GuideMgr::ResumeSavedStep();
    // The screens a day run opens (HUD, battle, tips) read their texts like the window's do.
    game::TranstionMgr::Init();
    game::UIMgrLoader::Init();

    int wraps = 0;
    auto& hooks = game::ClockHooks::Get();
    hooks.anyInputDown = [] { return false; };
    hooks.onEvent = [&wraps](const game::ClockEvent& e) {
        if (e.kind == game::ClockEventKind::Wrap) {
            ++wraps;
            // Each midnight's stock, so a script can tell what a day made and used.
            LogStock(("after day " + std::to_string(wraps)).c_str());
        }
        if (e.kind != game::ClockEventKind::Brightness)
            engine::Log::Info(std::string("clock: ") + game::ClockEventName(e.kind) + " " + std::to_string(e.value));
    };

    auto& mgr = *game::GameDataMgr::Ins();
    engine::SceneManager::LoadScene(game::GameBoot::ChapterSceneName(mgr.curSceneID()));
    engine::SceneManager::FlushPendingLoad();
    LogStock("at the start");

    // A day of WholeDayMins minutes at 60 frames a second, with room for the start and a margin;
    // a clock that cannot run ends the run there instead of looping.
    const int wholeDayMins = std::max<int>(1, game::GameConst::Ins()->WholeDayMins);
    const std::int64_t limit =
        static_cast<std::int64_t>(std::ceil((opt.days.value_or(1) + 1) * wholeDayMins * 60.0 / kFrame));
    std::int64_t frames = 0;
    const int days = *opt.days;
    while (wraps < days && frames < limit && !engine.quitRequested() && !QuitSignalled()) {
        engine.Step(kFrame);
        ++frames;
        TellSaveFailure(nullptr);
    }
    // A quit signal ends the run early the way a closed window does: it is no failure.
    const bool signalled = QuitSignalled();
    LogStock("at the end");
    engine.SendApplicationQuit();
    TellSaveFailure(nullptr);
    game::SceneData* scene = mgr.GetCurSceneData(-1);
    const auto bytes = mgr.data ? game::SerializHelp_Binary::SerializeObjToBytes(*mgr.data) : std::vector<std::uint8_t>{};
    std::printf("days %d liveDay %d time %s checksum %016" PRIx64 "\n", wraps, scene ? scene->liveDay : 0,
                game::GlobalMethod::Ins()->GetDayOrNightTimeStr().c_str(), Fnv1a(bytes));
    std::fflush(stdout);
    hooks.onEvent = nullptr;
    script.Release(engine);
    if (script.failures() > 0) return 1;
    return WithQuitSaveResult(wraps >= days || signalled ? 0 : 1);
}

}  // namespace app
