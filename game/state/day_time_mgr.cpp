/*
 * Turns the hub's hour into a day segment and acts on the change: workers are sent to sleep, work
 * or eat, combat is begun or closed, and the scene fades between two brightness levels. OnInit
 * sets the starting segment and brightness from the saved time; after that FixedStep reads the
 * hour, looks up its cached meaning and runs EnterSegment when the segment differs from dayTime.
 * The segment actions read dayTime back, so it changes before they run. Roster, base, combat and
 * the other outside systems are reached through ClockHooks and may be absent.
 */
#include "game/state/day_time_mgr.h"
#include "game/framework/boot/run_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/config/game_const.h"
#include "game/state/day_night_clock.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_types.h"

namespace game {

namespace {

constexpr float kNightBrightness = 0.5f;
constexpr float kDayBrightness = 1.f;
// Brightness change per fixed step: the 0.5 between night and day takes about 100 steps, or two
// seconds at 50 steps a second.
constexpr float kFadeStep = 0.005f;

const AppConst_ExcleField& Const() { return *GameConst::Ins(); }

// Half-open, so ranges that touch share no hour: with {6, 12} hour 6 is inside and 12 is not. A
// range with fewer than two entries, or one written across midnight such as {22, 6}, holds no
// hour.
bool InRange(const table_types::i16s& range, int h) { return range.size() >= 2 && range[0] <= h && h < range[1]; }

GlobalMethod& Hub() { return *GlobalMethod::Ins(); }

// The run's settings live for the whole process: taken once, not through a call every step.
RunSettings& g_run = RunSettings::Current();

bool TutorialOver() { return GameDataMgr::Ins()->GetGuideStep() >= GuideStep::guideOver; }

}  // namespace

DayTimeMgr* DayTimeMgr::KeepIns() {
    kept_ = Ins();
    return kept_.get();
}

// Works the hour out from the saved scene instead of asking the hub. Without a scene or a positive
// day length the hour stays 0.
void DayTimeMgr::OnInit() {
    brightness = kDayBrightness;
    sceneData = GameDataMgr::Ins()->GetCurSceneData(-1);
    const auto& c = Const();
    int hours = 0;
    if (sceneData && c.WholeDayMins > 0) {
        // Game seconds per real second: a WholeDayMins of 24 gives 86400 / 1440 = 60.
        const float rate = 86400.f / (static_cast<float>(c.WholeDayMins) * 60.f);
        const std::int32_t secs = ScaledDaySeconds(sceneData->dayOrNightTime, rate);
        // A position at or past the day's end counts as midnight, which keeps the hour within 0 to
        // 23.
        hours = secs >= 86400 ? 0 : secs / 3600;
    }
    // The index in this array is cast to DayTime, so its order must match the enum's values. If no
    // range holds the hour, dayTime keeps the value it had.
    const table_types::i16s* ranges[] = {&c.DawnTime, &c.MorningTime, &c.NoonTime, &c.AfternoonTime, &c.NightTime};
    for (int i = 0; i < 5; ++i) {
        if (InRange(*ranges[i], hours)) {
            dayTime = static_cast<DayTime>(i);
            break;
        }
    }
    // Records which side of the day the brightness is on, so the first FixedStep starts no fade
    // while the hour is still on the same side.
    brightnessIsNight = IsNightByDayOrNightTime(hours);
    brightness = brightnessIsNight ? kNightBrightness : kDayBrightness;
}

void DayTimeMgr::BeginRender() {
    auto* base = ClockHooks::Get().base.get();
    if (!base) return;
    base->SetPlotsBrightness(brightness);
    // The second value stretches the night-to-day span over 0 to 1: brightness 0.5 gives 0, 0.75
    // gives 0.5 and 1 gives 1.
    base->SetMapBrightness(brightness, std::clamp(2.f * brightness - 1.f, 0.f, 1.f));
}

int DayTimeMgr::dayOrNight_Hours() const { return Hub()._dayOrNight_Hours(); }

// The night runs across midnight, from the first entry to the second. With {20, 6}, hours 22 and 3
// are night and 12 is day. With fewer than two entries it is always day.
bool DayTimeMgr::IsNightByDayOrNightTime(int hours) const {
    const auto& c = Const();
    if (c.DayOrNightTime.size() < 2) return false;
    return (hours <= 24 && hours >= c.DayOrNightTime[0]) || hours < c.DayOrNightTime[1];
}

void DayTimeMgr::RefreshShelterDoorAnimator() {
    if (auto* base = ClockHooks::Get().base.get()) base->RefreshShelterDoorAnimator(dayTime);
}

// Caches the night flag, segment and worker action of one hour under the hour and the constants'
// generation. When no range matches, hourAction_ keeps its old value, so hourSegment_ must be
// tested before it is read.
void DayTimeMgr::LearnHour(int h) {
    const auto& c = Const();
    hourConstGen_ = GameConst::Generation();
    hourKey_ = hourConstGen_ != 0 ? h : -1;  // the all-zero record's answers are not kept
    hourIsNight_ = IsNightByDayOrNightTime(h);
    // The first range that holds the hour, in the order the step tries them.
    hourSegment_ = kNoSegment;
    if (InRange(c.DawnTime, h)) {
        hourSegment_ = static_cast<int>(DayTime::dawn);
        hourAction_ = WorkerActionState::Sleep;
    } else if (InRange(c.MorningTime, h)) {
        hourSegment_ = static_cast<int>(DayTime::morning);
        hourAction_ = WorkerActionState::Work1;
    } else if (InRange(c.AfternoonTime, h)) {
        hourSegment_ = static_cast<int>(DayTime::afternoon);
        hourAction_ = WorkerActionState::Work2;
    } else if (InRange(c.NightTime, h)) {
        hourSegment_ = static_cast<int>(DayTime::night);
        hourAction_ = WorkerActionState::Food2;
    }
}

void DayTimeMgr::FixedStep() {
    GlobalMethod& hub = Hub();
    if (!hub.StartCaculateDayOrNight || g_run.timePause || !TutorialOver()) return;
    const int h = hub._dayOrNight_Hours();
    // Refreshed here because hourIsNight_ is read before SetDayTime runs; SetDayTime repeats the
    // test since it can also be called on its own.
    if (h != hourKey_ || GameConst::Generation() != hourConstGen_) LearnHour(h);
    const bool toNight = hourIsNight_;
    // Acts on the change alone; starting a fade on each step would keep replacing the one in
    // progress before it could move.
    if (toNight != brightnessIsNight) {
        brightnessIsNight = toNight;
        SetBrightnessByTimeState(toNight);
    }
    SetDayTime(h);
}

void DayTimeMgr::SetDayTime(int h) {
    if (h != hourKey_ || GameConst::Generation() != hourConstGen_) LearnHour(h);
    if (hourSegment_ == kNoSegment) return;  // noon's hours, or an hour in no range: the segment in force stays
    const auto segment = static_cast<DayTime>(hourSegment_);
    const WorkerActionState action = hourAction_;  // this hour's, whatever the segment's steps do
    if (dayTime != segment) [[unlikely]]
        EnterSegment(segment);
    // Written even when the segment has not changed, so a value set by one of the jumps lasts only
    // until a step finds an hour that belongs to a range.
    Hub().workerActionState = action;
}

[[gnu::noinline]] void DayTimeMgr::EnterSegment(DayTime segment) {
    auto& hooks = ClockHooks::Get();
    auto forEach = [&hooks](void (DayTimeMgr::*action)(IClockRole&), DayTimeMgr* self) {
        if (hooks.roster) hooks.roster->ForEachScheduledWorker([self, action](IClockRole& r) { (self->*action)(r); });
    };
    // Set before the actions, which read it: the meal calls in the night case, for instance, test
    // BattleTime and the meal rules against the new segment.
    dayTime = segment;
    switch (segment) {
        case DayTime::dawn:
            hooks.Emit(ClockEventKind::Segment, static_cast<int>(DayTime::dawn));
            if (hooks.analytics) hooks.analytics->AddDawnStart();
            engine::Log::Error("凌晨———开始睡觉");
            forEach(&DayTimeMgr::DawnAction, this);
            hooks.Emit(ClockEventKind::BattleRequested);
            if (hooks.combat) hooks.combat->BeginCombat();
            break;
        case DayTime::morning:
            hooks.Emit(ClockEventKind::Segment, static_cast<int>(DayTime::morning));
            // Comes before CombatOver because the settlement picks workers by IsInBattleState, so
            // it has to see them before the battle is closed.
            SettleBattleRoleATS();
            if (hooks.combat) {
                if (hooks.combat->IsInCombat()) hooks.combat->CombatOver(false);
                hooks.combat->WorkOver();
            }
            engine::Log::Error("上午———开始工作");
            forEach(&DayTimeMgr::MorningAction, this);
            RefreshShelterDoorAnimator();
            if (hooks.arrivals) hooks.arrivals->OnEnterMorningDaySegment();
            break;
        case DayTime::afternoon:
            hooks.Emit(ClockEventKind::Segment, static_cast<int>(DayTime::afternoon));
            if (hooks.arrivals) hooks.arrivals->ResetMorningDailyAutoSessionFlag();
            engine::Log::Error("下午———开始上班");
            forEach(&DayTimeMgr::AfternoonAction, this);
            break;
        case DayTime::night:
            hooks.Emit(ClockEventKind::Segment, static_cast<int>(DayTime::night));
            engine::Log::Error("晚上———下班");
            if (hooks.roster) hooks.roster->ForEachScheduledWorker([](IClockRole&) {});
            ToHaveMeal();
            RefreshShelterDoorAnimator();
            break;
        case DayTime::noon: break;  // never entered by the step
    }
}

// ---- segment actions ----

bool DayTimeMgr::InjuredRestOrTherapy(IClockRole& role) {
    // True means the role has been given its orders here and the caller must give it no others.
    // Therapy needs both a debuff that forces it and a medical room; otherwise the dorm rest goes
    // on.
    if (!role.IsInjuredDormResting()) return false;
    auto* base = ClockHooks::Get().base.get();
    if (role.FirstDebuffForcesBehaviour() && base && base->HasMedicalRoom())
        role.GoToTherapy();
    else
        role.ResumeInjuredDormRest();
    return true;
}

void DayTimeMgr::DawnAction(IClockRole& role) {
    if (role.IsOnExpedition()) return;
    // A hero is never sent to sleep: one with a work room and no combat role wanders there, and
    // the others are left as they are.
    if (role.IsHero()) {
        if (role.WorkRoom() != WorkRoomKind::None && !role.IsCombatRole()) role.HeroIdleWanderInWorkRoom();
        return;
    }
    if (!role.IsCombatRole()) role.GotoSleep();
}

void DayTimeMgr::MorningAction(IClockRole& role) {
    if (role.IsOnExpedition()) return;
    if (InjuredRestOrTherapy(role)) return;
    if (role.IsSleeping()) role.SleepOver();
    if (role.IsCombatRole()) {
        role.ClearDrinkBuff();
        if (!role.TryCombatSelfCareOnMorning()) role.GotoCombat();
        return;
    }
    const bool hasWork = role.WorkRoom() != WorkRoomKind::None;
    // A worker unfit for work stays in the dorm if there is one; without a dorm, that worker still
    // goes to the work room.
    if (hasWork && (!role.UnableWork() || !role.HasDorm()))
        role.GotoWorker();
    else if (role.HasDorm())
        role.GoToDormWorkstationPos();
}

void DayTimeMgr::AfternoonAction(IClockRole& role) {
    if (role.IsOnExpedition() || role.IsCombatRole()) return;
    if (InjuredRestOrTherapy(role)) return;
    if (role.WorkRoom() != WorkRoomKind::None)
        role.GotoWorker();
    else
        role.GotoDorm();
}

void DayTimeMgr::SettleBattleRoleATS() {
    // Cleared here and again at the end, so no role pointer is kept from one settlement to the
    // next.
    deathRole.clear();
    auto& hooks = ClockHooks::Get();
    if (!hooks.roster) return;
    GlobalMethod& hub = Hub();
    const bool healthBar = GameDataMgr::Ins()->data && GameDataMgr::Ins()->data->healthBarUnlocked;
    hooks.roster->ForEachScheduledWorker([&](IClockRole& r) {
        if (r.IsHero() || !r.IsInBattleState()) return;
        // A factor of 0.5 costs 25 health; a negative factor is raised to 0, so it can't heal.
        if (healthBar) r.LoseHealth(50.f * std::max(0.f, r.AttrLossGlobalFactor()));
        // Reaching a limit is enough, and one of the four will do. The hub's limits are 0 until
        // loaded, and a time of 0 meets a limit of 0, so InitClock has to run first.
        if (r.InjuredTime() >= static_cast<float>(hub.injuredDuration()) ||
            r.ExhaustedTime() >= static_cast<float>(hub.exhaustedDuration()) ||
            r.HungryTime() >= static_cast<float>(hub.Hunger2Duration()) ||
            r.DehydratedTime() >= static_cast<float>(hub.dehydrated2Duration()))
            deathRole.push_back(&r);
    });
    // The list is complete before the first death, so a death cannot disturb the walk.
    for (IClockRole* r : deathRole) {
        AttrDeathCause cause = AttrDeathCause::Injured;
        // When several limits are reached, the first in this order names the cause: injury,
        // exhaustion, hunger, then thirst.
        if (r->InjuredTime() >= static_cast<float>(hub.injuredDuration())) cause = AttrDeathCause::Injured;
        else if (r->ExhaustedTime() >= static_cast<float>(hub.exhaustedDuration())) cause = AttrDeathCause::Exhausted;
        else if (r->HungryTime() >= static_cast<float>(hub.Hunger2Duration())) cause = AttrDeathCause::Hunger;
        else cause = AttrDeathCause::Thirst;
        r->RoleDeath(cause);
    }
    deathRole.clear();
}

bool DayTimeMgr::ShouldSendToCanteenByMealBroadcast(const IClockRole* role) const {
    if (!role || (role->IsHero() && role->IsPostedAtWall())) return false;
    // Hunger below the limit sends a role to eat in any segment. The rules below add roles that
    // are not hungry: combat roles at noon, and at noon or night those that don't run the survival
    // simulation.
    if (role->HungerValue() < static_cast<float>(Hub().hungerLimit())) return true;
    if (dayTime == DayTime::noon) return role->IsCombatRole() || !role->ShouldRunSurvivalSim();
    if (dayTime == DayTime::night) return !role->ShouldRunSurvivalSim() && !role->IsCombatRole();
    return false;
}

void DayTimeMgr::GotoDormForMealOrRefreshDormIdle(IClockRole& role) {
    if (role.HasDorm() && role.IsSleeping())
        role.SleepOver();
    else if (role.IsInsideDorm())
        role.GoToDormWorkstationPos();
    else
        role.GotoDorm();
}

void DayTimeMgr::MealWithJob(IClockRole& role) {
    if (role.IsOnExpedition() || (role.IsHero() && role.IsPostedAtWall())) return;
    // The night segment is in force when EnterSegment calls the meal, so combat roles are passed
    // over then; a meal called at noon does reach them.
    if (role.IsCombatRole() && BattleTime()) return;
    if (role.IsInCanteenMealFlow()) return;
    if (role.IsHero() && role.WorkRoom() != WorkRoomKind::None) {
        role.HeroIdleWanderInWorkRoom();
        return;
    }
    const bool broadcast = ShouldSendToCanteenByMealBroadcast(&role);
    if (role.WorkRoom() == WorkRoomKind::Canteen) {
        auto* base = ClockHooks::Get().base.get();
        const int key = role.WorkCanteenKey();
        // Food already reserved doesn't count: with 5 stored and 5 reserved the canteen worker
        // goes back to work, with 6 stored the worker eats at that same canteen.
        if (broadcast && base && base->CanteenStoredFood(key) > base->CountFoodReserved(key))
            role.GotoCanteen(key);
        else
            role.GotoWorker();
        return;
    }
    if (broadcast)
        role.GotoCanteen(-1);
    else if (role.WorkRoom() != WorkRoomKind::Bar)
        GotoDormForMealOrRefreshDormIdle(role);
}

void DayTimeMgr::MealWithoutJob(IClockRole& role) {
    if (role.IsOnExpedition() || (role.IsHero() && role.IsPostedAtWall())) return;
    if (role.IsCombatRole() && BattleTime()) return;
    if (role.IsHero() || role.IsInCanteenMealFlow()) return;
    if (ShouldSendToCanteenByMealBroadcast(&role))
        role.GotoCanteen(-1);
    else
        GotoDormForMealOrRefreshDormIdle(role);
}

void DayTimeMgr::ToHaveMeal() {
    auto* roster = ClockHooks::Get().roster.get();
    if (!roster) return;
    roster->ForEachWithJob([this](IClockRole& r) { MealWithJob(r); });
    roster->ForEachWithoutJob([this](IClockRole& r) { MealWithoutJob(r); });
}

// ---- windows ----

bool DayTimeMgr::WorkeringTime(const IClockRole& role) const {
    // For combat roles the working hours are the battle segments, the reverse of the ordinary
    // morning and afternoon shifts.
    if (role.IsCombatRole()) return dayTime == DayTime::dawn || dayTime == DayTime::night;
    switch (role.WorkRoom()) {
        case WorkRoomKind::None: return false;
        case WorkRoomKind::Canteen:
        case WorkRoomKind::Bar: return dayTime != DayTime::dawn;
        case WorkRoomKind::Other: return WorkeringTime();
    }
    return false;
}

bool DayTimeMgr::CanDrinkTime(const IClockRole& role) const {
    if (role.HasDrinkBuff()) return false;
    auto* base = ClockHooks::Get().base.get();
    if (!base || !base->HasBar()) return false;
    if (!GameDataMgr::Ins()->CheckResNum(ResType::Wine, 1, false, -1)) return false;
    switch (role.WorkRoom()) {
        case WorkRoomKind::None:
            // A combat role without a work room drinks at noon or in the afternoon, outside the
            // battle segments; others without one may drink at any time but dawn.
            if (role.IsCombatRole()) return dayTime == DayTime::noon || dayTime == DayTime::afternoon;
            return dayTime != DayTime::dawn;
        case WorkRoomKind::Canteen:
        case WorkRoomKind::Bar: return false;
        case WorkRoomKind::Other: return dayTime == DayTime::noon || dayTime == DayTime::night;
    }
    return false;
}

// ---- jumps ----

void DayTimeMgr::SetNightTime() {
    Hub().workerActionState = WorkerActionState::Food2;
    // With dayTime already at night, a following step whose hour is in the night range finds no
    // change, so EnterSegment and its meal call don't run for this jump.
    dayTime = DayTime::night;
    Hub().SetNightTime();
    SetBrightnessByTimeState(true);
}

void DayTimeMgr::SetNoonTime() {
    Hub().workerActionState = WorkerActionState::Food2;
    dayTime = DayTime::noon;
    Hub().SetNoonTime();
    SetBrightnessByTimeState(false);
}

void DayTimeMgr::SetMorningTime() {
    // Set to dawn, not morning, so that a step which then finds a morning hour sees a change and
    // runs the morning's settlement and work orders.
    dayTime = DayTime::dawn;
    Hub().SetMorningTime();
    SetBrightnessByTimeState(true);
}

// ---- brightness ----

void DayTimeMgr::AddBrightnessEvent(BrightnessListener listener) {
    if (!listener.handler) return;
    listeners_.push_back({listener, ++nextListenerId_});
    // Called at once with the current brightness, so a new listener need not wait for the next
    // change.
    listener.handler(listener.target, brightness);
}

void DayTimeMgr::RemoveBrightnessEvent(BrightnessListener listener) {
    // The last one added goes first, as a multicast callback removes.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (it->fn.SameAs(listener)) {
            // A reverse iterator's base is the element after the one it names; stepping on once
            // before taking the base gives the matched element itself.
            listeners_.erase(std::next(it).base());
            return;
        }
    }
}

