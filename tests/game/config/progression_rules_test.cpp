// Heroes and chests, expeditions, tasks and technology, advertisement events and the shop.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/config/progression_rules.h"
#include "support/config_test_support.h"

namespace game {
namespace {

using testing::ContentTables;
using testing::TableSourceScope;
using testing::TextSource;

// The entry checks run before any sheet is supplied, since EffEntry works from the hero row and
// list size alone. Only the value and experience checks further down need the HeroLevel text.
TEST(ConfigHeroRules, BuffEntryAndValue) {
    HeroBase_ExcleField h;
    struct Case {
        int hero, shop;
        std::size_t size;
        int entry;
    };
    // An ordinary hero takes entry ShopID1 - 1, held between 0 and size - 1: shop 4 gives 3, shop
    // 0 gives 0, and shop 12 in a list of 10 gives 9. Hero 1099 does not follow that formula
    // alone, because shop 99 in a list of 23 would then give 22 instead of 21.
    const Case cases[] = {{1099, 99, 23, 21}, {1111, 100, 23, 22}, {1099, 99, 10, 9}, {1111, 100, 10, 9},
                          {1005, 12, 10, 9}, {1005, 4, 23, 3}, {1005, 0, 23, 0}};
    for (const Case& c : cases) {
        h.HeroID = c.hero;
        h.ShopID1 = c.shop;
        EXPECT_EQ(hero_rules::EffEntry(h, c.size), c.entry) << c.hero << "/" << c.shop;
    }
    TableSourceScope scope(TextSource({{"HeroLevel", R"([{"lv": 1, "UpExp": 10, "HeroEff": [1, 2, 3]},
                                                         {"lv": 2, "UpExp": 0, "HeroEff": [4, 5, 6]}])"}}));
    h.HeroID = 1005;
    h.ShopID1 = 2;
    // ShopID1 2 selects the second number of HeroEff. Level 0 is raised to the first row and gives
    // 2, while level 9 is lowered to the last row and gives 5.
    EXPECT_EQ(hero_rules::EffValue(h, 0), 2);
    EXPECT_EQ(hero_rules::EffValue(h, 2), 5);
    EXPECT_EQ(hero_rules::EffValue(h, 9), 5);
    EXPECT_EQ(hero_rules::UpExp(1), 10);
    EXPECT_EQ(hero_rules::UpExp(2), 0);
    // Level 3 lies past the sheet and also answers 0, so a result of 0 does not tell the top level
    // from a missing one.
    EXPECT_EQ(hero_rules::UpExp(3), 0);
    h.EffectBonusType = 105;
    EXPECT_EQ(hero_rules::EffTarget(h), -1);
}

TEST(ConfigHeroRules, CapsStarsPoolsAndTutorialHero) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    const auto& axe = HeroBase_ExcleData::GetDataByID(1001);
    EXPECT_EQ(hero_rules::LevelCap(1001, 1), 10);
    // With 9 as the last argument there is no cost to report, and with 10 the cost is 10. At
    // maxStar even 50 yields nothing, so callers must test the optional before reading it.
    EXPECT_FALSE(hero_rules::StarUpCost(axe, 1, 9).has_value());
    EXPECT_EQ(hero_rules::StarUpCost(axe, 1, 10), std::optional<int>(10));
    EXPECT_FALSE(hero_rules::StarUpCost(axe, axe.maxStar, 50).has_value());
    // The predicate rejects every id, so whatever is still in the pool got there without it. Those
    // heroes must all have a ShopID1 above 19.
    auto none = hero_rules::ChestPool(false, [](int) { return false; });
    for (int id : none) EXPECT_GT(HeroBase_ExcleData::GetDataByID(id).ShopID1, 19);
    auto all = hero_rules::ChestPool(false, [](int) { return true; });
    // Accepting every id must add heroes, which proves that the predicate is consulted. Hero 1111
    // stays out even then.
    EXPECT_GT(all.size(), none.size());
    EXPECT_EQ(std::count(all.begin(), all.end(), 1111), 0);
    EXPECT_EQ(hero_rules::TutorialHero(), 1001);
}

TEST(ConfigHeroRules, ExperienceWalkAndPayments) {
    ChestConfig_ExcleField chest;
    chest.ExpGetValue = {10, 20, 30};
    chest.ExpGetProb = {50, 30, 20};
    // Weights 50, 30 and 20 add up to the bounds 50, 80 and 100, and a roll belongs to the first
    // bound above it. Roll 49 is therefore entry 0, while roll 50 already opens entry 1.
    const std::pair<int, int> rolls[] = {{0, 0}, {49, 0}, {50, 1}, {79, 1}, {80, 2}, {99, 2}};
    for (auto [roll, entry] : rolls) EXPECT_EQ(hero_rules::ExpEntry(chest, roll), entry) << roll;
    // With no weight at all no bound lies above the roll, and the result falls back to entry 0
    // instead of an invalid index.
    chest.ExpGetProb = {0, 0, 0};
    EXPECT_EQ(hero_rules::ExpEntry(chest, 0), 0);
    chest.ExpGetProb = {30, 70};  // only the first two amounts can come up
    EXPECT_EQ(hero_rules::ExpWeightSum(chest), 100);
    EXPECT_EQ(hero_rules::ExpEntry(chest, 99), 1);
    using P = hero_rules::Payment;
    // The braces hold free draws, keys and ad draws, and they are tried in that order. The flag
    // decides the last step: with only ad draws left, true pays diamonds and false pays with an
    // ad.
    EXPECT_EQ(hero_rules::PayDraw(true, 1, {1, 5, 0}), P::FreeDraw);
    EXPECT_EQ(hero_rules::PayDraw(true, 1, {0, 1, 3}), P::Key);
    EXPECT_EQ(hero_rules::PayDraw(true, 1, {0, 0, 3}), P::Diamonds);
    EXPECT_EQ(hero_rules::PayDraw(false, 1, {0, 0, 3}), P::Ad);
    // A draw of ten needs all ten keys. Nine keys do not count in part, and neither the 3 free
    // draws nor the 3 ad draws are used, so diamonds pay.
    EXPECT_EQ(hero_rules::PayDraw(false, 10, {3, 9, 3}), P::Diamonds);
    EXPECT_EQ(hero_rules::PayDraw(false, 10, {0, 10, 0}), P::Key);
}

TEST(ConfigHeroRules, PicksComeFromThePool) {
    // Always picks the last position, which makes the result predictable. Three copies of 1003
    // show that a picked hero stays in the pool and can repeat.
    auto last = [](int n) { return n - 1; };
    EXPECT_EQ(hero_rules::PickHeroes({1001, 1003}, 3, last), (std::vector<int>{1003, 1003, 1003}));
    // An empty pool must return before drawing, because this picker would answer -1 for a size of
    // 0.
    EXPECT_TRUE(hero_rules::PickHeroes({}, 10, last).empty());
}

TEST(ConfigHeroRules, FreeDrawsAccrueOncePerVisitWithinSevenDays) {
    ChestConfig_ExcleField chest;
    chest.freeCd = 8;
    chest.freeLimit = 2;
    // The wait must be exceeded, not just reached: exactly 8 hours bank nothing and one second
    // more banks one draw.
    EXPECT_EQ(hero_rules::BankFreeDraw(chest, 8 * 3600, 0), 0);
    EXPECT_EQ(hero_rules::BankFreeDraw(chest, 8 * 3600 + 1, 0), 1);
    EXPECT_EQ(hero_rules::BankFreeDraw(chest, 3 * 8 * 3600, 0), 1);  // three idle periods, one draw
    // The bank already holds freeLimit draws, so the elapsed 9 hours add nothing and the count
    // stays at 2.
    EXPECT_EQ(hero_rules::BankFreeDraw(chest, 9 * 3600, 2), 2);
    chest.freeCd = 168;
    EXPECT_EQ(hero_rules::BankFreeDraw(chest, 30LL * 24 * 3600, 0), 0);  // the 7-day cap never passes 168 h
    chest.freeCd = 1;
    chest.freeLimit = 0;
    EXPECT_EQ(hero_rules::BankFreeDraw(chest, 9999, 0), 0);
}

TEST(ConfigExploreRules, DangerScenesEventsAndRewards) {
    ExploreCampLev_ExcleField camp;
    camp.ID = 4;
    camp.Danger = {5, 9};
    // The upper bound belongs to the range: 9 still gives the camp's ID, 4, and 10 gives 1.
    EXPECT_EQ(explore_rules::Danger(camp, 9), 4);
    EXPECT_EQ(explore_rules::Danger(camp, 10), 1);
    camp.EventNum = {2, 2};
    camp.NormalEventRate = 50;
    camp.ZbEventRate = 25;
    camp.RewardEventRate = 10;
    auto first = [](int lo, int) { return lo; };
    // Each draw returns its low end, yet the two fixed events get separate places: 2 first, then
    // 3. A closing 4 follows the counted events, so a count of 2 yields three entries.
    EXPECT_EQ(explore_rules::RouteEvents(camp, first), (std::vector<int>{2, 3, 4}));
    camp.EventNum = {5, 5};
    std::vector<int> script = {5, 1, 0, 50, 75, 99};  // count, zombie pos, supply pos, rolls
    std::size_t at = 0;
    // Hands out the script in order and ignores the requested bounds. The case therefore depends
    // on the exact order of draws inside RouteEvents, and a change there needs a matching change
    // in the script.
    auto scripted = [&](int, int) { return script[at++]; };
    // Place 0 gets supply event 3 and place 1 gets zombie event 2. The rolls fill the rest: 50 is
    // still within the normal rate and gives 1, 75 is within 50 + 25 and gives 2, and 99 exceeds
    // 50 + 25 + 10 and falls back to 1.
    EXPECT_EQ(explore_rules::RouteEvents(camp, scripted), (std::vector<int>{3, 2, 1, 2, 1, 4}));
    engine::Log::Capture log;
    // The two fixed events need two places, so a count of 1 gives an empty route and a log
    // message.
    camp.EventNum = {1, 1};
    EXPECT_TRUE(explore_rules::RouteEvents(camp, first).empty());
    EXPECT_TRUE(log.Contains("必须保证至少2个事件"));
    const std::pair<float, int> chance[] = {{1.3f, 81}, {1.2f, 61}, {0.8f, 61}, {0.79f, 41}};
    for (auto [ratio, pct] : chance) EXPECT_EQ(explore_rules::GoodEventPercent(ratio), pct) << ratio;
    // High rolls succeed. A ratio of 1.0 has 61 percent, so the roll must exceed 100 - 61 = 39,
    // which 40 does and 39 does not.
    EXPECT_TRUE(explore_rules::GoodEvent(1.0f, 40));
    EXPECT_FALSE(explore_rules::GoodEvent(1.0f, 39));
    // Halves go to the even neighbour: 125 / 50 = 2.5 becomes 2, and 175 / 50 = 3.5 becomes 4.
    // Plain half-up rounding would give 3 in the first case.
    EXPECT_EQ(explore_rules::RewardAmount(1.0f, 125, 50), 2);
    EXPECT_EQ(explore_rules::RewardAmount(1.0f, 175, 50), 4);
    // A unit value of 0 must be caught before the division; the amount is then 0 and the log says
    // why.
    EXPECT_EQ(explore_rules::RewardAmount(1.0f, 125, 0), 0);
    EXPECT_TRUE(log.Contains("BUG：价值为0"));
    // The second argument is a percentage of the current power: 55 * 1.2 = 66 after a good event
    // and 55 * 0.8 = 44 after a bad one.
    EXPECT_EQ(explore_rules::PowerAfterEvent(55, 20, true), 66);
    EXPECT_EQ(explore_rules::PowerAfterEvent(55, 20, false), 44);
    // A tie wins: 50 * 0.8 = 40 is met by exactly 40, whereas 49 falls short of 50.
    EXPECT_TRUE(explore_rules::ZombiesBeaten(50, 0.8f, 40));
    EXPECT_FALSE(explore_rules::ZombiesBeaten(50, 1.0f, 49));
    camp.RequestExp = {20, 30};
    // Returns the upper bound it is given, so leaving out the maximum has to come from the rule
    // and not from the draw.
    auto top = [](int, int hi) { return hi; };
    EXPECT_EQ(explore_rules::DrawDifficulty(camp, top), 29);  // the max is left out
    ExploreScene_ExcleField scene;
    scene.RequestExp = {20, 30};
    EXPECT_EQ(explore_rules::DrawScenePower(scene, top), 29);
    scene.ResType = {1, 0, 4, 7};
    scene.ResType1Random = {0, 12};
    // Type 0 is skipped. The picker takes the front of its list, so 12 for type 1 shows that the
    // leading 0 was removed before picking. Type 7 stays in the result with amount 0.
    auto rewards = explore_rules::SceneRewards(scene, [](const std::vector<int>& v) { return v.front(); });
    EXPECT_EQ(rewards, (std::vector<std::pair<int, int>>{{1, 12}, {4, 10003}, {7, 0}}));
}

TEST(ConfigExploreRules, AuthoredScenesSuitEveryReachableDifficulty) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    EXPECT_EQ(explore_rules::SuitableScenes(20).size() >= 1, true);
    // The upper bound is excluded here because DrawDifficulty never returns it. Each difficulty
    // that can be drawn needs at least three authored scenes, so editing RequestExp in either
    // sheet can break this check.
    for (const auto& camp : ExploreCampLev_ExcleData::GetArray())
        for (int n = camp.RequestExp[0]; n < camp.RequestExp[1]; ++n) EXPECT_GE(explore_rules::SuitableScenes(n).size(), 3u) << n;
    EXPECT_EQ(explore_rules::CampRow(0).ID, 1);
}

TEST(ConfigTaskRules, StagesAreFirstRunsAndTheLastRowIsFinal) {
    TableSourceScope scope(TextSource({{"Task", R"([
        {"ID": 1, "Exp": 10, "RewardID": [12, 0], "RewardAmount": [5, 0]},
        {"ID": 1, "Exp": 5, "RewardID": [12, 3], "RewardAmount": [2, 9]},
        {"ID": 2, "Exp": 7},
        {"ID": 1, "Exp": 100},
        {"ID": 3, "Exp": 1}])"}}));
    // A stage is the first unbroken run of rows with its ID. The fourth row also has ID 1 but
    // comes after stage 2, so its 100 points stay out of the sum 10 + 5 = 15.
    EXPECT_EQ(task_rules::StageTasks(1).size(), 2u);
    EXPECT_EQ(task_rules::StagePoints(1), 15);
    EXPECT_TRUE(task_rules::IsFinalStage(3));
    EXPECT_FALSE(task_rules::IsFinalStage(2));
    auto sums = task_rules::ClaimRewards(task_rules::StageTasks(1));
    // Amounts are added per reward ID, 5 + 2 = 7 for ID 12, and the slot with ID 0 is dropped. The
    // map keeps the result in ID order.
    EXPECT_EQ(sums, (std::map<int, int>{{3, 9}, {12, 7}}));
}

TEST(ConfigTechRules, CumulativeValuesAndPrices) {
    Tech_ExcleField t;
    t.BoundValue = {5, 12, 20};
    t.UpgradeCost = {30, 45, -3};
    // BoundValue holds running totals with level 1 at position 0. Level 2 is worth 12, and the
    // step to level 3 adds 20 - 12 = 8.
    EXPECT_EQ(tech_rules::Value(t, 2), 12);
    EXPECT_EQ(tech_rules::StepDelta(t, 1), 5);
    EXPECT_EQ(tech_rules::StepDelta(t, 3), 8);
    // StepPrice counts from 0, unlike Value and StepDelta. A positive cost is paid in points,
    // while a negative one selects a book, so -3 becomes book 3.
    EXPECT_EQ(tech_rules::StepPrice(t, 1).points, 45);
    EXPECT_EQ(tech_rules::StepPrice(t, 2).book, 3);
    engine::Log::Capture log;
    t.UpgradeCost = {-7};
    EXPECT_EQ(tech_rules::StepPrice(t, 0).book, 0);
    EXPECT_TRUE(log.Contains("配置错误，这里应该是-1 -2 -3 -4"));
    t.CondUnlockID = {0, 4};
    t.TechLVRequest = 2;
    // A 0 in CondUnlockID is no condition, so only 4 must be unlocked. Both requirements have to
    // hold: the unlocked ID and a level of at least 2.
    EXPECT_TRUE(tech_rules::Locked(t, {}, 5));
    EXPECT_TRUE(tech_rules::Locked(t, {4}, 1));
    EXPECT_FALSE(tech_rules::Locked(t, {4}, 2));
    t.BoundTargetID = {0, 0};
    EXPECT_TRUE(tech_rules::Targets(t).empty());
    // One real target keeps the whole list, including its 0, so positions are preserved; only an
    // all-zero list counts as empty.
    t.BoundTargetID = {0, 3};
    EXPECT_EQ(tech_rules::Targets(t).size(), 2u);
}

TEST(ConfigAdRules, AirSupplyAndBroadcast) {
    TableSourceScope scope(TextSource({{"ADTriggerEvent", R"([{"ID": 7, "AirSupply": [10, 20.9]}])"}}));
    EXPECT_EQ(ad_rules::AirSupplyAmount(5.25f, 1.0f), 42);   // 52.5 -> 52, 10 -> 10; net 42
    // Here 1 * 10 less 0.5 * 10 leaves 5, which is raised to the minimum from the second AirSupply
    // number.
    EXPECT_EQ(ad_rules::AirSupplyAmount(1.0f, 0.5f), 20);    // below the least amount (20.9 -> 20)
    ADTriggerEvent_ExcleField row;
    row.BroadcastCond = {2, 0.5f, 0.1f};
    EXPECT_TRUE(ad_rules::BroadcastHolds(row, 9, 10));  // a gate below 1 holds with one free place
    EXPECT_FALSE(ad_rules::BroadcastHolds(row, 10, 10));
    // A gate of 3 needs three free places: 8 of 10 leaves two and fails, 7 of 10 leaves three and
    // holds.
    row.BroadcastCond = {2, 3, 0.1f};
    EXPECT_FALSE(ad_rules::BroadcastHolds(row, 8, 10));
    EXPECT_TRUE(ad_rules::BroadcastHolds(row, 7, 10));
    // An infinite gate must not block the broadcast, although comparing the one free place with it
    // directly would fail.
    row.BroadcastCond = {2, std::numeric_limits<float>::infinity(), 0.1f};
    EXPECT_TRUE(ad_rules::BroadcastHolds(row, 9, 10));
    // The third number is a share, and part of a unit counts as a whole one: 3 * 0.1 = 0.3 gives 1
    // and 25 * 0.1 = 2.5 gives 3.
    EXPECT_EQ(ad_rules::BroadcastSize(row, 3), 1);
    EXPECT_EQ(ad_rules::BroadcastSize(row, 25), 3);
}

TEST(ConfigShopRules, GrantsByOfferKind) {
    TableSourceScope scope(ConfigTables::DirectorySource(ContentTables()));
    using V = std::vector<std::pair<int, int>>;
    EXPECT_TRUE(shop_rules::StoreGrant(0, {}).noAds);
    EXPECT_EQ(shop_rules::StoreGrant(1, {}).items, (V{{10001, StoreConst_ExcleData::GetDataByIndex(0).VipInstantGems}}));
    auto tech = shop_rules::StoreGrant(2, {{11002}, {}}).items;
    ASSERT_EQ(tech.size(), 4u);
    EXPECT_EQ(tech[1].first, 10001);
    EXPECT_EQ(tech[2], std::make_pair(11003, 1));
    EXPECT_EQ(shop_rules::StoreGrant(3, {}).items.front().first, 1111);
    // Offer 9 reads the gift row at position 2, so reordering the StoreGift sheet changes what
    // this offer grants.
    EXPECT_EQ(shop_rules::StoreGrant(9, {}).items.front().first, StoreGift_ExcleData::GetDataByIndex(2).giftId[0]);
    const auto& pack = DiamondsPurchase_ExcleData::GetDataByID(2);
    // The free diamonds are added only while pack 2 is missing from the second list of the state.
    // Once it is listed, the same offer grants the plain Diamond amount.
    EXPECT_EQ(shop_rules::StoreGrant(11, {}).items, (V{{10001, pack.Diamond + pack.FreeDiamond}}));
    EXPECT_EQ(shop_rules::StoreGrant(11, {{}, {2}}).items, (V{{10001, pack.Diamond}}));
    EXPECT_EQ(shop_rules::StoreGrant(18, {}).items, (V{{11004, 1}}));
    // An offer number without a rule grants nothing instead of borrowing another offer's items.
    EXPECT_TRUE(shop_rules::StoreGrant(40, {}).items.empty());
}

TEST(ConfigShopRules, UnequalListsGrantNothingAndShortfallPrices) {
    // The first gift row only fills position 0, so that offer 8 meets the second row, where two
    // IDs face a single amount.
    TableSourceScope scope(TextSource({{"StoreGift", R"([{"Id": 1}, {"Id": 2, "giftId": [1, 2], "giftNum": [5]}])"},
                                       {"StoreHeroExp", R"([{"Id": 1, "heroCount": 100, "Price": 30}])"}}));
    EXPECT_TRUE(shop_rules::StoreGrant(8, {}).items.empty());
    // The price follows the pack's rate of 30 per 100 experience: 250 costs 75 and 10 costs 3, so
    // a shortfall is not rounded up to whole packs.
    EXPECT_EQ(shop_rules::HeroExpShortfallPrice(250), std::optional<int>(75));
    EXPECT_EQ(shop_rules::HeroExpShortfallPrice(10), std::optional<int>(3));
}

TEST(ConfigShopRules, ZeroExperiencePackRefusesTheExchange) {
    // The rate divides by heroCount, so a pack of 0 has no price. The empty optional keeps that
    // apart from a price of 0.
    TableSourceScope scope(TextSource({{"StoreHeroExp", R"([{"Id": 1, "heroCount": 0, "Price": 30}])"}}));
    engine::Log::Capture log;
    EXPECT_FALSE(shop_rules::HeroExpShortfallPrice(250).has_value());
    EXPECT_TRUE(log.Contains("StoreHeroExp pack 1 grants no hero experience"));
}

}  // namespace
}  // namespace game
