/*
 * Draws the monster codex and the new-monster banner from the EnemyBase and EnemySkill tables and
 * the monster save dictionary. In the list, tab i stands for tier i + 1: the tier's row indexes
 * fill a pool of cards, and a clicked card opens the detail panel with the monster's id. The
 * detail panel and the banner look the row up again by that id and hide the skill block when there
 * is no skill. Build creates the widgets and stores references to them, so it has to run before
 * OnInit attaches listeners and before OnShow fills in texts and pictures. The banner also runs a
 * short countdown in Update, during which its close button does nothing.
 */
#include "game/screens/monster_codex_screens.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/l10n/text_pairs.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/framework/util/color_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {

// Sheet number of the codex's own texts: entry 1 is the list title, entries 5 to 7 name the three
// attribute bars.
constexpr int kCodexSheet = 31;
constexpr float kOneClipSeconds = 0.6f;  // the banner background's "One" before its "Loop"

// Linear search by id; the first match wins and an unknown id gives null. The result points into
// the table's own array, so callers borrow it and must not delete it.
const EnemyBase_ExcleField* EnemyRow(int id) {
    for (const auto& row : EnemyBase_ExcleData::GetArray())
        if (row.id == id) return &row;
    return nullptr;
}

// The first EnemySkill row of the monster's skill, or null (no skill: first entry 0, or missing).
const EnemySkill_ExcleField* SkillOf(const EnemyBase_ExcleField& row, bool logMissing) {
    // Only the first entry decides: {0, 12} counts as no skill. The empty test has to come first,
    // since reading element 0 of an empty vector is undefined.
    if (row.EnemySkill.empty() || row.EnemySkill[0] == 0) return nullptr;
    for (const auto& s : EnemySkill_ExcleData::GetArray())
        if (s.ID == row.EnemySkill[0]) return &s;
    // An id without a row ends in the same null as having no skill, so callers hide the skill
    // block either way; the log is what tells the two apart.
    if (logMissing) engine::Log::Error(fmt::format("BUG: 获取不到怪物技能Excle数据 {0}", row.EnemySkill[0]));
    return nullptr;
}

// Sprite name for the list and the detail panel: id 12 gives "MonsterFull_12". The banner does not
// use it; its picture name comes from the row's BigIcon.
std::string Full(int id) { return fmt::format("MonsterFull_{0}", id); }

// Adds an X button that closes the panel at once and hands it back through `out`. The listener
// keeps a Ref and tests it on each click, so a click after the Ref has become null does nothing.
void CloseButton(UIBase& p, engine::Transform* parent, engine::Ref<engine::ui::Button>& out, glm::vec2 pos) {
    out = UIFactory::AddButton("Close_Btn", parent, "X", pos, {70, 70}, {0.5f, 0.15f, 0.15f, 1});
    engine::Ref<UIBase> self = &p;
    out->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
}

// Common backdrop of the three panels. The shade is created before the box so that it lies behind
// it; the returned box transform is the parent for the panel's content, so positions given later
// are relative to the box.
engine::Transform* Box(UIBase& p, glm::vec2 size) {
    UIFactory::Fill("Shade", p.transform())->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.55f});
    return UIFactory::AddImage("Box", p.transform(), {0.17f, 0.16f, 0.18f, 0.97f}, {0, 0}, size)->transform();
}

}  // namespace

// ---------------------------------------------------------------- rules

namespace monster_codex {

// Being in the dictionary is enough, whatever value is stored there. A null dictionary reads as
// not met, and count() looks the id up without inserting it, so asking never marks a monster as
// met.
bool HasMet(int id) {
    auto* dic = GameDataMgr::Ins()->GetMonsterSaveDataDic(-1);
    return dic && dic->count(id) > 0;
}

// Returns positions in the table, not ids, because the cards fetch their row by index. With
// qualities 1, 2, 1 in the table, tier 1 gives {0, 2}; a tier without rows gives an empty list,
// and the panel then shows no cards.
std::vector<int> RowIndexesOfTier(int quality) {
    std::vector<int> out;
    const auto& rows = EnemyBase_ExcleData::GetArray();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Quality == quality) out.push_back(static_cast<int>(i));
    return out;
}

