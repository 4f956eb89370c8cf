/*
 * Serves drinks to guests and adds a bucket step between a finished production cycle and its
 * payment. A guest is sent along the room's path, drinks on arrival and gives the spot back,
 * either at once when there is no water or after one second. A finished cycle goes through
 * WorkOver into BucketThenPay, which chains walks and timers and ends in the base class's
 * WorkOver. Since rooms, workers and cycles can change during those waits, the delayed steps hold
 * references and check them again when they run.
 */
#include "game/framework/util/log_line.h"
#include "game/base/room_water.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_path_base.h"
#include "game/state/game_data_mgr.h"
#include "game/state/room_save.h"
#include "game/state/state_random.h"

namespace game {

FnSeam<bool()>& Room_WaterBase::takeOneWater() {
    // A function-local static is built at the first call, so code running during start-up can use
    // it whatever the initialisation order of the files.
    static FnSeam<bool()> fn{"Room_WaterBase::takeOneWater",
                             [] { return GameDataMgr::Ins()->CheckResNum(ResType::Water, 1, true); }};
    return fn;
}

void Room_WaterBase::OnInit(BuildingItem* item) { RoomBase::OnInit(item); }

RoomPath_WaterSpot* Room_WaterBase::waterPath() const { return dynamic_cast<RoomPath_WaterSpot*>(roomPath); }

void Room_WaterBase::BeginWork(IRoomWorker* role) {
    RoomBase::BeginWork(role);
    if (role) role->HideWorkProp();
}

void Room_WaterBase::GuestArrived(IRoomWorker* guest) {
    if (roomPath) roomPath->GoConsumption(guest);
}

void Room_WaterBase::GuestLeaves(IRoomWorker* guest) { FreeDrinkSpot(guest); }

void Room_WaterBase::FreeDrinkSpot(IRoomWorker* role) {
    if (RoomPath_WaterSpot* p = waterPath()) p->DrinkWaterOver(role);
}

void Room_WaterBase::ArriveAtDrinkWaterPos(IRoomWorker* role) { DrinkWater(role); }

void Room_WaterBase::DrinkWater(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    const bool took = takeOneWater()();
    // Failure frees the spot at once, while success keeps it until DrinkWaterOver. The stock is
    // asked once, before the drink starts, so the delayed end does not ask again.
    if (!took) {
        FreeDrinkSpot(role);
        if (ServiceWorld::leftDrinkList()) ServiceWorld::leftDrinkList()(role);
        LogLine::Info("water {0}: no water for {1}", SlotName(roomLayout()), role->WorkerName());
        g->NoWater();
        return;
    }
    role->SetWorkState(WorkState::drinkWater);
    role->PlayWorkAnimation("barDrink", "", false);
    role->SetWorkFacing(false, 90.f);
    if (ServiceWorld::leftDrinkList()) ServiceWorld::leftDrinkList()(role);
    LogLine::Info("water {0}: {1} drinks", SlotName(roomLayout()), role->WorkerName());
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    Later([self, who] {
        auto* r = dynamic_cast<Room_WaterBase*>(self.get());
        IRoomWorker* w = who.get();
        // The state is compared as well as the references: a guest that was given something else
        // to do within the second must not be set back to idle.
        if (r && w && w->GetWorkState() == WorkState::drinkWater) r->DrinkWaterOver(w);
    }, 1.f);
}

void Room_WaterBase::DrinkWaterOver(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    FreeDrinkSpot(role);
    role->SetMoverIdle();
    role->PlayWorkAnimation("Idle", "", false);
    role->SetWorkState(WorkState::NONE);
    // Told last, so whatever state or animation the guest chooses next is not overwritten by the
    // idle reset above.
    g->WaterDrunk();
}

// The bucket step of 1.2 s, then the payment and the next cycle.
void Room_WaterBase::BucketThenPay(IRoomWorker* role, glm::vec3 bucketAt, bool walkBack) {
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    // Read before any walk starts: the fallback is the worker's present position, which after the
    // walk would be the bucket spot instead of home.
    const glm::vec3 home = PointOr(PathPoints(&RoomPath_Base::workerPos), role->GetWorkIndex(), role->WorldPosition());
    auto pay = [self, who] {
        IRoomWorker* w = who.get();
        Aubble_WorkCD* b = nullptr;
        if (!self || !w || !self->TryGetWorkingProductionCD(w, b)) return;
        w->SetWorkFacing(false, 180.f);
        w->PlayWorkAnimation("Idle", "", false);
        w->HideWorkProp();
        // The qualified call bypasses the override. A virtual call would enter the water room's
        // own WorkOver and start the bucket step again instead of paying.
        self->RoomBase::WorkOver(w);
    };
    auto bucket = [self, who, home, walkBack, pay] {
        IRoomWorker* w = who.get();
        if (!self || !w) return;
        w->SetWorkFacing(false, 90.f);
        w->PlayWorkAnimation("bucket", "", false);
        self->Later([self, who, home, walkBack, pay] {
            IRoomWorker* w2 = who.get();
            Aubble_WorkCD* b = nullptr;
            // The cycle is looked up again after the 1.2 s, and once more in pay after the walk;
            // if the lookup fails, the chain ends without a payment.
            if (!self || !w2 || !self->TryGetWorkingProductionCD(w2, b)) return;
            w2->ShowWorkProp(11, -1);
            if (walkBack) ServiceWorld::Walk(w2, home, pay);
            else pay();
        }, 1.2f);
    };
    if (walkBack) ServiceWorld::Walk(role, bucketAt, bucket);
    else bucket();
}

// ---------------- boiled water ----------------

void Room_boilWater::OnInit(BuildingItem* item) {
    roomType = RoomType::boil_water;
    Room_WaterBase::OnInit(item);
}

void Room_boilWater::WorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    // Heroes skip the bucket step and the wood check and are paid at once.
    if (role->IsHero()) {
        BaseWorkOver(role);
        return;
    }
    if (IsCarryingWood(role)) {
        // Back from the wood pile first: the finished cycle waits full.
        engine::Ref<RoomBase> self = this;
        WorkerRef who(role);
        // Tries again every 0.25 s through the full WorkOver, so every check is repeated. A worker
        // back after 0.6 s passes at the third retry, at 0.75 s.
        Later([self, who] {
            if (self && who) self->WorkOver(who.get());
        }, 0.25f);
        return;
    }
    const glm::vec3 home = PointOr(PathPoints(&RoomPath_Base::workerPos), role->GetWorkIndex(), role->WorldPosition());
    // The bucket spot of its place (from the path), else half a unit beside it.
    static const PointList none;
    const RoomPath_BoilWater* path = boilPath();
    BucketThenPay(role, PointOr(path ? path->anima2Pos : none, role->GetWorkIndex(), home + glm::vec3(0.5f, 0.f, 0.f)), true);
}

