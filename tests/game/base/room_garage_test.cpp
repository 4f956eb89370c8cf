// The expedition garage: cars by level, the car states through a trip, the crew boarding, dropped
// off at the bay and sent on, rewards claimed once, and a fleet restored from its save.
#include "rooms_test_support.h"

#include "game/base/room_garage.h"
#include "game/base/room_path_base.h"
#include "game/base/room_path_kinds.h"
#include "game/state/ai_move.h"
#include "game/state/room_save.h"

namespace {

using namespace game;
using rooms_test::FakeWorker;
using rooms_test::RoomsTest;

constexpr int kExplore = static_cast<int>(RoomType::explore);
using S = ExploreCarState;

// One object plays the staff member and the car crew at once, so CrewWorker and CrewBehaviour both
// return it. It simulates no movement: calls from the garage just set plain fields, which the
// tests read back or preset.
class FakeCrew : public FakeWorker, public IExploreCrew {
public:
    engine::Behaviour* CrewBehaviour() override { return this; }
    IRoomWorker* CrewWorker() override { return this; }
    bool CrewDead() const override { return dead; }
    int ExploreCarIndex() const override { return car; }
    void SetExploreCarIndex(int c) override { car = c; }
    bool ExploreIng() const override { return onBoard; }
    void SetExploreIng(bool b) override { onBoard = b; }
    bool CrewShown() const override { return shown; }
    void SetCrewShown(bool s) override { shown = s; }
    void StopCrewMoves() override {}
    void PlaceCrewAt(glm::vec3 p) override { transform()->SetPosition(p); }
    // Boarding finishes inside the call, with no walk to the car, which lets a test see crew and
    // car gone right after BeginExplore. onBoard is not touched here; it changes only when
    // SetExploreIng is called or a test sets it.
    void BoardCar() override {
        state = WorkState::Explore;
        shown = false;
    }
    bool CrewInjured() const override { return injured; }
    void InjureOnFailedTrip() override { injured = true; }
    // Records where the member was sent. Injured with injuryForces gives "therapy"; injured
    // without it, or healthy, gives "dorm". An empty wentTo therefore means that this was never
    // called.
    void GoOnAfterTrip() override { wentTo = injured && injuryForces ? "therapy" : "dorm"; }

    // -1 means booked on no car; 0 to 2 are the garage's cars.
    int car = -1;
    bool onBoard = false, shown = true, injured = false, injuryForces = true;
    std::string wentTo;
};

engine::GameObject* GarageTemplate() {
    using engine::GameObject;
    GameObject* go = GameObject::Create("Room_explore");
    GameObject* lv0 = GameObject::Create("lv_0", go->transform());
    GameObject* l4 = GameObject::Create("l4", lv0->transform());
    GameObject* group = GameObject::Create("group1", l4->transform());
    GameObject::Create("lv1", group->transform());
    GameObject::Create("lv2", group->transform());
    GameObject::Create("lv_1", go->transform());
    go->SetActive(false);
    return go;
}

engine::GameObject* GaragePathTemplate() {
    engine::GameObject* go = rooms_test::MakeTemplate("Room_explore_Path");
    go->AddComponent<RoomPath_Explore>();
    engine::GameObject* board = engine::GameObject::Create("carBoardPosArr", go->transform());
    // Child i is the boarding point of car i, so the order of creation matters. The three stand at
    // x 0, 1 and 2, all at z 5.
    for (int i = 0; i < 3; ++i)
        engine::GameObject::Create("b", board->transform())->transform()->SetLocalPosition({float(i), 0.f, 5.f});
    return go;
}

class GarageTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        RoomPath_Base::RegisterComponent();  // the garage's paths are copied from their template
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        templates_["Room_explore"] = GarageTemplate();
        templates_["Room_explore_Path"] = GaragePathTemplate();
        mgr->OnInit();
    }
    // The save has to be complete before the slot is unlocked, because the room is built from it.
    // The default for saved is three zeros, which means every car is idle. A failed cast is
    // reported by EXPECT_NE but null is still returned, since ASSERT macros can't be used in a
    // function that returns a value.
    Room_Explore* Garage(int levelBig = 0, std::array<int, 3> saved = {}) {
        auto& s = Save(12);
        s.ConstRoomId = kExplore;
        s.curRoom = std::make_unique<RoomSave>(kExplore);
        s.curRoom->level_big = levelBig;
        s.curRoom->exploreState = saved;
        Slot(12)->SetBuildingState(RoomTabState::RS_unlock);
        auto* g = dynamic_cast<Room_Explore*>(Slot(12)->room.get());
        EXPECT_NE(g, nullptr);
        return g;
    }
    FakeCrew* Crew() { return engine::GameObject::Create("crew")->AddComponent<FakeCrew>(); }
    // Valid only after Garage() has filled the slot's curRoom.
    RoomSave& Rs() { return *Save(12).curRoom; }
    int ShownCars(Room_Explore* g) {
        int n = 0;
        // Null entries count as 0, so the array may be longer than the fleet.
        for (auto& c : g->roomModel_Explore()->carArr) n += c && c->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(GarageTest, CarsFollowTheBigLevelAndAnAdvanceKeepsTheCountEqualToTheCars) {
    // The count is one car plus one for each entry the big level has reached: level 1 reaches none
    // and gives 1, level 2 reaches the 2 and gives 2, level 4 reaches both and gives 3.
    const std::vector<int> wu{2, 4};
    for (auto [big, cars] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {9, 3}})
        EXPECT_EQ(RoomModel_Explore::CarCount(wu, big), cars) << "big " << big;
    // All six entries are at or below 5, yet the result stays at the cap of three cars.
    EXPECT_EQ(RoomModel_Explore::CarCount(std::vector<int>{0, -1, 1, 1, 1, 1}, 5), 3);

    Room_Explore* g = Garage(1);  // the kind's WorkUnlock reaches one entry at big level 1
    ASSERT_NE(g->roomModel_Explore(), nullptr);
    EXPECT_EQ(Rs().curWorkstation, 2);
    EXPECT_EQ(ShownCars(g), 2);
    EXPECT_TRUE(g->roomModel_Explore()->lockArr[2]);
    // The new level is written to the save first, as OnBuildAdvance works from the level it finds
    // there.
    Rs().level_big = 2;
    EXPECT_TRUE(g->OnBuildAdvance());
    EXPECT_EQ(Rs().curWorkstation, 3);  // the car count, without the base's extra one
    EXPECT_EQ(ShownCars(g), 3);
    EXPECT_FALSE(g->roomModel_Explore()->lockArr[2]);
}

