// The build and room screens on a new game with the authored tables (the build list on a small
// BuildBase of its own): list order and badges, the confirmation's check and its unchanged
// balance, the condition go-tos' tab rule, the construction screen's cost and guards, the room
// detail's level texts and its spending, the bed rule, dish locks and the demolition list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "game/base/building_item.h"
#include "game/base/room_base.h"
#include "game/base/room_medical.h"
#include "game/base/room_state_build.h"
#include "game/base/wait_unlock.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/build_confim_condition_panel.h"
#include "game/screens/build_confim_panel.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/building_main_panel.h"
#include "game/screens/building_main_panel_delete.h"
#include "game/screens/building_main_panel_views.h"
#include "game/screens/dish_panel.h"
#include "game/screens/register_screens.h"
#include "game/screens/room_under_build_panel.h"
#include "game/screens/tips_panel.h"
#include "game/state/save_records.h"
#include "game/state/screen_seams.h"
#include "support/hub_fakes.h"

namespace {

using namespace game;

// A BuildBase row for the list: id, tab, unlock step, a condition on room `needRoom` at `needLevel`.
nlohmann::json Kind(int id, int type, int unlock, int needRoom = 0, int needLevel = 0) {
    // BuildCond0 is a {room, level} pair, or an empty array when needRoom is 0, which stands for
    // no condition. PutUpCost is a {resource, count} pair, so each kind costs 20 of resource 1.
    // BuildName pairs a text id with an entry number counted from one.
    nlohmann::json r = {{"ID", id}, {"UIType", 1}, {"BuildType", type}, {"BuildUnlock", unlock},
                        {"BuildCond0", needRoom ? nlohmann::json::array({needRoom, needLevel}) : nlohmann::json::array()},
                        {"BuildCond1", 0}, {"BuildCond2", 0}, {"BuildCap", {2, 2, 2, 2, 2, 2}},
                        {"PutUpCost", {1, 20}}, {"BuildName", {60, 1}}, {"BuildIcon", "BuildIcon_1"},
                        {"BuildDesc", {61, 1}}, {"modelName", "Room_canteen"}};
    return r;
}

// Shared fixture for the screen tests. It brings up the UI on a headless renderer and offers
// helpers that put the selected plot or the clicked room into the hub state before a panel opens.
// Panels read that state, so SelectPlot or ClickRoom comes before Show.
class BuildScreens : public hub_test::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The current renderer is set before the screens are registered and the UI manager starts,
        // so it is in place for whatever they draw with.
        engine::render::Renderer::SetCurrent(renderer.get());
        RegisterBuildScreens();
        UIMgrLoader::Init();
        ui = UIMgr::Ins();
    }
    void TearDown() override {
        // The global pointer does not own the renderer. It is cleared here because the fixture's
        // member is destroyed soon after, and the pointer would otherwise dangle into the next
        // test.
        engine::render::Renderer::SetCurrent(nullptr);
        HubTest::TearDown();
    }
    // Steps the engine at 60 frames a second: 30 frames are half a second, and 61 are just over
    // one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    template <class T>
    T* Show(std::shared_ptr<UIData> data = nullptr) {
        // Returns the loaded panel, which need not be showing. A panel that closes itself while
        // opening is still handed back, and the demolition tests work on such a panel.
        ui->ShowUI<T>({}, std::move(data));
        return ui->GetUIByAllLoadedDic<T>();
    }
    // A waiting plot selected as the player's tap does.
    void SelectPlot() {
        engine::GameObject* go = engine::GameObject::Create("plot");
        plot = go->AddComponent<WaitUnlock>();
        H().waitUnlock = plot;
    }
    // A finished room of `kind` at (big, small) on its own slot, the clicked one.
    template <class Room = RoomBase>
    Room* ClickRoom(int kind, int big, int small) {
        // The fixture owns the record, while the slot's item keeps a raw pointer to it. A second
        // call frees the first record, so a test that clicks several rooms closes its panel before
        // the next click and no longer uses the earlier room.
        slotSave = std::make_unique<BuildingSave>(41);
        slotSave->tabState = RoomTabState::RS_unlock;
        slotSave->curRoom = std::make_unique<RoomSave>();
        slotSave->curRoom->RoomId = kind;
        slotSave->curRoom->level_big = big;
        slotSave->curRoom->level_small = small;
        engine::GameObject* s = engine::GameObject::Create("slot");
        auto* item = s->AddComponent<BuildingItem>();
        item->buildingSave = slotSave.get();
        item->roomLayout = RoomLayout::RL_4_1;
        engine::GameObject* r = engine::GameObject::Create("room");
        auto* room = r->AddComponent<Room>();
        room->buildingItem = item;
        room->roomType = static_cast<RoomType>(kind);
        // The screens find their room through this hub field, so the last room clicked is the one
        // the next panel shows.
        H().clickRoomBase = room;
        return room;
    }
    static std::vector<int> Ids(const std::vector<const BuildBase_ExcleField*>& rows) {
        std::vector<int> out;
        for (const auto* r : rows) out.push_back(r->ID);
        return out;
    }
    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    UIMgr* ui = nullptr;
    WaitUnlock* plot = nullptr;
    std::unique_ptr<BuildingSave> slotSave;
};

