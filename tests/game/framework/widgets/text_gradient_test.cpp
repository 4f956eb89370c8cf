// Vertex colours the three text gradient effects compute.
#include "support/ui_test_support.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/widgets/text_gradient.h"

using namespace engine;
using namespace game;
using uitest::ScreenFixture;

namespace {
// A two-line label: several quads at different heights.
ui::Text* Label(Transform* parent, Color color) {
    // The line break gives two rows of quads, so the lowest and highest vertices lie apart and a
    // vertical gradient shows different colours at its ends.
    ui::Text* t = ui::UIFactory::AddText("Label", parent, "Top line\nBottom line", 30, {0, 0}, {400, 120}, color);
    return t;
}
// The scan starts at front(), so the mesh must hold at least one vertex. The strict comparison
// keeps the first vertex on a tie. Larger y is higher up.
Color32 LowestColour(const ui::VertexHelper& vh) {
    const ui::UIVertex* best = &vh.vertices().front();
    for (const auto& v : vh.vertices())
        if (v.position.y < best->position.y) best = &v;
    return best->color;
}
Color32 HighestColour(const ui::VertexHelper& vh) {
    const ui::UIVertex* best = &vh.vertices().front();
    for (const auto& v : vh.vertices())
        if (v.position.y > best->position.y) best = &v;
    return best->color;
}
}  // namespace

using TextGradientColours = ScreenFixture;

TEST_F(TextGradientColours, TextGradientRunsBlueToRedUpAndRedToBlueAcross) {
    ui::Text* t = Label(mgr->cameraRect.get(), Color::white());
    auto* g = t->gameObject()->AddComponent<TextGradient>();
    const auto& vh = t->GetMesh();
    ASSERT_GT(vh.currentVertCount(), 4);
    EXPECT_EQ(LowestColour(vh), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(HighestColour(vh), (Color32{255, 0, 0, 255}));
    // Setting the field alone does not rebuild the mesh. SetVerticesDirty marks it stale, and the
    // next GetMesh computes the colours across x.
    g->vertical = false;
    t->SetVerticesDirty();
    const auto& h = t->GetMesh();
    const ui::UIVertex* left = &h.vertices().front();
    const ui::UIVertex* right = left;
    for (const auto& v : h.vertices()) {
        if (v.position.x < left->position.x) left = &v;
        if (v.position.x > right->position.x) right = &v;
    }
    EXPECT_EQ(left->color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(right->color, (Color32{0, 0, 255, 255}));
}

TEST_F(TextGradientColours, TextGradientEffectMixesWithTheTextAndIsOpaque) {
    ui::Text* t = Label(mgr->cameraRect.get(), {1, 1, 1, 0.5f});
    t->gameObject()->AddComponent<TextGradientEffect>();
    const auto& vh = t->GetMesh();
    // White text at half alpha ends at 127 below and 255 above. Both ends come out with alpha 255,
    // so the text's 0.5 is not carried over.
    EXPECT_EQ(LowestColour(vh), (Color32{127, 127, 127, 255}));
    EXPECT_EQ(HighestColour(vh), (Color32{255, 255, 255, 255}));
}

TEST_F(TextGradientColours, TwoColourGradientMultipliesAndSwitchesOff) {
    ui::Text* t = Label(mgr->cameraRect.get(), Color::red());
    auto* g = t->gameObject()->AddComponent<UITextTwoColorGradient>();
    const auto& vh = t->GetMesh();
    // Red times white stays red at the bottom, and red times black is black at the top. With
    // multiplying off, the same ends show plain white and black.
    EXPECT_EQ(LowestColour(vh), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(HighestColour(vh), (Color32{0, 0, 0, 255}));
    g->multiplyWithGraphicColor = false;
    t->SetVerticesDirty();
    EXPECT_EQ(LowestColour(t->GetMesh()), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(HighestColour(t->GetMesh()), (Color32{0, 0, 0, 255}));
    g->SetEnabled(false);  // flat colour again on the next rebuild
    EXPECT_EQ(LowestColour(t->GetMesh()), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(HighestColour(t->GetMesh()), (Color32{255, 0, 0, 255}));
    // A flat mesh gets colour A (times the graphic's colour), and the list pool is reused.
    std::vector<ui::UIVertex> flat(3);
    g->multiplyWithGraphicColor = true;
    g->colorA = {0.5f, 1, 1, 1};
    g->ApplySolid(flat);
    // Red is 0.5 x 1 x 255 = 127.5, stored as 128. The red graphic has no green or blue, so those
    // channels drop to 0 although colorA has them at 1.
    EXPECT_EQ(flat[0].color, (Color32{128, 0, 0, 255}));
    EXPECT_GE(UITextTwoColorGradient::ListPool<ui::UIVertex>::Pooled(), 1u);
}
