// The roster's restore of saved survivors: saves written and read back through the binary save
// format, then brought back by the restore, which settles bed, job and state from what the base
// still has.
#include "engine/core/time.h"
#include "tests/game/survivors/survivor_test_support.h"

#include "game/framework/save/serializ_help_binary.h"
#include "game/state/game_data.h"
#include "support/room_doubles.h"

namespace survivors_test {
namespace {

using game::RoomType;

// The tests check how the roster, an AIController, keeps each survivor's save, job, bed and list
// membership in step. A saved survivor goes through CreateRoleModel with RestoreRole as its
// callback, and a newcomer through the same call with no save. Newcomers wait in NotBed_worker
// until StaffJoinShelter gives them a bed and moves them to the worker lists, or StaffTurnAway
// removes them. The fixture's fake base, clock and event list supply the rooms and hours and
// record walks and arrivals, so a test sets them before the call that reads them.
class Roster : public SurvivorWorld {};

TEST_F(Roster, SavesSurviveTheRoundTripAndRestoreByTheirState) {
    base.rooms[RoomLayout::RL_1_1] = static_cast<int>(RoomType::weapon);
    base.rooms[RoomLayout::RL_1_2] = static_cast<int>(RoomType::explore);
    base.workstations = {{RoomLayout::RL_3_4, 2}, {RoomLayout::RL_1_1, 1}, {RoomLayout::RL_1_2, 1}};
    struct Case {
        const char* name;
        int savedState;
        RoomLayout work, dorm;
        bool sleepHours, thirsty;
        WorkState restored;
        int jobId;
        RoomLayout bed;
    };
    // RL_DOOR serves as "no plot" for both work and bed: a bed on a plot without a room is reset
    // to it, and the jobless cases start with it as their workplace. A job ID of 0 means jobless,
    // which is also what the garage worker becomes until its crew is brought back.
    const Case cases[] = {
        {"at work in the lumber yard", 2, RoomLayout::RL_3_4, RoomLayout::RL_2_1, false, false, WorkState::working, 4, RoomLayout::RL_2_1},
        {"at work on the first plot's weapon room", 2, RoomLayout::RL_1_1, RoomLayout::RL_2_1, false, false, WorkState::working, 20, RoomLayout::RL_2_1},
        {"at work in the garage: its crew comes back with it", 2, RoomLayout::RL_1_2, RoomLayout::RL_2_1, false, false, WorkState::NONE, 0, RoomLayout::RL_2_1},
        {"a retired state value", 18, RoomLayout::RL_DOOR, RoomLayout::RL_2_1, false, false, WorkState::NONE, 0, RoomLayout::RL_2_1},
        {"drinking but no longer thirsty", 14, RoomLayout::RL_DOOR, RoomLayout::RL_2_1, false, false, WorkState::NONE, 0, RoomLayout::RL_2_1},
        {"walking to therapy", 15, RoomLayout::RL_DOOR, RoomLayout::RL_2_1, false, false, WorkState::therapy, 0, RoomLayout::RL_2_1},
        {"idle and jobless in sleeping hours", 0, RoomLayout::RL_DOOR, RoomLayout::RL_2_1, true, false, WorkState::sleep, 0, RoomLayout::RL_2_1},
        {"a bed on a plot without a room", 0, RoomLayout::RL_DOOR, RoomLayout::RL_5_5, false, false, WorkState::NONE, 0, RoomLayout::RL_DOOR},
        {"a job on a plot without a room", 2, RoomLayout::RL_4_4, RoomLayout::RL_2_1, false, false, WorkState::NONE, 0, RoomLayout::RL_2_1},
    };
    // All cases go into one scene so that a single round trip covers them; the list keeps its
    // order, so index i later pairs each save with its case.
    game::SceneData written;
    for (const auto& c : cases) {
        auto r = std::make_unique<game::RoleSave>();
        r->curState = static_cast<WorkState>(c.savedState);
        r->work_Layout = c.work;
        r->dorm_Layout = c.dorm;
        r->medical_Layout = RoomLayout::RL_2_3;
        // The third value comes back as _HungerValue and is checked after the round trip.
        r->roleAtts = {100, 80, 61.5f, 40};
        r->roleAtts.hungryTime = 0;
        r->AttrLossGlobalFactor = 0.9f;
        written.AllRoleSavce.push_back(std::move(r));
    }
    const auto bytes = game::SerializHelp_Binary::SerializeObjToBytes(written);
    auto read = game::SerializHelp_Binary::DeserializeBytesToObj<game::SceneData>(bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->AllRoleSavce.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Must be set before the role is created, because the restore runs inside CreateRoleModel
        // and looks at the hours then.
        time.sleep = c.sleepHours;
        game::RoleSave* save = read->AllRoleSavce[i].get();
        EXPECT_FLOAT_EQ(save->roleAtts._HungerValue, 61.5f);
        EXPECT_FLOAT_EQ(save->AttrLossGlobalFactor, 0.9f);
        game::Role_Base* role = roster->CreateRoleModel(save, [this](game::Role_Base& r) { roster->RestoreRole(r); });
        ASSERT_TRUE(role);
        EXPECT_EQ(role->workState(), c.restored);
        EXPECT_EQ(save->jobId, c.jobId);
        EXPECT_EQ(save->dorm_Layout, c.bed);
        // Together with the next check this holds the rule that a worker is in exactly one of the
        // two lists, chosen by whether its job ID is zero.
        EXPECT_EQ(game::AIController::Contains(roster->haveJop_worker, role), c.jobId != 0);
        EXPECT_EQ(game::AIController::Contains(roster->notJop_worker, role), c.jobId == 0);
        EXPECT_TRUE(game::AIController::Contains(roster->allRole_worker, role));
    }
}

TEST_F(Roster, JobIdsAndListsFollowTheKindOfJob) {
    auto& worker = MakeRole(RoomLayout::RL_2_2);  // a canteen
    roster->SetWorkerJob(&worker, true);
    EXPECT_EQ(worker.roleSave->jobId, 1);
    auto& guard = MakeRole(RoomLayout::RL_DOOR);
    // A tower index instead of a room makes this a guard, whose job ID is 99 wherever its tower
    // stands in the list.
    guard.roleSave->towerIndex = 0;
    roster->SetWorkerJob(&guard, true);
    EXPECT_EQ(guard.roleSave->jobId, 99);
    roster->SetWorkerJob(&worker, false);
    EXPECT_EQ(worker.roleSave->jobId, 0);
    EXPECT_TRUE(game::AIController::Contains(roster->notJop_worker, &worker));
    EXPECT_FALSE(game::AIController::Contains(roster->haveJop_worker, &worker));
    // Removal takes the role out of every list.
    roster->injured_worker.push_back(&guard);
    roster->DeleteRoleData(&guard);
    EXPECT_FALSE(game::AIController::Contains(roster->haveJop_worker, &guard));
    EXPECT_FALSE(game::AIController::Contains(roster->injured_worker, &guard));
    EXPECT_FALSE(game::AIController::Contains(roster->allRole, &guard));
}

TEST_F(Roster, NewcomersHoldTheirSaveUntilTheirBed) {
    game::Role_Base* role = roster->CreateRoleModel(nullptr, nullptr);
    ASSERT_TRUE(role && role->roleSave);
    EXPECT_TRUE(game::AIController::Contains(roster->NotBed_worker, role));
    EXPECT_FALSE(game::AIController::Contains(roster->allRole_worker, role));
    EXPECT_EQ(role->roleSave->dorm_Layout, RoomLayout::RL_DOOR);
    // The outfit is only checked against its range, 101 to 105 with both ends included, so the
    // test does not depend on which one is picked.
    EXPECT_GE(role->roleSave->clothingId, 101);
    EXPECT_LE(role->roleSave->clothingId, 105);
    // Ownership passes to the caller while the role keeps its plain pointer to the same object, so
    // the save must be kept alive as long as the role uses it.
    auto save = roster->TakeNewcomerSave(*role);
    EXPECT_EQ(save.get(), role->roleSave);
    EXPECT_FALSE(roster->TakeNewcomerSave(*role));  // handed over once
}

TEST_F(Roster, NewcomersLetInAtOnceAppearAtADormDoorOneEveryHalfToOneAndAHalfSeconds) {
    std::vector<double> placedAt;
    test_support::ScopedSlot spawn(game::AIController::spawnAtDormDoor(), [&](game::Role_Base& r) {
        placedAt.push_back(engine::Time::timeAsDouble());
        EXPECT_TRUE(game::AIController::Contains(roster->NotBed_worker, &r)) << "bedless until the base places it";
    });
    roster->insideDoorSpawnQueueRemaining = 3;
    roster->insideDoorSpawnNextTime = 0;
    // 300 frames make 5 seconds. Even with the longest gaps the third newcomer is due about 3
    // seconds after the first, so the queue has time to empty.
    for (int i = 0; i < 60 * 5; ++i) engine_->Step(1.0 / 60.0);
    ASSERT_EQ(placedAt.size(), 3u);
    EXPECT_EQ(roster->insideDoorSpawnQueueRemaining, 0);
    for (std::size_t i = 1; i < placedAt.size(); ++i) {
        const double gap = placedAt[i] - placedAt[i - 1];
        // Placements happen on whole frames, so a measured gap may differ from the drawn one by up
        // to a frame, 1/60 of a second.
        EXPECT_GE(gap, 0.5 - 1.0 / 60.0);
        EXPECT_LE(gap, 1.5 + 1.0 / 60.0);
    }
}

// A dorm as the survivor's staffing side sees it.
class FakeDorm final : public engine::Behaviour, public rooms_test::QuietWorkRoom {
public:
    FakeDorm() : QuietWorkRoom(game::RoomType::dorm, RoomLayout::RL_2_1, 4) {}
    // The dorm is itself the behaviour, so the component attached to the game object is also the
    // room the survivor is given.
    engine::Behaviour* RoomBehaviour() override { return this; }
};

TEST_F(Roster, ANewcomerWithABedJoinsTheWorkersAndOneWithoutLeaves) {
    auto* dorm = engine::GameObject::Create("dorm")->AddComponent<FakeDorm>();
    game::Role_Base* newcomer = roster->CreateRoleModel(nullptr, nullptr);
    game::RoleSave* save = newcomer->roleSave;
    game::IStaffRole& staff = *newcomer;
    staff.StaffJoinShelter(dorm);
    EXPECT_EQ(newcomer->dormRoom, dorm);
    EXPECT_EQ(save->dorm_Layout, RoomLayout::RL_2_1);
    EXPECT_EQ(newcomer->roleSave, save) << "its save stays alive without a game state";
    EXPECT_FALSE(game::AIController::Contains(roster->NotBed_worker, newcomer));
    EXPECT_TRUE(game::AIController::Contains(roster->allRole_worker, newcomer));
    EXPECT_TRUE(game::AIController::Contains(roster->notJop_worker, newcomer));
    // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, game::SurvivorEventKind::Arrival);

    game::Role_Base* late = roster->CreateRoleModel(nullptr, nullptr);
    static_cast<game::IStaffRole&>(*late).StaffTurnAway();
    // Checked before the next frame: the roster must drop the survivor at once, not when its body
    // is destroyed.
    EXPECT_FALSE(game::AIController::Contains(roster->allRole, late));
    engine_->Step(1.0 / 60.0);  // its body goes at the end of the frame

    // Hired outside its work time a survivor keeps to its day; in it, it walks to work.
    game::Role_Base& worker = MakeRole();
    // Forgets walks recorded so far, so the checks below see only those caused by StaffGotoWork.
    base.walks.clear();
    time.work = false;
    static_cast<game::IStaffRole&>(worker).StaffGotoWork();
    EXPECT_TRUE(base.walks.empty());
    time.work = true;
    static_cast<game::IStaffRole&>(worker).StaffGotoWork();
    // The first call, outside work time, must not be queued and replayed, so there is one walk and
    // not two.
    ASSERT_EQ(base.walks.size(), 1u);
    EXPECT_EQ(base.walks[0].second, RoomLayout::RL_3_4);
}

}  // namespace
}  // namespace survivors_test
