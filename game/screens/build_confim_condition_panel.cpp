/*
 * Shows what a building kind still requires, in up to three rows, and takes the player to where an
 * unmet requirement can be worked on. OnShow stores the table row, then SetConditonInfo checks
 * each index and either hides its entry or fills it through Flash. The entry's button runs OnGoto,
 * which closes the panel and then moves the camera to a room or land, or points the guide finger
 * into the build list. Indexes 0, 1 and 2 stand for the same requirements in CheckMeetCondition,
 * Flash and OnGoto, so the three must change together.
 */
#include "game/framework/l10n/text_pairs.h"
#include "game/screens/build_confim_condition_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_factory.h"
#include "game/base/room_base.h"
#include "game/config/tables.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/util/color_mgr.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/building_main_panel.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/screens/tips_panel.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace build_ui {
void ShowRoomDetailForUpgrade(RoomBase* room) {
    if (!room) return;
    // Set before either path below can open the panel.
    GlobalMethod::Ins()->clickRoomBase = room;
    auto show = [] {
        FunctionMerge::ShowUI<BuildingMain_Panel>([](BuildingMain_Panel* panel) {
            if (panel) panel->guideFingerOnUpgrade = true;
        }, nullptr);
    };
    RoomSave* save = room->curRoomSave();
    // With a camera and a save record, opening the panel is handed to the camera move as its
    // callback; if either is missing the panel opens at once.
    if (CarmerMgr* cam = CarmerMgr::Ins(); cam && save) cam->MoveToTargetBuild_ShowUI(room->transform()->position(), save->RoomId, show);
    else show();
}
}  // namespace build_ui

namespace {
// An empty slot and a slot whose content is not a RoomBase both give null, which OnGoto treats as
// nothing to upgrade.
RoomBase* RoomOfSlot(IHubSlot* slot) { return slot ? dynamic_cast<RoomBase*>(slot->Room()) : nullptr; }
}  // namespace

// ---------------------------------------------------------------- entry

void BuildConfim_Condition_Item::Init() {
    // Called by Build once gotoBtn is assigned; an earlier call would find no button and attach
    // nothing.
    engine::Ref<BuildConfim_Condition_Item> self = this;
    if (gotoBtn)
        gotoBtn->onClick.AddListener([self] {
            if (self) self->OnGoto();
        });
}

void BuildConfim_Condition_Item::Flash(int index, bool meet, const BuildBase_ExcleField& row) {
    // Keeps a pointer, not a copy: the row has to stay alive as long as the button can be pressed,
    // because OnGoto reads it again.
    m_buildBase_ExcleField = &row;
    m_index = index;
    // The button and the tick sit at the same end of the entry, so exactly one of them is shown.
    build_ui::SetActive(gotoBtn.get(), !meet);
    build_ui::SetActive(completeObj.get(), meet);
    std::string text;
    float size = otherImgWidth;
    switch (index) {
        case 0: {
            // The list holds a room id, then a level; missing values count as 0. {12, 3} asks for
            // room 12 at level 3, and {12} for room 12 at level 0.
            const int room = row.BuildCond0.empty() ? 0 : row.BuildCond0[0];
            const int level = row.BuildCond0.size() > 1 ? row.BuildCond0[1] : 0;
            const BuildBase_ExcleField* need = build_ui::FindBuildBase(room);
            // An unknown room shows its id.
            text = build_ui::Line(text_pairs::BuildCondRoomLevel, {need ? build_ui::PairText(need->BuildName) : std::to_string(room), level});
            if (need) build_ui::LoadBuildIcon(icon.get(), *need);
            break;
        }
        case 1:
            text = build_ui::Line(text_pairs::BuildCondLands, {row.BuildCond1});
            FunctionMergeSprites::LoadSprite(icon.get(), "BuildCondtionIcon", "SmallPlantIcon");
            break;
        case 2:
            text = build_ui::Line(text_pairs::BuildCondDormPlaces, {row.BuildCond2});
            FunctionMergeSprites::LoadSprite(icon.get(), "AdEventBig", "Broadcast_Sub");
            // This icon has its own width; the other two cases keep otherImgWidth.
            size = PeopleImgWidth;
            break;
        // An unknown index leaves the old icon and text, though the button and tick have already
        // been switched.
        default: return;
    }
    if (icon) {
        icon->rectTransform()->sizeDelta = {size, size};
        icon->rectTransform()->MarkDirty();
    }
    if (descText) {
        descText->SetText(text);
        descText->SetColor(meet ? ColorMgr::Ins()->BuildConfim_Condition_Item_Normal
                                : ColorMgr::Ins()->BuildConfim_Condition_Item_Red);
    }
}

