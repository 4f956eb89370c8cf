#include "app/state_startup.h"

#include "engine/assets/builtin_resources.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/boot/game_boot.h"
#include "game/boot/register_all.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/save/game_data_save_path.h"
#include "game/framework/assets/sdk_params_loader.h"
#include "game/state/save_records.h"

namespace app {

void StartGameState() {
#ifdef SHELTER_VERSION
    game::AppVersion::Set(SHELTER_VERSION);
#endif
    game::GameBoot::StartGameState();
}

std::optional<std::string> PrepareGame() {
#ifdef SHELTER_VERSION
    game::AppVersion::Set(SHELTER_VERSION);
#endif
    game::GameDataSavePath::SweepStaleTempFiles();
    game::ConfigTables::SetTextSource(&game::AssetsLoaderMgr::LoadExcleText);
    engine::assets::RegisterBuiltinScenes();
    game::RegisterAll();
    // Without the SDK parameters nothing can be read; the boot would stop at the asset loader.
    if (!game::SdkParamsLoader::GetParams())
        return "The game data cannot be read (" + game::SdkParamsLoader::LastFailure() + "); please reinstall.";
    if (auto refusal = game::ConfigTables::BootRefusal()) return refusal;
    if (!engine::SceneManager::CanLoad("loading")) return std::string("The loading scene is missing; please reinstall.");
    for (const char* scene : {"loading", "Chapter_1"})
        if (auto problem = engine::assets::BuiltinSceneProblem(scene))
            return "The " + std::string(scene) + " scene cannot be read (" + *problem + "); please reinstall.";
    return std::nullopt;
}

}  // namespace app
