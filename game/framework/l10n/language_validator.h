// The language check: authored language folders (content/languages/<LoadName>/<sheet>_<topic>.json)
// against the file rules, each other and the code's named pairs. (The tables' text-pair cells are
// checked against the same folders by the table validator.)
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/framework/l10n/text_pairs.h"

namespace game {

struct LanguageProblem {
    std::string file;  // the file the problem is in (or the folder)
    int sheet = 0;     // 0 when not about one sheet
    int line = 0;      // 0 when not about one line
    std::string rule;
    std::string ToString() const;  // "file: sheet 44 line 2: rule"
};

struct LanguageFolder {
    std::string loadName;
    std::map<int, std::vector<std::string>> sheets;  // sheet key → lines, line 1 first
    std::map<int, std::string> files;                // sheet key → the file it came from
};

// Reads one folder; each file must be {"sheet": <key ≥ 1>, "topic": "<topic>", "lines": {"1": "…", …}}
// named "<sheet>_<topic>.json", lines numbered 1, 2, … without gaps or repeats.
LanguageFolder ReadLanguageFolder(const std::filesystem::path& folder, std::vector<LanguageProblem>& problems);

// The placeholder indices a line uses ({0}, {1:D2} …), sorted, each once.
std::vector<int> LinePlaceholders(const std::string& line);

// Every check over content/languages. The complete languages must hold the same pairs with the
// same placeholders; the named pairs must resolve in each of them.
std::vector<LanguageProblem> ValidateLanguages(const std::filesystem::path& languagesDir,
                                               const std::vector<std::string>& completeLanguages,
                                               std::span<const NamedTextPair> named);

}  // namespace game
