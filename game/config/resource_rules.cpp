/*
 * Turns rows of the resource and shelter level tables into starting balances, a panel order, buffs
 * and an icon name, keeping no state between calls. The shelter functions share one conversion:
 * LevelBuff makes a Buff from a row, BuffsAtLevel gathers them and Summary merges that list. A
 * level therefore serves both as the number of rows held and as the index of the row NextBonus
 * reads.
 */
#include "game/config/resource_rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game::resource_rules {

bool IsAccountWide(const ResourceType_ExcleField& row) { return row.isUniversal == 1; }

std::vector<std::pair<int, int>> StartingBalances(const std::vector<ResourceType_ExcleField>& rows, bool accountWide) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : rows)
        if (IsAccountWide(r) == accountWide) out.emplace_back(r.ID, r.InitialValue);
    return out;
}

std::vector<int> ResourcePanelIds() {
    std::vector<const ResourceType_ExcleField*> rows;
    // Skipping goes by row index, not by ID, so reordering the table changes which resources drop
    // out.
    for (int i = 0; i < 15; ++i)
        if (i != 8 && i != 9) rows.push_back(&ResourceType_ExcleData::GetDataByIndex(i));
    // Stable, so rows with an equal order keep their table sequence.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<int> ids;
    for (auto* r : rows) ids.push_back(r->ID);
    return ids;
}

}  // namespace game::resource_rules

namespace game::shelter_level_rules {

Buff LevelBuff(const Base_ExcleField& row) {
    Buff b{row.BonusID, {}, row.BoundValue};
    bool any = std::any_of(row.BoundType.begin(), row.BoundType.end(), [](int t) { return t != 0; });
    // One non-zero entry keeps the whole array, zeros included: {3, 0} stays two entries and does
    // not match {3} in Summary.
    if (any) b.targets.assign(row.BoundType.begin(), row.BoundType.end());
    return b;
}

std::vector<Buff> BuffsAtLevel(int level) {
    std::vector<Buff> out;
    // Levels beyond the table get all its rows; zero or a negative level gives an empty list.
    int n = std::min(level, Base_ExcleData::GetArrayLenth());
    for (int i = 0; i < n; ++i) out.push_back(LevelBuff(Base_ExcleData::GetDataByIndex(i)));
    return out;
}

std::vector<SummaryLine> Summary(int level) {
    std::vector<SummaryLine> lines;
    for (const Buff& b : BuffsAtLevel(level)) {
        // Targets compare element by element, so {1, 2} and {2, 1} form separate lines; lines stay
        // in the order first met.
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const SummaryLine& l) { return l.kind == b.kind && l.targets == b.targets; });
        if (it == lines.end()) lines.push_back({b.kind, b.targets, b.value});
        else it->total += b.value;
    }
    return lines;
}

std::optional<Buff> NextBonus(int level) {
    if (level >= 10 || level < 0 || level >= Base_ExcleData::GetArrayLenth()) return std::nullopt;
    return LevelBuff(Base_ExcleData::GetDataByIndex(level));
}

std::string BaseEffIcon(int uiIconType) {
    static const char* names[] = {"speedup", "sick", "food", "explore", "sleep", "product"};
    if (uiIconType >= 1 && uiIconType <= 6) return names[uiIconType - 1];
    engine::Log::Error(fmt::format("未配置该类型的Icon:{}", uiIconType));
    return {};
}

}  // namespace game::shelter_level_rules
