// HeroWorld: what hero deployment (game/survivors) needs of the base's rooms and the wall's hero
// seat, answered over BuildingMgr, the rooms' path objects and the city wall's door.
#pragma once

#include "game/survivors/hero_deploy_mgr.h"

namespace game {

class HeroWorld final : public IHeroDeployWorld {
public:
    bool HasPath(IHubRoom& room) override;
    const PointList& HeroIdlePoints(IHubRoom& room) override;
    IHubRoom* RoomAt(RoomLayout layout) override;
    bool DoorPoints(IHubRoom& room, glm::vec3& outside, glm::vec3& inside) override;
    bool WallHeroSeat(int& slot, int& seats, bool& free) override;
    bool SeatWallHero(Role_Base& role) override;
    void ReleaseWallHero(Role_Base& role) override;
    void RefreshManagerOffice() override;
    bool GameBegun() override;
    void RefreshManagerBonusViews() override;

    // Fills the deployment's slots (StateHooks::heroDeploy, ::heroNavFail, the world, the room
    // detail's hero lookup).
    static void Register();
};

}  // namespace game
