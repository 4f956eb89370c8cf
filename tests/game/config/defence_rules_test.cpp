// Monster strength, nights, wall costs and tower skills.
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <algorithm>

#include "engine/core/log.h"
#include "game/config/defence_rules.h"
#include "support/config_test_support.h"
#include "game/config/game_const.h"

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

// Coarse balance of the first ten nights: the wall and towers planned for each day in
// docs/CONTENT.md ("Tables", the night plan) deal 1.3 to 6 times the night's monster hit points
// over the dawn window. Damage counts magazines and reloads; hit points count armour.

namespace game {
namespace {

using testing::ContentTables;
using testing::TableSourceScope;

struct Plan {
    int day, wallLevel;
    std::vector<std::pair<int, int>> towers;  // (kind, level)
    int crew = 0;                             // survivors on the wall; 0: every post
};

// The plan with towers, for when the tower plots open (docs/CONTENT.md keeps both plans). Night 2
// is the first after the opening, which leaves one survivor on the wall; on night 3 the one
// without a job joins.
const Plan kPlan[] = {
    {1, 1, {}}, {2, 1, {}, 1}, {3, 1, {}, 2},
    {4, 2, {{1101, 2}}}, {5, 2, {{1101, 2}}},
    {6, 3, {{1101, 3}}}, {7, 3, {{1101, 3}}},
    {8, 4, {{1101, 4}, {1101, 4}}}, {9, 4, {{1101, 4}, {1101, 4}}}, {10, 4, {{1101, 4}, {1101, 4}}},
};

// Damage one shooter deals over `seconds`: magazines of `bullets` shots `cd` apart, then a reload.
double ShooterDamage(int atk, float cd, int bullets, float reload, double seconds) {
    double cycle = bullets * static_cast<double>(wall_rules::ShotInterval(cd)) + reload;
    return seconds / cycle * bullets * atk;
}

double DawnSeconds() {
    const auto& c = *GameConst::Ins();
    return (c.DawnTime[1] - c.DawnTime[0]) * (c.WholeDayMins * 60.0 / 24.0);
}

double DefenceDamage(const Plan& plan, double seconds) {
    const auto& wall = WallBase_ExcleData::GetDataByID(plan.wallLevel);
    const int crew = plan.crew > 0 ? std::min(plan.crew, wall.Worker) : wall.Worker;
    double total = crew * ShooterDamage(wall.Atk, wall.AtkCd, wall.BulletCount, wall.AtkRelo, seconds);
    for (auto [kind, level] : plan.towers) {
        const auto& row = tower_rules::LevelRow(kind, level);
        total += ShooterDamage(row.Atk, row.AtkCd, row.BulletCount, row.AtkRelo, seconds);
    }
    return total;
}

// Hit points of the night's monsters, each raised by its armour (a hit keeps 1 - Def% of itself).
double NightHitPoints(int day) {
    double hp = 0;
    for (const auto* w : enemy_rules::NightWaves(day)) {
        const auto& kind = EnemyBase_ExcleData::GetDataByID(w->EnemyID);
        int each = enemy_rules::Scaled(enemy_rules::WaveFactor(*w), kind.Hp);
        hp += w->EnemyNum * each / (1.0 - kind.Def * 0.01);
    }
    return hp;
}

TEST(ConfigNightBalance, PlannedDefenceOutgunsTheFirstTenNights) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    ASSERT_TRUE(GameConst::Ins()->WholeDayMins > 0);
    double dawn = DawnSeconds();
    for (const Plan& p : kPlan) {
        double ratio = DefenceDamage(p, dawn) / NightHitPoints(p.day);
        EXPECT_GE(ratio, 1.3) << "night " << p.day;
        EXPECT_LE(ratio, 6.0) << "night " << p.day;
        RecordProperty(fmt::format("night{}", p.day), fmt::format("{:.2f}", ratio));
    }
}

TEST(ConfigNightBalance, NightsFourToTenNeedMoreThanTheStartingWall) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    double dawn = DawnSeconds();
    for (int day = 4; day <= 10; ++day) EXPECT_LT(DefenceDamage({day, 1, {}}, dawn) / NightHitPoints(day), 1.3) << day;
}

