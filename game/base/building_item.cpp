/*
 * Keeps the one visible object of a building slot in step with the slot's saved state. A switch
 * goes through SetBuildingState: it writes the new state to the shared save, takes down the old
 * object, raises the spawn generation and asks for the object that suits the new state. Spawns
 * report back through callbacks, which wire up the components after checking that no later switch
 * has overtaken them. Building a room runs ConstructionRoom and later UnlockRoom, whose follow-ups
 * wait until the room object is in place.
 */
#include "game/base/building_item.h"
#include "game/base/room_factory.h"
#include "game/base/room_garage.h"
#include "game/base/room_weapon.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/room_state_assart.h"
#include "game/base/room_state_build.h"
#include "game/base/wait_unlock.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// Log text only. A number outside the enum, as a damaged save could hold, falls out of the switch
// and prints as "?".
const char* StateName(RoomTabState s) {
    switch (s) {
        case RoomTabState::RS_unlock: return "RS_unlock";
        case RoomTabState::RS_underConst: return "RS_underConst";
        case RoomTabState::RS_waitUnlock: return "RS_waitUnlock";
        case RoomTabState::RS_lock: return "RS_lock";
        case RoomTabState::RS_advance: return "RS_advance";
        case RoomTabState::RS_pendingUnlock: return "RS_pendingUnlock";
    }
    return "?";
}
// Both states show the same clearing object, which is why SetBuildingState can keep it when
// switching between them.
bool IsLockish(RoomTabState s) { return s == RoomTabState::RS_lock || s == RoomTabState::RS_pendingUnlock; }
long long IdOf(const engine::Object* o) { return o ? static_cast<long long>(o->GetInstanceID()) : 0; }
// The spawned object and its colliders answer taps with the slot's tag on the clickable layer.
void MarkClickable(engine::Transform* t, const char* tag) {
    t->gameObject()->SetTag(tag);
    t->gameObject()->SetLayer(7);
    for (engine::Transform* c : t->children()) MarkClickable(c, tag);
}
// 2 for the first door plot, 3 for the second, else 1.
int DoorVariant(RoomLayout key) { return key == RoomLayout::RL_1_1 ? 2 : key == RoomLayout::RL_1_2 ? 3 : 1; }

// The room kind's table row, when the tables have one with that id (no fallback row).
const BuildBase_ExcleField* FindBuildBase(int roomId) {
    for (const auto& row : BuildBase_ExcleData::GetArray())
        if (row.ID == roomId) return &row;
    return nullptr;
}

// The tens digit of a layout is its land, counted from 1: key 23 gives land 2 and reads index 1.
// Keys below 10 give land 0 and are refused before the lookup, as are lands above kLandCount.
bool LandUnlocked(RoomLayout key) {
    auto* lands = GameDataMgr::Ins()->GetBuildLayoutState();
    const int land = static_cast<int>(key) / 10;
    if (!lands || land < 1 || land > kLandCount) return false;
    return (*lands)[land - 1] == RoomTabState::RS_unlock;
}
}  // namespace

IHubRoom* BuildingItem::Room() { return room.get(); }
glm::vec3 BuildingItem::WorldPosition() const { return transform()->position(); }

RoomSave* BuildingItem::roomSave() const { return buildingSave ? buildingSave->curRoom.get() : nullptr; }

// Binds the slot to its save and shows the state found there. The switch is made to the state the
// save already has, so previous and new state are equal; on a fresh slot roomState_Assart is still
// null, which keeps the reuse shortcut out of the way and lets the object spawn.
void BuildingItem::OnInit(RoomLayout _roomLayout) {
    roomLayout = _roomLayout;
    buildingSave = GameDataMgr::Ins()->GetRoomTabSave(roomLayout);
    // The door table belongs to the in-room paths; until it exists a slot's door is its own place.
    if (!door1) door1 = transform();
    if (roomLayout == RoomLayout::RL_6_1) transform()->SetLocalPosition({-20.15f, 0.f, 13.32f});
    if (!buildingSave) {
        engine::Log::Error(fmt::format("BuildingItem: no save for slot {0}", static_cast<int>(roomLayout)));
        return;
    }
    SetBuildingState(buildingSave->tabState, {});
}

void BuildingItem::SetBuildingState(RoomTabState _state) { SetBuildingState(_state, {}); }

