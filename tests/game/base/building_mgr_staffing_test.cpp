// BuildingMgr's staffing on the slot map with real rooms and survivor doubles: who is idle,
// hiring and its answers, dismissal and the way home, the dispatch over all rooms, and a
// newcomer's bed.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "game/base/room_dorm.h"
#include "game/state/staff_role.h"
#include "rooms_test_support.h"

namespace {

using namespace game;
using R = AddWorkerFailReason;
using rooms_test::FakeStaff;

// The wall door as hiring sees it: a post room with a count of defenders.
class FakeDoor : public engine::Behaviour, public rooms_test::QuietWorkRoom {
public:
    FakeDoor() : QuietWorkRoom(RoomType::_lock, RoomLayout::RL_Wall) {}
    int defenders = 0, max = 8;
    int GetCurWorker() const override { return defenders; }
    int GetMaxWorker() const override { return max; }
    bool GetVacancyCount() const override { return defenders < max; }
    bool AddRole(IRoomWorker* w) override {
        ++defenders;
        w->SetWorkRoom(this);
        return true;
    }
    void DismissEmployee(IRoomWorker*) override { --defenders; }
    engine::Behaviour* RoomBehaviour() override { return this; }
};

constexpr int kCanteen = 1, kDorm = 2, kPlant = 5, kPower = 8;

class StaffingTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        for (int land = 1; land <= 3; ++land) UnlockLand(land);
        mgr->OnInit();
        auto& w = BuildingMgr::staffingWorld();
        slots.Set(w.daySegment, [this] { return segment; });
        slots.Set(w.battleTime, [this] { return battle; });
        slots.Set(w.walkInResolved,
                  [this](bool entered, const char* tag) { resolved.push_back((entered ? "+" : "-") + std::string(tag)); });
    }
    // A resident of a dorm, idle.
    FakeStaff* Resident(RoomBase* dorm, const std::string& name) {
        auto* s = engine::GameObject::Create(name)->AddComponent<FakeStaff>();
        s->name = name;
        if (dorm) {
            EXPECT_TRUE(dorm->AddRole(s));
            s->dorm = dorm;
            s->inRoom = dorm->roomLayout();
        }
        return s;
    }
    static bool Holds(RoomBase* room, FakeStaff* s) {
        for (const WorkerRef& r : room->allRole)
            if (r.get() == s) return true;
        return false;
    }
    DayTime segment = DayTime::morning;
    bool battle = false;
    std::vector<std::string> resolved;
};

// The work room sits on RL_2_1; the near dorm on RL_2_2 (6 away), the far one on RL_3_4.
TEST_F(StaffingTest, TheIdleSurvivorComesFromTheNearerDormFitFirstAndTheOneDismissedFromThisRoomBeforeAll) {
    RoomBase* plant = BuildRoom(21, kPlant);
    RoomBase* other = BuildRoom(23, kPower);
    RoomBase* nearDorm = BuildRoom(22, kDorm);
    RoomBase* farDorm = BuildRoom(34, kDorm);
    ASSERT_TRUE(plant && other && nearDorm && farDorm);

    FakeStaff* farFit = Resident(farDorm, "farFit");
    FakeStaff* nearMild = Resident(nearDorm, "nearMild");
    nearMild->fit = false;
    // Fit beats mild whatever the distance.
    EXPECT_EQ(mgr->GetIdleEmployee(plant), farFit);

    // A fit survivor in the nearer dorm wins over the farther one.
    FakeStaff* nearFit = Resident(nearDorm, "nearFit");
    EXPECT_EQ(mgr->GetIdleEmployee(plant), nearFit);

    // Dorm by dorm: one dismissed from another room still beats the farther dorm, but within its
    // dorm the plainly idle come first.
    nearFit->dismissedFrom = other;
    EXPECT_EQ(mgr->GetIdleEmployee(plant), nearFit);
    FakeStaff* nearPlain = Resident(nearDorm, "nearPlain");
    EXPECT_EQ(mgr->GetIdleEmployee(plant), nearPlain);

    // One dismissed from this very room is handed back before anyone of its dorm.
    nearFit->dismissedFrom = nullptr;
    nearPlain->dismissedFrom = plant;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(mgr->GetIdleEmployee(plant), nearPlain);

    // Heroes, posts and those that cannot take a job now are never picked.
    nearPlain->heroRole = true;
    nearFit->onPost = true;
    farFit->accepts = false;
    nearMild->accepts = false;
    EXPECT_EQ(mgr->GetIdleEmployee(plant), nullptr);
    nearMild->accepts = true;
    EXPECT_EQ(mgr->GetIdleEmployee(plant), nearMild);  // the mild pass
}

