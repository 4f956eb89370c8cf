// Battle shooters on the wall: the spread over the monsters in range, the first shot at once and
// the shot interval's floor, a post's empty magazine, the idle top-up and the fixed aim yaws.
#include <gtest/gtest.h>

#include "wall_fixture.h"

namespace {

using wall_test::Wall;

// The fixture shares one monster factory between the tests. Run advances the whole engine in steps
// of 1/60 s, so reloads, shots and idle timers move only as far as a test asks.
class DefenceShooter : public survivors_test::SurvivorWorld {
protected:
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) engine_->Step(1.0 / 60.0);
    }
    wall_test::Monsters monsters;
};

// The farther monster is put in range first, so the order of entry cannot explain why slot 0 gets
// the near one.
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

// The reload has to outlast the first second and end, with a shot fired, by 2.6 s in all. The
// exact number of shots is left open, so the rounds left are checked as the magazine of 8 less the
// shots counted.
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
    // The row is changed after the shooter took its post, so the interval must be read from the
    // row at each call. 0.01 s lies under the floor and comes back as MinAtkCd.
    w.row.AtkCd = 0.01f;
    EXPECT_FLOAT_EQ(s->atkCD(), game::Role_Battle::MinAtkCd);
    s->CombatOver();
    EXPECT_FLOAT_EQ(s->atkCD(), 1.f);  // without a post
    EXPECT_EQ(s->hit(), 0);
}

// Rounds are out of a magazine of 10.
struct TopUpCase {
    int rounds;
    bool reloads;
};
class DefenceShooterTopUp : public DefenceShooter, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(DefenceShooterTopUp, AQuietPostTopsUpOnceAfterTenSecondsWhenAtMostHalfFull) {
    Wall w;
    w.row.BulletCount = 10;
    game::Role_Battle* s = w.Shooter(MakeRole(), 0);
    // Taking an empty post has already asked for a reload. It is cancelled before the rounds are
    // set, or the check at 9.5 s would see that reload instead of the idle one.
    w.door->CancelAllReloads();
    (*w.save.slotBullets)[0] = GetParam().rounds;
    s->CheckTarget();
    // The two runs bracket the ten seconds: nothing may start by 9.5 s, and by 10.5 s the top-up
    // must have been decided.
    Run(9.5f);
    EXPECT_FALSE(w.door->IsSlotReloading(0));
    Run(1.f);
    EXPECT_EQ(w.door->IsSlotReloading(0), GetParam().reloads);
}
// 5 of 10 is exactly half and still reloads; 6 is the first count that does not.
INSTANTIATE_TEST_SUITE_P(Rounds, DefenceShooterTopUp,
                         ::testing::Values(TopUpCase{5, true}, TopUpCase{6, false}, TopUpCase{10, false}));

TEST_F(DefenceShooter, WithoutACameraTheWallSlotsTurnByTheirFixedYaw) {
    Wall w;
    game::Role_Battle* s = w.Shooter(MakeRole(), 1);
    s->target_monster = monsters.Monster({-30.f, 0.f, -18.f});
    // The yaw follows the slot passed in, not the slot 1 this shooter stands on.
    EXPECT_FLOAT_EQ(s->WallAimYaw(0), 11.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(1), 27.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(3), 16.f);
    EXPECT_FLOAT_EQ(s->WallAimYaw(4), 0.f);
}

}  // namespace
