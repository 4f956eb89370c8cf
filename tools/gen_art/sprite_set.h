// One sprite set as authored in content/art/<Set>/: its SVG sources (hand-written or
// made from a template by set.json), expanded and measured, ready to pack and draw.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gen_art/svg_template.h"

namespace tools::art {

struct SpriteSource {
    std::string name;
    std::string file;                         // where it came from, for error messages
    std::string svg;                          // expanded SVG text
    double width = 0, height = 0;             // size in UI units (1x)
    std::array<double, 2> pivot{0.5, 0.5};    // normalised, x from the left, y from the bottom
    std::array<double, 4> border{0, 0, 0, 0}; // nine-slice insets in UI units: left, top, right, bottom
};

struct SpriteSet {
    std::string name;
    double scale = 2;  // atlas pixels per UI unit
    int padding = 2;   // transparent pixels between packed sprites
    double pixelsPerUnit = 200;  // of the sprite sheet: 100 x scale for UI, 64 x scale for world art
    std::vector<SpriteSource> sprites;  // sorted by name
    std::string hash;                   // content hash of everything that shapes the atlas
};

// Reads content/art/<Set>: every *.svg of the folder and of its set.json "include"
// folders, plus the sprites that set.json "generate" makes from templates.
// libDir is the shared fragment folder for ${include:...}. Throws ArtError.
SpriteSet LoadSpriteSet(const std::filesystem::path& setDir, const Style& style,
                        const std::filesystem::path& libDir);

// Names of the sprite sets below artDir: each folder not starting with '_'.
std::vector<std::string> ListSetNames(const std::filesystem::path& artDir);

std::uint64_t Fnv1a(const std::string& data, std::uint64_t h = 1469598103934665603ull);

}  // namespace tools::art
