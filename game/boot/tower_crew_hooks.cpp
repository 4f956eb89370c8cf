// The towers' crew from the roster: "add a worker" on a tower takes the first survivor without a
// job who can take an order, posts it on the tower (its saved tower index) and sends it to the
// tower's post over the chapter's paths (the router's tower leg: out of its room, then a walkable
// path to the plot's "RoleInitPos"); the tower starts its work on arrival. Saved tower crews come
// back on their tower at load.
#include "game/boot/tower_crew_hooks.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_mgr.h"
#include "game/defence/tower.h"
#include "game/defence/tower_item.h"
#include "game/defence/tower_mgr.h"
#include "game/state/state_hooks.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_move.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {

TowerItem* PlotAt(int index) {
    TowerMgr* mgr = TowerMgr::Ins();
    if (!mgr || index < 0 || index >= static_cast<int>(mgr->towerItems.size())) return nullptr;
    return mgr->towerItems[static_cast<std::size_t>(index)];
}

int IndexOf(const Tower* tower) {
    TowerMgr* mgr = TowerMgr::Ins();
    if (!mgr || !tower) return -1;
    for (std::size_t i = 0; i < mgr->towerItems.size(); ++i)
        if (mgr->towerItems[i] && mgr->towerItems[i]->tower.get() == tower) return static_cast<int>(i);
    return -1;
}

// Where the crew member stands at its tower: the plot's "RoleInitPos", else the plot.
bool StandOf(const Tower* tower, glm::vec3& out) {
    TowerItem* plot = PlotAt(IndexOf(tower));
    if (!plot) return false;
    engine::Transform* p = plot->transform()->Find("RoleInitPos");
    out = p ? p->position() : plot->transform()->position();
    return true;
}

Tower* Resolve(Role_Base& role) {
    if (role.battleTower) return role.battleTower;
    TowerItem* plot = role.roleSave ? PlotAt(role.roleSave->towerIndex) : nullptr;
    return plot ? plot->tower.get() : nullptr;
}

void ArriveAtTower(Tower& tower, Role_Base& role) {
    glm::vec3 stand;
    if (StandOf(&tower, stand)) role.transform()->SetPosition(stand);
    const int index = IndexOf(&tower);
    role.SetCurInRoom(RoomLayout::RL_Tower);
    role.curPos_Name = role.walkRoute.curPos_Name = "RL_Tower_" + std::to_string(index);
    engine::Log::Info("Tower: " + role.gameObject()->name() + " at tower post " + std::to_string(index));
    if (role.workState() == WorkState::battle) tower.BeginWork(&role);
}

// A crew member to its tower: at once when it already stands there, else by the router.
void WalkToTower(Role_Base& role, bool battle) {
    Tower* tower = Resolve(role);
    glm::vec3 stand;
    if (!tower || !StandOf(tower, stand)) return;
    role.battleTower = tower;
    glm::vec3 d = role.transform()->position() - stand;
    d.y = 0.f;
    const bool moving = role.aiMove && role.aiMove->beginMove;
    const bool there = role.curInRooom == RoomLayout::RL_Tower && glm::length(d) <= Role_Base::CombatPostReach && !moving;
    if (battle) role.SetWorkState(WorkState::battle);
    if (there) {
        if (battle) tower->BeginWork(&role);
        return;
    }
    role.walkRoute.towerIndex = IndexOf(tower);
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    if (!mgr || !StateHooks::Get().paths) {
        ArriveAtTower(*tower, role);
        return;
    }
    engine::Log::Info("Tower: " + role.gameObject()->name() + " walks the paths to tower post " +
                      std::to_string(role.walkRoute.towerIndex));
    mgr->SetRoleMovePath(role.curInRooom, tower, &role);
}

bool RestoreOnTower(Role_Base& role) {
    TowerItem* plot = role.roleSave ? PlotAt(role.roleSave->towerIndex) : nullptr;
    Tower* tower = plot ? plot->tower.get() : nullptr;
    if (!tower || !tower->AddRole(&role)) return false;
    role.battleTower = tower;
    role.walkRoute.towerIndex = role.roleSave->towerIndex;
    ArriveAtTower(*tower, role);
    // Like the wall's crew, a restored crew member is at its post in battle from the start.
    role.GotoCombat_Tower();
    return true;
}

}  // namespace

bool TowerCrewHooks::PostIdleSurvivor(Tower& tower) {
    AIController* roster = AIController::Ins();
    const int index = IndexOf(&tower);
    if (!roster || !tower.GetVacancyCount() || index < 0) return false;
    for (Role_Base* role : std::vector<Role_Base*>(roster->notJop_worker)) {
        if (!role || role->IsDead() || role->IsHero() || !role->roleSave ||
            !role->CanNewInstruction(WorkState::battle, false))
            continue;
        if (!tower.AddRole(role)) return false;
        role->battleTower = &tower;
        role->roleSave->towerIndex = index;
        role->walkRoute.towerIndex = index;
        role->DismissRooom = nullptr;
        engine::Log::Info("Tower: " + role->gameObject()->name() + " posted on tower " + std::to_string(index));
        role->GotoCombat_Tower();
        return true;
    }
    return false;
}

void TowerCrewHooks::Register() {
    TowerMgr::postIdleSurvivor = PostIdleSurvivor;
    Role_Base::towerWalk = WalkToTower;
    Role_Base::towerRestore = RestoreOnTower;
    auto& targets = BuildingMgr::routerTargets();
    targets.towerOf = [](RoomBase* room, int& towerIndex, glm::vec3& standPos) {
        auto* tower = dynamic_cast<Tower*>(room);
        towerIndex = IndexOf(tower);
        return towerIndex >= 0 && StandOf(tower, standPos);
    };
    targets.towerIndexOf = [](RoomBase* room) { return IndexOf(dynamic_cast<Tower*>(room)); };
    targets.beginPostWork = [](RoomBase* room, IPathRole* who) {
        auto* tower = dynamic_cast<Tower*>(room);
        auto* role = dynamic_cast<Role_Base*>(who);
        if (tower && role) ArriveAtTower(*tower, *role);
        else if (room) room->BeginWork(who);
    };
    // "Remove a worker" on a tower: its crew member leaves the post and the tower is no longer its.
    BuildingMgr::forwards().dismissTowerEmployee = [](const engine::Ref<Tower>& tower) {
        Tower* t = tower.get();
        if (!t) return;
        auto* role = t->Role.get() ? dynamic_cast<Role_Base*>(t->Role.get()->WorkerBehaviour()) : nullptr;
        t->DismissEmployee(t->Role.get());
        if (!role) return;
        if (role->roleSave) role->roleSave->towerIndex = -1;
        role->battleTower = nullptr;
        role->walkRoute.towerIndex = -1;
    };
}

}  // namespace game
