/*
 * Lets the player confirm a demolition and shows the materials that come back. OnShow takes the
 * clicked room or tower and its save record from GlobalMethod, asks the manager whether it may go,
 * and closes the panel again if not. FlashItem then turns the record's cost map into refund cells.
 * OnConfirm hands the same target and record back to the manager, so a target that changed while
 * the panel was open can still be refused.
 */
#include "game/screens/building_main_panel_delete.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_factory.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/defence/tower.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/building_main_panel.h"
#include "game/state/function_merge.h"
#include "game/state/global_method.h"
#include "game/state/save_records.h"
#include "game/state/tower_save.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
// One refund entry: the material's cell, icon and amount.
RewardItem* MakeRewardItem(engine::Transform* parent) {
    // The text and position set here are only starting values: FlashRecord moves the cell into the
    // grid and has it filled through Flash.
    auto* bg = UIFactory::AddImage("RewardItem", parent, {0.8f, 0.8f, 0.8f, 1}, {-220, 40}, {100, 120});
    auto* item = bg->gameObject()->AddComponent<RewardItem>();
    item->cellBG = bg;
    item->matIcon = UIFactory::AddImage("matIcon", bg->transform(), Color::white(), {0, 15}, {70, 70});
    item->matText = UIFactory::AddText("matText", bg->transform(), "", 22, {0, -40}, {100, 34}, {0.15f, 0.15f, 0.2f, 1});
    item->matText->alignment = TextAnchor::MiddleCenter;
    return item;
}

// Does nothing when there is no UI manager or the named panel is not showing, so callers need not
// know which panels are open.
void HideByName(const char* name) {
    if (UIMgr* ui = UIMgr::Ins(); ui && ui->IsShowingName(name)) ui->HideUI(name);
}
}  // namespace

BuildingMain_Delete_Panel::BuildingMain_Delete_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void BuildingMain_Delete_Panel::Build(BuildingMain_Delete_Panel& p) {
    engine::Transform* root = p.transform();
    UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.5f});
    engine::Transform* box = UIFactory::AddImage("Box", root, {0.93f, 0.91f, 0.86f, 1}, {0, 0}, {620, 560})->transform();
    auto* title = UIFactory::AddText("Title", box, "Demolish this room?", 32, {0, 220}, {560, 50}, {0.2f, 0.24f, 0.33f, 1});
    title->alignment = TextAnchor::MiddleCenter;
    auto* back = UIFactory::AddText("RefundTitle", box, "You get back", 24, {0, 140}, {560, 40}, {0.3f, 0.32f, 0.38f, 1});
    back->alignment = TextAnchor::MiddleCenter;
    p.Close_Btn = UIFactory::AddButton("Close_Btn", box, "X", {270, 240}, {64, 64}, {0.75f, 0.3f, 0.3f, 1});
    p.Cancle_Btn = UIFactory::AddButton("Cancle_Btn", box, "Cancel", {-140, -200}, {220, 80}, {0.5f, 0.5f, 0.55f, 1});
    p.Confirm_Btn = UIFactory::AddButton("Confirm_Btn", box, "Demolish", {140, -200}, {220, 80}, {0.75f, 0.3f, 0.3f, 1});
    p.itemTemplate = MakeRewardItem(box);
    // The template stays hidden and is not part of itemList; FlashRecord uses it to find the
    // parent for new cells.
    p.itemTemplate->gameObject()->SetActive(false);
}

void BuildingMain_Delete_Panel::OnInit() {
    // The listeners keep a Ref instead of a bare this and test it at each click before they call
    // into the panel.
    engine::Ref<BuildingMain_Delete_Panel> self = this;
    for (auto* b : {Close_Btn.get(), Cancle_Btn.get()})
        if (b)
            b->onClick.AddListener([self] {
                if (self) self->CloseSelf();
            });
    if (Confirm_Btn)
        Confirm_Btn->onClick.AddListener([self] {
            if (self) self->OnConfirm();
        });
}

// The record pointers are raw and owned elsewhere, so they are dropped together with the target
// and do not outlast the showing.
void BuildingMain_Delete_Panel::ClearTarget() {
    roomBase = nullptr;
    roomSaveOnShow = nullptr;
    tower = nullptr;
    towerSaveOnShow = nullptr;
}

