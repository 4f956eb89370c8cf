/*
 * Turns anchors, pivot and sizeDelta into rects, and chains local matrices up to a root canvas to
 * convert to and from screen pixels. GetRect works upwards through ParentRect until it meets a
 * node without a RectTransform parent, whose size comes from the screen or from sizeDelta. A rect
 * is relative to its own pivot; its place in the parent lives in localPosition, which SyncPosition
 * derives from the anchors, so matrices are current only after that has run. During a
 * RectPassScope, GetRect keeps its results in the RectTransforms, and later edits to a stored one
 * go unseen until the scope ends.
 */
#include "engine/ui/rect_layout.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

// With an empty parent rect the anchors contribute nothing, which leaves sizeDelta as the whole
// size.
Rect ParentRect(const RectTransform* rt) {
    const Transform* p = rt->parent();
    const RectTransform* prt = p ? p->AsRect() : nullptr;
    if (!prt) return Rect{};
    return GetRect(prt);
}

// sizeDelta is added to the span between the anchors: a parent 200 wide, anchors 0.25 and 0.75 and
// sizeDelta 20 give 120. A negative sizeDelta insets the rect.
glm::vec2 RectSize(const Rect& parentRect, const RectTransform* rt) {
    return parentRect.size() * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
}

// The pivot picks the point between the two anchors. For a parent from -100 to 100, anchors 0 and
// 1 and pivot 0.5, that is 0.
glm::vec2 AnchorReference(const Rect& parentRect, const RectTransform* rt) {
    const glm::vec2 aMin = parentRect.position() + parentRect.size() * rt->anchorMin;
    const glm::vec2 aMax = parentRect.position() + parentRect.size() * rt->anchorMax;
    return aMin + (aMax - aMin) * rt->pivot;
}

namespace {
std::uint64_t g_passStamp = 0;  // 0: no pass, compute every time
// Only counts up, so rects stored in an earlier pass stop matching without being cleared. It is
// raised before use, which keeps the first stamp off the reserved 0.
std::uint64_t g_nextStamp = 0;
Rect ComputeRect(const RectTransform* rt);
}  // namespace

RectPassScope::RectPassScope() : outer_(g_passStamp == 0) {
    if (outer_) g_passStamp = ++g_nextStamp;
}
RectPassScope::~RectPassScope() {
    // An inner scope must leave the stamp alone, since the outer one is still reading stored
    // rects.
    if (outer_) g_passStamp = 0;
}

Rect GetRect(const RectTransform* rt) {
    if (!rt) return Rect{};
    if (g_passStamp == 0) return ComputeRect(rt);
    // ComputeRect comes back here for the parent, so siblings share one computation of the chain
    // above them.
    if (rt->passStamp != g_passStamp) {
        const Rect r = ComputeRect(rt);
        rt->passRectMin = r.position();
        rt->passRectSize = r.size();
        rt->passStamp = g_passStamp;
    }
    return Rect(rt->passRectMin, rt->passRectSize);
}

namespace {
Rect ComputeRect(const RectTransform* rt) {
    const Transform* p = rt->parent();
    if (!p || !p->AsRect()) {
        // A root canvas covers the screen at its scale, even before the first UI pass sized it.
        if (const Canvas* c = rt->gameObject()->GetComponent<Canvas>(); c && c->renderMode != RenderMode::WorldSpace) {
            float scale = c->scaleFactor;
            // An enabled scaler is asked for the factor directly, because scaleFactor may not hold
            // it yet. A 1920 x 1080 screen at scale 2 gives 960 x 540. World-space canvases skip
            // this and use sizeDelta.
            if (const auto* sc = rt->gameObject()->GetComponent<CanvasScaler>(); sc && sc->enabled())
                scale = sc->ComputeScaleFactor(Screen::size());
            const glm::vec2 size = glm::vec2(Screen::size()) / (scale > 0 ? scale : 1.f);
            return Rect(-size * rt->pivot, size);
        }
    }
    const glm::vec2 size = RectSize(ParentRect(rt), rt);
    // Shifting by -size * pivot puts the pivot at the local origin.
    return Rect(-size * rt->pivot, size);
}
}  // namespace

void SyncPosition(RectTransform* rt) { SyncPosition(rt, ParentRect(rt)); }

// Compares localPosition with the value stored by the last call to tell which side changed. With
// reference 100 and anchoredPosition 20 it writes 120; if the transform is then moved to 150,
// anchoredPosition becomes 50. A direct move wins over an anchoredPosition edit made since the
// last call. On the first call nothing is stored yet, so the anchors decide.
void SyncPosition(RectTransform* rt, const Rect& parentRect) {
    const glm::vec2 ref = AnchorReference(parentRect, rt);
    const glm::vec3 cur = rt->localPosition();
    RectTransform::LayoutWritten& written = rt->layoutWritten;
    if (written.has && glm::vec2(cur) != written.position) {
        // Someone placed the transform directly: the anchored position follows.
        rt->anchoredPosition = glm::vec2(cur) - ref;
        written.position = glm::vec2(cur);
        return;
    }
    const glm::vec2 want = ref + rt->anchoredPosition;
    // Layout owns only x and y; z is carried over.
    if (glm::vec2(cur) != want) rt->SetLocalPosition({want.x, want.y, cur.z});
    written.has = true;
    written.position = want;
}

