// Cross-sheet content rules of the table validator, one function per group of sheets.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "game/config/table_reader.h"

namespace game::validator_rules {

using LanguageLines = std::map<int, std::set<int>>;  // sheet key -> line numbers

// Adds one TableProblems per sheet that has cross-sheet rules.
void RunAll(const std::vector<LanguageLines>& languages, std::vector<TableProblems>& out);

void RoomRules(std::vector<TableProblems>& out);
void LandRules(std::vector<TableProblems>& out);
void ResourceRules(std::vector<TableProblems>& out);
void SurvivorAndTextRules(const std::vector<LanguageLines>& languages, std::vector<TableProblems>& out);
void GameConstRules(std::vector<TableProblems>& out);
// Tables II: nights, wall, towers, heroes, expeditions, tasks, technology, ads and shop.
void DefenceRules(std::vector<TableProblems>& out);
void ProgressionRules(std::vector<TableProblems>& out);

}  // namespace game::validator_rules