TEST_F(GarageTest, ACrewBoardsAndTheCarLeavesInTheSameStepThenComesBackAndDropsItsCrew) {
    Room_Explore* g = Garage(2);
    FakeCrew* a = Crew();
    FakeCrew* b = Crew();
    FakeCrew* c = Crew();
    c->injured = true;
    // The chosen car is the one AddRole books on and BeginExplore sends, hence a->car is 1 below
    // and it is carStateArr[1] that changes.
    g->SetChooseCar(1);
    g->BeginExplore();  // no crew: nothing
    EXPECT_EQ(g->carStateArr[1], S::idle);
    for (FakeCrew* r : {a, b, c}) ASSERT_TRUE(g->AddRole(r));
    EXPECT_EQ(g->GetCurCarWorkNum(), 3);
    EXPECT_EQ(a->car, 1);
    EXPECT_TRUE(a->hasJob);

    // Every car carries its mover, walking outdoors.
    for (int car = 0; car < 2; ++car) {
        ASSERT_TRUE(g->carMoveArr[static_cast<std::size_t>(car)]) << car;
        EXPECT_EQ(g->carMoveArr[static_cast<std::size_t>(car)]->gameObject(), g->carTransArr[static_cast<std::size_t>(car)]->gameObject());
        EXPECT_FALSE(g->carMoveArr[static_cast<std::size_t>(car)]->inRoom);
    }
    ASSERT_NE(g->roomPath_Explore(), nullptr);
    EXPECT_EQ(g->roomPath_Explore()->carBoardPosArr.size(), 3u);

    g->BeginExplore();
    EXPECT_EQ(g->carStateArr[1], S::exploring);
    // The saved state moves together with the live one; 2 is the saved value of exploring.
    EXPECT_EQ(Rs().exploreState[1], 2);
    EXPECT_FALSE(g->carTransArr[1]->gameObject()->activeSelf());
    for (FakeCrew* r : {a, b, c}) {
        EXPECT_FALSE(r->shown);
        EXPECT_EQ(r->state, WorkState::Explore);
        EXPECT_TRUE(r->onBoard);
    }
    // Departure moves the crew out of allRole and into the car's own list, which still holds all
    // three after the refused second call.
    EXPECT_TRUE(g->allRole.empty());
    g->BeginExplore();  // not idle now: nothing
    EXPECT_EQ(g->onCarRoleArr[1].size(), 3u);

    // The trip failed: the healthy get hurt; one of them died on the way.
    g->InjureCarRoles(1);
    EXPECT_TRUE(a->injured && b->injured);
    // Marked dead after the injuries but before the return, so CarBack meets a dead member in its
    // list. It must skip b, whose wentTo stays empty, and still clear the whole list.
    b->dead = true;
    // a and c are both injured by now; this flag alone sends a to the dorm while c goes to
    // therapy.
    a->injuryForces = false;
    g->CarBack(1);
    EXPECT_EQ(g->carStateArr[1], S::waitAward);
    EXPECT_TRUE(Rs().exploreHasUnclaimedAward[1]);
    EXPECT_TRUE(g->receiveShown[1]);
    EXPECT_TRUE(g->carTransArr[1]->gameObject()->activeSelf());
    for (FakeCrew* r : {a, c}) {
        EXPECT_TRUE(r->shown);
        EXPECT_FALSE(r->onBoard);
        EXPECT_EQ(r->car, -1);
        EXPECT_FALSE(r->hasJob);
        EXPECT_EQ(r->room, nullptr);
        EXPECT_FLOAT_EQ(r->transform()->position().z, g->roomPathObject->Find("carBoardPosArr")->GetChild(1)->position().z);
    }
    EXPECT_EQ(a->wentTo, "dorm");
    EXPECT_EQ(c->wentTo, "therapy");
    EXPECT_TRUE(b->wentTo.empty());
    EXPECT_TRUE(g->onCarRoleArr[1].empty());

    int opened = 0;
    {
        // The slot captures opened by reference, so the inner block disconnects it before the
        // counter goes away. The first click turns waitAward into idle, and the second then finds
        // nothing to claim.
        test_support::ScopedSlot reward(Room_Explore::openCarReward(), [&opened](int) { ++opened; });
        g->OnClickReceiveAward(1);
        g->OnClickReceiveAward(1);
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g->carStateArr[1], S::idle);
    EXPECT_FALSE(Rs().exploreHasUnclaimedAward[1]);
    EXPECT_FALSE(g->receiveShown[1]);
}