std::string TierGrade(int quality) {
    switch (quality) {
        case 3: return "SSS";
        case 2: return "S";
        case 1: return "A";
        default: engine::Log::Error(fmt::format("BUG: monster tier {0}", quality)); return "A";
    }
}

}  // namespace monster_codex

// ---------------------------------------------------------------- list

MonsterCard_Panel* MonsterCard_Panel::Ins = nullptr;

MonsterCard_Panel::MonsterCard_Panel() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

// Each tab is a white plate and a blue button at the same spot, of which FalshBtns shows one. The
// label is a separate text beside them rather than a child, so it stays visible whichever of the
// two is hidden.
void MonsterCard_Panel::Build(MonsterCard_Panel& p) {
    engine::Transform* b = Box(p, {660, 1000});
    auto* title = UIFactory::AddText("Title", b, TranstionMgr::GetTranstion(kCodexSheet, 1), 40, {0, 450}, {600, 60});
    title->alignment = TextAnchor::MiddleCenter;
    const engine::TextPair tiers[3] = {text_pairs::MonsterGrade1, text_pairs::MonsterGrade2, text_pairs::MonsterGrade3};
    for (int i = 0; i < 3; ++i) {
        // Tabs 0, 1 and 2 land at x = -200, 0 and 200.
        const glm::vec2 pos{-200.f + 200.f * static_cast<float>(i), 370.f};
        p.Write_Obj[i] = UIFactory::AddImage(fmt::format("Write{0}Btn_Obj", i + 1), b, {0.92f, 0.92f, 0.9f, 1}, pos, {180, 64})
                             ->gameObject();
        p.Blue_Btn[i] = UIFactory::AddButton(fmt::format("Blue{0}_Btn", i + 1), b, "", pos, {180, 64}, {0.2f, 0.35f, 0.65f, 1});
        p.BtnName_Text[i] = UIFactory::AddText(fmt::format("BtnName{0}_Text", i + 1), b, TranstionMgr::GetTranstion(tiers[i]),
                                               28, pos, {170, 56});
        p.BtnName_Text[i]->alignment = TextAnchor::MiddleCenter;
    }
    // Left empty here; FlashItem adds cards under it as tiers need them.
    p.itemParent = UIFactory::Node("Cards", b, {0, -60}, {620, 800})->transform();
    CloseButton(p, b, p.Close_Btn, {290, 460});
}

void MonsterCard_Panel::OnInit() {
    Ins = this;
    engine::Ref<MonsterCard_Panel> self = this;
    // The index is captured by value, so each button keeps its own tab after the loop ends. A
    // button that is null at this point gets no listener.
    for (int i = 0; i < 3; ++i)
        if (Blue_Btn[i]) Blue_Btn[i]->onClick.AddListener([self, i] {
            if (!self) return;
            FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
            self->SelectTab(i);
        });
}

void MonsterCard_Panel::OnDestroy() {
    // Cleared only while it still points here, so destroying an older panel does not wipe the
    // pointer to one initialised after it.
    if (Ins == this) Ins = nullptr;
    UIBase::OnDestroy();
}

// The data is ignored. Selecting the remembered tab also refills the cards, so a monster met since
// the last opening shows up as met.
void MonsterCard_Panel::OnShow(const std::shared_ptr<UIData>&) { SelectTab(initIndex); }

// `i` must be 0 to 2. The choice is stored in a static, so it outlives the panel object.
void MonsterCard_Panel::SelectTab(int i) {
    initIndex = static_cast<short>(i);
    FalshBtns(i);
    FlashItem(i);
}

void MonsterCard_Panel::FalshBtns(int i) {
    FlashNameColor(i);
    for (int k = 0; k < 3; ++k) {
        // The chosen tab shows its plate and loses its button, so it cannot be clicked again while
        // it is open.
        if (Write_Obj[k]) Write_Obj[k]->SetActive(k == i);
        if (Blue_Btn[k]) Blue_Btn[k]->gameObject()->SetActive(k != i);
    }
}

void MonsterCard_Panel::FlashNameColor(int i) {
    ColorMgr* colors = ColorMgr::Ins();
    for (int k = 0; k < 3; ++k) {
        // Without a ColorMgr the labels keep both their colour and their place in the drawing
        // order.
        if (!BtnName_Text[k] || !colors) continue;
        BtnName_Text[k]->SetColor(k == i ? colors->MonsterCard_Panel_WriteColor : colors->MonsterCard_Panel_BlueColor);
        BtnName_Text[k]->transform()->SetAsLastSibling();  // the label stays over its button
    }
}