void Room_boilWater::BeginWork(IRoomWorker* role) {
    Room_WaterBase::BeginWork(role);
    Aubble_WorkCD* bubble = nullptr;
    if (!role || role->IsHero() || !TryGetWorkingProductionCD(role, bubble) || !bubble->begin) return;
    // Once a cycle, at a random moment in its first half, a trip to the fire or the wood pile.
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    // With a maxCd of 20 the trip starts between 0 and 10 s from now. By then the cycle may have
    // ended or been paused, so both are checked again and the trip is dropped if so.
    Later([self, who] {
        auto* r = dynamic_cast<Room_boilWater*>(self.get());
        IRoomWorker* w = who.get();
        Aubble_WorkCD* b = nullptr;
        if (r && w && r->TryGetWorkingProductionCD(w, b) && b->begin && !b->pause)
            if (RoomPath_BoilWater* p = r->boilPath()) p->PlayAnima1(w);
    }, StateRandom::Range(0.f, bubble->maxCd * 0.5f));
}

void Room_boilWater::BaseWorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    role->SetWorkFacing(false, 180.f);
    role->PlayWorkAnimation("Idle", "", false);
    role->HideWorkProp();
    RoomBase::WorkOver(role);
}

RoomPath_BoilWater* Room_boilWater::boilPath() const { return dynamic_cast<RoomPath_BoilWater*>(roomPath); }

bool Room_boilWater::IsCarryingWood(IRoomWorker* role) const {
    const RoomPath_BoilWater* p = boilPath();
    return p && p->IsCarryingWood(role);
}

// ---------------- treated water ----------------

void Room_TWater::OnInit(BuildingItem* item) {
    roomType = RoomType::water_treatment_plant;
    Room_WaterBase::OnInit(item);
}

void Room_TWater::WorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    // This worker stays in place: with walkBack false the position passed below is not walked to,
    // and payment follows directly after the bucket time.
    role->ShowWorkProp(11, -1);
    BucketThenPay(role, role->WorldPosition(), false);
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)Room_WaterBase::takeOneWater(), true);

}  // namespace game
