// A path the queue gives up on: the meal, water and therapy trips end (their bookings released, the
// survivor idle) and meals and therapy are tried again only after 3 s; any other walk is not
// theirs to take.
#include <gtest/gtest.h>

#include "game/survivors/role_base.h"
#include "game/survivors/role_move.h"
#include "survivor_test_support.h"

using namespace survivors_test;

namespace {

class RolePathAbort : public SurvivorWorld {};

// Each role is offered to all three abort calls, and exactly the one that owns its trip may answer
// true.
TEST_F(RolePathAbort, EachTripTakesOnlyItsOwnFailure) {
    struct Case {
        WorkState state;
        // The number is the position in the `took` array below, so the order of the calls there
        // must match it.
        int taker;  // 0 water, 1 meal, 2 therapy, -1 none
        RoomLayout released;
    };
    const Case cases[] = {
        {WorkState::drinkWater_OnPath, 0, RoomLayout::RL_None},
        {WorkState::eat_OnPat, 1, RoomLayout::RL_2_2},
        {WorkState::eat_Queue, 1, RoomLayout::RL_2_2},
        {WorkState::therapy_OnPath, 2, RoomLayout::RL_2_3},
        {WorkState::worke_OnPath, -1, RoomLayout::RL_None},
        {WorkState::NONE, -1, RoomLayout::RL_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        game::Role_Base& r = MakeRole();
        r.SetWorkState(c.state);
        base.releases.clear();
        // The calls run in this order on one role. The one that takes the failure sets the role
        // idle, so those after it see NONE and must decline.
        const bool took[3] = {r.AbortDrinkWaterPath(), r.AbortMealPath(), r.AbortTherapyPath()};
        for (int k = 0; k < 3; ++k) EXPECT_EQ(took[k], k == c.taker) << k;
        // A walk that belongs to none of the three keeps its state, so whatever ordered it can
        // still deal with the failure.
        if (c.taker < 0) {
            EXPECT_EQ(r.workState(), c.state);
            continue;
        }
        EXPECT_EQ(r.workState(), WorkState::NONE);
        EXPECT_EQ(r.CompTreatment, WorkState::NONE);
        if (c.released != RoomLayout::RL_None) {
            ASSERT_FALSE(base.releases.empty());
            EXPECT_EQ(base.releases.front().first, c.released);
        }
    }
}

// Hunger 10 is below the limit of 30 and leads back to the canteen; 90 is above it, so the wait
// runs out without another meal trip.
TEST_F(RolePathAbort, AFailedMealWaitsThreeSecondsThenGoesBackToTheCanteenWhenStillHungry) {
    for (float hunger : {10.f, 90.f}) {
        SCOPED_TRACE(hunger);
        game::Role_Base& r = MakeRole();
        r.roleSave->roleAtts._HungerValue = hunger;
        r.SetWorkState(WorkState::eat_OnPat);
        r.CompTreatment = WorkState::eating;
        ASSERT_TRUE(r.AbortMealPath());
        EXPECT_EQ(r.roleSave->canteen_Layout, RoomLayout::RL_DOOR);
        EXPECT_GE(r.mealPathRetryAfter, 3.f);
        // Drops walks recorded before the wait, so those found later come from the retry.
        base.walks.clear();
        r.aiMove->Step(2.9f);
        EXPECT_TRUE(base.walks.empty());  // not before 3 s
        // 2.9 and 0.2 make 3.1 s, just past the wait, and the timer is back at 0 whether or not a
        // new trip follows.
        r.aiMove->Step(0.2f);
        EXPECT_EQ(r.mealPathRetryAfter, 0.f);
        const bool backToCanteen = !base.walks.empty() && base.walks.back().second == RoomLayout::RL_2_2;
        EXPECT_EQ(backToCanteen, hunger < 30.f);
    }
}

// Besides starting the wait, the abort gives up the booking: the room goes back to RL_DOOR and the
// place to -1.
TEST_F(RolePathAbort, AFailedTherapyIsNotRetriedWithinThreeSeconds) {
    game::Role_Base& r = MakeRole();
    r.SetWorkState(WorkState::therapy_OnPath);
    ASSERT_TRUE(r.AbortTherapyPath());
    EXPECT_EQ(r.roleSave->medical_Layout, RoomLayout::RL_DOOR);
    EXPECT_EQ(r.therapyIndex, -1);
    EXPECT_GE(r.therapyPathRetryAfter, 3.f);
}

}  // namespace
