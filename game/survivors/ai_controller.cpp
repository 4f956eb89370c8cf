/*
 * Keeps the roster of the shelter's survivors as overlapping lists of raw role pointers, creates
 * and removes roles, and rebuilds them from the saves when a chapter starts. OnInit clears the
 * lists and arms a step machine that FixedUpdate drives; each live save passes through
 * CreateRoleModel into RestoreRole, which finds bed and post before RestoreState resumes the
 * activity. Newcomers enter through CreateRoleModel without a save, and theirs stays here until
 * TakeNewcomerSave hands it over. Deaths and removals go through DeleteRoleData, so that no list
 * keeps a pointer to a role that is going away.
 */
#include "game/survivors/ai_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/survivors/ai_worker.h"
#include "game/survivors/hero_deploy_mgr.h"
#include "game/survivors/role_atts_manager.h"
#include "game/survivors/survivor_arrival_mgr.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {

// Plot rooms are the layouts numbered above 10; the restore code below treats 10 and lower as no
// room at all.
bool IsPlot(RoomLayout l) { return static_cast<int>(l) > 10; }

}  // namespace

// Null and duplicates are ignored, so callers may add a role again without checking. The search is
// linear.
void AIController::AddOnce(std::vector<Role_Base*>& list, Role_Base* role) {
    if (role && !Contains(list, role)) list.push_back(role);
}
// Erasing the first match is enough, because AddOnce never puts a role in twice. The order of the
// others is kept, and a role that is not listed changes nothing.
void AIController::RemoveFrom(std::vector<Role_Base*>& list, Role_Base* role) {
    auto it = std::find(list.begin(), list.end(), role);
    if (it != list.end()) list.erase(it);
}
bool AIController::Contains(const std::vector<Role_Base*>& list, const Role_Base* role) {
    return std::find(list.begin(), list.end(), role) != list.end();
}

void AIController::Awake() {
    existing_ = this;
    SurvivorRules::Get().LoadFromTables();
    ClockHooks::Get().roster = this;
    StateHooks::Get().roster = this;
}

// Newcomers let in at a dorm door (a broadcast or a bed upgrade): they walk in like any arrival,
// their slots reserved at once, within the free beds.
void AIController::SpawnSurvivorsAtDormDoor(int count, bool immediate) {
    auto* arrivals = SurvivorArrivalMgr::Existing();
    if (!arrivals || count <= 0 || SurvivorArrivalMgr::IsBeginnerGuideBlockingArrivals()) return;
    if (immediate) {
        // The request is cut to the free slots: five asked with three free lets in three, and the
        // other two are not queued. With none free nothing is reserved or spawned.
        const int n = std::min(count, arrivals->GetFreeArrivalSlots());
        if (n <= 0) return;
        if (auto* mgr = GameDataMgr::InsIfAlive(); mgr && mgr->sceneData) {
            // Both counters rise by the whole batch before the first newcomer appears, so the
            // places are booked while the queue is still running.
            mgr->sceneData->survivorArrivalReservedSlotCount += n;
            mgr->sceneData->survivorWalkInInFlightCount += n;
        }
        // Inside the base at a dorm door when the base takes them there, else through the gate.
        if (spawnAtDormDoor()) {
            // An idle queue is due at once, on the next Update. A queue that is already running
            // keeps its timer, so a second request only lengthens it and does not break the gap
            // between two newcomers.
            if (insideDoorSpawnQueueRemaining <= 0) insideDoorSpawnNextTime = engine::Time::time();
            insideDoorSpawnQueueRemaining += n;
        } else {
            arrivals->EnqueueWalkInSpawns(n);
        }
        return;
    }
    arrivals->TryRequestArrivals(count, SurvivorArrivalSource::BedUpgrade);
}

void AIController::OnPopulationChanged() {
    if (auto* arrivals = SurvivorArrivalMgr::Existing()) arrivals->OnPopulationChanged();
}

