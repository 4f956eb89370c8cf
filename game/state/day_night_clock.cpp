#include "game/state/day_night_clock.h"
#include "game/framework/boot/run_settings.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/config/game_const.h"
#include "game/config/tables.h"
#include "game/framework/l10n/text_pairs.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/rw_on_scene_init.h"
#include "game/state/state_clock.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {

constexpr int kDaySeconds = 86400;
constexpr int kLiveDayCap = 100;
constexpr float kHoldAfterSeconds = 300.f;
constexpr float kHoldSpeed = 0.01f;

std::unique_ptr<GlobalMethod>& Slot() {
    // The hub takes its hook slots back when it goes, so the slot tables must outlive it: made
    // first here (once, not at every look-up), they are destroyed after the hub at exit.
    static std::unique_ptr<GlobalMethod>& slot = []() -> std::unique_ptr<GlobalMethod>& {
        (void)StateHooks::Get();
        (void)ClockHooks::Get();
        static std::unique_ptr<GlobalMethod> p;
        return p;
    }();
    return slot;
}

const AppConst_ExcleField& Const() { return *GameConst::Ins(); }

// The run's settings live for the whole process: taken once, not through a call every step.
RunSettings& g_run = RunSettings::Current();

// Out of the step's way (kept apart, the step needs no frame of its own for them).
[[gnu::noinline, gnu::cold]] void RestartBadDayTime(float& t) {
    engine::Log::Error("saved day time is not a time of day; the clock starts at 00:00");
    t = 0.f;
}

bool IsDayHour(int h) {
    const auto& c = Const();
    return c.DayOrNightTime[1] <= h && h < c.DayOrNightTime[0];
}

float RateOf(const AppConst_ExcleField& c) {
    return c.WholeDayMins > 0 ? 86400.f / (static_cast<float>(c.WholeDayMins) * 60.f) : 0.f;
}

}  // namespace

const char* ClockEventName(ClockEventKind kind) {
    switch (kind) {
        case ClockEventKind::Phase: return "phase";
        case ClockEventKind::Banner: return "banner";
        case ClockEventKind::DayCounted: return "day";
        case ClockEventKind::Cap: return "cap";
        case ClockEventKind::Warning: return "warning";
        case ClockEventKind::Wrap: return "wrap";
        case ClockEventKind::Segment: return "segment";
        case ClockEventKind::BattleRequested: return "battle";
        case ClockEventKind::Brightness: return "brightness";
    }
    return "?";
}

namespace {
// Made out of line on first use, so that the look-up the clock makes every step stays a test
// and a load.
[[gnu::noinline]] ClockHooks& MakeClockHooks() {
    static ClockHooks hooks;
    return hooks;
}
}  // namespace
ClockHooks& ClockHooks::Get() {
    static ClockHooks& hooks = MakeClockHooks();
    return hooks;
}
bool ClockHooks::EngineAnyInputDown() { return engine::input::Input::AnyKeyDown(); }
// Its slots join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kClockHooksListed = ((void)ClockHooks::Get(), true);

std::int32_t ScaledDaySeconds(float dayOrNightTime, float rate) {
    const float product = dayOrNightTime * rate;  // single precision, as the day is stored
    if (!(product > 0.f)) return 0;               // NaN, zero and negatives
    // Nearest whole number in the rounding mode in force (halves to even by default), without a
    // call: below 2^23 adding 2^23 leaves no fraction bits, so the sum is rounded to a whole
    // number and taking 2^23 off again is exact; from 2^23 on every float is whole already.
    constexpr float kNoFraction = 8388608.f;  // 2^23
    float r = product;
    if (product < kNoFraction) {
        r = (product + kNoFraction) - kNoFraction;  // two roundings: not folded without fast-math
    }
    if (r >= 2147483520.f) return std::numeric_limits<std::int32_t>::max();  // the largest float below 2^31
    return static_cast<std::int32_t>(r);
}

GlobalMethod* GlobalMethodClock::MakeInstance() {
    auto& p = Slot();
    if (!p) p = std::make_unique<GlobalMethod>();
    live_ = p.get();
    return live_;
}

void GlobalMethodClock::DestroyInstance() {
    live_ = nullptr;
    Slot().reset();
    live_ = Slot().get();  // one its teardown asked for, if any
    RunSettings::Current().isOpenHangPanel = false;
}

GlobalMethodClock::GlobalMethodClock() { dayOrNight_SBuilder.reserve(8); }

GlobalMethodClock::~GlobalMethodClock() {
    if (static_cast<GlobalMethodClock*>(live_) == this) live_ = nullptr;
}

