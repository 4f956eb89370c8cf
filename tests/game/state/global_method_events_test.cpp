// Hub events: screen counters after resource changes, the advertisement events, the daily offer
// counters, grant sizes and food grants.
#include <gtest/gtest.h>

#include "support/hub_fakes.h"

namespace {

using namespace hub_test;
using RL = RoomLayout;

// Stands in for the chapter map. Only GameBegin matters to these tests; the rest answer with
// nothing.
struct FakeChapter : IStateChapterMapHooks {
    bool begun = true;
    bool GameBegin() override { return begun; }
    engine::GameObject* LandLayoutObject(int) override { return nullptr; }
    RoomLayout GetPendingSmallPlotLayout(int) override { return RoomLayout::RL_None; }
    glm::vec3 GetCurShowBuildPlotWorldPostion() override { return glm::vec3(0.f); }
};

class HubEvents : public HubTest {
protected:
    // Only event 4 carries broadcast numbers. The last of them, 0.3, is the share of free places
    // that a broadcast fills.
    std::map<std::string, std::string> Tables() override {
        return {{"ADTriggerEvent", R"([{"ID": 1}, {"ID": 2}, {"ID": 3}, {"ID": 4, "BroadcastCond": [1, 5, 0.3]}])"}};
    }
    void SetUp() override {
        HubTest::SetUp();
        slots.Set(StateHooks::Get().chapterMap, &chapter);
    }
    // A member, so that it outlives each test body that uses the hook.
    FakeChapter chapter;
    // What reached the hub's screens and relays; the task feed's material counts are left out.
    std::vector<std::string> HubCalls() const {
        std::vector<std::string> out;
        // The rfind call looks only at position 0, so a call is dropped just when it starts with
        // the prefix.
        for (const auto& c : log.calls)
            if (c.rfind("task:", 0) != 0) out.push_back(c);
        return out;
    }
};

TEST_F(HubEvents, ResourceChangesRefreshTheirCounters) {
    GameDataMgr::Ins()->SetResNum(ResType::Wood, 5, false);  // the accounts reach the hub once registered
    EXPECT_TRUE(HubCalls().empty());
    // Init connects the accounts to the hub. The change made before it reached no screen.
    GlobalMethod::Init();
    auto& mgr = *GameDataMgr::Ins();
    mgr.SetResNum(ResType::Food, 1, false);
    mgr.SetResNum(ResType::Water, 1, false);
    mgr.SetResNum(ResType::Diamond, 1, false);
    mgr.SetResNum(ResType::TechPoint, 1, false);
    mgr.SetResNum(ResType::Wood, 1, false);
    // Food, water, gems and tech points have counters of their own. Wood goes through the general
    // resource refresh with its number, 1.
    EXPECT_EQ(HubCalls(), (std::vector<std::string>{"top:food", "top:water", "home:gems", "home:tech", "res:1"}));
}

// Switching the boost on twice must not stack it, and switching it off twice must not take away
// more than was added. The productIncreaseBuffActive flag carries that state.
TEST_F(HubEvents, ProductionBoostIsAddedAndRemovedOnce) {
    FakeRoom& farm = map.AddRoom(RL::RL_2_1, RoomType::farm);
    // Asks for the buffed value of 10 for a farm, kind 10. It is a time, so a working boost makes
    // it smaller.
    auto speed = [] { return GlobalBuffMgr::GetBuffed(BuffEffectType::AllProduceSpeed_20, RoomBuffTarget{10}, 10.f); };
    const float base = speed();
    H().OnTriggerEventActive(ADTriggerEventType::ProductIncrease);
    const float boosted = speed();
    H().OnTriggerEventActive(ADTriggerEventType::ProductIncrease);
    EXPECT_FLOAT_EQ(speed(), boosted);
    EXPECT_LT(boosted, base);
    EXPECT_TRUE(farm.boostColour);
    H().OnTriggerEventDisActive(ADTriggerEventType::ProductIncrease);
    // A second removal by the direct route changes nothing, and the value is back exactly at the
    // base.
    H().DisactiveProductIncreaseEvent();
    EXPECT_FLOAT_EQ(speed(), base);
    // The room's boost colour follows the buff both ways.
    EXPECT_FALSE(farm.boostColour);
    EXPECT_FALSE(H().productIncreaseBuffActive);
}

// Free places are the dormitory's 10 less the people already there. The share of them is rounded
// up and is at least one.
TEST_F(HubEvents, BroadcastRecruitsPerFreePlace) {
    map.AddRoom(RL::RL_2_1, RoomType::dorm).maxWorker = 10;
    roster.allRoles = 4;
    EXPECT_EQ(H().GetBroadcastAD_PeopleNumber(), 2);  // ceil(0.3 x 6)
    roster.allRoles = 10;
    EXPECT_EQ(H().GetBroadcastAD_PeopleNumber(), 1);  // no free place: still one
    roster.allRoles = 4;
    H().OnTriggerEventActive(ADTriggerEventType::Broadcast);
    H().OnTriggerEventActive(ADTriggerEventType::Celebrate);
    // The broadcast spawns the number computed above, and the celebration clears the need lists.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"spawn:2", "clearNeedLists"}));
}

// An event counts as active by the first saved entry of its type. A type without an entry is
// inactive.
TEST_F(HubEvents, ActiveEventsNeedTheChapterData) {
    auto& list = Scene().AdEventSaveData.adEventTriggerEventList;
    list.clear();
    list.push_back(std::make_unique<ADEvent_TriggerEventSaveData>(ADTriggerEventType::Celebrate));
    list.push_back(std::make_unique<ADEvent_TriggerEventSaveData>(ADTriggerEventType::Celebrate));
    list[1]->isActive = true;  // only the first entry of a type counts
    EXPECT_FALSE(H().IsTriggerEventActive(ADTriggerEventType::Celebrate));
    list[0]->isActive = true;
    EXPECT_TRUE(H().IsTriggerEventActive(ADTriggerEventType::Celebrate));
    EXPECT_FALSE(H().IsTriggerEventActive(ADTriggerEventType::Broadcast));
    GameDataMgr::Ins()->data->sceneDataDic.clear();
    // The cached pointer led into the chapter just removed, so it is cleared along with it. The
    // list reference above must not be used from here on.
    GameDataMgr::Ins()->sceneData = nullptr;
    EXPECT_FALSE(H().IsTriggerEventActive(ADTriggerEventType::Celebrate));
    // Without a chapter the answer is false, although the entry was active a moment ago, and the
    // case is logged.
    EXPECT_TRUE(logs.Contains("BUG::未初始化的广告事件"));
}

// Both counters carry the date of their last use. A check on the same date leaves them alone, and
// a check on a later date clears them, stamps the new date and refreshes the screen once.
TEST_F(HubEvents, DailyCountersResetOncePerDate) {
    auto* offer = H().AdEventConstIncrease();
    auto* heroExp = GameDataMgr::Ins()->GetBuyHeroExpSaveData();
    offer->curDataTime = state_test::Clock::Now();
    offer->curWatchCount = 2;
    offer->isTakeReward = true;
    heroExp->curDataTime = state_test::Clock::Now();
    heroExp->curWatchCount = 3;
    H().Check_AdEventConstIncrease_SameDate();
    H().Check_BuyHeroExp_SameDate();
    EXPECT_EQ(offer->curWatchCount, 2);
    EXPECT_EQ(heroExp->curWatchCount, 3);
    EXPECT_TRUE(log.calls.empty());
    // A whole day further is a different date whatever the hour the clock started at.
    state_test::Clock::AdvanceSeconds(24 * 3600);
    H().Check_AdEventConstIncrease_SameDate();
    H().Check_BuyHeroExp_SameDate();
    EXPECT_EQ(offer->curWatchCount, 0);
    EXPECT_FALSE(offer->isTakeReward);
    // The reset also gives back the first free use for players without advertisements.
    EXPECT_TRUE(offer->adFreeFirstFree);
    EXPECT_EQ(heroExp->curWatchCount, 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"adOffer:flash", "heroExp:flash"}));
    H().Check_AdEventConstIncrease_SameDate();
    // The first check stored the new date, so the repeated one finds nothing to do.
    EXPECT_EQ(log.calls.size(), 2u);

    offer->finishedRoundCount = 0;
    offer->curWatchCount = 0;
    // With no round finished and nothing watched, the chance depends only on whether a reward
    // count is set.
    EXPECT_EQ(H().HasConstIncreaseWatchChance(), H().GetConstIncreaseWatchRewardCount() > 0);
    // One finished round with its reward taken uses up the day.
    offer->finishedRoundCount = 1;
    offer->isTakeReward = true;
    EXPECT_FALSE(H().HasConstIncreaseWatchChance());
    EXPECT_TRUE(H().IsConstIncreaseDayExhausted());
}