void AIController::OnDestroy() {
    // Each registration is cleared only while it still points here; a controller that registered
    // later keeps its own.
    if (existing_ == this) existing_ = nullptr;
    if (ClockHooks::Get().roster.get() == this) ClockHooks::Get().roster = nullptr;
    if (StateHooks::Get().roster.get() == this) StateHooks::Get().roster = nullptr;
}

int AIController::GetRoleJobId(const Role_Base& role) {
    // A tower or wall post decides the job before any room is looked at, for workers and others
    // alike. Without a post, a role that is no worker gets 0, as does a worker while no base is
    // registered.
    if (role.roleSave && (role.roleSave->towerIndex >= 0 || role.roleSave->wallIndex >= 0)) return 99;
    if (!role.IsWorkerRole()) return 0;
    auto* base = SurvivorHooks::Get().base.get();
    return base ? base->RoomKind(role.WorkLayout()) : 0;
}

// Keeps the saved job id and the job lists in step. The id is worked out from the role's present
// post, so the tower index, wall index or work room must be set before this is called with true.
// Other heroes are listed both as working heroes and among the workers with or without a job.
void AIController::SetWorkerJob(Role_Base* role, bool haveJob) {
    if (!role) return;
    if (role->roleSave) role->roleSave->jobId = haveJob ? GetRoleJobId(*role) : 0;
    if (role->IsWallBattleHero()) {
        if (haveJob) AddOnce(heroRolesWorking, role);
        else RemoveFrom(heroRolesWorking, role);
        // A wall hero is held in heroRolesWorking alone; taking it out of both worker lists covers
        // a role that was an ordinary worker before.
        RemoveFrom(haveJop_worker, role);
        RemoveFrom(notJop_worker, role);
        return;
    }
    if (role->IsHeroRole()) {
        if (haveJob) AddOnce(heroRolesWorking, role);
        else RemoveFrom(heroRolesWorking, role);
    }
    if (haveJob) {
        AddOnce(haveJop_worker, role);
        RemoveFrom(notJop_worker, role);
    } else {
        RemoveFrom(haveJop_worker, role);
        AddOnce(notJop_worker, role);
    }
}

// Roles that a callback adds wait for the next pass, because the count is fixed at the start; the
// second bound stops the walk when the list has shrunk. Wall heroes are left out of the schedule.
void AIController::ForEachScheduledWorker(const std::function<void(IClockRole&)>& fn) {
    if (!fn) return;
    // A callback may change the lists (a death); walk by index over the size at the start.
    for (std::size_t i = 0, n = allRole_worker.size(); i < n && i < allRole_worker.size(); ++i) fn(*allRole_worker[i]);
    for (std::size_t i = 0, n = heroRolesWorking.size(); i < n && i < heroRolesWorking.size(); ++i)
        if (!heroRolesWorking[i]->IsWallBattleHero()) fn(*heroRolesWorking[i]);
}

void AIController::ForEachWithJob(const std::function<void(IClockRole&)>& fn) {
    for (std::size_t i = 0, n = haveJop_worker.size(); i < n && i < haveJop_worker.size(); ++i) fn(*haveJop_worker[i]);
}

void AIController::ForEachWithoutJob(const std::function<void(IClockRole&)>& fn) {
    for (std::size_t i = 0, n = notJop_worker.size(); i < n && i < notJop_worker.size(); ++i) fn(*notJop_worker[i]);
}

void AIController::Update() {
    SweepDrinkList(engine::Time::deltaTime());
    TickInsideDoorSpawnQueue();
}

FnSeam<void(Role_Base&)>& AIController::spawnAtDormDoor() {
    static FnSeam<void(Role_Base&)> fn{"AIController::spawnAtDormDoor"};
    return fn;
}

// One queued newcomer at a time, 0.5 to 1.5 s apart; the base gives each its dorm and door.
void AIController::TickInsideDoorSpawnQueue() {
    if (insideDoorSpawnQueueRemaining <= 0 || engine::Time::time() < insideDoorSpawnNextTime) return;
    // The count drops before the role is made. With three queued, the first comes when due, the
    // second 0.5 to 1.5 s later and the third after another such gap; the last one sets no timer.
    --insideDoorSpawnQueueRemaining;
    if (insideDoorSpawnQueueRemaining > 0) insideDoorSpawnNextTime = engine::Time::time() + engine::Random::Range(0.5f, 1.5f);
    // The reference points at a function-local static, so the callback may hold it.
    // CreateRoleModel runs that callback before it returns.
    auto& place = spawnAtDormDoor();
    CreateRoleModel(nullptr, [&place](Role_Base& r) {
        if (place) place(r);
    });
}