TEST_F(StaffingTest, HiringAnswersByRoomCandidatesAndTheDaySegment) {
    RoomBase* plant = BuildRoom(21, kPlant);
    RoomBase* canteen = BuildRoom(23, kCanteen);
    RoomBase* dorm = BuildRoom(22, kDorm);
    ASSERT_TRUE(plant && canteen && dorm);

    // No idle survivor at all, then only one whom no condition lets work.
    EXPECT_EQ(mgr->AddEmployee(plant), R::NoCandidate);
    FakeStaff* sick = Resident(dorm, "sick");
    sick->fit = sick->mild = false;
    EXPECT_EQ(mgr->AddEmployee(plant), R::NegativeStatus);
    sick->fit = true;

    struct Case {
        DayTime seg;
        bool canteenRoom;
        R want;
    } cases[] = {
        {DayTime::morning, false, R::None},     {DayTime::noon, false, R::LunchBreak}, {DayTime::night, false, R::NightRest},
        {DayTime::dawn, false, R::DawnSleep},   {DayTime::noon, true, R::None},        {DayTime::dawn, true, R::DawnSleep},
        {DayTime::afternoon, true, R::None},
    };
    for (const Case& c : cases) {
        segment = c.seg;
        RoomBase* room = c.canteenRoom ? canteen : plant;
        FakeStaff* s = Resident(dorm, "worker");
        const R got = mgr->AddEmployee(room, s);
        EXPECT_EQ(got, c.want) << "segment " << static_cast<int>(c.seg) << " canteen " << c.canteenRoom;
        EXPECT_TRUE(Holds(room, s)) << "a tip still hires";
        EXPECT_EQ(s->toWork, 1);
        mgr->DismissEmployee(room, s);
        ASSERT_FALSE(Holds(room, s));
        dorm->DismissEmployee(s);  // leave room in the dorm for the next case
    }

    // A full room, and a given survivor that already has a job or is a hero.
    segment = DayTime::morning;
    FakeStaff* a = Resident(dorm, "a");
    FakeStaff* b = Resident(dorm, "b");
    EXPECT_EQ(mgr->AddEmployee(plant, a), R::None);
    EXPECT_EQ(mgr->AddEmployee(canteen, a), R::NoCandidate);
    b->heroRole = true;
    EXPECT_EQ(mgr->AddEmployee(plant, b), R::NoCandidate);
    b->heroRole = false;
    EXPECT_EQ(mgr->AddEmployee(plant, b), R::None);
    EXPECT_EQ(plant->curWorker(), plant->maxWorker());
    EXPECT_EQ(mgr->AddEmployee(plant), R::RoomFull);
    EXPECT_EQ(a->dismissedFrom, nullptr);
}

TEST_F(StaffingTest, TheWallDoorTakesAFifthDefenderOnlyOutsideTheBattle) {
    RoomBase* dorm = BuildRoom(22, kDorm);
    ASSERT_NE(dorm, nullptr);
    auto* door = engine::GameObject::Create("door")->AddComponent<FakeDoor>();
    door->defenders = 4;
    FakeStaff* s = Resident(dorm, "s");
    segment = DayTime::dawn;
    battle = true;
    EXPECT_EQ(mgr->AddEmployee(door, s), R::InCombat);
    EXPECT_EQ(door->defenders, 4);
    battle = false;
    segment = DayTime::morning;
    door->defenders = 3;
    battle = true;  // fewer than 4: taken even in battle, and posts carry no rest tip
    segment = DayTime::night;
    EXPECT_EQ(mgr->AddEmployee(door, s), R::None);
    EXPECT_EQ(s->toCombat, 1);
    EXPECT_EQ(s->toWork, 0);
}

