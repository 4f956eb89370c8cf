/*
 * Answers questions about building limits, unlocks, level rows and production inputs from table
 * rows the caller passes in, keeping no state. A room's level has a big and a small part, joined
 * as 5 x big + small where one running number is needed, while the array lookups go by the big
 * part alone. Both kinds of cycle inputs pick their cost list through ByBigLevel and return ids
 * and amounts as parallel lists.
 */
#include "game/config/room_rules.h"

#include <cmath>

#include <fmt/format.h>

#include "game/config/table_math.h"

namespace game::room_rules {

std::vector<std::int32_t> TrimUnlockArray(const std::vector<std::int32_t>& a) {
    // The search starts at 1 so that a leading 0 survives: {0, 2, 0, 3} becomes {0, 2}.
    for (std::size_t i = 1; i < a.size(); ++i)
        if (a[i] == 0) return {a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i)};
    return a;
}

int BuildCap(const BuildBase_ExcleField& row, int openLands) {
    if (row.BuildCap.empty()) return 0;
    // Three open lands read element 2; six or more read element 5, or the last one in a shorter
    // array.
    return row.BuildCap[ClampIndex(std::min(openLands, 6) - 1, row.BuildCap.size())];
}

int FirstUnmetBuildCondition(const BuildBase_ExcleField& row, const BuildConditionInputs& in) {
    if (!row.BuildCond0.empty() && row.BuildCond0[0] != 0) {
        int need = row.BuildCond0.size() > 1 ? row.BuildCond0[1] : 0;
        int have = in.highestOverallLevel ? in.highestOverallLevel(row.BuildCond0[0]) : 0;
        // The test for 0 matters when the row gives no level: need is then 0, yet a room of that
        // kind must still exist. A missing callback also counts as 0 and leaves the condition
        // unmet.
        if (have < need || have == 0) return 1;
    }
    if (row.BuildCond1 != 0 && in.openLands < row.BuildCond1) return 2;
    if (row.BuildCond2 != 0 && in.dormCapacity < row.BuildCond2) return 3;
    return 0;
}

BuildTabState TabState(int buildUnlock, int recordedStep) {
    // With nothing recorded (0), step 1 is available, step 2 is next and step 3 is locked.
    if (buildUnlock <= recordedStep + 1) return BuildTabState::Available;
    if (buildUnlock == recordedStep + 2) return BuildTabState::NextToUnlock;
    return BuildTabState::Locked;
}

int WorkstationCount(const BuildBase_ExcleField& row, int bigLevel) {
    int n = 1;
    // Zero entries unlock nothing, and order does not matter: {0, 2, 4} at big level 3 gives two
    // workstations.
    for (int e : row.WorkUnlock)
        if (e > 0 && e <= bigLevel) ++n;
    return n;
}

int MedicalBeds(const BuildBase_ExcleField& row, int bigLevel) {
    if (row.CustomerUnlock.empty()) return 1;
    // The element is the bed count itself, not an unlock level as in WorkstationCount and
    // BarSeats.
    return std::max(1, row.CustomerUnlock[ClampIndex(bigLevel, row.CustomerUnlock.size())]);
}

int BarSeats(const BuildBase_ExcleField& row, int bigLevel) {
    int n = 0;
    // Here a 0 from the second entry on counts at once, unlike in WorkstationCount: {0, 0, 2} at
    // big level 1 gives one seat.
    for (std::size_t i = 1; i < row.CustomerUnlock.size(); ++i)
        if (row.CustomerUnlock[i] <= bigLevel) ++n;
    return n;
}

// Zero-based: big 2, small 3 gives position 12, the row whose lv is 13.
int LevelPosition(int bigLevel, int smallLevel) { return 5 * bigLevel + smallLevel - 1; }
int DetailRowPosition(int bigLevel, int smallLevel) { return std::min(5 * bigLevel + smallLevel, 24) - 1; }
int PreviewRowPosition(int bigLevel, int smallLevel) { return std::min(5 * bigLevel + smallLevel - 1, 24); }

