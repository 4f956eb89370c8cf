/*
 * Runs a canteen on two tracks that meet in the room save's food count. Cooks finish a cycle,
 * carry the batch to the counter and add it to stock; at full stock they hold a paused cycle and
 * move between sweeping spots until there is room again. Diners claim a counter place, take a
 * portion once a chair is free, sit, eat and release the chair, and each step wakes whoever waits
 * for what it freed. Walks and timers finish later through weak handles, so their callbacks check
 * that the claim they started with still stands.
 */
#include "game/framework/util/log_line.h"
#include "game/base/room_canteen.h"
#include "game/base/room_path_service.h"
#include "game/base/room_model_canteen.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_path_base.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/config/game_const.h"
#include "game/config/room_rules.h"
#include "game/config/tables.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"
#include "game/state/state_random.h"

namespace game {

namespace {

// The states from being on the way to a meal up to eating it. NotifyHungryWorkersAfterFoodReady
// uses this to leave out workers whose meal is already under way.
bool MealFlowState(WorkState s) {
    return s == WorkState::eat_OnPat || s == WorkState::eat_Queue || s == WorkState::eat_TakeMeal ||
           s == WorkState::eating;
}
bool KitchenGuide() { return GameDataMgr::Ins()->GetGuideStep() == GuideStep::BuildKitchen; }
engine::InstanceId Id(IRoomWorker* r) { return WorkerRef(r).id(); }

}  // namespace

// ---------------- properties ----------------

int Room_Canteen::maxFood() const { return buildlevel_Excle ? std::max(0, buildlevel_Excle->MAX) : 0; }
int Room_Canteen::food() const {
    const RoomSave* rs = curRoomSave();
    return rs ? rs->food : 0;
}

// Dish ids count from 1, while canteenFoods and the saved canteenFoodType are indexed from 0, so
// callers subtract or add 1 when crossing over. Without dish save data the answer is dish 1.
int Room_Canteen::dishId() const {
    const CanteenDishSaveData* d = GameDataMgr::Ins()->GetCanteenDishSaveData();
    return d ? d->curID : 1;
}

const CanteenDish_ExcleField* Room_Canteen::dishRow() const {
    const int id = dishId();
    for (const auto& row : CanteenDish_ExcleData::GetArray())
        if (row.ID == id) return &row;
    return nullptr;
}

// During the kitchen-building guide step a meal lasts a fixed 3 seconds, whatever the configured
// time.
float Room_Canteen::MealSeconds() {
    return KitchenGuide() ? 3.f : std::max(1.f, static_cast<float>(GameConst::Ins()->HaveMealTime));
}

glm::vec3 Room_Canteen::Point(const std::vector<engine::Ref<engine::Transform>>& g, int k) const {
    return PointOr(g, k, transform()->position());
}


const PointList& Room_Canteen::sitPos() const { return PathPoints(&RoomPath_Base::SitPos); }
const PointList& Room_Canteen::sweepPts() const { return PathPoints(&RoomPath_Base::idlePos); }

int Room_Canteen::ChairOf(IRoomWorker* r) const {
    auto it = eatIndex_.find(Id(r));
    return it == eatIndex_.end() ? -1 : it->second;
}
int Room_Canteen::CounterOf(IRoomWorker* r) const {
    auto it = takeMealIndex_.find(Id(r));
    return it == takeMealIndex_.end() ? -1 : it->second;
}

// ---------------- initialisation ----------------

void Room_Canteen::OnInit(BuildingItem* item) {
    // The member lists are reset before the base class initialises the room, and a
    // RoomModel_Canteen is added only when no RoomModelLv component exists yet.
    roomType = RoomType::canteen;
    TakeMeal_Role.clear();
    haveMeal_Role.clear();
    allHaveMeal_Role.clear();
    callToEat.clear();
    if (line_) line_->Clear();
    if (!GetComponent<RoomModelLv>()) gameObject()->AddComponent<RoomModel_Canteen>();
    // The dish table is read now, with the room, not by the first cook in the middle of play.
    CanteenDish_ExcleData::Load();
    RoomBase::OnInit(item);
    // In sweepPos, chair and TakeMeal, true means free. A false entry should be matched by an
    // entry in sweepIndex_, eatIndex_ or takeMealIndex_ naming the holder, so claim and release
    // code has to change both.
    sweepPos.assign(kSweepSpots, true);
    chair.assign(kChairs, true);
    TakeMeal = {true, true};
    // maxFood() is 0 while buildlevel_Excle is unset, and clamping against that would wipe the
    // saved stock, so this comes after RoomBase::OnInit.
    ClampStock();
    RefreshLabel();
    // Over the counter's display (the model's child 0/5), else over the room.
    engine::Transform* display = transform();
    // Once a child is missing, display stays null for the rest of the loop, and the label then
    // falls back to the room's own position.
    for (int k : {0, 5}) display = display && display->childCount() > k ? display->GetChild(k) : nullptr;
    foodUI.Spawn(this, "Room_CanteenFood", WorldUiLayer::RoleState, (display ? display : transform())->position(), kLabelLift, {});
    foodUI.Set(foodUI_text);
}

void Room_Canteen::OnDestroy() {
    foodUI.Release();
    RoomBase::OnDestroy();
}

// A saved stock outside 0..MAX is cut to it; a stock without per-dish entries is put on dish 1.
void Room_Canteen::ClampStock() {
    RoomSave* rs = curRoomSave();
    if (!rs) return;
    const int mx = maxFood();
    if (rs->food < 0 || rs->food > mx) {
        engine::Log::Error(fmt::format("Room_Canteen: slot {0} stock {1} outside 0..{2}; clamped",
                                       static_cast<int>(roomLayout()), rs->food, mx));
        rs->food = std::clamp(rs->food, 0, mx);
    }
    // Negative per-dish entries are raised to 0 before summing, so one bad entry cannot hide a
    // surplus in the others.
    int sum = 0;
    for (int& f : rs->canteenFoods) {
        f = std::max(0, f);
        sum += f;
    }
    if (rs->food > 0 && sum == 0) rs->canteenFoods[0] = rs->food;
    // Example: food 10 with per-dish stock 4, 9, 2 sums to 15. The third dish loses min(2, 5) = 2,
    // leaving 13, then the second loses min(9, 3) = 3, which ends at 4, 6, 0.
    if (sum > rs->food) {
        // Cut the per-dish stock down to the total, highest dish first.
        for (int d = 2; d >= 0 && sum > rs->food; --d) {
            const int cut = std::min(rs->canteenFoods[static_cast<std::size_t>(d)], sum - rs->food);
            rs->canteenFoods[static_cast<std::size_t>(d)] -= cut;
            sum -= cut;
        }
    }
}

// Redraws both views of the stock, the text label and the dishes on the model's tables. Code that
// changes the food count calls this afterwards, and log lines that print foodUI_text rely on it
// being current.
void Room_Canteen::RefreshLabel() {
    foodUI_text = fmt::format("{0}/{1}", food(), maxFood());
    foodUI.Set(foodUI_text);
    if (auto* model = dynamic_cast<RoomModel_Canteen*>(roomModelLv.get())) model->RefreshTableFoods();
}

// ---------------- cycle ----------------

float Room_Canteen::GetBuffedOutputMatF() const { return static_cast<float>(GetBuffedOutputMat()); }
int Room_Canteen::GetBuffedOutputMat() const {
    return buildlevel_Excle ? std::max<int>(0, buildlevel_Excle->OutPutMat) : 0;
}

// With spend false this only tests whether a cycle could be paid for. With spend true it also
// takes the inputs, but only after the whole list has passed the test, so a shortage of a later
// input never leaves an earlier one already spent.
bool Room_Canteen::TryUseWorkMaterials(bool spend) {
    const CanteenDish_ExcleField* row = dishRow();
    if (!row) {
        // A cook may ask again and again while the dish is unknown, so the flag limits the error
        // to one log entry per room object.
        if (!badDishLogged_) {
            badDishLogged_ = true;
            engine::Log::Error(fmt::format("Room_Canteen: dish {0} is not in the dish table; the cooks wait", dishId()));
        }
        return false;
    }
    const RoomSave* rs = curRoomSave();
    room_rules::CycleInputs& in = cycleInputs_;
    // cycleInputs_ is a member that gets refilled on each call, so its contents are valid only
    // until the next one. The saved level_big is passed along with the dish row, and 0 stands in
    // when there is no save.
    room_rules::DishCycleInputs(row, rs ? rs->level_big : 0, in);
    if (!in.ok) return false;
    auto& gd = *GameDataMgr::Ins();
    for (std::size_t i = 0; i < in.ids.size(); ++i)
        if (in.ids[i] > 0 && i < in.amounts.size() &&
            gd.GetResNumF(static_cast<ResType>(in.ids[i])) < static_cast<float>(in.amounts[i]))
            return false;
    // SetResNum takes a change, not a new total, hence the negative amount.
    if (spend)
        for (std::size_t i = 0; i < in.ids.size(); ++i)
            if (in.ids[i] > 0 && i < in.amounts.size() && in.amounts[i] > 0)
                gd.SetResNum(static_cast<ResType>(in.ids[i]), -in.amounts[i], false);
    return true;
}

// Serves two kinds of caller. A worker in one of the first three meal states is a diner and is
// sent on by the room path; anyone else is a cook, who starts a normal cycle if stock is below the
// limit or holds a paused one if it is not.
void Room_Canteen::BeginWork(IRoomWorker* role) {
    if (!role) return;
    const WorkState s = role->GetWorkState();
    if (s == WorkState::eat_OnPat || s == WorkState::eat_Queue || s == WorkState::eat_TakeMeal) {
        if (roomPath) roomPath->GoConsumption(role);
        return;
    }
    if (food() < maxFood()) {
        RoomBase::BeginWork(role);
        return;
    }
    // Full stock: a cycle is started and held, nothing is spent, and the cook sweeps meanwhile.
    if (!HoldPausedCycle(*this, role)) return;
    // insert reports true only for a cook not yet in the set, so the message appears once per
    // waiting spell. Membership in waitMaxCount_ is also what keeps SweepFloor going.
    if (waitMaxCount_.insert(Id(role)).second)
        LogLine::Info("canteen {0}: stock full ({1}); {2} sweeps and washes up", SlotName(roomLayout()),
                      foodUI_text, role->WorkerName());
    SweepFloor(role);
    RefreshWorkstationEffects();
}

// A finished cycle does not add food yet. The cook is marked in carrying_ and sent to the counter,
// and the stock grows only when TryCompleteCarriedFoodDelivery redeems that mark.
void Room_Canteen::WorkOver(IRoomWorker* cook) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(cook, bubble)) return;
    // The clamp keeps the index into foodIdModelIndex within its three entries. Dish 2 gives index
    // 1 and so prop 6.
    const int dish = std::clamp(dishId(), 1, 3);
    cook->HideWorkProp();
    cook->ShowWorkProp(foodIdModelIndex[static_cast<std::size_t>(dish - 1)], -1);
    if (buildlevel_Excle) SpawnWorkOutputResEffect(cook, static_cast<ResType>(buildlevel_Excle->OutPutMatID),
                                                   static_cast<float>(GetBuffedOutputMat()));
    bubble->curTime = 0;
    carrying_.insert(Id(cook));
    cook->SetCurInRoom(roomLayout());
    LogLine::Info("canteen {0}: {1} carries a batch of {2} to the counter (stock {3})",
                  SlotName(roomLayout()), cook->WorkerName(), GetBuffedOutputMat(), foodUI_text);
    engine::Ref<RoomBase> self = this;
    WorkerRef who(cook);
    // Point 2 of the counter points is the delivery spot; 0 and 1 are the places where diners
    // stand. If the batch was already handed in during the walk, the delivery returns false and
    // the cook is not sent back from here.
    ServiceWorld::Walk(cook, Point(takeMealPos(), 2), [self, who] {
        auto* c = dynamic_cast<Room_Canteen*>(self.get());
        IRoomWorker* w = who.get();
        if (!c || !w) return;
        if (c->TryCompleteCarriedFoodDelivery(w)) c->WalkCookToWorkstation(w);
    });
    RefreshWorkstationEffects();
}

