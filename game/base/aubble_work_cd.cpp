#include "game/base/aubble_work_cd.h"

#include "engine/core/time.h"
#include "game/base/room_base.h"

namespace game {

void Aubble_WorkCD::OnInit(int _index, RoomBase* _room, std::function<void(IRoomWorker*)> _onComplete) {
    index = _index;
    room = _room;
    onComplete = std::move(_onComplete);
    role = WorkerRef();
    isBegin = isPause = false;
    cdTime = curTime = 0;
    look = Look::NoWorker;
}

void Aubble_WorkCD::SetRole(IRoomWorker* worker) {
    role = worker;
    isBegin = isPause = false;
    curTime = 0;
    look = Look::Empty;
}

void Aubble_WorkCD::BeginCD(IRoomWorker* worker, float seconds) {
    role = worker;
    isBegin = true;
    isPause = false;
    cdTime = seconds;
    curTime = 0;
    look = Look::Running;
}

void Aubble_WorkCD::PauseCD() {
    if (isBegin) isPause = true;
}

void Aubble_WorkCD::ResumeCD() {
    isPause = false;
    if (isBegin) look = Look::Running;
}

void Aubble_WorkCD::ShowLackMaterial() {
    isBegin = isPause = false;
    curTime = 0;
    look = Look::LackMaterial;
}

void Aubble_WorkCD::ShowDeferredWait() {
    isBegin = isPause = false;
    look = Look::DeferredWait;
}

void Aubble_WorkCD::ShowNoWorker() {
    role = WorkerRef();
    isBegin = isPause = false;
    curTime = 0;
    look = Look::NoWorker;
}

bool Aubble_WorkCD::HoldsCycleOf(IRoomWorker* worker) const { return isBegin && worker && role.get() == worker; }

void Aubble_WorkCD::Tick(float dt) {
    if (!isBegin || isPause) return;
    IRoomWorker* w = role.get();
    // A worker taken away (by the clock, a need or the player) pauses the cycle where it is.
    if (!w || w->GetWorkState() != WorkState::working || w->GetWorkIndex() != index ||
        w->GetWorkRoom() != static_cast<IWorkRoom*>(room)) {
        isPause = true;
        return;
    }
    curTime += dt;
    if (room) room->CheckWorkCD(w, curTime);
    if (curTime + 1e-6f >= cdTime) {
        isBegin = false;
        curTime = cdTime;
        if (onComplete) onComplete(w);
    }
}

void Aubble_WorkCD::Update() { Tick(engine::Time::deltaTime()); }

}  // namespace game
