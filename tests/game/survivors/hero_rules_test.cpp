// The hero screens' rules over the shipped hero tables and a new game's accounts: the detail's
// main button, level-up and star-up, the star row, the fragment shop and the unlock; the chests'
// free draws, costs and draw queues; the hero-experience purchase.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/config/game_const.h"
#include "game/survivors/hero_rules.h"
#include "support/config_test_support.h"
#include "support/state_test_support.h"

namespace {

using namespace game;
namespace hr = game::hero_rules;

// Stands in for the rewarded video and calls back before PlayAd() returns, so a test can check the
// save right after the unlock call. Every request is noted, watched or not. The fail callback may
// be empty; ok must be set.
struct FakeVideo final : IStateRewardedVideoHooks {
    bool watched = true;
    std::vector<std::string> placements;
    void PlayAd(const std::string& placement, std::function<void()> ok, std::function<void()> fail) override {
        placements.push_back(placement);
        if (watched) ok();
        else if (fail) fail();
    }
};

// Common ground for the tests below: a new game over the shipped tables, with helpers that set
// balances and hero saves directly. The rules in hero_rules are then called and judged by what
// they leave in the save.
class HeroRules : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The shipped tables, for the hero rows and the state's own.
        StateTables::ReadSheetsFrom([](std::string_view sheet) {
            return state_test::ReadText(game::testing::ContentTables() / (std::string(sheet) + ".json"));
        });
        // Comes after the sheet source is set, so that the new game is made with the shipped
        // tables in reach.
        NewGame();
        slots.Set(StateHooks::Get().rewardedVideo, &video);
    }
    static GameDataMgr& Mgr() { return *GameDataMgr::Ins(); }
    // Overwrites the balance and does not go through a gain, so no buff can alter the number a
    // test starts from.
    static void SetRes(int id, int value) { Mgr().data->resType[static_cast<ResType>(id)] = value; }
    static int Res(int id) { return Mgr().GetResNum(id); }
    // Replaces the whole entry with a new HeroSave, so a second call in the same test leaves
    // nothing of the first. The reference points into the save dictionary.
    static HeroSave& Own(int id, int level, int star, int frags = 0) {
        HeroSave& s = Mgr().data->heroSaveDic[id];
        s = HeroSave(id);
        s.heroLevel = level, s.heroStar = star, s.heroFragCount = frags;
        return s;
    }
    static const HeroBase_ExcleField& Row(int id) { return HeroBase_ExcleData::GetDataByID(id); }
    FakeVideo video;
};

using HeroDetail = HeroRules;
using HeroDraw = HeroRules;
using HeroExp = HeroRules;

