// Contact sheets: one overview PNG per atlas with every sprite, its name and size,
// so a reviewer can look at a whole set at once.
#pragma once

#include <filesystem>

namespace tools::art {

// Reads <Set>.json and its PNG from atlasDir and writes outDir/<Set>_contact.png.
// Returns the written path. Throws ArtError.
std::filesystem::path WriteContactSheet(const std::filesystem::path& sheetJson, const std::filesystem::path& outDir);

}  // namespace tools::art
