// A diner in a canteen's line, as the line (RoomQueue, game/base) sees it. The rooms and the
// survivors never include each other, so the line reaches a survivor through this interface;
// Role_Base implements it beside IRoomWorker.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/state/room_worker.h"

namespace game {

class IQueueDiner {
public:
    virtual ~IQueueDiner() = default;
    virtual IRoomWorker* AsWorker() = 0;
    virtual bool GetIsArrivedCheckPos() const = 0;
    virtual void SetIsArrivedCheckPos(bool arrived) = 0;
    virtual int GetQueueIndex() const = 0;
    virtual void SetQueueIndex(int index) = 0;
    virtual glm::vec3 QueueWorldPosition() const = 0;
    // Walks inside the room to the targets in order (on the room's in-room paths), then calls
    // arrived.
    virtual void MoveInRoom(const std::vector<glm::vec3>& targets, std::function<void()> arrived) = 0;
    // Moves straight through the targets in order (no path query: the line's places, which a
    // long line takes beyond the room's floor), then calls arrived.
    virtual void MoveStraight(const std::vector<glm::vec3>& targets, std::function<void()> arrived) {
        MoveInRoom(targets, std::move(arrived));
    }
    virtual void SetMoverIdle() = 0;
    virtual void SetWorldYaw(float degrees) = 0;
};

inline IQueueDiner* AsDiner(IRoomWorker* worker) { return dynamic_cast<IQueueDiner*>(worker); }

}  // namespace game
