// The top bar and the resource bar: stocks refresh through the rule hub's resource handler (the
// bar keeps no subscription of its own), the clock at most twice a second and never in tutorial
// mode; the resource bar's owners stack, each with its own copy of its record.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_automation.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/register_screens.h"
#include "game/screens/day_banner_panels.h"
#include "game/screens/home_panel.h"
#include "game/screens/manager_panel.h"
#include "game/screens/top_panel.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/boot/run_settings.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_night_clock.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/global_method.h"
#include "support/state_test_support.h"

namespace {

using game::ResType;

class TopBar : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        NewGame();
        engine::render::Renderer::SetCurrent(renderer.get());
        game::RegisterHudScreens();
        game::UIMgrLoader::Init();
        mgr = game::UIMgr::Ins();
    }
    void TearDown() override {
        game::TopResPanelStackMgr::ResetForTests();
        StateTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    static std::string Label(const std::string& path) {
        return engine::ui::UIAutomation::ReadText("UIRoot/Home/Top_Panel/TopBar/" + path).value_or("<none>");
    }
    game::Top_Panel* Bar() { return mgr->GetShowingUI<game::Top_Panel>(); }
    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    game::UIMgr* mgr = nullptr;
};

TEST_F(TopBar, StocksFollowTheHubsResourceHandlerOnce) {
    auto& state = *game::GameDataMgr::Ins();
    state.SetResNum(ResType::Food, 1234, false);
    mgr->ShowUI<game::Top_Panel>();
    Frames(2);
    EXPECT_EQ(Label("Food_Btn/Number"), game::FunctionMerge::NumberExtension(state.GetResNum(ResType::Food)));
    // The bar does not listen on the resource channel itself: the hub's handler refreshes it.
    EXPECT_EQ(game::ResRefreshEventMgr::Ins()->ListenerCount(ResType::Food), 0u);
    state.SetResNum(ResType::Food, -1000, false);
    game::GlobalMethod::Ins()->OnResChanage(ResType::Food);
    EXPECT_EQ(Label("Food_Btn/Number"), game::FunctionMerge::NumberExtension(state.GetResNum(ResType::Food)));
    state.SetResNum(ResType::Water, 7, false);
    game::GlobalMethod::Ins()->OnResChanage(ResType::Water);
    EXPECT_EQ(Label("Water_Btn/Number"), game::FunctionMerge::NumberExtension(state.GetResNum(ResType::Water)));
    // Workers read "{cur}/{max}" from the hub.
    auto& hub = *game::GlobalMethod::Ins();
    EXPECT_EQ(Label("Worker_Btn/Number"), std::to_string(hub.CurWorkCount()) + "/" + std::to_string(hub.MaxWorkCount()));
}

// The workers open the people screen on its survivor list, food and water on its resources.
TEST_F(TopBar, ItsButtonsOpenThePeopleScreenOnTheirTab) {
    game::RegisterScreens();
    mgr->ShowUI<game::Top_Panel>();
    Frames(2);
    for (const auto& [button, tab] : {std::pair{"Water_Btn", 2}, std::pair{"Worker_Btn", 0}, std::pair{"Food_Btn", 2}}) {
        ASSERT_TRUE(engine::ui::UIAutomation::Click(std::string("UIRoot/Home/Top_Panel/TopBar/") + button)) << button;
        Frames(1);
        auto* people = mgr->GetShowingUI<game::Manager_Panel>();
        ASSERT_TRUE(people) << button;
        EXPECT_EQ(people->showIndex, tab) << button;
        mgr->HideUI<game::Manager_Panel>();
        Frames(1);
    }
}

