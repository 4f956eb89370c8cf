// Battle shooters on the wall: the spread over the monsters in range, the first shot at once and
// the shot interval's floor, a post's empty magazine, the idle top-up and the fixed aim yaws.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "wall_fixture.h"

namespace {

using wall_test::Wall;

class DefenceShooter : public survivors_test::SurvivorWorld {
protected:
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) engine_->Step(1.0 / 60.0);
    }
    wall_test::Monsters monsters;
};

TEST_F(DefenceShooter, LowerSlotsPickFirstAndTheOthersTakeTheMonstersNotYetAimedAt) {
    Wall w;
    game::Role_Battle* a = w.Shooter(MakeRole(), 0);
    game::Role_Battle* b = w.Shooter(MakeRole(), 1);
    game::Monster_Base* near = monsters.Monster({-30.f, 0.f, -20.f});
    game::Monster_Base* far = monsters.Monster({-36.f, 0.f, -18.f});
    w.InRange(far);
    w.InRange(near);
    w.door->ReassignAllBattleTargets();
    EXPECT_EQ(a->target_monster.get(), near);
    EXPECT_EQ(b->target_monster.get(), far);
    // One monster left: both aim at it.
    w.range->monsterOnRange = {near};
    w.door->ReassignAllBattleTargets();
    EXPECT_EQ(a->target_monster.get(), near);
    EXPECT_EQ(b->target_monster.get(), near);
}

TEST_F(DefenceShooter, AnEmptyPostReloadsFirstThenFiresAtOnceAndSpendsARoundAShot) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    EXPECT_TRUE(w.door->IsSlotReloading(0));  // standing to battle with no round asks for a reload
    game::Monster_Base* m = monsters.Monster({-30.f, 0.f, -18.f});
    w.InRange(m);
    Run(1.f);
    EXPECT_EQ(w.door->shotsThisNight, 0);  // nothing fired while reloading
    Run(1.6f);
    EXPECT_FALSE(w.door->IsSlotReloading(0));
    EXPECT_GE(w.door->shotsThisNight, 1);
    EXPECT_EQ(w.door->GetSlotBullets(0), 8 - w.door->shotsThisNight);
    EXPECT_EQ(s->target_monster.get(), m);
}

TEST_F(DefenceShooter, TheShotIntervalFollowsTheRowAndNeverDropsBelowAFiftiethOfASecondTimesTwoAndAHalf) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    EXPECT_FLOAT_EQ(s->atkCD(), 0.8f);
    w.row.AtkCd = 0.01f;
    EXPECT_FLOAT_EQ(s->atkCD(), game::Role_Battle::MinAtkCd);
    s->CombatOver();
    EXPECT_FLOAT_EQ(s->atkCD(), 1.f);  // without a post
    EXPECT_EQ(s->hit(), 0);
}

struct TopUpCase {
    int rounds;
    bool reloads;
};
class DefenceShooterTopUp : public DefenceShooter, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(DefenceShooterTopUp, AQuietPostTopsUpOnceAfterTenSecondsWhenAtMostHalfFull) {
    Wall w;
    w.row.BulletCount = 10;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    w.door->CancelAllReloads();
    (*w.save.slotBullets)[0] = GetParam().rounds;
    s->CheckTarget();
    Run(9.5f);
    EXPECT_FALSE(w.door->IsSlotReloading(0));
    Run(1.f);
    EXPECT_EQ(w.door->IsSlotReloading(0), GetParam().reloads);
}
INSTANTIATE_TEST_SUITE_P(Rounds, DefenceShooterTopUp,
                         ::testing::Values(TopUpCase{5, true}, TopUpCase{6, false}, TopUpCase{10, false}));

TEST_F(DefenceShooter, WithoutACameraTheWallSlotsTurnByTheirFixedYaw) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    s->target_monster = monsters.Monster({-30.f, 0.f, -18.f});
    EXPECT_FLOAT_EQ(s->WallAimYaw(0), 11.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(1), 27.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(3), 16.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(4), 0.f);
}

// The wall aim under the chapter's camera: the yaw found turns the muzzle's line on screen onto
// the target, and trying the yaws leaves the body as it was. A body under an uneven scale is tried
// the slow way, by turning it, and must find the same aim.
class DefenceShooterAim : public DefenceShooter, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(DefenceShooterAim, TheYawFoundPutsTheTargetOnTheMuzzleLineAndLeavesTheBodyUnturned) {
    engine::Screen::SetSizeOverride(glm::ivec2(720, 1280));
    engine::GameObject* camGo = engine::GameObject::Create("MainCamera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({-54.2f, 42.f, 11.7f});
    camGo->transform()->SetEulerAngles({45, 135, 0});
    camGo->AddComponent<engine::Camera>()->settings.orthographicSize = 14.f;

    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    engine::Transform* body = s->transform();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetLocalScale(GetParam());
    body->SetParent(holder->transform());
    engine::GameObject* gun = engine::GameObject::Create("BulletPos");
    gun->transform()->SetParent(body, false);
    gun->transform()->SetLocalPosition({0.35f, 1.2f, 0.6f});
    gun->transform()->SetLocalEulerAngles({0.f, 12.f, 0.f});
    s->bulletPos = gun->transform();
    s->target_monster = monsters.Monster({-31.f, 0.f, -21.f});
    glm::vec3 aim = s->target_monster->transform()->position();
    aim.y = body->position().y;
    body->LookAt(aim);

    const glm::quat before = body->rotation();
    const float yaw = s->WallAimYaw(1);
    EXPECT_NEAR(glm::abs(glm::dot(before, body->rotation())), 1.f, 1e-6f);

    body->Rotate({0.f, yaw, 0.f});
    const auto view = engine::Camera::main()->View();
    const glm::ivec2 screen(720, 1280);
    const glm::vec3 t = view.WorldToScreenPoint(s->target_monster->transform()->position(), screen);
    const glm::vec3 m = view.WorldToScreenPoint(gun->transform()->position(), screen);
    const glm::vec3 f = view.WorldToScreenPoint(gun->transform()->position() + gun->transform()->forward(), screen);
    const glm::vec2 toTarget = glm::normalize(glm::vec2(t - m)), line = glm::normalize(glm::vec2(f - m));
    EXPECT_GT(glm::dot(toTarget, line), std::cos(glm::radians(1.f))) << "yaw " << yaw;
    engine::Screen::SetSizeOverride(std::nullopt);
}
INSTANTIATE_TEST_SUITE_P(Scales, DefenceShooterAim,
                         ::testing::Values(glm::vec3(1.f), glm::vec3(1.5f), glm::vec3(1.f, 2.f, 1.f)));

}  // namespace
