// Building and upgrade rules: level rows, the clicked room's figures, build conditions and caps,
// the build confirmation, upgrade and advance, lands, guide costs and feature unlocks.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/base/room_base.h"
#include "game/base/wait_unlock.h"
#include "support/hub_fakes.h"

namespace {

using namespace hub_test;
using RL = RoomLayout;

// A room the world can click: the base's room object, which is also the rules' view of it, with
// the save, kind, slot and staff count the test gives it.
struct ClickableRoom : RoomBase {
    // Points into the map's slot and is not owned. It is null until Click sets it, and the rules
    // write levels and costs through it.
    RoomSave* save = nullptr;
    RoomType kind = RoomType::canteen;
    RoomLayout layout = RoomLayout::RL_None;
    int workers = 0;
    RoomSave* Save() override { return save; }
    RoomType Kind() const override { return kind; }
    RoomLayout Layout() const override { return layout; }
    // Zero by default, so a clicked room starts unstaffed unless the test sets workers.
    int CurWorker() const override { return workers; }
};

// Fixture for the rules that act on the selected room. Click gives the hub a selection, and the
// hub's own methods then work on clickRoomBase and that room's save.
class BuildRules : public HubTest {
protected:
    // The objects go before the base fixture's tear-down, while the map that their save pointers
    // lead into is still there.
    void TearDown() override {
        for (auto* go : objects) engine::Object::DestroyImmediate(go);
        HubTest::TearDown();
    }
    // Selects a room of the kind at (big, small) on the slot.
    ClickableRoom& Click(RL key, RoomType kind, int big, int small) {
        // The map's room has to exist first, because the save pointer below is taken from the
        // slot's curRoom.
        map.AddRoom(key, kind, big, small);
        engine::GameObject* go = objects.emplace_back(engine::GameObject::Create("room"));
        ClickableRoom* r = go->AddComponent<ClickableRoom>();
        r->save = map.SlotFor(key)->save->curRoom.get();
        r->kind = kind;
        r->layout = key;
        // The hub keeps one selection, so a later Click replaces the earlier one without
        // destroying its object.
        H().clickRoomBase = r;
        return *r;
    }
    // Raw pointers to the objects made by Click and by the tests themselves. Whatever is put here
    // is destroyed in TearDown.
    std::vector<engine::GameObject*> objects;
};

// A big level spans five rows. The current row is big x 5 + small - 1 and the upgrade row is one
// further, both held at 24. So (1, 1) gives 5 and 6, while (4, 5) would give 24 and 25 and the
// second is cut to 24. (0, 5) and (1, 0) share row 4, since an advance alone changes no figures.
TEST_F(BuildRules, RowIndices) {
    struct Case {
        int big, small, current, upgrade;
    } cases[] = {{0, 1, 0, 1}, {0, 5, 4, 5}, {1, 0, 4, 5}, {1, 1, 5, 6}, {4, 5, 24, 24}, {5, 0, 24, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalMethod::GetCurrentBuildLevelRowIndex(c.big, c.small), c.current) << c.big << "," << c.small;
        EXPECT_EQ(GlobalMethod::GetUpgradeBuildLevelRowIndex(c.big, c.small), c.upgrade) << c.big << "," << c.small;
    }
}

// Covers two kinds of lookup: through the clicked room, and directly by kind, big and small level.
TEST_F(BuildRules, ClickedRoomRowsAndMissingRows) {
    // This level lies past the end of the sheet, yet the clicked room still reads a row near the
    // end.
    Click(RL::RL_2_1, RoomType::lumber_plant, 5, 1);
    ASSERT_NE(H().GetClickBuildLevelExcleData(), nullptr);
    EXPECT_EQ(H().GetClickBuildLevelExcleData()->lv, 24);  // row 23
    EXPECT_EQ(H().GetClickBuildLevelExcleData_AddSmall_1()->lv, 25);  // row 24
    EXPECT_EQ(H().BuildLevelExcleData(4, 1, 0)->lv, 5);  // the advance stays on the row of (0, 5)
    // A kind or level the sheet lacks reads nothing, never the first row's numbers.
    EXPECT_EQ(H().BuildLevelExcleData(77, 0, 1), nullptr);
    // The same level (5, 1) asked for directly finds no row, so callers of this lookup must be
    // ready for null.
    EXPECT_EQ(H().BuildLevelExcleData(4, 5, 1), nullptr);
    // Starting at -1 shows that both outputs are really written as zero and not just left alone.
    float output = -1, costTime = -1;
    // Only the save's id changes and the room object's kind stays a lumber plant, so the figures
    // are looked up by the saved id.
    map.SlotFor(RL::RL_2_1)->save->curRoom->RoomId = 77;
    H().GetBuildOutPutAndCostTime(output, costTime);
    EXPECT_EQ(output, 0.f);
    EXPECT_EQ(costTime, 0.f);
}

// The output grows with the staff, but an empty room shows the figures of one worker instead of
// zero.
TEST_F(BuildRules, CycleFiguresShowAtLeastOneWorker) {
    ClickableRoom& room = Click(RL::RL_2_1, RoomType::lumber_plant, 0, 4);
    const BuildLevel_ExcleField* row = H().GetClickBuildLevelExcleData();
    ASSERT_NE(row, nullptr);
    float output = 0, costTime = 0;
    H().GetBuildOutPutAndCostTime(output, costTime);
    EXPECT_FLOAT_EQ(output, static_cast<float>(row->OutPutMat));
    EXPECT_FLOAT_EQ(costTime, row->CostTime);
    room.workers = 3;
    // The buff value is a percentage: 50 on kind 4 makes the factor 1.5, which multiplies the
    // output of the three workers.
    GlobalBuffMgr::AddBuffAuto(BuffEffectType::RoomOutput_101, 50, std::vector<int>{4});
    H().GetBuildOutPutAndCostTime(output, costTime);
    EXPECT_FLOAT_EQ(output, 1.5f * 3.f * static_cast<float>(row->OutPutMat));
}

// The conditions are tested in a fixed order, and the number of the first unmet one comes back
// through the second argument. Each step below satisfies one more condition, so the number climbs
// from 1 to 3 and becomes 0 on success.
TEST_F(BuildRules, BuildConditionsInOrder) {
    BuildBase_ExcleField row{};
    row.ID = 5;
    row.BuildCond0 = {4, 3};  // a lumber room at rank 3
    row.BuildCond1 = 2;       // two lands besides the door's
    row.BuildCond2 = 6;       // six places
    short fail = -1;
    EXPECT_FALSE(GlobalMethod::CheckMeetCondition(row, fail));
    EXPECT_EQ(fail, 1);
    map.AddRoom(RL::RL_2_1, RoomType::lumber_plant, 0, 3);
    EXPECT_FALSE(GlobalMethod::CheckMeetCondition(row, fail));
    EXPECT_EQ(fail, 2);
    // Land 1 is the door's and does not count towards the condition, so lands 2 and 3 make up the
    // two that are asked for.
    OpenLands({1, 2});
    OpenLands({3}, RoomTabState::RS_underConst);  // building counts as open
    EXPECT_FALSE(GlobalMethod::CheckMeetCondition(row, fail));
    EXPECT_EQ(fail, 3);
    map.AddRoom(RL::RL_2_2, RoomType::dorm).maxWorker = 6;
    EXPECT_TRUE(GlobalMethod::CheckMeetCondition(row, fail));
    EXPECT_EQ(fail, 0);
}

// With no land besides the door's the first cap still applies. With all seven lands open, six of
// them besides the door's, the last of the six caps is reached. The advertisement reward limit
// grows with the lands too, from 300 to 1000.
TEST_F(BuildRules, BuildCapWithOnlyTheDoorLand) {
    BuildBase_ExcleField row{};
    row.BuildCap = {1, 2, 3, 4, 5, 6};
    // Locks every land first, so that the counts depend only on what this test opens.
    for (auto& s : Scene().buildLayoutUnlock) s = RoomTabState::RS_lock;
    OpenLands({1});
    EXPECT_EQ(GlobalMethod::GetMaxBuildCount(row), 1);
    EXPECT_EQ(H().GetMaxADRewardMatCount(), 300);
    OpenLands({2, 3, 4, 5, 6, 7});
    EXPECT_EQ(GlobalMethod::GetMaxBuildCount(row), 6);
    EXPECT_EQ(H().GetMaxADRewardMatCount(), 1000);
}

TEST_F(BuildRules, ConfirmBuildHandsTheKindToThePlot) {
    engine::GameObject* go = objects.emplace_back(engine::GameObject::Create("plot"));
    H().waitUnlock = go->AddComponent<WaitUnlock>();
    // One record per build type, found at BuildType - 1. Zero means that any unlock order above it
    // is stored.
    Scene().buildTypeRecordUnlockOrder = {0, 0, 0};
    // A kind the sheet lacks reads its first row (a canteen): refused, not built as a canteen.
    EXPECT_FALSE(H().ConfirmBuild(99, true));
    EXPECT_TRUE(logs.Contains("ConfirmBuild: BuildBase has no row for kind 99"));
    // The refusal comes before any effect: neither the plot nor the build list hears of it.
    EXPECT_TRUE(log.calls.empty());

    const BuildBase_ExcleField& farm = BuildBase_ExcleData::GetDataByID(10);
    EXPECT_TRUE(H().ConfirmBuild(10, true));
    // The plot is given the kind first, and the build list is hidden after that.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"plotClick:10", "buildList:hide"}));
    // Confirming raises the record of the farm's build type from 0 to the row's unlock order.
    EXPECT_EQ(Scene().buildTypeRecordUnlockOrder[static_cast<std::size_t>(farm.BuildType - 1)], farm.BuildUnlock);
    // Never lowered.
    Scene().buildTypeRecordUnlockOrder[static_cast<std::size_t>(farm.BuildType - 1)] = 50;
    // This overload takes the row and the kind separately, so no lookup by id is needed.
    EXPECT_TRUE(H().ConfirmBuild(farm, false, 10));
    // The record is a running maximum. A confirmation with a lower unlock order leaves the 50 in
    // place.
    EXPECT_EQ(Scene().buildTypeRecordUnlockOrder[static_cast<std::size_t>(farm.BuildType - 1)], 50);
}

// The number in the logged calls is the room's slot, so 21 stands for RL_2_1. Each stage clears
// the log to check only its own calls.
TEST_F(BuildRules, UpgradeAndAdvance) {
    Click(RL::RL_2_1, RoomType::dorm, 0, 5);
    RoomSave& dorm = *map.SlotFor(RL::RL_2_1)->save->curRoom;
    H().OnBuildUpgrade();
    // An upgrade only adds one small level. It does not roll over from 5 into the next big level,
    // which is left to the advance.
    EXPECT_EQ(dorm.level_small, 6);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"upLevel:21", "markers:21"}));

    // A dormitory's stations count twice: 4 x 2 over its maximum, so only the level moves.
    const int maxWorkers = BuildBase_ExcleData::GetDataByID(2).MaxWorkerNumber;
    // With a maximum of 6 this is 4 stations, counted as 8, so the level changes but the room gets
    // no advance call.
    dorm.curWorkstation = maxWorkers / 2 + 1;
    log.calls.clear();
    H().OnBuildAdvance();
    EXPECT_EQ(dorm.level_big, 1);
    // An advance starts the new big level at small level 0.
    EXPECT_EQ(dorm.level_small, 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"markers:21"}));
    // Exactly at the limit: with a maximum of 6, 3 stations count as 6 and the room is told to
    // advance.
    dorm.curWorkstation = maxWorkers / 2;
    log.calls.clear();
    H().OnBuildAdvance();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"advance:21", "markers:21"}));

    Click(RL::RL_2_2, RoomType::canteen, 1, 5);
    log.calls.clear();
    H().OnBuildAdvance();  // to big level 2: the dish guide is asked
    // The guide is asked after the room has advanced and before the markers are refreshed.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"advance:22", "guide:switchDish", "markers:22"}));
    log.calls.clear();
    H().OnBuildDelete();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"delete:22"}));
}

