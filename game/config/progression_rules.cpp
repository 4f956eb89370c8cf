/*
 * Holds the rules for heroes and chests, exploration, tasks, technology, advertisement events and
 * the shop. Each group reads table rows and the caller's current state and returns a result;
 * nothing here stores progress, so the caller applies and saves it. Random choices come in through
 * callbacks, which keeps the rules repeatable when the draws are fixed. The callbacks taking two
 * bounds are expected to include both ends, while the one-argument form yields an index below the
 * given size.
 */
#include "game/config/progression_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/config/table_math.h"

namespace game::hero_rules {

// Two heroes have entries of their own; the others use ShopID1 - 1. ClampIndex keeps the position
// inside the array, and -1 says there is no entry at all, which EffValue turns into 0.
int EffEntry(const HeroBase_ExcleField& hero, std::size_t effSize) {
    if (effSize == 0) return -1;
    long long i = hero.HeroID == 1099 ? 21 : hero.HeroID == 1111 ? 22 : hero.ShopID1 - 1;
    return static_cast<int>(ClampIndex(i, effSize));
}

int EffValue(const HeroBase_ExcleField& hero, int heroLevel) {
    int rows = HeroLevel_ExcleData::GetArrayLenth();
    if (rows == 0) return 0;
    // A level beyond the table is clamped to an existing row, so the bonus stops growing instead
    // of reading past the end.
    const auto& row = HeroLevel_ExcleData::GetDataByIndex(static_cast<int>(ClampIndex(heroLevel - 1, static_cast<std::size_t>(rows))));
    int e = EffEntry(hero, row.HeroEff.size());
    return e < 0 ? 0 : row.HeroEff[static_cast<std::size_t>(e)];
}

int EffTarget(const HeroBase_ExcleField& hero) { return hero.EffectBonusType == 105 ? -1 : hero.ShopID1; }

int LevelCap(int heroId, int star) { return HeroLevelGrowth_ExcleData::GetDataBySameID(heroId, star - 1).MaxLevel; }

// Position star - 1 is the current star's row and position star the next one's: at star 2 the
// level cap comes from position 1 and the fragment cost from position 2. Testing maxStar first
// keeps the second lookup from going past the last star.
std::optional<int> StarUpCost(const HeroBase_ExcleField& hero, int star, int level) {
    if (star >= hero.maxStar || level < LevelCap(hero.HeroID, star)) return std::nullopt;
    return HeroLevelGrowth_ExcleData::GetDataBySameID(hero.HeroID, star).StarUpFrag;
}

int UpExp(int level) {
    // Searches by the lv column and not by position, so gaps in the sheet do no harm; a level
    // without a row costs 0.
    for (const auto& r : HeroLevel_ExcleData::GetArray())
        if (r.lv == level) return r.UpExp;
    return 0;
}

std::vector<int> ChestPool(bool gold, const std::function<bool(int)>& roomUnlocked) {
    std::vector<int> pool;
    for (const auto& h : HeroBase_ExcleData::GetArray()) {
        if (!(gold ? h.box2 : h.box1)) continue;
        // Heroes with ShopID1 up to 19 need their room unlocked, and without a callback they count
        // as locked. Higher values skip this test.
        if (h.ShopID1 <= 19 && !(roomUnlocked && roomUnlocked(h.ShopID1))) continue;
        pool.push_back(h.HeroID);
    }
    return pool;
}

int ExpWeightSum(const ChestConfig_ExcleField& chest) {
    std::size_t m = std::min(chest.ExpGetValue.size(), chest.ExpGetProb.size());
    int sum = 0;
    for (std::size_t i = 0; i < m; ++i) sum += chest.ExpGetProb[i];
    return sum;
}

// Walks the weights until the roll is used up. With weights 50, 30, 20, a roll of 60 drops to 10
// and then to -20, giving entry 1. Rolls should lie in 0 to ExpWeightSum - 1; a higher one lands
// on the last entry.
int ExpEntry(const ChestConfig_ExcleField& chest, int roll) {
    std::size_t m = std::min(chest.ExpGetValue.size(), chest.ExpGetProb.size());
    if (ExpWeightSum(chest) < 1) return 0;
    for (std::size_t i = 0; i < m; ++i) {
        roll -= chest.ExpGetProb[i];
        if (roll < 0) return static_cast<int>(i);
    }
    return static_cast<int>(m) - 1;
}

// A draw of ten is paid with ten keys or with diamonds, never with a mix, and leaves free draws
// and ads untouched. Single draws use the cheapest means first, and gold chests take no ads.
Payment PayDraw(bool gold, int count, const DrawPurse& purse) {
    if (count >= 10) return purse.keys >= 10 ? Payment::Key : Payment::Diamonds;
    if (purse.freeDraws > 0) return Payment::FreeDraw;
    if (purse.keys > 0) return Payment::Key;
    if (!gold && purse.adDrawsLeft > 0) return Payment::Ad;
    return Payment::Diamonds;
}

std::vector<int> PickHeroes(const std::vector<int>& pool, int count, const std::function<int(int)>& uniformIndex) {
    std::vector<int> out;
    if (pool.empty()) return out;
    for (int i = 0; i < count; ++i) {
        // Every pick uses the full pool, so the same hero can come up more than once. The clamp
        // keeps an out-of-range callback result inside the pool.
        int k = std::clamp(uniformIndex(static_cast<int>(pool.size())), 0, static_cast<int>(pool.size()) - 1);
        out.push_back(pool[static_cast<std::size_t>(k)]);
    }
    return out;
}

int BankFreeDraw(const ChestConfig_ExcleField& chest, long long elapsedSeconds, int banked) {
    long long elapsed = std::min<long long>(elapsedSeconds, 604800);
    // Adds at most one draw per call, however long the absence. The comparison is strict: with
    // freeCd 24, 86400 seconds are not enough but 86401 are. The cap equals 168 hours, so a
    // cooldown that long or longer never passes.
    if (elapsed > static_cast<long long>(chest.freeCd) * 3600 && banked < chest.freeLimit) return banked + 1;
    return banked;
}

int TutorialHero() {
    for (const auto& h : HeroBase_ExcleData::GetArray())
        if (h.ShopID1 == 4) return h.HeroID;
    return 0;
}

}  // namespace game::hero_rules

