#include "tools/gen_art/reference_check.h"

#include <fstream>

#include <fmt/format.h>

#include "tools/gen_art/art_error.h"
#include "tools/gen_art/sprite_set.h"

namespace tools::art {
namespace fs = std::filesystem;
using nlohmann::json;

Catalogue Catalogue::Load(const fs::path& artDir, const fs::path& soundDir) {
    Catalogue c;
    const Style style = Style::Load(artDir / "style.json");
    for (const auto& name : ListSetNames(artDir)) {
        const SpriteSet set = LoadSpriteSet(artDir / name, style, artDir / "_lib");
        auto& names = c.sets[name];
        for (const auto& s : set.sprites) names.insert(s.name);
    }
    if (fs::is_directory(soundDir))
        for (const auto& e : fs::directory_iterator(soundDir))
            if (e.is_regular_file() && e.path().extension() == ".json") c.clips.insert(e.path().stem().string());
    return c;
}

SheetSource TablesFolder(const fs::path& dir) {
    return [dir](const std::string& sheet) -> std::optional<json> {
        const fs::path p = dir / (sheet + ".json");
        if (!fs::exists(p)) return std::nullopt;
        std::ifstream in(p, std::ios::binary);
        try {
            return json::parse(in);
        } catch (const json::exception& e) {
            throw ArtError(p.string(), e.what());
        }
    };
}

namespace {

std::string CellText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return v.dump();
    return {};
}

std::string Format(const std::string& fmtText, const std::string& value, int row) {
    std::string out;
    for (std::size_t i = 0; i < fmtText.size();) {
        if (fmtText.compare(i, 2, "{}") == 0) {
            out += value;
            i += 2;
        } else if (fmtText.compare(i, 5, "{row}") == 0) {
            out += std::to_string(row + 1);
            i += 5;
        } else {
            out += fmtText[i++];
        }
    }
    return out;
}

const json& Rows(const json& table, const std::string& sheet) {
    if (table.is_array()) return table;
    if (table.is_object() && table.contains("rows") && table["rows"].is_array()) return table["rows"];
    throw ArtError(sheet + ".json", "a table must be an array of row objects");
}

std::vector<std::string> Strings(const json& rule, const char* key) {
    std::vector<std::string> out;
    if (!rule.contains(key)) return out;
    if (!rule[key].is_array()) throw ArtError("references.json", fmt::format("\"{}\" must be an array of names", key));
    for (const auto& e : rule[key]) {
        if (!e.is_string()) throw ArtError("references.json", fmt::format("\"{}\" must be an array of names", key));
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::string Where(const std::string& sheet, int row, const std::string& column) {
    return column.empty() ? fmt::format("{} row {}", sheet, row) : fmt::format("{} row {} column {}", sheet, row, column);
}

}  // namespace

std::vector<ReferenceProblem> CheckReferences(const json& rules, const SheetSource& sheets, const Catalogue& have) {
    std::vector<ReferenceProblem> problems;
    auto spriteMissing = [&](const std::string& set, const std::string& sprite) {
        auto it = have.sets.find(set);
        return it == have.sets.end() || !it->second.count(sprite);
    };
    std::map<std::string, std::optional<json>> cache;
    auto sheet = [&](const std::string& name) -> const std::optional<json>& {
        auto it = cache.find(name);
        if (it == cache.end()) it = cache.emplace(name, sheets(name)).first;
        return it->second;
    };

    for (const auto& rule : rules.value("sprites", json::array())) {
        if (!rule.is_object() || !rule.contains("sheet") || !rule["sheet"].is_string())
            throw ArtError("references.json", "each sprite rule needs a \"sheet\"");
        const std::string name = rule["sheet"];
        const std::string column = rule.value("column", "");
        const std::string format = rule.value("format", "{}");
        const bool setFromValue = rule.value("setFromValue", false);
        const auto sets = Strings(rule, "sets");
        const auto sprites = Strings(rule, "sprites");
        const json map = rule.value("map", json::object());
        const auto& table = sheet(name);
        if (!table) continue;
        const json& rows = Rows(*table, name);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const json& row = rows[r];
            std::string value;
            if (!column.empty()) {
                if (!row.is_object() || !row.contains(column)) continue;
                value = CellText(row[column]);
                if (value.empty()) continue;
            }
            if (setFromValue) {
                if (!have.sets.count(value)) {
                    problems.push_back({name, r, column,
                                        fmt::format("{}: sprite set \"{}\" does not exist", Where(name, r, column), value)});
                    continue;
                }
                for (const auto& sp : sprites)
                    if (spriteMissing(value, sp))
                        problems.push_back({name, r, column,
                                            fmt::format("{}: sprite \"{}\" is missing from sprite set \"{}\"",
                                                        Where(name, r, column), sp, value)});
                continue;
            }
            std::string sprite;
            if (!map.empty()) {
                if (!map.contains(value)) continue;  // the game logs unknown kinds itself
                sprite = map[value].get<std::string>();
            } else {
                sprite = Format(format, value, r);
            }
            for (const auto& set : sets)
                if (spriteMissing(set, sprite))
                    problems.push_back({name, r, column,
                                        fmt::format("{}: sprite \"{}\" is missing from sprite set \"{}\"",
                                                    Where(name, r, column), sprite, set)});
        }
    }

    for (const auto& rule : rules.value("clips", json::array())) {
        if (!rule.is_object() || !rule.contains("sheet") || !rule.contains("column"))
            throw ArtError("references.json", "each clip rule needs \"sheet\" and \"column\"");
        const std::string name = rule["sheet"], column = rule["column"];
        const auto& table = sheet(name);
        if (!table) continue;
        const json& rows = Rows(*table, name);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const json& row = rows[r];
            if (!row.is_object() || !row.contains(column)) continue;
            const std::string clip = CellText(row[column]);
            if (!clip.empty() && !have.clips.count(clip))
                problems.push_back({name, r, column,
                                    fmt::format("{}: clip \"{}\" has no source content/sound/{}.json",
                                                Where(name, r, column), clip, clip)});
        }
    }

    const json fixed = rules.value("fixed", json::object());
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        for (const auto& sp : it.value()) {
            const std::string sprite = sp.get<std::string>();
            if (spriteMissing(it.key(), sprite))
                problems.push_back({"", -1, "",
                                    fmt::format("sprite \"{}\" of sprite set \"{}\" (used by the game code) is missing",
                                                sprite, it.key())});
        }
    for (const auto& c : rules.value("fixedClips", json::array()))
        if (!have.clips.count(c.get<std::string>()))
            problems.push_back({"", -1, "", fmt::format("clip \"{}\" (used by the game code) has no source", c.get<std::string>())});
    return problems;
}

}  // namespace tools::art