// 1004 (the farm's hero): 3 stars; caps 10, 20, 30; star 2 needs 10 fragments, star 3 20.
TEST_F(HeroDetail, MainButtonFollowsModeCapStarsAndBalance) {
    const int cost1 = hr::GetExpCostForNextLevel(1);
    // The short case below uses cost1 - 1, which has to stay a possible balance.
    ASSERT_GT(cost1, 0);
    // Text 4 goes with levelling and 13 with the star-up. In level mode a hero at its cap is shown
    // 13 and Normal even with 0 fragments; only star mode weighs them, so 9 of the 10 needed is
    // Grey and 10 is Normal. At the top of both, the text follows the mode and the look is
    // MaxLevel.
    struct Case {
        const char* name;
        int level, star, frags, exp;
        bool starMode;
        int text;
        hr::ButtonLook look;
    } cases[] = {
        {"below the cap, enough experience", 1, 1, 0, cost1, false, 4, hr::ButtonLook::Normal},
        {"below the cap, short of experience", 1, 1, 0, cost1 - 1, false, 4, hr::ButtonLook::Grey},
        {"at the cap with a next star", 10, 1, 0, 0, false, 13, hr::ButtonLook::Normal},
        {"at the top cap and top star", 30, 3, 0, 0, false, 4, hr::ButtonLook::MaxLevel},
        {"star mode, short of fragments", 10, 1, 9, 0, true, 13, hr::ButtonLook::Grey},
        {"star mode, enough fragments", 10, 1, 10, 0, true, 13, hr::ButtonLook::Normal},
        {"star mode at the top star", 30, 3, 99, 0, true, 13, hr::ButtonLook::MaxLevel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeroSave s = Own(1004, c.level, c.star, c.frags);
        // Experience is passed in as an argument, so the rows need no balance in the game's
        // accounts.
        const hr::MainButton b = hr::MainButtonFor(Row(1004), s, c.starMode, c.exp);
        EXPECT_EQ(b.textLine, c.text);
        EXPECT_EQ(b.look, c.look);
    }
}

TEST_F(HeroDetail, LevelUpSpendsExperienceOrReportsTheShortfall) {
    const int cost = hr::GetExpCostForNextLevel(1);
    Own(1004, 1, 1);
    // Fifteen below the cost, so the reported shortfall must be exactly 15. With cost + 3 further
    // down, 3 must be left over.
    SetRes(hr::kHeroExp, cost - 15);
    int shortfall = 0;
    EXPECT_EQ(hr::TryLevelUp(1004, shortfall), hr::Outcome::Short);
    EXPECT_EQ(shortfall, 15);
    EXPECT_EQ(Res(hr::kHeroExp), cost - 15);  // nothing taken
    SetRes(hr::kHeroExp, cost + 3);
    EXPECT_EQ(hr::TryLevelUp(1004, shortfall), hr::Outcome::Done);
    EXPECT_EQ(Mgr().GetHeroDataSave(1004)->heroLevel, 2);
    EXPECT_EQ(Res(hr::kHeroExp), 3);
    // At the cap it is impossible; unowned too.
    Own(1004, 10, 1);
    // Plenty of experience, so the cap is the only thing left to stop the level-up.
    SetRes(hr::kHeroExp, 100000);
    EXPECT_EQ(hr::TryLevelUp(1004, shortfall), hr::Outcome::Impossible);
    EXPECT_EQ(hr::TryLevelUp(1001, shortfall), hr::Outcome::Impossible);
}

TEST_F(HeroDetail, StarUpSpendsFragmentsAndStopsAtTheTopStar) {
    // Star 2 takes 10 of the 12 fragments, which leaves 2. The next star needs 20, so the second
    // attempt is Short.
    Own(1004, 10, 1, 12);
    EXPECT_EQ(hr::TryStarUp(1004), hr::Outcome::Done);
    EXPECT_EQ(Mgr().GetHeroDataSave(1004)->heroStar, 2);
    EXPECT_EQ(Mgr().GetHeroDataSave(1004)->heroFragCount, 2);
    EXPECT_EQ(Mgr().GetHeroDataSave(1004)->heroLevel, 10);  // the level stays; the cap rises
    EXPECT_EQ(hr::GetCurStarMaxLevel(1004, 2), 20);
    EXPECT_EQ(hr::TryStarUp(1004), hr::Outcome::Short);
    // The 500 fragments rule out a shortage: the answer has to come from the top star.
    Own(1004, 30, 3, 500);
    EXPECT_EQ(hr::TryStarUp(1004), hr::Outcome::Impossible);
    // A star past the growth rows counts as the last row.
    EXPECT_EQ(hr::GetCurStarMaxLevel(1004, 9), 30);
}

TEST_F(HeroDetail, StarRowLightsTheSecondLookFromStarSix) {
    // Seven stars fill all five slots, and the 7 - 5 = 2 beyond them give the first two slots the
    // second look. With two stars, slots 0 and 1 are lit and none has it.
    const hr::StarRow seven = hr::StarRowFor(7, true);
    EXPECT_EQ(seven.y, 436.f);
    for (int t = 0; t < 5; ++t) {
        EXPECT_TRUE(seven.slot[static_cast<std::size_t>(t)]) << t;
        EXPECT_EQ(seven.second[static_cast<std::size_t>(t)], t <= 1) << t;
    }
    const hr::StarRow two = hr::StarRowFor(2, false);
    EXPECT_EQ(two.y, 295.f);
    EXPECT_TRUE(two.slot[1]);
    EXPECT_FALSE(two.slot[2]);
    EXPECT_FALSE(two.second[0]);
}

TEST_F(HeroDetail, FragmentShopSellsWhatIsMissingAtLeastOneAllOrNothing) {
    // The count is what is needed less what is held, but at least 1: 10 - 3 = 7, while 10 - 10 = 0
    // and 10 - 25 = -15 both become 1.
    EXPECT_EQ(hr::FragmentShopCount(10, 3), 7);
    EXPECT_EQ(hr::FragmentShopCount(10, 10), 1);
    EXPECT_EQ(hr::FragmentShopCount(10, 25), 1);
    Own(1004, 10, 1, 3);
    // At star 1 the hero needs 10 fragments and holds 3, so the price is for 7 units.
    const int price = Row(1004).FageDiamonNum * 7;
    // One diamond below the price must buy nothing at all, not the six fragments it would cover.
    SetRes(hr::kDiamond, price - 1);
    EXPECT_EQ(hr::BuyFragments(1004), hr::Outcome::Short);
    EXPECT_EQ(Res(hr::kDiamond), price - 1);
    EXPECT_EQ(Mgr().GetHeroDataSave(1004)->heroFragCount, 3);
    SetRes(hr::kDiamond, price);
    EXPECT_EQ(hr::BuyFragments(1004), hr::Outcome::Done);
    EXPECT_EQ(Res(hr::kDiamond), 0);
    EXPECT_EQ(Mgr().GetHeroDataSave(1004)->heroFragCount, 10);
}

TEST_F(HeroDetail, UnlockIsFreeForTheFarmHeroAVideoOrDiamondsForTheOthers) {
    // 1004 needs a video by its row but is free either way.
    std::vector<bool> results;
    // Collects the answer of each unlock in call order; the whole sequence is compared at the end.
    auto done = [&](bool ok) { results.push_back(ok); };
    hr::TryUnlock(1004, false, done);
    // An empty list proves that no video was asked for, which the grant alone would not show.
    EXPECT_TRUE(video.placements.empty());
    EXPECT_NE(Mgr().GetHeroDataSave(1004), nullptr);
    // 1099 costs diamonds: all or nothing.
    const int price = Row(1099).unlockDiamondNum;
    SetRes(hr::kDiamond, price - 1);
    hr::TryUnlock(1099, false, done);
    EXPECT_EQ(Mgr().GetHeroDataSave(1099), nullptr);
    EXPECT_EQ(Res(hr::kDiamond), price - 1);
    SetRes(hr::kDiamond, price);
    hr::TryUnlock(1099, false, done);
    EXPECT_NE(Mgr().GetHeroDataSave(1099), nullptr);
    EXPECT_EQ(Res(hr::kDiamond), 0);
    // Already owned: nothing more.
    hr::TryUnlock(1099, false, done);
    // In order: the free hero, 1099 one diamond short, 1099 paid for, and 1099 asked for again. An
    // unlock of an owned hero still reports back, with false.
    EXPECT_EQ(results, (std::vector<bool>{true, false, true, false}));
}

TEST_F(HeroDetail, AVideoUnlockGrantsOnlyWhenWatched) {
    // No shipped hero but 1004 unlocks by video: the first row is switched to it for this test
    // (the table scope reloads the tables after it).
    auto& rows = const_cast<std::vector<HeroBase_ExcleField>&>(HeroBase_ExcleData::GetArray());
    // A reference into the live table, so TryUnlock() sees the changed field when it looks the row
    // up.
    HeroBase_ExcleField& row = rows[0];  // 1001
    const int oldConst = row.unlockConst;
    row.unlockConst = 1;
    video.watched = false;
    // The done callback may be null, both when the video fails and when it is watched.
    hr::TryUnlock(row.HeroID, false, nullptr);
    EXPECT_EQ(Mgr().GetHeroDataSave(row.HeroID), nullptr);
    video.watched = true;
    hr::TryUnlock(row.HeroID, false, nullptr);
    EXPECT_NE(Mgr().GetHeroDataSave(row.HeroID), nullptr);
    // Both attempts asked for a video, so a failed one doesn't block the next.
    EXPECT_EQ(video.placements, (std::vector<std::string>{"ad_HeroUnlock", "ad_HeroUnlock"}));
    // The checks above are EXPECTs, which don't leave the test when they fail, so this line is
    // reached either way.
    row.unlockConst = oldConst;
}

TEST_F(HeroDraw, FreeDrawsComeOncePerRefreshAndNeverFromABackwardClock) {
    StoreSave store;
    const auto* silver = hr::ChestRow(hr::ChestKind::Silver);
    ASSERT_TRUE(silver);
    // Read once, so that all the times below are offsets from the same instant.
    const DateTime now = state_test::Clock::Now();
    // Five whole cooldowns ago: a rule that counted the periods would hand out more than the
    // single draw expected here.
    store.lastSeniorGiftTime = AddHours(now, -(silver->freeCd * 5));
    EXPECT_TRUE(hr::RefreshFreeGift(hr::ChestKind::Silver, store, now));
    EXPECT_EQ(store.seniorGiftCount, 1);  // one per refresh, however long away
    EXPECT_EQ(store.seniorGiftFreeAdsCount, silver->adLimit);
    // The refresh moved the saved time on, so asking again at the same instant gives nothing.
    EXPECT_FALSE(hr::RefreshFreeGift(hr::ChestKind::Silver, store, now));
    // Never above freeLimit.
    for (int i = 0; i < 5; ++i) hr::RefreshFreeGift(hr::ChestKind::Silver, store, AddHours(now, silver->freeCd * (i + 1) + 1));
    // The loop above passes one cooldown after another, so the count would keep growing if the
    // limit didn't hold it.
    EXPECT_EQ(store.seniorGiftCount, silver->freeLimit);
    // A clock set back counts nothing.
    StoreSave back;
    back.lastSeniorGiftTime = AddHours(now, silver->freeCd * 10);
    // The saved time lies in the future. The elapsed time is 0 and not negative, so no cooldown
    // has passed.
    EXPECT_EQ(hr::SecondsSince(back.lastSeniorGiftTime, now), 0);
    EXPECT_FALSE(hr::RefreshFreeGift(hr::ChestKind::Silver, back, now));
}

TEST_F(HeroDraw, SilverSingleCostOrderAndWhatEachDrawTakes) {
    const auto* silver = hr::ChestRow(hr::ChestKind::Silver);
    const auto* gold = hr::ChestRow(hr::ChestKind::Gold);
    const DateTime now = state_test::Clock::Now();
    // Each row gives the stock before a draw and what must be left after it. A silver single tries
    // a free draw, a key, a video and then diamonds. paid is false both when a video has to come
    // first and when diamonds are short, and nothing is taken in either case. Keys are not mixed
    // with diamonds: nine keys stay untouched when a ten-draw is paid in diamonds.
    struct Case {
        const char* name;
        hr::ChestKind kind;
        int count, free, ads, keys, gems;
        bool paid;
        int keysAfter, gemsAfter, freeAfter;
    } cases[] = {
        {"silver: a free draw first", hr::ChestKind::Silver, 1, 1, 3, 5, 1000, true, 5, 1000, 0},
        {"silver: then a key", hr::ChestKind::Silver, 1, 0, 3, 5, 1000, true, 4, 1000, 0},
        {"silver: then a video (not paid here)", hr::ChestKind::Silver, 1, 0, 3, 0, 1000, false, 0, 1000, 0},
        {"silver: then diamonds", hr::ChestKind::Silver, 1, 0, 0, 0, 1000, true, 0, 1000 - silver->cost1Num, 0},
        {"silver: too few diamonds", hr::ChestKind::Silver, 1, 0, 0, 0, silver->cost1Num - 1, false, 0, silver->cost1Num - 1, 0},
        {"silver ten with 9 keys pays diamonds", hr::ChestKind::Silver, 10, 0, 0, 9, 5000, true, 9, 5000 - silver->cost10Num, 0},
        {"silver ten with 10 keys", hr::ChestKind::Silver, 10, 0, 0, 10, 5000, true, 0, 5000, 0},
        {"gold: a free draw", hr::ChestKind::Gold, 1, 1, 0, 0, 0, true, 0, 0, 0},
        {"gold: diamonds without keys", hr::ChestKind::Gold, 1, 0, 0, 0, 5000, true, 0, 5000 - gold->cost1Num, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool isGold = c.kind == hr::ChestKind::Gold;
        // A fresh store for each row, so counters used up by one draw don't reach the next.
        StoreSave store;
        (isGold ? store.epicGiftCount : store.seniorGiftCount) = c.free;
        store.seniorGiftFreeAdsCount = c.ads;
        // Each chest has its own key resource, so the stock is set and checked on the one that
        // belongs to the row's kind.
        const int key = isGold ? hr::kGoldKey : hr::kSilverKey;
        SetRes(key, c.keys);
        SetRes(hr::kDiamond, c.gems);
        EXPECT_EQ(hr::TryConsumeForDraw(c.kind, c.count, true, store, now), c.paid);
        EXPECT_EQ(Res(key), c.keysAfter);
        EXPECT_EQ(Res(hr::kDiamond), c.gemsAfter);
        EXPECT_EQ(isGold ? store.epicGiftCount : store.seniorGiftCount, c.freeAfter);
    }
}

TEST_F(HeroDraw, ExperienceRollsByWeightAndFallsBackToTheFirstValue) {
    // With all weights at 0 the first value, 20, is returned. In the other two arrays a single
    // entry has weight, so the result is certain: 5 on the third gives 100, and 7 on the second
    // gives 50.
    const int values[] = {20, 50, 100};
    const std::int16_t zero[] = {0, 0, 0};
    const std::int16_t onlyLast[] = {0, 0, 5};
    const std::int16_t shorter[] = {0, 7};
    // The seed makes the run repeatable, though none of the expected values depends on the numbers
    // rolled.
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(hr::RollExpAmount(values, zero), 20);
        EXPECT_EQ(hr::RollExpAmount(values, onlyLast), 100);
        EXPECT_EQ(hr::RollExpAmount(values, shorter), 50);  // the shorter array decides the length
    }
    // Without values there is no first one to fall back to, so the result is 0.
    EXPECT_EQ(hr::RollExpAmount({}, onlyLast), 0);
}

TEST_F(HeroDraw, ATenDrawGrantsExperienceAndHeroesNewOnlyOnTheFirstPick) {
    // Replaces the list of unlocked rooms, so that the farm is the only one whose hero can enter
    // the pool on account of its room.
    Mgr().GetCurSceneData(-1)->unlockRoomId = {RoomType::farm};
    const std::vector<int> pool = hr::DrawPool(hr::ChestKind::Silver);
    // The farm's hero and the heroes past room 19 (Scout 21, Brass 20).
    EXPECT_EQ(pool, (std::vector<int>{1004, 1020, 1021}));
    SetRes(hr::kHeroExp, 0);
    engine::Random::InitState(11);
    std::vector<hr::DrawStep> queue;
    hr::BuildDrawQueue(hr::ChestKind::Silver, 10, queue);
    const auto* silver = hr::ChestRow(hr::ChestKind::Silver);
    // A ten-draw makes more than ten steps: draw10Count from the chest's row is added to them.
    // ASSERT, because the sums below mean nothing for a queue of the wrong length.
    ASSERT_EQ(queue.size(), static_cast<std::size_t>(10 + silver->draw10Count));
    int exp = 0;
    std::map<int, int> picks, news;
    for (const auto& s : queue) {
        if (!s.hero) {
            exp += s.amount;
            continue;
        }
        ++picks[s.id];
        // Adding 0 still creates the entry, so a hero that was never marked new shows up as 0
        // below and fails the check.
        news[s.id] += s.isNewHero ? 1 : 0;
    }
    // The balance already matches the queue, so building the queue is what grants the rewards.
    // Granting them again when the steps are shown would pay twice.
    EXPECT_EQ(Res(hr::kHeroExp), exp);
    for (auto& [id, n] : picks) {
        EXPECT_EQ(news[id], 1) << id;  // the first pick makes it owned, the others are fragments
        // A hero picked three times is owned through the first pick and holds 2 fragments from the
        // others.
        EXPECT_EQ(Mgr().GetHeroDataSave(id)->heroFragCount, n - 1) << id;
    }
}

TEST_F(HeroExp, FiveUsesADayTheFirstFreeThenDiamonds) {
    BuyHeroExp_SaveData save;
    save.adFreeFirstFree = true;
    const int price = GameConst::Ins()->BuyHeroExpCostGem;
    const int gain = GameConst::Ins()->WatchADExp;
    // Ten times the price is more than all uses can cost, so the daily limit is what ends the
    // purchases.
    SetRes(hr::kDiamond, price * 10);
    SetRes(hr::kHeroExp, 0);
    EXPECT_EQ(hr::UseAdFreeSlot(save), hr::ExpBuy::Done);
    EXPECT_EQ(Res(hr::kDiamond), price * 10);  // the free one
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hr::UseAdFreeSlot(save), hr::ExpBuy::Done);
    EXPECT_EQ(save.curWatchCount, 5);
    // Five uses with the first one free make four paid ones: 10 - 4 = 6 prices are left.
    // Experience is gained by all five.
    EXPECT_EQ(Res(hr::kDiamond), price * 6);
    EXPECT_EQ(Res(hr::kHeroExp), gain * 5);
    EXPECT_EQ(hr::UseAdFreeSlot(save), hr::ExpBuy::LimitReached);
    // Short of diamonds for a paid use: nothing happens.
    save.curWatchCount = 1;
    // One use is already counted, so the next has to be paid, and the balance is one diamond too
    // low for it.
    SetRes(hr::kDiamond, price - 1);
    EXPECT_EQ(hr::UseAdFreeSlot(save), hr::ExpBuy::Nothing);
    EXPECT_EQ(save.curWatchCount, 1);
    // A bad saved counter is clamped.
    save.curWatchCount = 42;
    EXPECT_EQ(hr::UseAdFreeSlot(save), hr::ExpBuy::LimitReached);
    // The rule corrects the saved counter as well as refusing: 42 is written back as 5. A negative
    // counter goes to 0.
    EXPECT_EQ(save.curWatchCount, 5);
    save.curWatchCount = -3;
    hr::ClampWatchCount(save);
    EXPECT_EQ(save.curWatchCount, 0);
}

