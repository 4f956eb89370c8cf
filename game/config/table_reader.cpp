/*
 * Turns the text of one configuration sheet into typed values and gathers what is wrong with it as
 * printable lines. ParseSheetText comes first: it applies the caps and yields a JSON tree. A
 * CellReader then takes one row object of such a tree, and its Read overloads go through Find to
 * the shared checks Whole, Real and ReadArray. Data errors are not thrown to the caller: they land
 * in the TableProblems that the scan, the parse and the row readers share, while the affected
 * field stays zero or empty.
 */
#include "game/config/table_reader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace game {

// Counts the problem before looking at the kShown cap, so problems whose line is dropped still
// show in Count() and in the closing line of Lines().
void TableProblems::Add(int row, std::string_view column, std::string_view problem) {
    ++count_;
    if (lines_.size() >= kShown) return;
    std::string r = row < 0 ? std::string("-") : std::to_string(row);
    std::string c = column.empty() ? std::string("-") : std::string(column);
    lines_.push_back(fmt::format("table {}: row {}, column {}: {}", sheet_, r, c, problem));
}

// With 25 problems added, lines_ holds 20 and the result has 21 lines, the last one saying "5 more
// problems". The extra line goes into a copy, so calling this twice does not add it twice.
std::vector<std::string> TableProblems::Lines() const {
    std::vector<std::string> out = lines_;
    if (count_ > lines_.size())
        out.push_back(fmt::format("table {}: {} more problems", sheet_, count_ - lines_.size()));
    return out;
}

