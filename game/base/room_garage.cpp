#include "game/framework/util/log_line.h"
#include "game/base/room_garage.h"
#include "game/base/room_path_base.h"
#include "game/base/world_ui_views.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_item.h"
#include "game/base/room_path_kinds.h"
#include "game/state/ai_move.h"
#include "game/state/function_merge.h"
#include "game/state/room_save.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// The buttons of an "ExploreUI" marker, then its component (which finds them when it wakes).
ExploreUI* BindExploreButtons(engine::Transform* marker) {
    if (!marker) return nullptr;
    for (const char* path : {"Explore/ExploreBtn", "Award/GetAwardBtn"}) TapAreaOf(marker->Find(path));
    ExploreUI* ui = marker->GetComponent<ExploreUI>();
    if (!ui) ui = marker->gameObject()->AddComponent<ExploreUI>();
    return ui;
}
}  // namespace


namespace {
bool CarOk(int car) { return car >= 0 && car < 3; }
std::size_t U(int i) { return static_cast<std::size_t>(i); }
void Forget(std::vector<CrewRef>& list, IExploreCrew* crew) {
    const CrewRef ref(crew);
    list.erase(std::remove_if(list.begin(), list.end(), [&](const CrewRef& c) { return !c || c == ref; }), list.end());
}
bool Holds(const std::vector<CrewRef>& list, IExploreCrew* crew) {
    const CrewRef ref(crew);
    return std::any_of(list.begin(), list.end(), [&](const CrewRef& c) { return c && c == ref; });
}

// The garage's share of the expedition slot: the hub's tick reaches CarBack and InjureCarRoles here
// while no expedition manager has taken the slot (its own calls then have nobody to answer them).
class GarageExploreHooks final : public IStateExploreHooks {
public:
    engine::Ref<Room_Explore> garage;
    void OnArrivedEvent(ExploreCarFleetSaveData&, ExploreEventSaveData&) override {}
    void OnArriveEndPoint(ExploreCarFleetSaveData&, ExploreEventSaveData*) override {}
    void OnArriveBase(ExploreCarFleetSaveData&) override {}
    void FlashExploreScene(int) override {}
    void GetCarTeamExploreReward(int) override {}
    void CarBack(int car) override {
        if (garage) garage->CarBack(car);
    }
    void InjureCarRoles(int car) override {
        if (garage) garage->InjureCarRoles(car);
    }
};
GarageExploreHooks& GarageHooks() {
    static GarageExploreHooks h;
    return h;
}
}  // namespace

// ---------------- the model ----------------

FnSeam<void()>& RoomModel_Explore::addNewSceneToExploreList() {
    static FnSeam<void()> fn{"RoomModel_Explore::addNewSceneToExploreList"};
    return fn;
}

int RoomModel_Explore::CarCount(std::span<const int> workUnlock, int levelBig) {
    int n = 1;
    for (int v : workUnlock)
        if (v > 0 && v <= levelBig) ++n;
    return std::clamp(n, 1, 3);
}

void RoomModel_Explore::OnInit(RoomBase* _room) {
    RoomModelLv::OnInit(_room);  // no workstation template for this kind; level models only
    carRoot = transform()->Find("lv_0/l4");
    carTemp = carRoot ? carRoot->Find("group1/lv2") : nullptr;
    lockTemp = carRoot ? carRoot->Find("group1/lv1") : nullptr;
    if (!carTemp || !lockTemp)
        engine::Log::Error(fmt::format("RoomModel_Explore: {0} lacks its car or lock template under lv_0/l4/group1",
                                       gameObject()->name()));
    if (carTemp) carTemp->gameObject()->SetActive(false);
    if (lockTemp) lockTemp->gameObject()->SetActive(false);
    carArr = {};
    lockArr = {};
    RefreshCarLockModel();
}

void RoomModel_Explore::InitRoomWorkstation() {
    RoomSave* rs = curRoomSave();
    const int big = rs ? rs->level_big : 0;
    for (std::size_t k = 0; k < modelLvList.size(); ++k)
        if (modelLvList[k]) modelLvList[k]->gameObject()->SetActive(static_cast<int>(k) < big);
}

