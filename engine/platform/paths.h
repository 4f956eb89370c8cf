// The app's folders: persistent data (saves, settings) and streaming assets (packed content).
#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

// Where saves and settings live. Order: SetPersistentDataPath (the `--data-dir` flag),
// the SHELTER_DATA_DIR environment variable, $XDG_DATA_HOME/shelter, ~/.local/share/shelter.
// The folder is created on first use.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& dir);

// Where the packed content lives. Order: SetStreamingAssetsPath, SHELTER_STREAMING_DIR,
// the "streaming" folder beside the executable.
std::filesystem::path StreamingAssetsPath();
void SetStreamingAssetsPath(const std::filesystem::path& dir);

// Folder of the running executable ("" when it cannot be told).
std::filesystem::path ExecutableDir();

}  // namespace engine::platform
