// The global buff table: keys, exclusions, the four formula families, display and the rebuild.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/state_fakes.h"
#include "support/state_test_support.h"

namespace {

using namespace game;
using B = BuffEffectType;

// The tests look at buffs from two sides: Stored() reads the raw sums in the table, and
// GetBuffed() applies a formula to them. Most cases need no saved game, so only the rebuild test
// creates one.
class StateBuffs : public state_test::StateTest {
protected:
    // Answers -999 when the table, the kind or the key is absent. That keeps a missing entry apart
    // from an entry whose sum is 0, which some tests expect. Testing first also avoids at(), which
    // throws on a missing key.
    static float Stored(B kind, int key) {
        auto& defs = GlobalBuffMgr::SkillDefs();
        if (!defs || !defs->contains(kind)) return -999;
        auto& v = defs->at(kind).allBuffValue;
        return v.contains(key) ? v.at(key) : -999;
    }
};

// Key -1 is the global entry. No targets, or only zeros, give -1; a negative target also maps to
// -1; a zero beside positive targets is dropped. A repeated target is added once, so {3, 3} stores
// 5 and not 10.
TEST_F(StateBuffs, AddBuffAutoKeySets) {
    struct Case {
        std::vector<int> targets;
        std::vector<int> keys;
    } cases[] = {
        {{}, {-1}}, {{0, 0}, {-1}}, {{3, 3}, {3}}, {{3, -7}, {-1, 3}}, {{4, 0, 9}, {4, 9}},
    };
    for (const auto& c : cases) {
        GlobalBuffMgr::ResetForTests();
        GlobalBuffMgr::AddBuffAuto(B::RoomOutput_101, 5, c.targets);
        std::vector<int> keys;
        for (auto& [k, v] : GlobalBuffMgr::SkillDefs()->at(B::RoomOutput_101).allBuffValue) {
            keys.push_back(k);
            EXPECT_EQ(v, 5.0f);
        }
        EXPECT_EQ(keys, c.keys);
    }
    // Builds on the table left by the last case, where keys 4 and 9 hold 5. Adding -5 takes key 4
    // to 0, and the entry stays in the table.
    GlobalBuffMgr::AddBuffAuto(B::RoomOutput_101, -5, std::vector<int>{4});
    EXPECT_EQ(Stored(B::RoomOutput_101, 4), 0.0f);  // sums only; an entry of 0 reads as no bonus
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::RoomOutput_101, RoomBuffTarget{4}, 10.0f), 10.0f);
}

// With no buffs most kinds return the value they were given. KitchenDoubleFoodChance_11 differs
// because its result is the stored chance itself: the 55 passed in is ignored and the answer is 0.
TEST_F(StateBuffs, EmptyTableLeavesValuesAlone) {
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::SurvivorHungerConsume_4, 7.0f), 7.0f);
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::OfflineTimeCap_9, 120.0f), 120.0f);
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::KitchenDoubleFoodChance_11, 55.0f), 0.0f);
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::TowerAttack_16, TowerBuffTarget{1}, 9.0f), 9.0f);
}

// The lookup without a target counts targeted entries too: 10 + 15 = 25%, so a speed of 4 becomes
// 5. SickChance_13 divides, 10 / 1.25 = 8. ExploreTimeReduce_6 subtracts, and 150% would give -30,
// so it stops at 0. OfflineTimeCap_9 adds a plain amount, 120 + 30 = 150.
TEST_F(StateBuffs, PlainFormulas) {
    GlobalBuffMgr::AddBuffAuto(B::SurvivorMoveSpeed_3, 10);
    GlobalBuffMgr::AddBuffAuto(B::SurvivorMoveSpeed_3, 15, std::vector<int>{1});
    GlobalBuffMgr::AddBuffAuto(B::SickChance_13, 25);
    GlobalBuffMgr::AddBuffAuto(B::ExploreTimeReduce_6, 150);
    GlobalBuffMgr::AddBuffAuto(B::ExploreReward_7, 20, std::vector<int>{20});
    GlobalBuffMgr::AddBuffAuto(B::OfflineTimeCap_9, 30);
    GlobalBuffMgr::AddBuffAuto(B::KitchenDoubleFoodChance_11, 12);
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::SurvivorMoveSpeed_3, 4.0f), 5.0f);
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::SickChance_13, 10.0f), 8.0f);
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::ExploreTimeReduce_6, 60.0f), 0.0f);
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::ExploreReward_7, 50.0f), 60.0f);
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::OfflineTimeCap_9, 120.0f), 150.0f);
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::KitchenDoubleFoodChance_11, 999.0f), 12.0f);
}

