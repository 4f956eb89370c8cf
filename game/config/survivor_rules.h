// Rules read off the survivor tables: decay rows by activity, step periods, negative-state rows,
// need limits, work efficiency and work clothes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/config/tables.h"

namespace game::survivor_rules {

// Work states that pick their own decay row; every other state uses row 0.
inline constexpr int kWorking = 2, kSleep = 4, kBattle = 5, kTherapy = 16;

// Row of EmployeeAttrDecay for a work state; row 0 when the sheet has no row at that position.
// (This and StepPeriod are inline: every survivor reads them every frame.)
inline int DecayRow(int workState, int rowCount) {
    int row = 0;
    switch (workState) {
        case kWorking: row = 1; break;
        case kSleep: row = 2; break;
        case kTherapy: row = 3; break;
        case kBattle: row = 4; break;
        default: row = 0; break;
    }
    return row < rowCount ? row : 0;
}
// Seconds between two steps of need channel 0..3 (health, stamina, hunger, hydration).
// The working row counts a missing entry as 60 s; other rows give all four (0 when missing).
inline int StepPeriod(const EmployeeAttrDecay_ExcleField& row, int rowIndex, int channel) {
    if (channel >= 0 && static_cast<std::size_t>(channel) < row.PayTime.size()) return row.PayTime[static_cast<std::size_t>(channel)];
    return rowIndex == 1 ? 60 : 0;
}
// Hunger taken by one step before buffs: one entry fixed, two a uniform draw in [low, high].
// `uniform(lo, hi)` is the engine's seeded draw. Nothing when entry 0 is 0 or less.
float HungerStep(const EmployeeAttrDecay_ExcleField& row, const std::function<float(float, float)>& uniform);

// The negative states by position: injured 0, exhausted 1, thirst 2 and 3, hunger 4 and 5.
// The hub's second array lists them as [0, 1, 3, 4, 5, 2].
inline constexpr std::array<int, 6> kRoleBuffArrOrder = {0, 1, 3, 4, 5, 2};
// Ids the people screen looks up, at positions 1, 2 and 4.
inline constexpr int kSleepDebuffId = 102, kThirstDebuffId = 201, kHungerDebuffId = 301;

struct NeedLimits {
    int injuredDuration = 0, exhaustedDuration = 0, dehydrated1Duration = 0, dehydrated2Duration = 0,
        hunger1Duration = 0, hunger2Duration = 0;
};
// Durations from the rows: the second stages count from the start of the first.
NeedLimits Limits(const std::vector<EmployeeDebuff_ExcleField>& rows);

// Work speed of a survivor in the given states (positions 0..5): the lowest rate, row 0 capped at
// 1 first, clamped to 0..1; heroes always work at 1.
float WorkEfficiency(const std::vector<EmployeeDebuff_ExcleField>& rows, const std::vector<int>& activeStates, bool hero);

enum class ClothesKind { Own, Model, Skin };
struct Clothes {
    ClothesKind kind = ClothesKind::Own;
    int index = 0;  // model number from 1, or skin index from 0
};
Clothes ClothesFor(int fuzhuangModel);

}  // namespace game::survivor_rules