// Refills the cards for tab i. The pool only grows: cards are created up to the largest tier seen
// so far and then reused, so going from a tier of 8 to one of 5 hides cards 5 to 7 instead of
// destroying them.
void MonsterCard_Panel::FlashItem(int i) {
    recordIndexList = monster_codex::RowIndexesOfTier(i + 1);
    while (itemCardList.size() < recordIndexList.size()) {
        const int n = static_cast<int>(itemCardList.size());
        // Three columns, filled row by row; the integer division picks the row. Card 4 is column
        // 1, row 1, so it sits at x = -210 + 210 = 0 and y = 300 - 230 = 70.
        const glm::vec2 pos{-210.f + 210.f * static_cast<float>(n % 3), 300.f - 230.f * static_cast<float>(n / 3)};
        auto* cell = UIFactory::Node(fmt::format("Card{0}", n), itemParent.get(), pos, {190, 210});
        auto* card = cell->AddComponent<MonsterCard_Item>();
        auto* met = UIFactory::AddImage("Unlock", cell->transform(), {0.35f, 0.33f, 0.3f, 1}, {0, 0}, {190, 210});
        auto* unmet = UIFactory::AddImage("Locked", cell->transform(), {0.12f, 0.12f, 0.14f, 1}, {0, 0}, {190, 210});
        card->unlockBGObj = met->gameObject();
        card->lockedBGObj = unmet->gameObject();
        card->unlockIcon = UIFactory::AddImage("Icon", met->transform(), engine::Color::white(), {0, 20}, {150, 150});
        card->lockedIcon = UIFactory::AddImage("Icon", unmet->transform(), engine::Color::white(), {0, 20}, {150, 150});
        card->unlockName = UIFactory::AddText("Name", met->transform(), "", 22, {0, -82}, {180, 36});
        card->unlockName->alignment = TextAnchor::MiddleCenter;
        // Set once at creation and not stored on the card, because the text for an unmet monster
        // is the same whichever row the card shows.
        auto* unknown = UIFactory::AddText("Name", unmet->transform(), TranstionMgr::GetTranstion(text_pairs::UnknownMonster),
                                           22, {0, -82}, {180, 36});
        unknown->alignment = TextAnchor::MiddleCenter;
        // Each background carries its own button, and Flash leaves just one background active. An
        // unmet monster can therefore be clicked too; the detail panel decides what to reveal.
        card->unlockBtn = met->gameObject()->AddComponent<engine::ui::Button>();
        card->lockBtn = unmet->gameObject()->AddComponent<engine::ui::Button>();
        // The listener reads the card's current row when clicked, so it is attached once here and
        // stays right when the card is reused for another monster.
        engine::Ref<MonsterCard_Item> ref = card;
        for (engine::ui::Button* b : {card->unlockBtn.get(), card->lockBtn.get()})
            b->onClick.AddListener([ref] {
                if (!ref) return;
                FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
                ref->OnItemClick();
            });
        itemCardList.emplace_back(card);
    }
    for (std::size_t k = 0; k < itemCardList.size(); ++k) {
        MonsterCard_Item* card = itemCardList[k].get();
        // Cards past the end of the list are switched off and not flashed; they keep their old row
        // until a later tab needs them.
        const bool shown = k < recordIndexList.size();
        card->gameObject()->SetActive(shown);
        if (shown) card->Flash(recordIndexList[k], i + 1);
    }
}

