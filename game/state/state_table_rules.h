// What the game state needs of the tables, as validator rules: the rows a new game and a new
// chapter are built from.
#pragma once

#include <vector>

#include "game/config/table_reader.h"

namespace game::validator_rules {

// ResourceType: a row for every resource id, isUniversal 1 exactly for the account-wide ones.
// LandLayout: 7 lands, land 1 open from the start (UnlockCond 0) with a door plot (1 or 2) as
// RoomDefault. WallBase level 1, EmployeeBaseAttr row 0 and StoreConst row 0 exist.
void GameStateRules(std::vector<TableProblems>& out);

}  // namespace game::validator_rules