TEST_F(GarageTest, ClosingTheSendScreenFreesTheRecordedCrew) {
    Room_Explore* g = Garage();
    FakeCrew* a = Crew();
    FakeCrew* gone = Crew();
    ASSERT_TRUE(g->AddRole(a));
    ASSERT_TRUE(g->AddRole(gone));
    EXPECT_FALSE(g->AddRole(a));  // already on the staff
    // Destroyed while the garage still lists it, which takes the count from 2 to 1. The pointer
    // gone must not be used after this.
    engine::Object::DestroyImmediate(gone->gameObject());
    EXPECT_EQ(g->GetCurCarWorkNum(), 1);  // the dead never count
    g->ClearRecordRole();
    EXPECT_EQ(a->car, -1);
    EXPECT_FALSE(a->hasJob);
    EXPECT_EQ(g->GetCurCarWorkNum(), 0);
    EXPECT_TRUE(g->allRole.empty());
}

TEST_F(GarageTest, AFleetSavedWaitingForItsRewardParksAndDropsItsCrewAtLoad) {
    FakeCrew* a = Crew();
    FakeCrew* other = Crew();
    a->car = 0;
    a->onBoard = true;
    a->shown = false;
    other->car = 2;
    // Connected before the garage is made, so that the roster can already answer while the room
    // loads. The slot replaces the list with both members, and the garage has to sort them by
    // their car index.
    test_support::ScopedSlot crew(Room_Explore::rosterCrew(), [&](std::vector<IExploreCrew*>& out) { out = {a, other}; });
    // Big level 2 gives three cars, so each saved value has a car: 4 is waitAward, 9 falls back to
    // 0, and 2 is exploring.
    Room_Explore* g = Garage(2, {4, 9, 2});  // 9 is no state: idle
    EXPECT_EQ(Rs().exploreState[1], 0);
    EXPECT_EQ(g->carStateArr[2], S::exploring);
    EXPECT_FALSE(g->carTransArr[2]->gameObject()->activeSelf());  // out on the road
    g->WaitAwardCarArriveParking();
    EXPECT_TRUE(a->shown);
    EXPECT_FALSE(a->onBoard);
    EXPECT_EQ(a->wentTo, "dorm");
    // Booked on car 2, which is still travelling, so the parking of car 0 must leave this member
    // alone.
    EXPECT_TRUE(other->wentTo.empty());
    EXPECT_TRUE(g->receiveShown[0]);
    EXPECT_EQ(g->carStateArr[0], S::waitAward);

    // A crew member restored on board a car outside the three is booked on none and is back.
    FakeCrew* lost = Crew();
    lost->car = 5;
    lost->onBoard = true;
    g->AddExploreRole(lost, 5);
    EXPECT_EQ(lost->car, -1);
    EXPECT_FALSE(lost->onBoard);
}

TEST_F(GarageTest, TheNearestBayToAPathsEndWinsAndTiesGoToTheLowerBay) {
    Room_Explore* g = Garage();
    const glm::vec3 p0 = g->PathPoints(&RoomPath_Base::workstationPosArr)[0]->position(), p1 = g->PathPoints(&RoomPath_Base::workstationPosArr)[1]->position();
    EXPECT_EQ(g->GetCarParkingIndexByPath({}), 0);
    // Only the last point decides: the path starts exactly on bay 0 but ends 0.1 from bay 1. An
    // empty path, as above, gives bay 0.
    const std::vector<glm::vec3> toBay1{p0, p1 + glm::vec3(0.1f, 0, 0)};
    EXPECT_EQ(g->GetCarParkingIndexByPath(toBay1), 1);
    // The midpoint is equally far from both bays, so the lower index wins.
    const std::vector<glm::vec3> between{(p0 + p1) * 0.5f};
    EXPECT_EQ(g->GetCarParkingIndexByPath(between), 0);
}

}  // namespace
