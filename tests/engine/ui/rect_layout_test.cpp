// Canvas scaling, rect maths, auto layout.
#include "support/ui_fixture.h"

#include <cstring>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera_component.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_layout.h"

using namespace engine;
using namespace engine::ui;
using uitest::UIFixture;

// Checks the path from window size to scale factor, from anchors to rects, and from layout groups
// to child positions. Most tests set fields on nodes under the fixture's root, run
// UISystem::Prepare to lay the canvas out, then compare rects in local or screen space with
// hand-worked numbers. GetRect and BoundsRelativeTo are also read with no pass in between, since
// they must follow the fields at once, while local positions set by anchors or groups are read
// after Prepare. The last tests cover a world-space canvas seen through a camera and the exact
// bits of a rect's local matrix.
TEST(UICanvasScaler, MatchesWidthOrHeightOnALogScale) {
    CanvasScaler s;
    s.referenceResolution = {720, 1280};
    struct Case {
        glm::vec2 screen;
        float match, factor;
    };
    // The width and height ratios are blended as logarithms: 1440x1280 gives ratios 2 and 1, and
    // halfway between them is the square root of 2, not 1.5. With match 1 only height counts, so
    // 1800 / 1280 = 1.40625. The empty screen expects 1 / 720, as if it were one pixel wide.
    for (const Case& c : {Case{{720, 1280}, 0, 1.f}, Case{{1080, 1920}, 0, 1.5f}, Case{{1080, 1800}, 1, 1.40625f},
                          Case{{1080, 2400}, 0, 1.5f}, Case{{1440, 1280}, 0.5f, std::sqrt(2.f)}, Case{{0, 0}, 0, 1.f / 720}}) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

using UIRect = UIFixture;

TEST_F(UIRect, AnchorsPivotAndSizeGiveTheRectAndFollowTheWindow) {
    // Both axes give 1.5 here (1080 / 720 and 1920 / 1280), so the root stays 720x1280 in canvas
    // units whichever side is matched.
    Screen::SetSizeOverride(glm::ivec2(1080, 1920));
    UISystem::Prepare(true);
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1.5f);
    EXPECT_EQ(GetRect(root->AsRect()).size(), glm::vec2(720, 1280));

    GameObject* a = GameObject::CreateUI("A", root);
    RectTransform* rt = a->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0.5f};
    rt->pivot = {0, 1};
    // With stretched anchors sizeDelta is added to the anchor box: 720 - 20 = 700 wide and 1280 x
    // 0.5 + 10 = 650 high.
    rt->sizeDelta = {-20, 10};
    rt->anchoredPosition = {5, 0};
    rt->MarkDirty();
    const Rect r = GetRect(rt);
    EXPECT_EQ(r.size(), glm::vec2(700, 650));
    // The rect is relative to the pivot, so pivot (0, 1) puts its left edge at 0 and its bottom a
    // full height below, at -650.
    EXPECT_EQ(r.position(), glm::vec2(0, -650));
    UISystem::Prepare(true);
    // Pivot (0,1) sits at the anchor box's top-left + (5, 0): x -360+5, y 0 in canvas units.
    EXPECT_EQ(glm::vec2(rt->localPosition()), glm::vec2(-355, 0));
    // Screen space starts at the bottom left and is scaled by 1.5: x is (-355 + 360) x 1.5 = 7.5,
    // and the top is (0 + 640) x 1.5 = 960.
    const Rect sr = ScreenRect(rt);
    EXPECT_NEAR(sr.xMin(), 7.5f, 1e-3f);
    EXPECT_NEAR(sr.yMax(), 960.f, 1e-3f);

    // Moving the transform directly moves the anchored position with it.
    rt->SetLocalPosition({-300, 10, 0});
    UISystem::Prepare(true);
    // The anchor point is at (-360, 0) in the root, so local (-300, 10) reads back as anchored
    // (60, 10).
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(60, 10));

    // A zero-sized window is clamped, never a division by zero.
    Screen::SetSizeOverride(glm::ivec2(0, 0));
    UISystem::Prepare(true);
    EXPECT_GT(canvas->scaleFactor, 0.f);
}