// ---------------------------------------------------------------- build list

class BuildSelect : public BuildScreens {
protected:
    std::map<std::string, std::string> Tables() override {
        nlohmann::json rows = nlohmann::json::array({
            Kind(1, 3, 1),        // logistics, buildable
            Kind(2, 1, 1, 4, 3),  // materials, buildable but its condition is unmet
            Kind(3, 1, 2),        // materials, next
            Kind(4, 1, 1),        // materials, buildable
            Kind(5, 2, 3),        // goods, locked
            Kind(6, 0, 1),        // a door-plot room: in no tab
            Kind(7, 2, 1),        // goods, buildable
        });
        return {{"BuildBase", rows.dump()}};
    }
};

TEST_F(BuildSelect, TabZeroListsMetThenUnmetThenNextThenLockedAndTheDoorRoomsNever) {
    auto* panel = Show<Build_Select_Panel>();
    ASSERT_TRUE(panel);
    // Kinds 4, 7 and 1 are buildable and follow their tabs 1, 2 and 3, not their ids. Then come
    // kind 2 with its unmet condition, kind 3 as next and kind 5 as locked. Kind 6 has tab 0 and
    // is left out.
    EXPECT_EQ(Ids(panel->allBuildBaseExcleFieldList), (std::vector<int>{4, 7, 1, 2, 3, 5}));
    panel->OnPageClick(1, false);
    EXPECT_EQ(Ids(panel->allBuildBaseExcleFieldList), (std::vector<int>{4, 2, 3}));
    // Building the materials kind at step 2 moves the tab on: step 3 would be next, none is.
    Scene().buildTypeRecordUnlockOrder[0] = 2;
    panel->OnPageClick(0, false);
    // Kind 3 moves from the next group to the front of the buildable ones. Kind 5 stays locked,
    // because index 0 of the record counts for the materials tab alone.
    EXPECT_EQ(Ids(panel->allBuildBaseExcleFieldList), (std::vector<int>{3, 4, 7, 1, 2, 5}));
    // The next kind's hint names the kind one step before it in its tab (its first in table order).
    TranstionData texts;
    // The list is padded to 29 entries so that index 28 exists. The hint pattern goes there, and
    // its {0} takes the name found in text 60.
    texts.transtionDataDic[2] = std::vector<std::string>(29, "");
    texts.transtionDataDic[2][28] = "after {0}";
    texts.transtionDataDic[60] = {"Kind one"};
    TranstionMgr::SetData(std::move(texts));
    // Putting the record back to 0 makes kind 3 the next one again. The texts are set before the
    // tab click because that click redraws the entries with them.
    Scene().buildTypeRecordUnlockOrder[0] = 0;
    panel->OnPageClick(1, false);
    Build_Select_Panel_Item* next = panel->GetGuideItemByRoomType(3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->requestUnlcokStr, "after Kind one");
    // The texts are shared by the whole program, so they are taken out again before the test ends.
    TranstionMgr::SetData(std::nullopt);
    EXPECT_FALSE(panel->GetGuideItemByRoomType(7)) << "a goods kind on the materials tab";
}

TEST_F(BuildSelect, AGuideArrowOpeningShowsTabZeroWhateverTheRecordSays) {
    // The hook is static and would outlive this test, so it is removed right after the panel
    // opens. By then the panel has kept the target, and the tab 2 asked for in the data has given
    // way to tab 0.
    Build_Select_Panel::isShowGuideFingerByClickArror = [](int& target) {
        target = 4;
        return true;
    };
    auto* panel = Show<Build_Select_Panel>(std::make_shared<Build_Select_PanelData>(2));
    Build_Select_Panel::isShowGuideFingerByClickArror = nullptr;
    EXPECT_EQ(panel->GetInitIndex(), 0);
    EXPECT_EQ(panel->guidePointTargetBuildID, 4);
}

