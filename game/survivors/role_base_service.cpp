// The survivor as a guest of the rooms that serve needs: what those rooms read of it and how
// it goes on when a meal, a night's sleep, a drink, a cup of water or a treatment starts or ends.
#include <limits>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_move.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {

ISurvivorBaseHooks* Base() { return SurvivorHooks::Get().base.get(); }
ISurvivorTimeHooks* Clock() { return SurvivorHooks::Get().time.get(); }
// A need without a rule row counts as not forcing, so callers can pair a flag with its rule
// without checking for the row.
bool Forces(NeedFlag f) {
    const auto* r = SurvivorRules::Get().Debuff(f);
    return r && r->ForceBehavior;
}
float Now() { return engine::Time::time(); }
// Layout values above 10 count as plots, so 10 gives false and 11 gives true.
bool IsPlot(RoomLayout l) { return static_cast<int>(l) > 10; }

}  // namespace

// Each hunger flag is paired with its own rule, so a hungry2 whose rule does not force still
// leaves hungry1 to decide.
bool Role_Base::GuestHungerForces() const {
    const auto* a = roleAtts();
    return a && ((a->hungry2 && Forces(NeedFlag::hungry2)) || (a->hungry1 && Forces(NeedFlag::hungry1)));
}

bool Role_Base::GuestInjured() const {
    const auto* a = roleAtts();
    return a && a->injured;
}

bool Role_Base::GuestWantsMeal() const {
    if (!roleSave || m_die || Now() < mealPathRetryAfter || IsWallBattleHero() || IsPostedAtWall() || IsOnExpedition())
        return false;
    if (!IsLooseIdleLikeNone() || !IsInsideDorm()) return false;
    // One of three reasons is enough: a forcing hunger debuff, a hunger value strictly below the
    // limit, or a meal already noted in CompTreatment. With a limit of 30, a value of 29.9
    // qualifies and 30 does not.
    return GuestHungerForces() || HungerValue() < static_cast<float>(SurvivorRules::Get().hungerLimit) ||
           CompTreatment == WorkState::eating;
}

bool Role_Base::GuestWantsTherapy() const {
    if (!roleSave || m_die || IsHeroRole() || Now() < therapyPathRetryAfter || !GuestInjured()) return false;
    const auto* row = SurvivorRules::Get().Debuff(NeedFlag::injured);
    if (!row || !row->ForceBehavior) return false;
    // Resting injured in the dorm skips the priority test; otherwise CheckPriority must accept the
    // rank of the injury rule.
    return injuredDormRest || CheckPriority(row->Priority);
}

RoomLayout Role_Base::GuestHeadingTo() const { return curToRooom ? curToRooom->GetRoomLayout() : RoomLayout::RL_DOOR; }

void Role_Base::PlaceAt(glm::vec3 position, float) {
    if (transform()) transform()->SetPosition(position);
}

void Role_Base::MealEnds(int canteenFoodType) {
    probModel_temp = nullptr;
    HaveMealOver(canteenFoodType);
}

// No portion left for it: it may not be sent to eat again before `retryAfter`.
void Role_Base::MealRefused(float retryAfter) {
    if (!roleSave || m_die) return;
    // The time is stored before any ending is chosen. NoWater compares it with the clock before it
    // sends a thirsty survivor to eat instead.
    takeMealNoFoodCD = retryAfter;
    TryShowFoodTipOnSelfRescueFail();
    SetWorkState(WorkState::NONE);
    const bool workTime = Clock() && Clock()->InWorkTime(*this);
    const bool sleepTime = Clock() && Clock()->InSleepTime();
    // A worker must be in its work time, employed in a canteen and standing in that very layout. A
    // cook refused in another canteen takes the general ending below.
    if (IsWorkerRole() && workTime && WorkRoom() == WorkRoomKind::Canteen && curInRooom == WorkLayout()) {
        // A cook goes back to its stove.
        if (CompTreatment == WorkState::eating) CompTreatment = WorkState::NONE;
        GotoWorker();
        return;
    }
    if (IsHeroRole()) {
        CompTreatment = WorkState::NONE;
        ConsumptionOver();
        return;
    }
    // At sleep time a pending meal is turned into pending sleep before GotoSleep runs; without a
    // pending meal the survivor goes to bed with CompTreatment cleared.
    if (CompTreatment == WorkState::eating && sleepTime) {
        CompTreatment = WorkState::sleep;
        GotoSleep();
        return;
    }
    CompTreatment = WorkState::NONE;
    if (sleepTime) GotoSleep();
    else ConsumptionOver();
}

