// RectTransform layout maths: rects from anchors, pivot and size; positions kept in step with the
// transform; local <-> screen conversions.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/rect_transform.h"
#include "engine/math/rect.h"

namespace engine::ui {

class Canvas;

// The rect of `rt` in its own local space (origin at its pivot). A RectTransform whose parent has
// no RectTransform takes its size from sizeDelta.
Rect GetRect(const RectTransform* rt);
// While one is alive, every RectTransform's rect is computed once and reused (the UI draw pass,
// when no layout runs and nothing moves). Nested scopes share the outer one.
class RectPassScope {
public:
    RectPassScope();
    ~RectPassScope();
    RectPassScope(const RectPassScope&) = delete;
    RectPassScope& operator=(const RectPassScope&) = delete;

private:
    bool outer_;
};
// The parent's rect, or an empty rect at the origin for a root.
Rect ParentRect(const RectTransform* rt);
// Where the anchors put the pivot inside the parent's rect (before anchoredPosition).
glm::vec2 AnchorReference(const Rect& parentRect, const RectTransform* rt);
// Size of the rect from the parent rect, anchors and sizeDelta.
glm::vec2 RectSize(const Rect& parentRect, const RectTransform* rt);

// Writes localPosition.xy from the anchors and anchoredPosition; when game code moved the
// localPosition itself since the last call, anchoredPosition follows it instead.
void SyncPosition(RectTransform* rt);
void SyncPosition(RectTransform* rt, const Rect& parentRect);

// Local TRS matrix of a transform.
glm::mat4 LocalMatrix(const Transform* t);
// Matrix from `t`'s local space to screen pixels (y up), through its canvas.
glm::mat4 LocalToScreenMatrix(const Transform* t);
// Screen pixel (y up) -> local point of `rt` (on its z = 0 plane, whichever way the plane faces
// the camera). False when the plane is seen edge-on.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, glm::vec2 screen, glm::vec2& local);
bool RectangleContainsScreenPoint(const RectTransform* rt, glm::vec2 screen);
// Screen-space bounds of a rect under a local-to-screen matrix (its four corners' box).
Rect ToScreenBounds(const glm::mat4& m, const Rect& r);
// Screen-space bounding box of `rt` (pixels, y up).
Rect ScreenRect(const RectTransform* rt);
// Bounding box of `rt`'s rect in the local space of `ancestor` (origin at its pivot), positions
// brought up to date on the way; `rt`'s own rect when `ancestor` is not above it. Scroll views
// use it to bring an entry into view.
Rect BoundsRelativeTo(RectTransform* rt, const Transform* ancestor);

// Convenience setters used by widgets and game helpers.
void SetSizeWithCurrentAnchors(RectTransform* rt, int axis, float size);
void Stretch(RectTransform* rt);  // anchors 0..1, offsets 0
void Place(RectTransform* rt, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size);

}  // namespace engine::ui
