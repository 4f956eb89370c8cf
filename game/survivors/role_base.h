// The behaviour on every survivor and hero: its links to its rooms, what it is doing
// (WorkState), the corrective behaviour it is carrying out (CompTreatment), its needs and the
// little machines of sleep, meals, water and therapy. Rooms, the router and the clock's windows
// are reached through SurvivorHooks (survivor_hooks.h); the day segments see a role as an
// IClockRole.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/config/seam.h"
#include "game/config/tables.h"
#include "game/state/clock_hooks.h"
#include "game/state/combat_role.h"
#include "game/state/hub_hooks.h"
#include "game/state/path_role.h"
#include "game/state/queue_diner.h"
#include "game/state/role_save.h"
#include "game/state/room_worker.h"
#include "game/state/service_guest.h"
#include "game/state/staff_role.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class Animator;
class AnimatorOverrideController;
}  // namespace anim
}

namespace game {

// Rooms, towers and movers are owned by their own subsystems; a role only links to them.
class RoomBase;
class Room_Dorm;
class Room_Medical;
class Room_Canteen;
class Tower;
class Role_Move;
class RoleBoneCol;
class RoomState_Assart;
class Role_Battle;
class ISurvivorCombatHooks;
class RoleAnima_Rand;
class Aubble_RoleAtts;
class Aubble_RoleCD;
enum class RoleCDType : int;
class AnimatorOverrideController;

// The worst condition shown for a role.
enum class NegativeState : std::int32_t { normal = 0, injured = 1, exhausted = 2, hungry = 3, dehydrated = 4 };


// The flag positions of the negative-state rows.
enum class NeedFlag : int { injured = 0, exhausted = 1, dehydrated1 = 2, dehydrated2 = 3, hungry1 = 4, hungry2 = 5 };

// The table rows and account switches the needs read. The roster fills it from the tables at
// chapter start; tests fill it by hand.
struct SurvivorRules {
    std::vector<EmployeeAttrDecay_ExcleField> decay;   // five rows by activity
    std::vector<EmployeeDebuff_ExcleField> debuff;     // six rows by flag position
    std::array<int, 4> maxima{100, 100, 100, 100};     // health, stamina, hunger, hydration
    int staminaThreshold = 80;
    int hungerLimit = 30;
    std::vector<float> canteenFoodHungerAdds;          // hunger a dish gives, by food type
    bool healthBarUnlocked = true;
    bool waterResourceAttrUnlock = true;
    bool guideOver = true;                             // the guided first chapter is done
    bool autoRecoveryAttribute = false;                // developer switch (Debug model only)
    int barProbability = 50;
    // Taken anew by every reading of the tables and every assignment of the rules (as the tests
    // set them), so what a survivor keeps from the rows, its decay periods, is taken again when
    // they change. The rows are changed only these two ways.
    struct Serial {
        std::uint64_t value = 0;
        constexpr Serial() = default;
        Serial(const Serial&) : value(Next()) {}
        Serial& operator=(const Serial&) {
            value = Next();
            return *this;
        }
        static std::uint64_t Next();
    };
    Serial serial;

