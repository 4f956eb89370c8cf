// Auto layout: layout elements, horizontal / vertical / grid groups and the content-size fitter.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Overrides what a node asks of its parent's layout group (negative values: not set).
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Behaviour {
public:
    using KindOwner = LayoutGroup;
    LayoutGroup() { AddKind(KindBitOf<LayoutGroup>()); }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Preferred size of the group from its children (after the children's own layout).
    virtual glm::vec2 CalculatePreferredSize() = 0;
    // Places the children inside the group's rect.
    virtual void SetChildren() = 0;

protected:
    // The children the group places, in order (kept in the group: a steady layout pass allocates
    // nothing; valid until the next call on this group).
    std::vector<RectTransform*>& LayoutChildren() const;
    // Position from the start edge (left for x, top for y) and size along one axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    float AlignOffset(int axis, float freeSpace) const;

private:
    mutable std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    glm::vec2 CalculatePreferredSize() override;
    void SetChildren() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0 horizontal, 1 vertical
    std::vector<glm::vec2> sizes_;  // the children's sizes during one SetChildren
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.f, 100.f};
    glm::vec2 spacing{0.f, 0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    glm::vec2 CalculatePreferredSize() override;
    void SetChildren() override;
    // Columns and rows the children take for the current width.
    glm::ivec2 GridShape(int count) const;
};

class ContentSizeFitter : public Behaviour {
public:
    using KindOwner = ContentSizeFitter;
    ContentSizeFitter() { AddKind(KindBitOf<ContentSizeFitter>()); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// Preferred size of a node for its parent's layout: LayoutElement, else its group, else the
// largest preferred size of its graphics.
glm::vec2 PreferredSizeOf(RectTransform* rt);

class LayoutRebuilder {
public:
    // Runs the layout of every canvas now (positions and sizes are current when it returns).
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
};

}  // namespace engine::ui
