// Newcomers and the bed slots they reserve: grants within the free slots, parking in battle,
// the tutorial block, release on resolution, one morning arrival a session, and the repair of
// leaked reservations at load.
#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/state/game_data.h"
#include "game/survivors/role_base.h"
#include "game/survivors/survivor_arrival_mgr.h"

namespace {

using game::SurvivorArrivalMgr;
using game::SurvivorArrivalSource;

struct FakeWorld final : game::IArrivalWorld {
    game::SceneData scene;
    int beds = 10, saves = 8, cycles = 0, spawned = 0;
    bool guide = false, battle = false, morning = true, roster = true;
    float now = 0;
    game::SceneData* Scene() override { return &scene; }
    int MaxWorkCount() override { return beds; }
    int CurWorkCount() override { return saves; }
    bool GuideBlocking() override { return guide; }
    bool InBattle() override { return battle; }
    float Now() override { return now; }
    bool SpawnWalkIn() override {
        ++spawned;
        return true;
    }
    int LiveDay() override { return scene.liveDay; }
    bool MorningNow() override { return morning; }
    bool BattleTimeNow() override { return battle; }
    bool HasRoster() override { return roster; }
    bool RetrySlotWait(game::RoomBase*, game::Role_Base* role, bool) override {
        retried.push_back(role);
        return retryRuns;
    }
    bool IsBroadcastRoom(game::RoomBase* room) override { return room && room == broadcast; }
    int RunningBroadcastCycles() override { return cycles; }
    void BroadcastRooms(std::vector<game::RoomBase*>& out) override {
        out.clear();
        if (broadcast) out.push_back(broadcast);
    }
    int BroadcastCycleOf(game::RoomBase* room, const game::Role_Base& role) override {
        auto it = cycleOf.find(&role);
        return room == broadcast && it != cycleOf.end() ? it->second : -1;
    }
    void JobWorkers(std::vector<game::Role_Base*>& out) override { out = jobWorkers; }
    bool SpawnAtDormDoor(int count) override {
        dormDoorSpawns += count;
        return true;
    }
    int dormDoorSpawns = 0;
    // The broadcast room (an address compared only), its workers and their cycles.
    game::RoomBase* broadcast = nullptr;
    std::vector<game::Role_Base*> jobWorkers;
    std::map<const game::Role_Base*, int> cycleOf;
    std::vector<game::Role_Base*> retried;
    bool retryRuns = false;
};

class Arrival : public ::testing::Test {
protected:
    void SetUp() override {
        mgr = engine::GameObject::Create("SurvivorArrivalMgr")->AddComponent<SurvivorArrivalMgr>();
        mgr->SetWorld(&world);
        world.scene.survivorArrivalReservedSlotCount = 1;
    }
    game::SceneData& s() { return world.scene; }
    engine::Engine engine_;
    FakeWorld world;
    SurvivorArrivalMgr* mgr = nullptr;
};

TEST_F(Arrival, GrantsWithinTheFreeSlotsAndParksOnlyBroadcastRecruits) {
    // 10 beds, 8 saves, 1 reserved: one slot is free.
    struct Case { SurvivorArrivalSource source; int parkedRecruits; };
    for (const Case c : {Case{SurvivorArrivalSource::BroadcastRecruit, 1}, Case{SurvivorArrivalSource::BedUpgrade, 0},
                         Case{SurvivorArrivalSource::DailyAuto, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.source));
        s().survivorArrivalReservedSlotCount = 1;
        s().survivorWalkInInFlightCount = 0;
        s().pendingBroadcastRecruitCount = 0;
        mgr->walkInSpawnQueueRemaining = 0;
        EXPECT_EQ(mgr->TryRequestArrivals(2, c.source), 1);
        EXPECT_EQ(s().survivorArrivalReservedSlotCount, 2);
        EXPECT_EQ(s().survivorWalkInInFlightCount, 1);
        EXPECT_EQ(mgr->walkInSpawnQueueRemaining, 1);
        EXPECT_EQ(s().pendingBroadcastRecruitCount, c.parkedRecruits);
        EXPECT_EQ(mgr->GetFreeArrivalSlots(), 0);
    }
}

TEST_F(Arrival, BattleParksTheRequestAndTheMorningServesIt) {
    world.battle = true;
    EXPECT_EQ(mgr->TryRequestArrivals(1, SurvivorArrivalSource::DailyAuto), 0);
    EXPECT_EQ(s().pendingBedUpgradeSurvivorCount, 1);
    EXPECT_EQ(s().survivorArrivalReservedSlotCount, 1);
    mgr->FlushPendingBedUpgradeAfterCombat();  // still battle time: nothing
    EXPECT_EQ(s().pendingBedUpgradeSurvivorCount, 1);
    world.battle = false;
    mgr->morningDailyAutoEnteredThisSession = true;  // this morning's own arrival already ran
    mgr->OnEnterMorningDaySegment();
    EXPECT_EQ(s().pendingBedUpgradeSurvivorCount, 0);
    EXPECT_EQ(s().survivorWalkInInFlightCount, 1);
}

TEST_F(Arrival, TheTutorialBlocksEveryRequestAndParksNothing) {
    world.guide = true;
    world.battle = true;
    EXPECT_EQ(mgr->TryRequestArrivals(2, SurvivorArrivalSource::BroadcastRecruit), 0);
    EXPECT_EQ(s().pendingBroadcastRecruitCount, 0);
    EXPECT_EQ(s().pendingBedUpgradeSurvivorCount, 0);
    EXPECT_EQ(s().survivorArrivalReservedSlotCount, 1);
}

TEST_F(Arrival, AResolvedWalkInReleasesItsSlotWhetherItEnteredOrNot) {
    const int freeBefore = mgr->GetFreeArrivalSlots();
    ASSERT_EQ(mgr->TryRequestArrivals(1, SurvivorArrivalSource::DailyAuto), 1);
    // Destroyed for want of a bed: the slot comes back, the free count is what it was.
    mgr->NotifySurvivorWalkInResolved(false, "NewRoleGotoDorm");
    EXPECT_EQ(mgr->GetFreeArrivalSlots(), freeBefore);
    EXPECT_EQ(s().survivorWalkInInFlightCount, 0);
    // Entered: its save now counts instead of its reservation.
    ASSERT_EQ(mgr->TryRequestArrivals(1, SurvivorArrivalSource::DailyAuto), 1);
    world.saves += 1;
    mgr->NotifySurvivorWalkInResolved(true, "NewRoleGotoDorm");
    EXPECT_EQ(s().survivorArrivalReservedSlotCount, 1);
    // A stray resolution never drives the counts below zero.
    mgr->NotifySurvivorWalkInResolved(true, "stray");
    mgr->NotifySurvivorWalkInResolved(true, "stray");
    EXPECT_EQ(s().survivorWalkInInFlightCount, 0);
    EXPECT_EQ(s().survivorArrivalReservedSlotCount, 0);
}

TEST_F(Arrival, ReservationsFailWithoutFreeSlotsAndLeaveTheCounts) {
    world.beds = 9;  // 9 - 8 - 1 = 0 free
    EXPECT_FALSE(mgr->TryAddSurvivorSlotReserve(1, "guangBoBeginCD roomLayout=52", true));
    EXPECT_EQ(s().survivorArrivalReservedSlotCount, 1);
    world.beds = 11;
    EXPECT_TRUE(mgr->TryAddSurvivorSlotReserve(2, "guangBoBeginCD roomLayout=52", true));
    EXPECT_EQ(s().survivorArrivalReservedSlotCount, 3);
}

TEST_F(Arrival, OneMorningArrivalPerSessionAndACatchUpAfterARestart) {
    world.beds = 20;
    mgr->OnEnterMorningDaySegment();
    EXPECT_EQ(s().survivorWalkInInFlightCount, SurvivorArrivalMgr::DailyAutoArrivalCap);
    mgr->TryCatchUpDailyAutoIfMissed();  // same session: nothing more
    EXPECT_EQ(s().survivorWalkInInFlightCount, SurvivorArrivalMgr::DailyAutoArrivalCap);
    // A new session in the same morning: the flag lives in memory only.
    mgr->ResetMorningDailyAutoSessionFlag();
    mgr->TryCatchUpDailyAutoIfMissed();
    EXPECT_EQ(s().survivorWalkInInFlightCount, 2 * SurvivorArrivalMgr::DailyAutoArrivalCap);
    EXPECT_EQ(s().lastSurvivorDailyArrivalMorningSerial, s().morningSegmentSerial);
}

TEST_F(Arrival, LoadRepairsLeakedReservationsAndResumesWalkIns) {
    s().survivorArrivalReservedSlotCount = 5;
    s().survivorWalkInInFlightCount = 1;
    world.cycles = 2;
    mgr->ReconcileReservedSlotsAfterLoad();
    EXPECT_EQ(s().survivorArrivalReservedSlotCount, 3);
    s().survivorArrivalReservedSlotCount = 2;  // under the minimum: left alone
    mgr->ReconcileReservedSlotsAfterLoad();
    EXPECT_EQ(s().survivorArrivalReservedSlotCount, 2);
    mgr->ResumePendingWalkInSurvivorsIfAny();
    EXPECT_EQ(mgr->walkInSpawnQueueRemaining, 1);
    // The queue creates one newcomer a frame, at least half a second apart.
    mgr->walkInSpawnQueueRemaining = 2;
    mgr->TickWalkInSpawnQueue();
    mgr->TickWalkInSpawnQueue();
    EXPECT_EQ(world.spawned, 1);
    world.now = 2;
    mgr->TickWalkInSpawnQueue();
    EXPECT_EQ(world.spawned, 2);
}

TEST_F(Arrival, ADormsNewBedsLetTwoInAtADormDoorInBattleTimeElseTheyWalkIn) {
    world.beds = 20;
    world.battle = true;
    mgr->OnDormBedCapacityIncreasedByAdvance();
    EXPECT_EQ(world.dormDoorSpawns, SurvivorArrivalMgr::BedUpgradeArrivalPerEvent);
    EXPECT_EQ(mgr->walkInSpawnQueueRemaining, 0) << "nobody walks in through the gate into the battle";
    EXPECT_EQ(s().pendingBedUpgradeSurvivorCount, 0);
    world.battle = false;
    mgr->OnDormBedCapacityIncreasedByAdvance();
    EXPECT_EQ(world.dormDoorSpawns, SurvivorArrivalMgr::BedUpgradeArrivalPerEvent);
    EXPECT_EQ(mgr->walkInSpawnQueueRemaining, SurvivorArrivalMgr::BedUpgradeArrivalPerEvent);
}

TEST_F(Arrival, TheRestoreResumesOnlyTheWalkInsNotYetQueuedOrWalking) {
    // The morning's grant came before the survivors were back: its walk-ins are queued already.
    world.beds = 20;
    ASSERT_EQ(mgr->TryRequestArrivals(2, SurvivorArrivalSource::DailyAuto), 2);
    mgr->TickWalkInSpawnQueue();  // one is created and walks in
    mgr->ResumePendingWalkInSurvivorsIfAny();
    EXPECT_EQ(mgr->walkInSpawnQueueRemaining, 1);
    world.now = 2;
    mgr->TickWalkInSpawnQueue();
    mgr->TickWalkInSpawnQueue();
    EXPECT_EQ(world.spawned, 2) << "never more newcomers than were granted";
    // One was saved walking (a save from the last session): it comes again.
    mgr->NotifySurvivorWalkInResolved(true, "NewRoleGotoDorm");
    mgr->NotifySurvivorWalkInResolved(true, "NewRoleGotoDorm");
    s().survivorWalkInInFlightCount = 1;
    mgr->ResumePendingWalkInSurvivorsIfAny();
    EXPECT_EQ(mgr->walkInSpawnQueueRemaining, 1);
}

TEST_F(Arrival, APopulationChangeRetriesTheBroadcastWorkersWhoseCycleDoesNotRun) {
    alignas(8) static char roomAddress[1];
    world.broadcast = reinterpret_cast<game::RoomBase*>(roomAddress);
    using game::WorkState;
    // Who waits for a slot: a worker at (or on its way to) its desk whose own cycle is idle.
    struct Case { const char* who; WorkState state; int cycle; bool dead; bool waits; };
    const Case cases[] = {
        {"at its desk, cycle idle", WorkState::working, 0, false, true},
        {"on its way, cycle idle", WorkState::worke_OnPath, 0, false, true},
        {"its cycle runs", WorkState::working, 1, false, false},
        {"works elsewhere", WorkState::working, -1, false, false},
        {"off work", WorkState::NONE, 0, false, false},
        {"dead", WorkState::working, 0, true, false},
    };
    std::vector<game::Role_Base*> waiting;
    std::vector<game::RoleSave> saves(std::size(cases));
    for (const Case& c : cases) {
        auto* role = engine::GameObject::Create(c.who)->AddComponent<game::Role_Base>();
        role->roleSave = &saves[static_cast<std::size_t>(&c - cases)];
        role->SetWorkState(c.state);
        role->m_die = c.dead;
        world.jobWorkers.push_back(role);
        world.cycleOf[role] = c.cycle;
        if (c.waits) waiting.push_back(role);
    }
    mgr->OnPopulationChanged();
    // Registered and retried at once; the retry failed, so they stay for the next pass in 5 s.
    ASSERT_EQ(mgr->guangBoSlotWaiters.size(), waiting.size());
    for (const auto& x : mgr->guangBoSlotWaiters) {
        EXPECT_NE(std::find(waiting.begin(), waiting.end(), x.role.get()), waiting.end());
        EXPECT_FALSE(x.waitNextProduceCd);
        EXPECT_FLOAT_EQ(x.nextAttemptTime, world.now + SurvivorArrivalMgr::GuangBoSlotRetryIntervalSec);
    }
    EXPECT_EQ(world.retried.size(), waiting.size());
    // A second change registers nobody twice; a scheduled pass before the time retries nobody.
    mgr->OnPopulationChanged();
    EXPECT_EQ(mgr->guangBoSlotWaiters.size(), waiting.size());
    world.retried.clear();
    mgr->ProcessGuangBoSlotWaiters(false);
    EXPECT_TRUE(world.retried.empty());
    // A bed frees up: the retry now starts their cycles and the list empties.
    world.retryRuns = true;
    mgr->OnPopulationChanged();
    EXPECT_TRUE(mgr->guangBoSlotWaiters.empty());
    // Without broadcast rooms nobody is registered.
    world.broadcast = nullptr;
    world.retryRuns = false;
    mgr->OnPopulationChanged();
    EXPECT_TRUE(mgr->guangBoSlotWaiters.empty());
}

}  // namespace
