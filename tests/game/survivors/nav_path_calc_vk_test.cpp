// Path following (the mover: exact landing, one point a frame, callbacks, speeds, pauses) and the
// queued path service (order, the per-frame budget, versions, shortest end, the cache, the
// failure ladder, pieces leaving mid-queue).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "game/survivors/nav_path_calc_vk.h"
#include "game/survivors/path_calc_mgr_vk.h"
#include "game/survivors/role_move.h"
#include "support/path_fakes.h"

using namespace game;
using pathtest::Walker;

namespace {

class PathFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    void SetUp() override {
        pathtest::UseGameNavSettings();
        PathCalcMgr_VK::Ins()->ClearQueue();
        PathCalcMgr_VK::Ins()->mutablePathCache().clear();
        PathCalcMgr_VK::Ins()->calcPerFrame = 8;
    }
    void TearDown() override {
        PathCalcMgr_VK::Ins()->ClearQueue();
        pathtest::ResetNav();
    }
    static PathCalcMgr_VK& Q() { return *PathCalcMgr_VK::Ins(); }
};

// ---------------- the mover ----------------

TEST_F(PathFixture, MoverLandsExactlyAndReachesOnePointAFrame) {
    Walker* w = Walker::Make("w", {0, 0, 0});
    int arrived = 0;
    // Run speed 5 at 1/10 s: a step of 0.5. Points 0.3 and 0.6 away: the first is landed on
    // exactly (step over the remaining distance), the second only in the next frame.
    w->move->SetMoveTarget(std::vector<glm::vec3>{{0.3f, 0, 0}, {0.6f, 0, 0}}, std::function<void()>([&] { ++arrived; }));
    EXPECT_EQ(w->move->aiState, AiState::run);
    w->move->Step(0.1f);
    EXPECT_EQ(w->pos(), glm::vec3(0.3f, 0, 0));
    EXPECT_EQ(w->move->m_curIndex, 1);
    EXPECT_EQ(arrived, 0);
    w->move->Step(0.1f);
    EXPECT_EQ(w->pos(), glm::vec3(0.6f, 0, 0));
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(w->move->beginMove);
    EXPECT_TRUE(w->move->targetLineList_vect3.empty());
    // Arrival keeps the state: the owner sets the next one.
    EXPECT_EQ(w->move->aiState, AiState::run);

    // A path of one point where it stands ends in the first frame.
    w->move->SetMoveTarget(std::vector<glm::vec3>{w->pos()}, std::function<void()>([&] { ++arrived; }));
    w->move->Step(1.f / 60.f);
    EXPECT_EQ(arrived, 2);
}

TEST_F(PathFixture, MoverCallbackMayStartTheNextPathAndItIsKept) {
    Walker* w = Walker::Make("w", {0, 0, 0});
    bool second = false;
    w->move->SetMoveTarget(std::vector<glm::vec3>{{0.1f, 0, 0}}, std::function<void()>([&] {
                               w->move->inRoom = true;
                               w->move->SetMoveTarget(std::vector<glm::vec3>{{3, 0, 0}},
                                                      std::function<void()>([&] { second = true; }));
                           }));
    w->move->Step(0.1f);
    ASSERT_TRUE(w->move->beginMove);
    EXPECT_EQ(w->move->targetLineList_vect3.size(), 1u);
    EXPECT_EQ(w->move->aiState, AiState::walk);  // indoors: walked
    for (int i = 0; i < 40 && !second; ++i) w->move->Step(0.1f);
    EXPECT_TRUE(second);
    EXPECT_LT(glm::length(w->pos() - glm::vec3(3, 0, 0)), Ai_Move::kArriveDistance);
}

