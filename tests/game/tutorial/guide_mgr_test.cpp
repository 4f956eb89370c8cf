// The guide stand-in: a new game is written as the finished opening leaves it, and the feature
// guides apply their lasting effect once their condition holds.
#include <gtest/gtest.h>

#include "game/config/game_const.h"
#include "game/state/game_data_mgr.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"
#include "game/tutorial/guide_mgr.h"
#include "support/config_test_support.h"
#include "support/state_test_support.h"

using namespace game;

namespace {

class GuideStandIn : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        StateTables::ReadSheetsFrom(ConfigTables::DirectorySource(game::testing::ContentTables()));
        GameConst::ResetForTests();
        NewGame();
    }
    int Res(const SceneData& s, ResType id) {
        auto it = s.resType.find(id);
        return it == s.resType.end() ? 0 : static_cast<int>(it->second);
    }
};

TEST_F(GuideStandIn, ANewGameIsSavedAsTheFinishedOpeningLeavesIt) {
    GameDataMgr& mgr = *GameDataMgr::Ins();
    const int diamondsBefore = mgr.GetResNum(ResType::Diamond);
    ASSERT_TRUE(GuideMgr::ResumeSavedStep());
    EXPECT_FALSE(GuideMgr::ResumeSavedStep());  // already past the opening: nothing changes again
    mgr.SaveMainData();

    LoadedGameData loaded = ReadGameDataFile(MainPath().string());
    ASSERT_TRUE(loaded.data) << loaded.reason;
    const GameData& g = *loaded.data;
    EXPECT_EQ(g.guideStep, GuideStep::guideOver);
    for (int step = 1; step <= 7; ++step) EXPECT_TRUE(g.guideStepTriggerDic.at(static_cast<GuideStep>(step))) << step;
    for (int step = 100; step <= 109; ++step) EXPECT_FALSE(g.guideStepTriggerDic.at(static_cast<GuideStep>(step))) << step;
    const SceneData& s = *g.sceneDataDic.at(g.curSceneID);
    EXPECT_EQ(s.liveDay, 2);
    EXPECT_FLOAT_EQ(s.dayOrNightTime, (5 * 3600 - 60) / 80.f);  // 04:59 at 80 game seconds a second
    EXPECT_EQ(s.minionKillCount, 10);                              // five at the arrival, five at night
    EXPECT_EQ(s.cityWallSave.level, 1);
    EXPECT_EQ(s.baseLevelSaveData.level_big, 0);
    EXPECT_EQ(s.taskSaveData.taskStage, 2);
    EXPECT_TRUE(s.taskSaveData.isSystemUnlock);

    struct Plot {
        RoomLayout slot;
        int kind, big, small, stations, workers, upgradeWood;
    };
    for (const Plot& p : {Plot{RoomLayout::RL_3_3, 1, 0, 1, 1, 1, 0}, Plot{RoomLayout::RL_3_4, 4, 1, 0, 2, 1, 1230},
                          Plot{RoomLayout::RL_3_2, 2, 1, 0, 2, 0, 225}}) {
        const BuildingSave& b = s.roomTabSave.at(p.slot);
        ASSERT_EQ(b.tabState, RoomTabState::RS_unlock) << static_cast<int>(p.slot);
        ASSERT_TRUE(b.curRoom);
        EXPECT_EQ(b.curRoom->RoomId, p.kind);
        EXPECT_EQ(b.curRoom->level_big, p.big);
        EXPECT_EQ(b.curRoom->level_small, p.small);
        EXPECT_EQ(b.curRoom->curWorkstation, p.stations);
        EXPECT_EQ(b.curRoom->curWorker, p.workers);
        const auto& rec = b.curRoom->recordUpgradeCostDic;
        EXPECT_EQ(rec.contains(1) ? rec.at(1) : 0, p.upgradeWood) << static_cast<int>(p.slot);
    }
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_3_1).tabState, RoomTabState::RS_pendingUnlock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_3_3).curRoom->food, 17);  // 20 taken in, three eaten
    for (RoomType kind : {RoomType::canteen, RoomType::lumber_plant, RoomType::dorm})
        EXPECT_NE(std::find(s.unlockRoomId.begin(), s.unlockRoomId.end(), kind), s.unlockRoomId.end());

    // Wood: 60 - 20 (canteen) - 35 (clearing) -> 5; the upgrades and the second clearing were
    // topped up and paid -> 0; + 50 (first night) + 4 x 30 (tasks) + 100 (stage chest).
    EXPECT_EQ(Res(s, ResType::Wood), 270);
    EXPECT_EQ(Res(s, ResType::Bullet), 300 + 35 + 4 * 20);
    EXPECT_EQ(Res(s, ResType::Food), 17);
    EXPECT_EQ(Res(s, ResType::Vegetable), 30);
    EXPECT_EQ(Res(s, ResType::Water), 40);
    auto diamonds = g.resType.find(ResType::Diamond);
    EXPECT_EQ(diamonds == g.resType.end() ? 0 : diamonds->second, diamondsBefore + 20);

    struct Survivor {
        int clothes;
        bool men;
        int job;
        RoomLayout work;
        int wall;
    };
    const Survivor want[] = {{101, false, 1, RoomLayout::RL_3_3, -1},
                             {102, false, 4, RoomLayout::RL_3_4, -1},
                             {102, true, 0, RoomLayout::RL_DOOR, -1},
                             {101, false, 99, RoomLayout::RL_DOOR, 0}};
    ASSERT_EQ(s.AllRoleSavce.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const RoleSave& r = *s.AllRoleSavce[i];
        EXPECT_EQ(r.dorm_Layout, RoomLayout::RL_3_2) << i;
        EXPECT_EQ(r.clothingId, want[i].clothes) << i;
        EXPECT_EQ(r.men, want[i].men) << i;
        EXPECT_EQ(r.jobId, want[i].job) << i;
        EXPECT_EQ(r.work_Layout, want[i].work) << i;
        EXPECT_EQ(r.wallIndex, want[i].wall) << i;
    }
}