void RoomModel_Explore::RefreshCarLockModel() {
    RoomSave* rs = curRoomSave();
    if (!room || !rs) return;
    static const std::vector<int> none;
    const int cars = CarCount(room->build_Excle ? std::span<const int>(room->build_Excle->WorkUnlock) : std::span<const int>(none),
                              rs->level_big);
    rs->curWorkstation = cars;
    auto copyOf = [this](const engine::Ref<engine::Transform>& tpl) -> engine::Transform* {
        if (!tpl || !carRoot) return nullptr;
        return engine::Object::Instantiate(tpl->gameObject(), carRoot.get())->transform();
    };
    for (int i = 0; i < 3; ++i) {
        auto& car = carArr[U(i)];
        auto& lock = lockArr[U(i)];
        engine::Transform* shown = nullptr;
        if (i < cars) {
            if (lock) engine::Object::Destroy(lock->gameObject());
            lock = nullptr;
            if (!car) car = copyOf(carTemp);
            shown = car.get();
        } else {
            if (car) engine::Object::Destroy(car->gameObject());
            car = nullptr;
            if (!lock) lock = copyOf(lockTemp);
            shown = lock.get();
        }
        if (!shown) continue;
        shown->gameObject()->SetActive(true);
        glm::vec3 p;
        if (RoomBase::PointAt(room->PathPoints(&RoomPath_Base::workstationPosArr), i, p)) shown->SetPosition(p);
    }
}

bool RoomModel_Explore::UnlockRoomWorkstation() {
    RoomSave* rs = curRoomSave();
    if (!rs || !room) return false;
    const int before = rs->curWorkstation;
    const int big = rs->level_big;
    if (big >= 1 && big <= static_cast<int>(modelLvList.size()) && modelLvList[U(big - 1)]) {
        modelLvList[U(big - 1)]->gameObject()->SetActive(true);
        PlayUnlockRoomLvEff(modelLvList[U(big - 1)].get());
    }
    const auto* wu = room->build_Excle ? &room->build_Excle->WorkUnlock : nullptr;
    const bool adds = wu && std::find(wu->begin(), wu->end(), big) != wu->end();
    RefreshCarLockModel();
    if (rs->curWorkstation > before)
        if (engine::Transform* newest = GetCar(rs->curWorkstation - 1)) PlayUnlockRoomLvEff(newest);
    if (!adds) return false;
    if (auto& fn = addNewSceneToExploreList(); fn) fn();
    return true;
}

engine::Transform* RoomModel_Explore::GetCar(int bay) const { return CarOk(bay) ? carArr[U(bay)].get() : nullptr; }

// ---------------- the garage ----------------

FnSeam<void(int)>& Room_Explore::openCarReward() {
    static FnSeam<void(int)> fn{"Room_Explore::openCarReward"};
    return fn;
}
FnSeam<void(int)>& Room_Explore::readyToGo() {
    static FnSeam<void(int)> fn{"Room_Explore::readyToGo"};
    return fn;
}
FnSeam<void(std::vector<IExploreCrew*>&)>& Room_Explore::rosterCrew() {
    static FnSeam<void(std::vector<IExploreCrew*>&)> fn{"Room_Explore::rosterCrew"};
    return fn;
}

RoomModel_Explore* Room_Explore::roomModel_Explore() const { return dynamic_cast<RoomModel_Explore*>(roomModelLv.get()); }

void Room_Explore::OnInit(BuildingItem* item) {
    roomType = RoomType::explore;
    curChooseCarIndex = 0;
    for (auto& l : recordRoleArr) l.clear();
    for (auto& l : onCarRoleArr) l.clear();
    carStateArr = {};
    carTransArr = {};
    carMoveArr = {};
    carOnRoadParkIndex = {-1, -1, -1};
    receiveShown = {};
    if (!GetComponent<RoomModelLv>()) gameObject()->AddComponent<RoomModel_Explore>();
    RoomBase::OnInit(item);
    if (RoomSave* rs = curRoomSave()) rs->curWorker = 0;
    if (!StateHooks::Get().explore.get()) {
        GarageHooks().garage = this;
        StateHooks::Get().explore = &GarageHooks();
    }
    engine::Ref<Room_Explore> self = this;
    SpawnOnWorldUi(this, "ExploreUI", WorldUiLayer::Constant, [self](engine::Transform* t) {
        if (!self || self->exploreUI_explire) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->exploreUI_explire = t;
        PlaceOverWorld(t, self->transform()->position(), kButtonLift);
        if (ExploreUI* ui = BindExploreButtons(t)) {
            ui->OnInit(self.get());
            ui->RefreshButtonVisibilityForCurrentCar();
        }
    });
    EnsureExploreSaveData();
    if (RoomSave* rs = curRoomSave())
        for (int i = 0; i < 3; ++i) carStateArr[U(i)] = static_cast<ExploreCarState>(rs->exploreState[U(i)]);
    RefreshCarRef();
    RefreshCarSceneState();
    RefreshReceiveUI();
}

