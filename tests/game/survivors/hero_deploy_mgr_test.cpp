// Hero deployment over the shipped hero tables: the effect column and level clamps, the buffs
// a deployed hero applies and takes back, the spawn into a room of its kind, demolition, the
// wall seat and the cached manager bonus.
#include "tests/game/survivors/survivor_test_support.h"

#include <deque>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/survivors/hero_deploy_mgr.h"
#include "support/hub_fakes.h"
#include "support/slot_scope.h"
#include "support/config_test_support.h"

namespace survivors_test {
namespace {

using game::HeroDeployMgr;
using game::RoomType;

// A room of the chapter as deployment sees it: the shared fake's answers, holding its own save.
struct Room final : hub_test::FakeRoom {
    // The base's save pointer is aimed at this member, so the room and its save live and die
    // together.
    game::RoomSave own;
    // What World::HasPath() answers for this room; a test clears it to keep the room from hosting.
    bool path = true;
    game::PointList idle;
    Room(int k, RoomLayout at) : own(k) {
        save = &own;
        kind = static_cast<RoomType>(k);
        layout = at;
    }
    // A copy would carry a save pointer into the room it was copied from, so copying is ruled out.
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;
};

// The rooms of the chapter as deployment sees them, and the wall's hero seat.
struct World final : game::IHeroDeployWorld, game::IStateRoomMapHooks {
    // A deque builds rooms in place, which the non-copyable Room needs, and adding at the back or
    // removing at the front leaves references to the other rooms valid. The demolition test holds
    // such references across both.
    std::deque<Room> rooms;
    int seatSlot = 4, seats = 5;
    bool seatFree = true, wallUp = true, doorTakes = true;
    int managerOfficeRefreshes = 0;

