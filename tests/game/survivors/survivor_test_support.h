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

namespace survivors_test {

using game::RoomLayout;
using game::WorkState;

struct FakeBase final : game::ISurvivorBaseHooks {
    bool canteen = true, medical = true, bar = true, freeMedicalBed = true;
    std::map<RoomLayout, int> rooms;  // layout → RoomType
    std::map<RoomLayout, int> workstations;
    std::vector<std::pair<std::string, RoomLayout>> walks;  // (role, target)
    std::vector<std::pair<RoomLayout, WorkState>> releases;
    int toSpot = 0, atDoor = 0, beginWork = 0;
    bool HasCanteen() override { return canteen; }
    bool HasMedicalRoom() override { return medical; }
    bool HasBar() override { return bar; }
    bool HasFreeMedicalBed() override { return freeMedicalBed; }
    bool RoomExists(RoomLayout l) override { return rooms.count(l) > 0; }
    int RoomKind(RoomLayout l) override { return rooms.count(l) ? rooms[l] : 0; }
    void GotoOhterRoom(game::Role_Base& r, RoomLayout t) override { walks.emplace_back(r.WorkerName(), t); }
    void ReleaseRole(game::Role_Base&, RoomLayout l, WorkState s) override { releases.emplace_back(l, s); }
    void GoToWorkstationPos(game::Role_Base&) override { ++toSpot; }
    bool AddRole(game::Role_Base& r, RoomLayout l) override {
        if (!RoomExists(l)) return false;
        if (rooms[l] != static_cast<int>(game::RoomType::dorm)) r.SetWorkIndex(0);  // its first workstation
        return true;
    }
    int WorkstationCount(RoomLayout l) override { return workstations.count(l) ? workstations[l] : 0; }
    void BeginWork(game::Role_Base&, RoomLayout) override { ++beginWork; }
    void PlaceAtDoor(game::Role_Base&) override { ++atDoor; }
    RoomLayout PickRoom(game::Role_Base&, game::RoomType kind) override {
        for (auto& [l, k] : rooms)
            if (k == static_cast<int>(kind)) return l;
        return RoomLayout::RL_DOOR;
    }
};

struct FakeTime final : game::ISurvivorTimeHooks {
    bool work = true, sleep = false, battle = false, nightOrDawn = false;
    bool InWorkTime(const game::Role_Base&) override { return work; }
    bool InSleepTime() override { return sleep; }
    bool InBattleTime() override { return battle; }
    bool IsNightOrDawn() override { return nightOrDawn; }
};

// Decay rows: idle, working, sleep, therapy, battle; debuff rows by flag position.
inline game::SurvivorRules TestRules() {
    game::SurvivorRules r;
    for (int i = 0; i < 5; ++i) {
        game::EmployeeAttrDecay_ExcleField row{};
        row.HealthPerMin = 1;
        row.StaminaPerMin = 1;
        row.HungerPerMin = {2};
        row.HydrationPerMin = 1;
        row.PayTime = {1, 1, 1, 1};
        r.decay.push_back(row);
    }
    const int durations[6] = {60, 30, 20, 20, 40, 40};
    const int priorities[6] = {5, 4, 2, 3, 1, 2};
    for (int i = 0; i < 6; ++i) {
        game::EmployeeDebuff_ExcleField d{};
        d.Duration = durations[i];
        d.CanWork = i >= 2;
        d.ForceBehavior = true;
        d.Priority = priorities[i];
        d.IsDeadly = 1;
        d.WorkEfficiencyRate = 0.5f;
        r.debuff.push_back(d);
    }
    r.canteenFoodHungerAdds = {40, 60};
    return r;
}

class SurvivorWorld : public ::testing::Test {
protected:
    void SetUp() override {
        game::SurvivorRules::Get() = TestRules();
        auto& h = game::SurvivorHooks::Get();
        h.base = &base;
        h.time = &time;
        h.onEvent = [this](const game::SurvivorEvent& e) { events.push_back(e); };
        rosterObj = engine::GameObject::Create("AIController");
        roster = rosterObj->AddComponent<game::AIController>();
        game::SurvivorRules::Get() = TestRules();  // the roster's start read the packed tables
        base.rooms = {{RoomLayout::RL_2_1, 2}, {RoomLayout::RL_3_4, 4}, {RoomLayout::RL_2_2, 1}, {RoomLayout::RL_2_3, 3}};
    }
    void TearDown() override {
        auto& h = game::SurvivorHooks::Get();
        h.base = nullptr;
        h.time = nullptr;
        h.onEvent = nullptr;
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
