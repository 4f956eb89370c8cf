// CityWallMgr: the city wall of the chapter, on the same object as its door: starts and ends the
// wall's part of a battle, walks survivors to their wall posts, raises the wall level, ends the
// night when the door falls, and names the battle soldiers' clip sets per sex and gun.
//
// The walk to a post goes over the chapter's paths (out of the survivor's room by its best door
// towards the post, then a walkable path); a role that cannot walk the paths (no mover, or no path
// services in the scene) walks there in a straight line at walkSpeed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"

namespace game {

class CityWall_Door;
class ICombatRole;
class Monster_Base;
struct CityWallSave;

class CityWallMgr : public Singleton<CityWallMgr> {
public:
    engine::Ref<CityWall_Door> door;
    CityWallSave* cityWallSave = nullptr;
    // Animator controllers (library names) of battle soldiers by gun index.
    std::vector<std::string> soldierControllers_men;
    std::vector<std::string> soldierControllers_women;
    float walkSpeed = 2.5f;  // units a second on a straight walk to a post

    static constexpr int TopWallLevel = 10;

    void OnInit();
    void BeginCombat();
    void CombatOver();
    void WorkOver();
    void MonsterDeath(Monster_Base* monster);
    void GameLevelCombatOver() {}
    // The door fell: the night is lost.
    void WallDeath();
    // Raises the wall level by one (the wall screen checks the top level first); false at the top.
    bool WallUpgrade();
    void WallUpdate();
    void DismissEmployee();
    void DismissEmployee(ICombatRole* role);
    // Walks the role to its wall slot (the given index only for a role without one) and starts
    // its work there.
    void GotoWallPos(int index, ICombatRole* role);
    // The controller for a sex and gun: the gun index clamped into the list; empty without one.
    std::string GetSoldierController(bool men, int gunIndex0Based) const;
    // Roles walking straight to their posts (tests read it).
    int WalkingCount() const { return static_cast<int>(walks_.size()); }
    // One step of the walks (Update calls it).
    void StepWalks(float dt);

    CityWall_Door* Door() const { return door.get(); }
    // Told when a chapter's wall comes up (OnInit) and goes (the start-up wires the survivors' way
    // to their posts through it).
    static inline FnSeam<void(bool up)> onWallUp{"CityWallMgr::onWallUp"};
    // The manager of the loaded chapter, or null when it has none.
    static CityWallMgr* Current();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Walk {
        ICombatRole* role = nullptr;
        engine::Ref<engine::Behaviour> life;
        int slot = -1;
        glm::vec3 to{0.f};
    };
    void ArriveAtPost(ICombatRole* role);
    std::vector<Walk> walks_;
    static inline CityWallMgr* current_ = nullptr;
};

}  // namespace game
