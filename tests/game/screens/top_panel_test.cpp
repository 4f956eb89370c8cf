// The top bar's food and water stocks follow the resource channel: a balance change reaches the
// shown label through SetResNum and ResRefreshEventMgr, and a hidden bar no longer listens.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_automation.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/register_screens.h"
#include "game/screens/top_panel.h"
#include "game/state/function_merge.h"
#include "support/state_test_support.h"

namespace {

using game::ResType;

class TopPanelChannel : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        NewGame();
        engine::render::Renderer::SetCurrent(renderer.get());
        game::RegisterHudStandIns();
        game::UIMgrLoader::Init();
        mgr = game::UIMgr::Ins();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    static std::string Label(const char* name) {
        return engine::ui::UIAutomation::ReadText(std::string("UIRoot/Home/Top_Panel/TopBar/") + name).value_or("<none>");
    }
    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    game::UIMgr* mgr = nullptr;
};

TEST_F(TopPanelChannel, BalanceChangesReachTheShownLabels) {
    auto& state = game::GameDataMgr::Ins();
    auto shown = [&state](ResType id) { return game::FunctionMerge::NumberExtension(state.GetResNum(id)); };
    state.SetResNum(ResType::Food, 1234, false);  // adds to the balance
    mgr->ShowUI<game::Top_Panel>();
    Frames(2);
    EXPECT_EQ(Label("FoodNumber"), shown(ResType::Food));
    EXPECT_EQ(Label("WaterNumber"), shown(ResType::Water));
    // Changes arrive through the channel at once, without a frame or a refresh tick.
    const std::string foodBefore = Label("FoodNumber");
    state.SetResNum(ResType::Food, -1000, false);
    EXPECT_NE(Label("FoodNumber"), foodBefore);
    EXPECT_EQ(Label("FoodNumber"), shown(ResType::Food));
    state.SetResNum(ResType::Water, 7, false);
    EXPECT_EQ(Label("WaterNumber"), shown(ResType::Water));
    // A second show of the shown bar does not subscribe twice.
    mgr->ShowUI<game::Top_Panel>();
    EXPECT_EQ(game::ResRefreshEventMgr::Ins().ListenerCount(ResType::Food), 1u);
    // Hidden, it stops listening; shown again, it reads the balance afresh.
    mgr->HideUI<game::Top_Panel>();
    Frames(30);
    EXPECT_EQ(game::ResRefreshEventMgr::Ins().ListenerCount(ResType::Food), 0u);
    const std::string whileHidden = Label("FoodNumber");
    state.SetResNum(ResType::Food, 99, false);
    EXPECT_EQ(Label("FoodNumber"), whileHidden);
    mgr->ShowUI<game::Top_Panel>();
    EXPECT_EQ(Label("FoodNumber"), shown(ResType::Food));
}

TEST_F(TopPanelChannel, ADestroyedBarLeavesNoListener) {
    mgr->ShowUI<game::Top_Panel>();
    game::Top_Panel* bar = mgr->GetShowingUI<game::Top_Panel>();
    ASSERT_TRUE(bar);
    engine::Object::DestroyImmediate(bar->gameObject());
    EXPECT_EQ(game::ResRefreshEventMgr::Ins().ListenerCount(ResType::Food), 0u);
    game::GameDataMgr::Ins().SetResNum(ResType::Food, 5, false);  // nobody to call: no crash
    Frames(1);
}

}  // namespace
