/*
 * Recolours mesh vertices by position: each effect finds the lowest and highest coordinate, turns
 * a vertex's place between them into a fraction and blends two colours by it. Two effects write
 * into the helper's vertices in place, while the third works on a pooled triangle list and
 * rebuilds the mesh from it. The range spans the whole mesh, so lines of text share one gradient.
 */
#include "game/framework/widgets/text_gradient.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using engine::Color;
using engine::Color32;
using engine::ui::UIVertex;
using engine::ui::VertexHelper;

void TextGradient::ModifyMesh(VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    auto& verts = vh.vertices();
    float minX = verts[0].position.x, maxX = minX, minY = verts[0].position.y, maxY = minY;
    for (const UIVertex& v : verts) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    for (UIVertex& v : verts) {
        if (vertical) {
            // With heights from 10 to 30, a vertex at 15 gets 0.25. A flat mesh would divide by
            // zero, so it takes the bottom colour.
            const float t = maxY == minY ? 0.f : std::clamp((v.position.y - minY) / (maxY - minY), 0.f, 1.f);
            v.color = Color32(Color::Lerp(bottomColor, topColor, t));
        } else {
            const float t = maxX == minX ? 0.f : std::clamp((v.position.x - minX) / (maxX - minX), 0.f, 1.f);
            v.color = Color32(Color::Lerp(leftColor, rightColor, t));
        }
    }
}

void TextGradientEffect::ModifyMesh(VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    auto& verts = vh.vertices();
    float lo = verts[0].position.y, hi = lo;
    for (const UIVertex& v : verts) {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    // Copied before the loop overwrites it; the first vertex speaks for the whole text.
    const Color32 text = verts[0].color;
    const int b[3] = {(bottomColor.r + text.r) / 2, (bottomColor.g + text.g) / 2, (bottomColor.b + text.b) / 2};
    const int t[3] = {(topColor.r + text.r) / 2, (topColor.g + text.g) / 2, (topColor.b + text.b) / 2};
    // A flat mesh (all vertices at one height) takes the bottom colour.
    const float span = hi - lo;
    for (UIVertex& v : verts) {
        const float k = span > 0 ? std::clamp((v.position.y - lo) / span, 0.f, 1.f) : 0.f;
        // The ints are signed, so a falling channel works: 200 to 100 at k 0.25 gives 175.
        auto ch = [&](int i) { return static_cast<std::uint8_t>(static_cast<int>(b[i] + (t[i] - b[i]) * k)); };
        v.color = Color32(ch(0), ch(1), ch(2), 255);
    }
}

Color UITextTwoColorGradient::GraphicColor() const {
    if (engine::ui::Graphic* g = graphic()) return g->color();
    // White leaves a multiplied colour unchanged.
    return Color::white();
}

void UITextTwoColorGradient::ApplySolid(std::vector<UIVertex>& verts) {
    Color c = colorA;
    if (multiplyWithGraphicColor) c = c * GraphicColor();
    const Color32 c32(c);
    for (UIVertex& v : verts) v.color = c32;
}

void UITextTwoColorGradient::ModifyMesh(VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    auto list = ListPool<UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    const int axis = direction == GradientDirection::Vertical ? 1 : 0;
    // Starts reversed, so the first vertex sets both ends.
    float mn = std::numeric_limits<float>::max(), mx = std::numeric_limits<float>::lowest();
    for (const UIVertex& v : *list) {
        mn = std::min(mn, v.position[axis]);
        mx = std::max(mx, v.position[axis]);
    }
    const float extent = mx - mn;
    // Guards the division below; only a zero or vanishingly small extent counts as flat.
    const bool flat = std::abs(extent) < std::max(0.000001f * std::abs(extent), std::numeric_limits<float>::min() * 8.f);
    if (flat) {
        ApplySolid(*list);
    } else {
        const Color gc = GraphicColor();
        for (UIVertex& v : *list) {
            const float t = (v.position[axis] - mn) / extent;
            Color c = colorA + (colorB - colorA) * t;
            if (multiplyWithGraphicColor) c = c * gc;
            v.color = Color32(c);
        }
    }
    // The list is a separate copy, so the old mesh can be emptied before the coloured triangles go
    // in.
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<UIVertex>::Release(std::move(list));
}

}  // namespace game
