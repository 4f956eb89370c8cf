/*
 * Tracks the enabled canvases, picks out the roots in a fixed order, and works out the scale and
 * matrix that take canvas units to screen pixels. A scaler turns the screen size into a factor,
 * stores it in the canvas beside it, and then has that canvas resize its rect. The resize divides
 * by the factor, so the factor has to be written first. Group state is folded apart from this, by
 * a walk from a node up through its parents.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_layout.h"

namespace engine::ui {

namespace {
// The pointers are not owned. A canvas leaves the list when disabled and again in its destructor,
// so no entry outlives its object.
std::vector<Canvas*>& All() {
    static std::vector<Canvas*> v;
    return v;
}
}  // namespace

Canvas::~Canvas() { std::erase(All(), this); }

void Canvas::OnEnable() {
    if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
}
void Canvas::OnDisable() { std::erase(All(), this); }

// A disabled canvas higher up does not count, so switching off the outer one makes the inner one a
// root.
bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    while (p) {
        if (const Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
        p = p->parent();
    }
    return true;
}

// The result is overwritten on the way up, so the topmost enabled canvas wins. With none above, it
// is this canvas, even a disabled one.
Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

glm::mat4 Canvas::CanvasToScreen() const {
    const glm::vec2 screen = Screen::size();
    if (renderMode == RenderMode::WorldSpace) {
        // World canvases: the transform's world matrix through the camera's (orthographic) view.
        const Camera* cam = worldCamera.get() ? worldCamera.get() : Camera::main();
        const glm::mat4 world = transform()->localToWorldMatrix();
        if (!cam) return world;
        return cam->View().WorldToScreenMatrix(Screen::size()) * world;
    }
    const RectTransform* rt = transform()->AsRect();
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const float s = scaleFactor > 0 ? scaleFactor : 1.f;
    // Scales first, then moves the origin to the pivot. With a centre pivot, a 720x1280 screen and
    // a factor of 2, canvas point (10, 0) lands on pixel (380, 640).
    return glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(pivot * screen, 0.f)), glm::vec3(s, s, 1.f));
}

void Canvas::UpdateRootRect() {
    if (renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = transform()->AsRect();
    if (!rt) return;
    const float s = scaleFactor > 0 ? scaleFactor : 1.f;
    const glm::vec2 size = glm::vec2(Screen::size()) / s;
    // Written on a difference alone, so a steady screen does not mark the rect dirty again.
    if (rt->sizeDelta != size || rt->anchorMin != rt->anchorMax) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = size;
        rt->MarkDirty();
    }
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    RootCanvases(out);
    return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : All())
        if (!c->IsDead() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Instance ids are unique, so the order is total: std::sort (no buffer, unlike stable_sort).
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Both sizes are kept at 1 or more, so the division and the logarithms below stay finite for
    // an empty screen.
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.f));
    screen = glm::max(screen, glm::vec2(1.f));
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    // Blending the logarithms gives a geometric mean. For 1440x1280 against 720x1280, match 0
    // gives 2, match 1 gives 1, and match 0.5 gives about 1.41, not 1.5.
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasScaler::Apply() {
    Canvas* c = GetComponent<Canvas>();
    if (!c) return;
    c->scaleFactor = ComputeScaleFactor(Screen::size());
    c->UpdateRootRect();
}

GroupState GroupStateOf(const Transform* t) {
    GroupState s;
    for (const Transform* cur = t; cur; cur = cur->parent()) {
        // The components are walked in place: this runs for every selectable every frame, so
        // an object that never had a group is passed over without a look at its list.
        if (!cur->gameObject()->MayHaveKind(KindBitOf<CanvasGroup>())) continue;
        for (const auto& c : cur->gameObject()->components()) {
            if (!c->HasKind(KindBitOf<CanvasGroup>()) || c->IsDead()) continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Its own values are already folded in. Alpha 0.5 below another 0.5 gives 0.25, but
            // 0.5 when the lower group ignores its parents.
            if (g->ignoreParentGroups) return s;
        }
    }
    return s;
}

}  // namespace engine::ui
