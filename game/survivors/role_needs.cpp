// A role's needs: decay by activity, the six negative states, their priorities, fitness, the
// worst state shown and death.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/config/survivor_rules.h"
#include "game/framework/boot/debug_switches.h"
#include "game/framework/util/date_help.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/state_tables.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {

// A need is empty when its value rounded up to a whole number is 0 or less. Only a value in
// (0, 2^31) rounds up to a whole number above 0 that an int holds; 0 and below and NaN are empty,
// and so is a value too large for an int, which the conversion this was first written with
// turned into the most negative int. Two comparisons give that answer for every float without
// the rounding; the decay asks it of all four needs at once every frame (`kept` below).
bool Empty(float v) { return !(v > 0.f && v < 2147483648.f); }
// Four floats (or masks) side by side: the needs' four channels in one step.
using Lanes = float __attribute__((vector_size(16)));
using Masks = std::int32_t __attribute__((vector_size(16)));
Lanes LoadLanes(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
Masks LoadMasks(const std::int32_t* p) {
    Masks v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
// The lanes or-ed together, and whether every lane is all ones, each as two 64-bit halves.
unsigned AnyLane(Masks m) {
    std::uint64_t h[2];
    std::memcpy(h, &m, sizeof h);
    const std::uint64_t x = h[0] | h[1];
    return static_cast<unsigned>(x | (x >> 32));
}
// For comparison masks (each lane all ones or all zeros): on x86 the lanes' sign bits in one
// step; elsewhere (the phones' ARM) the two halves together.
bool EveryLane(Masks m) {
#if defined(__SSE__)
    return __builtin_ia32_movmskps(std::bit_cast<Lanes>(m)) == 0xF;
#else
    std::uint64_t h[2];
    std::memcpy(h, &m, sizeof h);
    return (h[0] & h[1]) == ~std::uint64_t{0};
#endif
}
bool InBattleTime() {
    auto* c = SurvivorHooks::Get().time.get();
    return c && c->InBattleTime();
}
float Uniform(float lo, float hi) { return engine::Random::Range(lo, hi); }

}  // namespace

void SurvivorRules::LoadFromTables() {
    serial.value = Serial::Next();
    decay = EmployeeAttrDecay_ExcleData::GetArray();
    debuff = EmployeeDebuff_ExcleData::GetArray();
    const auto& base = EmployeeBaseAttr_ExcleData::GetArray();
    if (!base.empty()) {
        const auto& b = base[0];
        maxima = {b.HealthMaxValue, b.StaminaMaxValue, b.HungerMaxValue, b.HydrationMaxValue};
        staminaThreshold = b.staminaThreshold;
        hungerLimit = b.hungerLimit;
    }
    // The hunger each dish kind gives comes from the rule hub (the same values its screens show).
    const auto& adds = GlobalMethod::Ins()->CanteenFoodHungerAdds;
    canteenFoodHungerAdds.assign(adds.begin(), adds.end());
    if (auto* mgr = GameDataMgr::InsIfAlive(); mgr && mgr->data) {
        healthBarUnlocked = mgr->data->healthBarUnlocked;
        waterResourceAttrUnlock = mgr->data->waterResourceAttrUnlock;
        guideOver = static_cast<int>(mgr->data->guideStep) >= 8;
    }
    // The developer's needs refill works in the Debug model only.
    autoRecoveryAttribute = DebugSwitches::autoRecoveryAttribute && DateHelp::IsDebugModel();
}

bool Role_Base::GameWaterCovers(int drinks) {
    auto* mgr = GameDataMgr::InsIfAlive();
    return mgr && mgr->data && mgr->CheckResNum(ResType::Water, drinks, false);
}

namespace {

[[gnu::noinline]] void FillDecayPlan(Role_Base::DecayPlan& p, WorkState s, const SurvivorRules& rules) {
    p.filled = true;
    p.state = s;
    p.rulesSerial = rules.serial.value;
    p.row = survivor_rules::DecayRow(static_cast<int>(s), static_cast<int>(rules.decay.size()));
    const auto& row = rules.decay[static_cast<std::size_t>(p.row)];
    const bool working = s == WorkState::working;
    for (std::size_t i = 0; i < 4; ++i) {
        // At work a channel steps on its period whatever it is (a missing entry counts as 60 s);
        // in any other activity a period of 0 or less never steps.
        p.period[i] = static_cast<float>(survivor_rules::StepPeriod(row, working ? 1 : p.row, static_cast<int>(i)));
        p.stepBit[i] = working || p.period[i] > 0 ? 1 << i : 0;
    }
}

}  // namespace

const Role_Base::DecayPlan& Role_Base::DecayPlanFor(WorkState s, const SurvivorRules& rules) {
    DecayPlan& p = decayPlan_;
    if (!p.filled || p.state != s || p.rulesSerial != rules.serial.value) FillDecayPlan(p, s, rules);
#ifndef NDEBUG
    // The kept plan is the rows' own answer (a row changed in place would not be seen).
    DecayPlan fresh;
    FillDecayPlan(fresh, s, rules);
    assert(fresh.row == p.row && fresh.period == p.period && fresh.stepBit == p.stepBit);
#endif
    return p;
}

// One frame's decay of a survivor with a save who is not on an expedition. Inline in the frame,
// which has already read both.
[[gnu::always_inline]] inline void Role_Base::DecayStep(float dt, RoleSave& save) {
    const auto& rules = SurvivorRules::Get();
    if (!rules.guideOver || rules.decay.empty()) return;
    RoleAtts* a = &save.roleAtts;
    const WorkState s = save.curState;
    const DecayPlan& plan = DecayPlanFor(s, rules);
    // Every channel's timer runs each frame, the four side by side (each lane the same single
    // add as alone); a channel steps once its timer is no longer below its period.
    Lanes t = LoadLanes(downTime_attPay.data());
    t += dt;
    std::memcpy(downTime_attPay.data(), &t, sizeof t);
    const Masks d = ~(t < LoadLanes(plan.period.data())) & LoadMasks(plan.stepBit.data());
    // A survivor on its post does not thirst while the battle is on: asked only when thirst could
    // move (a channel steps or a need is empty), and nothing between the two askings changes it.
    if (const unsigned due = AnyLane(d)) PayDueNeeds(due, s, rules, IsCombatRole() && InBattleTime());
    if (s == WorkState::therapy) return;
    // Each negative state starts from its need being empty: with none empty nothing does.
    const Lanes needs = {a->_healthValue, a->_StaminaValue, a->_HungerValue, a->_HydrationValue};
    const Masks kept = (needs > 0.f) & (needs < 2147483648.f);
    if (!EveryLane(kept)) StepNegativeStates(dt, s, rules, IsCombatRole() && InBattleTime());
}

void Role_Base::RoleAttDecay_Update(float dt) {
    if (roleSave && !IsOnExpedition()) DecayStep(dt, *roleSave);
}

// --- the frame ---

// Most frames of a survivor call nothing: its bubbles hold, no once-a-second check or roll is due,
// no decay channel steps and no need is empty. Such a frame only adds the frame to its timers, and
// Update finds it with plain reads before it writes anything (the same single adds the full frame
// makes); any other frame, and every fighting hero's, dead or bedless survivor's, is the full one.
void Role_Base::Update() {
    if (!inited_) return;
    RoleSave* const save = roleSave;
    if (!save) return;
    const WorkState s = save->curState;
    if (s != bubbleState_ || !(engine::Time::unscaledTime() < bubblePollTime_)) return UpdateFull();
    const float dt = engine::Time::deltaTime();
    const float selfCheck = selfCheckTimer_ + dt;
    if (!(selfCheck < 1.0f)) return UpdateFull();
    if (save->boundHeroId > 0) {
        // A hero's survival tick runs only in battle: out of it the frame ends at the check's timer.
        if (s == WorkState::battle) return UpdateFull();
        selfCheckTimer_ = selfCheck;
        return;
    }
    const float roll = doweTime + dt;
    if (roll > 5 || m_die || s == WorkState::death || static_cast<int>(save->dorm_Layout) <= 10 || save->exploreIng ||
        save->exploreCarIndex >= 0)
        return UpdateFull();
    const float therapy = downTime_therapy + dt;
    const float sleep = downTime_sleep + dt;
    if ((begin_therapy && therapy >= 1) || (begin_Sleep && sleep >= 1)) return UpdateFull();
    const auto& rules = SurvivorRules::Get();
    const bool decays = rules.guideOver && !rules.decay.empty();
    Lanes t = LoadLanes(downTime_attPay.data());
    if (decays) {
        const DecayPlan& plan = decayPlan_;
        if (!plan.filled || plan.state != s || plan.rulesSerial != rules.serial.value) return UpdateFull();
#ifndef NDEBUG
        (void)DecayPlanFor(s, rules);  // checks the kept plan against the rows
#endif
        t += dt;
        // No channel steps: each timer is below its period or its channel never steps.
        const Masks waits = (t < LoadLanes(plan.period.data())) | (LoadMasks(plan.stepBit.data()) == 0);
        if (!EveryLane(waits)) return UpdateFull();
        if (s != WorkState::therapy) {
            const RoleAtts& a = save->roleAtts;
            const Lanes needs = {a._healthValue, a._StaminaValue, a._HungerValue, a._HydrationValue};
            if (!EveryLane((needs > 0.f) & (needs < 2147483648.f))) return UpdateFull();
        }
    }
    selfCheckTimer_ = selfCheck;
    if (begin_therapy) downTime_therapy = therapy;
    if (begin_Sleep) downTime_sleep = sleep;
    if (decays) std::memcpy(downTime_attPay.data(), &t, sizeof t);
    doweTime = roll;
}

// Out of line, so the quiet frame above saves no registers.
[[gnu::noinline]] void Role_Base::UpdateFull() {
    if (!inited_ || !roleSave) return;
    UpdateBubbles();  // looks: the need and countdown bubbles
    const float dt = engine::Time::deltaTime();
    selfCheckTimer_ += dt;
    if (selfCheckTimer_ >= 1.0f && !m_die && workState() != WorkState::death) {
        selfCheckTimer_ = 0;
        SelfCheck();
    }
    if (!ShouldRunSurvivalSim()) return;  // turns the wall's heroes away too
    // The survival tick.
    if (m_die || workState() == WorkState::death) return;
    if (IsHeroRole() && workState() != WorkState::battle) return;
    if (begin_therapy && (downTime_therapy += dt) >= 1) {
        downTime_therapy = 0;
        Therapying(1);
    }
    if (begin_Sleep && (downTime_sleep += dt) >= 1) {
        downTime_sleep = 0;
        Sleeping(0, 1);
    }
    if (IsOnExpedition()) return;
    if (roleSave) DecayStep(dt, *roleSave);
    if ((doweTime += dt) > 5) {
        doweTime = 0;
        const auto s = static_cast<int>(workState());
        if (s < 7 || s == 20 || s == 21) {
            if (SurvivorRules::Get().barProbability >= engine::Random::Range(0, 100)) GotoBarRoom();
        }
    }
}

[[gnu::noinline]] void Role_Base::StepNegativeStates(float dt, WorkState s, const SurvivorRules& rules, bool hydrationPaused) {
    auto* a = roleAtts();
    if (rules.healthBarUnlocked && Empty(a->_healthValue)) {
        if (!a->injured) BeginInjured();
        a->injuredTime += dt;
        if (a->injuredTime >= static_cast<float>(rules.Duration(NeedFlag::injured))) {
            const auto* r = rules.Debuff(NeedFlag::injured);
            RoleDeath(r ? r->IsDeadly : 0, PeopleTipState::DeathBySick);
            if (m_die) return;
        }
    }
    if (Empty(a->_StaminaValue) && s != WorkState::sleep) {
        if (!a->exhausted) BeginExhausted();
        a->exhaustedTime += dt;
        if (a->exhaustedTime >= static_cast<float>(rules.Duration(NeedFlag::exhausted))) {
            const auto* r = rules.Debuff(NeedFlag::exhausted);
            RoleDeath(r ? r->IsDeadly : 0, PeopleTipState::DeathBySleep);
            if (m_die) return;
        }
    }
    if (Empty(a->_HungerValue) && !IsMealState(workState())) {
        if (!a->hungry1) BeginHungry1();
        a->hungryTime += dt;
        if (!a->hungry2 && a->hungryTime >= static_cast<float>(rules.Duration(NeedFlag::hungry1))) BeginHungry2();
        if (a->hungryTime >= static_cast<float>(rules.Duration(NeedFlag::hungry2))) {
            const auto* r = rules.Debuff(NeedFlag::hungry2);
            RoleDeath(r ? r->IsDeadly : 0, PeopleTipState::DeathByFood);
            if (m_die) return;
        }
    }
    if (!hydrationPaused && Empty(a->_HydrationValue) && workState() != WorkState::drinkWater) {
        if (!a->dehydrated1 && !a->dehydrated2) BeginDehydrated1();
        a->dehydratedTime += dt;
        if (!a->dehydrated2 && a->dehydratedTime >= static_cast<float>(rules.Duration(NeedFlag::dehydrated1))) BeginDehydrated2();
        if (a->dehydratedTime >= static_cast<float>(rules.Duration(NeedFlag::dehydrated2))) {
            const auto* r = rules.Debuff(NeedFlag::dehydrated2);
            RoleDeath(r ? r->IsDeadly : 0, PeopleTipState::DeathByWater);
        }
    }
}

[[gnu::noinline]] void Role_Base::PayDueNeeds(unsigned due, WorkState s, const SurvivorRules& rules, bool hydrationPaused) {
    auto* a = roleAtts();
    const auto& row = rules.decay[static_cast<std::size_t>(decayPlan_.row)];
    for (int i = 0; i < 4; ++i) {
        if (!(due & (1u << i))) continue;
        downTime_attPay[static_cast<std::size_t>(i)] = 0;
        if (s == WorkState::working && i == 1) {
            if (WorkRoom() != WorkRoomKind::Canteen) {
                const float factor = AttrLossGlobalFactor();
                const float cost = GlobalBuffMgr::GetBuffed(BuffEffectType::SurvivorStaminaConsume_5, workingStaminaCost);
                a->_StaminaValue = std::max(0.0f, a->_StaminaValue - cost * factor);
            }
            continue;
        }
        const float factor = AttrLossGlobalFactor();
        switch (i) {
            case 0:
                if (rules.healthBarUnlocked && row.HealthPerMin > 0 && s != WorkState::therapy) {
                    const float loss = row.HealthPerMin * GlobalBuffMgr::GetBuffed(BuffEffectType::SickChance_13, 1) * factor;
                    a->_healthValue = std::max(0.0f, a->_healthValue - loss);
                }
                break;
            case 1:
                if (row.StaminaPerMin > 0 && s != WorkState::sleep) {
                    const float loss = GlobalBuffMgr::GetBuffed(BuffEffectType::SurvivorStaminaConsume_5, row.StaminaPerMin) * factor;
                    a->_StaminaValue = std::max(0.0f, a->_StaminaValue - loss);
                }
                break;
            case 2:
                if (!IsMealState(s)) {
                    const float amount = survivor_rules::HungerStep(row, Uniform);
                    if (amount > 0) {
                        const float loss = GlobalBuffMgr::GetBuffed(BuffEffectType::SurvivorHungerConsume_4, amount) * factor;
                        a->_HungerValue = std::max(0.0f, a->_HungerValue - loss);
                    }
                }
                break;
            case 3:
                if (rules.waterResourceAttrUnlock && !hydrationPaused && row.HydrationPerMin > 0 && s != WorkState::drinkWater) {
                    a->_HydrationValue = std::max(0.0f, a->_HydrationValue - row.HydrationPerMin * factor);
                }
                break;
            default: break;
        }
        if (rules.autoRecoveryAttribute) {
            float* v[4] = {&a->_healthValue, &a->_StaminaValue, &a->_HungerValue, &a->_HydrationValue};
            for (std::size_t k = 0; k < 4; ++k)
                if (Empty(*v[k])) *v[k] = static_cast<float>(rules.maxima[k]);
        }
    }
}

namespace {

int PriorityOf(NeedFlag f) {
    const auto* r = SurvivorRules::Get().Debuff(f);
    return r ? r->Priority : 0;
}
bool Forces(NeedFlag f) {
    const auto* r = SurvivorRules::Get().Debuff(f);
    return r && r->ForceBehavior;
}

}  // namespace

bool Role_Base::BeginGuard(bool injuredHandler) const {
    if (IsHeroRole() && (injuredHandler || workState() != WorkState::battle)) return false;
    return true;
}

void Role_Base::BeginInjured() {
    auto* a = roleAtts();
    if (!a || !BeginGuard(true)) return;
    if (auto* r = AIController::Existing(); r && !AIController::Contains(r->injured_worker, this)) {
        AIController::AddOnce(r->injured_worker, this);
        GlobalMethod::Ins()->OnPeopleSick();
        if (auto* t = SurvivorHooks::Get().tutorial.get()) t->TryCheckTriggerMedical();
    }
    a->injured = true;
    if (!CheckPriority(PriorityOf(NeedFlag::injured))) return;
    const bool resting = injuredDormRest || workState() == WorkState::therapy_OnPath || workState() == WorkState::therapy;
    auto* base = SurvivorHooks::Get().base.get();
    if (Forces(NeedFlag::injured) && !resting) {
        GoToTherapy();
    } else if (resting && base && base->HasMedicalRoom()) {
        if (base->HasFreeMedicalBed()) GoToTherapy();
        else ResumeInjuredDormRest();
    }
}

void Role_Base::BeginExhausted() {
    auto* a = roleAtts();
    if (!a || !BeginGuard(false)) return;
    if (auto* r = AIController::Existing()) AIController::AddOnce(r->exhausted_worker, this);
    a->exhausted = true;
    if (CheckPriority(PriorityOf(NeedFlag::exhausted)) && Forces(NeedFlag::exhausted)) {
        CompTreatment = WorkState::sleep;
        GotoSleep();
    }
}

void Role_Base::BeginHungerStage(NeedFlag f) {
    auto* a = roleAtts();
    if (!a || !BeginGuard(false)) return;
    if (auto* r = AIController::Existing(); r && !AIController::Contains(r->hungry_worker, this)) {
        AIController::AddOnce(r->hungry_worker, this);
        // The hungry notice, held back while the survivor can feed itself (shown if that fails).
        if (CanSelfRescueHungryAtTrigger(f)) deferFoodTipOnRescueFail = true;
        else GlobalMethod::Ins()->OnPeopleHungry();
    }
    (f == NeedFlag::hungry1 ? a->hungry1 : a->hungry2) = true;
    if (CheckPriority(PriorityOf(f)) && Forces(f)) {
        auto* base = SurvivorHooks::Get().base.get();
        if (base && base->HasCanteen() && engine::Time::time() >= takeMealNoFoodCD) {
            CompTreatment = WorkState::eating;
            GotoCanteen(-1);
            if (workState() != WorkState::eat_OnPat) CompTreatment = WorkState::NONE;
        }
    }
}

void Role_Base::BeginHungry1() { BeginHungerStage(NeedFlag::hungry1); }
void Role_Base::BeginHungry2() { BeginHungerStage(NeedFlag::hungry2); }

void Role_Base::BeginThirstStage(NeedFlag f) {
    auto* a = roleAtts();
    if (!a || !BeginGuard(false)) return;
    if (f == NeedFlag::dehydrated1 && workState() == WorkState::therapy) return;
    if (auto* r = AIController::Existing(); r && !AIController::Contains(r->dehydrated_worker, this)) {
        AIController::AddOnce(r->dehydrated_worker, this);
        if (CanSelfRescueThirstyAtTrigger(f)) deferWaterTipOnRescueFail = true;
        else GlobalMethod::Ins()->OnPeopleThirsty();
    }
    (f == NeedFlag::dehydrated1 ? a->dehydrated1 : a->dehydrated2) = true;
    if (!(CheckPriority(PriorityOf(f)) && Forces(f))) return;
    if (workState() == WorkState::eating) {
        pendingDrinkWaterAfterMeal = true;
        return;
    }
    if (begin_Sleep && !WaterCovers(1)) return;
    CompTreatment = WorkState::drinkWater;
    if (!GoToDrinkWater()) CompTreatment = WorkState::NONE;
}

bool Role_Base::CanSelfRescueHungryAtTrigger(NeedFlag f) const {
    if (!CheckPriority(PriorityOf(f)) || !Forces(f)) return false;
    auto* base = SurvivorHooks::Get().base.get();
    return IsMealState(workState()) || (base && base->HasCanteen() && engine::Time::time() >= takeMealNoFoodCD);
}

bool Role_Base::CanSelfRescueThirstyAtTrigger(NeedFlag f) {
    if (!CheckPriority(PriorityOf(f)) || !Forces(f)) return false;
    return WaterCovers(1);  // asleep or awake, water can be had
}

void Role_Base::TryShowFoodTipOnSelfRescueFail() {
    if (!deferFoodTipOnRescueFail) return;
    deferFoodTipOnRescueFail = false;
    auto* a = roleAtts();
    if (a && (a->hungry1 || a->hungry2))
        GlobalMethod::Ins()->OnPeopleHungry();
}

void Role_Base::TryShowWaterTipOnSelfRescueFail() {
    if (!deferWaterTipOnRescueFail) return;
    deferWaterTipOnRescueFail = false;
    auto* a = roleAtts();
    if (a && (a->dehydrated1 || a->dehydrated2))
        GlobalMethod::Ins()->OnPeopleThirsty();
}

void Role_Base::BeginDehydrated1() { BeginThirstStage(NeedFlag::dehydrated1); }
void Role_Base::BeginDehydrated2() { BeginThirstStage(NeedFlag::dehydrated2); }

void Role_Base::CheckCompTreatment() {
    auto* a = roleAtts();
    if (!a || IsMealState(workState()) || CompTreatment == WorkState::eating) return;
    CompTreatment = WorkState::NONE;
    if (a->injured) { a->injured = false; BeginInjured(); }
    if (a->exhausted) { a->exhausted = false; BeginExhausted(); }
    if (a->hungry1) { a->hungry1 = false; BeginHungry1(); }
    if (a->hungry2) { a->hungry2 = false; BeginHungry2(); }
    if (a->dehydrated1) { a->dehydrated1 = false; BeginDehydrated1(); }
    if (a->dehydrated2) { a->dehydrated2 = false; BeginDehydrated2(); }
}

bool Role_Base::CheckPriority(int priority) const {
    const auto* a = roleAtts();
    if (!a || workState() == WorkState::battle) return true;
    const std::pair<bool, NeedFlag> order[] = {
        {a->injured, NeedFlag::injured},   {a->exhausted, NeedFlag::exhausted},     {a->hungry1, NeedFlag::hungry1},
        {a->hungry2, NeedFlag::hungry2},   {a->dehydrated1, NeedFlag::dehydrated1}, {a->dehydrated2, NeedFlag::dehydrated2},
    };
    for (const auto& [on, f] : order)
        if (on && PriorityOf(f) > priority) return false;
    return true;
}

bool Role_Base::IsCanWork_health() const {
    const auto* a = roleAtts();
    if (IsHeroRole() || !a) return true;
    return a->hungryTime <= 0 && a->dehydratedTime <= 0 && a->injuredTime <= 0 && a->exhaustedTime <= 0;
}

bool Role_Base::IsCanWork_noHealth() const {
    const auto* a = roleAtts();
    if (IsHeroRole() || !a) return true;
    const auto& rules = SurvivorRules::Get();
    const std::pair<bool, NeedFlag> order[] = {
        {a->injured, NeedFlag::injured},         {a->exhausted, NeedFlag::exhausted}, {a->dehydrated2, NeedFlag::dehydrated2},
        {a->hungry1, NeedFlag::hungry1},         {a->hungry2, NeedFlag::hungry2},     {a->dehydrated1, NeedFlag::dehydrated1},
    };
    for (const auto& [on, f] : order) {
        const auto* r = rules.Debuff(f);
        if (on && r && !r->CanWork) return false;
    }
    return true;
}

bool Role_Base::UnableWork() const {
    if (IsHeroRole() || IsCanWork_health()) return false;
    return !IsCanWork_noHealth();
}

float Role_Base::GetWorkEfficiencyRate() const {
    const auto* a = roleAtts();
    if (IsHeroRole() || !a) return 1.0f;
    std::vector<int> active;
    if (a->injured) active.push_back(0);
    if (a->exhausted) active.push_back(1);
    if (a->dehydrated1) active.push_back(2);
    if (a->dehydrated2) active.push_back(3);
    if (a->hungry1) active.push_back(4);
    if (a->hungry2) active.push_back(5);
    return survivor_rules::WorkEfficiency(SurvivorRules::Get().debuff, active, false);
}

NegativeState Role_Base::MostSevereState() {
    curMostState.clear();
    const auto* a = roleAtts();
    if (!a) return NegativeState::normal;
    if (a->injured) curMostState.emplace_back(NegativeState::injured, a->_healthValue);
    if (a->exhausted) curMostState.emplace_back(NegativeState::exhausted, a->_StaminaValue);
    if (a->hungry1) curMostState.emplace_back(NegativeState::hungry, a->_HungerValue);
    if (a->dehydrated1) curMostState.emplace_back(NegativeState::dehydrated, a->_HydrationValue);
    NegativeState best = NegativeState::normal;
    float lowest = 10000;
    for (const auto& [st, v] : curMostState)
        if (v < lowest) { lowest = v; best = st; }
    return best;
}

bool Role_Base::IsSuppressedDeathUntilCombatEnds() const {
    if (InBattleTime() && workState() == WorkState::battle) return true;
    auto* c = SurvivorHooks::Get().combat.get();
    return c && c->CombatExists() && c->CombatBegun() && battletIng;
}

PeopleTipState Role_Base::GetAttrDeathTipState() const {
    const auto* a = roleAtts();
    if (!a) return PeopleTipState::Death;
    const auto& rules = SurvivorRules::Get();
    auto reached = [&](float t, NeedFlag f) { return t > 0 && t >= static_cast<float>(rules.Duration(f)); };
    if (reached(a->injuredTime, NeedFlag::injured)) return PeopleTipState::DeathBySick;
    if (reached(a->exhaustedTime, NeedFlag::exhausted)) return PeopleTipState::DeathBySleep;
    if (reached(a->hungryTime, NeedFlag::hungry2)) return PeopleTipState::DeathByFood;
    if (reached(a->dehydratedTime, NeedFlag::dehydrated2)) return PeopleTipState::DeathByWater;
    return PeopleTipState::Death;
}

void Role_Base::RoleDeath(int isDeadly, PeopleTipState reason) {
    if (!roleSave || workState() == WorkState::death || m_die || IsSuppressedDeathUntilCombatEnds()) return;
    injuredDormRest = false;
    m_die = true;
    ClearOtherStatusEffects();
    auto* base = SurvivorHooks::Get().base.get();
    if (base) {
        for (RoomLayout l : {roleSave->medical_Layout, roleSave->canteen_Layout, roleSave->work_Layout, roleSave->dorm_Layout})
            if (static_cast<int>(l) > 10) base->ReleaseRole(*this, l, WorkState::death);
    }
    roleSave->canteen_Layout = RoomLayout::RL_DOOR;
    SetWorkState(WorkState::death);
    engine::Log::Info("员工死亡");
    // The grave stands where the survivor fell; its template carries its life (10 s).
    if (PoolMgr* pool = PoolMgr::Ins()) pool->Spawn("mubei", nullptr, transform()->position(), [](engine::Transform*) {});
    SurvivorHooks::Get().Emit({SurvivorEventKind::Death, this, WorkState::death, WorkState::death, curInRooom,
                               static_cast<int>(reason)});
    // The chapter forgets the save and the roster the role. The body of one that falls outright, or
    // outside the plots' rooms, goes at once; one that dies inside a room walks out to the
    // newcomers' point first and goes there.
    const bool walkOut = isDeadly != 1 && static_cast<int>(curInRooom) > 10;
    if (auto* r = AIController::Existing()) r->OnRoleDied(*this, walkOut);
}

}  // namespace game