// The HUD: its show starts the day/night count and asks the arrivals to catch up a missed
// morning once; the task area stays its third child (the tutorial finds it there); the store
// group follows the store switch and the bought state.
struct CatchUp : game::IClockArrivalHooks {
    int catchUps = 0;
    void OnEnterMorningDaySegment() override {}
    void ResetMorningDailyAutoSessionFlag() override {}
    void TryCatchUpDailyAutoIfMissed() override { ++catchUps; }
};
using Hud = TopBar;
TEST_F(Hud, ItsShowStartsTheClockCountAndTheCatchUpAndKeepsTheTaskAreaThird) {
    CatchUp arrivals;
    test_support::ScopedSlot catchUp(game::ClockHooks::Get().arrivals, &arrivals);
    game::GlobalMethod::Ins()->StartCaculateDayOrNight = false;
    game::GameDataMgr::Ins()->data->storeSave.freeAds = true;
    mgr->ShowUI<game::Home_Panel>();
    Frames(1);
    EXPECT_TRUE(game::GlobalMethod::Ins()->StartCaculateDayOrNight);
    EXPECT_EQ(arrivals.catchUps, 1);
    auto* hud = mgr->GetShowingUI<game::Home_Panel>();
    ASSERT_TRUE(hud);
    ASSERT_GE(hud->transform()->childCount(), 3);
    EXPECT_EQ(hud->transform()->GetChild(2)->gameObject(), hud->TaskArea_obj.get());
    EXPECT_TRUE(hud->PurchaseStort_Btn->gameObject()->activeSelf());
    EXPECT_FALSE(hud->AdFree_Btn->gameObject()->activeSelf()) << "ads already removed";
}

TEST_F(TopBar, ClockRefreshesAtMostTwiceASecondAndFreezesInTutorialMode) {
    mgr->ShowUI<game::Top_Panel>();
    game::Top_Panel* bar = Bar();
    ASSERT_TRUE(bar);
    Frames(1);  // the first frame refreshes (the timer starts past its interval)
    EXPECT_EQ(bar->Time_Text->text(), game::GlobalMethod::Ins()->GetDayOrNightTimeStr());
    bar->Time_Text->SetText("marker");
    Frames(29);  // 0.48 s: not yet
    EXPECT_EQ(bar->Time_Text->text(), "marker");
    Frames(2);
    EXPECT_NE(bar->Time_Text->text(), "marker");
    // Tutorial mode writes the given texts and the clock stays.
    struct Case {
        const char* time;
        bool sun, moon;
    };
    for (const Case& c : {Case{"18:00", true, false}, Case{"21:00", false, true}, Case{"09:30", false, false}}) {
        bar->OnGuide(c.time, "3/5");
        Frames(60);
        EXPECT_EQ(bar->Time_Text->text(), c.time);
        EXPECT_EQ(bar->Sum_obj->activeSelf(), c.sun) << c.time;
        EXPECT_EQ(bar->Moon_obj->activeSelf(), c.moon) << c.time;
    }
    EXPECT_EQ(bar->WorkerNumber_Text->text(), "3/5");
    EXPECT_FALSE(bar->BaseLevel_Btn->transform()->parent()->parent()->gameObject()->activeSelf());
    bar->OnGuideEnd();
    EXPECT_TRUE(bar->BaseLevel_Btn->transform()->parent()->parent()->gameObject()->activeSelf());
}

TEST_F(TopBar, BaseLevelShowsItsBadgeAndStars) {
    game::BaseLevelSaveData* lv = game::GameDataMgr::Ins()->GetBaseLevelData();
    ASSERT_TRUE(lv);
    lv->level_big = 0;
    lv->level_small = 2;
    mgr->ShowUI<game::Top_Panel>();
    game::Top_Panel* bar = Bar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->baseLevelSprite, "Lev_1");
    ASSERT_EQ(bar->baseLevelStartObjArray.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(bar->baseLevelStartObjArray[i]->activeSelf(), i < 2) << i;
}

using TopResStack = TopBar;

