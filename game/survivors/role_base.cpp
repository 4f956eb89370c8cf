/*
 * Decides what a survivor does next and carries out the effects of sleep, treatment, meals and
 * water on its needs. The Goto methods ask CanNewInstruction first, which also frees the place
 * held in the present room, then set the new state and have the base hooks walk the role there.
 * When an activity ends, its Over method settles the needs and FinishActivity or ConsumptionOver
 * picks the next step. The state lives in the save, while CompTreatment names the forced treatment
 * that locks out other trips. Shared lists in AIController must be kept in step with the flags.
 */
#include "game/survivors/role_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/config/survivor_rules.h"
#include "game/state/global_buff_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/hero_deploy_mgr.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {

// The hooks may be empty, so callers in this file test the pointer before they use it.
ISurvivorBaseHooks* Base() { return SurvivorHooks::Get().base.get(); }
ISurvivorTimeHooks* Clock() { return SurvivorHooks::Get().time.get(); }
// Without a clock it counts as neither battle time nor sleep time.
bool InBattleTime() { return Clock() && Clock()->InBattleTime(); }
bool InSleepTime() { return Clock() && Clock()->InSleepTime(); }
// Layout values up to 10 are not rooms that can be walked to or released here; RL_DOOR therefore
// serves as the answer for no room.
bool IsPlot(RoomLayout l) { return static_cast<int>(l) > 10; }

AIController* Roster() { return AIController::Existing(); }

}  // namespace

// --- rules ---

constinit SurvivorRules SurvivorRules::rules_;

// Adds before it returns, so the first number handed out is 1 and 0 can stand for none.
std::uint64_t SurvivorRules::Serial::Next() {
    static std::uint64_t last = 0;
    return ++last;
}

// A food type outside the table feeds nothing rather than failing.
float SurvivorRules::FoodHungerAdd(int type) const {
    if (type < 0 || static_cast<std::size_t>(type) >= canteenFoodHungerAdds.size()) return 0;
    return canteenFoodHungerAdds[static_cast<std::size_t>(type)];
}

// Points into the rules' own table, so the pointer must not be kept across a change of that table.
// Null means the table has no row for the flag.
const EmployeeDebuff_ExcleField* SurvivorRules::Debuff(NeedFlag f) const {
    auto i = static_cast<std::size_t>(f);
    return i < debuff.size() ? &debuff[i] : nullptr;
}

// Mild and severe thirst or hunger have separate durations; a flag outside the list gives 0.
int SurvivorRules::Duration(NeedFlag f) const {
    const auto n = survivor_rules::Limits(debuff);
    switch (f) {
        case NeedFlag::injured: return n.injuredDuration;
        case NeedFlag::exhausted: return n.exhaustedDuration;
        case NeedFlag::dehydrated1: return n.dehydrated1Duration;
        case NeedFlag::dehydrated2: return n.dehydrated2Duration;
        case NeedFlag::hungry1: return n.hunger1Duration;
        case NeedFlag::hungry2: return n.hunger2Duration;
    }
    return 0;
}

// Trips to the bar are left out: a cocktail is no cure for a need, so it doesn't count as
// self-rescue.
bool IsSelfRescueState(WorkState s) {
    switch (s) {
        case WorkState::sleep_OnPath: case WorkState::sleep: case WorkState::eat_OnPat: case WorkState::eat_Queue:
        case WorkState::eat_TakeMeal: case WorkState::eating: case WorkState::drinkWater_OnPath:
        case WorkState::drinkWater: case WorkState::therapy_OnPath: case WorkState::therapy: return true;
        default: return false;
    }
}
bool IsLooseIdleState(WorkState s) {
    return s == WorkState::NONE || s == WorkState::build_OnPath || s == WorkState::build;
}

// Returns string literals, so the pointer stays valid without being freed; a value outside the
// enum gives a question mark.
const char* WorkStateName(WorkState s) {
    switch (s) {
        case WorkState::NONE: return "NONE";
        case WorkState::worke_OnPath: return "worke_OnPath";
        case WorkState::working: return "working";
        case WorkState::sleep_OnPath: return "sleep_OnPath";
        case WorkState::sleep: return "sleep";
        case WorkState::battle: return "battle";
        case WorkState::Explore: return "Explore";
        case WorkState::eat_OnPat: return "eat_OnPat";
        case WorkState::eat_Queue: return "eat_Queue";
        case WorkState::eat_TakeMeal: return "eat_TakeMeal";
        case WorkState::eating: return "eating";
        case WorkState::drinkCocktail_OnPath: return "drinkCocktail_OnPath";
        case WorkState::drinkCocktail: return "drinkCocktail";
        case WorkState::drinkWater_OnPath: return "drinkWater_OnPath";
        case WorkState::drinkWater: return "drinkWater";
        case WorkState::therapy_OnPath: return "therapy_OnPath";
        case WorkState::therapy: return "therapy";
        case WorkState::death: return "death";
        case WorkState::build_OnPath: return "build_OnPath";
        case WorkState::build: return "build";
    }
    return "?";
}

// --- initialisation ---

