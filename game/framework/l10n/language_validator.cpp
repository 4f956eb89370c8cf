/*
 * Checks in two passes and reports findings in one problem list instead of stopping at the first.
 * ReadLanguageFolder parses each folder on its own and keeps only sheets whose lines are well
 * numbered, so that line n sits at index n - 1. ValidateLanguages then relies on that indexing to
 * compare the folders with a reference language and to resolve the named pairs. LinePlaceholders
 * serves both passes, for the trial formatting of a line and for comparing translations.
 */
#include "game/framework/l10n/language_validator.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Accepts plain decimal keys only: "12" gives 12, while "0", "01", "-3", "12a" and "" fail. The
// leading zero is refused so that "1" and "01" cannot name the same line. Seven digits at most
// keeps the value within int.
bool ParseKey(const std::string& s, int& out) {
    if (s.empty() || s[0] == '0' || s.size() > 7) return false;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 1;
}

// Folder and file name only, such as "EN/44_topic.json", so reports do not depend on where the
// languages directory lies.
std::string RelName(const fs::path& file) { return file.parent_path().filename().string() + "/" + file.filename().string(); }

// Formats the line once with dummy arguments to see whether the formatter accepts it.
void CheckLineParses(const std::string& file, int sheet, int line, const std::string& text,
                     std::vector<LanguageProblem>& problems) {
    const std::vector<int> ph = LinePlaceholders(text);
    // The list is sorted, so back() is the highest index. The limit also bounds the argument list
    // built below, which a stray {99999} would otherwise blow up.
    if (!ph.empty() && ph.back() > 20) {
        problems.push_back({file, sheet, line, "placeholder {" + std::to_string(ph.back()) + "} is out of range"});
        return;
    }
    // One argument for every index up to the highest, used or not: "{0} of {2}" gets three, each
    // 1.
    const std::vector<engine::FormatArg> args(static_cast<std::size_t>(ph.empty() ? 0 : ph.back() + 1), 1);
    std::string out;
    const auto r = engine::TryFormatComposite(text, args, out);
    if (!r.ok && !ph.empty()) problems.push_back({file, sheet, line, "does not format: " + r.fault});
    if (ph.empty() && !r.ok) {
        // A line without parameters is shown as written; only warn when it looks like a format.
        if (text.find('{') != std::string::npos) {
            problems.push_back({file, sheet, line, "braces that do not form a placeholder: " + r.fault});
        }
    }
}

}  // namespace

// Zero sheet and line are left out, so a problem with a whole file reads "file: rule".
std::string LanguageProblem::ToString() const {
    std::string s = file + ":";
    if (sheet) s += " sheet " + std::to_string(sheet);
    if (line) s += " line " + std::to_string(line);
    return s + (sheet || line ? ": " : " ") + rule;
}

// Scans for an opening brace, optional spaces and digits; it does not look for the closing brace,
// which is left to the trial formatting. "{1:D2} {0} {{2}}" gives 0 and 1, since the doubled brace
// is literal text.
std::vector<int> LinePlaceholders(const std::string& line) {
    std::set<int> found;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '{') continue;
        if (i + 1 < line.size() && line[i + 1] == '{') {
            // Steps over the second brace too, so "{{{0}}}" still finds the 0 in the third.
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < line.size() && line[j] == ' ') ++j;
        int v = 0;
        bool any = false;
        // The bound on v stops after six significant digits at most, so a long run of digits
        // cannot overflow the int.
        while (j < line.size() && line[j] >= '0' && line[j] <= '9' && v < 100000) {
            v = v * 10 + (line[j] - '0');
            any = true;
            ++j;
        }
        if (any) found.insert(v);
    }
    return {found.begin(), found.end()};
}

