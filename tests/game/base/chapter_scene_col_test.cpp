// Plot clearing, land and small-plot unlocking, demolition and the chapter map, on the slot
// map's stand-in templates and the authored tables.
#include "rooms_test_support.h"

#include <algorithm>
#include <map>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/land_unllock_mgr.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/console/log_panel_mgr.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/save/serializ_help_binary.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"

namespace {

using namespace game;
using rooms_test::RoomsTest;

// The tips the player would see.
class TipScreens final : public IStateHubScreenHooks {
public:
    // The hooks with empty bodies exist because the interface demands them. The two tip hooks
    // record what they are given in call order, so a test can check both which tip came up and how
    // many did.
    void FlashFoodNumber() override {}
    void FlashWaterNumber() override {}
    void FlashWorkerNumber() override {}
    void FlashGemCount() override {}
    void CheckTechRedPoint() override {}
    void HomeResOnResChange(ResType) override {}
    void SetSystemUnlock_UI(SystemUnlockType, bool) override {}
    void FlashTaskButton() override {}
    void FlashMonthlyCardAndDailyGem() override {}
    void FlashAdFreeButton() override {}
    void ShowPeopleState(PeopleTipState) override {}
    // Typed tips and free text go to separate lists. A material shortage is looked for in
    // `normal`, while the refusals of lands and demolitions are looked for in `texts`.
    void ShowNormalTip(NormalTipType t) override { normal.push_back(t); }
    void ShowTipText(const std::string& text) override { texts.push_back(text); }
    void MarkLongDisDirty(IHubRoom&) override {}
    std::vector<NormalTipType> normal;
    std::vector<std::string> texts;
};

constexpr int kWood = 1, kStone = 2, kIron = 3;

// `mgr->OnInit()` is left to the tests, because some of them change the save first and the scene
// start-up test runs it as one of the recorded steps.
class PlotsTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // The hook points at a member of the fixture, so `tips` has to stay alive for as long as
        // the slot is set.
        slots.Set(StateHooks::Get().hubScreens, &tips);
        BuildingMgr::RegisterPlotForwards();
        land = engine::GameObject::Create("LandUnllockMgr")->AddComponent<LandUnllockMgr>();
    }
    RoomTabState State(int key) { return Save(key).tabState; }
    // Land ids count from 1 and the list from 0, so land 2 is entry 1. Callers must pass an id of
    // at least 1.
    RoomTabState LandState(int landId) { return (*GameDataMgr::Ins()->GetBuildLayoutState())[landId - 1]; }
    void SetLand(int landId, RoomTabState s) { (*GameDataMgr::Ins()->GetBuildLayoutState())[landId - 1] = s; }
    // Opens a land the way the player does, past its day condition.
    void OpenLand(int landId) {
        // A land has to be in this state before it can be opened; one that is still locked is
        // refused even when enough days have passed.
        SetLand(landId, RoomTabState::RS_waitUnlock);
        // 100 days is past the condition of each land these tests open; land 2, for one, asks for
        // 2.
        Scene().liveDay = 100;
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after the
        // call still run and may fail as well.
        ASSERT_TRUE(LandUnllockMgr::TryStartUnlockLand(landId));
    }
    // Pays for the pending plot with plenty in store and lets the overgrowth sink.
    void Clear(int key) {
        // This sets the balances instead of adding to them, so repeated clearings start from the
        // same store whatever the previous one spent.
        for (int id : {kWood, kStone, kIron}) SetRes(static_cast<ResType>(id), 1000);
        ASSERT_TRUE(Slot(key)->roomState_Assart) << key;
        // The payment is taken inside this call, but the plot keeps its pending state until the
        // sinking animation has ended.
        Slot(key)->roomState_Assart->UnlockSmallPlot();
        // 0.6 s outlasts the sinking. Without these frames the state read after the call would
        // still be the old one.
        Frames(0.6f);
    }
    std::vector<int> Pending(int landId) {
        std::vector<int> out;
        // The land is the tens digit of the plot key: 24 / 10 = 2. The result follows the order of
        // the save's container, and tests compare it as a whole, so a second pending plot would
        // fail them too.
        for (auto& [key, save] : Scene().roomTabSave)
            if (static_cast<int>(key) / 10 == landId && save.tabState == RoomTabState::RS_pendingUnlock)
                out.push_back(static_cast<int>(key));
        return out;
    }
    // Looks the expected tip up by its line instead of spelling it out, so rewording the table
    // does not break the checks.
    std::string Text(int line) { return TranstionMgr::GetTranstion(2, line); }

    TipScreens tips;
    LandUnllockMgr* land = nullptr;
};

// ---------------------------------------------------------------- clearing

class Assart : public PlotsTest {};

// Walks one clearing through its three stages: refused while one material is short, paid but still
// sinking, then under construction with the turn passed on.
TEST_F(Assart, PayingTheTableCostBuildsTheDefaultRoomAndMovesTheTurnOn) {
    mgr->OnInit();
    OpenLand(2);
    ASSERT_EQ(State(24), RoomTabState::RS_pendingUnlock);
    // Plot 24's row asks 70 wood and 30 stone and builds kind 7 in 55 s.
    SetRes(static_cast<ResType>(kWood), 70);
    // One stone short of the 30 asked, with the wood exactly enough, so the refusal can only come
    // from the second material.
    SetRes(static_cast<ResType>(kStone), 29);
    RoomState_Assart* plot = Slot(24)->roomState_Assart.get();
    ASSERT_TRUE(plot);
    EXPECT_FALSE(plot->CanUnlockSmallPlot());
    plot->UnlockSmallPlot();
    EXPECT_EQ(tips.normal, std::vector<NormalTipType>{NormalTipType::Mat});
    // The wood is still 70 although it would have sufficed, which shows that all materials are
    // checked before any of them is taken.
    EXPECT_EQ(Res(static_cast<ResType>(kWood)), 70.f);
    EXPECT_EQ(State(24), RoomTabState::RS_pendingUnlock);

    SetRes(static_cast<ResType>(kStone), 30);
    EXPECT_TRUE(plot->CanUnlockSmallPlot());
    plot->UnlockSmallPlot();
    // Spent at once; the plot changes only when the sinking ends.
    EXPECT_EQ(Res(static_cast<ResType>(kWood)), 0.f);
    EXPECT_EQ(Res(static_cast<ResType>(kStone)), 0.f);
    EXPECT_EQ(State(24), RoomTabState::RS_pendingUnlock);
    plot->RefreshUnlockUI();  // a refresh during the sink does nothing
    EXPECT_FALSE(plot->assartLandEff);
    // During the sink the plot is paid for but still pending, so code that reads the state alone
    // cannot tell that the money has gone.
    Frames(0.6f);
    EXPECT_EQ(State(24), RoomTabState::RS_underConst);
    EXPECT_EQ(Save(24).ConstRoomId, 7);
    ASSERT_TRUE(Slot(24)->roomState_Build);
    // The full 55 is still there because construction begins when the sink ends, and less than one
    // whole second of the 0.6 s is left by then.
    EXPECT_EQ(Slot(24)->roomState_Build->buildHpLeft, 55);
    // Plot 25 was ready from the start and 24 was the pending one, so the next in the land's order
    // is 21. Exactly one plot of the land is pending at a time.
    EXPECT_EQ(Pending(2), std::vector<int>{21});
}

