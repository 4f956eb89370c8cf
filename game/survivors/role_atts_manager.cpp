/*
 * While enabled, one coroutine lowers the needs of the registered saves at a steady interval.
 * TickRoleSave finds the decay row for the save's state, adds the interval to its counters and
 * calls ApplyDecay when one reaches its pay time. The list gives the walk its order, the set keeps
 * duplicates out of it and the map holds the counters, so all three must change together. The
 * saves are raw pointers that this class doesn't own: unregister one before it is destroyed.
 */
#include "game/survivors/role_atts_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/config/survivor_rules.h"
#include "game/state/global_buff_mgr.h"
#include "game/survivors/role_base.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

void RoleAttsManager::OnEnable() {
    StartCoroutine([](RoleAttsManager* self) -> engine::Routine {
        for (;;) {
            // The floor of 0.01 s keeps a zero or negative setting from looping without a real
            // wait. The setting is read anew on each round, so a change counts after the current
            // wait.
            const float interval = std::max(0.01f, self->tickIntervalSeconds);
            co_await engine::WaitForSeconds{interval};
            self->TickAll(interval);
        }
    }(this));
}

void RoleAttsManager::OnDisable() { StopAllCoroutines(); }

void RoleAttsManager::TickAll(float dt) {
    for (std::size_t i = 0; i < _inactiveList.size(); ++i) TickRoleSave(_inactiveList[i], dt);
}

void RoleAttsManager::RegisterInactive(RoleSave* save) {
    if (!save) return;
    if (_inactiveSet.insert(save).second) _inactiveList.push_back(save);
    // An entry that exists is left alone, so registering twice doesn't reset the counters.
    _tickStates.try_emplace(save);
}

void RoleAttsManager::UnregisterInactive(RoleSave* save) {
    _inactiveSet.erase(save);
    std::erase(_inactiveList, save);
    _tickStates.erase(save);
}

const EmployeeAttrDecay_ExcleField* RoleAttsManager::ResolveDecayForState(const std::vector<EmployeeAttrDecay_ExcleField>& rows,
                                                                          WorkState state) {
    if (rows.empty()) return nullptr;
    return &rows[static_cast<std::size_t>(survivor_rules::DecayRow(static_cast<int>(state), static_cast<int>(rows.size())))];
}

bool RoleAttsManager::IsCanteenMealFlowForHungerPause(WorkState state) { return IsMealState(state); }

void RoleAttsManager::ClampAtts(RoleAtts& a) {
    for (float* v : {&a._healthValue, &a._StaminaValue, &a._HungerValue, &a._HydrationValue})
        if (!(*v >= 0)) *v = 0;  // negative or not a number
}

void RoleAttsManager::TickRoleSave(RoleSave* save, float dt) {
    if (!save || save->exploreCarIndex >= 0 || save->exploreIng) return;
    // A save bound to a hero loses needs here only while it is in battle.
    if (save->boundHeroId > 0 && save->curState != WorkState::battle) return;
    const auto* row = ResolveDecayForState(SurvivorRules::Get().decay, save->curState);
    if (!row) return;
    auto& st = _tickStates[save];
    const std::size_t n = std::min<std::size_t>(4, row->PayTime.size());
    for (std::size_t i = 0; i < n; ++i) {
        st.downTime_attPay[i] += dt;
        if (st.downTime_attPay[i] < static_cast<float>(row->PayTime[i])) continue;
        st.downTime_attPay[i] = 0;
        ApplyDecay(save, *row, save->curState);
    }
}

void RoleAttsManager::ApplyDecay(RoleSave* save, const EmployeeAttrDecay_ExcleField& row, WorkState state) {
    if (!save) return;
    const auto& rules = SurvivorRules::Get();
    auto& a = save->roleAtts;
    const float factor = std::max(0.0f, save->AttrLossGlobalFactor);
    auto* t = SurvivorHooks::Get().time.get();
    // The pause holds back thirst alone, during battle hours, for a fighter or a role posted on a
    // tower or wall.
    const bool pause = t && t->InBattleTime() && (state == WorkState::battle || save->towerIndex >= 0 || save->wallIndex >= 0);
    if (rules.healthBarUnlocked && row.HealthPerMin > 0 && state != WorkState::therapy)
        a._healthValue -= row.HealthPerMin * GlobalBuffMgr::GetBuffed(BuffEffectType::SickChance_13, 1) * factor;
    if (row.StaminaPerMin > 0 && state != WorkState::sleep)
        a._StaminaValue -= GlobalBuffMgr::GetBuffed(BuffEffectType::SurvivorStaminaConsume_5, row.StaminaPerMin) * factor;
    if (!IsCanteenMealFlowForHungerPause(state)) {
        const float h = survivor_rules::HungerStep(row, [](float lo, float hi) { return engine::Random::Range(lo, hi); });
        if (h > 0) a._HungerValue -= GlobalBuffMgr::GetBuffed(BuffEffectType::SurvivorHungerConsume_4, h) * factor;
    }
    if (row.HydrationPerMin > 0 && state != WorkState::drinkWater && !pause) a._HydrationValue -= row.HydrationPerMin * factor;
    ClampAtts(a);
    // After the clamp, ceil(0.4) is still 1, so a need is refilled to its maximum only when it has
    // reached exactly 0.
    if (rules.autoRecoveryAttribute) {
        float* v[4] = {&a._healthValue, &a._StaminaValue, &a._HungerValue, &a._HydrationValue};
        for (std::size_t k = 0; k < 4; ++k)
            if (std::ceil(*v[k]) <= 0) *v[k] = static_cast<float>(rules.maxima[k]);
    }
}

}  // namespace game
