/*
 * Runs a bar where staff fill a stock of glasses and guests empty it, beside a door that opens by
 * distance. WorkOver pours a finished cycle into the saved stock and the balance; BeginDrink and
 * BeginSing take a glass out and wake bartenders held by a full stock. A guest moves from
 * comeIn_onRoad to allDrink_Role, and a timer later calls DrinkOver or SingOver, which grant the
 * bonus and free the place. The lists, sit, drinkIndex_ and sing describe the same guests, so they
 * have to change together.
 */
#include "game/framework/util/log_line.h"
#include "game/base/room_bar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_path_base.h"
#include "game/base/building_item.h"
#include "game/config/game_const.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"
#include "game/state/state_random.h"

namespace game {

namespace {
// Maps here are keyed by this id, so an entry can be matched without touching the worker itself.
engine::InstanceId Id(IRoomWorker* r) { return WorkerRef(r).id(); }
float DrinkSeconds() { return std::max(1.f, static_cast<float>(GameConst::Ins()->BarDrinkTime)); }
}  // namespace

// ---------------- the door ----------------

void Room_BarDoor::OnInit() {
    roleList.clear();
    open = false;
    doorAnimation = GetComponent<engine::anim::Animation>();
    doorAnimator = GetComponent<engine::anim::Animator>();
    Play("Close");
}

void Room_BarDoor::Play(const char* state) {
    lastState = state;
    if (doorAnimator) doorAnimator->PlayFromStart(state, 0);
    else if (doorAnimation) doorAnimation->Play(state);
}

void Room_BarDoor::RemoveCheckRole(IRoomWorker* role) {
    const WorkerRef ref(role);
    auto it = std::find(roleList.begin(), roleList.end(), ref);
    if (it != roleList.end()) roleList.erase(it);
}

// Looks from the back, so erasing a worker that is gone doesn't shift the entries still to be
// looked at. The first one in reach ends the search; the door closes when a full pass finds nobody
// near. An empty list therefore closes an open door.
void Room_BarDoor::Check() {
    const glm::vec3 at = transform()->position();
    for (int i = static_cast<int>(roleList.size()) - 1; i >= 0; --i) {
        IRoomWorker* w = roleList[static_cast<std::size_t>(i)].get();
        if (!w) {
            roleList.erase(roleList.begin() + i);
            continue;
        }
        const glm::vec3 d = w->WorldPosition() - at;
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 2.3f) {
            if (!open) {
                open = true;
                Play("Open");
            }
            return;
        }
    }
    if (open) {
        open = false;
        Play("Close");
    }
}

// ---------------- the bar ----------------

int Room_Bar::wine() const {
    const RoomSave* rs = curRoomSave();
    return rs ? rs->Wine : 0;
}

void Room_Bar::OnInit(BuildingItem* item) {
    sing = WorkerRef();
    roomType = RoomType::bar;
    comeIn_onRoad.clear();
    allDrink_Role.clear();
    _maxWorker = 0;
    engine::Transform* doorObj = transform();
    // Walks child 0, then its child 3, then that one's child 1; a missing step leaves the door on
    // the bar's own object.
    for (int k : {0, 3, 1}) {
        if (!doorObj || k >= static_cast<int>(doorObj->children().size())) {
            doorObj = nullptr;
            break;
        }
        doorObj = doorObj->children()[static_cast<std::size_t>(k)];
    }
    if (!doorObj) doorObj = transform();
    barDoor = doorObj->GetComponent<Room_BarDoor>();
    if (!barDoor) barDoor = doorObj->gameObject()->AddComponent<Room_BarDoor>();
    barDoor->OnInit();
    buildingItem = item;
    // Needs buildingItem set, since the save is reached through it. The staff limit has to be
    // counted before RoomBase::OnInit, which sizes the workstation list from maxWorker().
    SetExcleData();
    const RoomSave* rs = curRoomSave();
    const int big = rs ? rs->level_big : 0;
    if (build_Excle)
        for (int v : build_Excle->WorkUnlock)
            if (v <= 0 || v <= big) ++_maxWorker;
    RoomBase::OnInit(item);
    // True means a free seat. Four come with the bar, and each reached CustomerUnlock entry from
    // index 1 on adds two: {0, 1, 3} at level_big 1 gives 4 + 2 = 6.
    sit.assign(4, true);
    if (build_Excle)
        for (std::size_t i = 1; i < build_Excle->CustomerUnlock.size(); ++i)
            if (build_Excle->CustomerUnlock[i] <= big) {
                sit.push_back(true);
                sit.push_back(true);
            }
    if (RoomSave* save = curRoomSave(); save && (save->Wine < 0 || save->Wine > maxDrink)) {
        engine::Log::Error(fmt::format("Room_Bar: slot {0} stock {1} outside 0..{2}; clamped",
                                       static_cast<int>(roomLayout()), save->Wine, maxDrink));
        save->Wine = std::clamp(save->Wine, 0, maxDrink);
    }
    drinkUI.Spawn(this, "Room_BarDrinkUI", WorldUiLayer::WorkCd, transform()->position() + kDrinkUiOffset, 0.f, {});
    RefreshLabel();
}

