// Fakes for the survivors: rooms and clock behind the survivors' hook slots, and need rules of
// round numbers. Shared by the survivor tests and the survivors' benchmark (no test framework).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/config/survivor_rules.h"
#include "game/survivors/role_base.h"
#include "game/survivors/survivor_hooks.h"

namespace survivors_test {

using game::RoomLayout;
using game::WorkState;

// Rooms as plain data: a test fills the maps and flags, and the hooks answer from them. Calls that
// would move a survivor are only recorded or counted, so the survivor does not arrive anywhere
// unless the test makes it happen.
struct FakeBase final : game::ISurvivorBaseHooks {
    bool canteen = true, medical = true, bar = true, barServes = true, freeMedicalBed = true;
    std::map<RoomLayout, int> rooms;  // layout → RoomType
    std::map<RoomLayout, int> workstations;
    std::vector<std::pair<std::string, RoomLayout>> walks;  // (role, target)
    std::vector<std::pair<RoomLayout, WorkState>> releases;
    int toSpot = 0, atDoor = 0, beginWork = 0;
    bool HasCanteen() override { return canteen; }
    bool HasMedicalRoom() override { return medical; }
    bool HasBar() override { return bar; }
    // Needs both flags, so clearing `bar` alone also stops serving, while clearing `barServes`
    // leaves a bar that exists but cannot serve.
    bool BarCanServe() override { return bar && barServes; }
    bool HasFreeMedicalBed() override { return freeMedicalBed; }
    bool RoomExists(RoomLayout l) override { return rooms.count(l) > 0; }
    // Checks before indexing, because `rooms[l]` would insert a missing layout and RoomExists
    // would then report it. A missing room has kind 0.
    int RoomKind(RoomLayout l) override { return rooms.count(l) ? rooms[l] : 0; }
    void GotoOhterRoom(game::Role_Base& r, RoomLayout t) override { walks.emplace_back(r.WorkerName(), t); }
    void ReleaseRole(game::Role_Base&, RoomLayout l, WorkState s) override { releases.emplace_back(l, s); }
    void GoToWorkstationPos(game::Role_Base&) override { ++toSpot; }
    // Fails without touching the survivor when the room is missing. A dorm accepts it but gives no
    // work index; any other room gives index 0. Capacity is not checked, so two survivors added to
    // one room both get index 0.
    bool AddRole(game::Role_Base& r, RoomLayout l) override {
        if (!RoomExists(l)) return false;
        if (rooms[l] != static_cast<int>(game::RoomType::dorm)) r.SetWorkIndex(0);  // its first workstation
        return true;
    }
    // Kept apart from `rooms`: a room listed there has 0 workstations until the test also sets a
    // count here.
    int WorkstationCount(RoomLayout l) override { return workstations.count(l) ? workstations[l] : 0; }
    void BeginWork(game::Role_Base&, RoomLayout) override { ++beginWork; }
    void PlaceAtDoor(game::Role_Base&) override { ++atDoor; }
    // A dead survivor's walk out of its room: held here when `holdBodies`, so a test can end it.
    bool holdBodies = false;
    std::vector<std::function<void()>> bodiesOut;
    void WalkOutToBirthPos(game::Role_Base& r, std::function<void()> then) override {
        // Without `holdBodies` the base hook handles the walk. With it, `then` waits in
        // `bodiesOut` and runs only when the test calls it.
        if (!holdBodies) return ISurvivorBaseHooks::WalkOutToBirthPos(r, std::move(then));
        bodiesOut.push_back(std::move(then));
    }
    RoomLayout PickRoom(game::Role_Base&, game::RoomType kind) override {
        // The map is ordered by layout, so the lowest layout of the wanted kind wins, whichever
        // survivor asks. RL_DOOR is the answer when none matches.
        for (auto& [l, k] : rooms)
            if (k == static_cast<int>(kind)) return l;
        return RoomLayout::RL_DOOR;
    }
};

struct FakeTime final : game::ISurvivorTimeHooks {
    // The flags are independent, so a test that switches to sleep time must also clear `work`, or
    // both will be true at once.
    bool work = true, sleep = false, battle = false, nightOrDawn = false, drink = true;
    bool InWorkTime(const game::Role_Base&) override { return work; }
    bool InDrinkTime(const game::Role_Base&) override { return drink; }
    bool InSleepTime() override { return sleep; }
    bool InBattleTime() override { return battle; }
    bool IsNightOrDawn() override { return nightOrDawn; }
};

// Decay rows: idle, working, sleep, therapy, battle; debuff rows by flag position.
inline game::SurvivorRules TestRules() {
    game::SurvivorRules r;
    // All five rows are equal, so the drain rates do not depend on which activity row is picked.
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
    // Position 4 has the lowest number, 1, and position 0 the highest, 5. Positions 2 and 5 share
    // 2, which gives a tie to test with.
    const int priorities[6] = {5, 4, 2, 3, 1, 2};
    for (int i = 0; i < 6; ++i) {
        game::EmployeeDebuff_ExcleField d{};
        d.Duration = durations[i];
        // The debuffs at positions 0 and 1 forbid work; those at 2 to 5 allow it.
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

}  // namespace survivors_test