    // Hunger a dish of this type gives; a type outside the list gives 0.
    float FoodHungerAdd(int canteenFoodType) const;
    const EmployeeDebuff_ExcleField* Debuff(NeedFlag f) const;
    int Duration(NeedFlag f) const;  // seconds, the second stages counted from the first's start
    // Reads the rows from the configuration tables and the switches from the game state.
    void LoadFromTables();
    // The needs read the rules every frame for every survivor: one object, no first-use guard.
    static SurvivorRules& Get() { return rules_; }

private:
    static SurvivorRules rules_;
};

// eat_OnPat .. eating (inline: the decay asks it every frame for every survivor)
inline bool IsMealState(WorkState s) { return s >= WorkState::eat_OnPat && s <= WorkState::eating; }
bool IsSelfRescueState(WorkState s);    // sleep trips and the meal, water and therapy states
bool IsLooseIdleState(WorkState s);     // NONE, build_OnPath, build
const char* WorkStateName(WorkState s);

class Role_Base : public engine::Behaviour,
                  public IClockRole,
                  public IPathRole,  // an IRoomWorker that walks the chapter's paths
                  public IHubRole,
                  public IExploreCrew,
                  public ICombatRole,
                  public IServiceGuest,
                  public IStaffRole,
                  public IQueueDiner {
public:
    // --- queue protocol (virtual, in this order) ---
    bool GetIsArrivedCheckPos() const override { return queue_arrivedCheckPos; }
    void SetIsArrivedCheckPos(bool isArrived) override { queue_arrivedCheckPos = isArrived; }
    void SetQueueIndex(int index) override { queue_Index = index; }
    // --- people: the canteen's line (IQueueDiner, role_base_service.cpp) ---
    IRoomWorker* AsWorker() override { return this; }
    int GetQueueIndex() const override { return queue_Index; }
    glm::vec3 QueueWorldPosition() const override { return WorldPosition(); }
    void MoveInRoom(const std::vector<glm::vec3>& targets, std::function<void()> arrived) override;
    void MoveStraight(const std::vector<glm::vec3>& targets, std::function<void()> arrived) override;
    void SetWorldYaw(float degrees) override;
    // --- end of people: the canteen's line ---

    // --- fields, in order ---
    float takeMealNoFoodCD = 0;
    float mealPathRetryAfter = 0;
    float therapyPathRetryAfter = 0;
    bool pendingDrinkWaterAfterMeal = false;
    bool pendingMealAfterDrinkWater = false;
    bool deferFoodTipOnRescueFail = false;
    bool deferWaterTipOnRescueFail = false;
    float injuredDormRestPollTime = 0;
    float doweTime = 0;
    float downTime_therapy = 0;
    float downTime_sleep = 0;
    std::array<float, 4> downTime_attPay{};
    // What the decay takes from the rows for one activity: the row, each channel's period in
    // seconds and its bit (1 << channel) when its step comes at all, else 0. Kept for the
    // activity and the rules it was read from, and read again when either changes.
    struct DecayPlan {
        bool filled = false;
        WorkState state = WorkState::NONE;
        std::uint64_t rulesSerial = 0;
        int row = 0;
        alignas(16) std::array<float, 4> period{};
        alignas(16) std::array<std::int32_t, 4> stepBit{};
    };
    DecayPlan decayPlan_;
    float addTherapy = 0;
    bool begin_therapy = false;
    bool begin_Sleep = false;
    bool men = false;
    IWorkRoom* dormRoom = nullptr;
    IWorkRoom* workRoom = nullptr;
    Tower* battleTower = nullptr;
    IWorkRoom* medicalRoom = nullptr;
    RoomLayout curInRooom = RoomLayout::RL_DOOR;
    RoomLayout lastInRooom = RoomLayout::RL_DOOR;
    IWorkRoom* curToRooom = nullptr;
    IWorkRoom* DismissRooom = nullptr;
    std::string curPos_Name, targetPos_Name;
    int curChooseDoorId = -1;
    int takeWalk_CurIdelIndex = -1;
    int idleState = -1;
    int bedIndex = -1, workIndex = -1, eatIndex = -1, takeMealIndex = -1, therapyIndex = -1, drinkIndex = -1,
        sweepIndex = -1;
    int treeIndex = -1;
    bool isSweep = false, harvest = false, waitHaveMeal = false, waitTakeMeal = false, waitMaxCount = false,
         waitLackMaterial = false;
    int weaponDeferredBulletOutput = 0;
    int queue_Index = -1;
    bool queue_arrivedCheckPos = false;
    engine::GameObject* probModel1 = nullptr;
    engine::GameObject* probModel2 = nullptr;
    engine::GameObject* probModel_temp = nullptr;
    bool carrying_walk = false;
    engine::GameObject* shadowObj = nullptr;
    bool battletIng = false;
    bool injuredDormRest = false;
    bool m_die = false;
    bool isGuideRole = false;
    std::vector<glm::vec3> path;
    int pathMoveGenAtActivePath = 0;
    engine::GameObject* uiPos = nullptr;
    Role_Move* aiMove = nullptr;
    RoleBoneCol* roleBoneCol = nullptr;
    engine::GameObject* model = nullptr;
    RoleSave* roleSave = nullptr;
    RoomState_Assart* assartState = nullptr;
    Role_Battle* role_Battle = nullptr;
    RoleAnima_Rand* roleAnima_Rand = nullptr;
    Aubble_RoleAtts* aubble_att = nullptr;
    int aubbleAttSpawnToken = 0, roleCdSpawnToken = 0;
    WorkState CompTreatment = WorkState::NONE;
    AnimatorOverrideController* roleAoc = nullptr;
    bool roleAocReady = false;
    Aubble_RoleCD* aubble_RoleCD = nullptr;
    static constexpr const char* ClothesSwapEffName = "RoleClothesSwapEff";
    std::vector<std::pair<NegativeState, float>> curMostState;
    // Set by the expedition when the role stays booked on an injured rest to resume.
    bool resumeInjuredDormRest = false;

    // --- initialisation ---
    void OnInit(engine::GameObject* model, bool men, RoleSave* roleSave, bool isGuideRole);
    void Update() override;
    void UpdateFull();  // the frame without the quiet shortcut Update takes first

    // --- role classes ---
    bool IsHeroRole() const { return roleSave && roleSave->boundHeroId > 0; }
    int GetHeroID() const;
    bool IsWorkerRole() const;
    bool IsWallBattleHero() const;
    // Read every frame by the needs, the bubbles and the clock: kept in the header.
    WorkState workState() const { return roleSave ? roleSave->curState : WorkState::NONE; }
    RoleAtts* roleAtts() const { return roleSave ? &roleSave->roleAtts : nullptr; }
    RoomLayout WorkLayout() const { return roleSave ? roleSave->work_Layout : RoomLayout::RL_DOOR; }
    RoomLayout DormLayout() const { return roleSave ? roleSave->dorm_Layout : RoomLayout::RL_DOOR; }

    // --- flow ---
    void GotoDorm() override;
    void GotoSleep() override;
    void GotoWorker() override;
    void GotoCanteen(int canteenKey) override;
    bool GoToDrinkWater();
    void GotoBarRoom();
    void GoToTherapy() override;
    void GotoCombat() override;
    void HeroIdleWanderInWorkRoom() override;
    void ConsumptionOver();
    void ResumeCompTreatmentAfterDismiss();
    void ResumeInjuredDormRest() override;

    // --- callbacks from rooms ---
    void SetWorkState(WorkState s) override;
    void BeginSleep();
    void Sleeping(float outSleepEff, float costTime);
    void SleepOver() override;
    void StopSleepVisual();
    void Begintherapy(float addTherapy);
    void Therapying(float costTime);
    void TherapyOver();
    void BeginHavMeal();
    void HaveMealOver(int canteenFoodType);
    void DrinkWaterOver();
    void SetCurPosName(std::string n) { curPos_Name = std::move(n); }
    void SetTargetPos_Name(std::string n) { targetPos_Name = std::move(n); }

    // --- questions ---
    bool CanNewInstruction(WorkState targetState, bool clear);
    bool ClearOtherStatusEffects();
    bool CanAcceptNewJobAssignment() const;
    bool IsInCompTreatmentSelfRescue() const;
    bool IsInSelfRescueWorkState() const;
    bool IsLooseIdleLikeNone() const;
    bool IsBlockingWorkstationRecall() const;
    bool IsDaytimeBattle() const;

    // --- needs and negative states ---
    void RoleAttDecay_Update(float dt);
    const DecayPlan& DecayPlanFor(WorkState s, const SurvivorRules& rules);
    void BeginInjured();
    void BeginExhausted();
    void BeginHungry1();
    void BeginHungry2();
    void BeginDehydrated1();
    void BeginDehydrated2();
    void CheckCompTreatment();
    bool CheckPriority(int priority) const;
    bool IsCanWork_health() const;
    bool IsCanWork_noHealth() const;
    float GetWorkEfficiencyRate() const;
    NegativeState MostSevereState();
    void RoleDeath(int isDeadly, PeopleTipState reason);
    bool IsSuppressedDeathUntilCombatEnds() const;
    PeopleTipState GetAttrDeathTipState() const;
    // Once a second: the self-check of a living role.
    void SelfCheck();

    // --- IClockRole ---
    bool IsHero() const override { return IsHeroRole(); }
    bool IsCombatRole() const final {
        return battleTower || (roleSave && (roleSave->towerIndex >= 0 || roleSave->wallIndex >= 0));
    }
    bool IsPostedAtWall() const override;
    bool IsOnExpedition() const final { return roleSave && (roleSave->exploreIng || roleSave->exploreCarIndex >= 0); }
    WorkRoomKind WorkRoom() const override;
    bool HasDorm() const final { return static_cast<int>(DormLayout()) > 10; }  // a bed on a plot
    bool IsInsideDorm() const override;
    bool IsSleeping() const override { return workState() == WorkState::sleep; }
    bool IsInBattleState() const override { return workState() == WorkState::battle; }
    bool IsInjuredDormResting() const override { return injuredDormRest; }
    bool UnableWork() const override;
    bool IsInCanteenMealFlow() const override { return IsMealState(workState()); }
    // Read every frame by the survivor's own tick: a survivor with a bed answers inline.
    bool ShouldRunSurvivalSim() const final {
        if (IsHeroRole() && IsWallBattleHero()) return false;
        return HasDorm() || FightsOnItsPost();
    }
    bool FightsOnItsPost() const;  // posted, fighting, with a fight to be in
    bool HasDrinkBuff() const override;
    bool FirstDebuffForcesBehaviour() const override;
    float HungerValue() const override;
    float AttrLossGlobalFactor() const final { return roleSave ? std::max(0.0f, roleSave->AttrLossGlobalFactor) : 0; }
    float InjuredTime() const override;
    float ExhaustedTime() const override;
    float HungryTime() const override;
    float DehydratedTime() const override;
    int WorkCanteenKey() const override;
    void ClearDrinkBuff() override;
    bool TryCombatSelfCareOnMorning() override;
    void GoToDormWorkstationPos() override;
    void LoseHealth(float amount) override;
    void RoleDeath(AttrDeathCause cause) override;

    // Whether the water stock covers this many drinks; tests set waterCheck.
    bool WaterCovers(int drinks);
    static bool GameWaterCovers(int drinks);
    std::function<bool(int)> waterCheck;
    // Stamina a second in bed when the dorm gives no level row.
    float sleepGainPerSecond = 1.0f;

    // Stamina a working pay costs (the work room's BuildCost StaminaPerMin at its level).
    float workingStaminaCost = 0;

    // --- IRoomWorker (what rooms ask of their workers) ---
    engine::Behaviour* WorkerBehaviour() override { return this; }
    std::string WorkerName() const override;
    bool IsDead() const override { return m_die || workState() == WorkState::death; }
    WorkState GetWorkState() const override { return workState(); }
    WorkState GetCompTreatment() const override { return CompTreatment; }
    int GetWorkIndex() const override { return workIndex; }
    void SetWorkIndex(int index) override { workIndex = index; }
    IWorkRoom* GetWorkRoom() const override { return workRoom; }
    void SetWorkRoom(IWorkRoom* room) override { workRoom = room; }
    RoomLayout GetCurInRoom() const override { return curInRooom; }
    void SetCurInRoom(RoomLayout layout) override { lastInRooom = curInRooom; curInRooom = layout; }
    bool GetWaitLackMaterial() const override { return waitLackMaterial; }
    void SetWaitLackMaterial(bool waiting) override { waitLackMaterial = waiting; }
    void ClearWaitMaxCount() override { waitMaxCount = false; }
    bool GetWaitMaxCount() const override { return waitMaxCount; }
    void SetWaitMaxCount() override { waitMaxCount = true; }
    void SetHarvest(bool harvesting) override { harvest = harvesting; }
    float WorkEfficiencyRate() const override { return GetWorkEfficiencyRate(); }
    glm::vec3 WorldPosition() const override;
    void SetSaveWorkLayout(RoomLayout layout) override { if (roleSave) roleSave->work_Layout = layout; }
    void SetWorkFacing(bool, float) override {}
    void PlayWorkAnimation(std::string_view first, std::string_view second, bool plainAnimator) override;  // looks
    void SetMoverIdle() override {}
    void SetMoverSitting() override {}
    void ShowWorkProp(int index, int index2) override;  // looks
    void HideWorkProp() override;                       // looks
    void OnJobChanged(bool hasJob) override;
    void StopForDismissal(IWorkRoom* fromRoom) override;
    bool DressWorkClothes(int clothingId) override;  // looks
    void DressOwnClothes() override;                 // looks
    void RetryBeginWorkLater(float seconds) override;

    // --- IHubRole (what the rule hub's needs summaries and refills read) ---
    bool IsAlive() const override { return roleSave && !m_die && workState() != WorkState::death; }
    RoleAtts* Atts() override { return roleAtts(); }
    bool CanWorkByHealth() const override { return IsCanWork_health(); }
    bool CanWorkByNegativeStates() const override { return IsCanWork_noHealth(); }
    void ResetAttrBubble() override { HideAubbleAtts(); }
    int WorkIndex() const override { return workIndex; }
    WorkState CurWorkState() const override { return workState(); }

    // The end of a meal, drink or therapy: idle, re-choose, go on with the day.
    void FinishActivity(WorkState treatment);

    // ---- producing rooms: the expedition garage's crew (role_base_explore.cpp) ----
    engine::Behaviour* CrewBehaviour() override { return this; }
    IRoomWorker* CrewWorker() override { return this; }
    bool CrewDead() const override { return IsDead(); }
    int ExploreCarIndex() const override { return roleSave ? roleSave->exploreCarIndex : -1; }
    void SetExploreCarIndex(int car) override;
    bool ExploreIng() const override { return roleSave && roleSave->exploreIng; }
    void SetExploreIng(bool onBoard) override;
    bool CrewShown() const override { return !crewHidden_; }
    void SetCrewShown(bool shown) override;
    void StopCrewMoves() override;
    void PlaceCrewAt(glm::vec3 position) override;
    void BoardCar() override;
    bool CrewInjured() const override;
    void InjureOnFailedTrip() override;
    void GoOnAfterTrip() override;
    bool crewHidden_ = false;
    // In-room walks of the producing rooms (the livestock feeding spot): a straight walk.
    void WalkInRoomTo(glm::vec3 point, InRoomAction onArrive) override;
    // ---- end of producing rooms ----
    // --- combat posts (role_base_combat.cpp) ---
    void GotoCombat_Tower();
    void GotoCombat_Wall();
    void GotoCombatOrStandby();
    void GotoCombatStandby();
    void GotoCombatStandby_Tower();
    void GotoCombatStandby_Wall();
    bool CanGotoCombatStandby() const;
    bool IsAtCombatStandbyPost() const;
    void HideLifeVisualForCombat();
    void ShowLifeVisualAfterCombat();
    static std::string GetBattleSoldierBasePrefabName(bool men);
    static bool BattleSoldierModelNameMatches(bool men, const std::string& modelObjectName);
    void RestoreCombatAtPostOnLoad();
    void SettleMealStateOnLoad();
    void ReconcileHungryDebuffOnLoad();
    void ResumeTherapyRequestOnLoad();
    // A wall role leaves the battle state: its post drops its battle body.
    void LeaveWallBattleVisual();
    bool TakeWallSlot(ISurvivorCombatHooks& wall);
    // "At the post" is within this many units of the post's anchor.
    static constexpr float CombatPostReach = 1.0f;
    // ICombatRole (what the wall door and the towers ask of their crew)
    engine::Behaviour* PostBehaviour() override { return this; }
    RoleSave* PostSave() const override { return roleSave; }
    bool PostMen() const override { return men; }
    bool PostDead() const override { return m_die || workState() == WorkState::death; }
    WorkState PostState() const override { return workState(); }
    void PostSetState(WorkState s) override { SetWorkState(s); }
    bool PostIsWallHero() const override { return IsWallBattleHero(); }
    int PostHeroId() const override { return GetHeroID(); }
    engine::GameObject* PostModel() const override { return model; }
    bool PostBattling() const override { return battletIng; }
    void PostSetBattling(bool on) override { battletIng = on; }
    Role_Battle* PostShooter() const override { return role_Battle; }
    void PostLinkShooter(Role_Battle* shooter) override { role_Battle = shooter; }
    void PostHideLife() override { HideLifeVisualForCombat(); }
    void PostShowLife() override { ShowLifeVisualAfterCombat(); }
    bool PostAtStandby() const override { return IsAtCombatStandbyPost(); }
    void PostGotoCombat() override { GotoCombat(); }
    void PostSetJob(bool haveJob) override;
    bool PostDress(int outfitId) override { return DressWorkClothes(outfitId); }
    void PostSetRoute(RoomLayout in, const std::string& posName) override;
    void PostUnderRoleParent() override;
    void PostStopMoving() override;
    void PostSetDismissRoom(IWorkRoom* room) override { DismissRooom = room; }
    void PostEndConsumption() override;
    // --- end combat posts ---
    // ---- service rooms: the survivor as a guest of the canteen, dorm, bar, medical and water rooms
    // (role_base_service.cpp) ----
    RoleSave* GuestSave() override { return roleSave; }
    void SetCompTreatment(WorkState pending) override { CompTreatment = pending; }
    float GuestHunger() const override { return HungerValue(); }
    bool GuestHungerForces() const override;
    bool GuestInjured() const override;
    bool GuestWantsMeal() const override;
    bool GuestWantsTherapy() const override;
    bool GuestResumingInjuredRest() const override { return injuredDormRest || resumeInjuredDormRest; }
    RoomLayout GuestHeadingTo() const override;
    int GetBedIndex() const override { return bedIndex; }
    void SetBedIndex(int bed) override { bedIndex = bed; }
    void PlaceAt(glm::vec3 position, float yawDegrees) override;
    void MealBegins() override { BeginHavMeal(); }
    void MealEnds(int canteenFoodType) override;
    void MealRefused(float retryAfter) override;
    void CallToCanteen(RoomLayout canteen) override;
    void SleepBegins(float staminaPerSecond) override;
    void BarVisitEnds(bool sang) override;
    void TherapyBegins(float healthPerSecond) override;
    void TherapyRefused() override;
    void CallToTherapy() override;
    void WaterDrunk() override { DrinkWaterOver(); }
    void NoWater() override;
    void SentHome() override;
    float barRetryAfter = 0;  // game time before which a survivor sent home from the bar stays away
    bool DeathHeldUntilFightEnds() const override { return IsSuppressedDeathUntilCombatEnds(); }
    bool GuestThirstForces() const override;
    bool GoDrinkFromWork() override;
    void DieHomeless() override;
    void LeaveDemolishedRoom(IWorkRoom* room, glm::vec3 door) override;
    // ---- end of service rooms ----
    // ---- paths: the survivor walking the chapter's paths (role_base_walk.cpp) ----
    RoleRoute& route() override { return walkRoute; }
    Ai_Move* mover() override;
    IWorkRoom* GetDormRoom() const override { return dormRoom; }
    bool WorkeringTime() const override;
    int QueueIndex() const override { return queue_Index; }
    bool IsCarrying() const override { return carrying_walk; }
    // A path the queue gave up on: the meal, water and therapy trips end with a 3 s retry.
    bool AbortDrinkWaterPath() override;
    bool AbortMealPath() override;
    bool AbortTherapyPath() override;
    // The survivor's mover, made on first use.
    Role_Move* EnsureMover();
    RoleRoute walkRoute;
    // Set by the towers' crew wiring at start-up (empty: a tower post is never reached): walks a
    // crew member to its tower (entering `battle` first when asked), and puts a saved crew member
    // back on its tower at load (false: the saved post is gone).
    static inline FnSeam<void(Role_Base&, bool battle)> towerWalk{"Role_Base::towerWalk"};
    static inline FnSeam<bool(Role_Base&)> towerRestore{"Role_Base::towerRestore"};
    // ---- end of paths ----

    // ---- staffing: the survivor as the base's hiring, dismissal and newcomer beds see it
    // (role_base_staffing.cpp) ----
    IRoomWorker* StaffWorker() override { return this; }
    bool StaffIsHero() const override { return IsHeroRole(); }
    bool StaffHasJob() const override { return IsWorkerRole(); }
    bool StaffOnPost() const override { return IsCombatRole(); }
    bool StaffCanWorkHealth() const override { return IsCanWork_health(); }
    bool StaffCanWorkNoHealth() const override { return IsCanWork_noHealth(); }
    bool StaffUnableWork() const override { return UnableWork(); }
    bool StaffCanAcceptJob() const override { return CanAcceptNewJobAssignment(); }
    bool StaffInTreatmentSelfRescue() const override { return IsInCompTreatmentSelfRescue(); }
    IWorkRoom* StaffDismissRoom() const override { return DismissRooom; }
    void SetStaffDismissRoom(IWorkRoom* room) override { DismissRooom = room; }
    IWorkRoom* StaffDorm() const override { return dormRoom; }
    RoomLayout StaffLastInRoom() const override { return lastInRooom; }
    void SetStaffPlace(RoomLayout cur, RoomLayout last) override {
        curInRooom = cur;
        lastInRooom = last;
    }
    void SetStaffPosNames(const std::string& cur, const std::string& target) override {
        curPos_Name = cur;
        targetPos_Name = target;
    }
    void SetStaffChosenDoor(int door) override { curChooseDoorId = door; }
    void StaffGotoWork() override;
    void StaffGotoCombat() override { GotoCombat(); }
    void StaffGotoDorm() override { GotoDorm(); }
    void StaffResumeTreatment() override { ResumeCompTreatmentAfterDismiss(); }
    void StaffClearJob() override;
    void StaffPlaceAt(glm::vec3 position) override;
    void StaffJoinShelter(IWorkRoom* dorm) override;
    void StaffTurnAway() override;
    // ---- end of staffing ----

    // ---- looks: the need and countdown bubbles (role_base_visuals.cpp) ----
    // How the bubbles are asked of the pool (the pool's Spawn; tests answer late or never).
    // The answer is kept inside itself: bubbles come and go all day long.
    using BubbleSpawnDone = engine::InlineFunction<void(engine::Transform*), 64>;
    static FnSeam<void(const char* name, engine::Transform* parent, BubbleSpawnDone done)>& bubbleSpawner();
    // Returns a bubble object to its pool (destroys it when no pool took it).
    static void DespawnBubbleObject(engine::Transform* obj);
    bool ShouldShowAubbleAtts() const;
    void ShowAubbleAtts();
    void HideAubbleAtts();
    void DespawnAubbleAtts();
    void BeginCD(float time, std::function<void(Role_Base*)> action);
    void BeginCD(float time, std::function<void(Role_Base*)> action, RoleCDType cdType);
    void PusetCD();
    // Where the bubbles float: the role's "uiPos", over its head. The point follows from the
    // pose of BubbleAnchorSource() alone.
    glm::vec3 BubbleAnchor() const;
    const engine::Transform& BubbleAnchorSource() const;
    // Once a frame: starts and withdraws the bubbles as the role's state moves, and once a second
    // looks whether a need bubble is due. A frame with neither does nothing.
    void UpdateBubbles() {
        if (workState() != bubbleState_) BubbleStateChanged();
        if (!(engine::Time::unscaledTime() < bubblePollTime_)) PollNeedBubble();
    }
    void BubbleStateChanged();
    void PollNeedBubble();
    WorkState bubbleState_ = WorkState::NONE;
    float bubblePollTime_ = 0;
    // The body: dressed by its RoleBoneCol, animated through the sex's controller with the role's
    // override of the shared clip names. The controllers are built from the clips when first
    // looked for (RegisterRoleAnimations puts this behind the animation library), the heroes'
    // controller "hero" likewise.
    static void LoadRoleAnimations();
    static void LoadHeroAnimations();
    static void RegisterRoleAnimations();
    // The pool handed the body over (AIController): dress it and start its animator.
    void OnModelReady();
    void InitAnimatorOverrideController();
    bool SetWorkAnimatorOverride(const std::string& workAnim1, const std::string& workAnim2);
    void SetWorkAnimatorByAoc(const std::string& workAnim1);
    void SetWorkAnimatorByAoc(const std::string& workAnim1, const std::string& workAnim2);
    void BeginRandAnimat(std::string_view first, std::string_view second);
    bool SetProb(int index, int index2);
    void SetProbTemp(int index);
    void ShowProbModel();
    void HideProbModel();
    void HideTempProbModel();
    void DestroyTempProbModel();
    void DestroyProbModel();
    bool SetBodyItem(int clothingID);
    void PlayClothesSwapEff(engine::Transform* anchor);
    // A room's animation key ("AnimatName_cutTree", "barDrink") as the clip name ("futou").
    static std::string ClipNameFor(std::string_view key);
    // The clip names every survivor's override replaces, and the sex's clip table.
    static const std::vector<std::string>& OverriddenClipNames();
    engine::anim::Animator* BodyAnimator() const;
    std::shared_ptr<engine::anim::AnimatorOverrideController> roleAocPtr_;
    // Plays a clip on the animator that shows the role now: the shooter's while it fights, else
    // the mover's.
    void SetAiAnimator(const std::string& clipName);
    // The shooter's animator (set by the battle's wiring at start-up; empty: none).
    static inline FnSeam<engine::anim::Animator*(Role_Battle*)> shooterAnimator{"Role_Base::shooterAnimator"};
    // The clothes a room asks for on entry: posted crew wear the post's clothes in a dorm.
    void SetClothesOnRoomEnter(IWorkRoom* destRoom) override;
    // The posted crew's clothes (EmployeeModel row 99; 0: none).
    static int PostedCrewOutfitId();
    // The farm's watering effect at the hand.
    void SetWateringEffect(bool on) override { on ? ShowFarmWaterEff() : HideFarmWaterEff(); }
    void ShowFarmWaterEff();
    void HideFarmWaterEff();
    void DespawnFarmWaterEff();
    // Returns the body, bubbles and props to the pool and removes the role (the roster's removal).
    void Despawn();
    // ---- end of looks ----

protected:
    // One frame's decay for a save not on an expedition (RoleAttDecay_Update and the frame).
    void DecayStep(float dt, RoleSave& save);
    // The steps of the channels in `due` (bit per channel, health first), in channel order.
    void PayDueNeeds(unsigned due, WorkState s, const SurvivorRules& rules, bool hydrationPaused);
    // The negative states of the needs found empty: their starts, clocks and deaths.
    void StepNegativeStates(float dt, WorkState s, const SurvivorRules& rules, bool hydrationPaused);
    bool BeginGuard(bool injuredHandler) const;
    void BeginHungerStage(NeedFlag f);
    void BeginThirstStage(NeedFlag f);
public:
    // The hungry and thirsty notices held back while the survivor can help itself; shown when
    // that fails (no portion, no water, no path) and it is still in need.
    bool CanSelfRescueHungryAtTrigger(NeedFlag f) const;
    bool CanSelfRescueThirstyAtTrigger(NeedFlag f);
    void TryShowFoodTipOnSelfRescueFail();
    void TryShowWaterTipOnSelfRescueFail();
protected:
    void EmitState(WorkState from, WorkState to) const;
    float selfCheckTimer_ = 0;
    bool inited_ = false;
};

}  // namespace game