// Costs are added up per material in the save of the clicked room, and the same bookkeeping is
// kept for towers.
TEST_F(BuildRules, RefundRecord) {
    Click(RL::RL_2_1, RoomType::farm, 0, 1);
    H().RecordBuildCost(1, 30);
    // The second payment of material 1 adds to the first, giving 30 + 12 = 42, and does not
    // replace it.
    H().RecordBuildCost(1, 12);
    H().RecordBuildCost(2, 5);
    const auto& rec = map.SlotFor(RL::RL_2_1)->save->curRoom->recordUpgradeCostDic;
    EXPECT_EQ(rec, (std::map<std::int32_t, std::int32_t>{{1, 42}, {2, 5}}));
    // A missing tower save is reported in the log and nothing is recorded.
    GlobalMethod::RecordTowerCost(nullptr, 1, 1);
    EXPECT_TRUE(logs.Contains("BUG"));
    TowerSave tower;
    GlobalMethod::RecordTowerCost(&tower, 3, 4);
    EXPECT_EQ(tower.recordUpgradeCostDic.at(3), 4);
}

// Walks the land queries through two states: only the door's land open, then one more open and one
// under construction.
TEST_F(BuildRules, Lands) {
    for (auto& s : Scene().buildLayoutUnlock) s = RoomTabState::RS_lock;
    OpenLands({1});
    EXPECT_EQ(GlobalMethod::GetUnlockLandLayoutCount(), 1);
    EXPECT_EQ(GlobalMethod::GetUnlockLandLayoutCount_NoDoorLand(), 0);
    EXPECT_EQ(GlobalMethod::GetLastUnlockedLandId(), 1);
    // The position index is the land id less one: land 1 gives 0, and land 2 further down gives 1.
    EXPECT_EQ(GlobalMethod::GetLastUnlockedLandLayoutPosIndex(), 0);
    // A non-zero start shows that the position is reset to the origin when the answer is false.
    glm::vec3 pos{5.f};
    EXPECT_FALSE(GlobalMethod::IsAllLandLayoutUnlock(pos));
    EXPECT_EQ(pos, glm::vec3(0.f));

    OpenLands({3});
    OpenLands({2}, RoomTabState::RS_underConst);
    // Land 3 is open and land 2 is being built. Both count, the door's land does not.
    EXPECT_EQ(GlobalMethod::GetUnlockLandLayoutCount_NoDoorLand(), 2);
    EXPECT_TRUE(GlobalMethod::IsLandLayoutUnlock(2));
    EXPECT_FALSE(GlobalMethod::IsLandLayoutUnlock(4));
    EXPECT_EQ(GlobalMethod::GetLastUnlockedLandId(), 2);  // unlock order 1, 3, 2, ...
    EXPECT_EQ(GlobalMethod::GetLastUnlockedLandLayoutPosIndex(), 1);
    // True here does not mean that every land is open, as land 4 is still locked two checks above.
    EXPECT_TRUE(GlobalMethod::IsAllLandLayoutUnlock(pos));  // land 3 is the last exactly open

    auto& slots = *GameDataMgr::Ins()->GetRoomTabSaveList(-1);
    slots.at(RL::RL_1_1).tabState = RoomTabState::RS_unlock;
    slots.at(RL::RL_1_2).tabState = RoomTabState::RS_pendingUnlock;
    // A plot that is only pending does not count, so the answer stays at the first plot although
    // the second has left the locked state.
    EXPECT_EQ(GlobalMethod::GetLastUnlockedSmallPlotInLand(1), RL::RL_1_1);
    map.SlotFor(RL::RL_3_2)->pos = glm::vec3(1, 2, 3);
    // Land 3 and plot 2 together name the slot RL_3_2, whose stored position is returned.
    EXPECT_EQ(GlobalMethod::GetSmallLandPosition(3, 2), glm::vec3(1, 2, 3));
}

