// shelter_lang_check: checks content/languages against its rules, the code's named text pairs and
// the text-pair columns of the tables (listed in content/languages/table_text_columns.json).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/framework/language_validator.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// {"<Sheet>": ["<column>", ...]}: each listed column holds [sheet key, line] pairs.
std::vector<game::TablePairRef> TablePairs(const fs::path& columnsFile, const fs::path& tablesDir,
                                           std::vector<game::LanguageProblem>& problems) {
    std::vector<game::TablePairRef> out;
    if (!fs::exists(columnsFile)) return out;
    std::ifstream in(columnsFile);
    const json columns = json::parse(in, nullptr, false);
    if (columns.is_discarded() || !columns.is_object()) {
        problems.push_back({columnsFile.string(), 0, 0, "must be an object of sheet → column list"});
        return out;
    }
    for (const auto& [sheet, cols] : columns.items()) {
        const fs::path file = tablesDir / (sheet + ".json");
        if (!fs::exists(file)) continue;  // the table is not authored yet
        std::ifstream tin(file);
        const json rows = json::parse(tin, nullptr, false);
        if (!rows.is_array()) continue;  // the table check reports it
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (const auto& col : cols) {
                if (!col.is_string() || !rows[r].is_object() || !rows[r].contains(col.get<std::string>())) continue;
                const json& v = rows[r][col.get<std::string>()];
                if (v.is_array() && v.size() == 2 && v[0].is_number_integer() && v[1].is_number_integer()) {
                    if (v[0].get<int>() == 0 && v[1].get<int>() == 0) continue;  // not localised
                    out.push_back({sheet, col.get<std::string>(), static_cast<int>(r), {v[0].get<int>(), v[1].get<int>()}});
                } else {
                    problems.push_back({file.string(), 0, 0,
                                        "row " + std::to_string(r) + " column " + col.get<std::string>() +
                                            " must be a text pair [sheet key, line]"});
                }
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the authored language texts"};
    std::string content = "content";
    std::string stamp;
    app.add_option("--content", content, "the content folder");
    app.add_option("--stamp", stamp, "file to touch when everything passes");
    CLI11_PARSE(app, argc, argv);

    const fs::path languages = fs::path(content) / "languages";
    std::vector<game::LanguageProblem> problems;
    const auto tablePairs = TablePairs(languages / "table_text_columns.json", fs::path(content) / "tables", problems);
    auto more = game::ValidateLanguages(languages, {"English", "ChineseSimplified"}, game::NamedTextPairs(), tablePairs);
    problems.insert(problems.end(), more.begin(), more.end());
    for (const auto& p : problems) std::fprintf(stderr, "language check: %s\n", p.ToString().c_str());
    if (!problems.empty()) return 1;
    if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
    return 0;
}
