/*
 * Builds the widgets of two small screens, a HUD and a dialog, and gives the two panel classes
 * their behaviour. RegisterDemoPanels ties each class to a builder function that creates the
 * widgets under the panel's transform and stores the ones that change later in the panel's
 * members. OnShow then writes the caller's data into those members, and the HUD's refresh moves
 * its day dial and label. The HUD's button opens the dialog, so both registrations are needed for
 * that path to work.
 */
#include "tests/game/framework/ui/demo_panels.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/widgets/text_gradient.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

// Only flags are set here. The widgets don't exist yet, since the builder receives a panel that is
// already constructed.
Demo_Hud_Panel::Demo_Hud_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Home;
    showMode = UIShowMode::Null;
    SetRefresh(true);
    isTopUI = true;
}

void Demo_Hud_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // The cast gives null both for missing data and for data of another type, and the title then
    // keeps its text. The title is checked as well, since only the builder sets it.
    if (auto* d = dynamic_cast<Demo_Hud_PanelData*>(uiData.get()); d && title) title->SetText(d->shelterName);
}

void Demo_Hud_Panel::RefreshPanelData() {
    // Counted before the widget checks, so a refresh is visible from outside even when no widgets
    // are attached.
    ++refreshes;
    // A day of 120 s of game time on the dial.
    const float day = std::fmod(engine::Time::time(), 120.f) / 120.f;
    // At 150 s the remainder is 30 s, so the dial stands at 30/120 = 0.25 and the label below
    // reads 1 + 1 = "Day 2".
    if (clockFill) clockFill->SetFillAmount(day);
    if (clockLabel) clockLabel->SetText(fmt::format("Day {0}", 1 + static_cast<int>(engine::Time::time() / 120.f)));
}

Demo_Dialog_Panel::Demo_Dialog_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::HideAllExceptTop;
    animType = UIAnimType::Scale;
}

void Demo_Dialog_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // Same rule as in the HUD: without matching data the body text stays as it was.
    if (auto* d = dynamic_cast<Demo_Dialog_PanelData*>(uiData.get()); d && body) body->SetText(d->message);
}

namespace {

void BuildHud(Demo_Hud_Panel& p) {
    engine::Transform* root = p.transform();
    // Top bar with resources.
    auto* bar = UIFactory::AddImage("TopBar", root, {0.08f, 0.1f, 0.12f, 0.92f}, {0, 0}, {0, 110});
    engine::RectTransform* brt = bar->rectTransform();
    // Both anchors lie on the parent's top edge and span its full width. The zero width in
    // sizeDelta therefore means "as wide as the parent", and the pivot at the top makes the 110
    // units hang down from the edge.
    brt->anchorMin = {0, 1};
    brt->anchorMax = {1, 1};
    brt->pivot = {0.5f, 1};
    brt->sizeDelta = {0, 110};
    // The anchors, pivot and size were written as plain fields, so the change is announced once
    // after the last of them.
    brt->MarkDirty();
    auto* row = bar->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->padding = {20, 20, 15, 15};
    row->spacing = 12;
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childAlignment = TextAnchor::MiddleLeft;
    const struct {
        const char* name;
        const char* text;
        Color color;
    } res[] = {{"Food", "<color=#8fe36b>Food</color> 120", {0.2f, 0.35f, 0.2f, 1}},
               {"Water", "<color=#6bc6e3>Water</color> 80", {0.15f, 0.3f, 0.4f, 1}},
               {"Wood", "<color=#e3b36b>Wood</color> 45", {0.4f, 0.3f, 0.15f, 1}}};
    for (const auto& r : res) {
        auto* cell = UIFactory::AddImage(r.name, bar->transform(), r.color, {0, 0}, {200, 80});
        auto* t = UIFactory::AddText("Text", cell->transform(), r.text, 30, {0, 0}, {200, 80});
        t->alignment = TextAnchor::MiddleCenter;
        // The row's layout group controls the size of the cells, so the text is stretched to
        // follow its cell instead of keeping the 200 x 80 it was made with.
        engine::ui::Stretch(t->rectTransform());
    }
    auto* title = UIFactory::AddText("Title", root, "Shelter", 44, {0, 470}, {680, 70});
    title->alignment = TextAnchor::MiddleCenter;
    auto* grad = title->gameObject()->AddComponent<TextGradient>();
    grad->topColor = {1, 0.95f, 0.6f, 1};
    grad->bottomColor = {1, 0.55f, 0.1f, 1};
    auto* outline = title->gameObject()->AddComponent<engine::ui::Outline>();  // after the gradient: stays dark
    outline->effectDistance = {2, -2};
    outline->effectColor = {0.15f, 0.05f, 0, 0.9f};
    // OnShow reaches the title through this member.
    p.title = title;

    // Day dial: a radial fill clock.
    auto* dialBg = UIFactory::AddImage("Dial", root, {0.1f, 0.1f, 0.15f, 0.9f}, {250, 330}, {150, 150});
    auto* fill = UIFactory::AddImage("Fill", dialBg->transform(), {0.95f, 0.75f, 0.2f, 1}, {0, 0}, {130, 130});
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);
    // Starts empty; the refresh sets the real share of the day.
    fill->SetFillAmount(0.f);
    p.clockFill = fill;
    auto* label = UIFactory::AddText("DayLabel", root, "Day 1", 30, {250, 225}, {200, 40});
    label->alignment = TextAnchor::MiddleCenter;
    p.clockLabel = label;

