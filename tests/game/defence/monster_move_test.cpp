// The monster's march: path jitter, the straight walk and its arrival, the door decisions in
// range by slot or by distance, the blow on the hit event and the wobble while waiting.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "defence_fixture.h"
#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"

using defence_test::Field;

// The last point has to stay exact because a slotted monster even one unit off its stand cannot
// strike the door. A one-point path is all last point, so it comes back untouched.
TEST(DefenceMonsterMove, OnlyTheLastPointKeepsItsPlace) {
    Field f;
    game::Monster_Base* m = f.Monster({0, 0, 0});
    m->monster_move->SetMoveTarget({{5, 0, 5}}, nullptr);
    EXPECT_EQ(m->monster_move->targetLineList_vect3.front(), glm::vec3(5, 0, 5));
    const std::vector<glm::vec3> path{{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    m->monster_move->SetMoveTarget(path, nullptr);
    const auto& got = m->monster_move->targetLineList_vect3;
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        // The bound holds per axis, so a point may end up about 2.1 units away diagonally. Only
        // the upper limit is checked, as a shift near zero is also valid.
        EXPECT_LE(std::abs(got[i].x - path[i].x), 1.5f);
        EXPECT_LE(std::abs(got[i].z - path[i].z), 1.5f);
    }
    EXPECT_EQ(got[2], path[2]);
}

TEST(DefenceMonsterMove, WalksStraightAndArrivesOnce) {
    Field f;
    game::Monster_Base* m = f.Monster({0, 0, 0});
    int arrived = 0;
    m->monster_move->SetMoveTarget({{10, 0, 0}}, [&](game::Monster_Base*) { ++arrived; });
    for (int i = 0; i < 4 * 60; ++i) m->monster_move->Step(1.f / 60.f);  // 2 units a second
    EXPECT_EQ(arrived, 0);
    EXPECT_NEAR(m->transform()->position().x, 8.f, 0.05f);
    // Two more seconds would cover 4 units with only 2 left to go, so the steps run on past the
    // arrival. That is what shows the callback does not repeat and the monster does not walk
    // beyond the point.
    for (int i = 0; i < 60 * 2; ++i) m->monster_move->Step(1.f / 60.f);
    EXPECT_EQ(arrived, 1);  // within the mover's arrival distance of the point
    EXPECT_NEAR(m->transform()->position().x, 10.f, game::Ai_Move::kArriveDistance);
}

TEST(DefenceMonsterMove, FrontRowsStrikeBySlotFarRowsByDistance) {
    Field f;
    glm::vec3 stand;
    std::vector<game::Monster_Base*> ms;
    // It takes 31 assigned monsters for the last one to stand in row 3, while the first holds a
    // front slot.
    for (int i = 0; i < 31; ++i) {
        ms.push_back(f.Monster({-100, 0, 9}, 0.5f));
        ASSERT_TRUE(f.grid->TryAssign(ms.back(), stand));
        ms.back()->monsterBattle->curTarger_door = f.door;
    }
    game::Monster_Base* front = ms[0];
    game::Monster_Base* rear = ms[30];  // row 3
    // Both are placed exactly on their own stands before the arrival is reported, so their
    // different outcomes come from the row and not from a position error.
    for (auto* m : {front, rear}) {
        m->transform()->SetPosition(f.grid->GetAssignedPos(m));
        m->monsterBattle->OnArrivedDoorStand();
    }
    EXPECT_TRUE(front->monsterBattle->IsInDoorAtkRange());
    EXPECT_TRUE(front->monsterBattle->monster_NormalAtk->beginAtk);
    EXPECT_FALSE(rear->monsterBattle->IsInDoorAtkRange());
    // Arriving out of reach starts no attack: the monster waits on its stand instead.
    EXPECT_TRUE(rear->monster_move->IsDoorStandWaiting());
    // A slotted monster off its stand is out of range whatever its row.
    front->transform()->SetPosition(f.grid->GetAssignedPos(front) + glm::vec3(0, 0, 1));
    EXPECT_FALSE(front->monsterBattle->IsInDoorAtkRange());
}

TEST(DefenceMonsterMove, ABlowLandsOnTheHitEventAfterTheInterval) {
    Field f;
    f.door->curHP = f.door->maxHP = 100;
    game::Monster_Base* m = f.Monster();
    glm::vec3 stand;
    ASSERT_TRUE(f.grid->TryAssign(m, stand));
    m->monsterBattle->curTarger_door = f.door;
    m->transform()->SetPosition(stand);
    m->monsterBattle->OnArrivedDoorStand();
    auto* atk = m->monsterBattle->monster_NormalAtk;
    // Arriving begins the cycle but costs the door nothing yet; each blow below takes 5 points.
    EXPECT_EQ(f.door->curHP, 100);
    // A model without a clip strikes as the blow starts, on the frame after the cycle begins.
    atk->Step(1.f / 60.f);
    EXPECT_EQ(f.door->curHP, 95);
    EXPECT_EQ(atk->battleState, game::BattleState::atk_CD);
    // 58 frames are about 0.97 s, just short of the interval. The 5 frames after them bring it to
    // 1.05 s, and that single step both ends the wait and strikes.
    for (int i = 0; i < 58; ++i) atk->Step(1.f / 60.f);
    EXPECT_EQ(f.door->curHP, 95);
    atk->Step(5.f / 60.f);  // past AtkInterval (1 s)
    EXPECT_EQ(f.door->curHP, 90);
    // The hit event strikes; the over event returns to the interval.
    atk->battleState = game::BattleState::atk;
    // The events are called by hand here, with the state forced to atk first, because the strike
    // before has already gone back to atk_CD.
    atk->AnimatEvent_AtkHit();
    EXPECT_EQ(f.door->curHP, 85);
    atk->AnimatEvent_AtkOver();
    EXPECT_EQ(atk->battleState, game::BattleState::atk_CD);
}

TEST(DefenceMonsterMove, AStunThatEndsOffTheStandSendsTheMonsterThere) {
    Field f;
    game::Monster_Base* m = f.Monster({-90, 0, 9});
    glm::vec3 stand;
    ASSERT_TRUE(f.grid->TryAssign(m, stand));
    m->monsterBattle->curTarger_door = f.door;
    m->AddStun(0.5f);
    // One step of 0.6 s outlasts the 0.5 s stun. No move target was set before, so the walk
    // checked below can only come from the stun ending.
    m->StepConditions(0.6f);
    EXPECT_TRUE(m->monster_move->beginMove);
    ASSERT_FALSE(m->monster_move->targetLineList_vect3.empty());
    // Only the end of the path is compared, since earlier points may be shifted.
    EXPECT_NEAR(m->monster_move->targetLineList_vect3.back().x, stand.x, 1e-4f);
}

TEST(DefenceMonsterMove, WaitingMonstersWobbleAroundTheirStand) {
    Field f;
    game::Monster_Base* m = f.Monster();
    m->monster_move->SetDoorStandBasePos({-80, 0, 9});
    m->monster_move->StopMoveShowRun();
    float maxDx = 0.f, maxDz = 0.f;
    for (int i = 0; i < 240; ++i) {
        // TickDoorStandWobble takes no time step, so the engine is stepped to move the clock on
        // between calls.
        f.engine.Step(1.0 / 60.0);
        m->monster_move->TickDoorStandWobble();
        const glm::vec3 p = m->transform()->position();
        maxDx = std::max(maxDx, std::abs(p.x + 80.f));
        maxDz = std::max(maxDz, std::abs(p.z - 9.f));
    }
    // The lower limit proves that the monster really moves; the upper ones keep it within 0.25 on
    // x and 0.2 on z, with a little room for float rounding.
    EXPECT_GT(maxDx, 0.1f);
    EXPECT_LE(maxDx, 0.25f + 1e-4f);
    EXPECT_LE(maxDz, 0.2f + 1e-4f);
}

TEST(DefenceMonsterMove, ABlowIsTheAttackClipPlusTheIntervalAndLandsOnTheHitEvent) {
    Field f;
    f.door->curHP = f.door->maxHP = 100;
    game::Monster_Base* m = f.Monster();
    // An attack clip of 0.5 s: the hit halfway, the end at 0.9.
    auto& lib = engine::anim::AnimLibrary::Instance();
    std::string err;
    for (const char* name : {"Idle", "Act1"}) {
        // Event times are fractions of the clip: 0.5 of 0.5 s is 0.25 s, and 0.9 is 0.45 s.
        nlohmann::json clip = {{"name", name}, {"length", 0.5}, {"wrapMode", "once"}, {"tracks", nlohmann::json::array()}};
        if (std::string(name) == "Act1")
            clip["events"] = {{{"t", 0.5}, {"fn", "AnimatEvent_AtkHit"}}, {{"t", 0.9}, {"fn", "AnimatEvent_AtkOver"}}};
        auto c = engine::anim::AnimationClip::FromJson(clip, &err);
        ASSERT_TRUE(c) << err;
        // The library is one shared instance, so the prefix keeps these clips apart from others
        // named Idle or Act1.
        lib.AddClip(std::string("blowtest/") + name, c);
    }
    auto ctrl = lib.AddControllerJson(
        {{"name", "BlowTest"},
         {"layers",
          {{{"name", "Base"},
            {"defaultState", "Idle"},
            {"states",
             {{{"name", "Idle"}, {"clip", "blowtest/Idle"}, {"loop", true}},
              {{"name", "Act1"}, {"clip", "blowtest/Act1"}, {"loop", false}}}}}}}},
        &err);
    ASSERT_TRUE(ctrl) << err;
    auto* animator = m->model->AddComponent<engine::anim::Animator>();
    animator->SetController(ctrl);
    m->animator = animator;
    m->monster_move->OnInit(m);
    m->monsterBattle->OnInit(m);
    glm::vec3 stand;
    ASSERT_TRUE(f.grid->TryAssign(m, stand));
    m->monsterBattle->curTarger_door = f.door;
    m->transform()->SetPosition(stand);
    m->monsterBattle->OnArrivedDoorStand();
    // Blows start about 0.02 s, 1.47 s and 2.92 s in (0.45 s of clip + 1 s), each striking 0.25 s later.
    struct At {
        double t;
        int hp;
    };
    // The samples sit in pairs around the strikes at about 0.27, 1.72 and 3.17 s. If the interval
    // ran from the start of a blow instead of its end, the second strike would fall near 1.27 s
    // and the 1.65 s sample would already read 90.
    const At timeline[] = {{0.2, 100}, {0.35, 95}, {1.65, 95}, {1.8, 90}, {3.1, 90}, {3.25, 85}};
    double now = 0.0;
    for (const At& a : timeline) {
        // The clock carries over between samples and overshoots by less than a frame, well inside
        // the 0.07 s or so left around each strike.
        while (now < a.t) {
            f.engine.Step(1.0 / 60.0);
            now += 1.0 / 60.0;
        }
        EXPECT_EQ(f.door->curHP, a.hp) << "t=" << a.t;
    }
}

TEST(DefenceMonsterMove, APauseForACastStopsTheMarchAndTheResumeWalksOnNextFrame) {
    Field f;
    game::Monster_Base* m = f.Monster({-100, 0, 9});
    m->monster_move->SetMoveTarget({{-90, 0, 9}}, nullptr);
    for (int i = 0; i < 10; ++i) f.engine.Step(1.0 / 60.0);
    const float marched = m->transform()->position().x;
    EXPECT_GT(marched, -100.f);
    m->monster_move->PauseMoveForSkillCast();
    for (int i = 0; i < 30; ++i) f.engine.Step(1.0 / 60.0);
    // The position must match after half a second of frames, so a paused monster neither creeps on
    // nor wobbles.
    EXPECT_FLOAT_EQ(m->transform()->position().x, marched);
    m->monster_move->ResumeMoveAfterSkillCast();
    // Resuming raises the flag at once, but the position changes only with the next step.
    EXPECT_TRUE(m->monster_move->beginMove);
    f.engine.Step(1.0 / 60.0);
    EXPECT_GT(m->transform()->position().x, marched);
    // It still arrives where it was going.
    for (int i = 0; i < 10 * 60 && m->monster_move->beginMove; ++i) f.engine.Step(1.0 / 60.0);
    // No arrival callback was given, so the cleared flag is the sign of arrival. The walk needs
    // about 5 s and the loop stops at 10, so a monster that never arrives fails here instead of
    // hanging the test.
    EXPECT_FALSE(m->monster_move->beginMove);
    EXPECT_NEAR(m->transform()->position().x, -90.f, game::Ai_Move::kArriveDistance);
}