TEST_F(Assart, MarkerCountsAndFill) {
    struct Case {
        int owned, needed;
        const char* text;
    };
    // Red means short and green starts at equality. The owned count is not clamped to the need, so
    // a surplus reads 9/5.
    for (const Case& c : {Case{3, 5, "<color=#FF2727>3</color>/5"}, Case{5, 5, "<color=#43FF01>5</color>/5"},
                          Case{9, 5, "<color=#43FF01>9</color>/5"}})
        EXPECT_EQ(AssartDownTimeUI::MatCountText(c.owned, c.needed), c.text);

    mgr->OnInit();
    OpenLand(2);
    engine::GameObject* layer = engine::GameObject::Create("constantShowUI");
    // Gives the markers a parent layer for the length of this test; the marker is expected to
    // exist after the refresh below.
    test_support::ScopedSlot parent(RoomState_Assart::markerParent, [layer] { return layer->transform(); });
    SetRes(static_cast<ResType>(kWood), 42);  // of 70
    SetRes(static_cast<ResType>(kStone), 30);
    RoomState_Assart* plot = Slot(24)->roomState_Assart.get();
    plot->RefreshUnlockUI();
    ASSERT_TRUE(plot->downTimeUi);
    EXPECT_EQ(plot->downTimeUi->Downtime_text, "<color=#FF2727>42</color>/70");
    // The fill is 42 / 70 = 0.6. The stone is complete at 30 of 30 and does not lift it; an
    // average of the two would give 0.8.
    EXPECT_FLOAT_EQ(plot->downTimeUi->fill, 0.6f);
    EXPECT_TRUE(plot->downTimeUi->twoMaterials);
    EXPECT_EQ(plot->downTimeUi->mate2Text, "<color=#43FF01>30</color>/30");
    // The texts are made again only when a count moves, and then at once.
    plot->downTimeUi->RefreshUI();
    EXPECT_EQ(plot->downTimeUi->Downtime_text, "<color=#FF2727>42</color>/70");
    // Both balances cross their threshold in opposite directions, so a single refresh has to
    // rebuild both texts and swap both colours.
    SetRes(static_cast<ResType>(kWood), 70);
    SetRes(static_cast<ResType>(kStone), 12);
    plot->downTimeUi->RefreshUI();
    EXPECT_EQ(plot->downTimeUi->Downtime_text, "<color=#43FF01>70</color>/70");
    EXPECT_EQ(plot->downTimeUi->mate2Text, "<color=#FF2727>12</color>/30");
}

// Frame by frame the marker reads its counts again only when a balance moved, and then in the
// same frame; a plot that stops waiting loses its marker in the next frame.
TEST_F(Assart, TheMarkerFollowsEveryBalanceChangeFrameByFrame) {
    mgr->OnInit();
    OpenLand(2);
    engine::GameObject* layer = engine::GameObject::Create("constantShowUI");
    test_support::ScopedSlot parent(RoomState_Assart::markerParent, [layer] { return layer->transform(); });
    SetRes(static_cast<ResType>(kWood), 42);
    SetRes(static_cast<ResType>(kStone), 30);
    RoomState_Assart* plot = Slot(24)->roomState_Assart.get();
    plot->RefreshUnlockUI();
    ASSERT_TRUE(plot->downTimeUi);
    AssartDownTimeUI* marker = plot->downTimeUi.get();
    const float frame = 1.f / 60.f;
    // The amount is added to the balance, not stored over it: 42 + 5 = 47.
    GameDataMgr::Ins()->SetResNum(kWood, 5, false);
    Frames(frame);
    EXPECT_EQ(marker->Downtime_text, "<color=#FF2727>47</color>/70");
    // With the last argument true, a successful check also takes the amount, so 30 - 30 leaves 0
    // and the text turns red in the next frame.
    EXPECT_TRUE(GameDataMgr::Ins()->CheckResNum(kStone, 30, true));
    Frames(frame);
    EXPECT_EQ(marker->mate2Text, "<color=#FF2727>0</color>/30");
    // 47 + 23.5 = 70.5, yet the text shows the whole part, 70. A fractional gain must still be
    // noticed as a change of balance.
    GameDataMgr::Ins()->SetResNumF(static_cast<ResType>(kWood), 23.5f, false);
    Frames(frame);
    EXPECT_EQ(marker->Downtime_text, "<color=#43FF01>70</color>/70");
    // The fill stops at 1; the raw share 70.5 / 70 would be about 1.007.
    EXPECT_FLOAT_EQ(marker->fill, 1.f);
    // No refresh is called here: the marker has to notice on its own frame that the plot is no
    // longer pending.
    Slot(24)->SetBuildingState(RoomTabState::RS_lock);
    Frames(frame);
    // The check goes through the plot's reference and not through `marker`, whose object may
    // already be gone.
    EXPECT_FALSE(plot->downTimeUi);
}