// A grant is the output over the given minutes less the consumption over them, with exact halves
// rounded to the even number.
TEST_F(HubEvents, GrantSizesRoundHalfToEven) {
    auto* stats = RoomProductionStatsMgr::Ins();
    stats->ResetForTests();
    // With no production recorded the third argument comes back unchanged. Once the net amount is
    // 102, it makes no difference whether it is 50 or 0.
    EXPECT_EQ(H().GetMatNumberResPerMins(ResType::Wood, 10.f, 50), 50);
    stats->totalOutputPerMin.Set(ResType::Wood, 12.25f);
    stats->totalConsumePerMin.Set(ResType::Wood, 2.f);
    stats->dirty = true;  // read as they stand, not rebuilt
    EXPECT_EQ(H().GetMatNumberResPerMins(ResType::Wood, 10.f, 50), 102);  // 122.5 -> 122, minus 20
    EXPECT_EQ(H().GetMatNumberResPerMins(ResType::Wood, 10.f, 0), 102);
    stats->totalOutputPerMin.Set(ResType::Wood, 12.35f);
    // 12.35 x 10 = 123.5 goes up to the even 124, and less 20 that leaves 104. The case before it
    // went down, which rounding halves up would not do.
    EXPECT_EQ(H().GetMatNumberResPerMins(ResType::Wood, 10.f, 0), 104);  // 123.5 -> 124
}

