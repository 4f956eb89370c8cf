// Rules read off the hero, chest, expedition, task, technology, advertisement and shop tables.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "game/config/tables.h"

namespace game::hero_rules {

// HeroEff entry of a hero: ShopID1 - 1 (clamped), 21 for hero 1099, 22 for 1111; the last entry
// when the array is shorter.
int EffEntry(const HeroBase_ExcleField& hero, std::size_t effSize);
// Buff value of a hero at a level (the HeroLevel row clamped to the table).
int EffValue(const HeroBase_ExcleField& hero, int heroLevel);
// Buff target: ShopID1, or -1 (none) for kind AllAttackPower_105.
int EffTarget(const HeroBase_ExcleField& hero);
int LevelCap(int heroId, int star);
// Fragments for the next star, when the hero is at its cap and below maxStar.
std::optional<int> StarUpCost(const HeroBase_ExcleField& hero, int star, int level);
// Experience for the next level: UpExp of the row whose lv is the level; 0 means no level-up.
int UpExp(int level);

// The chest pool: silver holds box1 heroes, gold box2; heroes of room kinds up to 19 only once
// that kind is unlocked in the chapter.
std::vector<int> ChestPool(bool gold, const std::function<bool(int roomKind)>& roomUnlocked);
// Walks the weights with a roll in [0, sum); weights summing below 1 give entry 0.
int ExpEntry(const ChestConfig_ExcleField& chest, int roll);
int ExpWeightSum(const ChestConfig_ExcleField& chest);

enum class Payment { FreeDraw, Key, Ad, Diamonds };
struct DrawPurse {
    int freeDraws = 0, keys = 0, adDrawsLeft = 0;
};
Payment PayDraw(bool gold, int count, const DrawPurse& purse);

// Heroes picked by one draw: `count` times a uniform pick from the pool (`uniformIndex(n)` in
// [0, n)); an empty pool picks nothing.
std::vector<int> PickHeroes(const std::vector<int>& pool, int count, const std::function<int(int)>& uniformIndex);

// Free draws banked after `elapsedSeconds` since the last grant or use (counted up to 7 days).
int BankFreeDraw(const ChestConfig_ExcleField& chest, long long elapsedSeconds, int banked);
// The first hero in row order posted to the lumber plant (the tutorial's hero), 0 when none.
int TutorialHero();

}  // namespace game::hero_rules

namespace game::explore_rules {

const ExploreCampLev_ExcleField& CampRow(int majorLevel);
// A new expedition's difficulty: a whole number in [RequestExp[0], RequestExp[1]).
// `uniform(lo, hi)` draws a whole number in [lo, hi].
int DrawDifficulty(const ExploreCampLev_ExcleField& camp, const std::function<int(int, int)>& uniform);
// The scene's power, drawn the same way from its own RequestExp.
int DrawScenePower(const ExploreScene_ExcleField& scene, const std::function<int(int, int)>& uniform);
int Danger(const ExploreCampLev_ExcleField& camp, int difficulty);
std::vector<const ExploreScene_ExcleField*> SuitableScenes(int difficulty);
// Route event kinds (1 ordinary, 2 zombies, 3 supplies, 4 end point). `uniform(lo, hi)` draws a
// whole number in [lo, hi]. A count below 2 places nothing and logs "必须保证至少2个事件".
std::vector<int> RouteEvents(const ExploreCampLev_ExcleField& camp, const std::function<int(int, int)>& uniform);
// Chance of a good ordinary event by crew x exploration value over scene power.
int GoodEventPercent(float ratio);
bool GoodEvent(float ratio, int roll1To100);
// RewardRate x power / ExploreValue, halves to even; a worthless resource logs "BUG：价值为0".
int RewardAmount(float rewardRate, int power, int exploreValue);
// A power event: power x (1 +- EffectValue / 100), rounded.
int PowerAfterEvent(int power, int effectValue, bool good);
bool ZombiesBeaten(int scenePower, float factor, int fleetPower);
// The scene's reward list: [kind, resource] per non-zero ResType entry.
std::vector<std::pair<int, int>> SceneRewards(const ExploreScene_ExcleField& scene,
                                              const std::function<int(const std::vector<int>&)>& pick);

}  // namespace game::explore_rules

namespace game::task_rules {

// A stage's tasks: rows of that ID from the front, stopping at the first higher ID.
std::vector<const Task_ExcleField*> StageTasks(int stage);
int StagePoints(int stage);
bool IsFinalStage(int stage);
// Rewards of claimed tasks summed per resource (non-zero ids only).
std::map<int, int> ClaimRewards(const std::vector<const Task_ExcleField*>& tasks);

}  // namespace game::task_rules

namespace game::tech_rules {

int Value(const Tech_ExcleField& tech, int level);
// What an upgrade to `level` adds: BoundValue[level - 1] - BoundValue[level - 2] (all of entry 0
// for the unlock).
int StepDelta(const Tech_ExcleField& tech, int level);
struct Price {
    int points = 0;  // technology points
    int book = 0;    // 1..4: technology book 11000 + n pays the step
};
// Price of going from `level` to the next; a negative price other than -1..-4 logs the designers'
// complaint and costs nothing.
Price StepPrice(const Tech_ExcleField& tech, int level);
bool Locked(const Tech_ExcleField& tech, const std::set<int>& unlocked, int techLevel);
// Buff targets; an all-zero list means none.
std::vector<int> Targets(const Tech_ExcleField& tech);

}  // namespace game::tech_rules

namespace game::ad_rules {

// Air supply from row 0: net production over AirSupply[0] minutes, at least AirSupply[1].
int AirSupplyAmount(float outputPerMin, float consumptionPerMin);
bool BroadcastHolds(const ADTriggerEvent_ExcleField& row, int present, int capacity);
int BroadcastSize(const ADTriggerEvent_ExcleField& row, int freePlaces);

}  // namespace game::ad_rules

namespace game::shop_rules {

struct Grant {
    std::vector<std::pair<int, int>> items;
    bool noAds = false, vipCamp = false;
};
struct ShopState {
    std::set<int> booksBought;    // technology books already bought (11001..11004)
    std::set<int> packsBought;    // diamond packs already bought (1..5)
};
// What a StoreType offer grants; an offer whose id and amount lists differ grants nothing.
Grant StoreGrant(int storeType, const ShopState& state);
// Diamonds for a hero-experience shortfall at pack 1's rate, whole-number division; none (and a
// log line) when pack 1 grants no experience.
std::optional<int> HeroExpShortfallPrice(int shortfall);

}  // namespace game::shop_rules
