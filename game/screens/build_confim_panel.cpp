/*
 * Creates, fills and confirms the box in which the player commits to one kind of construction.
 * Build makes the widgets, OnInit wires the two buttons, and OnShow stores the data object and
 * draws the kind. OnConfirm takes the cost back from matCostItem1, checks the stock and hands the
 * start to GlobalMethod::ConfirmBuild; a confirm tap closes the box only when that returns true.
 * The build_ui helpers work on widgets handed to them, not on the panel, so they hold no state of
 * their own.
 */
#include "game/screens/build_confim_panel.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_factory.h"
#include "game/base/wait_unlock.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/screens/build_select_panel.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace build_ui {
// The first level row of a kind (its output), or null.
const BuildLevel_ExcleField* FirstLevelRow(int id) {
    // The scan stops at the first row with this ID, so which level it returns depends on the order
    // of the table.
    for (const auto& row : BuildLevel_ExcleData::GetArray())
        if (row.ID == id) return &row;
    return nullptr;
}

// The kind's head of a confirmation box: icon, name, description, first-level output.
void FlashKindHead(const BuildBase_ExcleField& row, engine::ui::Image* icon, engine::ui::Text* name,
                   engine::ui::Text* desc, engine::GameObject* outputBG, engine::ui::Image* outputIcon) {
    LoadBuildIcon(icon, row);
    if (name) name->SetText(PairText(row.BuildName));
    if (desc) desc->SetText(PairText(row.BuildDesc));
    const BuildLevel_ExcleField* first = FirstLevelRow(row.ID);
    // A kind without level rows and a first row with material 0 both count as no output. The badge
    // is then hidden and its icon keeps the earlier sprite.
    const bool hasOutput = first && first->OutPutMatID != 0;
    SetActive(outputBG, hasOutput);
    if (hasOutput) ImageExtension::Load_Mat_Small_Icon(outputIcon, first->OutPutMatID);
}

// The head widgets of a confirmation box.
void BuildKindHead(engine::Transform* box, engine::Ref<engine::ui::Image>& icon, engine::Ref<engine::ui::Text>& name,
                   engine::Ref<engine::ui::Text>& desc, engine::Ref<engine::GameObject>& outputBG,
                   engine::Ref<engine::ui::Image>& outputIcon) {
    icon = UIFactory::AddImage("BuildIcon_Img", box, Color::white(), {0, 230}, {150, 150});
    name = UIFactory::AddText("BuildName_Text", box, "", 36, {0, 125}, {560, 50}, {0.2f, 0.24f, 0.33f, 1});
    name->alignment = TextAnchor::MiddleCenter;
    desc = UIFactory::AddText("BuildDesc_Text", box, "", 22, {0, 65}, {540, 70}, {0.3f, 0.32f, 0.38f, 1});
    desc->alignment = TextAnchor::UpperCenter;
    auto* bg = UIFactory::AddImage("OutputBG_Obj", box, {0.2f, 0.24f, 0.3f, 0.85f}, {90, 190}, {52, 52});
    outputBG = bg->gameObject();
    // The icon is a child of the badge, so switching outputBG off hides both.
    outputIcon = UIFactory::AddImage("OutputIcon_Img", bg->transform(), Color::white(), {0, 0}, {44, 44});
}
}  // namespace build_ui

BuildConfim_Panel::BuildConfim_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void BuildConfim_Panel::Build(BuildConfim_Panel& p) {
    engine::Transform* root = p.transform();
    UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.5f});
    engine::Transform* box = UIFactory::AddImage("Box", root, {0.93f, 0.91f, 0.86f, 1}, {0, 0}, {620, 720})->transform();
    build_ui::BuildKindHead(box, p.BuildIcon_Img, p.BuildName_Text, p.BuildDesc_Text, p.OutputBG_Obj, p.OutputIcon_Img);
    p.BuildCount_Text = UIFactory::AddText("BuildCount_Text", box, "", 26, {0, 0}, {300, 40}, {0.2f, 0.24f, 0.33f, 1});
    p.BuildCount_Text->alignment = TextAnchor::MiddleCenter;
    engine::GameObject* cost = UIFactory::Node("matCostItem1", box, {0, -90}, {320, 60});
    auto* item = cost->AddComponent<MatCostItem>();
    item->costMatImg = UIFactory::AddImage("Icon", cost->transform(), Color::white(), {-110, 0}, {52, 52});
    item->costMatNumberText = UIFactory::AddText("Number", cost->transform(), "", 30, {40, 0}, {220, 50}, {0.2f, 0.24f, 0.33f, 1});
    item->costMatNumberText->alignment = TextAnchor::MiddleLeft;
    p.matCostItem1 = item;
    // These two refer to the cost item's own widgets, not to a second pair.
    p.CostIcon_Img = item->costMatImg;
    p.CostNumber_Text = item->costMatNumberText;
    p.Confirm_Btn = UIFactory::AddButton("Confirm_Btn", box, "Build", {0, -250}, {260, 90}, {0.27f, 0.62f, 0.35f, 1});
    p.Close_Btn = UIFactory::AddButton("Close_Btn", box, "X", {270, 320}, {64, 64}, {0.75f, 0.3f, 0.3f, 1});
}