TEST_F(PathFixture, MoverCallbackIsKeptAfterArrivalUnlessTheCallSetOrClearedOne) {
    // The arrival and wait callbacks run moved out of the mover: one that left them alone is
    // still there afterwards, one that cleared them (stopping the mover) leaves none behind.
    Walker* w = Walker::Make("w", {0, 0, 0});
    int calls = 0;
    w->move->SetMoveTarget(std::vector<glm::vec3>{{0.1f, 0, 0}}, std::function<void()>([&] { ++calls; }));
    w->move->Step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w->move->arrivedAction);
    w->move->SetMoveTarget(std::vector<glm::vec3>{{0.2f, 0, 0}}, std::function<void()>([&] {
                               ++calls;
                               w->move->InterruptPathForReroute();
                           }));
    w->move->Step(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(w->move->arrivedAction);
    w->move->Ai_Move::WaitTime(0.05f, [&] { ++calls; });
    w->move->Step(0.1f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(w->move->waitAction);
    w->move->Ai_Move::WaitTime(0.05f, [&] { w->move->StopAllState(); });
    w->move->Step(0.1f);
    EXPECT_FALSE(w->move->waitAction);
}

TEST_F(PathFixture, MoverStatesWhileFollowingPausingAndInterrupting) {
    Walker* w = Walker::Make("w", {0, 0, 0});
    w->move->SetMoveTarget(std::vector<glm::vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, std::function<void()>{});
    // A sit set mid-path does not stop it: the next frame runs again.
    w->move->SetRoleState(AiState::sit);
    w->move->Step(0.05f);
    EXPECT_EQ(w->move->aiState, AiState::run);
    // Paused: nothing moves, the index stays; resumed at the same point.
    w->move->Step(0.2f);
    const int index = w->move->m_curIndex;
    const glm::vec3 at = w->pos();
    w->move->StopMove();
    w->move->Step(0.2f);
    EXPECT_EQ(w->pos(), at);
    w->move->ContinueMove();
    w->move->Step(0.01f);
    EXPECT_EQ(w->move->m_curIndex, index);
    EXPECT_NE(w->pos(), at);
    // An interruption drops the path and the countdown but keeps the state.
    bool waited = false;
    w->move->WaitTime(0.1f, std::function<void()>([&] { waited = true; }));
    w->move->InterruptPathForReroute();
    w->move->Step(0.5f);
    EXPECT_FALSE(waited);
    EXPECT_FALSE(w->move->beginMove);
    EXPECT_EQ(w->move->aiState, AiState::run);
    // SetRoleState(idle) stops; StopAllState too, and idles.
    w->move->SetMoveTarget(std::vector<glm::vec3>{{9, 0, 0}}, std::function<void()>{});
    w->move->StopAllState();
    EXPECT_EQ(w->move->aiState, AiState::idle);
    EXPECT_TRUE(w->move->targetLineList_vect3.empty());
}

TEST_F(PathFixture, MoverSpeedsBySurvivorHeroAndOwnerlessMover) {
    struct Case {
        const char* name;
        bool hero, inRoom, owner;
        float speed;
    } cases[] = {
        {"survivor outdoors runs", false, false, true, 5.f},
        {"survivor indoors walks", false, true, true, 2.f},
        {"hero told to run walks at 2", true, false, true, 2.f},
        {"office hero without owner", false, false, false, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walker* w = Walker::Make(c.name, {0, 0, 0});
        w->hero = c.hero;
        if (!c.owner) w->move->OnInit(static_cast<IPathRole*>(nullptr), w->gameObject());
        w->move->inRoom = c.inRoom;
        w->move->SetMoveTarget(std::vector<glm::vec3>{{100, 0, 0}}, std::function<void()>{});
        EXPECT_FLOAT_EQ(w->move->MoveSpeed(), c.speed);
        w->move->Step(0.5f);
        EXPECT_NEAR(w->pos().x, c.speed * 0.5f, 1e-4f);
    }
}

TEST_F(PathFixture, MoverSleepersBreatheOutOfStepAndWakeAtFullSpeed) {
    Walker* w = Walker::Make("sleeper", {0, 0, 0});
    auto* anim = w->gameObject()->AddComponent<engine::anim::Animator>();
    w->move->OnInit(w, w->gameObject());
    ASSERT_EQ(w->move->curAni_animator.get(), anim);
    float lo = 10.f, hi = 0.f;
    for (int k = 0; k < 64; ++k) {
        w->move->SetAiAnimator(AiState::sleep);
        lo = std::min(lo, anim->speed);
        hi = std::max(hi, anim->speed);
    }
    EXPECT_GE(lo, 0.6f);
    EXPECT_LE(hi, 1.2f);
    EXPECT_GT(hi - lo, 0.1f);  // not one shared rate
    w->move->SetAiAnimator(AiState::idle);
    EXPECT_FLOAT_EQ(anim->speed, 1.f);
}

TEST_F(PathFixture, OfficeHeroWandersBetweenItsIdlePointsWaitingThreeToTenSeconds) {
    auto* office = engine::GameObject::Create("idlePos");
    std::vector<engine::Ref<engine::Transform>> points;
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 0), glm::vec3(0, 0, 3)}) {
        auto* pt = engine::GameObject::Create("p", office->transform());
        pt->transform()->SetPosition(p);
        points.emplace_back(pt->transform());
    }
    auto* hero = engine::GameObject::Create("hero22");
    hero->transform()->SetPosition({1, 0, 1});
    auto* model = engine::GameObject::Create("model_hero", hero->transform());
    model->AddComponent<engine::anim::Animator>();
    auto* move = hero->AddComponent<Role_Move>();
    move->OnInit(static_cast<IPathRole*>(nullptr), model);
    move->OnInit_HeroRole22(model, points);
    EXPECT_TRUE(move->isHeroRole22);
    EXPECT_TRUE(move->inRoom);
    EXPECT_EQ(move->heroIdleTargetPos.size(), 3u);
    EXPECT_TRUE(move->beginMove);
    EXPECT_FLOAT_EQ(move->MoveSpeed(), 2.f);  // walks, as a hero

    const float dt = 0.1f;
    std::set<int> visited;
    int stops = 0;
    float stillFor = 0;
    bool wasMoving = true;
    for (int f = 0; f < 6000 && stops < 12; ++f) {
        move->Step(dt);
        if (move->beginMove) {
            EXPECT_EQ(move->aiState, AiState::walk);
            if (!wasMoving) {
                // A wait ended: it lasted 3 to 10 s.
                EXPECT_GE(stillFor, 3.f - dt);
                EXPECT_LE(stillFor, 10.f + dt);
            }
            wasMoving = true;
            continue;
        }
        if (wasMoving) {
            // Arrived: it stands on one of its points.
            int at = -1;
            for (int k = 0; k < 3; ++k)
                if (glm::length(hero->transform()->position() - points[static_cast<std::size_t>(k)]->position()) < 0.2f)
                    at = k;
            EXPECT_GE(at, 0);
            visited.insert(at);
            ++stops;
            stillFor = 0;
            wasMoving = false;
        }
        stillFor += dt;
    }
    EXPECT_EQ(stops, 12);  // it keeps going
    EXPECT_GE(visited.size(), 2u);

    // Without idle points the office hero stands still.
    auto* lone = engine::GameObject::Create("lone")->AddComponent<Role_Move>();
    lone->OnInit(static_cast<IPathRole*>(nullptr), lone->gameObject());
    lone->OnInit_HeroRole22(lone->gameObject(), {});
    EXPECT_FALSE(lone->beginMove);
}

