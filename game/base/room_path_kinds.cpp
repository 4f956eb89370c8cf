/*
 * Walks a lumber worker to its tree by way of its axe, and gives the garage path its free flags
 * and boarding points. TakeOverArrival decides whether a worker still has to walk and hands it to
 * GoToWorkstationPos, whose walk callbacks end in the room's BeginWork. Those callbacks run later,
 * so they carry a Ref to the path and test it, the room and the worker again before acting.
 */
#include "game/framework/util/log_line.h"
#include "game/base/room_path_kinds.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/aubble_work_cd.h"
#include "game/base/room_base.h"
#include "game/state/ai_move.h"

namespace game {

// ---------------- garage ----------------

void RoomPath_Explore::OnInit(RoomBase* _room) {
    RoomPath_Base::OnInit(_room);
    // Both flag lists take their length from the point lists as the base OnInit leaves them, so
    // flag k belongs to point k and true means free.
    sitList.assign(SitPos.size(), true);
    idleList.assign(idlePos.size(), true);
    carBoardPosArr = Group(transform(), "carBoardPosArr");
}

void RoomPath_Explore::RegisterComponent() {
    engine::ComponentRegistry::Register<RoomPath_Explore>("RoomPath_Explore");
}

// ---------------- lumber plant ----------------

void RoomPath_lumberPlant::GoToWorkstationPos(IRoomWorker* worker) {
    IPathRole* role = AsPathRole(worker);
    glm::vec3 tree;
    IStatePathHooks* paths = BeginWorkstationWalk(role, idlePos, "idlePos", tree);
    if (!paths) return;
    const int k = role->GetWorkIndex();
    engine::Ref<RoomPath_lumberPlant> self = this;
    // The last leg: to the tree, where the cycle starts.
    auto toTree = [self, tree](IPathRole* r, bool takeAxeThere) {
        // Paths() is asked again because this leg may start only after the axe walk has ended,
        // long after the outer check.
        IStatePathHooks* p = Paths();
        if (!self || !self->room || !r || !p) return;
        p->SetTarget_NavMesh_InRoom(r->WorldPosition(), tree, r, [self, tree, takeAxeThere](IPathRole* rr) {
            if (!self || !self->room || !rr || rr->IsBlockingWorkstationRecall()) return;
            // Puts the worker exactly on the tree point before work begins, however near to it the
            // walk ended.
            if (auto* b = rr->WorkerBehaviour()) b->transform()->SetPosition(tree);
            if (takeAxeThere) self->room->SetProb(rr);
            self->room->BeginWork(rr);
        }, true);
    };
    const auto& bubbles = room->aubble_WorkCDList;
    // A missing or null bubble at index k counts as not taken, so that worker still fetches its
    // axe.
    const bool bubbleTaken = k < static_cast<int>(bubbles.size()) && bubbles[static_cast<std::size_t>(k)] &&
                             bubbles[static_cast<std::size_t>(k)]->role.get() != nullptr;
    if (role->IsHero() || bubbleTaken) {
        toTree(role, true);
        return;
    }
    if (!CheckGroup(workerPos, k, "workerPos", role)) return;
    const glm::vec3 axe = workerPos[static_cast<std::size_t>(k)]->position();
    paths->SetTarget_NavMesh_InRoom(role->WorldPosition(), axe, role, [self, toTree](IPathRole* r) {
        if (!self || !self->room || !r || r->IsBlockingWorkstationRecall()) return;
        self->room->SetProb(r);  // the axe in hand
        LogLine::Info("lumber on slot {0}: {1} took its axe at place {2}",
                      static_cast<int>(self->room->roomLayout()), r->WorkerName(), r->GetWorkIndex());
        // SetProb has just run here, so false keeps the last leg from calling it a second time.
        toTree(r, false);
    }, true);
}

bool RoomPath_lumberPlant::TakeOverArrival(IRoomWorker* worker) {
    auto* role = dynamic_cast<IPathRole*>(worker);
    if (!role || !room || !Paths()) return false;
    const int k = role->GetWorkIndex();
    if (k < 0 || k >= static_cast<int>(idlePos.size()) || !idlePos[static_cast<std::size_t>(k)]) return false;
    glm::vec3 d = role->WorldPosition() - idlePos[static_cast<std::size_t>(k)]->position();
    // Height is dropped, so only floor distance counts: an offset of 0.2 by 0.2 is about 0.28 and
    // counts as at the tree, while 0.3 by 0.1 is about 0.32 and starts the walk.
    d.y = 0.f;
    if (glm::length(d) < 0.3f) return false;  // at its tree: the cycle starts
    LogLine::Info("lumber on slot {0}: {1} walks to its tree {2}", static_cast<int>(room->roomLayout()),
                  role->WorkerName(), k);
    GoToWorkstationPos(role);
    return true;
}

void RoomPath_lumberPlant::RegisterComponent() {
    engine::ComponentRegistry::Register<RoomPath_lumberPlant>("RoomPath_lumberPlant");
}

}  // namespace game
