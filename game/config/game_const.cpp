/*
 * Loads the single AppConst record, checks it and keeps it for the whole game. Load takes the text
 * from ConfigTables, parses it, fills a fresh record, checks the values and reports the findings
 * to ConfigTables::Record. Only a record without any problem moves into inst, so readers never see
 * a partly valid one. Until then LoadOrZero tries again on each read and falls back to a zero
 * record, which keeps Ins() from returning null.
 */
#include "game/config/game_const.h"

#include <fmt/format.h>

#include "game/config/config_tables.h"
#include "game/config/table_json.h"

namespace game {

std::unique_ptr<AppConst_ExcleField> GameConst::inst;

const AppConst_ExcleField* GameConst::LoadOrZero() {
    if (!inst) (void)Load();
    static const AppConst_ExcleField zero{};
    return inst ? inst.get() : &zero;
}

bool GameConst::IsLoaded() { return inst != nullptr; }

namespace {

// One column list generates the struct's fields, this reader and the known-column table below, so
// a column added to the list reaches all three.
void ReadAppConst(CellReader& reader, AppConst_ExcleField& row) { SHELTER_COLS_AppConst(SHELTER_READ_FIELD) }

std::span<const ColumnInfo> AppConstColumns() {
    // The span does not own its elements, so the array has to be static to outlive the call.
    static const ColumnInfo columns[] = {SHELTER_COLS_AppConst(SHELTER_COLUMN_INFO)};
    return columns;
}

template <class V>
void NeedEntries(const V& v, std::size_t n, std::string_view column, TableProblems& problems) {
    // Only reports the short array and does not stop the check, so callers must still test sizes
    // before they index.
    if (v.size() < n) problems.Add(0, column, fmt::format("needs {} entries, has {}", n, v.size()));
}

void HourPair(const table_types::i16s& v, std::string_view column, TableProblems& problems) {
    NeedEntries(v, 2, column, problems);
    // Hour 24 is allowed because a phase's end is excluded: [19, 24) covers 19 to 23.
    for (std::size_t i = 0; i < v.size() && i < 2; ++i)
        if (v[i] < 0 || v[i] > 24) problems.Add(0, column, fmt::format("element {}: hour {} is outside 0..24", i, v[i]));
}

}  // namespace

// Adds every problem it finds instead of stopping at the first, so one load shows all that has to
// be corrected in the sheet.
void GameConst::Check(const AppConst_ExcleField& c, TableProblems& problems) {
    if (c.WholeDayMins <= 0) problems.Add(0, "WholeDayMins", "must be above 0 (the clock divides by it)");
    NeedEntries(c.GameStartTime, 2, "GameStartTime", problems);
    if (c.GameStartTime.size() >= 2 &&
        (c.GameStartTime[0] < 0 || c.GameStartTime[0] > 23 || c.GameStartTime[1] < 0 || c.GameStartTime[1] > 59))
        problems.Add(0, "GameStartTime", "needs [hour 0..23, minute 0..59]");
    HourPair(c.DayOrNightTime, "DayOrNightTime", problems);
    NeedEntries(c.ZombieAttackTime, 1, "ZombieAttackTime", problems);
    HourPair(c.DawnTime, "DawnTime", problems);
    HourPair(c.MorningTime, "MorningTime", problems);
    HourPair(c.NoonTime, "NoonTime", problems);
    HourPair(c.AfternoonTime, "AfternoonTime", problems);
    HourPair(c.NightTime, "NightTime", problems);
    NeedEntries(c.DefanceCloseTime, 2, "DefanceCloseTime", problems);
    // zombie-attack screens: the bullet bar's percentages and the diamond refill's price
    if (c.FightBulletWaring < 0 || c.FightBulletWaring > 100) problems.Add(0, "FightBulletWaring", "a percentage 0..100");
    if (c.FightBulletAdd < 0 || c.FightBulletAdd > 100) problems.Add(0, "FightBulletAdd", "a percentage 0..100");
    if (c.BuyBullet <= 0) problems.Add(0, "BuyBullet", "must be above 0");
    NeedEntries(c.BuildFinishCostGem, 2, "BuildFinishCostGem", problems);
    // Element 0 is the divisor in FinishBuildCost.
    if (!c.BuildFinishCostGem.empty() && c.BuildFinishCostGem[0] <= 0)
        problems.Add(0, "BuildFinishCostGem", "element 0: build points per step must be above 0");
    NeedEntries(c.OfflineRewards, 7, "OfflineRewards", problems);
}

std::vector<std::string> GameConst::Load() {
    if (inst) return {};
    TableProblems problems("AppConst");
    auto record = std::make_unique<AppConst_ExcleField>();
    std::optional<std::string> text = ConfigTables::ReadSheetText("AppConst");
    if (!text) {
        problems.AddSheet("no sheet text");
    } else if (auto doc = ParseSheetText(*text, problems)) {
        if (!doc->is_object()) {
            problems.AddSheet("expected one object of constants");
        } else {
            CellReader reader(*doc, 0, problems, /*strict=*/true);
            ReadAppConst(reader, *record);
            reader.ReportUnknown(AppConstColumns());
            Check(*record, problems);
        }
    }
    // Recorded even when there are no problems, which clears the lines left by an earlier failed
    // attempt.
    ConfigTables::Record(problems);
    // Only a usable record fills the slot; otherwise the next read loads again.
    if (problems.Empty()) {
        inst = std::move(record);
        // Skips 0 when the counter wraps, because Generation() uses 0 for "nothing loaded".
        if (++generation == 0) generation = 1;
    }
    return problems.Lines();
}

// The generation is left as it is, so the next load gets a new number and answers kept from the
// old record are recognised as stale. Pointers taken from Ins() dangle after this.
void GameConst::ResetForTests() { inst.reset(); }

}  // namespace game