// ---------------- the queue ----------------

TEST_F(PathFixture, PathQueueWorksFirstInFirstOutEightAFrameVoidsCounted) {
    engine::nav::NavGraph::Main().AddPiece(pathtest::Line({{0, 0, 0}, {20, 0, 0}}));
    std::vector<int> answered;
    // Two role requests first: the first is void (the second replaced it) but takes a turn.
    Walker* w = Walker::Make("w", {0, 0, 0});
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, {0, 0, 0}, {5, 0, 0}, w, nullptr);
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, {0, 0, 0}, {7, 0, 0}, w, nullptr);
    for (int i = 0; i < 9; ++i)
        NavPathCalc_VK::CalcPath(kAreaWalkable, {0, 0, 0}, {1.f + i, 0, 0},
                                 [&answered, i](const std::vector<glm::vec3>&) { answered.push_back(i); });
    const auto voidedBefore = Q().stats.voided;
    Q().ProcessFrame();
    EXPECT_EQ(Q().stats.voided - voidedBefore, 1);
    EXPECT_EQ(answered, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(w->move->targetLineList_vect3.back(), glm::vec3(7, 0, 0));
    Q().ProcessFrame();
    EXPECT_EQ(answered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Q().pendingCount(), 0u);
}

TEST_F(PathFixture, PathQueueKeepsItsOrderAsItWrapsAndGrowsAndNoRequestInheritsAnEarliersPart) {
    // Requests come and go in uneven numbers (the queue's storage wraps round and later grows with
    // requests waiting); role requests with several ends sit between callback requests with one.
    // Each callback is answered in turn with a path to its own end, and each role walks to its.
    engine::nav::NavGraph::Main().AddPiece(pathtest::Line({{0, 0, 0}, {20, 0, 0}}));
    Q().calcPerFrame = 3;
    std::vector<int> answered;
    std::vector<glm::vec3> walkerEnds;
    std::vector<Walker*> walkers;
    int next = 0;
    const auto ask = [&](int count) {
        for (int k = 0; k < count; ++k, ++next) {
            const int id = next;
            const glm::vec3 end{1.f + static_cast<float>(id % 19), 0, 0};
            if (id % 7 == 3) {
                Walker* w = Walker::Make("w" + std::to_string(id), {0, 0, 0});
                walkers.push_back(w);
                walkerEnds.push_back({static_cast<float>(id % 5) + 10.f, 0, 0});
                NavPathCalc_VK::CalcMinPath(false, kAreaWalkable, {0, 0, 0}, w, nullptr,
                                            {{19, 0, 0}, walkerEnds.back(), {18, 0, 0}});
                continue;
            }
            NavPathCalc_VK::CalcPath(kAreaWalkable, {0, 0, 0}, end, [&answered, id, end](const std::vector<glm::vec3>& p) {
                EXPECT_EQ(p.back(), end) << "request " << id;
                answered.push_back(id);
            });
        }
    };
    for (int round = 0; round < 30; ++round) {
        ask(round % 5);
        Q().ProcessFrame();
    }
    ask(40);
    for (int i = 0; i < 40 && Q().pendingCount() > 0; ++i) Q().ProcessFrame();
    EXPECT_EQ(Q().pendingCount(), 0u);
    std::vector<int> want;
    for (int id = 0; id < next; ++id)
        if (id % 7 != 3) want.push_back(id);
    EXPECT_EQ(answered, want);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        ASSERT_FALSE(walkers[i]->move->targetLineList_vect3.empty()) << walkers[i]->gameObject()->name();
        EXPECT_EQ(walkers[i]->move->targetLineList_vect3.back(), walkerEnds[i]) << walkers[i]->gameObject()->name();
    }
}

