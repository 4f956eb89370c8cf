// Room_Canteen: cooks run the production cycle with the chapter's selected dish and carry each
// batch to the counter's delivery point, where it joins the canteen's stock; diners booked here
// walk in, queue, take a portion at one of the two counter places, carry it to a chair and eat.
// While the stock is full the cooks hold a started-and-paused cycle and sweep the floor or wash
// dishes. The lists hold weak handles: a diner that is gone never blocks a chair or a place.
#pragma once

#include <array>
#include <map>
#include <set>
#include <vector>

#include "game/base/room_base.h"
#include "game/base/world_ui_views.h"
#include "game/base/room_queue.h"
#include "game/base/room_service.h"
#include "game/config/room_rules.h"

namespace game {

struct CanteenDish_ExcleField;

class Room_Canteen : public RoomBase, public IServiceRoom {
public:
    static constexpr int kCounterPlaces = 2;
    static constexpr int kChairs = 16;
    static constexpr int kSweepSpots = 8;
    static constexpr std::array<int, 3> foodIdModelIndex{8, 6, 7};

    std::vector<bool> sweepPos;
    std::vector<WorkerRef> haveMeal_Role_onRoad;
    std::vector<WorkerRef> allHaveMeal_Role;
    std::vector<WorkerRef> haveMeal_Role;
    std::vector<WorkerRef> TakeMeal_Role;
    std::vector<WorkerRef> callToEat;
    std::vector<bool> chair;
    std::array<bool, kCounterPlaces> TakeMeal{true, true};

    // ---- properties ----
    int maxFood() const;
    int food() const;
    // The selected dish (1..3) and its row; none when the id is outside the table (logged once).
    int dishId() const;
    const CanteenDish_ExcleField* dishRow() const;

    // ---- room base ----
    void OnInit(BuildingItem* item) override;
    void BeginWork(IRoomWorker* role) override;
    void WorkOver(IRoomWorker* role) override;
    float GetBuffedOutputMatF() const override;
    int GetBuffedOutputMat() const override;
    bool TryUseWorkMaterials(bool spend) override;
    void PauseWork(IRoomWorker* role) override;
    void DismissEmployee(IRoomWorker* role) override;
    bool OnBuildAdvance() override;

    // ---- stock ----
    int AddFood(int dishId, int count);
    int TryRefillFoodFromGlobal(bool notify = true);
    // Takes one portion; its dish index in `dishIndex`.
    bool ConsumeOneFood(int& dishIndex);
    bool CheckHaveFood() const { return food() > 0; }
    void NotifyHungryWorkersAfterFoodReady();

    // ---- IHubRoom (the hub's food grants) ----
    int MaxFood() const override { return maxFood(); }
    int ReceiveDistributedFood(int count, bool notify) override;
    void NotifyHungryWorkersAfterFoodDistribution() override;

    // ---- diners ----
    void AddHaveMealRole(IRoomWorker* role);
    int CountFoodReserved(IRoomWorker* leaveOut) const;
    bool CountsAsFoodReserved(IRoomWorker* role) const;
    bool CheckAllRoleCount(IRoomWorker* role) const;
    bool CheckhaveMealPos() const;
    bool IsRoleRegisteredForMeal(IRoomWorker* role) const;
    // The canteen that holds this survivor's meal booking, or none.
    static Room_Canteen* FindMealReservationOwner(IRoomWorker* role);
    bool CheckCanTakeMeal(IRoomWorker* role);
    bool CheckHaveTakeMeal(IRoomWorker* role);
    void BeginTakeMeal(IRoomWorker* role);
    void TakeMealOver(IRoomWorker* role);
    void BeginHaveMeal(IRoomWorker* role);
    void HaveMealOver(IRoomWorker* role);
    void BeginHaveMealInPlaceAfterPathFailure(IRoomWorker* role);
    void RemoveRole(IRoomWorker* role, bool advance);
    void NoFoodBackDorm(IRoomWorker* role);
    // Demolition: every diner list emptied, chairs and counter places freed, nobody moved up.
    void ClearAllDiners();
    // The first diner in line tries for a counter place.
    void FristAiQueueGoToRoom();
    // The line (RoomQueue on the path object, made and initialised with this room on first use).
    RoomQueue* Line();
    bool InLine(IRoomWorker* role) const;

    // ---- cooks ----
    void SweepFloor(IRoomWorker* cook);
    void SweepFloorOver(IRoomWorker* cook);
    void StopSweep(IRoomWorker* cook);
    void TryResumeSweeperWorkersToCook();
    bool TryCompleteCarriedFoodDelivery(IRoomWorker* cook);
    bool IsSweeping(IRoomWorker* cook) const;
    bool IsCarrying(IRoomWorker* cook) const;

    // ---- IServiceRoom ----
    void GuestArrived(IRoomWorker* guest) override;
    void GuestLeaves(IRoomWorker* guest) override;

    // The stock label "{food}/{MAX}" over the counter ("Room_CanteenFood" on the world UI).
    std::string foodUI_text;
    WorldLabel foodUI;
    static constexpr float kLabelLift = 200.f;
    void DeleteRoomOfKind() override { foodUI.Release(); }
    void OnDestroy() override;
    // Seconds of a meal (GameConst.HaveMealTime, at least 1).
    static float MealSeconds();

private:
    friend class RoomPath_Canteen;  // its diners' entry and line
    int AddFoodInternal(int dishId, int count, bool notify);
    void ReconcileTakeMealSlots();
    void RefreshLabel();
    void PruneDiners();
    void ClampStock();
    int ChairOf(IRoomWorker* r) const;
    int CounterOf(IRoomWorker* r) const;
    glm::vec3 Point(const std::vector<engine::Ref<engine::Transform>>& g, int k) const;
    void WalkCookToWorkstation(IRoomWorker* cook);

    const PointList& sitPos() const;    // the path's "SitPos": the chairs
    const PointList& sweepPts() const;  // the path's "idlePos": where a cook sweeps
    const PointList& takeMealPos() const;  // the path's counter points (none before the path is there)
    std::map<engine::InstanceId, int> eatIndex_, takeMealIndex_, sweepIndex_;
    std::set<engine::InstanceId> waitHaveMeal_, waitMaxCount_, carrying_;
    bool badDishLogged_ = false, noLineLogged_ = false;
    room_rules::CycleInputs cycleInputs_;  // a cooking cycle's inputs, kept so a cycle allocates nothing
    engine::Ref<RoomQueue> line_;
};

}  // namespace game
