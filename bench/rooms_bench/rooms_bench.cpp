// The rooms' steady costs on the authored tables with stand-in templates: a frame of 25 rooms with
// 75 workers in their cycles, one cycle's end and resume, and the chapter start of the slot map
// with 25 rooms, with allocations counted inside the measured calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/base_game.h"
#include "engine/core/core.h"
#include "game/base/base_components.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/config/config_tables.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_tables.h"
#include "tests/support/room_doubles.h"

namespace {

using namespace game;

// A new game with every land open and 25 rooms of producing kinds at big level 3 (four
// workstations), three workers each, all of them working; balances high enough never to wait.
struct Base {
    engine::Engine engine;
    std::map<std::string, engine::GameObject*> templates;
    BuildingMgr* mgr = nullptr;
    std::vector<RoomBase*> rooms;
    std::vector<rooms_test::FakeWorker*> workers;

    explicit Base(int workersPerRoom) {
        bench_support::StartBaseGame(templates);
        auto& data = *GameDataMgr::Ins();
        Fill();
        mgr = engine::GameObject::Create("BuildingMgr")->AddComponent<BuildingMgr>();
        // Rooms on the 25 slots after the door land, of the kinds that take and make materials.
        const RoomType kinds[] = {RoomType::lumber_plant, RoomType::sawmill, RoomType::power_plant, RoomType::farm,
                                  RoomType::boil_water, RoomType::brewery, RoomType::forge};
        int n = 0;
        for (auto& [key, save] : *data.GetRoomTabSaveList()) {
            if (static_cast<int>(key) < 21 || n >= 25) continue;
            const RoomType kind = kinds[n++ % 7];
            save.tabState = RoomTabState::RS_unlock;
            save.curRoom = std::make_unique<RoomSave>(static_cast<int>(kind));
            save.curRoom->level_big = 3;
            save.curRoom->curWorkstation = 3;
        }
        mgr->OnInit();
        for (auto& r : mgr->allRoom) {
            rooms.push_back(r.get());
            for (int w = 0; w < workersPerRoom; ++w) {
                auto* worker = engine::GameObject::Create("worker")->AddComponent<rooms_test::FakeWorker>();
                workers.push_back(worker);
                r->AddRole(worker);
                r->BeginWork(worker);
            }
        }
        for (int i = 0; i < 120; ++i) engine.Step(1.f / 60.f);  // warm: first frames, first pools
    }
    ~Base() {
        RoomBase::ClearWaitMaterialRegistry();
        PoolMgr::templateLoader() = nullptr;
        GameDataMgr::DestroyInstance();
    }
    static void Fill() {
        for (auto& [id, v] : GameDataMgr::Ins()->GetCurSceneData()->resType) v = 1e6f;
    }
};

// Target: <= 0.1 ms a frame and 0 allocations after warm-up for 25 rooms and 75 workers.
void BM_Frame25Rooms75Workers(benchmark::State& state) {
    Base base(3);
    state.counters["rooms"] = static_cast<double>(base.rooms.size());
    state.counters["workers"] = static_cast<double>(base.workers.size());
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        base.engine.Step(1.f / 60.f);
    }
    allocs.Report(state);
}
BENCHMARK(BM_Frame25Rooms75Workers);

// Target: <= 5 us for one cycle's end (pay, spend, next cycle) and a resume of it.
void BM_WorkOverAndBeginWork(benchmark::State& state) {
    Base base(1);
    RoomBase* room = base.rooms.front();
    rooms_test::FakeWorker* worker = base.workers.front();
    int n = 0;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        room->WorkOver(worker);
        room->BeginWork(worker);
        if (++n % 64 == 0) {  // the gain effects go back to their pool, as they do in play
            state.PauseTiming();
            Base::Fill();
            for (int i = 0; i < 61; ++i) base.engine.Step(1.f / 60.f);
            state.ResumeTiming();
        }
    }
    allocs.Report(state);
}
BENCHMARK(BM_WorkOverAndBeginWork);

// Target: <= 30 ms for the slot map's start with 25 rooms (pools warm, as after the first load).
void BM_ChapterStartSlotMap(benchmark::State& state) {
    Base base(0);
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        base.mgr->OnInit();
    }
    state.counters["rooms"] = static_cast<double>(base.mgr->allRoom.size());
    allocs.Report(state);
}
BENCHMARK(BM_ChapterStartSlotMap)->Unit(benchmark::kMillisecond);

}  // namespace