// Without a save nothing is switched and onRoomReady is dropped. The callback is also used for
// RS_unlock alone; the other states never call it.
void BuildingItem::SetBuildingState(RoomTabState _state, std::function<void()> onRoomReady) {
    if (!buildingSave) return;
    // Read before the overwrite below, since the reuse test needs the state being left.
    const RoomTabState previous = buildingSave->tabState;
    buildingSave->tabState = _state;
    const int key = static_cast<int>(roomLayout);
    if (_state == RoomTabState::RS_pendingUnlock || previous == RoomTabState::RS_pendingUnlock) {
        engine::Log::Info(fmt::format("[AssartUI] SetBuildingState layout={0} {1}->{2} roomState={3} model={4}", key,
                                      StateName(previous), StateName(_state), IdOf(roomState_Assart.get()),
                                      IdOf(buildingModel.get())));
    }
    // From lock to pending unlock or back, the standing object only refreshes its UI. The
    // generation stays as it is, so a spawn still under way for this slot remains valid.
    if (IsLockish(previous) && IsLockish(_state) && roomState_Assart) {
        engine::Log::Info(fmt::format("[AssartUI] Reuse RoomState and refresh UI layout={0} roomState={1}", key,
                                      IdOf(roomState_Assart.get())));
        roomState_Assart->RefreshUnlockUI();
        return;
    }
    // The save already holds the new state here, and DespawnModel picks its branch by that new
    // state, not by the one being left.
    DespawnModel();
    // Must come before SpawnStateObject, which captures the number: raised afterwards, the new
    // spawn would count as stale and be thrown away.
    ++spawnGeneration_;
    SpawnStateObject(_state, std::move(onRoomReady));
}

void BuildingItem::SpawnStateObject(RoomTabState state, std::function<void()> onRoomReady) {
    // Copied by value into the callbacks. If a spawn starts at generation 4 and another switch
    // raises it to 5, the late object fails the comparison in guard and is despawned.
    const unsigned gen = spawnGeneration_;
    // A spawn may complete after this item is gone, so the callbacks hold a Ref they can test, not
    // a bare this.
    engine::Ref<BuildingItem> self = this;
    // A spawn that completes after a later switch is stale: its object goes back at once.
    auto guard = [self, gen](engine::Transform* t) {
        if (self && self->spawnGeneration_ == gen) return true;
        if (t) FunctionMerge::Despawn(t);
        return false;
    };
    const int variant = DoorVariant(roomLayout);
    switch (state) {
        case RoomTabState::RS_unlock: {
            // A built slot needs both a room in its save and a table row for that room, as the row
            // names the model to spawn. When either is missing the slot falls back to a waiting
            // plot, so it can still be seen.
            RoomSave* rs = roomSave();
            const BuildBase_ExcleField* row = rs ? FindBuildBase(rs->RoomId) : nullptr;
            if (!rs) return ShowBadRoomAsWaitingPlot("RS_unlock without curRoom", -1);
            if (!row) return ShowBadRoomAsWaitingPlot("unknown RoomId", rs->RoomId);
            building_Excle = row;
            FunctionMerge::Spawn(row->modelName, transform(),
                                 [self, guard, ready = std::move(onRoomReady)](engine::Transform* t) mutable {
                                     // The guard runs first because it must also hand back stale
                                     // objects; the null test after it covers a current spawn that
                                     // brought nothing.
                                     if (!guard(t) || !t) return;
                                     self->OnRoomSpawned(t, std::move(ready));
                                 });
            return;
        }
        case RoomTabState::RS_underConst:
            FunctionMerge::Spawn(fmt::format("RoomUnderConst{0}", variant), transform(), [self, guard](engine::Transform* t) {
                if (!guard(t) || !t) return;
                self->buildingModel = t;
                MarkClickable(t, "RoomUnder");
                self->roomState_Build = t->GetComponent<RoomState_Build>();
                // The component is added when the prefab has none, and OnInit follows in both
                // cases. The guide's shorter build time is set last, on a site that is already
                // initialised.
                if (!self->roomState_Build) self->roomState_Build = t->gameObject()->AddComponent<RoomState_Build>();
                self->roomState_Build->OnInit(self.get());
                if (GameDataMgr::Ins()->GetGuideStep() == GuideStep::BuildKitchen)
                    self->roomState_Build->GuideSetBuildTime(3);
            });
            return;
        case RoomTabState::RS_waitUnlock:
            FunctionMerge::Spawn(fmt::format("WaitUnlock{0}", variant), transform(), [self, guard](engine::Transform* t) {
                if (!guard(t) || !t) return;
                self->OnWaitUnlockSpawned(t);
            });
            return;
        case RoomTabState::RS_lock:
        case RoomTabState::RS_pendingUnlock: {
            // A locked slot on a land that is not itself unlocked stays empty: the old object is
            // gone and no new one is asked for.
            if (!LandUnlocked(roomLayout)) return;
            const bool door = roomLayout == RoomLayout::RL_1_1 || roomLayout == RoomLayout::RL_1_2;
            // The two door plots have lock models of their own, RoomLock2 for RL_1_1 and RoomLock3
            // for RL_1_2. Every other slot shows the clearing object.
            const std::string name = !door ? "RoomState_Assart" : roomLayout == RoomLayout::RL_1_1 ? "RoomLock2" : "RoomLock3";
            if (!door)
                engine::Log::Info(fmt::format("[AssartUI] RoomState spawn request layout={0} state={1}",
                                              static_cast<int>(roomLayout), StateName(state)));
            FunctionMerge::Spawn(name, transform(), [self, guard](engine::Transform* t) {
                if (!guard(t) || !t) return;
                self->OnLockSpawned(t);
            });
            return;
        }
        default: return;
    }
}

