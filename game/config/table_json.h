// Parsing one sheet text under the size, nesting and string caps (for the loaders' .cpp files).
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/config/table_reader.h"

namespace game {

// Returns nothing (and records why) when the text is too large, too deep, holds an overlong
// string or is not JSON.
std::optional<nlohmann::json> ParseSheetText(std::string_view text, TableProblems& problems);

}  // namespace game
