/*
 * Runs the line of waiting diners. A diner enters through ToCheckPos, walks to a check point and
 * is appended by Join; ToQueuePos then hands it to the counter through checkCanTakeMeal or walks
 * it to its place. When a member leaves, the indices behind it move down and ToQueuePos runs again
 * for those who remain, so one departure can lead to more within the same call. _inQueueAiList and
 * _lives must change together, entry for entry, because the weak refs tell whether a raw diner
 * pointer may still be used. OnInit has to read the places before anyone can join.
 */
#include "game/framework/util/log_line.h"
#include "game/base/room_queue.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/room_base.h"
#include "game/base/room_service.h"

namespace game {

void RoomQueue::OnInit(RoomBase* _room) {
    // Members of an earlier setup go first, since their indices refer to the old places.
    Clear();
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

void RoomQueue::Prune() {
    // Walks backwards so that erasing entry i does not shift the entries still to be checked. The
    // weak ref is asked first; the diner pointer itself is not touched.
    for (std::size_t i = _inQueueAiList.size(); i-- > 0;) {
        IRoomWorker* w = _lives[i].get();
        if (w && !w->IsDead()) continue;
        _inQueueAiList.erase(_inQueueAiList.begin() + static_cast<std::ptrdiff_t>(i));
        _lives.erase(_lives.begin() + static_cast<std::ptrdiff_t>(i));
    }
    QueueCount_cur = static_cast<int>(_inQueueAiList.size());
}

void RoomQueue::Remove(IQueueDiner* ai) {
    for (std::size_t i = _inQueueAiList.size(); i-- > 0;)
        if (_inQueueAiList[i] == ai) {
            _inQueueAiList.erase(_inQueueAiList.begin() + static_cast<std::ptrdiff_t>(i));
            _lives.erase(_lives.begin() + static_cast<std::ptrdiff_t>(i));
        }
    QueueCount_cur = static_cast<int>(_inQueueAiList.size());
}

bool RoomQueue::Contains(IQueueDiner* ai) {
    Prune();
    return ai && std::find(_inQueueAiList.begin(), _inQueueAiList.end(), ai) != _inQueueAiList.end();
}

void RoomQueue::Clear() {
    _inQueueAiList.clear();
    _lives.clear();
    QueueCount_cur = 0;
}

void RoomQueue::AddPlace() {
    // The new place is a copy of the first one, set one unit further along negative x than the
    // last: with the last at local x -4 it stands at -5.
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
    Prune();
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
    // Cleared before joining, because Join counts the members with this flag to find the new
    // place.
    ai->SetIsArrivedCheckPos(false);
    // With no check point, or with five or more in line and the first check point nearest, the
    // diner joins from where it stands.
    if (!nearest || (nearest == lineCheck1Trans.get() && QueueCount_cur >= 5)) {
        Join(ai);
        return;
    }
    engine::Ref<RoomQueue> self = this;
    WorkerRef life(ai->AsWorker());
    // The walk may end after the survivor or the line is gone, so both are tested before the raw
    // pointer is used.
    ai->MoveInRoom({nearest->position()}, [self, ai, life] {
        if (self && life && !life->IsDead()) self->Join(ai);
    });
}

void RoomQueue::Join(IQueueDiner* ai) {
    if (QueuePosArray.empty()) {
        engine::Log::Error("排队满了");
        return;
    }
    while (QueueCount_max - QueueCount_cur <= 0) AddPlace();
    _inQueueAiList.push_back(ai);
    _lives.emplace_back(ai->AsWorker());
    QueueCount_cur = static_cast<int>(_inQueueAiList.size());
    // The place is the number of members that have already joined with a place. The newcomer's own
    // flag is still false, so behind three such members it gets index 3.
    int index = 0;
    for (IQueueDiner* m : _inQueueAiList)
        if (m->GetIsArrivedCheckPos()) ++index;
    if (room && room->roomType == RoomType::canteen) ai->AsWorker()->SetWorkState(WorkState::eat_Queue);
    ai->SetIsArrivedCheckPos(true);
    ai->SetQueueIndex(index);
    LogLine::Info("RoomQueue: {0} joins the line of {1} at place {2} ({3} in line)",
                  ai->AsWorker()->WorkerName(), room ? SlotName(room->roomLayout()) : std::string("?"),
                  index, QueueCount_cur);
    ToQueuePos(ai, index);
}

void RoomQueue::ToQueuePos(IQueueDiner* ai, int index) {
    if (checkCanTakeMeal) {
        // While the counter takes this member (its walk may end at once), the line does not offer
        // the counter to it again; it leaves the line right after.
        IQueueDiner* outer = leaving_;
        // The previous value is kept and put back, because the counter check can lead to a nested
        // call for another member.
        leaving_ = ai;
        const bool take = checkCanTakeMeal(ai);
        leaving_ = outer;
        if (take) {
            FirstQueueAiExitEvent(ai);
            return;
        }
    }
    if (index >= 0 && index < static_cast<int>(QueuePosArray.size())) {
        const glm::vec3 target = QueuePosArray[static_cast<std::size_t>(index)]->position();
        std::vector<glm::vec3> path;
        const glm::vec3 p = ai->QueueWorldPosition();
        // Beyond index 5 a diner nearer to place 4 than to its target goes by the third check
        // point first.
        if (index > 5 && QueuePosArray.size() > 4 && lineCheck3Trans &&
            glm::length(p - QueuePosArray[4]->position()) < glm::length(p - target))
            path.push_back(lineCheck3Trans->position());
        path.push_back(target);
        WorkerRef life(ai->AsWorker());
        ai->MoveStraight(path, [ai, life] {
            if (!life) return;
            ai->SetMoverIdle();
            // The index is read on arrival, not when the walk began, since the line may have moved
            // up meanwhile.
            ai->SetWorldYaw(ai->GetQueueIndex() > 5 ? 180.f : 90.f);
        });
        return;
    }
    // The index lies outside the places: the line grows by one and the diner starts over from the
    // check points.
    engine::Log::Error("排队满了");
    ai->SetIsArrivedCheckPos(false);
    AddPlace();
    // Leave the line and join again.
    Remove(ai);
    ToCheckPos(ai);
}

void RoomQueue::FirstQueueAiExitEvent(IQueueDiner* ai) {
    Prune();
    auto it = std::find(_inQueueAiList.begin(), _inQueueAiList.end(), ai);
    if (it == _inQueueAiList.end()) {
        engine::Log::Error("队列移除失败");
        return;
    }
    Remove(ai);
    // Those who remain close the gap: indices 1, 2, 3 become 0, 1, 2. LateMoveInNext then walks
    // them there.
    for (IQueueDiner* m : _inQueueAiList)
        if (m->GetIsArrivedCheckPos()) m->SetQueueIndex(m->GetQueueIndex() - 1);
    ai->SetIsArrivedCheckPos(false);
    LateMoveInNext();
}

void RoomQueue::LateMoveInNext() {
    Prune();
    if (_inQueueAiList.empty()) return;
    // ToQueuePos can take members out of the line during the loop, so it runs over copies.
    // QueueCount_cur is read afresh each round and shortens the loop as members leave.
    const std::vector<IQueueDiner*> snapshot = _inQueueAiList;
    const std::vector<WorkerRef> lives = _lives;
    for (std::size_t i = 0; i < snapshot.size() && i < static_cast<std::size_t>(QueueCount_cur); ++i) {
        IQueueDiner* m = snapshot[i];
        if (!lives[i] || m == leaving_ || !m->GetIsArrivedCheckPos()) continue;
        if (m->GetQueueIndex() < 0) {
            m->SetQueueIndex(0);
            engine::Log::Error("排队出错");
            return;
        }
        ToQueuePos(m, m->GetQueueIndex());
    }
}

void RoomQueue::FristAiQueueGoToRoom() {
    Prune();
    if (_inQueueAiList.empty() || !room || room->roomType != RoomType::canteen) return;
    IQueueDiner* first = _inQueueAiList.front();
    if (first == leaving_) return;  // already on its way to the counter
    if (checkCanTakeMeal && checkCanTakeMeal(first)) FirstQueueAiExitEvent(first);
}

void RoomQueue::LeaveHalfway(IQueueDiner* ai) {
    if (!ai) return;
    Prune();
    // Read before the index is reset to -1, as the members behind are found by it. If place 2 is
    // given up, 3 and 4 become 2 and 3 while 0 and 1 stay.
    const int noted = ai->GetQueueIndex();
    const auto before = _inQueueAiList.size();
    Remove(ai);
    ai->SetIsArrivedCheckPos(false);
    ai->SetQueueIndex(-1);
    // The diner was not in the line, so nobody moves up.
    if (before == _inQueueAiList.size()) return;
    const std::vector<IQueueDiner*> snapshot = _inQueueAiList;
    for (IQueueDiner* m : snapshot)
        if (m->GetIsArrivedCheckPos() && m->GetQueueIndex() > noted) m->SetQueueIndex(m->GetQueueIndex() - 1);
    // Contains compares the pointer against the pruned list before the member is asked anything,
    // since an earlier ToQueuePos in this loop may have removed it.
    for (IQueueDiner* m : snapshot)
        if (m != leaving_ && Contains(m) && m->GetIsArrivedCheckPos()) ToQueuePos(m, m->GetQueueIndex());
}

}  // namespace game
