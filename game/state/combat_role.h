// ICombatRole: what the wall door, its shooters and the towers ask of a role posted to them (a
// survivor or hero on a wall slot or a tower). Survivors implement it; the battle sees roles only
// through it, so the battle and the survivors stay side by side in the include order.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "game/state/room_types.h"
#include "game/state/state_types.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

class IWorkRoom;
class Role_Battle;
struct RoleSave;

class ICombatRole {
public:
    virtual ~ICombatRole() = default;
    // The role's component (its life and transform).
    virtual engine::Behaviour* PostBehaviour() = 0;
    virtual RoleSave* PostSave() const = 0;  // wallIndex, towerIndex, clothingId, men
    virtual bool PostMen() const = 0;
    virtual bool PostDead() const = 0;       // dying flag or state death
    virtual WorkState PostState() const = 0;
    virtual void PostSetState(WorkState s) = 0;
    virtual bool PostIsWallHero() const = 0;
    virtual int PostHeroId() const = 0;
    virtual engine::GameObject* PostModel() const = 0;  // the life model
    virtual bool PostBattling() const = 0;             // battletIng
    virtual void PostSetBattling(bool on) = 0;
    virtual Role_Battle* PostShooter() const = 0;      // the linked battle shooter
    virtual void PostLinkShooter(Role_Battle* shooter) = 0;
    virtual void PostHideLife() = 0;                   // props, life model, shadow off
    virtual void PostShowLife() = 0;                   // life model and shadow on
    virtual bool PostAtStandby() const = 0;            // idle at its post
    virtual void PostGotoCombat() = 0;
    virtual void PostSetJob(bool haveJob) = 0;         // the roster's job bookkeeping (id 99)
    virtual bool PostDress(int outfitId) = 0;          // the post's outfit; false when not worn
    virtual void PostSetRoute(RoomLayout in, const std::string& posName) = 0;
    virtual void PostUnderRoleParent() = 0;            // back under the roster's role parent
    virtual void PostStopMoving() = 0;
    virtual void PostSetDismissRoom(IWorkRoom* room) = 0;
    virtual void PostEndConsumption() = 0;
};

}  // namespace game
