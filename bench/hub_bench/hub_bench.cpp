// The rule hub's steady costs: rebuilding the production figures of 25 staffed rooms, a face
// query on clean figures, and the hub's fixed step with three fleets on the road, with
// allocations counted inside the measured calls.
#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "game/config/config_tables.h"
#include "game/state/clock_hooks.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/state/state_hooks.h"
#include "game/state/state_tables.h"

namespace {

using namespace game;

struct BenchRole : IHubRole {
    float efficiency = 0.9f;
    bool IsAlive() const override { return true; }
    RoleAtts* Atts() override { return nullptr; }
    bool IsHero() const override { return false; }
    bool CanWorkByHealth() const override { return true; }
    bool CanWorkByNegativeStates() const override { return true; }
    void ResetAttrBubble() override {}
    float WorkEfficiencyRate() const override { return efficiency; }
    int WorkIndex() const override { return 0; }
    WorkState CurWorkState() const override { return WorkState::working; }
};

// A room whose answers are plain fields or constants, so the timing falls on the statistics code
// and not on working out buffs or staffing. The pointers and the span it returns refer to its own
// members, so the room must stay at one address and costs must not be resized while they are in
// use.
struct BenchRoom : IHubRoom {
    RoomSave save;
    RoomType kind = RoomType::lumber_plant;
    BuildLevel_ExcleField level{};
    BuildCost_ExcleField cost{};
    // Two amounts, as many as the CostMatID entries the shelter gives each room.
    std::vector<float> costs{1.f, 0.5f};
    BenchRole staff[3];
    RoomSave* Save() override { return &save; }
    RoomType Kind() const override { return kind; }
    RoomLayout Layout() const override { return RoomLayout::RL_2_1; }
    int CurWorker() const override { return 3; }
    int MaxWorker() const override { return 3; }
    int OccupiedWorkstations() const override { return 3; }
    const BuildLevel_ExcleField* LevelRow() const override { return &level; }
    float BuffedProduceTime() const override { return 12.f; }
    float BuffedOutputMatF() const override { return 2.f; }
    const BuildCost_ExcleField* CostRow() const override { return &cost; }
    std::span<const float> CostValues() const override { return costs; }
    int StaffCount() const override { return 3; }
    // No range check: i must be 0 to 2, in step with StaffCount().
    IHubRole* Staff(int i) override { return &staff[i]; }
};

// 25 rooms of the usual kinds, each with three workers.
struct Shelter {
    engine::Engine engine;
    // A deque, because emplace_back leaves existing elements where they are. The addresses given
    // to RegisterRoom stay valid while later rooms are added, which a growing vector would not
    // ensure.
    std::deque<BenchRoom> rooms;
    RoomProductionStatsMgr* stats = nullptr;
    Shelter() {
        StateTables::ReadSheetsFrom(ConfigTables::DirectorySource(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"));
        auto& mgr = *GameDataMgr::Ins();
        // The tables are read first and fresh game data is put in place before the statistics are
        // fetched and rooms registered, so each run starts from new data.
        mgr.data = std::make_unique<GameData>();
        mgr.data->Init();
        stats = RoomProductionStatsMgr::Ins();
        const RoomType kinds[] = {RoomType::canteen, RoomType::lumber_plant, RoomType::farm, RoomType::boil_water,
                                  RoomType::power_plant, RoomType::dorm, RoomType::sawmill};
        for (int i = 0; i < 25; ++i) {
            BenchRoom& r = rooms.emplace_back();
            // With seven kinds over 25 rooms, the first four kinds get four rooms each and the
            // last three get three.
            r.kind = kinds[i % 7];
            r.save.RoomId = static_cast<int>(r.kind);
            r.level.OutPutMatID = static_cast<std::int16_t>(1 + i % 13);
            // The first material is three places on from the room's output in a ring of 13, so it
            // is never the output itself: room 0 makes 1 and uses 4, room 12 makes 13 and uses 3.
            r.cost.CostMatID = {static_cast<std::int16_t>(1 + (i + 3) % 13), static_cast<std::int16_t>(ResType::Electricity)};
            stats->RegisterRoom(&r);
        }
        // Brings the figures up to date once, so the first rebuild is outside the measured loops
        // and the face queries start on clean figures.
        stats->EnsureRatesUpToDate();
    }
};

void BM_RebuildRates25Rooms(benchmark::State& state) {
    Shelter shelter;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        // The figures are current after the previous pass, so each iteration marks them dirty
        // first; otherwise the loop would time the call with nothing to rebuild.
        shelter.stats->MarkDirty();
        shelter.stats->EnsureRatesUpToDate();
    }
    benchmark::DoNotOptimize(shelter.stats->totalOutputPerMin.Get(ResType::Wood));
    allocs.Report(state);
}
BENCHMARK(BM_RebuildRates25Rooms);

void BM_CleanFaceQuery(benchmark::State& state) {
    Shelter shelter;
    int sum = 0;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        sum += shelter.stats->GetSupplyFaceIndex(ResType::WoodBoard);
        sum += shelter.stats->GetSupplyFaceIndex(ResType::Water);
    }
    benchmark::DoNotOptimize(sum);
    allocs.Report(state);
}
BENCHMARK(BM_CleanFaceQuery);  // two queries per iteration

// Empty answers to the exploration callbacks, so the hub has a receiver to call and the measured
// step carries no cost from the receiver's side.
struct NullExplore : IStateExploreHooks {
    void OnArrivedEvent(ExploreCarFleetSaveData&, ExploreEventSaveData&) override {}
    void OnArriveEndPoint(ExploreCarFleetSaveData&, ExploreEventSaveData*) override {}
    void OnArriveBase(ExploreCarFleetSaveData&) override {}
    void FlashExploreScene(int) override {}
    void GetCarTeamExploreReward(int) override {}
    void CarBack(int) override {}
    void InjureCarRoles(int) override {}
};

// Times one fixed step of the hub under conditions held still: guide finished, no input, the clock
// put back to nine each time, and fleets that stay on the road. The setup writes through the
// shared managers and hooks, so the end of the function undoes the explore hook, the hub and the
// game data.
void BM_HubFixedStepThreeFleets(benchmark::State& state) {
    engine::Engine engine;
    StateTables::ReadSheetsFrom(ConfigTables::DirectorySource(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"));
    auto& mgr = *GameDataMgr::Ins();
    mgr.data = std::make_unique<GameData>();
    mgr.data->Init();
    mgr.SetGuideStep(GuideStep::guideOver);
    ClockHooks::Get().anyInputDown = [] { return false; };
    NullExplore explore;
    StateHooks::Get().explore = &explore;
    GlobalMethod::Init();
    GlobalMethod& hub = *GlobalMethod::Ins();
    hub.StartCaculateDayOrNight = true;
    SceneData* scene = mgr.GetCurSceneData(-1);
    ExploreSaveData& ex = scene->exploreSaveData;
    ex.isUnlockExploreSystem = true;
    // A huge time, like the fleets' below, to keep a scene refresh out of the measured steps.
    ex.sceneFlashTime = 1e9f;
    for (int i = 0; i < 3; ++i) {
        // The list holds unique_ptrs, so f refers to the fleet itself and stays valid as the list
        // grows; the same holds for ev.
        auto& f = *ex.carFleetSaveList.emplace_back(std::make_unique<ExploreCarFleetSaveData>());
        f.carFeetIndex = i;
        f.state = i == 2 ? 4 : 3;  // two outbound, one coming back
        // A tiny speed against huge travel times, with the nearest event at 1000, keeps the fleets
        // from arriving during the run, so each step does the same travelling work.
        f.sendSpeed = 1e-6f;
        f.totalSendTime = 1e9f;
        f.backTime = 1e9f;
        for (int e = 0; e < 4; ++e) {
            auto& ev = *f.eventSaveDataList.emplace_back(std::make_unique<ExploreEventSaveData>());
            ev.eventPosX = 1000.f * static_cast<float>(e + 1);
            ev.eventCompleteState = 1;
        }
    }
    // Turns nine game hours, 32,400 game seconds, into the scene clock's own unit by dividing by
    // the day rate; at a rate of 60, for example, that would be 540.
    const float nineOClock = 9.f * 3600.f / hub.dayOrNight_Rate;
    scene->dayOrNightTime = nineOClock;
    hub.FixedUpdateStep(0.02f);  // enter the phase once
    // Run once here, so whatever this slower update sets up is done before allocations are
    // counted.
    hub.ThreeSecondUpdate();
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        scene->dayOrNightTime = nineOClock;  // same minute: no phase change
        hub.FixedUpdateStep(0.02f);
    }
    // The cars did move: the outbound car's clock ran with the steps.
    state.counters["carSeconds"] = static_cast<double>(ex.carFleetSaveList[0]->sendTime);
    allocs.Report(state);
    // The hook points at the local explore object, so it is cleared before that object goes. The
    // hub is destroyed ahead of the game data, and scene and ex, which point into that data, are
    // not used after this point.
    StateHooks::Get().explore = nullptr;
    GlobalMethod::DestroyInstance();
    GlobalMethod::ResetForTests();
    GameDataMgr::DestroyInstance();
}
BENCHMARK(BM_HubFixedStepThreeFleets);

}  // namespace
