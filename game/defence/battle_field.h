// BattleField: the chapter's battle ground. One scene object carries it; at start it brings in
// the battle template (the wall manager with its door, "hitPos" and stand grid, and the spawn
// routes) and loads the monsters' animation set, in the scene's first frame; the chapter map's
// start then starts the battle managers (CombatMgr::OnInit), and the clock's ClockHooks::combat
// reaches the battle from then until the chapter goes.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class BattleField : public engine::Behaviour {
public:
    std::string templateName = "Chapter_1_Battle";

    void Start() override;
    void OnDestroy() override;

    // Registers the battle's components with the scene registry (RegisterAll calls it).
    static void RegisterComponents();
    // Loads the monsters' clips and controller into the animation library and the zombies' and
    // effects' sprite sets into the sprite library (once per run).
    static void LoadMonsterAnimations();
};

}  // namespace game