void BuildConfim_Condition_Item::SwitchBuildSelectPanelPage(int targetBuildType) {
    Build_Select_Panel* list = Build_Select_Panel::Ins();
    if (!list) return;
    // Turns the page only when the list has a non-zero index other than the target. For target 3,
    // index 2 switches, while 0 and 3 leave the list alone.
    if (list->GetInitIndex() != 0 && list->GetInitIndex() != targetBuildType) list->OnPageClick(targetBuildType, false);
}

namespace {
// Points the guide finger at the kind's entry in the build list (scrolled into view).
void PointAtListEntry(int roomId) {
    Build_Select_Panel* list = Build_Select_Panel::Ins();
    if (!list) return;
    // An entry that is not found leaves the finger as it was. Callers switch the page first, so
    // the lookup runs on the page they asked for.
    if (engine::Transform* t = list->GetGuideFingerTrans(roomId, true)) {
        if (Tips_Panel* tips = Tips_Panel::Ins()) tips->ShowGuideFinger(t, true, list->GetGuideFingerParentTrans());
        engine::Log::Info("guide finger: build list entry " + std::to_string(roomId) + " (" + t->gameObject()->name() + ")");
    }
}
void HideCondition() { FunctionMerge::HideUI<BuildConfim_Condition_Panel>(); }
void HideList() {
    // Asks whether the list is showing as well as whether it exists, so a list that is not on
    // screen is left alone.
    if (UIMgr* ui = UIMgr::Ins(); ui && ui->IsShowing<Build_Select_Panel>())
        if (auto* list = Build_Select_Panel::Ins()) list->HideQuietly();
}
}  // namespace

void BuildConfim_Condition_Item::OnGoto() {
    // Stays null until the first Flash, so a press before that does nothing.
    if (!m_buildBase_ExcleField) return;
    const BuildBase_ExcleField& row = *m_buildBase_ExcleField;
    GameDataMgr& mgr = *GameDataMgr::Ins();
    switch (m_index) {
        case 0: {
            const int room = row.BuildCond0.empty() ? 0 : row.BuildCond0[0];
            const int level = row.BuildCond0.size() > 1 ? row.BuildCond0[1] : 0;
            // A built room is opened for upgrade and the list is closed. Without one, the list
            // stays open because the finger has to point into it.
            if (RoomBase* target = RoomOfSlot(mgr.GetBuildHightestLevelItem(room, level))) {
                HideCondition();
                HideList();
                build_ui::ShowRoomDetailForUpgrade(target);
            } else {
                HideCondition();
                // A room id with no table row skips the page switch, but the finger is still tried
                // on the current page.
                if (const BuildBase_ExcleField* need = build_ui::FindBuildBase(room)) SwitchBuildSelectPanelPage(need->BuildType);
                PointAtListEntry(room);
            }
            break;
        }
        case 1: {
            HideCondition();
            HideList();
            glm::vec3 pos{0.f};
            const bool all = GlobalMethod::IsAllLandLayoutUnlock(pos);
            // pos starts at zero, and zero after the call is read as no land left to point at, so
            // the camera stays where it is.
            if (pos == glm::vec3(0.f)) {
                engine::Log::Info("所有区域都已解锁");
                break;
            }
            if (CarmerMgr* cam = CarmerMgr::Ins()) {
                // The flag chooses the kind of target: a whole land when set, otherwise a cell.
                if (all) cam->MoveToTargetLandAndShowGuideArror(pos, 0.15f);
                else cam->MoveToTargetCellAndShowGuideArror(pos, 0, 0.15f);
            }
            break;
        }
        case 2: {
            HideCondition();
            // Takes the lowest-level dorm, where the room requirement above asks for the
            // highest-level match.
            if (RoomBase* dorm = RoomOfSlot(mgr.GetBuildLowerestLevelItem(static_cast<int>(RoomType::dorm)))) {
                HideList();
                build_ui::ShowRoomDetailForUpgrade(dorm);
            } else {
                // The page is given directly here; the room requirement reads it from the table
                // row's BuildType.
                SwitchBuildSelectPanelPage(3);
                PointAtListEntry(static_cast<int>(RoomType::dorm));
            }
            break;
        }
        default: break;
    }
}

// ---------------------------------------------------------------- panel

BuildConfim_Condition_Panel::BuildConfim_Condition_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