namespace game::explore_rules {

const ExploreCampLev_ExcleField& CampRow(int majorLevel) { return ExploreCampLev_ExcleData::GetDataByID(majorLevel + 1); }

namespace {

int DrawBelowMax(const std::vector<std::int32_t>& range, const std::function<int(int, int)>& uniform) {
    if (range.size() < 2) return 0;
    if (range[1] <= range[0]) return range[0];
    // The table's maximum is excluded while the callback includes its upper bound, hence the - 1:
    // {10, 20} draws 10 to 19. An empty or reversed range returns its minimum without a draw.
    return uniform(range[0], range[1] - 1);
}

}  // namespace

int DrawDifficulty(const ExploreCampLev_ExcleField& camp, const std::function<int(int, int)>& uniform) {
    return DrawBelowMax(camp.RequestExp, uniform);
}

int DrawScenePower(const ExploreScene_ExcleField& scene, const std::function<int(int, int)>& uniform) {
    return DrawBelowMax(scene.RequestExp, uniform);
}

int Danger(const ExploreCampLev_ExcleField& camp, int difficulty) {
    if (camp.Danger.size() >= 2 && camp.Danger[0] <= difficulty && difficulty <= camp.Danger[1]) return camp.ID;
    return 1;
}

std::vector<const ExploreScene_ExcleField*> SuitableScenes(int difficulty) {
    std::vector<const ExploreScene_ExcleField*> out;
    // Both ends are included here, unlike in DrawScenePower, and ranges may overlap, so several
    // scenes can fit one difficulty.
    for (const auto& s : ExploreScene_ExcleData::GetArray())
        if (s.RequestExp.size() >= 2 && s.RequestExp[0] <= difficulty && difficulty <= s.RequestExp[1]) out.push_back(&s);
    return out;
}

// Builds n drawn events plus a closing 4, so the result has n + 1 entries. One 2 and one 3 are
// guaranteed at random places; the rest follow the camp's rates.
std::vector<int> RouteEvents(const ExploreCampLev_ExcleField& camp, const std::function<int(int, int)>& uniform) {
    if (camp.EventNum.size() < 2) return {};
    int n = uniform(camp.EventNum[0], camp.EventNum[1]);
    // With fewer than two events the guaranteed pair has no room, and the draw up to n - 2 would
    // get a negative bound.
    if (n < 2) {
        engine::Log::Error("必须保证至少2个事件");
        return {};
    }
    std::vector<int> kinds(static_cast<std::size_t>(n), 0);
    int zombies = uniform(0, n - 1);
    int supplies = uniform(0, n - 2);
    // The second place is drawn from one position fewer and shifted past the first, so the two
    // never collide and every free place is equally likely. With n = 4 and zombies at 1, a draw of
    // 1 becomes 2.
    if (supplies >= zombies) ++supplies;
    kinds[static_cast<std::size_t>(zombies)] = 2;
    kinds[static_cast<std::size_t>(supplies)] = 3;
    for (auto& k : kinds) {
        if (k != 0) continue;
        int r = uniform(1, 100);
        // The rates are added up in turn: with 50, 30 and 20, a roll of 65 passes 50 but not 80
        // and gives 2. If the rates total less than 100, the remainder becomes 1.
        if (r <= camp.NormalEventRate) k = 1;
        else if (r <= camp.NormalEventRate + camp.ZbEventRate) k = 2;
        else if (r <= camp.NormalEventRate + camp.ZbEventRate + camp.RewardEventRate) k = 3;
        else k = 1;
    }
    kinds.push_back(4);
    return kinds;
}

int GoodEventPercent(float ratio) { return ratio > 1.2f ? 81 : ratio >= 0.8f ? 61 : 41; }

bool GoodEvent(float ratio, int roll1To100) {
    // These thresholds match GoodEventPercent and must change with it: rolls of 20 to 100 are 81
    // values, 40 to 100 are 61 and 60 to 100 are 41.
    int threshold = ratio > 1.2f ? 20 : ratio >= 0.8f ? 40 : 60;
    return roll1To100 >= threshold;
}

int RewardAmount(float rewardRate, int power, int exploreValue) {
    if (exploreValue == 0) {
        engine::Log::Error("BUG：价值为0");
        return 0;
    }
    return static_cast<int>(RoundHalfEven(rewardRate * static_cast<float>(power) / static_cast<float>(exploreValue)));
}

// An effect of 25 turns a power of 100 into 125 when good and 75 when bad.
int PowerAfterEvent(int power, int effectValue, bool good) {
    float f = good ? 1.0f + static_cast<float>(effectValue) / 100.0f : 1.0f - static_cast<float>(effectValue) / 100.0f;
    return static_cast<int>(RoundHalfEven(static_cast<float>(power) * f));
}

bool ZombiesBeaten(int scenePower, float factor, int fleetPower) {
    // The scene's scaled power is rounded before comparing, and a tie wins: 5 x 1.5 = 7.5 becomes
    // 8, which a fleet of 8 beats.
    return RoundHalfEven(static_cast<float>(scenePower) * factor) <= fleetPower;
}

std::vector<std::pair<int, int>> SceneRewards(const ExploreScene_ExcleField& scene,
                                              const std::function<int(const std::vector<int>&)>& pick) {
    std::vector<std::pair<int, int>> out;
    for (int kind : scene.ResType) {
        if (kind == 0) continue;
        int res = 0;
        if (kind == 1) {
            std::vector<int> choices;
            for (int r : scene.ResType1Random)
                if (r != 0) choices.push_back(r);
            // pick is called only with a non-empty list. A kind without a resource still gets an
            // entry, with resource 0.
            res = choices.empty() ? 0 : pick(choices);
        } else if (kind == 2) {
            res = 10002;
        } else if (kind == 3) {
            // The ids do not follow the order of the kinds: 3 gives 10004 and 4 gives 10003.
            res = 10004;
        } else if (kind == 4) {
            res = 10003;
        }
        out.emplace_back(kind, res);
    }
    return out;
}

}  // namespace game::explore_rules

