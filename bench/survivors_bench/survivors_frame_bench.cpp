// The survivors' own frame in a late-game shelter: 120 survivors and 22 heroes (their need tick,
// the 1 s self-check, the 5 s bar draw, the roster's sweeps and the arrival tick) stepped by the
// engine with nothing else in the scene, so the frame is the survivors' share. Rooms and the clock
// are the survivors' hook fakes; nobody changes state while measured (the steady frame), then a
// phase change sends all 120 to work in one frame. Allocations are counted inside the measured
// frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/core.h"
#include "game/state/game_data_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/survivor_arrival_mgr.h"
#include "tests/support/survivor_fakes.h"

namespace {

using namespace game;

struct Shelter {
    engine::Engine engine;
    survivors_test::FakeBase base;
    survivors_test::FakeTime time;
    std::vector<std::unique_ptr<RoleSave>> saves;
    std::vector<Role_Base*> roles;
    AIController* roster = nullptr;

    explicit Shelter(int survivors, int heroes) {
        auto& h = SurvivorHooks::Get();
        h.base = &base;
        h.time = &time;
        auto* go = engine::GameObject::Create("AIController");
        roster = go->AddComponent<AIController>();
        go->AddComponent<SurvivorArrivalMgr>();
        SurvivorRules::Get() = survivors_test::TestRules();
        base.rooms = {{RoomLayout::RL_2_1, 2}, {RoomLayout::RL_3_4, 4}, {RoomLayout::RL_2_2, 1}, {RoomLayout::RL_2_3, 3}};
        for (int i = 0; i < survivors + heroes; ++i) {
            auto save = std::make_unique<RoleSave>();
            save->dorm_Layout = RoomLayout::RL_2_1;
            save->work_Layout = RoomLayout::RL_3_4;
            save->canteen_Layout = RoomLayout::RL_2_2;
            save->medical_Layout = RoomLayout::RL_2_3;
            save->men = i % 2 == 0;
            if (i >= survivors) save->boundHeroId = 1001 + (i - survivors);
            saves.push_back(std::move(save));
            roles.push_back(roster->CreateRoleModel(saves.back().get(), nullptr));
        }
        // Everyone at work with full needs: the steady state of a late-game noon.
        for (Role_Base* r : roles) r->SetWorkState(WorkState::working);
        Refill();
        for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);
    }
    void Refill() {
        for (Role_Base* r : roles) {
            auto& a = r->roleSave->roleAtts;
            a._healthValue = a._StaminaValue = a._HungerValue = a._HydrationValue = 100;
        }
    }
    ~Shelter() {
        auto& h = SurvivorHooks::Get();
        h.base = nullptr;
        h.time = nullptr;
        SurvivorRules::Get() = SurvivorRules{};
    }
};

void BM_Survivors120Heroes22Frame(benchmark::State& state) {
    Shelter s(120, 22);
    // The needs must be falling while measured, or the frame measured no survival tick.
    const float before = s.roles.front()->roleSave->roleAtts._HungerValue;
    bench_support::AllocationCounter allocs;
    std::int64_t n = 0;
    float lost = 0;
    for (auto _ : state) {
        {
            auto counted = allocs.Measure();
            s.engine.Step(1.0 / 60.0);
        }
        // Needs refilled every 5 s of game, so nobody turns hungry while measured (steady state).
        if (++n % 300 == 0) {
            state.PauseTiming();
            lost += before - s.roles.front()->roleSave->roleAtts._HungerValue;
            s.Refill();
            state.ResumeTiming();
        }
    }
    allocs.Report(state);
    state.counters["survivors"] = 120;
    state.counters["hunger_lost"] = lost + before - s.roles.front()->roleSave->roleAtts._HungerValue;
}
BENCHMARK(BM_Survivors120Heroes22Frame)->Unit(benchmark::kMicrosecond);

// The empty frame of the same engine, to take off the survivors' figure.
void BM_EmptyEngineFrame(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

// Morning: all 120 leave their dorm for work in one frame (the legs queue for the paths).
void BM_PhaseChangeSendsAll120ToWork(benchmark::State& state) {
    Shelter s(120, 0);
    for (auto _ : state) {
        state.PauseTiming();
        for (Role_Base* r : s.roles) r->SetWorkState(WorkState::NONE);
        s.Refill();
        s.time.work = false;
        state.ResumeTiming();
        s.time.work = true;
        // What the clock's morning does: every scheduled worker goes to work.
        s.roster->ForEachScheduledWorker([](IClockRole& r) { r.GotoWorker(); });
        s.engine.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_PhaseChangeSendsAll120ToWork)->Unit(benchmark::kMicrosecond);

}  // namespace
