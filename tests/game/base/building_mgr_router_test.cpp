// In-room points (door pairs, entry distance, the three branches of entering, exits, the lift of
// the path object, bad indices) and the router between rooms, walked end to end on a small
// chapter: out through a door, outdoors, in through a door and to the workstation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <type_traits>

#include <glm/geometric.hpp>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_path_base.h"
#include "game/base/room_path_kinds.h"
#include "game/base/room_bar.h"
#include "game/base/room_canteen.h"
#include "game/base/room_dorm.h"
#include "game/base/room_path_service.h"
#include "game/base/room_queue.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_move.h"
#include "game/state/role_save.h"
#include "game/config/tables.h"
#include "game/state/ai_move.h"
#include "game/state/state_hooks.h"
#include "game/survivors/path_calc_mgr_vk.h"
#include "game/survivors/nav_path_calc_vk.h"
#include "game/survivors/path_col_mgr.h"
#include "support/path_fakes.h"
#include "support/slot_scope.h"

using namespace game;
using pathtest::Walker;
using L = RoomLayout;

namespace {

class TestRoom : public RoomBase {
public:
    int begun = 0;
    int props = 0;  // the kind's prop put in hand
    IRoomWorker* lastWorker = nullptr;
    void BeginWork(IRoomWorker* role) override {
        ++begun;
        lastWorker = role;
    }
    void SetProb(IRoomWorker*) override { ++props; }
    using RoomBase::CompareDistanceToNavMesh;
};

class TestRoomPath : public RoomPath_Base {
public:
    int consumed = 0;
    void GoConsumption(IRoomWorker*) override { ++consumed; }
};

glm::vec3 SlotPos(L l) {
    const int v = static_cast<int>(l);
    return {5.f * static_cast<float>(v % 10 - 1), 0.f, -8.f * static_cast<float>(v / 10 - 2)};
}

// Slot-local points, one geometry for every room: doors at the front, two entry and one exit
// point inside each door, two workstations at the back.
const glm::vec3 kDoor[2] = {{-1, 0, 2.5f}, {1, 0, 2.5f}};

class RoutingFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    BuildingMgr* mgr = nullptr;
    PathColMgr* paths = nullptr;
    std::map<L, TestRoom*> rooms;
    BuildBase_ExcleField row;

    void SetUp() override {
        pathtest::UseGameNavSettings();
        PathCalcMgr_VK::Ins()->ClearQueue();
        PathCalcMgr_VK::Ins()->mutablePathCache().clear();
        RoomPath_Base::ResetFixedDoors();
        row.modelName = "Room_test";
        mgr = engine::GameObject::Create("BuildingMgr")->AddComponent<BuildingMgr>();
        // The chapter's door points: land 1 empty, land 2 plots 1, 2, 5 (2 and 5 with two doors),
        // land 3 plot 1.
        auto* root = engine::GameObject::Create("AIPath");
        auto* doors = engine::GameObject::Create("RoomDoor", root->transform());
        for (int land = 1; land <= 3; ++land) {
            auto* l = engine::GameObject::Create("land", doors->transform());
            for (int plot = 1; plot <= 5; ++plot) {
                auto* p = engine::GameObject::Create("plot", l->transform());
                const L key = static_cast<L>(10 * land + plot);
                p->transform()->SetPosition(SlotPos(key));
                if (land == 1) continue;
                const int n = key == L::RL_2_2 || key == L::RL_2_5 ? 2 : 1;
                for (int d = 0; d < n; ++d)
                    engine::GameObject::Create("door", p->transform())->transform()->SetLocalPosition(kDoor[d]);
            }
        }
        paths = root->AddComponent<PathColMgr>();
        paths->OnInit();
        for (L key : {L::RL_2_1, L::RL_2_2, L::RL_2_5, L::RL_3_1}) AddRoom(key, key == L::RL_2_2 || key == L::RL_2_5);
        BuildGraph();
    }
    void TearDown() override {
        PathCalcMgr_VK::Ins()->ClearQueue();
        RoomPath_Base::ResetFixedDoors();
        pathtest::ResetNav();
    }

    // A room on slot `key` with its path object (entry, exit, worker and idle points); rooms of
    // the test kind join `rooms`.
    template <class R = TestRoom, class P = TestRoomPath>
    R* AddRoom(L key, bool twoDoors, RoomType kind = RoomType::farm,
               const std::function<void(engine::Transform*)>& morePoints = nullptr) {
        auto* slot = engine::GameObject::Create("slot", mgr->transform());
        slot->transform()->SetPosition(SlotPos(key));
        auto* item = slot->AddComponent<BuildingItem>();
        item->roomLayout = key;
        const auto& dp = paths->RoomDoor(key);
        item->door1 = dp[0];
        if (twoDoors) item->door2 = dp[1];
        auto* room = engine::GameObject::Create("room", slot->transform())->AddComponent<R>();
        room->roomType = kind;
        room->build_Excle = &row;
        room->buildingItem = item;
        room->NearestPos_DoorId = twoDoors ? 3 : 1;
        item->room = room;
        mgr->buildingItemDic[key] = item;
        // The path object and its groups.
        auto* po = engine::GameObject::Create("Room_test_Path", slot->transform());
        auto group = [&](const char* name, std::vector<glm::vec3> pts) {
            auto* g = engine::GameObject::Create(name, po->transform());
            for (glm::vec3 p : pts) engine::GameObject::Create("p", g->transform())->transform()->SetLocalPosition(p);
        };
        group("EnterRoomPath1", {{-1, 0, 1.7f}, {-0.6f, 0, 1.7f}, {-0.8f, 0, 1.2f}});
        group("ExitRoomPath1", {{-1.2f, 0, 1.9f}});
        if (twoDoors) {
            group("EnterRoomPath2", {{1, 0, 1.7f}, {0.6f, 0, 1.7f}});
            group("ExitRoomPath2", {{1.2f, 0, 1.9f}});
        }
        group("workerPos", {{-1, 0, -0.4f}, {1, 0, -0.4f}});
        group("idlePos", {{0, 0, 0}});
        if (morePoints) morePoints(po->transform());
        auto* rp = po->AddComponent<P>();
        room->roomPath = rp;
        room->roomPathObject = po->transform();
        rp->OnInit(room);
        if constexpr (std::is_same_v<R, TestRoom>) rooms[key] = room;
        return room;
    }

