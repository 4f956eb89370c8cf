// BuildingMgr, plots area: the small-plot turns of the opened lands and demolition.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/room_bar.h"
#include "game/base/room_base.h"
#include "game/base/room_canteen.h"
#include "game/base/room_medical.h"
#include "game/base/room_service.h"
#include "game/base/room_water.h"
#include "game/base/room_state_assart.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/room_save.h"
#include "game/state/service_guest.h"
#include "game/state/staff_role.h"
#include "game/state/small_plot_unlock.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// Runs two parts of a slot's life: the order in which locked plots of lands 2 to 7 become pending,
// and the demolition of a built room. For plots, a finished clearing or an opened land leads to
// TrySetNextSmallPlotPending, which keeps one plot pending per land. For demolition, TryDeleteRoom
// checks that the request still fits the room, then the slot's TryBuildDelete takes the room out
// of the manager's maps, removes residents of a dormitory, and clears out the rest. The refund
// comes last and only on success. Both parts share the slot saves and the manager's slot
// dictionary.
bool LandInRange(int landId) { return landId >= 2 && landId <= 7; }
void Tip(int line) { GlobalMethod::Ins()->ShowTips(TranstionMgr::GetTranstion(2, line)); }
constexpr int kDormRoomId = 2;
constexpr int kCanteenRoomId = 1;
}  // namespace

std::span<const int> BuildingMgr::GetSmallPlotUnlockOrder(int landId) { return SmallPlotUnlock::GetSmallPlotUnlockOrder(landId); }

RoomLayout BuildingMgr::GetPendingSmallPlotLayout(int landId) const {
    if (!LandInRange(landId)) return RoomLayout::RL_None;
    SceneData* s = GameDataMgr::Ins()->GetCurSceneData();
    if (!s) return RoomLayout::RL_None;
    // The tens of a slot key are the land and the units the plot: key 23 gives 23 / 10 = 2, plot 3
    // of land 2.
    for (const auto& [key, save] : s->roomTabSave)
        if (static_cast<int>(key) / 10 == landId && save.tabState == RoomTabState::RS_pendingUnlock) return key;
    return RoomLayout::RL_None;
}

bool BuildingMgr::HasAnyPendingSmallPlotInUnlockedLands() const {
    SceneData* s = GameDataMgr::Ins()->GetCurSceneData();
    if (!s) return false;
    // The list counts lands from 0, so index 1 is land 2. Index 0 gives land 1, which LandInRange
    // rejects, so it does not add a pending plot here.
    for (std::size_t i = 0; i < s->buildLayoutUnlock.size(); ++i)
        if (s->buildLayoutUnlock[i] == RoomTabState::RS_unlock &&
            GetPendingSmallPlotLayout(static_cast<int>(i) + 1) != RoomLayout::RL_None)
            return true;
    return false;
}

void BuildingMgr::TrySetNextSmallPlotPending(int landId) {
    if (!LandInRange(landId)) return;
    // An existing pending plot ends the call, so repeated calls do not open a second turn in the
    // same land.
    if (const RoomLayout pending = GetPendingSmallPlotLayout(landId); pending != RoomLayout::RL_None) {
        engine::Log::Info(fmt::format("[AssartUI] Pending already exists land={0} layout={1}", landId, static_cast<int>(pending)));
        return;
    }
    const auto order = GetSmallPlotUnlockOrder(landId);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The order holds plot numbers, not keys: entry 2 in land 3 becomes 3 * 10 + 2 = 32.
        const auto key = static_cast<RoomLayout>(landId * 10 + order[i]);
        BuildingItem* slot = GetItem(key);
        // Plots that are already past the locked state are passed over, so the first one still
        // locked in the unlock order gets the turn.
        if (!slot || !slot->buildingSave || slot->buildingSave->tabState != RoomTabState::RS_lock) continue;
        engine::Log::Info(fmt::format("[AssartUI] Set next pending land={0} layout={1} orderIndex={2}", landId,
                                      static_cast<int>(key), i));
        slot->SetBuildingState(RoomTabState::RS_pendingUnlock);
        return;
    }
    engine::Log::Info(fmt::format("[AssartUI] No locked plot remains land={0}", landId));
}

