/*
 * Joins the save names to the platform's persistent data folder and sweeps their leftover temps.
 * Getters and sweep share the same name constants, so a renamed save stays covered by both.
 */
#include "game/framework/save/game_data_save_path.h"

#include "engine/platform/paths.h"
#include "engine/serial/atomic_file.h"

namespace game {
namespace {

std::string InDataDir(const char* name) { return (engine::platform::PersistentDataPath() / name).string(); }

}  // namespace

std::string GameDataSavePath::PlayerDataSaveDir() { return engine::platform::PersistentDataPath().string(); }

const std::string& GameDataSavePath::MainDataSavePath() {
    // Initialised once even when threads race here; later calls return the same string by
    // reference.
    static const std::string path = InDataDir(mainDataName);
    return path;
}

const std::string& GameDataSavePath::BackUpDataSavePath() {
    static const std::string path = InDataDir(backUpDataName);
    return path;
}

const std::string& GameDataSavePath::PlayerCloudDataSavePath() {
    static const std::string path = InDataDir(cloudDataName);
    return path;
}

std::size_t GameDataSavePath::SweepStaleTempFiles() {
    return engine::serial::SweepStaleTemps(PlayerDataSaveDir(), {mainDataName, backUpDataName, cloudDataName});
}

}  // namespace game