TEST_F(BuildSelect, TheNewBadgeShowsInFourOpeningsAndNeverOnceTheKindStands) {
    std::vector<bool> badge;
    for (int opening = 0; opening < 5; ++opening) {
        auto* panel = Show<Build_Select_Panel>();
        badge.push_back(panel->GetGuideItemByRoomType(4)->NewBuildObj->activeSelf());
        // Hiding the panel and running half a second lets it close, so that the next Show counts
        // as a new opening. Openings one to four show the badge and the fifth does not.
        ui->HideUI<Build_Select_Panel>();
        Frames(30);
    }
    EXPECT_EQ(badge, (std::vector<bool>{true, true, true, true, false}));
    // A kind with a finished room never shows it, new record or not.
    (*GameDataMgr::Ins()->GetRoomTabSaveList(-1))[RoomLayout::RL_2_1].curRoom = std::make_unique<RoomSave>();
    (*GameDataMgr::Ins()->GetRoomTabSaveList(-1))[RoomLayout::RL_2_1].curRoom->RoomId = 7;
    auto* panel = Show<Build_Select_Panel>();
    EXPECT_FALSE(panel->GetGuideItemByRoomType(7)->NewBuildObj->activeSelf());
}

// Entries are reused across tabs: the third entry shows a new buildable kind on tab 0, then the
// next-to-unlock kind on the materials tab, which must not keep the badge.
TEST_F(BuildSelect, ANextToUnlockKindNeverKeepsTheBadgeOfTheEntrysLastKind) {
    // Tab 0 lists 4, 7, 1 first and the materials tab lists 4, 2, 3, so kinds 1 and 3 are drawn by
    // the same third entry.
    auto* panel = Show<Build_Select_Panel>();
    ASSERT_TRUE(panel->GetGuideItemByRoomType(1)->NewBuildObj->activeSelf());
    panel->OnPageClick(1, false);
    EXPECT_FALSE(panel->GetGuideItemByRoomType(3)->NewBuildObj->activeSelf());
}

TEST_F(BuildSelect, TheOnceASecondRefreshReusesItsEntries) {
    auto* panel = Show<Build_Select_Panel>();
    const int refreshes = panel->refreshCount;
    const std::size_t entries = panel->itemList.size();
    // 61 frames last about 1.017 s, enough to pass the one-second mark once but not twice, hence
    // exactly one more refresh.
    Frames(61);
    EXPECT_EQ(panel->refreshCount, refreshes + 1);
    EXPECT_EQ(panel->itemList.size(), entries);
    // The refresh leaves unchanged entries alone, but a change of the cost's stock or of a
    // condition shows at the next one.
    auto matText = [&](int kind) { return panel->GetGuideItemByRoomType(kind)->requestMatText->text(); };
    auto& state = *GameDataMgr::Ins();
    // SetResNum adds to the balance instead of replacing it, so the later 25 come on top of these
    // 7 and lift the stock past the cost of 20.
    state.SetResNum(1, 7, false);
    Frames(61);
    const std::string seven = matText(4);
    EXPECT_NE(seven.find('7'), std::string::npos) << seven;
    state.SetResNum(1, 25, false);
    Frames(61);
    EXPECT_NE(matText(4), seven);
    EXPECT_EQ(panel->GetGuideItemByRoomType(2)->unlcokDescState, Build_Select_Panel_Item::UnlcokDescState::RequestConditon);
    (*GameDataMgr::Ins()->GetRoomTabSaveList(-1))[RoomLayout::RL_2_1].curRoom = std::make_unique<RoomSave>();
    auto& built = *(*GameDataMgr::Ins()->GetRoomTabSaveList(-1))[RoomLayout::RL_2_1].curRoom;
    built.RoomId = 4;
    built.level_big = 3;
    Frames(61);
    EXPECT_EQ(panel->GetGuideItemByRoomType(2)->unlcokDescState, Build_Select_Panel_Item::UnlcokDescState::ShowMatRequest)
        << "kind 2's condition (kind 4 at level 3) now holds";
}

TEST_F(BuildSelect, ABuildTapWithoutASelectedPlotDoesNothing) {
    auto* panel = Show<Build_Select_Panel>();
    // SelectPlot was not called, so the hub has no waiting plot. The tap opens no confirmation,
    // and the log message is what shows that the case was noticed.
    panel->GetGuideItemByRoomType(4)->OnBuildClick();
    EXPECT_FALSE(ui->IsShowing<BuildConfim_Panel>());
    bool logged = false;
    for (const auto& m : logs.Messages()) logged |= m.text.find("BUG!!!") != std::string::npos;
    EXPECT_TRUE(logged);
}