void AIController::SweepDrinkList(float dt) {
    // The sweep runs about once a second, not each frame. The timer restarts from zero and drops
    // the excess: frames of 0.4 s sweep on every third frame, at 1.2 s.
    downTime += dt;
    if (downTime < 1) return;
    downTime = 0;
    // A role stays listed only while it is walking to water or drinking and still carries one of
    // the two dehydration flags.
    std::erase_if(GoToDrinkWaterRole, [](Role_Base* r) {
        if (!r || !r->roleSave) return true;
        const WorkState s = r->workState();
        if (s != WorkState::drinkWater_OnPath && s != WorkState::drinkWater) return true;
        return !r->roleSave->roleAtts.dehydrated1 && !r->roleSave->roleAtts.dehydrated2;
    });
}

void AIController::NotifyInjuredWorkersMedicalBedAvailable() {}  // the medical rooms dispatch their own waiting list

// Offers free medical beds to the injured, from the newest entry in the list to the oldest. It
// needs the injury rule to force the behaviour and the role's current activity to yield to that
// priority.
void AIController::RetryTherapyForInjuredWorkers() {
    NotifyInjuredWorkersMedicalBedAvailable();
    auto* base = SurvivorHooks::Get().base.get();
    const auto* row = SurvivorRules::Get().Debuff(NeedFlag::injured);
    // Walking backwards means that a role removing itself during GoToTherapy does not shift the
    // entries still to come. The bound is checked again below in case more than one entry went.
    for (std::size_t k = injured_worker.size(); k-- > 0;) {
        // Asked again for each role, since the one before may have taken the last bed.
        if (!base || !base->HasFreeMedicalBed()) return;
        if (k >= injured_worker.size()) continue;
        Role_Base* r = injured_worker[k];
        if (!r || !r->roleSave || r->m_die || r->workState() == WorkState::death || !r->roleSave->roleAtts.injured) continue;
        const WorkState s = r->workState();
        if (s == WorkState::therapy_OnPath || s == WorkState::therapy) continue;
        if (!row || !row->ForceBehavior || !r->CheckPriority(row->Priority)) continue;
        r->GoToTherapy();
    }
}

// This set of lists must match the one cleared in OnInit. A new role list has to be added to both,
// or it will hold pointers to roles that have been despawned.
void AIController::DeleteRoleData(Role_Base* role) {
    for (auto* list : {&allRole_worker, &heroRolesWorking, &allRole, &haveJop_worker, &NotBed_worker, &notJop_worker,
                       &injured_worker, &exhausted_worker, &hungry_worker, &GoToDrinkWaterRole, &dehydrated_worker})
        RemoveFrom(*list, role);
}

void AIController::DestorRole(Role_Base* role) {
    if (!role) return;
    // The lists let go of the role before it despawns, so nothing that walks them afterwards can
    // reach it.
    DeleteRoleData(role);
    role->Despawn();
}