LanguageFolder ReadLanguageFolder(const fs::path& folder, std::vector<LanguageProblem>& problems) {
    LanguageFolder out;
    out.loadName = folder.filename().string();
    std::vector<fs::path> files;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and so an empty result.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory order is unspecified. Sorting keeps the reports in a stable order and settles
    // which of two files with the same sheet key is kept.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string name = RelName(path);
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // Repeated line numbers would silently keep the last one: catch them while parsing.
        std::string topKey;
        std::set<std::string> lineKeys;
        std::vector<std::string> repeated;
        json::parser_callback_t cb = [&](int depth, json::parse_event_t ev, json& parsed) {
            if (ev == json::parse_event_t::key) {
                const std::string k = parsed.is_string() ? parsed.get<std::string>() : std::string();
                // Keys of the root object arrive at depth 1 and keys one level further in at depth
                // 2. Remembering the last root key tells the keys inside "lines" from those of
                // another nested object.
                if (depth == 1) topKey = k;
                if (depth == 2 && topKey == "lines" && !lineKeys.insert(k).second) repeated.push_back(k);
            }
            return true;
        };
        // With exceptions off, a syntax error gives a discarded value. A file that could not be
        // read leaves an empty string, which fails the same way.
        json doc = json::parse(ss.str(), cb, false);
        if (doc.is_discarded() || !doc.is_object()) {
            problems.push_back({name, 0, 0, "not a JSON object"});
            continue;
        }
        int sheet = 0;
        // The type test must come before the get calls, and the range test before the narrowing to
        // int further down. Without a usable sheet key nothing else in the file can be placed, so
        // it is skipped.
        if (!doc.contains("sheet") || !doc["sheet"].is_number_integer() || doc["sheet"].get<long long>() < 1 ||
            doc["sheet"].get<long long>() > 1'000'000) {
            problems.push_back({name, 0, 0, "\"sheet\" must be a whole number >= 1"});
            continue;
        }
        sheet = doc["sheet"].get<int>();
        const std::string topic = doc.contains("topic") && doc["topic"].is_string() ? doc["topic"].get<std::string>() : "";
        if (topic.empty()) problems.push_back({name, sheet, 0, "\"topic\" must be a non-empty string"});
        // Sheet 44 with the topic "shop" must be "44_shop.json". An empty topic has been reported
        // already, so the name is not judged as well.
        const std::string wantName = std::to_string(sheet) + "_" + topic + ".json";
        if (!topic.empty() && path.filename().string() != wantName) {
            problems.push_back({name, sheet, 0, "file must be named " + wantName});
        }
        for (const auto& k : repeated) problems.push_back({name, sheet, 0, "line " + k + " appears twice"});
        if (!doc.contains("lines") || !doc["lines"].is_object()) {
            problems.push_back({name, sheet, 0, "\"lines\" must be an object of numbered lines"});
            continue;
        }
        // Ordered by number, whereas the JSON object goes through its keys as strings, with "10"
        // before "2". The gap check needs numeric order.
        std::map<int, std::string> byLine;
        bool ok = true;
        for (const auto& [k, v] : doc["lines"].items()) {
            int n = 0;
            if (!ParseKey(k, n)) {
                problems.push_back({name, sheet, 0, "line key \"" + k + "\" must be a whole number >= 1"});
                // Reading goes on to report further bad entries, but the sheet will not be stored.
                ok = false;
                continue;
            }
            if (!v.is_string()) {
                problems.push_back({name, sheet, n, "must be a string"});
                ok = false;
                continue;
            }
            byLine[n] = v.get<std::string>();
        }
        int expect = 1;
        for (const auto& [n, text] : byLine) {
            if (n != expect) {
                problems.push_back({name, sheet, expect, "missing (lines run 1, 2, 3 … without gaps)"});
                ok = false;
                break;
            }
            ++expect;
            CheckLineParses(name, sheet, n, text, problems);
        }
        if (byLine.empty()) problems.push_back({name, sheet, 0, "has no lines"});
        if (out.files.count(sheet)) {
            problems.push_back({name, sheet, 0, "sheet key also in " + out.files[sheet]});
            continue;
        }
        // Recorded even when the lines are faulty, so later reports can name the real file and a
        // second file with this key is still noticed.
        out.files[sheet] = name;
        // Lines are stored by position, so a gap would shift every later line. A faulty sheet is
        // left out whole and counts as absent in the comparisons between folders.
        if (!ok) continue;
        auto& lines = out.sheets[sheet];
        for (auto& [n, text] : byLine) lines.push_back(std::move(text));
    }
    return out;
}

