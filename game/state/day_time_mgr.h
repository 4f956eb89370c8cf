// DayTimeMgr: the five day segments that move the survivors, start and end the night battle and
// call the meals; the time windows survivors and rooms ask; the scene brightness and its fades.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "game/framework/util/singleton.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_night_clock.h"

namespace game {

struct SceneData;

class DayTimeMgr : public Singleton_Keep<DayTimeMgr> {
public:
    // A brightness listener, identified by its target object and handler: one made anew from the
    // same object and member removes the one that was added. A listener on an engine object is
    // skipped once that object is gone.
    struct BrightnessListener {
        void* target = nullptr;
        void (*handler)(void* target, float brightness) = nullptr;
        engine::Ref<engine::Object> owner;

        template <class T, void (T::*Member)(float)>
        static BrightnessListener Of(T* obj) {
            BrightnessListener l;
            l.target = obj;
            l.handler = [](void* t, float b) { (static_cast<T*>(t)->*Member)(b); };
            if constexpr (std::is_base_of_v<engine::Object, T>) l.owner = obj;
            return l;
        }
        bool SameAs(const BrightnessListener& o) const { return target == o.target && handler == o.handler; }
    };

    // Ins() for the per-frame readers (the clock's runner, the survivors' time windows): while the
    // instance Ins gave lives, it is the one Ins would give again, so it answers without Ins's lock
    // and search; once it is gone, Ins finds or makes the next. Main thread only, like the scenes.
    static DayTimeMgr* Kept() {
        if (DayTimeMgr* d = kept_.get()) [[likely]]
            return d;
        return KeepIns();
    }

    DayTime dayTime = DayTime::dawn;
    float brightness = 1.f;
    SceneData* sceneData = nullptr;
    bool brightnessIsNight = false;

    // --- scene start ---
    void OnInit();
    void BeginRender();

    // --- the segment driver (the hub's runner calls it after the hub's step) ---
    void FixedStep();
    void SetDayTime(int hours);

    // --- jumps of the first-chapter tutorial ---
    void SetNightTime();
    void SetNoonTime();
    void SetMorningTime();

    int dayOrNight_Hours() const;
    bool IsNightByDayOrNightTime(int hours) const;
    void RefreshShelterDoorAnimator();

    // --- time windows ---
    bool BattleTime() const { return dayTime == DayTime::dawn || dayTime == DayTime::night; }
    bool MonsterBattleTime() const { return dayTime == DayTime::dawn; }
    bool WorkeringTime() const { return dayTime == DayTime::morning || dayTime == DayTime::afternoon; }
    bool WorkeringTime(const IClockRole& role) const;
    bool SleepTime() const { return dayTime == DayTime::dawn; }
    bool SleepTime_Battle() const { return dayTime == DayTime::dawn; }
    bool SleepTime(const IClockRole&) const { return dayTime == DayTime::dawn; }
    bool HaveMealTime() const { return dayTime == DayTime::noon || dayTime == DayTime::night; }
    bool IdelTime_common() const { return dayTime == DayTime::noon || dayTime == DayTime::night; }
    bool IdelTime_Battle() const { return dayTime == DayTime::noon || dayTime == DayTime::afternoon; }
    bool IsAssartChopTimeNow() const { return WorkeringTime(); }
    bool CanDrinkTime(const IClockRole& role) const;

    // --- brightness ---
    void AddBrightnessEvent(BrightnessListener listener);
    void RemoveBrightnessEvent(BrightnessListener listener);
    void SetBrightness(float bright);
    // Starts a fade toward night or day; a fade already running stops first.
    void SetBrightnessByTimeState(bool toNight);
    bool IsFading() const { return static_cast<bool>(fade_); }

    // --- steps of the segment handlers ---
    void SettleBattleRoleATS();
    void ToHaveMeal();
    bool ShouldSendToCanteenByMealBroadcast(const IClockRole* role) const;
    void GotoDormForMealOrRefreshDormIdle(IClockRole& role);

    void OnDestroy() override;

private:
    static DayTimeMgr* KeepIns();
    static inline engine::Ref<DayTimeMgr> kept_;

    // What an hour means, read off the constants: worked out again only when the hour or the
    // constants change (the hour moves on a few times a game day, the steps come 50 a second).
    void LearnHour(int hours);
    static constexpr int kNoSegment = -1;  // an hour in no range (noon's): the segment in force stays
    int hourKey_ = -1;
    unsigned hourConstGen_ = 0;
    bool hourIsNight_ = false;
    int hourSegment_ = kNoSegment;  // a DayTime of the step chain, or kNoSegment
    WorkerActionState hourAction_ = WorkerActionState::Null;  // what that segment asks the workers
    // The step into a segment other than the one in force: its events and actions.
    void EnterSegment(DayTime segment);

    engine::Routine Fade(bool toNight);
    void DawnAction(IClockRole& role);
    void MorningAction(IClockRole& role);
    void AfternoonAction(IClockRole& role);
    void MealWithJob(IClockRole& role);
    void MealWithoutJob(IClockRole& role);
    bool InjuredRestOrTherapy(IClockRole& role);

    bool IsRegistered(std::uint64_t id) const;

    struct Listener {
        BrightnessListener fn;
        std::uint64_t id = 0;
    };
    std::vector<Listener> listeners_;
    std::uint64_t nextListenerId_ = 0;
    std::vector<IClockRole*> deathRole;
    engine::Coroutine fade_;
};

}  // namespace game