// Creates all three entries once, hidden, and keeps them in itemList; showing the panel only
// switches and refills them.
void BuildConfim_Condition_Panel::Build(BuildConfim_Condition_Panel& p) {
    engine::Transform* root = p.transform();
    UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.5f});
    engine::Transform* box = UIFactory::AddImage("Box", root, {0.93f, 0.91f, 0.86f, 1}, {0, 0}, {620, 820})->transform();
    build_ui::BuildKindHead(box, p.BuildIcon_Img, p.BuildName_Text, p.BuildDesc_Text, p.OutputBG_Obj, p.OutputIcon_Img);
    p.Close_Btn = UIFactory::AddButton("Close_Btn", box, "X", {270, 370}, {64, 64}, {0.75f, 0.3f, 0.3f, 1});
    p.Close2_Btn = UIFactory::AddButton("Close2_Btn", box, "OK", {0, -340}, {220, 80});
    for (int i = 0; i < 3; ++i) {
        // The entries sit at fixed heights of -20, -120 and -220, so a hidden one leaves its gap
        // and the others do not move up.
        engine::GameObject* go = UIFactory::AddImage("BuildConfim_Condition_Item", box, {1, 1, 1, 0.7f},
                                                     {0, -20.f - 100.f * static_cast<float>(i)}, {560, 90})
                                     ->gameObject();
        auto* it = go->AddComponent<BuildConfim_Condition_Item>();
        it->icon = UIFactory::AddImage("icon", go->transform(), Color::white(), {-230, 0}, {80, 80});
        it->descText = UIFactory::AddText("descText", go->transform(), "", 22, {-20, 0}, {330, 80});
        it->descText->alignment = TextAnchor::MiddleLeft;
        auto* tick = UIFactory::AddImage("completeObj", go->transform(), {0.3f, 0.7f, 0.35f, 1}, {230, 0}, {56, 56});
        UIFactory::AddText("Text", tick->transform(), "OK", 22, {0, 0}, {56, 56})->alignment = TextAnchor::MiddleCenter;
        it->completeObj = tick->gameObject();
        it->gotoBtn = UIFactory::AddButton("gotoBtn", go->transform(), "Go", {220, 0}, {110, 64}, {0.9f, 0.6f, 0.2f, 1});
        it->m_index = i;
        // Has to follow the gotoBtn assignment above, as the click listener is attached to it.
        it->Init();
        go->SetActive(false);
        p.itemList.emplace_back(it);
    }
}

void BuildConfim_Condition_Panel::OnInit() {
    engine::Ref<BuildConfim_Condition_Panel> self = this;
    for (auto* b : {Close_Btn.get(), Close2_Btn.get()})
        if (b)
            b->onClick.AddListener([self] {
                if (self) self->CloseSelf();
            });
}

void BuildConfim_Condition_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // Wrong or missing data only logs a warning; the previous row and entries stay as they were.
    auto d = std::dynamic_pointer_cast<BuildConfim_Condition_PanelData>(uiData);
    if (!d || !d->baseExcleFieldData) {
        engine::Log::Warning("需要参数");
        return;
    }
    // Stored before the loop, because SetConditonInfo takes the row from this field.
    row = d->baseExcleFieldData;
    build_ui::FlashKindHead(*row, BuildIcon_Img.get(), BuildName_Text.get(), BuildDesc_Text.get(), OutputBG_Obj.get(),
                            OutputIcon_Img.get());
    for (int i = 0; i < 3; ++i) SetConditonInfo(i);
}

// Gives two answers: have tells whether the kind sets this requirement at all, the result whether
// it is met. An unset one returns true with have false, so it blocks nothing and is not displayed.
bool BuildConfim_Condition_Panel::CheckMeetCondition(const BuildBase_ExcleField& r, int index, bool& have) {
    have = false;
    switch (index) {
        case 0:
            if (r.BuildCond0.empty() || r.BuildCond0[0] == 0) return true;
            have = true;
            return GameDataMgr::Ins()->IsBuildArrivedLevel(r.BuildCond0[0], r.BuildCond0.size() > 1 ? r.BuildCond0[1] : 0);
        case 1:
            if (r.BuildCond1 == 0) return true;
            have = true;
            // With BuildCond1 at 4, three unlocked lands give have true and result false; a fourth
            // meets it, as the limit itself counts.
            return GlobalMethod::GetUnlockLandLayoutCount_NoDoorLand() >= r.BuildCond1;
        case 2:
            if (r.BuildCond2 == 0) return true;
            have = true;
            return GlobalMethod::Ins()->MaxWorkCount() >= r.BuildCond2;
        default: return false;
    }
}

bool BuildConfim_Condition_Panel::CheckMeetCondition(int index, bool& have) const {
    have = false;
    // Before any row is stored both answers are false, so no entry is displayed.
    return row ? CheckMeetCondition(*row, index, have) : false;
}

void BuildConfim_Condition_Panel::SetConditonInfo(int index) {
    // Skips an index without an entry, so the fixed loop in OnShow works even if Build has not
    // filled the list.
    if (index < 0 || index >= static_cast<int>(itemList.size()) || !itemList[static_cast<std::size_t>(index)]) return;
    BuildConfim_Condition_Item* it = itemList[static_cast<std::size_t>(index)].get();
    bool have = false;
    const bool met = CheckMeetCondition(index, have);
    it->gameObject()->SetActive(have);
    // Reading *row is sound here: have can be true only when a row is stored.
    if (have) it->Flash(index, met, *row);
}

}  // namespace game
