// Role_Base, combat posts: how a survivor reaches its wall slot or tower and decides it already
// stands there, the morning self-care of defenders, the switch between life and battle models,
// and the restore steps of roles whose save says they were fighting, eating or heading for
// therapy. The wall itself is reached through SurvivorHooks::combat (the battle fills it).
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/config/survivor_rules.h"
#include "game/state/global_buff_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_move.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {
ISurvivorCombatHooks* Wall() { return SurvivorHooks::Get().combat.get(); }
bool InBattleTime() {
    auto* c = SurvivorHooks::Get().time.get();
    return c && c->InBattleTime();
}
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.f;
    return glm::distance(a, b);
}
}  // namespace

// A survivor without a valid post asks the door for one; a wall hero takes the hero slot.
bool Role_Base::TakeWallSlot(ISurvivorCombatHooks& wall) {
    if (IsWallBattleHero()) return wall.WallAddHero(*this);
    const int posts = wall.WallPostCount();
    if (posts <= 0) return false;
    const int slot = roleSave->wallIndex;
    return (slot >= 0 && slot < posts) || wall.WallAddRole(*this);
}

void Role_Base::GotoCombat() {
    if (battleTower || (roleSave && roleSave->towerIndex >= 0)) GotoCombat_Tower();
    else GotoCombat_Wall();
}

// The tower resolves through the towers' crew wiring (battleTower, else the saved towerIndex).
void Role_Base::GotoCombat_Tower() {
    if (!roleSave || !towerWalk) return;
    if (!CanNewInstruction(WorkState::battle, true)) return;
    towerWalk(*this, true);
}

void Role_Base::GotoCombat_Wall() {
    ISurvivorCombatHooks* wall = Wall();
    if (!roleSave || !wall || !wall->WallReady()) return;
    if (!CanNewInstruction(WorkState::battle, true)) return;
    if (!TakeWallSlot(*wall)) return;
    const bool atPost = IsAtCombatStandbyPost();
    SetWorkState(WorkState::battle);
    if (atPost) wall->WallBeginWork(*this);
    else wall->GotoWallPos(roleSave->wallIndex, *this);
}

void Role_Base::GotoCombatOrStandby() {
    if (InBattleTime()) GotoCombat();
    else GotoCombatStandby();
}

void Role_Base::GotoCombatStandby() {
    if (battleTower || (roleSave && roleSave->towerIndex >= 0)) GotoCombatStandby_Tower();
    else GotoCombatStandby_Wall();
}

void Role_Base::GotoCombatStandby_Tower() {
    if (CanGotoCombatStandby() && towerWalk) towerWalk(*this, false);
}

void Role_Base::GotoCombatStandby_Wall() {
    ISurvivorCombatHooks* wall = Wall();
    if (!CanGotoCombatStandby() || !wall || !wall->WallReady()) return;
    if (!TakeWallSlot(*wall)) return;
    if (!IsAtCombatStandbyPost()) wall->GotoWallPos(roleSave->wallIndex, *this);
}

bool Role_Base::CanGotoCombatStandby() const {
    return roleSave && !IsOnExpedition() && IsCombatRole() && workState() != WorkState::battle;
}

bool Role_Base::IsAtCombatStandbyPost() const {
    if (!roleSave || !IsCombatRole() || battletIng || workState() != WorkState::NONE || DismissRooom) return false;
    if (aiMove && aiMove->beginMove) return false;
    if (battleTower || roleSave->towerIndex >= 0) return false;  // tower posts come with the towers
    ISurvivorCombatHooks* wall = Wall();
    if (roleSave->wallIndex < 0 || curInRooom != RoomLayout::RL_Wall || !wall || !wall->WallReady()) return false;
    return FlatDistance(transform()->position(), wall->WallAnchor(roleSave->wallIndex)) <= CombatPostReach;
}

bool Role_Base::TryCombatSelfCareOnMorning() {
    if (IsWallBattleHero()) return false;
    auto* a = roleAtts();
    if (!a) return false;
    const auto& rules = SurvivorRules::Get();
    auto forcing = [&](NeedFlag f) {
        const auto* r = rules.Debuff(f);
        return r && r->ForceBehavior && CheckPriority(r->Priority);
    };
    if (a->injured && forcing(NeedFlag::injured)) {
        GoToTherapy();
        return true;
    }
    if ((a->hungry2 && forcing(NeedFlag::hungry2)) || (a->hungry1 && forcing(NeedFlag::hungry1))) {
        GotoCanteen(-1);
        return true;
    }
    if ((a->dehydrated2 && forcing(NeedFlag::dehydrated2)) || (a->dehydrated1 && forcing(NeedFlag::dehydrated1))) {
        GoToDrinkWater();
        return true;
    }
    return false;
}

