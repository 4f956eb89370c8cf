/*
 * Fits a waiting plot to the time of day and the tutorial. OnInit caches the slot, gathers
 * materials, sets the first brightness and subscribes to later changes; Despawn ends that
 * subscription. Door plots (RL_1_1, RL_1_2) go through RefreshDoorPlusState, which derives marker
 * and collider from static rules over GameDataMgr's trigger steps and the guideView slots. Other
 * plots take the simpler effect refresh. Nothing here polls, so a change of tutorial state has to
 * be followed by RefreshDoorPlotPlus or RefreshAllDoorPlotPlus.
 */
#include "game/base/wait_unlock.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/base_components.h"
#include "game/framework/boot/debug_switches.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/room_save.h"

namespace game {

namespace {
using L = DayTimeMgr::BrightnessListener;

void CollectMaterials(engine::Transform* root, std::vector<std::shared_ptr<engine::render::Material>>& out) {
    CollectBrightnessMaterials(root, out);
}
}  // namespace

WaitUnlock::GuideView& WaitUnlock::guideView() {
    static GuideView v;
    return v;
}
// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)WaitUnlock::guideView(), true);

bool WaitUnlock::GuidesSwitchedOff() { return DebugSwitches::isCloseGuide; }

// The slot's layout wins while the slot exists; after that the copy kept by OnInit, or set in
// scene data, answers.
RoomLayout WaitUnlock::GetRoomLayout() const { return buildingItem ? buildingItem->roomLayout : roomLayout; }

void WaitUnlock::OnInit(BuildingItem* item) {
    buildingItem = item;
    if (item) roomLayout = item->roomLayout;
    wallMates.clear();
    CollectMaterials(transform(), wallMates);
    DayTimeMgr* day = DayTimeMgr::Ins();
    SetBrightnessByTimeState(day->BattleTime() ? 0.5f : 1.f);
    // OnInit may run again on the same object; the flag keeps the brightness listener from being
    // added twice.
    if (!listening_) {
        day->AddBrightnessEvent(L::Of<WaitUnlock, &WaitUnlock::SetBrightnessByTimeState>(this));
        listening_ = true;
    }
    const RoomLayout key = GetRoomLayout();
    if (item && item->buildingSave && item->buildingSave->tabState == RoomTabState::RS_waitUnlock) {
        if (key == RoomLayout::RL_1_1) CollectRoomLock1Materials("RoomLock2");
        if (key == RoomLayout::RL_1_2) CollectRoomLock1Materials("RoomLock3");
    }
    if (IsDoorPlot(key)) RefreshDoorPlusState();
    else RefreshWaitUnlockEffectVisible();
}

// Without a slot or a living BuildingMgr the choice is dropped silently.
void WaitUnlock::Click(int roomId) {
    if (auto* mgr = BuildingMgr::InsIfExists(); mgr && buildingItem) mgr->UnlockRoom(buildingItem.get(), roomId);
}

void WaitUnlock::SetBrightnessByTimeState(float b) {
    for (auto& m : wallMates)
        if (m) m->SetFloat("_Brightness", b);
    if (_roomLock1Mats)
        for (auto& m : *_roomLock1Mats)
            if (m) m->SetFloat("_Brightness", b);
}

void WaitUnlock::CollectRoomLock1Materials(const std::string& childName) {
    engine::Transform* child = transform()->Find(childName);
    // A missing child leaves the previous list in place, while a child without materials resets it
    // to null.
    if (!child) return;
    auto list = std::make_unique<std::vector<std::shared_ptr<engine::render::Material>>>();
    list->reserve(8);
    CollectMaterials(child, *list);
    if (list->empty()) _roomLock1Mats.reset();
    else _roomLock1Mats = std::move(list);
}

void WaitUnlock::Despawn() {
    // Clearing the flag makes a second Despawn skip the unsubscribing, and lets OnDestroy skip a
    // plot that was already despawned.
    if (listening_) {
        if (DayTimeMgr* day = DayTimeMgr::InsIfAlive())  // at teardown it may be gone already
            day->RemoveBrightnessEvent(L::Of<WaitUnlock, &WaitUnlock::SetBrightnessByTimeState>(this));
        listening_ = false;
    }
    _roomLock1Mats.reset();
    if (lockIcon) {
        engine::Object::Destroy(lockIcon->gameObject());
        lockIcon = nullptr;
    }
}

void WaitUnlock::OnDestroy() {
    if (listening_) Despawn();
}

bool WaitUnlock::IsDoorPlot(RoomLayout key) { return key == RoomLayout::RL_1_1 || key == RoomLayout::RL_1_2; }

// Each door plot waits for its own step. Other layouts yield false, so callers have to treat
// ordinary plots separately.
bool WaitUnlock::IsDoorPlotTriggered(RoomLayout key) {
    if (key == RoomLayout::RL_1_2) return GameDataMgr::Ins()->IsGuideStep_trigger(GuideStep::TriggerExplore);
    if (key == RoomLayout::RL_1_1) return GameDataMgr::Ins()->IsGuideStep_trigger(GuideStep::TriggerTower);
    return false;
}

bool WaitUnlock::ShouldShowDoorPlus(RoomLayout key) {
    if (guideView().isCloseGuide()) return true;
    return IsDoorPlotTriggered(key);
}

bool WaitUnlock::CanClickDoorPlot(RoomLayout key) { return canClickDoorPlotHook(key); }

// With guides on, the plot's trigger must have been reached. If no guide runs, that is enough; a
// running guide must be the plot's own and stand at count 1. For RL_1_2, guide 105 at count 1
// allows the click, while guide 101, or 105 at count 2, blocks it. An unset isBeginGuide slot
// counts as no guide, but once a guide runs, an unset id or count slot blocks.
bool WaitUnlock::CanClickDoorPlotInGuide(RoomLayout key) {
    auto& g = guideView();
    if (g.isCloseGuide()) return true;
    if (!IsDoorPlotTriggered(key)) return false;
    if (!g.isBeginGuide || !g.isBeginGuide()) return true;
    const int own = key == RoomLayout::RL_1_2 ? 105 : 101;
    return g.curTriggerGuide && g.curTriggerGuide() == own && g.guideCount && g.guideCount() == 1;
}

void WaitUnlock::RefreshDoorPlusState() {
    const RoomLayout key = GetRoomLayout();
    if (!IsDoorPlot(key)) return;
    engine::Transform* t = transform();
    // The plus is found by position: it must stay the second child of the plot. The effect falls
    // back to the same object when none was assigned.
    if (!_doorPlus && t->childCount() > 1) _doorPlus = t->GetChild(1);
    if (!_boxCollider) _boxCollider = GetComponent<engine::BoxCollider>();
    if (!waitUnlockEffect && _doorPlus) waitUnlockEffect = _doorPlus->gameObject();
    const bool show = ShouldShowDoorPlus(key);
    // Clickable implies shown, so the collider never takes taps for a hidden plus.
    const bool clickable = show && CanClickDoorPlot(key);
    if (_doorPlus) _doorPlus->gameObject()->SetActive(show);
    if (waitUnlockEffect) waitUnlockEffect->SetActive(show);
    if (_boxCollider) _boxCollider->SetEnabled(clickable);
}

void WaitUnlock::RefreshWaitUnlockEffectVisible() {
    if (!buildingItem || !buildingItem->buildingSave || buildingItem->buildingSave->tabState != RoomTabState::RS_waitUnlock)
        return;
    const RoomLayout key = GetRoomLayout();
    if (IsDoorPlot(key) && !waitUnlockEffect && transform()->childCount() > 1)
        waitUnlockEffect = transform()->GetChild(1)->gameObject();
    if (!waitUnlockEffect) return;
    // Ordinary plots show their effect whenever they wait; asking ShouldShowDoorPlus for them
    // would hide it while guides are on.
    waitUnlockEffect->SetActive(IsDoorPlot(key) ? ShouldShowDoorPlus(key) : true);
}

void WaitUnlock::RefreshDoorPlotPlus(RoomLayout key) {
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    BuildingItem* item = mgr ? mgr->GetItem(key) : nullptr;
    // The slot may hold another state by now, so the marker is touched only while the plot still
    // waits and its WaitUnlock exists.
    if (item && item->buildingSave && item->buildingSave->tabState == RoomTabState::RS_waitUnlock && item->waitUnlock)
        item->waitUnlock->RefreshDoorPlusState();
}

void WaitUnlock::RefreshAllDoorPlotPlus() {
    RefreshDoorPlotPlus(RoomLayout::RL_1_1);
    RefreshDoorPlotPlus(RoomLayout::RL_1_2);
}

}  // namespace game
