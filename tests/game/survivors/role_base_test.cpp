/*
 * Checks which orders a survivor accepts in its present state, and where it goes when an activity
 * ends. The order gate is driven by a table: each row sets the role's state, any forced self-care,
 * and the shared clock, base and water stock, then asks once. The other tests run whole steps,
 * such as the end of a meal, the trip to the bar and waking up, and read the result from the
 * role's state and the walks recorded by the fake base. That base, the clock and the water stock
 * outlive a single role, so a test with several cases sets or clears them anew for each.
 */
#include "tests/game/survivors/survivor_test_support.h"

namespace survivors_test {
namespace {

using game::WorkState;

class RoleGate : public SurvivorWorld {};

// One row: the role's state and conditions, the target, the expected answer.
struct GateCase {
    const char* name;
    WorkState state;
    WorkState target;
    bool expected;
    // From here on the fields have defaults for an ordinary working day. Rows are filled in by
    // position, so a row that changes a late field must spell out those before it, and a new field
    // belongs at the end.
    bool battleTime = false;
    // The self-care the role is forced into. It narrows the gate: a role forced to sleep is
    // refused a meal but admitted to its own trip to bed.
    WorkState comp = WorkState::NONE;
    bool injuredRest = false;
    bool insideDorm = false;
    bool canteen = true;
    bool workTime = true;
    int waterStock = 10;
    // How many of the two prepared drinkers are already on their way, so 2 is the highest value a
    // row may use.
    int goingToDrink = 0;
};

TEST_F(RoleGate, CaseTable) {
    const GateCase cases[] = {
        {"idle to work in work time", WorkState::NONE, WorkState::worke_OnPath, true},
        {"idle to work outside work time", WorkState::NONE, WorkState::worke_OnPath, false, false, WorkState::NONE, false, false, true, false},
        {"working to work again", WorkState::working, WorkState::worke_OnPath, false},
        {"battle at night refuses a meal", WorkState::battle, WorkState::eat_OnPat, false, true},
        {"battle at noon takes a meal", WorkState::battle, WorkState::eat_OnPat, true},
        {"battle at noon refuses work", WorkState::battle, WorkState::worke_OnPath, false},
        {"exhausted sleeper refuses a meal", WorkState::sleep, WorkState::eat_OnPat, false, false, WorkState::sleep},
        {"forced sleep admits its own trip", WorkState::NONE, WorkState::sleep_OnPath, true, false, WorkState::sleep},
        {"injured dorm rest admits therapy", WorkState::sleep, WorkState::therapy_OnPath, true, false, WorkState::NONE, true},
        {"injured dorm rest refuses work", WorkState::sleep, WorkState::worke_OnPath, false, false, WorkState::NONE, true},
        {"NONE refused inside the dorm", WorkState::worke_OnPath, WorkState::NONE, false, false, WorkState::NONE, false, true},
        {"NONE outside the dorm", WorkState::worke_OnPath, WorkState::NONE, true},
        {"meal without canteen", WorkState::NONE, WorkState::eat_OnPat, false, false, WorkState::NONE, false, false, false},
        {"meal while eating", WorkState::eating, WorkState::eat_OnPat, false},
        {"bar walker redirected to a meal", WorkState::drinkCocktail_OnPath, WorkState::eat_OnPat, true},
        {"drinking at the bar cannot be cleared", WorkState::drinkCocktail, WorkState::eat_OnPat, false},
        {"water for two, two going, a third refused", WorkState::NONE, WorkState::drinkWater_OnPath, false, false, WorkState::NONE, false, false, true, true, 2, 2},
        {"water for three, two going, a third goes", WorkState::NONE, WorkState::drinkWater_OnPath, true, false, WorkState::NONE, false, false, true, true, 3, 2},
        {"sleep while asleep", WorkState::sleep, WorkState::sleep_OnPath, false},
        {"death never", WorkState::NONE, WorkState::death, false},
        {"therapy while in therapy", WorkState::therapy, WorkState::therapy, false},
    };
    std::vector<game::Role_Base*> drinkers;
    for (int i = 0; i < 2; ++i) drinkers.push_back(&MakeRole());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new role for each row, so no flag from the row before can sway the answer.
        auto& r = MakeRole();
        // Written straight into the save, so the row starts in that state without any order having
        // been given.
        r.roleSave->curState = c.state;
        r.CompTreatment = c.comp;
        r.injuredDormRest = c.injuredRest;
        r.curInRooom = c.insideDorm ? RoomLayout::RL_2_1 : RoomLayout::RL_DOOR;
        base.canteen = c.canteen;
        time.work = c.workTime;
        time.battle = c.battleTime;
        water = c.waterStock;
        // Those already going have a claim on the stock. With 2 in stock and 2 going nothing is
        // left for a third; with 3 in stock one is left.
        roster->GoToDrinkWaterRole.assign(drinkers.begin(), drinkers.begin() + c.goingToDrink);
        EXPECT_EQ(r.CanNewInstruction(c.target, true), c.expected);
    }
}

// The same role is asked twice and only the switch changes in between, so the switch alone turns
// the refusal into a yes.
TEST_F(RoleGate, DeveloperSwitchLetsAForcedSleeperEat) {
    auto& r = MakeRole();
    r.roleSave->curState = WorkState::sleep;
    r.CompTreatment = WorkState::sleep;
    EXPECT_FALSE(r.CanNewInstruction(WorkState::eat_OnPat, false));
    game::SurvivorRules::Get().autoRecoveryAttribute = true;
    EXPECT_TRUE(r.CanNewInstruction(WorkState::eat_OnPat, false));
}

// Being asleep does not block a new job, but being forced to sleep does. An idle role that is
// forced to eat is refused as well, so the state alone does not decide.
TEST_F(RoleGate, JobAcceptanceByStateAndSelfRescue) {
    auto& r = MakeRole();
    for (auto [s, comp, ok] : {std::tuple{WorkState::NONE, WorkState::NONE, true}, {WorkState::build, WorkState::NONE, true},
                               {WorkState::sleep, WorkState::NONE, true}, {WorkState::sleep, WorkState::sleep, false},
                               {WorkState::working, WorkState::NONE, false}, {WorkState::NONE, WorkState::eating, false}}) {
        r.roleSave->curState = s;
        r.CompTreatment = comp;
        EXPECT_EQ(r.CanAcceptNewJobAssignment(), ok) << game::WorkStateName(s);
    }
}

TEST_F(RoleGate, WorkEndsAndTheRoleGoesToWorkOrToTheDorm) {
    auto& r = MakeRole();
    r.roleSave->curState = WorkState::eating;
    // Ending the meal comes first; ConsumptionOver then picks where to go next, which in work time
    // is the workplace.
    r.HaveMealOver(0);
    r.ConsumptionOver();
    EXPECT_EQ(r.workState(), WorkState::worke_OnPath);
    ASSERT_FALSE(base.walks.empty());
    EXPECT_EQ(base.walks.back().second, RoomLayout::RL_3_4);
    time.work = false;
    r.roleSave->curState = WorkState::working;
    // Cleared so that no forced self-care has a say, and the end of work time alone sends the role
    // to its dorm.
    r.CompTreatment = WorkState::NONE;
    r.ConsumptionOver();
    EXPECT_EQ(base.walks.back().second, RoomLayout::RL_2_1);  // to the dorm outside work time
}

// A survivor sets off for the bar only in its drinking hours and when a bar has a glass and a
// place for it; otherwise it stays where it is and rolls again later.
TEST_F(RoleGate, SetsOffForTheBarOnlyWhenABarCanServeInItsDrinkingHours) {
    base.rooms[RoomLayout::RL_5_5] = static_cast<int>(game::RoomType::bar);
    const struct {
        const char* name;
        bool drinkTime, barServes, goes;
    } cases[] = {
        {"drinking hours, a glass and a place", true, true, true},
        {"drinking hours, the bar has nothing to give", true, false, false},
        {"outside its drinking hours", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = MakeRole();
        time.drink = c.drinkTime;
        base.barServes = c.barServes;
        // Emptied for each case, so the count below covers this role's walk only.
        base.walks.clear();
        r.GotoBarRoom();
        EXPECT_EQ(r.workState(), c.goes ? WorkState::drinkCocktail_OnPath : WorkState::NONE);
        // RL_DOOR stands for no bar booked: a role that stays must not keep a claim on one.
        EXPECT_EQ(r.roleSave->bar_Layout, c.goes ? RoomLayout::RL_5_5 : RoomLayout::RL_DOOR);
        EXPECT_EQ(base.walks.size(), c.goes ? 1u : 0u);
    }
}

// SleepOver is called twice on the same thirsty role at night, with only the stock changed. With
// no water it sleeps on; with 5 in stock it may get up.
TEST_F(RoleGate, SleepOverRefusedWhileThirstyAtNightWithoutWater) {
    auto& r = MakeRole();
    r.roleSave->curState = WorkState::sleep;
    r.curInRooom = RoomLayout::RL_2_1;
    r.BeginSleep();
    r.roleSave->roleAtts.dehydrated1 = true;
    time.nightOrDawn = true;
    water = 0;
    r.SleepOver();
    EXPECT_TRUE(r.begin_Sleep);
    water = 5;
    r.SleepOver();
    EXPECT_FALSE(r.begin_Sleep);
}

}  // namespace
}  // namespace survivors_test