TEST_F(Assart, TheGenerationCounterKeepsOneMarkerAndDropsALateOne) {
    mgr->OnInit();
    OpenLand(2);
    engine::GameObject* layer = engine::GameObject::Create("constantShowUI");
    test_support::ScopedSlot parent(RoomState_Assart::markerParent, [layer] { return layer->transform(); });
    std::vector<std::function<void(engine::Transform*)>> held;
    // This replacement spawner keeps the callback instead of answering, so the test decides when
    // the marker arrives and can change the plot in between.
    test_support::ScopedSlot spawn(RoomState_Assart::spawnMarker,
                                   [&held](engine::Transform*, std::function<void(engine::Transform*)> done) {
                                       held.push_back(std::move(done));
                                   });
    RoomState_Assart* plot = Slot(24)->roomState_Assart.get();
    plot->RefreshUnlockUI();
    // The first request is still unanswered, so `downTimeUi` is empty here. The plot must remember
    // the outstanding request, or each refresh would ask for another marker.
    plot->RefreshUnlockUI();
    ASSERT_EQ(held.size(), 1u);  // two refreshes, one request
    // The plot stops being pending before the spawn arrives: the late marker goes back.
    Slot(24)->SetBuildingState(RoomTabState::RS_lock);
    engine::GameObject* late = engine::GameObject::Create("AssartDownTimeUI", layer->transform());
    // The capture has to begin before the held callback runs, since the stale message is written
    // inside that call.
    engine::Log::Capture log;
    held[0](late->transform());
    EXPECT_FALSE(plot->downTimeUi);
    EXPECT_FALSE(late->GetComponent<AssartDownTimeUI>());  // handed back, never bound
    EXPECT_TRUE(log.Contains("[AssartUI] Spawn callback stale layout=24"));
}

// Both materials are in plentiful supply, so each refusal here comes from the shape of the row and
// not from a shortage.
TEST_F(Assart, ABadRowBlocksTheClearingAndSpendsNothing) {
    mgr->OnInit();
    OpenLand(2);
    for (int id : {kWood, kStone}) SetRes(static_cast<ResType>(id), 500);
    RoomState_Assart* plot = Slot(24)->roomState_Assart.get();
    // Works on a copy of the row, so the edits below do not reach the table that other plots and
    // tests read.
    LandAssart_ExcleField bad = *plot->landAssartCache.landAssart_ExcleField;
    bad.UnlockRoomNeedMatCount = {70};  // two ids, one count
    // The cache now points at the local copy, so later edits to `bad` take effect without setting
    // it again.
    plot->landAssartCache.landAssart_ExcleField = &bad;
    EXPECT_FALSE(plot->CanUnlockSmallPlot());
    plot->UnlockSmallPlot();
    Frames(0.6f);
    EXPECT_EQ(Res(static_cast<ResType>(kWood)), 500.f);
    EXPECT_EQ(State(24), RoomTabState::RS_pendingUnlock);
    // A second entry of id 0 is an empty entry: one material, its count never asked.
    bad.UnlockRoomNeedMatId = {1, 0};
    bad.UnlockRoomNeedMatCount = {70, 99999};
    // Had the empty entry counted, its 99999 would have refused the clearing. True means the first
    // entry alone decides: 70 needed, 500 owned.
    EXPECT_TRUE(plot->CanUnlockSmallPlot());
    int id = 0, need = 0, owned = 0;
    // Index 1 is the empty second entry. The call reports it by its return value, so a caller must
    // check that before using the three outputs.
    EXPECT_FALSE(plot->TryGetUnlockMaterial(1, id, need, owned));
}

// ---------------------------------------------------------------- lands and small plots

class LandUnlock : public PlotsTest {};

// Covers the two kinds of refusal, with a tip for too few days and silent for a land whose turn
// has not come, and then the opening itself.
TEST_F(LandUnlock, TheDayConditionRefusesWithItsTipAndChangesNothing) {
    mgr->OnInit();
    SetLand(2, RoomTabState::RS_waitUnlock);
    Scene().liveDay = 1;  // land 2 asks 2 survived days
    EXPECT_FALSE(LandUnllockMgr::TryStartUnlockLand(2));
    ASSERT_EQ(tips.texts.size(), 1u);
    // The required day count is filled into the text, so the player is told 2 and not the day
    // reached.
    EXPECT_EQ(tips.texts[0], TranstionMgr::GetTranstion(2, 57, {2}));
    EXPECT_EQ(LandState(2), RoomTabState::RS_waitUnlock);
    EXPECT_EQ(State(24), RoomTabState::RS_lock);
    // A land that may not be opened is refused without a word.
    EXPECT_FALSE(LandUnllockMgr::TryStartUnlockLand(5));
    EXPECT_EQ(tips.texts.size(), 1u);

    // Exactly the number of days asked for is enough; the limit is inclusive.
    Scene().liveDay = 2;
    EXPECT_TRUE(LandUnllockMgr::TryStartUnlockLand(0));  // 0: the first land that may open
    EXPECT_EQ(LandState(2), RoomTabState::RS_unlock);
    // An opened land has three kinds of plot: one ready for building at once (25), one waiting to
    // be cleared (24) and the rest locked (21).
    EXPECT_EQ(State(25), RoomTabState::RS_waitUnlock);
    EXPECT_EQ(State(24), RoomTabState::RS_pendingUnlock);
    EXPECT_EQ(State(21), RoomTabState::RS_lock);
    EXPECT_FALSE(land->buildPlotConstUIArr[1]);
}

TEST_F(LandUnlock, FireworksPositions) {
    EXPECT_EQ(LandUnllockMgr::GetSceneFireworksPos(2), glm::vec3(-30.7f, 0.f, 39.2f));
    EXPECT_EQ(LandUnllockMgr::GetSceneFireworksPos(7), glm::vec3(23.f, 0.f, -33.8f));
    // A land without a position of its own yields the origin instead of an error, so a caller
    // cannot tell the two apart by the result.
    EXPECT_EQ(LandUnllockMgr::GetSceneFireworksPos(3), glm::vec3(0.f));
}

