// The packer's bundle entries for generated content: one bundle per sprite set,
// per clip and per font, named as the game loads them.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace tools::art {

// [{name, type, sources, dependencies}], sources relative to the build folder
// ("generated/atlas/<Set>.png", ...). fontsJson is content/fonts/fonts.json.
nlohmann::json BundleList(const std::filesystem::path& artDir, const std::filesystem::path& soundDir,
                          const std::filesystem::path& fontsJson);

}  // namespace tools::art
