/*
 * Runs the construction countdown of a plot, from the moment a slot is handed over until its room
 * is unlocked. OnInit picks the build time from the land table and resumes the saved remainder,
 * Update feeds frame time to Tick, and Tick lowers the remainder once per whole second and ends in
 * CompleteBuild. The remainder lives in the slot's BuildingSave, with buildHpLeft as a working
 * copy. The time marker arrives through a spawn callback, so _buildEnded and timeUiSpawning_ keep
 * a late or second marker from attaching.
 */
#include "game/base/room_state_build.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/base_components.h"
#include "game/base/building_item.h"
#include "game/base/room_under_const.h"
#include "game/base/world_ui_views.h"
#include "game/state/day_time_mgr.h"
#include "game/state/auto_despawn.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/room_save.h"

namespace game {

namespace {
using L = DayTimeMgr::BrightnessListener;

// Splits the key into land (tens) and plot (units) and returns the plot-th row of that land in
// table order. Key 12 skips the first row with ID 1 and returns the second. A units digit of 0
// matches no row and takes the fallback; an empty table gives null.
const LandAssart_ExcleField* SlotRow(RoomLayout key) {
    const int land = static_cast<int>(key) / 10, plot = static_cast<int>(key) % 10;
    int seen = 0;
    for (const auto& row : LandAssart_ExcleData::GetArray())
        if (row.ID == land && seen++ == plot - 1) return &row;
    // The table's fallback row.
    return LandAssart_ExcleData::GetArray().empty() ? nullptr : &LandAssart_ExcleData::GetArray().front();
}
}  // namespace

// Zero without a row; OnInit then has nothing to count down, and the first Tick with a save
// completes the build.
int RoomState_Build::buildHpTotal() const { return landAssart_Excle ? landAssart_Excle->BuildTime : 0; }
int RoomState_Build::GetDisplayBuildTimeLeft() const { return std::max(0, buildHpLeft); }

void RoomState_Build::OnInit(BuildingItem* item) {
    buildingItem = item;
    _buildEnded = false;
    landAssart_Excle = item ? SlotRow(item->roomLayout) : nullptr;
    BuildingSave* save = item ? item->buildingSave : nullptr;
    buildHpLeft = save ? save->buildHpLeft : 0;
    // A saved remainder of zero or less counts as a site not yet started, so it begins at the full
    // time.
    if (buildHpLeft <= 0) {
        buildHpLeft = buildHpTotal();
        if (save) save->buildHpLeft = buildHpLeft;
    }
    _passiveHpAccSec = 0;
    timeUiSpawning_ = false;
    SpawnTimeUI();
    if (item && item->roomLayout == RoomLayout::RL_1_1) BindRoomLockBrightnessEvent("binggongchang");
    if (item && item->roomLayout == RoomLayout::RL_1_2) BindRoomLockBrightnessEvent("tanxianyingdi");
    if (buildRole) buildRole->SetActive(static_cast<int>(GameDataMgr::Ins()->GetGuideStep()) > 7);
}

void RoomState_Build::SpawnTimeUI() {
    // One marker at a time, counting a spawn whose callback has not run yet.
    if (underConstTimeUI || timeUiSpawning_) return;
    engine::Ref<RoomState_Build> self = this;
    // On the world UI's constant layer. Sites come up with the slots, before the chapter's world
    // UI: the marker then waits under the site and moves over once the layer exists (Tick).
    engine::Transform* parent = WorldUiLayerNode(WorldUiLayer::Constant);
    timeUiOnLayer_ = parent != nullptr;
    timeUiSpawning_ = true;
    FunctionMerge::Spawn("UnderConstTimeUI", parent ? parent : transform(), [self](engine::Transform* t) {
        if (!t) return;
        // Both the site and its build may be over when the callback runs; the marker then goes
        // straight back instead of attaching.
        if (self) self->timeUiSpawning_ = false;
        if (!self || self->_buildEnded) {
            FunctionMerge::Despawn(t);
            return;
        }
        UnderConstTimeUI* ui = t->GetComponent<UnderConstTimeUI>();
        if (!ui) ui = t->gameObject()->AddComponent<UnderConstTimeUI>();
        self->underConstTimeUI = ui;
        ui->OnInit(self.get());
    });
}

void RoomState_Build::BindRoomLockBrightnessEvent(const char* childName) {
    engine::Transform* child = transform()->Find(childName);
    if (!child && buildingItem) child = buildingItem->transform()->Find(childName);
    if (!child) {
        engine::Log::Error(fmt::format("RoomState_Build.BindRoomLockBrightnessEvent: unlock/RoomLock not found roomLayout={0}",
                                       buildingItem ? static_cast<int>(buildingItem->roomLayout) : -1));
        return;
    }
    auto list = std::make_unique<std::vector<std::shared_ptr<engine::render::Material>>>();
    list->reserve(8);
    CollectBrightnessMaterials(child, *list);
    // Without materials nothing is subscribed, and _roomLockMats stays null, which is how the
    // unbind knows there is nothing to undo.
    if (list->empty()) return;
    _roomLockMats = std::move(list);
    DayTimeMgr::Ins()->AddBrightnessEvent(L::Of<RoomState_Build, &RoomState_Build::ApplyRoomLockBrightness>(this));
    listening_ = true;
}

void RoomState_Build::UnbindRoomLockBrightnessEvent() {
    if (!_roomLockMats) return;
    // The listener is rebuilt from the same object and method as in the bind, so it names the same
    // subscription. The subscription goes before the materials it writes to.
    if (listening_)
        if (DayTimeMgr* day = DayTimeMgr::Ins())
            day->RemoveBrightnessEvent(L::Of<RoomState_Build, &RoomState_Build::ApplyRoomLockBrightness>(this));
    listening_ = false;
    _roomLockMats.reset();
}

void RoomState_Build::ApplyRoomLockBrightness(float b) {
    if (_roomLockMats)
        for (auto& m : *_roomLockMats)
            if (m) m->SetFloat("_Brightness", b);
}

void RoomState_Build::Tick(float dt) {
    if (_buildEnded || !buildingItem || !buildingItem->buildingSave) return;
    BuildingSave* save = buildingItem->buildingSave;
    // Reloading each frame means a change must reach the save to last; one made to buildHpLeft
    // alone is lost here.
    buildHpLeft = save->buildHpLeft;  // the save is the authority
    if (buildHpLeft <= 0) {
        CompleteBuild();
        return;
    }
    _passiveHpAccSec += dt;
    if (_passiveHpAccSec >= 1.f) {
        const int n = static_cast<int>(std::floor(_passiveHpAccSec));
        // Only whole seconds are taken off and the rest carries over: 2.3 accumulated gives n = 2
        // and leaves 0.3, so a long frame loses no time.
        _passiveHpAccSec -= static_cast<float>(n);
        const int left = buildHpLeft - n * passiveHpPerSecond;
        buildHpLeft = std::max(0, left);
        save->buildHpLeft = buildHpLeft;
        if (left <= 0) {
            CompleteBuild();
            return;
        }
    }
    if (underConstTimeUI && !timeUiOnLayer_)
        if (engine::Transform* layer = WorldUiLayerNode(WorldUiLayer::Constant)) {
            underConstTimeUI->transform()->SetParent(layer, false);
            timeUiOnLayer_ = true;
            // Set up again after the move, since the first OnInit ran while the marker still hung
            // under the site.
            underConstTimeUI->OnInit(this);
        }
    if (underConstTimeUI) underConstTimeUI->RefreshUI();
}

void RoomState_Build::Update() { Tick(engine::Time::deltaTime()); }

void RoomState_Build::CompleteBuild() {
    if (_buildEnded) return;
    UnbindRoomLockBrightnessEvent();
    // Called while buildingItem is still set, so the listener can read which slot ended.
    if (onSiteEnded) onSiteEnded(this);
    _buildEnded = true;
    buildHpLeft = 0;
    // Keeps the slot reachable after buildingItem is cleared below; UnlockRoom comes last, when
    // the marker is gone and the save reads zero.
    engine::Ref<BuildingItem> slot = buildingItem;
    if (slot) {
        if (slot->buildingSave) slot->buildingSave->buildHpLeft = 0;
        FunctionMerge::PlayMusicEff(MusicType_UI::M_UI_BuildingComplete);
        // Keys up to 20 cover land 1: 12 plays ConstructionComplete2, 21 plays
        // ConstructionComplete.
        const char* eff = static_cast<int>(slot->roomLayout) <= 20 ? "ConstructionComplete2" : "ConstructionComplete";
        FunctionMerge::Spawn(eff, slot->transform(), [](engine::Transform* t) { DespawnAfter(t, 1.2f); });
    }
    if (underConstTimeUI) underConstTimeUI->DespawnNow();
    underConstTimeUI = nullptr;
    buildingItem = nullptr;
    if (slot) slot->UnlockRoom();
}

// Drops the site without finishing it: no effect, no onSiteEnded, no UnlockRoom. The zeroed save
// makes a later OnInit start from the full time, and _buildEnded turns away a marker still being
// spawned.
void RoomState_Build::ForceDespawnClear() {
    UnbindRoomLockBrightnessEvent();
    if (underConstTimeUI) underConstTimeUI->DespawnNow();
    underConstTimeUI = nullptr;
    if (buildingItem && buildingItem->buildingSave && !_buildEnded) buildingItem->buildingSave->buildHpLeft = 0;
    buildingItem = nullptr;
    _buildEnded = true;
}

// Limits the value to the row's build time: with a total of 60, 90 becomes 60 and -5 becomes 0.
// Zero does not complete the build here; the next Tick reads it from the save and does.
void RoomState_Build::GuideSetBuildTime(int seconds) {
    const int s = std::clamp(seconds, 0, std::max(0, buildHpTotal()));
    buildHpLeft = s;
    if (buildingItem && buildingItem->buildingSave) buildingItem->buildingSave->buildHpLeft = s;
    if (underConstTimeUI) underConstTimeUI->RefreshUI();
}

void RoomState_Build::OnDestroy() { UnbindRoomLockBrightnessEvent(); }

}  // namespace game
