// Monster strength, nights, wall costs and tower skills.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/config/defence_rules.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using testing::ContentTables;
using testing::TableSourceScope;
using testing::TextSource;

TEST(ConfigEnemyRules, StrengthHalvesToEvenAndNeverDropsBelowOne) {
    struct Case {
        float mod, wave;
        int base, result;
    };
    const Case cases[] = {{1.5f, 1, 5, 8}, {1.5f, 1, 3, 4}, {0, 1, 50, 1}, {1, 0.5f, 5, 2}, {2.5f, 1, 1, 2}, {1.1f, 1.1f, 100, 121}};
    for (const Case& c : cases) EXPECT_EQ(enemy_rules::Scaled(enemy_rules::StrengthFactor(c.mod, c.wave), c.base), c.result);
}

TEST(ConfigEnemyRules, DefenceTruncatesTowardZero) {
    const std::tuple<int, int, int> cases[] = {{10, 25, 7}, {10, 0, 10}, {3, 50, 1}, {1, 60, 0}, {100, 33, 67}};
    for (auto [hit, def, left] : cases) EXPECT_EQ(enemy_rules::DamageAfterDefence(hit, def), left) << hit << "/" << def;
    EXPECT_EQ(enemy_rules::AttackRange(1, -2), 0.5f);
    EXPECT_EQ(enemy_rules::AttackRange(1, 0.5f), 1.5f);
}

TEST(ConfigEnemyRules, NightsFromSmallSheets) {
    TableSourceScope scope(TextSource({
        {"Stage", R"([{"ID": 1, "DifficultyMod": 1.5, "StageRewardType": [1, 0, 15], "StageRewardNum": [10, 5, 0]},
                      {"ID": 2, "DifficultyMod": 2, "StageRewardType": [1], "StageRewardNum": [1, 2]}])"},
        {"StageWave", R"([{"id": 1, "EnemyID": 1001, "EnemyNum": 5, "WaveDifficulty": 0.5, "mateIDandNum": [15, 2]},
                          {"id": 2, "EnemyID": 1002, "EnemyNum": 3, "WaveDifficulty": 1, "mateIDandNum": [15]},
                          {"id": 2, "EnemyID": 1101, "EnemyNum": 1, "WaveDifficulty": 1, "mateIDandNum": [0, 3]},
                          {"id": 2, "EnemyID": 1002, "EnemyNum": 4, "WaveDifficulty": 1},
                          {"id": 3, "EnemyID": 1003, "EnemyNum": 1},
                          {"id": 2, "EnemyID": 1004, "EnemyNum": 9}])"},
        {"EnemyBase", R"([{"id": 1001, "Quality": 1, "EnemySkill": [0]}, {"id": 1002, "Quality": 1, "EnemySkill": [2, 3]},
                          {"id": 1101, "Quality": 3, "EnemySkill": [0]}, {"id": 1004, "Quality": 2, "EnemySkill": [0]}])"},
        {"EnemySkill", R"([{"ID": 2, "Param1": 10}, {"ID": 2, "Param1": 20}, {"ID": 2, "Param1": 30}, {"ID": 3, "Param1": 40}])"},
    }));
    EXPECT_FLOAT_EQ(enemy_rules::GuidedNightFactor(), 0.75f);
    EXPECT_FLOAT_EQ(enemy_rules::WaveFactor(StageWave_ExcleData::GetDataByIndex(1)), 2.0f);
    EXPECT_EQ(enemy_rules::NightWaves(2).size(), 4u);      // the whole sheet is scanned
    EXPECT_EQ(enemy_rules::MonstersToKill(2), 17);
    EXPECT_EQ(enemy_rules::PreviewKinds(2), (std::vector<int>{1101, 1002}));  // stops at day 3, once per kind, grade first
    EXPECT_EQ(enemy_rules::DirectNightReward(Stage_ExcleData::GetDataByID(1)), (std::vector<std::pair<int, int>>{{1, 10}}));
    EXPECT_TRUE(enemy_rules::DirectNightReward(Stage_ExcleData::GetDataByID(2)).empty());
    EXPECT_EQ(enemy_rules::KillDrop(StageWave_ExcleData::GetDataByIndex(0)), std::make_optional(std::make_pair(15, 2)));
    EXPECT_FALSE(enemy_rules::KillDrop(StageWave_ExcleData::GetDataByIndex(1)).has_value());
    EXPECT_FALSE(enemy_rules::KillDrop(StageWave_ExcleData::GetDataByIndex(2)).has_value());
    const auto* skill = enemy_rules::MonsterSkill(EnemyBase_ExcleData::GetDataByID(1002));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->Param1, 30.0f);  // the third row of skill 2's run
    EXPECT_EQ(enemy_rules::MonsterSkill(EnemyBase_ExcleData::GetDataByID(1001)), nullptr);
}

