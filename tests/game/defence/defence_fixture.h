// A small battle field for the defence tests: an engine, a door with its hit point and stand
// grid, and monsters made on plain objects (no pool, no model).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/door_monster_stand.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_move.h"
#include "game/defence/monster_normal_atk.h"

namespace defence_test {

struct Field {
    engine::Engine engine;
    game::CityWall_Door* door = nullptr;
    game::DoorMonsterStand* grid = nullptr;

    explicit Field(int width = 10) {
        engine::Random::InitState(7);
        engine::GameObject* d = engine::GameObject::Create("CityWall_Door");
        d->transform()->SetPosition({-66.5f, 1.5f, 9.f});
        engine::GameObject* hit = engine::GameObject::Create("hitPos", d->transform());
        hit->transform()->SetPosition({-67.5f, 1.f, 9.f});
        door = d->AddComponent<game::CityWall_Door>();
        grid = d->AddComponent<game::DoorMonsterStand>();
        grid->slotsPerRowOverride = width;
        door->hit_pos = hit->transform();
        door->doorMonsterStand = grid;
        grid->Init(door);
    }

    // A monster with its combat side on one object and its attack side on a child "model".
    game::Monster_Base* Monster(glm::vec3 at = {-100.f, 0.f, 9.f}, float range = 1.5f) {
        engine::GameObject* go = engine::GameObject::Create("Monster");
        go->transform()->SetPosition(at);
        auto* m = go->AddComponent<game::Monster_Base>();
        m->monsterBattle = go->AddComponent<game::MonsterBattle>();
        m->monster_move = go->AddComponent<game::Monster_move>();
        m->monste_Data.MoveSpeed = 2.f;
        m->monste_Data.AtkInterval = 1.f;
        m->_AtkRange = range;
        m->runtimeHpMax = m->_hp_cur = 100;
        m->runtimeAtk = 5;
        m->model = engine::GameObject::Create("model", go->transform());
        m->monster_move->OnInit(m);
        m->monsterBattle->OnInit(m);
        return m;
    }
};

}  // namespace defence_test
