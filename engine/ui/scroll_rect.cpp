/*
 * Moves a content rect under a view rect from drags, wheel steps and its own momentum. Input
 * handlers work out a wanted anchored position, correct it by how far the content would leave the
 * view, and pass it to one setter that honours the locked axes and tells listeners. LateUpdate
 * carries on once the drag ends, springing back from an edge or gliding on with fading speed.
 * While a drag lasts it only measures the speed that the glide will start from.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_layout.h"

namespace engine::ui {

namespace {
// Shrinks an overshoot so that the pull gets stiffer the further it goes and stays below viewSize.
// With over = 100 and viewSize = 200 the ratio is 0.275, and (1 - 1 / 1.275) * 200 gives about 43.
// The sign of over is kept.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.f - 1.f / ((std::abs(over) * 0.55f / viewSize) + 1.f)) * viewSize * (over < 0 ? -1.f : 1.f);
}
}  // namespace

// Keeps its state in velocity, so the caller must hand back the same variable on each step. The
// floor on smoothTime keeps omega finite.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // The step went past the real target, so it lands exactly there and the velocity becomes 0;
    // otherwise the value would swing around the target.
    if ((original - current > 0.f) == (out > original)) {
        out = original;
        velocity = (out - original) / std::max(deltaTime, 1e-6f);
    }
    return out;
}

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.get()) return v;
    return transform()->AsRect();
}

Rect ScrollRect::ViewBounds() { return GetRect(View()); }

// Maps all four corners, not just two, because a rotated content can have its extremes at any of
// them. The result is the box around them, or an empty rect without a content or view.
Rect ScrollRect::ContentBounds() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return Rect{};
    SyncPosition(c);
    const glm::mat4 m = glm::inverse(LocalToScreenMatrix(v)) * LocalToScreenMatrix(c);
    const Rect r = GetRect(c);
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 p : {r.min(), r.max(), glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMin())}) {
        const glm::vec4 q = m * glm::vec4(p, 0, 1);
        lo = glm::min(lo, glm::vec2(q));
        hi = glm::max(hi, glm::vec2(q));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Gives the correction that brings the content back to the view's edge if it were first moved by
// delta. With a view of 0..100 and a content of -50..150, a delta of 70 gives 20..220, which
// leaves a gap at the low side, so the offset is -20. Locked axes stay 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
    glm::vec2 offset{0.f};
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    Rect cb = ContentBounds();
    // A content smaller than the view keeps its position relative to the view's pivot side.
    glm::vec2 mn = cb.min() + delta, mx = cb.max() + delta;
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        const float vmin = view.min()[a], vmax = view.max()[a];
        const float size = mx[a] - mn[a], vsize = vmax - vmin;
        if (size < vsize) {
            // Smaller content: it sits at the top (y) or the left (x) edge.
            if (a == 1) offset[a] = vmax - mx[a];
            else offset[a] = vmin - mn[a];
        } else if (mn[a] > vmin) {
            offset[a] = vmin - mn[a];
        } else if (mx[a] < vmax) {
            offset[a] = vmax - mx[a];
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    glm::vec2 cur = c->anchoredPosition;
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        SyncPosition(c);
    }
    Notify();
}

// The new value is stored before the event goes out, so a listener that sets the same position
// again does not start a loop.
void ScrollRect::Notify() {
    const glm::vec2 n = normalizedPosition();
    if (n == lastNotified_) return;
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}

glm::vec2 ScrollRect::normalizedPosition() {
    const Rect view = ViewBounds();
    const Rect cb = ContentBounds();
    glm::vec2 n{0.f};
    for (int a = 0; a < 2; ++a) {
        // The part of the content that does not fit the view. A view of 0..100 over a content of
        // -50..150 hides 100, and 50 / 100 gives 0.5. When nothing is hidden there is nothing to
        // divide by, so the answer is just 0 or 1.
        const float hidden = cb.size()[a] - view.size()[a];
        if (hidden <= 0.f) n[a] = cb.min()[a] > view.min()[a] + 0.001f ? 1.f : 0.f;
        else n[a] = (view.min()[a] - cb.min()[a]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedPositionAxis(float v, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = ViewBounds();
    const Rect cb = ContentBounds();
    const float hidden = cb.size()[axis] - view.size()[axis];
    const float wantMin = view.min()[axis] - v * hidden;
    const float offset = wantMin - cb.min()[axis];
    glm::vec2 p = c->anchoredPosition;
    p[axis] += offset;
    if (std::abs(offset) > 0.001f) {
        c->SetAnchoredPosition(p);
        SyncPosition(c);
    }
    // Leftover speed would carry the content away from the position just set.
    velocity_[axis] = 0;
    Notify();
}

// Each axis notifies on its own, so listeners can be called twice, the first time with only x
// moved.
void ScrollRect::SetNormalizedPosition(glm::vec2 v) {
    SetNormalizedPositionAxis(v.x, 0);
    SetNormalizedPositionAxis(v.y, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    ScreenPointToLocalPointInRectangle(View(), e.position, pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition;
    // Without this, the first speed measured in the drag would include movement from before it.
    prevPosition_ = contentStartPosition_;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    glm::vec2 local;
    ScreenPointToLocalPointInRectangle(View(), e.position, local);
    // Measured from the start of the drag rather than from the last event, so rounding and edge
    // corrections do not add up.
    glm::vec2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    const glm::vec2 offset = CalculateOffset(pos - content->anchoredPosition);
    pos += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        // The offset has already put pos on the edge; taking away the damped part lets it stick
        // out again by less than the pointer moved.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData&, glm::vec2 wheel) {
    if (!content) return;
    glm::vec2 d = wheel;
    // With one free axis, the stronger wheel direction drives it, so a sideways wheel still
    // scrolls a vertical list.
    if (vertical && !horizontal && std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    // Wheel up shows what is above: the content moves down.
    glm::vec2 pos = content->anchoredPosition + glm::vec2(d.x, -d.y) * scrollSensitivity * 20.f;
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition);
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt in the speed measurement below.
    if (dt <= 0) return;
    const glm::vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f))) {
        glm::vec2 pos = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float v = velocity_[a];
                // The glide's own velocity feeds the spring, so content that runs over an edge
                // slows down and returns without a jump.
                pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], v, elasticity, dt);
                if (std::abs(v) < 1) v = 0;
                velocity_[a] = v;
            } else if (inertia) {
                // The rate is what remains after one second, whatever the frame rate: at 0.135 a
                // speed of 1000 falls to 135. Below 1 it is cut to 0, as the power alone would
                // never get there.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition);
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia) {
        const glm::vec2 nv = (c->anchoredPosition - prevPosition_) / dt;
        // Blends towards the newest speed to even out jerky pointer steps: at dt = 0.02 a fifth of
        // the difference is taken, and from 0.1 up all of it.
        velocity_ = velocity_ + (nv - velocity_) * std::min(1.f, dt * 10.f);
    }
    prevPosition_ = c->anchoredPosition;
}

}  // namespace engine::ui
