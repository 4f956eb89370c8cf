// The rooms that serve needs and their bookings, on the authored tables and the rooms' real path
// objects (content/paths/templates), with survivor doubles that record what the rooms tell them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_bar.h"
#include "game/base/room_canteen.h"
#include "game/base/room_model_canteen.h"
#include "game/base/room_dorm.h"
#include "game/base/room_medical.h"
#include "game/base/room_water.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"
#include "rooms_test_support.h"

namespace {

using namespace game;
using rooms_test::FakeWorker;

constexpr int kCanteen = 1, kDorm = 2, kMedical = 3, kBar = 6, kBoil = 9, kTreat = 11;

using rooms_test::FakeGuest;

class ServiceRoomsTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // The rooms' real path objects; the small stand-ins for everything else.
        PoolMgr::templateLoader() = [this](const std::string& name) -> engine::GameObject* {
            auto it = templates_.find(name);
            if (it != templates_.end()) return it->second;
            const auto file = std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "paths" / "templates" / (name + ".json");
            engine::GameObject* go = nullptr;
            if (name.find("_Path") != std::string::npos && std::filesystem::exists(file)) {
                std::ifstream in(file);
                nlohmann::json j = nlohmann::json::parse(in);
                j.erase("components");  // the in-room walks come from the rooms here
                go = engine::SceneLoader::BuildObject(j, nullptr, file.string());
                go->SetActive(false);
            } else {
                go = rooms_test::MakeTemplate(name);
            }
            return templates_[name] = go;
        };
        GameDataMgr::Ins()->SetGuideStep(GuideStep::guideOver);
        GlobalBuffMgr::ResetForTests();
        mgr->OnInit();
        slots.Set(ServiceWorld::roster(), [this](std::vector<WorkerRef>& out) {
            for (FakeGuest* g : guests_) out.emplace_back(g);
        });
    }
    void TearDown() override {
        GlobalBuffMgr::ResetForTests();
        RoomsTest::TearDown();
    }
    template <class T>
    T* Build(int key, int kind, int big = 0) {
        auto* r = dynamic_cast<T*>(BuildRoom(key, kind, big));
        EXPECT_NE(r, nullptr) << "kind " << kind;
        return r;
    }
    FakeGuest* Guest(RoomLayout inRoom = RoomLayout::RL_Path) {
        auto* g = engine::GameObject::Create("guest")->AddComponent<FakeGuest>();
        g->inRoom = inRoom;
        guests_.push_back(g);
        return g;
    }
    // A diner booked into the canteen and walked in.
    FakeGuest* Diner(Room_Canteen* c) {
        FakeGuest* g = Guest();
        c->AddHaveMealRole(g);
        g->inRoom = c->roomLayout();
        c->GuestArrived(g);
        return g;
    }
    // A room's real world template (its art's children and clips).
    void UseWorldTemplate(const std::string& name) {
        const auto file = std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "world" / "templates" / (name + ".json");
        std::ifstream in(file);
        engine::GameObject* go = engine::SceneLoader::BuildObject(nlohmann::json::parse(in), nullptr, file.string());
        go->SetActive(false);
        templates_[name] = go;
    }
    std::vector<FakeGuest*> guests_;
};

// ---------------- booking ----------------

TEST_F(ServiceRoomsTest, BookingPicksTheCanteenByOwnStoveThenLowestFoodPerDiner) {
    auto* a = Build<Room_Canteen>(21, kCanteen);
    auto* b = Build<Room_Canteen>(22, kCanteen);
    ASSERT_TRUE(a && b);
    SetRes(ResType::Food, 0);
    a->ReceiveDistributedFood(6, false);
    b->ReceiveDistributedFood(4, false);
    // Two diners booked at a: 3 food a diner; b has none booked (score 0) and wins.
    a->AddHaveMealRole(Guest());
    a->AddHaveMealRole(Guest());
    EXPECT_EQ(mgr->CheckCanToCanteen(Guest()), b);
    // With diners everywhere the lower food per diner wins: a 6/2 = 3 against b 4/1 = 4.
    b->AddHaveMealRole(Guest());
    EXPECT_EQ(mgr->CheckCanToCanteen(Guest()), a);
    // A cook eats at its own stove while it has food, whatever the others offer.
    FakeGuest* cook = Guest();
    ASSERT_TRUE(b->AddRole(cook));
    EXPECT_EQ(mgr->CheckCanToCanteen(cook), b);
}

TEST_F(ServiceRoomsTest, BookingRefillsAnEmptyCanteenOnlyWhenFoodMoves) {
    auto* c = Build<Room_Canteen>(21, kCanteen);
    ASSERT_TRUE(c);
    SetRes(ResType::Food, 0);
    EXPECT_EQ(mgr->CheckCanToCanteen(Guest()), nullptr);  // nothing anywhere
    SetRes(ResType::Food, 5);                               // food outside the canteens
    EXPECT_EQ(mgr->CheckCanToCanteen(Guest()), c);
    EXPECT_EQ(c->food(), 5);  // moved in by the booking
    EXPECT_FLOAT_EQ(Res(ResType::Food), 5.f);
}

