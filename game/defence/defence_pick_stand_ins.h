// Stand-ins of the defence pieces that picking, the camera and the developer keys touch: tower
// plots and towers, the monsters on the field and the start of a night battle. The defence's
// owners replace these.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class TowerWaitUnlock : public engine::Behaviour {};
class Tower : public engine::Behaviour {};

class MonsterMgr {
public:
    // Enemy-table ids of the monsters now on the field.
    static inline std::vector<int> allMonster;
};

class CombatMgr {
public:
    static void BeginCombat() { ++beginCount; }
    static inline int beginCount = 0;
};

}  // namespace game
