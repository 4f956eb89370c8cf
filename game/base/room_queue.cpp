#include "game/base/room_queue.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/room_base.h"

namespace game {

void RoomQueue::OnInit(RoomBase* _room) {
    _inQueueAiList.clear();
    QueueCount_cur = 0;
    room = _room;
    engine::Transform* t = transform();
    auto find = [t](const char* n) -> engine::Transform* {
        for (engine::Transform* c : t->children())
            if (c->gameObject()->name() == n) return c;
        return nullptr;
    };
    lineCheck1Trans = find("lineCheck1");
    lineCheck2Trans = find("lineCheck2");
    lineCheck3Trans = find("lineCheck3");
    lineCheck4Trans = find("lineCheck4");
    lineCheckTrans[0] = lineCheck1Trans;
    lineCheckTrans[1] = lineCheck2Trans;
    lineCheckTrans[2] = lineCheck3Trans;
    lineCheckTrans[3] = lineCheck4Trans;
    QueuePosArray.clear();
    if (engine::Transform* q = find("Queue"))
        for (engine::Transform* c : q->children()) QueuePosArray.emplace_back(c);
    QueueCount_max = static_cast<int>(QueuePosArray.size());
}

void RoomQueue::AddPlace() {
    if (QueuePosArray.empty() || !QueuePosArray[0]) return;
    engine::Transform* first = QueuePosArray[0].get();
    engine::Transform* last = QueuePosArray.back().get();
    engine::GameObject* copy = engine::Object::Instantiate(first->gameObject(), first->parent());
    copy->transform()->SetLocalPosition(last->localPosition() + glm::vec3(-1.f, 0.f, 0.f));
    QueuePosArray.emplace_back(copy->transform());
    QueueCount_max = static_cast<int>(QueuePosArray.size());
}

void RoomQueue::ToCheckPos(IQueueDiner* ai) {
    if (!ai) return;
    const glm::vec3 p = ai->QueueWorldPosition();
    engine::Transform* nearest = nullptr;
    float best = 0;
    for (auto& c : lineCheckTrans) {
        if (!c) continue;
        const float d = glm::length(c->position() - p);
        if (!nearest || d < best) {
            nearest = c.get();
            best = d;
        }
    }
    ai->SetIsArrivedCheckPos(false);
    if (!nearest || (nearest == lineCheck1Trans.get() && QueueCount_cur >= 5)) {
        Join(ai);
        return;
    }
    engine::Ref<RoomQueue> self = this;
    ai->MoveInRoom({nearest->position()}, [self, ai] {
        if (self) self->Join(ai);
    });
}

void RoomQueue::Join(IQueueDiner* ai) {
    if (QueuePosArray.empty()) {
        engine::Log::Error("排队满了");
        return;
    }
    while (QueueCount_max - QueueCount_cur <= 0) AddPlace();
    _inQueueAiList.push_back(ai);
    QueueCount_cur = static_cast<int>(_inQueueAiList.size());
    int index = 0;
    for (IQueueDiner* m : _inQueueAiList)
        if (m->GetIsArrivedCheckPos()) ++index;
    if (room && room->roomType == RoomType::canteen) ai->AsWorker()->SetWorkState(WorkState::eat_Queue);
    ai->SetIsArrivedCheckPos(true);
    ai->SetQueueIndex(index);
    ToQueuePos(ai, index);
}

void RoomQueue::ToQueuePos(IQueueDiner* ai, int index) {
    if (checkCanTakeMeal && checkCanTakeMeal(ai)) {
        FirstQueueAiExitEvent(ai);
        return;
    }
    if (index >= 0 && index < static_cast<int>(QueuePosArray.size())) {
        const glm::vec3 target = QueuePosArray[static_cast<std::size_t>(index)]->position();
        std::vector<glm::vec3> path;
        const glm::vec3 p = ai->QueueWorldPosition();
        if (index > 5 && QueuePosArray.size() > 4 && lineCheck3Trans &&
            glm::length(p - QueuePosArray[4]->position()) < glm::length(p - target))
            path.push_back(lineCheck3Trans->position());
        path.push_back(target);
        ai->MoveInRoom(path, [ai] {
            ai->SetMoverIdle();
            ai->SetWorldYaw(ai->GetQueueIndex() > 5 ? 180.f : 90.f);
        });
        return;
    }
    engine::Log::Error("排队满了");
    ai->SetIsArrivedCheckPos(false);
    AddPlace();
    // Leave the line and join again.
    _inQueueAiList.erase(std::remove(_inQueueAiList.begin(), _inQueueAiList.end(), ai), _inQueueAiList.end());
    QueueCount_cur = static_cast<int>(_inQueueAiList.size());
    ToCheckPos(ai);
}

void RoomQueue::FirstQueueAiExitEvent(IQueueDiner* ai) {
    auto it = std::find(_inQueueAiList.begin(), _inQueueAiList.end(), ai);
    if (it == _inQueueAiList.end()) {
        engine::Log::Error("队列移除失败");
        return;
    }
    _inQueueAiList.erase(it);
    QueueCount_cur = static_cast<int>(_inQueueAiList.size());
    for (IQueueDiner* m : _inQueueAiList)
        if (m->GetIsArrivedCheckPos()) m->SetQueueIndex(m->GetQueueIndex() - 1);
    ai->SetIsArrivedCheckPos(false);
    LateMoveInNext();
}

void RoomQueue::LateMoveInNext() {
    if (_inQueueAiList.empty()) return;
    const std::vector<IQueueDiner*> snapshot = _inQueueAiList;
    for (std::size_t i = 0; i < snapshot.size() && i < static_cast<std::size_t>(QueueCount_cur); ++i) {
        IQueueDiner* m = snapshot[i];
        if (!m->GetIsArrivedCheckPos()) continue;
        if (m->GetQueueIndex() < 0) {
            m->SetQueueIndex(0);
            engine::Log::Error("排队出错");
            return;
        }
        ToQueuePos(m, m->GetQueueIndex());
    }
}

void RoomQueue::FristAiQueueGoToRoom() {
    if (_inQueueAiList.empty() || !room || room->roomType != RoomType::canteen) return;
    IQueueDiner* first = _inQueueAiList.front();
    if (checkCanTakeMeal && checkCanTakeMeal(first)) FirstQueueAiExitEvent(first);
}

void RoomQueue::LeaveHalfway(IQueueDiner* ai) {
    if (!ai) return;
    const int noted = ai->GetQueueIndex();
    const auto before = _inQueueAiList.size();
    _inQueueAiList.erase(std::remove(_inQueueAiList.begin(), _inQueueAiList.end(), ai), _inQueueAiList.end());
    QueueCount_cur = static_cast<int>(_inQueueAiList.size());
    ai->SetIsArrivedCheckPos(false);
    ai->SetQueueIndex(-1);
    if (before == _inQueueAiList.size()) return;
    const std::vector<IQueueDiner*> snapshot = _inQueueAiList;
    for (IQueueDiner* m : snapshot)
        if (m->GetIsArrivedCheckPos() && m->GetQueueIndex() > noted) m->SetQueueIndex(m->GetQueueIndex() - 1);
    for (IQueueDiner* m : snapshot)
        if (std::find(_inQueueAiList.begin(), _inQueueAiList.end(), m) != _inQueueAiList.end() && m->GetIsArrivedCheckPos())
            ToQueuePos(m, m->GetQueueIndex());
}

}  // namespace game
