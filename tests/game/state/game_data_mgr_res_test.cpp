// The resource accounts: rounding, clamping, side effects and their order, checks, bullets.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/log.h"
#include "support/state_fakes.h"
#include "support/state_test_support.h"

namespace {

using namespace game;
using state_test::CallLog;

// The fakes and the listeners all write to one CallLog, so a test can compare the order of calls
// across collaborators as a single list of strings. SetUp creates the new game before it installs
// the fakes and listeners, which keeps the work of game creation out of that list. The number in
// an entry such as "hub:15" is the resource id, and a "+n" after it is the amount reported.
class StateAccounts : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        NewGame();
        auto& h = StateHooks::Get();
        slots.Set(h.buildings, &buildings);
        slots.Set(h.tasks, &tasks);
        slots.Set(h.ruleHub, &hub);
        slots.Set(h.analytics, &analytics);
        slots.Set(h.heroDeploy, &heroDeploy);
        slots.Set(h.gainEffect, &effect);
        ResRefreshEventMgr::Ins()->AddListener(ResType::Wood, ResCallback(this, 1, [this] { log.Add("listen:1"); }));
        ResRefreshEventMgr::Ins()->AddListener(ResType::Bullet, ResCallback(this, 1, [this] { log.Add("listen:15"); }));
        ResRefreshEventMgr::Ins()->AddListener(ResType::Diamond,
                                              ResCallback(this, 1, [this] { log.Add("listen:10001"); }));
    }
    // Writes the chapter map directly instead of going through SetResNum, so preparing a balance
    // adds no entries to the log and is not rounded or clamped. The -1 stands for the current
    // chapter.
    void SetWood(float v) { mgr().GetCurSceneData(-1)->resType[ResType::Wood] = v; }
    float Wood() { return mgr().GetResNumF(ResType::Wood, -1); }
    static GameDataMgr& mgr() { return *GameDataMgr::Ins(); }

    CallLog log;
    state_test::FakeBuildings buildings{&log};
    state_test::FakeTasks tasks{&log};
    state_test::FakeHub hub{&log};
    state_test::FakeAnalytics analytics{&log};
    state_test::FakeHeroDeploy heroDeploy{&log};
    state_test::FakeGainEffect effect{&log};
};

// Balances are kept to hundredths, and ties go to the even digit. 0.125 is 12.5 hundredths and
// becomes 12, while 0.375 is 37.5 and becomes 38. Both are exact in binary, so they are real ties.
// The comparison is exact too: a result that differs in the last float bit fails.
TEST_F(StateAccounts, ChapterDeltaRoundsHalfToEvenInSinglePrecision) {
    struct Case {
        float start, delta, expected;
    } cases[] = {
        {0.0f, 0.125f, 0.12f}, {0.0f, 0.375f, 0.38f}, {2.99f, 0.02f, 3.01f}, {1.0f, 0.005f, 1.0f},
    };
    for (const auto& c : cases) {
        SetWood(c.start);
        mgr().SetResNumF(ResType::Wood, c.delta, false);
        EXPECT_EQ(Wood(), c.expected) << c.start << " + " << c.delta;
    }
}

// 7.5 - 10 would be -2.5, so the balance stops at 0. The message must carry the requested delta
// and the old balance, since neither can be worked out from the clamped result.
TEST_F(StateAccounts, NegativeBalanceClampsToZeroWithItsLog) {
    SetWood(7.5f);
    engine::Log::Capture cap;
    mgr().SetResNum(ResType::Wood, -10, false);
    EXPECT_EQ(Wood(), 0.0f);
    EXPECT_TRUE(cap.Contains("使用资源1错误，为负数,已矫正 sceneId=-1 delta=-10 old=7.5"));
}

// Fractions build up silently until the integer part grows. 2.99 + 0.02 = 3.01 moves it from 2 to
// 3, so the effect and the task are told of a gain of 1, not 0.02. The hub and the listeners hear
// of both changes, because the balance itself moved each time.
TEST_F(StateAccounts, WholeNumberGainWakesAndCountsThenHubAndListenersInOrder) {
    SetWood(2.99f);
    mgr().SetResNumF(ResType::Wood, 0.02f, true);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"effect:1+1", "wake:1", "task:1+1", "hub:1", "listen:1"}));
    log.calls.clear();
    mgr().SetResNumF(ResType::Wood, 0.5f, true);  // 3.01 -> 3.51: no whole number crossed
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hub:1", "listen:1"}));
}