TEST_F(PathFixture, PathQueueVersionsInterruptionAndTheRecordedGeneration) {
    engine::nav::NavGraph::Main().AddPiece(pathtest::Line({{0, 0, 0}, {20, 0, 0}}));
    Walker* w = Walker::Make("w", {0, 0, 0});
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, w->pos(), {5, 0, 0}, w, nullptr);
    const int gen = Q().GetRoleMoveGeneration(w);
    EXPECT_GT(gen, 0);
    // An interruption between queuing and processing: the walker keeps standing.
    w->move->InterruptPathForReroute();
    EXPECT_FALSE(Q().IsRoleMoveGenerationCurrent(w, gen));
    Q().ProcessFrame();
    EXPECT_FALSE(w->move->beginMove);
    // A fresh request moves it, and the mover records the generation it answers.
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, w->pos(), {5, 0, 0}, w, nullptr);
    Q().ProcessFrame();
    EXPECT_TRUE(w->move->beginMove);
    EXPECT_EQ(w->routeState.pathMoveGenAtActivePath, Q().GetRoleMoveGeneration(w));
    EXPECT_FALSE(Q().IsRoleMoveGenerationCurrent(w, 0));
    EXPECT_FALSE(Q().IsRoleMoveGenerationCurrent(nullptr, gen));
}

TEST_F(PathFixture, PathQueueStrictlyShorterEndWinsEarlierOnEquals) {
    engine::nav::NavGraph::Main().AddPiece(pathtest::Line({{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}}));
    std::vector<glm::vec3> got;
    auto take = [&got](const std::vector<glm::vec3>& p) { got = p; };
    NavPathCalc_VK::CalcMinPath(kAreaWalkable, {0, 0, 0}, take, {{8, 0, 0}, {-3, 0, 0}, {3, 0, 0}});
    Q().ProcessFrame();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.back(), glm::vec3(-3, 0, 0));
    NavPathCalc_VK::CalcMinPath(kAreaWalkable, {0, 0, 0}, take, {{3, 0, 0}, {-3, 0, 0}});
    Q().ProcessFrame();
    EXPECT_EQ(got.back(), glm::vec3(3, 0, 0));
}