TEST(ConfigWallRules, ShownCostsAndHits) {
    WallBase_ExcleField row;
    row.PutUpCost1 = {1, 100};
    row.PutUpCost2 = {0, 5};
    row.PutUpCost3 = {4, 20};
    EXPECT_EQ(wall_rules::ShownCosts(row, 3), (std::vector<std::pair<int, int>>{{1, 100}, {0, 5}}));  // counted, taken from the front
    EXPECT_TRUE(wall_rules::ShownCosts(row, 10).empty());
    EXPECT_EQ(wall_rules::ShotInterval(0.02f), 0.05f);
    EXPECT_FALSE(wall_rules::IsCritical(0, 0.0f));
    EXPECT_TRUE(wall_rules::IsCritical(10, 0.09f));
    EXPECT_EQ(wall_rules::CriticalHit(3, 1.5f), 4);
    EXPECT_EQ(wall_rules::CriticalHit(1, 0.1f), 1);
}

TEST(ConfigTowerRules, SkillSlotsOpenByLevel) {
    TableSourceScope scope(TextSource({
        {"TowerSkill", R"([{"ID": 3, "ActiveSkills": 0}, {"ID": 5, "ActiveSkills": 0}, {"ID": 2, "ActiveSkills": 1}])"},
    }));
    TowerBase_ExcleField tower;
    tower.skill = {3, 0, 5};
    tower.UnlockSkill = {1, 5, 10};
    auto ids = [](const std::vector<const TowerSkill_ExcleField*>& v) {
        std::vector<int> out;
        for (auto* s : v) out.push_back(s->ID);
        return out;
    };
    EXPECT_EQ(ids(tower_rules::Skills(tower, 4)), (std::vector<int>{3}));
    EXPECT_EQ(ids(tower_rules::Skills(tower, 10)), (std::vector<int>{3, 5}));
    EXPECT_EQ(tower_rules::CastSkill(tower_rules::Skills(tower, 10))->ID, 5);  // ID 5 casts whatever ActiveSkills says
    EXPECT_EQ(tower_rules::CastSkill(tower_rules::Skills(tower, 4)), nullptr);
    tower.skill = {2, 3};
    tower.UnlockSkill = {1, 1};
    EXPECT_EQ(tower_rules::CastSkill(tower_rules::Skills(tower, 1))->ID, 2);
}

TEST(ConfigTowerRules, DescriptionParametersPerSkill) {
    TowerSkill_ExcleField s;
    struct Case {
        int id;
        std::vector<float> d;
        float coef;
        std::vector<std::string> params;
    };
    const Case cases[] = {
        {1, {20.4f}, 0, {"20%"}},
        {4, {50, 4.5f}, 1.2f, {"50%", "4"}},
        {5, {3}, 3.0f, {"300%"}},
        {9, {30, 5, 2}, 1.5f, {"5", "30%", "150%"}},
        {10, {2, 30, 3}, 0, {"2%", "3", "30%"}},
        {13, {20, 15}, 0, {"20%", "15%", "0"}},  // a missing parameter counts 0
        {14, {1}, 0, {}},
    };
    for (const Case& c : cases) {
        s.ID = c.id;
        s.Duration = c.d;
        s.DamageCoefficient = c.coef;
        EXPECT_EQ(tower_rules::DescriptionParams(s), c.params) << c.id;
    }
}

TEST(ConfigTowerRules, KindsKnownByValue) {
    EXPECT_EQ(tower_rules::VoiceOf(1402).shoot, 5);
    EXPECT_EQ(tower_rules::VoiceOf(1402).rx, -90.0f);
    EXPECT_EQ(tower_rules::VoiceOf(1101).ry, 180.0f);
    EXPECT_EQ(tower_rules::VoiceOf(7777).reload, 10);
    EXPECT_EQ(tower_rules::GunnerSeat("TowerModel6").y, 2.79f);
    EXPECT_EQ(tower_rules::GunnerSeat("TowerModel1").z, 0.16f);
    EXPECT_EQ(tower_rules::GunIndex(12), 8);
    EXPECT_EQ(tower_rules::GunIndex(0), 0);
    TowerBase_ExcleField k;
    k.Adv = {1201, 0};
    EXPECT_EQ(tower_rules::AdvanceChoices(k), (std::vector<int>{1201}));
    k.Adv = {1201, 1301};
    EXPECT_EQ(tower_rules::AdvanceChoices(k).size(), 2u);
    k.Adv = {0, 0};
    EXPECT_TRUE(tower_rules::AdvanceChoices(k).empty());
    EXPECT_TRUE(tower_rules::ShowsAttackPreview("ATK"));
    EXPECT_FALSE(tower_rules::ShowsAttackPreview(""));
    EXPECT_FALSE(tower_rules::ShowsAttackPreview("skill"));
}

TEST(ConfigTowerRules, ShortRunsMissWithTheFamilyMessage) {
    TableSourceScope scope(TextSource({{"TowerLevel", R"([{"ID": 1101, "Atk": 6}, {"ID": 1101, "Atk": 7}, {"ID": 1201, "Atk": 14}])"}}));
    engine::Log::Capture log;
    EXPECT_EQ(tower_rules::LevelRow(1101, 2).Atk, 7);
    EXPECT_EQ(tower_rules::LevelRow(1101, 3).Atk, 6);
    EXPECT_TRUE(log.Contains("表格：TowerLevel 中找不到ID： 1101_lev:2"));
}

}  // namespace
}  // namespace game