// The order matters: all folders are read first, then compared, then the named pairs are looked up
// in the complete ones.
std::vector<LanguageProblem> ValidateLanguages(const fs::path& languagesDir,
                                               const std::vector<std::string>& completeLanguages,
                                               std::span<const NamedTextPair> named) {
    std::vector<LanguageProblem> problems;
    std::map<std::string, LanguageFolder> folders;
    std::error_code ec;
    std::vector<fs::path> dirs;
    // A languages directory that cannot be opened gives no folders, and each complete language is
    // then reported as missing below.
    for (const auto& e : fs::directory_iterator(languagesDir, ec)) {
        if (e.is_directory()) dirs.push_back(e.path());
    }
    std::sort(dirs.begin(), dirs.end());
    for (const auto& d : dirs) folders[d.filename().string()] = ReadLanguageFolder(d, problems);

    std::vector<const LanguageFolder*> complete;
    for (const auto& lang : completeLanguages) {
        const auto it = folders.find(lang);
        if (it == folders.end()) {
            problems.push_back({(languagesDir / lang).string(), 0, 0, "language folder is missing"});
        } else {
            // Pointers into the map stay valid because folders gains no entries after this point;
            // the address also serves as the folder's identity below.
            complete.push_back(&it->second);
        }
    }
    // Every folder (complete or partial) against the first complete one: same pairs, same placeholders.
    if (!complete.empty()) {
        // The first entry of completeLanguages whose folder exists, so the caller's order picks
        // the reference. With none found, the folders are not compared with each other.
        const LanguageFolder& ref = *complete.front();
        for (const auto& [lang, folder] : folders) {
            if (&folder == &ref) continue;
            const bool isComplete = std::find(complete.begin(), complete.end(), &folder) != complete.end();
            // Names the file a sheet came from, or a pattern such as "FR/44_*.json" when the
            // folder has no file for it.
            auto fileOf = [&](const LanguageFolder& f, int sheet) {
                const auto it = f.files.find(sheet);
                return it != f.files.end() ? it->second : f.loadName + "/" + std::to_string(sheet) + "_*.json";
            };
            for (const auto& [sheet, lines] : ref.sheets) {
                const auto it = folder.sheets.find(sheet);
                if (it == folder.sheets.end()) {
                    // A partial language may lack whole sheets, but a sheet it does have is
                    // compared line by line like any other.
                    if (isComplete) problems.push_back({fileOf(folder, sheet), sheet, 0, "missing; " + ref.loadName + " has it"});
                    continue;
                }
                for (std::size_t i = 0; i < std::max(lines.size(), it->second.size()); ++i) {
                    const int line = static_cast<int>(i) + 1;
                    if (i >= it->second.size()) {
                        problems.push_back({fileOf(folder, sheet), sheet, line, "missing; " + ref.loadName + " has it"});
                    } else if (i >= lines.size()) {
                        problems.push_back({fileOf(folder, sheet), sheet, line, "not in " + ref.loadName});
                    } else if (LinePlaceholders(lines[i]) != LinePlaceholders(it->second[i])) {
                        problems.push_back({fileOf(folder, sheet), sheet, line,
                                            "placeholders differ from " + ref.loadName + " (\"" + lines[i] + "\")"});
                    }
                }
            }
            // The other direction: sheets the reference does not have are reported for partial
            // folders as well.
            for (const auto& [sheet, lines] : folder.sheets) {
                if (!ref.sheets.count(sheet)) problems.push_back({fileOf(folder, sheet), sheet, 0, "not in " + ref.loadName});
            }
        }
    }
    for (const LanguageFolder* f : complete) {
        auto resolves = [&](engine::TextPair p) {
            const auto it = f->sheets.find(p.sheet);
            return it != f->sheets.end() && p.line >= 1 && p.line <= static_cast<int>(it->second.size());
        };
        for (const auto& n : named) {
            if (!resolves(n.pair)) {
                problems.push_back({f->loadName, n.pair.sheet, n.pair.line, std::string("named pair ") + n.name + " does not resolve"});
                // The lookup below uses at() and an unchecked index, so it may run only for a pair
                // that resolves.
                continue;
            }
            const auto ph = LinePlaceholders(f->sheets.at(n.pair.sheet)[static_cast<std::size_t>(n.pair.line - 1)]);
            // Indices start at 0, so two parameters cover {0} and {1}, and a line using {2} is
            // reported. A line that uses fewer than it is given passes.
            if (!ph.empty() && ph.back() >= n.params) {
                problems.push_back({f->loadName, n.pair.sheet, n.pair.line,
                                    std::string("named pair ") + n.name + " is given " + std::to_string(n.params) +
                                        " parameters but the line uses {" + std::to_string(ph.back()) + "}"});
            }
        }
    }
    return problems;
}

}  // namespace game
