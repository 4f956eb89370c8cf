#include "tools/make_fixture_save/fixture_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/config/room_rules.h"
#include "game/config/tables.h"
#include "game/state/game_data_mgr.h"
#include "tests/tools/scratch_dir.h"

namespace {

using namespace game;
using tools::fixture::FixtureKind;

constexpr FixtureKind kAllKinds[] = {FixtureKind::NewGame, FixtureKind::MidGame, FixtureKind::LateGame};

class FixtureSave : public ::testing::Test {
protected:
    void SetUp() override { tools::fixture::UseTables(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"); }
};

// A stray read of the wall clock or the seeded generator would make regenerated fixtures differ.
TEST_F(FixtureSave, SameTablesGiveTheSameBytes) {
    for (auto kind : kAllKinds) {
        SCOPED_TRACE(tools::fixture::FixtureFileName(kind));
        EXPECT_EQ(tools::fixture::MakeFixtureBytes(kind), tools::fixture::MakeFixtureBytes(kind));
    }
}

// Every fixture goes through the game's own reader and its checks, as the replay run loads it.
TEST_F(FixtureSave, EveryFixtureLoadsThroughTheGameReader) {
    tools_test::ScratchDir dir;
    for (auto kind : kAllKinds) {
        const auto file = dir.path() / std::string(tools::fixture::FixtureFileName(kind));
        std::string error;
        ASSERT_TRUE(tools::fixture::WriteFixture(kind, file, &error)) << error;
        LoadedGameData loaded = ReadGameDataFile(file.string());
        ASSERT_TRUE(loaded.data) << file << ": " << loaded.reason;
        EXPECT_EQ(loaded.data->guideStep, kind == FixtureKind::NewGame ? GuideStep::FirstSigninGame : GuideStep::guideOver);
    }
}

int OpenLandCount(const SceneData& s) {
    return static_cast<int>(std::count(s.buildLayoutUnlock.begin(), s.buildLayoutUnlock.end(), RoomTabState::RS_unlock));
}

// The late game is what the frame benchmark of a full shelter starts from.
TEST_F(FixtureSave, LateGameHasTheFullShelterShape) {
    auto g = tools::fixture::MakeFixtureGame(FixtureKind::LateGame);
    const SceneData& s = *g->sceneDataDic.at(1);
    EXPECT_EQ(OpenLandCount(s), 7);
    std::set<int> levels;
    int rooms = 0;
    for (const auto& [key, slot] : s.roomTabSave)
        if (slot.curRoom) {
            ++rooms;
            levels.insert(5 * slot.curRoom->level_big + slot.curRoom->level_small);
        }
    EXPECT_EQ(rooms, 25);
    EXPECT_GE(levels.size(), 5u) << "room levels should be mixed";
    EXPECT_EQ(s.towersSave.size(), 4u);
    EXPECT_GE(s.cityWallSave.level, 6);
}

struct Beds {
    int dorms = 0, beds = 0;
};

// Every survivor's bed is in a dormitory that stands, and no dormitory sleeps more than its bunks
// hold (two beds a bunk).
Beds CheckEverySurvivorHasABed(const SceneData& s) {
    std::map<RoomLayout, int> sleepers;
    for (const auto& r : s.AllRoleSavce) ++sleepers[r->dorm_Layout];
    Beds got;
    for (const auto& [key, slot] : s.roomTabSave)
        if (slot.curRoom && slot.curRoom->RoomId == static_cast<int>(RoomType::dorm)) {
            ++got.dorms;
            got.beds += 2 * slot.curRoom->curWorkstation;
            EXPECT_LE(sleepers[key], 2 * slot.curRoom->curWorkstation) << int(key);
            sleepers.erase(key);
        }
    EXPECT_TRUE(sleepers.empty()) << sleepers.size() << " beds outside a dormitory, first at "
                                  << int(sleepers.begin()->first) << " for " << sleepers.begin()->second;
    return got;
}

int DormCap(int otherLands) {
    return room_rules::BuildCap(BuildBase_ExcleData::GetDataByID(static_cast<int>(RoomType::dorm)), otherLands);
}

// Survivors come to the shelter only for free beds (two a morning, two for each new bunk, the
// broadcast room's recruits), so the late save, as the game could have written it, sleeps
// everyone, and its twelve dormitories (the cap with every land open) have all their beds taken.
// Its bullets are no more than its armoury holds.
TEST_F(FixtureSave, EveryLateSurvivorHasABedInADormitory) {
    auto g = tools::fixture::MakeFixtureGame(FixtureKind::LateGame);
    const SceneData& s = *g->sceneDataDic.at(1);
    const Beds got = CheckEverySurvivorHasABed(s);
    EXPECT_EQ(got.dorms, 12);
    EXPECT_EQ(got.beds, 120);
    EXPECT_EQ(s.AllRoleSavce.size(), 120u);
    EXPECT_LE(got.dorms, DormCap(6));

    int bulletCap = 0;
    for (const auto& [key, slot] : s.roomTabSave)
        if (slot.curRoom && slot.curRoom->RoomId == static_cast<int>(RoomType::weapon)) {
            const RoomSave& r = *slot.curRoom;
            bulletCap = std::max(bulletCap, static_cast<int>(BuildLevel_ExcleData::GetDataBySameID(
                                                             r.RoomId, room_rules::LevelPosition(r.level_big, r.level_small))
                                                             .MAX));
        }
    EXPECT_GT(bulletCap, 0);
    EXPECT_LE(s.resType.at(ResType::Bullet), static_cast<float>(bulletCap));
}

// The mid game and the towers' day (the mid game a few days on) likewise: their dormitories stand
// at the cap for their open lands, and there is one survivor for each of their beds (they had 22
// survivors for the two beds of one dormitory, and for none).
TEST_F(FixtureSave, EveryMidShelterSurvivorHasABedInADormitory) {
    for (auto kind : {FixtureKind::MidGame, FixtureKind::TowersDay}) {
        SCOPED_TRACE(tools::fixture::FixtureFileName(kind));
        auto g = tools::fixture::MakeFixtureGame(kind);
        const SceneData& s = *g->sceneDataDic.at(1);
        const Beds got = CheckEverySurvivorHasABed(s);
        EXPECT_EQ(got.dorms, DormCap(OpenLandCount(s) - 1));
        EXPECT_EQ(static_cast<int>(s.AllRoleSavce.size()), got.beds);
        // Enough hands for the wall's posts and the towers.
        EXPECT_GT(got.beds, WallBase_ExcleData::GetDataByID(s.cityWallSave.level).Worker + static_cast<int>(s.towersSave.size()));
    }
}

// The towers' day is for the towers: its sentry gun stands crewed on the first tower plot, every
// wall post has its survivor, and the armoury stands at the level the second tower plot asks for,
// its workstations and bullets those of that level.
TEST_F(FixtureSave, TowersDayHasItsCrewsAndTheArmouryTheSecondTowerPlotAsksFor) {
    auto g = tools::fixture::MakeFixtureGame(FixtureKind::TowersDay);
    const SceneData& s = *g->sceneDataDic.at(1);
    ASSERT_EQ(s.towersSave.size(), 1u);
    EXPECT_EQ(s.towersSave[0]->posIndex, 0);
    std::set<int> towerCrew, wallPosts;
    for (const auto& r : s.AllRoleSavce) {
        if (r->towerIndex >= 0) towerCrew.insert(r->towerIndex);
        if (r->wallIndex >= 0) wallPosts.insert(r->wallIndex);
    }
    EXPECT_EQ(towerCrew, std::set<int>{0});
    EXPECT_EQ(static_cast<int>(wallPosts.size()), WallBase_ExcleData::GetDataByID(s.cityWallSave.level).Worker);

    const auto& cond = TowerCond_ExcleData::GetDataByID(2).BuildCond2;
    ASSERT_EQ(cond.size(), 2u);
    int armouries = 0;
    for (const auto& [key, slot] : s.roomTabSave)
        if (slot.curRoom && slot.curRoom->RoomId == cond[0]) {
            const RoomSave& r = *slot.curRoom;
            ++armouries;
            EXPECT_GE(r.level_big + 1, cond[1]);
            const auto& row = BuildBase_ExcleData::GetDataByID(r.RoomId);
            EXPECT_EQ(r.curWorkstation, room_rules::WorkstationCount(row, r.level_big));
            const auto& level = BuildLevel_ExcleData::GetDataBySameID(r.RoomId, room_rules::LevelPosition(r.level_big, r.level_small));
            EXPECT_LE(s.resType.at(ResType::Bullet), static_cast<float>(level.MAX));
        }
    EXPECT_EQ(armouries, 1);
}

// Rooms stand where the tables allow them: a plot's own room, or a dormitory on a plot the land
// opened empty; no kind above its cap; levels within the kind; workers counted on their rooms.
TEST_F(FixtureSave, RoomsAndWorkersFollowTheTables) {
    for (auto kind : {FixtureKind::MidGame, FixtureKind::TowersDay, FixtureKind::LateGame}) {
        SCOPED_TRACE(tools::fixture::FixtureFileName(kind));
        auto g = tools::fixture::MakeFixtureGame(kind);
        const SceneData& s = *g->sceneDataDic.at(1);
        const int openLands = OpenLandCount(s);
        EXPECT_GE(openLands, 4);
        std::map<int, int> perKind, workers;
        for (const auto& r : s.AllRoleSavce)
            if (r->work_Layout != RoomLayout::RL_DOOR) ++workers[static_cast<int>(r->work_Layout)];
        bool underConst = false;
        for (const auto& [key, slot] : s.roomTabSave) {
            const int land = static_cast<int>(key) / 10, plot = static_cast<int>(key) % 10;
            underConst = underConst || slot.tabState == RoomTabState::RS_underConst;
            if (!slot.curRoom) continue;
            EXPECT_EQ(s.buildLayoutUnlock[static_cast<std::size_t>(land - 1)], RoomTabState::RS_unlock) << int(key);
            const int roomKind = slot.curRoom->RoomId;
            const auto& assart = LandAssart_ExcleData::GetArray();
            const auto own = std::find_if(assart.begin(), assart.end(),
                                          [&](const auto& row) { return row.ID == land && row.index == plot; });
            ASSERT_NE(own, assart.end());
            EXPECT_TRUE(roomKind == own->UnlockRoomID || roomKind == static_cast<int>(RoomType::dorm)) << int(key);
            const auto& row = BuildBase_ExcleData::GetDataByID(roomKind);
            EXPECT_LE(++perKind[roomKind], room_rules::BuildCap(row, openLands - 1)) << "kind " << roomKind;
            EXPECT_LE(5 * slot.curRoom->level_big + slot.curRoom->level_small, row.maxLevel);
            EXPECT_EQ(slot.curRoom->curWorker, workers[static_cast<int>(key)]) << int(key);
            EXPECT_LE(slot.curRoom->curWorker, slot.curRoom->curWorkstation) << int(key);
        }
        EXPECT_TRUE(underConst) << "one plot should be under construction";
    }
}

// A hero works in a room of its kind: every hero a fixture owns finds one standing, or it never
// appears in the chapter (the canteen's hero stayed away while the canteen plot held a dormitory).
TEST_F(FixtureSave, EveryOwnedHeroHasARoomOfItsKind) {
    constexpr int kWallSeat = 99, kCommander = 100;
    for (auto kind : {FixtureKind::MidGame, FixtureKind::TowersDay, FixtureKind::LateGame}) {
        SCOPED_TRACE(tools::fixture::FixtureFileName(kind));
        auto g = tools::fixture::MakeFixtureGame(kind);
        const SceneData& s = *g->sceneDataDic.at(1);
        std::set<int> kinds;
        for (const auto& [key, slot] : s.roomTabSave)
            if (slot.curRoom) kinds.insert(slot.curRoom->RoomId);
        ASSERT_FALSE(g->heroSaveDic.empty());
        for (const auto& [id, hero] : g->heroSaveDic) {
            const int room = HeroBase_ExcleData::GetDataByID(id).ShopID1;
            if (room == kWallSeat || room == kCommander) continue;
            EXPECT_TRUE(kinds.count(room)) << "hero " << id << " has no room of kind " << room;
        }
    }
}

}  // namespace
