// What the rooms that serve needs share: the entry the survivors' world calls when a guest
// arrives in or leaves one of them, the in-room walk they ask for, named point groups of the
// room's path object, and the roster walk they use to call hungry or injured survivors.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/state/room_worker.h"
#include "game/state/service_guest.h"

namespace engine {
class Transform;
}

namespace game {

class RoomBase;

// A room kind that takes guests (canteen, dormitory, bar, medical room, water rooms).
class IServiceRoom {
public:
    virtual ~IServiceRoom() = default;
    // The guest walked in on the errand of its work state.
    virtual void GuestArrived(IRoomWorker* guest) = 0;
    // The guest leaves (rerouted, dismissed, dead): every booking it held here is dropped.
    virtual void GuestLeaves(IRoomWorker* guest) = 0;
};

struct ServiceWorld {
    // Walks a guest to a point inside its room, then runs `then` (set by the survivors' world;
    // unset: the guest is stood there at once, which the tests use).
    using WalkFn = std::function<void(IRoomWorker*, glm::vec3, InRoomAction)>;
    static FnSeam<void(IRoomWorker*, glm::vec3, InRoomAction)>& walk();
    static void Walk(IRoomWorker* guest, glm::vec3 to, InRoomAction then);
    // The scheduled survivors (workers, then working heroes), for calls to eat or to treatment.
    using RosterFn = std::function<void(std::vector<WorkerRef>&)>;
    static FnSeam<void(std::vector<WorkerRef>&)>& roster();
    // Survivors already going to drink (the roster's list).
    static FnSeam<int()>& goingToDrink();
    static FnSeam<void(IRoomWorker*)>& leftDrinkList();
};

// World position of point k, or the fallback when the group has no such point.
glm::vec3 PointOr(const std::vector<engine::Ref<engine::Transform>>& group, int k, glm::vec3 fallback);
// A weak list without the guests that are gone.
void PruneGone(std::vector<WorkerRef>& list);
bool Holds(const std::vector<WorkerRef>& list, IRoomWorker* w);
void AddOnce(std::vector<WorkerRef>& list, IRoomWorker* w);
void RemoveAll(std::vector<WorkerRef>& list, IRoomWorker* w);
// A guest's held index (seat, bed, chair, place) given up: the entry stays, emptied (-1 holds
// nothing), for the guest's next visit, so the steady come and go of guests makes no map entry.
void EmptyIndex(std::map<engine::InstanceId, int>& held, IRoomWorker* w);
// Empties the held indices of guests that are in none of the lists any more (gone, dead or
// removed) and frees their flags.
template <class Flags>
void FreeIndicesOfGone(std::map<engine::InstanceId, int>& held, std::initializer_list<const std::vector<WorkerRef>*> lists,
                       Flags& flags) {
    for (auto& [id, index] : held) {
        if (index < 0) continue;
        bool live = false;
        for (const auto* list : lists)
            for (const WorkerRef& r : *list)
                if (r && !r->IsDead() && r.id() == id) live = true;
        if (live) continue;
        if (index < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(index)] = true;
        index = -1;
    }
}
// A worker arriving at a full stock: its cycle is started (or its own kept) and held paused,
// nothing is spent; false when its workstation has no bubble yet (retried).
bool HoldPausedCycle(RoomBase& room, IRoomWorker* role);
// "RL_3_4" (logs).
std::string SlotName(RoomLayout layout);

}  // namespace game
