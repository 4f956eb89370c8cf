// The advance screen (a top-level tower turns into one of its successors) and the weapon detail.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_factory.h"
#include "game/defence/tower.h"
#include "game/framework/audio/game_sounds.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/screens/tower_panels.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/tower_save.h"

namespace game {

using tower_ui::Line;

Tower_Advance_Panel::Tower_Advance_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void Tower_Advance_Panel::Build(Tower_Advance_Panel& p) {
    using engine::ui::UIFactory;
    // The listeners hold this reference instead of a plain pointer, so they can test whether the
    // panel still exists when a tap arrives.
    engine::Ref<Tower_Advance_Panel> self = &p;
    engine::Transform* box = tower_ui::Box(p.transform(), {640, 860});
    p.Title_Text = tower_ui::Label(box, "Title_Text", {0, 380}, {560, 50}, 32);
    p.Title_Text->SetText(Line(25));
    for (int i = 0; i < 2; ++i) {
        // Two choices side by side at x -150 and 150; the index captured by the listener is the
        // position in the tower's Adv list.
        p.towerItems[static_cast<std::size_t>(i)] =
            tower_ui::Btn(box, "TowerItem" + std::to_string(i), "", {-150.f + 300.f * i, 220}, {270, 220}, {0.35f, 0.4f, 0.5f, 1});
        p.selectedImg[static_cast<std::size_t>(i)] = UIFactory::AddImage(
            "selectedImg", p.towerItems[static_cast<std::size_t>(i)]->transform(), {1, 0.85f, 0.2f, 0.35f}, {0, 0}, {270, 220});
        p.towerItems[static_cast<std::size_t>(i)]->onClick.AddListener([self, i] {
            if (!self) return;
            GameSounds::PlayMusicEff(MusicType_UI::M_Click);
            self->OnTowerClick(i);
        });
    }
    for (int i = 0; i < 3; ++i)
        p.conditionTexts[static_cast<std::size_t>(i)] = tower_ui::Label(box, "Condition" + std::to_string(i), {0, 60.f - 55.f * i}, {560, 44}, 24);
    for (int i = 0; i < 3; ++i)
        p.towerMatItemList.emplace_back(tower_ui::CostRow(box, "Cost" + std::to_string(i), {-200.f + 200.f * i, -160}));
    p.Confirm_Btn = tower_ui::Btn(box, "Confirm_Btn", Line(5), {120, -330}, {220, 76});
    p.Confirm_Btn->onClick.AddListener([self] {
        if (self) self->OnConfirm();
    });
    p.Cancle_Btn = tower_ui::Btn(box, "Cancle_Btn", TranstionMgr::GetTranstion(1, 3), {-120, -330}, {220, 76}, {0.5f, 0.5f, 0.5f, 1});
    p.Cancle_Btn->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
}

// Counts the successor ids that are not 0. Callers then read Adv from index 0 up to this count, so
// the table must list real ids first and zeros after them. No tower selected gives 0.
int Tower_Advance_Panel::GetTargetAdvacneCount() const {
    int n = 0;
    if (curTowerBaseExcleData)
        for (int id : curTowerBaseExcleData->Adv)
            if (id != 0) ++n;
    return n;
}

void Tower_Advance_Panel::OnShow(const std::shared_ptr<UIData>&) {
    // Cleared so that OnTowerClick(0) below is not skipped as a repeat of the choice made when the
    // panel was last open.
    recordClickIndex = -1;
    Tower* t = GlobalMethod::Ins()->clickTower.get();
    // The panel works on the tower last tapped, so clickTower must be set before it is shown.
    curTowerBaseExcleData = t && t->towerSave ? &TowerBase_ExcleData::GetDataByID(t->towerSave->id) : nullptr;
    const int count = GetTargetAdvacneCount();
    if (count == 0) engine::Log::Warning("BUG");
    for (int i = 0; i < 2; ++i) {
        engine::ui::Button* item = towerItems[static_cast<std::size_t>(i)].get();
        item->gameObject()->SetActive(i < count);
        // The continue also protects the lookup below: an item beyond the count has no successor
        // id to read.
        if (i >= count) continue;
        const auto& row = TowerBase_ExcleData::GetDataByID(curTowerBaseExcleData->Adv[static_cast<std::size_t>(i)]);
        if (engine::Transform* tt = item->transform()->Find("Text"))
            if (auto* txt = tt->gameObject()->GetComponent<engine::ui::Text>())
                txt->SetText(tower_ui::Text(row.TowerName) + "\n" + tower_ui::Text(row.Towerlogo));
    }
    if (count > 0) OnTowerClick(0);
    // The selection above has just refreshed the costs, so the next refresh is due a full second
    // later.
    curTime = 0.f;
    startUpdate = true;
}

// Material stocks can change while the panel is open, so costs and button are refreshed about once
// a second. The three conditions are not re-read here; OnConfirm does that before paying.
void Tower_Advance_Panel::Update() {
    if (!startUpdate) return;
    curTime += engine::Time::deltaTime();
    if (curTime < 1.f) return;
    curTime = 0.f;
    FlashRequesMat();
    SetConfirmBtnState();
}

void Tower_Advance_Panel::OnTowerClick(int index) {
    // Tapping the current choice again changes nothing.
    if (index == recordClickIndex || !curTowerBaseExcleData) return;
    recordClickIndex = static_cast<short>(index);
    targerTowerID = curTowerBaseExcleData->Adv[static_cast<std::size_t>(index)];
    targetTowerBaseExcleData = &TowerBase_ExcleData::GetDataByID(targerTowerID);
    // The notice has to start at Meet, because the checks that follow just record failures and do
    // not reset it. The button look comes last since it depends on their result.
    conditonNotice = E_ConditonNotice::Meet;
    FalshConditon();
    FlashRequesMat();
    SetConfirmBtnState();
    // With a single successor there is nothing to choose between, so no highlight is drawn.
    const bool two = GetTargetAdvacneCount() > 1;
    for (int i = 0; i < 2; ++i) selectedImg[static_cast<std::size_t>(i)]->gameObject()->SetActive(two && i == index);
}

// Fills the three condition rows and notes the first one that fails. A condition whose table value
// is 0 is hidden and cannot block the advance.
void Tower_Advance_Panel::FalshConditon() {
    const TowerBase_ExcleField* row = targetTowerBaseExcleData;
    if (!row) return;
    GameDataMgr& gd = *GameDataMgr::Ins();
    // Leaves before the notice is touched when the row is not in use. A failed row turns red, and
    // its notice is stored just when no earlier one was, so the order of the calls below sets the
    // priority.
    auto show = [&](int i, bool shown, bool met, const std::string& text, E_ConditonNotice notice) {
        engine::ui::Text* t = conditionTexts[static_cast<std::size_t>(i)].get();
        t->gameObject()->SetActive(shown);
        if (!shown) return;
        t->SetText(text);
        t->SetColor(met ? engine::Color{0.21f, 0.25f, 0.37f, 1} : engine::Color{0.82f, 0.12f, 0.f, 1});
        if (!met && conditonNotice == E_ConditonNotice::Meet) conditonNotice = notice;
    };
    // Holds a building id and a level. b0 guards every access to the pair below, so a row with
    // fewer than two entries is not indexed and id 0 is not looked up.
    const bool b0 = row->AdvCond0.size() >= 2 && row->AdvCond0[0] != 0;
    show(0, b0, b0 && gd.GetBuildArrivedLevelCount(row->AdvCond0[0], row->AdvCond0[1]) > 0,
         b0 ? fmt::format("{0} Lv.{1}", tower_ui::Text(BuildBase_ExcleData::GetDataByID(row->AdvCond0[0]).BuildName), row->AdvCond0[1]) : "",
         E_ConditonNotice::RequsetBuildLev);
    // A missing wall record counts as not met.
    const CityWallSave* wall = gd.GetWallSaveData();
    show(1, row->AdvCond1 != 0, wall && wall->level >= row->AdvCond1, fmt::format("{0} Lv.{1}", Line(3), row->AdvCond1),
         E_ConditonNotice::RequestWallLev);
    // With 5 towers required and 3 built the row ends in 3/5, in red, and the notice becomes
    // RequestTowerCount if the first two conditions passed.
    const int built = gd.GetTowerBuildCount();
    show(2, row->AdvCond2 != 0, built >= row->AdvCond2, fmt::format("{0} {1}/{2}", Line(4), built, row->AdvCond2),
         E_ConditonNotice::RequestTowerCount);
}

// Read from the selected successor's row, not from the present tower; without a selection the cost
// is empty.
tower_ui::Costs Tower_Advance_Panel::AdvanceCosts() const {
    const TowerBase_ExcleField* r = targetTowerBaseExcleData;
    return r ? tower_ui::FromPairs({&r->PutUpCost1, &r->PutUpCost2, &r->PutUpCost3}) : tower_ui::Costs{};
}

void Tower_Advance_Panel::FlashRequesMat() {
    if (towerMatItemList.size() != 3) {
        engine::Log::Error("BUG:::");
        return;
    }
    // Missing materials replace a notice left by the conditions, so when both fail the player is
    // told about the materials.
    if (!tower_ui::ShowCosts(towerMatItemList, AdvanceCosts())) conditonNotice = E_ConditonNotice::RequestMat;
}

void Tower_Advance_Panel::SetConfirmBtnState() {
    tower_ui::SetButtonLook(Confirm_Btn.get(), conditonNotice == E_ConditonNotice::Meet);
}

void Tower_Advance_Panel::OnConfirm() {
    // The notice is from the last refresh: the balance and conditions are read again here.
    if (conditonNotice == E_ConditonNotice::Meet) {
        // Runs only from Meet, so the first failure found now is the one reported. The balance is
        // checked after it and takes precedence.
        FalshConditon();
        if (!tower_ui::Covered(AdvanceCosts())) conditonNotice = E_ConditonNotice::RequestMat;
    }
    // A refusal plays the grey click, names the missing materials or the unmet condition, and
    // greys the button to match what was just found. The panel stays open.
    if (conditonNotice != E_ConditonNotice::Meet) {
        GameSounds::PlayMusicEff(MusicType_UI::M_Click_Gray);
        if (conditonNotice == E_ConditonNotice::RequestMat) tower_ui::TipText(TranstionMgr::GetTranstion(2, 1));
        else tower_ui::TipText(Line(23));
        SetConfirmBtnState();
        return;
    }
    // Advance costs are not recorded for a refund.
    if (!tower_ui::TakeAll(AdvanceCosts())) return;
    GlobalMethod::Ins()->TowerAdvance(targerTowerID);
    engine::Log::Info(fmt::format("Tower_Advance_Panel: advancing to {}", targerTowerID));
    GameSounds::PlayMusicEff(MusicType_UI::M_BuildingAdvance);
    CloseSelf();
    // The tower's main screen is closed as well, not just this one.
    FunctionMerge::HideUI<Tower_Main_Panel>();
}

// ---- weapon detail ----

TowerWeaponInfo_Panel::TowerWeaponInfo_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void TowerWeaponInfo_Panel::Build(TowerWeaponInfo_Panel& p) {
    using engine::ui::UIFactory;
    engine::Ref<TowerWeaponInfo_Panel> self = &p;
    engine::Transform* box = tower_ui::Box(p.transform(), {600, 640});
    p.WeaponIcon_Img = UIFactory::AddImage("WeaponIcon_Img", box, {1, 1, 1, 1}, {0, 220}, {140, 140});
    p.WeaponDesc_Text = tower_ui::Label(box, "WeaponDesc_Text", {0, 100}, {540, 80}, 22);
    // Caption i names the value in itemArray[i], so this list must keep the order in which OnShow
    // fills the items: attack, speed, range, bullet count, logo text.
    const int names[5] = {11, 12, 20, 21, 22};
    for (int i = 0; i < 5; ++i) {
        tower_ui::Label(box, "Name" + std::to_string(i), {-150, 20.f - 50.f * i}, {220, 40}, 22)->SetText(Line(names[i]));
        p.itemArray[static_cast<std::size_t>(i)] = tower_ui::Label(box, "Item" + std::to_string(i), {110, 20.f - 50.f * i}, {300, 40}, 22);
    }
    p.Confirm_Btn = tower_ui::Btn(box, "Confirm_Btn", TranstionMgr::GetTranstion(1, 1), {0, -260});
    p.Close_Btn = tower_ui::Btn(box, "Close_Btn", "X", {270, 290}, {60, 60}, {0.6f, 0.2f, 0.2f, 1});
    // Both buttons do nothing but close the panel.
    for (auto* b : {p.Confirm_Btn.get(), p.Close_Btn.get()})
        b->onClick.AddListener([self] {
            if (self) self->CloseSelf();
        });
}

// Shows the buffed total with the gain in green. Base 10 and buffed 12.5 with unit "/s" read
// 12.50/s and (+2.50); the unit follows the total alone.
std::string TowerWeaponInfo_Panel::BuffedValue(float base, float buffed, const char* unit) {
    float part = buffed - base;
    // A total below its base is logged and its gain shown as +0.00, while the total itself is
    // printed unchanged.
    if (part < 0.f) {
        engine::Log::Error("BUG:: BUFF计算错误");
        part = 0.f;
    }
    return fmt::format("{0:.2f}{1} <color=#35BA1F>(+{2:.2f})</color>", buffed, unit, part);
}

void TowerWeaponInfo_Panel::OnShow(const std::shared_ptr<UIData>&) {
    Tower* t = GlobalMethod::Ins()->clickTower.get();
    // Without a tower or its table rows the texts keep what they held before.
    if (!t || !t->towerBase_Excle || !t->towerLevel_Excle) return;
    const TowerLevel_ExcleField& lv = *t->towerLevel_Excle;
    WeaponDesc_Text->SetText(tower_ui::Text(t->towerBase_Excle->TowerDec));
    // Buffs are looked up for this kind of tower, so the gains shown are those that apply to its
    // kind.
    const TowerBuffTarget target{t->KindId()};
    const float atk = static_cast<float>(lv.Atk);
    itemArray[0]->SetText(BuffedValue(atk, GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttack_16, target, atk), ""));
    // Speed goes through tower_ui::ShownSpeed, unlike attack and range, which ask GlobalBuffMgr
    // directly.
    itemArray[1]->SetText(BuffedValue(lv.bulletSpeed, tower_ui::ShownSpeed(lv.bulletSpeed, t->KindId()), "/s"));
    itemArray[2]->SetText(BuffedValue(lv.AtkRange, GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttackRange_18, target, lv.AtkRange), ""));
    // Bullet count is the plain table value, with no gain beside it.
    itemArray[3]->SetText(fmt::format("{0}", lv.BulletCount));
    itemArray[4]->SetText(tower_ui::Text(t->towerBase_Excle->Towerlogo));
}

}  // namespace game