glm::mat4 LocalMatrix(const Transform* t) {
    const glm::vec3 p = t->localPosition();
    const glm::quat q = t->localRotation();
    const glm::vec3 s = t->localScale();
    // Most UI rects are neither turned nor scaled: for those the product below is the translation
    // itself, bit for bit (its sums turn a position's -0 into +0), so it is written out at once.
    const auto plusZero = [](float v) { return std::bit_cast<std::uint32_t>(v) == 0u; };
    // A -0 in the rotation could change zero signs in the product, and an infinite or NaN position
    // would spread into other elements, so both take the full route.
    if (q.w == 1.f && plusZero(q.x) && plusZero(q.y) && plusZero(q.z) && s.x == 1.f && s.y == 1.f && s.z == 1.f &&
        std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) {
        glm::mat4 m(1.f);
        m[3] = glm::vec4(p.x == 0.f ? 0.f : p.x, p.y == 0.f ? 0.f : p.y, p.z == 0.f ? 0.f : p.z, 1.f);
        return m;
    }
    glm::mat4 m = glm::translate(glm::mat4(1.f), p);
    m = m * glm::mat4_cast(q);
    return glm::scale(m, s);
}

// Each parent's matrix goes on the left, so the node's own transform applies first. The walk ends
// at the root canvas without multiplying in its local matrix, as CanvasToScreen takes over from
// there; nested canvases count as ordinary nodes.
glm::mat4 LocalToScreenMatrix(const Transform* t) {
    glm::mat4 m(1.f);
    const Transform* cur = t;
    while (cur) {
        const Canvas* c = cur->gameObject()->GetComponent<Canvas>();
        if (c && c->isRootCanvas()) return c->CanvasToScreen() * m;
        m = LocalMatrix(cur) * m;
        cur = cur->parent();
    }
    return m;  // no canvas: world space as is
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, glm::vec2 screen, glm::vec2& local) {
    // The point of the rect's z = 0 plane that shows at `screen`: solve the two screen equations
    // for local x and y (the depth is whatever it is there). Inverting the matrix at screen
    // depth 0 instead is right only for planes facing the camera; a plate lying on the ground
    // under the tilted world camera would be missed.
    const glm::mat4 m = LocalToScreenMatrix(rt);
    // Multiplying screen = xy / w by w leaves two linear equations, a*x + b*y = e and c*x + d*y =
    // f, solved by Cramer's rule. For scale 2 and offset 100, screen x 140 gives e = 40 and local
    // x = 20.
    const float a = m[0][0] - screen.x * m[0][3], b = m[1][0] - screen.x * m[1][3];
    const float c = m[0][1] - screen.y * m[0][3], d = m[1][1] - screen.y * m[1][3];
    const float e = screen.x * m[3][3] - m[3][0], f = screen.y * m[3][3] - m[3][1];
    const float det = a * d - b * c;
    // `local` is left unwritten here, so callers must check the result first.
    if (std::abs(det) < 1e-12f) return false;  // the plane is seen edge-on
    local = {(e * d - b * f) / det, (a * f - e * c) / det};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rt, glm::vec2 screen) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screen, local)) return false;
    const Rect r = GetRect(rt);
    // All four edges count as inside, so a point on the border of two touching rects hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect ToScreenBounds(const glm::mat4& m, const Rect& r) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : {r.min(), glm::vec2(r.xMax(), r.yMin()), r.max(), glm::vec2(r.xMin(), r.yMax())}) {
        const glm::vec4 p = m * glm::vec4(c, 0.f, 1.f);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rect ScreenRect(const RectTransform* rt) { return ToScreenBounds(LocalToScreenMatrix(rt), GetRect(rt)); }

// Solves RectSize for sizeDelta: size 120 under a parent 200 wide with anchors 0.25 and 0.75 gives
// 20. It holds for the parent's present size; with spread anchors the rect still follows later
// changes.
void SetSizeWithCurrentAnchors(RectTransform* rt, int axis, float size) {
    const Rect pr = ParentRect(rt);
    glm::vec2 sd = rt->sizeDelta;
    sd[axis] = size - pr.size()[axis] * (rt->anchorMax[axis] - rt->anchorMin[axis]);
    rt->SetSizeDelta(sd);
}

// The pivot is kept, since with zero offsets the rect covers the parent whatever the pivot is.
// Writing the fields directly is why MarkDirty is called by hand.
void Stretch(RectTransform* rt) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
    rt->MarkDirty();
}

// Both anchors share one point, so the size doesn't depend on the parent. Anchor and pivot {1, 1}
// with pos {-10, -10} put the rect's top right corner 10 units inside the parent's.
void Place(RectTransform* rt, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    rt->MarkDirty();
}

Rect BoundsRelativeTo(RectTransform* rt, const Transform* ancestor) {
    const Rect r = GetRect(rt);
    glm::mat4 m(1.f);
    bool reached = false;
    for (Transform* t = rt; t; t = t->parent()) {
        if (t == ancestor) {
            reached = true;
            break;
        }
        // Must come before LocalMatrix, which reads the localPosition this may rewrite. The
        // ancestor itself is neither synced nor multiplied in, so the result stays in its local
        // space.
        if (RectTransform* r2 = t->AsRect()) SyncPosition(r2);
        m = LocalMatrix(t) * m;
    }
    // A null or unrelated ancestor ends up here, after the whole chain up to the root has been
    // synced.
    if (!reached) return r;
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = m * glm::vec4(corners[i], 0.f, 1.f);
        if (i == 0 || p.x < xmin) xmin = p.x;
        if (i == 0 || p.y < ymin) ymin = p.y;
        if (i == 0 || p.x > xmax) xmax = p.x;
        if (i == 0 || p.y > ymax) ymax = p.y;
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

}  // namespace engine::ui
