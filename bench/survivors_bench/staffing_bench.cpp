// The base's staffing in a late-game shelter on the authored tables: 23 work rooms of 3 places
// and 6 dorms of 20 beds holding 120 survivors. Measured: the idle pick for a room, a dispatch
// that finds nothing to change (every place taken, the 51 idle all unfit) and a dispatch that fills
// all 69 places from scratch, with allocations counted inside the measured calls.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/base_game.h"
#include "engine/core/core.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "tests/support/room_doubles.h"

namespace {

using namespace game;
using rooms_test::FakeStaff;

struct Shelter {
    engine::Engine engine;
    std::map<std::string, engine::GameObject*> templates;
    BuildingMgr* mgr = nullptr;
    std::vector<RoomBase*> rooms, dorms;
    std::vector<FakeStaff*> people;

    Shelter() {
        bench_support::StartBaseGame(templates);
        auto& data = *GameDataMgr::Ins();
        int n = 0;
        for (auto& [key, save] : *data.GetRoomTabSaveList()) {
            if (static_cast<int>(key) < 21 || n >= 31) continue;
            const bool dorm = n % 5 == 0 && n < 30;
            save.tabState = RoomTabState::RS_unlock;
            save.curRoom = std::make_unique<RoomSave>(static_cast<int>(dorm ? RoomType::dorm : RoomType::power_plant));
            save.curRoom->curWorkstation = dorm ? 10 : 3;
            ++n;
        }
        mgr = engine::GameObject::Create("BuildingMgr")->AddComponent<BuildingMgr>();
        mgr->OnInit();
        for (auto& r : mgr->allRoom) (r->roomType == RoomType::dorm ? dorms : rooms).push_back(r.get());
        BuildingMgr::staffingWorld().daySegment = [] { return DayTime::morning; };
        BuildingMgr::staffingWorld().battleTime = [] { return false; };
        for (int i = 0; i < 120; ++i) {
            RoomBase* dorm = dorms[static_cast<std::size_t>(i) % dorms.size()];
            auto* s = engine::GameObject::Create("survivor")->AddComponent<FakeStaff>();
            dorm->AddRole(s);
            s->dorm = dorm;
            s->inRoom = dorm->roomLayout();
            people.push_back(s);
        }
        for (int i = 0; i < 10; ++i) engine.Step(1.f / 60.f);
    }
    ~Shelter() {
        BuildingMgr::staffingWorld() = {};
        RoomBase::ClearWaitMaterialRegistry();
        PoolMgr::templateLoader() = nullptr;
        GameDataMgr::DestroyInstance();
    }
    // Everyone back to idle in their dorms.
    void DismissAll() {
        for (RoomBase* r : rooms)
            while (!r->allRole.empty()) r->DismissEmployee(r->allRole.back().get());
        for (FakeStaff* s : people) s->dismissedFrom = nullptr;
    }
};

// The pick walks the dorms nearest first; here every fit survivor but the last is employed, so
// it searches all 120 residents.
void BM_GetIdleEmployee120Residents(benchmark::State& state) {
    Shelter s;
    s.mgr->DispatchEmployeesToAllRooms();
    for (FakeStaff* p : s.people)
        if (!p->room) p->fit = p->mild = false;
    s.people.back()->fit = true;
    if (s.people.back()->room) s.rooms.back()->DismissEmployee(s.people.back());
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        benchmark::DoNotOptimize(s.mgr->GetIdleEmployee(s.rooms.front()));
    }
    allocs.Report(state);
}
BENCHMARK(BM_GetIdleEmployee120Residents);

// Every place taken and the 51 idle unfit: the dispatch finds nothing to do.
void BM_DispatchNothingToChange(benchmark::State& state) {
    Shelter s;
    s.mgr->DispatchEmployeesToAllRooms();
    for (FakeStaff* p : s.people)
        if (!p->room) p->fit = p->mild = false;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        s.mgr->DispatchEmployeesToAllRooms();
    }
    allocs.Report(state);
}
BENCHMARK(BM_DispatchNothingToChange)->Unit(benchmark::kMicrosecond);

// 69 hires in three passes over 23 rooms.
void BM_DispatchFills69Places(benchmark::State& state) {
    Shelter s;
    for (auto _ : state) {
        state.PauseTiming();
        s.DismissAll();
        state.ResumeTiming();
        s.mgr->DispatchEmployeesToAllRooms();
    }
    state.counters["hired"] = s.mgr->lastDispatch.hired;
}
BENCHMARK(BM_DispatchFills69Places)->Unit(benchmark::kMicrosecond);

}  // namespace