namespace game::task_rules {

std::vector<const Task_ExcleField*> StageTasks(int stage) {
    std::vector<const Task_ExcleField*> out;
    for (const auto& t : Task_ExcleData::GetArray()) {
        // Relies on the sheet being sorted by ascending ID; a row of this stage placed after a
        // later one would be missed. IsFinalStage needs the same order.
        if (t.ID > stage) break;
        if (t.ID == stage) out.push_back(&t);
    }
    return out;
}

int StagePoints(int stage) {
    int total = 0;
    for (const auto* t : StageTasks(stage)) total += t->Exp;
    return total;
}

bool IsFinalStage(int stage) {
    const auto& rows = Task_ExcleData::GetArray();
    return !rows.empty() && rows.back().ID == stage;
}

// Amounts of the same reward are summed across all tasks and returned in ascending id order.
std::map<int, int> ClaimRewards(const std::vector<const Task_ExcleField*>& tasks) {
    std::map<int, int> sums;
    for (const auto* t : tasks)
        for (std::size_t i = 0; i < t->RewardID.size() && i < t->RewardAmount.size(); ++i)
            if (t->RewardID[i] != 0) sums[t->RewardID[i]] += t->RewardAmount[i];
    return sums;
}

}  // namespace game::task_rules

namespace game::tech_rules {

int Value(const Tech_ExcleField& tech, int level) {
    if (level < 1 || static_cast<std::size_t>(level) > tech.BoundValue.size()) return 0;
    return tech.BoundValue[static_cast<std::size_t>(level - 1)];
}

// BoundValue holds totals, not steps: with {5, 12}, level 1 adds 5 and level 2 adds 7.
int StepDelta(const Tech_ExcleField& tech, int level) { return Value(tech, level) - (level >= 2 ? Value(tech, level - 1) : 0); }

Price StepPrice(const Tech_ExcleField& tech, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= tech.UpgradeCost.size()) return {};
    // The index is the level itself, not level - 1 as in Value, so level 0 reads the first cost.
    int c = tech.UpgradeCost[static_cast<std::size_t>(level)];
    if (c >= 0) return {c, 0};
    // A cost of -1 to -4 is a code and not an amount: -3 returns 3 in the second member and 0 in
    // the first.
    if (c >= -4) return {0, -c};
    engine::Log::Error("配置错误，这里应该是-1 -2 -3 -4");
    return {};
}