// The room's position is the starting value for the target, for the case that PointAt finds no
// workstation point for this cook. On arrival the cook must still belong to this room and be in
// the working state, since either can change during the walk.
void Room_Canteen::WalkCookToWorkstation(IRoomWorker* cook) {
    glm::vec3 to = transform()->position();
    PointAt(PathPoints(&RoomPath_Base::workstationPosArr), cook->GetWorkIndex(), to);
    engine::Ref<RoomBase> self = this;
    WorkerRef who(cook);
    ServiceWorld::Walk(cook, to, [self, who] {
        IRoomWorker* w = who.get();
        if (!self || !w || w->GetWorkRoom() != static_cast<IWorkRoom*>(self.get())) return;
        if (w->GetWorkState() == WorkState::working) self->BeginWork(w);
    });
}

// Hands in a carried batch at most once. The walk's end, a pause, a dismissal and StopSweep can
// all get here, and the first one to succeed erases the carrying_ mark, so the later ones return
// false and add nothing.
bool Room_Canteen::TryCompleteCarriedFoodDelivery(IRoomWorker* cook) {
    Aubble_WorkCD* bubble = nullptr;
    if (!cook || !carrying_.count(Id(cook)) || !TryGetWorkingProductionCD(cook, bubble)) return false;
    carrying_.erase(Id(cook));
    cook->HideWorkProp();
    const float r = StateRandom::Range(0.f, 1.f);
    // The buff is a percentage: 25 becomes 0.25, so a roll of 0.1 turns a batch of 4 into 8. The
    // clamp keeps a buff above 100 at certain doubling.
    const float chance =
        std::clamp(GlobalBuffMgr::GetBuffed(BuffEffectType::KitchenDoubleFoodChance_11, 0.f) / 100.f, 0.f, 1.f);
    int batch = GetBuffedOutputMat();
    if (r < chance) batch *= 2;
    // added can be smaller than batch. With stock 18 of 20 and a batch of 4, only 2 portions are
    // stored and the other 2 are lost.
    const int added = AddFood(dishId(), batch);
    LogLine::Info("canteen {0}: {1} delivers {2} portions (+{3}), stock {4}", SlotName(roomLayout()),
                  cook->WorkerName(), batch, added, foodUI_text);
    FristAiQueueGoToRoom();
    return true;
}

