// The tower screen: top (name, level progress, attack, fire rate, reload, the next level's gain),
// middle (crew and skills with their descriptions), bottom (upgrade or advance and the costs).
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_factory.h"
#include "game/defence/tower.h"
#include "game/defence/tower_item.h"
#include "game/defence/tower_mgr.h"
#include "game/framework/audio/game_sounds.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/screens/building_main_panel_delete.h"
#include "game/screens/tower_panels.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/tower_save.h"

namespace game {

using tower_ui::Line;

namespace {
std::string OneDecimal(float v) { return fmt::format("{:.1f}", v); }
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// skill texts use it for percentages and plain numbers.
int Even(float v) { return static_cast<int>(std::nearbyint(v)); }
// The tolerance is absolute and far below the one decimal shown, so values that count as near look
// the same on screen.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
}  // namespace

Tower_Main_Panel::Tower_Main_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

// The tower is looked up on each call and never stored in the panel, so a new pick takes effect at
// the next refresh. It can be null, and callers test for that.
Tower* Tower_Main_Panel::ClickTower() const { return GlobalMethod::Ins()->clickTower.get(); }

void Tower_Main_Panel::Build(Tower_Main_Panel& p) {
    using engine::ui::UIFactory;
    // The listeners below share this Ref and test it before touching the panel.
    engine::Ref<Tower_Main_Panel> self = &p;
    engine::Transform* box = tower_ui::Box(p.transform(), {660, 980});
    // top
    engine::Transform* top = UIFactory::Node("Top", box, {0, 300}, {640, 340})->transform();
    p.TowerNameText = tower_ui::Label(top, "TowerNameText", {0, 140}, {600, 50}, 34);
    p.TowerNameText->SetText(Line(7));
    p.GunNameText = tower_ui::Label(top, "GunNameText", {-90, 85}, {300, 44}, 28);
    p.TowerCurLevelText = tower_ui::Label(top, "TowerCurLevelText", {200, 85}, {200, 44}, 28);
    UIFactory::AddImage("ProgressBg", top, {0.3f, 0.3f, 0.3f, 1}, {0, 40}, {560, 20});
    p.programFillimg = UIFactory::AddImage("programFillimg", top, {0.25f, 0.7f, 0.3f, 1}, {0, 40}, {560, 20});
    p.programFillimg->SetType(engine::ui::Image::Type::Filled);
    p.programFillimg->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    // Each step is 560 / 5 = 112 wide. The step centres come out at x = -224, -112, 0, 112 and
    // 224.
    constexpr float kBarWidth = 560.f, kStep = kBarWidth / kBandSteps;
    for (int i = 0; i < kBandSteps; ++i) {
        const glm::vec2 at{-kBarWidth / 2.f + kStep * (static_cast<float>(i) + 0.5f), 40.f};
        // Kept so that OnUpgrade can move the single flash image onto the step that was just
        // filled.
        p.EffPosArray[static_cast<std::size_t>(i)] = at;
        // Four units narrower than the step, which leaves a gap between neighbouring previews.
        // They start hidden, and ShowUpgradeBlend lights at most one.
        auto* blend = UIFactory::AddImage("UpgradeBlend" + std::to_string(i), top, {0.55f, 0.95f, 0.45f, 0.55f}, at, {kStep - 4.f, 20});
        blend->gameObject()->SetActive(false);
        p.upgradeBlendObjArray[static_cast<std::size_t>(i)] = blend;
    }
    // At 128 by 40 the flash is larger than a 112 by 20 step, so it reaches past the edges of the
    // step it marks.
    p.upgradeEffTrans = UIFactory::AddImage("UpgradeEff", top, {1.f, 0.95f, 0.6f, 0.9f}, p.EffPosArray[0], {kStep + 16.f, 40});
    p.upgradeEffTrans->gameObject()->SetActive(false);
    p.towerIconBtn = tower_ui::Btn(top, "towerIconBtn", "i", {-270, 85}, {56, 56}, {0.3f, 0.4f, 0.6f, 1});
    p.workbenchPS = UIFactory::AddImage("WorkbenchEff", p.towerIconBtn->transform(), {1.f, 0.9f, 0.5f, 0.6f}, {0, 0}, {84, 84});
    // The flash is 84 wide over a 56 wide button, so it is kept out of pointer hits and does not
    // widen or cover the clickable area.
    p.workbenchPS->raycastTarget = false;
    p.workbenchPS->gameObject()->SetActive(false);
    p.towerIconBtn->onClick.AddListener([self] {
        if (!self) return;
        self->HideSkillDescObj();
        FunctionMerge::ShowUI<TowerWeaponInfo_Panel>();
    });
    tower_ui::Label(top, "AttackName", {-200, -10}, {180, 36}, 22)->SetText(Line(11));
    tower_ui::Label(top, "SpeedName", {0, -10}, {180, 36}, 22)->SetText(Line(12));
    tower_ui::Label(top, "ReloadName", {200, -10}, {180, 36}, 22)->SetText(Line(13));
    p.AttackNumberText = tower_ui::Label(top, "AttackNumberText", {-200, -50}, {180, 40}, 30);
    p.SpeedNumberText = tower_ui::Label(top, "SpeedNumberText", {0, -50}, {180, 40}, 30);
    p.ChangeAmounNumberText = tower_ui::Label(top, "ChangeAmounNumberText", {200, -50}, {180, 40}, 30);
    p.NextGainText = tower_ui::Label(top, "NextGainText", {0, -110}, {600, 40}, 24);
    // middle
    engine::Transform* mid = UIFactory::Node("Mid", box, {0, 10}, {640, 240})->transform();
    tower_ui::Label(mid, "CrewName", {-200, 90}, {200, 40}, 24)->SetText(Line(14));
    p.WorkerNumberText = tower_ui::Label(mid, "WorkerNumberText", {0, 90}, {120, 40}, 28);
    p.ReduceWorkerBtn = tower_ui::Btn(mid, "ReduceWorkerBtn", "-", {110, 90}, {60, 50}, {0.3f, 0.4f, 0.7f, 1});
    p.AddWorkerBtn = tower_ui::Btn(mid, "AddWorkerBtn", "+", {190, 90}, {60, 50}, {0.3f, 0.4f, 0.7f, 1});
    // The crew changes first and FlashMid runs after it, so the label reads the new count.
    p.AddWorkerBtn->onClick.AddListener([self] {
        GlobalMethod::OnAddWorkerToTower();
        if (self) self->FlashMid(), self->HideSkillDescObj();
    });
    p.ReduceWorkerBtn->onClick.AddListener([self] {
        GlobalMethod::Ins()->OnReduceWorkerToTower();
        if (self) self->FlashMid(), self->HideSkillDescObj();
    });
    tower_ui::Label(mid, "SkillsName", {-200, 20}, {200, 40}, 24)->SetText(Line(15));
    for (int i = 0; i < static_cast<int>(p.skillItemArray.size()); ++i) {
        SkillItem& it = p.skillItemArray[static_cast<std::size_t>(i)];
        it.icon = tower_ui::Btn(mid, "Skill" + std::to_string(i), "", {-180.f + 120.f * i, -40}, {90, 90}, {0.85f, 0.7f, 0.25f, 1});
        it.lockedImg = UIFactory::AddImage("Lock", it.icon->transform(), {0.1f, 0.1f, 0.1f, 0.7f}, {0, 0}, {90, 90});
        // The index is captured, not the item's values, because FlashMid rewrites the skill ID and
        // lock state later. The listener must read them at the moment of the click.
        it.icon->onClick.AddListener([self, i] {
            if (!self) return;
            const SkillItem& s = self->skillItemArray[static_cast<std::size_t>(i)];
            // The ID is -1 until FlashMid has filled this slot from the tower's row.
            if (s.m_skillID < 0) return;
            GameSounds::PlayMusicEff(MusicType_UI::M_Click);
            // The last argument comes out as s.unlocked in each case: an unlocked skill passes
            // true, a locked one false, whether it is active or passive.
            self->ShowSkillDescObj(i, s.m_skillID, s.unlocked || !s.isActiceSkill ? s.unlocked : false);
        });
    }
    engine::GameObject* desc = UIFactory::AddImage("SkillDescObj", box, {0.15f, 0.17f, 0.22f, 0.95f}, {0, -190}, {600, 170})->gameObject();
    p.SkillDescObj = desc;
    p.skillNameText = tower_ui::Label(desc->transform(), "skillNameText", {0, 55}, {560, 40}, 26);
    p.skillNameText->SetColor({1, 0.85f, 0.4f, 1});
    p.skillDescText = tower_ui::Label(desc->transform(), "skillDescText", {0, -5}, {560, 80}, 22);
    p.skillDescText->SetColor({1, 1, 1, 1});
    // The label's game object is stored, not its text, because ShowSkillDescObj switches the whole
    // line on and off and fetches the text component when it writes.
    p.skillLocedObj = tower_ui::Label(desc->transform(), "skillLocedObj", {0, -62}, {560, 30}, 20)->gameObject();
    // bottom
    for (int i = 0; i < 3; ++i)
        p.towerMatItemList.emplace_back(tower_ui::CostRow(box, "Cost" + std::to_string(i), {-200.f + 200.f * i, -310}));
    // The three upgrade buttons share one place. FlashDown keeps exactly one of them active, so a
    // change there must not leave two overlapping.
    p.GreenUpgradeBtn = tower_ui::Btn(box, "GreenUpgradeBtn", Line(8), {0, -410}, {280, 80});
    p.YellowUpgradeBtn = tower_ui::Btn(box, "YellowUpgradeBtn", Line(5), {0, -410}, {280, 80}, {0.85f, 0.65f, 0.15f, 1});
    p.GaryUpgradeBtn = tower_ui::Btn(box, "GaryUpgradeBtn", Line(8), {0, -410}, {280, 80}, {0.45f, 0.45f, 0.45f, 1});
    p.GreenUpgradeBtn->onClick.AddListener([self] {
        if (self) self->OnUpgradeClick();
    });
    p.YellowUpgradeBtn->onClick.AddListener([self] {
        if (!self) return;
        GameSounds::PlayMusicEff(MusicType_UI::M_BuildingAdvance);
        self->OnTowerAdvance();
        self->HideSkillDescObj();
    });
    // FlashDown shows the grey button below the top level, when the costs are empty or not
    // covered, so a click normally ends in the materials tip.
    p.GaryUpgradeBtn->onClick.AddListener([self] {
        if (!self) return;
        GameSounds::PlayMusicEff(MusicType_UI::M_Click);
        if (self->AtTopLevel()) engine::Log::Info("满级");
        else tower_ui::TipMaterials();
        self->HideSkillDescObj();
    });
    p.Close_Btn = tower_ui::Btn(box, "Close_Btn", "X", {290, 450}, {60, 60}, {0.6f, 0.2f, 0.2f, 1});
    p.Close_Btn->onClick.AddListener([self] {
        // Closing by this button depends on canClosePanel, which OnShow sets back to true each
        // time the screen opens.
        if (self && self->canClosePanel) self->CloseSelf();
    });
    p.Delete_Btn = tower_ui::Btn(box, "Delete_Btn", TranstionMgr::GetTranstion(1, 32), {-230, 450}, {160, 56}, {0.6f, 0.3f, 0.2f, 1});
    p.Delete_Btn->onClick.AddListener([self] {
        if (!self) return;
        self->HideSkillDescObj();
        // The demolition screen's tower case (2): it checks the clicked tower and lists its costs.
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("BuildingMain_Delete_Panel", std::make_shared<BuildingMain_Delete_PanelData>(2));
    });
    desc->SetActive(false);
}

void Tower_Main_Panel::OnShow(const std::shared_ptr<UIData>&) {
    canClosePanel = true;
    // No skill has index -1, and with showSkillDescObj true as well, the first tap after opening
    // shows a description instead of closing one.
    recordLastShowIndex = -1;
    showSkillDescObj = true;
    if (SkillDescObj) SkillDescObj->SetActive(false);
    FlashTop();
    FlashMid();
    FlashDown();
    if (Tower* t = ClickTower(); t && t->towerSave)
        engine::Log::Info(fmt::format("Tower_Main_Panel: tower {} level {} on plot {}, crew {}/{}", t->KindId(), t->towerSave->level,
                                      t->towerItem ? t->towerItem->index : -1, t->curWorker(), t->maxWorker()));
    // OnHide does not stop a running flash, so one cut short by closing the screen is cleared here
    // before the next showing.
    upgradeFxLeft = 0.f;
    if (upgradeEffTrans) upgradeEffTrans->gameObject()->SetActive(false);
    if (workbenchPS) workbenchPS->gameObject()->SetActive(false);
    curTime = 0.f;
    startUpdate = true;
}

void Tower_Main_Panel::OnHide() { HideSkillDescObj(); }

void Tower_Main_Panel::Update() {
    if (!startUpdate) return;
    // The two images need no null test here: upgradeFxLeft becomes positive only in OnUpgrade,
    // which returns early when either is missing.
    if (upgradeFxLeft > 0.f) {
        upgradeFxLeft -= engine::Time::deltaTime();
        if (upgradeFxLeft <= 0.f) {
            upgradeEffTrans->gameObject()->SetActive(false);
            workbenchPS->gameObject()->SetActive(false);
        }
    }
    // Only the bottom part is polled, since the material balance can change while the screen is
    // open. The top and middle are redrawn on opening and after the player's own actions.
    curTime += engine::Time::deltaTime();
    if (curTime < 1.f) return;
    curTime = 0.f;
    FlashDown();
}

// Gives false when the tower, its save or its kind row is missing, so false does not prove that an
// upgrade is possible. Callers still check the tower themselves.
bool Tower_Main_Panel::AtTopLevel() const {
    Tower* t = ClickTower();
    return t && t->towerSave && t->towerBase_Excle && t->towerSave->level >= t->towerBase_Excle->LvMax;
}

void Tower_Main_Panel::FlashTop() {
    Tower* t = ClickTower();
    if (!t || !t->towerSave || !t->towerBase_Excle) return;
    GunNameText->SetText(tower_ui::Text(t->towerBase_Excle->TowerName));
    TowerCurLevelText->SetText(fmt::format("  Lv.{0}", t->towerBase_Excle->ShowUiLv));
    FlashProperty();
    const int level = t->towerSave->level;
    const TowerLevel_ExcleField* row = t->towerLevel_Excle;
    // At the top level the bar is forced full, because the remainder below would show an empty or
    // partly filled bar. There is no next gain to announce either.
    if (AtTopLevel()) {
        programFillimg->SetFillAmount(1.f);
        NextGainText->gameObject()->SetActive(false);
        return;
    }
    // The bar shows progress within a band of five levels: level 7 gives 2 / 5 = 0.4, and level 10
    // starts a new band at 0.
    programFillimg->SetFillAmount(static_cast<float>(level % 5) / 5.f);
    // A missing level row becomes an empty kind, which hides the line. The branches below may
    // therefore read row without a test: a matching kind proves it is not null.
    const std::string kind = row ? row->ShowUItype1 : std::string();
    NextGainText->gameObject()->SetActive(!kind.empty());
    if (kind == "atk") NextGainText->SetText(fmt::format("{0} {1}", Line(11), row->ShowUIvalue1));
    else if (kind == "skill") NextGainText->SetText(Line(10));
}

void Tower_Main_Panel::FlashProperty() {
    Tower* t = ClickTower();
    if (!t || !t->towerLevel_Excle) return;
    // The attack shown is the table value after the global tower attack buffs for this kind, not
    // the bare number from the row.
    const float attack = GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttack_16, TowerBuffTarget{t->KindId()},
                                                  static_cast<float>(t->towerLevel_Excle->Atk));
    const float speed = tower_ui::ShownSpeed(t->towerLevel_Excle->FireSpeedShowUI, t->KindId());
    // The instance ID tells whether the numbers recorded last time belong to the same tower
    // object.
    const int hash = static_cast<int>(t->GetInstanceID());
    const bool other = hash != clickRoomHashCode;
    // The number is written directly when it has not visibly changed, when another tower was
    // picked, or when nothing was recorded yet (-1). Otherwise it runs from the old value to the
    // new one: on the same tower, 20 to 24 is animated over 0.25 seconds.
    if (Near(attack, recordDamage) || other || recordDamage < 0) AttackNumberText->SetText(OneDecimal(attack));
    else GlobalMethod::DoNumberTween(AttackNumberText.get(), recordDamage, attack, "", 0.25f);
    if (Near(speed, recordSpeed) || other || recordSpeed < 0) SpeedNumberText->SetText(OneDecimal(speed));
    else GlobalMethod::DoNumberTween(SpeedNumberText.get(), recordSpeed, speed, "", 0.25f);
    // Recorded after both comparisons. Stored earlier, old and new would match and no change would
    // be animated.
    recordDamage = attack;
    recordSpeed = speed;
    clickRoomHashCode = hash;
    ChangeAmounNumberText->SetText(OneDecimal(t->towerLevel_Excle->AtkRelo));
}

