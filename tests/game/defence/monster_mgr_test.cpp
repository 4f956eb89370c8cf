// The wave spawner: batches on battle time, the cap on living monsters, the kill count over all
// rows, late pool arrivals, and the battle switch that does nothing twice.
#include <gtest/gtest.h>

#include "defence_fixture.h"
#include "game/defence/combat_mgr.h"
#include "game/defence/monster_mgr.h"

using defence_test::Field;

namespace {

game::StageWave_ExcleField Row(int start, float interval, int count, int total) {
    game::StageWave_ExcleField r{};
    r.id = 1;
    r.EnemyID = 1001;
    r.StartTime = start;
    r.SpawnInterval = interval;
    r.SpawnCount = count;
    r.EnemyNum = total;
    r.WaveDifficulty = 1.f;
    return r;
}

struct Waves {
    game::MonsterMgr* mgr = game::MonsterMgr::Ins();
    explicit Waves(std::vector<game::StageWave_ExcleField> rows) {
        game::CombatMgr::Ins()->combatBegin = true;
        mgr->OnInit();
        for (const auto& r : rows) {
            mgr->StageWave_data.push_back(r);
            mgr->curDownTime.push_back(0.f);
            mgr->EnemyNum.push_back(0);
            mgr->waveSpawnStarted.push_back(false);
            mgr->remainingMonstersCount += r.EnemyNum;
        }
        mgr->enemySpawnMax = 1 << 30;
        mgr->createMonsterCoroutine = true;
    }
    ~Waves() {
        game::CombatMgr::Ins()->combatBegin = false;
        mgr->allMonster.clear();
        mgr->createMonsterCoroutine = false;
    }
    // Released so far by row 0 after `seconds` more of battle time.
    int After(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) mgr->StepSpawn(1.f / 60.f);
        return mgr->EnemyNum[0];
    }
};

}  // namespace

TEST(DefenceWave, BatchesFollowStartTimeAndInterval) {
    Field f;
    Waves w({Row(10, 3.f, 2, 5)});
    EXPECT_EQ(w.After(9.9f), 0);
    EXPECT_EQ(w.After(0.2f), 2);   // battle time 10
    EXPECT_EQ(w.After(2.7f), 2);
    EXPECT_EQ(w.After(0.4f), 4);   // about 13
    EXPECT_EQ(w.After(3.0f), 5);   // about 16: the last one
    EXPECT_EQ(w.After(10.f), 5);
    EXPECT_EQ(w.mgr->RemainingMonsterCount(), 5);
}

TEST(DefenceWave, CappedMonstersAreNotQueued) {
    Field f;
    Waves w({Row(0, 1.f, 5, 12)});
    w.mgr->enemySpawnMax = 2;
    w.mgr->allMonster = {f.Monster(), f.Monster()};
    EXPECT_EQ(w.After(0.05f), 0);  // at the cap: nothing released
    w.mgr->allMonster.clear();
    EXPECT_EQ(w.After(0.5f), 0);  // and nothing queued for later
    EXPECT_EQ(w.After(0.6f), 5);  // the next batch is a plain one
}

TEST(DefenceWave, TheNightIsWonOnlyWhenEveryRowIsKilled) {
    Field f;
    Waves w({Row(0, 1.f, 1, 1), Row(100, 1.f, 1, 2)});
    auto* combat = game::CombatMgr::Ins();
    game::Monster_Base* m = f.Monster();
    w.mgr->allMonster = {m};
    w.mgr->MonsterDeath(m);
    EXPECT_EQ(w.mgr->RemainingMonsterCount(), 2);
    EXPECT_TRUE(combat->combatBegin);
    w.mgr->allMonster = {f.Monster(), f.Monster()};
    w.mgr->ClearAllMonsters();
    EXPECT_FALSE(combat->combatBegin);
}

TEST(DefenceWave, AMonsterThatCannotReachTheDoorLowersTheCount) {
    Field f;
    Waves w({Row(0, 1.f, 1, 2)});
    w.mgr->DropUnreachable(nullptr, "no spawn route");
    EXPECT_EQ(w.mgr->RemainingMonsterCount(), 1);
    EXPECT_TRUE(game::CombatMgr::Ins()->combatBegin);
    w.mgr->DropUnreachable(nullptr, "no spawn route");
    EXPECT_FALSE(game::CombatMgr::Ins()->combatBegin);  // the night ends at 0, won
}

TEST(DefenceWave, EndingWithoutABattleChangesNothing) {
    Field f;
    auto* combat = game::CombatMgr::Ins();
    combat->combatBegin = false;
    const int wins = game::CombatMgr::winCount, losses = game::CombatMgr::loseCount;
    combat->CombatOver(true);
    EXPECT_EQ(game::CombatMgr::winCount, wins);
    EXPECT_EQ(game::CombatMgr::loseCount, losses);
}
