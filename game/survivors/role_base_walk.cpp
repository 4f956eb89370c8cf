// Role_Base on the paths: its mover, what the router and the path queue read of it, and how a
// meal, water or therapy trip ends when the path queue cannot route it (the trip is dropped, and
// meals and therapy are tried again no sooner than 3 s later).
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/config/game_const.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_move.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {
ISurvivorBaseHooks* Base() { return SurvivorHooks::Get().base.get(); }
float Now() { return engine::Time::time(); }
constexpr float kPathRetrySeconds = 3.0f;
}  // namespace

// The first call finds or adds the Role_Move and runs OnInit on it; later calls reuse aiMove, so
// OnInit is not repeated. The animator lookup is tried again on each call until it finds one.
Role_Move* Role_Base::EnsureMover() {
    if (!aiMove) {
        aiMove = GetComponent<Role_Move>();
        if (!aiMove) aiMove = gameObject()->AddComponent<Role_Move>();
        aiMove->OnInit(this, model);
    }
    // The body comes from the pool after the role: pick its animator up once it is there.
    if (!aiMove->curAni_animator && model) {
        if (auto* a = model->GetComponent<engine::anim::Animator>()) aiMove->curAni_animator = a;
        else aiMove->curAni_animator = model->GetComponentInChildren<engine::anim::Animator>(true);
    }
    return aiMove;
}

Ai_Move* Role_Base::mover() { return EnsureMover(); }

// With no clock hook set, the answer is false and the role counts as off work.
bool Role_Base::WorkeringTime() const {
    auto* clock = SurvivorHooks::Get().time.get();
    return clock && clock->InWorkTime(*this);
}

// Returns false and changes nothing outside a meal state; true means the trip was ended here. A
// role already eating keeps that state and still finishes its meal, while one on its way goes back
// to NONE and waits.
bool Role_Base::AbortMealPath() {
    if (!IsMealState(workState())) return false;
    TryShowFoodTipOnSelfRescueFail();
    const WorkState was = workState();
    if (aiMove) aiMove->StopAllState();
    if (roleSave) {
        // The release comes before canteen_Layout is overwritten, because ReleaseRole is given the
        // old layout and the state the role was in. Layouts of 10 or less are not released.
        if (Base() && static_cast<int>(roleSave->canteen_Layout) > 10) Base()->ReleaseRole(*this, roleSave->canteen_Layout, was);
        roleSave->canteen_Layout = RoomLayout::RL_DOOR;
    }
    waitHaveMeal = waitTakeMeal = carrying_walk = false;
    eatIndex = takeMealIndex = -1;
    queue_arrivedCheckPos = false;
    queue_Index = -1;
    curToRooom = nullptr;
    walkRoute.curToRooom = nullptr;
    if (was == WorkState::eating) {
        // Already served: it eats where it stands.
        const float seconds = std::max(1.f, static_cast<float>(GameConst::Ins()->HaveMealTime));
        engine::Ref<Role_Base> self = this;
        EnsureMover()->Ai_Move::WaitTime(seconds, [self] {
            if (!self || self->m_die || !self->roleSave) return;
            self->probModel_temp = nullptr;
            self->HaveMealOver(self->roleSave->canteenFoodType);
        });
        return true;
    }
    probModel_temp = nullptr;
    SetWorkState(WorkState::NONE);
    if (CompTreatment == WorkState::eating) CompTreatment = WorkState::NONE;
    // Both stamps get the same time: at 100 s they hold 103. The callback below zeroes
    // mealPathRetryAfter before it looks for food again.
    takeMealNoFoodCD = mealPathRetryAfter = Now() + kPathRetrySeconds;
    engine::Ref<Role_Base> self = this;
    EnsureMover()->Ai_Move::WaitTime(kPathRetrySeconds, [self] {
        // By the time this runs the role may be gone, dead, away or at other work, so its state is
        // tested again before it is sent anywhere.
        if (!self || self->m_die || !self->roleSave || self->IsOnExpedition() || self->workState() != WorkState::NONE) return;
        self->mealPathRetryAfter = 0;
        self->CheckCompTreatment();
        if (self->CompTreatment != WorkState::NONE || self->IsInSelfRescueWorkState()) return;
        // Hunger is rounded down first: with a hungerLimit of 60, 59.9 counts as 59 and goes to
        // the canteen, while 60.4 counts as 60 and goes to ConsumptionOver.
        if (std::floor(self->HungerValue()) < static_cast<float>(SurvivorRules::Get().hungerLimit)) self->GotoCanteen(-1);
        else self->ConsumptionOver();
    });
    return true;
}

bool Role_Base::AbortDrinkWaterPath() {
    const WorkState was = workState();
    if (was != WorkState::drinkWater_OnPath && was != WorkState::drinkWater) return false;
    TryShowWaterTipOnSelfRescueFail();
    if (Base()) {
        const RoomLayout to = curToRooom ? curToRooom->GetRoomLayout() : RoomLayout::RL_None;
        if (static_cast<int>(to) > 10) Base()->ReleaseRole(*this, to, was);
        // The room it stands in is released as well, unless it is also the destination, which was
        // released just above.
        if (static_cast<int>(curInRooom) > 10 && curInRooom != to) Base()->ReleaseRole(*this, curInRooom, was);
    }
    if (auto* r = AIController::Existing()) AIController::RemoveFrom(r->GoToDrinkWaterRole, this);
    pendingMealAfterDrinkWater = false;
    if (aiMove) aiMove->StopAllState();
    curToRooom = nullptr;
    walkRoute.curToRooom = nullptr;
    SetWorkState(WorkState::NONE);
    if (CompTreatment == WorkState::drinkWater) CompTreatment = WorkState::NONE;
    return true;
}

bool Role_Base::AbortTherapyPath() {
    const WorkState was = workState();
    if (was != WorkState::therapy_OnPath && was != WorkState::therapy) return false;
    if (aiMove) aiMove->StopAllState();
    begin_therapy = false;
    therapyPathRetryAfter = Now() + kPathRetrySeconds;
    if (roleSave) {
        if (Base() && static_cast<int>(roleSave->medical_Layout) > 10) Base()->ReleaseRole(*this, roleSave->medical_Layout, was);
        roleSave->medical_Layout = RoomLayout::RL_DOOR;
    }
    medicalRoom = nullptr;
    therapyIndex = -1;
    curToRooom = nullptr;
    walkRoute.curToRooom = nullptr;
    SetWorkState(WorkState::NONE);
    if (CompTreatment == WorkState::therapy) CompTreatment = WorkState::NONE;
    // An injured guest with a dorm is sent back to rest there. If that took hold, the timed
    // ConsumptionOver below is skipped; if not, the role waits like the others.
    if (GuestInjured() && HasDorm()) {
        ResumeInjuredDormRest();
        if (injuredDormRest || workState() != WorkState::NONE) return true;
    }
    engine::Ref<Role_Base> self = this;
    EnsureMover()->Ai_Move::WaitTime(kPathRetrySeconds, [self] {
        if (self && !self->m_die && self->roleSave && !self->IsOnExpedition() && self->workState() == WorkState::NONE)
            self->ConsumptionOver();
    });
    return true;
}

}  // namespace game