void BuildingMgr::AdvanceSmallPlotUnlockTurn(RoomLayout completedLayout) {
    const int key = static_cast<int>(completedLayout);
    // Keys 11 and 12 are the two plots of land 1, which has no turns. Key 34 moves land 3 on.
    if (key > 12) TrySetNextSmallPlotPending(key / 10);
}

// The forwarders look up the manager or the map controller when they are called and do nothing
// without one, so they can be registered before a chapter exists.
void BuildingMgr::RegisterPlotForwards() {
    Forwards& f = forwards();
    f.trySetNextSmallPlotPending = [](int land) {
        if (auto* m = InsIfExists()) m->TrySetNextSmallPlotPending(land);
    };
    f.refreshLandStates = [] {
        if (auto* map = ChapterMapController::Ins()) map->RefreshBuildLayoutState();
    };
    f.unlockBuildLayout = [](int index) {
        BuildingMgr* m = InsIfExists();
        if (!m) return;
        if (auto* map = ChapterMapController::Ins()) map->RefreshBuildLayoutState();
        // The index counts from 0: index 1 opens land 2, and the loop below then touches keys 21
        // to 25.
        const int land = index + 1;
        engine::Log::Info(fmt::format("[AssartUI] UnlockBuildLayout land={0}", land));
        // Each slot of the land gets its saved state applied again, now that the land is open. The
        // next pending plot is chosen only after that.
        for (auto& [key, slot] : m->buildingItemDic)
            if (slot && static_cast<int>(key) / 10 == land && slot->buildingSave) slot->SetBuildingState(slot->buildingSave->tabState);
        m->TrySetNextSmallPlotPending(land);
    };
    f.refreshSmallPlotLockUI = [] {
        if (auto* m = InsIfExists())
            for (auto& [key, slot] : m->buildingItemDic)
                if (slot && slot->roomState_Assart) slot->roomState_Assart->RefreshUnlockUI();
    };
    f.setMapBrightness = [](float b, float field) {
        if (auto* map = ChapterMapController::Ins()) {
            map->SetBrightnessByTimeState(b);
            map->SetFieldBrightness(field);
        }
    };
    f.refreshDoorLamps = [](float b) {
        if (auto* map = ChapterMapController::Ins()) map->RefreshDoorDengGlowByBrightness(b);
    };
    f.refreshShelterDoorAnimator = [](DayTime segment) {
        if (auto* map = ChapterMapController::Ins()) map->RefreshShelterDoorAnimator(ChapterMapController::DoorOpenIn(segment));
    };
}

// ---------------------------------------------------------------- demolition

bool BuildingMgr::IsRoomDeleteTargetCurrent(RoomBase* room, const RoomSave* expectedSave) const {
    // Tells whether the room and save a caller remembers are still the ones in the slot. The save
    // is compared by address, so a new save with equal content does not pass. The room pointer
    // itself is read here and must still be alive.
    if (!room || !room->buildingItem || !expectedSave) return false;
    BuildingItem* slot = room->buildingItem.get();
    // The link has to hold both ways: the room names this slot, and the slot holds this room.
    if (room->curRoomSave() != expectedSave || slot->room.get() != room) return false;
    if (!slot->buildingSave || slot->buildingSave->tabState != RoomTabState::RS_unlock) return false;
    // The slot must also be the one registered under its key, and the room must still be in
    // allRoom, which rules out a room already taken out of the manager.
    auto it = buildingItemDic.find(slot->roomLayout);
    if (it == buildingItemDic.end() || it->second.get() != slot) return false;
    for (const auto& r : allRoom)
        if (r.get() == room) return true;
    return false;
}

