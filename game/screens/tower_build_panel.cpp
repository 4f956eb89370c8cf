// The build screen of the next tower plot, and its condition rows.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_factory.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/tower.h"
#include "game/defence/tower_item.h"
#include "game/defence/tower_mgr.h"
#include "game/defence/tower_wait_unlock.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/screens/tower_panels.h"
#include "game/state/game_data_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/global_method.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"
#include "game/state/tower_save.h"

namespace game {

using tower_ui::Line;

// ---- conditions ----

void Tower_Build_ConditionItem::FlashBuildCondtion(const TowerCond_ExcleField& row, int index, bool& met) {
    // met is cleared before the branches, so an index whose list is too short for its branch stays
    // unmet with an empty text.
    GameDataMgr& gd = *GameDataMgr::Ins();
    std::string text;
    met = false;
    this->index = index;
    // Kept for OnGoto, which gets no table row and needs the building kind to search the map. Rows
    // other than the second hold 0.
    buildKind = index == 1 && row.BuildCond2.size() >= 2 ? row.BuildCond2[0] : 0;
    if (index == 0) {
        const CityWallSave* wall = gd.GetWallSaveData();
        // A missing wall save counts as unmet, and the null test must come before the level is
        // read.
        met = wall && wall->level >= row.BuildCond1;
        text = fmt::format("{0} Lv.{1}", Line(3), row.BuildCond1);
    } else if (index == 1 && row.BuildCond2.size() >= 2) {
        // One building reaching the required level is enough, so the count is compared with zero
        // rather than with a number from the row.
        met = gd.GetBuildArrivedLevelCount(row.BuildCond2[0], row.BuildCond2[1]) > 0;
        const auto& build = BuildBase_ExcleData::GetDataByID(row.BuildCond2[0]);
        text = Line(6, {tower_ui::Text(build.BuildName), fmt::format("Lv.{0}", row.BuildCond2[1])});
    } else if (index == 2 && row.BuildCond3.size() >= 2) {
        // BuildCond3: (level, count): at least count towers of that level or more.
        int have = 0;
        // A missing list leaves the count at 0, and null entries are skipped. With BuildCond3 =
        // (5, 2) and towers at levels 4, 5 and 7, have is 2, so the condition is met and the text
        // starts with "2/2".
        if (auto* saves = gd.GetAllTowerData())
            for (const auto& s : *saves)
                if (s && s->level >= row.BuildCond3[0]) ++have;
        met = have >= row.BuildCond3[1];
        text = Line(6, {fmt::format("{0}/{1} {2}", have, row.BuildCond3[1], Line(4)), fmt::format("Lv.{0}", row.BuildCond3[0])});
    }
    if (conditionText) {
        // The same label serves both states, so its colour is set on each refresh: dark blue when
        // met, red when not.
        conditionText->SetText(text);
        conditionText->SetColor(met ? engine::Color{0.21f, 0.25f, 0.37f, 1} : engine::Color{0.82f, 0.12f, 0.f, 1});
    }
    if (metMark) metMark->gameObject()->SetActive(met);
    if (unmetMark) unmetMark->gameObject()->SetActive(!met);
    // The button should be active exactly while the condition is unmet. activeSelf() equal to met
    // means it is in the wrong state, so SetActive runs only on a change and not on every
    // one-second refresh.
    if (gotoBtn && gotoBtn->gameObject()->activeSelf() == met) gotoBtn->gameObject()->SetActive(!met);
}

namespace {
// Where a building of the kind stands: the first slot of the map holding one.
bool BuildingPosition(int kind, glm::vec3& at) {
    // Returns false and leaves at untouched when there is no map or no slot matches, so the caller
    // must test the result before using the position.
    IStateRoomMapHooks* map = StateHooks::Get().roomMap.get();
    if (!map) return false;
    // Empty slots are passed over: both the slot and its room are tested before the kind is read.
    for (int i = 0, n = map->SlotCount(); i < n; ++i)
        if (IHubSlot* slot = map->SlotAt(i); slot && slot->Room() && static_cast<int>(slot->Room()->Kind()) == kind) {
            at = slot->WorldPosition();
            return true;
        }
    return false;
}
}  // namespace

// Relies on index and buildKind as the last FlashBuildCondtion left them. With the initial index
// of -1 no branch runs and the camera stays where it is.
void Tower_Build_ConditionItem::OnGoto() {
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    // The screen closes before the target is looked up, so it closes even when nothing is found on
    // the map.
    if (UIMgr* ui = UIMgr::Ins()) ui->HideUI<Tower_Build_Panel>();
    CarmerMgr* cam = CarmerMgr::Ins();
    if (!cam) return;
    glm::vec3 at(0.f);
    bool found = false;
    if (index == 0) {
        CityWallMgr* wall = CityWallMgr::Current();
        // The comma joins two assignments under one if, so found turns true only together with a
        // real door position.
        if (CityWall_Door* door = wall ? wall->Door() : nullptr) at = door->transform()->position(), found = true;
    } else if (index == 1) {
        found = BuildingPosition(buildKind, at);
    } else if (index == 2) {
        // The cast gives null for an empty result as well as for an object of another type, and
        // both count as not found.
        if (auto* item = dynamic_cast<TowerItem*>(GameDataMgr::Ins()->GetTowerLowerLevelItem()))
            at = item->transform()->position(), found = true;
    }
    engine::Log::Info(fmt::format("Tower_Build_Panel: condition {} leads to {}", index,
                                  found ? fmt::format("({:.1f}, {:.1f})", at.x, at.z) : std::string("nothing on the map")));
    // Without this test a failed lookup would send the camera to the origin, the starting value of
    // at.
    if (found) cam->MoveToTargetBuild(at, 0.5f);
}

// ---- the screen ----

Tower_Build_Panel::Tower_Build_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void Tower_Build_Panel::Build(Tower_Build_Panel& p) {
    using engine::ui::UIFactory;
    engine::Transform* box = tower_ui::Box(p.transform(), {620, 640});
    p.ToweName_Text = tower_ui::Label(box, "ToweName_Text", {0, 270}, {560, 56}, 36);
    tower_ui::Label(box, "Title", {0, 215}, {560, 40}, 26)->SetText(Line(1));
    // The order of creation matters: FlashConditionItem pairs row i with condition i. The rows
    // stand at heights 150, 90 and 30.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* row = UIFactory::Node("Condition" + std::to_string(i), box, {0, 150.f - 60.f * i}, {560, 50});
        auto* item = row->AddComponent<Tower_Build_ConditionItem>();
        item->conditionText = tower_ui::Label(row->transform(), "Text", {20, 0}, {480, 44}, 24);
        item->metMark = UIFactory::AddImage("Met", row->transform(), {0.2f, 0.7f, 0.3f, 1}, {-250, 0}, {30, 30});
        item->unmetMark = UIFactory::AddImage("Unmet", row->transform(), {0.8f, 0.2f, 0.1f, 1}, {-250, 0}, {30, 30});
        item->gotoBtn = tower_ui::Btn(row->transform(), "Goto_Btn", Line(26), {230, 0}, {100, 44});
        // The listener captures a Ref and tests it before the call, instead of keeping the bare
        // item pointer.
        engine::Ref<Tower_Build_ConditionItem> cond = item;
        item->gotoBtn->onClick.AddListener([cond] {
            if (cond) cond->OnGoto();
        });
        p.conditionItemArray.emplace_back(item);
    }
    for (int i = 0; i < 3; ++i)
        p.towerCostItemArray.emplace_back(tower_ui::CostRow(box, "Cost" + std::to_string(i), {-200.f + 200.f * i, -60}));
    engine::Ref<Tower_Build_Panel> self = &p;
    p.Build_Btn = tower_ui::Btn(box, "Build_Btn", Line(2), {0, -200}, {260, 80});
    p.Build_Btn->onClick.AddListener([self] {
        if (self) self->OnBuildClick();
    });
    p.Close_Btn = tower_ui::Btn(box, "Close_Btn", "X", {270, 280}, {60, 60}, {0.6f, 0.2f, 0.2f, 1});
    p.Close_Btn->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
    // The screen works with the first row of the tower table: its name is the title, and
    // OnBuildClick passes its ID to TowerUnlock.
    p.towerBaseExcleData = &TowerBase_ExcleData::GetDataByIndex(0);
    p.ToweName_Text->SetText(tower_ui::Text(p.towerBaseExcleData->TowerName));
}

