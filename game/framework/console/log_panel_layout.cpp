/*
 * Builds the console's object tree in code and hands its parts to the components that run it.
 * RegisterLogPanelLayout stores BuildLogPanel as a template, LogMgr instantiates it and then calls
 * LogPanelMgr::Init, which connects the buttons created here. The pages are created inactive, so a
 * page's component can be added first and given its widgets and factories afterwards, before its
 * Awake reads them. The factories stay in use after the build, since rows, tabs and lines are made
 * on demand.
 */
#include "game/framework/console/log_panel_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/console/log_console_panel.h"
#include "game/framework/console/log_panel_mgr.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::ui::Button;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
const Color kPanel{0.06f, 0.07f, 0.09f, 0.94f};
const Color kRow{0.14f, 0.15f, 0.18f, 1.f};
const Color kTab{0.22f, 0.32f, 0.48f, 1.f};

// Pins a rect to the parent's top edge, top units down and height units high, across the full
// width. Top 136 with height 760 covers 136 to 896, so the next block can start at 906.
void TopStretch(engine::RectTransform* rt, float top, float height) {
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    // With the anchors apart, the x size is relative to the parent's width: -20 leaves 10 free on
    // either side, or 700 of 720.
    rt->sizeDelta = {-20, height};
    rt->MarkDirty();
}

// The box is the toggle's target graphic and the inner square its check mark. Only the x of pos
// lasts on the log page, because BuildConsolePage moves the toggles to the top edge.
engine::ui::Toggle* AddToggle(const std::string& name, Transform* parent, const std::string& label, glm::vec2 pos) {
    auto* bg = UIFactory::AddImage(name, parent, {0.25f, 0.25f, 0.3f, 1}, pos, {150, 56});
    auto* mark = UIFactory::AddImage("Checkmark", bg->transform(), {0.4f, 0.85f, 0.4f, 1}, {-55, 0}, {30, 30});
    auto* t = UIFactory::AddText("Label", bg->transform(), label, 24, {18, 0}, {110, 50});
    t->alignment = TextAnchor::MiddleLeft;
    auto* tg = bg->gameObject()->AddComponent<engine::ui::Toggle>();
    tg->targetGraphic = bg;
    tg->graphic = mark;
    return tg;
}

// A list under a scroll view whose rows stack from the top.
engine::ui::ScrollRect* AddList(const std::string& name, Transform* parent, float top, float height) {
    engine::ui::ScrollRect* list = UIFactory::AddScrollView(name, parent, {0, 0}, {680, height}, 0);
    TopStretch(list->transform()->AsRect(), top, height);
    auto* v = list->content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    v->padding = {6, 6, 6, 6};
    v->spacing = 4;
    v->childControlWidth = true;
    // The group sets the row heights from their preferred height, so anything put into such a list
    // needs a LayoutElement that names one.
    v->childControlHeight = true;
    // Without this, a few rows would be stretched over the whole content and not stacked from the
    // top.
    v->childForceExpandHeight = false;
    // The content grows with its rows, and that is what gives the view something to scroll. Three
    // log rows of 40 make 6 + 3 * 40 + 2 * 4 + 6 = 140.
    list->content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    return list;
}

Text* LineRow(Transform* parent) {
    auto* t = UIFactory::AddText("Line", parent, "", 22, {0, 0}, {660, 34});
    t->alignment = TextAnchor::MiddleLeft;
    t->gameObject()->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 34;
    return t;
}

// The label stays empty here; LogPanelBase::Init writes the tab name into the first child's text.
Button* TabButton(Transform* parent) {
    Button* b = UIFactory::AddButton("Tab", parent, "", {0, 0}, {200, 56}, kTab);
    // The tab bar controls the height of its children but not their width, so the width of 200
    // above holds.
    b->gameObject()->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 56;
    return b;
}

GameObject* Page(const std::string& name, Transform* parent) {
    GameObject* page = UIFactory::Node(name, parent);
    engine::ui::Stretch(page->rectTransform());
    // Lowers the top edge by 100 and so keeps the page clear of the top bar, which covers 10 to
    // 90.
    page->rectTransform()->SetOffsetMax({0, -100});
    page->SetActive(false);  // the page's component wakes when the console first shows it
    return page;
}

