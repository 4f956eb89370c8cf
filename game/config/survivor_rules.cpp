/*
 * Turns survivor table rows into hunger steps, need durations, work speed and clothes. The
 * functions keep no state, and rows or entries that are absent give a default, not an error.
 */
#include "game/config/survivor_rules.h"

#include <algorithm>

namespace game::survivor_rules {

float HungerStep(const EmployeeAttrDecay_ExcleField& row, const std::function<float(float, float)>& uniform) {
    const auto& h = row.HungerPerMin;
    if (h.empty() || h[0] <= 0) return 0.0f;
    if (h.size() == 1) return h[0];
    return uniform(h[0], h[1]);
}

NeedLimits Limits(const std::vector<EmployeeDebuff_ExcleField>& rows) {
    auto d = [&](std::size_t i) { return i < rows.size() ? rows[i].Duration : 0; };
    NeedLimits n;
    n.injuredDuration = d(0);
    n.exhaustedDuration = d(1);
    n.dehydrated1Duration = d(2);
    // A second stage includes the first: rows 2 and 3 lasting 30 and 20 give 50.
    n.dehydrated2Duration = d(2) + d(3);
    n.hunger1Duration = d(4);
    n.hunger2Duration = d(4) + d(5);
    return n;
}

float WorkEfficiency(const std::vector<EmployeeDebuff_ExcleField>& rows, const std::vector<int>& activeStates, bool hero) {
    if (hero) return 1.0f;
    float rate = 1.0f;
    for (int s : activeStates) {
        // States without a row are skipped, so an empty or unknown list leaves the rate at 1.
        if (s < 0 || static_cast<std::size_t>(s) >= rows.size()) continue;
        float r = rows[static_cast<std::size_t>(s)].WorkEfficiencyRate;
        if (s == 0) r = std::min(r, 1.0f);
        rate = std::min(rate, r);
    }
    return std::clamp(rate, 0.0f, 1.0f);
}

Clothes ClothesFor(int fuzhuangModel) {
    // For example 0 gives Own, 100 gives model 100 and 101 gives skin 0.
    if (fuzhuangModel <= 0) return {ClothesKind::Own, 0};
    if (fuzhuangModel <= 100) return {ClothesKind::Model, fuzhuangModel};
    return {ClothesKind::Skin, fuzhuangModel - 101};
}

}  // namespace game::survivor_rules
