/*
 * Logs failed table lookups, checks text cells while a sheet loads, and trims unlock arrays in the
 * loaded room rows. TableController calls the loggers just before it hands out its fallback row,
 * and LoadTable runs the text check on each row object.
 */
#include "game/config/table_family.h"

#include <fmt/format.h>

#include "game/config/room_rules.h"
#include "game/config/tables.h"

namespace game {

namespace table_detail {

void LogMiss(std::string_view sheet, int id) {
    engine::Log::Error(fmt::format("表格：{} 中找不到ID： {}", sheet, id));
}

void LogMissLev(std::string_view sheet, int id, int lev) {
    engine::Log::Error(fmt::format("表格：{} 中找不到ID： {}_lev:{}", sheet, id, lev));
}

void LogIndex(std::string_view sheet, int index) {
    engine::Log::Error(fmt::format("表格：{} 中下标越界： {}", sheet, index));
}

void CheckColumnRoles(std::span<const ColumnInfo> columns, const nlohmann::json& row, int index,
                      TableProblems& problems) {
    for (const ColumnInfo& c : columns) {
        if (c.role != ColumnRole::T && c.role != ColumnRole::TL) continue;
        auto it = row.find(c.name);
        // Absent and non-array cells are passed over here; only the entry count is judged.
        if (it == row.end() || !it->is_array()) continue;
        std::size_t n = it->size();
        // An empty cell means no text and passes.
        if (c.role == ColumnRole::T && n != 0 && n != 2)
            problems.Add(index, c.name, fmt::format("a text pair needs [sheet key, line], got {} entries", n));
        if (c.role == ColumnRole::TL && n % 2 != 0)
            problems.Add(index, c.name, fmt::format("text pairs need an even count, got {} entries", n));
    }
}

}  // namespace table_detail

void BuildBaseTrim::TrimUnlockArrays() {
    // MutableArray loads the sheet if needed and the rows change in place, so later readers get
    // the trimmed arrays.
    for (BuildBase_ExcleField& row : MutableArray()) {
        row.WorkUnlock = room_rules::TrimUnlockArray(row.WorkUnlock);
        row.CustomerUnlock = room_rules::TrimUnlockArray(row.CustomerUnlock);
    }
}

}  // namespace game