bool Locked(const Tech_ExcleField& tech, const std::set<int>& unlocked, int techLevel) {
    for (int id : tech.CondUnlockID)
        if (id != 0 && !unlocked.count(id)) return true;
    return techLevel < tech.TechLVRequest;
}

std::vector<int> Targets(const Tech_ExcleField& tech) {
    bool any = std::any_of(tech.BoundTargetID.begin(), tech.BoundTargetID.end(), [](int t) { return t != 0; });
    // If at least one target is set, the whole list is returned, zeros included, so positions stay
    // as in the sheet.
    return any ? std::vector<int>(tech.BoundTargetID.begin(), tech.BoundTargetID.end()) : std::vector<int>{};
}

}  // namespace game::tech_rules

namespace game::ad_rules {

int AirSupplyAmount(float outputPerMin, float consumptionPerMin) {
    const auto& row = ADTriggerEvent_ExcleData::GetDataByIndex(0);
    float minutes = row.AirSupply.empty() ? 0.0f : row.AirSupply[0];
    int least = row.AirSupply.size() > 1 ? static_cast<int>(row.AirSupply[1]) : 0;
    // Output and consumption are rounded separately before subtracting: 2.5 and 1.5 over one
    // minute both round to 2 and leave 0, not 1. The minimum then applies, also when the net is
    // negative.
    long long net = RoundHalfEven(outputPerMin * minutes) - RoundHalfEven(consumptionPerMin * minutes);
    return static_cast<int>(std::max<long long>(net, least));
}

bool BroadcastHolds(const ADTriggerEvent_ExcleField& row, int present, int capacity) {
    int free = capacity - present;
    if (free <= 0) return false;
    float gate = row.BroadcastCond.size() > 1 ? row.BroadcastCond[1] : 0.0f;
    // A gate below 1 always holds, as the "infinite" gate of older sheets did.
    if (std::isinf(gate) || (capacity > 0 && present / capacity >= static_cast<int>(std::trunc(gate)))) return true;
    float least = row.BroadcastCond.empty() ? 0.0f : row.BroadcastCond[0];
    // Strictly more places than the minimum must be free: with a minimum of 2, three free places
    // pass and two do not.
    return static_cast<float>(free) > least;
}

int BroadcastSize(const ADTriggerEvent_ExcleField& row, int freePlaces) {
    float share = row.BroadcastCond.size() > 2 ? row.BroadcastCond[2] : 0.0f;
    // Rounds up and brings at least one: a share of 0.25 of 6 places is 1.5 and gives 2.
    return std::max(1, static_cast<int>(std::ceil(share * static_cast<float>(freePlaces))));
}

}  // namespace game::ad_rules