TEST_F(GuideStandIn, ASaveAlreadyPastTheOpeningIsLeftAlone) {
    GameDataMgr& mgr = *GameDataMgr::Ins();
    mgr.SetGuideStep(GuideStep::guideOver);
    EXPECT_FALSE(GuideMgr::ResumeSavedStep());
    EXPECT_TRUE(mgr.GetAllRole()->empty());
    EXPECT_EQ(mgr.GetRoomTabSave(RoomLayout::RL_3_3)->tabState, RoomTabState::RS_waitUnlock);
}

TEST_F(GuideStandIn, FeatureGuidesApplyOnceTheirConditionHolds) {
    GameDataMgr& mgr = *GameDataMgr::Ins();
    ASSERT_TRUE(GuideMgr::ResumeSavedStep());
    // The tower guide waits for shelter level 2, then tops up the armoury and the first tower.
    GuideMgr::TryCheckTriggerTower();
    EXPECT_FALSE(mgr.IsGuideStep_trigger(GuideStep::TriggerTower));
    mgr.GetBaseLevelData()->level_big = 1;
    mgr.SetResNum(ResType::Wood, -mgr.GetResNum(ResType::Wood), false);
    GuideMgr::TryCheckTriggerTower();
    EXPECT_TRUE(mgr.IsGuideStep_trigger(GuideStep::TriggerTower));
    EXPECT_EQ(mgr.GetResNum(ResType::Wood), 40 + 150);  // the armoury and then the first tower
    const int wood = mgr.GetResNum(ResType::Wood);
    GuideMgr::TryCheckTriggerTower();  // done: nothing is granted twice
    EXPECT_EQ(mgr.GetResNum(ResType::Wood), wood);

    // The water guide needs the farm built once and land 2 open.
    GuideMgr::TryCheckTriggerWater();
    EXPECT_FALSE(mgr.IsGuideStep_trigger(GuideStep::TriggerWater));
    mgr.GetCurSceneData()->unlockRoomId.push_back(RoomType::farm);
    mgr.UnlockLandLayout(2);
    GuideMgr::TryCheckTriggerWater();
    EXPECT_TRUE(mgr.IsGuideStep_trigger(GuideStep::TriggerWater));
    EXPECT_TRUE(mgr.data->waterResourceAttrUnlock);

    // The medical guide is marked done at the first injury, whether or not it had to top up.
    GuideMgr::TryCheckTriggerMedical();
    EXPECT_TRUE(mgr.IsGuideStep_trigger(GuideStep::TriggerMedical));
}

// The land-opening display and a finished farm reach the guides through the state's slot: the
// water guide is due from the second land on, the power plant's above the fourth land.
TEST_F(GuideStandIn, OpenedLandsAndABuiltFarmRunTheirGuideChecks) {
    GameDataMgr& mgr = *GameDataMgr::Ins();
    ASSERT_TRUE(GuideMgr::ResumeSavedStep());
    slots.Keep(StateHooks::Get().guide);
    GuideMgr::Register();
    IStateGuideHooks* guide = StateHooks::Get().guide.get();
    ASSERT_NE(guide, nullptr);
    mgr.UnlockLandLayout(2);
    guide->OnLandOpened(1);  // no farm was ever started: not yet
    EXPECT_FALSE(mgr.IsGuideStep_trigger(GuideStep::TriggerWater));
    mgr.GetCurSceneData()->unlockRoomId.push_back(RoomType::farm);
    guide->OnRoomBuilt(RoomType::canteen);
    EXPECT_FALSE(mgr.IsGuideStep_trigger(GuideStep::TriggerWater));
    guide->OnRoomBuilt(RoomType::farm);
    EXPECT_TRUE(mgr.IsGuideStep_trigger(GuideStep::TriggerWater));
    EXPECT_TRUE(mgr.data->waterResourceAttrUnlock);

    guide->OnLandOpened(3);
    EXPECT_FALSE(mgr.IsGuideStep_trigger(GuideStep::TriggerPower));
    guide->OnLandOpened(4);
    EXPECT_TRUE(mgr.IsGuideStep_trigger(GuideStep::TriggerPower));
    EXPECT_FALSE(mgr.IsGuideStep_trigger(GuideStep::TriggerBrewery));
}

}  // namespace
