// The survivor's side of staffing: what hiring sends it to, the roster's job lists, and a
// newcomer joining the shelter with its bed (or turned away without one).
#include "engine/core/transform.h"
#include "game/state/game_data_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

// Hired outside its work time, a survivor keeps to its day and goes at the next work segment.
void Role_Base::StaffGotoWork() {
    ISurvivorTimeHooks* clock = SurvivorHooks::Get().time.get();
    if (clock && !clock->InWorkTime(*this)) return;
    GotoWorker();
}

void Role_Base::StaffClearJob() {
    if (auto* roster = AIController::Existing()) roster->SetWorkerJob(this, false);
}

void Role_Base::StaffPlaceAt(glm::vec3 position) { transform()->SetPosition(position); }

void Role_Base::StaffJoinShelter(IWorkRoom* dorm) {
    dormRoom = dorm;
    if (roleSave && dorm) roleSave->dorm_Layout = dorm->GetRoomLayout();
    auto* roster = AIController::Existing();
    if (!roster) return;
    if (auto save = roster->TakeNewcomerSave(*this)) {
        // The chapter owns it from now; without a game state the roster keeps it alive.
        if (auto* data = GameDataMgr::InsIfAlive()) data->AddRoleToSave(std::move(save));
        else roster->KeepUntilGone(std::move(save));
    }
    AIController::RemoveFrom(roster->NotBed_worker, this);
    AIController::AddOnce(roster->allRole_worker, this);
    AIController::AddOnce(roster->notJop_worker, this);
    SurvivorHooks::Get().Emit({SurvivorEventKind::Arrival, this, WorkState::NONE, WorkState::NONE,
                               dorm ? dorm->GetRoomLayout() : RoomLayout::RL_DOOR, 0});
}

void Role_Base::StaffTurnAway() {
    auto* roster = AIController::Existing();
    if (!roster) return;
    roster->KeepUntilGone(roster->TakeNewcomerSave(*this));
    roster->DestorRole(this);
}

}  // namespace game
