/*
 * Decides how many newcomers may come and feeds them into the base one at a time. A request is
 * checked against the free beds, and what is granted raises two counters in the chapter save, the
 * reserved slots and the walk-ins in flight, before it joins a spawn queue that Update drains.
 * When a newcomer is resolved both counters drop again, and the freed slot is offered to parked
 * recruits and then to broadcast workers waiting for one. Game state is reached through a
 * replaceable world object, whose default reads the save, the roster and the hooks. Because the
 * counters are saved while the queue is not, a loaded chapter has to reconcile its reservations
 * and queue its pending walk-ins again.
 */
#include "game/survivors/survivor_arrival_mgr.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/state/clock_hooks.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {

// The game's own world: the chapter save, the staffing counts and the clock's windows.
class GameArrivalWorld final : public IArrivalWorld {
public:
    SceneData* Scene() override {
        auto* mgr = GameDataMgr::InsIfAlive();
        return mgr ? mgr->sceneData : nullptr;
    }
    // With the hook unset there are 0 beds, so no slot is free and no arrival is granted.
    int MaxWorkCount() override {
        auto& h = SurvivorArrivalMgr::gameWorldHooks();
        return h.maxBeds ? h.maxBeds() : 0;
    }
    int CurWorkCount() override {
        auto* s = Scene();
        return s ? static_cast<int>(s->AllRoleSavce.size()) : 0;
    }
    // Without loaded data the guide does not block.
    bool GuideBlocking() override {
        auto* mgr = GameDataMgr::InsIfAlive();
        return mgr && mgr->data && static_cast<int>(mgr->data->guideStep) < 8;
    }
    // Wider than BattleTimeNow: it also holds while combat has begun outside the clock's battle
    // time.
    bool InBattle() override {
        auto* c = SurvivorHooks::Get().combat.get();
        return (c && c->CombatBegun()) || BattleTimeNow();
    }
    float Now() override { return engine::Time::time(); }
    bool SpawnWalkIn() override {
        auto& h = SurvivorArrivalMgr::gameWorldHooks();
        return h.spawn ? h.spawn() : false;
    }
    int LiveDay() override {
        auto* s = Scene();
        return s ? s->liveDay : 0;
    }
    bool MorningNow() override {
        auto& h = SurvivorArrivalMgr::gameWorldHooks();
        return h.morningNow ? h.morningNow() : false;
    }
    bool BattleTimeNow() override {
        auto* t = SurvivorHooks::Get().time.get();
        return t && t->InBattleTime();
    }
    bool HasRoster() override { return AIController::Existing() != nullptr; }
    bool RetrySlotWait(RoomBase* room, Role_Base* role, bool waitNextProduceCd) override {
        auto& h = SurvivorArrivalMgr::gameWorldHooks();
        return h.retrySlotWait ? h.retrySlotWait(room, role, waitNextProduceCd) : false;
    }
    bool IsBroadcastRoom(RoomBase* room) override {
        auto& h = SurvivorArrivalMgr::gameWorldHooks();
        return h.isBroadcastRoom ? h.isBroadcastRoom(room) : false;
    }
    int RunningBroadcastCycles() override {
        auto& h = SurvivorArrivalMgr::gameWorldHooks();
        return h.runningBroadcastCycles ? h.runningBroadcastCycles() : 0;
    }
};

}  // namespace

void IArrivalWorld::BroadcastRooms(std::vector<RoomBase*>& out) {
    out.clear();
    if (auto* base = SurvivorHooks::Get().base.get()) base->BroadcastRooms(out);
}

// Without a base the answer is -1, which the idle-worker pass treats as not working there, so
// nobody is put on the waiting list.
int IArrivalWorld::BroadcastCycleOf(RoomBase* room, const Role_Base& role) {
    auto* base = SurvivorHooks::Get().base.get();
    return base ? base->BroadcastCycleOf(room, role) : -1;
}

void IArrivalWorld::JobWorkers(std::vector<Role_Base*>& out) {
    out.clear();
    if (auto* roster = AIController::Existing()) out = roster->haveJop_worker;
}

