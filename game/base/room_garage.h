// Room_Explore: the expedition garage (room kind explore, on slot RL_1_2). Nobody works here: up to
// three cars, one per bay, take crews of at most three survivors on expeditions. A car goes
// idle -> go (crew boarding, within the send) -> exploring -> waitAward (back at its bay, its crew
// dropped off, a reward button over it) -> idle (reward claimed); every change is written to
// RoomSave.exploreState. The expedition itself runs in the expedition manager, which calls CarBack
// and InjureCarRoles through the rule hub.
// RoomModel_Explore shows a car or a lock at each bay: 1 + the WorkUnlock entries in (0, big] cars,
// at most 3.
#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/base/room_base.h"
#include "game/base/room_model_lv.h"
#include "game/base/world_markers.h"
#include "game/state/hub_hooks.h"

namespace game {

class Ai_Move;
class RoomPath_Explore;

enum class ExploreCarState : int { idle = 0, go = 1, exploring = 2, back = 3, waitAward = 4 };

// A weak handle on a crew member: null once its object is gone (a dead survivor never blocks).
class CrewRef {
public:
    CrewRef() = default;
    CrewRef(IExploreCrew* c) : crew_(c) {  // NOLINT: implicit like a pointer
        if (c) life_ = c->CrewBehaviour();
    }
    IExploreCrew* get() const { return life_ ? crew_ : nullptr; }
    IExploreCrew* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    engine::InstanceId id() const { return life_.id(); }
    friend bool operator==(const CrewRef& a, const CrewRef& b) { return a.id() == b.id(); }

private:
    engine::Ref<engine::Behaviour> life_;
    IExploreCrew* crew_ = nullptr;
};

class RoomModel_Explore : public RoomModelLv {
public:
    engine::Ref<engine::Transform> carRoot, carTemp, lockTemp;
    std::array<engine::Ref<engine::Transform>, 3> carArr{}, lockArr{};

    // 1 + the entries of WorkUnlock in (0, big], between 1 and 3.
    static int CarCount(std::span<const int> workUnlock, int levelBig);

    void OnInit(RoomBase* _room) override;
    void InitRoomWorkstation() override;
    bool UnlockRoomWorkstation() override;
    void RefreshCarLockModel();
    engine::Transform* GetCar(int bay) const;
    // Adds a car fleet slot at the expedition manager (skipped while it is not there).
    static FnSeam<void()>& addNewSceneToExploreList();
};

class Room_Explore : public RoomBase, public IExploreUiRoom {
public:
    std::array<std::vector<CrewRef>, 3> recordRoleArr{};
    std::array<std::vector<CrewRef>, 3> onCarRoleArr{};
    std::array<ExploreCarState, 3> carStateArr{};
    std::array<engine::Ref<engine::Transform>, 3> carTransArr{};
    // Each car's mover (taken from its object or added to it, in-room flag off); nothing in the
    // garage drives a car, the trips do.
    std::array<engine::Ref<Ai_Move>, 3> carMoveArr{};
    int curChooseCarIndex = 0;
    std::array<int, 3> carOnRoadParkIndex{-1, -1, -1};
    engine::Ref<engine::Transform> exploreUI_explire;
    std::array<engine::Ref<engine::Transform>, 3> exploreUI_Receive{};
    std::array<bool, 3> receiveShown{};  // the reward button is up (also while its template is missing)

    static bool IsDispatchState(ExploreCarState s) { return s == ExploreCarState::go || s == ExploreCarState::exploring || s == ExploreCarState::back; }

    RoomModel_Explore* roomModel_Explore() const;
    RoomPath_Explore* roomPath_Explore() const;
    int curWorker() const override { return GetCurCarWorkNum(); }

    void OnInit(BuildingItem* item) override;
    bool AddRole(IRoomWorker* role) override;
    void DismissEmployee(IRoomWorker* role) override;
    bool OnBuildAdvance() override;
    void DeleteRoomOfKind() override { HideExploreUI(); }
    void OnDestroy() override;

    int GetCurCarWorkNum() const;
    void SetChooseCar(int car) { curChooseCarIndex = car; }
    void ClearRecordRole(int car = -1);
    void BeginExplore();
    void CarBack(int car);
    void InjureCarRoles(int car);
    void OnClickReceiveAward(int car) override;
    // ---- IExploreUiRoom (the garage's world buttons) ----
    bool AnyCarWaitingAward() const override;
    engine::Behaviour* RoomBehaviour() override { return this; }
    static constexpr float kButtonLift = 200.f;  // the buttons' height over the garage or a car
    void WaitAwardCarArriveParking();
    void AddExploreRole(IExploreCrew* crew);            // the send screen's pick for the chosen car
    void AddExploreRole(IExploreCrew* crew, int car);   // the roster's restore of a crew on board
    void HideExploreUI();
    int GetCarParkingIndexByPath(std::span<const glm::vec3> path) const;

    void SetCarState(int car, ExploreCarState s);
    // Save arrays not of 3 entries are made anew; states outside 0..4 become idle (logged).
    void EnsureExploreSaveData();
    void RefreshCarRef();
    void RefreshCarSceneState();
    void RefreshReceiveUI();
    void ShowReceiveUI(int car);
    void HideReceiveUI(int car);
    // The rewards screen of a fleet (the expedition manager, through the hub); skipped while empty.
    static FnSeam<void(int)>& openCarReward();
    // The fleet of this car is ready to travel (the expedition manager's ReadyToGo); skipped while empty.
    static FnSeam<void(int)>& readyToGo();
    // Every survivor of the shelter that can ride (the roster); the boot fills it.
    static FnSeam<void(std::vector<IExploreCrew*>&)>& rosterCrew();

private:
    bool AddDispatchRole(IExploreCrew* crew);
    void ToCar(int car, IExploreCrew* crew);
    void CheckCarAllRoleArrived(int car);
    void BeginCarGo(int car);
    void CarArriveParking(int car);
    void EnsureOnCarRolesForWaitAwardSlot(int car);
    void Unbook(IExploreCrew* crew);
    glm::vec3 BayPoint(int bay) const;
};

}  // namespace game
