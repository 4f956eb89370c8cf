// Need decay and negative-state thresholds as the authored tables give them: each activity's
// row pays its amounts on its own periods, and an empty need runs through its stages to death
// at the sheet's durations.
#include "tests/game/survivors/survivor_test_support.h"

#include <cmath>

#include "support/config_test_support.h"

namespace survivors_test {
namespace {

using game::NeedFlag;
using game::WorkState;

// Fixture whose survivors run on rules loaded from the content tables. The base SetUp goes first
// and the load follows, so the switches set afterwards are not overwritten by it.
class RoleNeedsTables : public SurvivorWorld {
protected:
    void SetUp() override {
        SurvivorWorld::SetUp();
        game::SurvivorRules::Get().LoadFromTables();
        auto& rules = game::SurvivorRules::Get();
        rules.healthBarUnlocked = rules.waterResourceAttrUnlock = true;
        rules.barProbability = -1;  // no bar trips in these runs
        // Nowhere to eat, drink, heal or sleep: the states run their course.
        base.canteen = base.medical = base.bar = base.freeMedicalBed = false;
        base.rooms.clear();
        water = 0;
    }
    // Built with the fixture, before SetUp runs, so the table source is already in place when
    // LoadFromTables is called.
    game::testing::TableSourceScope tables_{game::ConfigTables::DirectorySource(game::testing::ContentTables())};
};

TEST_F(RoleNeedsTables, EachActivityPaysItsRowOnItsPeriods) {
    const auto& rows = game::SurvivorRules::Get().decay;
    ASSERT_EQ(rows.size(), 5u);
    // row indexes the decay table and skips 1, so it is not the case's position; each bool tells
    // whether that need should fall.
    struct Case { WorkState state; std::size_t row; bool health, stamina, hunger, hydration; };
    const Case cases[] = {
        {WorkState::NONE, 0, true, true, true, true},
        {WorkState::sleep, 2, true, false, true, true},
        {WorkState::therapy, 3, false, true, true, true},
        {WorkState::battle, 4, true, true, true, true},
    };
    constexpr int kSeconds = 120;
    for (const auto& c : cases) {
        SCOPED_TRACE(game::WorkStateName(c.state));
        const auto& row = rows[c.row];
        // These guard the indexing and the front() and back() calls below; a failure ends the
        // whole test, not just this case.
        ASSERT_EQ(row.PayTime.size(), 4u);
        ASSERT_FALSE(row.HungerPerMin.empty());
        auto& r = MakeRole();
        r.roleSave->curState = c.state;
        r.roleSave->AttrLossGlobalFactor = 1;
        for (int i = 0; i < kSeconds; ++i) r.RoleAttDecay_Update(1.0f);
        const auto& a = r.roleSave->roleAtts;
        // Payments made in the run, for channels 0 to 3: health, stamina, hunger, hydration. A
        // period of 4 gives 120 / 4 = 30; a period of 0 would break the division.
        auto pays = [&](int ch) { return static_cast<float>(kSeconds / row.PayTime[static_cast<std::size_t>(ch)]); };
        // The row's amount is taken whole at each payment, whatever its name says: 30 payments of
        // 0.5 lose 15.
        EXPECT_FLOAT_EQ(100 - a._healthValue, c.health ? pays(0) * row.HealthPerMin : 0);
        EXPECT_FLOAT_EQ(100 - a._StaminaValue, c.stamina ? pays(1) * row.StaminaPerMin : 0);
        EXPECT_FLOAT_EQ(100 - a._HydrationValue, c.hydration ? pays(3) * row.HydrationPerMin : 0);
        // Hunger has a list of amounts, so only a range is checked, taking the first as lowest and
        // the last as highest. With 30 payments and amounts from 0.5 to 1, the loss must lie
        // between 15 and 30.
        const float lo = row.HungerPerMin.front(), hi = row.HungerPerMin.back();
        EXPECT_GE(100 - a._HungerValue, c.hunger ? pays(2) * lo - 1e-3f : 0);
        EXPECT_LE(100 - a._HungerValue, c.hunger ? pays(2) * hi + 1e-3f : 0);
    }
}

TEST_F(RoleNeedsTables, AnEmptyNeedRunsItsStagesToDeathAtTheSheetsDurations) {
    const auto& rules = game::SurvivorRules::Get();
    ASSERT_EQ(rules.debuff.size(), 6u);
    // A need with a single stage repeats the same flag in first, second and deadly.
    struct Case { const char* need; int channel; NeedFlag first; NeedFlag second; NeedFlag deadly; game::PeopleTipState reason; };
    const Case cases[] = {
        {"health", 0, NeedFlag::injured, NeedFlag::injured, NeedFlag::injured, game::PeopleTipState::DeathBySick},
        {"stamina", 1, NeedFlag::exhausted, NeedFlag::exhausted, NeedFlag::exhausted, game::PeopleTipState::DeathBySleep},
        {"hunger", 2, NeedFlag::hungry1, NeedFlag::hungry2, NeedFlag::hungry2, game::PeopleTipState::DeathByFood},
        {"hydration", 3, NeedFlag::dehydrated1, NeedFlag::dehydrated2, NeedFlag::dehydrated2, game::PeopleTipState::DeathByWater},
    };
    auto flag = [](const game::RoleAtts& a, NeedFlag f) {
        switch (f) {
            case NeedFlag::injured: return a.injured;
            case NeedFlag::exhausted: return a.exhausted;
            case NeedFlag::hungry1: return a.hungry1;
            case NeedFlag::hungry2: return a.hungry2;
            case NeedFlag::dehydrated1: return a.dehydrated1;
            case NeedFlag::dehydrated2: return a.dehydrated2;
        }
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        // Drops earlier survivors' events, so the last one checked below belongs to this case.
        events.clear();
        auto& r = MakeRole(RoomLayout::RL_DOOR);
        r.roleSave->dorm_Layout = RoomLayout::RL_DOOR;  // no bed to sleep off exhaustion in
        auto& a = r.roleSave->roleAtts;
        float* needs[4] = {&a._healthValue, &a._StaminaValue, &a._HungerValue, &a._HydrationValue};
        *needs[c.channel] = 0;
        // Both durations count from the moment the need empties, not from the previous stage. With
        // 40 and 80, the second flag is due at t = 40 and death at t = 80.
        const int firstEnds = rules.Duration(c.first);
        const int deathAt = rules.Duration(c.deadly);
        int second = -1, died = -1;
        // Two extra seconds let a slightly late death be reported with its real time instead of
        // -1.
        for (int t = 1; t <= deathAt + 2 && died < 0; ++t) {
            r.RoleAttDecay_Update(1.0f);
            *needs[c.channel] = 0;  // keep it empty against any refill
            if (t == 1) {
                EXPECT_TRUE(flag(a, c.first));
            }
            if (second < 0 && flag(a, c.second)) second = t;
            if (r.workState() == WorkState::death) died = t;
        }
        // With a single stage, second is already recorded at t = 1, so it says nothing about when
        // the stage ends.
        if (c.second != c.first) {
            EXPECT_EQ(second, firstEnds);
        }
        EXPECT_EQ(died, deathAt);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, game::SurvivorEventKind::Death);
        EXPECT_EQ(events.back().value, static_cast<int>(c.reason));
    }
}

}  // namespace
}  // namespace survivors_test