// ---------------------------------------------------------------- confirmation and conditions

using BuildConfirm = BuildScreens;

TEST_F(BuildConfirm, ExactlyTheCostStartsTheBuildAndSpendsNothing) {
    SelectPlot();
    const BuildBase_ExcleField& lumber = BuildBase_ExcleData::GetDataByID(4);
    auto& state = *GameDataMgr::Ins();
    const int need = lumber.PutUpCost[1];
    // SetResNum takes a difference, so the current stock is subtracted to land on one less than
    // the cost. With a cost of 20 and a stock of 5 it adds 14, giving 19.
    state.SetResNum(lumber.PutUpCost[0], need - state.GetResNum(lumber.PutUpCost[0]) - 1, false);
    auto* panel = Show<BuildConfim_Panel>(std::make_shared<BuildConfim_PanelData>(&lumber, false));
    panel->OnConfirm();  // one short: the material tip, nothing built
    EXPECT_EQ(log.Count("plotClick:4"), 0);
    EXPECT_EQ(log.Count("tip:0"), 1);
    EXPECT_TRUE(ui->IsShowing<BuildConfim_Panel>());
    state.SetResNum(lumber.PutUpCost[0], 1, false);
    panel->OnConfirm();
    EXPECT_EQ(log.Count("plotClick:4"), 1);
    // The stock still equals the cost after the build was handed to the plot. The panel compares
    // the balance but does not deduct anything, so the payment must not be added here a second
    // time.
    EXPECT_EQ(state.GetResNum(lumber.PutUpCost[0]), need);
    EXPECT_FALSE(ui->IsShowing<BuildConfim_Panel>());
}

TEST_F(BuildConfirm, ConditionsShowOnlyThosePresentAndTheGoToNeverLeavesTabZero) {
    const BuildBase_ExcleField& medical = BuildBase_ExcleData::GetDataByID(3);  // a room level and lands
    auto* panel = Show<BuildConfim_Condition_Panel>(std::make_shared<BuildConfim_Condition_PanelData>(&medical));
    // The panel has an entry for each of BuildCond0, BuildCond1 and BuildCond2, and hides those
    // whose condition the kind does not have.
    ASSERT_EQ(panel->itemList.size(), 3u);
    EXPECT_TRUE(panel->itemList[0]->gameObject()->activeSelf());
    EXPECT_TRUE(panel->itemList[0]->gotoBtn->gameObject()->activeSelf());  // no canteen at level 3
    EXPECT_EQ(panel->itemList[1]->gameObject()->activeSelf(), medical.BuildCond1 != 0);
    EXPECT_FALSE(panel->itemList[2]->gameObject()->activeSelf());          // no dormitory places asked
    bool have = true;
    // Index 7 is beyond the three conditions. The flag starts as true so that the check can tell
    // whether the call wrote false into it or left it alone.
    EXPECT_FALSE(BuildConfim_Condition_Panel::CheckMeetCondition(medical, 7, have));
    EXPECT_FALSE(have);

    auto* list = Show<Build_Select_Panel>(std::make_shared<Build_Select_PanelData>(0));
    // With tab 0 showing, a request for tab 1 is ignored, since tab 0 lists the asked room anyway.
    // From tab 2 the same call does switch, here to tab 3.
    BuildConfim_Condition_Item::SwitchBuildSelectPanelPage(1);
    EXPECT_EQ(list->GetInitIndex(), 0);
    list->OnPageClick(2, false);
    BuildConfim_Condition_Item::SwitchBuildSelectPanelPage(3);
    EXPECT_EQ(list->GetInitIndex(), 3);
}

// The room a condition asks for is not built: the go-to leaves the condition screen and points
// the hand at that room's entry in the build list, drawn under the list's mask.
TEST_F(BuildConfirm, AGoToWithoutTheAskedRoomPointsTheHandAtItsListEntry) {
    RegisterScreenLayers();
    // The pointing hand belongs to the tips panel, so that panel has to be open before the go-to
    // can move it. The build list is opened as well, because the hand becomes a child of one of
    // its transforms.
    ui->ShowUI<Tips_Panel>();
    auto* list = Show<Build_Select_Panel>(std::make_shared<Build_Select_PanelData>(0));
    const BuildBase_ExcleField& medical = BuildBase_ExcleData::GetDataByID(3);  // asks for a canteen at level 3
    auto* panel = Show<BuildConfim_Condition_Panel>(std::make_shared<BuildConfim_Condition_PanelData>(&medical));
    ASSERT_TRUE(panel->itemList[0]->gotoBtn->gameObject()->activeSelf());
    panel->itemList[0]->OnGoto();
    Frames(1);
    EXPECT_FALSE(ui->IsShowing<BuildConfim_Condition_Panel>());
    Tips_Panel* tips = Tips_Panel::Ins();
    ASSERT_TRUE(tips && tips->GuidePoint_Sp);
    EXPECT_TRUE(tips->GuidePoint_Sp->gameObject()->activeSelf());
    EXPECT_EQ(tips->GuidePoint_Sp->parent(), list->GetGuideFingerParentTrans());
}