// True means that the roster was asked, not that this many came in. The caller uses false to fall
// back to the walk-in queue.
bool IArrivalWorld::SpawnAtDormDoor(int count) {
    auto* roster = AIController::Existing();
    if (!roster) return false;
    roster->SpawnSurvivorsAtDormDoor(count, true);
    return true;
}

namespace {

GameArrivalWorld& GameWorld() {
    static GameArrivalWorld w;
    return w;
}

int Clamp0(int v) { return v < 0 ? 0 : v; }

}  // namespace

SurvivorArrivalMgr::GameWorldHooks& SurvivorArrivalMgr::gameWorldHooks() {
    static GameWorldHooks h;
    return h;
}
// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)SurvivorArrivalMgr::gameWorldHooks(), true);

// The pointer is not owned, so a replacement world must outlive its use here.
void SurvivorArrivalMgr::SetWorld(IArrivalWorld* world) { world_ = world; }
IArrivalWorld& SurvivorArrivalMgr::World() { return world_ ? *world_ : GameWorld(); }

void SurvivorArrivalMgr::Awake() {
    existing_ = this;
    guangBoSlotWaiters.reserve(8);
    ClockHooks::Get().arrivals = this;
}

void SurvivorArrivalMgr::OnDestroy() {
    // Clears only what still points at this instance, so a later manager that has already
    // registered itself is left in place.
    if (existing_ == this) existing_ = nullptr;
    if (ClockHooks::Get().arrivals.get() == this) ClockHooks::Get().arrivals = nullptr;
}

// Works before a manager exists by asking the game's own world directly.
bool SurvivorArrivalMgr::IsBeginnerGuideBlockingArrivals() {
    auto* self = existing_;
    return self ? self->World().GuideBlocking() : GameWorld().GuideBlocking();
}

// Free slots are beds minus role saves minus reservations, never below 0. With 10 beds, 6 saves
// and 2 reserved, 2 are free; if the beds drop to 7 the sum is -1 and the result is 0.
int SurvivorArrivalMgr::GetFreeArrivalSlots() {
    auto& w = World();
    auto* s = w.Scene();
    const int reserved = s ? s->survivorArrivalReservedSlotCount : 0;
    return Clamp0(w.MaxWorkCount() - w.CurWorkCount() - reserved);
}

// Returns how many were granted now. In battle the whole count is parked and the result is 0.
// Otherwise the grant is limited by the free slots, and only broadcast recruits have their
// remainder parked here: 5 recruits with 3 free slots give 3 granted and 2 parked. For other
// sources the caller has to deal with the remainder.
int SurvivorArrivalMgr::TryRequestArrivals(int count, SurvivorArrivalSource source) {
    auto& w = World();
    auto* s = w.Scene();
    if (!s || w.GuideBlocking() || count <= 0) return 0;
    if (w.InBattle()) {
        if (source == SurvivorArrivalSource::BroadcastRecruit) s->pendingBroadcastRecruitCount += count;
        else s->pendingBedUpgradeSurvivorCount += count;
        OnPopulationChanged();
        return 0;
    }
    const int granted = std::min(count, GetFreeArrivalSlots());
    if (granted > 0) {
        // Both counters rise together, since each walk-in holds one reserved slot until
        // NotifySurvivorWalkInResolved lowers them.
        s->survivorArrivalReservedSlotCount += granted;
        s->survivorWalkInInFlightCount += granted;
        EnqueueWalkInSpawns(granted);
    }
    if (source == SurvivorArrivalSource::BroadcastRecruit && granted < count) s->pendingBroadcastRecruitCount += count - granted;
    return granted;
}

void SurvivorArrivalMgr::EnqueueWalkInSpawns(int count) {
    if (count <= 0) return;
    // The start time is set only when the queue was empty. Adding to a running queue keeps the
    // current gap, so a new grant does not make the next newcomer appear early.
    if (walkInSpawnQueueRemaining <= 0) walkInSpawnNextTime = World().Now();
    walkInSpawnQueueRemaining += count;
    SetUpdateWanted(true);
}