    // Walkable ground: inside every slot a hub joined to its doors and its points, a corridor
    // 4 in front of each land, and a spine joining the corridors.
    void BuildGraph() {
        engine::nav::NavGraphData d;
        auto node = [&d](glm::vec3 p) {
            d.nodes.push_back({"n" + std::to_string(d.nodes.size()), p, false});
            return static_cast<int>(d.nodes.size()) - 1;
        };
        auto edge = [&d](int a, int b) { d.edges.push_back({a, b, pathtest::kWalkArea, pathtest::kWalkAgent}); };
        for (int land : {2, 3}) {
            const float z = SlotPos(static_cast<L>(10 * land + 1)).z + 4.f;
            int prev = node({-10, 0, z});
            for (int plot = 1; plot <= 5; ++plot) {
                const glm::vec3 c = SlotPos(static_cast<L>(10 * land + plot));
                const int hub = node(c + glm::vec3(0, 0, 0.5f));
                for (glm::vec3 local : {glm::vec3(-1, 0, -0.4f), glm::vec3(1, 0, -0.4f)}) edge(hub, node(c + local));
                for (const glm::vec3& door : kDoor) {
                    const int dn = node(c + door);
                    edge(hub, node(c + glm::vec3(door.x, 0, 1.7f)));
                    edge(node(c + glm::vec3(door.x, 0, 1.7f)), dn);
                    edge(hub, dn);
                    const int front = node(c + glm::vec3(door.x, 0, 4.f));
                    edge(dn, front);
                    edge(prev, front);
                    prev = front;
                }
            }
        }
        // The spine at x = -10 joins the two corridors' first nodes.
        const int a = node({-10, 0, SlotPos(L::RL_2_1).z + 4.f}), b = node({-10, 0, SlotPos(L::RL_3_1).z + 4.f});
        edge(a, b);
        engine::nav::NavGraph::Main().AddPiece(d);
    }

    Walker* WalkerIn(L key, int workIndex = 0) {
        Walker* w = Walker::Make("walker", rooms[key]->roomPath ? SlotPos(key) + glm::vec3(-1, 0, -0.4f) : SlotPos(key));
        w->curInRoom = key;
        w->workIndex = workIndex;
        return w;
    }
    RoomPath_Base* PathOf(L key) { return static_cast<RoomPath_Base*>(rooms[key]->roomPath); }
    static void RunUntil(Walker* w, const std::function<bool()>& done, int frames = 3000) {
        for (int f = 0; f < frames && !done(); ++f) pathtest::Run({w}, 1);
    }
};

// ---------------- in-room points ----------------

TEST_F(RoutingFixture, RoomPathFixedDoorPairsBothWaysAndBuiltOnFirstLookup) {
    struct Case {
        L from, to;
        bool found;
        int exit, enter;
    } cases[] = {
        {L::RL_2_5, L::RL_2_2, true, 2, 2}, {L::RL_2_2, L::RL_2_5, true, 2, 2}, {L::RL_3_4, L::RL_3_3, true, 2, 2},
        {L::RL_2_1, L::RL_2_2, true, 1, 1}, {L::RL_5_6, L::RL_5_4, true, 2, 2}, {L::RL_2_3, L::RL_2_1, false, 0, 0},
        {L::RL_7_1, L::RL_7_2, false, 0, 0},
    };
    RoomPath_Base::ResetFixedDoors();
    for (const Case& c : cases) {
        int exit = -1, enter = -1;
        EXPECT_EQ(RoomPath_Base::TryGetFixedDoors(c.from, c.to, exit, enter), c.found)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
        EXPECT_EQ(exit, c.exit);
        EXPECT_EQ(enter, c.enter);
    }
}

TEST_F(RoutingFixture, RoomPathGroupsDoorNumbersAndTheLift) {
    RoomPath_Base* rp = PathOf(L::RL_2_2);
    EXPECT_EQ(rp->EnterRoomPath1.size(), 3u);
    EXPECT_EQ(rp->workerPos.size(), 2u);
    EXPECT_TRUE(rp->HeroIdlePos.empty());  // a missing group is none
    for (int door : {0, 1, 3}) EXPECT_EQ(&rp->GetEnterDoorPath(door), &rp->EnterRoomPath1) << door;
    EXPECT_EQ(&rp->GetEnterDoorPath(2), &rp->EnterRoomPath2);
    EXPECT_EQ(&rp->GetExitDoorPath(2), &rp->ExitRoomPath2);
    EXPECT_FLOAT_EQ(rp->transform()->localPosition().y, 0.2f);
    // An exploration room's path object moves first, then rises.
    rooms[L::RL_3_1]->roomType = RoomType::explore;
    PathOf(L::RL_3_1)->transform()->SetLocalPosition(glm::vec3(0.f));
    PathOf(L::RL_3_1)->OnInit(rooms[L::RL_3_1]);
    const glm::vec3 p = PathOf(L::RL_3_1)->transform()->localPosition();
    EXPECT_NEAR(glm::length(p - glm::vec3(0.77f, 0.4f, -2.23f)), 0.f, 1e-5f);
}