// ---------------------------------------------------------------- construction screen

class RoomUnderBuild : public BuildScreens {};

TEST_F(RoomUnderBuild, EveryStartedStepCostsItsDiamondsAndNoAdsFinishesFree) {
    const std::vector<std::int32_t> rate{60, 1};
    struct Case {
        int left;
        bool freeAds;
        int gems;
    };
    // The rate reads as 60 seconds for 1 diamond, and every started step counts in full: 61 s
    // costs 2, while 60 s and 1 s cost 1 each. At 0 or below nothing is due, and the free case
    // costs 0 where 500 s would otherwise come to 9.
    for (const Case& c : {Case{61, false, 2}, Case{60, false, 1}, Case{1, false, 1}, Case{0, false, 0},
                          Case{-5, false, 0}, Case{500, true, 0}})
        EXPECT_EQ(RoomUnderBuild_Panel::FinishGemCost(c.left, c.freeAds, rate), c.gems) << c.left;
    EXPECT_EQ(RoomUnderBuild_Panel::FinishGemCost(100, false, {}), 0);  // a broken rate never charges
}

TEST_F(RoomUnderBuild, TheTimeNeverGoesNegativeAndAnEndedSiteClosesTheScreen) {
    // This record lives on the stack and the item points straight at it, so it has to stay in
    // place for as long as the panel reads the site.
    BuildingSave save(41);
    save.tabState = RoomTabState::RS_underConst;
    save.ConstRoomId = 1;
    save.buildHpLeft = -5;
    engine::GameObject* s = engine::GameObject::Create("slot");
    auto* item = s->AddComponent<BuildingItem>();
    item->buildingSave = &save;
    auto* site = s->AddComponent<RoomState_Build>();
    site->buildingItem = item;
    site->buildHpLeft = -5;
    auto* panel = Show<RoomUnderBuild_Panel>(std::make_shared<RoomUnderBuild_PanelData>(site));
    ASSERT_TRUE(ui->IsShowing<RoomUnderBuild_Panel>());
    // Five seconds past the end are shown as zero time and a full bar, so the overrun reaches
    // neither the text nor the fill.
    EXPECT_EQ(panel->timer_text->text(), "00:00");
    EXPECT_FLOAT_EQ(panel->progressFill_img->fillAmount(), 1.f);
    // Nothing left to finish: the tap closes the screen and spends nothing.
    const int gems = GameDataMgr::Ins()->GetResNum(ResType::Diamond);
    panel->OnGemFinishClick();
    EXPECT_FALSE(ui->IsShowing<RoomUnderBuild_Panel>());
    EXPECT_EQ(GameDataMgr::Ins()->GetResNum(ResType::Diamond), gems);
    // No record: closes at once.
    ui->ShowUI<RoomUnderBuild_Panel>();
    EXPECT_FALSE(ui->IsShowing<RoomUnderBuild_Panel>());
}

// ---------------------------------------------------------------- room detail

using RoomDetail = BuildScreens;

TEST_F(RoomDetail, LevelTextsKeepTheirLeadingBlanks) {
    struct Case {
        int big, small;
        const char* cur;
        const char* next;
        bool arrow;
    };
    // The shown level is big + 1 but stops at 5, so big 4 and big 5 both read Lv.5. The arrow
    // appears in the two cases with small 4, where the next text names Lv.4 or Max. At big 5 Max
    // stands without an arrow. The blanks are part of the expected strings.
    for (const Case& c : {Case{0, 1, "  Lv.1", "", false}, Case{2, 4, "  Lv.3", "Lv.4", true},
                          Case{4, 4, "  Lv.5", "Max", true}, Case{5, 0, "  Lv.5", "  Max", false}}) {
        const RoomLevelTexts t = LevelTexts(c.big, c.small);
        EXPECT_EQ(t.cur, c.cur) << c.big << "," << c.small;
        EXPECT_EQ(t.next, c.next) << c.big << "," << c.small;
        EXPECT_EQ(t.arrow, c.arrow) << c.big << "," << c.small;
    }
}