// Binds the card to a table row and redraws it. The index must come from the current table, as the
// row is fetched without a check here, and the card keeps a pointer to that row for OnItemClick.
void MonsterCard_Item::Flash(int enemyBaseExcleIndex, int type) {
    m_enemyBaseExcleIndex = enemyBaseExcleIndex;
    emenyBaseExcleData = &EnemyBase_ExcleData::GetDataByIndex(enemyBaseExcleIndex);
    // The tier test holds for the calls from FlashItem, whose rows were picked by that same tier.
    // A row passed with another tier would be drawn as unmet.
    met = monster_codex::HasMet(emenyBaseExcleData->id) && type == emenyBaseExcleData->Quality;
    if (unlockBGObj) unlockBGObj->SetActive(met);
    if (lockedBGObj) lockedBGObj->SetActive(!met);
    const std::string icon = Full(emenyBaseExcleData->id);
    if (met) {
        if (unlockName) unlockName->SetText(TranstionMgr::GetTranstion(emenyBaseExcleData->name));
        ImageExtension::LoadInto(unlockIcon.get(), "MonsterFullIcon", icon);
        ImageExtension::SetSpriteNormal(unlockIcon.get());
    } else {
        // An unmet monster uses the same picture as a met one, drawn as a nearly black silhouette,
        // so its outline shows but not its details.
        ImageExtension::LoadInto(lockedIcon.get(), "MonsterFullIcon", icon);
        ImageExtension::SetSpriteSilhouette(lockedIcon.get(), engine::Color{0.05f, 0.05f, 0.07f, 1});
    }
}

void MonsterCard_Item::OnItemClick() {
    // Null until the first Flash, so a click on an unfilled card does nothing. The id is passed on
    // rather than the row index, since the detail panel searches by id.
    if (!emenyBaseExcleData) return;
    if (UIMgr* ui = UIMgr::Ins())
        ui->ShowUIByName("MonsterCard_Detail_Panel", std::make_shared<MonsterCard_Detail_PanelData>(emenyBaseExcleData->id));
}

// ---------------------------------------------------------------- detail

MonsterCard_Detail_Panel::MonsterCard_Detail_Panel() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

// Builds two alternative bodies in one box, one for a met and one for an unmet monster; OnShow
// activates one of them. The name text belongs to the box itself because both cases use it.
void MonsterCard_Detail_Panel::Build(MonsterCard_Detail_Panel& p) {
    engine::Transform* b = Box(p, {620, 900});
    p.MonsterName_Text = UIFactory::AddText("MonsterName_Text", b, "", 38, {0, 400}, {560, 56});
    p.MonsterName_Text->alignment = TextAnchor::MiddleCenter;
    engine::GameObject* met = UIFactory::Node("UnLocked_Obj", b, {0, 0}, {600, 780});
    p.UnLocked_Obj = met;
    p.MonsterUnlock_img = UIFactory::AddImage("MonsterUnlock_img", met->transform(), engine::Color::white(), {0, 220}, {260, 260});
    p.Quilty_Text = UIFactory::AddText("Quilty_Text", met->transform(), "", 44, {220, 300}, {120, 60}, {1, 0.8f, 0.2f, 1});
    engine::Transform* layout = UIFactory::Node("Layout_Trans", met->transform(), {0, 20}, {560, 150})->transform();
    for (int i = 0; i < 4; ++i) {
        auto* line = UIFactory::Node(fmt::format("Line{0}", i), layout, {0, 60.f - 36.f * static_cast<float>(i)}, {540, 32});
        auto* item = line->AddComponent<MonsterCard_Detail_Item>();
        if (i == 0) {
            item->armorType = UIFactory::AddText("armorType", line->transform(), "", 24, {0, 0}, {520, 32});
        } else {
            static const engine::TextPair kBars[] = {{kCodexSheet, 5}, {kCodexSheet, 6}, {kCodexSheet, 7}};
            UIFactory::AddText("Name", line->transform(), TranstionMgr::GetTranstion(kBars[i - 1]), 22, {-190, 0}, {150, 32});
            UIFactory::AddImage("Bg", line->transform(), {0.1f, 0.1f, 0.1f, 1}, {80, 0}, {360, 20});
            // Four units narrower and lower than the bar behind it, which leaves a border of two
            // units all round.
            auto* fill = UIFactory::AddImage("fillImg", line->transform(), {0.9f, 0.55f, 0.15f, 1}, {80, 0}, {356, 16});
            fill->SetType(engine::ui::Image::Type::Filled);
            fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
            fill->SetFillOrigin(0);
            item->fillImg = fill;
        }
        p.monsterCardDetailItemArray.emplace_back(item);
    }
    p.MonsterDesc_Text = UIFactory::AddText("MonsterDesc_Text", met->transform(), "", 22, {0, -110}, {540, 90});
    engine::GameObject* skill = UIFactory::Node("Skill_Obj", met->transform(), {0, -260}, {560, 150});
    p.Skill_Obj = skill;
    p.SkillIcon_img = UIFactory::AddImage("SkillIcon_img", skill->transform(), engine::Color::white(), {-220, 0}, {96, 96});
    p.SkillName_Text = UIFactory::AddText("SkillName_Text", skill->transform(), "", 26, {60, 40}, {420, 40});
    p.SkillDesc_Text = UIFactory::AddText("SkillDesc_Text", skill->transform(), "", 20, {60, -20}, {420, 80});
    engine::GameObject* unmet = UIFactory::Node("Locked_Obj", b, {0, 0}, {600, 780});
    p.Locked_Obj = unmet;
    p.MonsterLocked_Img = UIFactory::AddImage("MonsterLocked_Img", unmet->transform(), engine::Color::white(), {0, 120}, {300, 300});
    CloseButton(p, b, p.Close_Btn, {270, 410});
}

