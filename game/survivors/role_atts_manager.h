// Lets the needs of roles whose objects are out of the scene keep falling on a slow timer. No
// negative state starts and nobody dies here: that waits for the role's own tick.
#pragma once

#include <array>
#include <map>
#include <set>
#include <vector>

#include "engine/core/component.h"
#include "game/config/tables.h"
#include "game/state/role_save.h"

namespace game {

class RoleAttsManager final : public engine::Behaviour {
public:
    struct TickState {
        std::array<float, 4> downTime_attPay{};
    };

    float tickIntervalSeconds = 0.1f;

    void RegisterInactive(RoleSave* save);
    void UnregisterInactive(RoleSave* save);
    void TickRoleSave(RoleSave* save, float dt);
    static const EmployeeAttrDecay_ExcleField* ResolveDecayForState(const std::vector<EmployeeAttrDecay_ExcleField>& rows, WorkState state);
    void ApplyDecay(RoleSave* save, const EmployeeAttrDecay_ExcleField& row, WorkState state);
    static bool IsCanteenMealFlowForHungerPause(WorkState state);
    static void ClampAtts(RoleAtts& atts);
    // One interval over every registered save (the routine's body).
    void TickAll(float dt);

    std::size_t InactiveCount() const { return _inactiveList.size(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<RoleSave*, TickState> _tickStates;
    std::vector<RoleSave*> _inactiveList;
    std::set<RoleSave*> _inactiveSet;
};

}  // namespace game