// Takes the save out of the chapter first, then the role out of the lists, and the body last. With
// walkOut and a base the body leaves on foot; otherwise it despawns at once.
void AIController::OnRoleDied(Role_Base& role, bool walkOut) {
    if (role.IsHeroRole()) HeroDeployMgr::OnHeroRoleDeath(role);
    if (auto* mgr = GameDataMgr::InsIfAlive(); mgr && mgr->sceneData && role.roleSave) {
        auto& saves = mgr->sceneData->AllRoleSavce;
        RoleSave* dead = role.roleSave;
        role.roleSave = nullptr;
        // An empty place is made first and filled when the save is found. The role gets its
        // pointer back below because moving the unique_ptr leaves the save at the same address.
        deadSaves_.emplace_back();
        for (auto it = saves.begin(); it != saves.end(); ++it) {
            if (it->get() == dead) {
                deadSaves_.back() = std::move(*it);  // kept alive until the role object is gone
                saves.erase(it);
                break;
            }
        }
        // No match means the chapter's list did not own this save, as with a newcomer whose save
        // is still held here; the empty place is removed again.
        if (!deadSaves_.back()) deadSaves_.pop_back();
        role.roleSave = dead;
    }
    auto* base = walkOut ? SurvivorHooks::Get().base.get() : nullptr;
    if (base) {
        // The role stops counting as soon as it dies, though its body is still walking. The
        // callback holds a Ref, so a body that is destroyed on the way is not despawned again.
        DeleteRoleData(&role);
        engine::Ref<Role_Base> body = &role;
        base->WalkOutToBirthPos(role, [body] {
            if (body) body->Despawn();
        });
    } else {
        DestorRole(&role);
    }
    // Comes after both branches, when the role has already left the lists and its save the
    // chapter.
    if (auto* arrivals = SurvivorArrivalMgr::Existing()) arrivals->OnPopulationChanged();
}

void AIController::resAllRoleAtts() {
#ifndef NDEBUG
    // Present in debug builds only; with NDEBUG defined the method does nothing. Each role's whole
    // attribute record is replaced by a new one built from the maxima, not just its four values.
    const auto& mx = SurvivorRules::Get().maxima;
    auto refill = [&](Role_Base* r) {
        if (!r || !r->roleSave) return;
        r->roleSave->roleAtts = RoleAtts{static_cast<float>(mx[0]), static_cast<float>(mx[1]), static_cast<float>(mx[2]),
                                         static_cast<float>(mx[3])};
    };
    for (auto* r : allRole_worker) refill(r);
    for (auto* r : heroRolesWorking) refill(r);
#endif
}

// The role must have a save, since the failure path writes to it. RestoreRole checks that before
// calling.
bool AIController::TryRestoreTowerAssignment(Role_Base& role) {
    // The tower registry takes the role back on its tower; a post that is gone is cleared.
    if (Role_Base::towerRestore && Role_Base::towerRestore(role)) {
        SetWorkerJob(&role, true);
        return true;
    }
    engine::Log::Warning("恢复防御塔编制失败，清理失效岗位：role=" + role.gameObject()->name() +
                         ", towerIndex=" + std::to_string(role.roleSave->towerIndex));
    // RestoreState returns early for a tower index of 0 or more, so -1 is what lets it give this
    // role another place.
    role.roleSave->towerIndex = -1;
    role.battleTower = nullptr;
    role.role_Battle = nullptr;
    role.battletIng = false;
    SetWorkerJob(&role, false);
    const WorkState s = role.workState();
    // The fighting or working state belonged to the lost post. Cleared to NONE, it makes
    // RestoreState send the role to its dorm or to the door.
    if (s == WorkState::battle || s == WorkState::working || s == WorkState::worke_OnPath) role.roleSave->curState = WorkState::NONE;
    return false;
}

std::string AIController::BodyTemplateName(bool men) { return men ? "role_men" : "role_women"; }

// Uses the registered template when there is one, else builds a bare object with the two child
// nodes. A role component that came with the template is kept; AI_Worker is added only when there
// is none.
Role_Base* AIController::NewRoleObject(const char* shell) {
    engine::Transform* parent = roleParent ? roleParent->transform() : transform();
    engine::GameObject* go = nullptr;
    if (engine::Templates::Has(shell)) go = engine::Templates::Instantiate(shell, parent);
    if (!go) {
        go = engine::GameObject::Create(shell, parent);
        engine::GameObject::Create("uiPos", go->transform());
        engine::GameObject::Create("touying", go->transform());
    }
    auto* role = go->GetComponent<Role_Base>();
    return role ? role : go->AddComponent<AI_Worker>();
}