const PointList& Room_Bar::seats() const { return PathPoints(&RoomPath_Base::SitPos); }

void Room_Bar::RefreshLabel() {
    dinkUI_text = fmt::format("{0}/{1}", wine(), maxDrink);
    drinkUI.Set(dinkUI_text);
}

void Room_Bar::OnDestroy() {
    drinkUI.Release();
    RoomBase::OnDestroy();
}

void Room_Bar::BeginWork(IRoomWorker* role) {
    if (!role) return;
    if (barDoor) barDoor->RemoveCheckRole(role);
    // Room for another glass means the shared cycle. The wait mark goes first, so a later wake-up
    // doesn't start this worker a second time.
    if (wine() < maxDrink) {
        waitMax_.erase(Id(role));
        RoomBase::BeginWork(role);
        return;
    }
    if (!HoldPausedCycle(*this, role)) return;
    waitMax_[Id(role)] = true;
    SetWorkDir(role);
    SetWorkAnimator(role);
    RefreshWorkstationEffects();
}

void Room_Bar::WorkOver(IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!TryGetWorkingProductionCD(role, bubble)) return;
    RoomSave* rs = curRoomSave();
    // The pay is worked out before the next cycle is begun. PayIntoStock cuts off what the stock
    // can't take; without a save the full amount goes to the balance.
    float amount = ApplyWorkEfficiencyToOutput(role, GetBuffedOutputMatF());
    if (rs) amount = PayIntoStock(rs->Wine, amount);
    if (amount > 0) GameDataMgr::Ins()->SetResNumF(ResType::Wine, amount, false);
    if (buildlevel_Excle) SpawnWorkOutputResEffect(role, static_cast<ResType>(buildlevel_Excle->OutPutMatID), amount);
    RefreshLabel();
    LogLine::Info("bar {0}: {1} pours, stock {2}", SlotName(roomLayout()), role->WorkerName(),
                  dinkUI_text);
    if (TryUseWorkMaterials(true)) {
        ClearWaitMaterialRole(role);
        bubble->BeginCD(role, GetBuffedProduceTime());
        waitMax_.erase(Id(role));
        role->ClearWaitMaxCount();
    } else {
        EnterWaitMaterialState(role);
    }
    RefreshWorkstationEffects();
    MarkStatsDirty();
}

bool Room_Bar::OnBuildAdvance() {
    // The base answers true when a workstation was unlocked, and the staff limit follows it. Seats
    // depend on the level reached instead, so two can be added without a new workstation.
    if (RoomBase::OnBuildAdvance()) ++_maxWorker;
    const RoomSave* rs = curRoomSave();
    if (build_Excle && rs &&
        std::find(build_Excle->CustomerUnlock.begin(), build_Excle->CustomerUnlock.end(), rs->level_big) !=
            build_Excle->CustomerUnlock.end()) {
        sit.push_back(true);
        sit.push_back(true);
    }
    return true;
}

void Room_Bar::Prune() {
    PruneGone(comeIn_onRoad);
    PruneGone(allDrink_Role);
    if (sing && sing->IsDead()) sing = WorkerRef();
    // Comes last because it is handed the two lists just pruned, to give back places whose guests
    // are in neither.
    FreeIndicesOfGone(drinkIndex_, {&comeIn_onRoad, &allDrink_Role}, sit);
}

bool Room_Bar::CheckBarAvailability() const {
    int coming = 0, drinking = 0;
    for (const WorkerRef& r : comeIn_onRoad)
        if (r && !r->IsDead()) ++coming;
    for (const WorkerRef& r : allDrink_Role)
        if (r && !r->IsDead()) ++drinking;
    // Guests on the way and guests at their glass share the maxWorker() limit. Those drinking have
    // had their glass deducted, so just the ones coming are held against the stock: 2 coming with
    // 2 glasses left answers false.
    if (coming + drinking >= maxWorker()) return false;
    return coming < wine();
}

void Room_Bar::AddOnRoadRole(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    comeIn_onRoad.emplace_back(role);
    if (RoleSave* s = g->GuestSave()) s->bar_Layout = roomLayout();
    role->SetWorkState(WorkState::drinkCocktail_OnPath);
}

int Room_Bar::DrinkIndexOf(IRoomWorker* role) const {
    auto it = drinkIndex_.find(Id(role));
    return it == drinkIndex_.end() ? -1 : it->second;
}

void Room_Bar::GuestArrived(IRoomWorker* guest) {
    if (roomPath) roomPath->GoConsumption(guest);
}

void Room_Bar::GuestLeaves(IRoomWorker* guest) {
    if (!guest) return;
    // Also covers a guest who goes before finishing. The index is read before EmptyIndex forgets
    // it, and a drink timer still running then finds no matching seat and does nothing. The glass
    // is not given back.
    RemoveAll(comeIn_onRoad, guest);
    RemoveAll(allDrink_Role, guest);
    if (sing.get() == guest) sing = WorkerRef();
    const int k = DrinkIndexOf(guest);
    if (k >= 0 && k < static_cast<int>(sit.size()) && !sit[static_cast<std::size_t>(k)]) sit[static_cast<std::size_t>(k)] = true;
    EmptyIndex(drinkIndex_, guest);
    guest->HideWorkProp();
    if (barDoor) barDoor->RemoveCheckRole(guest);
}