void GlobalMethodClock::InitClock() {
    const auto& c = Const();
    dayOrNight_Rate = RateOf(c);
    clockUsable_ = std::isfinite(dayOrNight_Rate) && dayOrNight_Rate > 0.f && c.DayOrNightTime.size() >= 2 &&
                   !c.ZombieAttackTime.empty() && !c.MorningTime.empty() && !c.NoonTime.empty() &&
                   !c.NightTime.empty();
    clockBrokenLogged_ = false;
    dayOrNight_SBuilder.clear();
    dayOrNight_SBuilder.reserve(8);
    isBegainDay = false;
    isBegainNight = false;
    isZombieParperAttack = false;
    sceneData = GameDataMgr::Ins()->GetCurSceneData(-1);
    if (sceneData && !(sceneData->dayOrNightTime >= 0.f)) RestartBadDayTime(sceneData->dayOrNightTime);

    // Need limits: durations read the table order; the second stages count from the first's start.
    const auto& debuffs = EmployeeDebuff_ExcleData::GetArray();
    auto duration = [&](std::size_t row) { return row < debuffs.size() ? debuffs[row].Duration : 0; };
    injuredDuration_ = duration(0);
    exhaustedDuration_ = duration(1);
    dehydrated2Duration_ = duration(2) + duration(3);
    hunger2Duration_ = duration(4) + duration(5);
    const auto& attrs = EmployeeBaseAttr_ExcleData::GetArray();
    hungerLimit_ = attrs.empty() ? 0 : attrs[0].hungerLimit;
}

bool GlobalMethodClock::EnsureSceneData() {
    // Taken again every time: a new game or another chapter replaces the data under the clock.
    sceneData = GameDataMgr::Ins()->GetCurSceneData(-1);
    return sceneData != nullptr;
}

void GlobalMethodClock::FixedUpdateStep(float fixedDelta) {
    if (!StartCaculateDayOrNight) return;
    auto& hooks = ClockHooks::Get();
    if (hooks.analytics) hooks.analytics->TickOnline(fixedDelta);
    CaculateDayOrNight(fixedDelta);
    if (hooks.hubRelays) hooks.hubRelays->CaculateExploreTime(fixedDelta);
    CheckHoldPanel(fixedDelta);
    curThreeSecondUpdate += fixedDelta;
    if (curThreeSecondUpdate > static_cast<float>(threeSecondUpdate)) {
        curThreeSecondUpdate = 0.f;
        ThreeSecondUpdate();
    }
}

void GlobalMethodClock::CaculateDayOrNight(float fixedDelta) {
    if (g_run.timePause) return;
    if (!clockUsable_) {
        if (!clockBrokenLogged_) ReportUnusableClock();
        return;
    }
    if (!EnsureSceneData()) return;
    float& t = sceneData->dayOrNightTime;
    if (!(t >= 0.f)) [[unlikely]]
        RestartBadDayTime(t);
    t += fixedDelta;
    const std::int32_t secs = ScaledDaySeconds(t, dayOrNight_Rate);
    dayOrNight_Hours = secs / 3600;
    if (secs >= kDaySeconds) [[unlikely]]
        WrapDay();
    dayOrNight_Mins = (secs % 3600) / 60;
    if (dayOrNight_Hours == quietHour_ && PhaseFlags() == quietFlags_ && GameConst::Generation() == quietConstGen_)
        return;
    CheckHourPhases();
}

[[gnu::noinline]] void GlobalMethodClock::ReportUnusableClock() {
    engine::Log::Error("AppConst: the day clock's columns are unusable (WholeDayMins, DayOrNightTime, "
                       "ZombieAttackTime, MorningTime, NoonTime, NightTime); the clock stays stopped");
    clockBrokenLogged_ = true;
}

[[gnu::noinline]] void GlobalMethodClock::WrapDay() {
    sceneData->dayOrNightTime = 0.f;
    engine::Log::Error("转点");
    ClockHooks::Get().Emit(ClockEventKind::Wrap);
    Ins()->LogDailyFigures();
    OnZombieUIAttack_End();
}

