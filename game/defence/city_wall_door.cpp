#include "game/defence/city_wall_door.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/door_monster_stand.h"
#include "game/defence/monster_base.h"
#include "game/state/game_data_mgr.h"

namespace game {

int CityWall_Door::HpOfLevel() {
    const auto& rows = WallBase_ExcleData::GetArray();
    if (rows.empty()) return kFallbackHp;
    const int hp = rows.front().Hp;  // the wall's level joins with the wall screens
    return hp > 0 ? hp : kFallbackHp;
}

void CityWall_Door::OnInit() {
    if (!hit_pos)
        for (int i = 0; i < transform()->childCount(); ++i)
            if (engine::Transform* c = transform()->GetChild(i); c && c->gameObject()->name() == "hitPos") hit_pos = c;
    if (!doorMonsterStand) doorMonsterStand = gameObject()->GetComponent<DoorMonsterStand>();
    if (!doorMonsterStand) doorMonsterStand = gameObject()->AddComponent<DoorMonsterStand>();
    doorMonsterStand->logTaking = true;
    doorMonsterStand->Init(this);
    if (!hit_pos) engine::Log::Error("CityWall_Door: no \"hitPos\" child; monsters wait at the wall");
    maxHP = curHP = HpOfLevel();
    isDeath = false;
    rangeMonsters.clear();
}

void CityWall_Door::BeginCombat() {
    maxHP = curHP = HpOfLevel();
    isDeath = false;
    rangeMonsters.clear();
}

void CityWall_Door::BeInjuried(int hit, Monster_Base* from) {
    if (isDeath || hit <= 0) return;
    if (from && std::find(rangeMonsters.begin(), rangeMonsters.end(), from) == rangeMonsters.end())
        rangeMonsters.push_back(from);
    const int before = curHP;
    curHP = std::max(0, curHP - hit);
    // The log shows the door's fall in tenths.
    if (maxHP > 0 && before * 10 / maxHP != curHP * 10 / maxHP)
        engine::Log::Info("CityWall_Door: struck for " + std::to_string(hit) + ", " + std::to_string(curHP) + "/" +
                          std::to_string(maxHP) + " left");
    if (curHP > 0) return;
    isDeath = true;
    engine::Log::Info("CityWall_Door: the door fell");
    if (CityWallMgr* mgr = CityWallMgr::Current()) mgr->WallDeath();
}

void CityWall_Door::MonsterDeath(Monster_Base* monster) {
    rangeMonsters.erase(std::remove(rangeMonsters.begin(), rangeMonsters.end(), monster), rangeMonsters.end());
    if (!doorMonsterStand || !monster) return;
    const int hole = monster->doorStandSlotIndex;
    doorMonsterStand->Release(monster);
    if (hole >= 0) doorMonsterStand->PromoteCascade(hole);
}

void CityWall_Door::CombatOver() { rangeMonsters.clear(); }

void CityWall_Door::WorkOver() {}

}  // namespace game