TEST_F(ServiceRoomsTest, BookingTakesALoneBarUncheckedAndNearestFreeWaterFirst) {
    auto* bar = Build<Room_Bar>(21, kBar);
    ASSERT_TRUE(bar);
    ASSERT_FALSE(bar->CheckBarAvailability());  // no wine
    FakeGuest* g = Guest();
    EXPECT_EQ(mgr->GoToBarRoom(g), bar);
    EXPECT_EQ(g->state, WorkState::drinkCocktail_OnPath);
    EXPECT_EQ(g->save.bar_Layout, RoomLayout::RL_2_1);

    auto* boil = Build<Room_boilWater>(31, kBoil);
    auto* treat = Build<Room_TWater>(32, kTreat);
    ASSERT_TRUE(boil && treat);
    slots.Set(Room_WaterBase::takeOneWater(), [] { return true; });
    FakeGuest* drinker = Guest();
    drinker->transform()->SetPosition(treat->waterPath()->DrinkSpot());
    EXPECT_EQ(mgr->GetDrinkWaterTargetRoom(drinker), treat);  // nearer
    // A claim on the treatment spot by a survivor on its way there: the free boiled spot wins.
    FakeGuest* other = Guest(RoomLayout::RL_3_2);
    other->state = WorkState::drinkWater_OnPath;
    treat->waterPath()->GotoDrinkWater(other);
    EXPECT_EQ(mgr->GetDrinkWaterTargetRoom(drinker), boil);
    // Both taken: the nearest spot all the same.
    FakeGuest* third = Guest(RoomLayout::RL_3_1);
    third->state = WorkState::drinkWater_OnPath;
    boil->waterPath()->drinkWaterRole = WorkerRef(third);
    EXPECT_EQ(mgr->GetDrinkWaterTargetRoom(drinker), treat);
}

TEST_F(ServiceRoomsTest, TherapyBookingCountsAndSummaries) {
    EXPECT_EQ(mgr->SummarizeMedicalBedCounts(), "0");
    EXPECT_FALSE(mgr->HasMedicalBedAvailable());
    auto* m = Build<Room_Medical>(21, kMedical, 2);  // 2 beds at big level 2
    ASSERT_TRUE(m);
    ASSERT_EQ(m->bedList.size(), 2u);
    FakeGuest* lying = Guest(m->roomLayout());
    FakeGuest* booked = Guest();
    EXPECT_EQ(mgr->PickTherapyRoom(lying, true), m);
    ASSERT_TRUE(m->AddTherapyRole(lying));
    m->Begintherapy(lying);
    EXPECT_EQ(mgr->PickTherapyRoom(booked, true), m);
    EXPECT_EQ(booked->state, WorkState::therapy_OnPath);
    // Full for a third; the booked one still passes for its own entry and is not booked twice.
    EXPECT_FALSE(m->CheckComingRoleAndTherapyRoleNum(Guest()));
    EXPECT_TRUE(m->CheckComingRoleAndTherapyRoleNum(booked));
    EXPECT_EQ(mgr->PickTherapyRoom(booked, true), m);
    EXPECT_EQ(m->comingRoleList.size(), 1u);
    EXPECT_EQ(mgr->SummarizeMedicalComingCounts(), "1");
    EXPECT_EQ(mgr->SummarizeMedicalTherapyCounts(), "1");
    EXPECT_EQ(mgr->SummarizeMedicalBedCounts(), "1/2");
    EXPECT_EQ(mgr->PickTherapyRoom(Guest(), true), nullptr);
}

// ---------------- canteen ----------------

TEST_F(ServiceRoomsTest, CanteenCookAtFullStockHoldsAPausedCycleSweepsAndResumesWithoutSpending) {
    auto* c = Build<Room_Canteen>(21, kCanteen);
    ASSERT_TRUE(c);
    SetRes(ResType::Food, 0);
    c->ReceiveDistributedFood(c->maxFood(), false);
    SetRes(ResType::Food, static_cast<float>(c->maxFood()));
    SetRes(static_cast<ResType>(7), 100);  // dish 1's input
    FakeGuest* cook = Guest(c->roomLayout());
    ASSERT_TRUE(c->AddRole(cook));
    c->BeginWork(cook);
    Aubble_WorkCD* bubble = c->aubble_WorkCDList[static_cast<std::size_t>(cook->workIndex)].get();
    EXPECT_EQ(cook->state, WorkState::working);
    EXPECT_TRUE(bubble->begin && bubble->pause);
    EXPECT_TRUE(c->IsSweeping(cook));
    EXPECT_FLOAT_EQ(Res(static_cast<ResType>(7)), 100.f);  // nothing spent for the held cycle
    // One portion served: the cook goes back and resumes the held cycle, still without spending.
    FakeGuest* d = Diner(c);
    EXPECT_EQ(d->state, WorkState::eating);
    EXPECT_FALSE(c->IsSweeping(cook));
    EXPECT_TRUE(bubble->begin && !bubble->pause);
    EXPECT_FLOAT_EQ(Res(static_cast<ResType>(7)), 100.f);
    // The cycle ends: the batch is carried to the counter (walks are immediate here) and delivered.
    Frames(bubble->maxCd + 0.1f);
    EXPECT_FALSE(c->IsCarrying(cook));
    EXPECT_EQ(c->food(), c->maxFood());
}

