// Rectangle packing for sprite atlases: shelves of sprites sorted by height.
#pragma once

#include <array>
#include <vector>

namespace tools::art {

struct PackResult {
    int width = 0, height = 0;
    std::vector<std::array<int, 2>> pos;  // top-left corner of each input rectangle, input order
};

// Packs rectangles (w, h in pixels) with `padding` pixels around and between them, picking
// the atlas width that gives the smallest area with no side above maxSide.
// Returns width 0 when they cannot fit.
PackResult PackShelves(const std::vector<std::array<int, 2>>& sizes, int padding, int maxSide = 8192);

}  // namespace tools::art