namespace {

// One pass over the raw text for the caps nlohmann has no switch for: nesting and string length.
bool ScanCaps(std::string_view text, TableProblems& problems) {
    int depth = 0;
    bool inString = false;
    std::size_t stringLen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (inString) {
            if (ch == '\\') {
                ++i;
                stringLen += 2;
            } else if (ch == '"') {
                inString = false;
            } else {
                ++stringLen;
            }
            if (stringLen > SheetLimits::kMaxString) {
                problems.AddSheet(fmt::format("a string is longer than {} bytes", SheetLimits::kMaxString));
                return false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
            stringLen = 0;
        } else if (ch == '[' || ch == '{') {
            // The outermost bracket is depth 1, so eight open levels pass and the ninth is
            // refused. Brackets inside strings never get here.
            if (++depth > SheetLimits::kMaxDepth) {
                problems.AddSheet(fmt::format("nested deeper than {}", SheetLimits::kMaxDepth));
                return false;
            }
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> ParseSheetText(std::string_view text, TableProblems& problems) {
    if (text.size() > SheetLimits::kMaxBytes) {
        problems.AddSheet(fmt::format("text of {} bytes is over the {} byte cap", text.size(), SheetLimits::kMaxBytes));
        return std::nullopt;
    }
    // Must run before the parse, so that too deep a text is refused before a tree is built from
    // it. The scan does not check syntax; unbalanced brackets are left for the parser to report.
    if (!ScanCaps(text, problems)) return std::nullopt;
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        problems.AddSheet(fmt::format("not readable JSON ({})", e.what()));
        return std::nullopt;
    }
}

// A negative element means the cell itself; otherwise the array index, counted from 0, is put in
// front of the text.
void CellReader::Problem(std::string_view column, long long element, std::string_view text) {
    if (element < 0) {
        problems_.Add(row_, column, text);
    } else {
        problems_.Add(row_, column, fmt::format("element {}: {}", element, text));
    }
}

// Treats an explicit null like an absent member. The pointer refers into object_, so it is good
// only while the row object lives unchanged.
const nlohmann::json* CellReader::Find(std::string_view column) {
    auto it = object_.find(column);
    if (it == object_.end() || it->is_null()) {
        if (strict_) Problem(column, -1, "missing");
        return nullptr;
    }
    return &*it;
}

// Shared by the single and array overloads for 16, 32 and 64 bit fields. The range comes from T,
// and out is written only on success.
template <class T>
bool CellReader::Whole(const nlohmann::json& v, std::string_view column, long long element, T& out) {
    constexpr long long lo = std::numeric_limits<T>::min();
    constexpr long long hi = std::numeric_limits<T>::max();
    long long value = 0;
    // nlohmann also answers true to is_number_integer for unsigned values, and its parser stores
    // non-negative integers as unsigned, so the two kinds have to be told apart here.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        value = v.get<long long>();
    } else if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        // Compared while still unsigned, because a value above the long long range would turn
        // negative in the cast and could pass as small.
        if (u > static_cast<unsigned long long>(hi)) {
            Problem(column, element, fmt::format("{} is out of range {}..{}", u, lo, hi));
            return false;
        }
        value = static_cast<long long>(u);
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        // Accepts 3.0 as 3 but refuses 3.5, so a sheet export that writes whole numbers with a
        // decimal point still loads.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
            Problem(column, element, fmt::format("expected a whole number in {}..{}, got {}", lo, hi, v.dump()));
            return false;
        }
        value = static_cast<long long>(d);
    } else {
        Problem(column, element, fmt::format("expected a whole number, got {}", v.type_name()));
        return false;
    }
    // Catches integers that came through the signed branch, such as -40000 for an i16 column,
    // before the narrowing cast would wrap them.
    if (value < lo || value > hi) {
        Problem(column, element, fmt::format("{} is out of range {}..{}", value, lo, hi));
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

bool CellReader::Real(const nlohmann::json& v, std::string_view column, long long element, float& out) {
    if (!v.is_number()) {
        Problem(column, element, fmt::format("expected a number, got {}", v.type_name()));
        return false;
    }
    float f = static_cast<float>(v.get<double>());
    // Tested after narrowing: 1e300 is finite as a double but becomes infinity as a 32-bit float.
    if (!std::isfinite(f)) {
        Problem(column, element, fmt::format("{} is not a finite 32-bit float", v.dump()));
        return false;
    }
    out = f;
    return true;
}

// All or nothing: the first bad element empties the whole array and stops the loop. [1, 2, "x"] in
// an i32s column gives an empty vector and one problem, for element 2.
template <class T, class F>
void CellReader::ReadArray(std::string_view column, std::vector<T>& out, F&& one) {
    out.clear();
    const nlohmann::json* v = Find(column);
    if (!v) return;
    if (!v->is_array()) {
        Problem(column, -1, fmt::format("expected an array, got {}", v->type_name()));
        return;
    }
    out.reserve(v->size());
    long long i = 0;
    for (const auto& e : *v) {
        T value{};
        if (!one(e, i, value)) {
            out.clear();
            return;
        }
        out.push_back(std::move(value));
        ++i;
    }
}

void CellReader::Read(std::string_view column, table_types::i16& out) {
    // Zeroed first, as in the other overloads, so a missing or refused cell cannot keep an earlier
    // value of the record.
    out = 0;
    if (const auto* v = Find(column)) Whole(*v, column, -1, out);
}
void CellReader::Read(std::string_view column, table_types::i32& out) {
    out = 0;
    if (const auto* v = Find(column)) Whole(*v, column, -1, out);
}
void CellReader::Read(std::string_view column, table_types::f32& out) {
    out = 0.0f;
    if (const auto* v = Find(column)) Real(*v, column, -1, out);
}
void CellReader::Read(std::string_view column, table_types::bln& out) {
    out = false;
    const auto* v = Find(column);
    if (!v) return;
    if (!v->is_boolean()) {
        Problem(column, -1, fmt::format("expected true or false, got {}", v->type_name()));
        return;
    }
    out = v->get<bool>();
}
void CellReader::Read(std::string_view column, table_types::str& out) {
    out.clear();
    const auto* v = Find(column);
    if (!v) return;
    if (!v->is_string()) {
        Problem(column, -1, fmt::format("expected a string, got {}", v->type_name()));
        return;
    }
    out = v->get<std::string>();
}
void CellReader::Read(std::string_view column, table_types::i16s& out) {
    ReadArray(column, out, [&](const nlohmann::json& e, long long i, std::int16_t& x) { return Whole(e, column, i, x); });
}
void CellReader::Read(std::string_view column, table_types::i32s& out) {
    ReadArray(column, out, [&](const nlohmann::json& e, long long i, std::int32_t& x) { return Whole(e, column, i, x); });
}
void CellReader::Read(std::string_view column, table_types::i64s& out) {
    ReadArray(column, out, [&](const nlohmann::json& e, long long i, std::int64_t& x) { return Whole(e, column, i, x); });
}
void CellReader::Read(std::string_view column, table_types::f32s& out) {
    ReadArray(column, out, [&](const nlohmann::json& e, long long i, float& x) { return Real(e, column, i, x); });
}
void CellReader::Read(std::string_view column, table_types::strs& out) {
    ReadArray(column, out, [&](const nlohmann::json& e, long long i, std::string& x) {
        if (!e.is_string()) {
            Problem(column, i, fmt::format("expected a string, got {}", e.type_name()));
            return false;
        }
        x = e.get<std::string>();
        return true;
    });
}

// Names are compared exactly, case included, so "Id" is reported in a sheet whose column is "ID".
// Remark columns must be in the list too, or each one would be reported.
void CellReader::ReportUnknown(std::span<const ColumnInfo> columns) {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        bool known = false;
        for (const auto& c : columns) {
            if (c.name == it.key()) {
                known = true;
                break;
            }
        }
        if (!known) problems_.Add(row_, it.key(), "no such column");
    }
}

}  // namespace game
