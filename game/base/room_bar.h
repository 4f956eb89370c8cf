// Room_Bar: bartenders run the production cycle and fill the bar's own stock of at most ten
// glasses (the chapter's Wine balance rises with it); customers booked here take a free seat,
// or, one time in four while nobody sings, the singing spot, and leave with their drink bonus.
// A bartender arriving at a full stock holds a paused cycle until the next glass is taken. The
// swinging door opens while a watched survivor is nearer than 2.3.
#pragma once

#include <map>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "game/base/room_base.h"
#include "game/base/world_ui_views.h"
#include "game/base/room_service.h"

namespace game {

// The bar's swinging door (the child 0/3/1 of the bar object): opens for the survivors it watches.
class Room_BarDoor : public engine::Behaviour {
public:
    bool open = false;
    std::vector<WorkerRef> roleList;
    // The door's animator, else the door art's own clips ("Open" / "Close").
    engine::Ref<engine::anim::Animator> doorAnimator;
    engine::Ref<engine::anim::Animation> doorAnimation;
    std::string lastState;  // "Open" / "Close": the last state played
    void OnInit();
    void Play(const char* state);
    void BeginCheck(IRoomWorker* role) { roleList.emplace_back(role); }
    void RemoveCheckRole(IRoomWorker* role);
    // One frame's look at the watched survivors.
    void Check();
    void Update() override { Check(); }
};

class Room_Bar : public RoomBase, public IServiceRoom {
public:
    static constexpr int maxDrink = 10;
    std::vector<bool> sit;
    int _maxWorker = 0;
    WorkerRef sing;
    std::vector<WorkerRef> comeIn_onRoad;
    std::vector<WorkerRef> allDrink_Role;
    engine::Ref<Room_BarDoor> barDoor;
    std::string dinkUI_text;  // "{stock}/10"
    WorldLabel drinkUI;       // "Room_BarDrinkUI" over the bar
    static constexpr glm::vec3 kDrinkUiOffset{-3.74f, 5.16f, 1.105f};
    void DeleteRoomOfKind() override { drinkUI.Release(); }
    void OnDestroy() override;

    int wine() const;
    void OnInit(BuildingItem* item) override;
    int maxWorker() const override { return _maxWorker; }
    void BeginWork(IRoomWorker* role) override;
    void WorkOver(IRoomWorker* role) override;
    bool OnBuildAdvance() override;

    bool CheckBarAvailability() const;
    void AddOnRoadRole(IRoomWorker* role);
    void BeginDrink(IRoomWorker* role);
    void DrinkOver(IRoomWorker* role);
    void BeginSing(IRoomWorker* role);
    void SingOver(IRoomWorker* role);
    void ResumeWorkersWaitingOnWineCapacity();
    int DrinkIndexOf(IRoomWorker* role) const;
    static float SeatYaw(int seat, float current);
    // Whole glasses of a cycle's output join the stock (up to 10); the answer is what the balance
    // gains: the decimal amount less what overflowed.
    static float PayIntoStock(int& stock, float amount);

    void GuestArrived(IRoomWorker* guest) override;
    void GuestLeaves(IRoomWorker* guest) override;

private:
    friend class RoomPath_Bar;  // its customers' walk takes seats and the singing spot here
    void RefreshLabel();
    void Prune();
    const PointList& seats() const;               // the path's "SitPos"
    std::map<engine::InstanceId, int> drinkIndex_;
    std::map<engine::InstanceId, bool> waitMax_;
};

}  // namespace game
