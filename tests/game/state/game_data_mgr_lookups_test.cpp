// Room and tower lookups on a fake slot map: counts from the save, pickers in slot-map order,
// the door-plot rule, the cached special rooms and the tower pickers.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/hub_fakes.h"

namespace {

using namespace hub_test;
using RL = RoomLayout;

// Short access to the manager and its slot saves for tests that build rooms on the fake map and
// then ask the lookups about them.
class Lookup : public HubTest {
protected:
    static GameDataMgr& Mgr() { return *GameDataMgr::Ins(); }
    // Returns a reference into the live save, so a change made through it is what the next lookup
    // sees. at() throws for a slot that the save does not hold.
    static BuildingSave& SaveOf(RL key) { return Mgr().GetRoomTabSaveList(-1)->at(key); }
};

TEST_F(Lookup, CountsAndLevelsReadTheSave) {
    map.AddRoom(RL::RL_2_1, RoomType::farm, 1, 1);  // rank 6, big level 2 in task terms
    map.AddRoom(RL::RL_2_2, RoomType::farm, 0, 3);
    FakeRoom& c = map.AddRoom(RL::RL_2_3, RoomType::canteen);
    c.save->curWorker = 2;
    map.AddRoom(RL::RL_2_4, RoomType::farm).save->curWorker = 1;
    SaveOf(RL::RL_2_4).tabState = RoomTabState::RS_underConst;  // not built yet: never counted

    EXPECT_EQ(Mgr().GetBuildCount(10), 2);
    // The best counted farm has rank 6, so level 6 is reached and 7 is not. The counts below use
    // big levels: only the first farm reaches 2, while both reach 1.
    EXPECT_TRUE(Mgr().IsBuildArrivedLevel(10, 6));
    EXPECT_FALSE(Mgr().IsBuildArrivedLevel(10, 7));
    EXPECT_EQ(Mgr().GetBuildArrivedLevelCount(10, 2), 1);
    EXPECT_EQ(Mgr().GetBuildArrivedLevelCount(10, 1), 2);
    EXPECT_EQ(Mgr().GeBuildRoomAllWorkerNumber(1), 2);
    // The only farm with a worker is the one under construction, so the sum is 0 and not 1.
    EXPECT_EQ(Mgr().GeBuildRoomAllWorkerNumber(10), 0);
    // Compared before and after the change, so the test does not depend on how many slots the
    // starting save has unlocked.
    const int unlocked = Mgr().GetUnlockBuildCount();
    SaveOf(RL::RL_2_5).tabState = RoomTabState::RS_unlock;
    EXPECT_EQ(Mgr().GetUnlockBuildCount(), unlocked + 1);
}

TEST_F(Lookup, ExtremesTakeTheFirstOfEquals) {
    map.AddRoom(RL::RL_2_1, RoomType::farm, 0, 3);
    map.AddRoom(RL::RL_2_2, RoomType::farm, 0, 3);
    map.AddRoom(RL::RL_2_3, RoomType::farm, 1, 2);
    map.AddRoom(RL::RL_2_4, RoomType::farm, 1, 2);
    // Two rooms share the lowest rank and two share the highest. Each picker must return the one
    // that comes first in the slot map.
    EXPECT_EQ(Mgr().GetBuildLowerestLevelItem(10)->Layout(), RL::RL_2_1);
    EXPECT_EQ(Mgr().GetBuildHightestLevelItem(10)->Layout(), RL::RL_2_3);
    // Below big level 2 in task terms: only the rank-3 rooms; the first of them.
    EXPECT_EQ(Mgr().GetBuildHightestLevelItem(10, 2)->Layout(), RL::RL_2_1);
    EXPECT_EQ(Mgr().GetBuildLowerestLevelItem(1), nullptr);
    logs.Clear();
    // The limit is exclusive: no farm lies below big level 1, so the result is null and the
    // player's log line is written. The log is cleared first so that the line must come from this
    // call.
    EXPECT_EQ(Mgr().GetBuildHightestLevelItem(10, 1), nullptr);
    EXPECT_TRUE(logs.Contains("找不到合适的建筑物去升级，或许该建筑物未解锁"));
}

TEST_F(Lookup, FreeWorkplacePrefersFewestWorkersThenLowestRank) {
    struct R {
        RL key;
        int saved, rank;
    } rooms[] = {{RL::RL_2_1, 2, 4}, {RL::RL_2_2, 1, 7}, {RL::RL_2_3, 1, 3}};
    for (auto& r : rooms) {
        FakeRoom& room = map.AddRoom(r.key, RoomType::lumber_plant, 0, r.rank);
        // The worker count in the save and the one on the live room are set apart: the saved count
        // ranks the rooms, while the live count against maxWorker decides whether a room is full.
        room.save->curWorker = r.saved;
        room.curWorker = 0;
        room.maxWorker = 3;
    }
    // Rooms 2_2 and 2_3 both have one saved worker, against two in 2_1. The tie goes to the lower
    // rank, 3 before 7.
    EXPECT_EQ(Mgr().GeHighWorkerBuildRoom(4, 99)->Layout(), RL::RL_2_3);
    map.SlotFor(RL::RL_2_3)->room->curWorker = 3;  // full now
    map.SlotFor(RL::RL_2_2)->room->curWorker = 3;
    EXPECT_EQ(Mgr().GeHighWorkerBuildRoom(4)->Layout(), RL::RL_2_1);  // the one left
    map.SlotFor(RL::RL_2_1)->room->curWorker = 3;
    EXPECT_EQ(Mgr().GeHighWorkerBuildRoom(4), nullptr);
}

TEST_F(Lookup, DoorPlotsAreKeptForTheirRooms) {
    // Locks all slots first, so that the plots opened below are the only candidates and the
    // starting save cannot supply another.
    for (auto& [key, save] : *Mgr().GetRoomTabSaveList(-1)) save.tabState = RoomTabState::RS_lock;
    SaveOf(RL::RL_1_1).tabState = RoomTabState::RS_waitUnlock;
    SaveOf(RL::RL_1_2).tabState = RoomTabState::RS_waitUnlock;
    EXPECT_EQ(Mgr().GetCanBuildCell(5), nullptr);  // the door plots are the only empty ones
    // Kind 20 gets the first door plot and kind 21 the second, while an ordinary kind such as 5 is
    // turned away from both until 3_2 opens.
    EXPECT_EQ(Mgr().GetCanBuildCell(20)->Layout(), RL::RL_1_1);
    EXPECT_EQ(Mgr().GetCanBuildCell(21)->Layout(), RL::RL_1_2);
    SaveOf(RL::RL_3_2).tabState = RoomTabState::RS_waitUnlock;
    EXPECT_EQ(Mgr().GetCanBuildCell(5)->Layout(), RL::RL_3_2);
    SaveOf(RL::RL_1_2).tabState = RoomTabState::RS_pendingUnlock;
    // This picker looks for RS_pendingUnlock, not for RS_waitUnlock: plot 1_1 is still in the
    // latter state, and kind 20 gets null.
    EXPECT_EQ(Mgr().GetWaitUnlcokCell(20), nullptr);
    EXPECT_EQ(Mgr().GetWaitUnlcokCell(21)->Layout(), RL::RL_1_2);
    map.slotOrder.insert(map.slotOrder.begin(), nullptr);  // an absent item is skipped
    EXPECT_EQ(Mgr().GetCanBuildCell(20)->Layout(), RL::RL_1_1);

    // Starts as true so that the false written by the call can be seen. The item is returned even
    // when its room is not built, and the flag tells the two situations apart.
    bool unlock = true;
    EXPECT_EQ(Mgr().GetWeaponBuildItem(unlock)->Layout(), RL::RL_1_1);
    EXPECT_FALSE(unlock);
    map.AddRoom(RL::RL_1_2, RoomType::explore);
    EXPECT_EQ(Mgr().GetExploreBuildItem(unlock)->Layout(), RL::RL_1_2);
    EXPECT_TRUE(unlock);
}

TEST_F(Lookup, CachedRoomsOutliveDemolitionButNotTheGameData) {
    // A lookup that finds nothing must not be remembered, or the weapon room added next would stay
    // hidden.
    EXPECT_EQ(Mgr().GetBulletBuildingSaveData(), nullptr);  // none yet, and nothing cached
    map.AddRoom(RL::RL_1_1, RoomType::weapon);
    FakeRoom& garage = map.AddRoom(RL::RL_1_2, RoomType::explore);
    BuildingSave* weapon = Mgr().GetBulletBuildingSaveData();
    ASSERT_EQ(weapon, &SaveOf(RL::RL_1_1));
    EXPECT_EQ(Mgr().GetExplorRoomSaveData(), garage.save);
    EXPECT_EQ(Mgr().GetExploreRoomBase(), &garage);

    SaveOf(RL::RL_1_1).tabState = RoomTabState::RS_waitUnlock;  // demolished
    SaveOf(RL::RL_1_1).curRoom.reset();
    // The slot's save outlives its room, so the cached pointer stays valid and is returned
    // although a fresh search would find no weapon room.
    EXPECT_EQ(Mgr().GetBulletBuildingSaveData(), weapon);

    // A new game replaces every save: the caches are taken again, never read through. (The old
    // data is kept alive so that its memory is not reused for the new saves.)
    std::unique_ptr<GameData> old = std::move(Mgr().data);
    NewGame();
    EXPECT_EQ(Mgr().GetBulletBuildingSaveData(), nullptr);
    EXPECT_EQ(Mgr().GetExplorBuildingSaveData(), nullptr);
    // The fake rooms belong to the map and not to the game data, so they are removed by hand
    // before the live room lookup is checked.
    map.rooms.clear();
    EXPECT_EQ(Mgr().GetExploreRoomBase(), nullptr);
}

TEST_F(Lookup, UnknownRoomKindsAreSkippedWithOneLog) {
    map.AddRoom(RL::RL_2_1, RoomType::farm);
    // Changed in the save after the room was added, so the slot holds a room whose kind the
    // lookups do not know.
    SaveOf(RL::RL_2_1).curRoom->RoomId = 40;
    logs.Clear();
    EXPECT_EQ(Mgr().GetBuildCount(40), 0);
    EXPECT_EQ(Mgr().GetBuildLowerestLevelItem(40), nullptr);
    // Two lookups have passed over slot 21, which is RL_2_1, yet the line appears once, so the
    // warning is not repeated with every call.
    EXPECT_EQ(logs.Count("slot 21 holds a room of unknown kind 40"), 1u);
}

// A tower place that is set field by field. Save() returns null when there is no tower, so a
// picker has to check for that before it reads a level.
struct FakeTower : IHubTowerItem {
    RoomTabState state = RoomTabState::RS_unlock;
    bool hasTower = true;
    TowerSave save;
    bool crew = false;
    RoomTabState ItemState() const override { return state; }
    bool HasTower() const override { return hasTower; }
    TowerSave* Save() override { return hasTower ? &save : nullptr; }
    bool HasCrew() const override { return crew; }
};

// Only the count and the item access matter to the pickers; the other methods are stubs that
// satisfy the interface. Items may be null, and the index is not checked.
struct FakeTowers : IStateTowerHooks {
    std::vector<IHubTowerItem*> items;
    int TowerItemCount() override { return static_cast<int>(items.size()); }
    IHubTowerItem* TowerItemAt(int i) override { return items[static_cast<std::size_t>(i)]; }
    bool HasTowerSlot(const engine::Ref<Tower>&) override { return true; }
    TowerSave* SaveOf(const engine::Ref<Tower>&) override { return nullptr; }
    void AddEmployee(const engine::Ref<Tower>&) override {}
    void BuildTower(const engine::Ref<TowerWaitUnlock>&, int) override {}
    void UpgradeTower(const engine::Ref<Tower>&) override {}
    void AdvanceTower(const engine::Ref<Tower>&, int) override {}
    void RemoveTower(const engine::Ref<Tower>&) override {}
};

TEST_F(Lookup, TowerPickers) {
    const auto& bases = TowerBase_ExcleData::GetArray();
    ASSERT_GE(bases.size(), 2u);
    // Takes the row with the lower ShowUiLv from the real table, so the expectations follow the
    // table's data and not fixed numbers.
    const int lowId = bases[0].ShowUiLv <= bases[1].ShowUiLv ? bases[0].ID : bases[1].ID;
    const int lowLv = std::min(bases[0].ShowUiLv, bases[1].ShowUiLv);
    FakeTower a, b, c, foundation;
    a.save.id_new = lowId, a.save.level = 3, a.crew = true;
    b.save.id_new = 999999, b.save.level = 2;  // no TowerBase row: never its numbers
    c.save.id_new = lowId, c.save.level = 2;
    foundation.state = RoomTabState::RS_waitUnlock, foundation.hasTower = false;
    FakeTowers towers;
    towers.items = {nullptr, &a, &b, &foundation, &c};
    slots.Set(StateHooks::Get().towers, &towers);

    // The limit is exclusive, so lowLv + 1 lets in a and c, which share a row. The first one wins,
    // and b has no row to compare.
    EXPECT_EQ(Mgr().GetTowerHightestLevelItem(lowLv + 1), &a);  // first of the smallest
    // This picker goes by the saved level and needs no table row: b and c both have level 2, below
    // the 3 of a, and b comes first.
    EXPECT_EQ(Mgr().GetTowerLowerLevelItem(), &b);
    EXPECT_EQ(Mgr().GetTower_LockedCell(), &foundation);
    // Passes over a, which has a crew, and takes the next standing tower. The foundation has no
    // crew either, but it has no tower.
    EXPECT_EQ(Mgr().GetUnlockTowerAndNoPeople(), &b);
    EXPECT_EQ(Mgr().GetTowerPeopleCount(), 1);
    logs.Clear();
    EXPECT_EQ(Mgr().GetTowerHightestLevelItem(lowLv), nullptr);
    EXPECT_TRUE(logs.Contains("找不到合适的用来升级的塔，也许塔没解锁"));

    // The counts below read the saved list of the scene, not the items of the fake, so the list is
    // filled separately.
    auto& saved = Scene().towersSave;
    saved.clear();
    saved.push_back(std::make_unique<TowerSave>());
    saved.push_back(nullptr);
    saved.push_back(std::make_unique<TowerSave>());
    saved[0]->id_new = lowId;
    saved[2]->id_new = 999999;
    // The null entry is skipped, and the tower without a table row still counts as built. The
    // count by level leaves it out, which is why that gives 1 and not 2.
    EXPECT_EQ(Mgr().GetTowerBuildCount(), 2);
    EXPECT_EQ(Mgr().GetTowerLevelBuildCount(lowLv), 1);
    EXPECT_EQ(Mgr().GetTowerLevelBuildCount(lowLv + 1), 0);
}

}  // namespace