// The weapon workers must hear of the change before the hub and the listeners do. Only the first
// entry is checked for the gain. For the spend the whole list is compared, which also shows that
// spending neither wakes anything nor counts towards tasks.
TEST_F(StateAccounts, BulletChangesAdjustTheWeaponWorkersFirst) {
    mgr().SetResNum(ResType::Bullet, 5, false);
    EXPECT_EQ(log.calls.front(), "stopWeapon");
    log.calls.clear();
    mgr().SetResNum(ResType::Bullet, -5, false);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"resumeWeapon", "hub:15", "listen:15"}));
}

// A new game holds 50 diamonds, so +25 gives 75 and a later -100 ends at 0 instead of -25. Tech
// points stop at 0 in the same way.
TEST_F(StateAccounts, AccountBalancesAndTechPoints) {
    mgr().SetResNum(ResType::Diamond, 25, true);
    EXPECT_EQ(mgr().GetResNum(ResType::Diamond), 75);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"effect:10001+25", "wake:10001", "task:10001+25", "hub:10001",
                                                   "listen:10001"}));
    engine::Log::Capture cap;
    mgr().SetResNum(ResType::Diamond, -100, false);
    EXPECT_EQ(mgr().GetResNum(ResType::Diamond), 0);
    EXPECT_TRUE(cap.Contains("使用资源10001错误，为负数,已矫正"));
    mgr().SetResNum(ResType::TechPoint, 4, false);
    mgr().SetResNum(ResType::TechPoint, -9, false);
    EXPECT_EQ(mgr().GetResNum(ResType::TechPoint), 0);
}

// An unknown id reads as 0 and leaves a log line, yet a write to it still reaches the hub once. A
// check on ResType::None fails even for an amount of 0. GetResNumF answers 0 for diamonds although
// the new game has 50, because it serves chapter balances only.
TEST_F(StateAccounts, UnknownIdsLogAndStillNotify) {
    engine::Log::Capture cap;
    EXPECT_EQ(mgr().GetResNum(1002), 0);
    EXPECT_TRUE(cap.Contains("获取资源ID错误，ID：1002"));
    mgr().SetResNum(1002, 3, false);
    EXPECT_TRUE(cap.Contains("设置资源ID错误，ID：1002"));
    EXPECT_EQ(log.Count("hub:1002"), 1);
    EXPECT_FALSE(mgr().CheckResNum(ResType::None, 0, false));
    EXPECT_TRUE(cap.Contains("检测资源ID错误，ID：0"));
    EXPECT_EQ(mgr().GetResNumF(ResType::Diamond, -1), 0.0f);
    EXPECT_TRUE(cap.Contains("GetResNumF 仅支持章节内资源，ID：10001"));
}

// Creating the hero uses up one fragment: a first gain of 1 leaves 0, and a first gain of 5 leaves
// 4. A fragment check for a hero who is not owned fails even when 0 is asked for.
TEST_F(StateAccounts, HeroFragmentsCreateTheHeroOnFirstGain) {
    mgr().SetResNum(ResType::HeroFrag_3, 1, false);
    // ASSERT rather than EXPECT, because the indexed reads of log.calls below would run past the
    // end if no hero had been created.
    ASSERT_NE(mgr().GetHeroDataSave(1004), nullptr);
    EXPECT_EQ(mgr().GetResNum(ResType::HeroFrag_3), 0);
    EXPECT_EQ(log.calls[0], "analytics:hero:1004");
    EXPECT_EQ(log.calls[1], "owned:1004");
    EXPECT_EQ(log.calls[2], "recruit:1004");
    mgr().SetResNum(ResType::HeroFrag_1, 5, false);
    EXPECT_EQ(mgr().GetResNum(ResType::HeroFrag_1), 4);
    EXPECT_TRUE(mgr().CheckResNum(ResType::HeroFrag_1, 4, true));
    EXPECT_EQ(mgr().GetResNum(ResType::HeroFrag_1), 0);
    EXPECT_FALSE(mgr().CheckResNum(ResType::HeroFrag_5, 0, false));  // not owned
}

