/*
 * Builds a modal dialog in code and fills it with one paragraph per save notice. The presenter
 * registers the panel, wraps the notices in panel data and asks for the screen; OnShow then
 * unpacks them and BodyText turns them into language lines. The presenter's Shared instance serves
 * callers that reach it through the hook interface.
 */
#include "game/screens/save_notice_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/function_merge.h"
#include "game/framework/ui/ui_screen_registry.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
std::string Line(int line, std::initializer_list<FormatArg> params = {}) {
    return TranstionMgr::GetTranstion(kSaveNoticeSheet, line, params);
}

void Build(SaveNotice_Panel& p) {
    engine::Transform* root = p.transform();
    auto* shade = UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>();
    shade->SetColor({0, 0, 0, 0.55f});
    auto* box = UIFactory::AddImage("Box", root, {0.93f, 0.91f, 0.86f, 1}, {0, 0}, {620, 560});
    auto* head = UIFactory::AddText("Title", box->transform(), "", 40, {0, 220}, {580, 60}, {0.25f, 0.1f, 0.05f, 1});
    head->alignment = TextAnchor::MiddleCenter;
    p.title = head;
    auto* text = UIFactory::AddText("Body", box->transform(), "", 26, {0, 20}, {560, 330}, {0.15f, 0.15f, 0.15f, 1});
    text->alignment = TextAnchor::UpperLeft;
    p.body = text;
    // The click listener outlives this function, so it keeps a reference it can test instead of
    // the parameter p.
    engine::Ref<SaveNotice_Panel> self = &p;
    engine::ui::Button* ok = UIFactory::AddButton("BtnOk", box->transform(), "OK", {0, -220}, {240, 80});
    ok->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
}
}  // namespace

SaveNotice_Panel::SaveNotice_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void SaveNotice_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    auto data = std::dynamic_pointer_cast<SaveNotice_PanelData>(uiData);
    // Missing data or data of another type gives an empty list, so the dialog opens with a title
    // and an empty body instead of old notices.
    shown = data ? data->notices : std::vector<SaveNotice>{};
    if (title) title->SetText(Line(1));
    if (body) body->SetText(BodyText(shown));
}

std::string SaveNotice_Panel::BodyText(const std::vector<SaveNotice>& notices) {
    std::string out;
    for (const auto& n : notices) {
        // A blank line goes between notices only, not before the first or after the last.
        if (!out.empty()) out += "\n\n";
        out += Line(2, {n.file, n.reason});
        out += "\n";
        out += n.source == "new game" ? Line(3, {Line(6)}) : Line(3, {n.source});
        out += "\n";
        out += n.moveFailed ? Line(5) : Line(4, {n.keptPath});
    }
    return out;
}

void SaveNotice_Panel::Register() {
    // The check keeps a repeated call from registering the panel twice, which matters because each
    // ShowSaveNotices calls this.
    if (!UIScreenRegistry::Contains("SaveNotice_Panel")) UIScreenRegistry::Register<SaveNotice_Panel>(Build);
}

void SaveNoticePanelPresenter::ShowSaveNotices(const std::vector<SaveNotice>& notices) {
    // Registering here lets notices be shown even before the general screen registration has run.
    SaveNotice_Panel::Register();
    auto data = std::make_shared<SaveNotice_PanelData>();
    data->notices = notices;
    FunctionMerge::ShowUI<SaveNotice_Panel>(data);
}

SaveNoticePanelPresenter& SaveNoticePanelPresenter::Shared() {
    static SaveNoticePanelPresenter p;
    return p;
}

}  // namespace game

// The gradient text effect of the screen toolkit reads its Text through GetComponent without
// seeing the template's definition; the screens this file pulls into the program need it
// emitted once, in optimised builds too.
#include "engine/core/game_object.h"
template engine::ui::Text* engine::Component::GetComponent<engine::ui::Text>() const;
