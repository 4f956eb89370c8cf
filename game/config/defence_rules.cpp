/*
 * Turns rows of the enemy, stage, wall and tower tables into the numbers and choices that night
 * fights and their screens use. The functions keep no state: they take a row or an id, look up
 * related rows where needed and return a value, a list, or a pointer into a table. Levels count
 * from 1 while positions within a run of rows count from 0, hence the repeated "- 1". Products are
 * computed in 32-bit floats and then rounded or cut, and the choice between the two changes
 * results.
 */
#include "game/config/defence_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "game/config/table_math.h"

namespace game::enemy_rules {

float StrengthFactor(float difficultyMod, float waveDifficulty) { return difficultyMod * waveDifficulty; }

// Rounds to the nearest whole number before applying the minimum: 0.5 x 5 = 2.5 gives 2, and 0.1 x
// 3 = 0.3 rounds to 0 and is raised to 1.
int Scaled(float f, int base) {
    float v = f * static_cast<float>(base);
    return static_cast<int>(std::max<long long>(1, RoundHalfEven(v)));
}

// Cuts the fraction instead of rounding it: a hit of 50 against 25 percent keeps 37.5 and returns
// 37. There is no minimum of 1 as in Scaled, so a hit of 1 against 50 percent returns 0.
int DamageAfterDefence(int hit, int def) {
    float kept = static_cast<float>(hit) * (1.0f - static_cast<float>(def) * 0.01f);
    return static_cast<int>(std::trunc(kept));
}

float AttackRange(float base, float offset) { return std::max(0.5f, base + offset); }

// EnemySkill holds [skill id, level]: {3, 2} selects the second row of skill 3, at position 1. The
// emptiness test has to come before s[0] is read.
const EnemySkill_ExcleField* MonsterSkill(const EnemyBase_ExcleField& kind) {
    const auto& s = kind.EnemySkill;
    if (s.empty() || s[0] <= 0 || s.size() < 2) return nullptr;
    return &EnemySkill_ExcleData::GetDataBySameID(s[0], s[1] - 1);
}

// A wave row's id is its day and also the ID of the Stage row that holds the difficulty.
float WaveFactor(const StageWave_ExcleField& wave) {
    return StrengthFactor(Stage_ExcleData::GetDataByID(wave.id).DifficultyMod, wave.WaveDifficulty);
}

float GuidedNightFactor() {
    return StrengthFactor(Stage_ExcleData::GetDataByID(1).DifficultyMod, StageWave_ExcleData::GetDataByIndex(0).WaveDifficulty);
}

// The result points at table rows instead of copying them, so it must not be kept across a reset
// of the table.
std::vector<const StageWave_ExcleField*> NightWaves(int day) {
    std::vector<const StageWave_ExcleField*> out;
    for (const auto& w : StageWave_ExcleData::GetArray())
        if (w.id == day) out.push_back(&w);
    return out;
}

int MonstersToKill(int day) {
    int n = 0;
    for (const auto* w : NightWaves(day)) n += w->EnemyNum;
    return n;
}

std::vector<int> PreviewKinds(int day) {
    std::vector<int> kinds;
    for (const auto& w : StageWave_ExcleData::GetArray()) {
        // Unlike NightWaves, this stops at the first later day. With rows for days 1, 2, 1, the
        // preview of day 1 uses only the first row, while MonstersToKill counts both.
        if (w.id > day) break;
        if (w.id == day && std::find(kinds.begin(), kinds.end(), w.EnemyID) == kinds.end()) kinds.push_back(w.EnemyID);
    }
    // A stable sort keeps kinds of equal Quality in the order in which they first appear in the
    // sheet.
    std::stable_sort(kinds.begin(), kinds.end(), [](int a, int b) {
        return EnemyBase_ExcleData::GetDataByID(a).Quality > EnemyBase_ExcleData::GetDataByID(b).Quality;
    });
    return kinds;
}

std::vector<std::pair<int, int>> DirectNightReward(const Stage_ExcleField& stage) {
    std::vector<std::pair<int, int>> out;
    if (stage.StageRewardType.size() != stage.StageRewardNum.size()) return out;
    for (std::size_t i = 0; i < stage.StageRewardType.size(); ++i)
        if (stage.StageRewardType[i] != 0 && stage.StageRewardNum[i] != 0)
            out.emplace_back(stage.StageRewardType[i], stage.StageRewardNum[i]);
    return out;
}

std::optional<std::pair<int, int>> KillDrop(const StageWave_ExcleField& wave) {
    const auto& d = wave.mateIDandNum;
    if (d.size() < 2 || d[0] == 0 || d[1] <= 0) return std::nullopt;
    return std::make_pair(d[0], d[1]);
}

}  // namespace game::enemy_rules

