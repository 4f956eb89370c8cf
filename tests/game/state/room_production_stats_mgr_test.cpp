// Production figures: per-room rates from staffing, levels and buffed cycles, the totals, the
// lazy rebuild, and the supply faces.
#include <gtest/gtest.h>

#include "support/hub_fakes.h"

namespace {

using namespace hub_test;
using RL = RoomLayout;

class ProductionStats : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        stats = RoomProductionStatsMgr::Ins();
        ASSERT_NE(stats, nullptr);
        stats->ResetForTests();
        level.OutPutMatID = static_cast<std::int16_t>(ResType::WoodBoard);
        cost.CostMatID = {static_cast<std::int16_t>(ResType::Wood), static_cast<std::int16_t>(ResType::Electricity)};
    }
    // A working room: T seconds per cycle, O per cycle, costs per cycle, `stations` taken.
    FakeRoom& Producer(RL key, RoomType kind, float T, float O, std::vector<float> costs, int stations) {
        FakeRoom& r = map.AddRoom(key, kind);
        r.levelRow = &level;
        r.produceTime = T;
        r.outputPerCycle = O;
        r.costRow = &cost;
        r.costValues = std::move(costs);
        r.occupied = stations;
        stats->RegisterRoom(&r);
        return r;
    }
    RoomProductionStatsMgr* stats = nullptr;
    BuildLevel_ExcleField level{};
    BuildCost_ExcleField cost{};
    std::deque<FakeRole> staff;
};

TEST_F(ProductionStats, OutputCountsEffectiveWorkersUseCountsStations) {
    FakeRoom& mill = Producer(RL::RL_2_1, RoomType::sawmill, 30.f, 2.f, {1.f, 0.5f}, 3);
    FakeRole& slow = staff.emplace_back();
    slow.efficiency = 0.5f;
    FakeRole& eating = staff.emplace_back();
    eating.state = WorkState::eating;  // not at work: no output
    FakeRole& noStation = staff.emplace_back();
    noStation.workIndex = -1;
    mill.staff = {&slow, &eating, &noStation};
    EXPECT_TRUE(stats->dirty);
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::WoodBoard), 0);  // the query rebuilds
    const auto* r = stats->GetRoomRates(&mill);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->assignedWorkerCount, 3);
    EXPECT_FLOAT_EQ(r->outputPerMin.Get(ResType::WoodBoard), 0.5f * 2.f * 2.f);  // 0.5 worker x 2 cycles x 2
    EXPECT_FLOAT_EQ(r->consumePerMin.Get(ResType::Wood), 2.f * 1.f * 3.f);
    EXPECT_FLOAT_EQ(stats->totalConsumePerMin.Get(ResType::Electricity), 2.f * 0.5f * 3.f);
    EXPECT_TRUE(stats->RebulidComplete());
    // Nobody really at work: output falls back to the taken stations.
    slow.state = WorkState::sleep;
    stats->MarkDirty();
    stats->EnsureRatesUpToDate();
    EXPECT_FLOAT_EQ(stats->totalOutputPerMin.Get(ResType::WoodBoard), 3.f * 2.f * 2.f);
}

TEST_F(ProductionStats, RoomsThatAddNothing) {
    Producer(RL::RL_2_1, RoomType::dorm, 10.f, 1.f, {1.f, 1.f}, 2);
    Producer(RL::RL_1_2, RoomType::explore, 10.f, 1.f, {1.f, 1.f}, 2);
    Producer(RL::RL_2_2, RoomType::farm, 0.f, 1.f, {1.f, 1.f}, 2);  // no cycle time
    FakeRoom& noRow = Producer(RL::RL_2_3, RoomType::farm, 10.f, 1.f, {1.f, 1.f}, 2);
    noRow.levelRow = nullptr;
    FakeRoom& gone = Producer(RL::RL_2_4, RoomType::farm, 10.f, 1.f, {1.f, 1.f}, 2);
    gone.alive = false;
    FakeRoom& odd = Producer(RL::RL_2_5, RoomType::farm, 10.f, 1.f, {1.f, 1.f}, 2);
    odd.save->RoomId = 99;  // a saved kind outside the room kinds
    stats->RebuildAllRates();
    stats->RebuildAllRates();
    EXPECT_TRUE(stats->totalOutputPerMin.empty());
    EXPECT_TRUE(stats->totalConsumePerMin.empty());
    EXPECT_EQ(stats->GetRoomRates(stats->rooms[0])->assignedWorkerCount, 0);  // a dormitory has no stations
    EXPECT_EQ(logs.Count("slot 25 holds a room of unknown kind 99"), 1u);
}

TEST_F(ProductionStats, TheFastestCycleAndTheCanteen) {
    FakeRoom& fast = Producer(RL::RL_2_1, RoomType::farm, 0.1f, 1.f, {}, 1);
    stats->RebuildAllRates();
    EXPECT_NEAR(stats->GetRoomRates(&fast)->outputPerMin.Get(ResType::WoodBoard), 600.f, 1e-3f);
    // The canteen always counts its taken stations, whatever its cooks' efficiency.
    FakeRoom& canteen = Producer(RL::RL_2_2, RoomType::canteen, 60.f, 1.f, {}, 2);
    FakeRole& cook = staff.emplace_back();
    cook.efficiency = 0.1f;
    canteen.staff = {&cook};
    stats->RebuildAllRates();
    EXPECT_FLOAT_EQ(stats->GetRoomRates(&canteen)->outputPerMin.Get(ResType::WoodBoard), 2.f);
    stats->UnregisterRoom(&fast);
    stats->RebuildAllRates();
    EXPECT_EQ(stats->GetRoomRates(&fast), nullptr);
    EXPECT_FLOAT_EQ(stats->totalOutputPerMin.Get(ResType::WoodBoard), 2.f);
}

TEST_F(ProductionStats, Faces) {
    auto& mgr = *GameDataMgr::Ins();
    auto setRes = [&mgr](ResType t, int v) { mgr.SetResNum(t, v - mgr.GetResNum(t), false); };
    // Electricity: minutes of stock at the current use.
    setRes(ResType::Electricity, 300);
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Electricity), 0);  // nobody uses it
    Producer(RL::RL_2_1, RoomType::farm, 60.f, 0.f, {0.f, 20.f}, 1);  // 20 a minute
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Electricity), 1);  // 15 minutes
    setRes(ResType::Electricity, 420);
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Electricity), 0);
    setRes(ResType::Electricity, 200);
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Electricity), 2);

    // Water per worker, at least one worker.
    setRes(ResType::Water, 0);
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Water), 2);
    setRes(ResType::Water, 1);
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Water), 0);  // nobody: counts as one
    FakeRole w[4];
    roster.workers = {&w[0], &w[1], &w[2], &w[3]};
    setRes(ResType::Water, 3);
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Water), 1);
    setRes(ResType::Water, 2);
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Water), 2);

    // Food: the canteens' stock.
    map.AddRoom(RL::RL_2_2, RoomType::canteen).save->food = 3;
    map.AddRoom(RL::RL_2_3, RoomType::canteen).save->food = 1;
    EXPECT_EQ(stats->GetSupplyFaceIndex(ResType::Food), 0);

    // Other resources: output against use.
    struct Case {
        float out, use;
        int face;
    } cases[] = {{0, 0, 0}, {5, 0, 0}, {11, 10, 0}, {10, 10, 1}, {8, 10, 1}, {7.99f, 10, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(RoomProductionStatsMgr::MoodFromOutputVsConsume(c.out, c.use), c.face) << c.out << " vs " << c.use;
}

}  // namespace