bool BuildingMgr::TryDeleteRoom(RoomBase* room, const RoomSave* expectedSave) {
    if (!IsRoomDeleteTargetCurrent(room, expectedSave)) {
        Tip(59);
        return false;
    }
    // The refund is taken before anything changes: the room save goes with the room.
    const std::map<std::int32_t, std::int32_t> refund = expectedSave->recordUpgradeCostDic;
    // Copied for the same reason as the refund, since the analytics event and the log need it
    // after the save is gone.
    const int roomId = expectedSave->RoomId;
    BuildingItem* slot = room->buildingItem.get();
    // A refusal has already shown its own tip in TryBuildDelete, so none is added here, and
    // nothing is refunded.
    if (!slot->TryBuildDelete()) return false;
    // From here on the room pointer is only compared, not read, because the demolition has
    // released the slot's hold on the room.
    if (GlobalMethod::Ins()->clickRoomBase.get() == room) GlobalMethod::Ins()->clickRoomBase = nullptr;
    // SetResNum takes a change, not a new total; CompleteBuildDelete passes negative amounts to
    // the same call.
    for (const auto& [id, amount] : refund) GameDataMgr::Ins()->SetResNum(id, amount, false);
    if (auto* a = StateHooks::Get().analytics.get()) a->SendDeleteRoomEvent(roomId);
    engine::Log::Info(fmt::format("BuildingMgr: room {0} on slot {1} demolished", roomId, static_cast<int>(slot->roomLayout)));
    return true;
}

// Passes the room's present save as the expected one, so the save comparison cannot fail unless
// there is no save. The other checks still apply.
void BuildingMgr::OnBuildDelete(RoomBase* room) {
    if (room) TryDeleteRoom(room, room->curRoomSave());
}

// ---------------------------------------------------------------- the slot's part of demolition

namespace {

bool IsDorm(const RoomBase* room) { return room && room->roomType == RoomType::dorm; }

// Guests of a room: on their way, in line, seated, in a bed or at the drinking spot.
bool GuestState(WorkState s) {
    // A state missing from this list makes GuestsOf skip the survivor, so a new kind of guest
    // errand needs its states added here.
    switch (s) {
        case WorkState::eat_OnPat:
        case WorkState::eat_Queue:
        case WorkState::eat_TakeMeal:
        case WorkState::eating:
        case WorkState::drinkCocktail_OnPath:
        case WorkState::drinkCocktail:
        case WorkState::drinkWater_OnPath:
        case WorkState::drinkWater:
        case WorkState::therapy_OnPath:
        case WorkState::therapy: return true;
        default: return false;
    }
}

// Everyone the room's own lists hold and every scheduled survivor on a guest's errand to it.
std::vector<WorkerRef> GuestsOf(RoomBase* room) {
    std::vector<WorkerRef> out;
    const RoomLayout layout = room->roomLayout();
    // The same survivor can turn up in several room lists and again in the roster. Only its first
    // appearance is kept, so that CompleteBuildDelete sends it off once.
    auto add = [&](IRoomWorker* w) {
        if (!w || w->IsDead() || !GuestState(w->GetWorkState())) return;
        for (const auto& o : out)
            if (o.get() == w) return;
        out.emplace_back(w);
    };
    if (auto* c = dynamic_cast<Room_Canteen*>(room))
        for (auto* list : {&c->haveMeal_Role_onRoad, &c->allHaveMeal_Role, &c->haveMeal_Role, &c->TakeMeal_Role})
            for (const auto& w : *list) add(w.get());
    if (auto* m = dynamic_cast<Room_Medical*>(room))
        for (auto* list : {&m->TherapyRoleList, &m->comingRoleList})
            for (const auto& w : *list) add(w.get());
    if (auto* b = dynamic_cast<Room_Bar*>(room))
        for (auto* list : {&b->comeIn_onRoad, &b->allDrink_Role})
            for (const auto& w : *list) add(w.get());
    if (auto* water = dynamic_cast<Room_WaterBase*>(room))
        if (RoomPath_WaterSpot* spot = water->waterPath()) add(spot->drinkWaterRole.get());
    std::vector<WorkerRef> roster;
    // The roster source may be unset; then the room's own lists alone decide.
    if (ServiceWorld::roster()) ServiceWorld::roster()(roster);
    for (const auto& r : roster) {
        IRoomWorker* w = r.get();
        IServiceGuest* g = AsGuest(w);
        if (!g) continue;
        const RoleSave* s = g->GuestSave();
        // Only canteen and medical bookings are read from the save. Guests of a bar or a drinking
        // spot are found by their destination or by the room they stand in.
        const bool booked = s && (s->canteen_Layout == layout || s->medical_Layout == layout);
        // Standing in the room also matches its own workers, but the state filter in `add` drops
        // anyone not on a guest's errand. Workers are handled separately in CompleteBuildDelete.
        if (g->GuestHeadingTo() == layout || booked || w->GetCurInRoom() == layout) add(w);
    }
    return out;
}

}  // namespace