namespace game::wall_rules {

std::vector<std::pair<int, int>> ShownCosts(const WallBase_ExcleField& row, int level) {
    std::vector<std::pair<int, int>> out;
    if (level >= 10) return out;
    const table_types::i32s* cols[] = {&row.PutUpCost1, &row.PutUpCost2, &row.PutUpCost3};
    int n = 0;
    for (const auto* c : cols)
        if (!c->empty() && (*c)[0] != 0) ++n;
    // n counts the filled columns, but the loop takes the first n columns, so costs have to be
    // filled from PutUpCost1 on without gaps.
    for (int i = 0; i < n; ++i) {
        const auto& c = *cols[i];
        out.emplace_back(c.empty() ? 0 : c[0], c.size() > 1 ? c[1] : 0);
    }
    return out;
}

float ShotInterval(float buffedCd) { return std::max(0.05f, buffedCd); }

// The strict comparison means a rate of 0 never hits for draws from 0 up, and a rate of 25 hits
// for draws below 0.25.
bool IsCritical(int criticalRate, float uniform01) { return uniform01 < static_cast<float>(criticalRate) / 100.0f; }

// Halves go to the even neighbour: 5 x 1.5 = 7.5 gives 8, but 3 x 1.5 = 4.5 gives 4.
int CriticalHit(int hit, float criticalDamage) {
    return static_cast<int>(std::max<long long>(1, RoundHalfEven(static_cast<float>(hit) * criticalDamage)));
}

}  // namespace game::wall_rules

namespace game::tower_rules {

const TowerLevel_ExcleField& LevelRow(int kind, int level) { return TowerLevel_ExcleData::GetDataBySameID(kind, level - 1); }

std::vector<const TowerSkill_ExcleField*> Skills(const TowerBase_ExcleField& kind, int level) {
    std::vector<const TowerSkill_ExcleField*> out;
    // UnlockSkill[k] is the tower level that opens skill[k]. With UnlockSkill {1, 5}, a level 4
    // tower gets only the first; slots without a positive id are skipped.
    for (std::size_t k = 0; k < kind.UnlockSkill.size(); ++k) {
        int id = k < kind.skill.size() ? kind.skill[k] : 0;
        if (id > 0 && level >= kind.UnlockSkill[k]) out.push_back(&TowerSkill_ExcleData::GetDataByID(id));
    }
    return out;
}

const TowerSkill_ExcleField* CastSkill(const std::vector<const TowerSkill_ExcleField*>& skills) {
    for (const auto* s : skills)
        if (s->ActiveSkills != 0 || (s->ID >= 4 && s->ID <= 9)) return s;
    return nullptr;
}

float SkillParam(const TowerSkill_ExcleField& skill, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < skill.Duration.size() ? skill.Duration[static_cast<std::size_t>(i)] : 0.0f;
}

// The order of the strings matters, since they fill the description by position. For ID 9 with
// Duration {30, 5} and a coefficient of 1.5 the result is "5", "30%", "150%".
std::vector<std::string> DescriptionParams(const TowerSkill_ExcleField& skill) {
    auto r = [&](int i) { return fmt::format("{}", RoundHalfEven(SkillParam(skill, i))); };
    auto pct = [&](int i) { return r(i) + "%"; };
    auto coef = [&] { return fmt::format("{}%", RoundHalfEven(skill.DamageCoefficient * 100.0f)); };
    switch (skill.ID) {
        case 1: case 2: case 3: case 11: case 12: return {pct(0)};
        case 4: case 6: return {pct(0), r(1)};
        case 5: case 7: case 8: return {coef()};
        case 9: return {r(1), pct(0), coef()};
        case 10: return {pct(0), r(2), pct(1)};
        case 13: return {pct(0), pct(1), r(2)};
        default: return {};
    }
}

// In every row reload is shoot plus 10; kinds not listed get the same values as a default Voice.
Voice VoiceOf(int kind) {
    switch (kind) {
        case 1101: return {1, 11, 0, 180, 0};
        case 1201: return {2, 12, 0, 180, 0};
        case 1301: return {3, 13, 0, 180, 0};
        case 1401: return {4, 14, 0, 0, 0};
        case 1402: return {5, 15, -90, 100, 70};
        case 1501: return {6, 16, 0, 0, 0};
        case 1502: return {7, 17, 0, 0, 0};
        case 1503: return {8, 18, 0, 0, 0};
        case 1504: return {9, 19, 0, 0, 0};
        default: return {0, 10, 0, 0, 0};
    }
}

Seat GunnerSeat(const std::string& m) {
    if (m == "TowerModel2") return {-0.32f, 1.94f, -0.24f};
    if (m == "TowerModel3") return {-0.17f, 1.81f, 0.29f};
    if (m == "TowerModel4") return {-0.41f, 2.24f, -0.25f};
    if (m == "TowerModel5") return {-0.25f, 2.3f, -0.25f};
    if (m == "TowerModel6") return {-0.79f, 2.79f, -0.63f};
    return {0.0f, 1.82f, 0.16f};
}

// Model numbers start at 1 and map to 0..8; model 0 also gives 0 and model 12 gives 8.
int GunIndex(int weaponModel) { return std::clamp(weaponModel - 1, 0, 8); }

std::vector<int> AdvanceChoices(const TowerBase_ExcleField& kind) {
    // Non-zero entries come first: the screen shows entry 0 alone for one choice, 0 and 1 otherwise.
    auto n = std::count_if(kind.Adv.begin(), kind.Adv.end(), [](int k) { return k != 0; });
    if (n == 0) return {};
    // A count of at least 1 proves that Adv[0] exists, and a count of at least 2 that Adv[1] does,
    // so no size check is needed.
    if (n == 1) return {kind.Adv[0]};
    return {kind.Adv[0], kind.Adv[1]};
}

bool ShowsAttackPreview(const std::string& showType) {
    if (showType.size() != 3) return false;
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char c : showType) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "atk";
}

}  // namespace game::tower_rules
