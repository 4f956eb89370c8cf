#include "game/screens/save_notice_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/rect_layout.h"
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

// The dialog's frame: the body sits between the title and the button, the box grows with it.
constexpr float kBoxWidth = 620, kBodyWidth = 560, kMinBoxHeight = 560;
constexpr float kAboveBody = 95, kBelowBody = 135;  // title and button bands inside the box
constexpr float kScreenMargin = 40;
constexpr int kBodySize = 26, kSmallestBodySize = 14;

void Build(SaveNotice_Panel& p) {
    engine::Transform* root = p.transform();
    auto* shade = UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>();
    shade->SetColor({0, 0, 0, 0.55f});
    auto* box = UIFactory::AddImage("Box", root, {0.93f, 0.91f, 0.86f, 1}, {0, 0}, {kBoxWidth, kMinBoxHeight});
    p.box = box;
    auto* head = UIFactory::AddText("Title", box->transform(), "", 40, {0, 220}, {580, 60}, {0.25f, 0.1f, 0.05f, 1});
    head->alignment = TextAnchor::MiddleCenter;
    p.title = head;
    auto* text = UIFactory::AddText("Body", box->transform(), "", kBodySize, {0, 20}, {kBodyWidth, 330},
                                    {0.15f, 0.15f, 0.15f, 1});
    text->alignment = TextAnchor::UpperLeft;
    text->supportRichText = false;  // paths and reasons are shown as they are, never read as tags
    p.body = text;
    engine::Ref<SaveNotice_Panel> self = &p;
    engine::ui::Button* ok = UIFactory::AddButton("BtnOk", box->transform(), "OK", {0, -220}, {240, 80});
    ok->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
    p.ok = ok;
}

// Splits UTF-8 text into its code points (a bad byte stands alone).
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string Join(const std::vector<std::string>& cps, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) out += cps[i];
    return out;
}

// The largest n in [lo, hi] for which fits(n) holds, fits being monotone (true up to a point);
// lo - 1 when none does.
template <class F>
std::ptrdiff_t LargestFitting(std::ptrdiff_t lo, std::ptrdiff_t hi, F fits) {
    std::ptrdiff_t best = lo - 1;
    while (lo <= hi) {
        const std::ptrdiff_t mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}
}  // namespace

std::string SaveNotice_Panel::ShortenMiddle(const std::string& word, float maxWidth,
                                            const std::function<float(const std::string&)>& width,
                                            bool* nameWhole) {
    if (width(word) <= maxWidth) return word;
    static const std::string kEllipsis = "\u2026";
    const auto cps = CodePoints(word);
    const auto n = static_cast<std::ptrdiff_t>(cps.size());
    auto shown = [&](std::ptrdiff_t head, std::ptrdiff_t tail) {
        return Join(cps, 0, static_cast<std::size_t>(head)) + kEllipsis +
               Join(cps, static_cast<std::size_t>(n - tail), static_cast<std::size_t>(n));
    };
    auto fits = [&](std::ptrdiff_t head, std::ptrdiff_t tail) { return width(shown(head, tail)) <= maxWidth; };
    // The file name (from the last '/') whole, and as much of the start as fits beside it.
    std::ptrdiff_t slash = n;
    while (slash > 0 && cps[static_cast<std::size_t>(slash - 1)] != "/") --slash;
    const std::ptrdiff_t name = n - slash + 1;  // with its slash
    if (slash > 0 && fits(0, name)) {
        const auto head = LargestFitting(0, n - name - 1, [&](std::ptrdiff_t h) { return fits(h, name); });
        return shown(head, name);
    }
    // Else both ends, the middle gone.
    if (nameWhole) *nameWhole = false;
    const std::ptrdiff_t keep =
        std::max<std::ptrdiff_t>(0, LargestFitting(0, n - 1, [&](std::ptrdiff_t k) { return fits(k - k / 2, k / 2); }));
    return shown(keep - keep / 2, keep / 2);
}

SaveNotice_Panel::SaveNotice_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void SaveNotice_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    auto data = std::dynamic_pointer_cast<SaveNotice_PanelData>(uiData);
    shown = data ? data->notices : std::vector<SaveNotice>{};
    if (title) title->SetText(Line(1));
    if (!body || !box) return;
    // The whole text, long paths and all, goes to the log; the screen may shorten them.
    const std::string full = BodyText(shown);
    engine::Log::Warning("Save notice: " + full);

    // Every notice is shown whole: words too wide for a line lose their middle (a path its
    // folders), and the box grows with the text up to the screen; beyond that, or when a file
    // name alone is wider than a line, the text gets smaller.
    const engine::Rect screen = engine::ui::GetRect(transform()->AsRect());
    const float maxBox = std::max(kMinBoxHeight, (screen.height > 0 ? screen.height : 1280.f) - 2 * kScreenMargin);
    const float maxBody = maxBox - kAboveBody - kBelowBody;
    engine::ui::Text& t = *body;
    std::string text;
    float height = 0;
    int size = kBodySize;
    for (;; size -= 2) {
        auto width = [&t, size](const std::string& s) {
            t.SetText(s);
            return t.Layout(size, 0).width;
        };
        // A word ends up with punctuation beside it: leave it room.
        const float wordWidth = kBodyWidth - static_cast<float>(size);
        bool namesWhole = true;
        text = BodyText(shown, [&](const std::string& value) {
            std::string out, word;
            for (char c : value + " ") {
                if (c != ' ') {
                    word += c;
                    continue;
                }
                out += ShortenMiddle(word, wordWidth, width, &namesWhole) + ' ';
                word.clear();
            }
            out.pop_back();
            return out;
        });
        t.SetText(text);
        height = t.Layout(size, kBodyWidth).height;
        if ((height <= maxBody && namesWhole) || size - 2 < kSmallestBodySize) break;
    }
    t.SetFontSize(size);
    const float bodyHeight = std::max(330.f, std::min(height + 4, maxBody));
    const float boxHeight = bodyHeight + kAboveBody + kBelowBody;
    box->rectTransform()->SetSizeDelta({kBoxWidth, boxHeight});
    t.rectTransform()->SetSizeDelta({kBodyWidth, bodyHeight});
    t.rectTransform()->SetAnchoredPosition({0, boxHeight / 2 - kAboveBody - bodyHeight / 2});
    if (title) title->rectTransform()->SetAnchoredPosition({0, boxHeight / 2 - 60});
    if (ok) ok->gameObject()->rectTransform()->SetAnchoredPosition({0, -boxHeight / 2 + 60});
}

std::string SaveNotice_Panel::BodyText(const std::vector<SaveNotice>& notices,
                                       const std::function<std::string(const std::string&)>& fit) {
    auto v = [&fit](const std::string& value) { return fit ? fit(value) : value; };
    std::string out;
    for (const auto& n : notices) {
        if (!out.empty()) out += "\n\n";
        out += Line(2, {v(n.file), v(n.reason)});
        out += "\n";
        out += n.source == "new game" ? Line(3, {Line(6)}) : Line(3, {v(n.source)});
        out += "\n";
        out += n.moveFailed ? Line(5) : Line(4, {v(n.keptPath)});
    }
    return out;
}

void SaveNotice_Panel::Register() {
    if (!UIScreenRegistry::Contains("SaveNotice_Panel")) UIScreenRegistry::Register<SaveNotice_Panel>(Build);
}

void SaveNoticePanelPresenter::ShowSaveNotices(const std::vector<SaveNotice>& notices) {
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
