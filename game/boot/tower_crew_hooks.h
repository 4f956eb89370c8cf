// TowerCrewHooks: the roster's survivors on the towers (the towers and the survivors stand side by
// side below the start-up, which joins them).
#pragma once

namespace game {

class Tower;

class TowerCrewHooks {
public:
    // The first jobless survivor who can take an order is posted on the tower; false for none.
    static bool PostIdleSurvivor(Tower& tower);
    static void Register();
};

}  // namespace game