TEST_F(BuildRules, GuideCostsSumConsecutiveRows) {
    // The lists already hold one unit of material 2, and the call adds to them instead of starting
    // over.
    std::vector<int> ids{2}, counts{1};
    GlobalMethod::AccumulateUpgradeMatsForGuide(4, 0, 3, 3, ids, counts);  // rows 2, 3 and 4
    // The expected sums start from the seeded lists: nothing of material 1, one unit of material
    // 2.
    int want1 = 0, want2 = 1;
    for (int lv : {3, 4, 5}) {
        // This lookup takes a row index, which is one below the level in the sheet, so levels 3 to
        // 5 are rows 2 to 4.
        const BuildLevel_ExcleField* row = GlobalMethod::FindBuildLevelRow(4, lv - 1);
        ASSERT_NE(row, nullptr);
        // UpgradeMat and UpMatCount run in parallel: the count at j belongs to the material at j.
        for (std::size_t j = 0; j < row->UpgradeMat.size(); ++j)
            (row->UpgradeMat[j] == 1 ? want1 : want2) += row->UpMatCount[j];
    }
    // A known material keeps its place and a new one is appended, which is why 2 comes before 1.
    EXPECT_EQ(ids, (std::vector<int>{2, 1}));
    EXPECT_EQ(counts, (std::vector<int>{want2, want1}));
}