void Tower_Main_Panel::FlashMid() {
    Tower* t = ClickTower();
    if (!t) {
        engine::Log::Warning("BUG");
        return;
    }
    WorkerNumberText->SetText(fmt::format("{0}/{1}", t->curWorker(), t->maxWorker()));
    const TowerBase_ExcleField* kind = t->towerBase_Excle;
    // A tower without a save is treated as level 1 when deciding which skills are unlocked.
    const int level = t->towerSave ? t->towerSave->level : 1;
    for (std::size_t i = 0; i < skillItemArray.size(); ++i) {
        SkillItem& it = skillItemArray[i];
        // A slot is shown only if the kind row lists a skill there and its ID is not 0. With no
        // kind row, all slots are hidden.
        const bool shown = kind && i < kind->skill.size() && kind->skill[i] != 0;
        it.icon->gameObject()->SetActive(shown);
        if (!shown) continue;
        it.m_skillID = kind->skill[i];
        // A skill without an entry in the unlock list gets 0, so it is open from level 1.
        const int unlockLev = i < kind->UnlockSkill.size() ? kind->UnlockSkill[i] : 0;
        const auto& row = TowerSkill_ExcleData::GetDataByID(it.m_skillID);
        const bool active = row.ActiveSkills == 1;
        it.unlocked = level >= unlockLev;
        // True only for an active skill that is still locked. An unlocked active skill has false
        // here, so do not use this field to tell active from passive.
        it.isActiceSkill = !it.unlocked && active;
        auto* img = it.icon->gameObject()->GetComponent<engine::ui::Image>();
        img->SetColor(active ? engine::Color{0.9f, 0.72f, 0.2f, 1} : engine::Color{0.3f, 0.5f, 0.85f, 1});
        it.lockedImg->gameObject()->SetActive(!it.unlocked);
        // Only a locked active skill turns grey; a locked passive one keeps its colour under the
        // lock image. The normal branch is needed because the same icons serve each tower and may
        // still be grey from the last one.
        if (!it.unlocked && active) ImageExtension::SetSpriteGray(img);
        else ImageExtension::SetSpriteNormal(img);
    }
}