namespace game::shop_rules {

namespace {

Grant Lists(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& nums) {
    Grant g;
    // Lists of unequal length cannot be paired, so nothing is granted rather than a part.
    if (ids.size() != nums.size()) return g;
    for (std::size_t i = 0; i < ids.size(); ++i) g.items.emplace_back(ids[i], nums[i]);
    return g;
}

}  // namespace

// Maps each store type to the row or item it pays out; unknown types grant nothing. The state is
// only read, so the caller has to record the purchase for the replacement and first-time rules to
// work next time.
Grant StoreGrant(int storeType, const ShopState& state) {
    if (storeType == 0) {
        const auto& c = StoreConst_ExcleData::GetDataByIndex(0);
        Grant g = Lists(c.NoAdsRewardId, c.NoAdsRewardNum);
        g.noAds = c.NoAdsRewardId.size() == c.NoAdsRewardNum.size();
        return g;
    }
    if (storeType == 1) {
        Grant g;
        g.vipCamp = true;
        g.items.emplace_back(10001, StoreConst_ExcleData::GetDataByIndex(0).VipInstantGems);
        return g;
    }
    if (storeType == 2) {
        Grant g;
        int exchange = StoreConst_ExcleData::GetDataByIndex(0).diamondsPerSkillBookExchange;
        for (int book = 11001; book <= 11004; ++book) {
            // A book already bought is replaced by its exchange amount of item 10001, so the grant
            // has four entries either way.
            if (state.booksBought.count(book)) g.items.emplace_back(10001, exchange);
            else g.items.emplace_back(book, 1);
        }
        return g;
    }
    if (storeType >= 3 && storeType <= 7) {
        // Types 3 to 7 map to row positions 0 to 4.
        const auto& gift = HeroPayGiftPurchase_ExcleData::GetDataByIndex(storeType - 3);
        return Lists(gift.giftId, gift.giftNum);
    }
    if (storeType == 8 || storeType == 9) {
        // Types 8 and 9 map to row positions 1 and 2, so position 0 is not reached from here.
        const auto& gift = StoreGift_ExcleData::GetDataByIndex(storeType - 7);
        return Lists(gift.giftId, gift.giftNum);
    }
    if (storeType >= 10 && storeType <= 14) {
        int id = storeType - 9;
        const auto& pack = DiamondsPurchase_ExcleData::GetDataByID(id);
        Grant g;
        // The bonus counts only for the first purchase of a pack: 100 plus 20 free gives 120 once
        // and 100 afterwards.
        int amount = pack.Diamond + (state.packsBought.count(id) ? 0 : pack.FreeDiamond);
        g.items.emplace_back(10001, amount);
        return g;
    }
    if (storeType >= 15 && storeType <= 18) {
        Grant g;
        // Types 15 to 18 give items 11001 to 11004, the same books that type 2 bundles.
        g.items.emplace_back(storeType + 10986, 1);
        return g;
    }
    return {};
}

std::optional<int> HeroExpShortfallPrice(int shortfall) {
    const auto& pack = StoreHeroExp_ExcleData::GetDataByID(1);
    if (pack.heroCount <= 0) {
        engine::Log::Error("StoreHeroExp pack 1 grants no hero experience; the exchange is refused");
        return std::nullopt;
    }
    // Multiplying in 64 bits before dividing avoids overflow and keeps precision. The fraction is
    // dropped: a shortfall of 55 at 30 per 100 is 16.5 and costs 16.
    return static_cast<int>(static_cast<long long>(shortfall) * pack.Price / pack.heroCount);
}

}  // namespace game::shop_rules