TEST_F(UIRect, ScreenPointsMapBackIntoLocalSpace) {
    GameObject* a = UIFactory::Node("A", root, {100, -200}, {50, 40});
    a->transform()->SetLocalScale({2, 2, 1});
    UISystem::Prepare(true);
    glm::vec2 local;
    // The node's centre is on screen at (360 + 100, 640 - 200) = (460, 440). Its scale of 2 halves
    // the pixel offset, so (10, 4) becomes (5, 2).
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(a->rectTransform(), {460 + 10, 440 + 4}, local));
    EXPECT_NEAR(local.x, 5.f, 1e-3f);
    EXPECT_NEAR(local.y, 2.f, 1e-3f);
    // Scaled by 2, the 50-wide node reaches 50 pixels to each side, so 49 is inside and 51
    // outside.
    EXPECT_TRUE(RectangleContainsScreenPoint(a->rectTransform(), {460 + 49, 440}));
    EXPECT_FALSE(RectangleContainsScreenPoint(a->rectTransform(), {460 + 51, 440}));
}

TEST_F(UIRect, BoundsRelativeToAnAncestorFollowAnchoredPositionsNotYetLaidOut) {
    // A scroll content 300 tall, top-anchored, with an entry 100 tall placed 150 below its top.
    GameObject* content = UIFactory::Node("Content", root, {0, 0}, {400, 300});
    GameObject* holder = UIFactory::Node("Holder", content->transform(), {0, 0}, {400, 300});
    GameObject* entry = UIFactory::Node("Entry", holder->transform(), {0, 0}, {200, 100});
    RectTransform* rt = entry->rectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -150};  // set by code, no layout pass since
    // No Prepare follows on purpose: the bounds below must come from the anchored position, not
    // from a local position left by an earlier pass.
    rt->MarkDirty();
    holder->transform()->SetLocalScale({1, 1, 1});
    const Rect b = BoundsRelativeTo(rt, content->transform());
    EXPECT_NEAR(b.xMin(), -100.f, 1e-3f);
    EXPECT_NEAR(b.yMax(), 150.f - 150.f, 1e-3f);  // the content's top is at +150 from its pivot
    EXPECT_NEAR(b.yMin(), -100.f, 1e-3f);
    // Not under the ancestor: its own rect.
    GameObject* other = UIFactory::Node("Other", root, {0, 0}, {10, 10});
    EXPECT_EQ(BoundsRelativeTo(rt, other->transform()).size(), GetRect(rt).size());
}

using UILayoutGroups = UIFixture;

TEST_F(UILayoutGroups, VerticalGroupStacksWithPaddingAndSpacingAndTheFitterSizesIt) {
    GameObject* list = UIFactory::Node("List", root, {0, 0}, {300, 10});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 5, 7};
    v->spacing = 4;
    v->childControlHeight = true;
    v->childControlWidth = true;
    // Without forced expansion the items keep their preferred heights of 20, 30 and 40, which the
    // sums below rely on.
    v->childForceExpandHeight = false;
    auto* fit = list->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        GameObject* item = UIFactory::Node("Item" + std::to_string(i), list->transform());
        auto* le = item->AddComponent<LayoutElement>();
        le->preferredHeight = 20.f + 10.f * i;
    }
    UISystem::Prepare(true);
    // Top padding, three items with two gaps, and bottom padding make 110, replacing the height of
    // 10 the list was created with.
    EXPECT_FLOAT_EQ(GetRect(list->rectTransform()).height, 5 + 20 + 4 + 30 + 4 + 40 + 7);
    const auto* kids = &list->transform()->children();
    // Top of each item below the list's top edge.
    float expectTop = 5;
    for (int i = 0; i < 3; ++i) {
        RectTransform* c = (*kids)[static_cast<std::size_t>(i)]->AsRect();
        const Rect r = GetRect(c);
        // The controlled width is the list's 300 less 10 of padding on the left and on the right.
        EXPECT_FLOAT_EQ(r.width, 280.f);
        EXPECT_FLOAT_EQ(r.height, 20.f + 10.f * i);
        // The child's position plus its rect's yMax is its top edge in the list's space. The
        // expected distances from the list's top are 5, then 5 + 20 + 4 = 29, then 29 + 30 + 4 =
        // 63.
        const float top = GetRect(list->rectTransform()).yMax() - (c->localPosition().y + r.yMax());
        EXPECT_NEAR(top, expectTop, 1e-3f) << i;
        expectTop += r.height + 4;
    }
    // A hidden child leaves the layout.
    (*kids)[1]->gameObject()->SetActive(false);
    UISystem::Prepare(true);
    // The hidden item takes its height of 30 and one gap of 4 with it, so 110 drops to 76.
    EXPECT_FLOAT_EQ(GetRect(list->rectTransform()).height, 5 + 20 + 4 + 40 + 7);
}

