// RectTransform: a Transform with the UI layout fields (anchors, pivot, position, size).
// The layout maths live in the UI toolkit; this class only holds the fields and marks itself
// dirty when they change.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;
    ~RectTransform() override;

    // Fields are public so the UI toolkit can read them in bulk; call MarkDirty() after
    // writing one directly (the setters below do it).
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Set when a field changes; the UI layout clears it once it has placed the rect.
    bool layoutDirty = true;

    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Offsets of the rect's corners from its anchors, derived from the fields above.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 v);

    void MarkDirty();

    // Called after any field or the transform changed (the UI toolkit installs it).
    static inline std::function<void(RectTransform&)> onChanged;

    RectTransform* AsRect() override { return this; }
    const RectTransform* AsRect() const override { return this; }

    // The UI toolkit's memo of this rect during one draw pass (see ui::RectPassScope).
    mutable glm::vec2 passRectMin{0.f}, passRectSize{0.f};
    mutable std::uint64_t passStamp = 0;

    // The local position the UI layout last wrote here (ui::SyncPosition): a position that differs
    // from it was placed by hand, and the anchored position follows it. A copy (Instantiate) starts
    // without one, as a new object the layout never placed.
    struct LayoutWritten {
        bool has = false;
        glm::vec2 position{0.f};
        LayoutWritten() = default;
        LayoutWritten(const LayoutWritten&) {}
        LayoutWritten& operator=(const LayoutWritten&) { return *this; }
    };
    LayoutWritten layoutWritten;

protected:
    RectTransform(const RectTransform& o) = default;
    void OnTransformChanged() override { MarkDirty(); }

private:
    friend struct World;
};

}  // namespace engine
