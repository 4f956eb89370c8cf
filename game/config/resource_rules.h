// Rules read off the resource and shelter level tables.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/tables.h"

namespace game::resource_rules {

// isUniversal 1: an account-wide whole-number balance; anything else: a chapter balance.
bool IsAccountWide(const ResourceType_ExcleField& row);
// Starting balances (id, InitialValue): of the player's game (account-wide rows) or of a chapter.
std::vector<std::pair<int, int>> StartingBalances(const std::vector<ResourceType_ExcleField>& rows, bool accountWide);
// The resource panel: rows 0..14 by index without food and water (rows 8, 9), by ascending order.
std::vector<int> ResourcePanelIds();

}  // namespace game::resource_rules

namespace game::shelter_level_rules {

struct Buff {
    int kind = 0;
    std::vector<int> targets;  // empty: no targets (applies to all)
    int value = 0;
};
// The buff row `index` of Base grants; an all-zero BoundType means no targets.
Buff LevelBuff(const Base_ExcleField& row);
// Every buff a shelter of level L holds: rows 0..L-1, each once.
std::vector<Buff> BuffsAtLevel(int level);

struct SummaryLine {
    int kind = 0;
    std::vector<int> targets;
    int total = 0;
};
// The task screen's summary: BoundValue summed over rows 0..L-1 per (BonusID, BoundType).
std::vector<SummaryLine> Summary(int level);
// The next level's bonus (row L), none at level 10.
std::optional<Buff> NextBonus(int level);
// Sprite in "BaseEffIcon" for UIIconType 1..6; other values log "未配置该类型的Icon:" and give "".
std::string BaseEffIcon(int uiIconType);

}  // namespace game::shelter_level_rules