// A sweeper whose thirst forces it leaves the broom to drink, but only while the Water balance
// covers it besides everyone already going to drink.
TEST_F(ServiceRoomsTest, CanteenThirstySweeperGoesToDrinkWhenThereIsWaterForOneMore) {
    auto* c = Build<Room_Canteen>(21, kCanteen);
    ASSERT_TRUE(c);
    SetRes(ResType::Food, 0);
    c->ReceiveDistributedFood(c->maxFood(), false);
    SetRes(ResType::Food, static_cast<float>(c->maxFood()));
    SetRes(static_cast<ResType>(7), 100);
    int going = 2;
    test_support::ScopedSlot goingSlot(ServiceWorld::goingToDrink(), [&going] { return going; });
    FakeGuest* cook = Guest(c->roomLayout());
    cook->thirsty = true;
    ASSERT_TRUE(c->AddRole(cook));
    SetRes(ResType::Water, 2);  // two already on their way: none left for the cook
    c->BeginWork(cook);
    EXPECT_FALSE(std::all_of(c->sweepPos.begin(), c->sweepPos.end(), [](bool free) { return free; }));
    EXPECT_EQ(cook->drinkFromWork, 0);
    SetRes(ResType::Water, 3);
    c->SweepFloor(cook);
    EXPECT_EQ(cook->drinkFromWork, 1);
    // Its sweeping spot is free again.
    EXPECT_TRUE(std::all_of(c->sweepPos.begin(), c->sweepPos.end(), [](bool free) { return free; }));
}

TEST_F(ServiceRoomsTest, CanteenDoubledBatchAddsOnlyWhatFits) {
    auto* c = Build<Room_Canteen>(21, kCanteen);
    ASSERT_TRUE(c);
    SetRes(ResType::Food, 0);
    GlobalBuffMgr::AddBuffAuto(BuffEffectType::KitchenDoubleFoodChance_11, 100.f);
    c->ReceiveDistributedFood(c->maxFood() - 3, false);
    SetRes(ResType::Food, static_cast<float>(c->food()));
    SetRes(static_cast<ResType>(7), 100);
    FakeGuest* cook = Guest(c->roomLayout());
    ASSERT_TRUE(c->AddRole(cook));
    c->BeginWork(cook);
    Frames(c->GetBuffedProduceTime() + 0.1f);
    EXPECT_EQ(c->food(), c->maxFood());
    EXPECT_FLOAT_EQ(Res(ResType::Food), static_cast<float>(c->maxFood()));  // +3, not +4
}

TEST_F(ServiceRoomsTest, CanteenServesTwoAtTheCounterAndAWaiterGetsTheFreedChair) {
    auto* c = Build<Room_Canteen>(21, kCanteen);
    ASSERT_TRUE(c);
    SetRes(ResType::Food, 0);
    c->ReceiveDistributedFood(2, false);
    SetRes(ResType::Food, 2);
    // One chair left.
    std::fill(c->chair.begin(), c->chair.end(), false);
    c->chair[5] = true;
    FakeGuest* first = Diner(c);
    EXPECT_EQ(first->state, WorkState::eating);
    FakeGuest* second = Diner(c);
    EXPECT_EQ(second->state, WorkState::eat_TakeMeal);  // served the counter, waits for a chair
    EXPECT_EQ(c->food(), 1);                              // its portion is not taken yet
    FakeGuest* third = Diner(c);
    (void)third;
    Frames(Room_Canteen::MealSeconds() + 0.1f);
    EXPECT_EQ(first->meals, 1);
    EXPECT_EQ(second->state, WorkState::eating);  // took the freed chair
    EXPECT_EQ(c->food(), 0);
    Frames(Room_Canteen::MealSeconds() + 0.1f);
    EXPECT_EQ(second->meals, 1);
    // The third found no portion and was sent away with a cool-down.
    EXPECT_EQ(third->refusals, 1);
    EXPECT_FALSE(c->IsRoleRegisteredForMeal(third));
    EXPECT_EQ(third->save.canteen_Layout, RoomLayout::RL_DOOR);
}

TEST_F(ServiceRoomsTest, CanteenLineHoldsAThirdDinerWhileBothCounterPlacesAreTaken) {
    auto* c = Build<Room_Canteen>(21, kCanteen);
    ASSERT_TRUE(c);
    SetRes(ResType::Food, 0);
    c->ReceiveDistributedFood(3, false);
    SetRes(ResType::Food, 3);
    std::fill(c->chair.begin(), c->chair.end(), false);  // nobody can sit: both wait at the counter
    FakeGuest* a = Diner(c);
    FakeGuest* b = Diner(c);
    FakeGuest* q = Diner(c);
    EXPECT_EQ(a->state, WorkState::eat_TakeMeal);
    EXPECT_EQ(b->state, WorkState::eat_TakeMeal);
    EXPECT_EQ(q->state, WorkState::eat_Queue);
    ASSERT_EQ(c->Line()->GetQueueCount(), 1);
    EXPECT_EQ(c->CountFoodReserved(nullptr), 3);
    // The first at the counter goes away (dies): its place goes to the one in line.
    a->dead = true;
    a->gameObject()->SetActive(false);
    engine::Object::Destroy(a->gameObject());
    Frames(0.05f);
    c->FristAiQueueGoToRoom();
    EXPECT_EQ(q->state, WorkState::eat_TakeMeal);
    EXPECT_EQ(c->Line()->GetQueueCount(), 0);
}