    Room& Add(int kind, RoomLayout at, int idlePoints) {
        Room& r = rooms.emplace_back(kind, at);
        for (int i = 0; i < idlePoints; ++i) {
            auto* p = engine::GameObject::Create("HeroIdlePos_" + std::to_string(i));
            // Each point gets its own place: x is the room's layout number and z the point's
            // index, so the second point of a room on slot 32 is at (32, 0, 1).
            p->transform()->SetPosition({static_cast<float>(at), 0.f, static_cast<float>(i)});
            r.idle.push_back(p->transform());
        }
        return r;
    }
    // Turns the interface reference back into the test's Room by comparing addresses. A room that
    // isn't in this world gives null.
    Room* Find(game::IHubRoom& r) {
        for (auto& x : rooms)
            if (&x == &r) return &x;
        return nullptr;
    }
    // IHeroDeployWorld
    bool HasPath(game::IHubRoom& r) override { return Find(r) && Find(r)->path; }
    // The result of Find() is used unchecked, so the room must be one of this world's. The list is
    // returned by reference and lives as long as its room.
    const game::PointList& HeroIdlePoints(game::IHubRoom& r) override { return Find(r)->idle; }
    game::IHubRoom* RoomAt(RoomLayout l) override {
        for (auto& x : rooms)
            if (x.layout == l) return &x;
        return nullptr;
    }
    bool DoorPoints(game::IHubRoom&, glm::vec3&, glm::vec3&) override { return false; }
    bool WallHeroSeat(int& slot, int& n, bool& free) override {
        // The seat values are filled in even when the wall is not up; the return value alone says
        // whether there is a hero post.
        slot = seatSlot, n = seats, free = seatFree;
        return wallUp;
    }
    bool SeatWallHero(game::Role_Base&) override { return doorTakes; }
    void ReleaseWallHero(game::Role_Base&) override {}
    void RefreshManagerOffice() override { ++managerOfficeRefreshes; }
    // IStateRoomMapHooks (only the room lists are read)
    int SlotCount() override { return 0; }
    game::IHubSlot* SlotAt(int) override { return nullptr; }
    int RoomCount() override { return static_cast<int>(rooms.size()); }
    // The index is not checked: it must lie between 0 and RoomCount() - 1.
    game::IHubRoom* RoomAt(int i) override { return &rooms[static_cast<std::size_t>(i)]; }
    bool HasRoomListOf(RoomType k) override { return RoomCountOf(k) > 0; }
    int RoomCountOf(RoomType k) override {
        int n = 0;
        for (auto& r : rooms) n += r.Kind() == k;
        return n;
    }
    // The i-th room of a kind, in the order the rooms were added. The countdown touches i only on
    // rooms of that kind, as && stops at the first false: with farm, dorm, farm, asking for farm 1
    // lowers i to 0 at the first farm, passes the dorm and returns the third room. Past the last
    // one it gives null.
    game::IHubRoom* RoomOf(RoomType k, int i) override {
        for (auto& r : rooms)
            if (r.Kind() == k && i-- == 0) return &r;
        return nullptr;
    }
    void UpRoomLevel(game::IHubRoom&) override {}
    void OnBuildAdvance(game::IHubRoom&) override {}
    void OnBuildDelete(game::IHubRoom&) override {}
    void ClickWaitUnlock(const engine::Ref<game::WaitUnlock>&, int) override {}
    game::AddWorkerFailReason AddEmployee(game::IHubRoom&) override { return game::AddWorkerFailReason::None; }
    void DismissEmployee(game::IHubRoom&) override {}
    void DispatchEmployeesToAllRooms() override {}
    bool HasIdleEmployee(game::IHubRoom&) override { return false; }
    void DismissTowerEmployee(const engine::Ref<game::Tower>&) override {}
};

class HeroDeploy : public SurvivorWorld {
protected:
    void SetUp() override {
        SurvivorWorld::SetUp();
        // The old instance is destroyed first, so Ins() hands out a manager without the data of an
        // earlier test.
        game::GameDataMgr::DestroyInstance();
        auto& mgr = *game::GameDataMgr::Ins();
        mgr.data = std::make_unique<game::GameData>();
        mgr.sceneData = nullptr;
        game::GlobalBuffMgr::ResetForTests();
        // The manager bonus is cached beyond a single test, so it is dropped here and again in
        // TearDown().
        HeroDeployMgr::InvalidateManagerBonus();
        roster->OnInit();  // makes roleParent
        slots.Set(HeroDeployMgr::world(), &world);
        // One object stands behind both hooks, so deployment and the state code see the same
        // rooms.
        slots.Set(game::StateHooks::Get().roomMap, &world);
    }
    void TearDown() override {
        // The hooks point at the world member of this fixture, so they are put back before
        // anything else is taken down.
        slots.RestoreAll();
        game::GlobalBuffMgr::ResetForTests();
        HeroDeployMgr::InvalidateManagerBonus();
        game::GameDataMgr::DestroyInstance();
        SurvivorWorld::TearDown();
    }
    // Writes the save entry directly and tells HeroDeployMgr nothing, so a test has to report
    // ownership or a new level itself. Only id and level are set; an entry that already exists
    // keeps its other fields.
    game::HeroSave& Own(int id, int level = 1) {
        auto& s = game::GameDataMgr::Ins()->data->heroSaveDic[id];
        s.heroId = id;
        s.heroLevel = level;
        return s;
    }
    // Reads the amount without creating entries, which operator[] would do. A missing table,
    // effect or target all read as 0, so 0 after a removal doesn't tell whether the entry was
    // erased or brought down to zero.
    static float Buff(game::BuffEffectType k, int target) {
        auto& defs = game::GlobalBuffMgr::SkillDefs();
        if (!defs || !defs->count(k)) return 0.f;
        auto& m = defs->at(k).allBuffValue;
        auto it = m.find(target);
        return it == m.end() ? 0.f : it->second;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
    }
    // Set up as a member, so the shipped tables are in place before SetUp() runs and until after
    // world is gone.
    game::testing::TableSourceScope tables{game::ConfigTables::DirectorySource(game::testing::ContentTables())};
    World world;
};

// A column past the end becomes the last one: hero 1111 gets 22 of 30 columns but 9 of 10. A room
// hero uses its shop number less one, held within the table: shop 1 gives 0, shop 0 also 0, and
// shop 50 with 23 columns gives 22. With no columns the answer is 0.
TEST_F(HeroDeploy, EffectColumnFollowsTheHeroAndTheColumnsThereAre) {
    struct Case {
        int heroId, shop, count, column;
    } cases[] = {
        {1111, 100, 10, 9}, {1111, 100, 30, 22}, {1099, 99, 10, 9}, {1099, 99, 23, 21},
        {1003, 1, 23, 0},   {1050, 0, 23, 0},    {1050, 50, 23, 22}, {1004, 10, 0, 0},
    };
    for (const auto& c : cases) {
        // All fields but the two set below are zero, so the column can depend only on hero id,
        // shop and column count.
        game::HeroBase_ExcleField row{};
        row.HeroID = c.heroId;
        row.ShopID1 = c.shop;
        EXPECT_EQ(HeroDeployMgr::GetHeroEffIndex(&row, c.count), c.column) << c.heroId << " " << c.count;
    }
    EXPECT_EQ(HeroDeployMgr::GetHeroEffIndex(nullptr, 23), 0);
}

TEST_F(HeroDeploy, EffectValueClampsTheLevelToTheTable) {
    const auto& levels = game::HeroLevel_ExcleData::GetArray();
    ASSERT_GE(levels.size(), 2u);
    const float first = static_cast<float>(levels.front().HeroEff[9]);  // 1004 serves room 10: column 9
    const float last = static_cast<float>(levels.back().HeroEff[9]);
    // Level 0 reads the first row, just as level 1 does, and a level far past the table reads the
    // last.
    EXPECT_EQ(HeroDeployMgr::GetHeroEffValue(1004, 0), first);
    EXPECT_EQ(HeroDeployMgr::GetHeroEffValue(1004, 1), first);
    EXPECT_EQ(HeroDeployMgr::GetHeroEffValue(1004, 10'000), last);
    EXPECT_EQ(HeroDeployMgr::GetHeroEffValue(4242, 1), 0.f);  // no HeroBase row
}

TEST_F(HeroDeploy, ARoomHeroSpawnsInItsRoomWithItsBuffAndMovesItOnLevelUp) {
    world.Add(10, RoomLayout::RL_3_2, 2);  // the farm
    Own(1004);
    // The capture has to exist before the spawn, or the deployment line checked below would be
    // missed.
    engine::Log::Capture cap;
    ASSERT_TRUE(HeroDeployMgr::TrySpawnSceneHeroById(1004, nullptr));
    game::Role_Base* hero = HeroDeployMgr::FindSceneHeroById(1004);
    ASSERT_TRUE(hero);
    EXPECT_TRUE(game::GameDataMgr::Ins()->GetHeroDataSave(1004)->workeing);
    EXPECT_EQ(hero->curInRooom, RoomLayout::RL_3_2);
    bool logged = false;
    for (const auto& m : cap.Messages()) logged = logged || m.text == "hero 1004 deployed in room 10 on slot 32";
    EXPECT_TRUE(logged);
    const auto effect = game::BuffEffectType::RoomProduceSpeed_106;
    // The buff is keyed by the room number, 10. The expected amount is read through
    // GetHeroEffValue(), so the check holds whatever numbers the tables carry.
    EXPECT_EQ(Buff(effect, 10), HeroDeployMgr::GetHeroEffValue(1004, 1));
    // A second call re-applies, never adds a second hero or a second buff.
    EXPECT_TRUE(HeroDeployMgr::TrySpawnSceneHeroById(1004, nullptr));
    EXPECT_EQ(Buff(effect, 10), HeroDeployMgr::GetHeroEffValue(1004, 1));
    // A level-up takes the old amount back before it adds the new one.
    game::GameDataMgr::Ins()->GetHeroDataSave(1004)->heroLevel = 20;
    // The save already says level 20 here, so the amount to take back can't be worked out from it
    // any more. The total must equal the level 20 value alone, not the sum of both levels.
    HeroDeployMgr::OnHeroLevelChanged(1004);
    EXPECT_EQ(Buff(effect, 10), HeroDeployMgr::GetHeroEffValue(1004, 20));
    HeroDeployMgr::RemoveHeroBuff(*hero);
    EXPECT_EQ(Buff(effect, 10), 0.f);
}

TEST_F(HeroDeploy, AnAttackHeroBuffsEveryTarget) {
    Own(1099);
    engine::Log::Capture cap;
    // No room is added: this hero goes to the wall, and the defaults of World give it a free seat
    // and a door that accepts.
    ASSERT_TRUE(HeroDeployMgr::TrySpawnSceneHeroById(1099, nullptr));  // the wall's seat
    game::Role_Base* hero = HeroDeployMgr::FindSceneHeroById(1099);
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->IsWallBattleHero());
    // The target is -1 instead of a room number, and the same -1 is the key under which the buff
    // is stored.
    EXPECT_EQ(hero->roleSave->heroDeployBuffTargetId, -1);
    EXPECT_EQ(Buff(game::BuffEffectType::AllAttackPower_105, -1), HeroDeployMgr::GetHeroEffValue(1099, 1));
}

TEST_F(HeroDeploy, WhatKeepsAHeroOffTheMapIsLoggedAndLeavesItUndeployed) {
    struct Case {
        const char* name;
        int heroId;
        std::function<void(World&)> arrange;
        const char* log;  // empty: nothing expected
    } cases[] = {
        {"no room of its kind", 1004, [](World&) {}, ""},
        {"a farm without idle points", 1004, [](World& w) { w.Add(10, RoomLayout::RL_3_2, 0); },
         "英雄生成失败 HeroID=1004 roomId=10 layout=32：缺少 HeroIdlePos"},
        {"a farm whose path is not up", 1004, [](World& w) { w.Add(10, RoomLayout::RL_3_2, 2).path = false; }, ""},
        {"the wall's hero seat is taken", 1099, [](World& w) { w.seatFree = false; },
         "战斗英雄生成失败 HeroID=1099 wallHeroSlotIndex=4 sitLen=5"},
        {"no hero post on the wall", 1099, [](World& w) { w.wallUp = false; }, "战斗英雄生成失败 HeroID=1099：城墙 HeroPos 未配置"},
        {"the door refuses the hero", 1099, [](World& w) { w.doorTakes = false; }, "战斗英雄入编失败 HeroID=1099 wallHeroSlotIndex=4"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.rooms.clear();
        // The cases share one world, so the flags a previous row cleared are set again before the
        // next row is arranged.
        world.seatFree = world.wallUp = world.doorTakes = true;
        c.arrange(world);
        // Starts out marked as working, so the check below proves that the failed spawn clears the
        // mark and not merely that it was never set.
        Own(c.heroId).workeing = true;
        engine::Log::Capture cap;
        HeroDeployMgr::TrySpawnSceneHeroById(c.heroId, nullptr);
        Frames(1);
        EXPECT_FALSE(HeroDeployMgr::FindSceneHeroById(c.heroId));
        EXPECT_FALSE(game::GameDataMgr::Ins()->GetHeroDataSave(c.heroId)->workeing);
        // A row without a log text counts as found from the start, so other messages don't fail
        // it. The remaining rows need an exact match, with slot 4 and length 5 coming from the
        // defaults of World.
        bool found = std::string(c.log).empty();
        for (const auto& m : cap.Messages()) found = found || m.text == c.log;
        EXPECT_TRUE(found) << c.log;
        // Several rows use the same hero, and Own() would keep the old fields of an existing
        // entry, so the saves are emptied after each row.
        game::GameDataMgr::Ins()->data->heroSaveDic.clear();
    }
}

TEST_F(HeroDeploy, DemolitionMovesTheHeroOrTakesItAwayWithItsBuff) {
    Room& farm = world.Add(10, RoomLayout::RL_3_2, 2);
    Own(1004);
    ASSERT_TRUE(HeroDeployMgr::TrySpawnSceneHeroById(1004, nullptr));
    // A second farm: the hero stays deployed (it walks over).
    Room& other = world.Add(10, RoomLayout::RL_4_1, 2);
    // The farm is still listed when its deletion is reported, and the test takes it out of the
    // list afterwards.
    HeroDeployMgr::OnRoomDeleted(farm);
    EXPECT_TRUE(HeroDeployMgr::FindSceneHeroById(1004));
    EXPECT_TRUE(game::GameDataMgr::Ins()->GetHeroDataSave(1004)->workeing);
    // The last farm goes: the hero and its buff go.
    world.rooms.pop_front();
    // This room is still in the list too, yet the hero goes: a room being deleted doesn't count as
    // a place to move to.
    HeroDeployMgr::OnRoomDeleted(other);
    Frames(1);
    EXPECT_FALSE(HeroDeployMgr::FindSceneHeroById(1004));
    EXPECT_FALSE(game::GameDataMgr::Ins()->GetHeroDataSave(1004)->workeing);
    EXPECT_EQ(Buff(game::BuffEffectType::RoomProduceSpeed_106, 10), 0.f);
    // Building the kind again brings it back once the room's path is up; a dorm never hosts.
    Room& again = world.Add(10, RoomLayout::RL_3_2, 1);
    Room& dorm = world.Add(2, RoomLayout::RL_2_1, 1);
    HeroDeployMgr::OnRoomPathReady(dorm);
    EXPECT_FALSE(HeroDeployMgr::FindSceneHeroById(1004));
    // The hero's save outlived the demolition with workeing false, so the ready path alone is
    // enough to deploy it again.
    HeroDeployMgr::OnRoomPathReady(again);
    EXPECT_TRUE(HeroDeployMgr::FindSceneHeroById(1004));
    EXPECT_EQ(HeroDeployMgr::GetRoomDeployedHeroID(again), 1004);
    // Zero stands for a room without a deployed hero.
    EXPECT_EQ(HeroDeployMgr::GetRoomDeployedHeroID(dorm), 0);
}

TEST_F(HeroDeploy, ManagerBonusIsCachedUntilOwnershipOrLevelChanges) {
    // This first read matters: it puts 0 in the cache, which the next read must still return
    // although the hero has been added to the save.
    EXPECT_EQ(HeroDeployMgr::GetManagerProductionBonus(), 0.f);
    Own(1111, 1);
    EXPECT_EQ(HeroDeployMgr::GetManagerProductionBonus(), 0.f);  // cached: not told yet
    HeroDeployMgr::OnHeroOwned(1111);
    EXPECT_EQ(HeroDeployMgr::GetManagerProductionBonus(), HeroDeployMgr::GetHeroEffValue(1111, 1));
    game::GameDataMgr::Ins()->GetHeroDataSave(1111)->heroLevel = 30;
    // The new level is in the save already; this call is what makes the next read work out the
    // bonus again.
    HeroDeployMgr::OnHeroLevelChanged(1111);
    EXPECT_EQ(HeroDeployMgr::GetManagerProductionBonus(), HeroDeployMgr::GetHeroEffValue(1111, 30));
    EXPECT_FALSE(HeroDeployMgr::FindSceneHeroById(1111));  // the manager sits in the office, not in a room
}

}  // namespace
}  // namespace survivors_test
