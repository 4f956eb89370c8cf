// Amounts the game derives from the game constants: the clock, phases, offline multipliers,
// shortcut prices and bullet shares.
#pragma once

#include <cstdint>
#include <vector>

#include "game/config/game_const.h"

namespace game::game_const_rules {

// Game seconds per real second: 86400 / (WholeDayMins x 60).
double GameSecondsPerRealSecond(const AppConst_ExcleField& c);
// Night: hour >= DayOrNightTime[0] (up to 24) or hour < DayOrNightTime[1].
bool IsNightHour(const AppConst_ExcleField& c, int hour);
// A phase array [start, end): start included, end excluded.
bool InPhase(const std::vector<std::int16_t>& phase, int hour);
// OfflineRewards element for an absence of `seconds`.
int OfflineRewardIndex(long long seconds);
// Finishing a construction at once: ceil(remaining / points per step) x diamonds per step.
int FinishBuildCost(const AppConst_ExcleField& c, int remainingPoints);
// percent / 100 x capacity, halves to even (bullet warning and the bullets a video adds).
int BulletShare(int percent, int capacity);

}  // namespace game::game_const_rules