// Asking for BuildingProduceSpeed_1 also applies the time reduction: 10 * 0.8 = 8, then 8 / 1.25 =
// 6.4. For the canteen, the global 100% and its own 100% are added before dividing: 12 / (1 + 1 +
// 1) = 4.
TEST_F(StateBuffs, RoomProduceTimeAndExclusions) {
    GlobalBuffMgr::AddBuffAuto(B::RoomProduceTimeReduce_103, 20, std::vector<int>{4});
    GlobalBuffMgr::AddBuffAuto(B::BuildingProduceSpeed_1, 25, std::vector<int>{4});
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::BuildingProduceSpeed_1, RoomBuffTarget{4}, 10.0f), 6.4f);
    GlobalBuffMgr::ResetForTests();
    GlobalBuffMgr::AddBuffAuto(B::AllProduceSpeed_20, 100);
    GlobalBuffMgr::AddBuffAuto(B::AllProduceSpeed_20, 100, std::vector<int>{2, 1});
    // The dormitory ignores it, global and targeted; the canteen gets both.
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::AllProduceSpeed_20, RoomBuffTarget{2}, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::AllProduceSpeed_20, RoomBuffTarget{1}, 12.0f), 4.0f);
}

// The canteen's two own kinds multiply: 10 * 2 * 1.1 = 22, where adding the percentages would give
// 21. The manager's bonus is instead added to the global share: 10 * (1 + 1 + 0.5) = 25, not 30.
TEST_F(StateBuffs, RoomOutputAndTheManagerHero) {
    state_test::CallLog log;
    state_test::FakeHeroDeploy hero(&log);
    hero.managerBonus = 50;
    slots.Set(StateHooks::Get().heroDeploy, &hero);
    GlobalBuffMgr::AddBuffAuto(B::AllBuildingOutput_21, 100);
    GlobalBuffMgr::AddBuffAuto(B::BuildingOutput_2, 10, std::vector<int>{1});
    GlobalBuffMgr::AddBuffAuto(B::RoomOutput_101, 100, std::vector<int>{1});
    // Canteen: no AllBuildingOutput_21 and no manager bonus, its own bonuses still apply.
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::RoomOutput_101, RoomBuffTarget{1}, 10.0f), 22.0f);
    // Lumber: global 100 % plus the manager's 50 %.
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::AllBuildingOutput_21, RoomBuffTarget{4}, 10.0f), 25.0f);
    engine::Log::Capture cap;
    // A tower kind asked for with a room target is a caller's mistake: the value comes back
    // unchanged and a log line is written.
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::TowerHp_15, RoomBuffTarget{4}, 3.0f), 3.0f);
    EXPECT_TRUE(cap.Contains("获取技能位置错误"));
}