void Tower_Build_Panel::OnShow(const std::shared_ptr<UIData>&) {
    haveRequestMat = meetCondition = true;
    TowerWaitUnlock* plot = GlobalMethod::Ins()->towerWaitUnlock.get();
    // Without a picked plot the conditions of row 0 are shown, but OnBuildClick still refuses to
    // build.
    towerCondIndex = plot && plot->towerItem ? plot->towerItem->index : 0;
    buildCondExcleData = &TowerCond_ExcleData::GetDataByIndex(towerCondIndex);
    // Refreshed at once so the player does not see old rows for the first second; the timer then
    // starts from zero.
    RefreshBuildStateImmediately();
    curTime = 0.f;
    startUpdate = true;
}

void Tower_Build_Panel::OnHide() { startUpdate = false; }

void Tower_Build_Panel::Update() {
    if (!startUpdate) return;
    curTime += engine::Time::deltaTime();
    if (curTime < 1.f) return;
    // Time beyond the full second is dropped, so refreshes come slightly more than a second apart,
    // which is enough for a display.
    curTime = 0.f;
    RefreshBuildStateImmediately();
}

// The button comes last because its look is drawn from haveRequestMat and meetCondition, which the
// two calls before it set.
void Tower_Build_Panel::RefreshBuildStateImmediately() {
    FlashTowerCostItem();
    FlashConditionItem();
    SetBuildBtnState();
}