// The carried batch is settled first, because the delivery needs TryGetWorkingProductionCD to
// succeed for this cook, and the base class handles the pause only after that.
void Room_Canteen::PauseWork(IRoomWorker* role) {
    TryCompleteCarriedFoodDelivery(role);
    RoomBase::PauseWork(role);
}

// Everything this room keeps about the cook goes before the base class lets the worker go: the
// carried batch, then the sweeping spot and prop, then the full-stock mark.
void Room_Canteen::DismissEmployee(IRoomWorker* role) {
    TryCompleteCarriedFoodDelivery(role);
    StopSweep(role);
    waitMaxCount_.erase(Id(role));
    RoomBase::DismissEmployee(role);
}

bool Room_Canteen::OnBuildAdvance() {
    const bool ok = RoomBase::OnBuildAdvance();
    // The stock limit comes from the level row, so it is applied again after the advance. If it
    // now leaves room, cooks held at full stock are put back to cooking.
    if (RoomSave* rs = curRoomSave(); rs && rs->food > maxFood()) rs->food = maxFood();
    RefreshLabel();
    if (food() < maxFood()) TryResumeSweeperWorkersToCook();
    return ok;
}

// ---------------- sweeping ----------------

bool Room_Canteen::IsSweeping(IRoomWorker* cook) const { return cook && waitMaxCount_.count(Id(cook)) > 0; }
bool Room_Canteen::IsCarrying(IRoomWorker* cook) const { return cook && carrying_.count(Id(cook)) > 0; }