// The target decides whether a kind applies. AllAttackPower_105 leaves 10 unchanged when asked for
// a tower but gives 15 for the door. The 18 for tower 7 needs more than the 50% and the entry
// under key 7, which would reach 16.5 at most. Attack speed shortens an interval, so 100% halves 2
// to 1.
TEST_F(StateBuffs, TowersAndTheDoor) {
    GlobalBuffMgr::AddBuffAuto(B::AllAttackPower_105, 50);
    GlobalBuffMgr::AddBuffAuto(B::TowerAttack_16, 10, std::vector<int>{7});
    GlobalBuffMgr::AddBuffAuto(B::TowerAttack_16, 10, std::vector<int>{2});
    GlobalBuffMgr::AddBuffAuto(B::TowerAttack_16, 20, std::vector<int>{1});
    GlobalBuffMgr::AddBuffAuto(B::TowerAttackSpeed_17, 100);
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::TowerAttack_16, TowerBuffTarget{7}, 10.0f), 18.0f);
    EXPECT_EQ(GlobalBuffMgr::GetBuffed(B::AllAttackPower_105, TowerBuffTarget{7}, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::AllAttackPower_105, DoorBuffTarget{}, 10.0f), 15.0f);
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::TowerAttack_16, DoorBuffTarget{}, 10.0f), 18.0f);
    EXPECT_FLOAT_EQ(GlobalBuffMgr::GetBuffed(B::TowerAttackSpeed_17, DoorBuffTarget{}, 2.0f), 1.0f);
}

// Fractions are cut and not rounded: 12.9 shows as 12. The kind decides the sign and the unit: a
// reduction gets a minus although its stored value is positive, and the offline cap is shown
// without a percent sign. Large numbers are shortened, 12000 to 12K.
TEST_F(StateBuffs, DisplayText) {
    EXPECT_EQ(GlobalBuffMgr::FormatBuffDisplayValue(12.9f, B::SickChance_13), "-12%");
    EXPECT_EQ(GlobalBuffMgr::FormatBuffDisplayValue(2.5f, B::OfflineTimeCap_9), "+2");
    EXPECT_EQ(GlobalBuffMgr::FormatBuffDisplayValue(25.0f, B::RoomOutput_101), "+25%");
    EXPECT_EQ(GlobalBuffMgr::FormatBuffDisplayValue(12000.0f, B::Other), "+12K%");
}

TEST_F(StateBuffs, RebuildAtHubStartFromTechnologiesAndShelterLevels) {
    auto& mgr = NewGame();
    auto* s = mgr.GetCurSceneData(-1);
    // Each pair is a technology id and its unlocked level. Both saves are filled before Init(),
    // because the rebuild reads them at that moment.
    s->technologySaveData.unlockDic = {{1, 2}, {2, 1}, {3, 2}};
    s->baseLevelSaveData.level_big = 2;  // shelter level 3: rows of levels 1, 2 and 3
    GlobalMethod::Init();
    // The second call must do nothing. Sums are added and never replaced, so a second rebuild
    // would double each value checked below.
    GlobalMethod::Init();  // once per run
    EXPECT_EQ(Stored(B::BuildingProduceSpeed_1, 4), 25.0f);  // running total of level 2
    EXPECT_EQ(Stored(B::HeroExpGain_8, -1), 25.0f);           // all-zero targets mean global
    EXPECT_EQ(Stored(B::OfflineTimeCap_9, -1), 120.0f);
    EXPECT_EQ(Stored(B::BuildingOutput_2, 4), 5.0f);
    EXPECT_EQ(Stored(B::AllProduceSpeed_20, -1), 10.0f);
    // A row of kind None still leaves an entry with the sum 0, unlike FoodSatietyGain_12 on the
    // next line, which has no entry until the shelter reaches level 4.
    EXPECT_EQ(Stored(B::None, -1), 0.0f);
    EXPECT_FALSE(GlobalBuffMgr::SkillDefs()->contains(B::FoodSatietyGain_12));
    // A level-up to shelter level 4 adds that level's row.
    s->baseLevelSaveData.level_small = 3;
    // From small level 3 this upgrade rolls over to the next shelter level, and only that level's
    // row is added, on top of the existing sums and without another Init().
    mgr.OnBaseLevelUpgrade();
    EXPECT_EQ(Stored(B::FoodSatietyGain_12, -1), 15.0f);
    engine::Log::Capture cap;
    GlobalMethod::AddTechBuffToBuffDic(99, 1);
    EXPECT_TRUE(cap.Contains("BUG"));
}

}  // namespace