void BuildingMain_Delete_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    confirming = false;
    ClearTarget();
    auto d = std::dynamic_pointer_cast<BuildingMain_Delete_PanelData>(uiData);
    // Data that is missing or of another type counts as a room demolition.
    deleteType = d ? d->deleteType : 1;
    GlobalMethod& hub = *GlobalMethod::Ins();
    if (deleteType == 1) {
        roomBase = hub.clickRoomBase.get();
        roomSaveOnShow = roomBase ? roomBase->curRoomSave() : nullptr;
        // A missing manager counts as a refusal, so the panel closes before any refund is listed.
        BuildingMgr* mgr = BuildingMgr::InsIfExists();
        if (!mgr || !mgr->IsRoomDeleteTargetCurrent(roomBase.get(), roomSaveOnShow)) {
            CloseSelf();
            return;
        }
    } else {
        tower = hub.clickTower.get();
        // With towerSaveOf unset the record stays null, and with canDeleteTower unset the next
        // check refuses the tower outright.
        towerSaveOnShow = tower && towerSaveOf ? towerSaveOf(tower.get()) : nullptr;
        if (!canDeleteTower || !canDeleteTower(tower.get(), towerSaveOnShow)) {
            CloseSelf();
            HideByName("Tower_Main_Panel");
            return;
        }
    }
    FlashItem();
}

void BuildingMain_Delete_Panel::OnHide() { ClearTarget(); }

void BuildingMain_Delete_Panel::FlashItem() {
    if (deleteType == 1) FlashBuild();
    else FlashTower();
}

void BuildingMain_Delete_Panel::FlashBuild() { FlashRecord(roomSaveOnShow ? &roomSaveOnShow->recordUpgradeCostDic : nullptr); }

void BuildingMain_Delete_Panel::FlashTower() {
    // Asks again because this method can be called apart from OnShow; on a refusal the cells stay
    // as they are.
    if (!canDeleteTower || !canDeleteTower(tower.get(), towerSaveOnShow)) return;
    FlashRecord(towerSaveOnShow ? &towerSaveOnShow->recordUpgradeCostDic : nullptr);
}

// Cells are pooled: the list grows to the largest record seen and is never shrunk. A null record
// hides them all.
void BuildingMain_Delete_Panel::FlashRecord(const std::map<std::int32_t, std::int32_t>* record) {
    const std::size_t n = record ? record->size() : 0;
    engine::Transform* parent = itemTemplate ? itemTemplate->transform()->parent() : transform();
    while (itemList.size() < n) itemList.emplace_back(MakeRewardItem(parent));
    std::size_t i = 0;
    if (record)
        for (const auto& [mat, amount] : *record) {
            RewardItem* it = itemList[i].get();
            engine::RectTransform* rt = it->gameObject()->rectTransform();
            // Five cells to a row. The seventh material has i = 6, so x = -220 + 110 * 1 = -110
            // and y = 40 - 130 * 1 = -90.
            rt->anchoredPosition = {-220.f + 110.f * static_cast<float>(i % 5), 40.f - 130.f * static_cast<float>(i / 5)};
            rt->MarkDirty();
            it->gameObject()->SetActive(true);
            // The managers pay the record back in full; the list shows what comes back.
            it->Flash(mat, amount, false);
            ++i;
        }
    // Goes on from the last filled index: after a record with four materials, one with two leaves
    // i at 2 and hides cells 2 and 3.
    for (; i < itemList.size(); ++i)
        if (itemList[i]) itemList[i]->gameObject()->SetActive(false);
}

void BuildingMain_Delete_Panel::OnConfirm() {
    if (confirming) return;
    confirming = true;
    // Resets confirming on every way out, including the early returns, so a refused room can be
    // confirmed again; meanwhile a nested call stops at the check above.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{confirming};
    if (deleteType == 1) {
        BuildingMgr* mgr = BuildingMgr::InsIfExists();
        // A refusal leaves this panel and the room panel open.
        if (!mgr || !mgr->TryDeleteRoom(roomBase.get(), roomSaveOnShow)) return;
        engine::Log::Info("BuildingMain_Delete_Panel: room demolished");
        CloseSelf();
        HideByName("BuildingMain_Panel");
        return;
    }
    // Read before the demolition, so the log line does not need the record afterwards; 0 and -1
    // stand in when there is no record.
    const int towerId = towerSaveOnShow ? towerSaveOnShow->id : 0;
    const int plot = towerSaveOnShow ? towerSaveOnShow->posIndex : -1;
    // The result decides only whether a line is logged; for a tower the panels are closed either
    // way.
    if (tryDeleteTower && tryDeleteTower(tower.get(), towerSaveOnShow))
        engine::Log::Info(fmt::format("BuildingMain_Delete_Panel: tower {0} on plot {1} demolished", towerId, plot));
    HideByName("Tower_Main_Panel");
    CloseSelf();
    HideByName("BuildingMain_Panel");
}

}  // namespace game
