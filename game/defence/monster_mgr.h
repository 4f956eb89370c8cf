// MonsterMgr: the monsters on the field. Stand-in until the battle lands: the list the camera
// and the developer keys read.
#pragma once

#include <vector>

namespace game {

class MonsterMgr {
public:
    // Enemy-table ids of the monsters now on the field.
    static inline std::vector<int> allMonster;
};

}  // namespace game