TEST_F(PathFixture, PathQueueCacheHitIsACopyMinusTheStart) {
    // No graph at all: only the cache can answer.
    Walker* w = Walker::Make("w", {0, 0, 0});
    w->routeState.curPos_Name = "RL_2_1_Door1";
    w->routeState.targetPos_Name = "RL_2_2_Door1";
    const std::string key = NavPathCalc_VK::MakeKey(kAreaWalkable, w);
    EXPECT_EQ(key, "Walkable_RL_2_1_Door1_TO_RL_2_2_Door1");
    Q().mutablePathCache()[key] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    NavPathCalc_VK::CalcPath(true, kAreaWalkable, w->pos(), {2, 0, 0}, w, nullptr);
    Q().ProcessFrame();
    ASSERT_TRUE(w->move->beginMove);
    EXPECT_EQ(w->move->targetLineList_vect3, (std::vector<glm::vec3>{{1, 0, 0}, {2, 0, 0}}));
    w->move->targetLineList_vect3[0] = {99, 0, 0};
    EXPECT_EQ(Q().pathCache().at(key).size(), 3u);
    EXPECT_EQ(Q().pathCache().at(key)[1], glm::vec3(1, 0, 0));

    // A computed path with a key is stored whole and walked without its start.
    engine::nav::NavGraph::Main().AddPiece(pathtest::Line({{0, 0, 0}, {10, 0, 0}}));
    w->routeState.targetPos_Name = "RL_2_3_Door1";
    NavPathCalc_VK::CalcPath(true, kAreaWalkable, w->pos(), {6, 0, 0}, w, nullptr);
    Q().ProcessFrame();
    const auto& stored = Q().pathCache().at("Walkable_RL_2_1_Door1_TO_RL_2_3_Door1");
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored.back(), glm::vec3(6, 0, 0));
    EXPECT_EQ(w->move->targetLineList_vect3.size(), stored.size() - 1);
}

TEST_F(PathFixture, PathQueueFailureLadderWidensThenGivesUp) {
    // The only ground lies 25 from the end asked for: radius 10 misses, 20 misses, 30 finds it.
    // Each retry goes to the back of the queue and takes a turn of the frame's eight.
    engine::nav::NavGraph::Main().AddPiece(pathtest::Line({{0, 0, 0}, {5, 0, 0}}));
    Walker* ok = Walker::Make("ok", {0, 0, 0});
    const auto retries = Q().stats.retries;
    Q().calcPerFrame = 2;
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, ok->pos(), {5, 0, 25}, ok, nullptr);
    Q().ProcessFrame();
    EXPECT_FALSE(ok->move->beginMove);
    EXPECT_EQ(Q().pendingCount(), 1u);
    Q().ProcessFrame();
    EXPECT_TRUE(ok->move->beginMove);
    EXPECT_EQ(Q().stats.retries - retries, 2);
    Q().calcPerFrame = 8;

    // 40 away: three tries, then the flows are offered the failure, the mover stops, a warning.
    Walker* lost = Walker::Make("lost", {0, 0, 0});
    lost->move->SetMoveTarget(std::vector<glm::vec3>{{1, 0, 0}}, std::function<void()>{});
    engine::Log::Capture cap;
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, lost->pos(), {5, 0, 40}, lost, nullptr);
    Q().ProcessFrame();
    EXPECT_EQ(lost->aborts, 1);
    EXPECT_EQ(lost->move->aiState, AiState::idle);
    EXPECT_FALSE(lost->move->beginMove);
    EXPECT_TRUE(cap.Contains("lost_路径计算失败__mask:1_agent:0_r:30"));
    EXPECT_EQ(Q().pendingCount(), 0u);

    // A flow that takes the failure keeps the mover as it is.
    Walker* taken = Walker::Make("taken", {0, 0, 0});
    taken->takeAbort = true;
    taken->move->SetRoleState(AiState::sit);
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, taken->pos(), {5, 0, 40}, taken, nullptr);
    for (int i = 0; i < 3; ++i) Q().ProcessFrame();
    EXPECT_EQ(taken->move->aiState, AiState::sit);

    // A callback request that fails still gets an answer: one point, its start.
    std::vector<glm::vec3> got{{7, 7, 7}, {8, 8, 8}};
    NavPathCalc_VK::CalcPath(kAreaWalkable, {50, 0, 50}, {0, 0, 0}, [&got](const std::vector<glm::vec3>& p) { got = p; });
    Q().ProcessFrame();
    EXPECT_EQ(got, (std::vector<glm::vec3>{{50, 0, 50}}));
}

