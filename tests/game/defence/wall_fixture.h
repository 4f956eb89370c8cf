// A wall for the wall and shooter tests: the door's object with its post points ("Sit" with a
// "Stand" under each, "HeroPos"), its range trigger on the third child of its parent, a WallBase
// row and a wall record of the test's own, and crew made as survivors.
#pragma once

#include <memory>

#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_move.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/role_battle.h"
#include "game/state/tower_save.h"
#include "../survivors/survivor_test_support.h"

namespace wall_test {

// Monsters on the test's engine (the defence field's helper brings an engine of its own).
struct Monsters {
    game::Monster_Base* Monster(glm::vec3 at) {
        engine::GameObject* go = engine::GameObject::Create("Monster");
        go->transform()->SetPosition(at);
        auto* m = go->AddComponent<game::Monster_Base>();
        m->monsterBattle = go->AddComponent<game::MonsterBattle>();
        m->monster_move = go->AddComponent<game::Monster_move>();
        m->monste_Data.AtkInterval = 1.f;
        m->runtimeHpMax = m->_hp_cur = 100;
        m->runtimeAtk = 5;
        m->model = engine::GameObject::Create("model", go->transform());
        m->monster_move->OnInit(m);
        m->monsterBattle->OnInit(m);
        return m;
    }
};

struct Wall {
    game::CityWall_Door* door = nullptr;
    game::CheckAttackRange_Door* range = nullptr;
    game::CityWallSave save;
    game::WallBase_ExcleField row{};

    explicit Wall(int posts = 6, int worker = 3) {
        row.ID = 1;
        row.Atk = 4;
        row.AtkCd = 0.8f;
        row.Hp = 300;
        row.AtkRelo = 2.5f;
        row.AtkRange = 14.f;
        row.BulletCount = 8;
        row.Worker = worker;
        row.CriticalRate = 0;
        row.CriticalDamage = 1.5f;
        auto* root = engine::GameObject::Create("Battle");
        engine::GameObject::Create("Ground", root->transform());
        auto* d = engine::GameObject::Create("Wall", root->transform());
        d->transform()->SetPosition({-24.5f, 0.f, -18.f});
        auto* r = engine::GameObject::Create("Range", root->transform());
        r->transform()->SetPosition({-25.5f, 0.f, -18.f});
        auto* sphere = r->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        range = r->AddComponent<game::CheckAttackRange_Door>();
        engine::GameObject::Create("hitPos", d->transform())->transform()->SetLocalPosition({-1.f, 1.f, 0.f});
        auto* sit = engine::GameObject::Create("Sit", d->transform());
        for (int i = 0; i < posts; ++i) {
            auto* p = engine::GameObject::Create("Post", sit->transform());
            p->transform()->SetLocalPosition({2.f, 0.f, -6.f + 3.f * static_cast<float>(i)});
            engine::GameObject::Create("Stand", p->transform())->transform()->SetLocalPosition({-1.5f, 0.9f, 0.f});
        }
        engine::GameObject::Create("HeroPos", d->transform())->transform()->SetLocalPosition({2.f, 0.f, 0.f});
        d->AddComponent<game::CityWallDorr_path>();
        door = d->AddComponent<game::CityWall_Door>();
        door->OnInit();
        // The test's own row and record.
        door->WallBase_excleData = &row;
        door->cityWallSave = &save;
        range->SetRadius(row.AtkRange);
        door->EnsureSlotArrays();
    }
    // A shooter standing at a post, fighting for the door (no body template: no clips, so a shot
    // lands as soon as it starts).
    game::Role_Battle* Shooter(game::Role_Base& role, int slot) {
        if (role.roleSave) role.roleSave->wallIndex = slot;
        auto* go = engine::GameObject::Create("Shooter");
        go->transform()->SetPosition(door->GetWallStandChildWorldPosition(slot));
        auto* s = go->AddComponent<game::Role_Battle>();
        s->BindRole(&role);
        s->OnInit();
        door->battleRoleCacheArr[static_cast<std::size_t>(slot)] = s;
        door->battleRolesList.push_back(s);
        s->StandToBattle_tower(door);
        return s;
    }
    void InRange(game::Monster_Base* m) { range->monsterOnRange.push_back(m); }
};

}  // namespace wall_test
