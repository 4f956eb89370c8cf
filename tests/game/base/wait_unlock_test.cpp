// Construction sites: whole seconds, the save as the authority, one completion.
#include "rooms_test_support.h"
#include "support/slot_scope.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "game/base/room_under_const.h"
#include "game/framework/boot/debug_switches.h"
#include "game/base/world_ui_views.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace game;
using rooms_test::RoomsTest;

// Drives building sites, the tower timer, the door-plot rules and a world marker by hand, with
// ticks and save edits in place of play. The fixture makes plot 33 ready to build on, and Start()
// taps it to get a site; the tests then tick the site and read the result back from the save. A
// test can also change the save between ticks and see the site obey it. The door-plot test stands
// outside the fixture and makes its own game data.
class Construction : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        UnlockLand(3);
        Save(33).tabState = RoomTabState::RS_waitUnlock;
        // The room manager reads the plot saves here, so the edits above have to come first.
        mgr->OnInit();
    }
    RoomState_Build* Start() {
        Slot(33)->waitUnlock->Click(static_cast<int>(RoomType::lumber_plant));
        // The slot keeps ownership of the site; the tests hold a plain pointer that is good for as
        // long as the slot keeps it.
        return Slot(33)->roomState_Build.get();
    }
};

TEST_F(Construction, FreshSiteTakesTheFullTimeAndCarriesTheFraction) {
    RoomState_Build* site = Start();
    ASSERT_TRUE(site);
    EXPECT_EQ(Save(33).tabState, RoomTabState::RS_underConst);
    EXPECT_EQ(site->buildHpTotal(), 35);  // land 3, plot 3
    EXPECT_EQ(Save(33).buildHpLeft, 35);
    // 2.5 s takes two whole seconds, 35 to 33, and keeps 0.5 back. The next 0.5 s completes a
    // third second, giving 32; without the carried half it would stay at 33.
    site->Tick(2.5f);
    EXPECT_EQ(Save(33).buildHpLeft, 33);
    site->Tick(0.5f);
    EXPECT_EQ(Save(33).buildHpLeft, 32);
}

TEST_F(Construction, TheSaveDecidesAndCompletionRunsOnce) {
    RoomState_Build* site = Start();
    Save(33).buildHpLeft = 0;  // from outside (a finish by gems)
    engine::Log::Capture cap;
    // Far less than one second, so the countdown itself takes nothing off: the site finishes
    // because it finds zero in the save.
    site->Tick(0.016f);
    EXPECT_EQ(Save(33).tabState, RoomTabState::RS_unlock);
    ASSERT_TRUE(Save(33).curRoom);
    EXPECT_EQ(Save(33).curRoom->RoomId, static_cast<int>(RoomType::lumber_plant));
    EXPECT_EQ(mgr->GetRooms(RoomType::lumber_plant).size(), 1u);
    EXPECT_TRUE(mgr->underConstBuildItems.empty());
    site->CompleteBuild();  // a second time: nothing
    EXPECT_EQ(mgr->GetRooms(RoomType::lumber_plant).size(), 1u);
}

TEST_F(Construction, ASavedSiteContinuesAndOneWithZeroRestarts) {
    Save(34).tabState = RoomTabState::RS_underConst;
    Save(34).ConstRoomId = 1;
    Save(34).buildHpLeft = 12;
    Save(32).tabState = RoomTabState::RS_underConst;
    Save(32).ConstRoomId = 1;
    Save(32).buildHpLeft = 0;
    // A second init picks up these two saves. Zero at init means no time was stored and the site
    // starts from its total, while zero under a running site means finished, as in the test
    // before.
    mgr->OnInit();
    EXPECT_EQ(Slot(34)->roomState_Build->buildHpLeft, 12);
    EXPECT_EQ(Slot(32)->roomState_Build->buildHpLeft, Slot(32)->roomState_Build->buildHpTotal());
    EXPECT_EQ(mgr->underConstBuildItems.size(), 2u);
}

TEST_F(Construction, ADroppedSiteNeverUnlocks) {
    RoomState_Build* site = Start();
    site->ForceDespawnClear();
    // Longer than the 35 s build, so a site still counting would finish here. The save stays under
    // construction and is not turned back to waiting.
    site->Tick(100.f);
    site->CompleteBuild();
    EXPECT_EQ(Save(33).tabState, RoomTabState::RS_underConst);
    EXPECT_FALSE(Save(33).curRoom);
}

TEST_F(Construction, GuideTimeIsClampedToTheFullTime) {
    RoomState_Build* site = Start();
    site->GuideSetBuildTime(500);
    EXPECT_EQ(Save(33).buildHpLeft, 35);
    site->GuideSetBuildTime(-3);
    EXPECT_EQ(Save(33).buildHpLeft, 0);
}

// The tower timer: restored from its save, and an upgrade finishing into its new id.
struct FakeTower : engine::Behaviour, ITowerBuildSlot {
    TowerSave save;
    int unlocks = 0;
    TowerSave* GetTowerSave() override { return &save; }
    void OnTowerUnlock() override { ++unlocks; }
    engine::Behaviour* SlotBehaviour() override { return this; }
};