tower_ui::Costs Tower_Main_Panel::UpgradeCosts() const {
    Tower* t = ClickTower();
    if (!t || !t->towerLevel_Excle) return {};
    tower_ui::Costs c = tower_ui::FromLists(t->towerLevel_Excle->UpgradeMat, t->towerLevel_Excle->UpMatCount);
    // The screen has three cost rows. Cutting the list here, where both FlashDown and
    // OnUpgradeClick get it, keeps the price shown equal to the price taken.
    if (c.size() > 3) c.resize(3);
    return c;
}

void Tower_Main_Panel::FlashDown() {
    Tower* t = ClickTower();
    if (!t || !t->towerBase_Excle) return;
    const bool top = AtTopLevel();
    const bool canAdvance = t->towerBase_Excle->AdvYes == 1;
    // Sets the state of all three buttons in one go, so exactly the given one is left active.
    auto only = [&](engine::ui::Button* shown) {
        GreenUpgradeBtn->gameObject()->SetActive(GreenUpgradeBtn.get() == shown);
        YellowUpgradeBtn->gameObject()->SetActive(YellowUpgradeBtn.get() == shown);
        GaryUpgradeBtn->gameObject()->SetActive(GaryUpgradeBtn.get() == shown);
    };
    // The caption is found through the child named "Text"; if there is none, the button keeps its
    // look.
    auto label = [](engine::ui::Button* b, const std::string& text) {
        if (engine::Transform* tt = b->transform()->Find("Text"))
            if (auto* txt = tt->gameObject()->GetComponent<engine::ui::Text>()) txt->SetText(text);
    };
    if (top) {
        // An empty list clears the cost rows, which may still show the price of the previous
        // level.
        tower_ui::ShowCosts(towerMatItemList, {});
        ShowUpgradeBlend(false);
        if (canAdvance) {
            only(YellowUpgradeBtn.get());
            label(YellowUpgradeBtn.get(), Line(5));
        } else {
            // The green button doubles as the "Max" label. It stays clickable, and OnUpgradeClick
            // catches the top level before any payment.
            only(GreenUpgradeBtn.get());
            label(GreenUpgradeBtn.get(), "Max");
        }
        return;
    }
    const tower_ui::Costs costs = UpgradeCosts();
    const bool covered = tower_ui::ShowCosts(towerMatItemList, costs);
    // An empty cost list counts as not upgradable, whatever ShowCosts returns for it.
    // OnUpgradeClick refuses it in the same way.
    if (!costs.empty() && covered) {
        only(GreenUpgradeBtn.get());
        // The caption is written again because a tower at its top level may have left "Max" on
        // this button.
        label(GreenUpgradeBtn.get(), Line(8));
    } else {
        only(GaryUpgradeBtn.get());
    }
    ShowUpgradeBlend(!costs.empty() && covered);
}

