#include "game/defence/monster_mgr.h"

#include "game/defence/monster_base.h"

namespace game {

std::vector<int> MonsterMgr::MonsterIdsOnField() {
    std::vector<int> ids;
    if (MonsterMgr* mgr = Ins())
        for (Monster_Base* m : mgr->allMonster)
            if (m) ids.push_back(m->monste_Data.id);
    return ids;
}

}  // namespace game
namespace game {
void MonsterMgr::Update() {}
}  // namespace game
