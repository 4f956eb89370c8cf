// RoomQueue: the line of diners inside a canteen: where they wait, in which order they move up,
// and when the first may go to a free counter place. It lives on the canteen's path object.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/state/queue_diner.h"
#include "game/state/room_worker.h"

namespace engine {
class Transform;
}

namespace game {

class RoomBase;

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

    // The members in joining order (members whose survivor is gone are dropped first).
    const std::vector<IQueueDiner*>& inQueueAiList() {
        Prune();
        return _inQueueAiList;
    }
    bool Contains(IQueueDiner* ai);
    // Empties the line (demolition, the chapter going): nobody moves up.
    void Clear();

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
    void Remove(IQueueDiner* ai);
    // Drops members whose survivor is gone or dead (a survivor that dies in line is never asked
    // anything again).
    void Prune();
    std::vector<IQueueDiner*> _inQueueAiList;
    std::vector<WorkerRef> _lives;  // parallel to _inQueueAiList
    IQueueDiner* leaving_ = nullptr;  // the member the counter is taking right now
};

}  // namespace game
