// GameDataMgr's queries and the small updates that keep the save in step with the map.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/state_fakes.h"
#include "support/state_test_support.h"

namespace {

using namespace game;

// Runs the manager on a new game with three fakes that share one log. They are installed after
// NewGame(), so the log starts empty, and the exact lists in the tests also prove which steps made
// no call.
class StateQueries : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        NewGame();
        auto& h = StateHooks::Get();
        slots.Set(h.buildings, &buildings);
        slots.Set(h.analytics, &analytics);
        slots.Set(h.ruleHub, &hub);
    }
    static GameDataMgr& mgr() { return *GameDataMgr::Ins(); }
    state_test::CallLog log;
    state_test::FakeBuildings buildings{&log};
    state_test::FakeAnalytics analytics{&log};
    state_test::FakeHub hub{&log};
};

// The chapter found last is remembered together with its id in recordSceneID. Here curSceneID is
// changed directly in the data, without telling the manager, so the lookup has to compare ids on
// each call or it would return the old chapter. A balance read for a chapter that does not exist
// gives 0.
TEST_F(StateQueries, ChapterCacheFollowsTheCurrentChapter) {
    SceneData* first = mgr().GetCurSceneData(-1);
    EXPECT_EQ(mgr().GetCurSceneData(-1), first);
    mgr().data->AddNewScene(2);
    mgr().data->curSceneID = 2;
    EXPECT_NE(mgr().GetCurSceneData(-1), first);
    EXPECT_EQ(mgr().recordSceneID, 2);
    EXPECT_EQ(mgr().GetCurSceneData(7), nullptr);  // an unknown chapter answers none
    EXPECT_EQ(mgr().GetResNum(ResType::Wood, 7), 0);
}

// The slot outlives its room, so the pointer b stays usable while curRoom is created, removed and
// created again. Demolishing keeps ConstRoomId, which is why the second unlockRoom can bring back
// room 4 without another ConstructionRoom. The levels start over at 0 and 1; the 3 set before is
// lost.
TEST_F(StateQueries, RoomsStartFinishAndDemolishOnTheirSlot) {
    mgr().ConstructionRoom(RoomLayout::RL_1_1, 4);
    auto* b = mgr().GetRoomTabSave(RoomLayout::RL_1_1);
    EXPECT_EQ(b->tabState, RoomTabState::RS_underConst);
    mgr().unlockRoom(RoomLayout::RL_1_1);
    ASSERT_TRUE(b->curRoom);
    b->curRoom->level_big = 3;
    EXPECT_EQ(mgr().GetUnlockRoomSaveList().size(), 1u);
    mgr().DeleteRoom(RoomLayout::RL_1_1);
    EXPECT_EQ(b->tabState, RoomTabState::RS_waitUnlock);
    EXPECT_TRUE(b->waitUnlockFromDemolish);
    EXPECT_EQ(b->ConstRoomId, 4);
    mgr().unlockRoom(RoomLayout::RL_1_1);
    EXPECT_EQ(b->curRoom->RoomId, 4);
    EXPECT_EQ(b->curRoom->level_big, 0);
    EXPECT_EQ(b->curRoom->level_small, 1);
    engine::Log::Capture cap;
    EXPECT_EQ(mgr().GetRoomTabSave(RoomLayout::RL_1_1, 2), nullptr);
    EXPECT_TRUE(cap.Contains("章节待处理"));
}

// Land 2 makes 2-5 ready, which raises the count from 1 to 2. After being built and demolished,
// 2-5 waits for a room again, but it no longer counts as a first opening, so the count drops back
// to 1.
TEST_F(StateQueries, FirstOpenedEmptyPlots) {
    // New chapter: 1-1 (door plot, not counted) and 3-3 are waiting for a room.
    EXPECT_EQ(mgr().GetFirstUnlockUnbuiltCount(), 1);
    mgr().UnlockLandLayout(2);
    EXPECT_EQ(mgr().GetFirstUnlockUnbuiltCount(), 2);
    mgr().ConstructionRoom(RoomLayout::RL_2_5, 10);
    mgr().unlockRoom(RoomLayout::RL_2_5);
    mgr().DeleteRoom(RoomLayout::RL_2_5);
    EXPECT_EQ(mgr().GetFirstUnlockUnbuiltCount(), 1);
}