// Decides without changing anything whether the slot's room may go, and gives the tip line to show
// if not. For a dormitory all residents are checked up front, because TryDismissDormResidents lets
// them die one by one and cannot take a death back.
bool BuildingItem::CanBuildDelete(int& reason) const {
    reason = 53;
    RoomBase* r = room.get();
    // deletingRoom turns away a second demolition that is started while the first is still
    // running.
    if (deletingRoom || !r || !buildingSave || !buildingSave->curRoom || buildingSave->tabState != RoomTabState::RS_unlock)
        return false;
    if (!IsDorm(r)) return true;
    SceneData* scene = GameDataMgr::Ins()->GetCurSceneData();
    int dorms = 0;
    if (scene)
        for (const auto& [k, save] : scene->roomTabSave)
            if (save.curRoom && save.curRoom->RoomId == kDormRoomId) ++dorms;
    // The last dormitory stays. With two saved ones the count is 2 and one may go; without scene
    // data the count stays 0 and the answer is no.
    if (dorms < 2) {
        reason = 54;
        return false;
    }
    // Every resident is here, alive, lives in this very bed list, and appears once.
    std::vector<const RoleSave*> saves;
    std::vector<IRoomWorker*> residents;
    for (const auto& ref : r->allRole) {
        IRoomWorker* w = ref.get();
        IServiceGuest* g = AsGuest(w);
        if (!w || !g || w->IsDead() || w->GetWorkState() == WorkState::death) return false;
        // A death held back until the fight ends has its own tip, 55, in place of the general 53.
        if (g->DeathHeldUntilFightEnds()) {
            reason = 55;
            return false;
        }
        const RoleSave* s = g->GuestSave();
        if (!s || s->dorm_Layout != roomLayout) return false;
        // A resident with no dormitory object set is accepted, as its save already names this
        // slot. One that points to another dormitory is not.
        if (auto* staff = AsStaffRole(w); staff && staff->StaffDorm() && staff->StaffDorm() != static_cast<IWorkRoom*>(r))
            return false;
        if (std::find(residents.begin(), residents.end(), w) != residents.end()) return false;
        // Two survivors sharing one save record would pass the check before this one, so the
        // records are compared as well.
        if (std::find(saves.begin(), saves.end(), s) != saves.end()) return false;
        residents.push_back(w);
        saves.push_back(s);
    }
    // The saved roster agrees: every record of this bed list belongs to a listed resident, and
    // every listed resident's record is saved.
    if (scene) {
        std::size_t saved = 0;
        // First direction: a saved record of this slot without a listed resident refuses. With A
        // and B listed and A, B and C saved here, C stops the demolition.
        for (const auto& s : scene->AllRoleSavce) {
            if (!s || s->dorm_Layout != roomLayout) continue;
            if (std::find(saves.begin(), saves.end(), s.get()) == saves.end()) return false;
            ++saved;
        }
        // Second direction: a resident whose record is not among the saved ones refuses too.
        // Records are matched by address.
        for (const RoleSave* s : saves) {
            bool found = false;
            for (const auto& rec : scene->AllRoleSavce) found = found || rec.get() == s;
            if (!found) return false;
        }
        (void)saved;
    }
    // No survivor in the scene claims this dormitory without being listed.
    std::vector<WorkerRef> roster;
    // The last check covers survivors in the scene that claim this dormitory by save or by object
    // without being in its list; they would be left with a home that no longer exists.
    if (ServiceWorld::roster()) ServiceWorld::roster()(roster);
    for (const auto& ref : roster) {
        IRoomWorker* w = ref.get();
        if (!w || std::find(residents.begin(), residents.end(), w) != residents.end()) continue;
        IServiceGuest* g = AsGuest(w);
        const RoleSave* s = g ? g->GuestSave() : nullptr;
        auto* staff = AsStaffRole(w);
        if ((s && s->dorm_Layout == roomLayout) || (staff && staff->StaffDorm() == static_cast<IWorkRoom*>(r))) return false;
    }
    return true;
}