TEST_F(HeroExp, TheMissingAmountCostsRowOnesRateTruncated) {
    const auto& row1 = StoreHeroExp_ExcleData::GetDataByID(1);
    ASSERT_GT(row1.heroCount, 0);
    // Seven more than the row's own amount, so the price has to be worked out in proportion and
    // not simply read from the row.
    const int request = row1.heroCount + 7;
    // The product is formed in long long before the division, so it can't overflow int; the
    // integer division then drops the fraction.
    const int gems = static_cast<int>(static_cast<long long>(request) * row1.Price / row1.heroCount);
    EXPECT_EQ(hr::RequestGemCount(request), gems);
    SetRes(hr::kDiamond, gems - 1);
    SetRes(hr::kHeroExp, 0);
    // One diamond too few: no part of the request is granted.
    EXPECT_EQ(hr::BuyRequest(request), hr::ExpBuy::Short);
    EXPECT_EQ(Res(hr::kHeroExp), 0);
    SetRes(hr::kDiamond, gems);
    EXPECT_EQ(hr::BuyRequest(request), hr::ExpBuy::Done);
    EXPECT_EQ(Res(hr::kHeroExp), request);
    EXPECT_EQ(Res(hr::kDiamond), 0);
}

// Offer 0 gives the manager (1 unit) and diamonds; offer 1 gives 10 manager units, all fragments
// once the manager is owned, and hero experience. The index only moves forward.
TEST_F(HeroDraw, TheManagerOfferGrantsTheHeroThenFragmentsAndMovesOn) {
    // The starting balance is kept, because a new game may begin with diamonds; the offer is
    // measured by what it adds.
    const int diamonds = Res(10001);
    ASSERT_TRUE(hr::GrantManagerOffer(0));
    ASSERT_TRUE(Mgr().GetHeroDataSave(1111)) << "the offer's hero is owned";
    EXPECT_EQ(Mgr().GetHeroDataSave(1111)->heroFragCount, 0) << "its one unit was the hero itself";
    EXPECT_EQ(Res(10001), diamonds + 300);
    EXPECT_EQ(Mgr().data->storeSave.buyHeroGiftIndex, 1);
    const int exp = Res(10003);
    ASSERT_TRUE(hr::GrantManagerOffer(1));
    // The hero came with offer 0, so none of the 10 units is spent on ownership and the count goes
    // from 0 to 10.
    EXPECT_EQ(Mgr().GetHeroDataSave(1111)->heroFragCount, 10);
    EXPECT_GE(Res(10003), exp + 500);  // experience gains may be buffed
    EXPECT_EQ(Mgr().data->storeSave.buyHeroGiftIndex, 2);
    // A late completion of an earlier offer never moves the index back.
    ASSERT_TRUE(hr::GrantManagerOffer(0));
    // Offer 0 completed again would point to index 1; the saved 2 has to win.
    EXPECT_EQ(Mgr().data->storeSave.buyHeroGiftIndex, 2);
    // Read again here, since the repeated offer just above may have changed the balance.
    const int before = Res(10001);
    // Tried on both sides of the table, past its end and below zero.
    EXPECT_FALSE(hr::GrantManagerOffer(999));
    EXPECT_FALSE(hr::GrantManagerOffer(-1));
    EXPECT_EQ(Res(10001), before) << "an offer without a row grants nothing";
}

}  // namespace