// All or nothing, unlike TryRequestArrivals: asking for 3 with 2 free reserves none and returns
// false. A count of 0 or less succeeds without reserving, even when no chapter is loaded.
bool SurvivorArrivalMgr::TryAddSurvivorSlotReserve(int count, const std::string& context, bool logOnFailure) {
    if (count <= 0) return true;
    auto& w = World();
    auto* s = w.Scene();
    if (!s) return false;
    const int free = GetFreeArrivalSlots();
    if (free >= count) {
        s->survivorArrivalReservedSlotCount += count;
        return true;
    }
    if (logOnFailure) {
        engine::Log::Error("SurvivorArrivalMgr.TryAddSurvivorSlotReserve: 空位不足 context=" + context + " need=" +
                           std::to_string(count) + " free=" + std::to_string(free) + " max=" + std::to_string(w.MaxWorkCount()) +
                           " cur=" + std::to_string(w.CurWorkCount()) + " reserved=" + std::to_string(s->survivorArrivalReservedSlotCount));
    }
    return false;
}

void SurvivorArrivalMgr::ReleaseSurvivorSlotReserve(int count, const std::string& context) {
    auto* s = World().Scene();
    if (count <= 0 || !s) return;
    const int before = s->survivorArrivalReservedSlotCount;
    s->survivorArrivalReservedSlotCount -= count;
    // A negative reservation would add to the free slots and admit more newcomers than there are
    // beds. With 1 reserved, releasing 2 gives -1, which is logged and set to 0.
    if (s->survivorArrivalReservedSlotCount < 0) {
        engine::Log::Error("SurvivorArrivalMgr.ReleaseSurvivorSlotReserve: 预约扣成负数 context=" + context + " release=" +
                           std::to_string(count) + " before=" + std::to_string(before));
        s->survivorArrivalReservedSlotCount = 0;
    }
}

// Must be called once for each walk-in, whether it entered the base or was lost, since each call
// takes one from the in-flight count and releases one slot.
void SurvivorArrivalMgr::NotifySurvivorWalkInResolved(bool entered, const std::string& context) {
    auto* s = World().Scene();
    if (!s) return;
    s->survivorWalkInInFlightCount -= 1;
    if (s->survivorWalkInInFlightCount < 0) {
        engine::Log::Error("SurvivorArrivalMgr.NotifySurvivorWalkInResolved: survivorWalkInInFlightCount 负数 context=" + context +
                           " enteredBase=" + (entered ? "True" : "False"));
        s->survivorWalkInInFlightCount = 0;
    }
    if (walkInsUnderway_ > 0) --walkInsUnderway_;
    ReleaseSurvivorSlotReserve(1, context + (entered ? "_entered" : "_destroyed"));
    // Comes after the release, so a parked recruit can take the slot that has just come free.
    FlushPendingBroadcastRecruitIfAny();
    OnPopulationChanged();
}

void SurvivorArrivalMgr::OnDormBedCapacityIncreasedByAdvance() {
    auto& w = World();
    if (w.GuideBlocking()) return;
    if (w.BattleTimeNow()) {
        // Inside the shelter at night: they come in at once at a dorm door (never through the gate
        // into the battle), within the free slots; without a roster they walk in when it comes.
        if (!w.SpawnAtDormDoor(BedUpgradeArrivalPerEvent)) {
            // Reserves and queues directly because TryRequestArrivals would park the request
            // during battle time.
            const int n = std::min(BedUpgradeArrivalPerEvent, GetFreeArrivalSlots());
            if (n > 0 && w.Scene()) {
                w.Scene()->survivorArrivalReservedSlotCount += n;
                w.Scene()->survivorWalkInInFlightCount += n;
                EnqueueWalkInSpawns(n);
            }
        }
    } else {
        TryRequestArrivals(BedUpgradeArrivalPerEvent, SurvivorArrivalSource::BedUpgrade);
    }
    OnPopulationChanged();
}

