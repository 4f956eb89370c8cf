/*
 * Supplies sheet texts through one replaceable source, remembers what went wrong when each sheet
 * was loaded, and decides whether start-up may go on. A source has to be set in textSource()
 * before anything loads; loaders read through ReadSheetText and hand their findings to Record. The
 * boot check and LoadAll run the loaders from the Sheets() list, then collect those findings with
 * ProblemsOf. The problem record in GetState() is the state these steps share.
 */
#include "game/config/config_tables.h"

#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "game/config/game_const.h"
#include "game/config/table_reader.h"
#include "game/config/tables.h"

namespace game {

namespace {

struct State {
    // The transparent comparator lets ProblemsOf search with a string_view without building a
    // string first.
    std::map<std::string, std::vector<std::string>, std::less<>> problems;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

FnSeam<std::optional<std::string>(std::string_view sheet)>& ConfigTables::textSource() {
    static FnSeam<std::optional<std::string>(std::string_view sheet)> slot{"ConfigTables::textSource"};
    return slot;
}

std::optional<std::string> ConfigTables::ReadSheetText(std::string_view sheet) {
    const auto& source = textSource();
    if (!source) return std::nullopt;
    return source(sheet);
}

SheetTextSource ConfigTables::DirectorySource(std::filesystem::path dir) {
    return [dir = std::move(dir)](std::string_view sheet) -> std::optional<std::string> {
        std::ifstream in(dir / (std::string(sheet) + ".json"), std::ios::binary);
        if (!in) return std::nullopt;
        // Read one byte past the cap so the parser reports an oversized sheet instead of a cut one.
        std::string text(SheetLimits::kMaxBytes + 1, '\0');
        // A file shorter than the buffer ends the read early, and gcount tells how many bytes
        // arrived. An empty file yields an empty text; a file that cannot be opened yields
        // nothing.
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        return text;
    };
}

SheetTextSource ConfigTables::LayeredSource(std::vector<SheetTextSource> sources) {
    return [sources = std::move(sources)](std::string_view sheet) -> std::optional<std::string> {
        // Unset sources are skipped. An empty text still counts as found, because the optional is
        // tested and not the string in it.
        for (const auto& s : sources)
            if (s)
                if (auto text = s(sheet)) return text;
        return std::nullopt;
    };
}

const std::vector<ConfigTables::Sheet>& ConfigTables::Sheets() {
// Captureless lambdas convert to the plain function pointers of Sheet. Key and SameId are accepted
// but not used, which is why the NOKEY form can pass a bare dash.
#define SHELTER_SHEET_ENTRY(Name, Key, SameId, Boot) \
    Sheet{#Name, Boot, [] { Name##_ExcleData::Load(); }, [] { Name##_ExcleData::ResetForTests(); }},
#define SHELTER_SHEET_ENTRY_NOKEY(Name, Boot) SHELTER_SHEET_ENTRY(Name, -, false, Boot)
    static const std::vector<Sheet> sheets = {SHELTER_SHEETS(SHELTER_SHEET_ENTRY, SHELTER_SHEET_ENTRY_NOKEY)};
#undef SHELTER_SHEET_ENTRY
#undef SHELTER_SHEET_ENTRY_NOKEY
    return sheets;
}

namespace {

void Append(std::vector<std::string>& out, const std::vector<std::string>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::string> ConfigTables::CheckBootSheets() {
    std::vector<std::string> out;
    Append(out, GameConst::Load());
    for (const Sheet& sheet : Sheets()) {
        if (!sheet.boot) continue;
        sheet.load();
        // load() returns nothing, so its findings are read back from the record; a sheet loaded
        // earlier still reports its problems here.
        Append(out, ProblemsOf(sheet.name));
    }
    return out;
}

std::optional<std::string> ConfigTables::BootRefusal() {
    std::vector<std::string> problems = CheckBootSheets();
    if (problems.empty()) return std::nullopt;
    std::string message = "The shelter cannot start: its configuration tables are damaged.";
    for (const auto& line : problems) message += "\n" + line;
    return message;
}

std::vector<std::string> ConfigTables::LoadAll() {
    std::vector<std::string> out;
    Append(out, GameConst::Load());
    for (const Sheet& sheet : Sheets()) {
        sheet.load();
        Append(out, ProblemsOf(sheet.name));
    }
    return out;
}

std::vector<std::string> ConfigTables::ProblemsOf(std::string_view sheet) {
    const auto& problems = GetState().problems;
    auto it = problems.find(sheet);
    return it == problems.end() ? std::vector<std::string>{} : it->second;
}

void ConfigTables::Record(const TableProblems& problems) {
    std::vector<std::string> lines = problems.Lines();
    for (const auto& line : lines) engine::Log::Error(line);
    // Assigning replaces the lines of an earlier attempt, so a load without problems leaves an
    // empty list.
    GetState().problems[problems.Sheet()] = std::move(lines);
}

void ConfigTables::ResetForTests() {
    for (const Sheet& sheet : Sheets()) sheet.resetForTests();
    GameConst::ResetForTests();
    GetState().problems.clear();
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)ConfigTables::textSource(), true);

}  // namespace game
