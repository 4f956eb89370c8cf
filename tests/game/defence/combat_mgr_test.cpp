// The night from the tables and its ends: the night's wave rows in table order under the stage's
// cap, batches on battle time, a night past the last stage, and how a night ends (last kill,
// the door's fall, morning; before the guided chapter is over every end counts as won). The
// clock reaches the battle only while a chapter has one.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "defence_fixture.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/combat_mgr.h"
#include "game/defence/monster_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"
#include "support/config_test_support.h"
#include "support/state_test_support.h"

namespace {

using defence_test::Field;
using game::testing::ContentTables;
using game::testing::ContentWith;
using game::testing::TableSourceScope;

// Plays whole nights on a small Field: the wave and stage sheets are swapped in, Chapter ties the
// CombatMgr to the field's door, and BeginCombat gathers the night's rows in MonsterMgr. From
// there a test steps the spawner by hand, or ends the night by a kill, the door's fall or the
// clock. The managers are reached through Ins() and the win and loss counts are static, so state
// carries over between nights and the tests compare differences or close the battle themselves.
nlohmann::json ContentSheet(const char* sheet) {
    std::ifstream in(ContentTables() / (std::string(sheet) + ".json"));
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

// One StageWave row: from `start` seconds on, `count` monsters come every `interval` seconds until
// `num` are out. For example {1, 4, 1002, 2.f, 2, 3} is night 1, with two monsters at 4 s and the
// last one at 6 s.
struct Wave {
    int night, start, enemy;
    float interval;
    int count, num;
};

// The authored sheets with these wave rows (in this order) and the first two stages capped at
// `cap1` and `cap2` living monsters.
std::map<std::string, std::string, std::less<>> Sheets(const std::vector<Wave>& waves, int cap1, int cap2) {
    const nlohmann::json authored = ContentSheet("StageWave");
    nlohmann::json rows = nlohmann::json::array();
    for (const Wave& w : waves) {
        // Starting from an authored row keeps valid values in the columns that are not set here.
        nlohmann::json r = authored.at(0);
        r["id"] = w.night;
        r["StartTime"] = w.start;
        r["EnemyID"] = w.enemy;
        r["SpawnInterval"] = w.interval;
        r["SpawnCount"] = w.count;
        r["EnemyNum"] = w.num;
        r["IsBoss"] = false;
        rows.push_back(r);
    }
    nlohmann::json stages = ContentSheet("Stage");
    // With two stages left, stage 2 is the last one, and `cap2` is what a later night gets.
    stages.erase(stages.begin() + 2, stages.end());
    stages[0]["EnemySpawnMax"] = cap1;
    stages[1]["EnemySpawnMax"] = cap2;
    return {{"StageWave", rows.dump()}, {"Stage", stages.dump()}};
}

class DefenceBattle : public state_test::StateTest {
protected:
    // The guide is set to over so that wins and losses are told apart; a test of the guided
    // chapter sets its own step afterwards.
    void SetUp() override {
        StateTest::SetUp();
        NewGame();
        game::GameDataMgr::Ins()->SetGuideStep(game::GuideStep::guideOver);
        Night(1);
        // Keep gets the combat slot before RegisterClockHooks fills it, so it sees the slot as it
        // was before this test.
        slots.Keep(game::ClockHooks::Get().combat);
        game::CombatMgr::RegisterClockHooks();
    }
    // The battle is detached from the clock and the sheets are dropped before the base class tears
    // down the state.
    void TearDown() override {
        game::CombatMgr::ChapterGone();
        tables_.reset();
        StateTest::TearDown();
    }
    void UseWaves(const std::vector<Wave>& waves, int cap1 = 3, int cap2 = 0) {
        // The old scope ends before the new sheets are built, so two scopes never overlap.
        tables_.reset();
        tables_.emplace(ContentWith(Sheets(waves, cap1, cap2)));
    }
    // The live day decides which wave rows a battle takes: on day 1, those with id 1.
    static void Night(int liveDay) { game::GameDataMgr::Ins()->GetCurSceneData(-1)->liveDay = liveDay; }
    // The chapter's battle ground on the field: the wall manager with the field's door.
    static game::CombatMgr* Chapter(Field& f) {
        // The wall manager is an object made for this field, so each new Field needs its own call.
        auto* wall = engine::GameObject::Create("CityWallMgr")->AddComponent<game::CityWallMgr>();
        wall->door = f.door;
        game::CombatMgr* combat = game::CombatMgr::Ins();
        combat->OnInit();
        return combat;
    }
    std::optional<TableSourceScope> tables_;
};

TEST_F(DefenceBattle, TheNightTakesItsRowsInTableOrderAndReleasesThemOnBattleTime) {
    // Rows 2 and 3 of the list belong to night 1. The one starting at 4 s stands first and must
    // stay at index 0, which shows that rows are not sorted by start time.
    UseWaves({{2, 0, 1003, 1.f, 1, 9}, {1, 4, 1002, 2.f, 2, 3}, {1, 0, 1001, 5.f, 1, 2}, {3, 0, 1004, 1.f, 1, 9}});
    Field f;
    game::CombatMgr* combat = Chapter(f);
    combat->BeginCombat();
    game::MonsterMgr* mgr = game::MonsterMgr::Ins();
    ASSERT_EQ(mgr->StageWave_data.size(), 2u);
    EXPECT_EQ(mgr->StageWave_data[0].EnemyID, 1002);
    EXPECT_EQ(mgr->StageWave_data[1].EnemyID, 1001);
    // 3 monsters of the first row and 2 of the second.
    EXPECT_EQ(mgr->RemainingMonsterCount(), 5);
    EXPECT_EQ(mgr->enemySpawnMax, 3);
    // Released so far per row, at battle times (seconds) in 1/60 s frames.
    struct At {
        float t;
        int row0, row1;
    };
    // Row 0 releases 2 at 4 s, then only 1 at 6 s because its total is 3. Row 1 releases 1 at once
    // and 1 at 5 s. The samples lie a little past the due times to leave room for frame steps, and
    // 30 s shows that nothing comes beyond the totals.
    const At timeline[] = {{0.02f, 0, 1}, {3.9f, 0, 1}, {4.05f, 2, 1}, {5.1f, 2, 2}, {6.1f, 3, 2}, {30.f, 3, 2}};
    float now = 0.f;
    for (const At& a : timeline) {
        while (now < a.t) {
            mgr->StepSpawn(1.f / 60.f);
            now += 1.f / 60.f;
        }
        EXPECT_EQ(mgr->EnemyNum[0], a.row0) << "t=" << a.t;
        EXPECT_EQ(mgr->EnemyNum[1], a.row1) << "t=" << a.t;
    }
    EXPECT_TRUE(combat->combatBegin);  // nobody killed: the night goes on
    // Ends the battle while the field it runs on still exists.
    combat->CombatOver(false);
}

TEST_F(DefenceBattle, ANightPastTheLastStageTakesTheLastStageAndWithoutRowsOnlyEndsByTheClockOrTheDoor) {
    UseWaves({{1, 0, 1001, 1.f, 1, 2}}, 3, 0);
    Field f;
    game::CombatMgr* combat = Chapter(f);
    // The day is set before BeginCombat, which picks the stage and rows; day 50 is past both
    // stages.
    Night(50);
    combat->BeginCombat();
    game::MonsterMgr* mgr = game::MonsterMgr::Ins();
    EXPECT_TRUE(mgr->StageWave_data.empty());
    EXPECT_EQ(mgr->RemainingMonsterCount(), 0);
    // The last stage's EnemySpawnMax is 0, and a zero means no limit, not that nothing may spawn.
    EXPECT_EQ(mgr->enemySpawnMax, std::numeric_limits<int>::max());  // the last stage: no cap
    // Ten seconds of battle with nothing left to kill: a remaining count that is 0 from the start
    // must not pass for the last kill.
    for (int i = 0; i < 600; ++i) mgr->StepSpawn(1.f / 60.f);
    EXPECT_TRUE(combat->combatBegin);
    combat->CombatOver(false);
}

TEST_F(DefenceBattle, HowTheNightEnds) {
    enum class End { LastKill, DoorFalls, Morning };
    struct Case {
        const char* name;
        game::GuideStep step;
        End end;
        bool won;
    };
    const Case cases[] = {
        {"last kill", game::GuideStep::guideOver, End::LastKill, true},
        {"door falls", game::GuideStep::guideOver, End::DoorFalls, false},
        {"morning", game::GuideStep::guideOver, End::Morning, false},
        {"door falls in the guided chapter", game::GuideStep::NightBattle, End::DoorFalls, true},
        {"morning in the guided chapter", game::GuideStep::NightBattle, End::Morning, true},
    };
    UseWaves({{1, 0, 1001, 1.f, 1, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field f;
        game::CombatMgr* combat = Chapter(f);
        // Set anew for each case, since the step decides whether a lost night is booked as won.
        game::GameDataMgr::Ins()->SetGuideStep(c.step);
        ASSERT_NE(game::ClockHooks::Get().combat.get(), nullptr);
        game::ClockHooks::Get().combat->BeginCombat();  // dawn
        ASSERT_TRUE(combat->combatBegin);
        game::MonsterMgr* mgr = game::MonsterMgr::Ins();
        // One monster of the night at the door, in the front row.
        game::Monster_Base* m = f.Monster();
        glm::vec3 stand;
        // Taking a stand slot gives the end of the night something to free, which the last check
        // relies on.
        ASSERT_TRUE(f.grid->TryAssign(m, stand));
        // The spawner is not stepped here, so this monster stands in for the one the wave row
        // promises; its death brings the remaining count from 1 to 0.
        mgr->allMonster = {m};
        // The counts are static and grow from case to case, so only the difference is checked.
        const int wins = game::CombatMgr::winCount, losses = game::CombatMgr::loseCount;
        switch (c.end) {
            case End::LastKill: m->monsterBattle->BeInjuried(m->_hp_cur * 10); break;
            case End::DoorFalls:
                // The door is left with exactly one blow's worth of health, 5, so a single hit
                // fells it.
                f.door->curHP = m->runtimeAtk;
                m->monsterBattle->curTarger_door = f.door;
                // The target and position are set first, then the arrival is reported, and the
                // next attack step strikes.
                m->transform()->SetPosition(stand);
                m->monsterBattle->OnArrivedDoorStand();
                m->monsterBattle->monster_NormalAtk->Step(1.f / 60.f);  // the blow
                EXPECT_TRUE(f.door->m_die);
                break;
            // The clock passes false both times, yet in the guided chapter the night still counts
            // as won.
            case End::Morning: game::ClockHooks::Get().combat->CombatOver(false); break;
        }
        EXPECT_FALSE(combat->combatBegin);
        EXPECT_FALSE(game::ClockHooks::Get().combat->IsInCombat());
        // Exactly one of the two counts moves, and by one, so a night cannot be booked twice or on
        // both sides.
        EXPECT_EQ(game::CombatMgr::winCount - wins, c.won ? 1 : 0);
        EXPECT_EQ(game::CombatMgr::loseCount - losses, c.won ? 0 : 1);
        // The end clears the field: no monster left, every stand slot free.
        EXPECT_TRUE(mgr->allMonster.empty());
        EXPECT_EQ(mgr->RemainingMonsterCount(), 0);
        for (const auto& slot : f.grid->slots) EXPECT_EQ(slot.occupant, nullptr);
    }
}

// Who books a death: the opening's own battle in its first and night steps, the spawner after;
// a boss's death is reported with its kind.
struct GuideAndAnalytics final : game::IStateGuideHooks, game::IStateAnalyticsHooks {
    int deaths = 0, waves = 0, count = 0;
    std::vector<int> bosses;
    void TryCheckTriggerSwitchDish() override {}
    void GuideTask() override {}
    void OnLandOpened(int) override {}
    void OnRoomBuilt(game::RoomType) override {}
    void MonsterDie() override { ++deaths; }
    int GuideCount() override { return count; }
    void SpawnNightBattleFirstWaveFromStageTable() override { ++waves; }
    void SendBossKillEvent(int bossId) override { bosses.push_back(bossId); }
};

TEST_F(DefenceBattle, DeathsGoToTheOpeningInItsBattleStepsAndABossKillIsReported) {
    UseWaves({{1, 0, 1001, 1.f, 1, 3}});
    GuideAndAnalytics hooks;
    auto& state = game::StateHooks::Get();
    // One local object serves both hooks, so both slots are cleared again before it goes out of
    // scope.
    state.guide = &hooks;
    state.analytics = &hooks;
    Field f;
    game::CombatMgr* combat = Chapter(f);
    combat->BeginCombat();
    game::MonsterMgr* mgr = game::MonsterMgr::Ins();
    struct Case {
        game::GuideStep step;
        bool boss;
        int guideDeaths, remaining;
    };
    // Starting from 3 remaining, the first two deaths go to the guide and leave the 3 alone. The
    // third leaves the guide at 2 and lowers the remaining count to 2.
    const Case cases[] = {{game::GuideStep::FirstSigninGame, false, 1, 3},
                          {game::GuideStep::NightBattle, true, 2, 3},
                          {game::GuideStep::guideOver, true, 2, 2}};
    for (const Case& c : cases) {
        game::GameDataMgr::Ins()->SetGuideStep(c.step);
        game::Monster_Base* m = f.Monster();
        m->isBoss = c.boss;
        m->monste_Data.id = 1101;
        mgr->allMonster.push_back(m);
        // Far more than the fixture monster's 100 health, so one blow kills.
        m->monsterBattle->BeInjuried(1000);
        EXPECT_EQ(hooks.deaths, c.guideDeaths) << static_cast<int>(c.step);
        EXPECT_EQ(mgr->RemainingMonsterCount(), c.remaining) << static_cast<int>(c.step);
    }
    // Both boss deaths are reported, one booked by the guide and one by the spawner, so the report
    // does not depend on who books the death.
    EXPECT_EQ(hooks.bosses, (std::vector<int>{1101, 1101}));
    state.guide = nullptr;
    state.analytics = nullptr;
}

TEST_F(DefenceBattle, TheClockReachesTheBattleOnlyWhileTheChapterHasOne) {
    UseWaves({{1, 0, 1001, 1.f, 1, 1}});
    Field f;
    game::CombatMgr* combat = Chapter(f);
    // Detaches the battle only: the hook can still be called, but it no longer reaches this
    // CombatMgr.
    game::CombatMgr::ChapterGone();
    game::ClockHooks::Get().combat->BeginCombat();
    EXPECT_FALSE(combat->combatBegin);
    EXPECT_FALSE(game::ClockHooks::Get().combat->IsInCombat());
    // OnInit attaches the battle again, with no new registration of the hook.
    combat->OnInit();  // the next chapter's battle ground
    game::ClockHooks::Get().combat->BeginCombat();
    EXPECT_TRUE(combat->combatBegin);
    EXPECT_TRUE(game::ClockHooks::Get().combat->IsInCombat());
    game::ClockHooks::Get().combat->BeginCombat();  // a second dawn changes nothing
    // Still 1 and not 2, so the night's rows were not added a second time.
    EXPECT_EQ(game::MonsterMgr::Ins()->RemainingMonsterCount(), 1);
    game::ClockHooks::Get().combat->CombatOver(false);
}

}  // namespace