TEST_F(RoutingFixture, RoomPathEntersWithinOneUnitElseWalksToTheNearestEntryFirst) {
    RoomPath_Base* rp = PathOf(L::RL_2_1);
    const glm::vec3 e1 = rp->EnterRoomPath1[1]->position();
    Walker* near = Walker::Make("near", e1 + glm::vec3(0, 0, 0.99f));
    near->workRoom = rooms[L::RL_2_1];
    rp->EnterDoor(near);
    EXPECT_EQ(near->curInRoom, L::RL_2_1);
    EXPECT_TRUE(near->move->inRoom);

    // 1 from point 1 and further from point 0: walked straight to the nearest entry point first.
    Walker* far = Walker::Make("far", e1 + glm::vec3(0.f, 0, 1.f));
    far->workRoom = rooms[L::RL_2_1];
    rp->EnterDoor(far);
    EXPECT_EQ(far->curInRoom, L::RL_Path);
    ASSERT_EQ(far->move->targetLineList_vect3.size(), 1u);
    EXPECT_EQ(far->move->targetLineList_vect3[0], e1);
    RunUntil(far, [&] { return rooms[L::RL_2_1]->begun > 0; });
    EXPECT_EQ(far->curInRoom, L::RL_2_1);
    EXPECT_EQ(rooms[L::RL_2_1]->begun, 1);
    EXPECT_EQ(far->pos(), rp->workerPos[0]->position());  // placed exactly on its point
}

TEST_F(RoutingFixture, RoomPathEnteringChoosesWorkstationWanderOrConsumption) {
    RoomPath_Base* rp = PathOf(L::RL_2_1);
    auto* tp = static_cast<TestRoomPath*>(rp);
    const glm::vec3 at = rp->EnterRoomPath1[0]->position();
    struct Case {
        const char* name;
        bool ownRoom, hero, workTime;
        WorkState state;
        int consumed, wanders, queued;
    } cases[] = {
        {"worker in its work time goes to its workstation", true, false, true, WorkState::worke_OnPath, 0, 0, 1},
        {"hero outside its work time wanders", true, true, false, WorkState::NONE, 0, 1, 0},
        {"a room neither job nor dorm serves it", false, false, true, WorkState::NONE, 1, 0, 0},
        {"on the way to a meal it is served even at work", true, false, true, WorkState::eat_OnPat, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tp->consumed = 0;
        PathCalcMgr_VK::Ins()->ClearQueue();
        Walker* w = Walker::Make(c.name, at);
        w->workRoom = c.ownRoom ? rooms[L::RL_2_1] : nullptr;
        w->hero = c.hero;
        w->workTime = c.workTime;
        w->workState = c.state;
        rp->EnterDoor(w);
        EXPECT_EQ(tp->consumed, c.consumed);
        EXPECT_EQ(w->wanders, c.wanders);
        EXPECT_EQ(PathCalcMgr_VK::Ins()->pendingCount(), static_cast<std::size_t>(c.queued));
    }
}

TEST_F(RoutingFixture, RoomPathStaleEntryAndBadWorkIndexDoNothing) {
    RoomPath_Base* rp = PathOf(L::RL_2_1);
    Walker* w = Walker::Make("stale", rp->EnterRoomPath1[0]->position());
    w->workRoom = rooms[L::RL_2_1];
    for (int i = 0; i < 2; ++i) NavPathCalc_VK::CalcPath(false, kAreaWalkable, w->pos(), w->pos(), w, nullptr);
    w->routeState.pathMoveGenAtActivePath = PathCalcMgr_VK::Ins()->GetRoleMoveGeneration(w) - 1;
    rp->EnterDoor(w);
    EXPECT_EQ(w->curInRoom, L::RL_Path);

    engine::Log::Capture cap;
    w->workIndex = 5;
    rp->GoToWorkstationPos(w);
    EXPECT_TRUE(cap.Contains("has no point 5 in workerPos (2 points) for stale"));
    EXPECT_EQ(w->move->aiState, AiState::idle);
    // An empty entry group stops the survivor the same way.
    rp->EnterRoomPath2.clear();
    w->routeState.pathMoveGenAtActivePath = 0;
    w->routeState.curChooseDoorId = 2;
    rp->EnterDoor(w);
    EXPECT_TRUE(cap.Contains("in EnterRoomPath2 (0 points)"));
}

TEST_F(RoutingFixture, DoorCheckKeepsTheDoorsThatOpenOntoTheWalkableGround) {
    BuildingItem* item = rooms[L::RL_2_2]->buildingItem.get();
    const glm::vec3 d1 = item->door1->position(), d2 = item->door2->position();
    const glm::vec3 away(0.f, 0.f, 50.f);
    struct Case {
        const char* name;
        bool firstAway, secondAway;
        int doors;
    } cases[] = {
        {"both doors on the ground", false, false, 3},
        {"only the second", true, false, 2},
        {"only the first", false, true, 1},
        {"neither", true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->door1->SetPosition(c.firstAway ? d1 + away : d1);
        item->door2->SetPosition(c.secondAway ? d2 + away : d2);
        rooms[L::RL_2_2]->CompareDistanceToNavMesh();
        EXPECT_EQ(rooms[L::RL_2_2]->NearestPos_DoorId, c.doors);
    }
    // A room with one door uses it, wherever it stands.
    BuildingItem* one = rooms[L::RL_2_1]->buildingItem.get();
    one->door1->SetPosition(one->door1->position() + away);
    rooms[L::RL_2_1]->CompareDistanceToNavMesh();
    EXPECT_EQ(rooms[L::RL_2_1]->NearestPos_DoorId, 1);
}

// A lumber worker takes its axe at its place, then walks to its tree; a hero, or a worker whose
// bubble already has somebody, goes to the tree at once.
TEST_F(RoutingFixture, LumberWorkerFetchesItsAxeBeforeItsTreeUnlessHeroOrResuming) {
    TestRoom* room = rooms[L::RL_3_1];
    room->roomType = RoomType::lumber_plant;
    auto* po = engine::GameObject::Create("Room_lumber_plant_Path", room->transform()->parent());
    auto group = [&](const char* name, std::vector<glm::vec3> pts) {
        auto* g = engine::GameObject::Create(name, po->transform());
        for (glm::vec3 p : pts) engine::GameObject::Create("p", g->transform())->transform()->SetLocalPosition(p);
    };
    group("workerPos", {{-1, 0, -0.4f}, {1, 0, -0.4f}});
    group("idlePos", {{1, 0, -0.4f}, {-1, 0, -0.4f}});  // each tree stands at the other place
    auto* lp = po->AddComponent<RoomPath_lumberPlant>();
    room->roomPath = lp;
    lp->OnInit(room);
    auto* bubble = engine::GameObject::Create("Aubble_WorkCD", room->transform())->AddComponent<Aubble_WorkCD>();
    room->aubble_WorkCDList = {bubble};

    struct Case {
        const char* name;
        bool hero, bubbleTaken, axeFirst;
    } cases[] = {
        {"a worker fetches its axe first", false, false, true},
        {"a hero goes to the tree at once", true, false, false},
        {"a worker whose bubble has somebody goes to the tree at once", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        room->begun = room->props = 0;
        Walker* w = Walker::Make(c.name, SlotPos(L::RL_3_1) + glm::vec3(0, 0, 0.5f));
        w->curInRoom = L::RL_3_1;
        w->workRoom = room;
        w->hero = c.hero;
        bubble->role = c.bubbleTaken ? WorkerRef(WalkerIn(L::RL_3_1)) : WorkerRef();
        lp->GoToWorkstationPos(w);
        RunUntil(w, [&] { return room->props > 0; });
        ASSERT_EQ(room->props, 1);
        // The axe is taken on the way (nothing begun yet, standing at its place) or at the tree.
        EXPECT_EQ(room->begun, c.axeFirst ? 0 : 1);
        if (c.axeFirst) {
            EXPECT_LT(glm::length(w->pos() - lp->workerPos[0]->position()), 0.3f);
        }
        RunUntil(w, [&] { return room->begun > 0; });
        EXPECT_EQ(room->begun, 1);
        EXPECT_EQ(room->props, 1);
        EXPECT_EQ(w->pos(), lp->idlePos[0]->position());
    }
}

TEST_F(RoutingFixture, RoomPathExitAimsAtTheTargetOrThePreferredDoor) {
    RoomPath_Base* rp = PathOf(L::RL_2_2);
    // No target room: the preferred door's point, whatever door is asked for.
    Walker* w = WalkerIn(L::RL_2_2);
    int outs = 0;
    rp->ExitDoor(w, 2, [&outs](IPathRole*) { ++outs; });
    pathtest::Run({w}, 1);
    ASSERT_FALSE(w->move->targetLineList_vect3.empty());
    EXPECT_LT(glm::length(w->move->targetLineList_vect3.back() - rooms[L::RL_2_2]->GetMinStorDoor_Pos(w)), 0.3f);
    RunUntil(w, [&] { return outs > 0; });
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(w->curInRoom, L::RL_Path);

    // A target room: the exit point of that door nearest the target.
    Walker* t = WalkerIn(L::RL_2_2);
    t->routeState.curToRooom = rooms[L::RL_2_5];
    rp->ExitDoor(t, 2, [&outs](IPathRole*) { ++outs; });
    pathtest::Run({t}, 1);
    EXPECT_LT(glm::length(t->move->targetLineList_vect3.back() - rp->ExitRoomPath2[0]->position()), 0.5f);
    // A newer move meanwhile: the old exit's arrival is dropped.
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, t->pos(), t->pos() + glm::vec3(0, 0, 1), t, nullptr);
    RunUntil(t, [&] { return !t->move->beginMove; });
    EXPECT_EQ(outs, 1);
}

// Walks out of a room keep their generation and carried leg in kept records, which come back when
// the continuation holding them goes (run, or replaced by a newer walk): the same survivors
// walking out again and again, arriving or sent elsewhere halfway, need no new entries.
TEST_F(RoutingFixture, WalksOutOfARoomAgainAndAgainReuseTheirRecords) {
    RoomPath_Base* rp = PathOf(L::RL_2_2);
    std::vector<Walker*> crew;
    for (int i = 0; i < 4; ++i) crew.push_back(WalkerIn(L::RL_2_2));
    const glm::vec3 home = crew[0]->pos();
    int outs = 0;
    std::size_t afterFirstRound = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < crew.size(); ++i) {
            Walker* t = crew[i];
            t->transform()->SetPosition(home);
            t->curInRoom = L::RL_2_2;
            rp->ExitDoor(t, 1, [&outs](IPathRole*) { ++outs; });
            pathtest::Run({t}, 1);
            if (i % 2) {  // sent elsewhere halfway: the exit's arrival is dropped
                NavPathCalc_VK::CalcPath(false, kAreaWalkable, t->pos(), t->pos() + glm::vec3(0, 0, 1), t, nullptr);
                RunUntil(t, [&] { return !t->move->beginMove; });
            } else {
                const int before = outs;
                RunUntil(t, [&] { return outs > before; });
            }
        }
        if (round == 0) afterFirstRound = WalkRecord::Entries();
    }
    EXPECT_EQ(outs, 6);  // two of four each round arrive
    EXPECT_EQ(WalkRecord::Entries(), afterFirstRound);
}

