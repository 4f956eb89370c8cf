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

// The bundles of the world's templates and UI skeletons: one per file of
// <worldDir>/templates/*.json (a template) and <worldDir>/skeletons/*.json (a skeleton,
// "<name>_SkeletonData.asset"), named after the file, depending on the sprite sets whose
// sprites it draws (the first set by name holding each sprite; a skeleton: its atlas); and one
// bundle "Anim_<family>" per folder of <worldDir>/anim holding its clips as "animclip" entries
// keyed "<family>/<Clip>".
nlohmann::json WorldBundleList(const std::filesystem::path& artDir, const std::filesystem::path& worldDir);

// A bundle list as committed: one bundle a line, so the file stays short to read and diff.
std::string BundleListText(const nlohmann::json& list);

}  // namespace tools::art
