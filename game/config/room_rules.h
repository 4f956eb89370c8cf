// Rules the rooms read off the room kind, room level, running-cost and dish tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/config/tables.h"

namespace game::room_rules {

// Cuts an unlock array before its first 0 at index 1 or later (element 0 may be 0).
std::vector<std::int32_t> TrimUnlockArray(const std::vector<std::int32_t>& a);

// How many rooms of a kind may stand with `openLands` lands open besides the door's land.
// With only the door's land open the index would be -1; it is clamped to 0.
int BuildCap(const BuildBase_ExcleField& row, int openLands);

struct BuildConditionInputs {
    std::function<int(int roomKind)> highestOverallLevel;  // 5 x big + small of the best room of a kind, 0 when none
    int openLands = 0;                                     // not counting the door's land
    int dormCapacity = 0;
};
// 0 when every condition holds, else the first unmet one: 1 BuildCond0, 2 BuildCond1, 3 BuildCond2.
int FirstUnmetBuildCondition(const BuildBase_ExcleField& row, const BuildConditionInputs& in);

enum class BuildTabState { Available, NextToUnlock, Locked };
// `recordedStep`: the highest BuildUnlock step built so far in the kind's tab (0 before any).
BuildTabState TabState(int buildUnlock, int recordedStep);

// Workstations at a big level: the model's first plus one per WorkUnlock entry e, 0 < e <= big.
int WorkstationCount(const BuildBase_ExcleField& row, int bigLevel);
// Medical room beds: CustomerUnlock at the big level (clamped), at least 1; no array means 1.
int MedicalBeds(const BuildBase_ExcleField& row, int bigLevel);
// Bar seats: one per CustomerUnlock entry from the second on that is not above the big level.
int BarSeats(const BuildBase_ExcleField& row, int bigLevel);

// Room level rows: position in the kind's run of BuildLevel rows.
int LevelPosition(int bigLevel, int smallLevel);
int DetailRowPosition(int bigLevel, int smallLevel);   // the detail screen's current row
int PreviewRowPosition(int bigLevel, int smallLevel);  // the detail screen's upgrade preview
// Only the exact text "OutPutMatID" shows the output icon.
bool PreviewShowsOutputIcon(const std::string& showType);
// Dormitory and medical restore per second: effect over CostTime (0 for a non-positive time).
float RestorePerSecond(float effect, float costTime);
// Offline earnings may use a room's rows only when lv = position + 1 up to its own row and its own
// row's lv is 5 x big + small.
bool OfflineRowsUsable(const std::vector<const BuildLevel_ExcleField*>& run, int bigLevel, int smallLevel);

struct CycleInputs {
    std::vector<int> ids;
    std::vector<int> amounts;
    bool countMismatch = false;  // the room logs "错误"
    bool ok = true;              // false: nothing to take (no dish, dish beyond the table)
};
// A room other than the canteen: ceil(per-unit input x OutPutMat) per element, at the big level.
CycleInputs RoomCycleInputs(const BuildCost_ExcleField& cost, int bigLevel, int outPutMat);
// The canteen: the chosen dish's amounts at the canteen's big level, unchanged.
CycleInputs DishCycleInputs(const CanteenDish_ExcleField* dish, int bigLevel);
// The same into kept lists (their storage stays for the next cycle).
void DishCycleInputs(const CanteenDish_ExcleField* dish, int bigLevel, CycleInputs& out);

// Stamina a worker loses per step: element big (clamped); 0 when the array is empty.
float StaminaPerStep(const std::vector<float>& staminaPerMin, int bigLevel);

bool DishLocked(int unlockLev, int canteenBigLevel);
std::string DishSprite(int dishIndex, bool unlocked);  // "Dish{n}_Normal" / "Dish{n}_Gary", n = index + 1

}  // namespace game::room_rules
