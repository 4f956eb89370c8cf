// Cross-sheet rules for the nights, wall, towers, heroes, expeditions, tasks, technology, ads and shop.
#include <fmt/format.h>

#include "game/config/tables.h"
#include "game/config/table_validator.h"
#include "game/config/table_validator_rules.h"

namespace game::validator_rules {

void DefenceRules(std::vector<TableProblems>& out) { (void)out; }
void ProgressionRules(std::vector<TableProblems>& out) { (void)out; }

}  // namespace game::validator_rules