TEST_F(RoomDetail, AnUpgradeIsCheckedAtTheTapThenSpentAndRecorded) {
    RoomBase* room = ClickRoom(4, 0, 1);
    auto* panel = Show<BuildingMain_Panel>();
    ASSERT_TRUE(ui->IsShowing<BuildingMain_Panel>());
    BuildingMain_Panel_DownCommon& down = *panel->downCommonController;
    ASSERT_TRUE(down.buildLevExcleData);
    const int mat = down.buildLevExcleData->UpgradeMat[0];
    const int need = down.buildLevExcleData->UpMatCount[0];
    auto& state = *GameDataMgr::Ins();
    // Brings the stock to one below the price whatever the new game started with. Flash then
    // redraws the button from the changed balance.
    state.SetResNum(mat, need - 1 - state.GetResNum(mat), false);
    down.Flash();
    EXPECT_EQ(down.shownType, 3);  // grey while short
    down.OnUpgradeClick();
    EXPECT_EQ(room->curRoomSave()->level_small, 1);
    EXPECT_EQ(log.Count("tip:0"), 1);
    state.SetResNum(mat, 1, false);
    // The test does not redraw between adding the last unit and this tap, so the tap itself has to
    // read the stock afresh.
    down.OnUpgradeClick();
    EXPECT_EQ(room->curRoomSave()->level_small, 2);
    EXPECT_EQ(state.GetResNum(mat), 0);
    // The amount spent is also kept in the room's own record, by material. The demolition panel
    // builds its list of returned materials from this same map.
    EXPECT_EQ(room->curRoomSave()->recordUpgradeCostDic[mat], need);
    EXPECT_EQ(log.Count("task:2:4"), 1);
}

// The hero's bonus line leaves its value to the value text beside it: no raw "{0}" on screen.
TEST_F(RoomDetail, TheHeroLineLeavesItsValueToTheTextBesideIt) {
    TranstionData texts;
    texts.transtionDataDic[75] = {"", "Axe boosts the post {0}"};
    TranstionMgr::SetData(std::move(texts));
    GameDataMgr::Ins()->data->systemUnlock[static_cast<std::size_t>(SystemUnlockType::Hero)] = true;
    // The hook answers 1001 for every room and is static, so it is cleared once the panel has
    // opened. The hero system is switched on before that too, as the panel fills its hero line
    // while opening.
    BuildingMain_Panel::deployedHeroOf = [](RoomBase&) { return 1001; };
    ClickRoom(4, 0, 1);
    auto* panel = Show<BuildingMain_Panel>();
    BuildingMain_Panel::deployedHeroOf = nullptr;
    TranstionMgr::SetData(std::nullopt);
    ASSERT_TRUE(panel->HaveHero_Obj->activeSelf());
    // The blank before {0} goes together with the placeholder, so the line ends cleanly at the
    // last word.
    EXPECT_EQ(panel->HeroOutName_Text->text(), "Axe boosts the post");
    // rfind with position 0 can match only at the start, so this asks that the value text begins
    // with a plus sign.
    EXPECT_EQ(panel->HeroOutPut_Text->text().rfind("+", 0), 0u) << panel->HeroOutPut_Text->text();
}

TEST_F(RoomDetail, NoDeleteButtonForTheOnlyDormitoryTheWeaponRoomOrTheGarage) {
    for (int kind : {2, 20, 21}) {
        ClickRoom(kind, 0, 1);
        auto* panel = Show<BuildingMain_Panel>();
        EXPECT_FALSE(panel->topCommonController->deleteBtn->gameObject()->activeSelf()) << kind;
        ui->HideUI<BuildingMain_Panel>();
        Frames(30);
    }
    // Kind 4 is the counter-case: it shows that the button does appear for a room that may be
    // demolished, so the three checks above do not pass merely because it is always hidden.
    ClickRoom(4, 0, 1);
    auto* panel = Show<BuildingMain_Panel>();
    EXPECT_TRUE(panel->topCommonController->deleteBtn->gameObject()->activeSelf());
}

