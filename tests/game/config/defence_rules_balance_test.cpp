// Coarse balance of the first ten nights: the wall and towers planned for each day in
// docs/CONTENT.md ("Tables", the night plan) deal 1.3 to 6 times the night's monster hit points
// over the dawn window. Damage counts magazines and reloads; hit points count armour.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "game/config/defence_rules.h"
#include "game/config/game_const.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using testing::ContentTables;
using testing::TableSourceScope;

struct Plan {
    int day, wallLevel;
    std::vector<std::pair<int, int>> towers;  // (kind, level)
    int crew = 0;                             // survivors on the wall; 0: every post
};

// Keep in step with the night plan in docs/CONTENT.md. Night 2 is the first after the opening,
// which leaves one survivor on the wall; on night 3 the one without a job joins.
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
    const auto& c = GameConst::Ins();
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
    ASSERT_TRUE(GameConst::Ins().WholeDayMins > 0);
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

}  // namespace
}  // namespace game