// Canteens are stocked in turn up to their maximum, while the food balance gets the full grant
// whatever fits. Of the 30 here, 20 go into two canteens and 10 find no room, yet the balance
// rises by 30.
TEST_F(HubEvents, FoodGrantsFillCanteensAndCreditTheWholeTotal) {
    // All three canteens write to this one list, so it shows the order and size of the portions.
    std::vector<int> received;
    for (RL key : {RL::RL_2_1, RL::RL_2_2, RL::RL_2_3}) {
        FakeRoom& c = map.AddRoom(key, RoomType::canteen);
        c.maxFood = 10;
        c.received = &received;
    }
    map.rooms[2].save->food = 10;  // full: skipped
    auto& mgr = *GameDataMgr::Ins();
    // The balance need not start at zero, so the checks compare with this value.
    const int before = mgr.GetResNum(ResType::Food);
    H().DistributeDishToCanteens(30, false);
    EXPECT_EQ(received, (std::vector<int>{10, 10}));
    EXPECT_EQ(mgr.GetResNum(ResType::Food), before + 30);
    // Each stocked canteen has its hungry people called; the full one below does not.
    EXPECT_EQ(map.rooms[0].hungryCalls + map.rooms[1].hungryCalls, 2);
    EXPECT_EQ(map.rooms[2].hungryCalls, 0);

    // Before the chapter has begun nothing is stocked, but the balance still gets it all.
    chapter.begun = false;
    received.clear();
    H().DistributeDishToCanteens(5, false);
    EXPECT_TRUE(received.empty());
    // The earlier 30 plus this 5.
    EXPECT_EQ(mgr.GetResNum(ResType::Food), before + 35);
    // Zero and negative grants are ignored, so a grant can never lower the balance.
    H().DistributeDishToCanteens(0, false);
    H().DistributeDishToCanteens(-4, false);
    EXPECT_EQ(mgr.GetResNum(ResType::Food), before + 35);
}

}  // namespace
