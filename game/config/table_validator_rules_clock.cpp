// Content rules of the day/night clock: a fixed step may not skip the first game minute of an
// hour (or no day would ever be counted), and the first day's battle reward must be payable.
#include <fmt/format.h>

#include "game/config/game_const.h"
#include "game/config/tables.h"
#include "game/config/table_validator_rules.h"

namespace game::validator_rules {

void ClockRules(std::vector<TableProblems>& out) {
    if (GameConst::IsLoaded()) {
        TableProblems p("AppConst");
        const AppConst_ExcleField& c = *GameConst::Ins();
        constexpr double kFixedStep = 0.02;  // the engine's fixed step, seconds
        if (c.WholeDayMins <= 0) {
            p.Add(0, "WholeDayMins", "must be above 0 (the clock divides by it)");
        } else {
            const double perStep = 86400.0 / (c.WholeDayMins * 60.0) * kFixedStep;
            if (perStep > 60.0)
                p.Add(0, "WholeDayMins",
                      fmt::format("a fixed step moves the clock {:.1f} game seconds; at most 60, or no day is counted",
                                  perStep));
        }
        auto hours = [&p](const char* name, const table_types::i16s& v, std::size_t need, int lo, int hi) {
            if (v.size() < need) {
                p.Add(0, name, fmt::format("needs {} entries, has {}", need, v.size()));
                return;
            }
            for (std::size_t i = 0; i < need; ++i)
                if (v[i] < lo || v[i] > hi) p.Add(0, name, fmt::format("element {}: hour {} outside {}..{}", i, v[i], lo, hi));
        };
        hours("DayOrNightTime", c.DayOrNightTime, 2, 0, 24);
        hours("ZombieAttackTime", c.ZombieAttackTime, 1, 0, 23);
        hours("MorningTime", c.MorningTime, 1, 1, 23);  // the morning jump sets one minute before it
        hours("NoonTime", c.NoonTime, 1, 0, 23);
        hours("NightTime", c.NightTime, 1, 0, 23);
        if (c.DayOrNightTime.size() >= 2 && c.DayOrNightTime[1] >= c.DayOrNightTime[0])
            p.Add(0, "DayOrNightTime", "day must begin before night does");
        out.push_back(std::move(p));
    }
    TableProblems s("Stage");
    const auto& stages = Stage_ExcleData::GetArray();
    if (stages.empty()) {
        s.AddSheet("needs row 0: the first day's battle reward");
    } else if (stages[0].StageRewardType.size() != stages[0].StageRewardNum.size()) {
        s.Add(0, "StageRewardNum", "needs one amount per StageRewardType entry (the first day's reward)");
    }
    out.push_back(std::move(s));
}

}  // namespace game::validator_rules
