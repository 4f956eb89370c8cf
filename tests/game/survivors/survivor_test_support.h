// A small world for survivor tests: fake rooms and clock behind the survivors' hook slots, and
// roles made on a fresh engine with their own save records.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/ai_worker.h"
#include "game/survivors/role_atts_manager.h"
#include "game/survivors/survivor_hooks.h"
#include "support/slot_scope.h"
#include "tests/support/survivor_fakes.h"

namespace survivors_test {

using game::RoomLayout;
using game::WorkState;

class SurvivorWorld : public ::testing::Test {
protected:
    void SetUp() override {
        game::SurvivorRules::Get() = TestRules();
        auto& h = game::SurvivorHooks::Get();
        slots.Set(h.base, &base);
        slots.Set(h.time, &time);
        slots.Set(h.onEvent, [this](const game::SurvivorEvent& e) { events.push_back(e); });
        rosterObj = engine::GameObject::Create("AIController");
        roster = rosterObj->AddComponent<game::AIController>();
        game::SurvivorRules::Get() = TestRules();  // the roster's start read the packed tables
        base.rooms = {{RoomLayout::RL_2_1, 2}, {RoomLayout::RL_3_4, 4}, {RoomLayout::RL_2_2, 1}, {RoomLayout::RL_2_3, 3}};
    }
    void TearDown() override {
        slots.RestoreAll();
        game::SurvivorRules::Get() = game::SurvivorRules{};
    }
    // A survivor with a bed in RL_2_1, working in RL_3_4 unless told otherwise.
    game::Role_Base& MakeRole(RoomLayout work = RoomLayout::RL_3_4) {
        auto save = std::make_unique<game::RoleSave>();
        save->dorm_Layout = RoomLayout::RL_2_1;
        save->work_Layout = work;
        save->canteen_Layout = RoomLayout::RL_2_2;
        save->medical_Layout = RoomLayout::RL_2_3;
        saves.push_back(std::move(save));
        auto* role = roster->CreateRoleModel(saves.back().get(), nullptr);
        role->waterCheck = [this](int n) { return n <= water; };
        return *role;
    }
    test_support::SlotScope slots;  // the fixture's fakes, put back at its end
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    FakeBase base;
    FakeTime time;
    std::vector<game::SurvivorEvent> events;
    engine::GameObject* rosterObj = nullptr;
    game::AIController* roster = nullptr;
    std::vector<std::unique_ptr<game::RoleSave>> saves;
    int water = 10;
};

}  // namespace survivors_test
