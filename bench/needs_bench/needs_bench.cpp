// The booking services of the rooms that serve needs, on the authored tables: the canteen a
// hungry survivor goes to (3 canteens, 120 survivors booked or queueing across them) and the
// nearest drinking spot over 4 water rooms, with allocations counted inside the measured calls.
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
#include "game/base/room_canteen.h"
#include "game/base/room_water.h"
#include "game/config/config_tables.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_tables.h"
#include "tests/support/room_doubles.h"

namespace {

using namespace game;

struct Shelter {
    engine::Engine engine;
    std::map<std::string, engine::GameObject*> templates;
    BuildingMgr* mgr = nullptr;
    std::vector<rooms_test::FakeGuest*> guests;

    Shelter() {
        bench_support::StartBaseGame(templates);
        auto& data = *GameDataMgr::Ins();
        const std::pair<int, RoomType> rooms[] = {{21, RoomType::canteen},    {22, RoomType::canteen},
                                                  {23, RoomType::canteen},    {31, RoomType::boil_water},
                                                  {32, RoomType::boil_water}, {33, RoomType::water_treatment_plant},
                                                  {34, RoomType::water_treatment_plant}};
        for (auto [key, kind] : rooms) {
            BuildingSave* save = data.GetRoomTabSave(static_cast<RoomLayout>(key));
            save->ConstRoomId = static_cast<int>(kind);
            save->tabState = RoomTabState::RS_unlock;
            save->curRoom = std::make_unique<RoomSave>(static_cast<int>(kind));
            save->curRoom->level_big = 3;
            save->curRoom->curWorkstation = 3;
        }
        mgr = engine::GameObject::Create("BuildingMgr")->AddComponent<BuildingMgr>();
        mgr->OnInit();
        for (int i = 0; i < 120; ++i) engine.Step(1.f / 60.f);
        // 120 survivors; 40 booked on the road to each canteen, each with some stock.
        const auto& canteens = mgr->GetRooms(RoomType::canteen);
        for (std::size_t c = 0; c < canteens.size(); ++c) {
            auto* canteen = dynamic_cast<Room_Canteen*>(canteens[c].get());
            canteen->ReceiveDistributedFood(10 + 5 * static_cast<int>(c), false);
            for (int i = 0; i < 40; ++i) {
                auto* g = engine::GameObject::Create("guest")->AddComponent<rooms_test::FakeGuest>();
                guests.push_back(g);
                if (i < 8) canteen->AddHaveMealRole(g);
            }
        }
    }
    ~Shelter() {
        RoomBase::ClearWaitMaterialRegistry();
        PoolMgr::templateLoader() = nullptr;
        GameDataMgr::DestroyInstance();
    }
};

// Target: <= 5 us for one canteen choice.
void BM_CheckCanToCanteen(benchmark::State& state) {
    Shelter s;
    rooms_test::FakeGuest* g = s.guests.back();
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        benchmark::DoNotOptimize(s.mgr->CheckCanToCanteen(g));
    }
    allocs.Report(state);
}
BENCHMARK(BM_CheckCanToCanteen);

// Target: <= 1 us for the nearest drinking spot over 4 water rooms.
void BM_GetDrinkWaterTargetRoom(benchmark::State& state) {
    Shelter s;
    rooms_test::FakeGuest* g = s.guests.front();
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        benchmark::DoNotOptimize(s.mgr->GetDrinkWaterTargetRoom(g));
    }
    allocs.Report(state);
}
BENCHMARK(BM_GetDrinkWaterTargetRoom);

}  // namespace