// The grey (unaffordable) upgrade button asks the guide first; a guide with no answer leaves the
// shortage tip to the screen.
TEST_F(RoomDetail, TheGreyButtonAsksTheGuideThenFallsBackToTheShortageTip) {
    struct AnsweringGuide final : IGuideLackResHooks {
        int asked = 0;
        void OnLackResGrayBtnClick() override { ++asked; }
    };
    ClickRoom(4, 0, 1);
    auto* panel = Show<BuildingMain_Panel>();
    engine::ui::Button* grey = panel->downCommonController->downCommonUpgradeGaryBtn.get();
    ASSERT_TRUE(grey);
    // Invoke goes through the button's own listener, so the wiring is tested along with the
    // handler. No guide is set yet, so the screen shows the tip itself.
    grey->onClick.Invoke();
    EXPECT_EQ(log.Count("tip:0"), 1);
    AnsweringGuide answering;
    // The seam holds a raw pointer to an object on this test's stack. It is set back to null
    // before the test returns.
    ScreenSeams::guideLackRes() = &answering;
    grey->onClick.Invoke();
    ScreenSeams::guideLackRes() = nullptr;
    EXPECT_EQ(answering.asked, 1);
    EXPECT_EQ(log.Count("tip:0"), 1) << "the guide answers: the screen shows no tip of its own";
}

// A stage finished while the screen is open: the bar fills over 0.15 s, then a new stage starts
// empty; at the top stage it stays full. Reopened, it is drawn at once.
TEST_F(RoomDetail, TheLevelBarFillsIn015SecondsWhenAStageEndsWhileOpen) {
    struct Case {
        int big;
        float after;
    };
    for (const Case c : {Case{1, 0.f}, Case{5, 1.f}}) {
        RoomBase* room = ClickRoom(4, c.big - 1, 4);
        auto* panel = Show<BuildingMain_Panel>();
        BuildingMain_Panel_TopCommon& top = *panel->topCommonController;
        // At small step 4 of 5 the bar stands at 4 / 5 = 0.8, which is where both animations
        // start.
        EXPECT_FLOAT_EQ(top.fillImg->fillAmount(), c.big - 1 >= 5 ? 1.f : 0.8f);
        room->curRoomSave()->level_big = c.big;
        room->curRoomSave()->level_small = 0;
        // The record was changed behind the panel's back. Flash compares it with what was drawn,
        // finds the stage ended and starts the fill towards 1.
        top.Flash();
        Frames(5);  // 0.083 s
        EXPECT_GT(top.fillImg->fillAmount(), 0.8f) << c.big;
        EXPECT_LT(top.fillImg->fillAmount(), 1.f) << c.big;
        Frames(6);  // 0.18 s
        // Eleven frames in total are 0.183 s, past the 0.15 s fill. Stage 1 has then dropped to 0
        // for its new run, while stage 5 has nothing further and stays at 1.
        EXPECT_FLOAT_EQ(top.fillImg->fillAmount(), c.after) << c.big;
        ui->HideUI<BuildingMain_Panel>();
        Frames(30);
        // The reference taken before hiding is used again here, so the manager must keep the
        // loaded panel and show the same object when it reopens.
        Show<BuildingMain_Panel>();
        EXPECT_FLOAT_EQ(top.fillImg->fillAmount(), c.big >= 5 ? 1.f : 0.f) << "reopened: drawn at once";
        ui->HideUI<BuildingMain_Panel>();
        Frames(30);
    }
}

// ---------------------------------------------------------------- kind views