// Index 0 writes the armour type, where 1 reads as light and any other value as heavy. Index n
// from 1 up draws attribute n - 1 on a scale of 5.
void MonsterCard_Detail_Item::Flash(int index, const EnemyBase_ExcleField& row) {
    if (index == 0) {
        if (armorType)
            armorType->SetText(TranstionMgr::GetTranstion(row.ArmorType == 1 ? text_pairs::ArmourLight : text_pairs::ArmourHeavy));
        return;
    }
    if (!fillImg) return;
    const std::size_t k = static_cast<std::size_t>(index - 1);
    // With AttShowUI {3, 5}, index 1 fills 0.6 of the bar, index 2 fills it all, and index 3 has
    // no value and stays empty.
    fillImg->SetFillAmount(k < row.AttShowUI.size() ? static_cast<float>(row.AttShowUI[k]) / 5.f : 0.f);
}

void MonsterCard_Detail_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    if (!uiData) {
        engine::Log::Warning("需要参数");
        return;
    }
    auto data = std::dynamic_pointer_cast<MonsterCard_Detail_PanelData>(uiData);
    // Data of another type leaves the panel as it was, like the null case above but without a
    // warning.
    if (!data) return;
    shownId = data->monsterId;
    const EnemyBase_ExcleField* row = EnemyRow(shownId);
    // `met` implies that the row exists, so the code after the early return can use `row` without
    // testing it again.
    const bool met = row && monster_codex::HasMet(shownId);
    if (UnLocked_Obj) UnLocked_Obj->SetActive(met);
    if (Locked_Obj) Locked_Obj->SetActive(!met);
    // An id missing from the table is shown as an unknown monster as well; the log is the only
    // sign that the row was not found.
    if (!met) {
        if (!row) engine::Log::Error(fmt::format("MonsterCard_Detail_Panel: no EnemyBase row {0}", shownId));
        if (MonsterName_Text) MonsterName_Text->SetText(TranstionMgr::GetTranstion(text_pairs::UnknownMonster));
        ImageExtension::LoadInto(MonsterLocked_Img.get(), "MonsterFullIcon", Full(shownId));
        ImageExtension::SetSpriteSilhouette(MonsterLocked_Img.get(), engine::Color{0.05f, 0.05f, 0.07f, 1});
        return;
    }
    if (MonsterName_Text) MonsterName_Text->SetText(TranstionMgr::GetTranstion(row->name));
    ImageExtension::LoadInto(MonsterUnlock_img.get(), "MonsterFullIcon", Full(shownId));
    if (MonsterDesc_Text) MonsterDesc_Text->SetText(TranstionMgr::GetTranstion(row->Dec));
    // The + 1 counts the armour line, which takes no value. With four lines, two values give 3 < 4
    // and log "2 of 3 bars"; three values pass. Drawing goes on either way, with the missing bars
    // empty.
    if (row->AttShowUI.size() + 1 < monsterCardDetailItemArray.size())
        engine::Log::Error(fmt::format("MonsterCard_Detail_Panel: AttShowUI of {0} has {1} of {2} bars", shownId,
                                       row->AttShowUI.size(), monsterCardDetailItemArray.size() - 1));
    for (std::size_t i = 0; i < monsterCardDetailItemArray.size(); ++i)
        if (auto* item = monsterCardDetailItemArray[i].get()) item->Flash(static_cast<int>(i), *row);
    if (Quilty_Text) Quilty_Text->SetText(monster_codex::TierGrade(row->Quality));
    const EnemySkill_ExcleField* skill = SkillOf(*row, true);
    // Set in both directions, so a skill block hidden for one monster comes back when the panel is
    // shown for one that has a skill.
    if (Skill_Obj) Skill_Obj->SetActive(skill != nullptr);
    if (!skill) return;
    if (SkillName_Text) SkillName_Text->SetText(TranstionMgr::GetTranstion(skill->SkillName));
    if (SkillDesc_Text) SkillDesc_Text->SetText(TranstionMgr::GetTranstion(skill->SkillDec));
    ImageExtension::LoadInto(SkillIcon_img.get(), "MonsterSkill", skill->SkillIcon);
}