[[gnu::noinline]] void GlobalMethodClock::CheckHourPhases() {
    auto& hooks = ClockHooks::Get();
    const auto& c = Const();
    const int h = dayOrNight_Hours;
    const int m = dayOrNight_Mins;
    const std::uint8_t flagsBefore = PhaseFlags();
    const unsigned constGen = GameConst::Generation();
    bool fired = false;

    if (!isBegainNight && ((h >= c.DayOrNightTime[0] && h <= 24) || h < c.DayOrNightTime[1])) {
        fired = true;
        isBegainDay = false;
        isBegainNight = true;
        nightOrDay = NightOrDay::Night;
        OnNight();
        hooks.Emit(ClockEventKind::Phase, 0);
        if (h == c.DayOrNightTime[0] && m == 0) {
            if (hooks.screens) hooks.screens->ShowDarkOrNightPanel();
            hooks.Emit(ClockEventKind::Banner, 0);
        }
    }
    if (!isBegainDay && IsDayHour(h)) {
        fired = true;
        isBegainNight = false;
        isBegainDay = true;
        nightOrDay = NightOrDay::Day;
        OnDay();
        hooks.Emit(ClockEventKind::Phase, 1);
        if (h == c.DayOrNightTime[1] && m == 0) {
            // The banner reads liveDay as it opens: it shows the count before this day's.
            if (hooks.screens) hooks.screens->ShowDarkOrNightPanel();
            hooks.Emit(ClockEventKind::Banner, 1);
            if (m_isBattleSuccess) CountNewDay();
        }
    }
    if (!isZombieParperAttack && h >= c.ZombieAttackTime[0] && h <= 23) {
        fired = true;
        isZombieParperAttack = true;
        OnZombieShowAttack_UI();
        hooks.Emit(ClockEventKind::Warning, 1);
    }
    // Nothing fired: the same hour under the same flags and loaded constants fires nothing either.
    if (!fired && constGen != 0) {
        quietHour_ = h;
        quietFlags_ = flagsBefore;
        quietConstGen_ = constGen;
    }
}

void GlobalMethodClock::CountNewDay() {
    auto& hooks = ClockHooks::Get();
    ++sceneData->liveDay;
    if (sceneData->liveDay > kLiveDayCap) {
        sceneData->liveDay = kLiveDayCap;
        if (hooks.screens) hooks.screens->ShowNormalTip(text_pairs::LiveDayCap.sheet, text_pairs::LiveDayCap.line);
        hooks.Emit(ClockEventKind::Cap, kLiveDayCap);
    }
    if (hooks.analytics) hooks.analytics->SendSurvivalDayEvent(sceneData->liveDay);
    m_isBattleSuccess = false;
    if (hooks.hubRelays) hooks.hubRelays->CheckInAppView(2);
    if (hooks.landMarkers) hooks.landMarkers->RefreshLiveDayUnlockUI();
    if (hooks.tasks) hooks.tasks->SetLiveDayTask();
    hooks.Emit(ClockEventKind::DayCounted, sceneData->liveDay);
}

void GlobalMethodClock::OnNight() {
    if (auto* hud = ClockHooks::Get().hud.get()) hud->SetNightOrDayIcon();
}

void GlobalMethodClock::OnDay() {
    if (auto* hud = ClockHooks::Get().hud.get()) hud->SetNightOrDayIcon();
}

void GlobalMethodClock::OnZombieShowAttack_UI() {
    if (auto* hud = ClockHooks::Get().hud.get()) hud->ShowZombieAttackEven(true);
}

void GlobalMethodClock::OnZombieUIAttack_End() {
    isZombieParperAttack = false;
    auto& hooks = ClockHooks::Get();
    if (hooks.hud) hooks.hud->ShowZombieAttackEven(false);
    if (hooks.zombieScreens) hooks.zombieScreens->HideZombieAttackPopIfShowing();
}

void GlobalMethodClock::SetDayOrNightTimeByTotalSeconds(int totalSeconds) {
    if (totalSeconds < 0 || totalSeconds >= kDaySeconds) totalSeconds = 0;
    dayOrNight_Hours = totalSeconds / 3600;
    dayOrNight_Mins = (totalSeconds % 3600) / 60;
    if (!EnsureSceneData()) return;
    if (!(dayOrNight_Rate > 0.f)) dayOrNight_Rate = RateOf(Const());
    if (!(dayOrNight_Rate > 0.f)) return;  // no usable rate: the stored time stays as it was
    sceneData->dayOrNightTime = static_cast<float>(totalSeconds) / dayOrNight_Rate;
    if (Const().DayOrNightTime.size() < 2) return;
    isBegainDay = IsDayHour(dayOrNight_Hours);
    isBegainNight = !isBegainDay;
}

void GlobalMethodClock::SetMorningTime() {
    const auto& c = Const();
    if (!c.MorningTime.empty()) SetDayOrNightTimeByTotalSeconds(c.MorningTime[0] * 3600 - 60);
}

void GlobalMethodClock::SetNoonTime() {
    const auto& c = Const();
    if (!c.NoonTime.empty()) SetDayOrNightTimeByTotalSeconds(c.NoonTime[0] * 3600);
}