float Room_Bar::PayIntoStock(int& stock, float amount) {
    // Stock 9 and amount 2.5: 2 whole glasses make 11, the 1 over is cut, the stock stays at 10
    // and the answer is 1.5. An amount of 0.8 leaves the stock alone and is returned whole.
    stock += static_cast<int>(std::floor(amount));
    if (stock > maxDrink) {
        amount -= static_cast<float>(stock - maxDrink);
        stock = maxDrink;
    }
    return amount;
}

float Room_Bar::SeatYaw(int seat, float current) {
    if (seat >= 0 && seat <= 4) return 90.f;
    if (seat == 5) return -90.f;
    if (seat == 6 || seat == 8) return 180.f;
    if (seat == 7 || seat == 9) return 0.f;
    return current;
}

void Room_Bar::BeginDrink(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    RemoveAll(comeIn_onRoad, role);
    AddOnce(allDrink_Role, role);
    if (RoomSave* rs = curRoomSave()) rs->Wine -= 1;
    GameDataMgr::Ins()->SetResNumF(ResType::Wine, -1.f, false);
    role->ShowWorkProp(2, -1);
    RefreshLabel();
    role->SetWorkState(WorkState::drinkCocktail);
    // After the deduction, because BeginWork compares the stock with the maximum: 10 less 1 lets
    // held bartenders go on.
    ResumeWorkersWaitingOnWineCapacity();
    const int k = DrinkIndexOf(role);
    g->PlaceAt(PointOr(seats(), k, transform()->position()), SeatYaw(k, 0.f));
    role->PlayWorkAnimation("barDrink", "", false);
    LogLine::Info("bar {0}: {1} drinks at seat {2}, stock {3}", SlotName(roomLayout()),
                  role->WorkerName(), k, dinkUI_text);
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    // The guest may leave or change seats before the timer ends, so the step checks the room, the
    // guest, the same seat k and the list again.
    Later([self, who, k] {
        auto* b = dynamic_cast<Room_Bar*>(self.get());
        IRoomWorker* w = who.get();
        if (b && w && b->DrinkIndexOf(w) == k && Holds(b->allDrink_Role, w)) b->DrinkOver(w);
    }, DrinkSeconds());
}

void Room_Bar::DrinkOver(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    role->HideWorkProp();
    if (RoleSave* s = g->GuestSave()) s->drinkBuff = true;
    RemoveAll(allDrink_Role, role);
    // Read before EmptyIndex; BarVisitEnds comes last, when the seat is free and the bonus set.
    const int k = DrinkIndexOf(role);
    if (k >= 0 && k < static_cast<int>(sit.size())) sit[static_cast<std::size_t>(k)] = true;
    EmptyIndex(drinkIndex_, role);
    g->BarVisitEnds(false);
}

void Room_Bar::BeginSing(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    // The sing field must name this guest by the time the timer ends, or SingOver isn't called; it
    // is not set here.
    RemoveAll(comeIn_onRoad, role);
    AddOnce(allDrink_Role, role);
    if (RoomSave* rs = curRoomSave()) rs->Wine -= 1;  // a song takes a glass from the stock only
    RefreshLabel();
    role->SetWorkState(WorkState::drinkCocktail);
    ResumeWorkersWaitingOnWineCapacity();
    role->SetWorkFacing(false, -90.f);
    role->PlayWorkAnimation("song", "", false);
    LogLine::Info("bar {0}: {1} sings, stock {2}", SlotName(roomLayout()), role->WorkerName(), dinkUI_text);
    engine::Ref<RoomBase> self = this;
    WorkerRef who(role);
    Later([self, who] {
        auto* b = dynamic_cast<Room_Bar*>(self.get());
        IRoomWorker* w = who.get();
        if (b && w && b->sing.get() == w) b->SingOver(w);
    }, DrinkSeconds());
}

void Room_Bar::SingOver(IRoomWorker* role) {
    IServiceGuest* g = AsGuest(role);
    if (!g) return;
    sing = WorkerRef();
    if (RoleSave* s = g->GuestSave()) s->drinkBuff = true;
    RemoveAll(allDrink_Role, role);
    EmptyIndex(drinkIndex_, role);
    g->BarVisitEnds(true);
}

void Room_Bar::ResumeWorkersWaitingOnWineCapacity() {
    for (std::size_t i = 0; i < allRole.size(); ++i) {
        IRoomWorker* w = allRole[i].get();
        Aubble_WorkCD* bubble = nullptr;
        if (!w || !waitMax_.count(Id(w)) || !TryGetWorkingProductionCD(w, bubble)) continue;
        if (w->GetCurInRoom() != roomLayout()) continue;
        BeginWork(w);
    }
}

}  // namespace game