TEST_F(LandUnlock, MarkersFollowTheLandList) {
    mgr->OnInit();
    SetLand(2, RoomTabState::RS_waitUnlock);
    SetLand(4, RoomTabState::RS_waitUnlock);
    // Shows a marker for each land that waits to be opened, at index land - 1. Lands 2 and 4 fill
    // entries 1 and 3, and land 3 leaves entry 2 empty.
    land->UnlockLand();
    EXPECT_TRUE(land->buildPlotConstUIArr[1]);
    EXPECT_TRUE(land->buildPlotConstUIArr[3]);
    EXPECT_FALSE(land->buildPlotConstUIArr[2]);
    land->UnlockLand();  // shown once
    // With the markers of lands 2 and 4 both up, the current one is that of the lower land.
    EXPECT_EQ(land->GetCurShowBuildPlotTrans(), land->buildPlotConstUIArr[1].get());
    // Opening a land takes down its own marker without a further `UnlockLand()` call and leaves
    // that of land 4 alone.
    OpenLand(2);
    EXPECT_FALSE(land->buildPlotConstUIArr[1]);
    EXPECT_TRUE(land->buildPlotConstUIArr[3]);
}

class SmallPlot : public PlotsTest {};

TEST_F(SmallPlot, EachLandStartsWithItsFirstTwoPlots) {
    struct Case {
        int land, ready, pending;
    };
    mgr->OnInit();
    // The starting pair is not in numerical order and follows no common rule: land 3 starts with
    // 33 and 34, land 5 with 56 and 55. It has to come from each land's own order.
    for (const Case& c : {Case{2, 25, 24}, Case{3, 33, 34}, Case{4, 41, 42}, Case{5, 56, 55}, Case{6, 64, 63}, Case{7, 74, 73}}) {
        // The lands opened earlier in the loop stay open with their pending plots, which is why
        // the check asks for one land only.
        OpenLand(c.land);
        EXPECT_EQ(State(c.ready), RoomTabState::RS_waitUnlock) << c.land;
        EXPECT_EQ(Pending(c.land), std::vector<int>{c.pending}) << c.land;
    }
}

TEST_F(SmallPlot, ClearingsWalkTheLandsOrderToItsEnd) {
    mgr->OnInit();
    OpenLand(2);
    // The values are the plots expected after each clearing: 24 hands on to 21, 21 to 22 and 22 to
    // 23. Plot 23 is then cleared outside the loop because nothing follows it.
    for (int next : {21, 22, 23}) {
        Clear(Pending(2).at(0));
        EXPECT_EQ(Pending(2), std::vector<int>{next});
    }
    engine::Log::Capture log;
    // Reaching the end of the order is a normal outcome: the plot is still cleared, and the search
    // for a successor logs a line and leaves the land without a pending plot.
    Clear(23);
    EXPECT_TRUE(Pending(2).empty());
    EXPECT_TRUE(log.Contains("[AssartUI] No locked plot remains land=2"));
    // The door plots never move a turn; a land already pending never gets a second one.
    OpenLand(3);
    mgr->AdvanceSmallPlotUnlockTurn(RoomLayout::RL_1_2);
    // Land 3 already has 34 pending from its opening. Without that guard this direct call would
    // turn a second plot.
    mgr->TrySetNextSmallPlotPending(3);
    EXPECT_EQ(Pending(3), std::vector<int>{34});
}

TEST_F(SmallPlot, ASecondPlotThatIsNotLockedIsLeftAndTheNextLockedOneTurns) {
    mgr->OnInit();
    // This has to come before the land is opened, because the opening then finds its usual second
    // plot no longer locked and must look further along the order.
    Save(24).tabState = RoomTabState::RS_waitUnlock;  // built by other means
    OpenLand(2);
    EXPECT_EQ(State(24), RoomTabState::RS_waitUnlock);
    EXPECT_EQ(Pending(2), std::vector<int>{21});
}

TEST_F(SmallPlot, ClearedAndOpenedStateSurvivesASaveRoundTrip) {
    mgr->OnInit();
    OpenLand(2);
    // After this the land holds each state worth saving: 24 under construction, 25 ready, 21
    // pending and 22 locked.
    Clear(24);
    // The whole game data goes through the bytes and not just the plots, so the checks also cover
    // how a scene is found again by its id.
    const auto bytes = SerializHelp_Binary::SerializeObjToBytes(*GameDataMgr::Ins()->data);
    auto back = SerializHelp_Binary::DeserializeBytesToObj<GameData>(bytes);
    ASSERT_TRUE(back);
    // A reference into `back`, which owns the loaded data and must outlive it.
    SceneData& s = *back->sceneDataDic.at(back->curSceneID);
    EXPECT_EQ(s.buildLayoutUnlock[1], RoomTabState::RS_unlock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_2_4).tabState, RoomTabState::RS_underConst);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_2_4).ConstRoomId, 7);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_2_5).tabState, RoomTabState::RS_waitUnlock);
    // The pending state is stored as such. Were it lost, the land would come back with no plot to
    // clear, since the turn moves only on an opening or a clearing.
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_2_1).tabState, RoomTabState::RS_pendingUnlock);
    EXPECT_EQ(s.roomTabSave.at(RoomLayout::RL_2_2).tabState, RoomTabState::RS_lock);
}

// ---------------------------------------------------------------- demolition

class Demolition : public PlotsTest {};