void BuildConsolePage(GameObject* page) {
    Transform* root = page->transform();
    auto* clear = UIFactory::AddButton("ClearBtn", root, "Clear", {0, 0}, {120, 56}, {0.5f, 0.25f, 0.2f, 1});
    TopStretch(clear->transform()->AsRect(), 10, 56);
    // TopStretch has spread the button over the full width; the lines from here on pin it to the
    // top left corner. With both anchors on one point, sizeDelta is the plain size of 120 by 56.
    clear->transform()->AsRect()->anchorMax = {0, 1};
    clear->transform()->AsRect()->pivot = {0, 1};
    clear->transform()->AsRect()->sizeDelta = {120, 56};
    clear->transform()->AsRect()->anchoredPosition = {10, -10};
    auto* lock = AddToggle("LockToggle", root, "Lock", {-160, 0});
    auto* normal = AddToggle("NormalToggle", root, "Log", {0, 0});
    auto* warn = AddToggle("WarningToggle", root, "Warn", {160, 0});
    auto* err = AddToggle("ErrorToggle", root, "Error", {320, 0});
    for (engine::ui::Toggle* t : {lock, normal, warn, err}) {
        engine::RectTransform* rt = t->transform()->AsRect();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        // Only y changes. The x given to AddToggle stays, which puts the 150 wide boxes 160 apart.
        rt->anchoredPosition.y = -10;
        rt->MarkDirty();
    }
    auto* inputBg = UIFactory::AddImage("FilterInput", root, {0.2f, 0.2f, 0.24f, 1}, {0, 0}, {680, 50});
    TopStretch(inputBg->rectTransform(), 76, 50);
    auto* inputText = UIFactory::AddText("Text", inputBg->transform(), "", 24, {0, 0}, {660, 46});
    engine::ui::Stretch(inputText->rectTransform());
    auto* input = inputBg->gameObject()->AddComponent<engine::ui::InputField>();
    input->textComponent = inputText;
    input->targetGraphic = inputBg;
    engine::ui::ScrollRect* list = AddList("LogList", root, 136, 760);
    auto* detail = UIFactory::AddText("DetailText", root, "", 22, {0, 0}, {680, 200});
    TopStretch(detail->rectTransform(), 906, 200);

    // The page is still inactive, so Awake has not run yet and finds all the fields set below.
    // Activating the page before this point would leave the toggles and the filter without
    // listeners.
    auto* panel = page->AddComponent<LogConsolePanel>();
    panel->clearBtn = clear;
    panel->lockToggle = lock;
    panel->normalToggle = normal;
    panel->warningToggle = warn;
    panel->errorToggle = err;
    panel->filterInput = input;
    panel->scrollRect = list;
    panel->rowParent = list->content.get();
    panel->detailText = detail;
    // Makes one empty row; InstantiateLog fills it through LogItemID::Set. The text is a child
    // because LogItemID searches its children for it, and the Button sits on the row object itself
    // because InstantiateLog looks for it there.
    panel->rowFactory = [](Transform* parent) -> LogItemID* {
        auto* bg = UIFactory::AddImage("LogRow", parent, kRow, {0, 0}, {660, 40});
        bg->gameObject()->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 40;
        auto* t = UIFactory::AddText("Text", bg->transform(), "", 22, {0, 0}, {650, 40});
        t->alignment = TextAnchor::MiddleLeft;
        // A long message runs on in one line and does not wrap, since the row has a fixed height
        // of 40.
        t->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
        engine::ui::Stretch(t->rectTransform());
        t->rectTransform()->SetOffsetMin({8, 0});
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->targetGraphic = bg;
        return bg->gameObject()->AddComponent<LogItemID>();
    };
}

// Gives a text page its tab bar and line list. It has to run before the page is first shown: Init
// makes no tab buttons without a factory, and InstantiateObj makes no lines.
void BuildLinesPage(GameObject* page, LogPanelBase* base) {
    GameObject* tabs = UIFactory::Node("Tabs", page->transform());
    TopStretch(tabs->rectTransform(), 10, 60);
    auto* h = tabs->AddComponent<engine::ui::HorizontalLayoutGroup>();
    h->spacing = 8;
    h->childControlWidth = false;
    h->childControlHeight = true;
    engine::ui::ScrollRect* list = AddList("Lines", page->transform(), 80, 1000);
    base->topBtnParent = tabs->transform();
    base->topBtnFactory = TabButton;
    base->itemParent = list->content.get();
    base->itemFactory = LineRow;
}
}  // namespace

