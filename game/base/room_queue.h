// RoomQueue: the line of diners inside a canteen: where they wait, in which order they move up,
// and when the first may go to a free counter place. It lives on the canteen's path object.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/state/room_worker.h"

namespace engine {
class Transform;
}

namespace game {

class RoomBase;

// What the queue asks of a diner (Role_Base implements it beside IRoomWorker).
class IQueueDiner {
public:
    virtual ~IQueueDiner() = default;
    virtual IRoomWorker* AsWorker() = 0;
    virtual bool GetIsArrivedCheckPos() const = 0;
    virtual void SetIsArrivedCheckPos(bool arrived) = 0;
    virtual int GetQueueIndex() const = 0;
    virtual void SetQueueIndex(int index) = 0;
    virtual glm::vec3 QueueWorldPosition() const = 0;
    // Walks inside the room to the targets in order, then calls arrived.
    virtual void MoveInRoom(const std::vector<glm::vec3>& targets, std::function<void()> arrived) = 0;
    virtual void SetMoverIdle() = 0;
    virtual void SetWorldYaw(float degrees) = 0;
};

class RoomQueue : public engine::Behaviour {
public:
    RoomBase* room = nullptr;
    std::vector<engine::Ref<engine::Transform>> QueuePosArray;
    engine::Ref<engine::Transform> lineCheck1Trans, lineCheck2Trans, lineCheck3Trans, lineCheck4Trans;
    engine::Ref<engine::Transform> lineCheckTrans[4];
    int QueueCount_cur = 0;
    int QueueCount_max = 0;
    // The canteen's counter check (CheckCanTakeMeal): books a place and starts the walk; set by
    // the canteen, empty elsewhere (no one leaves for a counter).
    std::function<bool(IQueueDiner*)> checkCanTakeMeal;

    const std::vector<IQueueDiner*>& inQueueAiList() const { return _inQueueAiList; }

    void OnInit(RoomBase* _room);
    void ToCheckPos(IQueueDiner* ai);
    void ToQueuePos(IQueueDiner* ai, int index);
    void FirstQueueAiExitEvent(IQueueDiner* ai);
    void FristAiQueueGoToRoom();
    void LeaveHalfway(IQueueDiner* ai);
    int GetQueueCount() const { return QueueCount_cur; }
    int GetVacancyCount() const { return QueueCount_max - QueueCount_cur; }

private:
    void Join(IQueueDiner* ai);
    void AddPlace();
    void LateMoveInNext();
    std::vector<IQueueDiner*> _inQueueAiList;
};

}  // namespace game