TEST_F(Demolition, ACanteenLosesItsFoodAndRefundsItsRecordedCosts) {
    UnlockLand(3);
    mgr->OnInit();
    RoomBase* canteen = BuildRoom(33, static_cast<int>(RoomType::canteen));
    ASSERT_TRUE(canteen);
    mgr->AddRoomDic(Slot(33));
    RoomSave* rs = canteen->curRoomSave();
    rs->food = 12;
    // The refund is read from what this room recorded as spent, and it is paid in full: stone 5 +
    // 30 = 35, iron 0 + 10 = 10.
    rs->recordUpgradeCostDic = {{kStone, 30}, {kIron, 10}};
    SetRes(ResType::Food, 20);
    SetRes(static_cast<ResType>(kStone), 5);
    SetRes(static_cast<ResType>(kIron), 0);
    // The food kept in the canteen is part of the shared total, so it goes with the room: 20 - 12
    // = 8.
    EXPECT_TRUE(mgr->TryDeleteRoom(canteen, rs));
    EXPECT_EQ(Res(ResType::Food), 8.f);
    EXPECT_EQ(Res(static_cast<ResType>(kStone)), 35.f);
    EXPECT_EQ(Res(static_cast<ResType>(kIron)), 10.f);
    EXPECT_EQ(State(33), RoomTabState::RS_waitUnlock);
    // The plot returns to the ordinary ready state; this flag is what marks it as emptied by a
    // demolition.
    EXPECT_TRUE(Save(33).waitUnlockFromDemolish);
    EXPECT_FALSE(Save(33).curRoom);
    EXPECT_TRUE(mgr->GetRooms(RoomType::canteen).empty());
    EXPECT_TRUE(Slot(33)->waitUnlock);
}

TEST_F(Demolition, RefusalsShowTheirTipAndLeaveTheRoom) {
    UnlockLand(3);
    mgr->OnInit();
    RoomBase* dorm = BuildRoom(33, static_cast<int>(RoomType::dorm));
    mgr->AddRoomDic(Slot(33));
    // The last dormitory.
    EXPECT_FALSE(mgr->TryDeleteRoom(dorm, dorm->curRoomSave()));
    EXPECT_EQ(tips.texts.back(), Text(54));
    // A screen whose room save is no longer the room's.
    RoomSave other(static_cast<int>(RoomType::dorm));
    // `other` has the same kind as the real save, so only its identity gives it away. The
    // dormitory is still the last one here, yet tip 59 appears and not 54: the stale save is
    // checked first.
    EXPECT_FALSE(mgr->TryDeleteRoom(dorm, &other));
    EXPECT_EQ(tips.texts.back(), Text(59));
    EXPECT_EQ(State(33), RoomTabState::RS_unlock);
    EXPECT_EQ(mgr->GetRooms(RoomType::dorm).size(), 1u);
    // With a second dormitory either may go; nothing was recorded, nothing is refunded.
    RoomBase* dorm2 = BuildRoom(34, static_cast<int>(RoomType::dorm));
    mgr->AddRoomDic(Slot(34));
    // A balance other than zero makes an unexpected refund or a reset equally visible.
    SetRes(static_cast<ResType>(kWood), 3);
    EXPECT_TRUE(mgr->TryDeleteRoom(dorm2, dorm2->curRoomSave()));
    EXPECT_EQ(Res(static_cast<ResType>(kWood)), 3.f);
    EXPECT_EQ(mgr->GetRooms(RoomType::dorm).size(), 1u);
}

// A dormitory's residents die homeless with it; the checks refuse before anyone dies.
TEST_F(Demolition, ADormitorysResidentsDieHomelessUnlessTheChecksRefuse) {
    UnlockLand(3);
    mgr->OnInit();
    RoomBase* dorm = BuildRoom(33, static_cast<int>(RoomType::dorm));
    BuildRoom(34, static_cast<int>(RoomType::dorm));
    ASSERT_TRUE(dorm);
    auto& saved = Scene().AllRoleSavce;
    std::vector<rooms_test::FakeGuest*> residents;
    // Each resident is set up consistently in three places: the saved roster, its record's
    // dormitory plot and the room's own list of roles. The demolition compares these, so a gap in
    // one would cause a refusal.
    for (int i = 0; i < 2; ++i) {
        auto* g = engine::GameObject::Create("resident")->AddComponent<rooms_test::FakeGuest>();
        saved.push_back(std::make_unique<RoleSave>());
        // This points at the record itself, which the `unique_ptr` owns. It stays valid when
        // `saved` grows and moves its pointers.
        g->record = saved.back().get();
        g->record->dorm_Layout = RoomLayout::RL_3_3;
        g->roster = &saved;
        g->inRoom = RoomLayout::RL_3_3;
        ASSERT_TRUE(dorm->AddRole(g));
        residents.push_back(g);
    }
    // One whose death waits for the night's fight to end: refused with its tip, nobody dies.
    residents[1]->deathHeld = true;
    // Only the second resident is held back, so going through them one by one would kill the first
    // before the obstacle is met. The zero counts further down rule that out.
    EXPECT_FALSE(mgr->TryDeleteRoom(dorm, dorm->curRoomSave()));
    EXPECT_EQ(tips.texts.back(), Text(55));
    residents[1]->deathHeld = false;
    // The saved roster names a third survivor in these beds who is not a resident: refused.
    saved.push_back(std::make_unique<RoleSave>());
    saved.back()->dorm_Layout = RoomLayout::RL_3_3;
    EXPECT_FALSE(mgr->TryDeleteRoom(dorm, dorm->curRoomSave()));
    EXPECT_EQ(tips.texts.back(), Text(53));
    // The extra record has to go again, or the roster would still disagree and the last attempt
    // would be refused too.
    saved.pop_back();
    for (auto* g : residents) EXPECT_EQ(g->homelessDeaths, 0);
    EXPECT_EQ(State(33), RoomTabState::RS_unlock);
    EXPECT_EQ(mgr->GetRooms(RoomType::dorm).size(), 2u);
    // Everything agrees: both die homeless, then the dormitory goes.
    EXPECT_TRUE(mgr->TryDeleteRoom(dorm, dorm->curRoomSave()));
    for (auto* g : residents) EXPECT_EQ(g->homelessDeaths, 1);
    // Counts by plot and not by roster size, so what matters is that no saved survivor still
    // claims a bed in the demolished dormitory.
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const auto& r) { return r->dorm_Layout == RoomLayout::RL_3_3; }), 0);
    EXPECT_EQ(State(33), RoomTabState::RS_waitUnlock);
    EXPECT_EQ(mgr->GetRooms(RoomType::dorm).size(), 1u);
}