TEST_F(StaffingTest, DismissalPicksTheFirstUnfitElseTheLastAndSendsThemHomeByWhereTheyStand) {
    RoomBase* plant = BuildRoom(21, kPlant);
    RoomBase* dorm = BuildRoom(22, kDorm);
    ASSERT_TRUE(plant && dorm);
    FakeStaff* first = Resident(dorm, "first");
    FakeStaff* second = Resident(dorm, "second");
    ASSERT_EQ(mgr->AddEmployee(plant, first), R::None);
    ASSERT_EQ(mgr->AddEmployee(plant, second), R::None);
    EXPECT_EQ(mgr->PickDismissTarget(plant), second);
    first->fit = false;
    EXPECT_EQ(mgr->PickDismissTarget(plant), first);
    first->fit = true;

    // Where a working survivor stands decides its way home: (place, want place, want last).
    struct Case {
        RoomLayout at;
        RoomLayout wantCur, wantLast;
    } cases[] = {
        {RoomLayout::RL_2_1, RoomLayout::RL_2_1, RoomLayout::RL_DOOR},  // in the room itself
        {RoomLayout::RL_DOOR, RoomLayout::RL_Path, RoomLayout::RL_DOOR},
        {RoomLayout::RL_Tower, RoomLayout::RL_Path, RoomLayout::RL_Tower},
        {RoomLayout::RL_Path, RoomLayout::RL_Path, RoomLayout::RL_2_1},
    };
    for (const Case& c : cases) {
        FakeStaff* s = Resident(dorm, "walker");
        dorm->DismissEmployee(first);  // keep a bed free
        mgr->DismissEmployee(plant, first);
        ASSERT_EQ(mgr->AddEmployee(plant, s), R::None);
        s->state = WorkState::worke_OnPath;
        s->inRoom = c.at;
        s->last = RoomLayout::RL_DOOR;
        mgr->DismissEmployee(plant, s);
        EXPECT_FALSE(Holds(plant, s));
        EXPECT_EQ(s->cleared, 1);
        EXPECT_EQ(s->toDorm, 1) << static_cast<int>(c.at);
        EXPECT_EQ(s->inRoom, c.wantCur) << static_cast<int>(c.at);
        EXPECT_EQ(s->last, c.wantLast) << static_cast<int>(c.at);
        EXPECT_EQ(s->dismissedFrom, plant) << "it is handed back to this room first";
        first = s;
    }

    // Still inside its own dorm: the dismissal mark goes, home at once.
    FakeStaff* s = first;
    ASSERT_EQ(mgr->AddEmployee(plant, s), R::None);
    s->state = WorkState::worke_OnPath;
    s->inRoom = RoomLayout::RL_2_2;
    s->toDorm = 0;
    mgr->DismissEmployee(plant, s);
    EXPECT_EQ(s->dismissedFrom, nullptr);
    EXPECT_EQ(s->toDorm, 1);

    // Not at work: released but left where it is; in a self-rescue: back to its cure.
    FakeStaff* idle = Resident(dorm, "idle");
    dorm->DismissEmployee(s);
    ASSERT_EQ(mgr->AddEmployee(plant, idle), R::None);
    idle->state = WorkState::eating;
    mgr->DismissEmployee(plant, idle);
    EXPECT_FALSE(Holds(plant, idle));
    EXPECT_EQ(idle->toDorm, 0);
    ASSERT_EQ(mgr->AddEmployee(plant, idle), R::None);
    idle->state = WorkState::working;
    idle->selfRescue = true;
    mgr->DismissEmployee(plant, idle);
    EXPECT_EQ(idle->resumed, 1);
    EXPECT_EQ(idle->toDorm, 0);
}

TEST_F(StaffingTest, DismissingFromAnEmptyRoomOrSomeoneNotThereOnlyLogs) {
    RoomBase* plant = BuildRoom(21, kPlant);
    RoomBase* dorm = BuildRoom(22, kDorm);
    ASSERT_TRUE(plant && dorm);
    engine::Log::Capture cap;
    mgr->DismissEmployee(static_cast<IWorkRoom*>(plant));
    FakeStaff* in = Resident(dorm, "in");
    FakeStaff* out = Resident(dorm, "out");
    ASSERT_EQ(mgr->AddEmployee(plant, in), R::None);
    mgr->DismissEmployee(plant, out);
    EXPECT_EQ(cap.Count("当前没有员工 roomLayout=RL_2_1"), 1u);
    EXPECT_EQ(cap.Count("DismissEmployee 目标不在房间 roomLayout=RL_2_1 role=out"), 1u);
    EXPECT_TRUE(Holds(plant, in));
    EXPECT_EQ(out->cleared, 0);
}

