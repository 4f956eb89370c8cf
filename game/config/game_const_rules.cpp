/*
 * Pure calculations on an AppConst record or plain numbers, where arrays that are too short and
 * zero divisors give 0 or false.
 */
#include "game/config/game_const_rules.h"

#include "game/config/table_math.h"

namespace game::game_const_rules {

double GameSecondsPerRealSecond(const AppConst_ExcleField& c) {
    return c.WholeDayMins > 0 ? 86400.0 / (c.WholeDayMins * 60.0) : 0.0;
}

bool IsNightHour(const AppConst_ExcleField& c, int hour) {
    if (c.DayOrNightTime.size() < 2) return false;
    // Night wraps past midnight: with [19, 6] the first test covers 19 to 24 and the second 0 to
    // 5.
    return (hour <= 24 && hour >= c.DayOrNightTime[0]) || hour < c.DayOrNightTime[1];
}

bool InPhase(const std::vector<std::int16_t>& phase, int hour) {
    return phase.size() >= 2 && hour >= phase[0] && hour < phase[1];
}

int OfflineRewardIndex(long long seconds) {
    // Whole hours decide: 5 h 59 min counts as 5 and gives 3. The top index 6 is why Check asks
    // for 7 entries.
    long long h = seconds / 3600;
    if (h <= 1) return 0;
    if (h == 2) return 1;
    if (h <= 4) return 2;
    if (h <= 6) return 3;
    if (h <= 8) return 4;
    if (h <= 10) return 5;
    return 6;
}

int FinishBuildCost(const AppConst_ExcleField& c, int remainingPoints) {
    if (c.BuildFinishCostGem.size() < 2 || c.BuildFinishCostGem[0] <= 0) return 0;
    int remaining = remainingPoints < 0 ? 0 : remainingPoints;
    // Rounds up: 25 points at 10 per step make (25 + 9) / 10 = 3 steps.
    int steps = (remaining + c.BuildFinishCostGem[0] - 1) / c.BuildFinishCostGem[0];
    return steps * c.BuildFinishCostGem[1];
}

int BulletShare(int percent, int capacity) {
    float share = static_cast<float>(percent) / 100.0f * static_cast<float>(capacity);
    return static_cast<int>(RoundHalfEven(share));
}

}  // namespace game::game_const_rules