void SurvivorArrivalMgr::OnEnterMorningDaySegment() {
    auto& w = World();
    auto* s = w.Scene();
    if (!s || w.GuideBlocking()) return;
    TryEnterMorningDailyAutoOnce();
    auto* c = SurvivorHooks::Get().combat.get();
    const bool begun = c && c->CombatBegun();
    if (!begun && s->pendingBedUpgradeSurvivorCount > 0)
        s->pendingBedUpgradeSurvivorCount -= TryRequestArrivals(s->pendingBedUpgradeSurvivorCount, SurvivorArrivalSource::BedUpgrade);
    FlushPendingBroadcastRecruitIfAny();
    OnPopulationChanged();
}

// Runs once until the session flag is reset. The flag is set before the request, so a morning
// without free beds still uses up its daily arrival. With both serials at 4, the serial becomes 5,
// up to 2 newcomers are requested, and 5 is stored as the last morning served.
void SurvivorArrivalMgr::TryEnterMorningDailyAutoOnce() {
    auto* s = World().Scene();
    if (!s || morningDailyAutoEnteredThisSession) return;
    morningDailyAutoEnteredThisSession = true;
    s->morningSegmentSerial += 1;
    if (s->lastSurvivorDailyArrivalMorningSerial == s->morningSegmentSerial) return;
    TryRequestArrivals(DailyAutoArrivalCap, SurvivorArrivalSource::DailyAuto);
    s->lastSurvivorDailyArrivalMorningSerial = s->morningSegmentSerial;
    s->lastSurvivorDailyArrivalLiveDay = World().LiveDay();
}

void SurvivorArrivalMgr::ResetMorningDailyAutoSessionFlag() { morningDailyAutoEnteredThisSession = false; }

void SurvivorArrivalMgr::TryCatchUpDailyAutoIfMissed() {
    auto& w = World();
    // The flag is not touched when this returns early, so the daily arrival can still be caught up
    // later in the morning.
    if (w.GuideBlocking() || !w.MorningNow()) return;
    TryEnterMorningDailyAutoOnce();
}

void SurvivorArrivalMgr::FlushPendingBedUpgradeAfterCombat() {
    auto& w = World();
    auto* s = w.Scene();
    auto* c = SurvivorHooks::Get().combat.get();
    if (!s || w.GuideBlocking() || (c && c->CombatBegun())) return;
    // Battle time must be over as well: during it TryRequestArrivals would add the count to this
    // same counter again and grant 0. Outside battle the granted part is subtracted and the rest
    // stays pending, so 4 pending with 1 free slot leaves 3.
    if (s->pendingBedUpgradeSurvivorCount > 0 && !w.BattleTimeNow())
        s->pendingBedUpgradeSurvivorCount -= TryRequestArrivals(s->pendingBedUpgradeSurvivorCount, SurvivorArrivalSource::BedUpgrade);
    FlushPendingBroadcastRecruitIfAny();
    OnPopulationChanged();
}

void SurvivorArrivalMgr::FlushPendingBroadcastRecruitIfAny() {
    auto& w = World();
    auto* s = w.Scene();
    if (!s || w.GuideBlocking() || s->pendingBroadcastRecruitCount <= 0 || w.InBattle()) return;
    const int n = s->pendingBroadcastRecruitCount;
    // Zeroed before the request because TryRequestArrivals puts the unmet part back. With 4 parked
    // and 1 free slot, the counter goes to 0, one is granted and 3 are parked again; clearing it
    // afterwards would lose those 3.
    s->pendingBroadcastRecruitCount = 0;
    TryRequestArrivals(n, SurvivorArrivalSource::BroadcastRecruit);
}

// The order sets who gets a free slot first: parked recruits, then broadcast workers. Idle workers
// are registered before the last step, so they are tried in the same pass without waiting for
// their retry time.
void SurvivorArrivalMgr::OnPopulationChanged() {
    if (inPopulationChange_) return;  // a flush inside a flush adds nothing
    inPopulationChange_ = true;
    FlushPendingBroadcastRecruitIfAny();
    RegisterIdleBroadcastWorkers();
    ProcessGuangBoSlotWaiters(true);
    inPopulationChange_ = false;
}