void Room_Explore::OnDestroy() {
    if (StateHooks::Get().explore.get() == &GarageHooks() && GarageHooks().garage.get() == this) {
        StateHooks::Get().explore = nullptr;
        GarageHooks().garage = nullptr;
    }
    RoomBase::OnDestroy();
}

void Room_Explore::EnsureExploreSaveData() {
    RoomSave* rs = curRoomSave();
    if (!rs) return;
    for (std::size_t i = 0; i < 3; ++i) {
        const int s = rs->exploreState[i];
        if (s < 0 || s > 4) {
            engine::Log::Error(fmt::format("Room_Explore: car {0} saved in state {1}; taken as idle", i, s));
            rs->exploreState[i] = 0;
        }
    }
}

void Room_Explore::SetCarState(int car, ExploreCarState s) {
    if (!CarOk(car)) return;
    carStateArr[U(car)] = s;
    if (RoomSave* rs = curRoomSave()) rs->exploreState[U(car)] = static_cast<int>(s);
    LogLine::Info("garage: car {0} -> {1}", car, static_cast<int>(s));
}

void Room_Explore::RefreshCarRef() {
    RoomModel_Explore* m = roomModel_Explore();
    if (!m) return;
    for (int i = 0; i < 3; ++i) {
        if (carTransArr[U(i)]) continue;
        engine::Transform* car = m->GetCar(i);
        carTransArr[U(i)] = car;
        carMoveArr[U(i)] = nullptr;
        if (!car) continue;
        Ai_Move* mover = car->gameObject()->GetComponent<Ai_Move>();
        if (!mover) mover = car->gameObject()->AddComponent<Ai_Move>();
        mover->OnInit(car->gameObject());
        mover->inRoom = false;
        carMoveArr[U(i)] = mover;
    }
}

RoomPath_Explore* Room_Explore::roomPath_Explore() const { return dynamic_cast<RoomPath_Explore*>(roomPath); }

glm::vec3 Room_Explore::BayPoint(int bay) const {
    glm::vec3 p;
    return RoomBase::PointAt(PathPoints(&RoomPath_Base::workstationPosArr), bay, p) ? p : transform()->position();
}

void Room_Explore::RefreshCarSceneState() {
    const RoomSave* rs = curRoomSave();
    for (int i = 0; i < 3; ++i) {
        engine::Transform* car = carTransArr[U(i)].get();
        if (!car) continue;
        const auto saved = rs ? static_cast<ExploreCarState>(rs->exploreState[U(i)]) : ExploreCarState::idle;
        if (IsDispatchState(saved)) {
            car->gameObject()->SetActive(false);
        } else {
            car->gameObject()->SetActive(true);
            car->SetPosition(BayPoint(i));
        }
    }
}

void Room_Explore::RefreshReceiveUI() {
    const RoomSave* rs = curRoomSave();
    for (int i = 0; i < 3; ++i) {
        if (rs && rs->exploreState[U(i)] == static_cast<int>(ExploreCarState::waitAward)) ShowReceiveUI(i);
        else HideReceiveUI(i);
    }
}

bool Room_Explore::AnyCarWaitingAward() const {
    for (ExploreCarState st : carStateArr)
        if (st == ExploreCarState::waitAward) return true;
    return false;
}