void Tower_Main_Panel::ShowUpgradeBlend(bool show) {
    // Without a tower, or with show false, next becomes -1, matches no step and hides all five. At
    // level 7 it is 7 % 5 = 2, the third step; at level 10 it is 0, the first step of the next
    // band.
    Tower* t = ClickTower();
    // The step the next upgrade fills within the level band.
    const int next = show && t && t->towerSave ? t->towerSave->level % kBandSteps : -1;
    // SetActive is called only for a step whose state differs, because FlashDown comes through
    // here every second.
    for (int i = 0; i < kBandSteps; ++i)
        if (engine::ui::Image* img = upgradeBlendObjArray[static_cast<std::size_t>(i)].get())
            if (img->gameObject()->activeSelf() != (i == next)) img->gameObject()->SetActive(i == next);
}

void Tower_Main_Panel::OnUpgrade() {
    Tower* t = ClickTower();
    if (!t || !t->towerSave || !upgradeEffTrans || !workbenchPS) return;
    // The step just filled: the band's last one when the new level closes a band.
    const int step = t->towerSave->level % kBandSteps == 0 ? kBandSteps - 1 : t->towerSave->level % kBandSteps - 1;
    // The level has already risen at this point. Going from 7 to 8 gives 8 % 5 - 1 = 2, the step
    // that was previewed at level 7; reaching 10 gives 4, the last step.
    if (auto* rt = upgradeEffTrans->transform()->AsRect()) rt->SetAnchoredPosition(EffPosArray[static_cast<std::size_t>(step)]);
    upgradeEffTrans->gameObject()->SetActive(true);
    workbenchPS->gameObject()->SetActive(true);
    // Update counts this down and hides both images at zero. Another upgrade before that sets the
    // full time again.
    upgradeFxLeft = kUpgradeFxSeconds;
}