TEST_F(Construction, TowerTimerRestoresAndFinishesAnUpgrade) {
    auto* tower = engine::GameObject::Create("tower")->AddComponent<FakeTower>();
    tower->save.tabState = RoomTabState::RS_advance;
    tower->save.id = 1;
    tower->save.id_new = 2;
    tower->save.underConstTimeLeft = 0;  // nothing saved: start from the total
    auto* timer = engine::GameObject::Create("timer")->AddComponent<RoomUnderConst>();
    int done = 0;
    timer->OnInit(tower, 5.f, [&done] { ++done; });
    EXPECT_FLOAT_EQ(timer->timeLeft(), 5.f);
    EXPECT_FLOAT_EQ(tower->save.underConstTimeTotal, 5.f);
    timer->Tick(2.f);
    EXPECT_FLOAT_EQ(tower->save.underConstTimeLeft, 3.f);
    // 5 - 2 - 3 reaches zero: the state goes from advance to unlock, id takes the value of id_new,
    // and the tower and the callback are told once. The later tick must not tell them again.
    timer->Tick(3.f);
    EXPECT_EQ(tower->save.tabState, RoomTabState::RS_unlock);
    EXPECT_EQ(tower->save.id, 2);
    EXPECT_EQ(tower->unlocks, 1);
    EXPECT_EQ(done, 1);
    timer->Tick(1.f);
    EXPECT_EQ(done, 1);
}

TEST(ConstructionDoorPlot, PlusAndTapFollowTheTriggerAndTheGuide) {
    // Door-plot rules need no scene: the developer switch, the trigger step, the running guide.
    auto& g = WaitUnlock::guideView();
    bool closeGuide = false, running = false;
    int trigger = 0, count = 0;
    // Declared after the variables the lambdas read, so it is destroyed before them. The lambdas
    // capture by reference, so changing a variable changes the slot's next answer.
    test_support::SlotScope slots;
    slots.Set(g.isCloseGuide, [&] { return closeGuide; });
    slots.Set(g.isBeginGuide, [&] { return running; });
    slots.Set(g.curTriggerGuide, [&] { return trigger; });
    slots.Set(g.guideCount, [&] { return count; });
    auto& mgr = *GameDataMgr::Ins();
    mgr.data = std::make_unique<GameData>();
    EXPECT_FALSE(WaitUnlock::CanClickDoorPlot(RoomLayout::RL_1_1));
    closeGuide = true;
    EXPECT_TRUE(WaitUnlock::ShouldShowDoorPlus(RoomLayout::RL_1_2));
    closeGuide = false;
    mgr.SetGuideStep_trigger(GuideStep::TriggerTower);
    EXPECT_TRUE(WaitUnlock::CanClickDoorPlot(RoomLayout::RL_1_1));
    // A running guide overrides the recorded trigger step: with guide 101 the door plot is refused
    // at count 0 and accepted at count 1, and then RL_1_1 but not RL_1_2.
    running = true;
    trigger = 101;
    EXPECT_FALSE(WaitUnlock::CanClickDoorPlot(RoomLayout::RL_1_1));
    count = 1;
    EXPECT_TRUE(WaitUnlock::CanClickDoorPlot(RoomLayout::RL_1_1));
    EXPECT_FALSE(WaitUnlock::CanClickDoorPlot(RoomLayout::RL_1_2));
    // With nothing set, the developer switch says whether the guides are off.
    slots.RestoreAll();
    EXPECT_FALSE(WaitUnlock::ShouldShowDoorPlus(RoomLayout::RL_1_2));
    DebugSwitches::isCloseGuide = true;
    EXPECT_TRUE(WaitUnlock::ShouldShowDoorPlus(RoomLayout::RL_1_2));
    EXPECT_TRUE(WaitUnlock::CanClickDoorPlot(RoomLayout::RL_1_2));
    // The switches and the manager are shared by the whole process, so both are put back for the
    // tests that follow.
    DebugSwitches::ResetSwitches();
    GameDataMgr::DestroyInstance();
}

// The map's markers live on a layer of the world canvas (scaled 0.02 and turned to the camera).
// A new marker placed over a map point stays there through the layer's first layout pass, which
// places new objects by their anchored position.
TEST_F(Construction, AMarkerPlacedOverTheMapStaysThereThroughTheLayersLayout) {
    engine::GameObject* canvasGo = engine::GameObject::CreateUI("WorldUiCanvas");
    auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::RenderMode::WorldSpace;
    canvasGo->transform()->SetEulerAngles({45, 135, 0});
    canvasGo->transform()->SetLocalScale(glm::vec3(0.02f));
    engine::GameObject* layer = engine::GameObject::CreateUI("constantShowUI_Parent", canvasGo->transform());
    engine::GameObject* marker = engine::GameObject::CreateUI("marker", layer->transform());
    marker->transform()->AsRect()->SetSizeDelta({200, 60});
    const glm::vec3 site{-6.f, 0.f, -12.f};
    PlaceOverWorld(marker->transform(), site, 150.f);
    const glm::vec3 placed = marker->transform()->position();
    EXPECT_NEAR(glm::distance(placed, site), 3.f, 1e-3f);  // 150 layer units at 0.02
    engine::ui::UISystem::Prepare(true);
    // The position was copied before this step, so a layout pass that moved the marker would show
    // as a distance above zero.
    engine_->Step(1.f / 60.f);
    EXPECT_NEAR(glm::distance(marker->transform()->position(), placed), 0.f, 1e-3f);
}

}  // namespace