void Room_Explore::ShowReceiveUI(int car) {
    RefreshCarRef();
    if (!CarOk(car) || receiveShown[U(car)] || !carTransArr[U(car)]) return;
    receiveShown[U(car)] = true;
    LogLine::Info("garage: car {0} reward button shown", car);
    engine::Ref<Room_Explore> self = this;
    SpawnOnWorldUi(this, "ExploreUI", WorldUiLayer::Constant, [self, car](engine::Transform* t) {
        if (!self || !self->receiveShown[U(car)] || self->exploreUI_Receive[U(car)]) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->exploreUI_Receive[U(car)] = t;
        engine::Transform* c = self->carTransArr[U(car)].get();
        PlaceOverWorld(t, c ? c->position() : self->transform()->position(), kButtonLift);
        if (ExploreUI* ui = BindExploreButtons(t)) ui->OnInit_Receive(self.get(), car);
        if (self->exploreUI_explire)
            if (auto* send = self->exploreUI_explire->GetComponent<ExploreUI>()) send->RefreshButtonVisibilityForCurrentCar();
    });
}

void Room_Explore::HideReceiveUI(int car) {
    if (!CarOk(car)) return;
    receiveShown[U(car)] = false;
    if (exploreUI_Receive[U(car)]) exploreUI_Receive[U(car)] = FunctionMerge::Despawn(exploreUI_Receive[U(car)].get());
    if (exploreUI_explire)
        if (auto* send = exploreUI_explire->GetComponent<ExploreUI>()) send->RefreshButtonVisibilityForCurrentCar();
}

void Room_Explore::HideExploreUI() {
    if (exploreUI_explire) exploreUI_explire = FunctionMerge::Despawn(exploreUI_explire.get());
    for (int i = 0; i < 3; ++i) HideReceiveUI(i);
}

// ---------------- the crew ----------------

int Room_Explore::GetCurCarWorkNum() const {
    if (!CarOk(curChooseCarIndex)) return 0;
    const auto& l = recordRoleArr[U(curChooseCarIndex)];
    return static_cast<int>(std::count_if(l.begin(), l.end(), [](const CrewRef& c) { return static_cast<bool>(c); }));
}

bool Room_Explore::AddRole(IRoomWorker* role) {
    if (!role) return false;
    if (std::find(allRole.begin(), allRole.end(), WorkerRef(role)) != allRole.end()) {
        engine::Log::Error("员工已满");
        return false;
    }
    allRole.emplace_back(role);
    auto* crew = dynamic_cast<IExploreCrew*>(role);
    if (crew && !AddDispatchRole(crew)) AddExploreRole(crew);
    return true;
}

bool Room_Explore::AddDispatchRole(IExploreCrew* crew) {
    const int car = crew->ExploreCarIndex();
    if (!CarOk(car) || !IsDispatchState(carStateArr[U(car)])) return false;
    IRoomWorker* w = crew->CrewWorker();
    w->SetWorkIndex(car);
    w->SetSaveWorkLayout(roomLayout());
    w->SetWorkRoom(this);
    if (!Holds(onCarRoleArr[U(car)], crew)) onCarRoleArr[U(car)].emplace_back(crew);
    crew->StopCrewMoves();
    crew->SetCrewShown(false);
    w->SetCurInRoom(RoomLayout::RL_Path);
    return true;
}

void Room_Explore::AddExploreRole(IExploreCrew* crew) {
    if (!crew || !CarOk(curChooseCarIndex)) return;
    RefreshCarRef();
    IRoomWorker* w = crew->CrewWorker();
    w->SetWorkIndex(curChooseCarIndex);
    w->SetSaveWorkLayout(roomLayout());
    crew->SetExploreIng(false);
    crew->SetExploreCarIndex(curChooseCarIndex);
    w->SetWorkRoom(this);
    w->OnJobChanged(true);
    if (!Holds(recordRoleArr[U(curChooseCarIndex)], crew)) recordRoleArr[U(curChooseCarIndex)].emplace_back(crew);
}

void Room_Explore::AddExploreRole(IExploreCrew* crew, int car) {
    if (!crew) return;
    if (!CarOk(car)) {
        // Not on any car: back in the shelter rather than hidden for good.
        engine::Log::Error(fmt::format("Room_Explore: a crew member names car {0}; not on board", car));
        crew->SetExploreCarIndex(-1);
        crew->SetExploreIng(false);
        return;
    }
    if (!Holds(onCarRoleArr[U(car)], crew)) onCarRoleArr[U(car)].emplace_back(crew);
}

