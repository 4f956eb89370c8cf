// The table <-> content check: every sprite, sprite set and clip that a table row
// names must exist among the art and sound sources.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools::art {

// What the sources provide: sprite names per set, and clip names.
struct Catalogue {
    std::map<std::string, std::set<std::string>> sets;
    std::set<std::string> clips;
    // Reads content/art (each set's sprite names, set.json templates expanded) and
    // content/sound (each <Clip>.json). Throws ArtError on a malformed source.
    static Catalogue Load(const std::filesystem::path& artDir, const std::filesystem::path& soundDir);
};

struct ReferenceProblem {
    std::string sheet;   // table name, empty for names the code uses directly
    int row = -1;        // row index from 0
    std::string column;
    std::string message; // the whole line, naming table, row, column and the missing name
};

// A sheet's rows by table name, or nothing when that table is not authored.
using SheetSource = std::function<std::optional<nlohmann::json>(const std::string& sheet)>;

// Reads content/tables/<Sheet>.json (an array of row objects).
SheetSource TablesFolder(const std::filesystem::path& dir);

// Runs the rules of content/art/references.json:
//   "sprites": [{sheet, column?, sets | setFromValue+sprites, format?, map?}]
//       format: "{}" is the cell value, "{row}" the row index + 1; map: value -> sprite name
//   "clips":   [{sheet, column}]
//   "fixed":   {set: [sprite, ...]}  and  "fixedClips": [clip, ...]  (names the code uses)
// Tables that are not authored are skipped; malformed rules throw ArtError.
std::vector<ReferenceProblem> CheckReferences(const nlohmann::json& rules, const SheetSource& sheets,
                                              const Catalogue& have);

}  // namespace tools::art