GameObject* BuildLogPanel(Transform* parent) {
    GameObject* root = GameObject::CreateUI("LogPanel", parent);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    // A high order, so that the console is drawn over canvases with a lower one.
    canvas->sortingOrder = 30000;
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    // Clicks and drags need an event system. One already in use is kept, and one is created only
    // when there is none.
    if (!engine::ui::EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* mgr = root->AddComponent<LogPanelMgr>();
    mgr->autoMachCanvas = scaler;

    // The icon: frame rate, warnings and errors over a dark square, top left.
    auto* icon = UIFactory::AddImage("SmallPanel", root->transform(), {0.1f, 0.1f, 0.12f, 0.85f}, {0, 0}, {150, 110});
    engine::RectTransform* irt = icon->rectTransform();
    irt->anchorMin = irt->anchorMax = {0, 1};
    // Anchor and pivot are both the top left corner, so the position below is that corner's
    // offset: 10 to the right and 60 down.
    irt->pivot = {0, 1};
    irt->anchoredPosition = {10, -60};
    irt->MarkDirty();
    icon->gameObject()->AddComponent<LogSmallIconDrag>();
    mgr->fpsCountText = UIFactory::AddText("FpsText", icon->transform(), "0", 26, {0, 30}, {140, 34}, {0.5f, 1, 0.5f, 1});
    mgr->warningCountText = UIFactory::AddText("WarningText", icon->transform(), "0", 26, {0, 0}, {140, 34}, {1, 1, 0, 1});
    mgr->errorCountText = UIFactory::AddText("ErrorText", icon->transform(), "0", 26, {0, -30}, {140, 34}, {1, 0.3f, 0.3f, 1});
    for (Text* t : {mgr->fpsCountText.get(), mgr->warningCountText.get(), mgr->errorCountText.get()}) {
        t->alignment = TextAnchor::MiddleCenter;
        // The texts let the pointer through, so presses and drags land on the icon image that
        // carries LogSmallIconDrag.
        t->raycastTarget = false;
    }
    mgr->SmallPanel = icon->gameObject();

    auto* full = UIFactory::AddImage("FullPanel", root->transform(), kPanel, {0, 0}, {720, 1280});
    engine::ui::Stretch(full->rectTransform());
    mgr->FullPanel = full->gameObject();
    GameObject* bar = UIFactory::Node("TopBar", full->transform());
    TopStretch(bar->rectTransform(), 10, 80);
    auto* h = bar->AddComponent<engine::ui::HorizontalLayoutGroup>();
    h->spacing = 8;
    h->childControlWidth = true;
    h->childControlHeight = true;
    const char* labels[] = {"Console", "Buttons", "Memory", "Info", "Close"};
    Button* btns[5];
    for (int i = 0; i < 5; ++i) btns[i] = UIFactory::AddButton(std::string(labels[i]) + "Btn", bar->transform(), labels[i], {0, 0}, {130, 80}, kTab);
    // LogPanelMgr::Init links the first four buttons to pages 0 to 3 in this order, and the fifth
    // closes the full panel.
    mgr->ConsoleBtn = btns[0];
    mgr->DevelopBtn = btns[1];
    mgr->ProfilerBtn = btns[2];
    mgr->OherInfoBtn = btns[3];
    mgr->CloseBtn = btns[4];

    GameObject* console = Page("ConsolePage", full->transform());
    BuildConsolePage(console);
    GameObject* develop = Page("DevelopPage", full->transform());
    GameObject* grid = UIFactory::Node("Buttons", develop->transform());
    engine::ui::Stretch(grid->rectTransform());
    auto* g = grid->AddComponent<engine::ui::GridLayoutGroup>();
    g->cellSize = {220, 80};
    g->spacing = {10, 10};
    auto* btnPanel = develop->AddComponent<LogBtnPanel>();
    btnPanel->btnParent = grid->transform();
    // Like the tabs, these buttons start without a label; LogBtnPanel::Awake writes it from the
    // registry.
    btnPanel->btnFactory = [](Transform* p) { return UIFactory::AddButton("DebugBtn", p, "", {0, 0}, {220, 80}, kTab); };
    GameObject* profiler = Page("ProfilerPage", full->transform());
    auto* prof = profiler->AddComponent<LogProfilerPanel>();
    BuildLinesPage(profiler, prof);
    GameObject* other = Page("OtherPage", full->transform());
    auto* info = other->AddComponent<LogOtherPanel>();
    BuildLinesPage(other, info);
    // The order has to match the buttons above: ShowPanel(2) is called by ProfilerBtn and must
    // find the profiler page at index 2.
    mgr->topWindosList = {console, develop, profiler, other};
    return root;
}

// LogMgr::LoadDebugPanel asks for the template by the same path, so this has to run before
// LogMgr::Init in a debug run; otherwise an error is logged and no console appears.
void RegisterLogPanelLayout() {
    if (!engine::Templates::Has(LogMgr::kPanelPath))
        engine::Templates::Register(LogMgr::kPanelPath, [](Transform* parent) { return BuildLogPanel(parent); });
}

}  // namespace game