// One round of a repeating loop: release the old spot, claim a random free one, walk there, play
// an animation, and return here after 3 to 10 seconds. The loop has no handle to cancel; it ends
// when a round finds the cook no longer working or no longer in waitMaxCount_.
void Room_Canteen::SweepFloor(IRoomWorker* cook) {
    if (!cook) return;
    if (cook->GetWorkState() != WorkState::working || !waitMaxCount_.count(Id(cook))) {
        StopSweep(cook);
        return;
    }
    cook->HideWorkProp();
    // A cook whose thirst forces it leaves the broom to drink when there is water for one more.
    if (IServiceGuest* g = AsGuest(cook); g && g->GuestThirstForces()) {
        // Guests already on their way to drink have first claim on the water. With 3 going, a
        // stock of 4 lets this cook leave and a stock of 3 does not.
        const int going = ServiceWorld::goingToDrink() ? ServiceWorld::goingToDrink()() : 0;
        if (GameDataMgr::Ins()->GetResNum(ResType::Water) >= going + 1 && g->GoDrinkFromWork()) {
            StopSweep(cook);
            return;
        }
    }
    // The previous spot is released before a new one is drawn, otherwise each round would use up
    // another of the eight spots.
    auto it = sweepIndex_.find(Id(cook));
    if (it != sweepIndex_.end()) {
        if (it->second >= 0 && it->second < static_cast<int>(sweepPos.size()))
            sweepPos[static_cast<std::size_t>(it->second)] = true;
        sweepIndex_.erase(it);
    }
    const int k = FunctionMerge::GetRandBoolTrue(sweepPos);
    if (k < 0) return;
    sweepPos[static_cast<std::size_t>(k)] = false;
    sweepIndex_[Id(cook)] = k;
    engine::Ref<RoomBase> self = this;
    WorkerRef who(cook);
    ServiceWorld::Walk(cook, Point(sweepPts(), k), [self, who, k] {
        auto* c = dynamic_cast<Room_Canteen*>(self.get());
        IRoomWorker* w = who.get();
        if (!c || !w) return;
        // The claim may have been released or moved to another spot during the walk, in which case
        // this arrival is out of date and must not start an animation.
        auto at = c->sweepIndex_.find(Id(w));
        if (at == c->sweepIndex_.end() || at->second != k) return;
        const RoomSave* rs = c->curRoomSave();
        // Spot 1 is a washing spot at every level, spot 3 only when level_big is above 1.
        // Elsewhere the cook sweeps, and a hero just stands idle at any spot.
        const bool wash = k == 1 || (k == 3 && rs && rs->level_big > 1);
        if (w->IsHero()) {
            w->PlayWorkAnimation("Idle", "", false);
        } else if (wash) {
            w->SetWorkFacing(false, 180.f);
            w->PlayWorkAnimation("washDishes", "", false);
        } else {
            w->ShowWorkProp(9, -1);
            w->PlayWorkAnimation("sweeping", "", false);
        }
        c->Later([self, who] {
            auto* again = dynamic_cast<Room_Canteen*>(self.get());
            if (again && who) again->SweepFloor(who.get());
        }, StateRandom::Range(3.f, 10.f));
    });
}

// Ends the wait for stock room. The waitMaxCount_ mark goes first, so that a sweeping timer still
// pending finds it missing and stops the loop.
void Room_Canteen::SweepFloorOver(IRoomWorker* cook) {
    if (!cook) return;
    waitMaxCount_.erase(Id(cook));
    cook->ClearWaitMaxCount();
    auto it = sweepIndex_.find(Id(cook));
    // A cook without a claimed spot starts the cycle at once. One who holds a spot has to walk
    // back first, and BeginWork then runs on arrival.
    if (it == sweepIndex_.end()) {
        BeginWork(cook);
        return;
    }
    if (it->second >= 0 && it->second < static_cast<int>(sweepPos.size()))
        sweepPos[static_cast<std::size_t>(it->second)] = true;
    sweepIndex_.erase(it);
    cook->HideWorkProp();
    WalkCookToWorkstation(cook);
}

void Room_Canteen::StopSweep(IRoomWorker* cook) {
    if (!cook) return;
    // A batch still in hand is delivered if possible, since the erase further down would drop the
    // mark and the food with it.
    if (TryCompleteCarriedFoodDelivery(cook)) return;
    auto it = sweepIndex_.find(Id(cook));
    if (it != sweepIndex_.end()) {
        if (it->second >= 0 && it->second < static_cast<int>(sweepPos.size()))
            sweepPos[static_cast<std::size_t>(it->second)] = true;
        sweepIndex_.erase(it);
    }
    carrying_.erase(Id(cook));
    cook->HideWorkProp();
}

void Room_Canteen::TryResumeSweeperWorkersToCook() {
    for (std::size_t i = 0; i < allRole.size(); ++i) {
        IRoomWorker* w = allRole[i].get();
        if (w && w->GetWorkState() == WorkState::working && waitMaxCount_.count(Id(w))) SweepFloorOver(w);
    }
}

// ---------------- stock ----------------

int Room_Canteen::AddFoodInternal(int dish, int count, bool notify) {
    RoomSave* rs = curRoomSave();
    if (count <= 0 || !rs) return 0;
    const int room = maxFood() - rs->food;
    if (room <= 0) return 0;
    count = std::min(count, room);
    int index = dish - 1;
    // A dish outside 1..3 is booked under the selected dish instead. Dish 0, for example, gives
    // index -1 and falls back to dishId() - 1, clamped to 0..2.
    if (index < 0 || index >= 3) index = std::clamp(dishId() - 1, 0, 2);
    rs->food += count;
    rs->canteenFoods[static_cast<std::size_t>(index)] += count;
    RefreshLabel();
    if (notify) NotifyHungryWorkersAfterFoodReady();
    return count;
}

