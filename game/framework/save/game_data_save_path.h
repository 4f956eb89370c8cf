// Where the game's save files live: MainData.data, BackUpData.data, CloudData.data.
#pragma once

#include <cstddef>
#include <string>

namespace game {

class GameDataSavePath {
public:
    static constexpr const char* mainDataName = "MainData.data";
    static constexpr const char* backUpDataName = "BackUpData.data";
    static constexpr const char* cloudDataName = "CloudData.data";  // not used by the game

    // The persistent data folder (engine::platform::PersistentDataPath).
    static std::string PlayerDataSaveDir();
    // Full paths, each built on first use and kept for the run.
    static const std::string& MainDataSavePath();
    static const std::string& BackUpDataSavePath();
    static const std::string& PlayerCloudDataSavePath();

    // Removes temps of the three save names left in the folder by writes that died half-way.
    // For start-up, before the first save.
    static std::size_t SweepStaleTempFiles();
};

}  // namespace game