void Role_Base::HideLifeVisualForCombat() {
    if (probModel_temp) probModel_temp->SetActive(false);
    if (model) model->SetActive(false);
    if (shadowObj) shadowObj->SetActive(false);
}

void Role_Base::ShowLifeVisualAfterCombat() {
    if (model) model->SetActive(true);
    if (shadowObj) shadowObj->SetActive(true);
}

std::string Role_Base::GetBattleSoldierBasePrefabName(bool isMen) {
    return isMen ? "BattleMenSoldier_Base" : "BattleWomanSoldier_Base";
}

bool Role_Base::BattleSoldierModelNameMatches(bool isMen, const std::string& modelObjectName) {
    return modelObjectName.find(isMen ? "BattleMenSoldier" : "BattleWomanSoldier") != std::string::npos;
}

void Role_Base::LeaveWallBattleVisual() {
    if (roleSave && roleSave->wallIndex >= 0)
        if (ISurvivorCombatHooks* wall = Wall()) wall->WallClearBattleVisual(*this);
}

// ---- restoring from the save ----

void Role_Base::RestoreCombatAtPostOnLoad() {
    if (!roleSave || (roleSave->towerIndex < 0 && roleSave->wallIndex < 0)) return;
    PostStopMoving();
    SettleMealStateOnLoad();
    CompTreatment = WorkState::NONE;
    if (roleSave->towerIndex >= 0) return;  // tower posts come with the towers
    ISurvivorCombatHooks* wall = Wall();
    if (!wall || !wall->WallReady()) return;
    // The door lists the role again: its own slot when still valid and free, else a new one; with
    // none left the role stays idle and off the wall.
    const bool taken = IsWallBattleHero() ? wall->WallAddHero(*this) : wall->WallAddRole(*this);
    if (!taken) {
        engine::Log::Warning("survivor " + WorkerName() + ": wall slot " + std::to_string(roleSave->wallIndex) +
                             " cannot be restored; idle");
        roleSave->wallIndex = -1;
        PostSetJob(false);
        return;
    }
    transform()->SetPosition(wall->WallAnchor(roleSave->wallIndex));
    wall->WallSyncRoute(*this);
    SetWorkState(WorkState::battle);
    wall->WallBeginWork(*this);
}

void Role_Base::SettleMealStateOnLoad() {
    if (!roleSave) return;
    const WorkState s = workState();
    const bool meal = s == WorkState::eat_OnPat || s == WorkState::eat_Queue || s == WorkState::eat_TakeMeal ||
                      s == WorkState::eating;
    if (!meal) return;
    BeginHavMeal();
    auto* a = roleAtts();
    const auto& rules = SurvivorRules::Get();
    const float add = GlobalBuffMgr::GetBuffed(BuffEffectType::FoodSatietyGain_12, rules.FoodHungerAdd(roleSave->canteenFoodType));
    a->_HungerValue = std::min(static_cast<float>(rules.maxima[2]), a->_HungerValue + add);
    pendingDrinkWaterAfterMeal = false;
    probModel_temp = nullptr;
}

void Role_Base::ReconcileHungryDebuffOnLoad() {
    auto* a = roleAtts();
    if (!a || IsOnExpedition() || !(a->hungry1 || a->hungry2)) return;
    if (auto* r = AIController::Existing()) AIController::AddOnce(r->hungry_worker, this);
    CheckCompTreatment();
}

void Role_Base::ResumeTherapyRequestOnLoad() {
    SetWorkState(WorkState::NONE);
    if (IsCombatRole() && InBattleTime()) GotoCombat();
    else GoToTherapy();
}

// ---- ICombatRole ----

void Role_Base::PostSetJob(bool haveJob) {
    if (auto* r = AIController::Existing()) r->SetWorkerJob(this, haveJob);
    else if (roleSave) roleSave->jobId = haveJob ? 99 : 0;
}

void Role_Base::PostSetRoute(RoomLayout in, const std::string& posName) {
    curInRooom = in;
    curPos_Name = posName;
    // The router names the leg from the post by it ("RL_Wall_2"), and saved paths are keyed so.
    walkRoute.curPos_Name = posName;
    if (in == RoomLayout::RL_Wall && roleSave && roleSave->wallIndex >= 0) walkRoute.wallPosIndex = roleSave->wallIndex;
    if (aiMove) aiMove->inRoom = false;
}

void Role_Base::PostUnderRoleParent() {
    if (auto* r = AIController::Existing(); r && r->roleParent) transform()->SetParent(r->roleParent->transform(), true);
}

void Role_Base::PostStopMoving() {
    if (aiMove) aiMove->StopAllState();
}

void Role_Base::PostEndConsumption() { CompTreatment = WorkState::NONE; }

}  // namespace game