// A null save means a newcomer; any other save is a survivor being brought back. The callback runs
// before the return, with the role initialised and listed, but it must not count on the body model
// being there.
Role_Base* AIController::CreateRoleModel(RoleSave* save, const std::function<void(Role_Base&)>& done) {
    Role_Base* role = NewRoleObject();
    engine::GameObject* go = role->gameObject();
    go->SetName("RoleWorker_" + std::to_string(engine::Random::Range(1000, 10000)));
    const bool isNew = save == nullptr;
    if (isNew) {
        // A newcomer: a fresh save that joins the chapter with its bed.
        newcomerSaves_->push_back(std::make_unique<RoleSave>("roleName1", engine::Random::Range(101, 106), RoomLayout::RL_DOOR));
        save = newcomerSaves_->back().get();
    }
    const bool isMen = save->men;
    role->OnInit(go, isMen, save, false);
    // The body model comes from the pool a moment later and becomes the role's model.
    engine::Ref<Role_Base> ref = role;
    FunctionMerge::Spawn(BodyTemplateName(isMen), go->transform(), [ref, isMen](engine::Transform* t) {
        if (!t) {
            // No body template: the guide soldier's body, logged once a run.
            static bool logged = false;
            if (!logged) engine::Log::Error("AIController: no survivor body template, using the guide bodies");
            logged = true;
            if (ref)
                FunctionMerge::Spawn(isMen ? "GuideRole1" : "GuideRole2", ref->transform(), [ref](engine::Transform* g) {
                    if (!g) return;
                    if (!ref) {
                        FunctionMerge::Despawn(g);
                        return;
                    }
                    ref->model = g->gameObject();
                });
            return;
        }
        // The role may be gone by the time its body arrives. The body then goes back through
        // Despawn instead of staying without an owner.
        if (!ref) {
            FunctionMerge::Despawn(t);
            return;
        }
        ref->model = t->gameObject();
        ref->OnModelReady();  // looks: dress the body, start its animator
    });
    if (isNew) {
        // A newcomer is listed in allRole and NotBed_worker but not in allRole_worker, so the
        // scheduled walk does not reach it through that list yet.
        AddOnce(allRole, role);
        AddOnce(NotBed_worker, role);
        if (done) done(*role);
        return role;
    }
    AddOnce(allRole, role);
    AddOnce(allRole_worker, role);
    if (done) done(*role);
    return role;
}

// Hands the newcomer's save to the caller, who owns it from then on; the role's own pointer stays
// valid as long as the caller keeps it. Null means the save is not held here, for a restored role
// or one already taken.
std::unique_ptr<RoleSave> AIController::TakeNewcomerSave(Role_Base& role) {
    for (auto it = newcomerSaves_->begin(); it != newcomerSaves_->end(); ++it) {
        if (it->get() != role.roleSave) continue;
        auto out = std::move(*it);
        newcomerSaves_->erase(it);
        return out;
    }
    return nullptr;
}

// --- chapter start ---

void AIController::OnInit() {
    if (!GetComponent<RoleAttsManager>()) gameObject()->AddComponent<RoleAttsManager>();
    // A child with this name from the scene is used before a new one is made. NewRoleObject spawns
    // under it, and under the controller itself while it is unset.
    if (!roleParent) {
        if (auto* t = transform()->Find("roleParent")) roleParent = t->gameObject();
        else roleParent = engine::GameObject::Create("roleParent", transform());
    }
    roleParent->SetName("roleParent");
    // The lists hold raw pointers, so entries left from an earlier run must go before the restore
    // adds roles.
    for (auto* list : {&allRole_worker, &heroRolesWorking, &allRole, &haveJop_worker, &NotBed_worker, &notJop_worker,
                       &injured_worker, &exhausted_worker, &hungry_worker, &GoToDrinkWaterRole, &dehydrated_worker})
        list->clear();
    // Nothing is spawned here; the work starts with the next fixed step. Three live saves take
    // eight steps: one to collect, three to spawn, one to drop the dead, then one each for the
    // wait, the heroes and the arrivals.
    initStep_ = InitStep::Begin;
    SetFixedUpdateWanted(true);
}

void AIController::FixedUpdate() {
    if (RestoreRunning()) InitRoleStep();
    else SetFixedUpdateWanted(false);  // OnInit starts the next restore
}

