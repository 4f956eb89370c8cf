/*
 * Forwards the survivors' combat-post calls to the current wall manager or its door, looked up
 * afresh on each call so that no pointer to either is kept here. With no manager or door, queries
 * answer false, zero or the origin and commands do nothing.
 */
#include "game/boot/wall_crew_hooks.h"

#include "game/base/chapter_map_controller.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/combat_mgr.h"
#include "game/survivors/role_base.h"

namespace game {

namespace {
CityWall_Door* Door() {
    CityWallMgr* mgr = CityWallMgr::Current();
    return mgr ? mgr->Door() : nullptr;
}
}  // namespace

bool WallCrewHooks::CombatExists() { return CombatMgr::ChapterReady(); }
// Readiness is tested first, so the instance is asked for its battle flag only in a ready chapter.
bool WallCrewHooks::CombatBegun() { return CombatMgr::ChapterReady() && CombatMgr::Ins() && CombatMgr::Ins()->combatBegin; }
bool WallCrewHooks::WallReady() {
    CityWall_Door* d = Door();
    return d && d->door_Path;
}
int WallCrewHooks::WallPostCount() {
    CityWall_Door* d = Door();
    return d ? d->PostCount() : 0;
}
bool WallCrewHooks::WallAddRole(Role_Base& role) {
    CityWall_Door* d = Door();
    // False means either no door or a door that refused the survivor.
    return d && d->AddRole(static_cast<ICombatRole*>(&role));
}
bool WallCrewHooks::WallAddHero(Role_Base& role) {
    CityWall_Door* d = Door();
    return d && d->AddWallHeroRole(&role);
}
void WallCrewHooks::WallBeginWork(Role_Base& role) {
    if (CityWall_Door* d = Door()) d->BeginWork(static_cast<ICombatRole*>(&role));
}
void WallCrewHooks::GotoWallPos(int index, Role_Base& role) {
    if (CityWallMgr* mgr = CityWallMgr::Current()) mgr->GotoWallPos(index, &role);
}
glm::vec3 WallCrewHooks::WallAnchor(int slot) {
    CityWall_Door* d = Door();
    // The origin is also a valid position, so a caller can't tell a missing door from the result
    // alone.
    return d ? d->GetWallSitAnchorWorldPosition(slot) : glm::vec3(0.f);
}
void WallCrewHooks::WallSyncRoute(Role_Base& role) {
    if (CityWall_Door* d = Door()) d->SyncWallPostRouteContext(&role);
}
void WallCrewHooks::WallClearBattleVisual(Role_Base& role) {
    if (CityWall_Door* d = Door()) d->ClearBattleVisualOnlyForRole(&role);
}
void WallCrewHooks::WallDismiss(Role_Base& role) {
    if (CityWallMgr* mgr = CityWallMgr::Current()) mgr->DismissEmployee(&role);
}

void WallCrewHooks::Register() {
    // Static, so the raw pointer put in the slot outlives this call and the lambda needs no
    // capture.
    static WallCrewHooks hooks;
    CityWallMgr::onWallUp = [](bool up) { SurvivorHooks::Get().combat = up ? &hooks : nullptr; };
    CityWall_Door::onHurt = [](float monsterZ) {
        if (ChapterMapController* map = ChapterMapController::Ins()) map->PlayWallHurtAnim(monsterZ);
    };
}

}  // namespace game
