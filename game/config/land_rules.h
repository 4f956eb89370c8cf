// Rules read off the land tables: the unlock chain, clearing costs and the offline cap.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/config/tables.h"

namespace game::land_rules {

enum class LandState { Locked, Ready, Unlocked };

// Land states of a new chapter, by land index (land number - 1): step 0 unlocked, step 1 ready.
std::vector<LandState> LandStatesAtCreation(const std::vector<LandLayout_ExcleField>& lands);
// Unlocking land `landNumber` marks it unlocked and readies every land one step further on.
void UnlockLand(std::vector<LandState>& states, const std::vector<LandLayout_ExcleField>& lands, int landNumber);
bool UnlockOffered(const LandLayout_ExcleField& land, int survivedDays);

// The slot that land 1 opens for a room: RoomDefault + 10.
int DefaultSlotOfLandOne(const LandLayout_ExcleField& landOne);
// The LandAssart row of slot 10 x land + plot: position plot - 1 of the land's run.
const LandAssart_ExcleField& PlotRow(int slot);
// Offline cap of each resource with `unlockedLands` lands unlocked (at most 7).
int OfflineCap(int unlockedLands);

enum class ClearCheck { Ok, NoRoom, BadCost };
// Checks a plot's clearing row, logging the game's messages when it cannot be used.
ClearCheck CheckClearing(const LandAssart_ExcleField& row, int slot);
// The cost entries the unlock screen lists and the clearing takes: positive ids, in order.
std::vector<std::pair<int, int>> ClearingCost(const LandAssart_ExcleField& row);

}  // namespace game::land_rules
