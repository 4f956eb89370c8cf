// Rules read off the enemy, stage, wall and tower tables: monster strength, nights, wall costs,
// tower skills, sounds and seats.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/tables.h"

namespace game::enemy_rules {

// f = DifficultyMod x WaveDifficulty, a 32-bit product.
float StrengthFactor(float difficultyMod, float waveDifficulty);
// f x base, halves to even, at least 1 (hit points and attack alike).
int Scaled(float f, int base);
// A hit of h against Def percent: the whole-number part of h x (1 - Def x 0.01).
int DamageAfterDefence(int hit, int def);
// A monster's own range: base plus a drawn offset in [-2, 0.5], at least 0.5.
float AttackRange(float base, float offset);
// The skill row of a monster kind (EnemySkill entry 0, level entry 1 - 1), or none.
const EnemySkill_ExcleField* MonsterSkill(const EnemyBase_ExcleField& kind);
// Strength of a wave row on its night, and of the guided first night (Stage 1, StageWave row 0).
float WaveFactor(const StageWave_ExcleField& wave);
float GuidedNightFactor();

// Every StageWave row of a day, in sheet order (the whole sheet is scanned).
std::vector<const StageWave_ExcleField*> NightWaves(int day);
int MonstersToKill(int day);
// The kinds a night's preview lists: once each, walking until the first row of a later day,
// highest grade first.
std::vector<int> PreviewKinds(int day);
// The day-1 reward granted at the end of the night: pairs with both entries non-zero, and only
// when the arrays are of equal length.
std::vector<std::pair<int, int>> DirectNightReward(const Stage_ExcleField& stage);
// A kill's drop: [resource, amount] with a non-zero id and a positive amount, or none.
std::optional<std::pair<int, int>> KillDrop(const StageWave_ExcleField& wave);

}  // namespace game::enemy_rules

namespace game::wall_rules {

// The costs the wall screen shows: as many as columns hold one, taken from PutUpCost1 on;
// none at level 10.
std::vector<std::pair<int, int>> ShownCosts(const WallBase_ExcleField& row, int level);
// Shot interval after buffs, at least 0.05 s.
float ShotInterval(float buffedCd);
bool IsCritical(int criticalRate, float uniform01);
int CriticalHit(int hit, float criticalDamage);

}  // namespace game::wall_rules

namespace game::tower_rules {

const TowerLevel_ExcleField& LevelRow(int kind, int level);
// Skills open at the tower's level, in slot order.
std::vector<const TowerSkill_ExcleField*> Skills(const TowerBase_ExcleField& kind, int level);
// The cast skill: the first with ActiveSkills non-zero or an ID of 4..9.
const TowerSkill_ExcleField* CastSkill(const std::vector<const TowerSkill_ExcleField*>& skills);
// Parameter D0..D2 of a skill; a missing one counts 0.
float SkillParam(const TowerSkill_ExcleField& skill, int i);
// The tower screen's parameters for the skill's description format.
std::vector<std::string> DescriptionParams(const TowerSkill_ExcleField& skill);

struct Voice {
    int shoot = 0, reload = 10;
    float rx = 0, ry = 0, rz = 0;  // gunner model rotation, degrees
};
Voice VoiceOf(int kind);
struct Seat {
    float x, y, z;
};
Seat GunnerSeat(const std::string& towerModel);
int GunIndex(int weaponModel);
// The advance screen: the non-zero kinds of Adv, at most two shown.
std::vector<int> AdvanceChoices(const TowerBase_ExcleField& kind);
// "atk" in any letter case shows the attack preview.
bool ShowsAttackPreview(const std::string& showType);

}  // namespace game::tower_rules