void BuildingItem::ShowBadRoomAsWaitingPlot(const char* why, int roomId) {
    // Shown as a waiting plot; the save keeps what it holds.
    engine::Log::Error(fmt::format("BuildingItem: slot {0} {1} (RoomId {2}); showing a waiting plot",
                                   static_cast<int>(roomLayout), why, roomId));
    building_Excle = nullptr;
    // Runs under the generation of the failed attempt, so the guard accepts the plot. The saved
    // state stays RS_unlock, and with the empty callback the built follow-ups do not run.
    SpawnStateObject(RoomTabState::RS_waitUnlock, {});
}

// Turns a freshly spawned model into the slot's room. The order matters: the room is stored and
// initialised, then listed with the manager, and only then is onRoomReady told.
void BuildingItem::OnRoomSpawned(engine::Transform* t, std::function<void()> onRoomReady) {
    buildingModel = t;
    t->gameObject()->SetTag("Room");
    t->gameObject()->SetLayer(7);
    // A tap on the room opens its detail screen: the room needs a pick box over its plot, like
    // the construction site's.
    if (!t->GetComponent<engine::BoxCollider>()) {
        auto* box = t->gameObject()->AddComponent<engine::BoxCollider>();
        box->size = {5.f, 2.6f, 5.f};
        // Half the height, so the box stands on the plot, from 0 to 2.6, and does not reach below
        // it.
        box->center = {0.f, 1.3f, 0.f};
    }
    RoomBase* rb = t->GetComponent<RoomBase>();
    if (!rb) {
        const RoomSave* rs = roomSave();
        // A prefab without a RoomBase gets one chosen by the saved room id. With no room in the
        // save the kind is _lock.
        rb = AddRoomOfKind(t->gameObject(), rs ? static_cast<RoomType>(rs->RoomId) : RoomType::_lock);
    }
    room = rb;
    rb->OnInit(this);
    // AddRoomDic ignores an item whose room is not set, so this cannot move above the assignment.
    if (auto* mgr = BuildingMgr::InsIfExists()) mgr->AddRoomDic(this);
    if (roomLayout == RoomLayout::RL_1_1) t->SetLocalPosition({0.f, 0.1f, -1.1f});
    if (onRoomReady) onRoomReady();
}