TEST(WalkRecordTest, ARecordGoesWithTheRecordsItCarriesAndAReusedEntryDoesNotAnswerAnOldKey) {
    const std::size_t before = WalkRecord::Entries();
    int ran = 0;
    WalkRecord::Key innerKey, outerKey;
    {
        WalkRecord inner([&ran](IPathRole*) { ++ran; });
        innerKey = inner.key();
        WalkRecord outer([in = std::move(inner)](IPathRole* r) {
            if (RoleAction then = in.TakeThen()) then(r);
        });
        outerKey = outer.key();
        ASSERT_NE(WalkRecord::GenerationOf(outerKey), nullptr);
        *WalkRecord::GenerationOf(outerKey) = 7;
        EXPECT_EQ(outer.generation(), 7);
        EXPECT_EQ(inner.generation(), 0);  // moved from: holds no entry
    }
    // Dropped without running: both entries are free, and neither key answers any more.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(WalkRecord::GenerationOf(innerKey), nullptr);
    EXPECT_EQ(WalkRecord::GenerationOf(outerKey), nullptr);
    WalkRecord a, b;
    EXPECT_LE(WalkRecord::Entries(), std::max<std::size_t>(before, 2));
    EXPECT_EQ(WalkRecord::GenerationOf(innerKey), nullptr);
    EXPECT_EQ(WalkRecord::GenerationOf(outerKey), nullptr);
    EXPECT_EQ(a.generation() + b.generation(), 0);  // a reused entry starts afresh

    // The carried continuation is handed on once.
    WalkRecord once([&ran](IPathRole*) { ++ran; });
    once.TakeThen()(nullptr);
    EXPECT_FALSE(once.TakeThen());
    EXPECT_EQ(ran, 1);
}