#include "game/defence/tower_combat.h"
#include "game/defence/tower_mgr.h"
#include "game/framework/scene/raycast_click_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/screens/wall_main_panel.h"

namespace game {

// Ties each screen type to the function that builds it, and installs two hooks: one for hiding the
// tower screen and one for taps on skill buttons. The hooks capture nothing, so they do not depend
// on the lifetime of a panel.
void RegisterTowerScreens() {
    UIScreenRegistry::Register<Tower_Build_Panel>(Tower_Build_Panel::Build);
    UIScreenRegistry::Register<Tower_Main_Panel>(Tower_Main_Panel::Build);
    UIScreenRegistry::Register<Tower_Advance_Panel>(Tower_Advance_Panel::Build);
    UIScreenRegistry::Register<TowerWeaponInfo_Panel>(TowerWeaponInfo_Panel::Build);
    UIScreenRegistry::Register<Wall_Main_Panel>(Wall_Main_Panel::Build);
    TowerMgr::hideTowerMain = [] { FunctionMerge::HideUI<Tower_Main_Panel>(); };
    // A tap on a tower's skill button casts while the button shows its ready face; otherwise the
    // tap is the tower's own (its screen), since the button stands over it.
    RaycastClickMgr::SetTagHandler("TowerSkill", [](engine::GameObject& go, glm::vec3) {
        auto* trigger = go.GetComponent<TowerSkillTrigger>();
        if (!trigger) return;
        // A ready skill uses up the tap, so the tower's screen does not open as well.
        if (trigger->Clickable()) {
            trigger->OnClick();
            return;
        }
        Tower* tower = trigger->_tower.get();
        UIMgr* ui = UIMgr::Ins();
        // With the tower screen already open the tap is dropped before clickTower changes, so the
        // open screen is not left with another tower behind it.
        if (!tower || !ui || ui->IsShowing<Tower_Main_Panel>()) return;
        // Set before showing, since the tower panels take their subject from clickTower when they
        // open.
        GlobalMethod::Ins()->clickTower = tower;
        ui->ShowUI<Tower_Main_Panel>();
    });
}

}  // namespace game