void Tower_Main_Panel::OnUpgradeClick() {
    HideSkillDescObj();
    // Reached through the green "Max" button. It returns before the costs are read, so nothing is
    // paid at the top level.
    if (AtTopLevel()) {
        GameSounds::PlayMusicEff(MusicType_UI::M_Click);
        engine::Log::Info("满级");
        return;
    }
    Tower* t = ClickTower();
    const tower_ui::Costs costs = UpgradeCosts();
    std::string paid;
    // This part of the log text must be built before the payment so that it holds the old
    // balances. For 50 of a material out of 80 it says "x50 (80 left before)", and the loop after
    // the payment adds "now 30".
    for (const auto& [id, count] : costs)
        paid += fmt::format("{}{} x{} ({} left before)", paid.empty() ? "" : ", ", id, count, GameDataMgr::Ins()->GetResNum(id));
    // Every cost is checked again at the click, and taken all together or not at all.
    if (!t || costs.empty() || !tower_ui::TakeAll(costs, t->towerSave)) {
        tower_ui::TipMaterials();
        // Redrawn at once, so a button that was still green turns grey without waiting for the
        // next timed refresh.
        FlashDown();
        return;
    }
    // costs was copied before the upgrade, so this lists what was paid for the old level and not
    // the price of the next one.
    for (const auto& [id, count] : costs) paid += fmt::format("; {} now {}", id, GameDataMgr::Ins()->GetResNum(id));
    engine::Log::Info("Tower_Main_Panel: upgrade paid " + paid);
    GameSounds::PlayMusicEff(MusicType_UI::M_BuildingUpgrade);
    // Runs only after the payment has succeeded. FlashDown follows it so that the buttons and
    // costs belong to the new level.
    OnTowerUpgrade();
    FlashDown();
}