void BuildingItem::OnWaitUnlockSpawned(engine::Transform* t) {
    buildingModel = t;
    MarkClickable(t, "WaitUnlock");
    waitUnlock = t->GetComponent<WaitUnlock>();
    if (!waitUnlock) waitUnlock = t->gameObject()->AddComponent<WaitUnlock>();
    if (roomLayout == RoomLayout::RL_1_2) t->SetLocalPosition({-0.71f, 0.f, 0.26f});
    if (playWaitUnlockAppearAnim) {
        // Cleared at once, so the pop-in plays for one plot and not for later ones.
        playWaitUnlockAppearAnim = false;
        // Taken before the scale is set to zero, because the tween has to end at the model's own
        // size.
        const glm::vec3 scale = t->localScale();
        t->SetLocalScale(glm::vec3(0.f));
        engine::tween::DOScale(t, scale, 0.3f).SetEase(engine::tween::Ease::OutBack);
    }
    waitUnlock->OnInit(this);
    if (buildingSave && buildingSave->waitUnlockFromDemolish) {
        // A ruin left from an earlier spawn goes first, otherwise the new one would replace the
        // only reference to it.
        if (waitUnlockRuinLock) waitUnlockRuinLock = FunctionMerge::Despawn(waitUnlockRuinLock.get());
        engine::Ref<BuildingItem> self = this;
        const unsigned gen = spawnGeneration_;
        FunctionMerge::Spawn("RoomLock1", t, [self, gen](engine::Transform* ruin) {
            if (!ruin) return;
            // This spawn is nested in the plot's own and can finish after yet another switch, so
            // it repeats the generation check; the outer guard covers the plot alone.
            if (!self || self->spawnGeneration_ != gen) {
                FunctionMerge::Despawn(ruin);
                return;
            }
            self->waitUnlockRuinLock = ruin;
            ruin->SetLocalPosition({0.5f, 0.f, -0.14f});
            if (self->waitUnlock) self->waitUnlock->CollectRoomLock1Materials("RoomLock1(Clone)");
        });
    }
}

// buildingModel and lockModeld both point at the one object here. DespawnModel compares them for
// that reason, so the object is not handed back twice.
void BuildingItem::OnLockSpawned(engine::Transform* t) {
    const bool door = roomLayout == RoomLayout::RL_1_1 || roomLayout == RoomLayout::RL_1_2;
    buildingModel = t;
    lockModeld = t;
    if (door) {
        // The door plot's lock is its waiting plot too: tapped for its fixed room, dimmed at night.
        MarkClickable(t, "WaitUnlock");
        waitUnlock = t->GetComponent<WaitUnlock>();
        if (!waitUnlock) waitUnlock = t->gameObject()->AddComponent<WaitUnlock>();
        waitUnlock->OnInit(this);
        if (roomLayout == RoomLayout::RL_1_2) t->SetLocalPosition({0.5f, 0.f, -3.f});
        return;
    }
    roomState_Assart = t->GetComponent<RoomState_Assart>();
    // Unlike the waiting plot and the construction site, a missing component is not added here:
    // the error is logged and the object stays without clearing logic.
    if (roomState_Assart) {
        engine::Log::Info(fmt::format("[AssartUI] RoomState spawn success layout={0} state={1} roomState={2}",
                                      static_cast<int>(roomLayout), StateName(buildingSave->tabState),
                                      IdOf(roomState_Assart.get())));
        roomState_Assart->OnInit(this);
    } else {
        engine::Log::Error(fmt::format("RoomState_Assart预制体缺少脚本：{0}", static_cast<int>(roomLayout)));
    }
}

// Takes down whatever the slot shows and clears the references. Called from SetBuildingState, it
// sees the state being entered. A clearing object is always taken down through its own
// DespawnAllModel, and the references to it are dropped so that it is not despawned again as a
// plain model.
void BuildingItem::DespawnModel() {
    const RoomTabState state = buildingSave ? buildingSave->tabState : RoomTabState::RS_lock;
    // Clearing has ended in a waiting plot: the clearing object and the ruin are all there is to
    // remove, so the general path below is skipped.
    if (state == RoomTabState::RS_waitUnlock && roomState_Assart) {
        if (waitUnlockRuinLock) waitUnlockRuinLock = FunctionMerge::Despawn(waitUnlockRuinLock.get());
        roomState_Assart->DespawnAllModel();
        roomState_Assart = nullptr;
        buildingModel = nullptr;
        lockModeld = nullptr;
        return;
    }
    if (IsLockish(state) && roomState_Assart) {
        roomState_Assart->DespawnAllModel();
        roomState_Assart = nullptr;
    } else {
        if (roomState_Assart) {
            // Noted before DespawnAllModel, to tell afterwards whether the model references meant
            // this same object. If they did they are cleared; a different model is kept for the
            // despawn below.
            engine::Transform* own = roomState_Assart->transform();
            roomState_Assart->DespawnAllModel();
            roomState_Assart = nullptr;
            if (buildingModel.get() == own) buildingModel = nullptr;
            if (lockModeld.get() == own) lockModeld = nullptr;
        }
        if (room) {
            // The manager looks the room up by its roomType, so it must be told while the
            // reference still holds.
            if (auto* mgr = BuildingMgr::InsIfExists()) mgr->RemoveRoomFromDic(room.get());
            room = nullptr;
        }
        // The site and the plot clean up after themselves before their model goes back, as both
        // components sit on that model.
        if (roomState_Build) roomState_Build->ForceDespawnClear();
        if (waitUnlockRuinLock) waitUnlockRuinLock = FunctionMerge::Despawn(waitUnlockRuinLock.get());
        if (waitUnlock) waitUnlock->Despawn();
        if (buildingModel) FunctionMerge::Despawn(buildingModel.get());
        if (lockModeld && lockModeld != buildingModel) FunctionMerge::Despawn(lockModeld.get());
        waitUnlock = nullptr;
        roomState_Build = nullptr;
    }
    buildingModel = nullptr;
    lockModeld = nullptr;
}

