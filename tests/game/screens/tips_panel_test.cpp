// The tips: the survivor-state tab queue (first request never held, merges, cooldowns, pushing out
// a lower kind, waiting, one promotion per hide with its waiting count), the plain tip's row
// choice, and the gain effects' callbacks, which run exactly once on every path.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/get_res_eff_panel.h"
#include "game/screens/register_screens.h"
#include "game/screens/tips_panel.h"
#include "game/config/config_tables.h"
#include "game/state/state_tables.h"
#include "support/state_test_support.h"

namespace {

using game::PeopleTipState;

class TipsPanel : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The shipped tip sheets.
        game::StateTables::ReadSheetsFrom(
            game::ConfigTables::DirectorySource(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"));
        NewGame();
        engine::render::Renderer::SetCurrent(renderer.get());
        game::RegisterScreens();
        game::UIMgrLoader::Init();
        mgr = game::UIMgr::Ins();
        mgr->ShowUI<game::Tips_Panel>();
        tips = game::Tips_Panel::Ins();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    game::TipsParm& P(PeopleTipState s) { return *tips->Parm(s); }
    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    game::UIMgr* mgr = nullptr;
    game::Tips_Panel* tips = nullptr;
};

TEST_F(TipsPanel, KindsAreOrderedByPriorityAndShareTheSlots) {
    ASSERT_TRUE(tips);
    ASSERT_EQ(tips->peopleTipControllerDic.size(), 11u);  // one row per kind
    for (std::size_t i = 1; i < tips->peopleTipControllerDic.size(); ++i)
        EXPECT_GE(tips->peopleTipControllerDic[i - 1].second.priority, tips->peopleTipControllerDic[i].second.priority);
    EXPECT_EQ(tips->posUsedArray.size(), static_cast<std::size_t>(tips->MaxVisibleTips() + 1));
    EXPECT_NEAR(tips->SlotPos(0).y - tips->SlotPos(1).y, game::Tips_Panel::kSlotStep, 1e-3f);
}

TEST_F(TipsPanel, RequestsMergeIntoOneTabAndTheCooldownHoldsOnlyLaterOnes) {
    // The first request is never held back by its cooldown.
    tips->ShowPeopleState(PeopleTipState::Food);
    EXPECT_EQ(P(PeopleTipState::Food).showingCount, 1);
    tips->ShowPeopleState(PeopleTipState::Food);
    tips->ShowPeopleState(PeopleTipState::Food);
    EXPECT_EQ(P(PeopleTipState::Food).showingCount, 3);
    EXPECT_EQ(tips->ShowingKinds(), 1);
    // It leaves at its total time however many requests follow, and frees its slot.
    const float total = P(PeopleTipState::Food).maxShowTimg;
    for (float t = 0; t < total + 1.f; t += 0.25f) {
        tips->ShowPeopleState(PeopleTipState::Food);
        Frames(15);
    }
    Frames(30);
    EXPECT_EQ(P(PeopleTipState::Food).showingCount, 0);
    EXPECT_FALSE(tips->posUsedArray[0]);
    // Asked again within its cooldown, it is dropped.
    if (P(PeopleTipState::Food).ConstCDtime > 0) {
        tips->ShowPeopleState(PeopleTipState::Food);
        EXPECT_EQ(P(PeopleTipState::Food).showingCount, 0);
    }
}

TEST_F(TipsPanel, AFullQueuePushesOutALowerKindOrWaits) {
    // Fill the queue with the lowest kinds, then ask for the highest and for one below all.
    const auto& order = tips->peopleTipControllerDic;
    const int n = tips->MaxVisibleTips();
    ASSERT_GE(static_cast<int>(order.size()), n + 2);
    const PeopleTipState highest = order.front().first;
    std::vector<PeopleTipState> shown;
    for (int i = 0; i < n; ++i) shown.push_back(order[order.size() - 2 - static_cast<std::size_t>(i)].first);
    const PeopleTipState lowest = order.back().first;
    for (PeopleTipState s : shown) tips->ShowPeopleState(s);
    EXPECT_EQ(tips->ShowingKinds(), n);
    if (P(lowest).priority < P(shown.back()).priority) {
        tips->ShowPeopleState(lowest);
        tips->ShowPeopleState(lowest);
        EXPECT_EQ(P(lowest).waitingCount, 2);
        EXPECT_EQ(P(lowest).showingCount, 0);
    }
    if (P(highest).priority > P(shown.back()).priority) {
        tips->ShowPeopleState(highest);
        Frames(30);  // the pushed-out tab slides away, then the new kind takes its slot
        EXPECT_GE(P(highest).showingCount, 1);
        // The hide promoted the waiting kind too (the slots are one more than the count), which
        // shows its waiting requests.
        if (P(lowest).priority < P(shown.back()).priority) {
            EXPECT_EQ(P(lowest).showingCount, 2);
        }
        EXPECT_LE(tips->ShowingKinds(), n + 1);
    }
}

TEST_F(TipsPanel, PlainTipRowsAndTheArrowHandOver) {
    EXPECT_EQ(game::Tips_Panel::GetNormalTipIndex(game::NormalTipType::NightRest), 8);
    EXPECT_EQ(game::Tips_Panel::GetNormalTipIndex(game::NormalTipType::MealTime), 9);
    EXPECT_EQ(game::Tips_Panel::GetNormalTipIndex(game::NormalTipType::CantBuildInNight), 5);
    tips->ShowNormalTip("first");
    Frames(120);
    tips->ShowNormalTip("second");  // restarts the 3 s
    Frames(150);
    EXPECT_TRUE(tips->NormalTip_Obj->activeSelf());
    Frames(40);
    EXPECT_FALSE(tips->NormalTip_Obj->activeSelf());
    int building = -1;
    tips->ShowSceneGuideArror({1, 0, 1}, 0);
    EXPECT_FALSE(tips->IsShowGuideFingerByClickArror(building));
    tips->ShowSceneGuideArror({1, 0, 1}, 12);
    EXPECT_TRUE(tips->IsShowGuideFingerByClickArror(building));
    EXPECT_EQ(building, 12);
    Frames(250);  // past 4 s
    EXPECT_FALSE(tips->IsShowGuideFingerByClickArror(building));
}

using GainEffect = TipsPanel;

TEST_F(GainEffect, EveryEffectCallsBackExactlyOnce) {
    mgr->ShowUI<game::GetResEff_Panel>();
    game::GetResEff_Panel* panel = game::GetResEff_Panel::Ins();
    ASSERT_TRUE(panel);
    int calls = 0;
    auto count = [&calls] { ++calls; };
    // A resource without its row still calls back (at once).
    panel->Play(static_cast<game::ResType>(99999), 5, nullptr, count);
    EXPECT_EQ(calls, 1);
    // Five gains in one frame: one reward sound; each completes once, by its flight or its deadline.
    for (int i = 0; i < 5; ++i) panel->Play(game::ResType::Wood, 10, nullptr, count);
    EXPECT_FALSE(panel->PlayGetResAudio(game::MusicType_UI::M_GetReward_General));  // throttled
    Frames(60 * 6);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(panel->activeEffects.empty());
    // After a stretch with nothing to watch, an effect whose flight was lost still ends by its
    // deadline (the panel's frame check comes back with the effect).
    Frames(30);
    panel->Play(game::ResType::Wood, 10, nullptr, count);
    engine::tween::KillAll(false);
    Frames(60 * 4);
    EXPECT_EQ(calls, 6);
    Frames(60 * 2);
    EXPECT_EQ(calls, 7);
    // Clearing all (the panel hides) completes the running ones, once each.
    for (int i = 0; i < 3; ++i) panel->Play(game::ResType::Wood, 1, nullptr, count);
    panel->ClearAll();
    EXPECT_EQ(calls, 10);
    Frames(60 * 6);
    EXPECT_EQ(calls, 10);
    // Played while the panel is hidden, the callback runs at once.
    mgr->HideUI<game::GetResEff_Panel>();
    Frames(30);
    panel->Play(game::ResType::Wood, 1, nullptr, count);
    EXPECT_EQ(calls, 11);
}

}  // namespace