// The line stands on the canteen's own "Queue" places: those behind a diner who leaves halfway
// move up one place, and a freed counter place takes the first in line while the rest move up.
TEST_F(ServiceRoomsTest, CanteenLineMovesUpOnItsPlacesWhenADinerLeavesAndWhenTheCounterFrees) {
    auto* c = Build<Room_Canteen>(21, kCanteen);
    ASSERT_TRUE(c);
    SetRes(ResType::Food, 0);
    c->ReceiveDistributedFood(8, false);
    SetRes(ResType::Food, 8);
    std::fill(c->chair.begin(), c->chair.end(), false);  // the counter keeps its diners
    FakeGuest* a = Diner(c);
    FakeGuest* b = Diner(c);
    std::vector<FakeGuest*> line{Diner(c), Diner(c), Diner(c)};
    RoomQueue* q = c->Line();
    ASSERT_GE(q->QueuePosArray.size(), 3u);
    auto standsAt = [&](FakeGuest* g, int place) {
        EXPECT_EQ(g->state, WorkState::eat_Queue);
        EXPECT_EQ(g->queueIndex, place);
        EXPECT_LT(glm::length(g->transform()->position() - q->QueuePosArray[static_cast<std::size_t>(place)]->position()), 1e-4f);
    };
    for (int k = 0; k < 3; ++k) standsAt(line[static_cast<std::size_t>(k)], k);
    EXPECT_TRUE(c->IsRoleRegisteredForMeal(line[2]));

    c->RemoveRole(line[1], true);  // leaves halfway
    EXPECT_EQ(line[1]->queueIndex, -1);
    EXPECT_FALSE(line[1]->inLine);
    standsAt(line[0], 0);
    standsAt(line[2], 1);

    c->RemoveRole(a, true);  // a counter place frees: the first in line takes it
    EXPECT_EQ(line[0]->state, WorkState::eat_TakeMeal);
    EXPECT_FALSE(line[0]->inLine);
    standsAt(line[2], 0);
    EXPECT_EQ(q->GetQueueCount(), 1);
    EXPECT_EQ(b->state, WorkState::eat_TakeMeal);

    // A diner that dies in line is dropped from it without being asked anything.
    line[2]->dead = true;
    engine::Object::Destroy(line[2]->gameObject());
    Frames(0.05f);
    c->FristAiQueueGoToRoom();
    EXPECT_EQ(q->GetQueueCount(), 0);
}

