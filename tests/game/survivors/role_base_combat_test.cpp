// A survivor's combat post: standing at the post is within one unit of its anchor, a defender at
// its post starts fighting in place and one farther away walks, a slot past the door's posts is
// asked for anew, the morning self-care order, and the restore steps of a saved role.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "survivor_test_support.h"
#include "support/slot_scope.h"

namespace {

using game::RoomLayout;
using game::WorkState;

// A wall that is ready for a fight not yet begun. It counts what a role asks of it, so a test can
// tell fighting in place (begun) from being sent to walk (walks).
struct FakeWall final : game::ISurvivorCombatHooks {
    // Slots 0 to 5 are valid; the test of a stale slot uses 7.
    int posts = 6;
    bool giveSlot = true;
    int added = 0, begun = 0, walks = 0;
    bool CombatExists() override { return true; }
    bool CombatBegun() override { return false; }
    bool WallReady() override { return true; }
    int WallPostCount() override { return posts; }
    bool WallAddRole(game::Role_Base& r) override {
        // Counted before the refusal, so a request that gets no slot still shows up.
        ++added;
        if (!giveSlot) return false;
        r.roleSave->wallIndex = 0;
        return true;
    }
    void WallBeginWork(game::Role_Base& r) override {
        ++begun;
        r.battletIng = true;
    }
    void GotoWallPos(int, game::Role_Base&) override { ++walks; }
    // The same anchor for each slot, so a role's distance does not depend on which slot it holds.
    glm::vec3 WallAnchor(int) override { return {-23.f, 0.f, -18.f}; }
};

class CombatPost : public survivors_test::SurvivorWorld {
protected:
    void SetUp() override {
        SurvivorWorld::SetUp();
        slots.Set(game::SurvivorHooks::Get().combat, &wall);
        time.battle = true;
    }
    // Puts an idle role in the wall room, `distance` units along x from the anchor, so the number
    // passed is exactly what the one-unit rule measures.
    game::Role_Base& Defender(float distance, int slot = 0) {
        game::Role_Base& r = MakeRole();
        r.roleSave->wallIndex = slot;
        r.SetWorkState(WorkState::NONE);
        r.curInRooom = RoomLayout::RL_Wall;
        r.transform()->SetPosition(wall.WallAnchor(slot) + glm::vec3(distance, 0.f, 0.f));
        return r;
    }
    FakeWall wall;
};

// 0.9 is inside the unit and 1.5 outside. Both roles share the wall's counters, so begun staying
// at 1 shows that the far one has only set off, although its state is already battle.
TEST_F(CombatPost, ADefenderWithinOneUnitFightsInPlaceAndOneFartherWalksFirst) {
    game::Role_Base& near = Defender(0.9f);
    game::Role_Base& far = Defender(1.5f);
    EXPECT_TRUE(near.IsAtCombatStandbyPost());
    EXPECT_FALSE(far.IsAtCombatStandbyPost());
    near.GotoCombat();
    EXPECT_EQ(near.workState(), WorkState::battle);
    EXPECT_EQ(wall.begun, 1);
    EXPECT_EQ(wall.walks, 0);
    far.GotoCombat();
    EXPECT_EQ(far.workState(), WorkState::battle);
    EXPECT_EQ(wall.walks, 1);
    EXPECT_EQ(wall.begun, 1);
}

// Slot 7 does not exist on a door with 6 posts. A refused request leaves the role idle rather than
// in battle without a place; a granted one overwrites the old slot with 0.
TEST_F(CombatPost, ASlotPastTheDoorsPostsIsAskedForAnewAndWithoutOneTheRoleStaysIdle) {
    game::Role_Base& r = Defender(5.f, 7);
    wall.giveSlot = false;
    r.GotoCombat();
    EXPECT_EQ(wall.added, 1);
    EXPECT_EQ(r.workState(), WorkState::NONE);
    wall.giveSlot = true;
    r.GotoCombat();
    EXPECT_EQ(r.roleSave->wallIndex, 0);
    EXPECT_EQ(r.workState(), WorkState::battle);
}

// Both needs are set at once, so the state reached shows which is served first. A role with
// neither need gets false and is left to other orders.
TEST_F(CombatPost, AnInjuredAndStarvingDefenderGoesToTherapyFirstAtMorning) {
    game::Role_Base& r = Defender(0.f);
    r.roleSave->roleAtts.injured = true;
    r.roleSave->roleAtts.hungry2 = true;
    time.battle = false;
    EXPECT_TRUE(r.TryCombatSelfCareOnMorning());
    EXPECT_EQ(r.workState(), WorkState::therapy_OnPath);
    game::Role_Base& fit = Defender(0.f);
    EXPECT_FALSE(fit.TryCombatSelfCareOnMorning());
}

// The role starts 8 units off, at x -15, and ends on the anchor at -23 with its work begun:
// loading places it there instead of making it walk.
TEST_F(CombatPost, ARoleSavedWhileEatingIsLoadedFedAndARestoredDefenderFightsAtItsPost) {
    game::Role_Base& r = Defender(8.f);
    r.roleSave->curState = WorkState::eating;
    r.roleSave->canteenFoodType = 1;
    r.roleSave->roleAtts._HungerValue = 10.f;
    r.roleSave->roleAtts.hungry1 = true;
    r.RestoreCombatAtPostOnLoad();
    EXPECT_FLOAT_EQ(r.roleSave->roleAtts._HungerValue, 70.f);  // 10 + the second dish's 60
    EXPECT_FALSE(r.roleSave->roleAtts.hungry1);
    EXPECT_EQ(r.workState(), WorkState::battle);
    EXPECT_EQ(wall.begun, 1);
    EXPECT_NEAR(r.transform()->position().x, -23.f, 1e-4f);
}

}  // namespace