void Tower_Build_Panel::FlashConditionItem() {
    // Starts true and is cleared by any shown row that is unmet, so a plot without conditions
    // counts as meeting them.
    meetCondition = true;
    if (!buildCondExcleData) return;
    const TowerCond_ExcleField& row = *buildCondExcleData;
    // A zero in the table means no such condition. The size tests stand first so that short lists
    // are never indexed: {3, 2} is shown, {3, 0} and an empty list are not.
    const bool shown[3] = {row.BuildCond1 != 0,
                           row.BuildCond2.size() >= 2 && row.BuildCond2[0] != 0 && row.BuildCond2[1] != 0,
                           row.BuildCond3.size() >= 2 && row.BuildCond3[0] != 0 && row.BuildCond3[1] != 0};
    for (int i = 0; i < 3 && i < static_cast<int>(conditionItemArray.size()); ++i) {
        Tower_Build_ConditionItem* item = conditionItemArray[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        item->gameObject()->SetActive(shown[i]);
        // Hidden rows are skipped before evaluation, so they cannot block the build.
        if (!shown[i]) continue;
        bool met = false;
        item->FlashBuildCondtion(row, i, met);
        if (!met) meetCondition = false;
    }
}

tower_ui::Costs Tower_Build_Panel::BuildCosts() const {
    return buildCondExcleData ? tower_ui::FromLists(buildCondExcleData->UpgradeMat, buildCondExcleData->UpMatCount)
                              : tower_ui::Costs{};
}

// One call both draws the cost rows and reports whether the costs are covered, so the flag and the
// display come from the same list.
void Tower_Build_Panel::FlashTowerCostItem() { haveRequestMat = tower_ui::ShowCosts(towerCostItemArray, BuildCosts()); }

void Tower_Build_Panel::SetBuildBtnState() { tower_ui::SetButtonLook(Build_Btn.get(), haveRequestMat && meetCondition); }

void Tower_Build_Panel::OnBuildClick() {
    // The conditions and the balance are read again now: the last refresh may be a second old.
    FlashConditionItem();
    const tower_ui::Costs costs = BuildCosts();
    // Materials are tested before conditions, so when both fail the player gets the materials tip.
    // The refresh brings the rows and the button up to date without waiting for the timer.
    if (!tower_ui::Covered(costs)) {
        tower_ui::TipMaterials();
        RefreshBuildStateImmediately();
        return;
    }
    if (!meetCondition) {
        tower_ui::TipText(TranstionMgr::GetTranstion(2, 30));
        return;
    }
    TowerWaitUnlock* marker = GlobalMethod::Ins()->towerWaitUnlock.get();
    TowerItem* plot = marker ? marker->towerItem.get() : nullptr;
    if (!plot) {
        engine::Log::Error("Tower_Build_Panel: no plot picked");
        return;
    }
    // The plot's save is read after TowerUnlock, and the payment uses the same cost list that
    // passed the check above.
    GlobalMethod::Ins()->TowerUnlock(towerBaseExcleData->ID);
    if (TowerSave* save = plot->towerSave()) tower_ui::TakeAll(costs, save);
    engine::Log::Info(fmt::format("Tower_Build_Panel: tower {} built on plot {}", towerBaseExcleData->ID, plot->index));
    CloseSelf();
}

}  // namespace game