// ---------------------------------------------------------------- the chapter map

class ChapterMap : public PlotsTest {
protected:
    // The map's named parts under a controller.
    ChapterMapController* MakeMap() {
        // Builds the parts by the names and nesting the controller looks up; renaming one here
        // breaks that lookup. `OnInit()` is left to the caller, because the start-up test lets the
        // scene run it.
        engine::GameObject* root = engine::GameObject::Create("ChapterMap");
        auto* door = engine::GameObject::Create("ShelterDoor", root->transform());
        door->AddComponent<engine::anim::Animation>();
        auto* shu = engine::GameObject::Create("shu", Path(root, "cj/chengnei"));
        engine::GameObject::Create("lv_0", shu->transform());
        engine::GameObject::Create("weilan", shu->transform());
        auto* anchors = engine::GameObject::Create("landPos", shu->transform());
        // Seven anchors, one for each land, matching the seven runtime entries checked below.
        for (int i = 0; i < 7; ++i) engine::GameObject::Create("land", anchors->transform());
        engine::GameObject::Create("land6", shu->transform());
        engine::GameObject::Create("tile", Path(root, "cj/chengnei/dimian/l1"))->AddComponent<engine::render::SpriteRenderer>();
        engine::GameObject::Create("touying", root->transform())->AddComponent<engine::render::SpriteRenderer>();
        auto* lamps = engine::GameObject::Create("DoorDeng", Path(root, "cj/chengnei/chengqiang"));
        // Each lamp gets a single child as its glow; the brightness check switches those children
        // and not the lamps.
        for (const char* n : {"deng_1", "deng_2"})
            engine::GameObject::Create("glow", engine::GameObject::Create(n, lamps->transform())->transform());
        // The controller is added last, so the parts are already in place whenever it first looks
        // for them.
        return root->AddComponent<ChapterMapController>();
    }
    // Walks the path from the root, reusing a child that exists and creating one that does not.
    // Repeated calls with a common beginning such as `cj/chengnei` therefore share the same nodes.
    engine::Transform* Path(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root->transform();
        std::size_t start = 0;
        while (start < path.size()) {
            // For the last part `find` returns `npos`, which `min` cuts to the length. With
            // "cj/chengnei" the ends are 2 and 11; `start` then becomes 12, past the length of 11,
            // and the loop stops.
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, end - start);
            engine::Transform* next = t->Find(part);
            t = next ? next : engine::GameObject::Create(part, t)->transform();
            start = end + 1;
        }
        return t;
    }
};

TEST_F(ChapterMap, DoorLayersByDepthBand) {
    struct Case {
        float z;
        int layer;
    };
    // Layer 0 serves both ends: 28.5 lies beyond the first band and -10 beyond the last. Between
    // them the layers count up from 1 to 6 as z falls, and 28 itself already belongs to layer 1.
    for (const Case& c : {Case{28.5f, 0}, Case{28.f, 1}, Case{20.f, 2}, Case{14.5f, 3}, Case{9.5f, 4}, Case{5.5f, 5},
                          Case{-3.f, 6}, Case{-10.f, 0}})
        EXPECT_EQ(ChapterMapController::GetShelterDoorAnimLayerByWorldZ(c.z), c.layer) << c.z;
}

TEST_F(ChapterMap, DoorLampsAndOvergrowthFollowTheDayAndTheLands) {
    mgr->OnInit();
    ChapterMapController* map = MakeMap();
    map->OnInit();
    map->RefreshShelterDoorAnimator(true);
    EXPECT_EQ(map->lastDoorState, "open");
    map->PlayWallHurtAnim(20.f);
    EXPECT_EQ(map->lastDoorLayer, 0);  // before the tower trigger every hit is on layer 0
    // This trigger changes two things: the closed door takes another state, and hits are spread
    // over the layers by depth.
    GameDataMgr::Ins()->data->guideStepTriggerDic[GuideStep::TriggerTower] = true;
    map->RefreshShelterDoorAnimator(false);
    EXPECT_EQ(map->lastDoorState, "close2");
    map->PlayWallHurtAnim(20.f);
    EXPECT_EQ(map->lastDoorState, "hurt");
    // z = 20 falls in the second band, so the same hit that went to layer 0 before the trigger now
    // goes to layer 2.
    EXPECT_EQ(map->lastDoorLayer, 2);

    // Night reaches the ground through its material, the field shadow fades.
    map->SetBrightnessByTimeState(0.5f);
    // The fade runs against the brightness: a field brightness of 0 gives a `_Fade` of 1.
    map->SetFieldBrightness(0.f);
    auto* tile = map->transform()->Find("cj/chengnei/dimian/l1/tile")->GetComponent<engine::render::SpriteRenderer>();
    ASSERT_TRUE(tile->material());
    EXPECT_FLOAT_EQ(tile->material()->GetFloat("_Brightness"), 0.5f);
    ASSERT_TRUE(map->fieldMates);
    EXPECT_FLOAT_EQ(map->fieldMates->GetFloat("_Fade"), 1.f);
    // The lamps glow up to and including 0.5; at 0.51 they are off. One lamp is checked on each
    // side of the limit.
    map->RefreshDoorDengGlowByBrightness(0.5f);
    EXPECT_TRUE(map->deng1Glow->gameObject()->activeSelf());
    map->RefreshDoorDengGlowByBrightness(0.51f);
    EXPECT_FALSE(map->deng2Glow->gameObject()->activeSelf());

    // A new game: only land 1 is open, every other land shows its overgrowth.
    ASSERT_EQ(map->buildLayoutStateRuntime.size(), 7u);
    EXPECT_FALSE(map->buildLayoutStateRuntime[0]);
    // The key names the overgrowth shown for a land and is empty for an open one. The expected
    // value is worked out from the save, so the check holds whichever state land 3 starts in.
    EXPECT_EQ(map->buildLayoutStateRuntimeKey[2], LandState(3) == RoomTabState::RS_unlock ? "" : "RoomWaitOpenTree3");
    SetLand(3, RoomTabState::RS_lock);
    map->RefreshBuildLayoutState();
    engine::Transform* shown = map->buildLayoutStateRuntime[2].get();
    ASSERT_TRUE(shown);
    map->RefreshBuildLayoutState();
    // Comparing the pointers proves that the object was kept; a rebuilt one would look the same
    // but cost a new spawn on each refresh.
    EXPECT_EQ(map->buildLayoutStateRuntime[2].get(), shown);  // same list, nothing new
    SetLand(3, RoomTabState::RS_unlock);
    // Changing the list alone shows nothing: `SetLand` only writes the save, and the map follows
    // at its next refresh.
    map->RefreshBuildLayoutState();
    EXPECT_FALSE(map->buildLayoutStateRuntime[2]);
    EXPECT_FALSE(map->landBlock6UnlockedPlotRoot->activeSelf());
    // Land 6 has a root of its own that appears when the land is open, the reverse of the
    // overgrowth, which then disappears.
    SetLand(6, RoomTabState::RS_unlock);
    map->RefreshBuildLayoutState();
    EXPECT_TRUE(map->landBlock6UnlockedPlotRoot->activeSelf());
}

