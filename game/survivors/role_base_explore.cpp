// The survivor in the producing rooms: as an expedition crew member (booked on a car, hidden on
// board, out at the bay) and on its in-room walks.
#include "game/survivors/role_base.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/survivors/role_move.h"

namespace game {

void Role_Base::SetExploreCarIndex(int car) {
    if (roleSave) roleSave->exploreCarIndex = car;
}

void Role_Base::SetExploreIng(bool onBoard) {
    if (roleSave) roleSave->exploreIng = onBoard;
}

void Role_Base::SetCrewShown(bool shown) {
    crewHidden_ = !shown;
    if (model) model->SetActive(shown);
    if (shadowObj) shadowObj->SetActive(shown);
}

void Role_Base::StopCrewMoves() {
    if (aiMove) aiMove->StopAllState();
}

void Role_Base::PlaceCrewAt(glm::vec3 position) { transform()->SetPosition(position); }

void Role_Base::BoardCar() {
    HideWorkProp();
    StopCrewMoves();
    SetWorkState(WorkState::Explore);
    SetCrewShown(false);
}

bool Role_Base::CrewInjured() const {
    const RoleAtts* a = roleAtts();
    return a && a->injured;
}

void Role_Base::InjureOnFailedTrip() {
    RoleAtts* a = roleAtts();
    if (!a) return;
    a->_healthValue = 0;
    if (roleSave && roleSave->boundHeroId > 0) return;  // bound to a hero: health 0 only
    BeginInjured();
}

void Role_Base::GoOnAfterTrip() {
    SetWorkState(WorkState::NONE);
    if (CrewInjured() && FirstDebuffForcesBehaviour()) GoToTherapy();
    else GotoDorm();
}

void Role_Base::WalkInRoomTo(glm::vec3 point, InRoomAction onArrive) {
    if (!aiMove) {
        transform()->SetPosition(point);
        if (onArrive) onArrive();
        return;
    }
    aiMove->SetMoveTarget(std::vector<glm::vec3>{point}, std::move(onArrive));
}

}  // namespace game