// 10 with a 25% buff is 12.5 and rounds to 12; 5 with 50% is 7.5 and rounds to 8. The last row
// shows that a loss is taken as it is: -10 stays -10 despite the 50% buff.
TEST_F(StateAccounts, HeroExperienceGainsAreBuffedAndRoundedHalfToEven) {
    struct Case {
        float buff;
        int credit, expected;
    } cases[] = {{25, 10, 12}, {50, 5, 8}, {50, -10, -10}};
    for (const auto& c : cases) {
        // Buff values add up, so without this reset the second case would run with 75% instead of
        // 50%.
        GlobalBuffMgr::ResetForTests();
        GlobalBuffMgr::AddBuffAuto(BuffEffectType::HeroExpGain_8, c.buff);
        mgr().data->resType[ResType::HeroExp] = 100;
        mgr().SetResNum(ResType::HeroExp, c.credit, false);
        EXPECT_EQ(mgr().GetResNum(ResType::HeroExp), 100 + c.expected) << c.buff << "% of " << c.credit;
    }
}

// A refused spend must leave the balance as it was, and an accepted one keeps the fraction: 7.5 -
// 7 = 0.5. Having no entry differs from having an entry of 0: once the gold key's row is erased,
// even a check for 0 fails.
TEST_F(StateAccounts, CheckAndSpend) {
    SetWood(7.5f);
    EXPECT_FALSE(mgr().CheckResNum(ResType::Wood, 10, true));
    EXPECT_EQ(Wood(), 7.5f);
    EXPECT_TRUE(mgr().CheckResNum(ResType::Wood, 7, true));
    EXPECT_EQ(Wood(), 0.5f);
    EXPECT_FALSE(mgr().CheckResNum(ResType::ActivityCurrency, 1, false));
    mgr().data->resType.erase(ResType::GoldKey);
    EXPECT_FALSE(mgr().CheckResNum(ResType::GoldKey, 0, false));  // no entry
}

// Views that show counts redraw only when the version moved: every write of a balance moves it,
// reads and refused checks do not.
TEST_F(StateAccounts, EveryBalanceWriteMovesTheVersionAndNothingElseDoes) {
    // The first gain of 5 creates the hero and leaves 4 fragments, so the fragment cases below add
    // to and spend from a plain count instead of creating a hero.
    mgr().SetResNum(ResType::HeroFrag_1, 5, false);
    mgr().SetResNum(ResType::TechPoint, 5, false);
    SetWood(20.f);
    struct Case {
        const char* what;
        std::function<void()> step;
        bool moves;
    };
    // The cases share one game and run in order. "new game" replaces the earlier balances, so the
    // cases after it work on fresh starting values; the refused amounts of 1000 are far above
    // those. A spend placed after it would have to fit the new balances.
    const Case cases[] = {
        {"chapter gain", [] { mgr().SetResNum(ResType::Wood, 3, false); }, true},
        {"chapter fraction", [] { mgr().SetResNumF(ResType::Wood, 0.25f, false); }, true},
        {"chapter data only", [] { mgr().SetResNum_dataOnly(ResType::Wood, -1, -1); }, true},
        {"chapter spend", [] { mgr().CheckResNum(ResType::Wood, 2, true); }, true},
        {"account", [] { mgr().SetResNum(ResType::Diamond, 1, false); }, true},
        {"account spend", [] { mgr().CheckResNum(ResType::Diamond, 1, true); }, true},
        {"hero fragment", [] { mgr().SetResNum(ResType::HeroFrag_1, 1, false); }, true},
        {"hero fragment spend", [] { mgr().CheckResNum(ResType::HeroFrag_1, 1, true); }, true},
        {"tech point", [] { mgr().SetResNum(ResType::TechPoint, 1, false); }, true},
        {"tech point spend", [] { mgr().CheckResNum(ResType::TechPoint, 1, true); }, true},
        {"new game", [] { mgr().CreateNewData(); }, true},
        {"reads", [] { (void)mgr().GetResNum(ResType::Wood); (void)mgr().GetResNumF(ResType::Wood); }, false},
        {"checks", [] { mgr().CheckResNum(ResType::Wood, 1, false); mgr().CheckResNum(ResType::Diamond, 1, false); }, false},
        {"refused spends", [] { mgr().CheckResNum(ResType::Wood, 1000, true); mgr().CheckResNum(ResType::TechPoint, 1000, true); }, false},
    };
    for (const Case& c : cases) {
        // Read again for each case, so one case cannot hide the result of another. Only whether
        // the version differs is compared, not by how much it moved.
        const std::uint64_t before = mgr().resVersion();
        c.step();
        EXPECT_EQ(mgr().resVersion() != before, c.moves) << c.what;
    }
}

