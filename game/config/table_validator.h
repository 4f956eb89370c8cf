// The content check behind tools/validate_tables: loads every sheet with the game's own loader
// and adds the rules that need more than one sheet (references, counts, balance windows).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct TableValidationOptions {
    // Language folders (content/languages); when set, every text pair must name a line in both
    // the English and the Chinese folder.
    std::filesystem::path languagesDir;
};

// Runs the load checks of every sheet (through the current text source) and the cross-sheet
// rules. Each problem is one line naming sheet, row and column.
std::vector<std::string> ValidateTables(const TableValidationOptions& options);

// Post points of the wall door in the chapter scene: the wall table may not post more shooters.
inline constexpr int kDoorPostPoints = 6;
// Tower plots of the chapter scene: one TowerCond row each.
inline constexpr int kTowerPlots = 4;

}  // namespace game