// One step of the restore per fixed step: take the saves, bring back one survivor a step (the
// dead are dropped), wait for every object, then the heroes and the arrivals' catch-up.
FnSeam<void(AIController&)>& AIController::restoreGarageCrews() {
    static FnSeam<void(AIController&)> fn{"AIController::restoreGarageCrews"};
    return fn;
}

void AIController::InitRoleStep() {
    auto* mgr = GameDataMgr::InsIfAlive();
    SceneData* scene = mgr ? mgr->sceneData : nullptr;
    switch (initStep_) {
        case InitStep::Begin:
            // Copies plain pointers, so that a change to the chapter's list during the following
            // steps does not upset the cursor.
            initSaves_.clear();
            if (scene)
                for (auto& s : scene->AllRoleSavce)
                    if (s) initSaves_.push_back(s.get());
            initCursor_ = 0;
            initStep_ = InitStep::Spawn;
            return;
        case InitStep::Spawn: {
            if (initCursor_ < initSaves_.size()) {
                RoleSave* s = initSaves_[initCursor_++];
                // A dead survivor still uses up its step but gets no object. RestoreRole runs
                // inside this call, after the role has joined the lists.
                if (s->curState != WorkState::death) CreateRoleModel(s, [this](Role_Base& r) { RestoreRole(r); });
                return;
            }
            if (scene) {
                // The dead are erased only after the cursor has passed every collected pointer;
                // earlier, the remaining pointers could refer to freed saves. The expected count
                // is taken afterwards and so covers the living only.
                std::erase_if(scene->AllRoleSavce, [](const std::unique_ptr<RoleSave>& s) {
                    return !s || s->curState == WorkState::death;
                });
                initExpected_ = scene->AllRoleSavce.size();
            }
            initWaited_ = 0;
            initStep_ = InitStep::WaitRoles;
            return;
        }
        case InitStep::WaitRoles:
            if (allRole.size() >= initExpected_) {
                initStep_ = InitStep::Heroes;
                return;
            }
            // The wait is limited: past the timeout the shortfall is logged and the chapter goes
            // on with the roles it has.
            initWaited_ += engine::Time::fixedDeltaTime();
            if (initWaited_ >= InitRoleWaitTimeout) {
                engine::Log::Error("角色初始化等待超时，期望 " + std::to_string(initExpected_) + "，实际 " +
                                   std::to_string(allRole.size()));
                initStep_ = InitStep::Heroes;
            }
            return;
        case InitStep::Heroes:  // the garage's cars, then the owned heroes
            if (auto& garage = restoreGarageCrews(); garage) garage(*this);
            HeroDeployMgr::RefreshAllSceneHeroes();
            initStep_ = InitStep::Arrivals;
            return;
        case InitStep::Arrivals: {
            auto* a = SurvivorArrivalMgr::Existing();
            if (a) {
                a->ReconcileReservedSlotsAfterLoad();
                a->ResumePendingWalkInSurvivorsIfAny();
                a->TryCatchUpDailyAutoIfMissed();
                a->RefreshGuangBoSlotWaiters();
            } else {
                engine::Log::Error("AIController.InitRole: SurvivorArrivalMgr.Ins 为空，无法在途补发新人");
            }
            engine::Log::Info("survivors: " + std::to_string(allRole.size()) + " back in the shelter, " +
                              std::to_string(a ? a->World().MaxWorkCount() : 0) + " beds");
            initStep_ = InitStep::Done;
            return;
        }
        default: return;
    }
}

