/*
 * Sizes and places the children of row, column and grid groups by rewriting their anchors,
 * sizeDelta and anchoredPosition. Measuring runs upwards: PreferredSizeOf asks a node's own group
 * first, so nested groups recurse down to their leaves. Placing runs downwards: SetChildren
 * divides the group's current rect and writes each child one axis at a time through
 * SetChildAlongAxis. It leaves the group's own rect alone, so an outer group has to be placed
 * before the groups inside it. Both passes share the one child list that LayoutChildren refills.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// Returns the group's own list by reference, so a second call on the same group,
// CalculatePreferredSize included, rewrites what the first caller still holds. Measuring a child
// fills that child's list, not this one.
std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*>& out = children_;
    out.clear();
    for (Transform* ch : transform()->children()) {
        RectTransform* rt = ch->AsRect();
        if (!rt || !ch->gameObject()->activeInHierarchy()) continue;
        // ignoreLayout counts only while its LayoutElement is enabled; a disabled one leaves the
        // node in the layout.
        if (LayoutElement* le = ch->gameObject()->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Pins both anchors to the left or top edge, which makes sizeDelta the plain size, and moves from
// that edge to the pivot. With pos 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30, as y
// points up. The child's former anchors on that axis are lost.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (axis == 0) {
        child->anchorMin.x = child->anchorMax.x = 0.f;
        child->sizeDelta.x = size;
        child->anchoredPosition.x = pos + size * child->pivot.x;
    } else {
        child->anchorMin.y = child->anchorMax.y = 1.f;
        child->sizeDelta.y = size;
        child->anchoredPosition.y = -pos - size * (1.f - child->pivot.y);
    }
    child->MarkDirty();
}

// Reads the alignment as a cell of a 3 by 3 table: the remainder is the column, the quotient the
// row. Value 5 gives column 2 (factor 1) and row 1 (factor 0.5). Negative free space gives a
// negative offset, so centred content that is too large spills equally over both edges.
float LayoutGroup::AlignOffset(int axis, float freeSpace) const {
    const int a = static_cast<int>(childAlignment);
    const float k = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    return freeSpace * k;
}

// An enabled group replaces the graphics' sizes altogether. LayoutElement comes last and works per
// axis: preferred overrides, then min raises. A graphic 80 wide with preferredWidth 50 and
// minWidth 60 ends at 60. Zero counts as set.
glm::vec2 PreferredSizeOf(RectTransform* rt) {
    GameObject* go = rt->gameObject();
    glm::vec2 pref{0.f};
    bool fromGroup = false;
    if (LayoutGroup* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) {
        pref = g->CalculatePreferredSize();
        fromGroup = true;
    }
    if (!fromGroup) {
        const std::uint32_t graphicKind = KindBitOf<Graphic>();
        for (auto& c : go->components()) {
            // The kind bit is what makes the static_cast below valid, so this test must stay ahead
            // of it.
            if (!c->HasKind(graphicKind) || c->IsDead()) continue;
            auto* gr = static_cast<Graphic*>(c.get());
            if (gr->enabled()) pref = glm::max(pref, glm::vec2(gr->preferredWidth(), gr->preferredHeight()));
        }
    }
    if (LayoutElement* le = go->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) pref.x = le->preferredWidth;
        if (le->preferredHeight >= 0) pref.y = le->preferredHeight;
        if (le->minWidth >= 0) pref.x = std::max(pref.x, le->minWidth);
        if (le->minHeight >= 0) pref.y = std::max(pref.y, le->minHeight);
    }
    return pref;
}

// Adds sizes along the axis and takes the largest across it. Children of 30 and 50 with spacing 10
// and padding 5 + 5 ask for 100. On an axis the group doesn't control, the child's present rect is
// used instead of its preference.
glm::vec2 HorizontalOrVerticalLayoutGroup::CalculatePreferredSize() {
    const auto& kids = LayoutChildren();
    const bool control[2] = {childControlWidth, childControlHeight};
    float along = 0, across = 0;
    for (RectTransform* c : kids) {
        const glm::vec2 size = glm::vec2(control[0] ? PreferredSizeOf(c).x : GetRect(c).width,
                                         control[1] ? PreferredSizeOf(c).y : GetRect(c).height);
        along += size[axis_];
        across = std::max(across, size[1 - axis_]);
    }
    if (kids.size() > 1) along += spacing * static_cast<float>(kids.size() - 1);
    glm::vec2 out;
    out[axis_] = along + static_cast<float>(axis_ == 0 ? padding.horizontal() : padding.vertical());
    out[1 - axis_] = across + static_cast<float>(axis_ == 0 ? padding.vertical() : padding.horizontal());
    return out;
}

void HorizontalOrVerticalLayoutGroup::SetChildren() {
    auto& kids = LayoutChildren();
    if (kids.empty()) return;
    // Reverses the shared list in place; the next LayoutChildren call rebuilds it in hierarchy
    // order, so repeated passes don't flip back and forth.
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const Rect r = GetRect(transform()->AsRect());
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const float padStart[2] = {static_cast<float>(padding.left), static_cast<float>(padding.top)};
    const float inner[2] = {r.width - padding.horizontal(), r.height - padding.vertical()};
    const int A = axis_, C = 1 - axis_;

    std::vector<glm::vec2>& sizes = sizes_;
    sizes.clear();
    float total = 0;
    // Every child is measured before one is moved, because the free space depends on the total.
    for (RectTransform* c : kids) {
        const glm::vec2 pref = PreferredSizeOf(c);
        const Rect cr = GetRect(c);
        glm::vec2 s{control[0] ? pref.x : cr.width, control[1] ? pref.y : cr.height};
        sizes.push_back(s);
        total += s[A];
    }
    total += spacing * static_cast<float>(kids.size() - 1);
    const float free = inner[A] - total;
    float extra = 0, pos = padStart[A];
    // Inner width 300 with children 50 and 70 and spacing 10 leaves 170, so each slot grows by 85.
    // When the children overflow, nothing shrinks and the alignment offset applies instead.
    if (expand[A] && free > 0) extra = free / static_cast<float>(kids.size());
    else pos += AlignOffset(A, free);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        RectTransform* c = kids[i];
        glm::vec2 s = sizes[i];
        float slot = s[A] + extra;
        // A controlled child fills its slot. Otherwise it keeps its size and is aligned within the
        // slot: 40 in a slot of 100, centred, starts 30 further on.
        if (control[A]) {
            s[A] = slot;
            SetChildAlongAxis(c, A, pos, s[A]);
        } else {
            SetChildAlongAxis(c, A, pos + (slot - s[A]) * (A == 0 ? (static_cast<int>(childAlignment) % 3) * 0.5f
                                                                    : (static_cast<int>(childAlignment) / 3) * 0.5f),
                              s[A]);
        }
        // Cross axis.
        float cs = s[C];
        // Force expand changes the cross size only for controlled children; uncontrolled ones keep
        // theirs and may reach past the padding.
        if (control[C]) cs = expand[C] ? inner[C] : std::min(cs, inner[C]);
        SetChildAlongAxis(c, C, padStart[C] + AlignOffset(C, inner[C] - cs), cs);
        pos += slot + spacing;
    }
}

// Divides rounding up: 7 children in 3 columns need 3 rows. Both results are at least 1, even for
// no children, so callers can divide by the column count.
glm::ivec2 GridLayoutGroup::GridShape(int count) const {
    count = std::max(count, 0);
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = std::max(1, (count + cols - 1) / cols);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = std::max(1, (count + rows - 1) / rows);
    } else {
        const float w = GetRect(transform()->AsRect()).width - padding.horizontal();
        // n columns have n - 1 gaps, so one spacing is added to the width before dividing: 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from
        // dropping a column that fits exactly.
        cols = std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = std::max(1, (count + cols - 1) / cols);
    }
    return {cols, rows};
}

glm::vec2 GridLayoutGroup::CalculatePreferredSize() {
    const int n = static_cast<int>(LayoutChildren().size());
    glm::ivec2 shape = GridShape(n);
    // A wide group may have room for more columns than it has children; only the filled ones count
    // towards the preferred size.
    if (constraint == Constraint::Flexible) shape = {std::max(1, std::min(n, shape.x)), shape.y};
    return {padding.horizontal() + shape.x * cellSize.x + std::max(0, shape.x - 1) * spacing.x,
            padding.vertical() + shape.y * cellSize.y + std::max(0, shape.y - 1) * spacing.y};
}

void GridLayoutGroup::SetChildren() {
    const auto& kids = LayoutChildren();
    if (kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    const glm::ivec2 shape = GridShape(n);
    // Columns without a child are left out of the block's width, so a single short row is still
    // centred or right-aligned by what it holds.
    const int usedCols = std::min(shape.x, n);
    const Rect r = GetRect(transform()->AsRect());
    const float blockW = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
    const float blockH = shape.y * cellSize.y + std::max(0, shape.y - 1) * spacing.y;
    const float x0 = padding.left + AlignOffset(0, r.width - padding.horizontal() - blockW);
    const float y0 = padding.top + AlignOffset(1, r.height - padding.vertical() - blockH);
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row under each constraint: with 3 columns, child 5 lands in column 2,
        // row 1. An incomplete last row starts at the block's left edge.
        const int col = i % shape.x, row = i / shape.x;
        SetChildAlongAxis(kids[static_cast<std::size_t>(i)], 0, x0 + col * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(kids[static_cast<std::size_t>(i)], 1, y0 + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

// The argument plays no part, so a call for one small node costs a full pass; make several changes
// first and call once.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform*) { UISystem::Prepare(true); }

}  // namespace engine::ui