// A bed came free or went: every broadcast worker at its desk whose own cycle does not run (it
// found no slot, or another's cycle sits at its place) waits for a slot and is retried now.
void SurvivorArrivalMgr::RegisterIdleBroadcastWorkers() {
    auto& w = World();
    if (!w.HasRoster()) return;
    w.BroadcastRooms(broadcastRooms_);
    if (broadcastRooms_.empty()) return;
    w.JobWorkers(jobWorkers_);
    for (RoomBase* room : broadcastRooms_) {
        if (!room) continue;
        for (Role_Base* role : jobWorkers_) {
            // These checks match the ones in ProcessGuangBoSlotWaiters, so a worker registered
            // here is not skipped there because of its state.
            if (!role || role->m_die) continue;
            const WorkState s = role->workState();
            if (s != WorkState::working && s != WorkState::worke_OnPath) continue;
            // Only 0 counts as idle at the desk; -1 means that the role does not work in this room
            // and 1 that its cycle already runs.
            if (w.BroadcastCycleOf(room, *role) == 0) RegisterGuangBoSlotWaitRetry(room, role, false);
        }
    }
}

// Keeps one entry per role. A repeated call updates the room, keeps the waitNextProduceCd flag
// once it was set, and keeps the earlier retry time: with a retry due at 103, a call at time 100
// proposes 105 and 103 stays. Without that, frequent calls would push the retry back again and
// again.
void SurvivorArrivalMgr::RegisterGuangBoSlotWaitRetry(RoomBase* room, Role_Base* role, bool waitNextProduceCd) {
    auto& w = World();
    if (!room || !role || !w.IsBroadcastRoom(room)) return;
    const float t = w.Now() + GuangBoSlotRetryIntervalSec;
    for (auto& x : guangBoSlotWaiters) {
        if (x.role.get() != role) continue;
        x.room = room;
        x.waitNextProduceCd = x.waitNextProduceCd || waitNextProduceCd;
        x.nextAttemptTime = std::min(x.nextAttemptTime, t);
        return;
    }
    guangBoSlotWaiters.push_back({room, engine::Ref<Role_Base>(role), waitNextProduceCd, t});
    // Needed only for a new entry, because Update does not switch itself off while the list holds
    // one.
    SetUpdateWanted(true);
}

void SurvivorArrivalMgr::CancelGuangBoSlotWaitRetry(Role_Base* role) {
    if (!role) return;
    // Entries whose survivor is already gone are dropped along with the given role.
    std::erase_if(guangBoSlotWaiters, [role](const GuangBoSlotWaiter& x) { return !x.role || x.role.get() == role; });
}

