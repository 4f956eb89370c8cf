/*
 * Holds the helpers the serving rooms share: call slots that are filled from outside, edits of
 * weak guest lists, and the paused work cycle. The list helpers compare by WorkerRef, so the rooms
 * keep no raw pointers to their guests.
 */
#include "game/base/room_service.h"
#include "game/base/room_path_base.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_base.h"

namespace game {

// The slot is a local static, built on the first call, so it can be used during start-up whatever
// order the files are initialised in.
auto ServiceWorld::walk() -> decltype(walk()) {
    static std::remove_reference_t<decltype(walk())> fn{"ServiceWorld::walk"};
    return fn;
}

void ServiceWorld::Walk(IRoomWorker* guest, glm::vec3 to, InRoomAction then) {
    if (!guest) return;
    if (walk()) {
        walk()(guest, to, std::move(then));
        return;
    }
    // With no walk set, the guest is placed and the action runs before this returns, so callers
    // must be ready for `then` to run inside the call.
    if (IServiceGuest* g = AsGuest(guest)) g->PlaceAt(to, 0.f);
    if (then) then();
}

void EmptyIndex(std::map<engine::InstanceId, int>& held, IRoomWorker* w) {
    // A guest without an entry gets none; the lookup does not insert.
    if (auto it = held.find(WorkerRef(w).id()); it != held.end()) it->second = -1;
}

auto ServiceWorld::roster() -> decltype(roster()) {
    static std::remove_reference_t<decltype(roster())> fn{"ServiceWorld::roster"};
    return fn;
}

FnSeam<int()>& ServiceWorld::goingToDrink() {
    static FnSeam<int()> fn{"ServiceWorld::goingToDrink"};
    return fn;
}

FnSeam<void(IRoomWorker*)>& ServiceWorld::leftDrinkList() {
    static FnSeam<void(IRoomWorker*)> fn{"ServiceWorld::leftDrinkList"};
    return fn;
}

glm::vec3 PointOr(const std::vector<engine::Ref<engine::Transform>>& group, int k, glm::vec3 fallback) {
    if (k < 0 || k >= static_cast<int>(group.size()) || !group[static_cast<std::size_t>(k)]) return fallback;
    return group[static_cast<std::size_t>(k)]->position();
}

void PruneGone(std::vector<WorkerRef>& list) {
    // A ref counts as gone when its survivor no longer exists or is dead.
    list.erase(std::remove_if(list.begin(), list.end(), [](const WorkerRef& r) { return !r || r->IsDead(); }),
               list.end());
}

bool Holds(const std::vector<WorkerRef>& list, IRoomWorker* w) {
    if (!w) return false;
    const WorkerRef ref(w);
    return std::find(list.begin(), list.end(), ref) != list.end();
}

void AddOnce(std::vector<WorkerRef>& list, IRoomWorker* w) {
    if (w && !Holds(list, w)) list.emplace_back(w);
}

void RemoveAll(std::vector<WorkerRef>& list, IRoomWorker* w) {
    if (!w) return;
    const WorkerRef ref(w);
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
}

bool HoldPausedCycle(RoomBase& room, IRoomWorker* role) {
    Aubble_WorkCD* bubble = nullptr;
    if (!role || !room.TryGetWorkCD(role, true, bubble)) return false;
    role->SetWorkState(WorkState::working);
    // A new cycle begins only when the bubble does not already hold this worker's; otherwise its
    // progress would be lost on each arrival. Pausing comes last, as it needs a cycle to hold.
    if (!bubble->HoldsCycleOf(role)) bubble->BeginCD(role, room.GetBuffedProduceTime());
    bubble->PauseCD(role);
    return true;
}

std::string SlotName(RoomLayout layout) {
    const int v = static_cast<int>(layout);
    // Two-digit layouts split into tens and ones: 34 gives RL_3_4. Values from 1 to 10 stay whole,
    // so 7 gives RL_7, and 0 is the door.
    if (v > 10) return "RL_" + std::to_string(v / 10) + "_" + std::to_string(v % 10);
    return v == 0 ? "RL_DOOR" : "RL_" + std::to_string(v);
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)ServiceWorld::roster(), (void)ServiceWorld::walk(), (void)ServiceWorld::goingToDrink(), (void)ServiceWorld::leftDrinkList(), true);

}  // namespace game