TEST_F(TopResStack, TheNewestOwnerDecidesAndEachKeepsItsOwnCopy) {
    int codex = 0, draw = 0;
    auto shown = [&] { return mgr->IsShowing<game::TopResPanel>(); };
    auto bar = [&] { return mgr->GetUIByAllLoadedDic<game::TopResPanel>(); };
    auto data = game::TopResPanelData::ForHeroCodex();
    game::TopResPanelStackMgr::Push(&codex, data);
    data->ShowGoldKey = true;  // the caller's record changing later changes nothing
    ASSERT_TRUE(shown());
    EXPECT_FALSE(bar()->m_panelData->ShowGoldKey);
    game::TopResPanelStackMgr::Push(&draw, game::TopResPanelData::ForHeroDraw());
    EXPECT_TRUE(bar()->m_panelData->ShowGoldKey);
    // A re-apply of the shown bar keeps one subscription per currency.
    EXPECT_EQ(game::ResRefreshEventMgr::Ins()->ListenerCount(ResType::Diamond), 1u);
    // Pushing an owner twice keeps one entry, moved to the top.
    game::TopResPanelStackMgr::Push(&codex, game::TopResPanelData::ForHeroCodex());
    EXPECT_EQ(game::TopResPanelStackMgr::Stack().size(), 2u);
    EXPECT_FALSE(bar()->m_panelData->ShowGoldKey);
    game::TopResPanelStackMgr::Pop(&codex);
    EXPECT_TRUE(bar()->m_panelData->ShowGoldKey);
    // Suppressed for a gain effect, a push does not show it; the resume does.
    game::TopResPanelStackMgr::SuppressForResTips();
    EXPECT_FALSE(shown());
    game::TopResPanelStackMgr::ResumeAfterResTips();
    EXPECT_TRUE(shown());
    game::TopResPanelStackMgr::Pop(&draw);
    Frames(30);
    EXPECT_FALSE(shown());
    EXPECT_EQ(game::ResRefreshEventMgr::Ins()->ListenerCount(ResType::Diamond), 0u);
    // A null record shows every slot.
    game::TopResPanelStackMgr::Push(&codex, nullptr);
    for (const auto& s : bar()->slots) EXPECT_TRUE(s.obj->activeSelf());
    EXPECT_EQ(bar()->GetTopPos(ResType::Wood), nullptr);
    EXPECT_NE(bar()->GetTopPos(ResType::TechPoint), nullptr);
}


// The day/night banner and the idle hold, opened through the clock's screen slot as the clock
// opens them.
class DayBanner : public TopBar {
protected:
    void SetUp() override {
        TopBar::SetUp();
        game::RegisterScreenLayers();
        game::RegisterDayBannerScreens();
    }
    void TearDown() override {
        game::GameSpeed::SetTimeScale(1.f);
        game::RunSettings::Current().isOpenHangPanel = false;
        TopBar::TearDown();
    }
};

TEST_F(DayBanner, ShowsTheDayOfItsHalfOfTheClockAndHidesItselfAfter3Point6Seconds) {
    for (const bool day : {true, false}) {
        game::GameDataMgr::Ins()->GetCurSceneData(-1)->liveDay = day ? 7 : 8;
        game::GlobalMethod::Ins()->nightOrDay = day ? game::NightOrDay::Day : game::NightOrDay::Night;
        game::ClockHooks::Get().screens->ShowDarkOrNightPanel();
        auto* banner = mgr->GetShowingUI<game::DarkOrNight_Panel>();
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->Night_Obj->activeSelf(), day);
        EXPECT_EQ(banner->Dark_Obj->activeSelf(), !day);
        EXPECT_EQ((day ? banner->SunDay_Text : banner->DarkDay_Text)->text(), day ? "Day 7" : "Day 8");
        Frames(60 * 35 / 10);  // 3.5 s: still up
        EXPECT_TRUE(mgr->IsShowing<game::DarkOrNight_Panel>());
        Frames(12);  // 3.7 s
        EXPECT_FALSE(mgr->IsShowing<game::DarkOrNight_Panel>());
    }
}

TEST_F(DayBanner, TheIdleHoldOpensAfterFiveQuietMinutesAndATapResumesAtSpeedOne) {
    auto& clock = *game::GlobalMethod::Ins();
    game::GameDataMgr::Ins()->data->guideStep = game::GuideStep::guideOver;
    game::GameSpeed::SetTimeScale(2.f);  // a speed set before the hold is not restored: 1 is
    slots.Set(game::ClockHooks::Get().anyInputDown, [] { return false; });
    for (int i = 0; i < 300 * 50 + 1; ++i) clock.CheckHoldPanel(0.02f);
    ASSERT_TRUE(mgr->IsShowing<game::Hold_Panel>());
    EXPECT_TRUE(game::RunSettings::Current().isOpenHangPanel);
    EXPECT_FLOAT_EQ(game::GameSpeed::Wanted(), 0.01f);
    ASSERT_TRUE(engine::ui::UIAutomation::Click("UIRoot/Tips/Hold_Panel/BGClose_Btn"));
    EXPECT_FALSE(mgr->IsShowing<game::Hold_Panel>());
    EXPECT_FALSE(game::RunSettings::Current().isOpenHangPanel);
    EXPECT_FLOAT_EQ(game::GameSpeed::Wanted(), 1.f);
}

}  // namespace
