/*
 * Stores layout fields and reports each change through one path: a setter writes its field, then
 * MarkDirty raises the flag and calls the shared hook if one is installed. The corner offsets are
 * not stored, so their setters solve back to size and position.
 */
#include "engine/core/rect_transform.h"

namespace engine {

RectTransform::~RectTransform() = default;

void RectTransform::MarkDirty() {
    layoutDirty = true;
    if (onChanged) onChanged(*this);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    anchorMin = v;
    MarkDirty();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    anchorMax = v;
    MarkDirty();
}
void RectTransform::SetPivot(glm::vec2 v) {
    pivot = v;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    anchoredPosition = v;
    MarkDirty();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    sizeDelta = v;
    MarkDirty();
}

// Moving one corner keeps the other where it is, as the editor does.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    // With pivot 0.5, size 100 and position 0, the corners are -50 and 50. Setting the minimum to
    // -30 gives off 20, size 80 and position 10, and the maximum stays 50.
    glm::vec2 off = v - offsetMin();
    sizeDelta -= off;
    anchoredPosition += off * (glm::vec2(1.0f) - pivot);
    MarkDirty();
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 off = v - offsetMax();
    sizeDelta += off;
    anchoredPosition += off * pivot;
    MarkDirty();
}

glm::vec3 RectTransform::anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPosition().z}; }
void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
    anchoredPosition = {v.x, v.y};
    // Local x and y are written back unchanged; only z is taken from v.
    glm::vec3 lp = localPosition();
    lp.z = v.z;
    SetLocalPosition(lp);
    MarkDirty();
}

}  // namespace engine