// ---------------- the serving rooms' own walks ----------------

// A point group under a path object.
void PointGroup(engine::Transform* path, const char* name, std::vector<glm::vec3> pts) {
    auto* g = engine::GameObject::Create(name, path);
    for (glm::vec3 p : pts) engine::GameObject::Create("p", g->transform())->transform()->SetLocalPosition(p);
}

// A survivor as the serving rooms and the router both see it.
Role_Base* Survivor(const char* name, RoleSave& save, glm::vec3 at, WorkState state) {
    auto* role = engine::GameObject::Create(name)->AddComponent<Role_Base>();
    role->roleSave = &save;
    role->transform()->SetPosition(at);
    role->EnsureMover();
    role->SetWorkState(state);
    return role;
}

TEST_F(RoutingFixture, BarExitIsWatchedByTheSwingingDoorUntilTheSurvivorIsOut) {
    auto* bar = AddRoom<Room_Bar, RoomPath_Bar>(L::RL_2_3, false, RoomType::bar);
    bar->barDoor = bar->gameObject()->AddComponent<Room_BarDoor>();
    auto* rp = dynamic_cast<RoomPath_Bar*>(bar->roomPath);
    ASSERT_TRUE(rp);
    Walker* w = Walker::Make("drinker", rp->workerPos[0]->position());
    w->curInRoom = L::RL_2_3;
    w->routeState.curToRooom = rooms[L::RL_2_1];
    int out = 0;
    rp->ExitDoor(w, 1, [&out](IPathRole*) { ++out; });
    ASSERT_EQ(bar->barDoor->roleList.size(), 1u);  // the door opens for it on its way out
    EXPECT_EQ(bar->barDoor->roleList[0].get(), static_cast<IRoomWorker*>(w));
    RunUntil(w, [&out] { return out > 0; });
    EXPECT_EQ(out, 1);
    EXPECT_EQ(w->curInRoom, L::RL_Path);
    EXPECT_TRUE(bar->barDoor->roleList.empty());  // out: no longer watched
}

TEST_F(RoutingFixture, CanteenEntryCountsABookedDinerInsideAndLinesItUp) {
    auto* canteen = AddRoom<Room_Canteen, RoomPath_Canteen>(L::RL_2_4, false, RoomType::canteen,
                                                           [](engine::Transform* po) {
                                                               PointGroup(po, "Queue", {{0, 0, 0.6f}, {-0.5f, 0, 0.6f}});
                                                           });
    auto* rp = dynamic_cast<RoomPath_Canteen*>(canteen->roomPath);
    ASSERT_TRUE(rp);
    RoleSave booked, other;
    booked.canteen_Layout = L::RL_2_4;
    Role_Base* diner = Survivor("diner", booked, rp->EnterRoomPath1[0]->position(), WorkState::eat_OnPat);
    Role_Base* passer = Survivor("passer", other, rp->EnterRoomPath1[0]->position(), WorkState::eat_OnPat);
    for (Role_Base* r : {diner, passer}) canteen->haveMeal_Role_onRoad.emplace_back(r);
    // Straight from the base's door walk (no survivors' world in between): inside, then in line.
    // Both counter places are held, so the diner stays in line.
    for (const char* n : {"at counter 1", "at counter 2"})
        canteen->TakeMeal_Role.emplace_back(Walker::Make(n, SlotPos(L::RL_2_4)));
    engine::Log::Capture cap;
    rp->EnterDoor(diner);
    EXPECT_TRUE(cap.Contains("RoomQueue: diner joins the line of RL_2_4 at place 0"));
    EXPECT_EQ(diner->curInRooom, L::RL_2_4);
    EXPECT_TRUE(Holds(canteen->allHaveMeal_Role, diner));
    EXPECT_FALSE(Holds(canteen->haveMeal_Role_onRoad, diner));
    EXPECT_TRUE(canteen->InLine(diner));
    // Booked at another canteen: it stands inside but is not counted here nor lined up.
    rp->EnterDoor(passer);
    EXPECT_EQ(passer->curInRooom, L::RL_2_4);
    EXPECT_FALSE(Holds(canteen->allHaveMeal_Role, passer));
    EXPECT_FALSE(canteen->InLine(passer));
}

TEST_F(RoutingFixture, DormExitLeavesFromTheBedAndGivesBackAHeldSeat) {
    auto* dorm = AddRoom<Room_Dorm, RoomPath_Dorm>(L::RL_3_2, false, RoomType::dorm, [](engine::Transform* po) {
        PointGroup(po, "SitPos", {{0.5f, 0, 0.2f}, {-0.5f, 0, 0.2f}});
    });
    auto* rp = dynamic_cast<RoomPath_Dorm*>(dorm->roomPath);
    ASSERT_TRUE(rp);
    ASSERT_EQ(rp->sitList.size(), 2u);
    dorm->workstation.assign(2, true);
    const glm::vec3 hub = SlotPos(L::RL_3_2) + glm::vec3(0, 0, 0.5f);
    RoleSave s1, s2;
    Role_Base* sleeper = Survivor("sleeper", s1, hub, WorkState::sleep);
    Role_Base* sitter = Survivor("sitter", s2, hub, WorkState::NONE);
    for (Role_Base* r : {sleeper, sitter}) {
        r->SetCurInRoom(L::RL_3_2);
        r->walkRoute.curToRooom = rooms[L::RL_2_1];
    }
    sleeper->SetBedIndex(1);
    dorm->workstation[1] = false;
    ASSERT_TRUE(rp->CheckIdelState(sitter, 2));
    int state = -1;
    const int seat = rp->HeldIdleIndex(sitter, state);
    ASSERT_EQ(state, 2);
    EXPECT_FALSE(rp->sitList[static_cast<std::size_t>(seat)]);

    rp->ExitDoor(sleeper, 1, nullptr);
    EXPECT_EQ(sleeper->transform()->position(), rp->workerPos[1]->position());  // up from its own bed
    rp->ExitDoor(sitter, 1, nullptr);
    EXPECT_EQ(rp->HeldIdleIndex(sitter, state), -1);
    EXPECT_TRUE(rp->sitList[static_cast<std::size_t>(seat)]);  // the seat is free for the next one

    // The one who left keeps an emptied entry: when the seats are set up again (a third one) for
    // the next resident, it holds none of them, so only the newcomer's seat is taken.
    RoleSave s3;
    Role_Base* next = Survivor("next", s3, hub, WorkState::NONE);
    next->SetCurInRoom(L::RL_3_2);
    next->walkRoute.curToRooom = rooms[L::RL_2_1];
    auto* third = engine::GameObject::Create("p", rp->transform());
    third->transform()->SetLocalPosition({0.2f, 0, -0.2f});
    rp->SitPos.push_back(third->transform());
    ASSERT_TRUE(rp->CheckIdelState(next, 2));
    ASSERT_EQ(rp->sitList.size(), 3u);
    EXPECT_EQ(std::count(rp->sitList.begin(), rp->sitList.end(), false), 1);
    EXPECT_EQ(rp->HeldIdleIndex(sitter, state), -1);
}