int Room_Canteen::AddFood(int dish, int count) {
    const int added = AddFoodInternal(dish, count, false);
    if (added > 0) {
        // Only the portions that were actually stored are added to the global Food count, which
        // keeps it in step with the room when a batch is cut. Hungry workers are called after
        // that, when both numbers are up to date.
        GameDataMgr::Ins()->SetResNum(ResType::Food, added, false);
        NotifyHungryWorkersAfterFoodReady();
    }
    return added;
}

int Room_Canteen::ReceiveDistributedFood(int count, bool notify) { return AddFoodInternal(dishId(), count, notify); }

void Room_Canteen::NotifyHungryWorkersAfterFoodDistribution() {
    RefreshLabel();
    NotifyHungryWorkersAfterFoodReady();
}

// Fills the free room from food that is counted globally but lies in no canteen, and books it
// under the selected dish. With a limit of 20, 15 in stock and 3 outside, 3 are moved. The global
// Food count stays as it is, because the food only changes place.
int Room_Canteen::TryRefillFoodFromGlobal(bool notify) {
    RoomSave* rs = curRoomSave();
    if (!rs || maxFood() - rs->food <= 0) return 0;
    const int outside = GameDataMgr::Ins()->GetFoodOutsideCanteens();
    if (outside <= 0) return 0;
    const int moved = AddFoodInternal(dishId(), std::min(maxFood() - rs->food, outside), false);
    if (moved <= 0) return 0;
    if (notify) NotifyHungryWorkersAfterFoodReady();
    RefreshLabel();
    return moved;
}

// Draws a random dish among those in stock and takes one portion from the dish entry, the room
// total and the global Food count together. dishIndex counts from 0 and is written only on
// success. A refill is tried only when no dish has anything left.
bool Room_Canteen::ConsumeOneFood(int& dishIndex) {
    RoomSave* rs = curRoomSave();
    if (!rs) return false;
    auto pick = [rs] {
        std::vector<bool> stocked(3);
        for (std::size_t d = 0; d < 3; ++d) stocked[d] = rs->canteenFoods[d] > 0;
        return FunctionMerge::GetRandBoolTrue(stocked);
    };
    int d = pick();
    if (d < 0 && TryRefillFoodFromGlobal(true) > 0) d = pick();
    if (d < 0 || rs->food <= 0) return false;
    rs->canteenFoods[static_cast<std::size_t>(d)] -= 1;
    rs->food -= 1;
    GameDataMgr::Ins()->SetResNum(ResType::Food, -1, false);
    RefreshLabel();
    dishIndex = d;
    return true;
}

void Room_Canteen::NotifyHungryWorkersAfterFoodReady() {
    // Portions already claimed by diners at the counter or in line are not offered again. With 5
    // in stock and 3 reserved, at most 2 workers are called.
    const int free = food() - CountFoodReserved(nullptr);
    if (free <= 0 || !ServiceWorld::roster()) return;
    callToEat.clear();
    ServiceWorld::roster()(callToEat);
    // This filter also protects the sort below: it drops entries without a worker or guest
    // interface, so the comparison can use AsGuest without a null check.
    std::erase_if(callToEat, [this](const WorkerRef& r) {
        IRoomWorker* w = r.get();
        IServiceGuest* g = AsGuest(w);
        if (!w || !g || w->IsDead() || MealFlowState(w->GetWorkState()) || IsRoleRegisteredForMeal(w)) return true;
        return !g->GuestWantsMeal();
    });
    if (callToEat.empty()) return;
    // Workers with the lowest GuestHunger value are called first, and equal values keep the order
    // of the roster.
    std::stable_sort(callToEat.begin(), callToEat.end(), [](const WorkerRef& a, const WorkerRef& b) {
        return AsGuest(a.get())->GuestHunger() < AsGuest(b.get())->GuestHunger();
    });
    const int n = std::min<int>(free, static_cast<int>(callToEat.size()));
    for (int i = 0; i < n; ++i)
        if (IServiceGuest* g = AsGuest(callToEat[static_cast<std::size_t>(i)].get())) g->CallToCanteen(roomLayout());
}

// ---------------- diners ----------------

void Room_Canteen::PruneDiners() {
    auto gone = [](const WorkerRef& r) { return !r || r->IsDead(); };
    for (auto* list : {&haveMeal_Role_onRoad, &allHaveMeal_Role, &haveMeal_Role, &TakeMeal_Role})
        std::erase_if(*list, gone);
    FreeIndicesOfGone(eatIndex_, {&haveMeal_Role, &allHaveMeal_Role}, chair);
    FreeIndicesOfGone(takeMealIndex_, {&TakeMeal_Role, &allHaveMeal_Role}, TakeMeal);
}

// Books a diner who is still on the way. The saved canteen_Layout lets FindMealReservationOwner
// get back to this room, and the eat_OnPat state makes BeginWork treat the worker as a diner.
void Room_Canteen::AddHaveMealRole(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!role || !g || role->IsDead()) return;
    AddOnce(haveMeal_Role_onRoad, role);
    if (RoleSave* s = g->GuestSave()) s->canteen_Layout = roomLayout();
    role->SetWorkState(WorkState::eat_OnPat);
}

// A diner has a claim on the stock until the portion is taken. Standing at the counter counts;
// once in haveMeal_Role the portion has already left the stock, so a seated diner no longer
// counts.
bool Room_Canteen::CountsAsFoodReserved(IRoomWorker* role) const {
    if (!role) return false;
    if (Holds(TakeMeal_Role, role)) return true;
    return Holds(allHaveMeal_Role, role) && !Holds(haveMeal_Role, role);
}