void Tower_Main_Panel::OnTowerUpgrade() {
    // Must come first: the redraws and OnUpgrade below read the level from the save and expect the
    // raised one. FlashProperty, called by FlashTop, then animates from the old numbers to the
    // new.
    GlobalMethod::Ins()->TowerUpgrade();
    if (Tower* t = ClickTower(); t && t->towerSave)
        engine::Log::Info(fmt::format("Tower_Main_Panel: tower {} upgraded to level {}", t->KindId(), t->towerSave->level));
    FlashTop();
    FlashMid();
    OnUpgrade();
}

void Tower_Main_Panel::OnTowerAdvance() { FunctionMerge::ShowUI<Tower_Advance_Panel>(); }

std::string Tower_Main_Panel::SkillDescription(const TowerSkill_ExcleField& row) {
    auto d = [&](int i) { return TowerSkillModule::GetSkillDuration(&row, i); };
    auto pct = [](float v) { return fmt::format("{0}%", Even(v)); };
    auto num = [](float v) { return fmt::format("{0}", Even(v)); };
    // The coefficient is turned into a percentage: 1.5 becomes "150%". Unlike pct, this text is
    // not rounded to a whole number.
    const float k = TowerSkillModule::GetSkillDamageCoefficient(&row) * 100.f;
    const std::string kPct = fmt::format("{0}%", k);
    // Each skill's text has its own placeholders, so the order of the arguments is part of the
    // contract with the text table. Skill 9 takes value 1 before value 0, and skill 10 takes value
    // 2 before value 1. An ID not listed gets its text without numbers, so a new skill with
    // placeholders needs a case here.
    switch (row.ID) {
        case 1: case 2: case 3: case 11: case 12: return tower_ui::Text(row.SkillDec, {pct(d(0))});
        case 4: case 6: return tower_ui::Text(row.SkillDec, {pct(d(0)), num(d(1))});
        case 5: case 7: case 8: return tower_ui::Text(row.SkillDec, {kPct});
        case 9: return tower_ui::Text(row.SkillDec, {num(d(1)), pct(d(0)), kPct});
        case 10: return tower_ui::Text(row.SkillDec, {pct(d(0)), num(d(2)), pct(d(1))});
        case 13: return tower_ui::Text(row.SkillDec, {pct(d(0)), pct(d(1)), num(d(2))});
        case 14: return tower_ui::Text(row.SkillDec, {num(d(0)), pct(d(1)), num(d(3))});
        default: return tower_ui::Text(row.SkillDec);
    }
}