TEST_F(PathFixture, PathQueueInRoomFallsBackToTheWalkableGround) {
    // Only walkable ground: an in-room request is answered on it, and walked, not run indoors.
    engine::nav::NavGraph::Main().AddPiece(pathtest::Line({{0, 0, 0}, {10, 0, 0}}));
    Walker* w = Walker::Make("w", {0, 0, 0});
    NavPathCalc_VK::CalcPath(false, kAreaInRoom, w->pos(), {4, 0, 0}, w, nullptr);
    Q().ProcessFrame();
    ASSERT_TRUE(w->move->beginMove);
    EXPECT_EQ(w->move->targetLineList_vect3.back(), glm::vec3(4, 0, 0));
    // An in-room piece is preferred when there is one.
    engine::nav::NavGraph::Main().AddPiece(
        pathtest::Line({{0, 0, 1}, {10, 0, 1}}, pathtest::kInRoomArea, pathtest::kInRoomAgent, "r"));
    NavPathCalc_VK::CalcPath(false, kAreaInRoom, {0, 0, 1}, {4, 0, 1}, w, nullptr);
    Q().ProcessFrame();
    EXPECT_EQ(w->move->targetLineList_vect3.back(), glm::vec3(4, 0, 1));
    EXPECT_TRUE(w->move->inRoom);
}

TEST_F(PathFixture, PathQueueSurvivesAPieceRemovedAndARoleGoneMidQueue) {
    auto& g = engine::nav::NavGraph::Main();
    const auto piece = g.AddPiece(pathtest::Line({{0, 0, 0}, {10, 0, 0}}));
    Walker* w = Walker::Make("w", {0, 0, 0});
    NavPathCalc_VK::CalcPath(false, kAreaWalkable, w->pos(), {6, 0, 0}, w, nullptr);
    ASSERT_TRUE(g.RemovePiece(piece));
    for (int i = 0; i < 3; ++i) Q().ProcessFrame();
    EXPECT_EQ(w->aborts, 1);
    EXPECT_FALSE(w->move->beginMove);

    // A role destroyed while its request waits: computed, cached, never dispatched.
    g.AddPiece(pathtest::Line({{0, 0, 0}, {10, 0, 0}}));
    Walker* gone = Walker::Make("gone", {0, 0, 0});
    gone->routeState.curPos_Name = "a";
    gone->routeState.targetPos_Name = "b";
    NavPathCalc_VK::CalcPath(true, kAreaWalkable, gone->pos(), {6, 0, 0}, gone, [](IPathRole*) { FAIL(); });
    engine::Object::DestroyImmediate(gone->gameObject());
    Q().ProcessFrame();
    EXPECT_EQ(Q().pathCache().count("Walkable_a_TO_b"), 1u);
}

TEST_F(PathFixture, PathQueueAreaMasksAndAgents) {
    EXPECT_EQ(NavPathCalc_VK::GetAreaMask(kAreaWalkable), 1);
    EXPECT_EQ(NavPathCalc_VK::GetAreaMask(kAreaInRoom), 1 << 3);
    EXPECT_EQ(NavPathCalc_VK::GetAreaMask(std::vector<std::string>{kAreaWalkable, kAreaAssart}), 1 | (1 << 4));
    engine::Log::Capture cap;
    EXPECT_EQ(NavPathCalc_VK::GetAreaMask("Lava"), -1);
    EXPECT_EQ(NavPathCalc_VK::GetAreaMask("Lava"), -1);
    EXPECT_EQ(cap.Count("\"Lava\""), 1u);
    EXPECT_EQ(NavPathCalc_VK::GetAgentTypeId(kAreaInRoom), pathtest::kInRoomAgent);
    EXPECT_EQ(NavPathCalc_VK::GetAgentTypeId(kAreaWalkable), pathtest::kWalkAgent);
}

}  // namespace