void Role_Base::OnInit(engine::GameObject* m, bool isMen, RoleSave* save, bool guide) {
    // Treatment, rooms, timers and place indices go back to their empty values before the save is
    // read, so these don't carry over when the object is initialised again. An index of -1 means
    // no place is held.
    CompTreatment = WorkState::NONE;
    isGuideRole = guide;
    men = isMen;
    curInRooom = lastInRooom = RoomLayout::RL_DOOR;
    shadowObj = nullptr;
    // A missing shadow node is logged but doesn't stop the setup; shadowObj then stays null, which
    // is why later uses test it.
    if (auto* t = transform()->Find("touying")) shadowObj = t->gameObject();
    else engine::Log::Error("角色缺少阴影节点 touying: " + gameObject()->name());
    DismissRooom = curToRooom = nullptr;
    dormRoom = nullptr;
    workRoom = nullptr;
    battleTower = nullptr;
    medicalRoom = nullptr;
    aubble_att = nullptr;
    probModel1 = probModel2 = probModel_temp = nullptr;
    takeMealNoFoodCD = mealPathRetryAfter = therapyPathRetryAfter = 0;
    pendingDrinkWaterAfterMeal = pendingMealAfterDrinkWater = false;
    deferFoodTipOnRescueFail = deferWaterTipOnRescueFail = false;
    injuredDormRestPollTime = doweTime = downTime_therapy = downTime_sleep = 0;
    downTime_attPay = {};
    addTherapy = 0;
    begin_therapy = begin_Sleep = false;
    curPos_Name.clear();
    targetPos_Name.clear();
    curChooseDoorId = takeWalk_CurIdelIndex = idleState = -1;
    bedIndex = workIndex = eatIndex = takeMealIndex = therapyIndex = drinkIndex = sweepIndex = -1;
    isSweep = harvest = waitHaveMeal = waitTakeMeal = waitMaxCount = waitLackMaterial = false;
    weaponDeferredBulletOutput = 0;
    queue_Index = -1;
    queue_arrivedCheckPos = false;
    carrying_walk = false;
    m_die = false;
    injuredDormRest = false;
    model = m;
    if (model) {
        model->transform()->SetLocalPosition(glm::vec3(0));
        model->transform()->SetLocalScale(glm::vec3(1));
    }
    roleSave = save;
    if (roleSave) {
        roleSave->men = men;
        // A save without needs starts full; bad numbers are clamped with a log.
        auto& a = roleSave->roleAtts;
        const auto& mx = SurvivorRules::Get().maxima;
        float* v[4] = {&a._healthValue, &a._StaminaValue, &a._HungerValue, &a._HydrationValue};
        bool allZero = true;
        // Four zeros count as a new save only if none of these flags is set. A survivor with four
        // zeros and injured set keeps its zeros instead of being refilled.
        for (auto* p : v) allZero = allZero && *p == 0 && !a.injured && !a.exhausted && !a.hungry1 && !a.dehydrated1;
        if (allZero) {
            for (int i = 0; i < 4; ++i) *v[i] = static_cast<float>(mx[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < 4; ++i) {
            // A negative number becomes 0, while NaN or infinity becomes the maximum: -5 gives 0,
            // NaN gives a full need. A finite value above the maximum is left as it is.
            if (!std::isfinite(*v[i]) || *v[i] < 0) {
                engine::Log::Warning("survivor " + gameObject()->name() + ": need " + std::to_string(i) +
                                     " out of range in the save, clamped");
                *v[i] = std::isfinite(*v[i]) && *v[i] < 0 ? 0.0f : static_cast<float>(mx[static_cast<std::size_t>(i)]);
            }
        }
    }
    uiPos = transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
    selfCheckTimer_ = 0;
    inited_ = true;
}

// --- classes ---

int Role_Base::GetHeroID() const { return roleSave && roleSave->boundHeroId > 0 ? roleSave->boundHeroId : 0; }
bool Role_Base::IsWorkerRole() const { return WorkLayout() != RoomLayout::RL_DOOR && IsPlot(WorkLayout()); }
// Membership comes from the hero's table row, so a hero without a row is not a wall hero.
bool Role_Base::IsWallBattleHero() const {
    if (!IsHeroRole()) return false;
    const HeroBase_ExcleField* row = HeroDeployMgr::Row(GetHeroID());
    return row && row->ShopID1 == HeroDeployMgr::WallCombatShopId;
}

bool Role_Base::IsPostedAtWall() const { return roleSave && roleSave->wallIndex >= 0; }
// None covers both a role without a work plot and a missing base; Other covers rooms that are
// neither canteen nor bar.
WorkRoomKind Role_Base::WorkRoom() const {
    if (!IsWorkerRole() || !Base()) return WorkRoomKind::None;
    switch (static_cast<RoomType>(Base()->RoomKind(WorkLayout()))) {
        case RoomType::canteen: return WorkRoomKind::Canteen;
        case RoomType::bar: return WorkRoomKind::Bar;
        default: return WorkRoomKind::Other;
    }
}
bool Role_Base::IsInsideDorm() const { return HasDorm() && curInRooom == DormLayout(); }
bool Role_Base::HasDrinkBuff() const { return roleSave && roleSave->drinkBuff; }
void Role_Base::ClearDrinkBuff() { if (roleSave) roleSave->drinkBuff = false; }
bool Role_Base::FirstDebuffForcesBehaviour() const {
    const auto* r = SurvivorRules::Get().Debuff(NeedFlag::injured);
    return r && r->ForceBehavior;
}
float Role_Base::HungerValue() const { return roleSave ? roleSave->roleAtts._HungerValue : 0; }
float Role_Base::InjuredTime() const { return roleSave ? roleSave->roleAtts.injuredTime : 0; }
float Role_Base::ExhaustedTime() const { return roleSave ? roleSave->roleAtts.exhaustedTime : 0; }
float Role_Base::HungryTime() const { return roleSave ? roleSave->roleAtts.hungryTime : 0; }
float Role_Base::DehydratedTime() const { return roleSave ? roleSave->roleAtts.dehydratedTime : 0; }
int Role_Base::WorkCanteenKey() const { return static_cast<int>(WorkLayout()); }
void Role_Base::GoToDormWorkstationPos() { if (Base()) Base()->GoToWorkstationPos(*this); }
// Stops at 0 and does no more: neither the injured flag nor death is handled here.
void Role_Base::LoseHealth(float amount) {
    if (!roleSave) return;
    roleSave->roleAtts._healthValue = std::max(0.0f, roleSave->roleAtts._healthValue - amount);
}
void Role_Base::RoleDeath(AttrDeathCause cause) {
    (void)cause;
    RoleDeath(1, GetAttrDeathTipState());
}

bool Role_Base::FightsOnItsPost() const { return IsCombatRole() && battletIng && SurvivorHooks::Get().combat.get(); }

// A fighter outside battle hours still has the battle state, but may be called away to look after
// itself, as CanNewInstruction allows.
bool Role_Base::IsDaytimeBattle() const { return workState() == WorkState::battle && !InBattleTime(); }

void Role_Base::EmitState(WorkState from, WorkState to) const {
    SurvivorHooks::Get().Emit({SurvivorEventKind::StateChange, this, from, to, curInRooom, 0});
}

// The save holds the new state before the event goes out, so a listener that reads it sees the new
// value. Setting the same state again sends no event.
void Role_Base::SetWorkState(WorkState s) {
    if (!roleSave) return;
    WorkState old = roleSave->curState;
    roleSave->curState = s;
    if (old != s) EmitState(old, s);
}

// --- self-check (the frame itself is in role_needs.cpp, beside the decay it runs) ---

void Role_Base::SelfCheck() {
    const WorkState s = workState();
    // GotoSleep sets the sleep state before the walk, so a role can be in its dorm with that state
    // while begin_Sleep is still false. This branch picks up such an arrival.
    if (!begin_Sleep && s == WorkState::sleep && bedIndex >= 0 && IsInsideDorm()) {
        if (injuredDormRest) {
            injuredDormRestPollTime += 1;
            // The counter rises by one per check, so the first question about a free bed comes on
            // the fourth. If there is none, the counter stays at 4 or more and each further check
            // asks again.
            if (injuredDormRestPollTime >= 4 && Base() && Base()->HasFreeMedicalBed()) {
                injuredDormRestPollTime = 0;
                GoToTherapy();
            }
        } else {
            GoToDormWorkstationPos();
        }
        return;
    }
    injuredDormRestPollTime = 0;
    if (IsHeroRole() || IsOnExpedition()) return;
    // In battle hours a fighter's needs don't pull it off its post unless the survival simulation
    // is to run for it.
    if (IsCombatRole() && InBattleTime() && !ShouldRunSurvivalSim()) return;
    const float now = engine::Time::time();
    // The delay after a failed meal path holds back the whole choice of treatment, not just meals.
    if (now < mealPathRetryAfter) return;
    const auto* a = roleAtts();
    const bool anyFlag = a && (a->injured || a->exhausted || a->hungry1 || a->hungry2 || a->dehydrated1 || a->dehydrated2);
    // A new treatment is looked for only if none is running and the role isn't busy with a meal.
    if (!IsBlockingWorkstationRecall() && anyFlag && CompTreatment == WorkState::NONE) CheckCompTreatment();
}

// --- the instruction gate ---

bool Role_Base::CanNewInstruction(WorkState target, bool clear) {
    if (!roleSave || IsOnExpedition()) return false;
    const WorkState s = workState();
    auto answer = [&]() { return clear ? ClearOtherStatusEffects() : true; };
    const bool selfCareTrip = target == WorkState::eat_OnPat || target == WorkState::drinkWater_OnPath ||
                              target == WorkState::therapy_OnPath;
    // An injured role resting in the dorm may get up for food, water or treatment, but not for
    // work.
    if (s == WorkState::sleep && injuredDormRest) return selfCareTrip ? answer() : false;
    if (s == WorkState::battle) {
        if (InBattleTime()) return false;
        // Outside battle hours a fighter may leave for sleep or self-care; going idle is open to
        // it only when it is injured and has a dorm.
        const bool ok = target == WorkState::sleep_OnPath || selfCareTrip ||
                        (target == WorkState::NONE && roleSave->roleAtts.injured && HasDorm());
        if (!ok) return false;
    }
    // A forced treatment admits only its own trip: with CompTreatment at eating, both work and
    // water are refused. Code that switches treatments must therefore change CompTreatment before
    // asking. Automatic recovery lifts this lock.
    if (!SurvivorRules::Get().autoRecoveryAttribute) {
        switch (CompTreatment) {
            case WorkState::sleep: if (target != WorkState::sleep_OnPath) return false; break;
            case WorkState::eating: if (target != WorkState::eat_OnPat) return false; break;
            case WorkState::drinkWater: if (target != WorkState::drinkWater_OnPath) return false; break;
            case WorkState::therapy: if (target != WorkState::therapy_OnPath) return false; break;
            default: break;
        }
    }
    auto* base = Base();
    // Workers of an exploration room are not sent to a workplace on the base.
    const bool expeditionRoom = IsWorkerRole() && base && base->RoomKind(WorkLayout()) == static_cast<int>(RoomType::explore);
    switch (target) {
        case WorkState::NONE:
            // NONE stands for going home idle, so it is refused to a role already in its dorm;
            // GotoDorm handles that case itself.
            if (IsInsideDorm()) return false;
            return answer();
        case WorkState::worke_OnPath: {
            if (expeditionRoom) return false;
            if (!(IsWorkerRole() || IsCombatRole())) return false;
            if (!(Clock() && Clock()->InWorkTime(*this))) return false;
            if (s == WorkState::worke_OnPath || s == WorkState::working) return false;
            return answer();
        }
        case WorkState::working: return expeditionRoom ? false : answer();
        case WorkState::sleep_OnPath:
        case WorkState::sleep:
            if (s == WorkState::sleep_OnPath || s == WorkState::sleep) return false;
            return answer();
        case WorkState::battle: return IsCombatRole() ? answer() : false;
        case WorkState::eat_OnPat:
            if (IsMealState(s)) return false;
            return base && base->HasCanteen() ? answer() : false;
        case WorkState::drinkCocktail_OnPath:
            // The comparison relies on the order of the WorkState values: states from therapy on
            // can't go to the bar, and moving a value in the enum would change that.
            return base && base->HasBar() && s < WorkState::therapy ? answer() : false;
        case WorkState::drinkWater_OnPath: {
            if (s == WorkState::drinkWater_OnPath || s == WorkState::drinkWater) return false;
            auto* roster = Roster();
            // Roles already on their way count as drinks spoken for. With 3 on the list, the stock
            // must cover 4 before this role may go.
            const int going = roster ? static_cast<int>(roster->GoToDrinkWaterRole.size()) : 0;
            // A role still on the list is refused, which also keeps it from being counted twice.
            if (roster && AIController::Contains(roster->GoToDrinkWaterRole, this)) return false;
            if (!WaterCovers(going + 1)) return false;
            return answer();
        }
        // This asks for a medical room only; GoToTherapy checks for a free bed before it comes
        // here.
        case WorkState::therapy_OnPath: return base && base->HasMedicalRoom() ? answer() : false;
        case WorkState::therapy:
            if (s == WorkState::therapy_OnPath || s == WorkState::therapy) return false;
            return base && base->HasMedicalRoom() ? answer() : false;
        case WorkState::death: return false;
        default: return answer();
    }
}

// A check set in waterCheck takes the place of the game's own stock test.
bool Role_Base::WaterCovers(int drinks) {
    return waterCheck ? waterCheck(drinks) : GameWaterCovers(drinks);
}

// Undoes what the present state holds, by handing the room back under the old state, so it must
// run before the state is changed. A false answer makes CanNewInstruction refuse the new order.
bool Role_Base::ClearOtherStatusEffects() {
    const WorkState s = workState();
    auto* base = Base();
    // Layouts that are no plots are skipped, so a role that never got a room releases nothing.
    auto release = [&](RoomLayout l) { if (base && IsPlot(l)) base->ReleaseRole(*this, l, s); };
    switch (s) {
        case WorkState::NONE: probModel_temp = nullptr; break;
        case WorkState::worke_OnPath:
        case WorkState::working:
            release(WorkLayout());
            carrying_walk = false;
            probModel_temp = nullptr;
            break;
        case WorkState::sleep_OnPath:
        case WorkState::sleep:
            StopSleepVisual();
            release(DormLayout());
            break;
        case WorkState::battle: LeaveWallBattleVisual(); break;
        case WorkState::eat_OnPat:
        case WorkState::eat_Queue:
        case WorkState::eat_TakeMeal: release(roleSave->canteen_Layout); break;
        case WorkState::eating:
        case WorkState::drinkCocktail:
            // Someone already eating or drinking a cocktail is left to finish, unless a forced
            // treatment is set.
            if (CompTreatment == WorkState::NONE) return false;
            release(s == WorkState::eating ? roleSave->canteen_Layout : roleSave->bar_Layout);
            break;
        case WorkState::drinkCocktail_OnPath: release(roleSave->bar_Layout); break;
        case WorkState::drinkWater_OnPath:
        case WorkState::drinkWater:
            // Being called away from water also cancels the meal that was to follow it.
            pendingMealAfterDrinkWater = false;
            if (auto* r = Roster()) AIController::RemoveFrom(r->GoToDrinkWaterRole, this);
            release(curInRooom);
            break;
        case WorkState::therapy_OnPath:
        case WorkState::therapy:
            begin_therapy = false;
            release(roleSave->medical_Layout);
            break;
        case WorkState::build_OnPath:
        case WorkState::build: SetWorkState(WorkState::NONE); break;
        default: break;
    }
    // Sleep hides the shadow, so it is shown again whatever state was left.
    if (shadowObj) shadowObj->SetActive(true);
    return true;
}

// --- flow ---

void Role_Base::ConsumptionOver() {
    if (!roleSave || m_die || workState() == WorkState::death || IsWallBattleHero() || IsOnExpedition()) return;
    // Must come before the state is reset, since the test reads the sleep states.
    if (begin_Sleep || workState() == WorkState::sleep_OnPath || workState() == WorkState::sleep) StopSleepVisual();
    // Once the state is NONE, the instruction gate finds nothing to release. A place still held
    // has to be given back before this call, as SleepOver does.
    SetWorkState(WorkState::NONE);
    if (injuredDormRest) {
        if (Base() && Base()->HasFreeMedicalBed()) GoToTherapy();
        else ResumeInjuredDormRest();
        return;
    }
    if (IsCombatRole()) { GotoCombat(); return; }
    const bool workTime = Clock() && Clock()->InWorkTime(*this);
    // Heroes skip the fitness test below: with a work plot they work or wander there, and without
    // one they go to a dorm if they have it.
    if (IsHeroRole()) {
        if (IsWorkerRole() && workTime) GotoWorker();
        else if (IsWorkerRole()) HeroIdleWanderInWorkRoom();
        else if (HasDorm()) GotoDorm();
        return;
    }
    // An unfit worker may still work if the second test allows it. Otherwise a treatment is looked
    // for, and the dorm is the last resort when none is chosen.
    if (!IsCanWork_health()) {
        if (IsWorkerRole() && workTime && IsCanWork_noHealth()) { GotoWorker(); return; }
        CheckCompTreatment();
        if (CompTreatment != WorkState::NONE) return;
    } else if (IsWorkerRole() && workTime) {
        GotoWorker();
        return;
    }
    GotoDorm();
}

void Role_Base::GotoWorker() {
    if (injuredDormRest) { ResumeInjuredDormRest(); return; }
    // Out of hours a hero already at its workplace stays there and wanders instead of being
    // refused.
    if (IsHeroRole() && IsWorkerRole() && !(Clock() && Clock()->InWorkTime(*this)) && curInRooom == WorkLayout()) {
        HeroIdleWanderInWorkRoom();
        return;
    }
    if (!CanNewInstruction(WorkState::worke_OnPath, true)) return;
    SetWorkState(WorkState::worke_OnPath);
    if (Base()) Base()->GotoOhterRoom(*this, WorkLayout());
}

// Inside the dorm the gate would refuse NONE, so that case is settled without it: either the
// treatment is resumed or the role goes idle at its place.
void Role_Base::GotoDorm() {
    if (IsWallBattleHero()) return;
    if (IsHeroRole() && IsWorkerRole() && !IsCombatRole()) { HeroIdleWanderInWorkRoom(); return; }
    if (IsInsideDorm()) {
        const float now = engine::Time::time();
        // A forced meal isn't resumed before its retry time; other treatments don't wait for it.
        const bool mealOk = CompTreatment != WorkState::eating || now >= takeMealNoFoodCD;
        const WorkState s = workState();
        if (mealOk && (IsSelfRescueState(s) || (CompTreatment == WorkState::sleep && (s == WorkState::sleep_OnPath || s == WorkState::sleep)))) {
            ResumeCompTreatmentAfterDismiss();
            return;
        }
        if (begin_Sleep || s == WorkState::sleep || s == WorkState::sleep_OnPath) StopSleepVisual();
        SetWorkState(WorkState::NONE);
        GoToDormWorkstationPos();
        return;
    }
    if (!CanNewInstruction(WorkState::NONE, true)) return;
    SetWorkState(WorkState::NONE);
    if (Base() && HasDorm()) Base()->GotoOhterRoom(*this, DormLayout());
}

// The gate is asked about sleep_OnPath, but the state set is sleep itself. Sleep proper starts
// with BeginSleep, so begin_Sleep tells a sleeper from one still walking.
void Role_Base::GotoSleep() {
    if (IsHeroRole() || !HasDorm()) return;
    if (!CanNewInstruction(WorkState::sleep_OnPath, true)) return;
    SetWorkState(WorkState::sleep);
    if (Base()) Base()->GotoOhterRoom(*this, DormLayout());
}

void Role_Base::GotoCanteen(int canteenKey) {
    if (!roleSave || !CanNewInstruction(WorkState::eat_OnPat, true)) return;
    // A key above 10 names a certain canteen; a smaller one, such as the -1 used here for any
    // canteen, lets the base choose.
    if (canteenKey > 10) roleSave->canteen_Layout = static_cast<RoomLayout>(canteenKey);
    else if (Base()) roleSave->canteen_Layout = Base()->PickRoom(*this, RoomType::canteen);
    // An infinite retry time fails each test of the form now >= takeMealNoFoodCD, so the meal
    // isn't tried again until another value is written there.
    if (!IsPlot(roleSave->canteen_Layout)) {
        // No canteen: off to the dorm, or, on a forced meal, wait until food is announced.
        if (CompTreatment != WorkState::eating) GotoDorm();
        else takeMealNoFoodCD = std::numeric_limits<float>::infinity();
        return;
    }
    SetWorkState(WorkState::eat_OnPat);
    if (Base()) Base()->GotoOhterRoom(*this, roleSave->canteen_Layout);
}

bool Role_Base::GoToDrinkWater() {
    if (!CanNewInstruction(WorkState::drinkWater_OnPath, true)) return false;
    // Joins the list only after the gate has said yes, as the gate refuses roles already on it.
    // From here on the next role's stock test counts this drink too.
    if (auto* r = Roster()) AIController::AddOnce(r->GoToDrinkWaterRole, this);
    SetWorkState(WorkState::drinkWater_OnPath);
    // Boiled water first, then the treatment plant; without either the dorm's stored water.
    RoomLayout to = RoomLayout::RL_DOOR;
    if (Base()) {
        to = Base()->PickRoom(*this, RoomType::boil_water);
        if (!IsPlot(to)) to = Base()->PickRoom(*this, RoomType::water_treatment_plant);
        if (!IsPlot(to)) to = roleSave->dorm_Layout;
        Base()->GotoOhterRoom(*this, to);
    }
    // True means that the trip was accepted, not that water has been drunk; DrinkWaterOver does
    // the rest.
    return true;
}

void Role_Base::GotoBarRoom() {
    // One drink a day (the bonus is cleared by the clock's new day), only in the role's drinking
    // hours, never to a bar that has no glass or place to give, and not again at once after a bar
    // that had no glass or seat.
    if (!roleSave || HasDrinkBuff() || engine::Time::time() < barRetryAfter) return;
    if (!Clock() || !Clock()->InDrinkTime(*this)) return;
    if (!Base() || !Base()->BarCanServe()) return;
    // The tests above change nothing. This one comes after them because a yes releases the room
    // the role is in.
    if (!CanNewInstruction(WorkState::drinkCocktail_OnPath, true)) return;
    if (Base()) roleSave->bar_Layout = Base()->PickRoom(*this, RoomType::bar);
    if (!IsPlot(roleSave->bar_Layout)) return;
    SetWorkState(WorkState::drinkCocktail_OnPath);
    if (Base()) Base()->GotoOhterRoom(*this, roleSave->bar_Layout);
}

void Role_Base::GoToTherapy() {
    if (!roleSave || m_die || IsHeroRole() || IsOnExpedition()) return;
    const WorkState now = workState();
    if (now == WorkState::therapy_OnPath || now == WorkState::therapy || engine::Time::time() < therapyPathRetryAfter) return;
    // Without a free bed the layout is RL_DOOR, so the test below fails before the gate is asked
    // and the role's present activity isn't cleared for nothing.
    const RoomLayout medical = Base() && Base()->HasFreeMedicalBed() ? Base()->PickRoom(*this, RoomType::medical_room)
                                                                     : RoomLayout::RL_DOOR;
    if (!IsPlot(medical) || !CanNewInstruction(WorkState::therapy_OnPath, true)) {
        // A forced treatment that can't start is dropped, or it would go on locking out food,
        // water and sleep. An injured role with a dorm then rests there, and SelfCheck keeps
        // asking for a bed.
        if (CompTreatment == WorkState::therapy) CompTreatment = WorkState::NONE;
        if (roleSave->roleAtts.injured && CompTreatment == WorkState::NONE && HasDorm()) ResumeInjuredDormRest();
        return;
    }
    roleSave->medical_Layout = medical;
    // Cleared only once the trip is certain, so a refused role keeps its injured rest.
    injuredDormRest = false;
    CompTreatment = WorkState::therapy;
    SetWorkState(WorkState::therapy_OnPath);
    if (Base()) Base()->GotoOhterRoom(*this, roleSave->medical_Layout);
}


// Sets the state directly, without asking the gate. The injured flag on this rest makes Sleeping
// and SleepOver return early, so it gives no stamina and doesn't end by itself.
void Role_Base::ResumeInjuredDormRest() {
    if (!HasDorm()) return;
    injuredDormRest = true;
    SetWorkState(WorkState::sleep);
    if (!IsInsideDorm() && Base()) Base()->GotoOhterRoom(*this, DormLayout());
}

// No walk is requested: the role is simply counted as being in its work room.
void Role_Base::HeroIdleWanderInWorkRoom() {
    if (!IsHeroRole() || !IsWorkerRole() || m_die) return;
    ClearOtherStatusEffects();
    SetWorkState(WorkState::NONE);
    curInRooom = WorkLayout();
}

void Role_Base::ResumeCompTreatmentAfterDismiss() {
    // A rest that was put off goes before any treatment, and the flag is cleared first so that it
    // is resumed once.
    if (resumeInjuredDormRest) { resumeInjuredDormRest = false; ResumeInjuredDormRest(); return; }
    const WorkState s = workState();
    switch (CompTreatment) {
        case WorkState::sleep:
            // In the dorm the role only needs its place again; outside it must first walk home
            // through GotoSleep.
            if (IsInsideDorm() && !begin_Sleep) {
                SetWorkState(WorkState::sleep);
                GoToDormWorkstationPos();
            } else if (!IsInsideDorm()) {
                GotoSleep();
            }
            break;
        case WorkState::eating:
            if (engine::Time::time() >= takeMealNoFoodCD) GotoCanteen(-1);
            break;
        case WorkState::drinkWater: GoToDrinkWater(); break;
        case WorkState::therapy: GoToTherapy(); break;
        default:
            if (s == WorkState::sleep || s == WorkState::sleep_OnPath) GotoSleep();
            break;
    }
}

// A role in bed may be given a job unless the sleep is forced, so ordinary sleepers can be hired
// while exhausted ones are left alone.
bool Role_Base::CanAcceptNewJobAssignment() const {
    if (m_die || workState() == WorkState::death || IsOnExpedition() || IsInCompTreatmentSelfRescue()) return false;
    const WorkState s = workState();
    if (IsLooseIdleState(s)) return true;
    if (s == WorkState::sleep_OnPath || s == WorkState::sleep) return CompTreatment != WorkState::sleep;
    return false;
}

bool Role_Base::IsInCompTreatmentSelfRescue() const {
    return injuredDormRest || resumeInjuredDormRest || CompTreatment == WorkState::sleep ||
           CompTreatment == WorkState::eating || CompTreatment == WorkState::drinkWater ||
           CompTreatment == WorkState::therapy;
}
bool Role_Base::IsInSelfRescueWorkState() const { return IsSelfRescueState(workState()); }
bool Role_Base::IsLooseIdleLikeNone() const { return IsLooseIdleState(workState()); }
// A forced meal blocks the recall even before the walk to the canteen has begun.
bool Role_Base::IsBlockingWorkstationRecall() const {
    return IsMealState(workState()) || CompTreatment == WorkState::eating;
}

// --- sleep ---

void Role_Base::BeginSleep() {
    if (shadowObj) shadowObj->SetActive(false);
    downTime_sleep = 0;
    begin_Sleep = true;
    // The flag goes at once, but exhaustedTime stays and is worn down by Sleeping as stamina
    // returns.
    if (auto* a = roleAtts()) a->exhausted = false;
    if (auto* r = Roster()) AIController::RemoveFrom(r->exhausted_worker, this);
    SurvivorHooks::Get().Emit({SurvivorEventKind::Sleep, this, workState(), workState(), curInRooom, 0});
}

void Role_Base::Sleeping(float outSleepEff, float costTime) {
    auto* a = roleAtts();
    if (!a || injuredDormRest) return;
    if (a->exhausted) BeginSleep();
    const auto& rules = SurvivorRules::Get();
    const float mx = static_cast<float>(rules.maxima[1]);
    // The gain is per call: an effect of 60 over a cost time of 30 adds 2 each time. With no
    // effect given, the role's own sleepGainPerSecond is used instead.
    float gain = costTime > 0 ? outSleepEff / costTime : 0;
    if (outSleepEff <= 0) gain = sleepGainPerSecond;
    a->_StaminaValue += gain;
    if (a->exhaustedTime > 0 && mx > 0) {
        // The time already spent exhausted shrinks in proportion to the gain. With a maximum of
        // 100 and a duration of 600, a gain of 5 takes off 30.
        a->exhaustedTime = std::max(0.0f, a->exhaustedTime - gain / mx * static_cast<float>(rules.Duration(NeedFlag::exhausted)));
    }
    if (CompTreatment == WorkState::sleep && a->_StaminaValue > static_cast<float>(rules.staminaThreshold)) {
        // Sleep is taken out of CompTreatment for a moment so that the check can choose a more
        // pressing need. If it finds one, sleep ends; if it finds none, the forced sleep is put
        // back.
        CompTreatment = WorkState::NONE;
        CheckCompTreatment();
        if (CompTreatment != WorkState::NONE && CompTreatment != WorkState::sleep) { SleepOver(); return; }
        if (CompTreatment == WorkState::NONE) CompTreatment = WorkState::sleep;
    }
    if (a->_StaminaValue >= mx) {
        a->_StaminaValue = mx;
        // A fully rested role stays in bed while sleep time lasts.
        if (!InSleepTime()) SleepOver();
    }
}

void Role_Base::SleepOver() {
    auto* a = roleAtts();
    if (!a || injuredDormRest) return;
    // A thirsty sleeper isn't woken at night or dawn when the stock can't cover one drink, as it
    // could do nothing about its thirst.
    if (begin_Sleep && (a->dehydrated1 || a->dehydrated2) && !WaterCovers(1) && Clock() && Clock()->IsNightOrDawn()) return;
    a->exhaustedTime = 0;
    StopSleepVisual();
    // The bed is given back while the state is still sleep; ConsumptionOver would no longer
    // release it.
    if (Base() && HasDorm()) Base()->ReleaseRole(*this, DormLayout(), WorkState::sleep);
    SetWorkState(WorkState::NONE);
    if (CompTreatment == WorkState::sleep) {
        CompTreatment = WorkState::NONE;
        CheckCompTreatment();
    }
    // Goes on with the day only if the check above has left no treatment set.
    if (CompTreatment == WorkState::NONE) ConsumptionOver();
    // Still idle in the dorm after all that, the role is sent to its place there.
    if (workState() == WorkState::NONE && IsInsideDorm()) GoToDormWorkstationPos();
}

void Role_Base::StopSleepVisual() {
    begin_Sleep = false;
    if (shadowObj) shadowObj->SetActive(true);
}

// --- therapy, meals, water (effects on the needs) ---

void Role_Base::Begintherapy(float gain) {
    auto* a = roleAtts();
    if (!a) return;
    addTherapy = gain;
    begin_therapy = true;
    downTime_therapy = 0;
    // The injury ends when treatment begins, not when health is full, so its timer no longer
    // counts against the role.
    a->injured = false;
    a->injuredTime = 0;
    auto* r = Roster();
    // Severe thirst is not cured by lying down: both thirst flags and the list entry then stay
    // until water or the end of treatment.
    if (!a->dehydrated2) {
        a->dehydrated1 = false;
        if (r) AIController::RemoveFrom(r->dehydrated_worker, this);
    }
    if (r) AIController::RemoveFrom(r->injured_worker, this);
}

void Role_Base::Therapying(float costTime) {
    auto* a = roleAtts();
    if (!a || costTime <= 0) return;
    // The room hands over its buffed gain; it heals over the treatment's length.
    const float mx = static_cast<float>(SurvivorRules::Get().maxima[0]);
    // With addTherapy at 50 and a cost time of 10, each call heals 5, capped at the maximum.
    a->_healthValue = std::min(mx, a->_healthValue + addTherapy / costTime);
    if (a->_healthValue >= mx) {
        // The order matters: TherapyOver settles the needs, the bed is released under the therapy
        // state, and only then may FinishActivity send the role elsewhere.
        TherapyOver();
        if (Base() && IsPlot(roleSave->medical_Layout)) Base()->ReleaseRole(*this, roleSave->medical_Layout, WorkState::therapy);
        FinishActivity(WorkState::therapy);
    }
}

// What every activity does at its end: idle, pick the corrective behaviour again, and when
// none runs, go on with the day (work, or the dorm).
void Role_Base::FinishActivity(WorkState treatment) {
    if (!roleSave || m_die || workState() == WorkState::death) return;
    SetWorkState(WorkState::NONE);
    // Clears only the treatment that has just ended; a different one stays in force.
    if (CompTreatment == treatment) CompTreatment = WorkState::NONE;
    CheckCompTreatment();
    // If the check has already set a treatment or a self-care state, ConsumptionOver would undo it
    // by resetting the state.
    if (CompTreatment == WorkState::NONE && !IsInSelfRescueWorkState()) ConsumptionOver();
}

// Rebuilding the needs from their four values puts the remaining flags and timers back to their
// defaults. This is why the role must also leave the worker lists below.
void Role_Base::TherapyOver() {
    auto* a = roleAtts();
    if (!a) return;
    begin_therapy = false;
    *a = RoleAtts{a->_healthValue, a->_StaminaValue, a->_HungerValue, a->_HydrationValue};
    // Each need leaves treatment at 30 or more: 12 becomes 30, while 80 stays 80.
    a->_healthValue = std::max(a->_healthValue, 30.0f);
    a->_StaminaValue = std::max(a->_StaminaValue, 30.0f);
    a->_HungerValue = std::max(a->_HungerValue, 30.0f);
    a->_HydrationValue = std::max(a->_HydrationValue, 30.0f);
    if (auto* r = Roster()) {
        AIController::RemoveFrom(r->exhausted_worker, this);
        AIController::RemoveFrom(r->dehydrated_worker, this);
        AIController::RemoveFrom(r->hungry_worker, this);
    }
    if (CompTreatment == WorkState::therapy) CompTreatment = WorkState::NONE;
}

// Hunger's flags and timer end as the meal starts; the value itself rises in HaveMealOver.
void Role_Base::BeginHavMeal() {
    auto* a = roleAtts();
    if (!a) return;
    deferFoodTipOnRescueFail = false;  // fed: the held-back notice is dropped
    a->hungry1 = a->hungry2 = false;
    a->hungryTime = 0;
    if (auto* r = Roster()) AIController::RemoveFrom(r->hungry_worker, this);
}

void Role_Base::HaveMealOver(int canteenFoodType) {
    auto* a = roleAtts();
    if (!a) return;
    const auto& rules = SurvivorRules::Get();
    const float add = GlobalBuffMgr::GetBuffed(BuffEffectType::FoodSatietyGain_12, rules.FoodHungerAdd(canteenFoodType));
    // At 85 of 100, a meal worth 40 ends at 100 and the surplus is lost.
    a->_HungerValue = std::min(static_cast<float>(rules.maxima[2]), a->_HungerValue + add);
    deferFoodTipOnRescueFail = false;
    a->hungry1 = a->hungry2 = false;
    a->hungryTime = 0;
    if (auto* r = Roster()) AIController::RemoveFrom(r->hungry_worker, this);
    SurvivorHooks::Get().Emit({SurvivorEventKind::Meal, this, workState(), workState(), curInRooom, canteenFoodType});
    if (pendingDrinkWaterAfterMeal) {
        pendingDrinkWaterAfterMeal = false;
        SetWorkState(WorkState::NONE);
        // Set before the call because the gate would refuse a water trip while eating is still the
        // forced treatment. If the trip is refused, it is cleared again and the normal ending
        // follows.
        CompTreatment = WorkState::drinkWater;
        if (GoToDrinkWater()) return;
        CompTreatment = WorkState::NONE;
    }
    FinishActivity(WorkState::eating);
}

void Role_Base::DrinkWaterOver() {
    auto* a = roleAtts();
    if (!a) return;
    // One drink fills the need completely, however low it was.
    a->_HydrationValue = static_cast<float>(SurvivorRules::Get().maxima[3]);
    deferWaterTipOnRescueFail = false;
    a->dehydrated1 = a->dehydrated2 = false;
    a->dehydratedTime = 0;
    if (auto* r = Roster()) {
        AIController::RemoveFrom(r->dehydrated_worker, this);
        // Left on this list, the role would be refused its next trip and would still count as a
        // drink spoken for.
        AIController::RemoveFrom(r->GoToDrinkWaterRole, this);
    }
    if (pendingMealAfterDrinkWater) {
        pendingMealAfterDrinkWater = false;
        SetWorkState(WorkState::NONE);
        CompTreatment = WorkState::eating;
        GotoCanteen(-1);
        // GotoCanteen returns nothing, so the state shows whether the trip began. If it didn't,
        // the forced meal is dropped and the normal ending follows.
        if (IsMealState(workState())) return;
        CompTreatment = WorkState::NONE;
    }
    FinishActivity(WorkState::drinkWater);
}

}  // namespace game

namespace game {

// --- what rooms ask of their workers ---

std::string Role_Base::WorkerName() const { return gameObject() ? gameObject()->name() : std::string(); }

glm::vec3 Role_Base::WorldPosition() const { return transform() ? transform()->position() : glm::vec3(0); }

void Role_Base::OnJobChanged(bool hasJob) {
    // The roster is brought up to date before the event goes out, so listeners find the new job
    // already entered.
    if (auto* r = AIController::Existing()) r->SetWorkerJob(this, hasJob);
    SurvivorHooks::Get().Emit({hasJob ? SurvivorEventKind::Hire : SurvivorEventKind::Dismissal, this, workState(), workState(),
                               WorkLayout(), 0});
}

// Stops the work and remembers the room, but releases nothing itself. The state is set directly
// because the gate could refuse the change.
void Role_Base::StopForDismissal(IWorkRoom* fromRoom) {
    DismissRooom = fromRoom;
    carrying_walk = false;
    probModel_temp = nullptr;
    SetWorkState(WorkState::NONE);
}

void Role_Base::RetryBeginWorkLater(float seconds) {
    Invoke("RetryBeginWork", [this]() {
        // Tested again when the delay ends, as the role may have changed its room or stopped
        // working by then. The room used is the one held at that time, not the one at the call.
        if (workRoom && workState() == WorkState::working) workRoom->BeginWork(this);
    }, seconds);
}

}  // namespace game
