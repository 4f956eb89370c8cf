#include "app/days_run.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/state_startup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/clock.h"
#include "game/config/config_tables.h"
#include "game/config/game_const.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/run_settings.h"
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
    engine::Random::InitState(opt.seed);
    // Until the asset loader hands out the packed sheets, a day run can read the authored ones.
    if (const char* tables = std::getenv("SHELTER_TABLES_DIR"); tables && *tables) {
        game::ConfigTables::SetTextSource(game::ConfigTables::DirectorySource(tables));
    } else if (auto fatal = PrepareGame()) {  // the packed tables, as a normal start reads them
        std::fprintf(stderr, "shelter: %s\n", fatal->c_str());
        return 3;
    }
    engine::platform::UseSimulatedClock(engine);
    game::RunSettings::Current().skipIdleHold = true;  // nobody is there to wake the hold screen
    StartGameState();
    // The chapter's pooled objects (the battle's wall, routes and monsters) come from the bundles.
    if (auto* loader = game::AssetsLoaderMgr::Ins(); loader && !loader->assetsLoader) loader->Init();
    game::GuideMgr::ResumeSavedStep();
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
    engine::SceneManager::LoadScene("Chapter_" + std::to_string(mgr.curSceneID()));
    engine::SceneManager::FlushPendingLoad();

    // A day of WholeDayMins minutes at 60 frames a second, with room for the start and a margin;
    // a clock that cannot run ends the run there instead of looping.
    const int wholeDayMins = std::max<int>(1, game::GameConst::Ins().WholeDayMins);
    const std::int64_t limit =
        static_cast<std::int64_t>(std::ceil((opt.days.value_or(1) + 1) * wholeDayMins * 60.0 / kFrame));
    std::int64_t frames = 0;
    const int days = *opt.days;
    while (wraps < days && frames < limit && !engine.quitRequested()) {
        engine.Step(kFrame);
        ++frames;
    }
    engine.SendApplicationQuit();
    game::SceneData* scene = mgr.GetCurSceneData(-1);
    const auto bytes = mgr.data ? game::SerializHelp_Binary::SerializeObjToBytes(*mgr.data) : std::vector<std::uint8_t>{};
    std::printf("days %d liveDay %d time %s checksum %016" PRIx64 "\n", wraps, scene ? scene->liveDay : 0,
                game::GlobalMethod::Ins().GetDayOrNightTimeStr().c_str(), Fnv1a(bytes));
    hooks.onEvent = nullptr;
    return wraps >= days ? 0 : 1;
}

}  // namespace app