void Room_Explore::Unbook(IExploreCrew* crew) {
    IRoomWorker* w = crew->CrewWorker();
    allRole.erase(std::remove(allRole.begin(), allRole.end(), WorkerRef(w)), allRole.end());
    w->SetWorkIndex(-1);
    w->SetSaveWorkLayout(RoomLayout::RL_DOOR);
    w->SetWorkRoom(nullptr);
    crew->SetExploreCarIndex(-1);
    w->OnJobChanged(false);
}

void Room_Explore::DismissEmployee(IRoomWorker* role) {
    auto* crew = dynamic_cast<IExploreCrew*>(role);
    if (!crew) {
        allRole.erase(std::remove(allRole.begin(), allRole.end(), WorkerRef(role)), allRole.end());
        return;
    }
    const int car = crew->ExploreCarIndex();
    if (CarOk(car)) Forget(recordRoleArr[U(car)], crew);
    Unbook(crew);
}

void Room_Explore::ClearRecordRole(int car) {
    if (car == -1) car = curChooseCarIndex;
    if (!CarOk(car)) return;
    auto list = std::move(recordRoleArr[U(car)]);
    recordRoleArr[U(car)].clear();
    for (const CrewRef& c : list)
        if (IExploreCrew* crew = c.get()) Unbook(crew);
    allRole.erase(std::remove_if(allRole.begin(), allRole.end(), [](const WorkerRef& w) { return !w; }), allRole.end());
}

// ---------------- the trip ----------------

void Room_Explore::BeginExplore() {
    RefreshCarRef();
    const int car = curChooseCarIndex;
    if (!CarOk(car) || !carTransArr[U(car)] || carStateArr[U(car)] != ExploreCarState::idle) return;
    auto& record = recordRoleArr[U(car)];
    Forget(record, nullptr);  // the dead are dropped first
    if (record.empty()) return;
    SetCarState(car, ExploreCarState::go);
    HideReceiveUI(car);
    onCarRoleArr[U(car)] = std::move(record);
    record.clear();
    const auto crew = onCarRoleArr[U(car)];
    for (const CrewRef& c : crew) {
        IExploreCrew* r = c.get();
        if (!r) continue;
        allRole.erase(std::remove(allRole.begin(), allRole.end(), WorkerRef(r->CrewWorker())), allRole.end());
        ToCar(car, r);
    }
}

void Room_Explore::ToCar(int car, IExploreCrew* crew) {
    crew->BoardCar();
    crew->SetExploreIng(true);
    CheckCarAllRoleArrived(car);
}

void Room_Explore::CheckCarAllRoleArrived(int car) {
    if (carStateArr[U(car)] != ExploreCarState::go) return;
    for (const CrewRef& c : onCarRoleArr[U(car)])
        if (IExploreCrew* r = c.get(); r && r->CrewShown()) return;
    BeginCarGo(car);
}

void Room_Explore::BeginCarGo(int car) {
    SetCarState(car, ExploreCarState::exploring);
    if (engine::Transform* t = carTransArr[U(car)].get()) {
        t->gameObject()->SetActive(true);
        t->gameObject()->SetActive(false);
    }
    if (auto& ready = readyToGo(); ready) ready(car);
}

void Room_Explore::CarBack(int car) {
    if (!CarOk(car) || carStateArr[U(car)] != ExploreCarState::exploring) return;
    carOnRoadParkIndex[U(car)] = car;
    SetCarState(car, ExploreCarState::waitAward);
    EnsureExploreSaveData();
    if (RoomSave* rs = curRoomSave()) rs->exploreHasUnclaimedAward[U(car)] = true;
    CarArriveParking(car);
    ShowReceiveUI(car);
}

