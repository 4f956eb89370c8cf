// HeroDeployMgr: puts the owned heroes on the chapter map. A room hero strolls between the idle
// points of a room of its kind and gives that kind its bonus; the wall hero takes the door's hero
// seat; the manager hero sits in the office and lifts most rooms' output. It moves a hero when
// its room is demolished, applies and removes the buffs and answers who is deployed where.
//
// The survivors do not see the base's rooms or the wall: the chapter's wiring (game/boot) fills
// IHeroDeployWorld with what a hero needs of them (in-room idle points, doors, the hero seat).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/config/tables.h"
#include "game/state/hub_hooks.h"
#include "game/state/path_role.h"
#include "game/state/role_save.h"
#include "game/state/state_hooks.h"

namespace game {

class Role_Base;

// What deployment needs of the rooms and the wall.
class IHeroDeployWorld {
public:
    virtual ~IHeroDeployWorld() = default;
    // The room's in-room path object is up.
    virtual bool HasPath(IHubRoom& room) = 0;
    // The room path's "HeroIdlePos" points (empty when none).
    virtual const PointList& HeroIdlePoints(IHubRoom& room) = 0;
    // The room standing on a plot, or null.
    virtual IHubRoom* RoomAt(RoomLayout layout) = 0;
    // A door point outside the room and the first point of the entry path from it.
    virtual bool DoorPoints(IHubRoom& room, glm::vec3& outside, glm::vec3& inside) = 0;
    // The door's hero seat: its index and the seat count; false when the wall has no hero post.
    virtual bool WallHeroSeat(int& slot, int& seats, bool& free) = 0;
    // Seats the hero role at the door; false when the door refuses.
    virtual bool SeatWallHero(Role_Base& role) = 0;
    virtual void ReleaseWallHero(Role_Base& role) = 0;
    // The manager office and the views of the manager bonus (bubbles, room detail, markers).
    virtual void RefreshManagerOffice() {}
    // The chapter's start-up has run to its end (the scene's game-begin flag).
    virtual bool GameBegun() { return false; }
    virtual void RefreshManagerBonusViews() {}
};

class HeroDeployMgr {
public:
    static constexpr int ManagerHeroId = 1111;
    static constexpr int CombatHeroId = 1099;
    static constexpr int CombatHeroEffIndex = 21;
    static constexpr int ManagerHeroEffIndex = 22;
    static constexpr int WallCombatShopId = 99;
    static constexpr int CommanderShopId = 100;

    // The chapter's wiring sets and clears it; while empty no hero is placed.
    static Seam<IHeroDeployWorld>& world();
    // The hooks the game state and the path queue call (StateHooks::heroDeploy, ::heroNavFail).
    static IStateHeroDeployHooks& StateHooksImpl();
    static IStateHeroNavFailHooks& NavFailHooksImpl();

    // --- rules ---
    static bool HasManagerOwned();
    static int GetHeroEffIndex(const HeroBase_ExcleField* row, int effCount);
    static float GetHeroEffValue(int heroId, int level);
    // Cached until ownership or a level changes (InvalidateManagerBonus); allocates nothing.
    static float GetManagerProductionBonus();
    static void InvalidateManagerBonus() { managerBonusValid_ = false; }
    // The HeroBase row of an id, or null (never the first-row fallback).
    static const HeroBase_ExcleField* Row(int heroId);

    // --- ownership and levels ---
    static void OnHeroOwned(int heroId);
    static void OnHeroLevelChanged(int heroId);

    // --- deployment ---
    static void RefreshAllSceneHeroes();
    static bool TrySpawnSceneHeroById(int heroId, IHubRoom* preferred);
    static void OnRoomPathReady(IHubRoom& room);
    static void OnRoomDeleted(IHubRoom& room);
    static void OnHeroRoleDeath(Role_Base& role);
    static void OnSceneHeroNavFailed(Role_Base& role);

    // --- queries ---
    static int GetRoomDeployedHeroID(IHubRoom& room);
    static bool HasSceneHeroForRoom(int roomId);
    static Role_Base* FindSceneHeroById(int heroId);
    static IHubRoom* GetCurrentHeroRoom(Role_Base& role, int roomId);

    // --- buffs ---
    static void AddHeroBuff(Role_Base& role);
    static void RemoveHeroBuff(Role_Base& role);

    // --- the steps (public for the tests) ---
    static void EnsureManagerRoomAndDeployIfOwned();
    static void RefreshManagerProductionBonusViews();
    static void SpawnRoomHero(int heroId, int roomId, IHubRoom& room);
    static bool SpawnWallCombatHero(int heroId);
    static RoleSave* CreateHeroRoleSave(int heroId);
    static IHubRoom* TryPickRoom(int roomId, IHubRoom* excluded);
    static void CollectRoomsForHeroSpawn(int roomId, IHubRoom* excluded, std::vector<IHubRoom*>& out);
    static engine::Transform* TryPickHeroIdlePoint(IHubRoom& room);
    static void PutHeroInRoom(Role_Base& role, IHubRoom& room);
    static void RoamRoom(Role_Base& role, int roomId);
    static void GoHeroRoamToOtherRoom(Role_Base& role, IHubRoom* from, IHubRoom& to, int roomId);
    static void EnterRoomThenRoam(Role_Base& role, IHubRoom& room, int roomId);
    // The room a hero role stands in (its plot), or null.
    static RoomLayout HeroPlot(const Role_Base& role);

    // The hero role saves (never in the chapter's role list); kept until the next chapter start.
    static void ForgetRoleSaves();

private:
    static bool IsUsableRoom(IHubRoom* room, int roomId, IHubRoom* excluded);
    static inline bool managerBonusValid_ = false;
    static inline float managerBonus_ = 0.f;
};

}  // namespace game
