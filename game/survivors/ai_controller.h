// The chapter's roster: lists of the live roles by bed, job, hero status and negative
// condition; job ids and list moves; the scheduled-worker walk the day segments use; the
// once-a-second drink-list sweep; medical-bed dispatch; removal; and the restore of one saved
// role once its object exists.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/seam.h"
#include "game/framework/util/singleton.h"
#include "game/state/clock_hooks.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"
#include "game/survivors/role_base.h"

namespace engine {
class GameObject;
}

namespace game {

class AIController final : public Singleton_Keep<AIController>, public IClockRosterHooks, public IStateRosterHooks {
public:
    std::vector<Role_Base*> allRole_worker;
    std::vector<Role_Base*> heroRolesWorking;
    std::vector<Role_Base*> allRole;
    std::vector<Role_Base*> haveJop_worker;
    std::vector<Role_Base*> notJop_worker;
    std::vector<Role_Base*> NotBed_worker;
    engine::GameObject* roleParent = nullptr;
    std::vector<Role_Base*> injured_worker;
    std::vector<Role_Base*> exhausted_worker;
    std::vector<Role_Base*> hungry_worker;
    std::vector<Role_Base*> dehydrated_worker;
    std::vector<Role_Base*> GoToDrinkWaterRole;
    static constexpr float InitRoleWaitTimeout = 10.0f;
    float downTime = 0;
    int insideDoorSpawnQueueRemaining = 0;
    float insideDoorSpawnNextTime = 0;

    // The roster of the running chapter, or null (never creates one).
    static AIController* Existing() { return existing_; }

    const std::vector<Role_Base*>& AllRole() const { return allRole; }

    // 0 no job, 99 a tower or wall post, else the RoomType of the work room.
    static int GetRoleJobId(const Role_Base& role);
    void SetWorkerJob(Role_Base* role, bool haveJob);
    void NotifyInjuredWorkersMedicalBedAvailable();
    void RetryTherapyForInjuredWorkers();
    void DeleteRoleData(Role_Base* role);
    void DestorRole(Role_Base* role);
    void resAllRoleAtts();  // developer builds only
    bool TryRestoreTowerAssignment(Role_Base& role);
    // Restores a saved role's bed, post, job and state once its object exists.
    void RestoreRole(Role_Base& role);
    // Creates a role object (a saved one when `save` is set) under roleParent and calls `done`.
    Role_Base* CreateRoleModel(RoleSave* save, const std::function<void(Role_Base&)>& done);
    // A role died: its save leaves the chapter, the role leaves every list, its object goes.
    // The chapter and the roster forget a dead survivor; its body goes at once, or walks out of the
    // room it fell in first when `walkOut`.
    void OnRoleDied(Role_Base& role, bool walkOut = false);
    // The once-a-second drink-list sweep.
    void SweepDrinkList(float dt);
    // Newcomers let in at once (a broadcast) appear inside at a dorm door: the base places each
    // (BuildingMgr::NewRoleSpawnAtDormDoor, set by the chapter's wiring). Unset: they walk in.
    static FnSeam<void(Role_Base&)>& spawnAtDormDoor();
    void TickInsideDoorSpawnQueue();

    // List helpers: add once, remove if there.
    static void AddOnce(std::vector<Role_Base*>& list, Role_Base* role);
    static void RemoveFrom(std::vector<Role_Base*>& list, Role_Base* role);
    static bool Contains(const std::vector<Role_Base*>& list, const Role_Base* role);

    // --- IClockRosterHooks ---
    void ForEachScheduledWorker(const std::function<void(IClockRole&)>& fn) override;
    void ForEachWithJob(const std::function<void(IClockRole&)>& fn) override;
    void ForEachWithoutJob(const std::function<void(IClockRole&)>& fn) override;

    // --- IStateRosterHooks (the rule hub's counts and people actions) ---
    int WorkerCount() override { return static_cast<int>(allRole_worker.size()); }
    IHubRole* WorkerAt(int index) override { return At(allRole_worker, index); }
    int WorkingHeroCount() override { return static_cast<int>(heroRolesWorking.size()); }
    IHubRole* WorkingHeroAt(int index) override { return At(heroRolesWorking, index); }
    int JoblessCount() override { return static_cast<int>(notJop_worker.size()); }
    IHubRole* JoblessAt(int index) override { return At(notJop_worker, index); }
    int AllRoleCount() override { return static_cast<int>(allRole.size()); }
    void ClearNeedLists() override {
        hungry_worker.clear();
        dehydrated_worker.clear();
        exhausted_worker.clear();
    }
    void SpawnSurvivorsAtDormDoor(int count, bool immediate) override;
    void OnPopulationChanged() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The state part of a restore (RestoreRole's last step).
    void RestoreState(Role_Base& role);

    // --- chapter start: the saved survivors come back one per fixed step ---
    // Finds or makes "roleParent" and begins the restore; the chapter's roster object calls it.
    void OnInit();
    bool RestoreRunning() const { return initStep_ != InitStep::Idle && initStep_ != InitStep::Done; }
    bool RestoreDone() const { return initStep_ == InitStep::Done; }
    // The garage takes back its crews once every survivor is restored (set by the producing
    // rooms at boot; skipped while empty).
    static FnSeam<void(AIController&)>& restoreGarageCrews();
    void FixedUpdate() override;
    // A newcomer's save (made with the role, not yet in the chapter): handed to the chapter
    // when the base gives it a bed; null for a saved role.
    std::unique_ptr<RoleSave> TakeNewcomerSave(Role_Base& role);
    // A turned-away newcomer's save, kept until the roster goes: its body is destroyed at the
    // end of the frame, and the walk may still step it before then.
    void KeepUntilGone(std::unique_ptr<RoleSave> save) {
        if (save) deadSaves_.push_back(std::move(save));
    }
    // --- heroes ---
    // A hero role under roleParent on its own save (never in the chapter's role list): the body
    // "HeroModel_{id}" when packed, else a survivor body; it walks with a Role_Move. `done` runs
    // once the body is there.
    Role_Base* CreateHeroRoleModel(int heroId, RoleSave* save, const std::function<void(Role_Base&)>& done);
    // --- end heroes ---
    // A role object under roleParent: the shell template ("RoleBase" for survivors,
    // "HeroRoleBase" for heroes) when packed, else a bare one of that name.
    Role_Base* NewRoleObject(const char* shell = "RoleBase");
    // Body model of a survivor: "role_men"/"role_women" (the guide bodies when the pool has none).
    static std::string BodyTemplateName(bool men);

private:
    static IHubRole* At(const std::vector<Role_Base*>& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
    }
    enum class InitStep { Idle, Begin, Spawn, WaitRoles, Heroes, Arrivals, Done };
    void InitRoleStep();
    InitStep initStep_ = InitStep::Idle;
    std::size_t initCursor_ = 0;
    std::size_t initExpected_ = 0;
    float initWaited_ = 0;
    std::vector<RoleSave*> initSaves_;
    // Newcomers' saves until their bed: owned here (shared so the component stays copyable).
    std::shared_ptr<std::vector<std::unique_ptr<RoleSave>>> newcomerSaves_ =
        std::make_shared<std::vector<std::unique_ptr<RoleSave>>>();

private:
    static inline AIController* existing_ = nullptr;
    std::vector<std::shared_ptr<RoleSave>> deadSaves_;  // saves of the dead, freed with the roster
    int nextSexDraw_ = 0;
};

}  // namespace game