// ---------------- the router ----------------

TEST_F(RoutingFixture, RouterWalksRoomToRoomThroughTheFixedDoorsToTheWorkstation) {
    Walker* w = WalkerIn(L::RL_2_2);
    w->workRoom = rooms[L::RL_2_5];
    w->workIndex = 1;
    mgr->SetRoleMovePath(L::RL_2_2, rooms[L::RL_2_5], w);
    EXPECT_EQ(w->routeState.curPos_Name, "RL_2_2_Door2");
    EXPECT_EQ(w->routeState.targetPos_Name, "RL_2_5_Door2");
    EXPECT_EQ(w->routeState.curChooseDoorId, 2);
    RunUntil(w, [&] { return rooms[L::RL_2_5]->begun > 0; });
    ASSERT_EQ(rooms[L::RL_2_5]->begun, 1);
    EXPECT_EQ(rooms[L::RL_2_5]->lastWorker, static_cast<IRoomWorker*>(w));
    EXPECT_EQ(w->curInRoom, L::RL_2_5);
    EXPECT_EQ(w->routeState.lastInRooom, L::RL_2_2);
    EXPECT_EQ(w->pos(), PathOf(L::RL_2_5)->workerPos[1]->position());
    // The outdoor leg was recorded under its position names.
    EXPECT_EQ(PathCalcMgr_VK::Ins()->pathCache().count("Walkable_RL_2_2_Door2_TO_RL_2_5_Door2"), 1u);
}

TEST_F(RoutingFixture, RouterDoorChoicesByDistanceTieAndTheWaterException) {
    // No fixed pair between RL_2_5 and RL_2_1: the exit nearer the target, the target's own door.
    Walker* w = WalkerIn(L::RL_2_5);
    mgr->SetRoleMovePath(L::RL_2_5, rooms[L::RL_2_1], w);
    EXPECT_EQ(w->routeState.curPos_Name, "RL_2_5_Door1");
    EXPECT_EQ(w->routeState.targetPos_Name, "RL_2_1_Door1");

    // Equal route distance through both exits: door 1.
    const glm::vec3 mid = SlotPos(L::RL_2_2) + glm::vec3(0, 0, -30);
    Walker* c = Walker::Make("centre", SlotPos(L::RL_2_2) + glm::vec3(0, 0, 1.9f));
    EXPECT_EQ(mgr->GetBestExitDoorId(rooms[L::RL_2_2], c, {mid}), 1);
    EXPECT_EQ(mgr->GetBestExitDoorId(rooms[L::RL_2_2], c, {SlotPos(L::RL_2_5)}), 2);
    EXPECT_EQ(mgr->GetBestExitDoorId(nullptr, c, {mid}), 1);

    // A water drinker going to a water room enters by door 1 and ignores the fixed pair.
    rooms[L::RL_2_5]->roomType = RoomType::boil_water;
    Walker* d = WalkerIn(L::RL_2_2);
    d->workState = WorkState::drinkWater_OnPath;
    mgr->SetRoleMovePath(L::RL_2_2, rooms[L::RL_2_5], d);
    EXPECT_EQ(d->routeState.targetPos_Name, "RL_2_5_Door1");
    EXPECT_EQ(d->routeState.curChooseDoorId, 1);
    EXPECT_EQ(d->routeState.curPos_Name, "RL_2_2_Door2");  // the exit by distance: door 2 faces plot 5
}

TEST_F(RoutingFixture, RouterAlreadyThereGoesStraightToTheBedOrTheService) {
    auto* tp = static_cast<TestRoomPath*>(PathOf(L::RL_2_2));
    Walker* sleeper = WalkerIn(L::RL_2_2);
    sleeper->dormRoom = rooms[L::RL_2_2];
    mgr->SetRoleMovePath(L::RL_2_2, rooms[L::RL_2_2], sleeper);
    EXPECT_TRUE(sleeper->routeState.curPos_Name.empty());  // no door walk
    EXPECT_EQ(sleeper->clothes, 1);
    RunUntil(sleeper, [&] { return rooms[L::RL_2_2]->begun > 0; });
    EXPECT_EQ(rooms[L::RL_2_2]->begun, 1);

    Walker* diner = WalkerIn(L::RL_2_2);
    diner->workRoom = rooms[L::RL_2_2];
    diner->workState = WorkState::eat_OnPat;
    mgr->SetRoleMovePath(L::RL_2_2, rooms[L::RL_2_2], diner);
    EXPECT_EQ(tp->consumed, 1);
}