bool PreviewShowsOutputIcon(const std::string& showType) { return showType == "OutPutMatID"; }

float RestorePerSecond(float effect, float costTime) { return costTime > 0 ? effect / costTime : 0.0f; }

bool OfflineRowsUsable(const std::vector<const BuildLevel_ExcleField*>& run, int bigLevel, int smallLevel) {
    int own = LevelPosition(bigLevel, smallLevel);
    // Big 0 with small 0 gives position -1 and is refused here, before any row is read.
    if (own < 0 || own >= static_cast<int>(run.size())) return false;
    // Rows after the room's own are not checked, so a gap higher up does not matter.
    for (int p = 0; p <= own; ++p)
        if (!run[static_cast<std::size_t>(p)] || run[static_cast<std::size_t>(p)]->lv != p + 1) return false;
    return run[static_cast<std::size_t>(own)]->lv == 5 * bigLevel + smallLevel;
}

namespace {

template <class V>
const V& ByBigLevel(const V& c0, const V& c1, const V& c2, const V& c3, const V& c4, const V& c5, int big) {
    const V* all[] = {&c0, &c1, &c2, &c3, &c4, &c5};
    return *all[ClampIndex(big, 6)];
}

}  // namespace

CycleInputs RoomCycleInputs(const BuildCost_ExcleField& cost, int bigLevel, int outPutMat) {
    CycleInputs out;
    const auto& per = ByBigLevel(cost.Costvalue0, cost.Costvalue1, cost.Costvalue2, cost.Costvalue3, cost.Costvalue4,
                                 cost.Costvalue5, bigLevel);
    for (std::size_t i = 0; i < per.size(); ++i) {
        // Each input rounds up separately: 0.25 per unit with an output of 5 needs 1.25, so 2 are
        // taken.
        float need = per[i] * static_cast<float>(outPutMat);
        out.amounts.push_back(static_cast<int>(std::ceil(need)));
        // A missing id becomes 0 to keep both lists the same length; surplus ids are dropped.
        // Either case sets countMismatch.
        out.ids.push_back(i < cost.CostMatID.size() ? cost.CostMatID[i] : 0);
    }
    out.countMismatch = per.size() != cost.CostMatID.size();
    return out;
}

CycleInputs DishCycleInputs(const CanteenDish_ExcleField* dish, int bigLevel) {
    CycleInputs out;
    DishCycleInputs(dish, bigLevel, out);
    return out;
}

void DishCycleInputs(const CanteenDish_ExcleField* dish, int bigLevel, CycleInputs& out) {
    // The caller reuses `out`, so every field is reset before the null check; otherwise a missing
    // dish would leave the previous cycle's inputs in place.
    out.ids.clear();
    out.amounts.clear();
    out.countMismatch = false;
    out.ok = dish != nullptr;
    if (!dish) return;
    const auto& counts = ByBigLevel(dish->Costvalue0, dish->Costvalue1, dish->Costvalue2, dish->Costvalue3,
                                    dish->Costvalue4, dish->Costvalue5, bigLevel);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        out.amounts.push_back(counts[i]);
        out.ids.push_back(i < dish->CostMatID.size() ? dish->CostMatID[i] : 0);
    }
    out.countMismatch = counts.size() != dish->CostMatID.size();
}

float StaminaPerStep(const std::vector<float>& staminaPerMin, int bigLevel) {
    if (staminaPerMin.empty()) return 0.0f;
    return staminaPerMin[ClampIndex(bigLevel, staminaPerMin.size())];
}

// unlockLev counts from 1 and big levels from 0: a dish with unlockLev 3 opens at big level 2.
bool DishLocked(int unlockLev, int canteenBigLevel) { return canteenBigLevel + 1 < unlockLev; }

std::string DishSprite(int dishIndex, bool unlocked) {
    return fmt::format("Dish{}_{}", dishIndex + 1, unlocked ? "Normal" : "Gary");
}

}  // namespace game::room_rules
