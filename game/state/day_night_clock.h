// The day/night clock of the game-rule hub: the scaled day, its night and day phases, the live-day
// count, the zombie warning, the idle hold, the three-second wall-clock check, and the need limits
// the morning settlement reads. GlobalMethod derives from GlobalMethodClock.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "game/framework/boot/run_settings.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/util/singleton.h"

namespace game {

struct SceneData;
class GlobalMethod;

enum class NightOrDay : std::int32_t { Night = 0, Day = 1 };
enum class WorkerActionState : std::int32_t { Null = 0, Food2 = 1, Work1 = 2, Work2 = 3, Sleep = 4 };

// Game seconds of a stored day position: float product, nearest whole number with halves to
// even, saturated to 0 … INT32_MAX (NaN and negatives give 0).
std::int32_t ScaledDaySeconds(float dayOrNightTime, float rate);

class GlobalMethodClock {
public:
    // The hub's one instance (made on first use, lives for the run). Once made, a read is a load.
    static GlobalMethod* Ins() {
        if (GlobalMethod* hub = live_) [[likely]]
            return hub;
        return MakeInstance();
    }
    static void DestroyInstance();

    // --- clock state (public fields, as the screens and the tutorial read them) ---
    NightOrDay nightOrDay = NightOrDay::Night;
    bool StartCaculateDayOrNight = false;
    static constexpr int threeSecondUpdate = 3;
    float curThreeSecondUpdate = 3.f;
    float HangUpTime = 0.f;
    int dayOrNight_Hours = 0;
    int dayOrNight_Mins = 0;
    float dayOrNight_Rate = 0.f;
    std::string dayOrNight_SBuilder;
    SceneData* sceneData = nullptr;
    bool isBegainNight = false;
    bool isBegainDay = false;
    bool isZombieParperAttack = false;
    bool m_isBattleSuccess = false;
    // What the day segment asks the workers to do (the time-schedule screen shows it).
    WorkerActionState workerActionState = WorkerActionState::Null;

    int _dayOrNight_Hours() const { return dayOrNight_Hours; }
    int _dayOrNight_Mins() const { return dayOrNight_Mins; }
    bool _isBegainNight() const { return isBegainNight; }

    // Start-up: the clock's columns, the chapter's saved time of day, and the need limits.
    void InitClock();

    // --- the fixed-step driver and its steps ---
    void FixedUpdateStep(float fixedDelta);
    void CaculateDayOrNight(float fixedDelta);
    void CheckHoldPanel(float fixedDelta);
    void ThreeSecondUpdate();

    void SetDayOrNightTimeByTotalSeconds(int totalSeconds);
    void SetMorningTime();
    void SetNoonTime();
    void SetNightTime();
    const std::string& GetDayOrNightTimeStr();

    void OnBattleNightBegin();
    void OnZombieEndAttack_Scene(bool success);
    void SyncLiveDayAfterForceGuideEnd();
    void GivePlayFirstDayReward();

    void OnNight();
    void OnDay();
    void OnZombieShowAttack_UI();
    void OnZombieUIAttack_End();

    // --- need limits (EmployeeDebuff durations in table order, EmployeeBaseAttr row 0) ---
    int injuredDuration() const { return injuredDuration_; }
    int exhaustedDuration() const { return exhaustedDuration_; }
    int dehydrated2Duration() const { return dehydrated2Duration_; }
    int Hunger2Duration() const { return hunger2Duration_; }
    int hungerLimit() const { return hungerLimit_; }

    // The clock's columns are usable (a rate above 0 and every hour it reads).
    bool ClockUsable() const { return clockUsable_; }

protected:
    GlobalMethodClock();
    ~GlobalMethodClock();

private:
    static GlobalMethod* MakeInstance();
    bool EnsureSceneData();
    void CountNewDay();
    bool RunDailyResetsDue();
    // The night, day and warning checks of the hour just reached (the clock's step calls it only
    // while the hour or the phase flags differ from the last hour at which none of them fired).
    void CheckHourPhases();
    void WrapDay();  // the day's end: the time back to 00:00, the daily figures, the warning off
    void ReportUnusableClock();
    std::uint8_t PhaseFlags() const {
        return static_cast<std::uint8_t>((isBegainNight ? 1 : 0) | (isBegainDay ? 2 : 0) | (isZombieParperAttack ? 4 : 0));
    }

    static inline GlobalMethod* live_ = nullptr;
    // The checks read only the hour, the three phase flags and the constants: at the same three
    // they come out the same, so the step skips them. -1: no quiet hour known.
    int quietHour_ = -1;
    std::uint8_t quietFlags_ = 0;
    unsigned quietConstGen_ = 0;

    bool clockUsable_ = false;
    bool clockBrokenLogged_ = false;
    std::int64_t lastResetDate_ = -1;  // trusted date (midnight micros) seen by the last check
    int injuredDuration_ = 0;
    int exhaustedDuration_ = 0;
    int dehydrated2Duration_ = 0;
    int hunger2Duration_ = 0;
    int hungerLimit_ = 0;
};

// The hub on the engine: runs the hub's fixed step, then the day segments', in that order.
class GlobalMethodRunner : public Singleton_Keep<GlobalMethodRunner> {
public:
    void FixedUpdate() override;
};

}  // namespace game