// ---- The ten nights the scripted player plays (tests/fixtures/input/player_ten_nights.txt) ----
// The first tower plot opens with the shelter's second level, which only the staged tasks raise,
// so the first ten nights are held by the wall and its crew alone: the opening's post, the lumber
// worker freed on day 2, the first newcomer on day 3, and one wall upgrade every morning (wood
// only up to level 9). Per night: the waves' hit points (armour counted) against the crew's
// damage over the dawn, and the door's hit points against the crowd's blows while it lasts.
// The magazine model is generous: in the real chapter the posts fire about 40 % of its shots
// (monsters trickle in, walk into range, the boss comes late), and nights at 2.3 to 2.7 were lost
// on time, so the plan asks 2.5.
constexpr double kFireMargin = 2.5;
constexpr double kDoorMargin = 1.25;

struct WallNight {
    int day, wallLevel, crew;
};
constexpr WallNight kWallPlan[] = {{1, 1, 3}, {2, 2, 2}, {3, 3, 3}, {4, 4, 3}, {5, 5, 3},
                                   {6, 6, 3}, {7, 7, 3}, {8, 8, 3}, {9, 9, 3}, {10, 9, 3}};

// Blows a second of the whole night's crowd at the door (each kind's scaled attack over its interval).
double CrowdStrikePerSecond(int day) {
    double dps = 0;
    for (const auto* w : enemy_rules::NightWaves(day)) {
        const auto& kind = EnemyBase_ExcleData::GetDataByID(w->EnemyID);
        dps += w->EnemyNum * enemy_rules::Scaled(enemy_rules::WaveFactor(*w), kind.Atk) / static_cast<double>(kind.AtkInterval);
    }
    return dps;
}

// The towers the plan adds once the tower guide has fired (from night 4, the towers of kPlan) and
// the armoury level that feeds them (the second plot asks for level 3).
const std::vector<std::pair<int, int>>& PlannedTowers(int day) {
    static const std::vector<std::pair<int, int>> none;
    return day >= 4 ? kPlan[day - 1].towers : none;
}
int PlannedArmouryLevel(int day) { return day >= 8 ? 3 : 1; }

// Shots one shooter fires a second (magazines `cd` apart, then a reload).
double ShotsPerSecond(float cd, int bullets, float reload) {
    return bullets / (bullets * static_cast<double>(wall_rules::ShotInterval(cd)) + reload);
}

// One worker's bullets over a day's two work spells (morning and afternoon), at most the room's stock cap.
double ArmouryDailyBullets(int level) {
    const auto& c = *GameConst::Ins();
    const auto& row = BuildLevel_ExcleData::GetDataBySameID(20, level - 1);
    const double hour = c.WholeDayMins * 60.0 / 24.0;
    const double work = ((c.MorningTime[1] - c.MorningTime[0]) + (c.AfternoonTime[1] - c.AfternoonTime[0])) * hour;
    return std::min<double>(row.MAX, work / row.CostTime * row.OutPutMat);
}

// The night under the magazine model: the last kill, the door, the shots and the rounds the towers
// take from the Bullet stock (the wall's posts refill their own magazines).
struct NightFigures {
    double fire = 0, killSeconds = 0, doorLeft = 0, doorRatio = 0, shots = 0, stockBullets = 0, armoury = 0;
};

NightFigures Night(int day, const WallNight& plan, const std::vector<std::pair<int, int>>& towers) {
    const auto& wall = WallBase_ExcleData::GetDataByID(plan.wallLevel);
    const double dps = DefenceDamage({day, plan.wallLevel, towers, plan.crew}, 1.0);
    const double hp = NightHitPoints(day);
    NightFigures f;
    f.fire = dps * DawnSeconds() / hp;
    // While the shooters kill (hit points / damage a second) half the crowd strikes on average.
    f.killSeconds = hp / dps;
    const double blows = CrowdStrikePerSecond(day) * f.killSeconds / 2.0;
    f.doorLeft = wall.Hp - blows;
    f.doorRatio = wall.Hp / blows;
    f.shots = plan.crew * ShotsPerSecond(wall.AtkCd, wall.BulletCount, wall.AtkRelo) * f.killSeconds;
    for (auto [kind, level] : towers) {
        const auto& row = tower_rules::LevelRow(kind, level);
        const double shots = ShotsPerSecond(row.AtkCd, row.BulletCount, row.AtkRelo) * f.killSeconds;
        f.shots += shots;
        f.stockBullets += shots * row.Cost;
    }
    f.armoury = ArmouryDailyBullets(PlannedArmouryLevel(day));
    return f;
}