TEST_F(RoutingFixture, RouterFromOutdoorsStepsOntoTheGroundFirstAndNamesNothing) {
    Walker* w = Walker::Make("outside", SlotPos(L::RL_3_1) + glm::vec3(-6.f, 0, 1.5f));  // 2.5 off the corridor
    w->workRoom = rooms[L::RL_3_1];
    w->routeState.curPos_Name = "before";
    mgr->SetRoleMovePath(L::RL_Path, rooms[L::RL_3_1], w);
    EXPECT_EQ(w->routeState.curPos_Name, "before");
    ASSERT_EQ(w->move->targetLineList_vect3.size(), 1u);  // the straight step onto the ground
    RunUntil(w, [&] { return rooms[L::RL_3_1]->begun > 0; });
    EXPECT_EQ(rooms[L::RL_3_1]->begun, 1);
    EXPECT_EQ(w->curInRoom, L::RL_3_1);
}

// The farthest a walker strays from the walkable ground over a run (a straight walk across the
// plots strays by metres; walking the graph stays on it).
float FarthestOffTheGround(Walker* w, const std::function<bool()>& done, int frames = 3000) {
    float worst = 0.f;
    for (int f = 0; f < frames && !done(); ++f) {
        pathtest::Run({w}, 1);
        engine::nav::NavHit hit;
        if (engine::nav::NavMesh::SamplePosition(w->pos(), hit, 10.f, -1, pathtest::kWalkAgent))
            worst = std::max(worst, glm::length(hit.position - w->pos()));
        else
            worst = 1e9f;
    }
    return worst;
}

// A tower and a point outdoors (the wall posts, the gate), reached from a room and from outdoors.
class OutdoorRouting : public RoutingFixture {
protected:
    TestRoom* tower = nullptr;
    int towerBegun = 0;
    IPathRole* postedRole = nullptr;
    // On the front corridor of land 2, before plot 3's second door.
    const glm::vec3 towerStand = SlotPos(L::RL_2_3) + glm::vec3(1, 0, 4.f);
    void SetUp() override {
        RoutingFixture::SetUp();
        auto* slot = engine::GameObject::Create("towerPlot");
        auto* item = slot->AddComponent<BuildingItem>();
        item->roomLayout = L::RL_Tower;
        tower = engine::GameObject::Create("tower", slot->transform())->AddComponent<TestRoom>();
        tower->buildingItem = item;
        auto& t = BuildingMgr::routerTargets();
        slots.Set(t.towerOf, [this](RoomBase* r, int& idx, glm::vec3& stand) {
            if (r != tower) return false;
            idx = 2;
            stand = towerStand;
            return true;
        });
        slots.Set(t.beginPostWork, [this](RoomBase* r, IPathRole* who) {
            if (r == tower) ++towerBegun;
            postedRole = who;
        });
    }
    void TearDown() override {
        slots.RestoreAll();
        RoutingFixture::TearDown();
    }
    test_support::SlotScope slots;
};

TEST_F(OutdoorRouting, RouterWalksToATowerOutThroughTheBestDoorAndPostsOnArrival) {
    struct Case {
        L from;
        const char* curPos;  // the leg's start name ("" = unnamed: outdoors)
    };
    for (const Case& c : {Case{L::RL_2_5, "RL_2_5_Door1"}, Case{L::RL_Wall, ""}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        towerBegun = 0;
        Walker* w = c.from == L::RL_Wall ? Walker::Make("wall", SlotPos(L::RL_2_1) + glm::vec3(-3, 0, 4.f)) : WalkerIn(c.from);
        w->curInRoom = c.from;
        w->routeState.towerIndex = 2;
        mgr->SetRoleMovePath(c.from, tower, w);
        EXPECT_EQ(w->routeState.targetPos_Name, "RL_Tower_2_Ground");
        if (*c.curPos) {
            EXPECT_EQ(w->routeState.curPos_Name, c.curPos);
        }
        const float off = FarthestOffTheGround(w, [&] { return towerBegun > 0; });
        ASSERT_EQ(towerBegun, 1);
        EXPECT_EQ(postedRole, static_cast<IPathRole*>(w));
        EXPECT_LT(glm::length(w->pos() - towerStand), Ai_Move::kArriveDistance);
        EXPECT_LT(off, 0.25f);  // the in-room exit points lie a little off the ground
        if (c.from == L::RL_2_5) {
            EXPECT_EQ(w->routeState.lastInRooom, L::RL_2_5);
        }
    }
    // A crew member without its tower post arrives but is not posted.
    towerBegun = 0;
    Walker* lost = WalkerIn(L::RL_2_1);
    mgr->SetRoleMovePath(L::RL_2_1, tower, lost);
    RunUntil(lost, [&] { return glm::length(lost->pos() - towerStand) < Ai_Move::kArriveDistance; });
    pathtest::Run({lost}, 5);
    EXPECT_EQ(towerBegun, 0);
}

TEST_F(OutdoorRouting, AnOutdoorPointIsReachedThroughTheRoomsDoorOrStraightFromOutdoors) {
    const glm::vec3 post = SlotPos(L::RL_2_1) + glm::vec3(-5, 0, 4.f);  // at the corridor's west end
    for (L from : {L::RL_2_2, L::RL_DOOR}) {
        SCOPED_TRACE(static_cast<int>(from));
        int arrived = 0;
        Walker* w = from == L::RL_DOOR ? Walker::Make("gate", SlotPos(L::RL_2_5) + glm::vec3(1, 0, 4.f)) : WalkerIn(from);
        w->curInRoom = from;
        mgr->GotoOutdoorPoint(w, post, "bigDoor", [&](IPathRole* r) {
            if (r == w) ++arrived;
        }, rooms[L::RL_2_1]);
        EXPECT_EQ(w->routeState.targetPos_Name, "bigDoor");
        EXPECT_EQ(w->routeState.curPos_Name, from == L::RL_DOOR ? "RL_DOOR" : "RL_2_2_Door1");
        EXPECT_EQ(w->routeState.curToRooom.get(), static_cast<IWorkRoom*>(rooms[L::RL_2_1]));
        const float off = FarthestOffTheGround(w, [&] { return arrived > 0; });
        ASSERT_EQ(arrived, 1);
        EXPECT_LT(glm::length(w->pos() - post), Ai_Move::kArriveDistance);
        EXPECT_LT(off, 0.25f);  // the in-room exit points lie a little off the ground
    }
}

TEST_F(RoutingFixture, RouterToTheNewcomersPointLeavesByTheNearerDoorOrWalksStraightFromOutdoors) {
    auto* birth = engine::GameObject::Create("NewRoleToDoor_0");
    birth->transform()->SetPosition(SlotPos(L::RL_2_2) + glm::vec3(1, 0, 4.f));  // before plot 2's second door
    paths->NewRoleToDoor = {birth->transform()};
    const auto near = [birth](Walker* w) { return glm::length(w->pos() - birth->transform()->position()) < 0.3f; };
    Walker* in = WalkerIn(L::RL_2_2);
    int arrived = 0;
    mgr->GoToBirthPos(in, [&arrived](IPathRole*) { ++arrived; });
    EXPECT_EQ(in->routeState.curPos_Name, "RL_2_2_Door2");
    EXPECT_EQ(in->routeState.targetPos_Name, "BirthPos");
    RunUntil(in, [&arrived] { return arrived > 0; });
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(in->routeState.lastInRooom, L::RL_2_2);
    EXPECT_TRUE(near(in));
    // Already outdoors: straight on the walkable ground, its names untouched.
    Walker* out = Walker::Make("outdoors", SlotPos(L::RL_2_5) + glm::vec3(-1, 0, 4.f));
    out->routeState.curPos_Name = "RL_2_5_Door1";
    mgr->GoToBirthPos(out, [&arrived](IPathRole*) { ++arrived; });
    RunUntil(out, [&arrived] { return arrived > 1; });
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(out->routeState.curPos_Name, "RL_2_5_Door1");
    EXPECT_TRUE(near(out));
}

TEST_F(RoutingFixture, RouterRefusesMissingRoomOrSurvivor) {
    engine::Log::Capture cap;
    Walker* w = WalkerIn(L::RL_2_2);
    mgr->SetRoleMovePath(L::RL_2_2, nullptr, w);
    mgr->SetRoleMovePath(L::RL_2_2, rooms[L::RL_2_5], nullptr);
    EXPECT_TRUE(cap.Contains("SetRoleMovePath_endRoom null"));
    EXPECT_TRUE(cap.Contains("SetRoleMovePath_role null"));
    EXPECT_EQ(PathCalcMgr_VK::Ins()->pendingCount(), 0u);
}

}  // namespace

