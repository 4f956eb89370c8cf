// The packer's bundle entries for generated content: one bundle per sprite set,
// per clip and per font, named as the game loads them.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace tools::art {

// The packer's bundle file form: [{name, dependencies, entries: [{type, source}]}], with
// sources in the generated folder ("generated:atlas/<Set>" is the PNG and its sheet,
// "generated:sound/<Clip>.wav", "generated:fonts/<Name>.ttf"). fontsJson is
// content/fonts/fonts.json.
nlohmann::json BundleList(const std::filesystem::path& artDir, const std::filesystem::path& soundDir,
                          const std::filesystem::path& fontsJson);

}  // namespace tools::art
