// The generic table family: the controller with its lookups and the static front that loads
// a sheet once on first use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/config/config_tables.h"
#include "game/config/table_reader.h"

namespace game {

namespace table_detail {
void LogMiss(std::string_view sheet, int id);
void LogMissLev(std::string_view sheet, int id, int lev);
void LogIndex(std::string_view sheet, int index);
// Common checks driven by the column roles (text pairs complete, ...).
void CheckColumnRoles(std::span<const ColumnInfo> columns, const nlohmann::json& row, int index,
                      TableProblems& problems);
}  // namespace table_detail

template <class Schema>
class TableController {
public:
    using Row = typename Schema::Row;

    std::vector<Row> DataArray;
    int ArrayLenth = 0;

    // Row `index`, or row 0 with the index message.
    const Row& GetDataByIndex(int index) const {
        if (index >= 0 && index < ArrayLenth) return DataArray[static_cast<std::size_t>(index)];
        table_detail::LogIndex(Schema::kName, index);
        return Fallback();
    }

    // First row whose key is `id`, or row 0 with the miss message.
    const Row& GetDataByID(int id) const
        requires(Schema::kHasKey)
    {
        for (const Row& row : DataArray)
            if (Schema::Key(row) == id) return row;
        table_detail::LogMiss(Schema::kName, id);
        return Fallback();
    }

    // Row at position `lev` of the first contiguous run of `id`, or row 0 with the miss message.
    const Row& GetDataBySameID(int id, int lev) const
        requires(Schema::kSameId)
    {
        int count = 0;
        bool previous = false;
        for (const Row& row : DataArray) {
            if (Schema::Key(row) == id) {
                if (count == lev) return row;
                ++count;
                previous = true;
            } else if (previous) {
                break;
            }
        }
        table_detail::LogMissLev(Schema::kName, id, lev);
        return Fallback();
    }

protected:
    // Row 0; a sheet that failed to load has none, so it hands out an empty row instead.
    const Row& Fallback() const {
        static const Row empty{};
        return DataArray.empty() ? empty : DataArray.front();
    }

    template <class T, class Get>
    std::vector<T> FieldList(Get get) const {
        std::vector<T> out;
        out.reserve(DataArray.size());
        for (const Row& row : DataArray) out.push_back(get(row));
        return out;
    }
};

// Parses the sheet text into rows and runs the load checks.
template <class Schema, class Controller>
void LoadTable(Controller& table) {
    TableProblems problems{std::string(Schema::kName)};
    std::optional<std::string> text = ConfigTables::ReadSheetText(Schema::kName);
    if (!text) {
        problems.AddSheet("no sheet text");
    } else if (auto doc = ParseSheetText(*text, problems)) {
        if (!doc->is_array()) {
            problems.AddSheet("expected an array of rows");
        } else {
            table.DataArray.reserve(doc->size());
            int index = 0;
            for (const auto& object : *doc) {
                typename Schema::Row row{};
                if (!object.is_object()) {
                    problems.Add(index, {}, "row is not an object");
                } else {
                    CellReader reader(object, index, problems);
                    Schema::ReadRow(reader, row);
                    reader.ReportUnknown(Schema::Columns());
                    table_detail::CheckColumnRoles(Schema::Columns(), object, index, problems);
                }
                table.DataArray.push_back(std::move(row));
                ++index;
            }
        }
    }
    table.ArrayLenth = static_cast<int>(table.DataArray.size());
    if (table.DataArray.empty() && text) problems.AddSheet("no rows");
    Schema::CheckRows(table.DataArray, problems);
    ConfigTables::Record(problems);
}

template <class Schema, class Item, class Controller>
class TableFront {
public:
    using Row = typename Schema::Row;

    // The loaded table. The slot is filled before loading, so a failed load is never repeated.
    static Item& MItem() {
        if (!slot_) {
            slot_ = std::make_unique<Item>();
            LoadTable<Schema>(*slot_);
        }
        return *slot_;
    }
    static const Controller& GetData() { return MItem(); }
    static const Row& GetDataByIndex(int index) { return MItem().GetDataByIndex(index); }
    static const Row& GetDataByID(int id)
        requires(Schema::kHasKey)
    {
        return MItem().GetDataByID(id);
    }
    static const Row& GetDataBySameID(int id, int lev)
        requires(Schema::kSameId)
    {
        return MItem().GetDataBySameID(id, lev);
    }
    static const std::vector<Row>& GetArray() { return MItem().DataArray; }
    static int GetArrayLenth() { return MItem().ArrayLenth; }

    static void Load() { (void)MItem(); }
    static void ResetForTests() { slot_.reset(); }

protected:
    // For the one rule that rewrites rows (the room kinds' unlock arrays).
    static std::vector<Row>& MutableArray() { return MItem().DataArray; }

private:
    inline static std::unique_ptr<Item> slot_;
};

}  // namespace game