TEST_F(ServiceRoomsTest, CanteenShowsItsStockedDishesOnTheDisplaySlots) {
    using Dishes = std::array<int, 3>;
    struct Case {
        int food;
        Dishes perDish, shown;
    } cases[] = {
        {2, {2, 0, 0}, {0, 0, -1}},   // one dish: as many copies as the stock, up to three
        {7, {0, 0, 7}, {2, 2, 2}},
        {5, {0, 2, 3}, {2, 2, 1}},    // two: the larger stock twice
        {4, {2, 0, 2}, {0, 0, 2}},    // a tie goes to the lower dish
        {4, {1, 2, 1}, {0, 1, 2}},    // three: one each
        {0, {0, 0, 0}, {-1, -1, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(RoomModel_Canteen::WantedDishes(c.food, c.perDish), c.shown) << c.food;

    UseWorldTemplate("Room_canteen");
    auto* canteen = Build<Room_Canteen>(21, kCanteen);
    auto* model = dynamic_cast<RoomModel_Canteen*>(canteen->roomModelLv.get());
    ASSERT_NE(model, nullptr);
    engine::Transform* display = canteen->transform()->GetChild(0)->GetChild(5);
    for (int k = 0; k < 3; ++k) ASSERT_EQ(model->foodSlots[static_cast<std::size_t>(k)].get(), display->GetChild(3 - k)) << k;
    RoomSave& rs = *Save(21).curRoom;
    auto show = [&](int food, Dishes per) {
        rs.food = food;
        rs.canteenFoods = per;
        model->RefreshTableFoods();
        Dishes types = model->foodTypesInSlots;
        for (int k = 0; k < 3; ++k) {
            const auto i = static_cast<std::size_t>(k);
            engine::Transform* dish = model->foodInstances[i].get();
            EXPECT_EQ(dish != nullptr, types[i] >= 0) << k;
            if (dish) {
                EXPECT_EQ(dish->parent(), model->foodSlots[i].get()) << k;
            }
        }
        return types;
    };
    EXPECT_EQ(show(5, {3, 2, 0}), (Dishes{0, 0, 1}));
    engine::Transform* first = model->foodInstances[0].get();
    EXPECT_EQ(show(5, {3, 2, 0}), (Dishes{0, 0, 1}));
    EXPECT_EQ(model->foodInstances[0].get(), first);  // an unchanged slot keeps its model
    EXPECT_EQ(show(2, {0, 2, 0}), (Dishes{1, 1, -1}));
    EXPECT_EQ(show(3, {3, 0, 0}), (Dishes{0, 0, 0}));
    EXPECT_EQ(show(0, {0, 0, 0}), (Dishes{-1, -1, -1}));
    // A stock without dishes is put on the first; one dish grows to the whole stock.
    EXPECT_EQ(show(2, {0, 0, 0}), (Dishes{0, 0, -1}));
    EXPECT_EQ(rs.canteenFoods[0], 2);
    EXPECT_EQ(show(3, {0, 1, 0}), (Dishes{1, 1, 1}));
    EXPECT_EQ(rs.canteenFoods[1], 3);
}

TEST_F(ServiceRoomsTest, CanteenBadSavedStockAndUnknownDish) {
    Save(21).ConstRoomId = kCanteen;
    Save(21).curRoom = std::make_unique<RoomSave>(kCanteen);
    Save(21).curRoom->food = 500;
    Save(21).curRoom->canteenFoods = {0, 0, 0};
    engine::Log::Capture cap;
    Slot(21)->SetBuildingState(RoomTabState::RS_unlock);
    auto* c = dynamic_cast<Room_Canteen*>(Slot(21)->room.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->food(), c->maxFood());
    EXPECT_EQ(Save(21).curRoom->canteenFoods[0], c->maxFood());  // a stock without dishes is dish 1
    EXPECT_EQ(cap.Count("clamped"), 1u);
    // A dish outside the table: the cooks wait for materials, logged once.
    GameDataMgr::Ins()->GetCanteenDishSaveData()->curID = 9;
    Save(21).curRoom->food = 0;
    Save(21).curRoom->canteenFoods = {0, 0, 0};
    FakeGuest* cook = Guest(c->roomLayout());
    ASSERT_TRUE(c->AddRole(cook));
    c->BeginWork(cook);
    c->BeginWork(cook);
    EXPECT_TRUE(cook->waiting);
    EXPECT_EQ(cap.Count("not in the dish table"), 1u);
}

// ---------------- dormitory ----------------

TEST_F(ServiceRoomsTest, DormGivesOddBedsFirstKeepsAHeldBedAndLogsWhenFull) {
    Save(21).ConstRoomId = kDorm;
    Save(21).curRoom = std::make_unique<RoomSave>(kDorm);
    Save(21).curRoom->curWorkstation = 1;  // beds 0 and 1
    Slot(21)->SetBuildingState(RoomTabState::RS_unlock);
    auto* d = dynamic_cast<Room_Dorm*>(Slot(21)->room.get());
    ASSERT_TRUE(d);
    ASSERT_EQ(d->workstation.size(), 2u);
    FakeGuest* a = Guest(d->roomLayout());
    FakeGuest* b = Guest(d->roomLayout());
    FakeGuest* c = Guest(d->roomLayout());
    ASSERT_TRUE(d->TryAssignSleepBed(a));
    EXPECT_EQ(a->bed, 1);
    EXPECT_TRUE(d->TryAssignSleepBed(a));  // sent again: keeps bed 1
    EXPECT_EQ(a->bed, 1);
    ASSERT_TRUE(d->TryAssignSleepBed(b));
    EXPECT_EQ(b->bed, 0);
    engine::Log::Capture cap;
    EXPECT_FALSE(d->TryAssignSleepBed(c));
    EXPECT_EQ(cap.Count("宿舍无空铺位"), 1u);
    // Waking frees the bed.
    d->SleepOver(a);
    EXPECT_EQ(a->bed, -1);
    EXPECT_TRUE(d->workstation[1]);
}

TEST_F(ServiceRoomsTest, DormResidentIdlesBetweenSeatsAndWalksAndSleepsAtSleepTime) {
    auto* d = Build<Room_Dorm>(21, kDorm);
    ASSERT_TRUE(d);
    bool night = false;
    test_support::ScopedSlot sleepSlot(Room_Dorm::sleepTime(), [&night] { return night; });
    FakeGuest* g = Guest(d->roomLayout());
    d->GuestArrived(g);
    int state = -1;
    const int held = d->dormPath()->HeldIdleIndex(g, state);
    EXPECT_TRUE(state == 1 || state == 2);
    EXPECT_GE(held, 0);
    // A seat lasts at most 60 s, a walk 10 s, a stand 5 s: within two minutes it has moved on.
    Frames(61.f);
    night = true;
    d->dormPath()->GoToWorkstationPos(g);
    EXPECT_EQ(g->state, WorkState::sleep);
    EXPECT_EQ(g->sleeps, 1);
    EXPECT_EQ(d->dormPath()->HeldIdleIndex(g, state), -1);  // the seat or point is free again
}

TEST_F(ServiceRoomsTest, DormAdvanceAddsTwoBedsAndAsksForTwoNewcomers) {
    auto* d = Build<Room_Dorm>(21, kDorm);
    ASSERT_TRUE(d);
    int told = 0;
    test_support::ScopedSlot bedsSlot(Room_Dorm::onBedsAdvanced(), [&told] { ++told; });
    const std::size_t beds = d->workstation.size();
    Save(21).curRoom->level_big = 1;
    const bool ok = d->OnBuildAdvance();
    EXPECT_EQ(told, ok ? 1 : 0);
    if (ok) {
        EXPECT_EQ(d->workstation.size(), beds + 2);
    }
}

// ---------------- bar ----------------

TEST(BarStock, WholeGlassesJoinTheStockAndTheBalanceTakesTheDecimalLessTheOverflow) {
    struct Case {
        int stock;
        float output;
        int stockAfter;
        float balanceGain;
    };
    for (const Case& k : {Case{9, 2.5f, 10, 1.5f}, Case{10, 1.5f, 10, 0.5f}, Case{3, 2.5f, 5, 2.5f}, Case{0, 0.5f, 0, 0.5f}}) {
        int stock = k.stock;
        EXPECT_FLOAT_EQ(Room_Bar::PayIntoStock(stock, k.output), k.balanceGain) << k.stock << " + " << k.output;
        EXPECT_EQ(stock, k.stockAfter);
    }
}

TEST_F(ServiceRoomsTest, BarCustomersAreLimitedByBartenderPlacesAndASongTakesOnlyTheStock) {
    auto* bar = Build<Room_Bar>(21, kBar);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->maxWorker(), 1);
    Save(21).curRoom->Wine = 3;
    SetRes(ResType::Wine, 3);
    EXPECT_TRUE(bar->CheckBarAvailability());
    FakeGuest* a = Guest();
    bar->AddOnRoadRole(a);
    EXPECT_FALSE(bar->CheckBarAvailability());  // one bartender place: one customer at a time
    // The singer's glass comes off the stock, not the balance.
    a->inRoom = bar->roomLayout();
    bar->sing = WorkerRef(a);
    bar->BeginSing(a);
    EXPECT_EQ(Save(21).curRoom->Wine, 2);
    EXPECT_FLOAT_EQ(Res(ResType::Wine), 3.f);
    Frames(7.f);
    EXPECT_EQ(a->sung, 1);
    EXPECT_TRUE(a->save.drinkBuff);
    // A drinker's glass comes off both.
    FakeGuest* b = Guest(bar->roomLayout());
    bar->AddOnRoadRole(b);
    bar->sing = WorkerRef(Guest());  // somebody sings: b takes a seat
    bar->GuestArrived(b);
    EXPECT_EQ(b->state, WorkState::drinkCocktail);
    EXPECT_EQ(Save(21).curRoom->Wine, 1);
    EXPECT_FLOAT_EQ(Res(ResType::Wine), 2.f);
    // No seat free: home.
    std::fill(bar->sit.begin(), bar->sit.end(), false);
    FakeGuest* c = Guest(bar->roomLayout());
    bar->AddOnRoadRole(c);
    bar->GuestArrived(c);
    EXPECT_EQ(c->home, 1);
    EXPECT_EQ(Room_Bar::SeatYaw(5, 7.f), -90.f);
    EXPECT_EQ(Room_Bar::SeatYaw(8, 7.f), 180.f);
    EXPECT_EQ(Room_Bar::SeatYaw(9, 7.f), 0.f);
    EXPECT_EQ(Room_Bar::SeatYaw(2, 7.f), 90.f);
    EXPECT_EQ(Room_Bar::SeatYaw(12, 7.f), 7.f);
}

TEST_F(ServiceRoomsTest, BarDoorOpensBelowTwoPointThreeAndCloses) {
    auto* bar = Build<Room_Bar>(21, kBar);
    ASSERT_TRUE(bar && bar->barDoor);
    FakeGuest* g = Guest();
    const glm::vec3 door = bar->barDoor->transform()->position();
    g->transform()->SetPosition(door + glm::vec3(2.29f, 0, 0));
    bar->barDoor->BeginCheck(g);
    bar->barDoor->Check();
    EXPECT_TRUE(bar->barDoor->open);
    g->transform()->SetPosition(door + glm::vec3(2.31f, 0, 0));
    bar->barDoor->Check();
    EXPECT_FALSE(bar->barDoor->open);
    EXPECT_EQ(bar->barDoor->lastState, "Close");
}

TEST_F(ServiceRoomsTest, BarDoorSwingsItsArtOpenAndShut) {
    UseWorldTemplate("Room_bar");
    auto* bar = Build<Room_Bar>(21, kBar);
    ASSERT_TRUE(bar && bar->barDoor && bar->barDoor->doorAnimation);
    engine::anim::Animation* art = bar->barDoor->doorAnimation.get();
    EXPECT_TRUE(art->IsPlaying("Close"));  // shut from the start
    FakeGuest* g = Guest();
    g->transform()->SetPosition(bar->barDoor->transform()->position() + glm::vec3(1.f, 0, 0));
    bar->barDoor->BeginCheck(g);
    bar->barDoor->Check();
    EXPECT_TRUE(art->IsPlaying("Open"));
    EXPECT_FALSE(art->IsPlaying("Close"));
    bar->barDoor->RemoveCheckRole(g);
    bar->barDoor->Check();
    EXPECT_TRUE(art->IsPlaying("Close"));
}

// ---------------- medical room ----------------

TEST_F(ServiceRoomsTest, MedicalBedsAndStationsFollowTheLevelTable) {
    const std::vector<int> cu{1, 2, 4, 6};
    const int beds[] = {1, 2, 4, 6, 6};
    for (int big = 0; big < 5; ++big) EXPECT_EQ(Room_Medical::GetMedicalBedCount_ByCustomerUnlock(cu, big), beds[big]);
    EXPECT_EQ(Room_Medical::GetMedicalBedCount_ByCustomerUnlock({}, 3), 1);
    EXPECT_EQ(Room_Medical::GetMedicalBedCount_ByCustomerUnlock({0, 1}, 0), 1);
    const int stations[] = {1, 1, 2, 2, 3, 3, 4};
    for (int b = 0; b <= 6; ++b) EXPECT_EQ(Room_Medical::MedicalWorkstationRootTargetCount_ByCustomerUnlock(b), stations[b]);
}

TEST_F(ServiceRoomsTest, MedicalPatientHealsAtTheBuffedValueOverTheTreatmentTimeAndTheNextIsCalled) {
    auto* m = Build<Room_Medical>(21, kMedical);
    ASSERT_TRUE(m && m->buildlevel_Excle);
    ASSERT_EQ(m->bedList.size(), 1u);
    GlobalBuffMgr::AddBuffAuto(BuffEffectType::RoomHealthRecovery_102, 50.f, std::vector<int>{kMedical});
    const float buffed = GlobalBuffMgr::GetBuffed(BuffEffectType::RoomHealthRecovery_102, RoomBuffTarget{kMedical},
                                                  m->buildlevel_Excle->OutHealthyEff);
    FakeGuest* p = Guest();
    m->AddComingRole(p);
    p->inRoom = m->roomLayout();
    m->GuestArrived(p);
    EXPECT_EQ(p->state, WorkState::therapy);
    EXPECT_FLOAT_EQ(p->heal, buffed / m->buildlevel_Excle->CostTime);
    ASSERT_TRUE(Holds(m->TherapyRoleList, p));
    // A waiting injured survivor is called once the bed frees; one already walking is not.
    FakeGuest* waiting = Guest();
    waiting->wantsTherapy = true;
    FakeGuest* walking = Guest();
    walking->wantsTherapy = true;
    walking->state = WorkState::therapy_OnPath;
    m->TherapyOver(p, true);
    EXPECT_EQ(waiting->calledToTherapy, 1);
    EXPECT_EQ(walking->calledToTherapy, 0);
    EXPECT_TRUE(m->bedList[0]);
    EXPECT_EQ(p->save.medical_Layout, RoomLayout::RL_DOOR);
}

TEST_F(ServiceRoomsTest, MedicalTherapySeatIsTheNearerPlaceOfTheBed) {
    auto* m = Build<Room_Medical>(21, kMedical);
    ASSERT_TRUE(m);
    bool found = false;
    const glm::vec3 mid = m->medicalPath()->GetTherapySeat(2, m->transform()->position(), found);
    ASSERT_TRUE(found);
    const glm::vec3 front = m->medicalPath()->GetTherapySeat(2, mid + glm::vec3(0, 0, 50), found);
    const glm::vec3 back = m->medicalPath()->GetTherapySeat(2, mid - glm::vec3(0, 0, 50), found);
    EXPECT_GT(glm::length(front - back), 0.1f);  // the two places of bed 2, each chosen from its side
    EXPECT_GT(front.z, back.z);
    EXPECT_FALSE((m->medicalPath()->GetTherapySeat(40, glm::vec3(0), found), found));
}

// ---------------- water rooms ----------------

TEST_F(ServiceRoomsTest, WaterRoomDrinkTakesOneWholeUnitInOneSecond) {
    auto* boil = Build<Room_boilWater>(21, kBoil);
    ASSERT_TRUE(boil);
    SetRes(ResType::Water, 0.5f);
    FakeGuest* g = Guest(boil->roomLayout());
    g->state = WorkState::drinkWater_OnPath;
    boil->GuestArrived(g);
    EXPECT_EQ(g->dry, 1);  // half a unit is not a drink
    EXPECT_TRUE(boil->waterPath()->drinkWaterFree());
    SetRes(ResType::Water, 2.f);
    g->state = WorkState::drinkWater_OnPath;
    boil->GuestArrived(g);
    EXPECT_EQ(g->state, WorkState::drinkWater);
    EXPECT_FLOAT_EQ(Res(ResType::Water), 1.f);
    Frames(1.1f);
    EXPECT_EQ(g->waters, 1);
    EXPECT_TRUE(boil->waterPath()->drinkWaterFree());
}

TEST_F(ServiceRoomsTest, WaterRoomSpotSecondDrinkerWaitsAndAStaleClaimIsDropped) {
    auto* treat = Build<Room_TWater>(21, kTreat);
    ASSERT_TRUE(treat);
    FakeGuest* first = Guest(treat->roomLayout());
    FakeGuest* second = Guest(treat->roomLayout());
    first->state = second->state = WorkState::drinkWater_OnPath;
    slots.Set(Room_WaterBase::takeOneWater(), [] { return true; });
    // The first claims the spot but stays on its way (its walk ends elsewhere for this test).
    treat->waterPath()->drinkWaterRole = WorkerRef(first);
    treat->waterPath()->GotoDrinkWater(second);
    EXPECT_EQ(treat->waterPath()->drinkWaterRole.get(), first);
    EXPECT_EQ(second->waters, 0);
    // Rerouted elsewhere: the claim no longer blocks, and the waiting one drinks on its next try.
    first->inRoom = RoomLayout::RL_5_5;
    first->heading = RoomLayout::RL_5_5;
    Frames(1.6f);
    Frames(1.1f);
    EXPECT_EQ(second->waters, 1);
}

// ---------------- demolition ----------------

// Whoever is on an errand to a room that is demolished stands outside its door and goes on with
// the day elsewhere; the room's stock goes with it; its workers lose their job.
TEST_F(ServiceRoomsTest, DemolitionSendsGuestsOutOfTheDoorAndLosesTheStock) {
    struct Case {
        int kind;
        const char* what;
    };
    for (const Case c : {Case{kCanteen, "canteen"}, Case{kBar, "bar"}, Case{kMedical, "medical room"}, Case{kBoil, "boiled water"}}) {
        SCOPED_TRACE(c.what);
        RoomBase* room = BuildRoom(22, c.kind);
        ASSERT_TRUE(room);
        const RoomLayout key = room->roomLayout();
        FakeGuest* inside = Guest(key);  // served or being served in the room
        FakeGuest* coming = Guest();     // on the way, booked
        coming->heading = key;
        FakeGuest* passer = Guest();     // on an errand elsewhere: left alone
        passer->state = WorkState::drinkWater_OnPath;
        passer->heading = RoomLayout::RL_2_1;
        float stockLost = 0;
        switch (c.kind) {
            case kCanteen: {
                auto* canteen = dynamic_cast<Room_Canteen*>(room);
                SetRes(ResType::Food, 0);
                canteen->ReceiveDistributedFood(5, false);
                SetRes(ResType::Food, 9);
                canteen->AddHaveMealRole(inside);
                canteen->GuestArrived(inside);
                coming->state = WorkState::eat_OnPat;
                canteen->AddHaveMealRole(coming);
                break;
            }
            case kBar: {
                auto* bar = dynamic_cast<Room_Bar*>(room);
                Save(22).curRoom->Wine = 4;
                SetRes(ResType::Wine, 6);
                bar->AddOnRoadRole(inside);
                bar->GuestArrived(inside);
                coming->state = WorkState::drinkCocktail_OnPath;
                break;
            }
            case kMedical: {
                auto* m = dynamic_cast<Room_Medical*>(room);
                m->AddComingRole(inside);
                m->GuestArrived(inside);
                coming->state = WorkState::therapy_OnPath;
                coming->save.medical_Layout = key;
                break;
            }
            case kBoil: {
                auto* w = dynamic_cast<Room_WaterBase*>(room);
                inside->state = WorkState::drinkWater;
                w->waterPath()->drinkWaterRole = WorkerRef(inside);
                coming->state = WorkState::drinkWater_OnPath;
                break;
            }
        }
        ASSERT_NE(inside->state, WorkState::NONE);
        FakeWorker* worker = Worker();
        ASSERT_TRUE(room->AddRole(worker));
        const glm::vec3 door = room->GetMinStorDoor_Pos(inside);
        const float foodBefore = Res(ResType::Food), wineBefore = Res(ResType::Wine);
        if (c.kind == kCanteen) stockLost = static_cast<float>(Save(22).curRoom->food);
        if (c.kind == kBar) stockLost = static_cast<float>(Save(22).curRoom->Wine);
        ASSERT_GT(c.kind == kCanteen || c.kind == kBar ? stockLost : 1.f, 0.f);

        ASSERT_TRUE(mgr->TryDeleteRoom(room, room->curRoomSave()));
        for (FakeGuest* g : {inside, coming}) {
            EXPECT_EQ(g->leftDemolished, 1);
            EXPECT_EQ(g->inRoom, RoomLayout::RL_Path);
        }
        EXPECT_NEAR(glm::distance(inside->transform()->position(), door), 0.f, 1e-4f);
        EXPECT_EQ(passer->leftDemolished, 0);
        EXPECT_EQ(worker->room, nullptr);
        if (c.kind == kCanteen) {
            EXPECT_FLOAT_EQ(Res(ResType::Food), foodBefore - stockLost);
        }
        if (c.kind == kBar) {
            EXPECT_FLOAT_EQ(Res(ResType::Wine), wineBefore - stockLost);
        }
        EXPECT_EQ(Save(22).tabState, RoomTabState::RS_waitUnlock);
        EXPECT_TRUE(mgr->GetRooms(static_cast<RoomType>(c.kind)).empty());
        guests_.clear();
        Frames(0.1f);
    }
}

// A patient saved in treatment comes back into a bed of its medical room at load; a hire of the
// same room joins the staff.
TEST_F(ServiceRoomsTest, MedicalSavedPatientLiesDownInAFreeBedAtLoad) {
    auto* m = Build<Room_Medical>(21, kMedical);
    ASSERT_TRUE(m);
    FakeGuest* patient = Guest(m->roomLayout());
    patient->save.curState = WorkState::therapy;
    patient->save.medical_Layout = m->roomLayout();
    ASSERT_TRUE(m->AddRole(patient));
    EXPECT_TRUE(Holds(m->TherapyRoleList, patient));
    EXPECT_FALSE(Holds(m->allRole, patient));
    EXPECT_GT(patient->heal, 0.f);
    EXPECT_FALSE(m->bedList[0]);
    // Every bed taken: a second saved patient is refused (the roster sends it to treatment again).
    FakeGuest* second = Guest(m->roomLayout());
    second->save = patient->save;
    EXPECT_FALSE(m->AddRole(second));
    EXPECT_FALSE(Holds(m->TherapyRoleList, second));
    FakeGuest* doctor = Guest();
    EXPECT_TRUE(m->AddRole(doctor));
    EXPECT_TRUE(Holds(m->allRole, doctor));
}

}  // namespace