TEST_F(UILayoutGroups, GridAndHorizontalGroupsPlaceCells) {
    GameObject* grid = UIFactory::Node("Grid", root, {0, 0}, {330, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->padding = {5, 0, 5, 0};
    for (int i = 0; i < 7; ++i) UIFactory::Node("C" + std::to_string(i), grid->transform());
    UISystem::Prepare(true);
    EXPECT_EQ(g->GridShape(7), glm::ivec2(3, 3));  // (330 - 5 + 10) / 110 = 3 columns
    // Cells fill row by row: with 3 columns, index 4 is 4 / 3 = row 1 and 4 % 3 = column 1. One
    // step is cell plus spacing, 110 across and 55 down, after the padding of 5.
    RectTransform* c4 = grid->transform()->GetChild(4)->AsRect();  // row 1, column 1
    const Rect gr = GetRect(grid->rectTransform());
    EXPECT_NEAR(c4->localPosition().x - GetRect(c4).width / 2 - gr.xMin(), 5 + 110, 1e-3f);
    EXPECT_NEAR(gr.yMax() - (c4->localPosition().y + GetRect(c4).height / 2), 5 + 55, 1e-3f);
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    // Seven cells in two fixed columns need four rows, the last one half full. The shape is worked
    // out on the call, without another layout pass.
    EXPECT_EQ(g->GridShape(7), glm::ivec2(2, 4));

    GameObject* row = UIFactory::Node("Row", root, {0, 0}, {200, 40});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleRight;
    h->spacing = 10;
    UIFactory::Node("A", row->transform(), {0, 0}, {40, 20});
    UIFactory::Node("B", row->transform(), {0, 0}, {60, 20});
    UISystem::Prepare(true);
    RectTransform* b = row->transform()->GetChild(1)->AsRect();
    // The row is 200 wide about its centre, so its right edge is at 100. B is 60 wide, so its
    // centre is at 70 and adding half its width reaches that edge.
    EXPECT_NEAR(b->localPosition().x + 30, 100.f, 1e-3f);  // right-aligned: B ends at the row's edge
    // Preferred width is 40 + 10 + 60 = 110, and the height is that of the tallest child, 20.
    EXPECT_EQ(h->CalculatePreferredSize(), glm::vec2(110, 20));
}

TEST_F(UIRect, WorldSpaceCanvasDrawsThroughTheCameraLikeTheWorld) {
    // The game's world canvas: scale 0.02, rotated (45, 135, 0) to face the tilted camera.
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    Camera* cam = camGo->AddComponent<Camera>();
    cam->settings.orthographicSize = 8;
    camGo->transform()->SetEulerAngles({45, 135, 0});
    const glm::vec3 target{4, 0, -3};
    // The rotation must be set first, as forward() depends on it. Stepping back 30 units along it
    // puts the target in the middle of the view, hence the expected centre (360, 640).
    camGo->transform()->SetPosition(target - camGo->transform()->forward() * 30.f);
    // The camera's own axes are the transform's.
    const glm::vec3 f = cam->View().Forward(), tf = camGo->transform()->forward();
    EXPECT_NEAR(glm::dot(f, tf), 1.f, 1e-4f);

    GameObject* wc = WorldCanvas("WorldCanvas", cam, target, {400, 400});
    Image* bubble = UIFactory::AddImage("Bubble", wc->transform(), Color::red(), {0, 0}, {50, 50});
    UISystem::Prepare(true);
    const Rect r = ScreenRect(bubble->rectTransform());
    EXPECT_NEAR(r.center().x, 360.f, 0.5f);
    EXPECT_NEAR(r.center().y, 640.f, 0.5f);
    // 50 units * 0.02 = 1 world unit = 1280 / 16 = 80 px when it faces the camera.
    EXPECT_NEAR(r.width, 80.f, 0.5f);
    const auto img = Draw();
    EXPECT_EQ(At(img, 360, 640), (Color32{255, 0, 0, 255}));
}

// A rect's local matrix is the translation, rotation and scale product whatever shortcut takes
// the plain case: bit for bit, signed zeros included, next to turned, scaled and odd values.
TEST_F(UIRect, LocalMatrixIsTheFullProductBitForBit) {
    // Negative zero equals zero in a float comparison, and infinity times zero gives NaN inside
    // the full product. A shortcut that merely copies the position would differ from the product
    // in such cases.
    const float nz = -0.f, inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec3 p;
        glm::quat q;
        glm::vec3 s;
    };
    // This glm constructor takes w first, so this is the identity rotation. The case with a
    // negative zero in x compares equal to it, yet its bits differ.
    const glm::quat id(1.f, 0.f, 0.f, 0.f);
    const Case cases[] = {
        {{0.f, 0.f, 0.f}, id, {1, 1, 1}},
        {{12.5f, -340.25f, 7.f}, id, {1, 1, 1}},
        {{nz, nz, nz}, id, {1, 1, 1}},
        {{-3.f, nz, 0.f}, id, {1, 1, 1}},
        {{nz, 5.f, -1e-30f}, id, {1, 1, 1}},
        {{1e30f, -1e30f, 3.f}, id, {1, 1, 1}},
        {{inf, 0.f, 0.f}, id, {1, 1, 1}},
        {{2.f, 3.f, 4.f}, glm::quat(1.f, nz, 0.f, 0.f), {1, 1, 1}},
        {{2.f, 3.f, 4.f}, glm::angleAxis(0.3f, glm::vec3(0, 0, 1)), {1, 1, 1}},
        {{2.f, 3.f, 4.f}, id, {2, 1, 1}},
        {{2.f, 3.f, 4.f}, id, {1, 1, nz}},
        {{2.f, 3.f, 4.f}, id, {-1, 1, 1}},
    };
    GameObject* go = GameObject::Create("Rect", canvas->transform());
    for (const Case& c : cases) {
        go->transform()->SetLocalPosition(c.p);
        go->transform()->SetLocalRotation(c.q);
        go->transform()->SetLocalScale(c.s);
        const Transform* t = go->transform();
        // The expected matrix is built from the values read back from the transform, so both sides
        // start from the same inputs. The order is translation, rotation, then scale.
        glm::mat4 want = glm::translate(glm::mat4(1.f), t->localPosition());
        want = want * glm::mat4_cast(t->localRotation());
        want = glm::scale(want, t->localScale());
        const glm::mat4 got = LocalMatrix(t);
        // Bytes are compared because == would miss a wrong zero sign and would fail on NaN even
        // where both matrices hold the same bits.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << c.p.x << " " << c.p.y << " " << c.p.z << " scale " << c.s.x;
    }
}