// Counts each living diner once, even if on two lists. With 2 at the counter and 5 in
// allHaveMeal_Role, those 2 and 1 seated diner among them, the result is 2 + 2 = 4. Passing one of
// the 4 as leaveOut gives 3, the claims of the others.
int Room_Canteen::CountFoodReserved(IRoomWorker* leaveOut) const {
    int n = 0;
    for (const WorkerRef& r : TakeMeal_Role)
        if (r && !r->IsDead()) ++n;
    for (const WorkerRef& r : allHaveMeal_Role)
        if (r && !r->IsDead() && !Holds(TakeMeal_Role, r.get()) && !Holds(haveMeal_Role, r.get())) ++n;
    if (leaveOut && CountsAsFoodReserved(leaveOut)) --n;
    return n;
}

bool Room_Canteen::CheckAllRoleCount(IRoomWorker* role) const {
    int booked = 0;
    for (const auto* list : {&allHaveMeal_Role, &haveMeal_Role_onRoad})
        for (const WorkerRef& r : *list)
            if (r && !r->IsDead()) ++booked;
    int allowance = food();
    // A worker with a pending treatment may be booked up to 5 beyond the present stock, but never
    // beyond the room's limit. Stock 3 with a limit of 20 allows 8 bookings for such a worker and
    // 3 for another.
    if (role && role->GetCompTreatment() != WorkState::NONE) allowance += 5;
    allowance = std::clamp(allowance, 0, maxFood());
    return booked < allowance;
}

bool Room_Canteen::CheckhaveMealPos() const {
    int seated = 0;
    for (const WorkerRef& r : haveMeal_Role)
        if (r && !r->IsDead()) ++seated;
    return seated < static_cast<int>(chair.size());
}

bool Room_Canteen::IsRoleRegisteredForMeal(IRoomWorker* role) const {
    return Holds(haveMeal_Role_onRoad, role) || Holds(allHaveMeal_Role, role) || Holds(TakeMeal_Role, role) ||
           Holds(haveMeal_Role, role) || InLine(role);
}

// The saved layout is tried first as the direct way. If it is 10 or lower, or does not lead to a
// canteen, each canteen is asked whether one of its lists or its line holds the worker.
Room_Canteen* Room_Canteen::FindMealReservationOwner(IRoomWorker* role) {
    auto* mgr = BuildingMgr::InsIfExists();
    IServiceGuest* g = AsGuest(role);
    if (!mgr || !g) return nullptr;
    if (const RoleSave* s = g->GuestSave(); s && static_cast<int>(s->canteen_Layout) > 10)
        if (BuildingItem* item = mgr->GetItem(s->canteen_Layout))
            if (auto* c = dynamic_cast<Room_Canteen*>(item->room.get())) return c;
    for (const auto& r : mgr->GetRooms(RoomType::canteen))
        if (auto* c = dynamic_cast<Room_Canteen*>(r.get()); c && c->IsRoleRegisteredForMeal(role)) return c;
    return nullptr;
}

void Room_Canteen::GuestArrived(IRoomWorker* guest) {
    if (guest && roomPath) roomPath->GoConsumption(guest);
}

void Room_Canteen::GuestLeaves(IRoomWorker* guest) {
    if (!guest) return;
    // A guest can also be one of this room's own cooks, who may hold a sweeping spot or a batch
    // besides the meal booking.
    if (guest->GetWorkRoom() == static_cast<IWorkRoom*>(this)) StopSweep(guest);
    RemoveRole(guest, true);
}

// Clears lists, flags and index maps together, since a flag left false without an index entry
// would block its place. waitMaxCount_ is emptied too, so running sweep loops stop at their next
// round.
void Room_Canteen::ClearAllDiners() {
    for (auto* list : {&haveMeal_Role_onRoad, &allHaveMeal_Role, &haveMeal_Role, &TakeMeal_Role, &callToEat}) list->clear();
    if (line_) line_->Clear();
    std::fill(chair.begin(), chair.end(), true);
    TakeMeal.fill(true);
    eatIndex_.clear();
    takeMealIndex_.clear();
    waitHaveMeal_.clear();
    waitMaxCount_.clear();
}

const PointList& Room_Canteen::takeMealPos() const {
    static const PointList none;
    const auto* path = dynamic_cast<const RoomPath_Canteen*>(roomPath);
    return path ? path->takeMealPos : none;
}

RoomQueue* Room_Canteen::Line() {
    engine::Transform* host = roomPathObject ? roomPathObject.get() : transform();
    // The cached line is good only while it sits on the current host. If the path object appears
    // after the line was made on the room itself, the line is fetched or created there and set up
    // again.
    if (line_ && line_->transform() == host) return line_.get();
    RoomQueue* q = host->gameObject()->GetComponent<RoomQueue>();
    if (!q) q = host->gameObject()->AddComponent<RoomQueue>();
    q->OnInit(this);
    engine::Ref<RoomBase> self = this;
    q->checkCanTakeMeal = [self](IQueueDiner* d) {
        auto* c = dynamic_cast<Room_Canteen*>(self.get());
        return c && d && c->CheckCanTakeMeal(d->AsWorker());
    };
    line_ = q;
    return q;
}

bool Room_Canteen::InLine(IRoomWorker* role) const {
    IQueueDiner* d = AsDiner(role);
    return d && line_ && line_->Contains(d);
}

// Pruning comes first so that a diner who is gone does not keep a counter place from the next in
// line.
void Room_Canteen::FristAiQueueGoToRoom() {
    PruneDiners();
    Line()->FristAiQueueGoToRoom();
}