TEST_F(StateQueries, UnlockingALandOpensItsPlotsAndPromotesOnlyLockedLandsOfTheNextTier) {
    auto& lands = *mgr().GetBuildLayoutState();
    // The array is indexed by land number minus one. Setting this state before the unlock shows
    // that promotion looks at the current state: overwriting it with RS_waitUnlock would throw
    // away a build in progress.
    lands[4] = RoomTabState::RS_underConst;  // land 5 (tier 2) is already being built
    mgr().UnlockLandLayout(2);
    EXPECT_EQ(lands[1], RoomTabState::RS_unlock);
    EXPECT_EQ(lands[3], RoomTabState::RS_waitUnlock);  // land 4, tier 2
    EXPECT_EQ(lands[4], RoomTabState::RS_underConst);
    EXPECT_EQ(lands[5], RoomTabState::RS_lock);
    auto* s = mgr().GetCurSceneData(-1);
    EXPECT_EQ(s->roomTabSave.at(RoomLayout::RL_2_5).tabState, RoomTabState::RS_waitUnlock);
    EXPECT_EQ(s->roomTabSave.at(RoomLayout::RL_2_4).tabState, RoomTabState::RS_pendingUnlock);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"unlockLayout:1"}));
    EXPECT_EQ(mgr().GetBuildLayoutState_middle(), 2);
    EXPECT_FALSE(mgr().IsLandLiveDayUnlockMet(4));
    // The chapter is on day 1 at the first check, which is too early for land 4; on day 5 the
    // condition is met.
    s->liveDay = 5;
    EXPECT_TRUE(mgr().IsLandLiveDayUnlockMet(4));
    mgr().RefreshLayoutRoomTabSaveList();
    EXPECT_EQ(mgr().LayoutRoomTabSaveList.size(), 7u);
    EXPECT_EQ(mgr().LayoutRoomTabSaveList.at(5).size(), 6u);
}

// Small levels run from 1 to 3, and the next upgrade raises the shelter level and returns the
// small level to 1. The log is not cleared before the first comparison, so it also proves that the
// two small steps reported nothing and only the third call reached analytics and the level-up
// screen.
TEST_F(StateQueries, ShelterLevelStepsAndKills) {
    mgr().OnBaseLevelUpgrade();
    mgr().OnBaseLevelUpgrade();
    EXPECT_EQ(mgr().GetBaseLevelData()->level_small, 3);
    EXPECT_FALSE(mgr().isBaseLevelUpgrade);
    mgr().OnBaseLevelUpgrade();
    EXPECT_EQ(mgr().GetBaseLevel(), 2);
    EXPECT_EQ(mgr().GetBaseLevelData()->level_small, 1);
    EXPECT_TRUE(mgr().isBaseLevelUpgrade);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"analytics:level:2", "levelUpScreen"}));
    log.calls.clear();
    // Both values of the argument add one to the same total. Each kill reports the new total first
    // and refreshes the plot locks after it.
    mgr().RecordMonsterKill(false);
    mgr().RecordMonsterKill(true);
    EXPECT_EQ(mgr().GetTotalMonsterKillCount(), 2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"analytics:kills:1", "refreshPlotLocks", "analytics:kills:2",
                                                   "refreshPlotLocks"}));
}

TEST_F(StateQueries, GuidesHeroesAndTheAttackClock) {
    EXPECT_FALSE(mgr().IsGuideStep_trigger(GuideStep::BuildKitchen));
    mgr().SetGuideStep_trigger(GuideStep::TriggerHero);
    EXPECT_TRUE(mgr().IsGuideStep_trigger(GuideStep::TriggerHero));
    mgr().SetHeroWorkeing(1001, true);  // not owned: nothing
    EXPECT_EQ(mgr().GetHeroDataSave(1001), nullptr);
    // Fragments are the way to obtain the hero here: the first one creates hero 1001, after which
    // the same call that did nothing above takes effect.
    mgr().SetResNum(ResType::HeroFrag_1, 1, false);
    mgr().SetHeroWorkeing(1001, true);
    EXPECT_TRUE(mgr().GetHeroDataSave(1001)->workeing);
    EXPECT_EQ(mgr().GetHeroTaskLevelCount(1), 1);
    EXPECT_EQ(mgr().GetHeroTaskLevelCount(2), 0);
    // A 24-minute day is 1440 real seconds; the chapter starts 510 s in.
    EXPECT_EQ(mgr().GetZombieAttackLeftTime(), 930);
    auto role = std::make_unique<RoleSave>("Bo", 1, RoomLayout::RL_2_1);
    // Taken before the move, since role is empty afterwards. The save then owns the survivor, and
    // removal finds it by this address, so raw must not be used once it has been removed.
    const RoleSave* raw = role.get();
    mgr().AddRoleToSave(std::move(role));
    EXPECT_EQ(mgr().GetAllRole()->size(), 1u);
    mgr().RemoveRoleFromSave(nullptr);
    mgr().RemoveRoleFromSave(raw);
    EXPECT_TRUE(mgr().GetAllRole()->empty());
}

}  // namespace