TEST_F(StaffingTest, DispatchFillsRoomsOneAPassInGridOrderAndSwapsUnfitWorkers) {
    RoomBase* plant = BuildRoom(23, kPlant);   // land 2 plot 3
    RoomBase* power = BuildRoom(31, kPower);   // land 3 plot 1
    RoomBase* dorm = BuildRoom(22, kDorm);
    RoomBase* dorm2 = BuildRoom(24, kDorm);
    ASSERT_TRUE(plant && power && dorm && dorm2);
    const auto targets = mgr->CollectDispatchRoomsInLandOrder();
    ASSERT_EQ(targets, (std::vector<RoomBase*>{plant, power})) << "dorms are never staffed";

    std::vector<FakeStaff*> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(Resident(dorm, "idle" + std::to_string(i)));
    mgr->DispatchEmployeesToAllRooms();
    EXPECT_EQ(plant->curWorker(), 2);
    EXPECT_EQ(power->curWorker(), 1) << "one a room a pass, so the idle spread";
    EXPECT_EQ(mgr->lastDispatch.hired, 3);

    // A worker whose need timers run makes way for a fit idle survivor.
    FakeStaff* unfit = nullptr;
    for (FakeStaff* s : idle)
        if (Holds(plant, s)) unfit = s;
    ASSERT_NE(unfit, nullptr);
    unfit->fit = false;
    unfit->state = WorkState::working;
    unfit->inRoom = plant->roomLayout();
    FakeStaff* fresh = Resident(dorm2, "fresh");
    FakeStaff* spare = Resident(dorm2, "spare");
    mgr->DispatchEmployeesToAllRooms();
    EXPECT_EQ(power->curWorker(), 2);
    EXPECT_FALSE(Holds(plant, unfit));
    EXPECT_EQ(plant->curWorker(), 2);
    EXPECT_TRUE(Holds(plant, fresh) || Holds(plant, spare) || Holds(power, fresh));
    EXPECT_EQ(mgr->lastDispatch.swapped, 1);
}

TEST_F(StaffingTest, ANewcomerTakesTheFirstDormWithABedOrIsTurnedAway) {
    RoomBase* full = BuildRoom(22, kDorm);
    RoomBase* open = BuildRoom(24, kDorm);
    ASSERT_TRUE(full && open);
    for (int i = 0; i < full->maxWorker(); ++i) Resident(full, "r");
    FakeStaff* newcomer = Resident(nullptr, "new");
    EXPECT_TRUE(mgr->NewRoleSetDorm(newcomer));
    EXPECT_EQ(newcomer->dorm, open);
    EXPECT_EQ(newcomer->joined, 1);
    EXPECT_EQ(newcomer->toDorm, 1);
    EXPECT_TRUE(Holds(open, newcomer));
    EXPECT_EQ(newcomer->inRoom, RoomLayout::RL_DOOR);
    EXPECT_EQ(newcomer->curPos, "RL_DOOR");
    EXPECT_EQ(newcomer->targetPos, "RL_2_4_Door");

    while (open->GetVacancyCount()) Resident(open, "r");
    FakeStaff* late = Resident(nullptr, "late");
    EXPECT_FALSE(mgr->NewRoleSetDorm(late));
    EXPECT_EQ(late->turnedAway, 1);
    EXPECT_EQ(late->joined, 0);
    FakeStaff* inside = Resident(nullptr, "inside");
    EXPECT_FALSE(mgr->NewRoleSpawnAtDormDoor(inside));
    EXPECT_EQ(resolved, (std::vector<std::string>{"+NewRoleGotoDorm", "-NewRoleGotoDorm", "-NewRoleSpawnAtDormDoor"}));
}

}  // namespace
