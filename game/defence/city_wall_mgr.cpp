/*
 * Runs the shelter's wall around one door: it passes battle, damage, upgrade and dismissal calls
 * on to the door and brings posted roles to their posts. A role sent out by GotoWallPos takes the
 * building's outdoor paths when those are available, otherwise a straight walk kept in walks_ and
 * advanced by Update. Both ways end in ArriveAtPost, which places the role and starts its work on
 * the door. OnInit has to find the door first, since without one most calls do nothing.
 */
#include "game/defence/city_wall_mgr.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/base/building_mgr.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/combat_mgr.h"
#include "game/state/combat_role.h"
#include "game/state/game_data_mgr.h"
#include "game/state/path_role.h"
#include "game/state/role_save.h"
#include "game/state/state_hooks.h"
#include "game/state/tower_save.h"

namespace game {

CityWallMgr* CityWallMgr::Current() { return current_; }

// The first instance to wake stays current. A later one leaves current_ alone, so it neither
// announces the wall through onWallUp nor withdraws it when destroyed.
void CityWallMgr::Awake() {
    if (!current_) current_ = this;
}

void CityWallMgr::OnDestroy() {
    if (current_ != this) return;
    current_ = nullptr;
    if (onWallUp) onWallUp(false);
}

void CityWallMgr::OnInit() {
    if (!door) door = gameObject()->GetComponent<CityWall_Door>();
    if (!door) {
        auto doors = engine::FindObjectsOfType<CityWall_Door>(false);
        if (!doors.empty()) door = doors.front();
    }
    if (door) door->OnInit();
    GameDataMgr* gd = GameDataMgr::InsIfAlive();
    // Stays null while no game data is loaded, and WallUpgrade then refuses.
    cityWallSave = gd && gd->data ? gd->GetCityWallSave(-1) : nullptr;
    if (gd && gd->data) gd->RecalculateBulletOccupiedFromCombatSaves(-1);
    if (onWallUp && current_ == this) onWallUp(true);
}

void CityWallMgr::BeginCombat() {
    if (!door) return;
    door->BeginCombat();
    // Monsters already listed in range when combat begins are reported here, without waiting for
    // another to enter.
    if (!door->monsterOnRange().empty()) door->OnMonsterEnteredRange();
}

void CityWallMgr::CombatOver() {
    if (door) door->CombatOver();
}
void CityWallMgr::WorkOver() {
    if (door) door->WorkOver();
}
void CityWallMgr::MonsterDeath(Monster_Base* monster) {
    if (door) door->MonsterDeath(monster);
}

void CityWallMgr::WallDeath() {
    if (CombatMgr* c = CombatMgr::Ins()) c->CombatOver(false);
}

bool CityWallMgr::WallUpgrade() {
    if (!cityWallSave || cityWallSave->level >= TopWallLevel) return false;
    // The level rises before the report and WallUpdate, so both run with the new level in the
    // save.
    ++cityWallSave->level;
    if (auto* a = StateHooks::Get().analytics.get())
        a->WallLevelUp(cityWallSave->level);
    WallUpdate();
    return true;
}

void CityWallMgr::WallUpdate() {
    if (door) door->WallUpdate();
}

void CityWallMgr::DismissEmployee() {
    if (door) door->DismissEmployee();
}
void CityWallMgr::DismissEmployee(ICombatRole* role) {
    if (door) door->DismissEmployee(role);
}

std::string CityWallMgr::GetSoldierController(bool men, int gunIndex0Based) const {
    const auto& list = men ? soldierControllers_men : soldierControllers_women;
    // An empty list must leave here, as the clamp below would get an upper bound of -1. With four
    // entries, index 7 gives the last and -1 the first.
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(std::clamp(gunIndex0Based, 0, static_cast<int>(list.size()) - 1))];
}