// Goes by id, not by target and handler, so a listener removed and added again during a walk isn't
// called through its old snapshot entry.
bool DayTimeMgr::IsRegistered(std::uint64_t id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
}

void DayTimeMgr::SetBrightness(float bright) {
    brightness = bright;
    auto& hooks = ClockHooks::Get();
    if (auto* base = hooks.base.get()) {
        base->SetRoomsBrightness(bright);
        base->SetPlotsBrightness(bright);
        base->SetMapBrightness(bright, std::clamp(2.f * bright - 1.f, 0.f, 1.f));
        base->RefreshDoorLamps(bright);
    }
    hooks.Emit(ClockEventKind::Brightness, 0, bright);
    if (listeners_.empty()) return;
    // Dead owners leave first; then a snapshot is walked, so a listener may add or remove
    // listeners; one removed during the walk is not called any more.
    std::erase_if(listeners_, [](const Listener& l) { return l.fn.owner.IsDestroyed(); });
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
        if (!IsRegistered(l.id)) continue;
        // Checked again because a handler called earlier in this walk may have destroyed the
        // owner.
        if (l.fn.owner.IsDestroyed()) continue;
        l.fn.handler(l.fn.target, bright);
    }
}

void DayTimeMgr::SetBrightnessByTimeState(bool toNight) {
    // One fade at a time: the new one takes over from the brightness reached so far.
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
    // Without an active object to run the coroutine, the brightness goes straight to its end
    // value.
    if (!gameObject() || !isActiveAndEnabled()) {
        SetBrightness(toNight ? kNightBrightness : kDayBrightness);
        return;
    }
    fade_ = StartCoroutine(Fade(toNight));
}

engine::Routine DayTimeMgr::Fade(bool toNight) {
    // Waiting first puts off the first change until after the starting call, so fade_ is already
    // assigned when the last line clears it.
    co_await engine::WaitForFixedUpdate{};
    for (;;) {
        if (toNight) {
            // Tested before the step, so a fade that starts at or beyond its target changes
            // nothing, and rounding can carry the last step slightly past it.
            if (!(brightness > kNightBrightness)) break;
            brightness -= kFadeStep;
        } else {
            if (!(brightness < kDayBrightness)) break;
            brightness += kFadeStep;
        }
        SetBrightness(brightness);
        co_await engine::WaitForFixedUpdate{};
    }
    fade_ = {};
}

void DayTimeMgr::OnDestroy() { fade_ = {}; }

}  // namespace game