// The order matters: bed first, then post and job, then the stored activity, which reads the rooms
// and workstation settled before it. The need lists are filled last.
void AIController::RestoreRole(Role_Base& role) {
    RoleSave* s = role.roleSave;
    if (!s) return;
    auto* base = SurvivorHooks::Get().base.get();
    const std::string who = role.gameObject()->name();
    // True only when a base is registered and has the room, which is why the calls to AddRole
    // below use base without a check. A value that is no plot fails silently; a plot without a
    // room is logged.
    auto layoutOk = [&](RoomLayout l, const char* field) {
        if (!IsPlot(l)) return false;
        if (base && base->RoomExists(l)) return true;
        engine::Log::Warning("survivor " + who + ": " + field + " names plot " + std::to_string(static_cast<int>(l)) +
                             " without a room; falling back");
        return false;
    };
    // Expedition crews come back with the garage; others are not booked on a car.
    if (!s->exploreIng) s->exploreCarIndex = -1;
    // Bed: the dorm takes the role, else the role waits at the gate.
    if (layoutOk(s->dorm_Layout, "dorm_Layout") && base->AddRole(role, s->dorm_Layout)) {
    } else {
        // Reached for a missing room and also when the dorm refuses the role. Save and role are
        // both moved to the door, so that later steps do not read the old bed.
        s->dorm_Layout = RoomLayout::RL_DOOR;
        role.curInRooom = RoomLayout::RL_DOOR;
        role.curPos_Name = "RL_DOOR";
        if (base) base->PlaceAtDoor(role);
    }
    // Post and job. Every plot room restores its workers, the first plot's weapon room too;
    // the garage keeps its own crew.
    if (s->towerIndex >= 0) {
        // A tower post goes before any stored work room; the room is not tried, even when the
        // tower cannot take the role back.
        TryRestoreTowerAssignment(role);
    } else if (IsPlot(s->work_Layout) && s->work_Layout != RoomLayout::RL_1_2 && layoutOk(s->work_Layout, "work_Layout") &&
               base->AddRole(role, s->work_Layout)) {
        SetWorkerJob(&role, true);
    } else {
        // The lost room is removed from the save and a working state with it, or RestoreState
        // would try to resume work there.
        s->work_Layout = RoomLayout::RL_DOOR;
        SetWorkerJob(&role, false);
        if (s->curState == WorkState::working || s->curState == WorkState::worke_OnPath) s->curState = WorkState::NONE;
    }
    auto& a = s->roleAtts;
    if ((s->curState == WorkState::drinkWater_OnPath || s->curState == WorkState::drinkWater) && !a.dehydrated1 && !a.dehydrated2)
        s->curState = WorkState::NONE;
    auto* clock = SurvivorHooks::Get().time.get();
    // Therapy is settled first and so is not replaced by sleep. During sleep hours any other role
    // that is neither fighter nor hero is put to bed: one saved while working at night comes back
    // asleep.
    if (s->curState == WorkState::therapy_OnPath || s->curState == WorkState::therapy) s->curState = WorkState::therapy;
    else if (!role.IsCombatRole() && !role.IsHeroRole() && clock && clock->InSleepTime()) s->curState = WorkState::sleep;
    RestoreState(role);
    // Hunger flags follow the stored hunger.
    if (a._HungerValue > 0 && (a.hungry1 || a.hungry2)) {
        // Stored hunger above zero contradicts the flags, and the value wins. A save with hunger
        // 12 and hungry1 set comes back with both flags off, its timer at 0 and no place in
        // hungry_worker.
        a.hungry1 = a.hungry2 = false;
        a.hungryTime = 0;
    }
    // The lists are not saved; they are rebuilt from the flags. AddOnce covers a role that was
    // already listed while its state was being restored.
    if (a.hungry1 || a.hungry2) AddOnce(hungry_worker, &role);
    if (a.injured) AddOnce(injured_worker, &role);
    if (a.exhausted) AddOnce(exhausted_worker, &role);
    if (a.dehydrated1 || a.dehydrated2) AddOnce(dehydrated_worker, &role);
}