void Record(const char* plan, const NightFigures& f) {
    ::testing::Test::RecordProperty(fmt::format("{}_fire", plan), fmt::format("{:.2f}", f.fire));
    ::testing::Test::RecordProperty(fmt::format("{}_door", plan), fmt::format("{:.2f}", f.doorRatio));
    ::testing::Test::RecordProperty(fmt::format("{}_last_kill_s", plan), fmt::format("{:.0f}", f.killSeconds));
    ::testing::Test::RecordProperty(fmt::format("{}_door_hp_left", plan), fmt::format("{:.0f}", f.doorLeft));
    ::testing::Test::RecordProperty(fmt::format("{}_shots", plan), fmt::format("{:.0f}", f.shots));
    ::testing::Test::RecordProperty(fmt::format("{}_stock_bullets", plan), fmt::format("{:.0f}", f.stockBullets));
    ::testing::Test::RecordProperty(fmt::format("{}_armoury_day", plan), fmt::format("{:.0f}", f.armoury));
}

// Each night is held by the wall plan alone (the ten nights the scripted player plays) and by the
// same wall with the planned towers, whose rounds one armoury worker's day must cover.
void ExpectWallHoldsNight(int day) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    const WallNight& plan = kWallPlan[day - 1];
    const auto& wall = WallBase_ExcleData::GetDataByID(plan.wallLevel);
    ASSERT_LE(plan.crew, wall.Worker) << "night " << day << ": more crew than the wall has posts";
    ASSERT_GT(NightHitPoints(day), 0) << "night " << day << " has no waves";
    const NightFigures alone = Night(day, plan, {});
    EXPECT_GE(alone.fire, kFireMargin) << "night " << day << ": the crew cannot work through the night";
    EXPECT_LE(alone.fire, 8.0) << "night " << day << ": the night asks nothing of the plan";
    EXPECT_GE(alone.doorRatio, kDoorMargin) << "night " << day << ": the door falls before the crowd";
    Record("wall", alone);
    const NightFigures towers = Night(day, plan, PlannedTowers(day));
    EXPECT_GE(towers.fire, alone.fire) << "night " << day;
    EXPECT_GE(towers.doorRatio, kDoorMargin) << "night " << day << " with towers: the door falls";
    EXPECT_LE(towers.stockBullets, towers.armoury) << "night " << day << ": the towers spend more than the armoury makes a day";
    Record("towers", towers);
}

TEST(DefenceBalance, Night01) { ExpectWallHoldsNight(1); }
TEST(DefenceBalance, Night02) { ExpectWallHoldsNight(2); }
TEST(DefenceBalance, Night03) { ExpectWallHoldsNight(3); }
TEST(DefenceBalance, Night04) { ExpectWallHoldsNight(4); }
TEST(DefenceBalance, Night05) { ExpectWallHoldsNight(5); }
TEST(DefenceBalance, Night06) { ExpectWallHoldsNight(6); }
TEST(DefenceBalance, Night07) { ExpectWallHoldsNight(7); }
TEST(DefenceBalance, Night08) { ExpectWallHoldsNight(8); }
TEST(DefenceBalance, Night09) { ExpectWallHoldsNight(9); }
TEST(DefenceBalance, Night10) { ExpectWallHoldsNight(10); }

// The wall the plan buys every morning costs wood alone, the one material the first chapter makes
// before a sawmill stands; planks and iron come with the top level.
TEST(DefenceBalance, TheWallsPlannedUpgradesCostWoodAlone) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    for (int level = 1; level < kWallPlan[9].wallLevel; ++level) {
        const auto& row = WallBase_ExcleData::GetDataByID(level);
        ASSERT_EQ(row.PutUpCost1.size(), 2u) << level;
        EXPECT_EQ(row.PutUpCost1[0], 1) << level;
        EXPECT_TRUE(row.PutUpCost2.empty() && row.PutUpCost3.empty()) << level;
    }
}

}  // namespace
}  // namespace game