// Frees a counter place that is marked taken although no living diner in TakeMeal_Role has its
// index.
void Room_Canteen::ReconcileTakeMealSlots() {
    bool freed = false;
    for (int k = 0; k < kCounterPlaces; ++k) {
        if (TakeMeal[static_cast<std::size_t>(k)]) continue;
        bool claimed = false;
        for (const WorkerRef& r : TakeMeal_Role)
            if (r && !r->IsDead() && CounterOf(r.get()) == k) claimed = true;
        if (!claimed) {
            TakeMeal[static_cast<std::size_t>(k)] = true;
            freed = true;
        }
    }
    (void)freed;  // the caller is the line itself, which tries again at once
}

// Called by the line for the diner at its head. On success the lowest free place is already
// claimed before the walk starts, so a second diner asking meanwhile gets the other place or
// false.
bool Room_Canteen::CheckCanTakeMeal(IRoomWorker* role) {
    if (!role) return false;
    ReconcileTakeMealSlots();
    if (static_cast<int>(TakeMeal_Role.size()) >= kCounterPlaces) return false;
    int k = -1;
    for (int i = 0; i < kCounterPlaces; ++i)
        if (TakeMeal[static_cast<std::size_t>(i)]) {
            k = i;
            break;
        }
    if (k < 0) return false;
    TakeMeal[static_cast<std::size_t>(k)] = false;
    takeMealIndex_[Id(role)] = k;
    AddOnce(TakeMeal_Role, role);
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    ServiceWorld::Walk(role, Point(takeMealPos(), k), [self, who, k] {
        auto* c = dynamic_cast<Room_Canteen*>(self.get());
        if (c && who && c->CounterOf(who.get()) == k) c->BeginTakeMeal(who.get());
    });
    return true;
}

// Runs on arrival at the counter. The other diner there counts as having a claim: with two at the
// counter and 1 portion, others is 1 and 1 < 1 fails, so a refill is tried, and if it brings
// nothing this diner is turned away.
void Room_Canteen::BeginTakeMeal(IRoomWorker* role) {
    if (!role) return;
    role->SetMoverIdle();
    role->SetWorkState(WorkState::eat_TakeMeal);
    role->SetWorkFacing(false, 180.f);
    AddOnce(TakeMeal_Role, role);
    const int others = static_cast<int>(TakeMeal_Role.size()) - 1;
    if (others >= food()) TryRefillFoodFromGlobal(true);
    if (others < food()) {
        waitHaveMeal_.erase(Id(role));
        TakeMealOver(role);
        return;
    }
    NoFoodBackDorm(role);
}

// At the counter: a chair first (else wait here), then a portion (else away), then to the chair.
void Room_Canteen::TakeMealOver(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g || !Holds(TakeMeal_Role, role)) return;
    if (!CheckhaveMealPos() || FunctionMerge::GetRandBoolTrue(chair) < 0) {
        // Without a chair the diner keeps the counter place and no portion is taken. HaveMealOver
        // or RemoveRole calls this method again when a chair is given back.
        waitHaveMeal_.insert(Id(role));
        return;
    }
    int dish = 0;
    if (!ConsumeOneFood(dish)) {
        NoFoodBackDorm(role);
        return;
    }
    if (RoleSave* s = g->GuestSave()) s->canteenFoodType = dish;
    role->ShowWorkProp(16, -1);
    g->MealBegins();
    role->SetWorkState(WorkState::eating);
    const int k = CounterOf(role);
    // The counter flag is released before the index entry that names it, and both before the line
    // is asked to move up, so the next diner can claim the place in this same call.
    if (k >= 0 && k < kCounterPlaces) TakeMeal[static_cast<std::size_t>(k)] = true;
    EmptyIndex(takeMealIndex_, role);
    RemoveAll(TakeMeal_Role, role);
    if (IQueueDiner* d = AsDiner(role)) d->SetQueueIndex(-1);
    waitHaveMeal_.erase(Id(role));
    LogLine::Info("canteen {0}: {1} takes a portion of dish {2} (stock {3})", SlotName(roomLayout()),
                  role->WorkerName(), dish + 1, foodUI_text);
    // Seating puts the diner in haveMeal_Role, which ends the food claim. The reservation count in
    // the next step would otherwise still include a diner whose portion is already gone.
    CheckHaveTakeMeal(role);
    if (food() <= 0 || food() < CountFoodReserved(nullptr)) TryRefillFoodFromGlobal(true);
    FristAiQueueGoToRoom();
    // A portion has just left the stock, so cooks held at the limit may have room for a batch
    // again.
    for (std::size_t i = 0; i < allRole.size(); ++i)
        if (IRoomWorker* w = allRole[i].get(); w && w->GetWorkState() == WorkState::working && waitMaxCount_.count(Id(w)))
            SweepFloorOver(w);
}

// Claims a random free chair before the walk. The arrival callback compares the chair index, so a
// diner removed on the way does not sit down.
bool Room_Canteen::CheckHaveTakeMeal(IRoomWorker* role) {
    if (!role || !CheckhaveMealPos()) return false;
    const int c = FunctionMerge::GetRandBoolTrue(chair);
    if (c < 0) return false;
    chair[static_cast<std::size_t>(c)] = false;
    eatIndex_[Id(role)] = c;
    AddOnce(haveMeal_Role, role);
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    ServiceWorld::Walk(role, Point(sitPos(), c), [self, who, c] {
        auto* cc = dynamic_cast<Room_Canteen*>(self.get());
        if (cc && who && cc->ChairOf(who.get()) == c) cc->BeginHaveMeal(who.get());
    });
    return true;
}

