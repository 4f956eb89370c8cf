// Newcomers: how many survivors may come and when. Every arrival has a bed waiting for it: a
// reserved slot in the chapter save, released when the newcomer takes its bed or is gone.
// Arrivals come when a dorm gains beds, once each morning, and from broadcast rooms; requests
// made during the night battle are parked and served after it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"
#include "game/state/clock_hooks.h"

namespace game {

class RoomBase;
class Role_Base;
struct SceneData;

enum class SurvivorArrivalSource : int { BedUpgrade = 0, DailyAuto = 1, BroadcastRecruit = 2 };

// What the arrivals read of the rest of the game; the defaults read the game state, the rule
// hub and the battle. Tests replace it.
class IArrivalWorld {
public:
    virtual ~IArrivalWorld() = default;
    virtual SceneData* Scene() = 0;
    virtual int MaxWorkCount() = 0;  // beds of every dorm
    virtual int CurWorkCount() = 0;  // role saves of the chapter
    virtual bool GuideBlocking() = 0;
    virtual bool InBattle() = 0;
    virtual float Now() = 0;
    // Creates one newcomer that walks to a free bed; false when the roster or base is missing.
    virtual bool SpawnWalkIn() = 0;
    virtual int LiveDay() = 0;
    virtual bool MorningNow() = 0;  // the clock is in its morning, past MorningTime, no battle time
    virtual bool BattleTimeNow() = 0;
    virtual bool HasRoster() = 0;
    // The broadcast room retries a waiting worker's cycle; true when it now runs.
    virtual bool RetrySlotWait(RoomBase* room, Role_Base* role, bool waitNextProduceCd) = 0;
    virtual bool IsBroadcastRoom(RoomBase* room) = 0;
    virtual int RunningBroadcastCycles() = 0;
    // The broadcast rooms standing now with their work cycles, and a role's cycle in one of them
    // (-1: it does not work there or its index is outside the cycles; 1: the cycle runs for it;
    // 0: it is idle or runs for another). The defaults ask the chapter's base.
    virtual void BroadcastRooms(std::vector<RoomBase*>& out);
    virtual int BroadcastCycleOf(RoomBase* room, const Role_Base& role);
    // The survivors who hold a job (the roster's haveJop_worker); empty without a roster.
    virtual void JobWorkers(std::vector<Role_Base*>& out);
    // Lets `count` newcomers in at once at a dorm door inside the shelter, within the free slots
    // (the roster's spawn queue); false without a roster.
    virtual bool SpawnAtDormDoor(int count);
};

class SurvivorArrivalMgr final : public Singleton_Keep<SurvivorArrivalMgr>, public IClockArrivalHooks {
public:
    struct GuangBoSlotWaiter {
        RoomBase* room = nullptr;  // compared only; the world tells whether it still stands
        engine::Ref<Role_Base> role;  // null once the survivor is gone
        bool waitNextProduceCd = false;
        float nextAttemptTime = 0;
    };

    static constexpr float GuangBoSlotRetryIntervalSec = 5;
    static constexpr float WalkInSpawnIntervalMinSec = 0.5f;
    static constexpr float WalkInSpawnIntervalMaxSec = 1.5f;
    static constexpr int DailyAutoArrivalCap = 2;
    static constexpr int BedUpgradeArrivalPerEvent = 2;
    std::vector<GuangBoSlotWaiter> guangBoSlotWaiters;
    int walkInSpawnQueueRemaining = 0;
    float walkInSpawnNextTime = 0;
    bool morningDailyAutoEnteredThisSession = false;

    int TryRequestArrivals(int count, SurvivorArrivalSource source);
    int GetFreeArrivalSlots();
    static bool IsBeginnerGuideBlockingArrivals();
    bool TryAddSurvivorSlotReserve(int count, const std::string& context, bool logOnFailure);
    void ReleaseSurvivorSlotReserve(int count, const std::string& context);
    void NotifySurvivorWalkInResolved(bool entered, const std::string& context);
    void OnDormBedCapacityIncreasedByAdvance();
    void OnEnterMorningDaySegment() override;
    void ResetMorningDailyAutoSessionFlag() override;
    void TryCatchUpDailyAutoIfMissed() override;
    void FlushPendingBedUpgradeAfterCombat();
    void FlushPendingBroadcastRecruitIfAny();
    void OnPopulationChanged();
    void RefreshGuangBoSlotWaiters() { OnPopulationChanged(); }
    void RegisterGuangBoSlotWaitRetry(RoomBase* room, Role_Base* role, bool waitNextProduceCd);
    void CancelGuangBoSlotWaitRetry(Role_Base* role);
    void ProcessGuangBoSlotWaiters(bool ignoreSchedule);
    void ReconcileReservedSlotsAfterLoad();
    void ResumePendingWalkInSurvivorsIfAny();
    void EnqueueWalkInSpawns(int count);
    void TickWalkInSpawnQueue();

    static SurvivorArrivalMgr* Existing() { return existing_; }

    // What the game's own world asks of the base and the clock (set by the chapter's survivor
    // wiring; empty: no beds, no walk-ins, never morning).
    struct GameWorldHooks {
        FnSeam<int()> maxBeds{"SurvivorArrivalMgr::gameWorldHooks.maxBeds"};      // beds of every dorm
        FnSeam<bool()> spawn{"SurvivorArrivalMgr::gameWorldHooks.spawn"};       // one newcomer walks in; false when it cannot
        FnSeam<bool()> morningNow{"SurvivorArrivalMgr::gameWorldHooks.morningNow"};  // morning, past MorningTime, no battle time
        // The broadcast rooms: which rooms are ones, how many run a recruiting cycle now, and the
        // room's retry of a worker that found no free arrival slot (true: its cycle runs).
        FnSeam<bool(RoomBase*)> isBroadcastRoom{"SurvivorArrivalMgr::gameWorldHooks.isBroadcastRoom"};
        FnSeam<int()> runningBroadcastCycles{"SurvivorArrivalMgr::gameWorldHooks.runningBroadcastCycles"};
        FnSeam<bool(RoomBase*, Role_Base*, bool waitNextProduceCd)> retrySlotWait{"SurvivorArrivalMgr::gameWorldHooks.retrySlotWait"};
    };
    static GameWorldHooks& gameWorldHooks();

    // Tests and the boot replace the world; null restores the game's own.
    void SetWorld(IArrivalWorld* world);
    IArrivalWorld& World();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TryEnterMorningDailyAutoOnce();
    static inline SurvivorArrivalMgr* existing_ = nullptr;
    void RegisterIdleBroadcastWorkers();
    bool inPopulationChange_ = false;
    int walkInsUnderway_ = 0;  // newcomers created this session and not yet resolved
    std::vector<RoomBase*> broadcastRooms_;  // reused by the population-change pass
    std::vector<Role_Base*> jobWorkers_;
    IArrivalWorld* world_ = nullptr;
};

}  // namespace game