void SurvivorArrivalMgr::ProcessGuangBoSlotWaiters(bool ignoreSchedule) {
    auto& w = World();
    // Goes from the back so that erasing entry k does not shift those still to be visited.
    for (std::size_t k = guangBoSlotWaiters.size(); k-- > 0;) {
        // A successful retry removes the role's entry and those of vanished survivors, so the list
        // may have shrunk past k.
        if (k >= guangBoSlotWaiters.size()) continue;
        // A copy, because the retry and the cancel after it can change the list and a reference
        // into it could dangle.
        auto x = guangBoSlotWaiters[k];
        if (!x.room || !x.role || x.role->m_die || x.role->workState() == WorkState::death || !w.IsBroadcastRoom(x.room)) {
            guangBoSlotWaiters.erase(guangBoSlotWaiters.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        const WorkState s = x.role->workState();
        // A worker in another state keeps its place in the list and is looked at again on a later
        // pass.
        if (s != WorkState::working && s != WorkState::worke_OnPath) continue;
        if (!ignoreSchedule && w.Now() < x.nextAttemptTime) continue;
        if (w.RetrySlotWait(x.room, x.role.get(), x.waitNextProduceCd)) CancelGuangBoSlotWaitRetry(x.role.get());
        else guangBoSlotWaiters[k].nextAttemptTime = w.Now() + GuangBoSlotRetryIntervalSec;
    }
}

// Each walk-in in flight and each running broadcast cycle accounts for one reserved slot, and
// anything above that sum is released. With 3 in flight and 1 cycle the sum is 4, so 6 reserved
// become 4. A lower number is left as it is. The broadcast cycles must be running again before
// this is called, or their slots would be released too.
void SurvivorArrivalMgr::ReconcileReservedSlotsAfterLoad() {
    auto& w = World();
    auto* s = w.Scene();
    if (!s) return;
    const int cycles = w.RunningBroadcastCycles();
    const int expectedMin = s->survivorWalkInInFlightCount + cycles;
    if (s->survivorArrivalReservedSlotCount <= expectedMin) return;
    engine::Log::Error("SurvivorArrivalMgr.ReconcileReservedSlotsAfterLoad: 修正预约泄漏 release=" +
                       std::to_string(s->survivorArrivalReservedSlotCount - expectedMin) + " reserved=" +
                       std::to_string(s->survivorArrivalReservedSlotCount) + " expectedMin=" + std::to_string(expectedMin) +
                       " inFlight=" + std::to_string(s->survivorWalkInInFlightCount) + " activeGuangBoCd=" + std::to_string(cycles) +
                       " cur=" + std::to_string(w.CurWorkCount()) + " max=" + std::to_string(w.MaxWorkCount()));
    s->survivorArrivalReservedSlotCount = expectedMin;
}

void SurvivorArrivalMgr::ResumePendingWalkInSurvivorsIfAny() {
    auto& w = World();
    auto* s = w.Scene();
    if (!s || w.GuideBlocking() || s->survivorWalkInInFlightCount <= 0) return;
    // The in-flight count is left untouched, so a later call can still resume these walk-ins once
    // the roster exists.
    if (!w.HasRoster()) {
        engine::Log::Error("SurvivorArrivalMgr.ResumePendingWalkInSurvivorsIfAny: AIController/BuildingMgr 未就绪 inFlight=" +
                           std::to_string(s->survivorWalkInInFlightCount));
        return;
    }
    // Only those not already queued or walking: a morning grant may have come before the restore.
    EnqueueWalkInSpawns(s->survivorWalkInInFlightCount - walkInSpawnQueueRemaining - walkInsUnderway_);
}

void SurvivorArrivalMgr::TickWalkInSpawnQueue() {
    auto& w = World();
    if (walkInSpawnQueueRemaining <= 0 || w.Now() < walkInSpawnNextTime) return;
    // A failed spawn changes neither the queue nor the time, so the same newcomer is tried again
    // on the next update.
    if (!w.HasRoster() || !w.SpawnWalkIn()) {
        engine::Log::Error("SurvivorArrivalMgr.TickWalkInSpawnQueue: AIController/BuildingMgr 未就绪 queueRemaining=" +
                           std::to_string(walkInSpawnQueueRemaining));
        return;
    }
    walkInSpawnQueueRemaining -= 1;
    // Counts the newcomer as walking once it leaves the queue, so that
    // ResumePendingWalkInSurvivorsIfAny does not queue it a second time.
    ++walkInsUnderway_;
    // After the last one no gap is set; the next EnqueueWalkInSpawns starts from the current time.
    if (walkInSpawnQueueRemaining > 0)
        walkInSpawnNextTime = w.Now() + engine::Random::Range(WalkInSpawnIntervalMinSec, WalkInSpawnIntervalMaxSec);
}

void SurvivorArrivalMgr::Update() {
    // Nobody queued to walk in and nobody waiting for a slot: out of the walk until
    // EnqueueWalkInSpawns or RegisterGuangBoSlotWaitRetry (the two ways in) asks again.
    if (walkInSpawnQueueRemaining <= 0 && guangBoSlotWaiters.empty()) {
        SetUpdateWanted(false);
        return;
    }
    // While the guide blocks, the queue and the waiters are kept and updates go on, so both
    // continue as soon as it ends.
    if (World().GuideBlocking()) return;
    TickWalkInSpawnQueue();
    ProcessGuangBoSlotWaiters(false);
}

}  // namespace game
