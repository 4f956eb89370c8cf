// CityWall_Door: the city wall's door: the monsters' target. Its hit point "hitPos", its stand
// grid, its hit points, and the battle's calls on it. First version: what monsters need; the
// wall's crew, shooters and screens grow it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace game {

class DoorMonsterStand;
class Monster_Base;

class CityWall_Door : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> hit_pos;
    engine::Ref<DoorMonsterStand> doorMonsterStand;
    int curHP = 0;
    int maxHP = 0;
    bool isDeath = false;
    std::vector<Monster_Base*> rangeMonsters;  // monsters striking or waiting in range

    // Door hit points when the wall table gives none.
    static constexpr int kFallbackHp = 600;

    void OnInit();
    void BeginCombat();
    void BeInjuried(int hit, Monster_Base* from);
    void MonsterDeath(Monster_Base* monster);
    void CombatOver();
    void WorkOver();
    // Hit points of the wall's level.
    static int HpOfLevel();
};

}  // namespace game