    // Survivor list in a scroll view.
    engine::ui::ScrollRect* list = UIFactory::AddScrollView("Survivors", root, {-140, 40}, {400, 420}, 0);
    auto* v = list->content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    v->padding = {10, 10, 10, 10};
    v->spacing = 8;
    v->childControlWidth = true;
    v->childControlHeight = true;
    v->childForceExpandHeight = false;
    // Makes the content as tall as its rows. Nine rows of 70, eight gaps of 8 and 20 of padding
    // come to 714 units, more than the 420 of the view, so the list can scroll.
    list->content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    const char* names[] = {"Ana - farmer", "Bo - guard", "Cyd - cook", "Dee - medic", "Eli - scout",
                           "Fay - builder", "Gus - hunter", "Hal - mechanic", "Ivy - carpenter"};
    for (const char* n : names) {
        auto* item = UIFactory::AddImage(std::string("Item_") + n, list->content.get(), {0.2f, 0.22f, 0.28f, 1}, {0, 0}, {380, 70});
        // The list controls its children's heights, so the row's height has to come from this
        // preferred value and not from the size passed above.
        item->gameObject()->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 70;
        auto* t = UIFactory::AddText("Text", item->transform(), n, 28, {0, 0}, {380, 70});
        t->alignment = TextAnchor::MiddleLeft;
        engine::ui::Stretch(t->rectTransform());
        // Follows the stretch and pulls in the left edge only, which keeps the name 16 units clear
        // of the row's border.
        t->rectTransform()->SetOffsetMin({16, 0});
    }

    engine::ui::Button* open = UIFactory::AddButton("BtnDialog", root, "Open dialog", {0, -520}, {360, 90});
    open->onClick.AddListener([] {
        // Fresh data is made for each click, so an open dialog never shares its message object
        // with a later one.
        auto data = std::make_shared<Demo_Dialog_PanelData>();
        data->message = "Zombies gather at the wall.\n<color=#ff6a5a>Dawn</color> brings the next wave.";
        UIMgr::Ins()->ShowUI<Demo_Dialog_Panel>({}, data);
    });
}

void BuildDialog(Demo_Dialog_Panel& p) {
    engine::Transform* root = p.transform();
    // A full-size dark layer, created before the box so that the box lies on top of it.
    auto* shade = UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>();
    shade->SetColor({0, 0, 0, 0.45f});
    auto* box = UIFactory::AddImage("Box", root, {0.92f, 0.9f, 0.85f, 1}, {0, -80}, {560, 420});
    box->gameObject()->AddComponent<engine::ui::Shadow>()->effectDistance = {6, -6};
    auto* head = UIFactory::AddText("Title", box->transform(), "Warning", 40, {0, 160}, {520, 60}, {0.2f, 0.1f, 0.05f, 1});
    head->alignment = TextAnchor::MiddleCenter;
    // Left empty here; OnShow fills in the message.
    auto* body = UIFactory::AddText("Body", box->transform(), "", 30, {0, 30}, {500, 180}, {0.15f, 0.15f, 0.15f, 1});
    body->alignment = TextAnchor::MiddleCenter;
    p.body = body;
    // The listeners hold this reference and not the plain pointer. It turns false once the panel
    // is destroyed, so a late click does nothing.
    engine::Ref<Demo_Dialog_Panel> self = &p;
    engine::ui::Button* ok = UIFactory::AddButton("BtnOk", box->transform(), "OK", {-130, -140}, {220, 80});
    ok->onClick.AddListener([self] {
        // OK only counts its clicks and leaves the dialog open; closing is up to the other button.
        if (self) ++self->okClicks;
    });
    engine::ui::Button* close = UIFactory::AddButton("BtnClose", box->transform(), "Close", {130, -140}, {220, 80},
                                                     {0.7f, 0.25f, 0.2f, 1});
    close->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
}

}  // namespace

void RegisterDemoPanels() {
    UIScreenRegistry::Register<Demo_Hud_Panel>(BuildHud);
    UIScreenRegistry::Register<Demo_Dialog_Panel>(BuildDialog);
}

}  // namespace game
