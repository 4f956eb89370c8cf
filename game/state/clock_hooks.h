// What the day/night clock, the day segments and the chapter start ask of their neighbours: one
// small interface per neighbour, registered by its owner, skipped while its slot is empty. Also
// the role view the segment decisions read, and the clock's plain event stream.
#pragma once

#include "game/state/state_hooks.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

enum class DayTime : std::int32_t { dawn = 0, morning = 1, noon = 2, afternoon = 3, night = 4 };

// Why a survivor died at the morning settlement (the roster maps it to its tip state).
enum class AttrDeathCause : std::int32_t { Injured, Exhausted, Hunger, Thirst };

// What a survivor's job room is, as far as the time windows care.
enum class WorkRoomKind : std::int32_t { None, Canteen, Bar, Other };

// One survivor or hero as the day segments see it: the queries and actions of its behaviour.
class IClockRole {
public:
    virtual ~IClockRole() = default;
    // --- queries ---
    virtual bool IsHero() const = 0;
    virtual bool IsCombatRole() const = 0;  // posted at a tower or the wall
    virtual bool IsPostedAtWall() const = 0;
    virtual bool IsOnExpedition() const = 0;
    virtual WorkRoomKind WorkRoom() const = 0;
    virtual bool HasDorm() const = 0;
    virtual bool IsInsideDorm() const = 0;
    virtual bool IsSleeping() const = 0;          // work state sleep
    virtual bool IsInBattleState() const = 0;     // work state battle
    virtual bool IsInjuredDormResting() const = 0;
    virtual bool UnableWork() const = 0;
    virtual bool IsInCanteenMealFlow() const = 0;
    virtual bool ShouldRunSurvivalSim() const = 0;
    virtual bool HasDrinkBuff() const = 0;
    virtual bool FirstDebuffForcesBehaviour() const = 0;  // ForceBehavior of its first debuff row
    virtual float HungerValue() const = 0;
    virtual float AttrLossGlobalFactor() const = 0;
    virtual float InjuredTime() const = 0;
    virtual float ExhaustedTime() const = 0;
    virtual float HungryTime() const = 0;
    virtual float DehydratedTime() const = 0;
    // The canteen it works in (any value the base hooks understand), for the meal call.
    virtual int WorkCanteenKey() const = 0;
    // --- actions ---
    virtual void HeroIdleWanderInWorkRoom() = 0;
    virtual void GotoSleep() = 0;
    virtual void SleepOver() = 0;
    virtual void GoToTherapy() = 0;
    virtual void ResumeInjuredDormRest() = 0;
    virtual void ClearDrinkBuff() = 0;
    virtual bool TryCombatSelfCareOnMorning() = 0;
    virtual void GotoCombat() = 0;
    virtual void GotoWorker() = 0;
    virtual void GoToDormWorkstationPos() = 0;
    virtual void GotoDorm() = 0;
    // Eat in the given canteen, or in one the canteen logic chooses when the key is -1.
    virtual void GotoCanteen(int canteenKey) = 0;
    virtual void LoseHealth(float amount) = 0;
    virtual void RoleDeath(AttrDeathCause cause) = 0;
};

// The survivor roster (AIController).
class IClockRosterHooks {
public:
    virtual ~IClockRosterHooks() = default;
    // Every worker on the roster and every working hero not posted at the wall.
    virtual void ForEachScheduledWorker(const std::function<void(IClockRole&)>& fn) = 0;
    // The two lists of the meal call: survivors with a job, then those without one.
    virtual void ForEachWithJob(const std::function<void(IClockRole&)>& fn) = 0;
    virtual void ForEachWithoutJob(const std::function<void(IClockRole&)>& fn) = 0;
};

// The night battle (CombatMgr). BeginCombat calls back OnBattleNightBegin when it starts one;
// the end of a battle calls back OnZombieEndAttack_Scene.
class IClockCombatHooks {
public:
    virtual ~IClockCombatHooks() = default;
    virtual void BeginCombat() = 0;  // nothing when a battle is already on
    virtual bool IsInCombat() = 0;
    virtual void CombatOver(bool success) = 0;
    virtual void WorkOver() = 0;  // release the defenders
};

// Newcomers (SurvivorArrivalMgr).
class IClockArrivalHooks {
public:
    virtual ~IClockArrivalHooks() = default;
    virtual void OnEnterMorningDaySegment() = 0;
    virtual void ResetMorningDailyAutoSessionFlag() = 0;
    // The HUD's show: runs a missed morning's daily arrivals once.
    virtual void TryCatchUpDailyAutoIfMissed() = 0;
};

// Rooms, plots, the chapter map, the shelter door and its lamps, and the canteens' stock.
class IClockBaseHooks {
public:
    virtual ~IClockBaseHooks() = default;
    virtual void SetRoomsBrightness(float b) = 0;     // every room
    virtual void SetPlotsBrightness(float b) = 0;     // every slot's wait-for-room lock and clearing plot
    virtual void SetMapBrightness(float b, float field) = 0;  // the map, and the ground at `field`
    virtual void RefreshDoorLamps(float b) = 0;
    virtual void RefreshShelterDoorAnimator(DayTime segment) = 0;
    virtual bool HasMedicalRoom() = 0;
    virtual bool HasBar() = 0;
    virtual int CanteenStoredFood(int canteenKey) = 0;
    virtual int CountFoodReserved(int canteenKey) = 0;
};

