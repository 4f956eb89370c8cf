// Small row-rule helpers shared by the load checks and the table validator.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/config/table_reader.h"

namespace game::table_checks {

// The ids of a sheet's rows, as a set.
template <class Rows, class Key>
std::set<int> IdSet(const Rows& rows, Key key) {
    // Repeated ids collapse into one entry, so the set can be smaller than the row count.
    std::set<int> ids;
    for (const auto& r : rows) ids.insert(static_cast<int>(key(r)));
    return ids;
}

template <class Row>
void Exactly(const std::vector<Row>& rows, std::size_t n, TableProblems& p) {
    // Only records the problem and returns; the caller's later checks still run, so they must
    // guard their own row access on a short sheet.
    if (rows.size() != n) p.AddSheet(fmt::format("needs {} rows, has {}", n, rows.size()));
}

template <class Row>
void AtLeast(const std::vector<Row>& rows, std::size_t n, TableProblems& p) {
    if (rows.size() < n) p.AddSheet(fmt::format("needs at least {} rows, has {}", n, rows.size()));
}

// Sheets read both by id and by position need id = row index + 1.
template <class Row, class Key>
void IdIsIndexPlusOne(const std::vector<Row>& rows, std::string_view column, Key key, TableProblems& p) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int id = static_cast<int>(key(rows[i]));
        // Row 0 must hold id 1, row 1 id 2 and so on, which also rules out gaps and repeats.
        if (id != static_cast<int>(i) + 1)
            p.Add(static_cast<int>(i), column, fmt::format("is {}, expected {} (row index + 1)", id, i + 1));
    }
}

// Runs of one id are found by position within the first run, so they must be together, ascending.
template <class Row, class Key>
void RunsAscending(const std::vector<Row>& rows, std::string_view column, Key key, TableProblems& p) {
    // Compares neighbours only, and equal ids pass because they form a run. Ids 3, 3, 5, 4 give
    // one problem, on row 3. Starting at 1 keeps rows[i - 1] valid and lets sheets of zero or one
    // row pass.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        int a = static_cast<int>(key(rows[i - 1]));
        int b = static_cast<int>(key(rows[i]));
        if (b < a)
            p.Add(static_cast<int>(i), column, fmt::format("{} after {}: rows must be sorted with each id's rows together", b, a));
    }
}

// A level column that must equal the position within its run plus `base`.
template <class Row, class Key, class Lv>
void LevelIsPosition(const std::vector<Row>& rows, std::string_view column, Key key, Lv lv, int base, TableProblems& p) {
    int pos = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The position restarts at 0 whenever the key differs from the row above: keys 7, 7, 8
        // with base 1 expect levels 1, 2, 1. An id that comes back later counts as a new run, so
        // pair this with RunsAscending.
        pos = (i > 0 && key(rows[i]) == key(rows[i - 1])) ? pos + 1 : 0;
        if (lv(rows[i]) != pos + base)
            p.Add(static_cast<int>(i), column, fmt::format("is {}, expected {} (position in the run + {})", lv(rows[i]), pos + base, base));
    }
}

// Every run's length within [lo, hi].
template <class Row, class Key>
void RunLengths(const std::vector<Row>& rows, Key key, std::size_t lo, std::size_t hi, TableProblems& p) {
    std::size_t start = 0;
    // Goes one step past the last row so that the final run is closed and measured too. An empty
    // sheet never enters the loop.
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        // The bound test must come first, as rows[i] does not exist on the last step.
        if (i < rows.size() && key(rows[i]) == key(rows[start])) continue;
        std::size_t n = i - start;
        // Both bounds are inclusive, and the problem is placed on the first row of the run.
        if (n < lo || n > hi)
            p.Add(static_cast<int>(start), {}, fmt::format("the run of id {} has {} rows, needs {}", key(rows[start]), n,
                                                           lo == hi ? fmt::format("{}", lo) : fmt::format("{}..{}", lo, hi)));
        start = i;
    }
}

template <class A, class B>
void Parallel(const A& a, const B& b, int row, std::string_view column, std::string_view other, TableProblems& p) {
    // Compares lengths alone; two empty arrays match, and the values are not looked at.
    if (a.size() != b.size())
        p.Add(row, column, fmt::format("has {} entries, {} has {}", a.size(), other, b.size()));
}

template <class V>
void EntriesAtLeast(const V& v, std::size_t n, int row, std::string_view column, TableProblems& p) {
    if (v.size() < n) p.Add(row, column, fmt::format("needs at least {} entries, has {}", n, v.size()));
}

template <class V>
void EmptyOrPair(const V& v, int row, std::string_view column, TableProblems& p) {
    // An empty cell passes as "no value"; one entry, or three and more, is a problem.
    if (!v.empty() && v.size() != 2) p.Add(row, column, fmt::format("needs both entries of the pair, has {}", v.size()));
}

template <class V>
void MinMaxPair(const V& v, int row, std::string_view column, TableProblems& p) {
    // The size is tested first so that v[0] and v[1] exist when compared. Equal bounds such as [3,
    // 3] pass.
    if (v.size() != 2) {
        p.Add(row, column, fmt::format("needs [min, max], has {} entries", v.size()));
    } else if (v[0] > v[1]) {
        p.Add(row, column, fmt::format("min {} is above max {}", v[0], v[1]));
    }
}

}  // namespace game::table_checks
