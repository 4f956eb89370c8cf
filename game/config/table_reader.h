// Typed reading of sheet texts: JSON caps, cell type checks and the per-sheet problem list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// Column value types of the sheets (short, int, float, bool, string and their arrays).
namespace table_types {
using i16 = std::int16_t;
using i32 = std::int32_t;
using f32 = float;
using bln = bool;
using str = std::string;
using i16s = std::vector<std::int16_t>;
using i32s = std::vector<std::int32_t>;
using i64s = std::vector<std::int64_t>;
using f32s = std::vector<float>;
using strs = std::vector<std::string>;
}  // namespace table_types

// What a column holds beyond its type: remarks are never read, text pairs name language lines,
// sprite/clip/template columns name assets.
enum class ColumnRole : std::uint8_t { P, R, T, TL, S, K, M };

struct ColumnInfo {
    std::string_view name;
    ColumnRole role;
};

// Size caps on one sheet text.
struct SheetLimits {
    static constexpr std::size_t kMaxBytes = 8u * 1024u * 1024u;
    static constexpr int kMaxDepth = 8;
    static constexpr std::size_t kMaxString = 4096;
};

// Problems of one sheet, each one line "table <Sheet>: row <r>, column <c>: <problem>".
// Only the first kShown lines are kept; Lines() then adds one line with the count of the rest.
class TableProblems {
public:
    static constexpr std::size_t kShown = 20;

    explicit TableProblems(std::string sheet) : sheet_(std::move(sheet)) {}

    // row < 0 or an empty column print as "-" (a problem of the whole sheet or row).
    void Add(int row, std::string_view column, std::string_view problem);
    void AddSheet(std::string_view problem) { Add(-1, {}, problem); }

    const std::string& Sheet() const { return sheet_; }
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    std::vector<std::string> Lines() const;

private:
    std::string sheet_;
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

// Parses a sheet text under the caps. Returns nothing (and records why) when the text is too
// large, too deep, holds an overlong string or is not JSON.
std::optional<nlohmann::json> ParseSheetText(std::string_view text, TableProblems& problems);

// Reads the cells of one row object into typed fields. A missing member (or null) leaves the
// field zero unless the reader is strict; a wrong type, an out-of-range whole number or a
// non-finite float is a problem and leaves the field zero.
class CellReader {
public:
    CellReader(const nlohmann::json& object, int row, TableProblems& problems, bool strict = false)
        : object_(object), row_(row), problems_(problems), strict_(strict) {}

    void Read(std::string_view column, table_types::i16& out);
    void Read(std::string_view column, table_types::i32& out);
    void Read(std::string_view column, table_types::f32& out);
    void Read(std::string_view column, table_types::bln& out);
    void Read(std::string_view column, table_types::str& out);
    void Read(std::string_view column, table_types::i16s& out);
    void Read(std::string_view column, table_types::i32s& out);
    void Read(std::string_view column, table_types::i64s& out);
    void Read(std::string_view column, table_types::f32s& out);
    void Read(std::string_view column, table_types::strs& out);

    // Members of the object that are no column of the sheet (usually a misspelt column name).
    void ReportUnknown(std::span<const ColumnInfo> columns);

private:
    const nlohmann::json* Find(std::string_view column);
    template <class T>
    bool Whole(const nlohmann::json& v, std::string_view column, long long element, T& out);
    bool Real(const nlohmann::json& v, std::string_view column, long long element, float& out);
    template <class T, class F>
    void ReadArray(std::string_view column, std::vector<T>& out, F&& one);
    void Problem(std::string_view column, long long element, std::string_view text);

    const nlohmann::json& object_;
    int row_;
    TableProblems& problems_;
    bool strict_;
};

}  // namespace game
