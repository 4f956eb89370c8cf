// New-game and new-chapter values of the game-state model.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/state_test_support.h"

namespace {

using namespace game;
using state_test::StateTest;

// Adds nothing to the base fixture. The tests build GameData and the save types directly, without
// the manager, and check the values that Init() and the constructors give. The start time is fixed
// by the test support, so times are compared for exact equality.
class StateModel : public StateTest {};

TEST_F(StateModel, NewGameAccountValues) {
    GameData g;
    g.Init();
    EXPECT_EQ(g.curSceneID, 1);
    EXPECT_EQ(g.gameLanguageID, 0);
    EXPECT_EQ(g.shelterName, "Brindlehold");
    EXPECT_TRUE(g.changeShelterNameFree);
    EXPECT_FALSE(g.isInitShelterName);
    EXPECT_TRUE(g.isPriceDiffFree);
    EXPECT_EQ(g.frameWorkRequest.gameVersion, "1.2.0");
    EXPECT_TRUE(g.frameWorkRequest.isNewUser);
    EXPECT_EQ(g.guideStep, GuideStep::FirstSigninGame);
    // ASSERT, because the next line dereferences begin(), which is not allowed on an empty
    // container.
    ASSERT_EQ(g.guideStepTriggerDic.size(), 10u);
    EXPECT_EQ(g.guideStepTriggerDic.begin()->first, GuideStep::TriggerWater);
    for (auto& [k, v] : g.guideStepTriggerDic) EXPECT_FALSE(v);
    EXPECT_EQ(g.offlineDateTime.Micros(), state_test::kStartUs);
    // Account balances: exactly the isUniversal 1 rows, at their initial values.
    std::map<ResType, int> expected{{ResType::Diamond, 50},      {ResType::ActivityCurrency, 0},
                                    {ResType::HeroExp, 0},       {ResType::SkillBook_1, 0},
                                    {ResType::SkillBook_2, 0},   {ResType::SkillBook_3, 0},
                                    {ResType::SkillBook_4, 0},   {ResType::GoldKey, 0},
                                    {ResType::SilverKey, 1}};
    EXPECT_EQ(g.resType, expected);
    // Shop times relative to now.
    const auto now = state_test::kStartUs;
    // These stamps lie in the past by a set span instead of being zero: 1 hour, 999 hours and 1
    // day before the start. Code that measures the time since the last grant therefore finds that
    // much already elapsed in a new game.
    EXPECT_EQ(g.storeSave.lastEpicGiftTime.Micros(), now - kMicrosPerHour);
    EXPECT_EQ(g.storeSave.lastGem1Time.Micros(), now - 999 * kMicrosPerHour);
    EXPECT_EQ(g.storeSave.lastVipCampAutoGrantTime.Micros(), now - kMicrosPerDay);
    EXPECT_TRUE(g.buyHeroExpSaveData.adFreeFirstFree);
    EXPECT_EQ(g.settingSaveData.musicVol, 1.0f);
    EXPECT_TRUE(g.heroSaveDic.empty());
}

// Init() also creates chapter 1, and this test reads it from sceneDataDic. The size checks use
// ASSERT where later lines index the container or dereference its first and last entries.
TEST_F(StateModel, NewChapterValues) {
    GameData g;
    g.Init();
    ASSERT_EQ(g.sceneDataDic.size(), 1u);
    const SceneData& s = *g.sceneDataDic.at(1);
    ASSERT_EQ(s.roomTabSave.size(), 31u);
    EXPECT_EQ(s.roomTabSave.begin()->first, RoomLayout::RL_1_1);
    EXPECT_EQ(s.roomTabSave.rbegin()->first, RoomLayout::RL_7_4);
    // Each slot repeats its own map key in tabLayout, so the two must stay equal. The -1 values
    // mark a field with nothing chosen yet, and no slot starts with a room.
    for (auto& [k, b] : s.roomTabSave) {
        EXPECT_EQ(b.tabLayout, static_cast<int>(k));
        EXPECT_EQ(b.ConstRoomId, -1);
        EXPECT_EQ(b.assartTreeLeft, -1);
        EXPECT_FALSE(b.curRoom);
    }
    // Land 1 opens its default plot; land 3 starts open with its small-plot order (3 ready,
    // 4 pending) but 3-4 is forced back to locked; land 2 may be unlocked; the rest locked.
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_1_1).tabState, RoomTabState::RS_waitUnlock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_1_2).tabState, RoomTabState::RS_lock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_3_3).tabState, RoomTabState::RS_waitUnlock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_3_4).tabState, RoomTabState::RS_lock);
    // Position 0 is land 1. The full array is compared, so opening one more land at the start of a
    // chapter fails here even if its plots stay unchanged.
    const std::array<RoomTabState, 7> lands{RoomTabState::RS_unlock, RoomTabState::RS_waitUnlock,
                                            RoomTabState::RS_unlock, RoomTabState::RS_lock,
                                            RoomTabState::RS_lock,   RoomTabState::RS_lock,
                                            RoomTabState::RS_lock};
    EXPECT_EQ(s.buildLayoutUnlock, lands);
    // Chapter balances: every row that is not account-wide, fragments and tech points included.
    EXPECT_EQ(s.resType.size(), 15u + 22u + 1u);
    EXPECT_EQ(s.resType.at(ResType::Wood), 60.0f);
    EXPECT_EQ(s.resType.at(ResType::Bullet), 300.0f);
    EXPECT_TRUE(s.resType.contains(ResType::HeroFrag_1));
    EXPECT_FALSE(s.resType.contains(ResType::Diamond));
    EXPECT_EQ(s.cityWallSave.level, 1);
    // The wall starts at level 1 with 1000 HP, and its slotBullets is null, so code that reads it
    // has to test it first.
    EXPECT_EQ(s.cityWallSave.curHP, 1000);
    EXPECT_FALSE(s.cityWallSave.slotBullets);
    EXPECT_EQ(s.liveDay, 1);
    EXPECT_EQ(s.canteenDishSaveData.curID, 1);
    EXPECT_EQ(s.taskSaveData.taskStage, 1);
    EXPECT_FALSE(s.newBuildIDList);  // null, not an empty list
    ASSERT_EQ(s.AdEventSaveData.adEventTriggerEventList.size(), 4u);
    EXPECT_EQ(s.AdEventSaveData.adEventTriggerEventList[3]->adTriggerEventType, ADTriggerEventType::Broadcast);
    EXPECT_TRUE(s.AdEventSaveData.aEventConstIncreaseEvent.isFirstWatch);
    // The fixed clock starts at 09:00, so going back 9 hours gives midnight. The stored value is
    // the start of the day and not the moment the chapter was created.
    EXPECT_EQ(s.AdEventSaveData.priceDiffPopupSaveData.cycleDate.Micros(),
              state_test::kStartUs - 9 * kMicrosPerHour);  // midnight of the start day
    // 8:30 on a 24-minute day: 30600 game seconds at 60x is 510 real seconds.
    EXPECT_FLOAT_EQ(s.dayOrNightTime, 510.0f);
}