// A list is paid in full or not at all. In the first call 5 wood is covered but 3 scrap iron is
// not, so the wood must stay at 10.
TEST_F(StateAccounts, AllOrNothingListsSumRepeatedIdsFirst) {
    auto* s = mgr().GetCurSceneData(-1);
    s->resType[ResType::Wood] = 10;
    s->resType[ResType::ScrapIron] = 2;
    EXPECT_FALSE(mgr().CheckResNum(std::vector<int>{1, 3}, std::vector<int>{5, 3}, true));
    EXPECT_EQ(Wood(), 10.0f);
    // 6 + 6 wood is more than the 10 there, even though each entry alone is covered.
    EXPECT_FALSE(mgr().CheckResNum(std::vector<int>{1, 1}, std::vector<int>{6, 6}, true));
    EXPECT_EQ(Wood(), 10.0f);
    // With the spend flag set, the entry with id 0 is skipped, whatever its amount of 99. The two
    // wood entries sum to 4 + 5 = 9 and leave 1, and the scrap iron goes from 2 to 0.
    EXPECT_TRUE(mgr().CheckResNum(std::vector<short>{1, 0, 1, 3}, std::vector<short>{4, 99, 5, 2}, true));
    EXPECT_EQ(Wood(), 1.0f);
    EXPECT_EQ(mgr().GetResNum(ResType::ScrapIron), 0);
    // The check-only form skips nothing: an id 0 fails.
    EXPECT_FALSE(mgr().CheckResNum(std::vector<ResType>{ResType::Wood, ResType::None}, std::vector<int>{1, 0}));
}

// The change is split in two: the first call moves the balance from 60 to 65 without telling
// anyone, and the second sends the notifications. The log is empty between them, so all four
// entries come from the second call, and the gain effect is not among them.
TEST_F(StateAccounts, DataOnlyChangeThenLateNotifications) {
    mgr().SetResNum_dataOnly(ResType::Wood, 5, -1);
    EXPECT_EQ(Wood(), 65.0f);
    EXPECT_TRUE(log.calls.empty());
    mgr().SetResNum_showAfterEff(ResType::Wood, 5, -1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"wake:1", "task:1+5", "hub:1", "listen:1"}));
}

// Only whole bullets can be reserved. 12.7 counts as 12, so with 8 occupied 4 are free and a
// reload of 5 is refused; with 7 occupied exactly 5 are free and it succeeds.
TEST_F(StateAccounts, BulletReservations) {
    auto* s = mgr().GetCurSceneData(-1);
    s->resType[ResType::Bullet] = 12.7f;
    s->bulletOccupied = 8;
    EXPECT_FALSE(mgr().TryOccupyBulletsForReload(5));
    s->bulletOccupied = 7;
    EXPECT_TRUE(mgr().TryOccupyBulletsForReload(5));
    EXPECT_EQ(s->bulletOccupied, 12);
    EXPECT_EQ(mgr().GetBulletUnoccupiedCount(), 0);
    s->bulletOccupied = 2;
    // Firing lowers the balance and the reservation together. 12.7 - 3 = 9.7, while 2 - 3 stops at
    // 0 instead of going negative.
    mgr().ConsumeCombatBullets(3);
    EXPECT_EQ(s->bulletOccupied, 0);
    EXPECT_FLOAT_EQ(mgr().GetResNumF(ResType::Bullet, -1), 9.7f);
    s->towersSave.push_back(std::make_unique<TowerSave>(0, 1));
    s->towersSave.back()->curBulletCount = 6;
    // Rebuilds the reservation from what the saved weapons hold, replacing the running value: the
    // 0 left above becomes the tower's 6.
    mgr().RecalculateBulletOccupiedFromCombatSaves();
    EXPECT_EQ(s->bulletOccupied, 6);
}

// Food held in canteens is taken off the total: 20.9 - 8 = 12.9, returned as 12. If the -3 were
// not raised to 0, it would add food and the answer would be 15.
TEST_F(StateAccounts, FoodOutsideCanteens) {
    auto* s = mgr().GetCurSceneData(-1);
    s->resType[ResType::Food] = 20.9f;
    auto& slot = s->roomTabSave.at(RoomLayout::RL_1_1);
    slot.curRoom = std::make_unique<RoomSave>(1);
    slot.curRoom->food = 8;
    s->roomTabSave.at(RoomLayout::RL_1_2).curRoom = std::make_unique<RoomSave>(1);
    s->roomTabSave.at(RoomLayout::RL_1_2).curRoom->food = -3;  // counts as 0
    EXPECT_EQ(mgr().GetFoodOutsideCanteens(-1), 12);
}

}  // namespace