bool BuildingItem::TryDismissDormResidents() {
    RoomBase* r = room.get();
    if (!r) return false;
    // A copy, because each death removes an entry from r->allRole while the loop runs.
    const std::vector<WorkerRef> residents = r->allRole;
    for (const auto& ref : residents) {
        IRoomWorker* w = ref.get();
        IServiceGuest* g = AsGuest(w);
        // Each resident is checked again right before its own death, since CanBuildDelete ran
        // before any of the others died. The first failure ends the loop, and earlier deaths
        // stand.
        if (!w || !g || w->IsDead() || w->GetWorkState() == WorkState::death || g->DeathHeldUntilFightEnds()) return false;
        const RoleSave* s = g->GuestSave();
        if (!s || s->dorm_Layout != roomLayout) return false;
        if (w->GetCurInRoom() == roomLayout)
            if (auto* staff = AsStaffRole(w)) {
                // A resident inside the room is first moved to the nearest door and marked as on
                // the path, so it does not die inside a room that is about to vanish.
                staff->StaffPlaceAt(r->GetMinStorDoor_Pos(w));
                staff->SetStaffPlace(RoomLayout::RL_Path, roomLayout);
            }
        engine::Log::Info(fmt::format("BuildingMgr: {0} dies homeless, the dormitory on slot {1} is demolished",
                                      w->WorkerName(), static_cast<int>(roomLayout)));
        g->DieHomeless();
        // Not dead, or its record still saved: the death did not go through.
        if (!w->IsDead()) return false;
        // `s` is only compared as an address after the death, not read, because the record may
        // already have been freed.
        RemoveAll(r->allRole, w);
        if (SceneData* scene = GameDataMgr::Ins()->GetCurSceneData())
            for (const auto& rec : scene->AllRoleSavce)
                if (rec.get() == s) return false;
    }
    PruneGone(r->allRole);
    return r->allRole.empty();
}

bool BuildingItem::TryBuildDelete() {
    int reason = 53;
    if (!CanBuildDelete(reason)) {
        Tip(reason);
        return false;
    }
    RoomBase* r = room.get();
    const bool dorm = IsDorm(r);
    BuildingMgr* mgr = engine::FindObjectOfType<BuildingMgr>();
    deletingRoom = true;
    // The room leaves the manager's maps before anyone is sent off, so a guest looking for another
    // canteen or bar is not led back to this one.
    if (mgr) mgr->RemoveRoomFromDic(r);
    bool done = false;
    if (dorm && !TryDismissDormResidents()) Tip(56);
    else {
        CompleteBuildDelete();
        done = true;
    }
    // Undoes the removal when residents could not be dismissed, provided the slot still holds the
    // same unlocked room and its save. A dormitory also has the worker maximum worked out again.
    if (!done && room.get() == r && buildingSave && buildingSave->tabState == RoomTabState::RS_unlock && buildingSave->curRoom) {
        if (mgr) mgr->AddRoomDic(this);
        if (dorm) GlobalMethod::Ins()->OnMaxWorkerCountChange();
    }
    deletingRoom = false;
    return done;
}

