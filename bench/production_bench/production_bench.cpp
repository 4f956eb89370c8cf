// The producing rooms' per-event and per-frame checks on the authored tables with stand-in
// templates: the weapon rooms' stop check at a rise of the bullet balance, and the growth and walk
// checks that the work bubbles run every frame, with allocations counted inside the measured calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/base_game.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "game/base/base_components.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/room_farm.h"
#include "game/base/room_livestock.h"
#include "game/base/room_weapon.h"
#include "game/config/config_tables.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_tables.h"
#include "tests/support/room_doubles.h"

namespace {

using namespace game;

// A new game with rooms of one kind on the slots after the door land, each with its workers.
struct Base {
    engine::Engine engine;
    std::map<std::string, engine::GameObject*> templates;
    BuildingMgr* mgr = nullptr;
    std::vector<RoomBase*> rooms;
    std::vector<rooms_test::FakeWorker*> workers;

    Base(RoomType kind, int roomCount, int workersPerRoom) {
        engine::Log::SetEnabled(false);  // as in a release game: the cap lines are never built
        bench_support::StartBaseGame(templates);
        auto& data = *GameDataMgr::Ins();
        for (auto& [id, v] : data.GetCurSceneData()->resType) v = 1e6f;
        data.GetCurSceneData()->resType[ResType::Bullet] = 0;
        BuildingMgr::RegisterProduceForwards();
        mgr = engine::GameObject::Create("BuildingMgr")->AddComponent<BuildingMgr>();
        int n = 0;
        for (auto& [key, save] : *data.GetRoomTabSaveList()) {
            if (static_cast<int>(key) < 21 || n >= roomCount) continue;
            ++n;
            save.tabState = RoomTabState::RS_unlock;
            save.curRoom = std::make_unique<RoomSave>(static_cast<int>(kind));
            save.curRoom->level_big = 3;
            save.curRoom->curWorkstation = workersPerRoom;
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
        for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);
    }
    ~Base() {
        RoomBase::ClearWaitMaterialRegistry();
        PoolMgr::templateLoader() = nullptr;
        GameDataMgr::DestroyInstance();
        engine::Log::SetEnabled(true);
    }
};

// Target: <= 2 us and 0 allocations for the stop check over 3 weapon rooms, whether the balance
// sits under the caps (arg 0) or at them with every worker already waiting (arg 1).
void BM_WeaponStopCheck3Rooms(benchmark::State& state) {
    Base base(RoomType::weapon, 3, 2);
    if (state.range(0) == 1) GameDataMgr::Ins()->GetCurSceneData()->resType[ResType::Bullet] = 1e5f;
    base.mgr->StopWeaponWorkersAtBulletCap();
    state.counters["rooms"] = static_cast<double>(base.mgr->GetRooms(RoomType::weapon).size());
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        base.mgr->StopWeaponWorkersAtBulletCap();
    }
    allocs.Report(state);
}
BENCHMARK(BM_WeaponStopCheck3Rooms)->Arg(0)->Arg(1);

// Target: <= 0.2 us per worker per frame for the farm's growth check and the livestock walk check,
// over a cycle's elapsed times.
template <RoomType kKind>
void BM_GrowthOrWalkCheck(benchmark::State& state) {
    Base base(kKind, 1, 1);
    RoomBase* room = base.rooms.front();
    rooms_test::FakeWorker* worker = base.workers.front();
    const float t = room->GetBuffedProduceTime();
    float elapsed = 0;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        room->CheckWorkCD(worker, elapsed);
        elapsed += 1.f / 60.f;
        if (elapsed > t) elapsed = 0;
    }
    allocs.Report(state);
}
BENCHMARK(BM_GrowthOrWalkCheck<RoomType::farm>)->Name("BM_FarmGrowthCheck");
BENCHMARK(BM_GrowthOrWalkCheck<RoomType::livestock>)->Name("BM_LivestockWalkCheck");

}  // namespace