void Tower_Main_Panel::ShowSkillDescObj(int index, int skillID, bool unlock) {
    // Works as a toggle per skill. Tapping skill 0 opens its text and tapping it again closes it;
    // tapping skill 2 while skill 0 is open switches straight over, because the index differs.
    const bool open = showSkillDescObj || index != recordLastShowIndex;
    recordLastShowIndex = index;
    if (!open) {
        HideSkillDescObj();
        return;
    }
    // False means a description is open, so the next tap on the same skill closes it.
    // HideSkillDescObj sets it back to true.
    showSkillDescObj = false;
    const auto& row = TowerSkill_ExcleData::GetDataByID(skillID);
    SkillDescObj->SetActive(true);
    skillNameText->SetText(tower_ui::Text(row.SkillName));
    skillDescText->SetText(SkillDescription(row));
    // The unlock level is found by searching the clicked tower's skills for this ID. If the ID
    // were listed twice, the later entry would count; if it is not found, the level stays 0.
    int unlockLev = 0;
    if (Tower* t = ClickTower(); t && t->towerBase_Excle)
        for (std::size_t i = 0; i < t->towerBase_Excle->skill.size() && i < t->towerBase_Excle->UnlockSkill.size(); ++i)
            if (t->towerBase_Excle->skill[i] == skillID) unlockLev = t->towerBase_Excle->UnlockSkill[i];
    // The line with the unlock level is shown only for a locked skill. Its text is written in both
    // cases, even while it is hidden.
    skillLocedObj->SetActive(!unlock);
    if (auto* txt = skillLocedObj->GetComponent<engine::ui::Text>()) txt->SetText(Line(16, {unlockLev}));
}

void Tower_Main_Panel::HideSkillDescObj() {
    // Resetting the flag is enough to let any skill open next, the last one included, so
    // recordLastShowIndex can keep its value.
    showSkillDescObj = true;
    if (SkillDescObj) SkillDescObj->SetActive(false);
}

}  // namespace game
