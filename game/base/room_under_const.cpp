/*
 * Runs a float countdown for a tower slot or a room slot, and draws the marker of a construction
 * site. Tick counts once OnInit has bound a slot; for a tower it also writes the remaining time to
 * the slot's save, from which a later OnInit resumes. Reaching zero unlocks the slot, unbinds it
 * and then runs the callback. The marker keeps no countdown itself: it reads its site every frame
 * and despawns once the site is gone.
 */
#include "game/base/room_under_const.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/base/building_item.h"
#include "game/base/room_state_build.h"
#include "game/base/world_ui_views.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/auto_despawn.h"
#include "game/state/function_merge.h"
#include "game/state/room_save.h"
#include "game/state/tower_save.h"

namespace game {

// towerItem is a raw pointer, so towerLife, the reference to the slot's behaviour, vouches for it.
// Once that behaviour is gone this gives null and the callers skip the tower.
ITowerBuildSlot* RoomUnderConst::Tower() const { return towerLife ? towerItem : nullptr; }

void RoomUnderConst::OnInit(ITowerBuildSlot* tower, float total) { OnInit(tower, total, {}); }

void RoomUnderConst::OnInit(ITowerBuildSlot* tower, float total, std::function<void()> onDone) {
    constructionEnded = false;
    towerItem = tower;
    towerLife = tower ? tower->SlotBehaviour() : nullptr;
    callback = std::move(onDone);
    RestoreOrInitTowerSaveTime(total);
    SpawnTowerAdvUI();
}

void RoomUnderConst::OnInit(BuildingItem* item, float total) {
    buildItem = item;
    constructionEnded = false;
    buildingTime = buildingTimeTotal = total;
}

void RoomUnderConst::RestoreOrInitTowerSaveTime(float total) {
    TowerSave* save = Tower() ? Tower()->GetTowerSave() : nullptr;
    // A positive saved time wins over the caller's total: with 40 of 120 saved and a total of 90,
    // the countdown resumes at 40 of 120. A saved 0 starts a full one.
    if (save && save->underConstTimeLeft > 0) {
        buildingTime = save->underConstTimeLeft;
        buildingTimeTotal = save->underConstTimeTotal > 0 ? save->underConstTimeTotal : total;
        return;
    }
    buildingTime = buildingTimeTotal = total;
    if (save) save->underConstTimeLeft = save->underConstTimeTotal = total;
}

void RoomUnderConst::SpawnTowerAdvUI() {
    if (advUi) return;
    engine::Ref<RoomUnderConst> self = this;
    FunctionMerge::Spawn("TowerUI_Adv", [self](engine::Transform* t) {
        if (!t) return;
        if (!self) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->advUi = t;
    });
}

void RoomUnderConst::Tick(float dt) {
    if (constructionEnded || (!buildItem && !Tower())) return;
    buildingTime -= dt;
    // The timer may overshoot below zero, the save may not: 0.01 left and a step of 0.05 give
    // -0.04 here and 0 in the save.
    if (ITowerBuildSlot* tower = Tower())
        if (TowerSave* save = tower->GetTowerSave()) save->underConstTimeLeft = std::max(0.f, buildingTime);
    if (buildingTime > 0) return;
    // Set before the unlock because the callback may call OnInit, which clears the flag; setting
    // it afterwards would stop the new countdown.
    constructionEnded = true;
    if (buildItem)
        FunctionMerge::Spawn("ConstructionComplete", buildItem->transform(), [](engine::Transform* t) { DespawnAfter(t, 1.2f); });
    DoUnlockAndClear();
}

void RoomUnderConst::Update() { Tick(engine::Time::deltaTime()); }

void RoomUnderConst::DoUnlockAndClear() {
    if (buildItem) buildItem->UnlockRoom();
    if (ITowerBuildSlot* tower = Tower()) {
        TowerSave* save = tower->GetTowerSave();
        // An upgrade takes its new id before OnTowerUnlock, so the slot finds the finished state
        // in its save when it is told.
        if (save && save->tabState == RoomTabState::RS_advance) {
            save->tabState = RoomTabState::RS_unlock;
            save->id = save->id_new;
        }
        tower->OnTowerUnlock();
        if (save) save->underConstTimeLeft = save->underConstTimeTotal = 0;
    }
    buildItem = nullptr;
    towerItem = nullptr;
    towerLife = nullptr;
    Release();
    if (callback) {
        // Moved out and emptied before the call, so a callback that binds a new one through OnInit
        // does not lose it.
        auto cb = std::move(callback);
        callback = nullptr;
        cb();
    }
}

void RoomUnderConst::Release() {
    if (advUi) FunctionMerge::Despawn(advUi.get());
    advUi = nullptr;
}

void RoomUnderConst::GuideSetBuildTime(int seconds) {
    // Kept between 0 and the total: 90 with a total of 60 becomes 60. A 0 does not finish here;
    // the next Tick does that.
    buildingTime = std::clamp(static_cast<float>(seconds), 0.f, buildingTimeTotal);
    if (ITowerBuildSlot* tower = Tower())
        if (TowerSave* save = tower->GetTowerSave()) save->underConstTimeLeft = buildingTime;
}

// ---- the countdown marker ----

void UnderConstTimeUI::OnInit(RoomState_Build* site) {
    underConst = site;
    if (!downtimeText) downtimeText = ChildPart<engine::ui::Text>(transform(), "Downtime_text");
    if (!probImg) {
        probImg = ChildPart<engine::ui::Image>(transform(), "prob_img");
        MakeHorizontalFill(probImg.get());
    }
    // Over the site; the door plots' sites are placed like any other (their lock art stands on
    // the plot itself in this map).
    if (site) PlaceOverWorld(transform(), site->transform()->position(), kLift);
    RefreshUI();
    const engine::Transform* parent = transform()->parent();
    engine::Log::Info(fmt::format("UnderConstTimeUI: slot {0} counts down {1} on {2}",
                                  site && site->buildingItem ? static_cast<int>(site->buildingItem->roomLayout) : 0, Downtime_text,
                                  parent ? parent->gameObject()->name() : std::string("nothing")));
}

void UnderConstTimeUI::RefreshUI() {
    RoomState_Build* site = underConst.get();
    if (!site) return;
    Downtime_text = FunctionMerge::TimeToString(std::max(0, site->buildHpLeft));
    const BuildingSave* save = site->buildingItem ? site->buildingItem->buildingSave : nullptr;
    // The fill uses the save, the text above uses the site. A total of 200 with 50 left gives 1 -
    // 50/200 = 0.75. Without a save the bar is full, and the lower bound of 1 avoids dividing by
    // zero.
    const int left = save ? std::max(0, save->buildHpLeft) : 0;
    prob_fill = 1.f - static_cast<float>(left) / static_cast<float>(std::max(1, site->buildHpTotal()));
    SetTextIfChanged(downtimeText.get(), Downtime_text);
    if (probImg) probImg->SetFillAmount(prob_fill);
}

void UnderConstTimeUI::DespawnNow() {
    underConst = nullptr;
    FunctionMerge::Despawn(transform());
}

void UnderConstTimeUI::OnCancelClicked() {
    // The construction screen opens from the screens' tap handler of this marker.
}

void UnderConstTimeUI::Update() {
    if (!underConst) DespawnNow();
    else RefreshUI();
}

}  // namespace game