// The 9 is a marker: a new chapter starts at day 1, so if the second AddNewScene(1) replaced the
// chapter, the marker would be gone. The refusal does not affect later calls, and adding chapter 2
// still works.
TEST_F(StateModel, DuplicateChapterIsRefusedAndLogged) {
    GameData g;
    g.Init();
    g.sceneDataDic.at(1)->liveDay = 9;
    engine::Log::Capture cap;
    g.AddNewScene(1);
    EXPECT_TRUE(cap.Contains("BUG::--->>>>>>>>>>>>重复的章节,当前已有第1章,请检查！！"));
    EXPECT_EQ(g.sceneDataDic.at(1)->liveDay, 9);
    g.AddNewScene(2);
    EXPECT_EQ(g.sceneDataDic.size(), 2u);
}

// The layout passed to the constructor does not become the workplace: work_Layout starts at
// RL_DOOR although RL_2_5 was given, and towerIndex starts at -1. A tower takes its starting HP
// from the level table, so a change to that row changes the 210 below.
TEST_F(StateModel, NewSurvivorAndTower) {
    RoleSave r("Ada", 3, RoomLayout::RL_2_5);
    EXPECT_EQ(r.roleAtts._healthValue, 100.0f);
    EXPECT_EQ(r.roleAtts._HydrationValue, 70.0f);
    EXPECT_EQ(r.work_Layout, RoomLayout::RL_DOOR);
    EXPECT_EQ(r.towerIndex, -1);
    // The loss factor is checked as a range, with both ends allowed, because the constructor does
    // not promise one particular value.
    EXPECT_GE(r.AttrLossGlobalFactor, 0.8f);
    EXPECT_LE(r.AttrLossGlobalFactor, 1.0f);
    TowerSave t(2, 2);
    EXPECT_EQ(t.id_new, 2);
    EXPECT_EQ(t.curHP, 210);  // TowerLevel row (2, position 0)
    EXPECT_EQ(t.tabState, RoomTabState::RS_unlock);
}

}  // namespace