// Records the room in the game state, shows the construction site, then adds the slot to the
// manager's construction list, which UnlockRoom takes it off again.
void BuildingItem::ConstructionRoom(int roomId) {
    GameDataMgr::Ins()->ConstructionRoom(roomLayout, roomId);
    FunctionMerge::PlayMusicEff(MusicType_UI::M_BuildingConstructInScene);
    SetBuildingState(RoomTabState::RS_underConst);
    if (auto* mgr = BuildingMgr::InsIfExists()) mgr->AddUnderConstBuildingItem(this);
}

void BuildingItem::UnlockRoom() {
    // Done before the save is checked, so a slot without a save still leaves the construction
    // list.
    if (auto* mgr = BuildingMgr::InsIfExists()) mgr->RemoveUnderConstBuildingItem(this);
    if (!buildingSave) return;
    buildingSave->tabState = RoomTabState::RS_unlock;
    // Has to precede the switch: the RS_unlock branch reads the room from the save and would show
    // a waiting plot if there were none yet.
    GameDataMgr::Ins()->unlockRoom(roomLayout);
    engine::Ref<BuildingItem> self = this;
    // The follow-ups hang on the spawn. If another switch overtakes it, or the room is unknown,
    // they do not run.
    SetBuildingState(RoomTabState::RS_unlock, [self] {
        if (self) self->RW_OnUnlockRoom();
    });
}

// What follows a finished room, as opposed to one restored from a save: OnInit passes an empty
// callback and so never comes here. Tasks and guide are optional and skipped when not set.
void BuildingItem::RW_OnUnlockRoom() {
    RoomSave* rs = roomSave();
    if (!rs) return;
    engine::Log::Info(fmt::format("BuildingItem: room {0} built on slot {1}", rs->RoomId, static_cast<int>(roomLayout)));
    auto& hooks = StateHooks::Get();
    if (hooks.tasks) hooks.tasks->SetTaskData(kTaskBuild_X_Number_Y_Building, rs->RoomId);
    GlobalMethod::Ins()->CheckInAppView(1);
    GameData* data = GameDataMgr::Ins()->data.get();
    switch (static_cast<RoomType>(rs->RoomId)) {
        case RoomType::dorm:
            // The dormitory's beds raise the worker maximum; the arrivals follow it (survivors).
            GlobalMethod::Ins()->OnMaxWorkerCountChange();
            break;
        case RoomType::medical_room:
            // The flag makes this a one-time step: a second medical room finds it set and does not
            // trigger the guide again.
            if (data && !data->healthBarUnlocked) {
                GameDataMgr::Ins()->SetGuideStep_trigger(GuideStep::TriggerMedical);
                data->healthBarUnlocked = true;
            }
            break;
        case RoomType::boil_water:
            if (data) data->waterResourceAttrUnlock = true;
            break;
        // ---- producing rooms: the battle screen's maximum bullets; a new fleet slot ----
        case RoomType::weapon:
            if (auto& f = Room_Weapon::onMaxBulletChange(); f) f();
            break;
        case RoomType::explore:
            if (auto& f = RoomModel_Explore::addNewSceneToExploreList(); f) f();
            break;
        default: break;
    }
    if (auto* guide = hooks.guide.get()) guide->OnRoomBuilt(static_cast<RoomType>(rs->RoomId));
    // Last, so the follow-ups find the tasks, resource flags and guide already updated for this
    // room.
    if (auto& fn = BuildingMgr::unlockFollowUps(); fn) fn(this);
}

}  // namespace game
