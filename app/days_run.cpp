#include "app/days_run.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/driver.h"
#include "app/state_startup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/clock.h"
#include "game/boot/game_boot.h"
#include "game/config/game_const.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/run_settings.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/save/serializ_help_binary.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/tutorial/guide_mgr.h"

namespace app {

namespace {
constexpr double kFrame = 1.0 / 60.0;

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
        if (e.kind == game::ClockEventKind::Wrap) ++wraps;
        if (e.kind != game::ClockEventKind::Brightness)
            engine::Log::Info(std::string("clock: ") + game::ClockEventName(e.kind) + " " + std::to_string(e.value));
    };

    auto& mgr = game::GameDataMgr::Ins();
    engine::SceneManager::LoadScene(game::GameBoot::ChapterSceneName(mgr.curSceneID()));
    engine::SceneManager::FlushPendingLoad();

    // A day of WholeDayMins minutes at 60 frames a second, with room for the start and a margin;
    // a clock that cannot run ends the run there instead of looping.
    const int wholeDayMins = std::max<int>(1, game::GameConst::Ins().WholeDayMins);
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
    engine.SendApplicationQuit();
    TellSaveFailure(nullptr);
    game::SceneData* scene = mgr.GetCurSceneData(-1);
    const auto bytes = mgr.data ? game::SerializHelp_Binary::SerializeObjToBytes(*mgr.data) : std::vector<std::uint8_t>{};
    std::printf("days %d liveDay %d time %s checksum %016" PRIx64 "\n", wraps, scene ? scene->liveDay : 0,
                game::GlobalMethod::Ins().GetDayOrNightTimeStr().c_str(), Fnv1a(bytes));
    std::fflush(stdout);
    hooks.onEvent = nullptr;
    return WithQuitSaveResult(wraps >= days || signalled ? 0 : 1);
}

}  // namespace app
