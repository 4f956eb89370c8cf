// Turns a sprite set into its shipped form: one PNG atlas and one JSON sprite sheet
// (rects, pivots, nine-slice borders [left, bottom, right, top] in atlas pixels, and
// pixelsPerUnit = 100 x the set's scale), skipped when the content hash
// recorded in the existing sheet still matches.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/gen_art/sprite_set.h"

namespace tools::art {

// The sprite sheet of a set: packing only, no drawing.
nlohmann::json LayoutAtlas(const SpriteSet& set);

// Draws every sprite of the set into the sheet's rects and writes the PNG. Throws ArtError
// naming the SVG file librsvg could not read or draw.
void RenderAtlas(const SpriteSet& set, const nlohmann::json& sheet, const std::filesystem::path& png);

enum class BuildOutcome { Written, UpToDate };

// Writes outDir/<Set>.png and outDir/<Set>.json unless both exist and the sheet's
// "hash" equals the set's (then only their times are refreshed, so the build tool is
// satisfied). The sheet is written last: a half-written atlas never looks current.
BuildOutcome BuildAtlas(const SpriteSet& set, const std::filesystem::path& outDir, bool force = false);

}  // namespace tools::art