class ChapterSceneStart : public ChapterMap {
protected:
    // The loader, the steps and the callbacks are static, and the lambdas put there capture locals
    // of a finished test by reference. They are dropped before the base teardown, so nothing it
    // runs can call into them.
    void TearDown() override {
        ChapterSceneCol::loader() = {};
        ChapterSceneCol::startSteps() = {};
        ChapterMapController::startSteps() = {};
        ChapterSceneCol::GameBegin = false;
        ChapterSceneCol::testSpawnMonsters = nullptr;
        ChapterSceneCol::clearAllMonsters = nullptr;
        // The buttons register once and stay in a static list, so it is emptied for the next test
        // to start from none.
        LogBtnResgiter::ClearForTests();
        GameConfSetting::ResetForTests();
        ChapterMap::TearDown();
    }
    // The developer operations run in the Debug game model only.
    void DebugModel() { GameConfSetting::Inst().gameModel = GameModel::Debug; }
};

TEST_F(ChapterSceneStart, WaitsForBothBaseObjectsAndNamesTheMissingOneOnce) {
    // The path layer arrives twice (a loader that answers again): it still counts once.
    ChapterSceneCol::loader() = [](const std::string& name, std::function<void(engine::Transform*)> done) {
        // The other base object is never answered, which keeps the start-up waiting.
        if (name != ChapterSceneCol::kPathLayer) return;
        done(engine::GameObject::Create(name)->transform());
        done(engine::GameObject::Create(name)->transform());
    };
    engine::Log::Capture log;
    ChapterSceneCol* col = engine::GameObject::Create("ChapterSceneCol")->AddComponent<ChapterSceneCol>();
    // Many frames pass while the object is missing, so the count of 1 below shows that the message
    // is not repeated each frame.
    Frames(0.2f);
    // Two base objects are needed. Counting the repeated answer twice would reach that number and
    // start the game without its world canvas.
    EXPECT_EQ(col->InitNum, 1);
    EXPECT_FALSE(col->GameInitOver);
    EXPECT_EQ(log.Count("\"WorldUiCanvas\" has not loaded"), 1u);
    EXPECT_EQ(log.Count("\"AIPath\" has not loaded"), 0u);
}

TEST_F(ChapterSceneStart, StartsInItsOrderOnceAndAddsTheCampBuffsOnce) {
    std::vector<std::string> order;
    ChapterSceneCol::loader() = [](const std::string& name, std::function<void(engine::Transform*)> done) {
        // Answers inside the request itself, so the scene must cope with an object that arrives
        // before the call returns.
        done(engine::GameObject::Create(name)->transform());
    };
    auto& s = ChapterSceneCol::startSteps();
    s.pathPoints = [&](engine::Transform* t) { order.push_back(t ? t->gameObject()->name() : "none"); };
    s.worldUi = [&] { order.push_back("WorldUi"); };
    s.survivors = [&] {
        // Records whether the land markers were already hooked up when the step ran, so the
        // recorded text proves the order against something that is not itself a step.
        order.push_back(ClockHooks::Get().landMarkers.get() == land ? "AIController after lands" : "AIController");
    };
    ChapterMapController::startSteps().buildingMgr = [&] {
        order.push_back("BuildingMgr");
        // This step does its real work, unlike the other recorded ones, because the lands and
        // plots set up after it need an initialised building manager.
        mgr->OnInit();
    };
    ChapterMapController::startSteps().combatMgr = [&] { order.push_back("CombatMgr"); };
    ChapterMapController::startSteps().managerOffice = [&] {
        order.push_back(ClockHooks::Get().landMarkers.get() == land ? "ManagerOffice after lands" : "ManagerOffice");
    };
    MakeMap();
    // Has to be set before the scene object is created, since the start-up itself adds the buff.
    GameDataMgr::Ins()->data->storeSave.campGiftPurchased = true;
    ChapterSceneCol* col = engine::GameObject::Create("ChapterSceneCol")->AddComponent<ChapterSceneCol>();
    Frames(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"AIPath", "BuildingMgr", "CombatMgr", "ManagerOffice after lands", "WorldUi",
                                               "AIController after lands"}));
    EXPECT_TRUE(ChapterSceneCol::GameBegin);
    EXPECT_TRUE(col->vipCampBuffAdded);
    auto buff = [] { return GlobalBuffMgr::SkillDefs()->at(BuffEffectType::AllBuildingOutput_21).allBuffValue.at(-1); };
    const float once = buff();
    EXPECT_GT(once, 0.f);
    col->RefreshVipCampState();
    // Compared exactly: `vipCampBuffAdded` remembers that the buff is in, so a second refresh with
    // the same purchase state adds nothing.
    EXPECT_EQ(buff(), once);
    GameDataMgr::Ins()->data->storeSave.campGiftPurchased = false;
    col->RefreshVipCampState();
    // The second call would take the buff off again and push the sum below 0 if the removal were
    // not remembered as well.
    col->RefreshVipCampState();
    EXPECT_EQ(buff(), 0.f);
    Frames(0.1f);
    EXPECT_EQ(order.size(), 6u);  // the start-up never runs twice
}