// ---------------------------------------------------------------- new-monster banner

MonsterUnlock_Panel::MonsterUnlock_Panel() { uiHierarchyLevelLevel = UI_HierarchyLevel::FightPanel; }

void MonsterUnlock_Panel::Build(MonsterUnlock_Panel& p) {
    engine::Transform* b = Box(p, {640, 820});
    p.MonsterIcon_Img = UIFactory::AddImage("MonsterIcon_Img", b, engine::Color::white(), {0, 190}, {340, 340});
    p.MonsterName_Text = UIFactory::AddText("MonsterName_Text", b, "", 40, {0, -20}, {560, 56});
    p.MonsterName_Text->alignment = TextAnchor::MiddleCenter;
    p.Type1_Text = UIFactory::AddText("Type1_Text", b, "", 24, {-190, -80}, {180, 36});
    p.Type2_Text = UIFactory::AddText("Type2_Text", b, "", 24, {0, -80}, {180, 36});
    p.Type3_Text = UIFactory::AddText("Type3_Text", b, "", 24, {190, -80}, {180, 36});
    p.MonsterDesc_Text = UIFactory::AddText("MonsterDesc_Text", b, "", 22, {0, -150}, {560, 80});
    engine::GameObject* skill = UIFactory::Node("Skill_Obj", b, {0, -290}, {560, 140});
    p.Skill_Obj = skill;
    p.SkillIcon_Img = UIFactory::AddImage("SkillIcon_Img", skill->transform(), engine::Color::white(), {-220, 0}, {90, 90});
    p.SkillName_Text = UIFactory::AddText("SkillName_Text", skill->transform(), "", 26, {60, 30}, {420, 40});
    p.SkillDesc_Text = UIFactory::AddText("SkillDesc_Text", skill->transform(), "", 20, {60, -25}, {420, 70});
    p.Close_Btn = UIFactory::AddButton("Close_Btn", b, "X", {280, 380}, {70, 70}, {0.5f, 0.15f, 0.15f, 1});
    engine::Ref<MonsterUnlock_Panel> self = &p;
    // Not made with CloseButton, whose listener closes at once; this click has to go through
    // OnCloseClick and its canHide test.
    p.Close_Btn->onClick.AddListener([self] {
        if (self) self->OnCloseClick();
    });
}

// A click during the hold is dropped, not remembered, so the player has to click again once
// canHide is true.
void MonsterUnlock_Panel::OnCloseClick() {
    if (canHide) CloseSelf();
}

void MonsterUnlock_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // The cast gives null both for null data and for data of another type, so one branch handles
    // both.
    auto data = std::dynamic_pointer_cast<MonsterUnlock_PanelData>(uiData);
    if (!data) {
        // Nothing to show; the banner stays closable rather than closing under its own opening.
        engine::Log::Warning("需要传参：解锁的怪物ID");
        canHide = true;
        return;
    }
    // These two must be set before Flash: for an unknown id Flash turns canHide on and closes the
    // panel, and setting them afterwards would undo that.
    canHide = false;
    holdLeft = kHoldSeconds;
    if (!Flash(data->monsterID)) return;
    // Reached only when the row was found. The clip time starts together with the hold, so at 0.6
    // s against 0.8 s the switch to "Loop" comes about 0.2 s before the banner can be closed.
    clip = "One";
    clipLeft = kOneClipSeconds;
}

