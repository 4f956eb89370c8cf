/*
 * Keeps the markers of the zoomed-out base view in step with the game: one status per room, tower
 * slot and wall, plus grave, manager and hero markers and the level labels shown while the camera
 * is dragged. LateUpdate runs a refresh when something set the dirty flag or the poll time has
 * come; it works out a status kind, compares it with the stored slot and replaces the widget only
 * when the kind differs. Widgets are requested through spawner(), and each callback checks the
 * current state again before it stores the widget or gives it back. OnInit has to supply the
 * parent nodes first, and SetLayerVisible opens and closes the layer.
 */
#include "game/screens/long_dis_ui_ctrl.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/room_base.h"
#include "game/config/room_rules.h"
#include "game/config/tables.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/combat_mgr.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/hub_hooks.h"
#include "game/state/role_save.h"
#include "game/state/room_save.h"

namespace game {

namespace {
// Used both as the key into heroSaveDic and as the HeroID looked up in the hero table, so the two
// must agree on this id.
constexpr int kManagerHeroId = 1111;

// A function-local static is built on first use, so it does not depend on the order in which
// source files initialise their globals.
engine::Ref<LongDisUiCtrl>& Live() {
    static engine::Ref<LongDisUiCtrl> live;
    return live;
}

// An assigned managerOwned slot decides alone; otherwise the save is asked, and missing game data
// counts as not owned.
bool ManagerHeroOwned() {
    if (WorldUiMgr::managerOwned()) return WorldUiMgr::managerOwned()();
    const GameData* d = GameDataMgr::Ins()->data.get();
    return d && d->heroSaveDic.count(kManagerHeroId) > 0;
}

// Returns the widget's follow component, adding one if needed. The kept reference spares the
// component search on repeated refreshes, but is trusted only while it still sits on this same
// widget; otherwise it is looked up again and stored.
LongDisWorldFollow* FollowOf(engine::Transform* ui, engine::Ref<LongDisWorldFollow>* kept = nullptr) {
    if (kept)
        if (LongDisWorldFollow* f = kept->get(); f && f->transform() == ui) return f;
    auto* f = ui->gameObject()->GetComponent<LongDisWorldFollow>();
    if (!f) f = ui->gameObject()->AddComponent<LongDisWorldFollow>();
    if (kept) *kept = f;
    return f;
}

// Unscaled time keeps the poll and the label timers running when the game's time scale is slowed
// or set to zero.
float Now() { return engine::Time::unscaledTime(); }

// May return null when the scene has no CameraExcursion or its camera is unset; Update asks again
// each frame until it gets one.
engine::input::TouchCameraController* SceneTouchCamera() {
    static SceneLookup<CameraExcursion> cam;
    CameraExcursion* c = cam.Get();
    return c ? c->mobileTouchCamera.get() : nullptr;
}
}  // namespace

// ---- set-up ----

LongDisUiCtrl* LongDisUiCtrl::Current() { return Live().get(); }

// The room argument is ignored: one flag covers everything, so many calls in a frame cost one full
// refresh. Without a live controller the call does nothing.
void LongDisUiCtrl::MarkDirty(RoomBase*) {
    if (LongDisUiCtrl* c = Current()) c->dirty = true;
}

// Reuses a controller already on the host, so asking twice for the same host does not stack a
// second component.
void LongDisUiCtrl::InstallFactory() {
    WorldUiMgr::controllerFactory() = [](engine::GameObject& host) -> ILongDisMarkers* {
        auto* c = host.GetComponent<LongDisUiCtrl>();
        return c ? c : host.AddComponent<LongDisUiCtrl>();
    };
}

// The slot's type is taken from the declaration through decltype, so it is spelled out only in the
// header. The default forwards to FunctionMerge::Spawn; assigning the slot redirects the marker
// requests made in this file.
auto LongDisUiCtrl::spawner() -> decltype(spawner()) {
    static std::remove_reference_t<decltype(spawner())> f{"LongDisUiCtrl::spawner", [](const std::string& name, engine::Transform* parent, std::function<void(engine::Transform*)> done) {
        FunctionMerge::Spawn(name, parent, std::move(done));
    }};
    return f;
}

namespace {
// Whether the chapter's night battle runs: what the battle slot answers while nobody set it.
SceneLookup<CombatMgr> g_combat;
// Without a CombatMgr in the scene the answer is false, so markers are not suppressed.
bool SceneCombatRunning() {
    CombatMgr* c = g_combat.Get();
    return c && c->combatBegin;
}
}  // namespace

FnSeam<bool()>& LongDisUiCtrl::combatRunning() {
    static FnSeam<bool()> f{"LongDisUiCtrl::combatRunning", [] { return SceneCombatRunning(); }};
    return f;
}

namespace {
// Found once at start-up: the late step reads the slot without the function's guard.
FnSeam<bool()>& g_combatSlot = LongDisUiCtrl::combatRunning();
}  // namespace

// The default answers null, which RefreshManagerOfficeLongDisUi takes as having no place for the
// bonus marker, so none is spawned.
FnSeam<engine::Transform*()>& LongDisUiCtrl::managerOfficeAnchor() {
    static FnSeam<engine::Transform*()> f{"LongDisUiCtrl::managerOfficeAnchor", []() -> engine::Transform* { return nullptr; }};
    return f;
}

void LongDisUiCtrl::Awake() { Live() = this; }

void LongDisUiCtrl::OnDestroy() {
    // Clears the shared reference only if it still names this object; otherwise a late-destroyed
    // controller would unregister its successor.
    if (Live().get() == this) Live() = nullptr;
}

// Registers this controller again, because another one may have taken the shared reference since
// Awake. The dirty flag makes the first LateUpdate with the layer visible refresh at once, and the
// label parent stays hidden until a drag shows it.
void LongDisUiCtrl::OnInit(engine::Transform* longDis, engine::Transform* roomLv, engine::Transform* constantShow) {
    Live() = this;
    longDisParent = longDis;
    roomLvParent = roomLv;
    constantShowParent = constantShow;
    touchCam = SceneTouchCamera();
    dirty = true;
    if (roomLvParent) roomLvParent->gameObject()->SetActive(false);
}

// ---- rules ----

bool LongDisUiCtrl::StockCovers(const std::vector<int>* materials, const std::vector<int>* counts) {
    // Materials and counts are paired by position, and id 0 marks an unused position. With
    // materials {7, 0, 9}, counts {5, 0, 3} and a stock of 5 and 2, the first passes (5 is not
    // below 5), the second is skipped and the third fails (2 < 3).
    if (!materials || !counts) return false;
    bool tested = false;
    for (std::size_t i = 0; i < materials->size(); ++i) {
        const int id = (*materials)[i];
        if (id == 0) continue;
        // A count missing at this position cannot be covered.
        if (i >= counts->size()) return false;
        tested = true;
        if (GameDataMgr::Ins()->GetResNum(id, -1) < (*counts)[i]) return false;
    }
    // A row with no real material returns false, so an empty cost does not show up as an
    // affordable upgrade.
    return tested;
}

bool LongDisUiCtrl::IsRoomUpgradeAffordable(IHubRoom& room) {
    if (room.Kind() == RoomType::explore) return false;
    const RoomSave* save = room.Save();
    // Upgrades exist for level_big up to 4; at 5 the label reads Lv.Max and there is nothing left
    // to pay for.
    if (!save || save->level_big > 4) return false;
    // The row the next upgrade charges (the detail screen's current row).
    const int pos = room_rules::DetailRowPosition(save->level_big, save->level_small);
    const int id = static_cast<int>(room.Kind());
    int count = 0;
    bool seen = false;
    for (const auto& row : BuildLevel_ExcleData::GetArray()) {
        if (row.ID == id) {
            seen = true;
            // pos counts only the rows with this room's ID, not rows of the whole table: pos 2
            // picks the third such row. The count must advance on each of them, even when it does
            // not match.
            if (count++ == pos) {
                return StockCovers(&row.UpgradeMat, &row.UpMatCount);
            }
        } else if (seen) {
            // Rows of one ID are taken to stand together, so the first foreign row after them ends
            // the search. A table with scattered rows would be cut short here.
            break;
        }
    }
    // A short run of level rows has no upgrade to pay for.
    return false;
}

// For callers that hold only the interface. If the room is not a RoomBase the cast gives null, and
// the material-shortage check is skipped.
LongDisRoomStatusKind LongDisUiCtrl::RoomStatusOf(IHubRoom& room) {
    return RoomStatusOf(room, dynamic_cast<RoomBase*>(&room));
}

// The first match wins, in the order ill worker, lacking material, free post, affordable upgrade.
// A room with an injured working hero and an empty post therefore shows only RoleIll. Changing the
// order of the checks changes what players see.
LongDisRoomStatusKind LongDisUiCtrl::RoomStatusOf(IHubRoom& room, RoomBase* rb) {
    using K = LongDisRoomStatusKind;
    if (room.Kind() == RoomType::explore) return K::None;
    // Dormitories skip the staff checks and can report nothing but an upgrade.
    if (room.Kind() == RoomType::dorm) return IsRoomUpgradeAffordable(room) ? K::RoomUp : K::None;
    const int n = room.StaffCount();
    for (int i = 0; i < n; ++i)
        if (IHubRole* r = room.Staff(i); r && r->CurWorkState() == WorkState::working)
            if (const RoleAtts* a = r->Atts(); a && a->injured) return K::RoleIll;
    // The waiting state is read from allRole, which only RoomBase offers, hence the null test on
    // the cast result.
    if (rb)
        for (const WorkerRef& w : rb->allRole)
            if (IRoomWorker* wk = w.get(); wk && wk->GetWaitLackMaterial() && wk->GetWorkState() == WorkState::working)
                return K::LackOfRes;
    if (room.CurWorker() < room.MaxWorker()) return K::RoleNull;
    return IsRoomUpgradeAffordable(room) ? K::RoomUp : K::None;
}

LongDisRoomStatusKind LongDisUiCtrl::TowerStatusOf(const WorldUiTowerView& t, bool battleSuppress) {
    using K = LongDisRoomStatusKind;
    // A running battle hides tower markers entirely, before staffing or cost is looked at.
    if (!t.hasTower || battleSuppress) return K::None;
    if (t.workers < t.maxWorkers) return K::RoleNull;
    if (t.level < t.lvMax) {
        int count = 0;
        bool seen = false;
        for (const auto& row : TowerLevel_ExcleData::GetArray()) {
            if (row.ID == t.towerId) {
                seen = true;
                // Tower levels start at 1, so level 1 reads the first row of this tower and level
                // 3 the third. Level 0 gives -1, which matches no row and ends in None.
                if (count++ == t.level - 1) return StockCovers(&row.UpgradeMat, &row.UpMatCount) ? K::RoomUp : K::None;
            } else if (seen) {
                break;
            }
        }
    }
    return K::None;
}

std::string LongDisUiCtrl::RoomStatusTemplate(LongDisRoomStatusKind kind) {
    switch (kind) {
        case LongDisRoomStatusKind::RoleNull: return "LongDisUI_RoleNull";
        case LongDisRoomStatusKind::RoomUp: return "LongDisUI_RoomUp";
        case LongDisRoomStatusKind::LackOfRes: return "LongDisUI_lackOfRes";
        case LongDisRoomStatusKind::RoleIll: return "LongDisUI_RoleIll";
        // None has no template. The refresh methods return before spawning for it, so the empty
        // name is not requested.
        default: return {};
    }
}

// Also serves the wall marker. LackOfRes has no name here because TowerStatusOf does not produce
// it.
std::string LongDisUiCtrl::TowerStatusTemplate(LongDisRoomStatusKind kind) {
    switch (kind) {
        case LongDisRoomStatusKind::RoleNull: return "LongDisUI_RoleNull_wall";
        case LongDisRoomStatusKind::RoomUp: return "LongDisUI_RoomUp_wall";
        case LongDisRoomStatusKind::RoleIll: return "LongDisUI_RoleIll_wall";
        default: return {};
    }
}

// ---- placement and removal ----

void LongDisUiCtrl::PlaceFollow(engine::Transform* ui, engine::Transform* anchor, glm::vec3 offset,
                                engine::Ref<LongDisWorldFollow>* kept) {
    FollowOf(ui, kept)->OnInit(anchor, offset);
}

void LongDisUiCtrl::PlaceFixed(engine::Transform* ui, glm::vec3 localPos, engine::Ref<LongDisWorldFollow>* kept) {
    FollowOf(ui, kept)->OnInitFixedLocal(localPos);
}

// RL_1_1 gets a fixed local position and ignores slotNode; the other layouts follow their slot
// with the common offset.
void LongDisUiCtrl::PlaceAtRoom(engine::Transform* ui, RoomLayout layout, engine::Transform* slotNode,
                                engine::Ref<LongDisWorldFollow>* kept) {
    if (layout == RoomLayout::RL_1_1) PlaceFixed(ui, RL_1_1_LongDisUiLocalPos, kept);
    else PlaceFollow(ui, slotNode, RoomUiOffset, kept);
}

// Takes the holder by reference and empties it, so the caller cannot keep using a widget that was
// given back. On an empty holder it does nothing.
void LongDisUiCtrl::Remove(engine::Ref<engine::Transform>& ui) {
    if (ui) FunctionMerge::Despawn(ui.get());
    ui = nullptr;
}

// ---- the late-frame refresh ----

void LongDisUiCtrl::Update() {
    if (!touchCam)
        touchCam = SceneTouchCamera();
    if (!layerVisible) {
        // Forgetting the drag while hidden means that a drag still going on when the layer opens
        // counts as a new start and brings up the labels.
        lastDragging = false;
        return;
    }
    if (!touchCam) return;
    const bool dragging = touchCam->isDragging();
    // A postponed hide waits for both its time and the end of the drag, so labels do not vanish
    // under a moving finger.
    if (roomLvHidePending && !dragging && Now() >= roomLvHideAtTime) SetRoomLvLayerVisible(false, true);
    // From here on only a change of drag state matters; without this return the labels would be
    // rebuilt on each frame of a drag.
    if (dragging == lastDragging) return;
    lastDragging = dragging;
    if (dragging) SetRoomLvLayerVisible(true, false);
    else RequestRoomLvHide();
}

void LongDisUiCtrl::LateUpdate() {
    if (!layerVisible) return;
    // Walks backwards so that erasing an entry does not shift the ones still to visit; with three
    // graves it checks 2, 1, 0. Entries whose grave no longer exists lose their widget here, even
    // if ReleaseTomb was not called.
    for (std::size_t i = tombList.size(); i-- > 0;) {
        if (tombList[i].tomb) continue;
        Remove(tombList[i].ui);
        tombList.erase(tombList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The slot's own answer, called directly while nobody set another (the common frame).
    const auto& set = g_combatSlot.assigned();
    const bool suppress = set ? set() : SceneCombatRunning();
    // The start or end of a battle forces a refresh in the same frame instead of waiting for the
    // next poll.
    if (suppress != lastTowerWallCombatSuppress) {
        lastTowerWallCombatSuppress = suppress;
        dirty = true;
    }
    // The poll picks up changes that nobody reported through MarkDirty. A refresh caused by the
    // flag alone leaves the poll time as it was.
    if (Now() >= nextStatusPollTime) {
        dirty = true;
        nextStatusPollTime = Now() + statusPollInterval;
    } else if (!dirty) {
        return;
    }
    // Cleared before the refresh, so a MarkDirty raised while it runs is kept for the next frame.
    dirty = false;
    RefreshAllRooms();
    RefreshAllTowers(suppress);
    RefreshWall(suppress);
}

// Refreshes at once, without looking at layerVisible and without touching the dirty flag or the
// poll time. If the layer is hidden, the spawn callbacks give their widgets back.
void LongDisUiCtrl::RefreshAll() {
    const bool suppress = combatRunning() && combatRunning()();
    RefreshAllRooms();
    RefreshAllTowers(suppress);
    RefreshWall(suppress);
}

void LongDisUiCtrl::RefreshAllRooms() {
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    if (!mgr) return;
    static std::vector<RoomLayout> seen;  // kept between polls, so a poll allocates nothing
    seen.clear();
    for (auto& [layout, item] : mgr->buildingItemDic) {
        // Slots that are locked, empty or without save data are left out of seen, so the sweep
        // below removes any marker they still have.
        if (!item || !item->room || !item->buildingSave || item->buildingSave->tabState != RoomTabState::RS_unlock) continue;
        seen.push_back(layout);
        RoomBase* room = item->room.get();
        if (room->Kind() == RoomType::explore) {
            // An explore room carries no status, so a marker left at this layout from earlier is
            // taken down.
            auto it = statusByLayout.find(room->Layout());
            if (it != statusByLayout.end()) {
                Remove(it->second.ui);
                statusByLayout.erase(it);
            }
            continue;
        }
        RefreshRoom(*room, item->transform());
    }
    // Sweeps markers whose layout was not seen this time. Continuing from the iterator that erase
    // returns is required, as the erased one is no longer valid.
    for (auto it = statusByLayout.begin(); it != statusByLayout.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        Remove(it->second.ui);
        it = statusByLayout.erase(it);
    }
}

void LongDisUiCtrl::RefreshRoom(RoomBase& room, engine::Transform* slotNode) {
    const LongDisRoomStatusKind kind = RoomStatusOf(room, &room);
    const RoomLayout key = room.Layout();
    engine::Behaviour* roomLife = &room;
    if (auto it = statusByLayout.find(key); it != statusByLayout.end()) {
        if (it->second.kind == kind) {
            if (it->second.ui && it->second.room.get() == roomLife)
                PlaceAtRoom(it->second.ui.get(), key, slotNode, &it->second.follow);
            return;
        }
        // Each kind has its own template, so a change of kind means removing the old widget and
        // requesting another; the slot stays empty until that arrives.
        Remove(it->second.ui);
        statusByLayout.erase(it);
    }
    if (kind == LongDisRoomStatusKind::None || !longDisParent) return;
    // The callback may outlive this call, so it captures references it can test rather than raw
    // pointers.
    engine::Ref<LongDisUiCtrl> self = this;
    engine::Ref<engine::Behaviour> life = roomLife;
    engine::Ref<engine::Transform> node = slotNode;
    spawner()(RoomStatusTemplate(kind), longDisParent.get(), [self, key, kind, life, node](engine::Transform* t) {
        if (!t) return;
        // The layer may have been closed while the widget was being made; keeping it would leave a
        // marker on the near view.
        if (!self || !self->layerVisible) {
            FunctionMerge::Despawn(t);
            return;
        }
        // Nothing is stored until a widget arrives, so a second refresh can request the same slot
        // again in the meantime. The first arrival keeps the slot and later ones are returned.
        auto it = self->statusByLayout.find(key);
        if (it != self->statusByLayout.end() && it->second.ui) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->PlaceAtRoom(t, key, node.get());
        // The follow reference starts empty; the next refresh that re-places this marker fills it
        // through FollowOf.
        self->statusByLayout[key] = StatusSlot{kind, t, life, nullptr};
    });
}

void LongDisUiCtrl::RefreshAllTowers(bool suppress) {
    IWorldUiTowers* towers = WorldUiMgr::towers();
    if (!towers) return;
    static std::vector<int> seen;  // kept between polls, so a poll allocates nothing
    seen.clear();
    const int n = towers->TowerSlotCount();
    for (int i = 0; i < n; ++i) {
        WorldUiTowerView v;
        // A slot that fails, has no tower or is locked is not recorded as seen, and so loses its
        // marker in the closing sweep.
        if (!towers->TowerSlotAt(i, v) || !v.hasTower || !v.unlocked) continue;
        seen.push_back(i);
        const LongDisRoomStatusKind kind = TowerStatusOf(v, suppress);
        if (auto it = towerStatusByIndex.find(i); it != towerStatusByIndex.end()) {
            if (it->second.kind == kind) {
                // Re-placed on each refresh because the view may report a different anchor than
                // before.
                if (it->second.ui) PlaceFollow(it->second.ui.get(), v.anchor, RoomUiOffset, &it->second.follow);
                continue;
            }
            Remove(it->second.ui);
            towerStatusByIndex.erase(it);
        }
        if (kind == LongDisRoomStatusKind::None || !longDisParent) continue;
        engine::Ref<LongDisUiCtrl> self = this;
        engine::Ref<engine::Transform> anchor = v.anchor;
        spawner()(TowerStatusTemplate(kind), longDisParent.get(), [self, i, kind, anchor](engine::Transform* t) {
            if (!t) return;
            if (!self || !self->layerVisible) {
                FunctionMerge::Despawn(t);
                return;
            }
            // Same rule as for rooms: if an earlier request already filled this index, the extra
            // widget is given back.
            auto it = self->towerStatusByIndex.find(i);
            if (it != self->towerStatusByIndex.end() && it->second.ui) {
                FunctionMerge::Despawn(t);
                return;
            }
            PlaceFollow(t, anchor.get(), RoomUiOffset);
            self->towerStatusByIndex[i] = StatusSlot{kind, t, nullptr, nullptr};
        });
    }
    for (auto it = towerStatusByIndex.begin(); it != towerStatusByIndex.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        Remove(it->second.ui);
        it = towerStatusByIndex.erase(it);
    }
}

void LongDisUiCtrl::RefreshWall(bool suppress) {
    CityWallMgr* wall = CityWallMgr::Current();
    if (!wall || !wall->door) return;
    // With no counter assigned, the wall is treated as having no free posts and shows nothing.
    const int free = WorldUiMgr::wallFreePosts() ? WorldUiMgr::wallFreePosts()() : 0;
    // Two free posts outside battle give RoleNull; the same two during a battle give None.
    const LongDisRoomStatusKind kind = !suppress && free > 0 ? LongDisRoomStatusKind::RoleNull : LongDisRoomStatusKind::None;
    // Requires an actual widget as well as an equal kind, so a request that brought none is made
    // again at the next refresh.
    if (kind == wallStatusKind && wallStatusUi) {
        PlaceFixed(wallStatusUi.get(), WallLongDisUiLocalPos, &wallStatusFollow);
        return;
    }
    Remove(wallStatusUi);
    wallStatusKind = LongDisRoomStatusKind::None;
    if (kind == LongDisRoomStatusKind::None || !longDisParent) return;
    engine::Ref<LongDisUiCtrl> self = this;
    spawner()(TowerStatusTemplate(kind), longDisParent.get(), [self, kind](engine::Transform* t) {
        if (!t) return;
        // Besides the closed layer this tests wallStatusUi, since two requests may be under way
        // and the wall has room for one marker.
        if (!self || !self->layerVisible || self->wallStatusUi) {
            FunctionMerge::Despawn(t);
            return;
        }
        PlaceFixed(t, WallLongDisUiLocalPos);
        self->wallStatusUi = t;
        self->wallStatusKind = kind;
    });
}

// ---- the far band ----

void LongDisUiCtrl::SetLayerVisible(bool visible) {
    engine::Log::Info(visible ? "LongDisUiCtrl: zoomed-out markers on" : "LongDisUiCtrl: zoomed-out markers off");
    if (visible) {
        // Must be set before the calls below: the manager marker's activity and SpawnTombUi both
        // depend on it.
        layerVisible = true;
        dirty = true;
        RefreshManagerOfficeLongDisUi(managerOfficeAnchor() ? managerOfficeAnchor()() : nullptr);
        // Graves recorded while the layer was hidden have no widget yet and get one now.
        for (TombSlot& s : tombList)
            if (s.tomb && !s.ui) SpawnTombUi(s.tomb.get());
        return;
    }
    // Set first, so status widgets still being made are given back by their callbacks instead of
    // filling the maps cleared below.
    layerVisible = false;
    SetRoomLvLayerVisible(false, true);
    for (auto& [k, s] : statusByLayout) Remove(s.ui);
    statusByLayout.clear();
    RemoveAllRoomLv();
    for (auto& [k, s] : towerStatusByIndex) Remove(s.ui);
    towerStatusByIndex.clear();
    Remove(wallStatusUi);
    wallStatusKind = LongDisRoomStatusKind::None;
    // hero22Ui is left alone on purpose of the layer's design: it hangs under constantShowParent
    // and stays up at both distances.
    Remove(revemeUpUi);
    // Only the widgets go; the entries stay, so the graves are marked again when the layer
    // reopens.
    for (TombSlot& s : tombList) Remove(s.ui);
}

// ---- level labels ----

void LongDisUiCtrl::SetRoomLvLayerVisible(bool visible, bool forceHide) {
    if (!visible) {
        // An unforced hide gives way to one already scheduled, which Update will carry out when
        // its time comes.
        if (!forceHide && roomLvHidePending) return;
        roomLvHidePending = false;
        roomLvLayerVisible = false;
        if (roomLvParent) roomLvParent->gameObject()->SetActive(false);
        RemoveAllRoomLv();
        return;
    }
    // Showing again cancels a scheduled hide, so a second drag soon after the first keeps its
    // labels, and the minimum display time starts over.
    roomLvHidePending = false;
    roomLvShowStartTime = Now();
    // Labels can only be visible inside the far layer; with the layer closed this stays false and
    // nothing is spawned.
    roomLvLayerVisible = layerVisible;
    if (roomLvParent) {
        // Labels draw over the status markers of their rooms.
        roomLvParent->SetAsLastSibling();
        roomLvParent->gameObject()->SetActive(roomLvLayerVisible);
    }
    if (roomLvLayerVisible) SpawnAllRoomLv();
}

// Holds labels for a minimum time after a short drag. Were the minimum 2 seconds, labels shown at
// 10 with the drag ending at 11 would be hidden by Update at 12; a drag ending at 13 hides them at
// once.
void LongDisUiCtrl::RequestRoomLvHide() {
    if (Now() >= roomLvShowStartTime + roomLvMinShowDuration) {
        SetRoomLvLayerVisible(false, true);
        return;
    }
    roomLvHideAtTime = roomLvShowStartTime + roomLvMinShowDuration;
    roomLvHidePending = true;
}

void LongDisUiCtrl::RemoveAllRoomLv() {
    for (auto& [k, ui] : roomLvByLayout) Remove(ui);
    roomLvByLayout.clear();
}

void LongDisUiCtrl::SpawnAllRoomLv() {
    // Labels are rebuilt from nothing each time they are shown, which is how they pick up new
    // levels and new rooms.
    RemoveAllRoomLv();
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    if (!mgr || !roomLvParent) return;
    for (auto& [layout, item] : mgr->buildingItemDic) {
        if (!item || !item->room || !item->buildingSave || item->buildingSave->tabState != RoomTabState::RS_unlock) continue;
        if (item->room->Kind() == RoomType::explore) continue;
        engine::Ref<LongDisUiCtrl> self = this;
        engine::Ref<RoomBase> room = item->room;
        engine::Ref<engine::Transform> node = item->transform();
        const RoomLayout key = layout;
        spawner()("LongDisUI_RoomLv", roomLvParent.get(), [self, room, node, key](engine::Transform* t) {
            if (!t) return;
            // The labels may have been hidden, or the room destroyed, between request and arrival.
            if (!self || !room || !self->roomLvLayerVisible) {
                FunctionMerge::Despawn(t);
                return;
            }
            auto* lv = t->gameObject()->GetComponent<LongDisUI_RoomLv>();
            if (!lv) lv = t->gameObject()->AddComponent<LongDisUI_RoomLv>();
            lv->OnInit(*room, room.get(), node.get(), RoomUiOffset);
            // Must come after OnInit, which has just tied the label to the slot node; for RL_1_1
            // this overrides it with the fixed position.
            if (key == RoomLayout::RL_1_1) PlaceFixed(t, RL_1_1_LongDisUiLocalPos);
            auto& cell = self->roomLvByLayout[key];
            // Unlike the status markers, the latest label wins here: one already stored for this
            // layout is given back before the cell is overwritten.
            if (cell && cell.get() != t) FunctionMerge::Despawn(cell.get());
            cell = t;
            engine::Log::Info(fmt::format("LongDisUiCtrl: level label {0} at {1}", static_cast<int>(key),
                                          lv->lv_text ? lv->lv_text->text() : std::string("?")));
        });
    }
}

// ---- manager office and hero marker ----

void LongDisUiCtrl::RefreshManagerOfficeLongDisUi(engine::Transform* anchor) {
    // The two markers exclude each other: without the manager hero the constant hero marker is
    // shown, with it the bonus marker takes over.
    if (!ManagerHeroOwned()) {
        Remove(revemeUpUi);
        EnsureHero22();
        return;
    }
    Remove(hero22Ui);
    // The hero marker is already gone at this point, so without an anchor an owned manager may
    // show neither marker.
    if (!longDisParent || !anchor) return;
    if (revemeUpUi) {
        auto* r = revemeUpUi->gameObject()->GetComponent<LongDisUI_RevemeUp>();
        if (!r) r = revemeUpUi->gameObject()->AddComponent<LongDisUI_RevemeUp>();
        // Running OnInit again on the existing marker updates both its anchor and its bonus text.
        r->OnInit(anchor, RoomUiOffset);
        revemeUpUi->gameObject()->SetActive(layerVisible);
        return;
    }
    engine::Ref<LongDisUiCtrl> self = this;
    engine::Ref<engine::Transform> a = anchor;
    spawner()("LongDisUI_RevemeUp", longDisParent.get(), [self, a](engine::Transform* t) {
        if (!t) return;
        if (!self || self->revemeUpUi) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->revemeUpUi = t;
        auto* r = t->gameObject()->GetComponent<LongDisUI_RevemeUp>();
        if (!r) r = t->gameObject()->AddComponent<LongDisUI_RevemeUp>();
        r->OnInit(a.get(), RoomUiOffset);
        // A widget that arrives after the layer closed is kept but inactive; the next opening
        // finds it in revemeUpUi and turns it on.
        t->gameObject()->SetActive(self->layerVisible);
    });
}

void LongDisUiCtrl::EnsureHero22() {
    if (!constantShowParent) return;
    if (hero22Ui) {
        hero22Ui->gameObject()->SetActive(true);
        ApplyHero22Scale();
        return;
    }
    engine::Ref<LongDisUiCtrl> self = this;
    spawner()("LongDisUI_Hero22", constantShowParent.get(), [self](engine::Transform* t) {
        if (!t) return;
        if (!self || self->hero22Ui) {
            FunctionMerge::Despawn(t);
            return;
        }
        // Stored before scaling, because ApplyHero22Scale works on hero22Ui and returns if it is
        // empty.
        self->hero22Ui = t;
        t->SetLocalPosition(Hero22ConstantLocalPos);
        self->ApplyHero22Scale();
        t->gameObject()->SetActive(true);
    });
}

void LongDisUiCtrl::SetHero22DistanceScale(bool longDis) {
    // Remembered even when no marker exists yet, so one that arrives later starts at the right
    // size.
    hero22LongDisScale = longDis;
    ApplyHero22Scale();
}

void LongDisUiCtrl::ApplyHero22Scale() {
    if (!hero22Ui) return;
    const float s = hero22LongDisScale ? Hero22ScaleLong : Hero22ScaleNear;
    hero22Ui->SetLocalScale({s, s, s});
}

// ---- graves ----

void LongDisUiCtrl::OnTombSpawn(engine::Transform* tomb) {
    if (!tomb) return;
    for (const TombSlot& s : tombList)
        if (s.tomb.get() == tomb) return;
    // Recorded even while the layer is hidden; SetLayerVisible creates the widget later. The check
    // above keeps a grave reported twice from getting two entries.
    tombList.push_back({tomb, nullptr});
    if (layerVisible) SpawnTombUi(tomb);
}

void LongDisUiCtrl::SpawnTombUi(engine::Transform* tomb) {
    if (!layerVisible || !longDisParent || !tomb) return;
    engine::Ref<LongDisUiCtrl> self = this;
    engine::Ref<engine::Transform> grave = tomb;
    spawner()("LongDisUI_RoleDie", longDisParent.get(), [self, grave](engine::Transform* t) {
        if (!t) return;
        // Searches the list again by grave, because entries may have been added or erased since
        // the request and an index or pointer kept from then could be stale. If the grave is gone
        // or already marked, the widget is given back below.
        if (self && grave && self->layerVisible)
            for (TombSlot& s : self->tombList)
                if (s.tomb.get() == grave.get() && !s.ui) {
                    PlaceFollow(t, grave.get(), glm::vec3(0.f));
                    s.ui = t;
                    return;
                }
        FunctionMerge::Despawn(t);
    });
}

// Removes marker and entry at once rather than leaving them to LateUpdate, which cleans up only
// after the grave itself is gone. A grave that is not listed changes nothing.
void LongDisUiCtrl::ReleaseTomb(engine::Transform* tomb) {
    for (std::size_t i = tombList.size(); i-- > 0;) {
        if (tombList[i].tomb.get() != tomb) continue;
        Remove(tombList[i].ui);
        tombList.erase(tombList.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// ---- labels ----

std::string LongDisUI_RoomLv::LevelText(int levelBig) {
    // Stored levels start at 0: 0 reads LV.1, 4 reads LV.5, and 5 or more reads Lv.Max.
    return levelBig < 5 ? fmt::format("LV.{0}", levelBig + 1) : std::string("Lv.Max");
}

// The offset parameter is unnamed and unused; the label takes the shared RoomUiOffset whatever the
// caller passes.
void LongDisUI_RoomLv::OnInit(IHubRoom& hubRoom, engine::Behaviour* roomLife, engine::Transform* anchor, glm::vec3) {
    room = roomLife;
    // Child widgets are looked up by name only when not already assigned; a missing child leaves
    // the reference empty, and the steps below skip it.
    if (!icon_img)
        if (engine::Transform* t = transform()->Find("LongDisUI_RoomLv_img")) icon_img = t->gameObject()->GetComponent<engine::ui::Image>();
    if (!lv_text)
        if (engine::Transform* t = transform()->Find("LongDisUI_RoomLv_text")) lv_text = t->gameObject()->GetComponent<engine::ui::Text>();
    if (auto* rb = dynamic_cast<RoomBase*>(&hubRoom)) rb->SetExcleData();
    const int kind = static_cast<int>(hubRoom.Kind());
    if (icon_img) {
        const auto& rows = BuildBase_ExcleData::GetArray();
        // The ID is checked before GetDataByID is called, so a kind without a row gives an empty
        // output and a hidden icon.
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.ID == kind; });
        const std::string output = known ? BuildBase_ExcleData::GetDataByID(kind).BuildOutput : std::string();
        // A room without an output (a dormitory) shows its level alone.
        icon_img->gameObject()->SetActive(!output.empty());
        if (!output.empty()) FunctionMergeSprites::LoadSprite(icon_img.get(), "BuildMaterial_SmallIcon", output);
    }
    const RoomSave* save = hubRoom.Save();
    // A room without a save is labelled as level 0, that is LV.1.
    if (lv_text) lv_text->SetText(LevelText(save ? save->level_big : 0));
    if (!follow) {
        follow = gameObject()->GetComponent<LongDisWorldFollow>();
        if (!follow) follow = gameObject()->AddComponent<LongDisWorldFollow>();
    }
    follow->OnInit(anchor, LongDisUiCtrl::RoomUiOffset);
}

void LongDisUI_RevemeUp::OnInit(engine::Transform* anchor, glm::vec3 offset) {
    if (!bonus_text) {
        // The text node may carry either of two names; the second is tried only if the first is
        // not found.
        engine::Transform* t = transform()->Find("LongDisUI_RoomLv_text");
        if (!t) t = transform()->Find("LongDisUI_RevemeUp_text");
        if (t) bonus_text = t->gameObject()->GetComponent<engine::ui::Text>();
    }
    const GameData* d = GameDataMgr::Ins()->data.get();
    const auto& heroes = HeroBase_ExcleData::GetArray();
    const bool haveRow = std::any_of(heroes.begin(), heroes.end(), [](const auto& r) { return r.HeroID == kManagerHeroId; });
    const auto levels = HeroLevel_ExcleData::GetArrayLenth();
    // If any of these is missing, the text keeps what it had; the marker is still placed at its
    // anchor below.
    if (haveRow && d && bonus_text && levels > 0) {
        auto it = d->heroSaveDic.find(kManagerHeroId);
        if (it != d->heroSaveDic.end()) {
            const int level = it->second.heroLevel;
            // Hero level 1 reads row 0. The clamp covers levels outside the table: level 0 also
            // reads row 0, and level 30 in a table of 20 rows reads row 19.
            const auto& row = HeroLevel_ExcleData::GetDataByIndex(std::clamp(level - 1, 0, levels - 1));
            if (!row.HeroEff.empty()) {
                // Takes entry 22, or the last one if the list is shorter: 10 entries give index 9,
                // 30 entries give 22. The emptiness test above keeps the index from becoming -1.
                const int e = std::min(static_cast<int>(row.HeroEff.size()) - 1, 22);
                bonus_text->SetText(GlobalBuffMgr::FormatBuffDisplayValue(static_cast<float>(row.HeroEff[static_cast<std::size_t>(e)]),
                                                                          BuffEffectType::AllBuildingOutput_21));
            }
        }
    }
    if (!follow) {
        follow = gameObject()->GetComponent<LongDisWorldFollow>();
        if (!follow) follow = gameObject()->AddComponent<LongDisWorldFollow>();
    }
    follow->OnInit(anchor, offset);
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)LongDisUiCtrl::spawner(), (void)LongDisUiCtrl::combatRunning(), (void)LongDisUiCtrl::managerOfficeAnchor(), true);

}  // namespace game