void Role_Base::CallToCanteen(RoomLayout canteen) {
    takeMealNoFoodCD = 0;
    // The meal is noted first so that GotoCanteen runs with it as the pending need. If no meal
    // state results the note is taken back, since GuestWantsMeal would go on reading it as a wish
    // to eat.
    CompTreatment = WorkState::eating;
    GotoCanteen(static_cast<int>(canteen));
    if (!IsMealState(workState())) CompTreatment = WorkState::NONE;
}

void Role_Base::SleepBegins(float staminaPerSecond) {
    // A rate of zero or less keeps the previous gain. The rate is also stored for a survivor
    // resting injured, although BeginSleep is skipped for it and for one already asleep.
    if (staminaPerSecond > 0) sleepGainPerSecond = staminaPerSecond;
    if (!injuredDormRest && !begin_Sleep) BeginSleep();
}

void Role_Base::BarVisitEnds(bool sang) {
    probModel_temp = nullptr;
    if (roleSave) roleSave->drinkBuff = true;
    if (sang) {
        SetWorkState(WorkState::NONE);
        GotoDorm();
        return;
    }
    FinishActivity(WorkState::NONE);
}

void Role_Base::TherapyBegins(float healthPerSecond) {
    // medicalRoom is taken from the walk target, so it has to be set while curToRooom still points
    // at the treating room.
    if (roleSave && IsPlot(roleSave->medical_Layout) && Base()) medicalRoom = curToRooom;
    Begintherapy(healthPerSecond);
}

void Role_Base::TherapyRefused() {
    begin_therapy = false;
    // GuestWantsTherapy reads this time: refused at 120, the survivor does not ask again before
    // 123.
    therapyPathRetryAfter = Now() + 3.0f;
    SetWorkState(WorkState::NONE);
    if (GuestInjured() && HasDorm()) {
        if (CompTreatment == WorkState::therapy) CompTreatment = WorkState::NONE;
        ResumeInjuredDormRest();
        return;
    }
    if (HasDorm()) GotoDorm();
}

void Role_Base::CallToTherapy() { GoToTherapy(); }

void Role_Base::NoWater() {
    if (auto* r = AIController::Existing()) AIController::RemoveFrom(r->GoToDrinkWaterRole, this);
    TryShowWaterTipOnSelfRescueFail();
    if (CompTreatment == WorkState::drinkWater) {
        CompTreatment = WorkState::NONE;
        // With no water, a survivor that is also forced by hunger tries a meal first, provided the
        // pause set by MealRefused has run out.
        if (GuestHungerForces() && Now() >= takeMealNoFoodCD) {
            // The drink is noted as still owed before the walk to the canteen starts. If
            // GotoCanteen leads to no meal state, both notes are undone and the survivor goes on
            // as after any other errand.
            pendingDrinkWaterAfterMeal = true;
            CompTreatment = WorkState::eating;
            SetWorkState(WorkState::NONE);
            GotoCanteen(-1);
            if (IsMealState(workState())) return;
            pendingDrinkWaterAfterMeal = false;
            CompTreatment = WorkState::NONE;
        }
    }
    SetWorkState(WorkState::NONE);
    ConsumptionOver();
}

void Role_Base::SentHome() {
    // The state is read before it is reset below, so that just those sent away from a bar visit
    // wait 60 seconds before the next one.
    if (workState() == WorkState::drinkCocktail_OnPath || workState() == WorkState::drinkCocktail) barRetryAfter = Now() + 60.f;
    SetWorkState(WorkState::NONE);
    if (CompTreatment == WorkState::drinkCocktail || CompTreatment == WorkState::drinkCocktail_OnPath)
        CompTreatment = WorkState::NONE;
    GotoDorm();
}