// A feature is announced when its value reaches the threshold and its flag is still clear. The
// flag is then set, so later checks stay silent.
TEST_F(BuildRules, FeatureUnlocksAnnounceOnce) {
    const int tech = GameConst::Ins()->SystemUnlcokTech;
    ASSERT_GT(tech, 0);
    auto& announced = GameDataMgr::Ins()->data->systemUnlock;
    // The third flag starts set, which is what silences the hero check near the end.
    announced = {false, false, true};
    H().CheckSystemUnlock(tech - 1, SystemUnlockType::Tech);
    EXPECT_TRUE(log.calls.empty());
    H().CheckSystemUnlock(tech, SystemUnlockType::Tech);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"home:unlock:0", "unlockScreen:0"}));
    EXPECT_TRUE(announced[0]);
    log.calls.clear();
    // Well over the threshold, but the tech flag is set by now.
    H().CheckSystemUnlock(tech + 5, SystemUnlockType::Tech);
    H().CheckSystemUnlock(999, SystemUnlockType::Hero);  // announced already
    EXPECT_TRUE(log.calls.empty());

    H().ShowTaskGuide();
    // Showing the task guide also opens the task system itself, besides notifying the screens.
    EXPECT_TRUE(Scene().taskSaveData.isSystemUnlock);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"home:task", "unlockScreen:3", "guide:task"}));
}

}  // namespace