void CityWallMgr::GotoWallPos(int index, ICombatRole* role) {
    if (!role || !door) return;
    RoleSave* save = role->PostSave();
    // The saved post wins over the argument: with wallIndex 2 and index 0 the role walks to post
    // 2.
    const int slot = save && save->wallIndex >= 0 ? save->wallIndex : index;
    if (slot < 0) return;
    // Dropping the role's earlier entry keeps it to one straight walk at a time, so a new order
    // replaces the old target.
    std::erase_if(walks_, [&](const Walk& w) { return !w.life || w.role == role; });
    const glm::vec3 anchor = door->GetWallSitAnchorWorldPosition(slot);
    const std::string who = role->PostBehaviour()->gameObject()->name();
    auto* walker = dynamic_cast<IPathRole*>(role->PostBehaviour());
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    if (walker && walker->mover() && mgr && StateHooks::Get().paths) {
        engine::Log::Info("CityWallMgr: " + who + " walks the paths to wall post " + std::to_string(slot) + " from " +
                          std::to_string(static_cast<int>(walker->GetCurInRoom())));
        engine::Ref<CityWallMgr> self = this;
        engine::Ref<engine::Behaviour> life = role->PostBehaviour();
        // The callback may run after either object is gone, so it holds Refs to both and tests
        // them before touching the raw role pointer.
        mgr->GotoOutdoorPoint(walker, anchor, "bigDoor", [self, life, role](IPathRole*) {
            if (self && life && !role->PostDead()) self->ArriveAtPost(role);
        }, door.get());
        return;
    }
    Walk w;
    w.role = role;
    w.life = role->PostBehaviour();
    w.slot = slot;
    w.to = anchor;
    walks_.push_back(w);
    // Update switches itself off when walks_ is empty, so each new straight walk must switch it on
    // again.
    SetUpdateWanted(true);
    engine::Log::Info("CityWallMgr: " + who + " walks to wall post " + std::to_string(slot));
}

void CityWallMgr::Update() {
    // Nobody on the straight walk to a post: out of the walk until the next one starts.
    if (walks_.empty()) {
        SetUpdateWanted(false);
        return;
    }
    StepWalks(engine::Time::deltaTime());
}

void CityWallMgr::StepWalks(float dt) {
    for (std::size_t i = 0; i < walks_.size();) {
        Walk& w = walks_[i];
        // The Ref is tested first because w.role is a raw pointer that may dangle once its
        // behaviour is gone.
        if (!w.life || w.role->PostDead()) {
            walks_.erase(walks_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Transform* t = w.life->transform();
        glm::vec3 p = t->position();
        glm::vec3 d = w.to - p;
        // Distance is measured on the ground, so the role keeps its height while walking and takes
        // the post's on arrival.
        d.y = 0.f;
        const float len = glm::length(d);
        const float step = walkSpeed * dt;
        // A remainder no longer than one step counts as arrival: 0.03 left with a step of 0.05
        // ends the walk. This prevents overshooting and a division by zero length.
        if (len > step) {
            t->SetPosition(p + d / len * step);
            ++i;
            continue;
        }
        // The role is copied and the entry erased before arriving, because erasing invalidates w.
        // The index stays put, as the next walk has moved into its place.
        ICombatRole* role = w.role;
        walks_.erase(walks_.begin() + static_cast<std::ptrdiff_t>(i));
        ArriveAtPost(role);
    }
}

void CityWallMgr::ArriveAtPost(ICombatRole* role) {
    // The post is read afresh from the save, so a role unposted on the way starts no work, and one
    // moved to another post is placed there.
    if (!role || !door || !role->PostSave() || role->PostSave()->wallIndex < 0) return;
    const int slot = role->PostSave()->wallIndex;
    if (role->PostIsWallHero()) door->PlaceWallHeroAtHeroPos(role);
    else role->PostBehaviour()->transform()->SetPosition(door->GetWallSitAnchorWorldPosition(slot));
    door->SyncWallPostRouteContext(role);
    engine::Log::Info("CityWallMgr: " + role->PostBehaviour()->gameObject()->name() + " at wall post " + std::to_string(slot));
    door->BeginWork(role);
}

}  // namespace game