// Staged tasks (TaskMgr): the one task interface (state_hooks.h).
using IClockTaskHooks = ITaskHooks;

// The land unlock markers (LandUnllockMgr), when the manager exists.
class IClockLandMarkerHooks {
public:
    virtual ~IClockLandMarkerHooks() = default;
    virtual void RefreshLiveDayUnlockUI() = 0;
};

// The rule hub's relays owned elsewhere: review prompt, expedition tick, daily resets, monster
// detection switch.
class IClockHubRelayHooks {
public:
    virtual ~IClockHubRelayHooks() = default;
    virtual void CheckInAppView(int type) = 0;
    virtual void CaculateExploreTime(float dt) = 0;  // the clock's step length
    virtual void Check_AdEventConstIncrease_SameDate() = 0;
    virtual void Check_BuyHeroExp_SameDate() = 0;
};

// Analytics (FirebaseAnalyticsMgr): the one analytics interface (state_hooks.h).
using IClockAnalyticsHooks = IAnalyticsHooks;

// Timed advertisement events (ADEventMgr).
class IClockAdEventHooks {
public:
    virtual ~IClockAdEventHooks() = default;
    virtual void Init() = 0;
};

// Screens of the shelter: the day/night banner, the idle hold screen and tips.
class IClockScreenHooks {
public:
    virtual ~IClockScreenHooks() = default;
    virtual void ShowDarkOrNightPanel() = 0;
    // Opens Hold_Panel; true when it opened (its button sets the speed back and clears the flag).
    virtual bool ShowHoldPanel() = 0;
    virtual void ShowNormalTip(int index1, int index2) = 0;
};

// The zombie-attack screens: preview, battle HUD and result.
class IClockZombieScreenHooks {
public:
    virtual ~IClockZombieScreenHooks() = default;
    virtual void HideZombieAttackPopIfShowing() = 0;
    virtual void HideStartFightPanelIfLoaded() = 0;
    virtual void ShowZombieAttackReward(bool isSuccess) = 0;
};

// The top bar and the HUD, when they are loaded.
class IClockHudHooks {
public:
    virtual ~IClockHudHooks() = default;
    virtual void SetNightOrDayIcon() = 0;                 // Top_Panel
    virtual void ShowZombieAttackEven(bool show) = 0;     // Home_Panel
    virtual void HideZombiUnlockItem() = 0;               // Home_Panel
};

// The clock's plain events, for tests and the headless run.
enum class ClockEventKind : std::int32_t {
    Phase,            // value 0 night, 1 day
    Banner,           // value: the phase the banner shows
    DayCounted,       // value: the new liveDay
    Cap,              // the live-day cap was hit
    Warning,          // value 1 raised, 0 cleared
    Wrap,             // the day wrapped at 24:00
    Segment,          // value: the DayTime entered
    BattleRequested,  // dawn asked for the night battle
    Brightness,       // fvalue: the brightness applied
};
struct ClockEvent {
    ClockEventKind kind;
    int value = 0;
    float fvalue = 0;
};
const char* ClockEventName(ClockEventKind kind);

// The registered hooks. Owners set their slot when they come up and clear it when they go.
struct ClockHooks {
    Seam<IClockRosterHooks> roster{"ClockHooks::roster"};
    Seam<IClockCombatHooks> combat{"ClockHooks::combat"};
    Seam<IClockArrivalHooks> arrivals{"ClockHooks::arrivals"};
    Seam<IClockBaseHooks> base{"ClockHooks::base"};
    Seam<IClockTaskHooks> tasks{"ClockHooks::tasks"};
    Seam<IClockLandMarkerHooks> landMarkers{"ClockHooks::landMarkers"};
    Seam<IClockHubRelayHooks> hubRelays{"ClockHooks::hubRelays"};
    Seam<IClockAnalyticsHooks> analytics{"ClockHooks::analytics"};
    Seam<IClockAdEventHooks> adEvents{"ClockHooks::adEvents"};
    Seam<IClockScreenHooks> screens{"ClockHooks::screens"};
    Seam<IClockZombieScreenHooks> zombieScreens{"ClockHooks::zombieScreens"};
    Seam<IClockHudHooks> hud{"ClockHooks::hud"};
    // Event sink (a listener; default: events are dropped). Must not allocate on the steady path.
    FnSeam<void(const ClockEvent&)> onEvent{"ClockHooks::onEvent", [](const ClockEvent&) {}};
    // "Any key, button or touch went down this frame"; default: the engine's input.
    FnSeam<bool()> anyInputDown{"ClockHooks::anyInputDown", &ClockHooks::EngineAnyInputDown};

    static ClockHooks& Get();
    static bool EngineAnyInputDown();
    void Emit(ClockEventKind kind, int value = 0, float fvalue = 0) const { onEvent(ClockEvent{kind, value, fvalue}); }
};

}  // namespace game
