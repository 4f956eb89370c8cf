// The tower and wall screens through their real widgets: the build screen builds on the picked
// plot and records what it took, the tower screen upgrades for exactly its costs, a click after
// the balance fell refuses and takes nothing, the wall screen upgrades the wall the same way.
#include "../defence/tower_fixture.h"

#include "engine/ui/selectable.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/screens/tower_panels.h"
#include "game/screens/wall_main_panel.h"
#include "game/state/game_data.h"

namespace {

using namespace game;

class TowerScreensTest : public tower_test::Towers {
protected:
    void SetUp() override {
        Towers::SetUp();
        OpenGuide();
        towers->OnInit();
        GameDataMgr::Ins()->GetWallSaveData()->level = 3;
    }
    template <class P>
    P* Make() {
        engine::GameObject* go = engine::ui::UIFactory::Node("Panel", nullptr, {0, 0}, {720, 1280});
        P* p = go->AddComponent<P>();
        P::Build(*p);
        return p;
    }
    int Res(int id) { return GameDataMgr::Ins()->GetResNum(id); }
    void Give(int id, int n) { SetRes(static_cast<ResType>(id), static_cast<float>(n)); }
};

TEST_F(TowerScreensTest, BuildTakesTheCostsOfThePlotsRowAndRecordsThem) {
    Give(1, 1000);
    Give(2, 1000);
    GlobalMethod::Ins()->towerWaitUnlock = Plot(0)->towerWaitUnlock;
    auto* p = Make<Tower_Build_Panel>();
    p->OnShow(nullptr);
    EXPECT_TRUE(p->haveRequestMat);
    EXPECT_TRUE(p->meetCondition);
    p->Build_Btn->Click();
    ASSERT_TRUE(Plot(0)->towerSave());
    EXPECT_EQ(Plot(0)->towerSave()->id, 1101);
    EXPECT_EQ(Res(1), 850);  // TowerCond row 1: 150 and 40
    EXPECT_EQ(Res(2), 960);
    EXPECT_EQ(Plot(0)->towerSave()->recordUpgradeCostDic.at(1), 150);
    EXPECT_EQ(Plot(0)->towerSave()->recordUpgradeCostDic.at(2), 40);
}

TEST_F(TowerScreensTest, AStaleBuildClickTakesNothing) {
    Give(1, 1000);
    Give(2, 1000);
    GlobalMethod::Ins()->towerWaitUnlock = Plot(0)->towerWaitUnlock;
    auto* p = Make<Tower_Build_Panel>();
    p->OnShow(nullptr);  // the button looks ready
    Give(2, 10);         // then the stone is spent elsewhere
    p->Build_Btn->Click();
    EXPECT_FALSE(Plot(0)->towerSave());
    EXPECT_EQ(Res(1), 1000);
    EXPECT_EQ(Res(2), 10);
}

TEST_F(TowerScreensTest, UpgradeSpendsExactlyItsCostsAndAStaleClickIsRefused) {
    Tower* t = BuildAndFinish(0);
    GlobalMethod::Ins()->clickTower = t;
    Give(1, 500);
    Give(2, 500);
    auto* p = Make<Tower_Main_Panel>();
    p->OnShow(nullptr);
    EXPECT_TRUE(p->GreenUpgradeBtn->gameObject()->activeSelf());
    p->GreenUpgradeBtn->Click();
    EXPECT_EQ(t->towerSave->level, 2);
    EXPECT_EQ(Res(1), 420);  // level 1's 80 and 30
    EXPECT_EQ(Res(2), 470);
    EXPECT_EQ(t->towerSave->recordUpgradeCostDic.at(1), 80);
    // Level 2 asks 100 and 40: the balance drops under it after the last refresh.
    Give(2, 39);
    p->GreenUpgradeBtn->Click();
    EXPECT_EQ(t->towerSave->level, 2);
    EXPECT_EQ(Res(1), 420);
    EXPECT_EQ(Res(2), 39);
}

TEST_F(TowerScreensTest, TopLevelShowsAdvanceOrMax) {
    Tower* t = BuildAndFinish(0);
    GlobalMethod::Ins()->clickTower = t;
    t->towerSave->level = 5;
    t->TowerUpdate();
    auto* p = Make<Tower_Main_Panel>();
    p->OnShow(nullptr);
    EXPECT_TRUE(p->YellowUpgradeBtn->gameObject()->activeSelf());  // 1101 advances
    EXPECT_FALSE(p->GreenUpgradeBtn->gameObject()->activeSelf());
    EXPECT_FALSE(p->towerMatItemList[0]->gameObject()->activeSelf());
}

TEST_F(TowerScreensTest, SkillDescriptionToggles) {
    Tower* t = BuildAndFinish(0);
    GlobalMethod::Ins()->clickTower = t;
    auto* p = Make<Tower_Main_Panel>();
    p->OnShow(nullptr);
    p->ShowSkillDescObj(0, 1, true);
    EXPECT_TRUE(p->SkillDescObj->activeSelf());
    p->ShowSkillDescObj(0, 1, true);
    EXPECT_FALSE(p->SkillDescObj->activeSelf());
    p->ShowSkillDescObj(0, 1, true);
    p->ShowSkillDescObj(1, 4, false);  // another item moves it, open
    EXPECT_TRUE(p->SkillDescObj->activeSelf());
    EXPECT_TRUE(p->skillLocedObj->activeSelf());
}

TEST_F(TowerScreensTest, AdvanceWithUnmetConditionsIsRefusedAndTakesNothing) {
    Tower* t = BuildAndFinish(0);
    GlobalMethod::Ins()->clickTower = t;
    t->towerSave->level = 5;
    t->TowerUpdate();
    Give(2, 500);
    Give(4, 500);
    // 1201 and 1301 ask an armoury at level 6, which this shelter lacks.
    auto* p = Make<Tower_Advance_Panel>();
    p->OnShow(nullptr);
    EXPECT_EQ(p->GetTargetAdvacneCount(), 2);
    EXPECT_NE(p->conditonNotice, Tower_Advance_Panel::E_ConditonNotice::Meet);  // no armoury
    p->Confirm_Btn->Click();
    EXPECT_EQ(t->towerSave->id, 1101);  // refused
    EXPECT_EQ(Res(2), 500);
}

// The level band's step the next upgrade fills is previewed only while the upgrade can be paid;
// the upgrade flashes the step it filled (the band's last one when the new level closes a band).
TEST_F(TowerScreensTest, UpgradePreviewShowsTheNextStepAndTheFlashMarksTheStepFilled) {
    Tower* t = BuildAndFinish(0);
    GlobalMethod::Ins()->clickTower = t;
    auto shown = [](Tower_Main_Panel* p) {
        int at = -1, n = 0;
        for (int i = 0; i < Tower_Main_Panel::kBandSteps; ++i)
            if (p->upgradeBlendObjArray[static_cast<std::size_t>(i)]->gameObject()->activeSelf()) at = i, ++n;
        return n == 1 ? at : (n == 0 ? -1 : -2);
    };
    Give(1, 0);
    auto* p = Make<Tower_Main_Panel>();
    p->OnShow(nullptr);
    EXPECT_EQ(shown(p), -1);  // cannot pay: no preview
    Give(1, 5000);
    Give(2, 5000);
    p->FlashDown();
    EXPECT_EQ(shown(p), 1);  // level 1: the second step is next
    p->GreenUpgradeBtn->Click();
    ASSERT_EQ(t->towerSave->level, 2);
    EXPECT_TRUE(p->upgradeEffTrans->gameObject()->activeSelf());
    EXPECT_EQ(p->upgradeEffTrans->rectTransform()->anchoredPosition, p->EffPosArray[1]);
    EXPECT_EQ(shown(p), 2);
    for (int i = 0; i < 60; ++i) engine_->Step(1.0 / 60.0);
    EXPECT_FALSE(p->upgradeEffTrans->gameObject()->activeSelf());  // the flash is short
    t->towerSave->level = 4;
    t->TowerUpdate();
    p->GreenUpgradeBtn->Click();
    ASSERT_EQ(t->towerSave->level, 5);
    EXPECT_EQ(p->upgradeEffTrans->rectTransform()->anchoredPosition, p->EffPosArray[4]);
}

// A condition row offers its go-to button only while it is unmet.
TEST_F(TowerScreensTest, AnUnmetBuildConditionOffersItsWayThere) {
    BuildAndFinish(0);
    ASSERT_TRUE(Plot(1)->towerWaitUnlock);
    Give(1, 1000);
    Give(2, 1000);
    GlobalMethod::Ins()->towerWaitUnlock = Plot(1)->towerWaitUnlock;
    auto* p = Make<Tower_Build_Panel>();
    GameDataMgr::Ins()->GetWallSaveData()->level = 1;
    p->OnShow(nullptr);
    Tower_Build_ConditionItem* wall = p->conditionItemArray[0].get();
    ASSERT_TRUE(wall->gameObject()->activeSelf());
    EXPECT_TRUE(wall->unmetMark->gameObject()->activeSelf());
    EXPECT_TRUE(wall->gotoBtn->gameObject()->activeSelf());
    GameDataMgr::Ins()->GetWallSaveData()->level = 10;
    p->FlashConditionItem();
    EXPECT_FALSE(wall->gotoBtn->gameObject()->activeSelf());
    wall->gotoBtn->gameObject()->SetActive(true);
    wall->gotoBtn->Click();  // no camera in this test: it only hides the screen, nothing breaks
}

using WallScreen = TowerScreensTest;

TEST_F(WallScreen, UpgradeTakesTheRowsCostsAndAStaleClickTakesNothing) {
    CityWallSave* wall = GameDataMgr::Ins()->GetWallSaveData();
    wall->level = 1;
    const auto& row = WallBase_ExcleData::GetDataByIndex(0);
    tower_ui::Costs costs = tower_ui::FromPairs({&row.PutUpCost1, &row.PutUpCost2, &row.PutUpCost3});
    ASSERT_FALSE(costs.empty());
    for (auto [id, n] : costs) Give(id, n + 5);
    auto* p = Make<Wall_Main_Panel>();
    p->OnShow(nullptr);
    EXPECT_TRUE(p->Upgrade_Btn->gameObject()->activeSelf());
    p->Upgrade_Btn->Click();
    EXPECT_EQ(wall->level, 2);
    for (auto [id, n] : costs) EXPECT_EQ(Res(id), 5) << id;
    // Level 2's costs, then a balance that falls before the click.
    const auto& row2 = WallBase_ExcleData::GetDataByIndex(1);
    costs = tower_ui::FromPairs({&row2.PutUpCost1, &row2.PutUpCost2, &row2.PutUpCost3});
    for (auto [id, n] : costs) Give(id, n);
    p->SetBtnState();
    Give(costs.back().first, costs.back().second - 1);
    std::vector<int> before;
    for (auto [id, n] : costs) before.push_back(Res(id));
    p->Upgrade_Btn->Click();
    EXPECT_EQ(wall->level, 2);
    for (std::size_t i = 0; i < costs.size(); ++i) EXPECT_EQ(Res(costs[i].first), before[i]);
}

TEST_F(WallScreen, TopLevelReadsMaxAndHidesTheCosts) {
    GameDataMgr::Ins()->GetWallSaveData()->level = 10;
    auto* p = Make<Wall_Main_Panel>();
    p->OnShow(nullptr);
    EXPECT_EQ(p->Upgrade_Text->text(), "Max");
    EXPECT_FALSE(p->CostItem_Obj->activeSelf());
    EXPECT_FALSE(p->AttackIconPropertyArror_Obj->activeSelf());
    p->Upgrade_Btn->Click();
    EXPECT_EQ(GameDataMgr::Ins()->GetWallSaveData()->level, 10);
}

TEST_F(WallScreen, TonightsEnemiesAreDistinctByGradeHighestFirst) {
    const std::vector<int> ids = Wall_Main_Panel::GetMonsterIDList(1);
    ASSERT_FALSE(ids.empty());
    for (std::size_t i = 1; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], ids[i - 1]);
        EXPECT_GE(EnemyBase_ExcleData::GetDataByID(ids[i - 1]).Quality, EnemyBase_ExcleData::GetDataByID(ids[i]).Quality);
    }
}

}  // namespace