void Room_Explore::CarArriveParking(int car) {
    RefreshCarRef();
    int bay = carOnRoadParkIndex[U(car)];
    engine::Transform* carObj = carTransArr[U(car)].get();
    if (!carObj) return;  // the crew stays on board until a later parking finds the car
    carObj->gameObject()->SetActive(true);
    carObj->SetPosition(BayPoint(car));
    carObj->SetLocalEulerAngles({0.f, -90.f, 0.f});
    glm::vec3 drop = BayPoint(car);
    if (!CarOk(bay)) bay = CarOk(car) ? car : 0;
    if (RoomPath_Explore* paths = roomPath_Explore())
        if (bay < static_cast<int>(paths->carBoardPosArr.size()) && paths->carBoardPosArr[U(bay)])
            drop = paths->carBoardPosArr[U(bay)]->position();
    auto crew = std::move(onCarRoleArr[U(car)]);
    onCarRoleArr[U(car)].clear();
    int out = 0;
    for (const CrewRef& c : crew) {
        IExploreCrew* r = c.get();
        if (!r || r->CrewDead()) continue;
        IRoomWorker* w = r->CrewWorker();
        allRole.erase(std::remove(allRole.begin(), allRole.end(), WorkerRef(w)), allRole.end());
        r->PlaceCrewAt(drop);
        r->SetCrewShown(true);
        r->StopCrewMoves();
        w->SetCurInRoom(roomLayout());
        w->SetWorkIndex(-1);
        w->SetSaveWorkLayout(RoomLayout::RL_DOOR);
        w->SetWorkRoom(nullptr);
        r->SetExploreIng(false);
        r->SetExploreCarIndex(-1);
        w->OnJobChanged(false);
        r->GoOnAfterTrip();
        ++out;
    }
    recordRoleArr[U(car)].clear();
    LogLine::Info("garage: car {0} parked at bay {1}, {2} crew out", car, bay, out);
    RefreshReceiveUI();
}

void Room_Explore::InjureCarRoles(int car) {
    if (!CarOk(car)) return;
    for (const CrewRef& c : onCarRoleArr[U(car)])
        if (IExploreCrew* r = c.get(); r && !r->CrewDead() && !r->CrewInjured()) r->InjureOnFailedTrip();
}

void Room_Explore::OnClickReceiveAward(int car) {
    if (!CarOk(car) || carStateArr[U(car)] != ExploreCarState::waitAward) return;
    if (auto& open = openCarReward(); open) open(car);
    SetCarState(car, ExploreCarState::idle);
    EnsureExploreSaveData();
    if (RoomSave* rs = curRoomSave()) rs->exploreHasUnclaimedAward[U(car)] = false;
    HideReceiveUI(car);
}

void Room_Explore::WaitAwardCarArriveParking() {
    RefreshCarRef();
    EnsureExploreSaveData();
    const RoomSave* rs = curRoomSave();
    if (!rs) return;
    for (int i = 0; i < 3; ++i) {
        if (rs->exploreState[U(i)] != static_cast<int>(ExploreCarState::waitAward)) continue;
        EnsureOnCarRolesForWaitAwardSlot(i);
        carStateArr[U(i)] = ExploreCarState::waitAward;
        CarArriveParking(i);
    }
}

void Room_Explore::EnsureOnCarRolesForWaitAwardSlot(int car) {
    auto& board = onCarRoleArr[U(car)];
    Forget(board, nullptr);
    if (!board.empty() || !rosterCrew()) return;
    std::vector<IExploreCrew*> all;
    rosterCrew()(all);
    for (IExploreCrew* r : all)
        if (r && r->ExploreCarIndex() == car && !Holds(board, r)) {
            board.emplace_back(r);
            r->SetExploreIng(true);
        }
}

int Room_Explore::GetCarParkingIndexByPath(std::span<const glm::vec3> path) const {
    if (path.empty()) return 0;
    const glm::vec3 end = path.back();
    int best = 0;
    float bestD = 100000.f;
    const PointList& bays = PathPoints(&RoomPath_Base::workstationPosArr);
    for (int i = 0; i < static_cast<int>(bays.size()); ++i) {
        glm::vec3 p;
        if (!RoomBase::PointAt(bays, i, p)) continue;
        const float d = glm::length(p - end);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

bool Room_Explore::OnBuildAdvance() {
    const bool added = RoomBase::OnBuildAdvance();
    // The model wrote the car count; the base's +1 for a new workstation does not apply to cars.
    if (RoomSave* rs = curRoomSave(); rs && build_Excle)
        rs->curWorkstation = RoomModel_Explore::CarCount(build_Excle->WorkUnlock, rs->level_big);
    return added;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)RoomModel_Explore::addNewSceneToExploreList(), (void)Room_Explore::openCarReward(), (void)Room_Explore::readyToGo(), (void)Room_Explore::rosterCrew(), true);

}  // namespace game
