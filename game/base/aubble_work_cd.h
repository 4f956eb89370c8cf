// Aubble_WorkCD: the work-cycle bubble over one workstation, and the timer of its cycle. Stand-in
// until the survivors' bubbles land: only the timing part (begin, pause, resume, the per-frame
// advance and the completion call) and the looks as flags; the bubble's drawing comes with its
// owner, who grows this class in place.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/state/room_worker.h"

namespace game {

class RoomBase;

class Aubble_WorkCD : public engine::Behaviour {
public:
    enum class Look { NoWorker, Empty, Running, LackMaterial, DeferredWait };

    int index = -1;
    RoomBase* room = nullptr;
    WorkerRef role;           // the worker this bubble serves
    bool isBegin = false;     // a cycle has begun
    bool isPause = false;
    float cdTime = 0;         // the cycle's length
    float curTime = 0;        // elapsed
    Look look = Look::NoWorker;
    glm::vec3 uiOffset{0.f};  // the background's local offset on the work-cycle layer
    std::function<void(IRoomWorker*)> onComplete;

    void OnInit(int index, RoomBase* room, std::function<void(IRoomWorker*)> onComplete);
    void SetRole(IRoomWorker* worker);  // assigned: empty progress, not begun
    void BeginCD(IRoomWorker* worker, float seconds);
    void PauseCD();
    void ResumeCD();
    void ShowLackMaterial();
    void ShowDeferredWait();
    void ShowNoWorker();
    bool HoldsCycleOf(IRoomWorker* worker) const;
    // Advances a running cycle by dt; pauses itself when its worker is no longer working here.
    void Tick(float dt);
    void Update() override;
};

}  // namespace game
