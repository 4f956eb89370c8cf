/*
 * Prepares what has to be in place before the game's first scene. PrepareGame chooses where table
 * texts come from, registers scenes and components, then runs checks that end at the first problem
 * with a message for the player. StartGameState is the short way in for a day run, which loads the
 * chapter scene directly.
 */
#include "app/state_startup.h"

#include <cstdlib>
#include <system_error>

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

std::optional<std::filesystem::path> DayRunTablesDir() {
    const char* tables = std::getenv("SHELTER_TABLES_DIR");
    // An empty variable counts as unset, so it never becomes an empty path.
    if (!tables || !*tables) return std::nullopt;
    return std::filesystem::path(tables);
}

std::optional<std::string> PrepareGame(const std::optional<std::filesystem::path>& tablesDir) {
#ifdef SHELTER_VERSION
    game::AppVersion::Set(SHELTER_VERSION);
#endif
    if (tablesDir) {
        // A folder that is not there would only show as every sheet missing, one log line each.
        std::error_code ec;
        // The overload with an error code does not throw. It follows symbolic links, so a link to
        // a folder is accepted.
        const auto kind = std::filesystem::status(*tablesDir, ec).type();
        if (kind != std::filesystem::file_type::directory) {
            // not_found is tested before ec because a missing path may set ec as well, and the
            // plain wording should win.
            const std::string why = kind == std::filesystem::file_type::not_found ? "no such folder"
                                    : ec                                           ? ec.message()
                                                                                   : "not a folder";
            return "The table folder " + tablesDir->string() + " (SHELTER_TABLES_DIR) cannot be read (" + why + ").";
        }
        game::ConfigTables::textSource() = game::ConfigTables::DirectorySource(*tablesDir);
    } else {
        game::ConfigTables::textSource() = &game::AssetsLoaderMgr::LoadExcleText;
    }
    game::GameDataSavePath::SweepStaleTempFiles();
    // Registration comes before the CanLoad and scene checks below, which ask about these scenes.
    engine::assets::RegisterBuiltinScenes();
    game::RegisterAll();
    // Without the SDK parameters nothing can be read; the boot would stop at the asset loader.
    if (!game::SdkParamsLoader::GetParams())
        return "The game data cannot be read (" + game::SdkParamsLoader::LastFailure() + "); please reinstall.";
    if (auto refusal = game::ConfigTables::BootRefusal()) return refusal;
    if (!engine::SceneManager::CanLoad("loading")) return std::string("The loading scene is missing; please reinstall.");
    // The chapter is checked along with the first scene, so a damaged one is reported at start-up
    // and not after the loading screen.
    for (const char* scene : {"loading", "Chapter_1"})
        if (auto problem = engine::assets::BuiltinSceneProblem(scene))
            return "The " + std::string(scene) + " scene cannot be read (" + *problem + "); please reinstall.";
    return std::nullopt;
}

}  // namespace app
