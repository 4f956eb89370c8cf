#include "game/config/table_family.h"

#include <fmt/format.h>

#include "game/config/room_rules.h"
#include "game/config/table_json.h"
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

namespace {

// Common checks driven by the column roles (text pairs complete, ...).
void CheckColumnRoles(std::span<const ColumnInfo> columns, const nlohmann::json& row, int index,
                      TableProblems& problems) {
    for (const ColumnInfo& c : columns) {
        if (c.role != ColumnRole::T && c.role != ColumnRole::TL) continue;
        auto it = row.find(c.name);
        if (it == row.end() || !it->is_array()) continue;
        std::size_t n = it->size();
        if (c.role == ColumnRole::T && n != 0 && n != 2)
            problems.Add(index, c.name, fmt::format("a text pair needs [sheet key, line], got {} entries", n));
        if (c.role == ColumnRole::TL && n % 2 != 0)
            problems.Add(index, c.name, fmt::format("text pairs need an even count, got {} entries", n));
    }
}

}  // namespace

bool LoadRows(std::string_view sheet, std::span<const ColumnInfo> columns, TableProblems& problems,
              const std::function<void(CellReader*)>& addRow) {
    std::optional<std::string> text = ConfigTables::ReadSheetText(sheet);
    if (!text) {
        problems.AddSheet("no sheet text");
        return false;
    }
    auto doc = ParseSheetText(*text, problems);
    if (!doc) return true;
    if (!doc->is_array()) {
        problems.AddSheet("expected an array of rows");
        return true;
    }
    int index = 0;
    for (const auto& object : *doc) {
        if (!object.is_object()) {
            problems.Add(index, {}, "row is not an object");
            addRow(nullptr);
        } else {
            CellReader reader(object, index, problems);
            addRow(&reader);
            reader.ReportUnknown(columns);
            CheckColumnRoles(columns, object, index, problems);
        }
        ++index;
    }
    return true;
}

}  // namespace table_detail

void BuildBaseTrim::TrimUnlockArrays() {
    for (BuildBase_ExcleField& row : MutableArray()) {
        row.WorkUnlock = room_rules::TrimUnlockArray(row.WorkUnlock);
        row.CustomerUnlock = room_rules::TrimUnlockArray(row.CustomerUnlock);
    }
}

}  // namespace game