// Empties the room and frees the slot in a fixed order: stock, guests, workers, saved counters,
// the room object, and last the slot's state. The people steps need the room alive, as they ask it
// for doors and lists.
void BuildingItem::CompleteBuildDelete() {
    RoomBase* r = room.get();
    if (!r || !buildingSave) return;
    const RoomLayout layout = roomLayout;
    // What the room stored is lost with it.
    if (RoomSave* rs = buildingSave->curRoom.get()) {
        if (r->roomType == RoomType::canteen) {
            // Stored food is also part of the global amount, so a canteen holding 12 lowers Food
            // by 12 before its own counters are zeroed.
            if (rs->food > 0) GameDataMgr::Ins()->SetResNum(ResType::Food, -rs->food, false);
            rs->food = 0;
            rs->canteenFoods.fill(0);
        }
        if (auto* bar = dynamic_cast<Room_Bar*>(r); bar && bar->wine() > 0)
            GameDataMgr::Ins()->SetResNum(ResType::Wine, -static_cast<float>(bar->wine()), false);
    }
    // Guests leave by the nearest door and go on with their day elsewhere.
    int guests = 0;
    for (const auto& ref : GuestsOf(r)) {
        IRoomWorker* w = ref.get();
        if (!w) continue;
        // The door is worked out while the survivor still has its place here; the room then lets
        // the guest go before the guest itself moves on.
        const glm::vec3 door = r->GetMinStorDoor_Pos(w);
        if (auto* service = dynamic_cast<IServiceRoom*>(r)) service->GuestLeaves(w);
        if (IServiceGuest* g = AsGuest(w)) g->LeaveDemolishedRoom(r, door);
        ++guests;
    }
    // Workers lose their job here: out of the door and home, or back to a treatment they were on.
    int workers = 0;
    // Residents of a dormitory are already gone by now. For other rooms the loop runs over a copy,
    // because DismissEmployee changes the list.
    if (!IsDorm(r))
        for (const auto& ref : std::vector<WorkerRef>(r->allRole)) {
            IRoomWorker* w = ref.get();
            if (!w) continue;
            IStaffRole* staff = AsStaffRole(w);
            // Read before the dismissal and the clearing of the job, either of which could change
            // the answer. It decides below between resuming the treatment and going home.
            const bool selfRescue = staff && staff->StaffInTreatmentSelfRescue();
            const glm::vec3 door = r->GetMinStorDoor_Pos(w);
            r->DismissEmployee(w);
            if (staff) staff->StaffClearJob();
            if (IServiceGuest* g = AsGuest(w)) g->LeaveDemolishedRoom(r, door);
            if (staff) {
                if (selfRescue) staff->StaffResumeTreatment();
                else staff->StaffGotoDorm();
            }
            ++workers;
        }
    if (auto* c = dynamic_cast<Room_Canteen*>(r)) c->ClearAllDiners();
    if (RoomSave* rs = buildingSave->curRoom.get()) rs->curWorkstation = rs->curWorker = rs->food = 0;
    if (IsDorm(r)) GlobalMethod::Ins()->OnMaxWorkerCountChange();
    engine::Log::Info(fmt::format("BuildingMgr: clearing out slot {0}: {1} guests and {2} workers sent off",
                                  static_cast<int>(layout), guests, workers));
    r->DeleteRoom();
    buildingSave->curRoom.reset();
    // Set before SetBuildingState, so the mark and the empty room pointer are already in place
    // when the slot takes on its new state.
    buildingSave->waitUnlockFromDemolish = true;
    room = nullptr;
    SetBuildingState(RoomTabState::RS_waitUnlock);
}

}  // namespace game