bool Role_Base::GuestThirstForces() const {
    const auto* a = roleAtts();
    return a && ((a->dehydrated2 && Forces(NeedFlag::dehydrated2)) || (a->dehydrated1 && Forces(NeedFlag::dehydrated1)));
}

bool Role_Base::GoDrinkFromWork() {
    if (!roleSave || m_die || !Clock() || !Clock()->InWorkTime(*this)) return false;
    CompTreatment = WorkState::drinkWater;
    if (GoToDrinkWater()) return true;
    CompTreatment = WorkState::NONE;
    return false;
}

void Role_Base::DieHomeless() { RoleDeath(2, PeopleTipState::DeathByHomeless); }

// The room it works in, stays in or walks to is being demolished (the room still stands while
// this runs, so the errand's own abort path releases its bookings there).
void Role_Base::LeaveDemolishedRoom(IWorkRoom* room, glm::vec3 door) {
    if (!roleSave || m_die || !room) return;
    // The layout, the state and the link to the room are captured now, because the steps below
    // clear the very pointers they are worked out from.
    const RoomLayout layout = room->GetRoomLayout();
    const WorkState was = workState();
    const bool there = curToRooom == room || walkRoute.curToRooom == room || curInRooom == layout;
    // The walk is stopped before the survivor is put at the door, so the old route cannot carry it
    // on from there.
    if (aiMove) aiMove->StopAllState();
    if (transform()) transform()->SetPosition(door);
    if (curInRooom == layout) {
        lastInRooom = layout;
        curInRooom = RoomLayout::RL_Path;
    }
    if (curToRooom == room) curToRooom = nullptr;
    if (walkRoute.curToRooom == room) walkRoute.curToRooom = nullptr;
    if (DismissRooom == room) DismissRooom = nullptr;
    if (medicalRoom == room) medicalRoom = nullptr;
    // The saved canteen layout also counts, so a diner whose room pointers no longer name this
    // canteen still has its meal path aborted.
    if (IsMealState(was) && (there || roleSave->canteen_Layout == layout)) {
        AbortMealPath();  // one already eating finishes its meal where it stands
    } else if ((was == WorkState::drinkWater_OnPath || was == WorkState::drinkWater) && there) {
        if (AbortDrinkWaterPath()) ConsumptionOver();
    } else if ((was == WorkState::therapy_OnPath || was == WorkState::therapy) && (there || roleSave->medical_Layout == layout)) {
        AbortTherapyPath();
    } else if ((was == WorkState::drinkCocktail_OnPath || was == WorkState::drinkCocktail) && there) {
        SentHome();
    }
}

// ---------------- the canteen's line ----------------

void Role_Base::MoveInRoom(const std::vector<glm::vec3>& targets, std::function<void()> arrived) {
    if (targets.empty()) {
        if (arrived) arrived();
        return;
    }
    // One leg after the other; a later order for this survivor replaces the walk and drops the rest.
    engine::Ref<Role_Base> self = this;
    const glm::vec3 first = targets.front();
    std::vector<glm::vec3> rest(targets.begin() + 1, targets.end());
    // The callback owns the remaining points and the final action. For points A and B it first
    // starts the leg to B, then calls MoveInRoom with an empty list, which runs the action. If the
    // survivor is gone, the chain ends without it.
    auto next = [self, rest = std::move(rest), arrived = std::move(arrived)]() mutable {
        if (self) self->MoveInRoom(rest, std::move(arrived));
    };
    if (ISurvivorBaseHooks* b = Base()) b->WalkInRoom(*this, first, std::move(next));
    else WalkInRoomTo(first, std::move(next));
}

void Role_Base::MoveStraight(const std::vector<glm::vec3>& targets, std::function<void()> arrived) {
    // Without a mover the survivor jumps to the last point and reports arrival at once, so a
    // caller waiting for the callback is not left hanging.
    if (!aiMove || targets.empty()) {
        if (!targets.empty()) transform()->SetPosition(targets.back());
        if (arrived) arrived();
        return;
    }
    aiMove->SetMoveTarget(targets, std::move(arrived));
}

void Role_Base::SetWorldYaw(float degrees) {
    const glm::vec3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, degrees, e.z});
}

}  // namespace game
