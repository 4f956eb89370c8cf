/*
 * Connects hero deployment to the rooms and the city wall, looking the objects up afresh on each
 * call instead of caching them. A missing room, path or door comes back as null, false or an empty
 * list, so callers have to test the result. Register places one static instance in the
 * deployment's world slot and points the state hooks and the room detail at HeroDeployMgr.
 */
#include "game/boot/hero_world.h"

#include "engine/core/transform.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/room_base.h"
#include "game/base/room_path_base.h"
#include "game/boot/manager_office.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/screens/building_main_panel.h"
#include "game/state/world_ui_mgr.h"
#include "game/survivors/role_base.h"

namespace game {

namespace {
RoomPath_Base* PathOf(IHubRoom& room) {
    auto* r = dynamic_cast<RoomBase*>(&room);
    if (!r || !r->roomPathObject) return nullptr;
    return r->roomPathObject->gameObject()->GetComponent<RoomPath_Base>();
}
CityWall_Door* Door() {
    CityWallMgr* mgr = CityWallMgr::Current();
    return mgr ? mgr->Door() : nullptr;
}
}  // namespace

bool HeroWorld::HasPath(IHubRoom& room) {
    auto* r = dynamic_cast<RoomBase*>(&room);
    return r && r->roomPathObject;
}

const PointList& HeroWorld::HeroIdlePoints(IHubRoom& room) {
    // Static because the method returns a reference: the empty list has to outlive the call.
    static const PointList none;
    RoomPath_Base* p = PathOf(room);
    return p ? p->HeroIdlePos : none;
}

IHubRoom* HeroWorld::RoomAt(RoomLayout layout) {
    auto* mgr = BuildingMgr::InsIfExists();
    // Layout values up to 10 are answered with null without asking the manager: 10 gives null, 11
    // is looked up.
    if (!mgr || static_cast<int>(layout) <= 10) return nullptr;
    BuildingItem* item = mgr->GetItem(layout);
    return item ? item->room.get() : nullptr;
}

bool HeroWorld::DoorPoints(IHubRoom& room, glm::vec3& outside, glm::vec3& inside) {
    RoomPath_Base* p = PathOf(room);
    if (!p) return false;
    const PointList& enter = p->EnterRoomPath1;
    const PointList& doors = p->Room_doorPos;
    // The first entry point is the fallback for both results, so it must exist; on false the
    // outputs stay untouched. With entry points A, B, C and door D the answer is outside D, inside
    // C; without a door, outside becomes A.
    if (enter.empty() || !enter.front()) return false;
    outside = !doors.empty() && doors.front() ? doors.front()->position() : enter.front()->position();
    inside = enter.back() ? enter.back()->position() : enter.front()->position();
    return true;
}

bool HeroWorld::WallHeroSeat(int& slot, int& seats, bool& free) {
    CityWall_Door* d = Door();
    if (!d || !d->door_Path || !d->door_Path->HeroPos) return false;
    slot = d->wallHeroSlotIndex;
    seats = d->SlotCount();
    // A true entry in sit means the seat is free. A slot outside the range, such as -1, or 4 with
    // 4 seats, reads as not free, yet the method still returns true because the wall itself was
    // found.
    free = slot >= 0 && slot < seats && d->sit[static_cast<std::size_t>(slot)];
    return true;
}

bool HeroWorld::SeatWallHero(Role_Base& role) {
    CityWall_Door* d = Door();
    if (!d || !d->AddWallHeroRole(&role)) return false;
    d->ApplyStandbyAtPost(&role);
    d->EnsureSlotBulletUI(d->wallHeroSlotIndex);
    return true;
}

void HeroWorld::ReleaseWallHero(Role_Base& role) {
    if (CityWall_Door* d = Door()) d->ReleaseWallHeroSlot(&role);
}

bool HeroWorld::GameBegun() { return ChapterSceneCol::GameBegin; }

void HeroWorld::RefreshManagerOffice() { ManagerOffice::RefreshManagerOfficeState(); }

void HeroWorld::RefreshManagerBonusViews() {
    WorldUiMgr::MarkLongDisDirty();
    if (WorldUiMgr* ui = WorldUiMgr::Current())
        if (ui->longDisUi) ui->longDisUi->RefreshManagerOfficeLongDisUi(ManagerOffice::GetManagerOfficeBuildingAnchor());
}

void HeroWorld::Register() {
    // The slot keeps a plain pointer to this object, so it has to live as long as the program.
    static HeroWorld world;
    HeroDeployMgr::world() = &world;
    StateHooks::Get().heroDeploy = &HeroDeployMgr::StateHooksImpl();
    StateHooks::Get().heroNavFail = &HeroDeployMgr::NavFailHooksImpl();
    ManagerOffice::Register();
    BuildingMain_Panel::deployedHeroOf = [](RoomBase& room) { return HeroDeployMgr::GetRoomDeployedHeroID(room); };
}

}  // namespace game