void Room_Canteen::BeginHaveMeal(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    const int c = ChairOf(role);
    if (!g || c < 0) return;
    role->SetWorkState(WorkState::eating);
    g->MealBegins();
    // Chairs 4 to 7 and 12 to 15 face 90 degrees, the rest -90. Chair 5 gives 90, chair 9 gives
    // -90.
    const bool right = (c >= 4 && c <= 7) || c >= 12;
    g->PlaceAt(Point(sitPos(), c), right ? 90.f : -90.f);
    role->SetMoverSitting();
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    Later([self, who, c] {
        auto* cc = dynamic_cast<Room_Canteen*>(self.get());
        IRoomWorker* w = who.get();
        // RemoveRole erases the chair index, so a meal broken off early is not finished by this
        // timer.
        if (cc && w && cc->ChairOf(w) == c && w->GetWorkState() == WorkState::eating) cc->HaveMealOver(w);
    }, MealSeconds());
}

// Chair and list entries are released before MealEnds and before waiting diners are served, since
// those diners need the freed chair.
void Room_Canteen::HaveMealOver(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    role->HideWorkProp();
    RemoveAll(haveMeal_Role, role);
    RemoveAll(allHaveMeal_Role, role);
    const int c = ChairOf(role);
    if (c >= 0 && c < static_cast<int>(chair.size())) chair[static_cast<std::size_t>(c)] = true;
    EmptyIndex(eatIndex_, role);
    const RoleSave* s = g->GuestSave();
    const int type = s ? s->canteenFoodType : 0;
    LogLine::Info("canteen {0}: {1} has eaten", SlotName(roomLayout()), role->WorkerName());
    g->MealEnds(type);
    // Diners at the counter waiting for a chair get this one.
    std::vector<WorkerRef> waiting = TakeMeal_Role;
    for (const WorkerRef& r : waiting)
        if (r && waitHaveMeal_.count(r.id())) TakeMealOver(r.get());
}

// The meal for a diner who cannot reach a place: it is eaten on the spot, with no chair, counter
// place or list entry. The eating state is therefore the only thing the timer can check before it
// ends the meal.
void Room_Canteen::BeginHaveMealInPlaceAfterPathFailure(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    if (RoleSave* s = g->GuestSave()) s->canteen_Layout = roomLayout();
    role->SetWorkState(WorkState::eating);
    role->ShowWorkProp(16, -1);
    role->SetMoverSitting();
    WorkerRef who(role);
    engine::Ref<RoomBase> self = this;
    Later([self, who] {
        IRoomWorker* w = who.get();
        IServiceGuest* gg = AsGuest(w);
        if (!self || !gg || w->GetWorkState() != WorkState::eating) return;
        w->HideWorkProp();
        gg->MealEnds(gg->GuestSave() ? gg->GuestSave()->canteenFoodType : 0);
    }, MealSeconds());
}

// Takes a diner out of the meal at whatever stage it is. With advance true, a freed chair goes to
// those waiting at the counter and a freed counter place to the line; with false nobody moves up.
void Room_Canteen::RemoveRole(IRoomWorker* role, bool advance) {
    if (!role) return;
    // Both indices are read before EmptyIndex erases them, as they decide which flags to free and
    // who may move up afterwards.
    const int c = ChairOf(role);
    const int k = CounterOf(role);
    if (c >= 0 && c < static_cast<int>(chair.size())) chair[static_cast<std::size_t>(c)] = true;
    if (k >= 0 && k < kCounterPlaces) TakeMeal[static_cast<std::size_t>(k)] = true;
    EmptyIndex(eatIndex_, role);
    EmptyIndex(takeMealIndex_, role);
    for (auto* list : {&haveMeal_Role_onRoad, &allHaveMeal_Role, &haveMeal_Role, &TakeMeal_Role})
        RemoveAll(*list, role);
    if (IQueueDiner* d = AsDiner(role)) {
        if (line_) line_->LeaveHalfway(d);
        d->SetIsArrivedCheckPos(false);
        d->SetQueueIndex(-1);
    }
    waitHaveMeal_.erase(Id(role));
    if (c >= 0) role->HideWorkProp();
    // The saved booking is reset only if it names this canteen, so a booking made at another one
    // survives.
    if (IServiceGuest* g = AsGuest(role))
        if (RoleSave* s = g->GuestSave(); s && s->canteen_Layout == roomLayout()) s->canteen_Layout = RoomLayout::RL_DOOR;
    if (!advance) return;
    if (c >= 0) {
        std::vector<WorkerRef> waiting = TakeMeal_Role;
        for (const WorkerRef& r : waiting)
            if (r && waitHaveMeal_.count(r.id())) TakeMealOver(r.get());
    }
    if (k >= 0) FristAiQueueGoToRoom();
}

void Room_Canteen::NoFoodBackDorm(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    const bool cook = role->GetWorkRoom() == static_cast<IWorkRoom*>(this);
    const bool pendingMeal = role->GetCompTreatment() == WorkState::eating;
    LogLine::Info("canteen {0}: no portion left for {1}", SlotName(roomLayout()), role->WorkerName());
    // The booking is dropped before the guest is told of the refusal, and the counter place is
    // passed on to the line.
    RemoveRole(role, true);
    // A cook or a survivor sent to eat waits until food is announced; any other comes back in 10 s.
    const float retry = cook || pendingMeal ? std::numeric_limits<float>::infinity() : engine::Time::time() + 10.f;
    g->MealRefused(retry);
}

}  // namespace game
