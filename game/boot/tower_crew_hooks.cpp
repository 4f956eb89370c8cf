// The towers' crew from the roster: "add a worker" on a tower takes the first survivor without a
// job who can take an order and posts it on the tower at once. Stand-in for the walk to the
// tower: the survivors' combat posts walk crews to the wall only; the tower post is taken where
// the survivor stands.
#include "game/boot/tower_crew_hooks.h"

#include "engine/core/log.h"
#include "game/base/building_mgr.h"
#include "game/defence/tower.h"
#include "game/defence/tower_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"

namespace game {

bool TowerCrewHooks::PostIdleSurvivor(Tower& tower) {
    AIController* roster = AIController::Ins();
    if (!roster || !tower.GetVacancyCount()) return false;
    for (Role_Base* role : std::vector<Role_Base*>(roster->notJop_worker)) {
        if (!role || role->IsDead() || role->IsHero() || !role->CanNewInstruction(WorkState::battle, false)) continue;
        if (!tower.AddRole(role)) return false;
        role->SetWorkState(WorkState::battle);
        tower.BeginWork(role);
        engine::Log::Info("Tower: " + role->gameObject()->name() + " posted on the tower");
        return true;
    }
    return false;
}

void TowerCrewHooks::Register() {
    TowerMgr::postIdleSurvivor = PostIdleSurvivor;
    // "Remove a worker" on a tower: its crew member leaves the post.
    BuildingMgr::forwards().dismissTowerEmployee = [](const engine::Ref<Tower>& tower) {
        if (Tower* t = tower.get()) t->DismissEmployee(t->Role.get());
    };
}

}  // namespace game