// Runs two independent countdowns. A negative holdLeft means that no hold is running, which is
// also how OnHide stops it.
void MonsterUnlock_Panel::Update() {
    const float dt = engine::Time::deltaTime();
    if (holdLeft >= 0.f) {
        holdLeft -= dt;
        // With frames of 0.5 s the hold goes 0.8, 0.3, -0.2, so closing is allowed on the second
        // frame. Setting -1 then ends the countdown even when it lands exactly on 0.
        if (holdLeft <= 0.f) {
            holdLeft = -1.f;
            canHide = true;
        }
    }
    if (clip == "One") {
        clipLeft -= dt;
        if (clipLeft <= 0.f) clip = "Loop";
    }
}

// Fills the banner for one monster. False means the row was missing and the panel has already
// asked to close, so the caller must not go on setting it up.
bool MonsterUnlock_Panel::Flash(int id) {
    enemyBaseExcle = EnemyRow(id);
    if (!enemyBaseExcle) {
        engine::Log::Error(fmt::format("获取不到怪物Excle数据 {0}", id));
        canHide = true;
        CloseSelf();
        return false;
    }
    ImageExtension::LoadInto(MonsterIcon_Img.get(), "MonsterFull_BigIcon", enemyBaseExcle->BigIcon);
    if (MonsterName_Text) MonsterName_Text->SetText(TranstionMgr::GetTranstion(enemyBaseExcle->name));
    if (MonsterDesc_Text) MonsterDesc_Text->SetText(TranstionMgr::GetTranstion(enemyBaseExcle->Dec));
    // Both calls dereference enemyBaseExcle without a test, so they must stay after the null check
    // above.
    SetMonsterType();
    SetMonsetSkill();
    return true;
}

// Fills the three labels with tier, armour and size. The range tests guard the array index:
// Quality 3 reads tiers[2], while 0 or 4 passes null and `set` leaves that label's text unchanged.
void MonsterUnlock_Panel::SetMonsterType() {
    const EnemyBase_ExcleField& r = *enemyBaseExcle;
    auto set = [](engine::ui::Text* t, const engine::TextPair* pair) {
        if (t && pair) t->SetText(TranstionMgr::GetTranstion(*pair));
    };
    const engine::TextPair tiers[] = {text_pairs::MonsterGrade1, text_pairs::MonsterGrade2, text_pairs::MonsterGrade3};
    const engine::TextPair sizes[] = {text_pairs::MonsterSize1, text_pairs::MonsterSize2, text_pairs::MonsterSize3,
                                      text_pairs::MonsterSize4};
    set(Type1_Text.get(), r.Quality >= 1 && r.Quality <= 3 ? &tiers[r.Quality - 1] : nullptr);
    set(Type2_Text.get(), r.ArmorType == 2 ? &text_pairs::ArmourHeavy : r.ArmorType == 1 ? &text_pairs::ArmourLight : nullptr);
    set(Type3_Text.get(), r.Size >= 1 && r.Size <= 4 ? &sizes[r.Size - 1] : nullptr);
}

// Needs enemyBaseExcle to be set. Without a skill the whole block is hidden, so its texts and icon
// can be left as they are.
void MonsterUnlock_Panel::SetMonsetSkill() {
    const EnemySkill_ExcleField* skill = SkillOf(*enemyBaseExcle, true);
    if (Skill_Obj) Skill_Obj->SetActive(skill != nullptr);
    if (!skill) return;
    ImageExtension::LoadInto(SkillIcon_Img.get(), "MonsterSkill", skill->SkillIcon);
    if (SkillName_Text) SkillName_Text->SetText(TranstionMgr::GetTranstion(skill->SkillName));
    if (SkillDesc_Text) SkillDesc_Text->SetText(TranstionMgr::GetTranstion(skill->SkillDec));
}

void RegisterMonsterCodexScreens() {
    UIScreenRegistry::Register<MonsterCard_Panel>(MonsterCard_Panel::Build);
    UIScreenRegistry::Register<MonsterCard_Detail_Panel>(MonsterCard_Detail_Panel::Build);
    UIScreenRegistry::Register<MonsterUnlock_Panel>(MonsterUnlock_Panel::Build);
}

}  // namespace game
