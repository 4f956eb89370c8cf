// WallCrewHooks: the survivors' way to the night battle (SurvivorHooks::combat). The battle and
// the survivors stand side by side in the include order, so this adapter at the start-up level
// forwards a survivor's combat-post requests to the chapter's wall manager and door, and tells
// the survivors whether a battle runs. The slot is filled while a chapter's wall is up.
#pragma once

#include "game/survivors/survivor_hooks.h"

namespace game {

class WallCrewHooks final : public ISurvivorCombatHooks {
public:
    bool CombatExists() override;
    bool CombatBegun() override;
    bool WallReady() override;
    int WallPostCount() override;
    bool WallAddRole(Role_Base& role) override;
    bool WallAddHero(Role_Base& role) override;
    void WallBeginWork(Role_Base& role) override;
    void GotoWallPos(int index, Role_Base& role) override;
    glm::vec3 WallAnchor(int slot) override;
    void WallSyncRoute(Role_Base& role) override;
    void WallClearBattleVisual(Role_Base& role) override;
    void WallDismiss(Role_Base& role) override;

    // Fills SurvivorHooks::combat while a chapter's wall is up, and the door's hurt animation.
    static void Register();
};

}  // namespace game