void AIController::RestoreState(Role_Base& role) {
    RoleSave* s = role.roleSave;
    auto* base = SurvivorHooks::Get().base.get();
    if (s->towerIndex < 0 && s->wallIndex >= 0) role.RestoreCombatAtPostOnLoad();
    // A role with a post is finished here. The tower took its role back earlier, and the wall role
    // was handled on the line above.
    if (s->towerIndex >= 0 || s->wallIndex >= 0) return;
    const int raw = static_cast<int>(s->curState);
    if (raw == 18 || raw == 19 || !IsStoredWorkState(raw)) s->curState = WorkState::NONE;
    // The common fallback: back to the dorm when the role has one, else to the door. It writes the
    // state as well, so callers need only break.
    auto toNone = [&]() {
        s->curState = WorkState::NONE;
        if (!IsPlot(s->dorm_Layout)) {
            role.curInRooom = RoomLayout::RL_DOOR;
            role.curPos_Name = "RL_DOOR";
            if (base) base->PlaceAtDoor(role);
        } else {
            role.curInRooom = s->dorm_Layout;
            if (base) base->GoToWorkstationPos(role);
        }
    };
    // The old room is saved before it is overwritten; swapping the two lines would lose it.
    auto enter = [&](RoomLayout l) {
        role.lastInRooom = role.curInRooom;
        role.curInRooom = l;
    };
    switch (s->curState) {
        case WorkState::NONE: toNone(); break;
        case WorkState::worke_OnPath:
        case WorkState::working:
            // The workstation index must lie inside the room: with three workstations 0, 1 and 2
            // pass, while -1 and 3 send the role to the fallback.
            if (!IsPlot(s->work_Layout) || !base || role.workIndex < 0 ||
                role.workIndex >= base->WorkstationCount(s->work_Layout)) {
                toNone();
                break;
            }
            enter(s->work_Layout);
            // The walk is not replayed. A role saved on its way to work starts at its workstation,
            // and sleepers below are treated the same way.
            s->curState = WorkState::working;
            base->BeginWork(role, s->work_Layout);
            break;
        case WorkState::sleep_OnPath:
        case WorkState::sleep:
            if (!IsPlot(s->dorm_Layout)) { toNone(); break; }
            enter(s->dorm_Layout);
            s->curState = WorkState::sleep;
            if (base) base->GoToWorkstationPos(role);
            break;
        case WorkState::eat_OnPat:
        case WorkState::eat_Queue:
        case WorkState::eat_TakeMeal:
        case WorkState::eating:
            if (!IsPlot(s->canteen_Layout) || !base || !base->RoomExists(s->canteen_Layout)) { toNone(); break; }
            // The meal starts over at the canteen's door.
            s->curState = WorkState::NONE;
            role.GotoCanteen(static_cast<int>(s->canteen_Layout));
            break;
        case WorkState::drinkCocktail_OnPath:
        case WorkState::drinkCocktail:
            if (!IsPlot(s->bar_Layout)) { toNone(); break; }
            // Like the meal, the visit starts over: the state is cleared and the role sets out
            // again.
            s->curState = WorkState::NONE;
            role.GotoBarRoom();
            break;
        case WorkState::drinkWater_OnPath:
        case WorkState::drinkWater:
            if (!IsPlot(s->dorm_Layout)) { toNone(); break; }
            s->curState = WorkState::NONE;
            // The treatment is marked before the call and taken back when the role cannot go, so
            // that no treatment stays open without a trip.
            role.CompTreatment = WorkState::drinkWater;
            if (!role.GoToDrinkWater()) role.CompTreatment = WorkState::NONE;
            break;
        case WorkState::therapy:
            // Tries the recorded medical room first. If that is gone or refuses the role, a role
            // with a dorm looks for therapy afresh from there; one without goes to the door.
            if (IsPlot(s->medical_Layout) && base && base->RoomExists(s->medical_Layout) && base->AddRole(role, s->medical_Layout)) {
                enter(s->medical_Layout);
                role.CompTreatment = WorkState::therapy;
            } else if (IsPlot(s->dorm_Layout)) {
                s->curState = WorkState::NONE;
                role.curInRooom = s->dorm_Layout;
                role.GoToTherapy();
            } else {
                toNone();
            }
            break;
        case WorkState::build_OnPath:
        // Building is not resumed; the role goes back to its dorm or the door.
        case WorkState::build: toNone(); break;
        default: break;  // battle, Explore, death: nothing
    }
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)AIController::spawnAtDormDoor(), (void)AIController::restoreGarageCrews(), true);

}  // namespace game
