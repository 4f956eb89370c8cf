#include "game/defence/city_wall_mgr.h"

#include "engine/core/game_object.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/combat_mgr.h"

namespace game {

CityWallMgr* CityWallMgr::Current() { return current_; }

void CityWallMgr::Awake() {
    if (!current_) current_ = this;
}

void CityWallMgr::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void CityWallMgr::OnInit() {
    if (!door) {
        auto doors = engine::FindObjectsOfType<CityWall_Door>(false);
        if (!doors.empty()) door = doors.front();
    }
    if (door) door->OnInit();
}

void CityWallMgr::BeginCombat() {
    if (door) door->BeginCombat();
}

void CityWallMgr::WallDeath() {
    if (CombatMgr* c = CombatMgr::Ins()) c->CombatOver(false);
}

}  // namespace game