// The developer buttons' shelter: every waiting plot (the door plots aside) gets its room at once,
// dormitories first until there are seven, and every room but the farms stands at big level 5.
TEST_F(ChapterSceneStart, DeveloperBuildFillsTheWaitingPlotsDormsFirstAndRaisesAllButFarms) {
    DebugModel();
    mgr->OnInit();
    ChapterSceneCol* col = engine::GameObject::Create("ChapterSceneCol")->AddComponent<ChapterSceneCol>();
    col->TestUnlockAllLand();
    std::vector<int> waiting;
    int dorms = 0;
    // The waiting plots and the standing dormitories are noted before the build, because
    // afterwards the states no longer tell which rooms are new.
    for (auto& [key, save] : Scene().roomTabSave) {
        const int k = static_cast<int>(key);
        if (k == 11 || k == 12) continue;
        if (save.tabState == RoomTabState::RS_waitUnlock) waiting.push_back(k);
        if (save.tabState == RoomTabState::RS_unlock && save.curRoom && save.curRoom->RoomId == 2) ++dorms;
    }
    // More than seven waiting plots ensure that the build goes past the dormitory quota and also
    // picks other rooms.
    ASSERT_GT(waiting.size(), 7u);
    col->RandomBuildRoomOnAllLand();
    Frames(0.1f);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const BuildingSave& save = Save(waiting[i]);
        ASSERT_EQ(save.tabState, RoomTabState::RS_unlock) << waiting[i];
        ASSERT_TRUE(save.curRoom) << waiting[i];
        // Dormitories already standing count towards the seven. With one of them, the waiting
        // plots 0 to 5 must become dormitories, and from index 6 (1 + 6 = 7) any kind is allowed.
        if (dorms + static_cast<int>(i) < 7) {
            EXPECT_EQ(save.curRoom->RoomId, 2) << waiting[i];
        }
        EXPECT_GE(save.curRoom->RoomId, 1);
        EXPECT_LE(save.curRoom->RoomId, 19);
    }
    ASSERT_FALSE(mgr->allRoom.empty());
    for (const auto& room : mgr->allRoom) {
        const RoomSave* rs = room->curRoomSave();
        ASSERT_NE(rs, nullptr);
        // Farms are only required to stay below big level 5. For the other rooms both levels are
        // compared as a pair, so a small level left over from before the raise fails too.
        if (room->roomType == RoomType::farm) EXPECT_LT(rs->level_big, 5);
        else EXPECT_EQ(std::make_pair(rs->level_big, rs->level_small), std::make_pair(5, 0)) << rs->RoomId;
    }
}

// The developer operations are the Debug game model's: elsewhere each is refused with a warning
// and changes nothing; in the Debug model the console's buttons reach them.
TEST_F(ChapterSceneStart, DeveloperOperationsRunOnlyInTheDebugModelFromTheirButtons) {
    mgr->OnInit();
    std::vector<int> spawned;
    int cleared = 0;
    ChapterSceneCol::testSpawnMonsters = [&](int count) { spawned.push_back(count); };
    ChapterSceneCol::clearAllMonsters = [&] { ++cleared; };
    ChapterSceneCol::RegisterDeveloperButtons();
    ChapterSceneCol::RegisterDeveloperButtons();  // once a run: no label twice
    // Returns false for a label nobody registered, so a misspelt label is not mistaken for a
    // refused operation.
    auto press = [](const std::string& label) {
        for (const auto& [l, action] : LogBtnResgiter::debugBtnDic())
            if (l == label) {
                action();
                return true;
            }
        return false;
    };
    // Four spawn sizes, the two land operations and the clearing make seven; registering twice
    // would otherwise give fourteen.
    EXPECT_EQ(LogBtnResgiter::debugBtnDic().size(), 7u);
    engine::GameObject::Create("ChapterSceneCol")->AddComponent<ChapterSceneCol>();
    // A copy, because the pointer leads to the live list and comparing that with itself would
    // prove nothing.
    const auto lands = *GameDataMgr::Ins()->GetBuildLayoutState();
    std::map<RoomLayout, RoomTabState> plots;
    for (const auto& [key, save] : Scene().roomTabSave) plots[key] = save.tabState;
    auto samePlots = [&] {
        for (const auto& [key, state] : plots)
            if (Scene().roomTabSave.at(key).tabState != state) return false;
        return true;
    };
    {
        engine::Log::Capture log;
        // One button for each kind of operation. The press itself succeeds, as the refusal happens
        // inside the operation and shows in the log and in the unchanged state.
        for (const char* label : {"Unlock all lands", "Spawn 30 monsters", "Clear all monsters", "Build rooms on all lands"})
            EXPECT_TRUE(press(label)) << label;
        EXPECT_EQ(log.Count("is a developer operation of the Debug game model; refused"), 4u);
    }
    EXPECT_EQ(*GameDataMgr::Ins()->GetBuildLayoutState(), lands);
    EXPECT_TRUE(samePlots());
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(cleared, 0);

    DebugModel();
    // The results of these presses are not checked one by one; the list of spawned counts below
    // shows both that each button worked and that it passed its own number.
    for (const char* label : {"Spawn 30 monsters", "Spawn 50 monsters", "Spawn 80 monsters", "Spawn 200 monsters"}) press(label);
    press("Clear all monsters");
    EXPECT_EQ(spawned, (std::vector<int>{30, 50, 80, 200}));
    EXPECT_EQ(cleared, 1);
    press("Unlock all lands");
    for (RoomTabState land : *GameDataMgr::Ins()->GetBuildLayoutState()) EXPECT_EQ(land, RoomTabState::RS_unlock);
}

}  // namespace