void BuildConfim_Panel::OnInit() {
    // The listeners capture a Ref and test it at each click, so a click that finds it empty does
    // nothing.
    engine::Ref<BuildConfim_Panel> self = this;
    if (Close_Btn)
        Close_Btn->onClick.AddListener([self] {
            if (!self) return;
            build_ui::Sound(MusicType_UI::M_CloseUIPanel);
            self->CloseSelf();
        });
    if (Confirm_Btn)
        Confirm_Btn->onClick.AddListener([self] {
            if (self) self->OnConfirm();
        });
}

void BuildConfim_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    auto d = std::dynamic_pointer_cast<BuildConfim_PanelData>(uiData);
    // The cast gives null for missing data and for data of another type alike. The member data is
    // replaced only after this test, so FlashCostItem and OnConfirm work from an object that had a
    // row.
    if (!d || !d->baseExcleFieldData) {
        engine::Log::Warning("需要参数");
        return;
    }
    data = d;
    const BuildBase_ExcleField& row = *d->baseExcleFieldData;
    build_ui::FlashKindHead(row, BuildIcon_Img.get(), BuildName_Text.get(), BuildDesc_Text.get(), OutputBG_Obj.get(),
                            OutputIcon_Img.get());
    if (BuildCount_Text)
        BuildCount_Text->SetText(fmt::format("{0}/{1}", build_ui::BuildCount(row.ID), GlobalMethod::GetMaxBuildCount(row)));
    FlashCostItem();
}

void BuildConfim_Panel::FlashCostItem() {
    if (!data || !data->baseExcleFieldData || !matCostItem1) return;
    // PutUpCost is a flat list, material first and amount second. A missing element becomes 0, and
    // OnConfirm skips the stock check for material 0.
    const auto& cost = data->baseExcleFieldData->PutUpCost;
    matCostItem1->FlashMat(cost.empty() ? 0 : cost[0], cost.size() > 1 ? cost[1] : 0);
}

void BuildConfim_Panel::OnConfirm() {
    if (!data || !data->baseExcleFieldData || !matCostItem1) return;
    // What the player saw is what is checked: the pair the cost item shows.
    const auto [mat, amount] = matCostItem1->GetMatIdAndCount();
    // With an amount of 200, a stock of 150 gives the tip and leaves the box open, while exactly
    // 200 passes.
    if (mat != 0 && GameDataMgr::Ins()->GetResNum(mat) < amount) {
        build_ui::Sound(MusicType_UI::M_Click_Gray);
        build_ui::MaterialTip();
        return;
    }
    const BuildBase_ExcleField& row = *data->baseExcleFieldData;
    const bool bySelect = data->isOpenBySelect;
    GlobalMethod& hub = *GlobalMethod::Ins();
    // The slot and the stock are read ahead of ConfirmBuild so that the log line shows the state
    // the build started from. Without a picked plot the slot is -1.
    const int slot = GlobalMethod::Picked(hub.waitUnlock) ? static_cast<int>(hub.waitUnlock->GetRoomLayout()) : -1;
    const int before = mat != 0 ? GameDataMgr::Ins()->GetResNum(mat) : 0;
    // A refused build leaves this box and the list behind it open.
    if (!hub.ConfirmBuild(row, bySelect, row.ID)) return;
    engine::Log::Info(fmt::format("BuildConfim_Panel: construction of room {0} started on slot {1}; resource {2}: {3} before, {4} after",
                                  row.ID, slot, mat, before, mat != 0 ? GameDataMgr::Ins()->GetResNum(mat) : 0));
    // If the box came from the list, the list goes first and with its audio off, then this box
    // closes in the ordinary way.
    if (bySelect)
        if (auto* list = Build_Select_Panel::Ins(); list && UIMgr::Ins() && UIMgr::Ins()->IsShowing<Build_Select_Panel>())
            list->HideQuietly();
    CloseSelf();
}

}  // namespace game
