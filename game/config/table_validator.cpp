/*
 * Loads the game's tables and returns their content problems as lines of text. ValidateTables
 * starts from the loader's own messages, reads the two language folders through ReadLanguage when
 * a folder is given, then hands the line numbers to the rules and flattens what they find. The
 * load has to come first, because the rules read the loaded sheets.
 */
#include "game/config/table_validator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/config/config_tables.h"
#include "game/config/game_const.h"
#include "game/config/table_check_helpers.h"
#include "game/config/tables.h"
#include "game/config/table_validator_rules.h"

namespace game {

namespace {

using Lines = validator_rules::LanguageLines;

Lines ReadLanguage(const std::filesystem::path& dir, std::vector<std::string>& out) {
    Lines lines;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        out.push_back(fmt::format("languages: folder {} is missing", dir.string()));
        return lines;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions off, a file that can't be opened or parsed gives a discarded value,
        // which fails is_object below and is skipped.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        // Files of other shapes belong to the language tools; only numbered sheets are looked at.
        if (!doc.is_object() || !doc.contains("sheet") || !doc["sheet"].is_number_integer() || !doc.contains("lines") ||
            !doc["lines"].is_object())
            continue;
        // Two files with the same sheet number add to one set.
        auto& set = lines[doc["sheet"].get<int>()];
        for (auto it = doc["lines"].begin(); it != doc["lines"].end(); ++it) {
            try {
                set.insert(std::stoi(it.key()));
            } catch (...) {
                // not a numbered line
            }
        }
    }
    return lines;
}

}  // namespace

std::vector<std::string> ValidateTables(const TableValidationOptions& options) {
    std::vector<std::string> out = ConfigTables::LoadAll();
    std::vector<Lines> languages;
    if (!options.languagesDir.empty()) {
        languages.push_back(ReadLanguage(options.languagesDir / "English", out));
        // The order must match the names array in TextPairs. A missing folder still adds an empty
        // entry, so the positions hold.
        languages.push_back(ReadLanguage(options.languagesDir / "ChineseSimplified", out));
    }
    std::vector<TableProblems> problems;
    validator_rules::RunAll(languages, problems);
    for (const auto& p : problems)
        for (auto& line : p.Lines()) out.push_back(std::move(line));
    return out;
}

}  // namespace game