void GlobalMethodClock::SetNightTime() {
    const auto& c = Const();
    if (!c.NightTime.empty()) SetDayOrNightTimeByTotalSeconds(c.NightTime[0] * 3600);
}

const std::string& GlobalMethodClock::GetDayOrNightTimeStr() {
    auto& b = dayOrNight_SBuilder;
    b.clear();
    auto put = [&b](int v) {
        if (v < 0) v = 0;
        if (v <= 9) b.push_back('0');
        char digits[12];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n > 0) b.push_back(digits[--n]);
    };
    put(dayOrNight_Hours);
    b.push_back(':');
    put(dayOrNight_Mins);
    return b;
}

void GlobalMethodClock::CheckHoldPanel(float fixedDelta) {
    if (g_run.isOpenHangPanel) return;
    HangUpTime += fixedDelta;
    auto& hooks = ClockHooks::Get();
    const bool input = hooks.anyInputDown();
    if (input) {
        HangUpTime = 0.f;
        return;
    }
    if (HangUpTime < kHoldAfterSeconds) return;
    if (!RunSettings::Current().skipIdleHold && GameDataMgr::Ins()->GetGuideStep() >= GuideStep::guideOver) {
        // Only an open hold screen can bring the speed back, so the speed follows the screen.
        if (hooks.screens && hooks.screens->ShowHoldPanel()) {
            GameSpeed::SetTimeScale(kHoldSpeed);
            RunSettings::Current().isOpenHangPanel = true;
        }
    }
    HangUpTime = 0.f;
}

bool GlobalMethodClock::RunDailyResetsDue() {
    const DateTime now = StateClock::Now();
    const auto f = now.Fields();
    const std::int64_t today = now.Date().Micros();
    // The trusted date moved on since the last check (midnight passed between two checks, or the
    // game came back after a day): the near-midnight window alone would miss that day.
    const bool dateChanged = lastResetDate_ >= 0 && today != lastResetDate_;
    lastResetDate_ = today;
    return (f.hour >= 23 && f.minute >= 56) || dateChanged;
}

void GlobalMethodClock::ThreeSecondUpdate() {
    if (!RunDailyResetsDue()) return;
    if (auto* relays = ClockHooks::Get().hubRelays.get()) {
        relays->Check_AdEventConstIncrease_SameDate();
        relays->Check_BuyHeroExp_SameDate();
    }
}

void GlobalMethodClock::OnBattleNightBegin() { m_isBattleSuccess = false; }

void GlobalMethodClock::OnZombieEndAttack_Scene(bool success) {
    m_isBattleSuccess = success;
    auto& hooks = ClockHooks::Get();
    if (GameDataMgr::Ins()->GetPlayerLiveDay() == 1) {
        engine::Log::Error("第一天不弹胜利界面，但是给与奖励");
        GivePlayFirstDayReward();
    } else if (hooks.zombieScreens) {
        hooks.zombieScreens->ShowZombieAttackReward(success);
    }
    if (hooks.zombieScreens) hooks.zombieScreens->HideStartFightPanelIfLoaded();
    if (auto* init = RW_OnSceneInit::InsIfAlive()) init->SetStartDetectMonster(false);
    if (hooks.hud) hooks.hud->HideZombiUnlockItem();
}

void GlobalMethodClock::GivePlayFirstDayReward() {
    if (!EnsureSceneData()) return;
    const auto& row = Stage_ExcleData::GetDataByIndex(sceneData->liveDay - 1);
    if (row.StageRewardType.size() != row.StageRewardNum.size()) return;
    for (std::size_t i = 0; i < row.StageRewardType.size(); ++i) {
        const int type = row.StageRewardType[i];
        const int num = row.StageRewardNum[i];
        if (type != 0 && num != 0) GameDataMgr::Ins()->SetResNum(type, num, false, -1);
    }
}

void GlobalMethodClock::SyncLiveDayAfterForceGuideEnd() {
    if (!EnsureSceneData()) return;
    sceneData->liveDay = 2;
    m_isBattleSuccess = false;
    auto& hooks = ClockHooks::Get();
    if (hooks.hubRelays) hooks.hubRelays->CheckInAppView(2);
    if (hooks.landMarkers) hooks.landMarkers->RefreshLiveDayUnlockUI();
    if (hooks.tasks) hooks.tasks->SetLiveDayTask();
}

void GlobalMethodRunner::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    GlobalMethod::Ins()->FixedUpdateStep(dt);
    DayTimeMgr::Kept()->FixedStep();
}

}  // namespace game