// ---------------- the canteen's line ----------------

namespace {

class LineWalker : public Walker, public IQueueDiner {
public:
    bool arrivedCheck = false;
    static LineWalker* Make(const std::string& name, glm::vec3 at) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* w = go->AddComponent<LineWalker>();
        w->move = go->AddComponent<Role_Move>();
        w->move->OnInit(w, go);
        return w;
    }
    IRoomWorker* AsWorker() override { return this; }
    bool GetIsArrivedCheckPos() const override { return arrivedCheck; }
    void SetIsArrivedCheckPos(bool a) override { arrivedCheck = a; }
    int GetQueueIndex() const override { return queueIndex; }
    void SetQueueIndex(int i) override { queueIndex = i; }
    glm::vec3 QueueWorldPosition() const override { return transform()->position(); }
    void MoveInRoom(const std::vector<glm::vec3>&, std::function<void()> arrived) override {
        if (arrived) arrived();
    }
    void SetMoverIdle() override {}
    void SetWorldYaw(float) override {}
};

}  // namespace

TEST_F(RoutingFixture, RouterTakesADinerOutOfTheLineAndRoundTheThirdCheckPointFromFarBack) {
    // RL_2_2's path object carries a line of eight places and its four check points.
    auto* po = rooms[L::RL_2_2]->roomPathObject.get();
    const glm::vec3 c = SlotPos(L::RL_2_2);
    for (int k = 1; k <= 4; ++k)
        engine::GameObject::Create("lineCheck" + std::to_string(k), po)
            ->transform()->SetPosition(c + glm::vec3(-2.f + static_cast<float>(k) * 0.5f, 0, 1.f));
    auto* places = engine::GameObject::Create("Queue", po);
    for (int k = 0; k < 8; ++k)
        engine::GameObject::Create("place", places->transform())
            ->transform()->SetPosition(c + glm::vec3(1.5f - 0.4f * static_cast<float>(k), 0, 0.5f));
    auto* line = po->gameObject()->AddComponent<RoomQueue>();
    line->OnInit(rooms[L::RL_2_2]);
    const glm::vec3 check3 = line->lineCheck3Trans->position();

    struct Case {
        int place;
        bool viaCheck3;
    };
    for (const Case& k : {Case{7, true}, Case{6, true}, Case{5, false}, Case{3, false}}) {
        SCOPED_TRACE(k.place);
        LineWalker* d = LineWalker::Make("diner", c + glm::vec3(1.5f - 0.4f * static_cast<float>(k.place), 0, 0.5f));
        d->curInRoom = L::RL_2_2;
        d->workState = WorkState::eat_Queue;
        d->workRoom = rooms[L::RL_2_2];
        line->ToCheckPos(d);  // joins (the fake's in-room walks arrive at once)
        ASSERT_EQ(line->GetQueueCount(), 1);
        d->queueIndex = k.place;
        mgr->SetRoleMovePath(L::RL_2_2, rooms[L::RL_2_2], d);
        EXPECT_EQ(line->GetQueueCount(), 0);  // out of the line
        EXPECT_EQ(d->queueIndex, -1);
        const auto& path = d->move->targetLineList_vect3;
        const bool toCheck3 = path.size() == 1 && glm::length(path[0] - check3) < 1e-4f;
        EXPECT_EQ(toCheck3, k.viaCheck3);
        if (k.viaCheck3) {
            // On arrival it enters the room as a diner (the room's consumption step).
            auto* tp = static_cast<TestRoomPath*>(PathOf(L::RL_2_2));
            const int before = tp->consumed;
            RunUntil(d, [&] { return tp->consumed > before; });
            EXPECT_EQ(tp->consumed, before + 1);
        }
        engine::Object::Destroy(d->gameObject());
    }
}