TEST(RoomDetailViews, BunksFillTwoByTwoWithTheOddSleeperLast) {
    auto bunks = [](int places, int residents) {
        std::vector<int> out;
        // Two places make one bunk and the division drops an odd place, so 5 places give 2 bunks.
        for (int i = 0; i < places / 2; ++i) out.push_back(BuildingMain_Panel_BedOnlyController::BunkState(i, residents));
        return out;
    };
    // State 2 means both beds are taken, 1 means one is, and 3 means the bunk is empty. Three
    // residents fill the first bunk and leave one for the second.
    EXPECT_EQ(bunks(5, 3), (std::vector<int>{2, 1}));
    EXPECT_EQ(bunks(5, 4), (std::vector<int>{2, 2}));
    EXPECT_EQ(bunks(6, 0), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(bunks(6, 1), (std::vector<int>{1, 3, 3}));
}

// The medical view counts the room's beds, not its staff places, occupied beds first.
TEST_F(RoomDetail, TheMedicalViewDrawsTheRoomsBedsOccupiedFirst) {
    auto* room = ClickRoom<Room_Medical>(3, 1, 1);
    room->bedList = {true, false, true, false, true};  // true: free
    auto* panel = Show<BuildingMain_Panel>();
    BuildingMain_Panel_MedicalController& view = *panel->medicalController;
    ASSERT_TRUE(view.gameObject()->activeSelf()) << "the medical room has the bed view";
    // The beds at index 1 and 3 are not free, so 2 of 5 are occupied. The entries show these two
    // first, not at their places in bedList.
    EXPECT_EQ(view.bedCountText->text(), "2/5");
    std::vector<bool> used;
    for (const auto& it : view.ItemList)
        if (it->gameObject()->activeSelf()) used.push_back(it->usedObj->activeSelf());
    EXPECT_EQ(used, (std::vector<bool>{true, true, false, false, false}));
}

// ---------------------------------------------------------------- dishes

using Dish = BuildScreens;

TEST_F(Dish, LocksFollowTheCanteensLevelAndAChoiceRedrawsTheEntries) {
    ClickRoom(1, 0, 1);
    auto* panel = Show<Dish_Panel>();
    ASSERT_EQ(panel->canteenItemList.size(), 3u);
    auto states = [panel] {
        std::vector<BuildingMain_CanteenItem::State> s;
        for (auto& it : panel->canteenItemList) s.push_back(it->state);
        return s;
    };
    using S = BuildingMain_CanteenItem::State;
    EXPECT_EQ(states(), (std::vector<S>{S::Current, S::Locked, S::Locked}));
    slotSave->curRoom->level_big = 1;  // shown level 2
    // The level was raised directly in the record, so the entries are redrawn by hand. The second
    // dish opens, while the third still waits for a higher level.
    panel->FlashCanteenItem();
    EXPECT_EQ(states(), (std::vector<S>{S::Current, S::Selectable, S::Locked}));
    panel->canteenItemList[1]->OnSelect();
    EXPECT_EQ(GameDataMgr::Ins()->GetCanteenDishSaveData(-1)->curID, 2);
    // No redraw is called here: OnSelect writes the choice and refreshes every entry, so the
    // former dish returns to selectable.
    EXPECT_EQ(states(), (std::vector<S>{S::Selectable, S::Current, S::Locked}));
}

TEST_F(Dish, ASavedDishOutsideTheTableShowsDishOneWithoutWritingIt) {
    GameDataMgr::Ins()->GetCanteenDishSaveData(-1)->curID = 9;
    // Only the displayed dish falls back to 1. The read must not repair the save, so the 9 is
    // still there afterwards.
    EXPECT_EQ(BuildingMain_CanteenItem::CurrentDish(), 1);
    EXPECT_EQ(GameDataMgr::Ins()->GetCanteenDishSaveData(-1)->curID, 9);
}

// ---------------------------------------------------------------- demolition

using Demolish = BuildScreens;

TEST_F(Demolish, TheListShowsWhatComesBackInFullAndHidesLeftoverEntries) {
    auto* panel = Show<BuildingMain_Delete_Panel>(std::make_shared<BuildingMain_Delete_PanelData>(1));
    EXPECT_FALSE(ui->IsShowing<BuildingMain_Delete_Panel>()) << "no room: the stale target closes the panel";
    // The panel keeps plain pointers to these records, so they must live until the last
    // FlashBuild. Setting roomSaveOnShow by hand stands in for a clicked room, which this test
    // does not have.
    RoomSave five, three;
    five.recordUpgradeCostDic = {{1, 7}, {2, 10}, {3, 4}, {4, 1}, {5, 2}};
    three.recordUpgradeCostDic = {{1, 7}, {2, 10}, {3, 4}};
    panel->roomSaveOnShow = &five;
    panel->FlashBuild();
    // Each material in the map gets an entry in order of its id, with the amount that was
    // recorded.
    ASSERT_EQ(panel->itemList.size(), 5u);
    EXPECT_EQ(panel->itemList[0]->GetMatIdAndCount(), (std::pair<int, int>{1, 7}));  // not floor(rate x 7)
    panel->roomSaveOnShow = &three;
    panel->FlashBuild();
    EXPECT_TRUE(panel->itemList[2]->gameObject()->activeSelf());
    // The second list has three materials, so the fourth and fifth entries from the first draw are
    // kept but switched off. Left on, they would still show the earlier room's materials.
    EXPECT_FALSE(panel->itemList[3]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->itemList[4]->gameObject()->activeSelf());
}

TEST_F(Demolish, AFailedConfirmationClearsConfirmingAndKeepsThePanel) {
    auto* panel = Show<BuildingMain_Delete_Panel>(std::make_shared<BuildingMain_Delete_PanelData>(1));
    panel->OnConfirm();  // no room manager: refused
    // Nothing later in this test lowers the flag, so OnConfirm must have done so itself on the
    // path where it is refused.
    EXPECT_FALSE(panel->confirming);
}

}  // namespace
